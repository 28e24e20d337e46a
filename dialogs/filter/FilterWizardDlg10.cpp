#include "dialogs/filter/FilterWizardDlg10.h"

#include <algorithm>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/filter/FilterWizardDlg.h"
#include "dialogs/filter/WizardStepMap.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/RowStatus.h"
#include "snmp/ui/FilterTables.h"
#include "snmp/ui/RowRoad.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TFilterWizardAddMappingDialog* FilterWizardAddMappingDialog = nullptr;

TFilterWizardAddMappingDialog::TFilterWizardAddMappingDialog(QWidget* parent)
    : TDeviceDialog(parent, "FilterWizardAddMappingDialog", "Filter Wizard Add Mapping Dialog")
{
    FilterWizardAddMappingRuleIDEdit = screen::NewEdit(this, "FilterWizardAddMappingRuleIDEdit", true);
    Label1 = screen::BuddyLabel(this, "Rule ID : ", FilterWizardAddMappingRuleIDEdit, "Label1");
    const auto radio = [this](const char* name, const char* caption) {
        auto* button = new QRadioButton(caption, this);
        button->setObjectName(name);
        return button;
    };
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

    RadioButton2->hide();
    RadioButton1->setChecked(true);
}

void TFilterWizardAddMappingDialog::FinishBtnClick()
{
    screen::BeginDeviceHandler();
    const std::pair<QRadioButton*, uint32_t> groups[] = {{RadioButton1, filter::AllInterfaces},
                                                         {RadioButton2, filter::AllEoaInterfaces},
                                                         {RadioButton3, filter::AllEthernetInterfaces},
                                                         {RadioButton4, filter::AllPppoeInterfaces},
                                                         {RadioButton5, filter::AllCpeInterfaces}};
    const auto chosen = std::find_if(std::begin(groups), std::end(groups), [](const auto& g) { return g.first->isChecked(); });
    const auto rule = WizardRuleIndex(FilterWizardAddMappingRuleIDEdit->text());
    // A missing group or rule part would make the OID name another object.
    if (chosen == std::end(groups) || !rule)
        return;
    const std::string row = filter::RuleInterfaceMapRowStatusOid + std::to_string(chosen->second) + ".1." + *rule;
    if (SnmpSetList(std::vector{screen::IntegerItem(row, std::to_string(RowStatusCreateAndWait))}) != SnmpResultOk) {
        platform::ui::ShowMessage("Create Rule Mapping to Interface failed");
    } else {
        // A mapping that cannot be activated is taken back: left behind, it would count as
        // the rule's mapping while it maps nothing.
        screen::RowUndo undo;
        undo.Created(row);
        if (SnmpSetList(std::vector{screen::IntegerItem(row, std::to_string(RowStatusActive))}) != SnmpResultOk) {
            undo.Undo();
            platform::ui::ShowMessage("active Rule Mapping to Interface failed");
        } else {
            undo.Keep();
        }
    }
    accept();
    FilterWizardStep = -1;
}
