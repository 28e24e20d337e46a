// The trap report: the 22 flags of one port in one GET, "Yes" and "No" in their rows, the
// port list that follows the device's port count, and a port beyond it never read.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTableWidget>

#include "dialogs/alarm/TrapStatisticsDlg.h"
#include "tests/alarm/AlarmDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/AlarmModule.h"

namespace {

using snmp::AsnValue;

// Grid column for the 12 flags read under .2.18.1; the next column holds the 10 read under
// .2.17.1.
constexpr int AtucColumn = 2;
constexpr int AturColumn = 3;
// Those 10 flags fill rows 2–5 and 7–12; rows 1 and 6 of that column show N/A instead.
const int AturRows[] = {2, 3, 4, 5, 7, 8, 9, 10, 11, 12};

class TrapStatisticsTest : public AlarmDialogTest {
protected:
    QString Cell(int row, int column) const
    {
        const QTableWidgetItem* item = dialog->TrapStatisticsStringGrid->item(row, column);
        // A cell that has no item reads as an empty string.
        return item != nullptr ? item->text() : QString();
    }
    // The names of the last GET the device received.
    std::vector<std::string> LastGet() const
    {
        std::vector<std::string> names;
        const auto log = agent->Log();
        for (auto request = log.rbegin(); request != log.rend(); ++request)
            if (request->pduType == snmp::pdu::GetRequest) {
                for (const auto& binding : request->bindings)
                    names.push_back(OidToText(binding.name));
                break;
            }
        return names;
    }
    // Gives 22 OIDs: columns 2–13 under .2.18.1, then columns 2–11 under .2.17.1, each at
    // lineIfIndex. The comparison against this list also checks the GET's binding order.
    static std::vector<std::string> FlagOids(int lineIfIndex)
    {
        std::vector<std::string> oids;
        for (int column = 2; column <= 13; ++column)
            oids.push_back(OidToText(Private(".2.18.1." + std::to_string(column) + "." + std::to_string(lineIfIndex))));
        for (int column = 2; column <= 11; ++column)
            oids.push_back(OidToText(Private(".2.17.1." + std::to_string(column) + "." + std::to_string(lineIfIndex))));
        return oids;
    }
    GlobalDialog<TTrapStatisticsDialog> dialog{TrapStatisticsDialog};
};

TEST_F(TrapStatisticsTest, OneGetOfThePortsFlagsFillsTheGrid)
{
    UseDevice("KWO_VOVE_L_DC");
    dialog->SelectPort(2);
    dialog->RefreshBtnClick();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(LastGet(), FlagOids(2 + 6));  // line ifIndex base 6 on the three-uplink models
    // Flag f is column f+2 and fills row f+1, so column 2 fills row 1 and column 13 fills row 12.
    for (int flag = 0; flag < 12; ++flag)
        EXPECT_EQ(Cell(flag + 1, AtucColumn),
                  devicesim::FactoryThresholdReached(true, 2, flag + 2) ? "Yes" : "No") << flag;
    for (int flag = 0; flag < 10; ++flag)
        EXPECT_EQ(Cell(AturRows[flag], AturColumn),
                  devicesim::FactoryThresholdReached(false, 2, flag + 2) ? "Yes" : "No") << flag;
    EXPECT_EQ(Cell(1, AturColumn), "         N/A");
    EXPECT_EQ(Cell(6, AturColumn), "         N/A");
}

// On the default device port index 0 is ifIndex 5. Only 1 reads "Yes"; the 2 set later reads "No".
TEST_F(TrapStatisticsTest, AValueOtherThanOneReadsAsNotReached)
{
    agent->Mib().Set(Private(".2.18.1.2.5"), AsnValue::MakeInteger(1));
    agent->Mib().Set(Private(".2.17.1.2.5"), AsnValue::MakeInteger(1));
    dialog->RefreshBtnClick();
    ASSERT_EQ(Cell(1, AtucColumn), "Yes");
    ASSERT_EQ(Cell(2, AturColumn), "Yes");
    agent->Mib().Set(Private(".2.18.1.2.5"), AsnValue::MakeInteger(2));
    agent->Mib().Set(Private(".2.17.1.2.5"), AsnValue::MakeInteger(2));
    dialog->RefreshBtnClick();
    EXPECT_EQ(Cell(1, AtucColumn), "No");
    EXPECT_EQ(Cell(2, AturColumn), "No");
}

TEST_F(TrapStatisticsTest, ChoosingAPortReadsItAtOnce)
{
    dialog->FormShow();
    dialog->TrapStatisticsComboBox->setCurrentIndex(4);
    emit dialog->TrapStatisticsComboBox->activated(4);
    // On the default device the line ifIndex base is 5, so index 4 is read at 9.
    EXPECT_EQ(LastGet(), FlagOids(4 + 5));
}

TEST_F(TrapStatisticsTest, ThePortListFollowsThePortCountOnceShown)
{
    // Before any showing the list holds 48 ports.
    EXPECT_EQ(dialog->TrapStatisticsComboBox->count(), 48);
    UseDevice("KWO_M_DC");
    dialog->TrapStatisticsComboBox->setCurrentIndex(4);
    dialog->FormShow();
    // The list shrinks to 24 only at FormShow, and index 4, chosen before, survives as "port-5".
    EXPECT_EQ(dialog->TrapStatisticsComboBox->count(), 24);
    EXPECT_EQ(dialog->TrapStatisticsComboBox->currentText(), "port-5");
}

TEST_F(TrapStatisticsTest, APortBeyondTheDevicesPortsIsNeverRead)
{
    // Index 39 is left from the 48-port device and lies beyond the 24 ports of KWO_M_DC.
    dialog->TrapStatisticsComboBox->setCurrentIndex(39);  // port-40, left from a 48-port device
    UseDevice("KWO_M_DC");
    dialog->RefreshBtnClick();
    // Refresh falls back to port-1 and reads it at ifIndex 5, never at the stale index.
    EXPECT_EQ(dialog->TrapStatisticsComboBox->currentText(), "port-1");
    EXPECT_EQ(LastGet(), FlagOids(0 + 5));
}

TEST_F(TrapStatisticsTest, AFailedReadSaysSoAndKeepsTheCells)
{
    agent->Mib().Set(Private(".2.18.1.3.5"), AsnValue::MakeInteger(1));
    dialog->RefreshBtnClick();
    ASSERT_EQ(Cell(2, AtucColumn), "Yes");
    // Removing one flag object fails the whole GET. The cell keeps "Yes" even though its own value
    // changed to 0.
    agent->Mib().Remove(Private(".2.17.1.11.5"));
    agent->Mib().Set(Private(".2.18.1.3.5"), AsnValue::MakeInteger(0));
    dialog->RefreshBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get Traps Statistics failed"}));
    EXPECT_EQ(Cell(2, AtucColumn), "Yes");
}

}  // namespace
