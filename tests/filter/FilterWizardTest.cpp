// The filter wizard from its first page to the mapping, as the device received it, and the
// pages' refusals: a rule ID taken or out of range, a hand-over without a rule ID, a step the
// device refuses in the middle. The add mapping table dialog with its mapping check.

#include <functional>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/filter/AddMappingTableDlg.h"
#include "dialogs/filter/FilterWizardDlg.h"
#include "dialogs/filter/FilterWizardDlg10.h"
#include "dialogs/filter/FilterWizardDlg2.h"
#include "dialogs/filter/FilterWizardDlg3.h"
#include "dialogs/filter/FilterWizardSelectSubRuleDlg.h"
#include "dialogs/common/MacTyping.h"
#include "dialogs/filter/MacFields.h"
#include "tests/filter/FilterDialogTest.h"
#include "tests/snmp_ui/DeviceChanges.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

class FilterWizardTest : public FilterDialogTest {
protected:
    void SetUp() override
    {
        FilterDialogTest::SetUp();
        // Reset after the base SetUp so every test starts on page 0. Several tests assert the step
        // is still 0 after a refusal, so a value left over from an earlier test would make their
        // outcome depend on test order.
        FilterWizardStep = 0;
    }
    // The device refuses to make the rows under `column` (a row status column) active.
    void RefuseActivation(const std::string& column) { RefuseSetsOf(Private(column), 1); }
    // Selects the entry whose text is `word`, then runs `change`, the page's own change handler,
    // so the page reacts as it does to the operator. If `word` is absent, findText gives -1 and
    // the combo is left with no selection before the handler runs.
    static void Choose(QComboBox& combo, const QString& word, const std::function<void()>& change)
    {
        combo.setCurrentIndex(combo.findText(word));
        change();
    }
    // A rule page that passes its checks leaves FilterWizardStep at 1 and hands the ID to the
    // choice page's WizardRuleID. The first test asserts both after AddRule("7").
    void AddRule(const QString& id)
    {
        step1->FormShow();
        step1->RuleIDEdit->setText(id);
        step1->RuleDescriptionEdit->setText("web");
        step1->NextBtnClick();
    }
    // The checked button decides the next page. RadioButton1 leads to step 2 (Ethernet),
    // RadioButton2 to step 3 (IP), and RadioButton3 to step 10 (the mapping page), as the first
    // test shows.
    void Choose(QRadioButton* choice)
    {
        choice->setChecked(true);
        choice_->NextBtnClick();
    }

    // Each member wraps one of the wizard's global page objects, so the pages share state just as
    // they do in the running program; the rule ID travels from page to page through them.
    GlobalDialog<TFilterWizardDialog1> step1{FilterWizardDialog1};
    GlobalDialog<TFilterWizardSelectSubRuleDialog> choice_{FilterWizardSelectSubRuleDialog};
    GlobalDialog<TFilterWizardDialog2> ethernet{FilterWizardDialog2};
    GlobalDialog<TFilterWizardDialog3> ip{FilterWizardDialog3};
    GlobalDialog<TFilterWizardAddMappingDialog> mapping{FilterWizardAddMappingDialog};
};

// The whole wizard in one run for rule 7: the rule page, an Ethernet sub-rule, an IP sub-rule,
// then Finish and the mapping page. The sets are checked at the end in the order the pages sent
// them.
TEST_F(FilterWizardTest, FromTheRuleToItsMappingAsTheDeviceReceivedIt)
{
    AddRule("7");
    EXPECT_EQ(choice_->WizardRuleID, 7);
    EXPECT_EQ(FilterWizardStep, 1);

    choice_->FormShow();
    // Before any sub-rule page has run, the choice page hides RadioButton3, the way to Finish. It
    // shows again at the second showing below, after the Ethernet page.
    EXPECT_TRUE(choice_->RadioButton3->isHidden());
    Choose(choice_->RadioButton1);
    EXPECT_EQ(FilterWizardStep, 2);
    // The choice page copies its rule ID into the Ethernet page's first edit; the sets below carry
    // that ID as the first row index.
    EXPECT_EQ(ethernet->EthernetSubRuleEdit1->text(), "7");

    ethernet->FormShow();
    ethernet->EthernetSubRuleEdit2->setText("3");
    Choose(*ethernet->EthernetSubRuleComboBox1, "equal", [&] { ethernet->EthernetSubRuleComboBox1Change(); });
    // Typed through the MAC typing aid: each key as its key-down handler sees it, then the key.
    auto* typing = ethernet->EthernetSubRuleEdit3->findChild<MacTyping*>();
    ASSERT_NE(typing, nullptr);
    // Twelve hex digits typed one by one. The aid puts a colon after every pair and keeps each
    // letter's case, giving "00:0a:95:9D:68:16". The value sent is the same twelve digits in lower
    // case.
    for (char key : std::string("000a959D6816")) {
        typing->KeyDown(QChar(key).toUpper().unicode());
        ethernet->EthernetSubRuleEdit3->insert(QString(QChar(key)));
    }
    EXPECT_EQ(ethernet->EthernetSubRuleEdit3->text(), "00:0a:95:9D:68:16");
    // "in range" enables the VLAN start and end edits. Their values 10 and 20 go out as columns 9
    // and 10 of the Ethernet row.
    Choose(*ethernet->EthernetSubRuleComboBox3, "in range", [&] { ethernet->EthernetSubRuleComboBox3Change(); });
    ethernet->EthernetSubRuleEdit7->setText("10");
    ethernet->EthernetSubRuleEdit8->setText("20");
    ethernet->NextBtnClick();
    EXPECT_EQ(FilterWizardStep, 1);

    choice_->FormShow();
    EXPECT_FALSE(choice_->RadioButton3->isHidden());
    // The choice page keeps the button chosen last time until another one is checked.
    EXPECT_TRUE(choice_->RadioButton1->isChecked());
    Choose(choice_->RadioButton2);
    EXPECT_EQ(FilterWizardStep, 3);

    ip->FormShow();
    EXPECT_EQ(ip->IPSubRuleEdit1->text(), "7");
    ip->IPSubRuleEdit2->setText("4");
    Choose(*ip->IPSubRuleComboBox1, "in range", [&] { ip->IPSubRuleComboBox1Change(); });
    ip->IPSubRuleEdit3->setText("10.0.0.1");
    ip->IPSubRuleEdit4->setText("10.0.0.9");
    ip->NextBtnClick();

    choice_->FormShow();
    Choose(choice_->RadioButton3);
    EXPECT_EQ(FilterWizardStep, 10);
    // Choosing Finish resets the sub-rule count, so the next run of the wizard starts with no
    // sub-rule pages counted.
    EXPECT_EQ(choice_->SubRuleStepCount, 0);

    mapping->RadioButton5->setChecked(true);
    mapping->FinishBtnClick();
    // -1 marks the wizard as finished, as opposed to 0 before its first page.
    EXPECT_EQ(FilterWizardStep, -1);

    // Every row is created with 5 (createAndWait), filled in the same set, then made active with
    // 1. Sub-rule rows are indexed rule.subrule: 7.3 for the Ethernet row and 7.4 for the IP row.
    // The rule is enabled through its column 5 only after both sub-rules. The mapping row is then
    // created under 4294967291 because RadioButton5 was checked.
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{
                              "P.10.1.1.15.7=5 P.10.1.1.3.7=x776562 P.10.1.1.2.7=1 P.10.1.1.6.7=1 P.10.1.1.8.7=1",
                              "P.10.1.1.15.7=1",
                              "P.10.2.1.31.7.3=5 P.10.2.1.3.7.3=x000a959d6816 P.10.2.1.9.7.3=10 P.10.2.1.10.7.3=20 "
                              "P.10.2.1.17.7.3=1 P.10.2.1.18.7.3=7 P.10.2.1.20.7.3=8 P.10.2.1.21.7.3=7",
                              "P.10.2.1.31.7.3=1",
                              "P.10.3.1.20.7.4=5 P.10.3.1.3.7.4=10.0.0.1 P.10.3.1.4.7.4=10.0.0.9 P.10.3.1.9.7.4=8 "
                              "P.10.3.1.10.7.4=7",
                              "P.10.3.1.20.7.4=1",
                              "P.10.1.1.5.7=1",
                              "P.10.10.1.5.4294967291.1.7=5",
                              "P.10.10.1.5.4294967291.1.7=1",
                          }));
    EXPECT_EQ(RuleColumn(5, 7), 1);
    EXPECT_EQ(Number(Private(".10.2.1.31.7.3")), 1);
    EXPECT_EQ(Number(Private(".10.3.1.20.7.4")), 1);
    EXPECT_TRUE(devicesim::HasRuleMapping(Mib(), 4294967291u, 7));
    EXPECT_TRUE(user.MessageTexts().isEmpty());

    // The next run starts without Finish until a sub-rule page is chosen again.
    choice_->FormShow();
    // With the count back at 0, Finish is hidden again, as on the first showing before any
    // sub-rule page had run.
    EXPECT_TRUE(choice_->RadioButton3->isHidden());
}

// One refusal of the rule page: the typed ID, the typed description and the message it must show
// last.
struct RuleCase {
    const char* id;
    const char* description;
    const char* message;
};

TEST_F(FilterWizardTest, TheRulePageRefusesBeforeItCreates)
{
    // A rule 5 already on the device makes the last case hit the taken-ID check.
    devicesim::AddFilterRule(Mib(), {.id = 5, .description = "taken"});
    // 2 and 301 lie just outside the 3~300 that the message names. "9" with an empty description
    // shows that a valid ID still needs a description.
    const RuleCase cases[] = {
        {"", "web", "Rule Id's value is empty"},
        {"9", "", "Rule Description's value is empty"},
        {"2", "web", "Rule Id's value should be between 3~300"},
        {"301", "web", "Rule Id's value should be between 3~300"},
        {"5", "web", "This Rule ID is existed,please input another Rule ID."},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.id);
        // Cleared for each case, so last() is this case's message and not one left from the case
        // before.
        user.Clear();
        step1->FormShow();
        step1->RuleIDEdit->setText(c.id);
        step1->RuleDescriptionEdit->setText(c.description);
        step1->NextBtnClick();
        EXPECT_EQ(user.MessageTexts().last(), c.message);
    }
    // No refusal sent anything, and none moved the wizard or handed an ID on.
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(FilterWizardStep, 0);
    EXPECT_EQ(choice_->WizardRuleID, 0);
}

TEST_F(FilterWizardTest, AnOutgoingRuleCarriesItsPacketTypeAndARefusedActivationTakesTheRuleBack)
{
    // Only the rule's row status column is refused; the create and the fill still reach the
    // device, so the rollback can be seen.
    RefuseActivation(".10.1.1.15");
    step1->FormShow();
    step1->RuleIDEdit->setText("8");
    step1->RuleDescriptionEdit->setText("out");
    // Choosing "Out" cuts the action list to 4 entries; an incoming rule has 8, as checked at the
    // end.
    Choose(*step1->RuleDirectionComboBox, "Out", [&] { step1->RuleDirectionComboBoxChange(); });
    EXPECT_EQ(step1->RuleActionComboBox->count(), 4);
    step1->RulePacketTypeComboBox->setCurrentIndex(step1->RulePacketTypeComboBox->findText("BroadCast & UniCast"));
    step1->NextBtnClick();

    // Compared with the incoming rule of the first test, column 8 carries 2 instead of 1, and
    // column 10 carries the packet type. The refused activation is followed by 6 (destroy), so the
    // half-made rule row is removed again.
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{
                              "P.10.1.1.15.8=5 P.10.1.1.3.8=x6f7574 P.10.1.1.2.8=1 P.10.1.1.6.8=1 P.10.1.1.8.8=2 "
                              "P.10.1.1.10.8=x60",
                              "P.10.1.1.15.8=1",
                              "P.10.1.1.15.8=6",
                          }));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set Rule 8 active failed"}));
    EXPECT_FALSE(RuleExists(8));
    EXPECT_EQ(FilterWizardStep, 0);
    EXPECT_EQ(choice_->WizardRuleID, 0);
    // The next showing is an incoming rule again, with the actions of one.
    step1->FormShow();
    // FormShow resets the direction to "In" and rebuilds the action list to match.
    EXPECT_EQ(step1->RuleDirectionComboBox->currentText(), "In");
    EXPECT_EQ(step1->RuleActionComboBox->count(), 8);
}

// Each page checks its own rule-ID edit, which no page has filled here. IP Next, Ethernet Next and
// mapping Finish therefore each give the same message and send nothing.
TEST_F(FilterWizardTest, APageWithoutARuleIdSendsNothing)
{
    GlobalDialog<TAddMappingTableDialog> table{AddMappingTableDialog};
    ip->FormShow();
    // Signals are blocked so only the text changes and no handler tied to the edit runs; the
    // rule-ID edit stays empty.
    ip->IPSubRuleEdit2->blockSignals(true);
    ip->IPSubRuleEdit2->setText("4");
    ip->NextBtnClick();
    ethernet->FormShow();
    ethernet->EthernetSubRuleEdit2->blockSignals(true);
    ethernet->EthernetSubRuleEdit2->setText("4");
    ethernet->NextBtnClick();
    mapping->FinishBtnClick();
    EXPECT_EQ(user.MessageTexts(),
              QStringList({"Rule Id's value is empty", "Rule Id's value is empty", "Rule Id's value is empty"}));
    user.Clear();
    // Pressed once with an empty combo and once with "Rule-", which carries no number. Both give
    // the same message.
    table->AddBtnClick();
    table->MappingInterfaceComboBox->addItem("Rule-");
    table->AddBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Please select a Rule", "Please select a Rule"}));
    EXPECT_TRUE(Sets().empty());
    // The pages stay where they are.
    EXPECT_EQ(FilterWizardStep, 0);
}

TEST_F(FilterWizardTest, ASubRuleTheDeviceWillNotActivateIsTakenBackAndTheWizardGoesOn)
{
    devicesim::AddFilterRule(Mib(), {.id = 7, .description = "r"});
    RefuseActivation(".10.3.1.20");
    // Filled before FormShow and kept by it, as the choice page's hand-over would leave it.
    ip->IPSubRuleEdit1->setText("7");
    ip->FormShow();
    ip->IPSubRuleEdit2->setText("4");
    agent->ClearLog();
    user.Clear();
    ip->NextBtnClick();

    // With no combo chosen, columns 9 and 10 go out as 7. The refused activation is followed by a
    // destroy, as for the rule row.
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.10.3.1.20.7.4=5 P.10.3.1.9.7.4=7 P.10.3.1.10.7.4=7",
                                                    "P.10.3.1.20.7.4=1", "P.10.3.1.20.7.4=6"}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Add a IP Sub Rule failed. \n\nMaybe conflicting Transport headers or "
                                                "ppp/pppoe subrules of the rule.\n\nOr conflicting subrule type."}));
    EXPECT_EQ(Number(Private(".10.3.1.20.7.4")), -1);
    // Even after the refusal the wizard returns to the choice page with Finish offered.
    EXPECT_EQ(FilterWizardStep, 1);
    EXPECT_FALSE(choice_->RadioButton3->isHidden());
}

// Addresses go out as the decimal numbers the page checked. A leading zero is dropped, and "08" is
// read as 8. An octet over 255, a part that does not convert, or fewer than four parts are refused
// before anything is sent.
TEST_F(FilterWizardTest, TheIpPageSendsAnAddressAsTheDecimalNumbersThatWereChecked)
{
    struct Case {
        const char* typed;
        const char* sent;     // none when refused
        const char* refused;  // the message of a refusal
    };
    const Case cases[] = {
        {"10.2.2.010", "10.2.2.10", nullptr},
        {"010.0.0.9", "10.0.0.9", nullptr},
        {"1.2.3.04", "1.2.3.4", nullptr},
        {"08.1.1.1", "8.1.1.1", nullptr},
        {"256.1.1.1", nullptr, "Source IP Address Start is wrong"},
        {" 1.2.3.4", nullptr, "' 1' is not a valid integer value"},
        {"1.2.3", nullptr, "Source IP Address Start is wrong"},
    };
    devicesim::AddFilterRule(Mib(), {.id = 7, .description = "r"});
    // Each case uses a fresh sub-rule index, so a row sent by one case cannot clash with the next.
    int subRule = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ip->IPSubRuleEdit1->setText("7");
        ip->FormShow();
        ip->IPSubRuleEdit2->setText(QString::number(subRule++));
        Choose(*ip->IPSubRuleComboBox1, "equal", [&] { ip->IPSubRuleComboBox1Change(); });
        ip->IPSubRuleEdit3->setText(c.typed);
        agent->ClearLog();
        user.Clear();
        // Clicked through the button itself rather than the handler, so the press goes through the
        // button's clicked signal.
        ip->NextBtn->click();
        EXPECT_EQ(SentAddresses(), (c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{}));
        if (!c.sent) {
            EXPECT_TRUE(Sets().empty());
            EXPECT_EQ(user.MessageTexts(), QStringList({c.refused}));
        }
    }
}

TEST_F(FilterWizardTest, FinishStaysWhenTheRuleCannotBeEnabled)
{
    // Rule 9 starts disabled (admin 2), so Finish must first set its column 5 to 1.
    devicesim::AddFilterRule(Mib(), {.id = 9, .description = "r", .admin = 2});
    RefuseSets(Private(".10.1.1.5"));
    choice_->WizardRuleID = 9;
    // Set by hand to stand for a completed sub-rule page, which makes Finish available without
    // running one.
    choice_->SubRuleStepCount = 1;
    choice_->FormShow();
    Choose(choice_->RadioButton3);
    // The enabling is the only set: when it is refused the wizard stays on page 0, keeps the
    // count, and gives the mapping page no rule ID.
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.10.1.1.5.9=1"}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Enable Rule 9 failed"}));
    EXPECT_EQ(FilterWizardStep, 0);
    EXPECT_EQ(choice_->SubRuleStepCount, 1);
    EXPECT_TRUE(mapping->FilterWizardAddMappingRuleIDEdit->text().isEmpty());
}

TEST_F(FilterWizardTest, TheMappingPageTakesBackAMappingTheDeviceWillNotActivate)
{
    devicesim::AddFilterRule(Mib(), {.id = 12, .description = "r"});
    mapping->FilterWizardAddMappingRuleIDEdit->setText("12");
    mapping->RadioButton2->setChecked(true);  // hidden, still mapped when checked
    RefuseActivation(".10.10.1.5");
    mapping->FinishBtnClick();
    // The mapping is created under 4294967294 for RadioButton2, refused on activation, then
    // destroyed with 6. The step still ends at -1, so the wizard closes despite the failure.
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.10.10.1.5.4294967294.1.12=5", "P.10.10.1.5.4294967294.1.12=1",
                                                    "P.10.10.1.5.4294967294.1.12=6"}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"active Rule Mapping to Interface failed"}));
    EXPECT_FALSE(devicesim::HasRuleMapping(Mib(), 4294967294u, 12));
    EXPECT_EQ(FilterWizardStep, -1);

}

TEST_F(FilterWizardTest, TheMappingPageActivatesWhateverTheCreateGave)
{
    // A mapping that exists: the create is refused, the activation is sent and taken.
    devicesim::AddFilterRule(Mib(), {.id = 12, .description = "r"});
    devicesim::AddRuleMapping(Mib(), 4294967293u, 12);
    mapping->FilterWizardAddMappingRuleIDEdit->setText("12");
    mapping->RadioButton3->setChecked(true);
    mapping->FinishBtnClick();
    // The create is refused because the row already exists. The activation is sent regardless and
    // succeeds, so the operator sees a failure while the mapping stands.
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.10.10.1.5.4294967293.1.12=5", "P.10.10.1.5.4294967293.1.12=1"}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Create Rule Mapping to Interface failed"}));
    EXPECT_TRUE(devicesim::HasRuleMapping(Mib(), 4294967293u, 12));
    EXPECT_EQ(FilterWizardStep, -1);

    // No rule 13: both refused, both said.
    Forget();
    mapping->FilterWizardAddMappingRuleIDEdit->setText("13");
    mapping->FinishBtnClick();
    // With no rule 13, create and activation are both refused; each refusal gets its own message,
    // in send order.
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.10.10.1.5.4294967293.1.13=5", "P.10.10.1.5.4294967293.1.13=1"}));
    EXPECT_EQ(user.MessageTexts(),
              QStringList({"Create Rule Mapping to Interface failed", "active Rule Mapping to Interface failed"}));
}

// One check of the Ethernet page: `fill` sets the fields under test, and `message` is the expected
// refusal, or null when the page must send.
struct EthernetCase {
    const char* name;
    std::function<void(TFilterWizardDialog2&)> fill;
    const char* message;  // none: sent
};

TEST_F(FilterWizardTest, TheEthernetPageChecksItsValuesBeforeItSends)
{
    devicesim::AddFilterRule(Mib(), {.id = 7, .description = "r"});
    // Builds a filler that chooses "in range" for the VLAN and types `start` and `end` into edits
    // 7 and 8.
    const auto vlan = [](const char* start, const char* end) {
        return [start, end](TFilterWizardDialog2& page) {
            Choose(*page.EthernetSubRuleComboBox3, "in range", [&] { page.EthernetSubRuleComboBox3Change(); });
            page.EthernetSubRuleEdit7->setText(start);
            page.EthernetSubRuleEdit8->setText(end);
        };
    };
    // 4096 exceeds the VID range, 10 to 5 runs backwards, and the MAC has only eleven hex digits.
    // A one-value range 5 to 5 is accepted and sent.
    const EthernetCase cases[] = {
        {"VlanOutOfRange", vlan("10", "4096"), "VID Range's value is error."},
        {"VlanBackwards", vlan("10", "5"), "VID Range's should be from smaller number to bigger number."},
        {"ShortMac",
         [](TFilterWizardDialog2& page) {
             Choose(*page.EthernetSubRuleComboBox2, "unequal", [&] { page.EthernetSubRuleComboBox2Change(); });
             page.EthernetSubRuleEdit5->setText("00:11:22:33:44:5");
         },
         "Destination MAC Address Start is wrong"},
        {"VlanOfOneValueIsSent", vlan("5", "5"), nullptr},
    };
    // Set once: FormShow keeps the rule ID, and only the last case sends, so reusing sub-rule 1
    // causes no clash.
    ethernet->EthernetSubRuleEdit1->setText("7");
    for (const EthernetCase& c : cases) {
        SCOPED_TRACE(c.name);
        ethernet->FormShow();
        ethernet->EthernetSubRuleEdit2->setText("1");
        c.fill(*ethernet);
        agent->ClearLog();
        user.Clear();
        ethernet->NextBtnClick();
        if (c.message != nullptr) {
            EXPECT_EQ(user.MessageTexts(), QStringList({c.message}));
            EXPECT_TRUE(Sets().empty());
        } else {
            // Columns 17, 18, 20 and 21 carry the values of the untouched operator combos. In the
            // first test, choosing "equal" turned column 17 to 1.
            EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.10.2.1.31.7.1=5 P.10.2.1.9.7.1=5 P.10.2.1.10.7.1=5 "
                                                            "P.10.2.1.17.7.1=7 P.10.2.1.18.7.1=7 P.10.2.1.20.7.1=8 "
                                                            "P.10.2.1.21.7.1=7",
                                                            "P.10.2.1.31.7.1=1"}));
        }
    }
}

class AddMappingTableTest : public FilterDialogTest {
protected:
    GlobalDialog<TAddMappingTableDialog> dialog{AddMappingTableDialog};
};

// Rule 7 starts disabled (admin 2). RadioButton5 is the default choice; RadioButton3 is checked
// instead.
TEST_F(AddMappingTableTest, MapsARuleThatNoGroupHoldsAndEnablesIt)
{
    devicesim::AddFilterRule(Mib(), {.id = 7, .description = "r", .admin = 2});
    EXPECT_TRUE(dialog->RadioButton5->isChecked());
    dialog->MappingInterfaceComboBox->addItem("Rule-7");
    dialog->RadioButton3->setChecked(true);
    agent->ClearLog();
    dialog->AddBtnClick();

    std::vector<std::string> gets;
    for (const auto& request : agent->Log())
        if (request.pduType == snmp::pdu::GetRequest)
            for (const auto& binding : request.bindings)
                gets.push_back(Short(binding.name));
    // After the sysDescr get, the dialog probes rule 7's mapping under each of five group indexes,
    // from 4294967295 down to 4294967291. It does this before it sets anything.
    EXPECT_EQ(gets, (std::vector<std::string>{".1.3.6.1.2.1.1.1.0", "P.10.10.1.5.4294967295.1.7", "P.10.10.1.5.4294967294.1.7",
                                              "P.10.10.1.5.4294967293.1.7", "P.10.10.1.5.4294967292.1.7",
                                              "P.10.10.1.5.4294967291.1.7"}));
    // The rule is enabled first. Then the mapping is created and made active under 4294967293, the
    // index that RadioButton3 gives.
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.10.1.1.5.7=1", "P.10.10.1.5.4294967293.1.7=5",
                                                    "P.10.10.1.5.4294967293.1.7=1"}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Create and active Rule Mapping to Interface success"}));
    EXPECT_EQ(RuleColumn(5, 7), 1);
}

TEST_F(AddMappingTableTest, ARuleMappedToAGroupIsNamedAndLeftAlone)
{
    devicesim::AddFilterRule(Mib(), {.id = 7, .description = "r"});
    devicesim::AddRuleMapping(Mib(), 4294967295u, 7);
    dialog->MappingInterfaceComboBox->addItem("Rule-7");
    dialog->AddBtnClick();
    // A mapping found under 4294967295 is named as "All Interface", and nothing is written.
    EXPECT_EQ(user.MessageTexts(), QStringList({"The Rule already mapping to All Interface"}));
    EXPECT_TRUE(Sets().empty());
}

TEST_F(AddMappingTableTest, AMappingTheDeviceWillNotMakeActiveStaysAndTheNextAddNamesItsGroup)
{
    devicesim::AddFilterRule(Mib(), {.id = 7, .description = "r", .admin = 2});
    dialog->MappingInterfaceComboBox->addItem("Rule-7");
    RefuseSetsOf(Private(".10.10.1.5"), 1);
    agent->ClearLog();
    dialog->AddBtnClick();
    // Unlike the wizard's mapping page, this dialog sends no destroy after the refused activation,
    // so the row stays on the device.
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.10.1.1.5.7=1", "P.10.10.1.5.4294967291.1.7=5",
                                                    "P.10.10.1.5.4294967291.1.7=1"}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"active Rule Mapping to Interface failed"}));
    EXPECT_TRUE(devicesim::HasRuleMapping(Mib(), 4294967291u, 7));

    Forget();
    dialog->AddBtnClick();
    EXPECT_TRUE(Sets().empty());
    // The next probe finds the row under 4294967291 and names it "All CPE Interface"; again
    // nothing is written.
    EXPECT_EQ(user.MessageTexts(), QStringList({"The Rule already mapping to All CPE Interface"}));
}

// The enabling of the rule or the mapping's create refused: the operator is told and the device
// holds no mapping row; a rule enabled for the mapping stays enabled.
struct MappingRefusal {
    const char* name;
    // Position, counted from 1, of the set the device refuses. The rule's enabling is the first
    // set and the mapping's create the second, as the set list above shows.
    int refusedSet;
    const char* message;
    // What DeviceChanges reports under the private .10 subtree afterwards. When the create is
    // refused, the change of rule 7's column 5 from 2 to 1 remains.
    std::vector<std::string> kept;
};

const MappingRefusal MappingRefusals[] = {
    {"RuleEnabling", 1, "Enable Rule 7 failed", {}},
    {"Create", 2, "Create Rule Mapping to Interface failed", {"-P.10.1.1.5.7=2", "+P.10.1.1.5.7=1"}},
};

class AddMappingRefusedStep : public AddMappingTableTest, public ::testing::WithParamInterface<MappingRefusal> {};

TEST_P(AddMappingRefusedStep, LeavesNoMappingRow)
{
    devicesim::AddFilterRule(Mib(), {.id = 7, .description = "r", .admin = 2});
    dialog->MappingInterfaceComboBox->addItem("Rule-7");
    dialog->RadioButton3->setChecked(true);
    // Snapshot taken before the click, so Since() reports only what this Add changed.
    const DeviceChanges changes(Mib(), {Private(".10")});
    devicesim::Faults faults;
    faults.refusedSet = GetParam().refusedSet;
    agent->SetFaults(faults);
    dialog->AddBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({GetParam().message}));
    EXPECT_EQ(changes.Since(), GetParam().kept);
}

// Each case is named after its `name`, such as
// Steps/AddMappingRefusedStep.LeavesNoMappingRow/Create.
INSTANTIATE_TEST_SUITE_P(Steps, AddMappingRefusedStep, ::testing::ValuesIn(MappingRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
