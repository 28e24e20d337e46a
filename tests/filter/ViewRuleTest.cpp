// The rule view: the rule's row and its sub-rules of every kind, and no request aimed at an
// empty rule ID.

#include <algorithm>

#include <QLineEdit>
#include <QTreeWidget>

#include "dialogs/filter/FilterViewRuleDlg.h"
#include "tests/filter/FilterDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

using snmp::AsnValue;

// Each test fills the simulated MIB through devicesim, clears the agent log where request counts
// matter, then enters a rule ID and refreshes through View; the checks compare the lists flattened
// by Rows and count requests in the agent's log.
class ViewRuleTest : public FilterDialogTest {
protected:
    // Joins the first `columns` cells of each top-level item with '|', one string per row in
    // display order, so a whole list compares to a vector literal; child items are not read, and
    // an empty list gives an empty vector.
    static std::vector<std::string> Rows(const QTreeWidget& list, int columns)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            QStringList cells;
            for (int column = 0; column < columns; ++column)
                cells << list.topLevelItem(i)->text(column);
            rows.push_back(cells.join('|').toStdString());
        }
        return rows;
    }
    // The ID is set before the refresh handler runs, because the handler reads the rule ID from
    // the edit box.
    void View(const char* rule)
    {
        dialog->ViewRuleEdit->setText(rule);
        dialog->RefreshBtnClick();
    }

    GlobalDialog<TFilterViewRuleDialog> dialog{FilterViewRuleDialog};
};

TEST_F(ViewRuleTest, ShowsTheRuleWithItsSubRulesOfEveryKind)
{
    // The ToS value and mask are expected back as decimal with hex, 184 (0xB8) and 252 (0xFC).
    devicesim::AddFilterRule(Mib(), {.id = 12, .description = "tos", .action = 11, .statistics = 2, .tosValue = 184,
                                     .tosMask = 252});
    devicesim::AddSubRule(Mib(), 3, 12, 1, {{11, AsnValue::MakeInteger(1)}, {7, AsnValue::MakeInteger(6)}});
    devicesim::AddSubRule(Mib(), 4, 12, 2,
                          {{5, AsnValue::MakeInteger(1)}, {3, AsnValue::MakeInteger(8)}, {6, AsnValue::MakeInteger(1)}});
    devicesim::AddSubRule(Mib(), 15, 12, 3);
    // A PPP sub-rule of rule 1 sits in the same table as rule 12's; the expected list leaves it
    // out, so only rows indexed by rule 12 are shown.
    devicesim::AddSubRule(Mib(), 15, 1, 4, {{5, AsnValue::MakeInteger(1)}});
    // Clearing here keeps the setup's traffic out of the request count checked below.
    agent->ClearLog();

    View("12");

    EXPECT_EQ(Rows(*dialog->FilterRuleViewListView1, 11),
              std::vector<std::string>{"12|tos|modify tos|--|184 (0xB8)|252 (0xFC)|enable|in|UniCast|disable|--"});
    EXPECT_EQ(Rows(*dialog->FilterRuleViewListView2, 4),
              (std::vector<std::string>{"12|1|IP|Protoco type equal: 6", "12|2|ICMP|Type equal: 8, Code equal: 0",
                                        "12|3|PPP|None"}));
    EXPECT_EQ(Requests(snmp::pdu::GetRequest), 1u);  // the connection check; no hit counter
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(ViewRuleTest, TheWidestAddressRangeIsShownAsTheDeviceHoldsIt)
{
    devicesim::AddSubRule(Mib(), 3, 1, 1,
                          {{9, AsnValue::MakeInteger(8)},
                           {4, AsnValue::MakeOctets(std::string(4, '\xff'), snmp::asn::IpAddress)}});
    View("1");
    EXPECT_EQ(Rows(*dialog->FilterRuleViewListView2, 4),
              std::vector<std::string>{"1|1|IP|SA in range: 0.0.0.0~255.255.255.255"});
}

// Rule 12's ID begins with "1", and both rules have rows in the PPP table; viewing rule 1 twice
// must still give one row each, so a refresh replaces the lists and matches the whole ID.
TEST_F(ViewRuleTest, RuleOneIsNotRuleTwelve)
{
    devicesim::AddFilterRule(Mib(), {.id = 12, .description = "twelve"});
    devicesim::AddSubRule(Mib(), 15, 12, 1);
    devicesim::AddSubRule(Mib(), 15, 1, 2);

    View("1");
    View("1");

    EXPECT_EQ(Rows(*dialog->FilterRuleViewListView1, 3), std::vector<std::string>{"1|IGMP Snooping|send to control"});
    EXPECT_EQ(Rows(*dialog->FilterRuleViewListView2, 3), std::vector<std::string>{"1|2|PPP"});
}

TEST_F(ViewRuleTest, AnEmptyRuleIdAsksForNoTable)
{
    // A first view gives the dialog an earlier state before the empty ID is tried.
    View("5");
    agent->ClearLog();

    View("");

    EXPECT_EQ(Requests(snmp::pdu::GetNextRequest), 0u);
    EXPECT_EQ(dialog->FilterRuleViewListView1->topLevelItemCount(), 0);
}

TEST_F(ViewRuleTest, AnUnknownRuleReadsNoSubRuleTable)
{
    agent->ClearLog();
    View("77");
    // The rule table's rows and its end; nothing more.
    EXPECT_EQ(Requests(snmp::pdu::GetNextRequest), 3u);
    // With no rule row found, the sub-rule list stays empty.
    EXPECT_EQ(dialog->FilterRuleViewListView2->topLevelItemCount(), 0);
}

// The view reads the whole rule table and, once the rule is found, each sub-rule table from its
// first row to its end, past the rows of other rules: it aims no request at the rule's own rows.
TEST_F(ViewRuleTest, ReadsTheWholeRuleTableAndEverySubRuleTableToItsEnd)
{
    devicesim::AddFilterRule(Mib(), {.id = 12, .description = "twelve"});
    devicesim::AddFilterRule(Mib(), {.id = 13, .description = "thirteen"});
    devicesim::AddSubRule(Mib(), 3, 12, 1);
    // The sub-rule tables read here; rule 13 gets a row in each, so every walk has another rule's
    // rows to step past.
    const uint32_t tables[] = {2, 3, 4, 5, 6, 7, 15};
    for (uint32_t table : tables)
        devicesim::AddSubRule(Mib(), table, 13, 1);
    agent->ClearLog();

    View("12");

    // Keeps the first binding's OID of each GETNEXT; requests with no bindings are skipped.
    std::vector<std::string> asked;
    for (const auto& request : agent->Log())
        if (request.pduType == snmp::pdu::GetNextRequest && !request.bindings.empty())
            asked.push_back(OidToText(request.bindings.front().name));
    const std::string root = ".1.3.6.1.4.1." + PrivateMibRoot;
    const auto wasAsked = [&asked](const std::string& oid) {
        return std::find(asked.begin(), asked.end(), oid) != asked.end();
    };
    EXPECT_TRUE(wasAsked(root + ".10.1.1.2")) << "the rule table from its first row";
    EXPECT_TRUE(wasAsked(root + ".10.1.1.2.13")) << "the rule table past the rule";
    for (uint32_t table : tables) {
        // Column 3 of each sub-rule entry; ".13.1" is the index of rule 13's first row, which
        // follows rule 12's rows, so a request for it shows the walk went on.
        const std::string entry = root + ".10." + std::to_string(table) + ".1.3";
        EXPECT_TRUE(wasAsked(entry)) << entry << " from its first row";
        EXPECT_TRUE(wasAsked(entry + ".13.1")) << entry << " past the rows of rule 12";
    }
    EXPECT_EQ(Rows(*dialog->FilterRuleViewListView2, 3), std::vector<std::string>{"12|1|IP"});
}

}  // namespace
