// The field-table road against the simulated device: each codec read into its control and
// written back as its item, the write order, the checks in order with the first failure shown,
// and a failed read that leaves every control as it was.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "platform/ClassLibrary.h"
#include "platform/HandlerScope.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/FieldTable.h"
#include "tests/ElementOf.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/OperatorActs.h"

namespace {

using screen::Codec;
using snmp::AsnValue;

std::string Oid(int n) { return ".1.3.6.1.4.1." + PrivateMibRoot + ".99." + std::to_string(n) + ".0"; }

constexpr screen::NumberCaption States[] = {{0, "L0"}, {2, "L2"}, {3, "L3"}};
constexpr screen::NumberCaption Modes[] = {{0x00, "Disable"}, {0x40, "L2"}, {0x80, "L3"}, {0xC0, "L2 & L3"}};

const screen::Field Fields[] = {
    {.control = "Name", .oid = Oid(1), .write = true},
    {.control = "Count", .oid = Oid(2), .codec = Codec::Integer, .write = true},
    {.control = "Rate", .oid = Oid(3), .codec = Codec::Scaled1000, .write = true},
    {.control = "State", .oid = Oid(4), .codec = Codec::Captions, .values = States},
    {.control = "Force", .oid = Oid(5), .codec = Codec::ItemIndex, .write = true, .values = States},
    {.control = "Mode", .oid = Oid(6), .codec = Codec::OctetItem, .write = true, .values = Modes, .octet = 0, .width = 4},
    {.control = "L3Bit", .oid = Oid(6), .codec = Codec::OctetBit, .octet = 0, .mask = 0x80},
    {.control = "Limit", .oid = Oid(7), .codec = Codec::Gauge32, .write = true},
    {.control = "Server", .oid = Oid(8), .codec = Codec::IpAddress, .write = true},
    // A rule no codec says: item 0 for 0, item v - 1 for any other v.
    {.control = "Transition", .oid = Oid(5), .codec = Codec::Custom,
     .show = [](QWidget& control, const screen::FieldValue& value) {
         const int number = platform::StrToIntDef(value.text, -1);
         static_cast<QComboBox&>(control).setCurrentIndex(number == 0 ? 0 : number - 1);
     }},
};

class FieldTableTest : public DeviceDialogTest {
protected:
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        SetSnmpDefaultAgent({"127.0.0.1", "public", "private"});
        for (const char* name : {"Name", "Count", "Rate", "State", "Limit", "Server", "Entry", "Exit"}) {
            auto* edit = new QLineEdit(&form);
            edit->setObjectName(name);
        }
        for (const char* name : {"Force", "Mode", "Transition"}) {
            auto* combo = new QComboBox(&form);
            combo->setObjectName(name);
            combo->addItems({"a", "b", "c", "d"});
        }
        auto* bit = new QCheckBox(&form);
        bit->setObjectName("L3Bit");

        auto& mib = agent->Mib();
        mib.Set(devicesim::ParseOid(Oid(1)), AsnValue::MakeOctets("caf\xE9"));
        mib.Set(devicesim::ParseOid(Oid(2)), AsnValue::MakeInteger(7));
        mib.Set(devicesim::ParseOid(Oid(3)), AsnValue::MakeInteger(1536999));
        mib.Set(devicesim::ParseOid(Oid(4)), AsnValue::MakeInteger(2));
        mib.Set(devicesim::ParseOid(Oid(5)), AsnValue::MakeInteger(3));
        mib.Set(devicesim::ParseOid(Oid(6)), AsnValue::MakeOctets(std::string("\x80\x00\x00\x00", 4)));
        mib.Set(devicesim::ParseOid(Oid(7)), AsnValue::MakeUnsigned(snmp::asn::Gauge32, 4000000000u));
        mib.Set(devicesim::ParseOid(Oid(8)), AsnValue::MakeOctets(std::string("\x0a\x01\x02\x03", 4), snmp::asn::IpAddress));
    }
    template <typename Control>
    Control& At(const char* name)
    {
        return *form.findChild<Control*>(name);
    }

    QWidget form;
};

TEST_F(FieldTableTest, EachCodecShowsItsValueAndNothingLeftAloneIsSent)
{
    screen::FieldScreen fields(form, Fields);
    ASSERT_TRUE(fields.Read());
    EXPECT_EQ(At<QLineEdit>("Count").text(), "7");
    EXPECT_EQ(At<QLineEdit>("Rate").text(), "1536");  // kbit/s, the remainder dropped
    EXPECT_EQ(At<QLineEdit>("State").text(), "L2");
    EXPECT_EQ(At<QComboBox>("Force").currentIndex(), 2);
    EXPECT_EQ(At<QComboBox>("Mode").currentIndex(), 2);
    EXPECT_EQ(At<QComboBox>("Transition").currentIndex(), 2);
    EXPECT_TRUE(At<QCheckBox>("L3Bit").isChecked());
    EXPECT_EQ(At<QLineEdit>("Limit").text(), "4000000000");
    EXPECT_EQ(At<QLineEdit>("Server").text(), "10.1.2.3");
    EXPECT_EQ(fields.DeviceBytes("Name"), "caf\xE9");
    EXPECT_TRUE(fields.ChangedItems().empty());

    // A value without a caption or item leaves the control as it was.
    agent->Mib().Set(devicesim::ParseOid(Oid(4)), AsnValue::MakeInteger(9));
    agent->Mib().Set(devicesim::ParseOid(Oid(6)), AsnValue::MakeOctets(std::string("\x10", 1)));
    ASSERT_TRUE(fields.Read());
    EXPECT_EQ(At<QLineEdit>("State").text(), "L2");
    EXPECT_EQ(At<QComboBox>("Mode").currentIndex(), 2);
    EXPECT_FALSE(At<QCheckBox>("L3Bit").isChecked());
}

TEST_F(FieldTableTest, ChangedFieldsBecomeItemsOfTheirTypeInWriteOrder)
{
    screen::FieldScreen fields(form, Fields, {}, {"Server", "Limit", "Mode", "Force", "Rate", "Count", "Name"});
    ASSERT_TRUE(fields.Read());
    At<QLineEdit>("Name").setText("caf\u00e9");
    At<QLineEdit>("Count").setText("8");
    At<QLineEdit>("Rate").setText("2048");
    At<QComboBox>("Force").setCurrentIndex(0);
    At<QComboBox>("Mode").setCurrentIndex(3);
    At<QLineEdit>("Limit").setText("12");
    At<QLineEdit>("Server").setText("10.0.0.09");  // sent as the number typed, 9, not octal

    const auto items = fields.ChangedItems();
    struct Expected {
        std::string oid;
        uint8_t type;
        std::string text;
    };
    const Expected expected[] = {
        {Oid(8), snmp::asn::IpAddress, "10.0.0.9"}, {Oid(7), snmp::asn::Gauge32, "12"},
        {Oid(6), snmp::asn::OctetString, ""},       {Oid(5), snmp::asn::Integer, "0"},
        {Oid(3), snmp::asn::Integer, "2048000"},    {Oid(2), snmp::asn::Integer, "8"},
        {Oid(1), snmp::asn::OctetString, "caf\xC3\xA9"},
    };
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].OidText, expected[i].oid) << i;
        EXPECT_EQ(items[i].AsnType, expected[i].type) << i;
        EXPECT_EQ(items[i].ValueText, expected[i].text) << i;
    }
    EXPECT_EQ(items[2].RawBytes, std::string("\xC0\x00\x00\x00", 4));

    // The device takes them as one SET.
    ASSERT_EQ(SnmpSetList(items), SnmpResultOk);
    EXPECT_EQ(agent->Mib().Get(devicesim::ParseOid(Oid(3)))->number, 2048000);
}

TEST_F(FieldTableTest, TheFirstFailingCheckInOrderIsShownAndANonNumberRaises)
{
    const screen::Field none[] = {{.control = "Count", .oid = Oid(2), .codec = Codec::Integer, .write = true}};
    const screen::Check checks[] = {
        {.kind = screen::CheckKind::Below, .control = "Entry", .other = "Exit", .message = "entry below exit"},
        {.kind = screen::CheckKind::Range, .control = "Count", .low = 8, .high = 1024, .message = "count range"},
        {.kind = screen::CheckKind::NotAbove, .control = "Exit", .other = "Count", .message = "exit not above"},
        {.kind = screen::CheckKind::OctetLength, .control = "Name", .high = 3, .message = "name length"},
        {.kind = screen::CheckKind::NonEmpty, .control = "Server", .message = "server empty"},
    };
    screen::FieldScreen fields(form, none, checks);
    struct Case {
        const char *entry, *exit, *count, *name, *server;
        QString shown;  // "" when all pass
    };
    const Case cases[] = {
        {"5", "5", "1", "x", "", "entry below exit"},           // the first of three failures
        {"4", "5", "1025", "x", "", "count range"},
        {"4", "9", "8", "x", "", "exit not above"},
        {"4", "8", "8", "\u00e9\u00e9", "", "name length"},  // two characters, four octets
        {"4", "8", "8", "abc", "", "server empty"},
        {"-1", "0", "$10", "abc", "s", ""},                     // hexadecimal as the class library reads it
    };
    for (const Case& c : cases) {
        user.Clear();
        At<QLineEdit>("Entry").setText(c.entry);
        At<QLineEdit>("Exit").setText(c.exit);
        At<QLineEdit>("Count").setText(c.count);
        At<QLineEdit>("Name").setText(QString::fromUtf8(c.name));
        At<QLineEdit>("Server").setText(c.server);
        EXPECT_EQ(fields.RunChecks(), c.shown.isEmpty()) << c.shown.toStdString();
        EXPECT_EQ(user.MessageTexts(), c.shown.isEmpty() ? QStringList() : QStringList({c.shown}));
    }
    At<QLineEdit>("Count").setText("ten");
    EXPECT_THROW(fields.RunChecks(), platform::EConvertError);
}

TEST_F(FieldTableTest, AFailedReadLeavesEveryControlAndTheShownState)
{
    screen::FieldScreen fields(form, Fields);
    ASSERT_TRUE(fields.Read());
    At<QLineEdit>("Count").setText("8");
    SilenceDevice();
    EXPECT_FALSE(fields.Read());
    EXPECT_EQ(At<QLineEdit>("Rate").text(), "1536");
    EXPECT_TRUE(fields.Changed("Count"));
    EXPECT_EQ(fields.ChangedItems().size(), 1u);
}

// After a failed read the operator's own value goes out whatever it is, the one the read left
// included (a blank typed again, the item shown chosen again); what they did not touch does not.
TEST_F(FieldTableTest, WhatTheOperatorSetSinceAFailedReadGoesWhateverItsValue)
{
    const screen::Field whole[] = {
        {.control = "Count", .oid = Oid(2), .codec = Codec::Integer, .write = true, .blank = "0"},
        {.control = "Force", .oid = Oid(5), .codec = Codec::ItemIndex, .write = true, .values = States},
    };
    screen::FieldScreen fields(form, whole);
    fields.SendEveryField();
    SilenceDevice();
    bool read = true;
    platform::ui::RunHandler([&] { read = fields.Read({}, "Get failed!"); });
    ASSERT_FALSE(read);
    ASSERT_EQ(At<QLineEdit>("Count").text(), "0");
    ASSERT_EQ(At<QComboBox>("Force").currentIndex(), 0);

    auto apply = [&] {
        user.Clear();
        std::vector<SSnmpOidTypeValue> items;
        platform::ui::RunHandler([&] { items = fields.ApplyItems(); });
        return items;
    };
    EXPECT_TRUE(apply().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get failed!"});

    At<QLineEdit>("Count").clear();
    At<QLineEdit>("Count").setText("0");
    EXPECT_TRUE(apply().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get failed!"});

    At<QComboBox>("Force").setCurrentIndex(0);
    emit At<QComboBox>("Force").activated(0);
    const auto items = apply();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(ElementOf(items, 0).ValueText, "0");
    EXPECT_EQ(ElementOf(items, 1).ValueText, "0");
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

// After a read of another row failed, the operator's choice of the value the last whole read
// showed (another row's) is theirs and goes out; a field they left alone does not.
TEST_F(FieldTableTest, AChoiceEqualToAnEarlierRowsValueGoesAfterAFailedRead)
{
    screen::FieldScreen fields(form, Fields);
    ASSERT_TRUE(fields.Read());
    SilenceDevice();
    platform::ui::RunHandler([&] { EXPECT_FALSE(fields.Read()); });
    const int shown = At<QComboBox>("Force").currentIndex();
    At<QComboBox>("Force").setCurrentIndex(shown);
    emit At<QComboBox>("Force").activated(shown);
    std::vector<SSnmpOidTypeValue> items;
    platform::ui::RunHandler([&] { items = fields.ChangedItems(); });
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(FirstOf(items).OidText, Oid(5));
    EXPECT_EQ(FirstOf(items).ValueText, "3");
}

TEST_F(FieldTableTest, ARuleCheckShowsItsMessageOrLetsTheRuleShowItsOwn)
{
    const screen::Field none[] = {{.control = "Count", .oid = Oid(2), .codec = Codec::Integer, .write = true}};
    const screen::Check checks[] = {
        {.kind = screen::CheckKind::Rule, .control = "Name", .message = "name not digits",
         .rule = [](const QString& text) { return text.toStdString().find_first_not_of("0123456789") == std::string::npos; }},
        {.kind = screen::CheckKind::Rule, .control = "Server", .message = {}, .rule = [](const QString& text) {
             if (text == "ok")
                 return true;
             platform::ui::ShowMessage("server says " + text);
             return false;
         }},
    };
    screen::FieldScreen fields(form, none, checks);
    struct Case {
        const char *name, *server;
        QString shown;  // "" when all pass
    };
    const Case cases[] = {{"1a", "x", "name not digits"}, {"12", "x", "server says x"}, {"12", "ok", ""}};
    for (const Case& c : cases) {
        user.Clear();
        At<QLineEdit>("Name").setText(c.name);
        At<QLineEdit>("Server").setText(c.server);
        EXPECT_EQ(fields.RunChecks(), c.shown.isEmpty()) << c.name;
        EXPECT_EQ(user.MessageTexts(), c.shown.isEmpty() ? QStringList() : QStringList({c.shown})) << c.name;
    }
}

// A screen that writes its whole state: both fields go although one changed, and also when
// none did; a field with a blank shows it before the read and keeps it when the read fails.
TEST_F(FieldTableTest, AScreenThatSendsEveryFieldAndAFieldBlankedBeforeEachRead)
{
    const screen::Field whole[] = {
        {.control = "Count", .oid = Oid(2), .codec = Codec::Integer, .write = true, .blank = "0"},
        {.control = "Limit", .oid = Oid(7), .codec = Codec::Gauge32, .write = true},
    };
    screen::FieldScreen fields(form, whole);
    fields.SendEveryField();
    ASSERT_TRUE(fields.Read());
    EXPECT_EQ(fields.ApplyItems().size(), 2u);
    At<QLineEdit>("Limit").setText("5");
    const auto items = fields.ApplyItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].ValueText, "7");
    EXPECT_EQ(items[1].ValueText, "5");

    SilenceDevice();
    EXPECT_FALSE(fields.Read());
    EXPECT_EQ(At<QLineEdit>("Count").text(), "0");
    EXPECT_EQ(At<QLineEdit>("Limit").text(), "5");
}

}  // namespace

namespace {

// A port's line objects (by line ifIndex) and its configuration row (by another index) in one
// read, and a write that goes to the row.
TEST_F(FieldTableTest, LineFieldsTakeTheLineAndRowFieldsTheRow)
{
    const std::string byLine = ".1.3.6.1.4.1." + PrivateMibRoot + ".99.11.";
    const std::string byRow = ".1.3.6.1.4.1." + PrivateMibRoot + ".99.12.";
    const screen::Field fields[] = {
        {.control = "Count", .oid = byLine, .index = screen::IndexKind::Line, .codec = Codec::Integer},
        {.control = "Rate", .oid = byRow, .index = screen::IndexKind::Row, .codec = Codec::Integer, .write = true},
    };
    agent->Mib().Set(devicesim::ParseOid(byLine + "6"), AsnValue::MakeInteger(61));
    agent->Mib().Set(devicesim::ParseOid(byRow + "48.54"), AsnValue::MakeInteger(4854));
    screen::FieldScreen screen{form, fields};
    const screen::RowIndex row{"48.54", "6"};
    EXPECT_EQ(screen.ReadOids(row), (std::vector<std::string>{byLine + "6", byRow + "48.54"}));
    ASSERT_TRUE(screen.Read(row));
    EXPECT_EQ(At<QLineEdit>("Count").text(), "61");
    EXPECT_EQ(At<QLineEdit>("Rate").text(), "4854");
    At<QLineEdit>("Rate").setText("1");
    const auto items = screen.ChangedItems(row);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].OidText, byRow + "48.54");
}

}  // namespace

namespace {

// Each showing of the form starts with nothing read. A showing whose read fails (or that reads
// nothing) sends no value an earlier showing read, only what the operator set since; a Refresh
// that fails after a whole read of the same showing still sends what that read showed.
TEST_F(FieldTableTest, EachShowingStartsWithNothingRead)
{
    const screen::Field whole[] = {
        {.control = "Count", .oid = Oid(2), .codec = Codec::Integer, .write = true},
        {.control = "Force", .oid = Oid(5), .codec = Codec::ItemIndex, .write = true, .values = States},
    };
    screen::FieldScreen fields(form, whole);
    fields.SendEveryField();
    const auto read = [&] {
        bool whole = false;
        platform::ui::RunHandler([&] { whole = fields.Read({}, "Get failed!"); });
        return whole;
    };
    const auto apply = [&] {
        user.Clear();
        std::vector<std::string> sent;
        platform::ui::RunHandler([&] {
            for (const auto& item : fields.ApplyItems())
                sent.push_back(item.OidText + "=" + item.ValueText);
        });
        return sent;
    };
    const std::vector<std::string> asRead = {Oid(2) + "=7", Oid(5) + "=3"};

    form.show();
    ASSERT_TRUE(read());
    form.hide();
    agent->Mib().Set(devicesim::ParseOid(Oid(2)), AsnValue::MakeInteger(1));
    form.show();
    SilenceDevice();
    ASSERT_FALSE(read());
    agent->SetFaults({});
    EXPECT_EQ(apply(), std::vector<std::string>{});
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get failed!"});
    // The operator's own choice of every field goes, the values shown chosen again.
    operator_acts::Type(At<QLineEdit>("Count"), "7");
    operator_acts::Choose(At<QComboBox>("Force"), 2);
    EXPECT_EQ(apply(), asRead);
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    form.hide();

    // A showing that reads nothing sends nothing either, with the failure of the last read.
    form.show();
    EXPECT_EQ(apply(), std::vector<std::string>{});
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get failed!"});
    form.hide();

    // A whole read of this showing, then a Refresh that fails: what the whole read showed.
    form.show();
    ASSERT_TRUE(read());
    SilenceDevice();
    ASSERT_FALSE(read());
    agent->SetFaults({});
    EXPECT_EQ(apply(), (std::vector<std::string>{Oid(2) + "=1", Oid(5) + "=3"}));
    form.hide();
}

// After a whole read, only the program's hide ends the showing: a form minimized and restored
// writes its row from that read, and one hidden and shown again, reading nothing, says the failure
// text of that (whole) read.
TEST_F(FieldTableTest, OnlyTheProgramsHideEndsTheShowing)
{
    const screen::Field row[] = {
        {.control = "Count", .oid = Oid(2), .codec = Codec::Integer, .write = true},
        {.control = "Force", .oid = Oid(5), .codec = Codec::ItemIndex, .write = true, .values = States},
    };
    const struct {
        const char* name;
        std::function<void(QWidget&)> away;
        std::function<void(QWidget&)> back;
        std::vector<std::string> sent;
        QStringList told;
    } cases[] = {
        {"minimized and restored", [](QWidget& w) { w.showMinimized(); }, [](QWidget& w) { w.showNormal(); },
         {Oid(2) + "=7", Oid(5) + "=3"}, {}},
        {"hidden and shown again", [](QWidget& w) { w.hide(); }, [](QWidget& w) { w.show(); }, {}, {"Get count failed!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen::FieldScreen fields(form, row);
        form.show();
        bool whole = false;
        platform::ui::RunHandler([&] { whole = fields.Read({}, "Get count failed!"); });
        ASSERT_TRUE(whole);
        c.away(form);
        c.back(form);
        user.Clear();
        std::vector<std::string> sent;
        platform::ui::RunHandler([&] {
            for (const auto& item : fields.RowItems({}))
                sent.push_back(item.OidText + "=" + item.ValueText);
        });
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(user.MessageTexts(), c.told);
        form.hide();
    }
}

// A screen never read (an add dialog's new row) writes the row it shows on every showing.
TEST_F(FieldTableTest, AScreenNeverReadKeepsItsRowFromShowingToShowing)
{
    const screen::Field row[] = {{.control = "Count", .oid = Oid(2), .codec = Codec::Integer, .write = true}};
    screen::FieldScreen fields(form, row);
    for (int showing = 0; showing < 2; ++showing) {
        form.show();
        At<QLineEdit>("Count").setText("4");
        std::vector<SSnmpOidTypeValue> items;
        EXPECT_TRUE(platform::ui::RunHandler([&] { items = fields.RowItems({}); }));
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(FirstOf(items).ValueText, "4");
        form.hide();
    }
}

// A check's number that a failed read left (a blank, no value of this showing) says the read's
// failure, not the conversion's; a text the operator typed still raises its conversion error.
TEST_F(FieldTableTest, ACheckOfWhatAFailedReadLeftSaysTheReadsFailure)
{
    const screen::Field blanked[] = {
        {.control = "Count", .oid = Oid(2), .codec = Codec::Integer, .write = true, .blank = ""},
    };
    const screen::Check checks[] = {
        {.kind = screen::CheckKind::Range, .control = "Count", .low = 0, .high = 9, .message = "Count's value is wrong"},
    };
    screen::FieldScreen fields(form, blanked, checks);
    const auto check = [&] {
        user.Clear();
        platform::ui::RunHandler([&] {
            if (fields.RunChecks())
                platform::ui::ShowMessage("passed");
        });
        return user.MessageTexts();
    };
    SilenceDevice();
    platform::ui::RunHandler([&] { fields.Read({}, "Get failed!"); });
    EXPECT_EQ(check(), QStringList{"Get failed!"});
    At<QLineEdit>("Count").setText("x");
    const QStringList typed = check();
    ASSERT_EQ(typed.size(), 1);
    EXPECT_TRUE(FirstOf(typed).contains("not a valid integer value")) << FirstOf(typed).toStdString();
    At<QLineEdit>("Count").setText("3");
    EXPECT_EQ(check(), QStringList{"passed"});
}

}  // namespace
