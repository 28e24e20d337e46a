// Paints during a long operation on the user interface thread: at most one a frame, on the
// program's clock, and only of the windows the operation names.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "snmp/PortPvcCache.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/RepaintPacer.h"
#include "snmp/ui/WaitingDlg.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/PaintCounter.h"

namespace {

using namespace std::chrono_literals;

class RepaintPacerTest : public DeviceDialogTest {
protected:
    HeldClock clock;
};

TEST_F(RepaintPacerTest, RowsWithinOneFrameIntervalGiveOnePaint)
{
    QWidget window;
    QWidget hidden;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PaintCounter counted(window);
    PaintCounter hiddenCounted(hidden);
    screen::RepaintPacer pacer{&window, &hidden};

    for (int row = 0; row < 50; ++row)
        pacer.Request();
    EXPECT_EQ(counted.paints, 1);

    clock.Advance(39ms);
    pacer.Request();
    EXPECT_EQ(counted.paints, 1);

    clock.Advance(1ms);  // 40 ms after the first paint: 25 frames a second
    for (int row = 0; row < 50; ++row)
        pacer.Request();
    EXPECT_EQ(counted.paints, 2);

    // The end of the operation paints at once.
    pacer.Paint();
    EXPECT_EQ(counted.paints, 3);
    EXPECT_EQ(hiddenCounted.paints, 0);
}

TEST_F(RepaintPacerTest, TheCacheRefreshPaintsOnlyTheWaitingDialogAndTheMainWindow)
{
    TWaitingDialog waiting;
    WaitingDialog = &waiting;
    QWidget mainWindow;
    mainWindow.setObjectName("VEQ410EMSForm");
    QWidget otherWindow;
    // Shown and drawn before the refresh, as the program's windows are.
    for (QWidget* window : std::initializer_list<QWidget*>{&mainWindow, &otherWindow, &waiting}) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    PaintCounter mainPaints(mainWindow);
    PaintCounter otherPaints(otherWindow);
    PaintCounter waitingPaints(waiting);

    TPortPvcCache cache;
    const SnmpResult result = RefreshPortPvcCache(cache);
    WaitingDialog = nullptr;
    ASSERT_EQ(result, SnmpResultOk);
    ASSERT_GT(CountSlotPvcs(cache.Slots[0]), 0);
    // The clock stands still: every row falls within the first frame.
    EXPECT_EQ(mainPaints.paints, 1);
    EXPECT_GE(waitingPaints.paints, 1);
    EXPECT_EQ(otherPaints.paints, 0);
}

}  // namespace
