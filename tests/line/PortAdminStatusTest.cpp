// A DSL port's administrative status against the simulated device: the status shown, Enable and
// Disable with their messages and the read-back, the line of the chosen port on each model.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/common/PortChoice.h"
#include "dialogs/line/EnableDisablePortDlg.h"
#include "snmp/SharedOids.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/InterfacesModule.h"

namespace {

using snmp::AsnValue;

// The subtree of an OID text that ends with a dot.
snmp::Oid Subtree(std::string oid)
{
    // Drops the trailing dot before parsing, so IfAdminStatusOid, which elsewhere is joined
    // directly with an ifIndex, can also name the whole column for RefuseSets.
    oid.pop_back();
    return devicesim::ParseOid(oid);
}

class PortAdminStatusTest : public DeviceDialogTest {
protected:
    // Selects combo index p, which is 0-based so that p = 1 is port 2, then clears the agent log
    // and the user messages so that requests and messages caused by the selection itself are not
    // counted by later assertions.
    void Choose(int p)
    {
        dialog->SelectedPortComboBox->setCurrentIndex(p);
        agent->ClearLog();
        user.Clear();
    }
    // Writes the admin status straight into the simulated MIB, bypassing the dialog; the tests
    // below show that 1 reads as "Enable" and 2 as "Disable".
    void SetAdmin(uint32_t ifIndex, int32_t status)
    {
        agent->Mib().Set(devicesim::ParseOid(IfAdminStatusOid + std::to_string(ifIndex)), AsnValue::MakeInteger(status));
    }
    // Reads the status from the device's MIB, so it checks what the device holds rather than what
    // the dialog shows.
    int64_t Admin(uint32_t ifIndex) const { return Number(devicesim::ParseOid(IfAdminStatusOid + std::to_string(ifIndex))); }

    GlobalDialog<TEnableDisablePortDialog> dialog{EnableDisablePortDialog};
};

TEST_F(PortAdminStatusTest, TheStatusIsShownAndAnyOtherValueKeepsTheField)
{
    dialog->FormShow();
    Choose(1);  // port 2: ifIndex 6
    const struct {
        int32_t status;
        QString shown;
    } cases[] = {{1, "Enable"}, {2, "Disable"}, {3, "Disable"}};  // 3 (testing) keeps what was shown
    // The cases run in order on the same dialog, so case 3 follows case 2 and must leave "Disable"
    // in place rather than clear the field.
    for (const auto& c : cases) {
        SetAdmin(6, c.status);
        dialog->RefreshBtnClick();
        EXPECT_EQ(dialog->EnableDisablePortEdit->text(), c.shown) << c.status;
    }
    // No refresh raises a message, not even the one that reads 3.
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(PortAdminStatusTest, EnableAndDisableSetTheLineAndShowWhatTheDeviceNowReports)
{
    dialog->FormShow();
    Choose(1);
    // Starts from disabled so that Enable makes a real change that the read-back must show.
    SetAdmin(6, 2);
    dialog->EnableBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Port-2 status is enable now."}));
    EXPECT_EQ(Admin(6), 1);
    EXPECT_EQ(dialog->EnableDisablePortEdit->text(), "Enable");

    user.Clear();
    dialog->DisableBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Port-2 status is disable now."}));
    EXPECT_EQ(Admin(6), 2);
    EXPECT_EQ(dialog->EnableDisablePortEdit->text(), "Disable");
    ASSERT_EQ(Sets().size(), 2u);
    for (const auto& set : Sets()) {
        ASSERT_EQ(set.bindings.size(), 1u);
        EXPECT_EQ(OidToText(set.bindings[0].name), OidToText(devicesim::ParseOid(IfAdminStatusOid + "6")));
        EXPECT_EQ(set.bindings[0].value.type, snmp::asn::Integer);
    }
}

TEST_F(PortAdminStatusTest, ARefusedSetSaysSoAndTheFieldShowsTheStatusTheDeviceKept)
{
    dialog->FormShow();
    Choose(1);
    SetAdmin(6, 1);
    // From here on the device refuses every SET under the admin-status column, so it keeps 1.
    RefuseSets(Subtree(IfAdminStatusOid));
    dialog->DisableBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set port-2'status to disable failed! Maybe it's disable originally."}));
    // The field shows the status the device kept, as the read-back found it, not the refused
    // request.
    EXPECT_EQ(dialog->EnableDisablePortEdit->text(), "Enable");
    user.Clear();
    dialog->EnableBtnClick();
    // The failure text names the requested status whether or not it differs from the current one.
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set port-2'status to enable failed! Maybe it's enable originally."}));
}

TEST_F(PortAdminStatusTest, ASilentAgentGivesTheFailureOfTheSetAndOfTheReadBack)
{
    dialog->FormShow();
    Choose(0);
    // With no answers, the SET and then the read-back each fail, and each gives its own
    // "Connection lost!" before its own message, four in all.
    SilenceDevice();
    dialog->EnableBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!", "Set port-1'status to enable failed! Maybe it's enable originally.",
                                                "Connection lost!", "Get port status failed! Maybe connection lost."}));
}

TEST_F(PortAdminStatusTest, TheFirstPortIsLineFiveOrSixByModel)
{
    const struct {
        const char* model;
        uint32_t firstLine;
    } cases[] = {{"KWO_L_DC", 5}, {"KWO_S_AC", 5}, {"KWO_VOVE_L_DC", 6}};
    for (const auto& c : cases) {
        // The model changes each round, and the dialog is shown again so that its ports follow
        // that model; messages from the showing are cleared before Enable.
        UseDevice(c.model);
        SetAdmin(c.firstLine, 2);
        dialog->FormShow();
        user.Clear();
        dialog->EnableBtnClick();
        EXPECT_EQ(Admin(c.firstLine), 1) << c.model;
        EXPECT_EQ(user.MessageTexts(), QStringList({"Port-1 status is enable now."})) << c.model;
    }
}

TEST_F(PortAdminStatusTest, OpenedFromThePortPopupReadsThePickedPortElseTheFirst)
{
    SetAdmin(11, 2);  // port 7
    SetAdmin(5, 1);
    // The opener reports the dialog as opened from the port popup at index 6, which is port 7 and
    // ifIndex 11, so FormShow selects and reads that port.
    InstallPortOpener([] { return PortOpener{true, 6}; });
    dialog->FormShow();
    EXPECT_EQ(dialog->SelectedPortComboBox->currentIndex(), 6);
    EXPECT_EQ(dialog->EnableDisablePortEdit->text(), "Disable");
    InstallPortOpener({});
    dialog->FormShow();
    EXPECT_EQ(dialog->SelectedPortComboBox->currentIndex(), 0);
    EXPECT_EQ(dialog->EnableDisablePortEdit->text(), "Enable");
    // The default model lists 48 ports.
    EXPECT_EQ(dialog->SelectedPortComboBox->count(), 48);
}

}  // namespace
