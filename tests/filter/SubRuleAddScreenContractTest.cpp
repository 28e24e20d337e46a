// What every sub-rule add screen promises: its caption, every list and ID field named by a
// buddy label, every operator at "any" with its value fields closed and hidden and the
// transport header at "ethernet" when it opens, the ID fields' lengths, and Exit sends nothing.

#include <functional>
#include <memory>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/filter/AddFilterSubRuleDlg.h"
#include "dialogs/filter/AddICMPSubRuleDlg.h"
#include "dialogs/filter/AddIGMPSubRuleDlg.h"
#include "dialogs/filter/AddIPSubRuleDlg.h"
#include "dialogs/filter/AddPPPSubRuleDlg.h"
#include "dialogs/filter/AddTCPSubRuleDlg.h"
#include "dialogs/filter/AddUDPSubRuleDlg.h"
#include "tests/filter/FilterDialogTest.h"
#include "tests/snmp_ui/ScreenContract.h"

namespace {

// One row per sub-rule add dialog. It holds the factory that builds the dialog, the caption and
// control-name prefix the dialog must have, and the numbers of its two read-only status edits. A
// nullptr header means the dialog has no transport-header list, and the header checks are skipped
// for it.
struct AddScreen {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    const char* caption;
    const char* prefix;
    const char* ruleStatus;     // the status fields' numbers
    const char* subRuleStatus;
    const char* header;         // the transport header list, or nullptr
};

// Builds a fresh dialog of the given type, so each test and each rebuild in the button probe gets
// its own instance.
template <typename Dialog>
std::unique_ptr<QDialog> Make()
{
    return std::make_unique<Dialog>();
}

// Ethernet and PPP have no header list. Ethernet's status edits are numbered 11 and 12, while
// every other kind uses 7 and 8.
const AddScreen AddScreens[] = {
    {"Ethernet", Make<TAddSubRuleDialog>, "Add Ethernet Sub Rule Dialog", "Ethernet", "11", "12", nullptr},
    {"IP", Make<TAddIPSubRuleDialog>, "Add IP Sub Rule Dialog", "IP", "7", "8", "IPSubRuleComboBox3"},
    {"ICMP", Make<TAddICMPSubRuleDialog>, "Add ICMP Sub Rule Dialog", "ICMP", "7", "8", "ICMPSubRuleComboBox3"},
    {"IGMP", Make<TAddIGMPSubRuleDialog>, "Add IGMP Sub Rule Dialog", "IGMP", "7", "8", "IGMPSubRuleComboBox4"},
    {"TCP", Make<TAddTCPSubRuleDialog>, "Add TCP Sub Rule Dialog", "TCP", "7", "8", "TCPSubRuleComboBox3"},
    {"UDP", Make<TAddUDPSubRuleDialog>, "Add UDP Sub Rule Dialog", "UDP", "7", "8", "UDPSubRuleComboBox3"},
    {"PPP", Make<TAddPPPSubRuleDialog>, "Add PPP Sub Rule Dialog", "PPP", "7", "8", nullptr},
};

class SubRuleAddScreenContract : public FilterDialogTest, public ::testing::WithParamInterface<AddScreen> {
protected:
    // Looks up an edit by its full object name, prefix + "SubRuleEdit" + number; "TCP" and "2"
    // give "TCPSubRuleEdit2". It returns nullptr when no such child exists, which the callers
    // assert against before use.
    QLineEdit* Edit(const std::string& number) const
    {
        return dialog->findChild<QLineEdit*>(QString::fromStdString(GetParam().prefix + std::string("SubRuleEdit") + number));
    }
    // Reports whether any QLabel in the dialog names the field as its buddy.
    bool HasBuddy(const QWidget* field) const
    {
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (label->buddy() == field)
                return true;
        return false;
    }

    // Built when the fixture is constructed, so every test of every screen starts from a newly
    // opened dialog.
    std::unique_ptr<QDialog> dialog = GetParam().make();
};

TEST_P(SubRuleAddScreenContract, OpensWithEveryOperatorAtAnyAndEveryValueClosed)
{
    EXPECT_EQ(dialog->windowTitle(), GetParam().caption);
    // When the case names no header, header stays nullptr, so the comparison with it below never
    // matches and every combo is counted as an operator.
    const QComboBox* header = GetParam().header ? dialog->findChild<QComboBox*>(GetParam().header) : nullptr;
    if (GetParam().header != nullptr) {
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->currentText(), "ethernet");
        EXPECT_EQ(header->count(), 2);
    }
    int operators = 0;
    // Every combo, the header included, must have a buddy label. Only the operators must read
    // "any" and be non-editable.
    for (const QComboBox* combo : dialog->findChildren<QComboBox*>()) {
        EXPECT_TRUE(HasBuddy(combo)) << combo->objectName().toStdString();
        if (combo == header)
            continue;
        ++operators;
        EXPECT_EQ(combo->currentText(), "any") << combo->objectName().toStdString();
        EXPECT_FALSE(combo->isEditable());
    }
    EXPECT_GT(operators, 0);
    // The rule ID, the sub-rule ID and the two status edits. Each is asserted non-null because the
    // checks below dereference them.
    const QLineEdit* ids[] = {Edit("1"), Edit("2"), Edit(GetParam().ruleStatus), Edit(GetParam().subRuleStatus)};
    for (const QLineEdit* edit : ids)
        ASSERT_NE(edit, nullptr);
    // Three characters hold rule IDs up to 300, and seven hold sub-rule IDs up to 1000000, the
    // ranges the add checks report.
    EXPECT_EQ(ids[0]->maxLength(), 3);
    EXPECT_EQ(ids[1]->maxLength(), 7);
    EXPECT_TRUE(HasBuddy(ids[0]));
    EXPECT_TRUE(HasBuddy(ids[1]));
    EXPECT_TRUE(ids[2]->isReadOnly());
    EXPECT_TRUE(ids[3]->isReadOnly());
    // Every other edit directly under the dialog is a value field and must open read-only and
    // hidden. Edits parented deeper are skipped.
    for (const QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
        if (std::find(std::begin(ids), std::end(ids), edit) != std::end(ids) || edit->parent() != dialog.get())
            continue;
        EXPECT_TRUE(edit->isReadOnly()) << edit->objectName().toStdString();
        EXPECT_TRUE(edit->isHidden()) << edit->objectName().toStdString();
    }
}

TEST_P(SubRuleAddScreenContract, ExitSendsNothing)
{
    // A typed rule ID gives Exit something it could send. The log is cleared so only SETs caused
    // by the click are counted.
    Edit("1")->setText("5");
    agent->ClearLog();
    dialog->findChild<QPushButton*>("CancelBtn")->click();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// With rule 5 and sub-rule 12 typed, each button does what the handler of its name does.
TEST_P(SubRuleAddScreenContract, EachButtonReachesTheHandlerOfItsName)
{
    // The factory runs once per button. It destroys the old dialog first, then reloads the device
    // "KWO_L_DC" and adds rule 5 again, so each button starts from the same device state.
    ButtonProbe(agent, user).EachButtonReachesTheHandlerOfItsName([this]() -> QWidget& {
        dialog.reset();
        UseDevice("KWO_L_DC");
        devicesim::AddFilterRule(Mib(), {.id = 5, .description = "five"});
        dialog = GetParam().make();
        Edit("1")->setText("5");
        Edit("2")->setText("12");
        return *dialog;
    });
}

// Tests are named after the screen, for example
// Screens/SubRuleAddScreenContract.ExitSendsNothing/TCP.
INSTANTIATE_TEST_SUITE_P(Screens, SubRuleAddScreenContract, ::testing::ValuesIn(AddScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
