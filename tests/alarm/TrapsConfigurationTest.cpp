// Per-port trap enables against the simulated device: the list read in blocks per model, the
// range write with each port held down for its write, the reversed range, and the hidden
// groups, whose lists are filled so that they address real ports.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>

#include "dialogs/alarm/TrapsConfigurationDlg.h"
#include "snmp/PortIndex.h"
#include "snmp/SharedOids.h"
#include "tests/ElementOf.h"
#include "tests/alarm/AlarmTestSupport.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/InterfacesModule.h"

namespace {

using snmp::AsnValue;

class TrapsConfigurationTest : public AlarmSettingTest {
protected:
    // Admin passes PortIfIndexText a port counted from 0, while the OperateState key is counted
    // from 1. Canonical drops any trailing dot before the port part.
    std::string Admin(int port) const { return Canonical(IfAdminStatusOid + PortIfIndexText(port - 1)); }
    std::string OperateState(int port) const { return Canonical(OperateStateTrapEnableOid + PortKeyOidText(port)); }
    void SetAdmin(int port, int status)
    {
        // The ifIndex text is parsed to a number for the simulator.
        devicesim::SetInterfaceStatus(agent->Mib(), static_cast<uint32_t>(std::stoi(PortIfIndexText(port - 1))), status, 1);
    }

    GlobalDialog<TTrapsConfigurationDialog> dialog{TrapsConfigurationDialog};
};

TEST_F(TrapsConfigurationTest, TheListIsReadInBlocksOfPortsOneGetPerKind)
{
    struct Case {
        const char* model;
        int rows;
    };
    for (const Case& c : {Case{"KWO_L_DC", 48}, Case{"KWO_M_DC", 24}, Case{"KWO_S_AC", 16}, Case{"KWO_VOVE_L_DC", 48}}) {
        UseDevice(c.model);
        dialog->FormShow();
        const QTreeWidget& list = *dialog->TrapConfigurationListView;
        ASSERT_EQ(list.topLevelItemCount(), c.rows) << c.model;
        // Blocks are 6 ports on 48-port models and 4 otherwise, with one GET per kind per block
        // plus one more. For 48 ports: 48/6*4+1 = 33. For 24: 25. For 16: 17.
        EXPECT_EQ(Requests(snmp::pdu::GetRequest), 1u + static_cast<size_t>(c.rows) / (c.rows == 48 ? 6 : 4) * 4)
            << c.model;
        // Port 2: operate state disabled, the others enabled; port 3: initial failure disabled.
        EXPECT_EQ(list.topLevelItem(1)->text(0), "port-2");
        EXPECT_EQ(list.topLevelItem(1)->text(3), "disable");
        EXPECT_EQ(list.topLevelItem(1)->text(1), "enable");
        EXPECT_EQ(list.topLevelItem(2)->text(2), "disable");
        // The progress bar is hidden again once the list is read.
        EXPECT_FALSE(dialog->TrapConfigurationProgressBar->isVisible());
    }
}

TEST_F(TrapsConfigurationTest, ARangeIsWrittenPortByPortEachHeldDownAndBroughtBackWhenItWasUp)
{
    // Port 1 starts up (1) and port 2 starts down (2); their starting states decide the bring-back
    // below.
    SetAdmin(1, 1);
    SetAdmin(2, 2);
    dialog->FormShow();
    dialog->TrapKindComboBox->setCurrentIndex(2);
    dialog->ToPortComboBox->setCurrentIndex(1);
    dialog->TrapStatusComboBox->setCurrentIndex(1);
    agent->ClearLog();
    user.Clear();
    dialog->ModifyBtnClick();
    // Each port is held down (2) around its write, but only port 1, which was up, gets admin 1
    // again. Port 2 stays down.
    EXPECT_EQ(SetTexts(), (std::vector<std::vector<std::string>>{{Admin(1) + "=i:2"},
                                                                 {OperateState(1) + "=i:2"},
                                                                 {Admin(1) + "=i:1"},
                                                                 {Admin(2) + "=i:2"},
                                                                 {OperateState(2) + "=i:2"}}));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set trap's configuration all ok."});
    // The list is read again after the write, so port 1's operate state column now shows
    // "disable".
    EXPECT_EQ(dialog->TrapConfigurationListView->topLevelItem(0)->text(3), "disable");
}

TEST_F(TrapsConfigurationTest, FailedPortsAreNamedAndAnUnreadablePortIsWrittenAndStaysDown)
{
    for (int port = 1; port <= 4; ++port)
        SetAdmin(port, 1);
    dialog->FormShow();
    // Port 2's power management write is refused; this is the one failure the message must name.
    RefuseSets(devicesim::ParseOid(Canonical(PowerManagementTrapEnableOid + PortKeyOidText(2))));
    dialog->TrapKindComboBox->setCurrentIndex(3);
    dialog->ToPortComboBox->setCurrentIndex(3);
    // Port 4's admin state cannot be read, so whether it was up is unknown.
    SilenceGetsUnder(devicesim::ParseOid(Admin(4)));
    agent->ClearLog();
    user.Clear();
    dialog->ModifyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set trap's configuration over.\nBut port 2 failed!"});
    const std::vector<std::vector<std::string>> port4{{Admin(4) + "=i:2"},
                                                      {Canonical(PowerManagementTrapEnableOid + PortKeyOidText(4)) + "=i:1"}};
    const auto sets = SetTexts();
    ASSERT_GE(sets.size(), 2u);
    // Port 4 is still held down and written, and is not brought back. Its admin stays 2, while
    // port 2, whose write failed, returns to 1.
    EXPECT_EQ(std::vector<std::vector<std::string>>(sets.end() - 2, sets.end()), port4);
    EXPECT_EQ(Number(devicesim::ParseOid(Admin(2))), 1);
    EXPECT_EQ(Number(devicesim::ParseOid(Admin(4))), 2);
}

TEST_F(TrapsConfigurationTest, AReversedRangeSendsNothingInEveryGroup)
{
    dialog->FormShow();
    // Port 7 to port 5 is reversed. The second group's From and To combos are set reversed the
    // same way.
    dialog->FromPortComboBox->setCurrentIndex(6);
    dialog->ToPortComboBox->setCurrentIndex(4);
    dialog->TrapConfiguration2ComboBox3->setCurrentIndex(6);
    dialog->ComboBox4->setCurrentIndex(4);
    agent->ClearLog();
    user.Clear();
    dialog->ModifyBtnClick();
    dialog->TrapConfiguration2Apply2BtnClick();
    EXPECT_TRUE(Sets().empty());
    const QString reversed = "End port's value can't be smaller than Start port's value";
    // Each group refuses on its own and says so; no SET reaches the device.
    EXPECT_EQ(user.MessageTexts(), (QStringList{reversed, reversed}));
}

TEST_F(TrapsConfigurationTest, TheHiddenGroupsAddressRealPortsAndSetEveryPortUpAfterItsWrite)
{
    SetAdmin(1, 2);
    dialog->RefreshBtnClick();
    EXPECT_EQ(dialog->TrapConfigurationEdit1->text(), "Status of Port-1's LinkUp/LinkDown Trap is enabled");
    EXPECT_EQ(dialog->TrapConfigurationEdit3->text(), "Status of Authentication failure Trap is enabled");
    EXPECT_EQ(dialog->TrapConfigurationEdit4->text(), "Status of Bridge Binding Status changed Trap is disabled");
    // Port 1 sits at ifIndex 5, so the last request starts with its link up/down object.
    EXPECT_EQ(FirstOf(LastOf(agent->Log()).bindings).name, devicesim::ParseOid(Canonical(IfLinkUpDownTrapEnableOid + "5")));

    agent->ClearLog();
    user.Clear();
    dialog->TrapConfigurationButton2Click();
    // Port 1 was down, yet this group's write still ends with admin 1, unlike the range write,
    // which leaves a down port down.
    EXPECT_EQ(SetTexts(), (std::vector<std::vector<std::string>>{
                              {Admin(1) + "=i:2"},
                              {Canonical(AtucInitFailureTrapEnableOid + PortKeyOidText(1)) + "=i:1"},
                              {Admin(1) + "=i:1"}}));
    // No admin state is read before the write, which is why the port is brought up regardless of
    // its prior state.
    EXPECT_EQ(Requests(snmp::pdu::GetRequest), 3u);  // two connection checks and the read-back: no state read
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set port's Initial Failure Trap configuration all ok."});
}

}  // namespace
