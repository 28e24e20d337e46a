// Mapping a rule to interfaces: the rows and marks read past the group rows, the rows and
// groups Apply writes, and the refusals the operator is told.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "dialogs/filter/InterfaceMappingToRuleDlg.h"
#include "tests/filter/FilterDialogTest.h"
#include "tests/snmp_ui/GetsOf.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

class InterfaceMappingTest : public FilterDialogTest {
protected:
    void SetUp() override
    {
        FilterDialogTest::SetUp();
        devicesim::AddFilterRule(Mib(), {.id = 5, .description = "five"});
        devicesim::AddFilterRule(Mib(), {.id = 50, .description = "fifty"});
    }
    // Shows the dialog and picks `rule` as the operator does.
    void Open(const QString& rule)
    {
        dialog->FormShow();
        dialog->MappingInterfaceComboBox->setCurrentIndex(dialog->MappingInterfaceComboBox->findText(rule));
        dialog->MappingInterfaceComboBoxChange();
    }
    // Reads the interface index that the PVC cache holds for port/vpi/vci, or 0 when there is no
    // such entry. The tests call it after FormShow or Open and assert a non-zero result.
    uint32_t Eoa(int port, int vpi, int vci) const
    {
        const PvcCacheEntry* entry = FindPvcEntry(PortPvcCache, port, vpi, vci);
        return entry != nullptr ? static_cast<uint32_t>(entry->EoaIfIndex) : 0;
    }
    // Joins each row's caption and mark with spaces, e.g. "eth-1=V eth-2=X". V is mapped, X is
    // unmapped, and a blank mark means a checked group covers the row.
    std::string Marks() const
    {
        std::string marks;
        for (int i = 0; i < dialog->MappingSetListView->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = dialog->MappingSetListView->topLevelItem(i);
            marks += (marks.empty() ? "" : " ") + (row->text(0) + "=" + row->text(1)).toStdString();
        }
        return marks;
    }
    // The operator clicks the "Mapping" cell of the row `caption`.
    void Toggle(const QString& caption)
    {
        // Selection is cleared first, so only the row named `caption` is selected when the click
        // arrives. If no caption matches, nothing is selected.
        dialog->MappingSetListView->clearSelection();
        for (int i = 0; i < dialog->MappingSetListView->topLevelItemCount(); ++i)
            if (dialog->MappingSetListView->topLevelItem(i)->text(0) == caption)
                dialog->MappingSetListView->topLevelItem(i)->setSelected(true);
        dialog->MappingSetListViewMouseMove(120);
        dialog->MappingSetListViewClick();
    }
    std::string Mapping(uint32_t interface, int value) const
    {
        // Expected set text for rule 5 only. For example, Mapping(1, 5) gives
        // "P.10.10.1.5.1.1.5=5".
        return "P.10.10.1.5." + std::to_string(interface) + ".1.5=" + std::to_string(value);
    }

    GlobalDialog<TInterfaceMappingToRuleDialog> dialog{InterfaceMappingToRuleDialog};
};

TEST_F(InterfaceMappingTest, ReadsTheRulesMappingsPastTheGroupRows)
{
    dialog->FormShow();
    const uint32_t port2 = Eoa(2, 0, 35);
    ASSERT_NE(port2, 0u);
    devicesim::AddRuleMapping(Mib(), 1, 5);
    devicesim::AddRuleMapping(Mib(), port2, 5);
    devicesim::AddRuleMapping(Mib(), 2, 50);
    // These group indexes for rule 5, plus 4294967293 for rule 50, must not show up as rows or mix
    // into rule 5's marks.
    for (uint32_t group : {4294967291u, 4294967292u, 4294967294u})
        devicesim::AddRuleMapping(Mib(), group, 5);
    devicesim::AddRuleMapping(Mib(), 4294967293u, 50);

    Open("Rule-5");

    EXPECT_EQ(dialog->MappingInterfaceComboBox->itemText(0), "Rule-1");
    EXPECT_EQ(dialog->RuleOrderEdit->text(), "5");
    // Port2(0/35) is mapped on its own, yet shows blank like every Port row, because the EoA group
    // covers them.
    EXPECT_EQ(Marks(), "eth-1=V eth-2=X Port1(0/35)=  Port1(8/35)=  Port2(0/35)=  Port2(8/35)=  Port3(0/35)=  "
                       "Port4(0/35)= ");
    EXPECT_TRUE(dialog->AllEoaCheckBox->isChecked());
    EXPECT_FALSE(dialog->AllEthernetCheckBox->isChecked());
    EXPECT_FALSE(dialog->AllCheckBox->isChecked());

    // Unchecked, the group leaves its rows unmapped, whatever the device holds for them.
    dialog->AllEoaCheckBox->setChecked(false);
    EXPECT_EQ(Marks(), "eth-1=V eth-2=X Port1(0/35)=X Port1(8/35)=X Port2(0/35)=X Port2(8/35)=X Port3(0/35)=X "
                       "Port4(0/35)=X");
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(InterfaceMappingTest, AllInterfacesCoversTheOtherGroups)
{
    devicesim::AddRuleMapping(Mib(), 4294967294u, 5);
    devicesim::AddRuleMapping(Mib(), 4294967295u, 5);

    Open("Rule-5");

    // All takes over even though 4294967294 is held too: the EoA box stays unchecked, and every
    // row is blank.
    EXPECT_TRUE(dialog->AllCheckBox->isChecked());
    EXPECT_FALSE(dialog->AllEoaCheckBox->isChecked());
    EXPECT_EQ(Marks().find("=V"), std::string::npos);
    EXPECT_EQ(Marks().find("=X"), std::string::npos);
}

TEST_F(InterfaceMappingTest, ApplyWritesEveryRowAndGroupAndReadsNothingBack)
{
    GivePvcs({{.port = 1, .vpi = 0, .vci = 35}, {.port = 2, .vpi = 8, .vci = 35}});
    // Rule 5 is disabled, so Apply must enable it before it writes any mapping.
    Mib().Set(Private(".10.1.1.5.5"), snmp::AsnValue::MakeInteger(2));
    devicesim::AddRuleMapping(Mib(), 1, 5);
    Open("Rule-5");
    const uint32_t port1 = Eoa(1, 0, 35);
    const uint32_t port2 = Eoa(2, 8, 35);
    Toggle("Port1(0/35)");
    Forget();

    // Apply writes every row, then the three groups: create and activate for a row to be mapped,
    // destroy for the others. It writes the rows whatever the device already holds.
    dialog->ApplyBtnClick();

    // eth-1 held and eth-2 not: the create of the one and the destroy of the other are refused
    // as a matter of course and are no failure.
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.10.1.1.5.5=1", Mapping(1, 5), Mapping(1, 1), Mapping(2, 6),
                                                    Mapping(port1, 5), Mapping(port1, 1), Mapping(port2, 6),
                                                    Mapping(4294967295u, 6), Mapping(4294967294u, 6),
                                                    Mapping(4294967293u, 6)}));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Modify success"});
    EXPECT_EQ(RuleColumn(5, 5), 1);
    EXPECT_TRUE(devicesim::HasRuleMapping(Mib(), 1, 5));
    EXPECT_TRUE(devicesim::HasRuleMapping(Mib(), port1, 5));
    // Nothing is read back after Apply, neither bridge-port entries nor any walk. The marks below
    // are the ones the operator asked for.
    EXPECT_EQ(GetsOf(*agent, devicesim::ParseOid(".1.3.6.1.2.1.17.1.4.1.2")), 0u);
    EXPECT_EQ(Requests(snmp::pdu::GetNextRequest), 0u);
    EXPECT_EQ(Marks(), "eth-1=V eth-2=X Port1(0/35)=V Port2(8/35)=X");
}

TEST_F(InterfaceMappingTest, AllInterfacesTakesTheOtherGroupsAndTheRowsOwnMappings)
{
    GivePvcs({{.port = 2, .vpi = 0, .vci = 35}});
    dialog->FormShow();
    const uint32_t port2 = Eoa(2, 0, 35);
    ASSERT_NE(port2, 0u);
    devicesim::AddRuleMapping(Mib(), port2, 5);
    devicesim::AddRuleMapping(Mib(), 4294967294u, 5);
    devicesim::AddRuleMapping(Mib(), 4294967295u, 5);
    Open("Rule-5");
    ASSERT_TRUE(dialog->AllCheckBox->isChecked());
    Forget();

    dialog->ApplyBtnClick();

    // The rows' own mappings and the other groups are destroyed first; 4294967295, written for
    // All, is created last.
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.10.1.1.5.5=1", Mapping(1, 6), Mapping(2, 6), Mapping(port2, 6),
                                                    Mapping(4294967294u, 6), Mapping(4294967293u, 6),
                                                    Mapping(4294967295u, 5), Mapping(4294967295u, 1)}));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Modify success"});
    EXPECT_FALSE(devicesim::HasRuleMapping(Mib(), port2, 5));
    EXPECT_FALSE(devicesim::HasRuleMapping(Mib(), 4294967294u, 5));
    EXPECT_TRUE(devicesim::HasRuleMapping(Mib(), 4294967295u, 5));
}

TEST_F(InterfaceMappingTest, ACheckedGroupTakesTheCoveredRowsOwnMappings)
{
    GivePvcs({{.port = 1, .vpi = 0, .vci = 35}});
    dialog->FormShow();
    const uint32_t port1 = Eoa(1, 0, 35);
    ASSERT_NE(port1, 0u);
    devicesim::AddRuleMapping(Mib(), port1, 5);
    Open("Rule-5");
    dialog->AllEoaCheckBox->setChecked(true);
    Forget();

    dialog->ApplyBtnClick();

    // The EoA group checked: port1's own mapping is destroyed, and 4294967294 is created in the
    // groups' turn.
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.10.1.1.5.5=1", Mapping(1, 6), Mapping(2, 6), Mapping(port1, 6),
                                                    Mapping(4294967295u, 6), Mapping(4294967294u, 5),
                                                    Mapping(4294967294u, 1), Mapping(4294967293u, 6)}));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Modify success"});
    EXPECT_FALSE(devicesim::HasRuleMapping(Mib(), port1, 5));
    EXPECT_TRUE(devicesim::HasRuleMapping(Mib(), 4294967294u, 5));
}

TEST_F(InterfaceMappingTest, UncheckingAGroupLeavesItsRowsUnmapped)
{
    devicesim::AddRuleMapping(Mib(), 1, 5);
    Open("Rule-5");

    dialog->AllEthernetCheckBox->setChecked(true);
    // While the Ethernet group is checked, its two rows show blank marks.
    EXPECT_EQ(Marks().substr(0, 15), "eth-1=  eth-2= ");
    dialog->AllEthernetCheckBox->setChecked(false);

    EXPECT_EQ(Marks().substr(0, 15), "eth-1=X eth-2=X");
}

TEST_F(InterfaceMappingTest, ARowLeftOtherThanAskedIsReported)
{
    // eth-2 to be mapped and refused; eth-1 held, to be taken off and refused.
    devicesim::AddRuleMapping(Mib(), 1, 5);
    RefuseSets(Private(".10.10.1.5.2"));
    RefuseSets(Private(".10.10.1.5.1"));
    Open("Rule-5");
    Toggle("eth-2");
    Toggle("eth-1");

    dialog->ApplyBtnClick();

    // Every row that ends other than asked is named in one message, in row order.
    EXPECT_EQ(user.MessageTexts(), QStringList{"Modify failed: eth-1, eth-2"});
    EXPECT_FALSE(devicesim::HasRuleMapping(Mib(), 2, 5));
    EXPECT_TRUE(devicesim::HasRuleMapping(Mib(), 1, 5));
}

TEST_F(InterfaceMappingTest, ARuleThatIsGoneIsNotWritten)
{
    Open("Rule-5");
    Toggle("eth-2");
    // The rule's status column is removed after Open, so Apply's read of it fails and nothing is
    // sent.
    Mib().RemoveSubtree(Private(".10.1.1.5.5"));
    agent->ClearLog();

    dialog->ApplyBtnClick();

    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get rule original status failed!"});
}

TEST_F(InterfaceMappingTest, AnUplinkWithoutItsBridgePortHasNoRow)
{
    // With that bridge-port entry gone, the first row is eth-2 and no message is shown.
    Mib().Remove(devicesim::ParseOid(".1.3.6.1.2.1.17.1.4.1.2.385"));
    Open("Rule-5");
    EXPECT_EQ(Marks().substr(0, 16), "eth-2=X Port1(0/");
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(InterfaceMappingTest, AQosRuleIsReadOnlyOnThreeUplinkModels)
{
    // On this model a rule whose description starts with "[QoS]" is read-only: the box is
    // disabled, and the marks keep the device's state.
    UseDevice("KWO_VOVE_L_DC");
    devicesim::AddFilterRule(Mib(), {.id = 10, .description = "[QoS]UpStream AF11", .action = 11});
    devicesim::AddRuleMapping(Mib(), 1, 10);
    Open("[QoS]UpStream Rule-10");
    agent->ClearLog();

    Toggle("eth-1");
    dialog->ApplyBtnClick();

    EXPECT_FALSE(dialog->AllCheckBox->isEnabled());
    EXPECT_EQ(Marks().substr(0, 15), "eth-1=V eth-2=X");
    EXPECT_TRUE(Sets().empty());
    // Toggle and Apply each show the message once, and neither sends anything.
    EXPECT_EQ(user.MessageTexts(),
              (QStringList{"This is a QoS rule and it is read-only.", "This is a QoS rule and it is read-only."}));
}

}  // namespace
