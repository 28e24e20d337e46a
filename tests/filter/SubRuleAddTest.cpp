// Adding a sub-rule of each kind: the requests as the device received them (the rule disabled,
// the row created with its columns, made active, the rule enabled again), a step the device
// refuses in the middle, the checks that send nothing, and the live ID checks.

#include <functional>
#include <memory>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/filter/AddFilterSubRuleDlg.h"
#include "dialogs/filter/AddICMPSubRuleDlg.h"
#include "dialogs/filter/AddIGMPSubRuleDlg.h"
#include "dialogs/filter/AddIPSubRuleDlg.h"
#include "dialogs/filter/AddPPPSubRuleDlg.h"
#include "dialogs/filter/AddTCPSubRuleDlg.h"
#include "dialogs/filter/AddUDPSubRuleDlg.h"
#include "tests/ElementOf.h"
#include "tests/filter/FilterDialogTest.h"
#include "tests/snmp_ui/DeviceChanges.h"

namespace {

using snmp::AsnValue;

// Tail shared by the activation-refused message. The tests prefix it with "Add a " and the kind,
// for example "Add a ICMP" followed by this tail.
const char* const ActivationRefusedTail =
    " Sub Rule failed. \n\nMaybe conflicting Transport headers or ppp/pppoe subrules of the rule.\n\nOr conflicting "
    "subrule type.";

// What the operator does in a dialog, by control name: "Edit=text" types, "Combo:word" picks.
using Steps = std::vector<std::string>;

// Any kind not listed above, "PPP" included, gives the PPP dialog.
std::unique_ptr<QDialog> Make(const std::string& kind)
{
    if (kind == "Ethernet")
        return std::make_unique<TAddSubRuleDialog>();
    if (kind == "IP")
        return std::make_unique<TAddIPSubRuleDialog>();
    if (kind == "ICMP")
        return std::make_unique<TAddICMPSubRuleDialog>();
    if (kind == "IGMP")
        return std::make_unique<TAddIGMPSubRuleDialog>();
    if (kind == "TCP")
        return std::make_unique<TAddTCPSubRuleDialog>();
    if (kind == "UDP")
        return std::make_unique<TAddUDPSubRuleDialog>();
    return std::make_unique<TAddPPPSubRuleDialog>();
}

// Every test starts with rule 5, "five", on the simulated device. This is the rule that TypeIds
// points the dialogs at.
class SubRuleAddTest : public FilterDialogTest {
protected:
    void SetUp() override
    {
        FilterDialogTest::SetUp();
        devicesim::AddFilterRule(Mib(), {.id = 5, .description = "five"});
    }

    // Assigning the unique_ptr destroys any dialog opened before.
    void Open(const std::string& kind) { dialog = Make(kind); }
    // Steps run in order, so a later step overrides an earlier one on the same control.
    // "RuleIdHex" types TCPSubRuleEdit1 twice, and "$A" is what Add sees.
    void Do(const Steps& steps)
    {
        for (const std::string& step : steps) {
            const size_t equals = step.find('=');
            const size_t colon = step.find(':');
            // A step is an edit step when '=' comes before any ':'. Because of that,
            // "EthernetSubRuleEdit3=00:1a:2B:03:04:ff" types a MAC address whose colons come after
            // the '='. "IPSubRuleComboBox1:in range" has no '=' and picks a combo entry.
            if (equals != std::string::npos && (colon == std::string::npos || equals < colon)) {
                auto* edit = dialog->findChild<QLineEdit*>(QString::fromStdString(step.substr(0, equals)));
                ASSERT_NE(edit, nullptr) << step;
                edit->setText(QString::fromStdString(step.substr(equals + 1)));
            } else {
                // A step with neither '=' nor ':' looks up a combo named by the whole step, and
                // the null assert stops the test.
                auto* combo = dialog->findChild<QComboBox*>(QString::fromStdString(step.substr(0, colon)));
                ASSERT_NE(combo, nullptr) << step;
                const int index = combo->findText(QString::fromStdString(step.substr(colon + 1)));
                ASSERT_GE(index, 0) << step;
                // Qt emits activated only on user interaction, not on setCurrentIndex. The dialogs
                // open and close their value fields in response to activated, so it is emitted by
                // hand.
                combo->setCurrentIndex(index);
                emit combo->activated(index);
            }
        }
    }
    // Rule 5, sub-rule 12, typed into the kind's ID edits.
    void TypeIds(const std::string& prefix, const char* rule = "5", const char* subRule = "12")
    {
        Do({prefix + "SubRuleEdit1=" + rule, prefix + "SubRuleEdit2=" + subRule});
    }
    // Clearing the agent log and the user messages first makes Sets, SetTexts and MessageTexts
    // reflect only this click.
    void Add()
    {
        agent->ClearLog();
        user.Clear();
        dialog->findChild<QPushButton*>("AddBtn")->click();
    }
    // Reads column 5 of the rule table for the given rule. The sequences below write 2 there to
    // disable rule 5 and 1 to enable it again.
    int64_t Admin(uint32_t rule) const { return RuleColumn(5, rule); }
    // The value of a sub-rule column, -1 when there is none.
    int64_t SubRuleColumn(const std::string& table, int column, const std::string& index = "5.12") const
    {
        // Builds the OID ".10.<table>.1.<column>.<index>"; table "15" and column 7 give
        // ".10.15.1.7.5.12".
        return Number(Private(".10." + table + ".1." + std::to_string(column) + "." + index));
    }

    std::unique_ptr<QDialog> dialog;
};

// One add per kind. rowStatus is the number of the row's status column. The create writes 5 to it
// first, the activation writes 1, and the test then reads 1 back from it.
struct AddCase {
    const char* kind;
    const char* prefix;   // of the control names
    const char* table;    // T of .10.T.1
    int rowStatus;
    Steps steps;
    const char* create;   // the create request as the device received it
};

// Each create request lists the row status first, then the value columns, with octet strings shown
// after an "x". The mixed-case MAC "2B" arrives as x001a2b0304ff. Across these cases, "any" goes
// out as 7, "equal" as 1, "unequal" as 2 and "in range" as 8. The header "pppoe" is sent as
// x40000000 and the default "ethernet" as x80000000.
const AddCase AddCases[] = {
    {"Ethernet", "Ethernet", "2", 31,
     {"EthernetSubRuleComboBox1:equal", "EthernetSubRuleEdit3=00:1a:2B:03:04:ff", "EthernetSubRuleComboBox3:equal",
      "EthernetSubRuleEdit7=100"},
     "P.10.2.1.31.5.12=5 P.10.2.1.3.5.12=x001a2b0304ff P.10.2.1.9.5.12=100 P.10.2.1.17.5.12=1 P.10.2.1.18.5.12=7 "
     "P.10.2.1.20.5.12=1 P.10.2.1.21.5.12=7"},
    {"IP", "IP", "3", 20,
     {"IPSubRuleComboBox1:in range", "IPSubRuleEdit3=10.0.0.1", "IPSubRuleEdit4=10.0.0.9",
      "IPSubRuleComboBox4:equal", "IPSubRuleEdit9=6", "IPSubRuleComboBox3:pppoe"},
     "P.10.3.1.20.5.12=5 P.10.3.1.3.5.12=10.0.0.1 P.10.3.1.4.5.12=10.0.0.9 P.10.3.1.7.5.12=6 P.10.3.1.9.5.12=8 "
     "P.10.3.1.10.5.12=7 P.10.3.1.11.5.12=1 P.10.3.1.15.5.12=x40000000"},
    {"ICMP", "ICMP", "4", 9,
     {"ICMPSubRuleComboBox1:equal", "ICMPSubRuleEdit3=8", "ICMPSubRuleComboBox2:unequal", "ICMPSubRuleEdit5=0",
      "ICMPSubRuleComboBox3:pppoe"},
     "P.10.4.1.9.5.12=5 P.10.4.1.3.5.12=8 P.10.4.1.4.5.12=0 P.10.4.1.5.5.12=1 P.10.4.1.6.5.12=2 "
     "P.10.4.1.8.5.12=x40000000"},
    {"IGMP", "IGMP", "5", 12,
     {"IGMPSubRuleComboBox1:in range", "IGMPSubRuleEdit3=224.0.0.1", "IGMPSubRuleEdit4=224.0.0.255",
      "IGMPSubRuleComboBox2:equal", "IGMPSubRuleEdit5=22"},
     "P.10.5.1.12.5.12=5 P.10.5.1.3.5.12=22 P.10.5.1.5.5.12=224.0.0.1 P.10.5.1.6.5.12=224.0.0.255 P.10.5.1.7.5.12=1 "
     "P.10.5.1.8.5.12=7 P.10.5.1.9.5.12=8 P.10.5.1.11.5.12=x80000000"},
    {"TCP", "TCP", "6", 11,
     {"TCPSubRuleComboBox1:in range", "TCPSubRuleEdit3=1000", "TCPSubRuleEdit4=2000", "TCPSubRuleComboBox2:equal",
      "TCPSubRuleEdit5=80", "TCPSubRuleComboBox3:pppoe"},
     "P.10.6.1.11.5.12=5 P.10.6.1.3.5.12=1000 P.10.6.1.4.5.12=2000 P.10.6.1.5.5.12=80 P.10.6.1.7.5.12=8 "
     "P.10.6.1.8.5.12=1 P.10.6.1.10.5.12=x40000000"},
    {"UDP", "UDP", "7", 11,
     {"UDPSubRuleComboBox1:in range", "UDPSubRuleEdit3=1000", "UDPSubRuleEdit4=2000", "UDPSubRuleComboBox2:equal",
      "UDPSubRuleEdit5=80", "UDPSubRuleComboBox3:pppoe"},
     "P.10.7.1.11.5.12=5 P.10.7.1.3.5.12=1000 P.10.7.1.4.5.12=2000 P.10.7.1.5.5.12=80 P.10.7.1.7.5.12=8 "
     "P.10.7.1.8.5.12=1 P.10.7.1.10.5.12=x40000000"},
    {"PPP", "PPP", "15", 7, {"PPPSubRuleComboBox1:in range", "PPPSubRuleEdit3=10", "PPPSubRuleEdit4=20"},
     "P.10.15.1.7.5.12=5 P.10.15.1.3.5.12=10 P.10.15.1.4.5.12=20 P.10.15.1.5.5.12=8"},
    // Every operator at "any": the row status, the operators and the header, no value.
    {"TCP", "TCP", "6", 11, {}, "P.10.6.1.11.5.12=5 P.10.6.1.7.5.12=7 P.10.6.1.8.5.12=7 P.10.6.1.10.5.12=x80000000"},
    {"PPP", "PPP", "15", 7, {}, "P.10.15.1.7.5.12=5 P.10.15.1.5.5.12=7"},
};

// Runs the full add sequence once for each AddCase row.
class SubRuleAddSequence : public SubRuleAddTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(SubRuleAddSequence, DisablesCreatesActivatesAndEnablesAgain)
{
    const AddCase& c = GetParam();
    Open(c.kind);
    TypeIds(c.prefix);
    Do(c.steps);

    Add();

    const std::string rowStatus = "P.10." + std::string(c.table) + ".1." + std::to_string(c.rowStatus) + ".5.12";
    // Four SETs in order: rule 5 disabled, the row created with its columns, the row made active,
    // and rule 5 enabled again.
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.10.1.1.5.5=2", c.create, rowStatus + "=1", "P.10.1.1.5.5=1"}));
    EXPECT_EQ(user.MessageTexts(), QStringList{QString("Add a %1 Sub Rule Success").arg(c.kind)});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The simulated device, not only the request log, must hold the active row and the enabled
    // rule.
    EXPECT_EQ(SubRuleColumn(c.table, c.rowStatus), 1);
    EXPECT_EQ(Admin(5), 1);
}

// The two cases with no steps get "AllAny" appended, so names such as "TCP" and "TCPAllAny" stay
// unique.
INSTANTIATE_TEST_SUITE_P(Kinds, SubRuleAddSequence, ::testing::ValuesIn(AddCases), [](const auto& info) {
    return std::string(info.param.kind) + (info.param.steps.empty() ? "AllAny" : "");
});

// Sub-rule 5.12 already exists in the TCP table with 443 in column 3. The create is refused, so
// neither the activation nor the re-enable is sent. Column 3 still reads 443, and rule 5 stays
// disabled.
TEST_F(SubRuleAddTest, AnExistingSubRuleIdIsRefusedAtTheCreateAndTheDialogStaysOpen)
{
    devicesim::AddSubRule(Mib(), 6, 5, 12, {{3, AsnValue::MakeInteger(443)}});
    Open("TCP");
    TypeIds("TCP");

    Add();

    EXPECT_EQ(SetTexts(), (std::vector<std::string>{
                              "P.10.1.1.5.5=2",
                              "P.10.6.1.11.5.12=5 P.10.6.1.7.5.12=7 P.10.6.1.8.5.12=7 P.10.6.1.10.5.12=x80000000"}));
    EXPECT_EQ(user.MessageTexts(),
              QStringList{"Add a TCP Sub Rule failed. Maybe you add a existed sub rule ID or set wrong parameters"});
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(SubRuleColumn("6", 3), 443);
    EXPECT_EQ(Admin(5), 2);
}

TEST_F(SubRuleAddTest, ARefusedActivationDestroysTheRowAndLeavesTheRuleDisabled)
{
    // An active TCP sub-rule of the rule with the other transport header: the device refuses
    // to activate the new one.
    devicesim::AddSubRule(Mib(), 6, 5, 1, {{10, AsnValue::MakeOctets(std::string("\x40\0\0\0", 4))}});
    Open("ICMP");
    TypeIds("ICMP");

    Add();

    // After the refused activation, the row is destroyed with 6. Rule 5 is not enabled again.
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{
                              "P.10.1.1.5.5=2",
                              "P.10.4.1.9.5.12=5 P.10.4.1.5.5.12=7 P.10.4.1.6.5.12=7 P.10.4.1.8.5.12=x80000000",
                              "P.10.4.1.9.5.12=1", "P.10.4.1.9.5.12=6"}));
    EXPECT_EQ(user.MessageTexts(), QStringList{QString("Add a ICMP") + ActivationRefusedTail});
    // -1 means the device holds no such row.
    EXPECT_EQ(SubRuleColumn("4", 9), -1);
    EXPECT_EQ(Admin(5), 2);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(SubRuleAddTest, ARuleThatIsNotEnabledAgainIsReportedNotPassedOverAsSuccess)
{
    // Only the SET of rule 5 back to 1 is refused. The sub-rule row stays active, the rule stays
    // disabled, and the single message must name the rule rather than report success.
    RefuseSetsOf(Private(".10.1.1.5.5"), 1);
    Open("PPP");
    TypeIds("PPP");

    Add();

    EXPECT_EQ(LastOf(SetTexts()), "P.10.1.1.5.5=1");
    ASSERT_EQ(user.MessageTexts().size(), 1);
    EXPECT_NE(user.MessageTexts()[0], "Add a PPP Sub Rule Success");
    EXPECT_TRUE(user.MessageTexts()[0].contains("Rule 5 could not be enabled again")) << user.MessageTexts()[0].toStdString();
    EXPECT_EQ(SubRuleColumn("15", 7), 1);
    EXPECT_EQ(Admin(5), 2);
}

TEST_F(SubRuleAddTest, ARowThatCannotBeTakenBackIsReported)
{
    // Both the activation (1) and the destroy (6) of the PPP row are refused. The last request is
    // the destroy, and the message joins the activation text with the removal failure.
    RefuseSetsOf(Private(".10.15.1.7.5.12"), 1);
    RefuseSetsOf(Private(".10.15.1.7.5.12"), 6);
    Open("PPP");
    TypeIds("PPP");

    Add();

    EXPECT_EQ(LastOf(SetTexts()), "P.10.15.1.7.5.12=6");
    ASSERT_EQ(user.MessageTexts().size(), 1);
    EXPECT_TRUE(user.MessageTexts()[0].startsWith(QString("Add a PPP") + ActivationRefusedTail));
    EXPECT_TRUE(user.MessageTexts()[0].contains("could not be removed"));
    EXPECT_NE(SubRuleColumn("15", 7), -1);  // left on the device, not active
    EXPECT_NE(SubRuleColumn("15", 7), 1);
}

// One check that must stop an add before anything is sent.
struct RefusalCase {
    const char* name;
    const char* kind;
    Steps steps;
    const char* message;
};

// "PortEmptyAfterOperatorChange" opens the port edit by choosing "equal" and leaves it empty, so
// converting its text fails. "MacTooShort" sends twelve digits without colons, which the character
// test refuses. "EthernetIds" has no steps and shows the Ethernet dialog's own wording.
const RefusalCase RefusalCases[] = {
    {"RuleIdEmpty", "TCP", {"TCPSubRuleEdit2=1"}, "Rule ID's value is empty"},
    {"SubRuleIdEmpty", "PPP", {"PPPSubRuleEdit1=5"}, "Sub Rule ID's value is empty"},
    {"RuleIdTwo", "ICMP", {"ICMPSubRuleEdit1=2", "ICMPSubRuleEdit2=1"}, "Rule ID's value should be between 3~300"},
    {"SubRuleIdZero", "UDP", {"UDPSubRuleEdit1=5", "UDPSubRuleEdit2=0"},
     "Sub Rule ID's value should be between 1~1000000"},
    {"RuleIdHex", "TCP", {"TCPSubRuleEdit1=5", "TCPSubRuleEdit2=1", "TCPSubRuleEdit1=$A"},
     "'$A' is not a valid integer value"},
    {"PortReversed", "TCP", {"TCPSubRuleEdit1=5", "TCPSubRuleEdit2=1", "TCPSubRuleComboBox1:in range",
                             "TCPSubRuleEdit3=2000", "TCPSubRuleEdit4=1000"},
     "Source port should be from smaller number to bigger number."},
    {"PortEqual", "UDP", {"UDPSubRuleEdit1=5", "UDPSubRuleEdit2=1", "UDPSubRuleComboBox1:out range",
                          "UDPSubRuleEdit3=20", "UDPSubRuleEdit4=20"},
     "Source port range from's value can't be equal to Source port range to's value."},
    {"PortTooHigh", "TCP", {"TCPSubRuleEdit1=5", "TCPSubRuleEdit2=1", "TCPSubRuleComboBox2:equal",
                            "TCPSubRuleEdit5=65536"},
     "Destination port's value should be between 0~65535"},
    {"PortEmptyAfterOperatorChange", "TCP", {"TCPSubRuleEdit1=5", "TCPSubRuleEdit2=1", "TCPSubRuleComboBox1:equal"},
     "'' is not a valid integer value"},
    {"ProtocolReversed", "PPP", {"PPPSubRuleEdit1=5", "PPPSubRuleEdit2=1", "PPPSubRuleComboBox1:in range",
                                 "PPPSubRuleEdit3=20", "PPPSubRuleEdit4=10"},
     "Protocol type range should be from smaller number to bigger number."},
    {"IpSameTexts", "IP", {"IPSubRuleEdit1=5", "IPSubRuleEdit2=1", "IPSubRuleComboBox1:in range",
                           "IPSubRuleEdit3=10.0.0.1", "IPSubRuleEdit4=10.0.0.1"},
     "SA Range from's value can't be equal to SA Range to's value."},
    {"IpDotInPartFour", "IP", {"IPSubRuleEdit1=5", "IPSubRuleEdit2=1", "IPSubRuleComboBox2:equal",
                               "IPSubRuleEdit5=1.2.3.4.5"},
     "Destination IP Address Start is wrong"},
    {"IpEmptyPart", "IP", {"IPSubRuleEdit1=5", "IPSubRuleEdit2=1", "IPSubRuleComboBox1:equal",
                           "IPSubRuleEdit3=1.2.3456"},
     "'' is not a valid integer value"},
    {"IpProtocolRange", "IP", {"IPSubRuleEdit1=5", "IPSubRuleEdit2=1", "IPSubRuleComboBox4:equal",
                               "IPSubRuleEdit9=256"},
     "Protocol type's value should be between 0~255"},
    {"GroupAddressTooShort", "IGMP", {"IGMPSubRuleEdit1=5", "IGMPSubRuleEdit2=1", "IGMPSubRuleComboBox1:equal",
                                      "IGMPSubRuleEdit3=1.2.3"},
     "Group Address Start is wrong"},
    {"IgmpCodeRange", "IGMP", {"IGMPSubRuleEdit1=5", "IGMPSubRuleEdit2=1", "IGMPSubRuleComboBox3:equal",
                               "IGMPSubRuleEdit6=256"},
     "IGMP code's value should be between 0~255"},
    {"IcmpTypeRange", "ICMP", {"ICMPSubRuleEdit1=5", "ICMPSubRuleEdit2=1", "ICMPSubRuleComboBox1:equal",
                               "ICMPSubRuleEdit3=256"},
     "ICMP type's value should be between 0~255"},
    // The Ethernet dialog tests its VLAN ID before the IDs.
    {"VlanBeforeIds", "Ethernet", {"EthernetSubRuleComboBox3:equal", "EthernetSubRuleEdit7=4096"},
     "VID Range's value is error."},
    {"VlanEqual", "Ethernet", {"EthernetSubRuleComboBox3:in range", "EthernetSubRuleEdit7=10",
                               "EthernetSubRuleEdit8=10"},
     "VID Range from's value can't be equal to VID Range to's value."},
    {"EthernetIds", "Ethernet", {}, "Rule Id's value is empty"},
    {"MacTooShort", "Ethernet", {"EthernetSubRuleEdit1=5", "EthernetSubRuleEdit2=1", "EthernetSubRuleComboBox2:equal",
                                 "EthernetSubRuleEdit5=001a2b0304ff"},
     "Destination MAC Address Start is wrong"},
    // The SNMP layer cannot send this address: refused before the rule is touched.
    {"BroadcastAddress", "IGMP", {"IGMPSubRuleEdit1=5", "IGMPSubRuleEdit2=1", "IGMPSubRuleComboBox1:equal",
                                  "IGMPSubRuleEdit3=255.255.255.255"},
     "Add a IGMP Sub Rule failed . Maybe you add a existed sub rule ID or set wrong parameters"},
};

class SubRuleAddRefusal : public SubRuleAddTest, public ::testing::WithParamInterface<RefusalCase> {};

// Each refusal shows exactly its message, sends no SET at all, leaves rule 5 enabled and keeps the
// dialog from being accepted.
TEST_P(SubRuleAddRefusal, ShowsItsTextAndSendsNothing)
{
    Open(GetParam().kind);
    Do(GetParam().steps);

    Add();

    EXPECT_EQ(user.MessageTexts(), QStringList{GetParam().message});
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(Admin(5), 1);
    EXPECT_NE(dialog->result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Checks, SubRuleAddRefusal, ::testing::ValuesIn(RefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// For IP and IGMP, the typed address is checked part by part, and the decimal values of the parts
// are what goes out.
TEST_F(SubRuleAddTest, AnAddressIsSentAsTheDecimalNumbersThatWereChecked)
{
    struct Kind {
        const char* name;
        const char* open;  // the operator that opens the edit
        const char* edit;
        const char* wrong;
        const char* success;
    };
    const Kind kinds[] = {
        {"IP", "IPSubRuleComboBox2:equal", "IPSubRuleEdit5", "Destination IP Address Start is wrong",
         "Add a IP Sub Rule Success"},
        {"IGMP", "IGMPSubRuleComboBox1:equal", "IGMPSubRuleEdit3", "Group Address Start is wrong",
         "Add a IGMP Sub Rule Success"},
    };
    struct Case {
        const char* typed;
        const char* sent;     // none when refused
        const char* refused;  // the message of a refusal; none: the kind's own
    };
    const Case cases[] = {
        {"10.2.2.010", "10.2.2.10", nullptr}, {"010.0.0.9", "10.0.0.9", nullptr},
        {"1.2.3.04", "1.2.3.4", nullptr},     {"08.1.1.1", "8.1.1.1", nullptr},
        {"256.1.1.1", nullptr, nullptr},      {" 1.2.3.4", nullptr, "' 1' is not a valid integer value"},
        {"1.2.3", nullptr, nullptr},
    };
    for (const Kind& kind : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " " + kind.name);
            // One test runs all 14 kind-and-address pairs, so SetUp is repeated to rebuild rule 5
            // on the device, and Open replaces the dialog.
            SetUp();
            Open(kind.name);
            TypeIds(kind.name);
            Do({kind.open, std::string(kind.edit) + "=" + c.typed});
            Add();
            EXPECT_EQ(SentAddresses(), (c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{}));
            if (!c.sent) {
                EXPECT_TRUE(Sets().empty());
            }
            // Picks the expected message: success when the address was sent, otherwise the case's
            // own refusal, otherwise the kind's text. For IP, "1.2.3" gives "Destination IP
            // Address Start is wrong".
            EXPECT_EQ(user.MessageTexts(), QStringList{c.sent ? kind.success : c.refused ? c.refused : kind.wrong});
        }
    }
}

// Sub-rule 2 of rule 5 is added to table 3, the IP table. Setting the ID texts alone fills status
// edits 7 and 8 without an Add and without any message box.
TEST_F(SubRuleAddTest, LiveChecksShowWhetherTheRuleAndTheSubRuleExist)
{
    devicesim::AddSubRule(Mib(), 3, 5, 2);
    auto ip = std::make_unique<TAddIPSubRuleDialog>();
    ip->IPSubRuleEdit1->setText("2");
    EXPECT_EQ(ip->IPSubRuleEdit7->text(), "Rule ID's value should be between 3~300");
    ip->IPSubRuleEdit1->setText("6");
    EXPECT_EQ(ip->IPSubRuleEdit7->text(), "Rule 6 is not existed.");
    ip->IPSubRuleEdit1->setText("5");
    EXPECT_EQ(ip->IPSubRuleEdit7->text(), "Rule 5 is existed.");
    ip->IPSubRuleEdit2->setText("2");
    EXPECT_EQ(ip->IPSubRuleEdit8->text(), "The Sub Rule ID is existed.");
    ip->IPSubRuleEdit2->setText("3");
    EXPECT_EQ(ip->IPSubRuleEdit8->text(), "The Sub Rule ID isn't existed.You can use it");
    ip->IPSubRuleEdit2->setText("1000001");
    EXPECT_EQ(ip->IPSubRuleEdit8->text(), "Sub Rule ID's value should be between 1~1000000");
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

// Rule 7 is added with direction 2, which the dialog reports as "out".
TEST_F(SubRuleAddTest, AnOutgoingRuleKeepsVlanIdAndPriorityAtAny)
{
    devicesim::AddFilterRule(Mib(), {.id = 7, .description = "out", .direction = 2});
    auto ethernet = std::make_unique<TAddSubRuleDialog>();
    dialog.reset();
    ethernet->EthernetSubRuleComboBox3->setCurrentText("equal");
    // Index 0 is passed although "equal" is the current text. The assert below shows the VID edit
    // opened anyway.
    emit ethernet->EthernetSubRuleComboBox3->activated(0);
    ASSERT_FALSE(ethernet->EthernetSubRuleEdit7->isReadOnly());

    // Typing an outgoing rule's ID puts the VID operator back to "any" and closes its edit.
    ethernet->EthernetSubRuleEdit1->setText("7");

    EXPECT_EQ(ethernet->EthernetSubRuleEdit11->text(), "Rule 7's Direction is out");
    EXPECT_EQ(ethernet->EthernetSubRuleComboBox3->currentText(), "any");
    EXPECT_TRUE(ethernet->EthernetSubRuleEdit7->isReadOnly());
    ethernet->EthernetSubRuleComboBox4->setCurrentText("equal");
    emit ethernet->EthernetSubRuleComboBox4->activated(0);
    EXPECT_EQ(user.MessageTexts(), QStringList{"Priority Tag Range must be any when rule direction is out."});
    EXPECT_EQ(ethernet->EthernetSubRuleComboBox4->currentText(), "any");
    // The next Rule ID lifts the lock.
    ethernet->EthernetSubRuleEdit1->setText("5");
    EXPECT_EQ(ethernet->EthernetSubRuleEdit11->text(), "Rule 5's Direction is in");
    EXPECT_EQ(ethernet->RuleDirectionOut, 0);
}

// With the priority chosen first, choosing a VID range is refused. The VID operator goes back to
// "any" and its edit is hidden again.
TEST_F(SubRuleAddTest, VlanIdAndPriorityAreNeverBothChosen)
{
    auto ethernet = std::make_unique<TAddSubRuleDialog>();
    ethernet->EthernetSubRuleComboBox4->setCurrentText("equal");
    emit ethernet->EthernetSubRuleComboBox4->activated(0);
    ethernet->EthernetSubRuleComboBox3->setCurrentText("in range");
    emit ethernet->EthernetSubRuleComboBox3->activated(3);
    EXPECT_EQ(user.MessageTexts(), QStringList{"VID Range must be any, if Priority Tag Range isn't any"});
    EXPECT_EQ(ethernet->EthernetSubRuleComboBox3->currentText(), "any");
    EXPECT_TRUE(ethernet->EthernetSubRuleEdit7->isHidden());
}

// Equal source MAC texts give a message while typing, but Add still sends the create.
TEST_F(SubRuleAddTest, EqualMacTextsAreOnlyAWarning)
{
    Open("Ethernet");
    TypeIds("Ethernet");
    Do({"EthernetSubRuleComboBox1:in range", "EthernetSubRuleEdit3=00:00:00:00:00:01",
        "EthernetSubRuleEdit4=00:00:00:00:00:01"});
    EXPECT_EQ(user.MessageTexts(), QStringList{"SA from's value can't be equal to SA to's value."});

    Add();

    ASSERT_GE(SetTexts().size(), 2u);
    // The create is the second SET, after the rule disable. "in range" goes out as 8 in column 17,
    // the other operators as 7, and both MACs as octets.
    EXPECT_EQ(SetTexts()[1], "P.10.2.1.31.5.12=5 P.10.2.1.3.5.12=x000000000001 P.10.2.1.4.5.12=x000000000001 "
                             "P.10.2.1.17.5.12=8 P.10.2.1.18.5.12=7 P.10.2.1.20.5.12=7 P.10.2.1.21.5.12=7");
}

// The create and then the activation of an IP sub-rule refused in turn: the operator is told and
// the device holds no row of it. The rule, disabled for the add, stays disabled.
class SubRuleRefusedStep : public SubRuleAddTest, public ::testing::WithParamInterface<int> {};

// The first SET, which disables rule 5, always succeeds. Parameter 2 refuses the create and
// parameter 3 refuses the activation. The DeviceChanges snapshot of ".10" is taken before Add, so
// the only change left is rule 5 going from 1 to 2, with no sub-rule row.
TEST_P(SubRuleRefusedStep, LeavesNoRowAndTheRuleDisabled)
{
    Open("IP");
    TypeIds("IP");
    const DeviceChanges changes(Mib(), {Private(".10")});
    devicesim::Faults faults;
    faults.refusedSet = GetParam();  // the first SET disables the rule
    agent->SetFaults(faults);
    Add();
    EXPECT_EQ(user.MessageTexts(),
              QStringList({GetParam() == 2 ? "Add a IP Sub Rule failed. Maybe you add a existed sub rule ID or set wrong parameters"
                                           : QString("Add a IP") + ActivationRefusedTail}));
    EXPECT_EQ(changes.Since(), (std::vector<std::string>{"-P.10.1.1.5.5=1", "+P.10.1.1.5.5=2"}));
}

// The refused SET is counted from 1, so 2 is the create and 3 is the activation.
INSTANTIATE_TEST_SUITE_P(Steps, SubRuleRefusedStep, ::testing::Values(2, 3));

}  // namespace
