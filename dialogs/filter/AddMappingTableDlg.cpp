#include "dialogs/filter/AddMappingTableDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/filter/RuleRows.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/RowStatus.h"
#include "snmp/ui/FilterTables.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TAddMappingTableDialog* AddMappingTableDialog = nullptr;

namespace add_mapping_table {

const char* const RulePrefix = "Rule-";

struct Group {
    uint32_t interfaceIndex;
    const char* alreadyMapped;
};

// The groups in the order the mapping check asks for them.
constexpr Group Groups[] = {{filter::AllInterfaces, "The Rule already mapping to All Interface"},
                            {filter::AllEoaInterfaces, "The Rule already mapping to All EOA Interface"},
                            {filter::AllEthernetInterfaces, "The Rule already mapping to All Ethernet Interface"},
                            {filter::AllPppoeInterfaces, "The Rule already mapping to All PPPoE Interface"},
                            {filter::AllCpeInterfaces, "The Rule already mapping to All CPE Interface"}};

}  // namespace add_mapping_table

TAddMappingTableDialog::TAddMappingTableDialog(QWidget* parent)
    : TDeviceDialog(parent, "AddMappingTableDialog", "Add Mapping Table Dialog")
{
    MappingInterfaceComboBox = AddCombo("MappingInterfaceComboBox", {});
    MappingInterfaceComboBox->setMinimumContentsLength(10);
    Label1 = screen::BuddyLabel(this, "Select a rule : ", MappingInterfaceComboBox, "Label1");
    const auto radio = [this](const char* name, const char* caption) {
        auto* button = new QRadioButton(caption, this);
        button->setObjectName(name);
        return button;
    };
    RadioButton5 = radio("RadioButton5", "All CPE interfaces");
    RadioButton4 = radio("RadioButton4", "All PPPoE interfaces");
    RadioButton3 = radio("RadioButton3", "All Ethernet interfaces");
    RadioButton2 = radio("RadioButton2", "All EOA interfaces");
    RadioButton1 = radio("RadioButton1", "All interfaces");
    Label2 = screen::BuddyLabel(this, "Mapping to ", RadioButton5, "Label2");

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(MappingInterfaceComboBox, 0, 1);
    grid->addWidget(Label2, 0, 2);
    grid->addWidget(RadioButton5, 0, 3);
    grid->addWidget(RadioButton3, 1, 3);
    grid->addWidget(RadioButton2, 2, 3);
    grid->addWidget(RadioButton1, 3, 3);
    grid->addWidget(RadioButton4, 4, 0, 1, 2);
    AddBtn = AddButton("AddBtn", "&Add", [this] { AddBtnClick(); });
    CancelBtn = AddExitButton();
    LayOutAboveButtons(grid, {AddBtn}, CancelBtn);

    RadioButton4->hide();
    RadioButton5->setChecked(true);
    setTabOrder(MappingInterfaceComboBox, RadioButton5);
    setTabOrder(RadioButton5, RadioButton4);
    setTabOrder(RadioButton4, RadioButton3);
    setTabOrder(RadioButton3, RadioButton2);
    setTabOrder(RadioButton2, RadioButton1);
    setTabOrder(RadioButton1, AddBtn);
    setTabOrder(AddBtn, CancelBtn);
}

void TAddMappingTableDialog::AddBtnClick()
{
    screen::BeginDeviceHandler();
    const auto chosen = filter::CheckedInterfaceGroup(RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5);
    const std::string item = screen::ToDevice(MappingInterfaceComboBox->currentText());
    // The rule ID after the five characters of "Rule-"; an empty or foreign one would make every OID below name
    // another object than this rule's mapping.
    const auto rule = item.size() > 5 ? filter::IndexText(item.substr(5)) : std::nullopt;
    if (!rule) {
        platform::ui::ShowMessage("Please select a Rule");
        return;
    }
    // None checked cannot come from the operator (the buttons exclude each other and one is
    // checked from the start); an empty group would make the mapping's OID another object's.
    if (!chosen)
        return;
    for (const add_mapping_table::Group& group : add_mapping_table::Groups) {
        std::string status;
        const std::string oid = filter::RuleInterfaceMapRowStatusOid + std::to_string(group.interfaceIndex) + ".1." + *rule;
        if (SnmpGetValue(oid, status) == SnmpResultOk) {
            platform::ui::ShowMessage(group.alreadyMapped);
            return;
        }
    }
    // The mapping would put a rule to work that is still off: the operator hears of it.
    if (SnmpSetList(std::vector{screen::IntegerItem(filter::FilterRuleAdminStatusOid + *rule, "1")}) != SnmpResultOk) {
        platform::ui::ShowMessage(QString::fromStdString("Enable Rule " + *rule + " failed"));
        return;
    }
    // A row the device will not make active stays: the next Add for the rule names its group.
    if (!filter::CreateRuleMapping(*chosen, *rule, filter::AfterRefusedCreate::Stop, filter::AfterRefusedActive::Keep))
        return;
    platform::ui::ShowMessage("Create and active Rule Mapping to Interface success");
}
