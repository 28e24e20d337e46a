#pragma once
// The charts of the dialogs: one line or bar series whose points each carry a label text, axes
// fixed as the form gives them, an optional unit text at the top left and bottom right, a click
// that shows the chart enlarged in a window of its own, and the points read back (tests read
// what the operator sees from there).

#include <functional>
#include <optional>
#include <vector>

#include <QChartView>
#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

class QBarSet;
class QCategoryAxis;
class QDialog;
class QLineSeries;
class QMouseEvent;
class QResizeEvent;
class QShowEvent;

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

// The ticks of an axis: the first tick at or above the axis's low end, the distance between
// ticks, and the decimals its labels show.
struct Ticks {
    double first = 0;
    double interval = 1;
    int decimals = 0;
};

// The label of `value` with `decimals` decimals ("-0" reads "0").
QString TickLabel(double value, int decimals);

// The ticks for an axis from `low` to `high` drawn `length` pixels long: the smallest interval
// of the form's `step` (or of 1, 2 and 5 times a power of ten, without one) times 1, 2, 5, 10,
// 20, ... whose labels, `labelLength(label)` pixels each along the axis, stand side by side
// without touching, each within an equal share of the axis. `whole` keeps the interval at 1 or more (bins, which are counted).
Ticks ChooseTicks(double low, double high, std::optional<double> step, int length,
                  const std::function<int(const QString&)>& labelLength, bool whole = false);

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
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Builds the series and axes now when the chart is shown, else when it is first shown or
    // read: a form's charts cost nothing until the operator opens it.
    void Redraw();
    void Build() const;
    // Chooses the ticks of both axes for the plot area as it stands.
    void PlaceTicks();

    ChartSpec spec_;
    std::vector<Point> points_;
    QColor colour_ = Qt::blue;
    std::optional<QSize> enlargedSize_;
    QDialog* enlarged_ = nullptr;
    bool stale_ = true;
    QCategoryAxis* bottom_ = nullptr;
    QCategoryAxis* left_ = nullptr;
    QLineSeries* line_ = nullptr;
    QBarSet* bars_ = nullptr;
    QFont titleFont_;  // the axis titles' type before any fitting
};

}  // namespace chart
