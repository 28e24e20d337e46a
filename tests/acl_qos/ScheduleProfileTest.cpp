// Schedule profiles and their addition against the simulated device, a three-uplink model whose
// DSL port p has ATM interface 149 + p.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/acl_qos/AddScheduleProfileDlg.h"
#include "dialogs/acl_qos/ScheduleProfileDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/OidIndex.h"
#include "snmp/ui/ScalarScreen.h"
#include "tests/acl_qos/AclTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/AclModule.h"

namespace {

// The eight class SETs of profile index `index` with Param 1 of class k at 10 k and the others 0.
std::vector<std::string> DefaultClassSets(const std::string& index)
{
    // One text per class, with its three columns joined by spaces, because the dialog sends each
    // class as a single request; e.g. class 2 of Gold gives "P.17.2.1.3.<Gold>.2=20
    // P.17.2.1.4.<Gold>.2=0 P.17.2.1.5.<Gold>.2=0".
    std::vector<std::string> sets;
    for (int k = 1; k <= 8; ++k) {
        const std::string row = index + "." + std::to_string(k);
        sets.push_back("P.17.2.1.3." + row + "=" + std::to_string(10 * k) + " P.17.2.1.4." + row + "=0 P.17.2.1.5." + row +
                       "=0");
    }
    return sets;
}

// Row index of profile "gold" as it appears in the expected SET texts, matching
// NameToOidIndex("gold") in GiveProfile.
const std::string Gold = "4.103.111.108.100";

class ScheduleProfileTest : public AclTest {
protected:
    void SetUp() override
    {
        AclTest::SetUp();
        // Every test here relies on this model having 24 ATM port boxes.
        UseDevice("KWO_VOVE_M_DC");
    }
    // A profile made on the device as the add dialog makes it, bound to `ports` (1-based).
    void GiveProfile(const std::string& name, int32_t code, std::initializer_list<int> ports)
    {
        // The row is created with status 4 and the algorithm code written to both columns 2 and 3.
        // The port bindings are then written straight into the MIB, so they never show up as SETs.
        // The ASSERT only leaves this helper, not the test.
        screen::BeginDeviceHandler();
        const std::string index = NameToOidIndex(name);
        const std::vector<SSnmpOidTypeValue> create = {
            screen::IntegerItem(screen::PrivateOid(".17.1.1.4.") + index, "4"),
            screen::IntegerItem(screen::PrivateOid(".17.1.1.2.") + index, std::to_string(code)),
            screen::IntegerItem(screen::PrivateOid(".17.1.1.3.") + index, std::to_string(code))};
        ASSERT_EQ(SnmpSetList(create), SnmpResultOk);
        for (int port : ports)
            agent->Mib().Set(Private(".1.2.1.7." + std::to_string(AtmIfIndex(port))), snmp::AsnValue::MakeOctets(name));
    }
    // Refresh fills the name list, and the change handler is called explicitly to read the chosen
    // profile. The log and messages are cleared afterwards, so expectations see only what the test
    // does next.
    void Show(const QString& name)
    {
        dialog->RefreshButtonClick();
        dialog->ProfileNameComboBox->setCurrentText(name);
        dialog->ProfileNameComboBoxChange();
        agent->ClearLog();
        user.Clear();
    }
    // Box p stands for port p + 1, so the result uses the same 1-based numbers as GiveProfile.
    std::vector<int> Ticked() const
    {
        std::vector<int> ports;
        for (size_t p = 0; p < dialog->AtmPortCheckBoxes.size(); ++p)
            if (dialog->AtmPortCheckBoxes[p]->isChecked())
                ports.push_back(static_cast<int>(p) + 1);
        return ports;
    }
    int VisibleBoxes() const
    {
        int count = 0;
        for (QCheckBox* box : dialog->AtmPortCheckBoxes)
            count += !box->isHidden();
        return count;
    }
    GlobalDialog<TScheduleProfileDialog> dialog{ScheduleProfileDialog};
};

// Box 2 is port 3 and box 9 is port 10. Only those two ports are written: port 3 back to SPPROFILE
// at 149+3=152, and port 10 to gold at 159. Port 5 stays unwritten. All eight classes are still
// sent, although only class 1's second param changed.
TEST_F(ScheduleProfileTest, ApplyOnA24PortDeviceTouchesOnlyThePortsTheOperatorChanged)
{
    GiveProfile("gold", 2, {3, 5});
    GiveProfile("silver", 2, {7});
    Show("gold");
    ASSERT_EQ(VisibleBoxes(), 24);
    ASSERT_EQ(Ticked(), (std::vector<int>{3, 5}));
    dialog->AtmPortCheckBoxes[2]->setChecked(false);
    dialog->AtmPortCheckBoxes[9]->setChecked(true);
    dialog->Params[0][1]->setText("7");
    dialog->ApplyButtonClick();

    std::vector<std::string> expected = {"P.1.2.1.7.152='SPPROFILE'", "P.1.2.1.7.159='gold'"};
    auto classes = DefaultClassSets(Gold);
    // Params[0][1] lands in column 4 of class 1, which is why only that column differs from the
    // defaults.
    classes[0] = "P.17.2.1.3." + Gold + ".1=10 P.17.2.1.4." + Gold + ".1=7 P.17.2.1.5." + Gold + ".1=0";
    expected.insert(expected.end(), classes.begin(), classes.end());
    EXPECT_EQ(SetTexts(), expected);
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set success."}));
    EXPECT_EQ(BoundProfile(3), "SPPROFILE");
    EXPECT_EQ(BoundProfile(5), "gold");
    EXPECT_EQ(BoundProfile(7), "silver");
    EXPECT_EQ(BoundProfile(10), "gold");
    EXPECT_EQ(Ticked(), (std::vector<int>{5, 10}));
    EXPECT_EQ(dialog->ProfileNameComboBox->currentText(), "gold");
}

// If ticks were assigned by position in the walk, a missing port 1 row would shift port 3's tick
// onto another box.
TEST_F(ScheduleProfileTest, TicksFollowTheInterfaceIndexNotTheWalkOrder)
{
    GiveProfile("gold", 2, {3});
    // Port 1's binding is missing: its row does not come in the walk.
    agent->Mib().Remove(Private(".1.2.1.7." + std::to_string(AtmIfIndex(1))));
    Show("gold");
    EXPECT_EQ(Ticked(), std::vector<int>{3});
}

// Code 1 gives the Ethernet variant. Class 8's first param shows 80, the 10 k default, and Apply
// writes the classes alone under the "pp" index.
TEST_F(ScheduleProfileTest, AnEthernetProfileShowsNoPortsAndItsSecondAndThirdParamsReadOnly)
{
    GiveProfile("pp", 1, {});
    Show("pp");
    EXPECT_EQ(dialog->Algo_Iftype->text(), "Proabalistic Priority (pp)/Ethernet");
    EXPECT_FALSE(dialog->AtmPortCheckBoxes[0]->isEnabled());
    EXPECT_FALSE(dialog->Params[0][0]->isReadOnly());
    EXPECT_TRUE(dialog->Params[0][1]->isReadOnly());
    EXPECT_EQ(dialog->Params[7][0]->text(), "80");
    dialog->ApplyButtonClick();
    // No port is written, only the classes.
    EXPECT_EQ(SetTexts(), DefaultClassSets("2.112.112"));
}

// With the profile table gone the list is empty, and both Apply and Delete return without any SET
// or message. The params still read 0.
TEST_F(ScheduleProfileTest, WithNoProfileApplySendsNothing)
{
    agent->Mib().RemoveSubtree(Private(".17.1.1"));
    Show("");
    ASSERT_EQ(dialog->ProfileNameComboBox->count(), 0);
    dialog->ApplyButtonClick();
    dialog->DeleteButtonClick();
    EXPECT_TRUE(agent->Log().empty());
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(dialog->Params[3][2]->text(), "0");
}

// One missing class column fails the whole class read. The params stay at 0, and Apply repeats the
// failure instead of writing those zeros over the device's values.
TEST_F(ScheduleProfileTest, AProfileWhoseClassesWereNotReadIsNotWritten)
{
    GiveProfile("gold", 2, {3});
    agent->Mib().Remove(Private(".17.2.1.4." + Gold + ".5"));
    dialog->RefreshButtonClick();
    dialog->ProfileNameComboBox->setCurrentText("gold");
    user.Clear();
    dialog->ProfileNameComboBoxChange();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get Schedule Profile Class information failed."}));
    EXPECT_EQ(dialog->Params[0][0]->text(), "0");
    agent->ClearLog();
    user.Clear();
    // Apply is run through the handler wrapper, as a UI event would be.
    platform::ui::RunHandler([this] { dialog->ApplyButtonClick(); });
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get Schedule Profile Class information failed."}));
}

// The bad text is in the last class, yet the port change made earlier is not sent either:
// validation happens before any SET.
TEST_F(ScheduleProfileTest, AParameterThatIsNoNumberStopsApplyBeforeAnythingIsSent)
{
    GiveProfile("gold", 2, {3});
    Show("gold");
    dialog->AtmPortCheckBoxes[0]->setChecked(true);
    dialog->Params[7][2]->setText("N/A");
    dialog->ApplyButton->click();
    EXPECT_EQ(user.MessageTexts(), QStringList({"'N/A' is not a valid integer value"}));
    EXPECT_TRUE(Sets().empty());
}

// Delete rebinds only gold's ports (3 and 5 become 152 and 154) to SPPROFILE and then destroys the
// row with status 6. Silver's port 7 is left alone.
TEST_F(ScheduleProfileTest, DeleteUnbindsTheProfilesPortsThenDestroysIt)
{
    GiveProfile("gold", 2, {3, 5});
    GiveProfile("silver", 2, {7});
    Show("gold");
    dialog->DeleteButtonClick();
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.1.2.1.7.152='SPPROFILE'", "P.1.2.1.7.154='SPPROFILE'",
                                                    "P.17.1.1.4." + Gold + "=6"}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set success."}));
    EXPECT_EQ(BoundProfile(7), "silver");
    // The first remaining profile: shorter names come first.
    EXPECT_EQ(dialog->ProfileNameComboBox->currentText(), "silver");
}

// The device refuses this delete, so the list stays on SPPROFILE.
TEST_F(ScheduleProfileTest, TheDefaultProfileCannotBeDeleted)
{
    Show("SPPROFILE");
    dialog->DeleteButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set failed!"}));
    EXPECT_EQ(dialog->ProfileNameComboBox->currentText(), "SPPROFILE");
}

class AddScheduleProfileTest : public ScheduleProfileTest {
protected:
    // Add opened from the schedule profile dialog, filled by `fill` and added.
    void Add(const std::function<void(TAddScheduleProfileDialog&)>& fill)
    {
        // The script runs when the add dialog is shown modally: it shows the form, applies the
        // fill, clicks Add, and hands back the dialog's result.
        user.ScriptModal([fill](QDialog& shown) {
            auto& add = static_cast<TAddScheduleProfileDialog&>(shown);
            add.FormShow();
            fill(add);
            add.AddButton->click();
            return add.result();
        });
        dialog->AddButtonClick();
    }
    GlobalDialog<TAddScheduleProfileDialog> add{AddScheduleProfileDialog};
};

// Algorithm index 1 gives code 2. Ports 2 and 24 map to interfaces 151 and 173. The SETs come in
// this order: row creation, port bindings, then classes.
TEST_F(AddScheduleProfileTest, AnAtmProfileIsMadeWithItsPortsAndClassesInThatOrder)
{
    Show("SPPROFILE");
    Add([](TAddScheduleProfileDialog& add) {
        add.ProfileName->setText("gold");
        add.Algo_Iftype->setCurrentIndex(1);
        add.Algo_IftypeChange();
        add.AtmPortCheckBoxes[1]->setChecked(true);
        add.AtmPortCheckBoxes[23]->setChecked(true);
    });
    std::vector<std::string> expected = {"P.17.1.1.4." + Gold + "=4 P.17.1.1.2." + Gold + "=2 P.17.1.1.3." + Gold + "=2",
                                         "P.1.2.1.7.151='gold'", "P.1.2.1.7.173='gold'"};
    const auto classes = DefaultClassSets(Gold);
    expected.insert(expected.end(), classes.begin(), classes.end());
    EXPECT_EQ(SetTexts(), expected);
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set success."}));
    EXPECT_EQ(BoundProfile(2), "gold");
    EXPECT_EQ(BoundProfile(24), "gold");
    EXPECT_EQ(BoundProfile(1), "SPPROFILE");
    // The dialog keeps showing the profile it showed.
    EXPECT_EQ(dialog->ProfileNameComboBox->currentText(), "SPPROFILE");
    // The list now holds two names, SPPROFILE and gold, but the selection did not move.
    EXPECT_EQ(dialog->ProfileNameComboBox->count(), 2);
}

// Port 5 is ticked under ATM and then the type is switched back. No binding is sent, and all 24
// boxes remain visible.
TEST_F(AddScheduleProfileTest, AnEthernetProfileBindsNoPortAndShowsOnlyTheDevicesPorts)
{
    int visible = 0;
    Add([&visible](TAddScheduleProfileDialog& add) {
        add.ProfileName->setText("pp");
        add.Algo_Iftype->setCurrentIndex(1);
        add.Algo_IftypeChange();
        add.AtmPortCheckBoxes[4]->setChecked(true);
        add.Algo_Iftype->setCurrentIndex(0);
        add.Algo_IftypeChange();
        for (QCheckBox* box : add.AtmPortCheckBoxes)
            visible += !box->isHidden();
    });
    EXPECT_EQ(visible, 24);
    std::vector<std::string> expected = {"P.17.1.1.4.2.112.112=4 P.17.1.1.2.2.112.112=1 P.17.1.1.3.2.112.112=1"};
    const auto classes = DefaultClassSets("2.112.112");
    expected.insert(expected.end(), classes.begin(), classes.end());
    EXPECT_EQ(SetTexts(), expected);
}

// Only the create is sent; once the device refuses it, no port or class SET follows, and the add
// dialog still ends Accepted.
TEST_F(AddScheduleProfileTest, AnExistingNameIsRefusedByTheDeviceAndNothingElseIsSent)
{
    GiveProfile("gold", 2, {});
    Show("gold");
    Add([](TAddScheduleProfileDialog& add) {
        add.ProfileName->setText("gold");
        add.Algo_Iftype->setCurrentIndex(1);
        add.Algo_IftypeChange();
        add.AtmPortCheckBoxes[0]->setChecked(true);
    });
    EXPECT_EQ(Sets().size(), 1u);
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set failed!"}));
    EXPECT_EQ(add->result(), QDialog::Accepted);
}

// The empty name sends nothing and shows no message. The blank param shows the only message.
TEST_F(AddScheduleProfileTest, AnEmptyNameOrAParameterThatIsNoNumberSendsNothing)
{
    Add([](TAddScheduleProfileDialog&) {});
    Add([](TAddScheduleProfileDialog& add) {
        add.ProfileName->setText("gold");
        add.Params[2][1]->setText("");
    });
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList({"'' is not a valid integer value"}));
}

}  // namespace
