// The statistics and size dialogs against the simulated device: the reads, the counter reset,
// the automatic refresh and the row hints.

#include <gtest/gtest.h>

#include <optional>

#include <QHideEvent>
#include <QLineEdit>
#include <QShowEvent>
#include <QTableWidget>
#include <QtTest/qtestspontaneevent.h>

#include "dialogs/system/SystemInfoGrid.h"
#include "dialogs/system/SystemSizeInfoDlg.h"
#include "dialogs/system/SystemStatisticsInfoDlg.h"
#include "platform/Time.h"
#include "tests/ElementOf.h"
#include "tests/system/SystemDialogTest.h"

namespace {

using snmp::AsnValue;

class StatisticsTest : public SystemDialogTest {
protected:
    void SetUp() override
    {
        SystemDialogTest::SetUp();
        // The count-down ticks on a test clock: only when the test moves it on.
        clock.emplace();
        dialog = std::make_unique<TSystemStatisticsInfoDialog>();
        SystemStatisticsInfoDialog = dialog.get();
    }
    void TearDown() override
    {
        SystemStatisticsInfoDialog = nullptr;
        dialog.reset();
        SystemDialogTest::TearDown();
        clock.reset();
    }
    // One second of the program's clock: one tick of the count-down.
    void Tick()
    {
        clock->Advance(std::chrono::milliseconds(1000));
        QCoreApplication::processEvents();
    }
    QString Value(int row) const { return CellText(*dialog->SystemStatisticsInfoStringGrid, row, 2); }
    // Reads of the five counters.
    size_t CounterReads() const
    {
        size_t reads = 0;
        for (const auto& request : agent->Log())
            reads += request.pduType == snmp::pdu::GetRequest && request.bindings.size() == 5;
        return reads;
    }

    std::optional<platform::TestClock> clock;
    std::unique_ptr<TSystemStatisticsInfoDialog> dialog;
};

TEST_F(StatisticsTest, CaptionsAreThereFromTheStartAndRefreshFillsTheValues)
{
    EXPECT_EQ(CellText(*dialog->SystemStatisticsInfoStringGrid, 0, 0), "1");
    EXPECT_EQ(CellText(*dialog->SystemStatisticsInfoStringGrid, 4, 1), "Multicast address lookup failed count");
    dialog->RefreshBtnClick();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    // Three hours' seconds since the simulator's last reset, and the seconds the test has run.
    EXPECT_GE(Value(0).toInt(), 10800);
    EXPECT_LT(Value(0).toInt(), 10800 + 3 * 60);
    // The third counts 2 a second where the first counts 3: both from one answer, so the same
    // seconds however slowly the test ran.
    const int seconds = (Value(0).toInt() - 10800) / 3;
    EXPECT_EQ(Value(2).toInt(), 7200 + 2 * seconds);
}

TEST_F(StatisticsTest, ResetSendsOneAndReadsTheCountersFromZeroAgain)
{
    dialog->AutoRefreshCountDown = 7;
    dialog->ResetBtnClick();
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(FirstOf(FirstOf(Sets()).bindings).name, Private(".6.3.15.0"));
    EXPECT_EQ(FirstOf(FirstOf(Sets()).bindings).value.number, 1);
    EXPECT_LT(Value(0).toInt(), 10);
    EXPECT_EQ(dialog->AutoRefreshCountDown, 30);
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(StatisticsTest, AFailedReadSaysSoAndKeepsTheValues)
{
    dialog->RefreshBtnClick();
    // The device's up time moves on while a loaded machine runs the test: keep what was shown.
    const QString shown = Value(0);
    ASSERT_GE(shown.toInt(), 10800);
    SilenceDevice();
    dialog->RefreshBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!", "Get System Statistics Information failed"}));
    EXPECT_EQ(Value(0), shown);
}

TEST_F(StatisticsTest, TheMenuOpeningReadsThenEvery30TicksUntilTheDialogCloses)
{
    dialog->RefreshBtnClick();  // the menu command's read
    dialog->show();             // one count-down step at once
    EXPECT_EQ(dialog->CountDown->text(), "30");
    clock->Advance(std::chrono::milliseconds(999));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->CountDown->text(), "30");
    clock->Advance(std::chrono::milliseconds(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->CountDown->text(), "29");
    for (int tick = 2; tick <= 28; ++tick)
        Tick();
    EXPECT_EQ(CounterReads(), 1u);
    Tick();  // the 29th second after opening
    EXPECT_EQ(CounterReads(), 2u);
    for (int tick = 1; tick <= 30; ++tick)
        Tick();
    EXPECT_EQ(CounterReads(), 3u);

    dialog->hide();
    for (int tick = 1; tick <= 90; ++tick)
        Tick();
    EXPECT_EQ(CounterReads(), 3u);
    EXPECT_FALSE(dialog->CountDown->isEnabled());
}

// The window system's own hide and show events, as a minimized dialog and its restoring get them.
struct WindowSystem : TSystemStatisticsInfoDialog {
    static void Minimize(TSystemStatisticsInfoDialog& dialog)
    {
        QHideEvent event;
        QSpontaneKeyEvent::setSpontaneous(&event);
        (dialog.*&WindowSystem::hideEvent)(&event);
    }
    static void Restore(TSystemStatisticsInfoDialog& dialog)
    {
        QShowEvent event;
        QSpontaneKeyEvent::setSpontaneous(&event);
        (dialog.*&WindowSystem::showEvent)(&event);
    }
};

TEST_F(StatisticsTest, AMinimizedThenRestoredDialogGoesOnRefreshing)
{
    dialog->show();
    WindowSystem::Minimize(*dialog);
    WindowSystem::Restore(*dialog);
    EXPECT_TRUE(dialog->CountDown->isEnabled());
    const size_t reads = CounterReads();
    for (int tick = 1; tick <= 30; ++tick)
        Tick();
    EXPECT_EQ(CounterReads(), reads + 1);
    dialog->hide();
}

TEST_F(StatisticsTest, SelectingARowPutsItsDescriptionIntoTheGridsHint)
{
    dialog->SystemStatisticsInfoStringGrid->setCurrentCell(3, 2);
    EXPECT_EQ(dialog->SystemStatisticsInfoStringGrid->toolTip(), "Number of times Unicast address lookup failed");
}

class SizeTest : public SystemDialogTest {
protected:
    void SetUp() override
    {
        SystemDialogTest::SetUp();
        dialog = std::make_unique<TSystemSizeInfoDialog>();
    }
    QString Cell(int row, int column) const { return CellText(*dialog->SystemSizeInfoStringGrid, row, column); }

    std::unique_ptr<TSystemSizeInfoDialog> dialog;
};

TEST_F(SizeTest, RefreshWritesCaptionsAndValuesOfNineteenRows)
{
    dialog->RefreshBtnClick();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(Cell(0, 1), "Max ATM ports");
    EXPECT_EQ(Cell(0, 2), "48");
    EXPECT_EQ(Cell(9, 1), "Max VLANs");
    EXPECT_EQ(Cell(9, 2), "512");  // object 11: 10 is skipped
    EXPECT_EQ(Cell(12, 2), "IVL , svl , pvid tagging ");
    EXPECT_EQ(Cell(18, 0), "19");
    EXPECT_EQ(Cell(18, 2), "64");
}

TEST_F(SizeTest, DeviceCapabilitiesComeFromTheFirstOctetWhenThereIsOne)
{
    const std::pair<std::string, QString> cases[] = {
        {std::string("\x18", 1), "IVL , svl "},
        {std::string("\x00", 1), ""},
        {std::string("\x02\xFF", 2), "pvid tagging "},
        {"", ""},
    };
    for (const auto& [octets, shown] : cases) {
        agent->Mib().Set(Private(".6.2.14.0"), AsnValue::MakeOctets(octets));
        dialog->RefreshBtnClick();
        EXPECT_EQ(Cell(12, 2), shown) << octets.size() << " octets";
    }
}

TEST_F(SizeTest, AFirstOpeningAgainstASilentDeviceLeavesOnlyTheRowNumbers)
{
    SilenceDevice();
    dialog->RefreshBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!", "Get System Size Information failed."}));
    EXPECT_EQ(Cell(5, 0), "6");
    EXPECT_EQ(Cell(5, 1), "");
    EXPECT_EQ(Cell(5, 2), "");
}

TEST_F(SizeTest, SelectingARowPutsItsDescriptionIntoTheDialogsHint)
{
    dialog->SystemSizeInfoStringGrid->setCurrentCell(8, 2);
    EXPECT_EQ(dialog->toolTip(),
              "Maximum number of MAC addresses that can be learned by the system (It's should be a multiple of 32)");
    EXPECT_TRUE(dialog->SystemSizeInfoStringGrid->toolTip().isEmpty());
}

}  // namespace
