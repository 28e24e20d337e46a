// The screen contract's tests, compiled once into each dialog test executable; the area's files
// instantiate them over their screens.

#include "tests/snmp_ui/ScreenContract.h"

// An executable whose screens are all of one kind instantiates one suite only.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ScalarScreenContract);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TableScreenContract);

namespace {

// Gives the ASN.1 type that a field's SET binding must carry. The four integer-like codecs,
// Scaled1000 and Captions among them, travel as Integer; any codec not named, Text included, falls
// to OctetString.
uint8_t ItemType(Codec codec)
{
    switch (codec) {
    case Codec::Integer:
    case Codec::Scaled1000:
    case Codec::ItemIndex:
    case Codec::Captions:
        return snmp::asn::Integer;
    case Codec::Gauge32:
        return snmp::asn::Gauge32;
    case Codec::IpAddress:
        return snmp::asn::IpAddress;
    default:
        return snmp::asn::OctetString;
    }
}

}  // namespace

// Refresh must raise no message, and its last GetRequest must name exactly the screen's read OIDs
// for the parameter's row, resolved and in the same order.
TEST_P(ScalarScreenContract, RefreshIsOneGetOfTheTablesObjectsInOrder)
{
    screen_->Refresh();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    std::vector<std::string> expected;
    for (const std::string& oid : screen_->Screen().ReadOids(GetParam().row))
        expected.push_back(Resolved(oid));
    // The screen's GET is the refresh's last; a table walked after it may follow.
    const auto log = agent->Log();
    const auto last = std::find_if(log.rbegin(), log.rend(),
                                   [](const auto& request) { return request.pduType == snmp::pdu::GetRequest; });
    ASSERT_NE(last, log.rend());
    EXPECT_EQ(Names(*last), expected);
}

TEST_P(ScalarScreenContract, ASilentDeviceShowsTheFailureMessageAndKeepsTheControls)
{
    Open();
    // The states are captured in field order, so the running position in the later loop indexes
    // the matching entry.
    std::vector<QString> before;
    for (const screen::Field& field : screen_->Screen().Fields())
        before.push_back(screen::ControlState(*screen_->Screen().Control(field.control)));
    SilenceDevice();
    screen_->Refresh();
    // A screen whose failed read shows only its failure state names no message of its own.
    QStringList expected;
    // Messages come in this order: connection loss, if the screen checks the connection on
    // refresh, then the screen's own read-failure text, if it has one. When both are absent the
    // expected list is empty.
    if (GetParam().refreshChecksConnection)
        expected << "Connection lost!";
    if (!GetParam().readFailure.isEmpty())
        expected << GetParam().readFailure;
    EXPECT_EQ(user.MessageTexts(), expected);
    size_t position = 0;
    for (const screen::Field& field : screen_->Screen().Fields()) {
        // A control the screen empties on a failed read is a case of its own.
        if (field.codec != Codec::Custom) {
            // A field that declares a blank value must show it after the failed read; every other
            // field must keep the state captured before the device went silent.
            EXPECT_EQ(screen::ControlState(*screen_->Screen().Control(field.control)),
                      field.blank != nullptr ? QString::fromLatin1(field.blank) : before[position])
                << field.control;
        }
        // The position also advances for Custom fields, so it stays aligned with the captured
        // states.
        ++position;
    }
}

// Each writable field that is not Custom is changed on its own after an Open, and Apply must then
// send exactly one SET.
TEST_P(ScalarScreenContract, EachWrittenFieldChangedAloneTravelsAsOneItemOfItsType)
{
    for (const screen::Field& field : screen_->Screen().Fields()) {
        if (!field.write || field.codec == Codec::Custom)
            continue;
        Open();
        (GetParam().change ? GetParam().change : ChangeAlone)(*screen_->Screen().Control(field.control), field.codec);
        screen_->Apply();
        const auto sets = ScreenSets();
        ASSERT_EQ(sets.size(), 1u) << field.control;
        // A screen that sends every field sends them all, the changed one among them.
        ASSERT_EQ(sets[0].bindings.size(), screen_->Screen().SendsEveryField() ? WrittenFields() : 1u)
            << field.control;
        // The expected OID is the field's base OID plus the parameter's row or line suffix, or
        // with nothing appended for an unindexed field.
        const std::string oid = Resolved(field.oid + (field.index == screen::IndexKind::Row    ? GetParam().row.row
                                                      : field.index == screen::IndexKind::Line ? GetParam().row.line
                                                                                               : std::string()));
        const auto sent = std::find_if(sets[0].bindings.begin(), sets[0].bindings.end(),
                                       [&oid](const auto& binding) { return OidToText(binding.name) == oid; });
        ASSERT_NE(sent, sets[0].bindings.end()) << field.control;
        // The binding found for that OID must carry the type that ItemType derives from the
        // field's codec.
        EXPECT_EQ(sent->value.type, ItemType(field.codec)) << field.control;
    }
}

// Every writable, unindexed text field is given a device value that is not UTF-8, and the screen
// is then applied without any change.
TEST_P(ScalarScreenContract, ADeviceTextThatIsNotUtf8IsNeverSentBackWhenLeftAlone)
{
    for (const screen::Field& field : screen_->Screen().Fields())
        if (field.write && field.codec == Codec::Text && field.index == screen::IndexKind::None)
            agent->Mib().Set(devicesim::ParseOid(field.oid), snmp::AsnValue::MakeOctets("caf\xE9"));
    if (WrittenFields() == 0)
        GTEST_SKIP() << "the screen writes no field";
    Open();
    screen_->Apply();
    // A screen that sends every field must send one SET holding all written fields and must not
    // report that nothing changed.
    if (screen_->Screen().SendsEveryField()) {
        // Its whole state goes, untouched fields included.
        ASSERT_EQ(ScreenSets().size(), 1u);
        EXPECT_EQ(ScreenSets()[0].bindings.size(), WrittenFields());
        EXPECT_EQ(user.MessageTexts().count(GetParam().nothingChanged), 0);
        return;
    }
    // Any other screen must send no SET and must report the nothing-changed message exactly once.
    EXPECT_TRUE(ScreenSets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList({GetParam().nothingChanged}));
}

TEST_P(ScalarScreenContract, EveryFieldHasItsControlAndABuddyLabel)
{
    const QList<QLabel*> labels = screen_->Form().findChildren<QLabel*>();
    for (const screen::Field& field : screen_->Screen().Fields()) {
        QWidget* control = screen_->Screen().Control(field.control);
        ASSERT_NE(control, nullptr) << field.control;
        // The labels are collected once; each field's control must exist and be the buddy of at
        // least one of them.
        const bool named = std::any_of(labels.begin(), labels.end(),
                                       [control](const QLabel* label) { return label->buddy() == control; });
        EXPECT_TRUE(named) << field.control << " has no buddy label";
    }
}

TEST_P(ScalarScreenContract, EachButtonReachesTheHandlerOfItsName)
{
    // The probe gets a factory that drops the old screen, selects the parameter's device (KWO_L_DC
    // when none is given) and opens a fresh screen, so each button is tried on a new form.
    ButtonProbe(agent, user).EachButtonReachesTheHandlerOfItsName([this]() -> QWidget& {
        screen_.reset();
        UseDevice(GetParam().device != nullptr ? GetParam().device : "KWO_L_DC");
        screen_ = GetParam().open();
        Open();
        return screen_->Form();
    });
}

TEST_P(TableScreenContract, ShowingWalksTheColumnsInOrder)
{
    // The log is cleared so that the first GetNextRequest found below belongs to this show.
    agent->ClearLog();
    GetParam().show(*form_);
    const screen::TableSpec& table = GetParam().table();
    std::vector<std::string> expected;
    // Each expected name is the entry OID with one column number appended, in the table's column
    // order.
    for (int32_t column : table.columns)
        expected.push_back(Resolved(table.entryOid + std::to_string(column)));
    const auto log = agent->Log();
    const devicesim::ReceivedRequest* first = nullptr;
    for (const auto& request : log)
        if (request.pduType == snmp::pdu::GetNextRequest) {
            first = &request;
            break;
        }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Names(*first), expected);
    ASSERT_NE(List(), nullptr);
    // The answering device must yield at least one row.
    EXPECT_GT(List()->topLevelItemCount(), 0);
}

TEST_P(TableScreenContract, ASilentDeviceLeavesAnEmptyListAndNoMessageOfItsOwn)
{
    GetParam().show(*form_);
    // The first show runs against an answering device, and clearing the messages afterwards means
    // only the silent show's messages are checked.
    user.Clear();
    SilenceDevice();
    GetParam().show(*form_);
    // The silent show must give exactly the connection-lost message and an empty list.
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!"}));
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->topLevelItemCount(), 0);
}

TEST_P(TableScreenContract, EachButtonReachesTheHandlerOfItsName)
{
    ButtonProbe(agent, user).EachButtonReachesTheHandlerOfItsName([this]() -> QWidget& {
        form_.reset();
        UseDevice(GetParam().device != nullptr ? GetParam().device : "KWO_L_DC");
        // A parameter can seed the simulated MIB before its form opens.
        if (GetParam().prepare)
            GetParam().prepare(agent->Mib());
        form_ = GetParam().open();
        GetParam().show(*form_);
        return *form_;
    });
}
