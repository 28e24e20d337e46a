// The sub-rule list: its own row order, the rows of each view as the device holds them, the
// QoS rules' IP sub-rules left out on the QoS models, delete with its refusals, and the add
// buttons that rebuild the list.

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

#include "dialogs/filter/AddIPSubRuleDlg.h"
#include "dialogs/filter/AddTCPSubRuleDlg.h"
#include "dialogs/filter/FilterSubRuleDlg.h"
#include "tests/ElementOf.h"
#include "tests/filter/FilterDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/ProgramClock.h"

namespace {

using snmp::AsnValue;

struct OrderCase {
    const char* a;
    const char* b;
    int order;
};

// Length is weighed before letters: "100" follows "99" as the longer text, "Ethernet" follows
// "IGMP", and "ip" equals "IP".
TEST(SubRuleOrder, ShorterTextsFirstThenTextsCaseInsensitively)
{
    const OrderCase cases[] = {
        {"9", "10", -1},     {"10", "100", -1},   {"100", "99", 1},       {"IP", "TCP", -1}, {"ICMP", "IGMP", -1},
        {"PPP", "TCP", -1},  {"UDP", "ICMP", -1}, {"Ethernet", "IGMP", 1}, {"ip", "IP", 0},  {"abc", "ABD", -1},
        {"", "0", -1},
    };
    for (const OrderCase& c : cases) {
        EXPECT_EQ(CompareSubRuleTexts(c.a, c.b), c.order) << c.a << " " << c.b;
        // Each case is checked both ways, so the order must flip its sign when the two texts are
        // swapped, as sorting needs.
        EXPECT_EQ(CompareSubRuleTexts(c.b, c.a), -c.order) << c.b << " " << c.a;
    }
}

class FilterSubRuleListTest : public FilterDialogTest {
protected:
    void SetUp() override
    {
        FilterDialogTest::SetUp();
        // SubRuleSortColumn outlives any one dialog, so it is reset before and after each test;
        // otherwise a column clicked in one test would sort the rows of the next.
        SubRuleSortColumn = 0;
    }
    void TearDown() override
    {
        SubRuleSortColumn = 0;
        FilterDialogTest::TearDown();
    }
    // Unlike the rule list, the column count changes with the view, so every column the list has
    // is read.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        QTreeWidget& list = *dialog->FilterSubRuleListView;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            QStringList cells;
            for (int column = 0; column < list.columnCount(); ++column)
                cells << list.topLevelItem(i)->text(column);
            rows.push_back(cells.join('|').toStdString());
        }
        return rows;
    }
    std::vector<std::string> Column(int column) const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < dialog->FilterSubRuleListView->topLevelItemCount(); ++i)
            texts.push_back(dialog->FilterSubRuleListView->topLevelItem(i)->text(column).toStdString());
        return texts;
    }
    // The change handler is called by hand after the index is set. It reads the chosen view's
    // table, as the failed-delete test shows with no refresh click.
    void View(int index)
    {
        dialog->FilterSubRuleComboBox->setCurrentIndex(index);
        dialog->FilterSubRuleComboBoxChange();
    }
    void Select(const QString& rule, const QString& subRule)
    {
        QTreeWidget& list = *dialog->FilterSubRuleListView;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            if (list.topLevelItem(i)->text(0) == rule && list.topLevelItem(i)->text(1) == subRule)
                list.topLevelItem(i)->setSelected(true);
    }
    // These pairs give devicesim::AddSubRule a column and its value; Address tags the octets as an
    // IpAddress instead of a plain octet string.
    static std::pair<uint32_t, AsnValue> Integer(uint32_t column, int32_t value)
    {
        return {column, AsnValue::MakeInteger(value)};
    }
    static std::pair<uint32_t, AsnValue> Octets(uint32_t column, const std::string& bytes)
    {
        return {column, AsnValue::MakeOctets(bytes)};
    }
    static std::pair<uint32_t, AsnValue> Address(uint32_t column, const std::string& bytes)
    {
        return {column, AsnValue::MakeOctets(bytes, snmp::asn::IpAddress)};
    }

    GlobalDialog<TFilterSubRuleDialog> dialog{FilterSubRuleDialog};
};

TEST_F(FilterSubRuleListTest, RowsComeInTheListsOwnOrderAndResortByTheClickedColumn)
{
    // Rule 2 is the device's own default rule, so the sub-rule made for it below needs no
    // AddFilterRule.
    for (uint32_t rule : {100u, 10u, 3u})
        devicesim::AddFilterRule(Mib(), {.id = rule, .description = "r"});
    // The first number picks the sub-rule table, then come the rule and sub-rule IDs. As rows in
    // this file show, 2 gives Ethernet, 3 IP, 5 IGMP, 6 TCP and 15 PPP.
    devicesim::AddSubRule(Mib(), 2, 100, 1);
    devicesim::AddSubRule(Mib(), 3, 10, 1);
    devicesim::AddSubRule(Mib(), 4, 3, 2);
    devicesim::AddSubRule(Mib(), 5, 3, 1);
    devicesim::AddSubRule(Mib(), 6, 10, 7);
    devicesim::AddSubRule(Mib(), 7, 2, 1);
    devicesim::AddSubRule(Mib(), 15, 100, 3);

    dialog->RefreshBtnClick();
    // Rule texts sort by length first, so "2" comes before "10" and "100" comes last, unlike a
    // plain string sort.
    const auto rules = Column(0);
    EXPECT_TRUE(std::is_sorted(rules.begin(), rules.end(), [](const std::string& a, const std::string& b) {
        return CompareSubRuleTexts(QString::fromStdString(a), QString::fromStdString(b)) < 0;
    }));
    EXPECT_EQ(FirstOf(rules), "2");
    EXPECT_EQ(LastOf(rules), "100");

    dialog->FilterSubRuleListViewColumnClick(2);
    // Clicking the kind column sorts by the same comparison, shortest text first, so "Ethernet"
    // comes last.
    EXPECT_EQ(Column(2), (std::vector<std::string>{"IP", "PPP", "TCP", "UDP", "ICMP", "IGMP", "Ethernet"}));
    // The column chosen stays for the next refresh.
    dialog->RefreshBtnClick();
    EXPECT_EQ(Column(2), (std::vector<std::string>{"IP", "PPP", "TCP", "UDP", "ICMP", "IGMP", "Ethernet"}));
}

TEST_F(FilterSubRuleListTest, EachViewShowsItsTableAsTheDeviceHoldsIt)
{
    devicesim::AddFilterRule(Mib(), {.id = 5, .description = "in"});
    devicesim::AddFilterRule(Mib(), {.id = 6, .description = "out", .direction = 2});
    // The same Ethernet sub-rule goes under an inbound rule and an outbound one, so the views can
    // compare them.
    const auto ethernet = [&](uint32_t rule) {
        devicesim::AddSubRule(Mib(), 2, rule, 1,
                              {Octets(3, std::string("\x00\x0a\x95\x9d\x68\x16", 6)), Integer(17, 1), Integer(9, 100),
                               Integer(10, 200), Integer(20, 8), Integer(7, 2048), Integer(19, 1)});
    };
    ethernet(5);
    ethernet(6);
    devicesim::AddSubRule(Mib(), 3, 5, 2,
                          {Address(3, std::string("\x0a\x00\x00\x01", 4)), Address(4, std::string("\x0a\x00\x00\x09", 4)), Integer(9, 8),
                           Octets(15, std::string("\x40\x00\x00\x00", 4))});

    dialog->RefreshBtnClick();
    // The all-kinds view joins each field that takes part into one description. Here both Ethernet
    // rows read alike whatever the rule's direction.
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          "5|1|Ethernet|SA equal: 00:0a:95:9d:68:16, VLAN ID in range: 100~200, Ethernet type equal: 0x0800",
                          "5|2|IP|SA in range: 10.0.0.1~10.0.0.9, Transport header: pppoe",
                          "6|1|Ethernet|SA equal: 00:0a:95:9d:68:16, VLAN ID in range: 100~200, Ethernet type equal: 0x0800",
                      }));

    View(1);
    // The Ethernet view replaces the kind and description columns with one cell per field.
    EXPECT_EQ(dialog->FilterSubRuleListView->headerItem()->text(1), "Ethernet Sub Rule ID");
    // The rule with direction out: VLAN ID and priority tag do not apply.
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          "5|1|equal: 00:0a:95:9d:68:16|--|in range: 100~200|--|equal: 0x0800",
                          "6|1|equal: 00:0a:95:9d:68:16|--|--|--|equal: 0x0800",
                      }));
    View(2);
    // In the IP view the source address range and the transport header fill their own columns.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"5|2|in range: 10.0.0.1~10.0.0.9|--|--|pppoe"}));
    // Index 7 is the PPP view. With no PPP rows it has only three columns, no rows and no message.
    View(7);
    EXPECT_EQ(dialog->FilterSubRuleListView->columnCount(), 3);
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

// Shares its name with the rule list's case type; each sits in its own file's anonymous namespace.
struct QosCase {
    const char* model;
    int view;
    std::vector<std::string> rows;  // rule, sub-rule and (all kinds) kind, in any order
};

TEST_F(FilterSubRuleListTest, TheQosModelsLeaveOutTheIpSubRulesOfTheQosRules)
{
    const QosCase cases[] = {
        {"KWO_VOVE_L_DC", 0, {"5|2|TCP", "6|1|IP", "7|2|TCP"}},
        {"KWO_VOVE_L_DC", 2, {"6|1"}},
        {"KWO_L_DC", 0, {"5|1|IP", "5|2|TCP", "6|1|IP", "7|1|IP", "7|2|TCP"}},
        {"KWO_L_DC", 2, {"5|1", "6|1", "7|1"}},
    };
    // In each case rules 5 and 7 carry the QoS UpStream and DownStream prefixes and rule 6 does
    // not. Each rule has IP sub-rule 1, and rules 5 and 7 also have TCP sub-rule 2. On the first
    // model the IP sub-rules of 5 and 7 are left out while their TCP ones stay; on the second
    // model all of them show.
    for (const QosCase& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " view " + std::to_string(c.view));
        UseDevice(c.model);
        devicesim::AddFilterRule(Mib(), {.id = 5, .description = "[QoS]UpStream 1"});
        devicesim::AddFilterRule(Mib(), {.id = 6, .description = "[QoS]Up"});
        devicesim::AddFilterRule(Mib(), {.id = 7, .description = "[QoS]DownStream 1"});
        for (uint32_t rule : {5u, 6u, 7u})
            devicesim::AddSubRule(Mib(), 3, rule, 1);
        devicesim::AddSubRule(Mib(), 6, 5, 2);
        devicesim::AddSubRule(Mib(), 6, 7, 2);
        View(c.view);
        std::vector<std::string> rows;
        for (const std::string& row : Rows()) {
            const QStringList cells = QString::fromStdString(row).split('|');
            // All-kinds rows keep the rule, sub-rule and kind; IP-view rows keep only the rule and
            // sub-rule.
            rows.push_back(cells.mid(0, c.view == 0 ? 3 : 2).join('|').toStdString());
        }
        // Sorted because the cases list their rows in any order.
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(FilterSubRuleListTest, DeleteDisablesTheRuleAndDestroysTheSelectedRow)
{
    devicesim::AddFilterRule(Mib(), {.id = 5, .description = "r"});
    devicesim::AddSubRule(Mib(), 6, 5, 3);
    devicesim::AddSubRule(Mib(), 15, 5, 4);
    dialog->RefreshBtnClick();
    Select("5", "3");
    agent->ClearLog();

    dialog->DeleteSubRuleBtnClick();

    // Delete first disables rule 5, setting column 5 to 2, and then destroys TCP row 5.3 through
    // its row status, column 11 of the .10.6 table.
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.10.1.1.5.5=2", "P.10.6.1.11.5.3=6"}));
    // The list is rebuilt with only the PPP sub-rule left.
    EXPECT_EQ(Column(2), (std::vector<std::string>{"PPP"}));
    // Without the sub-rule the rule might match more than meant: it stays off.
    EXPECT_EQ(RuleColumn(5, 5), 2);
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(FilterSubRuleListTest, AFailedDeleteSaysSoAndKeepsTheList)
{
    devicesim::AddFilterRule(Mib(), {.id = 5, .description = "r"});
    devicesim::AddSubRule(Mib(), 15, 5, 4);
    // Choosing the PPP view reads its table without a refresh click.
    View(7);
    Select("5", "4");
    // Sets under column 7 of the PPP table, its row status, are refused, so the destroy fails.
    RefuseSets(Private(".10.15.1.7"));

    dialog->DeleteSubRuleBtnClick();

    EXPECT_EQ(user.MessageTexts(), QStringList({"Delete PPP Sub Rule failed!"}));
    // The row stays, with its one field cell shown as "--".
    EXPECT_EQ(Rows(), (std::vector<std::string>{"5|4|--"}));
}

TEST_F(FilterSubRuleListTest, TheDefaultRulesSubRulesAndNoSelectionAreRefused)
{
    devicesim::AddSubRule(Mib(), 3, 2, 1);
    dialog->RefreshBtnClick();
    // Sub-rules of rule 2 are refused inside the dialog, before any request is sent.
    Select("2", "1");
    agent->ClearLog();
    dialog->DeleteSubRuleBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"The default sub rule can't be delete."}));
    EXPECT_TRUE(agent->Log().empty());

    user.Clear();
    // With nothing selected, the button asks for a selection and sends no set.
    dialog->FilterSubRuleListView->clearSelection();
    dialog->DeleteSubRuleBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Please select a Sub Rule"}));
    EXPECT_TRUE(Sets().empty());
}

TEST_F(FilterSubRuleListTest, ASilentDeviceKeepsTheRowsShown)
{
    devicesim::AddSubRule(Mib(), 3, 2, 1);
    dialog->RefreshBtnClick();
    SilenceDevice();
    dialog->RefreshBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!"}));
    EXPECT_EQ(dialog->FilterSubRuleListView->topLevelItemCount(), 1);
}

// The list is read 100 ms after each showing, once.
TEST_F(FilterSubRuleListTest, EachShowingRefreshesOnce100MsAfterIt)
{
    // One sub-rule under default rule 2 gives the single row checked. The list and log are cleared
    // on each pass, so each showing must read the device on its own.
    devicesim::AddSubRule(Mib(), 3, 2, 1);
    ProgramClock clock;
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        dialog->FilterSubRuleListView->clear();
        agent->ClearLog();
        dialog->FormShow();
        clock.Advance(std::chrono::milliseconds(99));
        EXPECT_TRUE(agent->Log().empty());
        EXPECT_EQ(dialog->FilterSubRuleListView->topLevelItemCount(), 0);

        clock.Advance(std::chrono::milliseconds(1));
        EXPECT_EQ(dialog->FilterSubRuleListView->topLevelItemCount(), 1);
        const size_t requests = agent->Log().size();
        EXPECT_GT(requests, 0u);
        clock.Advance(std::chrono::seconds(10));
        EXPECT_EQ(agent->Log().size(), requests);
    }
}

TEST_F(FilterSubRuleListTest, AnAddButtonOpensItsKindsDialogAndRebuildsTheList)
{
    GlobalDialog<TAddTCPSubRuleDialog> tcp{AddTCPSubRuleDialog};
    GlobalDialog<TAddIPSubRuleDialog> ip{AddIPSubRuleDialog};
    devicesim::AddFilterRule(Mib(), {.id = 5, .description = "r"});
    std::vector<std::string> opened;
    // Each scripted modal records the dialog's object name and whether its add button is usable.
    // It then adds TCP sub-rule 5.9 as a user would, and closes with Rejected.
    const auto record = [&](QDialog& shown) {
        auto& add = static_cast<TSubRuleAddDialog&>(shown);
        opened.push_back(shown.objectName().toStdString() + (add.AddBtn->isEnabled() && !add.AddBtn->isHidden() ? " add" : " no add"));
        devicesim::AddSubRule(Mib(), 6, 5, 9);
        return int(QDialog::Rejected);
    };
    // Two scripts, taken in order, for the two dialogs opened below.
    user.ScriptModal(record);
    user.ScriptModal(record);
    dialog->RefreshBtnClick();
    // A selection set by hand, so the test can see the add button clear it.
    dialog->SelectedRuleId = 5;
    dialog->SelectedSubRuleId = 1;

    dialog->AddTcpSubRuleBtnClick();
    // Add clears the selected rule and sub-rule, so the TCP dialog opens with its add button
    // usable.
    EXPECT_EQ(dialog->SelectedRuleId, 0);
    EXPECT_EQ(dialog->SelectedSubRuleId, 0);
    // Modify opens the IP dialog without a usable add button.
    dialog->ModifyIPSubRuleBtnClick();

    EXPECT_EQ(opened, (std::vector<std::string>{"AddTCPSubRuleDialog add", "AddIPSubRuleDialog no add"}));
    // Closed without an add, the list is read again all the same.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"5|9|TCP|None"}));
}

TEST_F(FilterSubRuleListTest, SelectingARowNamesItsKind)
{
    devicesim::AddFilterRule(Mib(), {.id = 5, .description = "r"});
    devicesim::AddSubRule(Mib(), 5, 5, 12);
    dialog->RefreshBtnClick();
    Select("5", "12");
    // Selecting a row fills the three Selected fields from its cells; rows from table 5 are named
    // IGMP.
    EXPECT_EQ(dialog->SelectedRuleId, 5);
    EXPECT_EQ(dialog->SelectedSubRuleId, 12);
    EXPECT_EQ(dialog->SelectedSubRuleKind, "IGMP");
    dialog->FilterSubRuleListView->clearSelection();
    // Clearing the selection resets the IDs to 0 and the kind to an empty text.
    EXPECT_EQ(dialog->SelectedRuleId, 0);
    EXPECT_EQ(dialog->SelectedSubRuleKind, "");
}

}  // namespace
