// Adding a rule: the checks and their messages, the TOS texts, the create as the device
// received it, a taken rule ID and a refused activation.

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/filter/AddFilterRuleDlg.h"
#include "platform/ClassLibrary.h"
#include "tests/filter/FilterDialogTest.h"
#include "tests/snmp_ui/DeviceChanges.h"
#include "tests/snmp_ui/GetsOf.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

// The message the operator sees when the device refuses the create SET; both the taken-ID test and
// step 1 of the refused-step test expect it.
const char* const CreateFailed = "Add a Rule failed . Maybe you add a rule with existed Rule ID";

// Each test starts from the dialog shown for adding. The Choose helpers set a combo's text and
// then call its change handler directly, so the fields that handler opens or closes follow the
// choice before Add is clicked.
class AddRuleTest : public FilterDialogTest {
protected:
    void SetUp() override
    {
        FilterDialogTest::SetUp();
        dialog->ShowForAdding();
    }
    void Type(const char* id, const char* description)
    {
        dialog->RuleIDEdit->setText(id);
        dialog->RuleDescriptionEdit->setText(description);
    }
    void ChooseAction(const char* action)
    {
        dialog->RuleActionComboBox->setCurrentText(action);
        dialog->RuleActionComboBoxChange();
    }
    void ChooseDirection(const char* direction)
    {
        dialog->RuleDirectionComboBox->setCurrentText(direction);
        dialog->RuleDirectionComboBoxChange();
    }

    GlobalDialog<TAddRuleDialog> dialog{AddRuleDialog};
};

// The create is a single SET: status column 15 set to 5 together with the other columns, with the
// description "web" sent as the octets x776562. A second SET then sets column 15 to 1, and the row
// reads back as active.
TEST_F(AddRuleTest, CreatesTheRuleAndThenActivatesIt)
{
    Type("5", "web");
    agent->ClearLog();

    dialog->AddBtnClick();

    EXPECT_EQ(SetTexts(), (std::vector<std::string>{
                              "P.10.1.1.15.5=5 P.10.1.1.3.5=x776562 P.10.1.1.2.5=1 P.10.1.1.6.5=1 P.10.1.1.8.5=1",
                              "P.10.1.1.15.5=1"}));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Add a Rule Success"});
    EXPECT_EQ(RuleColumn(15, 5), 1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// Rule 5 already exists with status 2. The device refuses the create SET, so no activation SET is
// sent and column 15 is never read. The existing row keeps its description "kept" and status 2.
TEST_F(AddRuleTest, ATakenRuleIdIsRefusedByTheDeviceAndNotActivated)
{
    devicesim::AddFilterRule(Mib(), {.id = 5, .description = "kept", .admin = 2});
    Mib().Set(Private(".10.1.1.15.5"), snmp::AsnValue::MakeInteger(2));
    Type("5", "other");
    agent->ClearLog();

    dialog->AddBtnClick();

    EXPECT_EQ(GetsOf(*agent, Private(".10.1.1.15.5")), 0u);
    EXPECT_EQ(SetTexts(), std::vector<std::string>{"P.10.1.1.15.5=5 P.10.1.1.3.5=x6f74686572 P.10.1.1.2.5=1 "
                                                   "P.10.1.1.6.5=1 P.10.1.1.8.5=1"});
    EXPECT_EQ(user.MessageTexts(), QStringList{CreateFailed});
    EXPECT_EQ(RuleColumn(15, 5), 2);
    EXPECT_EQ(Octets(Private(".10.1.1.3.5")), "kept");
}

// Only the activation SET is refused. The dialog removes rule 5 again and stays open instead of
// being accepted.
TEST_F(AddRuleTest, ARefusedActivationTakesTheNewRuleBack)
{
    RefuseSetsOf(Private(".10.1.1.15.5"), 1);
    Type("5", "web");

    dialog->AddBtnClick();

    EXPECT_EQ(user.MessageTexts(), QStringList{"Set Rule 5 active failed"});
    EXPECT_FALSE(RuleExists(5));
    EXPECT_NE(dialog->result(), QDialog::Accepted);
}

// The create and then the activation refused in turn: the operator is told and the device holds
// no row of the rule, so that its ID is free for the next try.
class AddRuleRefusedStep : public AddRuleTest, public ::testing::WithParamInterface<int> {};

// Parameter 1 refuses the first SET (the create) and 2 refuses the second (the activation). In
// either case the walk of Private(".10") must show no change at all, and the message depends on
// the step.
TEST_P(AddRuleRefusedStep, LeavesNoRowOfTheRule)
{
    Type("5", "web");
    const DeviceChanges changes(Mib(), {Private(".10")});
    devicesim::Faults faults;
    faults.refusedSet = GetParam();
    agent->SetFaults(faults);
    dialog->AddBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({GetParam() == 1 ? CreateFailed : "Set Rule 5 active failed"}));
    EXPECT_EQ(changes.Since(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Steps, AddRuleRefusedStep, ::testing::Values(1, 2));

// Compared with the plain create, direction Out turns column 8 from 1 to 2, and the packet type
// gives column 10 the value xa0. The TOS texts "0xb8" and "$FC" arrive as 184 and 252. The action
// combo still offers 4 entries after the direction change.
TEST_F(AddRuleTest, TosFieldsOpenedStayOpenAfterTheDirectionChanges)
{
    Type("6", "tos");
    ChooseAction("modify tos");
    ChooseDirection("Out");
    dialog->RulePacketTypeComboBox->setCurrentText("MultiCast & UniCast");
    dialog->TosValueEdit->setText("0xb8");
    dialog->TosMaskEdit->setText("$FC");
    agent->ClearLog();

    dialog->AddBtnClick();

    ASSERT_FALSE(SetTexts().empty());
    EXPECT_EQ(SetTexts()[0], "P.10.1.1.15.6=5 P.10.1.1.3.6=x746f73 P.10.1.1.2.6=1 P.10.1.1.6.6=1 P.10.1.1.8.6=2 "
                             "P.10.1.1.10.6=xa0 P.10.1.1.13.6=184 P.10.1.1.14.6=252");
    EXPECT_EQ(dialog->RuleActionComboBox->count(), 4);
}

// The priority 6 goes out in column 4, and the action "set priority" puts 3 in column 2 instead of
// the 1 of the other creates.
TEST_F(AddRuleTest, APriorityGoesWithSetPriority)
{
    Type("7", "prio");
    ChooseAction("set priority");
    dialog->RuleSetPriorityEdit->setText("6");
    agent->ClearLog();

    dialog->AddBtnClick();

    ASSERT_FALSE(SetTexts().empty());
    EXPECT_EQ(SetTexts()[0],
              "P.10.1.1.15.7=5 P.10.1.1.3.7=x7072696f P.10.1.1.4.7=6 P.10.1.1.2.7=3 P.10.1.1.6.7=1 P.10.1.1.8.7=1");
}

// One field check: the ID and description typed, and the message expected.
struct CheckCase {
    const char* id;
    const char* description;
    const char* message;  // "" when the rule is created
};

class AddRuleCheckTest : public AddRuleTest, public ::testing::WithParamInterface<CheckCase> {};

// A refused case must leave the agent log empty, so the check runs before any request. An accepted
// case only has to reach the success message.
TEST_P(AddRuleCheckTest, RefusesBeforeAnyRequest)
{
    Type(GetParam().id, GetParam().description);
    agent->ClearLog();

    dialog->AddBtnClick();

    if (std::string(GetParam().message).empty()) {
        EXPECT_EQ(user.MessageTexts(), QStringList{"Add a Rule Success"});
    } else {
        EXPECT_TRUE(agent->Log().empty());
        EXPECT_EQ(user.MessageTexts(), QStringList{GetParam().message});
    }
}

// IDs 3 and 300 are the accepted bounds, and 2 and 301 are refused. On the default device a
// description led by "[QoS]" is accepted.
INSTANTIATE_TEST_SUITE_P(Fields, AddRuleCheckTest,
                         ::testing::Values(CheckCase{"", "x", "Rule Id's value is empty"},
                                           CheckCase{"5", "", "Rule Description's value is empty"},
                                           CheckCase{"2", "x", "Rule Id's value should be between 3~300"},
                                           CheckCase{"301", "x", "Rule Id's value should be between 3~300"},
                                           CheckCase{"3", "x", ""}, CheckCase{"300", "x", ""},
                                           CheckCase{"4", "[QoS]UpStream x", ""}));

// On this model the same "[QoS]" prefix that the default device accepts is refused.
TEST_F(AddRuleTest, QosDescriptionsAreRefusedOnThreeUplinkModels)
{
    UseDevice("KWO_VOVE_L_DC");
    Type("5", "[QoS]DownStream AF11");
    dialog->AddBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Rule Description's value can NOT lead by [QoS]"});
}

// "8" is refused with the range message. The emptied field then throws EConvertError rather than
// adding a message, and no SET is sent in either case.
TEST_F(AddRuleTest, APriorityOutsideItsRangeIsRefused)
{
    Type("5", "prio");
    ChooseAction("retag priority");
    dialog->RuleSetPriorityEdit->setText("8");
    dialog->AddBtnClick();
    dialog->RuleSetPriorityEdit->clear();
    EXPECT_THROW(dialog->AddBtnClick(), platform::EConvertError);
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{"Rule Set Priority's value should be between 0~7"});
}

struct TosCase {
    const char* text;
    int value;            // -1: refused with `message`
    const char* message;  // for the value field
};

// Hex is accepted after "0x", "0X" or "$", and decimal as it stands. "xB8", "0x1g" and "0255" (a
// leading zero) are format errors, while 256 and -1 are out of range.
const TosCase TosTexts[] = {
    {"0xb8", 184, ""},  {"0XB8", 184, ""}, {"$B8", 184, ""}, {"184", 184, ""}, {"0", 0, ""},
    {"0xff", 255, ""},  {"xB8", -1, "Format error in TOS value."},           {"0x1g", -1, "Format error in TOS value."},
    {"0255", -1, "Format error in TOS value."},   {"256", -1, "TOS value should be between 0~255"},
    {"-1", -1, "TOS value should be between 0~255"}, {"", -1, "TOS value is empty."},
};

class TosTextTest : public DialogTest, public ::testing::WithParamInterface<TosCase> {};

// ParseTosText returns an empty optional on refusal. Its second argument names the field in the
// message, as in "TOS value".
TEST_P(TosTextTest, ReadsBothFormats)
{
    const auto value = ParseTosText(GetParam().text, "value");
    if (GetParam().value >= 0) {
        EXPECT_EQ(value, GetParam().value);
        EXPECT_TRUE(user.MessageTexts().isEmpty());
    } else {
        EXPECT_FALSE(value.has_value());
        EXPECT_EQ(user.MessageTexts(), QStringList{GetParam().message});
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, TosTextTest, ::testing::ValuesIn(TosTexts));

// Bare hex such as "b8" throws instead of returning empty. "x1" is refused with a message that
// names the mask.
TEST_F(TosTextTest, AHexTextWithoutItsPrefixIsNoNumber)
{
    EXPECT_THROW(ParseTosText("b8", "value"), platform::EConvertError);
    EXPECT_FALSE(ParseTosText("x1", "mask").has_value());
    EXPECT_EQ(user.MessageTexts(), QStringList{"Format error in TOS mask."});
}

}  // namespace
