#include "dialogs/common/Chart.h"

#include <algorithm>
#include <cmath>

#include <QBarSeries>
#include <QCategoryAxis>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QBarSet>
#include <QChart>
#include <QDialog>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace chart {

namespace chart {

// Where the plot area is not laid out yet, the share of the chart's size it will take.
constexpr double PlotShare = 0.7;
// Beside a bottom label's text: the chart's padding on both sides, its text frame and a gap.
constexpr int LabelRoom = 16;
// Between the chart's edge and its texts.
constexpr int Margin = 4;
// An axis title shrinks to fit its axis, down to this size; the room the chart gives it beyond its
// own length.
constexpr double SmallestTitlePoints = 6;
constexpr int TitlePadding = 8;

// `font`, made smaller until `text` is at most `length` pixels long.
QFont FittedFont(QFont font, const QString& text, double length)
{
    while (font.pointSizeF() > SmallestTitlePoints && QFontMetricsF(font).horizontalAdvance(text) + TitlePadding > length)
        font.setPointSizeF(std::max(SmallestTitlePoints, font.pointSizeF() - 0.5));
    return font;
}

int DecimalsOf(double interval)
{
    for (int decimals = 0; decimals < 6; ++decimals) {
        const double scaled = interval * std::pow(10.0, decimals);
        if (std::abs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled))
            return decimals;
    }
    return 6;
}

void ApplyRange(QCategoryAxis& axis, const Axis& spec, double dataMin, double dataMax)
{
    axis.setTitleText(spec.title);
    double low = spec.min.value_or(dataMin);
    double high = spec.max.value_or(dataMax);
    if (!(high > low))
        high = low + 1;
    axis.setRange(low, high);
    axis.setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
}

// Puts `ticks` on `axis`, labelled as the operator reads them; the same ticks on the same range
// again change nothing, so that the new plot area they lead to settles.
void ApplyTicks(QCategoryAxis& axis, const Ticks& ticks)
{
    // The first category begins below the range, so that a tick may stand at its low end; an
    // axis keeps the start it had while it had categories, so it is set anew with them.
    const double start = axis.min() - (axis.max() - axis.min());
    QStringList labels;
    std::vector<double> values;
    const double high = axis.max();
    for (int i = 0;; ++i) {
        const double value = ticks.first + i * ticks.interval;
        if (value > high + ticks.interval * 1e-9)
            break;
        labels << TickLabel(value, ticks.decimals);
        values.push_back(value);
    }
    if (labels == axis.categoriesLabels() && (labels.isEmpty() || axis.startValue(labels.first()) == start))
        return;
    for (const QString& label : axis.categoriesLabels())
        axis.remove(label);
    axis.setStartValue(start);
    for (size_t i = 0; i < values.size(); ++i)
        axis.append(labels[static_cast<qsizetype>(i)], values[i]);
}

}  // namespace chart

QString TickLabel(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    // A tick computed a hair below zero still reads zero.
    if (text.startsWith('-') && text.mid(1).count(QRegularExpression("[1-9]")) == 0)
        text.remove(0, 1);
    return text;
}

Ticks ChooseTicks(double low, double high, std::optional<double> step, int length,
                  const std::function<int(const QString&)>& labelLength, bool whole)
{
    if (!(high > low))
        high = low + 1;
    const double span = high - low;
    double unit = step && *step > 0 ? *step : std::pow(10.0, std::floor(std::log10(span)) - 3);
    if (whole && unit < 1)
        unit = 1;
    const double factors[] = {1, 2, 5};
    for (double power = 1;; power *= 10) {
        for (const double factor : factors) {
            Ticks ticks;
            ticks.interval = unit * factor * power;
            ticks.decimals = chart::DecimalsOf(ticks.interval);
            ticks.first = std::ceil(low / ticks.interval - 1e-9) * ticks.interval;
            const double last = ticks.first + std::floor((high - ticks.first) / ticks.interval + 1e-9) * ticks.interval;
            const int widest = std::max(labelLength(TickLabel(ticks.first, ticks.decimals)),
                                        labelLength(TickLabel(last, ticks.decimals)));
            // The chart also gives each label an equal share of the axis, and cuts it to that.
            const double count = std::floor((high - ticks.first) / ticks.interval + 1e-9) + 1;
            if ((ticks.interval * std::max(length, 1) / span >= widest && std::max(length, 1) / count >= widest) ||
                ticks.interval >= span)
                return ticks;
        }
    }
}

double PositionOf(const Point& point, size_t index)
{
    bool number = false;
    const double position = point.label.toDouble(&number);
    return number ? position : static_cast<double>(index);
}

TChart::TChart(QWidget* parent, ChartSpec spec) : QChartView(new QChart, parent), spec_(std::move(spec))
{
    setObjectName(QString::fromLatin1(spec_.name));
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(spec_.size);
    setToolTip(spec_.hint);
    QChart* c = chart();
    c->legend()->hide();
    c->setBackgroundBrush(Qt::white);
    c->setBackgroundRoundness(0);
    // The texts need the room more than a frame round the chart does.
    c->setMargins(QMargins(chart::Margin, chart::Margin, chart::Margin, chart::Margin));
    c->layout()->setContentsMargins(0, 0, 0, 0);
    // The title is drawn as rich text, where only a break element starts a new line.
    c->setTitle(spec_.footer.isEmpty() ? spec_.title : spec_.title + "<br>" + spec_.footer);
    // Labels of another width give the plot another size, which may take other ticks.
    connect(c, &QChart::plotAreaChanged, this, [this] { PlaceTicks(); });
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
    if (stale_)
        Build();
    const auto axes = chart()->axes(Qt::Vertical);
    return axes.isEmpty() ? 0 : static_cast<QCategoryAxis*>(axes.first())->min();
}

double TChart::LeftMax() const
{
    if (stale_)
        Build();
    const auto axes = chart()->axes(Qt::Vertical);
    return axes.isEmpty() ? 0 : static_cast<QCategoryAxis*>(axes.first())->max();
}

void TChart::Redraw()
{
    // A chart nobody sees yet is built when it is first shown or read.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    Build();
}

void TChart::Build() const
{
    auto* self = const_cast<TChart*>(this);
    self->stale_ = false;
    QChart* c = chart();
    // The series and axes are made once and then refilled: an axis taken out of a shown chart
    // leaves its labels drawn under those of the next.
    if (bottom_ == nullptr) {
        self->bottom_ = new QCategoryAxis;
        self->left_ = new QCategoryAxis;
        QAbstractSeries* series = nullptr;
        if (spec_.kind == SeriesKind::Bar) {
            self->bars_ = new QBarSet(QString());
            bars_->setBorderColor(Qt::transparent);
            auto* bars = new QBarSeries;
            bars->setBarWidth(0.5);
            bars->append(bars_);
            series = bars;
        } else {
            self->line_ = new QLineSeries;
            series = line_;
        }
        series->setObjectName(QString::fromLatin1(spec_.seriesName));
        c->addSeries(series);
        c->addAxis(bottom_, Qt::AlignBottom);
        c->addAxis(left_, Qt::AlignLeft);
        self->titleFont_ = left_->titleFont();
        series->attachAxis(bottom_);
        series->attachAxis(left_);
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
    if (bars_ != nullptr) {
        bars_->setColor(colour_);
        bars_->remove(0, bars_->count());
        QList<qreal> values;
        for (const Point& point : points_)
            values << point.value;
        bars_->append(values);
        xMin = -0.5;
        xMax = points_.empty() ? 0.5 : static_cast<double>(points_.size()) - 0.5;
    } else {
        line_->setColor(colour_);
        QList<QPointF> at;
        for (size_t i = 0; i < points_.size(); ++i)
            at << QPointF(PositionOf(points_[i], i), points_[i].value);
        line_->replace(at);
    }
    chart::ApplyRange(*bottom_, spec_.bottom, xMin, xMax);
    chart::ApplyRange(*left_, spec_.left, yMin, yMax);
    // The unit texts stand where the axis has no title of its own.
    if (spec_.bottom.title.isEmpty())
        bottom_->setTitleText(spec_.bottomText);
    if (spec_.left.title.isEmpty())
        left_->setTitleText(spec_.unitText);
    self->PlaceTicks();
}

void TChart::showEvent(QShowEvent* event)
{
    if (stale_)
        Build();
    QChartView::showEvent(event);
}

void TChart::PlaceTicks()
{
    const auto horizontal = chart()->axes(Qt::Horizontal);
    const auto vertical = chart()->axes(Qt::Vertical);
    if (horizontal.isEmpty() || vertical.isEmpty())
        return;
    auto* bottom = static_cast<QCategoryAxis*>(horizontal.first());
    auto* left = static_cast<QCategoryAxis*>(vertical.first());
    QSizeF plot = chart()->plotArea().size();
    if (plot.isEmpty())
        plot = QSizeF(size().isEmpty() ? spec_.size : size()) * chart::PlotShare;
    // Side by side along the bottom, a label needs its width, the chart's padding on both sides
    // and a gap; up the left side, its height and half of it again.
    const QFontMetrics bottomFont(bottom->labelsFont());
    const QFontMetrics leftFont(left->labelsFont());
    Ticks across = ChooseTicks(bottom->min(), bottom->max(), spec_.bottom.step, int(plot.width()),
                                     [&](const QString& label) { return bottomFont.horizontalAdvance(label) + chart::LabelRoom; },
                                     spec_.kind == SeriesKind::Bar);
    Ticks up = ChooseTicks(left->min(), left->max(), spec_.left.step, int(plot.height()),
                           [&](const QString&) { return leftFont.height() * 3 / 2; });
    // Labels of both axes at the corner they share would lie over each other: the bottom axis's
    // labels then begin at its second tick.
    const auto atLowEnd = [](const Ticks& ticks, const QCategoryAxis& axis) {
        return std::abs(ticks.first - axis.min()) <= ticks.interval * 1e-6;
    };
    if (atLowEnd(across, *bottom) && atLowEnd(up, *left) && across.first + across.interval <= bottom->max())
        across.first += across.interval;
    chart::ApplyTicks(*bottom, across);
    chart::ApplyTicks(*left, up);
    // The last labels stand centred on their ticks, which may be the axes' ends: the margins keep
    // room for their halves, at the top where no title does.
    const QStringList bottomLabels = bottom->categoriesLabels();
    const int right = bottomLabels.isEmpty()
                          ? chart::Margin
                          : bottomFont.horizontalAdvance(bottomLabels.last()) / 2 + 2 * chart::Margin;
    const int top = chart()->title().isEmpty() ? leftFont.height() : chart::Margin;
    const QMargins margins(chart::Margin, top, std::max(chart::Margin, right), chart::Margin);
    if (chart()->margins() != margins)
        chart()->setMargins(margins);
    // Each axis title whole along its axis, in a smaller type where the axis is short.
    if (!chart()->plotArea().isEmpty()) {
        const QFont font = chart::FittedFont(titleFont_, left->titleText(), plot.height());
        if (font != left->titleFont())
            left->setTitleFont(font);
        const QFont bottomFont = chart::FittedFont(titleFont_, bottom->titleText(), plot.width());
        if (bottomFont != bottom->titleFont())
            bottom->setTitleFont(bottomFont);
    }
}

void TChart::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    PlaceTicks();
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
