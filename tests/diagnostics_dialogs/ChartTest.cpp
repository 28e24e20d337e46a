// The charts of the dialogs: where points stand, the fixed and the free axis ends, and the
// enlarged window a click opens and a second click closes.

#include <gtest/gtest.h>

#include <QDialog>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <functional>
#include <set>

#include "dialogs/common/Chart.h"
#include "dialogs/diagnostics/AllocationTableDlg.h"
#include "dialogs/diagnostics/DELTRunReportDlg.h"
#include "dialogs/diagnostics/SELTTestDlg.h"
#include "tests/platform_ui/DialogTestHarness.h"

namespace {

class ChartTest : public DialogTest {};

TEST_F(ChartTest, APointStandsAtItsLabelWhenThatIsANumberElseAtItsPosition)
{
    EXPECT_EQ(chart::PositionOf({1.5, "300"}, 3), 300);
    EXPECT_EQ(chart::PositionOf({1.5, "bin"}, 3), 3);
}

TEST_F(ChartTest, AFixedAxisEndStaysAndAFreeOneFollowsThePoints)
{
    QWidget parent;
    chart::TChart chart(&parent, {.name = "Chart", .left = {.min = -6, .step = 0.1}});
    chart.SetPoints({{-1, "0"}, {12.5, "100"}});
    EXPECT_EQ(chart.LeftMin(), -6);
    EXPECT_EQ(chart.LeftMax(), 12.5);
}

TEST_F(ChartTest, AClickShowsTheChartEnlargedInAWindowOfItsOwnAndASecondClosesIt)
{
    QWidget parent;
    chart::TChart chart(&parent, {.name = "Chart1"});
    chart.SetPoints({{-140, "0"}, {-120, "1"}});
    chart.EnlargeOnClick({445, 400});

    chart.Click();
    QDialog* enlarged = chart.EnlargedWindow();
    ASSERT_NE(enlarged, nullptr);
    EXPECT_EQ(enlarged->size(), QSize(445, 400));
    auto* copy = enlarged->findChild<chart::TChart*>("Chart1");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Points().size(), 2u);

    copy->Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(chart.EnlargedWindow(), nullptr);
}

// The ranges the devices give: SELT echo magnitudes from -6 up, margins of 0 to 60 dB in tenths,
// rates up to 30 Mbit/s, loop lengths up to 20,000 feet, 32 to 512 bins, and the fixed axes of
// the bin and DELT charts.
struct RangeCase {
    double low;
    double high;
    std::optional<double> step;
    int length;  // pixels
    bool vertical;
    bool whole;
};

const RangeCase Ranges[] = {
    {-6, 0.4, 0.1, 150, true, false},     {-6, 24.7, 0.1, 150, true, false},  {0, 0.3, 0.1, 150, true, false},
    {0, 61.2, 0.1, 150, true, false},     {0, 61.2, {}, 150, true, false},    {-150, 0, {}, 150, true, false},
    {-50, 100, 10, 380, true, false},     {-250, -20, 10, 150, true, false},  {0, 1, {}, 150, true, false},
    {0, 19100, {}, 230, false, false},    {0, 30000, {}, 230, false, false},  {0, 17990, {}, 230, false, false},
    {150, 180, {}, 230, false, false},    {-0.5, 31.5, {}, 760, false, true}, {-0.5, 511.5, {}, 760, false, true},
    {0, 256, 8, 760, false, false},       {0, 31, 1, 760, false, false},      {0, 255, 8, 300, false, false},
    {0, 2.5e6, {}, 230, false, false},    {-1e-3, 1e-3, {}, 150, true, false},
};

TEST_F(ChartTest, TicksOfEveryRangeStandApartWithWholeDistinctLabels)
{
    const QFontMetrics metrics(QApplication::font());
    for (const RangeCase& range : Ranges) {
        const auto length = [&](const QString& label) {
            return range.vertical ? metrics.height() * 3 / 2 : metrics.horizontalAdvance(label + "  ");
        };
        const chart::Ticks ticks = chart::ChooseTicks(range.low, range.high, range.step, range.length, length, range.whole);
        const std::string name = std::to_string(range.low) + ".." + std::to_string(range.high);
        ASSERT_GT(ticks.interval, 0) << name;
        EXPECT_GE(ticks.first, range.low - 1e-9) << name;
        EXPECT_LT(ticks.first, range.low + ticks.interval) << name;
        if (range.step) {
            EXPECT_NEAR(std::remainder(ticks.interval, *range.step), 0, 1e-9) << name;
        }
        if (range.whole) {
            EXPECT_GE(ticks.interval, 1) << name;
        }
        std::set<QString> labels;
        const double pixelsApart = ticks.interval * range.length / (range.high - range.low);
        int count = 0;
        for (double value = ticks.first; value <= range.high + 1e-9; value += ticks.interval, ++count) {
            const QString label = chart::TickLabel(value, ticks.decimals);
            EXPECT_TRUE(labels.insert(label).second) << name << " repeats " << label.toStdString();
            EXPECT_NEAR(label.toDouble(), value, ticks.interval / 100) << name;
            EXPECT_GE(pixelsApart, length(label)) << name << " " << label.toStdString() << " collides";
        }
        // The chart cuts each label to an equal share of the axis.
        for (double value = ticks.first; value <= range.high + 1e-9; value += ticks.interval)
            EXPECT_GE(static_cast<double>(range.length) / count, length(chart::TickLabel(value, ticks.decimals))) << name << " cut";
        // Room for several labels gets several.
        if (range.length >= 6 * length(chart::TickLabel(range.high, ticks.decimals))) {
            EXPECT_GE(count, 3) << name;
        }
    }
}

TEST_F(ChartTest, ALabelAHairBelowZeroReadsZero)
{
    EXPECT_EQ(chart::TickLabel(-1e-12, 1), "0.0");
    EXPECT_EQ(chart::TickLabel(-0.25, 2), "-0.25");
}

// The texts a chart shows now, each with where it stands: titles, unit texts and tick labels.
std::vector<QGraphicsTextItem*> ShownTexts(const chart::TChart& chart)
{
    std::vector<QGraphicsTextItem*> texts;
    for (QGraphicsItem* item : chart.scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            text != nullptr && text->isVisible() && !text->toPlainText().trimmed().isEmpty())
            texts.push_back(text);
    return texts;
}

// Each line of the texts shown, without the blanks round it.
QStringList ShownLines(const std::vector<QGraphicsTextItem*>& texts)
{
    QStringList lines;
    for (const QGraphicsTextItem* text : texts)
        for (const QString& line :
             text->toPlainText().replace(QChar(0x2028), '\n').replace(QChar(0x2029), '\n').split('\n'))
            lines << line.trimmed();
    return lines;
}

struct ChartTexts {
    chart::TChart* chart;
    QStringList titles;  // as the operator must read them, whole
};

// Shows `chart` (and the tab page it lies on) and checks that every title of `expected` is shown
// whole, that no text is cut, and that no two texts lie over each other.
void ExpectWholeAndApart(const ChartTexts& expected)
{
    chart::TChart& chart = *expected.chart;
    const std::string name = chart.window()->objectName().toStdString() + "." + chart.objectName().toStdString();
    for (QWidget* widget = &chart; widget != nullptr; widget = widget->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr))
            tabs->setCurrentWidget(widget);
    chart.window()->show();
    // Laid out once the plot area stands and its ticks settle.
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart.isVisible() && !chart.chart()->plotArea().isEmpty(); }, 30000)) << name;
    QApplication::processEvents();
    const std::vector<QGraphicsTextItem*> texts = ShownTexts(chart);
    ASSERT_GT(texts.size(), 6u) << name;
    const QStringList lines = ShownLines(texts);
    for (const QString& title : expected.titles)
        EXPECT_TRUE(lines.contains(title)) << name << ": \"" << title.toStdString() << "\" is not shown whole in "
                                           << lines.join(" | ").toStdString();
    const QRectF seen = chart.mapToScene(chart.viewport()->rect()).boundingRect();
    for (size_t i = 0; i < texts.size(); ++i) {
        const QString shown = texts[i]->toPlainText();
        EXPECT_FALSE(shown.contains("...") || shown.contains(QChar(0x2026))) << name << ": " << shown.toStdString();
        EXPECT_TRUE(seen.contains(texts[i]->sceneBoundingRect())) << name << ": " << shown.toStdString() << " runs off the chart";
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(texts[i]->sceneBoundingRect().intersects(texts[j]->sceneBoundingRect()))
                << name << ": " << shown.toStdString() << " / " << texts[j]->toPlainText().toStdString();
    }
}

std::vector<chart::Point> Curve(int count, int labelStep, const std::function<double(int)>& value)
{
    std::vector<chart::Point> points;
    for (int i = 0; i < count; ++i)
        points.push_back({value(i), QString::number(i * labelStep)});
    return points;
}

// As the dialogs draw them after a run, at the sizes they give them: the SELT results, the bin
// information and the DELT report.
TEST_F(ChartTest, EveryDialogChartShowsEveryTextWholeAndApart)
{
    TSELTTestDialog selt;
    const std::vector<ChartTexts> seltTexts{
        {selt.Chart1, {"Inband Noise", "Frequency Band", "Magnitude (dbm/Hz)"}},
        {selt.Chart2, {"Termination Response", "Distance(feet)", "Relative Mag."}},
        {selt.Chart3, {"DMT Margin vs Rate(UP)", "Rate (Kbps)", "Margin(dB)"}},
        {selt.Chart4, {"DMT Margin vs Rate(DOWN)", "Rate (Kbps)", "Margin(dB)"}}};
    // A first run's curves, drawn as the dialog is shown, then a second run's over them.
    for (const double scale : {1.0, 0.4}) {
        selt.Chart1->SetPoints(Curve(256, 1, [&](int i) { return -140.0 * scale + i % 40; }));
        selt.Chart2->SetPoints(Curve(180, 100, [&](int i) { return -5.5 + i * 0.1 * scale; }));
        selt.Chart3->SetPoints(Curve(20, 100, [&](int i) { return i * 2.5 * scale; }));
        selt.Chart4->SetPoints(Curve(300, 100, [&](int i) { return (60 - i * 0.2) * scale; }));
        for (const ChartTexts& chart : seltTexts)
            ExpectWholeAndApart(chart);
    }
    selt.hide();

    // Filled while shown, as its refresh on showing does.
    TAllocationTableDialog bins;
    bins.show();
    bins.Chart1->SetPoints(Curve(32, 1, [](int i) { return i % 16; }));
    bins.Chart2->SetPoints(Curve(32, 1, [](int i) { return i * 4 - 32.0; }));
    bins.Chart3->SetPoints(Curve(512, 1, [](int i) { return i % 16; }));
    bins.Chart4->SetPoints(Curve(256, 1, [](int i) { return i % 128 - 32.0; }));
    for (const ChartTexts& chart : {ChartTexts{bins.Chart1, {"(Number of bits)", "(Bin)"}}, ChartTexts{bins.Chart2, {"(dB)", "(Bin)"}},
                                    ChartTexts{bins.Chart3, {"(Number of bits)", "(Bin)"}}, ChartTexts{bins.Chart4, {"(dB)", "(Bin)"}}})
        ExpectWholeAndApart(chart);
    bins.hide();

    TDELTRunReportDialog delt;
    delt.Chart2->SetPoints(Curve(32, 1, [](int i) { return -20.0 - i; }));
    delt.Chart3->SetPoints(Curve(32, 1, [](int i) { return -150.0 + i; }));
    delt.Chart5->SetPoints(Curve(256, 1, [](int i) { return -90.0 + i % 50; }));
    delt.Chart6->SetPoints(Curve(256, 1, [](int i) { return -140.0 + i % 50; }));
    for (chart::TChart* chart : {delt.Chart2, delt.Chart3, delt.Chart5, delt.Chart6})
        ExpectWholeAndApart({chart, {"(db)"}});
}

}  // namespace
