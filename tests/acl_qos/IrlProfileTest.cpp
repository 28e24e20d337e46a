// The rate-limit profile dialogs: the implied name index, the profile shown and written back,
// delete, and the add dialog's one SET; a name without characters and a number outside its
// up-down limits are sent as they stand and the device refuses them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/acl_qos/AddIRLProfileDlg.h"
#include "dialogs/acl_qos/IRLProfileDlg.h"
#include "dialogs/acl_qos/QosObjects.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/acl_qos/QosTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

TEST(IrlProfileIndex, IsOneSubIdentifierPerOctetWithoutALength)
{
    EXPECT_EQ(ImpliedIndex("ab"), "97.98");
    EXPECT_EQ(ImpliedIndex("gold"), "103.111.108.100");
    EXPECT_EQ(ImpliedIndex(std::string("\xFF", 1)), "255");
    EXPECT_EQ(ImpliedIndex(""), std::nullopt);
    EXPECT_EQ(IrlProfileOid(3, ""), std::nullopt);
    EXPECT_EQ(ImpliedIndexText("97.98"), "ab");
    EXPECT_EQ(ImpliedIndexText(*ImpliedIndex("caf\xE9")), "caf\xE9");
    EXPECT_EQ(TextToImpliedIndex("ab"), ".97.98");
    EXPECT_EQ(TextToImpliedIndex(""), "");
}

class IrlProfileTest : public QosTest {
protected:
    void SetUp() override
    {
        QosTest::SetUp();
        devicesim::AddIrlProfile(Mib(), {.name = "ab", .type = 1, .cir = 64, .cbs = 200, .pir = 128, .pbs = 300,
                                         .exceed = 1, .violate = 2});
    }
    std::string Column(int column, const std::string& name) const
    {
        return "P.9.2.1." + std::to_string(column) + "." + *ImpliedIndex(name);
    }
    GlobalDialog<TIRLProfileDialog> dialog{IRLProfileDialog};
};

TEST_F(IrlProfileTest, ListsTheNamesAndShowsTheFirstProfile)
{
    dialog->RefreshButtonClick();
    ASSERT_EQ(dialog->ProfileNameComboBox->count(), 2);
    EXPECT_EQ(dialog->ProfileNameComboBox->itemText(0), "ab");
    EXPECT_EQ(dialog->ProfileNameComboBox->itemText(1), "default");
    EXPECT_EQ(dialog->IRLType->currentIndex(), 0);
    EXPECT_EQ(dialog->CIR->text(), "64");
    EXPECT_EQ(dialog->PBS->text(), "300");
    EXPECT_EQ(dialog->ExceedAction->currentIndex(), 0);
    EXPECT_EQ(dialog->ViolateAction->currentIndex(), 1);
    // The single-rate marker greys what it does not use.
    EXPECT_FALSE(dialog->ExceedAction->isEnabled());
    EXPECT_TRUE(dialog->PIR->isReadOnly());
    EXPECT_FALSE(dialog->ConformAction->isEnabled());
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    // A refresh keeps the profile shown when it still exists.
    dialog->ProfileNameComboBox->setCurrentIndex(1);
    dialog->ProfileNameComboBoxChange();
    dialog->RefreshButtonClick();
    EXPECT_EQ(dialog->ProfileNameComboBox->currentText(), "default");
    EXPECT_EQ(dialog->CIR->text(), "1000");
}

TEST_F(IrlProfileTest, ApplySendsTheEightColumnsOfTheProfile)
{
    dialog->RefreshButtonClick();
    Forget();
    dialog->CIR->setText("100");
    dialog->ApplyButtonClick();
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{Column(2, "ab") + "=1 " + Column(3, "ab") + "=100 " +
                                                    Column(4, "ab") + "=200 " + Column(5, "ab") + "=128 " +
                                                    Column(6, "ab") + "=300 " + Column(7, "ab") + "=3 " +
                                                    Column(8, "ab") + "=1 " + Column(9, "ab") + "=2"}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set success."}));
    EXPECT_EQ(Number(Private(".9.2.1.3.97.98")), 100);
}

// A number typed past its up-down limits goes to the device as typed, which refuses it; a text
// that is no number raises the conversion error and nothing is sent.
TEST_F(IrlProfileTest, TypedNumbersGoAsTypedAndTheDeviceDecides)
{
    struct Case {
        const char* control;
        const char* text;
        int column;
        QStringList messages;
    };
    const Case cases[] = {
        {"CIR", "20000", 3, {"Set failed!", "Add failed!"}},
        {"CBS", "95", 4, {"Set failed!", "Add failed!"}},
        {"PIR", "-1", 5, {"Set failed!", "Add failed!"}},
        {"PBS", "15001", 6, {"Set failed!", "Add failed!"}},
        {"CIR", "12x", 0, {"'12x' is not a valid integer value", "'12x' is not a valid integer value"}},
    };
    GlobalDialog<TAddIRLProfileDialog> add{AddIRLProfileDialog};
    for (const Case& typed : cases) {
        SCOPED_TRACE(typed.text);
        dialog->RefreshButtonClick();
        add->FormShow();
        add->IRLProfileName->setText("new");
        Forget();
        Find<QLineEdit>(*dialog, typed.control)->setText(typed.text);
        Find<QLineEdit>(*add, typed.control)->setText(typed.text);
        // Clicked, so that a conversion error is shown as the program shows it.
        dialog->ApplyButton->click();
        add->AddButton->click();
        EXPECT_EQ(user.MessageTexts(), typed.messages);
        const auto sets = SetTexts();
        if (typed.column == 0) {
            EXPECT_TRUE(sets.empty());
            continue;
        }
        ASSERT_EQ(sets.size(), 2u);
        const std::string value = std::string("=") + typed.text;
        EXPECT_NE(sets[0].find(Column(typed.column, "ab") + value + " "), std::string::npos) << sets[0];
        EXPECT_NE(sets[1].find(Column(typed.column, "new") + value + " "), std::string::npos) << sets[1];
    }
    EXPECT_FALSE(devicesim::HasIrlProfile(Mib(), "new"));
}

TEST_F(IrlProfileTest, DeleteDestroysTheRowOrSaysItFailed)
{
    devicesim::AddIrlBinding(Mib(), 198, "default");
    dialog->RefreshButtonClick();
    Forget();
    dialog->DeleteButtonClick();
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{Column(10, "ab") + "=6"}));
    EXPECT_FALSE(devicesim::HasIrlProfile(Mib(), "ab"));
    EXPECT_EQ(dialog->ProfileNameComboBox->currentText(), "default");
    // The device keeps a profile that a PVC is bound to.
    dialog->DeleteButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Delete success.", "Delete failed!"}));
    EXPECT_TRUE(devicesim::HasIrlProfile(Mib(), "default"));
}

// With no profile the name is empty: Apply and Delete address the columns themselves, and the
// device's answer decides the message.
TEST_F(IrlProfileTest, WithoutAProfileApplyAndDeleteLeaveItToTheDevice)
{
    Mib().RemoveSubtree(devicesim::ParseOid(".1.3.6.1.4.1." + PrivateMibRoot + ".9.2.1"));
    dialog->RefreshButtonClick();
    EXPECT_EQ(dialog->ProfileNameComboBox->count(), 0);
    dialog->CIR->setText("64");
    Forget();
    dialog->ApplyButtonClick();
    dialog->DeleteButtonClick();
    const auto sets = SetTexts();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_TRUE(sets[0].starts_with("P.9.2.1.2=")) << sets[0];
    EXPECT_NE(sets[0].find(" P.9.2.1.3=64 "), std::string::npos) << sets[0];
    EXPECT_EQ(sets[1], "P.9.2.1.10=6");
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set failed!", "Delete failed!"}));
}

// Shown as the program shows it, closed, then shown again after another manager's change: the
// values the first showing read are not the second's. With every profile gone the second reads
// none, and Apply sends nothing and says so; a profile read again sends what the device holds.
TEST_F(IrlProfileTest, AReShowingWritesOnlyWhatItRead)
{
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        std::vector<std::string> sets;
        QStringList said;
    } cases[] = {
        {"every profile removed",
         [this] { Mib().RemoveSubtree(devicesim::ParseOid(".1.3.6.1.4.1." + PrivateMibRoot + ".9.2.1")); }, {},
         {"Get IRL profile information failed."}},
        {"the profile's CIR changed", [this] { Mib().Set(Private(".9.2.1.3.97.98"), snmp::AsnValue::MakeInteger(96)); },
         {Column(2, "ab") + "=1 " + Column(3, "ab") + "=96 " + Column(4, "ab") + "=200 " + Column(5, "ab") + "=128 " +
          Column(6, "ab") + "=300 " + Column(7, "ab") + "=3 " + Column(8, "ab") + "=1 " + Column(9, "ab") + "=2"},
         {"Set success."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseDevice("KWO_VOVE_L_DC");
        devicesim::AddIrlProfile(Mib(), {.name = "ab", .type = 1, .cir = 64, .cbs = 200, .pir = 128, .pbs = 300,
                                         .exceed = 1, .violate = 2});
        dialog->show();
        ASSERT_EQ(dialog->ProfileNameComboBox->currentText(), "ab");
        dialog->reject();
        c.meanwhile();
        dialog->show();
        Forget();
        platform::ui::RunHandler([this] { dialog->ApplyButtonClick(); });
        EXPECT_EQ(SetTexts(), c.sets);
        EXPECT_EQ(user.MessageTexts(), c.said);
        dialog->reject();
    }
}

class AddIrlProfileTest : public QosTest {
protected:
    GlobalDialog<TAddIRLProfileDialog> dialog{AddIRLProfileDialog};
};

TEST_F(AddIrlProfileTest, AddIsOneSetEndingWithCreateAndGo)
{
    dialog->FormShow();
    dialog->IRLProfileName->setText("gold");
    dialog->IRLType->setCurrentIndex(0);
    dialog->IRLTypeChange();
    EXPECT_FALSE(dialog->ExceedAction->isEnabled());
    Forget();
    dialog->AddButtonClick();
    const std::string g = "103.111.108.100";
    std::string expected;
    for (const auto& [column, value] : std::vector<std::pair<int, int>>{
             {2, 1}, {3, 1000}, {4, 7500}, {5, 1000}, {6, 10000}, {7, 3}, {8, 2}, {9, 1}, {10, 4}})
        expected += (expected.empty() ? "" : " ") + ("P.9.2.1." + std::to_string(column) + "." + g + "=" +
                                                     std::to_string(value));
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{expected}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Add success."}));
    EXPECT_TRUE(devicesim::HasIrlProfile(Mib(), "gold"));
    // The next showing starts from the two-rate defaults again.
    dialog->FormShow();
    EXPECT_EQ(dialog->IRLType->currentIndex(), 1);
    EXPECT_TRUE(dialog->ExceedAction->isEnabled());
    EXPECT_TRUE(dialog->IRLProfileName->text().isEmpty());
}

TEST_F(AddIrlProfileTest, AnEmptyNameIsSentAndTheDeviceRefusesIt)
{
    dialog->FormShow();
    Forget();
    dialog->AddButtonClick();
    std::string expected;
    for (const auto& [column, value] : std::vector<std::pair<int, int>>{
             {2, 2}, {3, 1000}, {4, 7500}, {5, 1000}, {6, 10000}, {7, 3}, {8, 2}, {9, 1}, {10, 4}})
        expected += (expected.empty() ? "" : " ") + ("P.9.2.1." + std::to_string(column) + "=" + std::to_string(value));
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{expected}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Add failed!"}));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(AddIrlProfileTest, ARefusedRowSaysAddFailed)
{
    dialog->FormShow();
    dialog->IRLProfileName->setText("default");
    Forget();
    dialog->AddButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Add failed!"}));
}

}  // namespace
