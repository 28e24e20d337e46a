// The charts of the dialogs: where points stand, the fixed and the free axis ends, and the
// enlarged window a click opens and a second click closes.

#include <gtest/gtest.h>

#include <QDialog>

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

}  // namespace
