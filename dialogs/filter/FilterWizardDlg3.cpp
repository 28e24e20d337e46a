/*
 * IP sub-rule page of the filter wizard, built like the Ethernet page. It has two address ranges
 * (source and destination), each an operator combo with start and end edits that ApplyOperator
 * opens or closes. Typing a sub-rule ID runs WizardSubRuleCheck into the status edit. NextBtnClick
 * checks the sub-rule ID, takes the parsed addresses from filter::CheckedIpAddresses and builds
 * the items: row status createAndWait, the addresses, then both operator codes. WizardAddSubRule
 * sends the list.
 */
#include "dialogs/filter/FilterWizardDlg3.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/filter/AddIPSubRuleDlg.h"
#include "dialogs/filter/SubRuleAdd.h"
#include "dialogs/filter/WizardStepMap.h"
#include "dialogs/filter/WizardSteps.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "platform/ui/WindowPlacement.h"
#include "snmp/RowStatus.h"
#include "snmp/ui/FilterTables.h"
#include "snmp/ui/RowRoad.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

TFilterWizardDialog3* FilterWizardDialog3 = nullptr;

namespace filter_wizard_dlg3 {

// Fits the widest dotted quad in the xxx.xxx.xxx.xxx form.
constexpr int MaxAddressCharacters = 15;

}  // namespace filter_wizard_dlg3

TFilterWizardDialog3::TFilterWizardDialog3(QWidget* parent)
    : TDeviceDialog(parent, "FilterWizardDialog3", "Filter Wizard Add IP Sub Rule Dialog")
{
    // The window system chooses where this form opens, as for any new window.
    platform::ui::LeavePlacementToWindowSystem(*this);
    IPSubRuleEdit1 = screen::NewEdit(this, "IPSubRuleEdit1", true);
    IPSubRuleEdit1->setToolTip("2~300 ( 1 is reserve for IGMP Snooping )");
    IPSubRuleEdit2 = screen::NewEdit(this, "IPSubRuleEdit2", false);
    IPSubRuleEdit2->setToolTip("1~1000000 ");
    // Each keystroke in the sub-rule ID reruns the status check against the device.
    connect(IPSubRuleEdit2, &QLineEdit::textChanged, this, platform::ui::Guarded([this] { IPSubRuleEdit2Change(); }));
    IPSubRuleEdit8 = screen::NewEdit(this, "IPSubRuleEdit8", true);
    FitWidth(*IPSubRuleEdit8, 40);
    IPSubRuleComboBox1 = AddCombo("IPSubRuleComboBox1", WizardOperators, [this] { IPSubRuleComboBox1Change(); });
    IPSubRuleComboBox2 = AddCombo("IPSubRuleComboBox2", WizardOperators, [this] { IPSubRuleComboBox2Change(); });
    const auto address = [this](const char* name) {
        QLineEdit* edit = screen::NewEdit(this, name, true);
        edit->setMaxLength(filter_wizard_dlg3::MaxAddressCharacters);
        edit->setToolTip("xxx.xxx.xxx.xxx");
        FitWidth(*edit, 15);
        return edit;
    };
    IPSubRuleEdit3 = address("IPSubRuleEdit3");
    IPSubRuleEdit4 = address("IPSubRuleEdit4");
    IPSubRuleEdit5 = address("IPSubRuleEdit5");
    IPSubRuleEdit6 = address("IPSubRuleEdit6");
    Label13 = screen::BuddyLabel(this, "Rule ID : ", IPSubRuleEdit1, "Label13");
    Label14 = screen::BuddyLabel(this, "IP Sub Rule ID : ", IPSubRuleEdit2, "Label14");
    Label3 = screen::BuddyLabel(this, "SA Range : ", IPSubRuleComboBox1, "Label3");
    Label6 = screen::BuddyLabel(this, "DA Range : ", IPSubRuleComboBox2, "Label6");
    Label16 = screen::BuddyLabel(this, "~", IPSubRuleEdit4, "Label16");
    Label1 = screen::BuddyLabel(this, "~", IPSubRuleEdit6, "Label1");

    auto* grid = new QGridLayout;
    grid->addWidget(Label13, 0, 0);
    grid->addWidget(IPSubRuleEdit1, 0, 1);
    grid->addWidget(Label14, 1, 0);
    grid->addWidget(IPSubRuleEdit2, 1, 1);
    grid->addWidget(IPSubRuleEdit8, 1, 2, 1, 3);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(IPSubRuleComboBox1, 2, 1);
    grid->addWidget(IPSubRuleEdit3, 2, 2);
    grid->addWidget(Label16, 2, 3);
    grid->addWidget(IPSubRuleEdit4, 2, 4);
    grid->addWidget(Label6, 3, 0);
    grid->addWidget(IPSubRuleComboBox2, 3, 1);
    grid->addWidget(IPSubRuleEdit5, 3, 2);
    grid->addWidget(Label1, 3, 3);
    grid->addWidget(IPSubRuleEdit6, 3, 4);
    NextBtn = AddButton("NextBtn", "&Next", [this] { NextBtnClick(); });
    Image1 = filter_wizard::LayOutWizardPage(*this, filter_wizard::WizardPlace::AddSubRule, grid, NextBtn);

    // ApplyOperator is called directly below, because no change signal fires if the index is
    // already WizardAnyItem.
    IPSubRuleComboBox1->setCurrentIndex(WizardAnyItem);
    IPSubRuleComboBox2->setCurrentIndex(WizardAnyItem);
    filter::ApplyOperator({IPSubRuleComboBox1, IPSubRuleEdit3, Label16, IPSubRuleEdit4});
    filter::ApplyOperator({IPSubRuleComboBox2, IPSubRuleEdit5, Label1, IPSubRuleEdit6});
}

void TFilterWizardDialog3::FormShow()
{
    // The rule ID edit is kept. Signals are blocked so that clearing the sub-rule ID does not
    // start a device check.
    for (QLineEdit* edit : {IPSubRuleEdit2, IPSubRuleEdit3, IPSubRuleEdit4, IPSubRuleEdit5, IPSubRuleEdit6, IPSubRuleEdit8}) {
        const QSignalBlocker quiet(edit);
        edit->clear();
    }
    IPSubRuleComboBox1->setCurrentIndex(WizardAnyItem);
    IPSubRuleComboBox2->setCurrentIndex(WizardAnyItem);
    filter::ApplyOperator({IPSubRuleComboBox1, IPSubRuleEdit3, Label16, IPSubRuleEdit4});
    filter::ApplyOperator({IPSubRuleComboBox2, IPSubRuleEdit5, Label1, IPSubRuleEdit6});
}

void TFilterWizardDialog3::IPSubRuleComboBox1Change()
{
    filter::ApplyOperator({IPSubRuleComboBox1, IPSubRuleEdit3, Label16, IPSubRuleEdit4});
}

void TFilterWizardDialog3::IPSubRuleComboBox2Change()
{
    filter::ApplyOperator({IPSubRuleComboBox2, IPSubRuleEdit5, Label1, IPSubRuleEdit6});
}

void TFilterWizardDialog3::IPSubRuleEdit2Change()
{
    // Writes the status of the rule and sub-rule row under the IP row-status OID into the status
    // edit.
    WizardSubRuleCheck(*IPSubRuleEdit1, *IPSubRuleEdit2, *IPSubRuleEdit8, filter::IpSubRuleRowStatusOid);
}

std::optional<filter::IpAddresses> TFilterWizardDialog3::ValidateIpFields()
{
    // Empty when an open address edit fails; otherwise it holds the parsed addresses.
    return filter::CheckedIpAddresses({IPSubRuleEdit3, IPSubRuleEdit4, IPSubRuleEdit5, IPSubRuleEdit6});
}

void TFilterWizardDialog3::NextBtnClick()
{
    // The checks run in order (empty sub-rule ID, its range, the addresses, the rule), and each
    // failure returns before the device is touched.
    const std::string subText = IPSubRuleEdit2->text().toStdString();
    if (subText.empty()) {
        platform::ui::ShowMessage("Sub Rule Id's value is empty");
        return;
    }
    const int32_t sub = filter::DecimalValue(subText);
    if (sub < 1 || sub > WizardHighestSubRuleId) {
        platform::ui::ShowMessage("Sub Rule Id's value should be between 1~1000000");
        return;
    }
    const auto addresses = ValidateIpFields();
    if (!addresses)
        return;
    const auto rule = WizardRuleIndex(IPSubRuleEdit1->text());
    if (!rule)
        return;
    // Device work begins only after every check has passed.
    screen::BeginDeviceHandler();
    // The row index is the rule part, a dot and the sub-rule number, shared by every item below.
    const std::string index = *rule + "." + std::to_string(sub);
    const std::string row = filter::IpSubRuleRowStatusOid + index;
    // The createAndWait row-status item leads the list.
    std::vector<SSnmpOidTypeValue> items{screen::IntegerItem(row, std::to_string(RowStatusCreateAndWait))};
    // Adds the address items for this row index.
    filter::AppendIpAddresses(items, *addresses, index);
    items.push_back(screen::IntegerItem(filter::IpSubRuleSourceOperatorOid + index, std::to_string(filter::OperatorCode(*IPSubRuleComboBox1))));
    // Both operator codes are sent even when an operator is "any".
    items.push_back(screen::IntegerItem(filter::IpSubRuleDestOperatorOid + index, std::to_string(filter::OperatorCode(*IPSubRuleComboBox2))));

    // Receives the row-status OID used for activation, plus separate messages for a failed create
    // and a failed activation.
    WizardAddSubRule(*this, items, row, "Add a IP Sub Rule failed . Maybe you set wrong parameters",
                     filter::ActivationFailedText(filter::SubRuleKind::Ip));
}
