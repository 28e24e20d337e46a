#pragma once
// The charts of the dialogs: one line or bar series whose points each carry a label text, axes
// fixed as the form gives them, an optional unit text at the top left and bottom right, a click
// that shows the chart enlarged in a window of its own, and the points read back (tests read
// what the operator sees from there).

#include <optional>
#include <vector>

#include <QChartView>
#include <QColor>
#include <QSize>
#include <QString>

class QDialog;
class QMouseEvent;

namespace chart {

enum class SeriesKind { Line, Bar };

struct Axis {
    QString title{};
    std::optional<double> min{};   // none: from the points
    std::optional<double> max{};   // none: from the points
    std::optional<double> step{};  // none: the chart's own ticks
};

struct ChartSpec {
    const char* name = "";        // the chart's objectName
    const char* seriesName = "";  // the series' objectName
    SeriesKind kind = SeriesKind::Line;
    QString title{};
    QString footer{};
    Axis bottom{};
    Axis left{};
    QString unitText{};    // at the top left, e.g. "(dB)"
    QString bottomText{};  // at the bottom right, e.g. "(Bin) "
    QString hint{};
    QSize size{400, 300};  // the form's size of the chart
};

struct Point {
    double value = 0;
    QString label;
};

// Where a point stands on the bottom axis: its label when that is a number, else its position.
double PositionOf(const Point& point, size_t index);

class TChart : public QChartView {
    Q_OBJECT

public:
    TChart(QWidget* parent, ChartSpec spec);

    // Empties the series and adds `points` in order, each in `colour`.
    void SetPoints(std::vector<Point> points, QColor colour = Qt::blue);
    void Clear();
    const std::vector<Point>& Points() const { return points_; }
    const ChartSpec& Spec() const { return spec_; }
    // The left axis as drawn now.
    double LeftMin() const;
    double LeftMax() const;

    // A click shows the chart at `size` in a window of its own; a click there closes it.
    void EnlargeOnClick(QSize size) { enlargedSize_ = size; }
    // The open enlarged window, or nullptr.
    QDialog* EnlargedWindow() const { return enlarged_; }

public slots:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Redraw();

    ChartSpec spec_;
    std::vector<Point> points_;
    QColor colour_ = Qt::blue;
    std::optional<QSize> enlargedSize_;
    QDialog* enlarged_ = nullptr;
};

}  // namespace chart
