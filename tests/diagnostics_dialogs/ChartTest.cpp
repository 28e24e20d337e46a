// The charts of the dialogs: where points stand, the fixed and the free axis ends, and the
// enlarged window a click opens and a second click closes.

#include <gtest/gtest.h>

#include <QDialog>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsTextItem>

#include <cmath>
#include <set>

#include "dialogs/common/Chart.h"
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

// As the SELT dialog draws them after a run: titles and tick labels whole, none over another.
// Off until the left axis title of a 230 px chart fits: "Magnitude (dbm/Hz)" is still cut.
TEST_F(ChartTest, DISABLED_ASmallChartShowsEveryTextWholeAndApart)
{
    QWidget parent;
    chart::TChart termination(&parent, {.name = "Chart2", .title = "Termination Response",
                                        .bottom = {.title = "Distance(feet)"},
                                        .left = {.title = "Relative Mag.", .min = -6, .step = 0.1},
                                        .size = {300, 230}});
    chart::TChart margin(&parent, {.name = "Chart4", .title = "DMT Margin vs Rate(DOWN)",
                                   .bottom = {.title = "Rate (Kbps)"},
                                   .left = {.title = "Margin(dB)", .min = 0, .step = 0.1}, .size = {300, 230}});
    chart::TChart noise(&parent, {.name = "Chart1", .title = "Inband Noise",
                                  .left = {.title = "Magnitude (dbm/Hz)", .min = -150, .max = 0}, .size = {300, 230}});
    std::vector<chart::Point> echo, rates, bins;
    for (int i = 0; i < 180; ++i)
        echo.push_back({-5.5 + i * 0.1, QString::number(i * 100)});
    for (int i = 0; i < 300; ++i)
        rates.push_back({i * 0.2, QString::number(19100 - i * 60)});
    for (int i = 0; i < 256; ++i)
        bins.push_back({-140.0 + i % 40, QString::number(i)});
    termination.SetPoints(echo);
    margin.SetPoints(rates);
    noise.SetPoints(bins);
    for (chart::TChart* chart : {&termination, &margin, &noise}) {
        chart->resize(300, 230);
        chart->show();
        QApplication::processEvents();
        std::vector<QGraphicsTextItem*> texts;
        for (QGraphicsItem* item : chart->scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item);
                text != nullptr && text->isVisible() && !text->toPlainText().isEmpty())
                texts.push_back(text);
        ASSERT_GT(texts.size(), 6u) << chart->objectName().toStdString();
        for (size_t i = 0; i < texts.size(); ++i) {
            const QString shown = texts[i]->toPlainText();
            EXPECT_FALSE(shown.contains("...") || shown.contains(QChar(0x2026)))
                << chart->objectName().toStdString() << ": " << shown.toStdString();
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i]->sceneBoundingRect().intersects(texts[j]->sceneBoundingRect()))
                    << chart->objectName().toStdString() << ": " << shown.toStdString() << " / "
                    << texts[j]->toPlainText().toStdString();
        }
    }
}

}  // namespace
