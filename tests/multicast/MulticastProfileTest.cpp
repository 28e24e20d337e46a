// The multicast profile dialog and its add dialog against the simulated device: the profile
// shown, the exact SET of each Apply and add, the checks of the group addresses (the same in
// both dialogs), delete, and a long name in the index.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/multicast/AddMulticastProfileDlg.h"
#include "dialogs/multicast/MulticastProfileConfigurationDlg.h"
#include "snmp/OidIndex.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"
#include "tests/ElementOf.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/MulticastProfileModule.h"

namespace {

using devicesim::FactoryMulticastProfiles;

// Object names of the eight address edits, a start and an end for each of groups 1 to 4. Index i
// holds the edit of profile column i + 2, and Shown and Type read and write in this order.
constexpr const char* ColumnNames[] = {"StartIPEdit1", "EndIPEdit1", "StartIPEdit2", "EndIPEdit2",
                                       "StartIPEdit3", "EndIPEdit3", "StartIPEdit4", "EndIPEdit4"};

std::string ProfileOid(int column, const std::string& name)
{
    // The column and profile name become the table's OID text, with the name encoded as an index
    // by NameToOidIndex. Column 10 is the row status, which the tests set to 4 to create a row and
    // 6 to destroy it.
    return ".1.3.6.1.4.1." + PrivateMibRoot2 + ".12.1.1." + std::to_string(column) + "." + NameToOidIndex(name);
}

std::string Dotted(const std::string& octets)
{
    std::string text;
    // Each octet is read as unsigned char so values above 127 print as 128 to 255 rather than
    // negative; bytes 239,1,1,1 give 239.1.1.1.
    for (unsigned char octet : octets)
        text += (text.empty() ? "" : ".") + std::to_string(octet);
    return text;
}

// A SET item as "OID=value", the value of an IpAddress dotted and of an INTEGER in decimal.
std::vector<std::string> Items(const devicesim::ReceivedRequest& request)
{
    std::vector<std::string> items;
    for (const auto& binding : request.bindings) {
        // A value of any other type prints as its type number, so an unexpected type shows up in a
        // failed comparison instead of matching.
        const std::string value = binding.value.type == snmp::asn::IpAddress ? Dotted(binding.value.bytes)
                                  : binding.value.type == snmp::asn::Integer ? std::to_string(binding.value.number)
                                                                             : "type " + std::to_string(binding.value.type);
        items.push_back(OidToText(binding.name) + "=" + value);
    }
    return items;
}

std::string Item(int column, const std::string& name, const std::string& value)
{
    // Goes through ParseOid and OidToText so the text has the same form as the one Items makes
    // from a received binding.
    return OidToText(devicesim::ParseOid(ProfileOid(column, name))) + "=" + value;
}

// Holds the two dialogs as optional members on top of DeviceDialogTest, whose agent, user, Sets
// and Forget the tests use.
class MulticastProfileTest : public DeviceDialogTest {
protected:
    void TearDown() override
    {
        add.reset();
        profiles.reset();
        DeviceDialogTest::TearDown();
    }
    TMulticastProfileConfigurationDialog& Profiles()
    {
        // Built on first use, so a test that only adds never creates the profile dialog.
        if (!profiles)
            profiles = std::make_unique<GlobalDialog<TMulticastProfileConfigurationDialog>>(
                MulticastProfileConfigurationDialog);
        return **profiles;
    }
    TAddMulticastProfileDialog& Add()
    {
        if (!add)
            add = std::make_unique<GlobalDialog<TAddMulticastProfileDialog>>(AddMulticastProfileDialog);
        return **add;
    }
    void Open()
    {
        Profiles().FormShow();
        // Forget runs after the show, so the SETs and messages the tests check start from the
        // dialog as shown.
        Forget();
    }
    void Choose(const QString& name)
    {
        // findText gives -1 for a name not on the list, which clears the selection. The change
        // handler is then called explicitly after the index is set.
        Profiles().ProfileNameComboBox->setCurrentIndex(Profiles().ProfileNameComboBox->findText(name));
        Profiles().ProfileNameComboBoxChange();
    }
    static QStringList Shown(const QWidget& form)
    {
        QStringList texts;
        // findChild looks each edit up by object name and the result is used unchecked, so the
        // form must have all eight edits.
        for (const char* name : ColumnNames)
            texts << form.findChild<QLineEdit*>(name)->text();
        return texts;
    }
    // Turns a factory profile's addresses into the form Shown returns, so the two compare
    // directly.
    static QStringList Addresses(const devicesim::MulticastProfile& profile)
    {
        QStringList texts;
        for (const std::string& address : profile.addresses)
            texts << QString::fromStdString(address);
        return texts;
    }
    static void Type(QWidget& form, const QStringList& texts)
    {
        // texts must hold at least eight entries; entry i goes to the edit named ColumnNames[i].
        for (size_t i = 0; i < std::size(ColumnNames); ++i)
            form.findChild<QLineEdit*>(ColumnNames[i])->setText(texts[static_cast<int>(i)]);
    }
    std::string DeviceAddress(int column, const std::string& name)
    {
        const auto value = agent->Mib().Get(devicesim::ParseOid(ProfileOid(column, name)));
        return value ? Dotted(value->bytes) : "<none>";
    }

    std::unique_ptr<GlobalDialog<TMulticastProfileConfigurationDialog>> profiles;
    std::unique_ptr<GlobalDialog<TAddMulticastProfileDialog>> add;
};

TEST_F(MulticastProfileTest, ShowingSelectsTheFirstProfileAndAChosenOneStaysShown)
{
    Open();
    const auto& factory = FactoryMulticastProfiles();
    // The device starts with the three factory profiles, IPTV first and SPORT third, matching
    // FactoryMulticastProfiles indices 0 and 2.
    ASSERT_EQ(Profiles().ProfileNameComboBox->count(), 3);
    EXPECT_EQ(Profiles().ProfileNameComboBox->itemText(2), "SPORT");
    EXPECT_EQ(Profiles().ProfileNameComboBox->currentText(), "IPTV");
    EXPECT_EQ(Shown(Profiles()), Addresses(factory[0]));

    Choose("SPORT");
    EXPECT_EQ(Shown(Profiles()), Addresses(factory[2]));
    Profiles().FormShow();
    EXPECT_EQ(Profiles().ProfileNameComboBox->currentText(), "SPORT");
    EXPECT_EQ(Shown(Profiles()), Addresses(factory[2]));
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(MulticastProfileTest, AProfileGoneBehindTheDialogLeavesNoNameChosenAndItsFieldsAsTheyWere)
{
    Open();
    Choose("SPORT");
    // Columns 2 to 10 are every column these tests write for a profile, so SPORT's row is gone
    // from the device.
    for (int column = 2; column <= 10; ++column)
        agent->Mib().Remove(devicesim::ParseOid(ProfileOid(column, "SPORT")));
    Profiles().RefreshButtonClick();
    EXPECT_EQ(Profiles().ProfileNameComboBox->count(), 2);
    // The combo keeps the two remaining names with none chosen. The edits still hold SPORT's old
    // addresses, and no message is raised.
    EXPECT_EQ(Profiles().ProfileNameComboBox->currentIndex(), -1);
    EXPECT_EQ(Shown(Profiles()), Addresses(FactoryMulticastProfiles()[2]));
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(MulticastProfileTest, ApplySendsEveryGroupWithBothFieldsFilledInOneSetAndReadsBack)
{
    Open();
    Choose("SPORT");
    agent->ClearLog();
    // Group 1 unchanged, group 2 changed, group 3 half empty, group 4 changed.
    Type(Profiles(), {"225.0.0.1", "225.0.0.20", "230.0.0.1", "230.0.0.9", "227.0.0.1", "", "0.0.0.0", "239.0.0.5"});
    Profiles().ApplyButtonClick();
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    // Groups 1, 2 and 4 are sent as columns 2-3, 4-5 and 8-9. Group 1 goes out although unchanged,
    // so what decides sending is both fields being filled, not a change. Half-empty group 3
    // (columns 6-7) is left out.
    EXPECT_EQ(Items(sets[0]), (std::vector<std::string>{
                                  Item(2, "SPORT", "225.0.0.1"), Item(3, "SPORT", "225.0.0.20"),
                                  Item(4, "SPORT", "230.0.0.1"), Item(5, "SPORT", "230.0.0.9"),
                                  Item(8, "SPORT", "0.0.0.0"), Item(9, "SPORT", "239.0.0.5")}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Apply ok."}));
    // The half-empty group kept its value on the device, and the read shows it again.
    EXPECT_EQ(DeviceAddress(7, "SPORT"), "227.0.0.2");
    EXPECT_EQ(Shown(Profiles()), QStringList({"225.0.0.1", "225.0.0.20", "230.0.0.1", "230.0.0.9", "227.0.0.1",
                                              "227.0.0.2", "0.0.0.0", "239.0.0.5"}));
}

TEST_F(MulticastProfileTest, ApplyWithEveryFieldEmptySendsASetWithoutItems)
{
    Open();
    Type(Profiles(), {"", "", "", "", "", "", "", ""});
    Profiles().ApplyButtonClick();
    ASSERT_EQ(Sets().size(), 1u);
    // Even with nothing to send, the SET still goes out with no bindings and is reported as ok.
    EXPECT_TRUE(Sets()[0].bindings.empty());
    EXPECT_EQ(user.MessageTexts(), QStringList({"Apply ok."}));
}

TEST_F(MulticastProfileTest, ARefusedApplyKeepsTheFieldsAsTyped)
{
    Open();
    // SETs under the profile table's OID are refused by the simulated device.
    RefuseSets(Private2(".12.1.1"));
    const QStringList typed{"239.9.9.1", "239.9.9.2", "", "", "", "", "", ""};
    Type(Profiles(), typed);
    Profiles().ApplyButtonClick();
    // The one SET was sent and refused. The dialog keeps the typed text and IPTV chosen instead of
    // reading the device again.
    EXPECT_EQ(Sets().size(), 1u);
    EXPECT_EQ(user.MessageTexts(), QStringList({"Apply a multicast profile failed!"}));
    EXPECT_EQ(Shown(Profiles()), typed);
    EXPECT_EQ(Profiles().ProfileNameComboBox->currentText(), "IPTV");
}

// The group checks, run the same way by Apply and by the add dialog: the message shown, or
// none, and then the groups sent.
struct GroupCase {
    QStringList fields;
    QString message;  // empty: the checks pass
};

const GroupCase GroupCases[] = {
    {{"0.0.0.0", "239.1.1.1", "", "", "", "", "", ""}, ""},
    {{"239.1.1.1", "0.0.0.0", "", "", "", "", "", ""},
     "Failed. Group1 Start IP Address should be smaller than End IP Address"},
    {{"", "", "0.0.0.0", "239.1.1.1", "", "", "", ""}, ""},
    {{"", "", "239.1.1.1", "0.0.0.0", "", "", "", ""},
     "Failed. Group2 Start IP Address should be smaller than End IP Address"},
    // Numbers are compared, not texts.
    {{"224.1.1.10", "224.1.1.2", "", "", "", "", "", ""},
     "Failed. Group1 Start IP Address should be smaller than End IP Address"},
    {{"224.1.1.2", "224.1.1.10", "", "", "", "", "", ""}, ""},
    {{"224.1.1.9", "224.1.1.9", "", "", "", "", "", ""}, ""},
    // A group beyond the first with an empty field is neither checked nor sent.
    {{"", "", "", "", "1.2.3.4", "", "", ""}, ""},
    {{"1.2.3.4", "", "", "", "", "", "", ""}, "Failed! Start IP group 1 is wrong."},
    {{"", "1.2.3.4", "", "", "", "", "", ""}, "Failed! End IP group 1 is wrong."},
    {{"224.x.1.1", "224.1.1.1", "", "", "", "", "", ""}, "Failed! Start IP group 1 is wrong."},
    {{"224..1.1", "224.1.1.1", "", "", "", "", "", ""}, "Failed! Start IP group 1 is wrong."},
    {{"", "", "0.0.0.0", "1.2.3.4", "", "", "", ""}, "Failed! End IP group 2 is wrong."},
    {{"", "", "", "", "223.255.255.255", "224.0.0.1", "", ""}, "Failed! Start IP group 3 is wrong."},
    {{"", "", "", "", "", "", "239.0.0.1", "240.0.0.1"}, "Failed! End IP group 4 is wrong."},
    // The first failure in group order is the one shown.
    {{"239.0.0.2", "239.0.0.1", "", "", "", "", "1.1.1.1", "1.1.1.1"},
     "Failed. Group1 Start IP Address should be smaller than End IP Address"},
};

// The items a passing case sends after `first`, in group order.
std::vector<std::string> GroupItemsOf(const QStringList& fields, const std::string& name)
{
    std::vector<std::string> items;
    // Group g uses fields 2g and 2g+1 and columns 2+2g and 3+2g. For example, group 3 (g = 2)
    // sends fields 4 and 5 as columns 6 and 7. Groups with either field empty are skipped, as the
    // dialogs do.
    for (int group = 0; group < 4; ++group) {
        const QString& start = fields[2 * group];
        const QString& end = fields[2 * group + 1];
        if (start.isEmpty() || end.isEmpty())
            continue;
        items.push_back(Item(2 + 2 * group, name, start.toStdString()));
        items.push_back(Item(3 + 2 * group, name, end.toStdString()));
    }
    return items;
}

TEST_F(MulticastProfileTest, ApplyChecksTheGroupsInOrderBeforeSendingAnything)
{
    for (const GroupCase& c : GroupCases) {
        // Each case reopens the dialog, so the previous case's fields, SETs and messages do not
        // carry over.
        Open();
        Type(Profiles(), c.fields);
        Profiles().ApplyButtonClick();
        const QString case_ = c.fields.join(",");
        // A failing case sends nothing, shows exactly its message and leaves the fields as typed.
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(Sets().empty()) << case_.toStdString();
            EXPECT_EQ(user.MessageTexts(), QStringList({c.message})) << case_.toStdString();
            EXPECT_EQ(Shown(Profiles()), c.fields) << case_.toStdString();
            continue;
        }
        ASSERT_EQ(Sets().size(), 1u) << case_.toStdString();
        // A passing case sends only its filled groups, for IPTV, the profile the show selected.
        EXPECT_EQ(Items(Sets()[0]), GroupItemsOf(c.fields, "IPTV")) << case_.toStdString();
        EXPECT_EQ(user.MessageTexts(), QStringList({"Apply ok."})) << case_.toStdString();
    }
}

TEST_F(MulticastProfileTest, AddChecksTheGroupsAsApplyDoes)
{
    for (const GroupCase& c : GroupCases) {
        // The add dialog is reused across cases, so its result is reset to Rejected each time to
        // show that a failed check leaves it unaccepted.
        Forget();
        Add().setResult(QDialog::Rejected);
        Add().ProfileNameEdit->setText("new");
        Type(Add(), c.fields);
        Add().AddButtonClick();
        const std::string case_ = c.fields.join(",").toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(Sets().empty()) << case_;
            EXPECT_EQ(user.MessageTexts(), QStringList({c.message})) << case_;
            EXPECT_EQ(Add().result(), QDialog::Rejected) << case_;
            continue;
        }
        ASSERT_EQ(Sets().size(), 1u) << case_;
        // An add sends the row status (column 10 set to 4) ahead of the groups, in the same SET.
        std::vector<std::string> expected{OidToText(devicesim::ParseOid(ProfileOid(10, "new"))) + "=4"};
        for (const std::string& item : GroupItemsOf(c.fields, "new"))
            expected.push_back(item);
        EXPECT_EQ(Items(Sets()[0]), expected) << case_;
        EXPECT_TRUE(user.MessageTexts().isEmpty()) << case_;
        EXPECT_EQ(Add().result(), QDialog::Accepted) << case_;
        // The new row is destroyed again so the next case can add the name new without the device
        // refusing a name it already has.
        screen::BeginDeviceHandler();
        screen::Destroy(ProfileOid(10, "new"));
    }
}

// A typed start address through Apply and through the add dialog: written as the numbers the
// check read, or refused with nothing sent.
TEST_F(MulticastProfileTest, ATypedAddressIsWrittenAsTheNumbersItsCheckRead)
{
    struct Case {
        const char* typed;
        const char* sent;  // none when refused with "Failed! Start IP group 1 is wrong."
    };
    const Case cases[] = {
        {"224.2.2.010", "224.2.2.10"}, {"0225.1.1.1", "225.1.1.1"}, {"224.1.1.04", "224.1.1.4"},
        {"239.08.1.1", "239.8.1.1"},   {"10.2.2.010", nullptr},     {"010.0.0.9", nullptr},
        {"1.2.3.04", nullptr},         {"08.1.1.1", nullptr},       {"256.1.1.1", nullptr},
        {" 1.2.3.4", nullptr},         {" 224.1.1.1", nullptr},     {"1.2.3", nullptr},
    };
    // Every case runs through Apply first and then through the add dialog; the row the add dialog
    // makes is destroyed after each success.
    for (const bool adding : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (adding ? " add" : " apply"));
            const QStringList fields{c.typed, "239.255.255.255", "", "", "", "", "", ""};
            if (adding) {
                Forget();
                Add().ProfileNameEdit->setText("new");
                Type(Add(), fields);
                Add().AddButtonClick();
            } else {
                Open();
                Type(Profiles(), fields);
                Profiles().ApplyButtonClick();
            }
            EXPECT_EQ(SentAddresses(),
                      (c.sent ? std::vector<std::string>{c.sent, "239.255.255.255"} : std::vector<std::string>{}));
            if (!c.sent) {
                EXPECT_TRUE(Sets().empty());
                EXPECT_EQ(user.MessageTexts(), QStringList({"Failed! Start IP group 1 is wrong."}));
            } else {
                // A successful add shows no message, while Apply reports its ok message.
                EXPECT_EQ(user.MessageTexts(), adding ? QStringList() : QStringList({"Apply ok."}));
            }
            if (adding && c.sent) {
                screen::BeginDeviceHandler();
                screen::Destroy(ProfileOid(10, "new"));
            }
        }
    }
    // Numbers are compared: 10 is above 9.
    Open();
    Type(Profiles(), {"224.1.1.010", "224.1.1.9", "", "", "", "", "", ""});
    Profiles().ApplyButtonClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(),
              QStringList({"Failed. Group1 Start IP Address should be smaller than End IP Address"}));
}

TEST_F(MulticastProfileTest, AddCreatesTheRowWithItsStatusFirstAndTheProfileDialogListsIt)
{
    Open();
    Choose("NEWS");
    agent->ClearLog();
    // The script runs when the profile dialog opens the add dialog modally. It fills in and
    // submits the add dialog and returns its result as the modal result.
    user.ScriptModal([this](QDialog& dialog) {
        auto& adding = static_cast<TAddMulticastProfileDialog&>(dialog);
        EXPECT_EQ(&adding, &Add());
        adding.ProfileNameEdit->setText("iptv");
        Type(adding, {"239.1.1.1", "239.1.1.255", "", "", "239.2.2.2", "", "", ""});
        adding.AddButtonClick();
        return adding.result();
    });
    // Creates the add dialog before the profile dialog opens it, so the dialog the script receives
    // is this fixture's.
    Add();
    Profiles().AddButtonClick();
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(Items(sets[0]), (std::vector<std::string>{OidToText(devicesim::ParseOid(ProfileOid(10, "iptv"))) + "=4",
                                                        Item(2, "iptv", "239.1.1.1"), Item(3, "iptv", "239.1.1.255")}));
    EXPECT_EQ(Add().result(), QDialog::Accepted);
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(DeviceAddress(3, "iptv"), "239.1.1.255");
    EXPECT_EQ(DeviceAddress(6, "iptv"), "0.0.0.0");
    // The read after the add lists the new profile and keeps the one shown before.
    EXPECT_EQ(Profiles().ProfileNameComboBox->count(), 4);
    EXPECT_NE(Profiles().ProfileNameComboBox->findText("iptv"), -1);
    EXPECT_EQ(Profiles().ProfileNameComboBox->currentText(), "NEWS");
    EXPECT_EQ(Shown(Profiles()), Addresses(FactoryMulticastProfiles()[1]));
}

TEST_F(MulticastProfileTest, AddWithANameAloneSendsTheRowStatusAlone)
{
    Add().ProfileNameEdit->setText("bare");
    Add().AddButtonClick();
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(Items(Sets()[0]),
              (std::vector<std::string>{OidToText(devicesim::ParseOid(ProfileOid(10, "bare"))) + "=4"}));
    EXPECT_EQ(DeviceAddress(2, "bare"), "0.0.0.0");
}

TEST_F(MulticastProfileTest, ARefusedOrNamelessAddLeavesTheDialogOpenWithTheFieldsAsTyped)
{
    // Rejected is set first so the checks below can show that a failed add does not accept the
    // dialog.
    Add().setResult(QDialog::Rejected);
    Add().AddButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Multicast profile name is empty."}));
    EXPECT_TRUE(Sets().empty());

    user.Clear();
    // The device has a profile of that name already.
    Add().ProfileNameEdit->setText("IPTV");
    Type(Add(), {"239.5.5.1", "239.5.5.2", "", "", "", "", "", ""});
    Add().AddButtonClick();
    // IPTV already exists on the device, so the one SET is sent and refused. The dialog stays open
    // with the name and addresses as typed, and the device's IPTV is unchanged.
    EXPECT_EQ(Sets().size(), 1u);
    EXPECT_EQ(user.MessageTexts(), QStringList({"Add a multicast profile failed!"}));
    EXPECT_EQ(Add().result(), QDialog::Rejected);
    EXPECT_EQ(Add().ProfileNameEdit->text(), "IPTV");
    EXPECT_EQ(Shown(Add()).first(), "239.5.5.1");
    EXPECT_EQ(DeviceAddress(2, "IPTV"), "239.1.1.1");
}

TEST_F(MulticastProfileTest, ALongNameTravelsWholeInTheIndexThroughAddListApplyAndDelete)
{
    // 62 octets, the longest the name field takes, two of them one character.
    const std::string name = std::string(55, 'm') + "-\xC3\xA9-end";
    // 55 + 1 + the 2 escaped bytes + 4 = 62 octets.
    ASSERT_EQ(name.size(), 62u);
    Add().ProfileNameEdit->setText(QString::fromStdString(name));
    // A further character cannot be typed.
    Add().ProfileNameEdit->end(false);
    Add().ProfileNameEdit->insert("x");
    EXPECT_EQ(screen::FieldBytes(*Add().ProfileNameEdit), name);
    Type(Add(), {"239.7.7.1", "239.7.7.9", "", "", "", "", "", ""});
    Add().AddButtonClick();
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(OidToText(FirstOf(FirstOf(Sets()).bindings).name), OidToText(devicesim::ParseOid(ProfileOid(10, name))));
    // The index adds exactly one sub-identifier per octet to the OID that an empty name gives, 62
    // in all, with nothing cut off.
    EXPECT_EQ(FirstOf(FirstOf(Sets()).bindings).name.size(), devicesim::ParseOid(ProfileOid(10, "")).size() + 62);
    EXPECT_EQ(DeviceAddress(2, name), "239.7.7.1");

    Open();
    const int item = Profiles().ProfileNameComboBox->findText(QString::fromStdString(name));
    ASSERT_NE(item, -1);
    Profiles().ProfileNameComboBox->setCurrentIndex(item);
    Profiles().ProfileNameComboBoxChange();
    EXPECT_EQ(Shown(Profiles()).mid(0, 2), QStringList({"239.7.7.1", "239.7.7.9"}));
    agent->ClearLog();
    Profiles().EndIPEdit1->setText("239.7.7.200");
    Profiles().ApplyButtonClick();
    ASSERT_EQ(Sets().size(), 1u);
    // Every group is filled (the device shows unused ones as 0.0.0.0), so all eight go.
    std::vector<std::string> expected{Item(2, name, "239.7.7.1"), Item(3, name, "239.7.7.200")};
    for (int column = 4; column <= 9; ++column)
        expected.push_back(Item(column, name, "0.0.0.0"));
    EXPECT_EQ(Items(FirstOf(Sets())), expected);
    EXPECT_EQ(DeviceAddress(3, name), "239.7.7.200");

    Forget();
    Profiles().DeleteButtonClick();
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(OidToText(FirstOf(FirstOf(Sets()).bindings).name), OidToText(devicesim::ParseOid(ProfileOid(10, name))));
    EXPECT_EQ(DeviceAddress(2, name), "<none>");
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(MulticastProfileTest, DeleteDestroysTheShownProfileAndShowsTheFirstThatRemains)
{
    Open();
    Choose("NEWS");
    agent->ClearLog();
    Profiles().DeleteButtonClick();
    ASSERT_EQ(Sets().size(), 1u);
    // Delete sets the shown profile's row status, column 10, to 6. The read that follows lists two
    // profiles and shows the first of them, IPTV.
    EXPECT_EQ(Items(Sets()[0]),
              (std::vector<std::string>{OidToText(devicesim::ParseOid(ProfileOid(10, "NEWS"))) + "=6"}));
    EXPECT_EQ(Profiles().ProfileNameComboBox->count(), 2);
    EXPECT_EQ(Profiles().ProfileNameComboBox->currentText(), "IPTV");
    EXPECT_EQ(Shown(Profiles()), Addresses(FactoryMulticastProfiles()[0]));
    EXPECT_FALSE(Profiles().SelectFirstProfile);
}

TEST_F(MulticastProfileTest, ARefusedDeleteChangesNothingAndDeletingTheLastEmptiesTheFields)
{
    // The device keeps a profile that a bridge port is bound to.
    agent->Mib().Set(Private2(".12.2.1.2.1"), snmp::AsnValue::MakeOctets("IPTV"));
    Open();
    // The device refuses the delete, so the list and the chosen profile stay as they were.
    Profiles().DeleteButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Delete a multicast profile failed!"}));
    EXPECT_EQ(Profiles().ProfileNameComboBox->count(), 3);
    EXPECT_EQ(Profiles().ProfileNameComboBox->currentText(), "IPTV");

    agent->Mib().Set(Private2(".12.2.1.2.1"), snmp::AsnValue::MakeOctets(""));
    user.Clear();
    // With the binding cleared, each of the three deletes removes the shown profile and shows the
    // first that remains, until none is left.
    for (int i = 0; i < 3; ++i)
        Profiles().DeleteButtonClick();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(Profiles().ProfileNameComboBox->count(), 0);
    EXPECT_EQ(Shown(Profiles()), QStringList({"", "", "", "", "", "", "", ""}));

    agent->ClearLog();
    // With no profile left, Apply and Delete send nothing, and each shows the same message once.
    Profiles().ApplyButtonClick();
    Profiles().DeleteButtonClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList({"No multicast profile existed.", "No multicast profile existed."}));
}

}  // namespace
