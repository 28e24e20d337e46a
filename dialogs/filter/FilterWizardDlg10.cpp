/*
 * Last page of the filter wizard: it maps the wizard's rule to one interface group chosen with
 * radio buttons. The rule ID arrives in its edit from outside this page. FinishBtnClick reads the
 * checked group and the rule index, creates the mapping, closes the page and sets FilterWizardStep
 * to -1.
 */
#include "dialogs/filter/FilterWizardDlg10.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/filter/RuleRows.h"
#include "dialogs/filter/WizardStepMap.h"
#include "dialogs/filter/WizardSteps.h"
#include "platform/ui/UserDialogs.h"
#include "platform/ui/WindowPlacement.h"
#include "snmp/ui/FilterTables.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TFilterWizardAddMappingDialog* FilterWizardAddMappingDialog = nullptr;

TFilterWizardAddMappingDialog::TFilterWizardAddMappingDialog(QWidget* parent)
    : TDeviceDialog(parent, "FilterWizardAddMappingDialog", "Filter Wizard Add Mapping Dialog")
{
    // The window system chooses where this form opens, as for any new window.
    platform::ui::LeavePlacementToWindowSystem(*this);
    FilterWizardAddMappingRuleIDEdit = screen::NewEdit(this, "FilterWizardAddMappingRuleIDEdit", true);
    Label1 = screen::BuddyLabel(this, "Rule ID : ", FilterWizardAddMappingRuleIDEdit, "Label1");
    const auto radio = [this](const char* name, const char* caption) {
        auto* button = new QRadioButton(caption, this);
        button->setObjectName(name);
        return button;
    };
    // Radio buttons with the same parent are auto-exclusive in Qt, so at most one group is
    // checked.
    RadioButton1 = radio("RadioButton1", "All interfaces");
    RadioButton2 = radio("RadioButton2", "All EOA interfaces");
    RadioButton3 = radio("RadioButton3", "All Ethernet interfaces");
    RadioButton4 = radio("RadioButton4", "All PPPoE interfaces");
    RadioButton5 = radio("RadioButton5", "All CPE interfaces");
    Label2 = screen::BuddyLabel(this, "Mapping to : ", RadioButton1, "Label2");

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(FilterWizardAddMappingRuleIDEdit, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(RadioButton1, 1, 1);
    grid->addWidget(RadioButton3, 2, 1);
    grid->addWidget(RadioButton2, 2, 2);
    grid->addWidget(RadioButton4, 3, 1);
    grid->addWidget(RadioButton5, 4, 1);
    FinishBtn = AddButton("FinishBtn", "&Finish", [this] { FinishBtnClick(); });
    Image1 = filter_wizard::LayOutWizardPage(*this, filter_wizard::WizardPlace::AddMapping, grid, FinishBtn);

    // The EOA button is still passed to CheckedInterfaceGroup, but while it is hidden the user
    // cannot pick it.
    RadioButton2->hide();
    // Checking the first button at build time means a group is always chosen unless code unchecks
    // it.
    RadioButton1->setChecked(true);
}

void TFilterWizardAddMappingDialog::FinishBtnClick()
{
    screen::BeginDeviceHandler();
    // Yields the group of the checked button, or nothing when none is checked.
    const auto chosen = filter::CheckedInterfaceGroup(RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5);
    const auto rule = WizardRuleIndex(FilterWizardAddMappingRuleIDEdit->text());
    // A missing group or rule part would make the OID name another object.
    if (!chosen || !rule)
        return;
    // The call's outcome is not inspected; the page closes and the step becomes -1 either way.
    filter::CreateRuleMapping(*chosen, *rule, filter::AfterRefusedCreate::Activate);
    accept();
    FilterWizardStep = -1;
}
