#include "dialogs/common/Chart.h"

#include <algorithm>
#include <cmath>

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDialog>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QMouseEvent>
#include <QValueAxis>
#include <QVBoxLayout>

namespace chart {

namespace {

// More ticks than this make an axis unreadable; they are halved until they fit.
constexpr int MaxTicks = 17;

void ApplyAxis(QValueAxis& axis, const Axis& spec, double dataMin, double dataMax)
{
    axis.setTitleText(spec.title);
    double low = spec.min.value_or(dataMin);
    double high = spec.max.value_or(dataMax);
    if (!(high > low))
        high = low + 1;
    axis.setRange(low, high);
    // Ticks at the form's step where they fit, as evenly spaced fixed ticks: Qt's dynamic ticks
    // elide their labels.
    int ticks = 5;
    if (spec.step && *spec.step > 0)
        ticks = static_cast<int>(std::lround((high - low) / *spec.step)) + 1;
    while (ticks > MaxTicks)
        ticks = (ticks + 1) / 2;
    axis.setTickType(QValueAxis::TicksFixed);
    axis.setTickCount(std::max(ticks, 2));
    axis.setLabelFormat(!spec.step ? "%g" : *spec.step < 1 ? "%.1f" : "%.0f");
}

}  // namespace

double PositionOf(const Point& point, size_t index)
{
    bool number = false;
    const double position = point.label.toDouble(&number);
    return number ? position : static_cast<double>(index);
}

TChart::TChart(QWidget* parent, ChartSpec spec) : QChartView(parent), spec_(std::move(spec))
{
    setObjectName(QString::fromLatin1(spec_.name));
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(spec_.size);
    setToolTip(spec_.hint);
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundBrush(Qt::white);
    chart->setTitle(spec_.footer.isEmpty() ? spec_.title : spec_.title + "\n" + spec_.footer);
    // The view comes with a chart of its own, which setChart hands back rather than deletes.
    QChart* initial = QChartView::chart();
    setChart(chart);
    delete initial;
    Redraw();
}

void TChart::Clear() { SetPoints({}, colour_); }

void TChart::SetPoints(std::vector<Point> points, QColor colour)
{
    points_ = std::move(points);
    colour_ = colour;
    Redraw();
}

double TChart::LeftMin() const
{
    const auto axes = chart()->axes(Qt::Vertical);
    return axes.isEmpty() ? 0 : static_cast<QValueAxis*>(axes.first())->min();
}

double TChart::LeftMax() const
{
    const auto axes = chart()->axes(Qt::Vertical);
    return axes.isEmpty() ? 0 : static_cast<QValueAxis*>(axes.first())->max();
}

void TChart::Redraw()
{
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }

    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    for (size_t i = 0; i < points_.size(); ++i) {
        const double x = PositionOf(points_[i], i);
        const double y = points_[i].value;
        xMin = i == 0 ? x : std::min(xMin, x);
        xMax = i == 0 ? x : std::max(xMax, x);
        yMin = i == 0 ? y : std::min(yMin, y);
        yMax = i == 0 ? y : std::max(yMax, y);
    }

    auto* bottom = new QValueAxis;
    auto* left = new QValueAxis;
    QAbstractSeries* series = nullptr;
    if (spec_.kind == SeriesKind::Bar) {
        auto* set = new QBarSet(QString());
        set->setColor(colour_);
        set->setBorderColor(Qt::transparent);
        for (const Point& point : points_)
            set->append(point.value);
        auto* bars = new QBarSeries;
        bars->setBarWidth(0.5);
        bars->append(set);
        series = bars;
        xMin = -0.5;
        xMax = points_.empty() ? 0.5 : static_cast<double>(points_.size()) - 0.5;
    } else {
        auto* line = new QLineSeries;
        line->setColor(colour_);
        for (size_t i = 0; i < points_.size(); ++i)
            line->append(PositionOf(points_[i], i), points_[i].value);
        series = line;
    }
    series->setObjectName(QString::fromLatin1(spec_.seriesName));
    c->addSeries(series);
    ApplyAxis(*bottom, spec_.bottom, xMin, xMax);
    ApplyAxis(*left, spec_.left, yMin, yMax);
    // Bars stand at whole bin numbers.
    if (spec_.kind == SeriesKind::Bar && !spec_.bottom.step)
        bottom->setLabelFormat("%d");
    c->addAxis(bottom, Qt::AlignBottom);
    c->addAxis(left, Qt::AlignLeft);
    series->attachAxis(bottom);
    series->attachAxis(left);
    // The unit texts stand where the axis has no title of its own.
    if (spec_.bottom.title.isEmpty())
        bottom->setTitleText(spec_.bottomText);
    if (spec_.left.title.isEmpty())
        left->setTitleText(spec_.unitText);
}

void TChart::mouseReleaseEvent(QMouseEvent* event)
{
    QChartView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Click();
}

void TChart::Click()
{
    if (!enlargedSize_)
        return;
    if (enlarged_ != nullptr) {
        enlarged_->close();
        return;
    }
    enlarged_ = new QDialog(window());
    enlarged_->setAttribute(Qt::WA_DeleteOnClose);
    enlarged_->setObjectName(objectName() + "Enlarged");
    enlarged_->setWindowTitle(spec_.title);
    auto* layout = new QVBoxLayout(enlarged_);
    layout->setContentsMargins(0, 0, 0, 0);
    ChartSpec big = spec_;
    big.size = *enlargedSize_;
    auto* copy = new TChart(enlarged_, big);
    copy->SetPoints(points_, colour_);
    layout->addWidget(copy);
    // A click on the enlarged chart closes its window.
    copy->enlargedSize_ = *enlargedSize_;
    copy->enlarged_ = enlarged_;
    connect(enlarged_, &QObject::destroyed, this, [this] { enlarged_ = nullptr; });
    enlarged_->setFixedSize(*enlargedSize_);
    enlarged_->setWindowModality(Qt::WindowModal);
    enlarged_->show();
}

}  // namespace chart
