/*
 * Ethernet sub-rule page of the filter wizard. Four ranges (source MAC, destination MAC, VLAN ID,
 * priority tag) each pair an operator combo with start and end edits, and ApplyOperator opens or
 * closes those edits. Typing a sub-rule ID runs WizardSubRuleCheck, which reports into the status
 * edit. NextBtnClick validates the open edits and builds an SNMP item list: row status
 * createAndWait first, then every open value and all four operator codes. WizardAddSubRule then
 * sends the list and activates the row. filter::IsOpen alone decides which value edits are checked
 * and sent.
 */
#include "dialogs/filter/FilterWizardDlg2.h"

#include <tuple>
#include <utility>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/common/MacTyping.h"
#include "dialogs/filter/MacFields.h"
#include "dialogs/filter/SubRuleAdd.h"
#include "dialogs/filter/WizardStepMap.h"
#include "dialogs/filter/WizardSteps.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/RowStatus.h"
#include "snmp/ui/FilterTables.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

TFilterWizardDialog2* FilterWizardDialog2 = nullptr;

namespace filter_wizard_dlg2 {

// Largest VLAN ID accepted in either VID edit.
constexpr int32_t HighestVlanId = 4095;
// Largest priority tag accepted in either priority edit.
constexpr int32_t HighestPriority = 7;
const char* const CreateFailed =
    "Add a Ethernet Sub Rule failed . Maybe you add a existed sub rule ID or set wrong parameter";

// Appends the column number and a dot to the Ethernet entry OID. Adding an index such as rule part
// "." sub-rule then names that column's cell in the sub-rule's row.
std::string EthernetColumn(int column)
{
    return filter::SubRuleEntryOid(filter::SubRuleKind::Ethernet) + std::to_string(column) + ".";
}

}  // namespace filter_wizard_dlg2

TFilterWizardDialog2::TFilterWizardDialog2(QWidget* parent)
    : TDeviceDialog(parent, "FilterWizardDialog2", "Filter Wizard Add Ethernet Sub Rule Dialog")
{
    EthernetSubRuleEdit1 = screen::NewEdit(this, "EthernetSubRuleEdit1", true);
    EthernetSubRuleEdit1->setToolTip("2~300 ( 1 is reserve for IGMP Snooping )");
    EthernetSubRuleEdit2 = screen::NewEdit(this, "EthernetSubRuleEdit2", false);
    // Seven characters are enough for 1000000, the top of the ID range.
    EthernetSubRuleEdit2->setMaxLength(7);
    EthernetSubRuleEdit2->setToolTip("1~1000000");
    // Each keystroke in the sub-rule ID reruns the status check against the device.
    connect(EthernetSubRuleEdit2, &QLineEdit::textChanged, this,
            platform::ui::Guarded([this] { EthernetSubRuleEdit2Change(); }));
    EthernetSubRuleEdit12 = screen::NewEdit(this, "EthernetSubRuleEdit12", true);
    FitWidth(*EthernetSubRuleEdit12, 40);
    // Makes a value edit whose width fits its maximum length.
    const auto value = [this](const char* name, int maxLength, const char* hint) {
        QLineEdit* edit = screen::NewEdit(this, name, true);
        edit->setMaxLength(maxLength);
        edit->setToolTip(hint);
        FitWidth(*edit, maxLength);
        return edit;
    };
    EthernetSubRuleEdit3 = value("EthernetSubRuleEdit3", MacTextLength, "xx:xx:xx:xx:xx:xx");
    EthernetSubRuleEdit4 = value("EthernetSubRuleEdit4", MacTextLength, "xx:xx:xx:xx:xx:xx");
    EthernetSubRuleEdit5 = value("EthernetSubRuleEdit5", MacTextLength, "xx:xx:xx:xx:xx:xx");
    EthernetSubRuleEdit6 = value("EthernetSubRuleEdit6", MacTextLength, "xx:xx:xx:xx:xx:xx");
    EthernetSubRuleEdit7 = value("EthernetSubRuleEdit7", 4, "0~4095");
    EthernetSubRuleEdit8 = value("EthernetSubRuleEdit8", 4, "0~4095");
    EthernetSubRuleEdit9 = value("EthernetSubRuleEdit9", 1, "0~7");
    EthernetSubRuleEdit10 = value("EthernetSubRuleEdit10", 1, "0~7");
    // All four combos offer the same WizardOperators list; each has its own handler that opens or
    // closes its pair of edits.
    EthernetSubRuleComboBox1 = AddCombo("EthernetSubRuleComboBox1", WizardOperators, [this] { EthernetSubRuleComboBox1Change(); });
    EthernetSubRuleComboBox2 = AddCombo("EthernetSubRuleComboBox2", WizardOperators, [this] { EthernetSubRuleComboBox2Change(); });
    EthernetSubRuleComboBox3 = AddCombo("EthernetSubRuleComboBox3", WizardOperators, [this] { EthernetSubRuleComboBox3Change(); });
    EthernetSubRuleComboBox4 = AddCombo("EthernetSubRuleComboBox4", WizardOperators, [this] { EthernetSubRuleComboBox4Change(); });
    Label13 = screen::BuddyLabel(this, "Rule ID : ", EthernetSubRuleEdit1, "Label13");
    Label14 = screen::BuddyLabel(this, "Sub Rule ID : ", EthernetSubRuleEdit2, "Label14");
    Label3 = screen::BuddyLabel(this, "SA Range : ", EthernetSubRuleComboBox1, "Label3");
    Label6 = screen::BuddyLabel(this, "DA Range : ", EthernetSubRuleComboBox2, "Label6");
    Label9 = screen::BuddyLabel(this, "VID Range :", EthernetSubRuleComboBox3, "Label9");
    Label12 = screen::BuddyLabel(this, "Priority Tag Range : ", EthernetSubRuleComboBox4, "Label12");
    // The "~" labels sit between the start and end edits; ApplyOperator shows or hides them with
    // the end edit.
    Label16 = screen::BuddyLabel(this, "~", EthernetSubRuleEdit4, "Label16");
    Label1 = screen::BuddyLabel(this, "~", EthernetSubRuleEdit6, "Label1");
    Label2 = screen::BuddyLabel(this, "~", EthernetSubRuleEdit8, "Label2");
    Label17 = screen::BuddyLabel(this, "~", EthernetSubRuleEdit10, "Label17");

    auto* grid = new QGridLayout;
    grid->addWidget(Label13, 0, 0);
    grid->addWidget(EthernetSubRuleEdit1, 0, 1);
    grid->addWidget(Label14, 1, 0);
    grid->addWidget(EthernetSubRuleEdit2, 1, 1);
    grid->addWidget(EthernetSubRuleEdit12, 1, 2, 1, 3);
    int row = 2;
    // Each range gets its own row, starting at row 2, with label, operator, start, "~" and end in
    // columns 0 to 4.
    for (const auto& [label, combo, start, tilde, end] :
         {std::tuple{Label3, EthernetSubRuleComboBox1, EthernetSubRuleEdit3, Label16, EthernetSubRuleEdit4},
          std::tuple{Label6, EthernetSubRuleComboBox2, EthernetSubRuleEdit5, Label1, EthernetSubRuleEdit6},
          std::tuple{Label9, EthernetSubRuleComboBox3, EthernetSubRuleEdit7, Label2, EthernetSubRuleEdit8},
          std::tuple{Label12, EthernetSubRuleComboBox4, EthernetSubRuleEdit9, Label17, EthernetSubRuleEdit10}}) {
        grid->addWidget(label, row, 0);
        grid->addWidget(combo, row, 1);
        grid->addWidget(start, row, 2);
        grid->addWidget(tilde, row, 3);
        grid->addWidget(end, row++, 4);
    }
    // The typing aid of the MAC edits: colons after each pair, a trailing colon goes with Backspace.
    for (QLineEdit* edit : {EthernetSubRuleEdit3, EthernetSubRuleEdit4, EthernetSubRuleEdit5, EthernetSubRuleEdit6})
        new MacTyping(*edit);
    NextBtn = AddButton("NextBtn", "&Next", [this] { NextBtnClick(); });
    Image1 = filter_wizard::LayOutWizardPage(*this, filter_wizard::WizardPlace::AddSubRule, grid, NextBtn);
    // Leaves every range at "any" with its edits set by ApplyOperator.
    StartState();
}

void TFilterWizardDialog2::StartState()
{
    // The handlers are also called directly, because Qt sends no change signal when the index
    // already equals WizardAnyItem.
    for (QComboBox* combo : {EthernetSubRuleComboBox1, EthernetSubRuleComboBox2, EthernetSubRuleComboBox3,
                             EthernetSubRuleComboBox4})
        combo->setCurrentIndex(WizardAnyItem);
    EthernetSubRuleComboBox1Change();
    EthernetSubRuleComboBox2Change();
    EthernetSubRuleComboBox3Change();
    EthernetSubRuleComboBox4Change();
}

void TFilterWizardDialog2::FormShow()
{
    // The rule ID edit is not in this list, so the rule handed over survives each showing.
    for (QLineEdit* edit : {EthernetSubRuleEdit2, EthernetSubRuleEdit3, EthernetSubRuleEdit4, EthernetSubRuleEdit5,
                            EthernetSubRuleEdit6, EthernetSubRuleEdit7, EthernetSubRuleEdit8, EthernetSubRuleEdit9,
                            EthernetSubRuleEdit10, EthernetSubRuleEdit12}) {
        // With signals blocked, clearing the sub-rule ID does not start a device check.
        const QSignalBlocker quiet(edit);
        edit->clear();
    }
    StartState();
}

void TFilterWizardDialog2::EthernetSubRuleComboBox1Change()
{
    // Operator, start edit, "~" label and end edit of the source MAC range.
    filter::ApplyOperator({EthernetSubRuleComboBox1, EthernetSubRuleEdit3, Label16, EthernetSubRuleEdit4});
}
void TFilterWizardDialog2::EthernetSubRuleComboBox2Change()
{
    filter::ApplyOperator({EthernetSubRuleComboBox2, EthernetSubRuleEdit5, Label1, EthernetSubRuleEdit6});
}
void TFilterWizardDialog2::EthernetSubRuleComboBox3Change()
{
    filter::ApplyOperator({EthernetSubRuleComboBox3, EthernetSubRuleEdit7, Label2, EthernetSubRuleEdit8});
}
void TFilterWizardDialog2::EthernetSubRuleComboBox4Change()
{
    filter::ApplyOperator({EthernetSubRuleComboBox4, EthernetSubRuleEdit9, Label17, EthernetSubRuleEdit10});
}

void TFilterWizardDialog2::EthernetSubRuleEdit2Change()
{
    // Looks up the row for the rule and sub-rule IDs under the Ethernet row-status OID and writes
    // the outcome into the status edit.
    WizardSubRuleCheck(*EthernetSubRuleEdit1, *EthernetSubRuleEdit2, *EthernetSubRuleEdit12, filter::EthernetSubRuleRowStatusOid);
}

bool TFilterWizardDialog2::ValidateMacFields()
{
    return filter::ValidateSubRuleMacFields(EthernetSubRuleEdit3, EthernetSubRuleEdit4, EthernetSubRuleEdit5,
                                            EthernetSubRuleEdit6);
}

void TFilterWizardDialog2::NextBtnClick()
{
    using namespace filter_wizard_dlg2;
    // Every numeric edit is read through filter::DecimalValue.
    const auto number = [](const QLineEdit& edit) { return filter::DecimalValue(edit.text().toStdString()); };
    // Returns void, so "return refuse(...)" shows the message and ends NextBtnClick.
    const auto refuse = [](const char* message) {
        platform::ui::ShowMessage(message);
        return;
    };
    // Only open edits are checked. The order is each VID bound, each priority bound, then range
    // order, the sub-rule ID, the MACs and the rule.
    for (QLineEdit* edit : {EthernetSubRuleEdit7, EthernetSubRuleEdit8})
        if (filter::IsOpen(edit) && (number(*edit) < 0 || number(*edit) > HighestVlanId))
            return refuse("VID Range's value is error.");
    for (QLineEdit* edit : {EthernetSubRuleEdit9, EthernetSubRuleEdit10})
        if (filter::IsOpen(edit) && (number(*edit) < 0 || number(*edit) > HighestPriority))
            return refuse("Priority Tag Range's value is error.");
    // For example, a VID start of 100 and an end of 50 is refused; equal values pass.
    if (filter::IsOpen(EthernetSubRuleEdit7) && filter::IsOpen(EthernetSubRuleEdit8) && number(*EthernetSubRuleEdit8) < number(*EthernetSubRuleEdit7))
        return refuse("VID Range's should be from smaller number to bigger number.");
    if (filter::IsOpen(EthernetSubRuleEdit9) && filter::IsOpen(EthernetSubRuleEdit10) &&
        number(*EthernetSubRuleEdit10) < number(*EthernetSubRuleEdit9))
        return refuse("Priority Tag Range's should be from smaller number to bigger number.");
    if (EthernetSubRuleEdit2->text().isEmpty())
        return refuse("Sub Rule Id's value is empty");
    const int32_t sub = number(*EthernetSubRuleEdit2);
    // The bound comes from WizardHighestSubRuleId; the message quotes it as 1000000.
    if (sub < 1 || sub > WizardHighestSubRuleId)
        return refuse("Sub Rule Id's value should be between 1~1000000");
    if (!ValidateMacFields())
        return;
    const auto rule = WizardRuleIndex(EthernetSubRuleEdit1->text());
    // Returns here without a message of its own.
    if (!rule)
        return;

    screen::BeginDeviceHandler();
    // The row index is the rule part, a dot and the sub-rule number.
    const std::string index = *rule + "." + std::to_string(sub);
    const std::string row = filter::EthernetSubRuleRowStatusOid + index;
    // The createAndWait row-status item leads the list, ahead of the column values for the same
    // row.
    std::vector<SSnmpOidTypeValue> items{screen::IntegerItem(row, std::to_string(RowStatusCreateAndWait))};
    // MAC edits 3 to 6 go to columns 3 to 6, each sent as raw octets produced by
    // filter::MacOctets.
    const std::pair<QLineEdit*, int> macs[] = {
        {EthernetSubRuleEdit3, 3}, {EthernetSubRuleEdit4, 4}, {EthernetSubRuleEdit5, 5}, {EthernetSubRuleEdit6, 6}};
    for (const auto& [edit, column] : macs)
        if (filter::IsOpen(edit))
            items.push_back(screen::RawOctetsItem(EthernetColumn(column) + index, filter::MacOctets(edit->text().toStdString())));
    // VID start and end go to columns 9 and 10; the priority tag start and end go to columns 11
    // and 12.
    const std::pair<QLineEdit*, int> numbers[] = {
        {EthernetSubRuleEdit7, 9}, {EthernetSubRuleEdit8, 10}, {EthernetSubRuleEdit9, 11}, {EthernetSubRuleEdit10, 12}};
    for (const auto& [edit, column] : numbers)
        if (filter::IsOpen(edit))
            items.push_back(screen::IntegerItem(EthernetColumn(column) + index, std::to_string(number(*edit))));
    // Operator codes are sent for all four ranges even when an operator is "any" and its edits are
    // closed.
    const std::pair<QComboBox*, int> operators[] = {{EthernetSubRuleComboBox1, 17},
                                                    {EthernetSubRuleComboBox2, 18},
                                                    {EthernetSubRuleComboBox3, 20},
                                                    {EthernetSubRuleComboBox4, 21}};
    for (const auto& [combo, column] : operators)
        items.push_back(screen::IntegerItem(EthernetColumn(column) + index, std::to_string(filter::OperatorCode(*combo))));

    // Receives the row-status OID used for activation, plus separate messages for a failed create
    // and a failed activation.
    WizardAddSubRule(*this, items, row, CreateFailed, filter::ActivationFailedText(filter::SubRuleKind::Ethernet));
}
