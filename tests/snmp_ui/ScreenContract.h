#pragma once
// What every screen on the field-table road promises, checked over every such screen from its
// own field table: a scalar screen reads with one GET of its objects in table order, keeps its
// controls and shows its failure message when the device is silent, sends a field the operator
// changed alone as one item of the field's type and never a field the operator left alone, and
// names every field by a buddy label; a table screen walks its columns in order. A screen's
// own test file keeps only its own cases. An area's test folder lists its screens and
// instantiates the two suites with ContractCaseName.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "snmp/SharedOids.h"
#include "snmp/ui/FieldTable.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

using screen::Codec;

// One scalar screen: its dialog made and installed, its field screen, its two handlers. The
// handlers are held as functions, not as virtual functions: in an area that lists no scalar
// screen, no class would override them and the compiler takes their calls for unreachable.
struct ScalarScreen {
    virtual ~ScalarScreen() = default;
    QWidget& Form() { return form(); }
    screen::FieldScreen& Screen() { return fieldScreen(); }
    void Refresh() { refresh(); }
    void Apply()
    {
        if (apply)
            apply();
    }

protected:
    std::function<QWidget&()> form;
    std::function<screen::FieldScreen&()> fieldScreen;
    std::function<void()> refresh;
    std::function<void()> apply;
};

struct ScalarCase {
    const char* name;
    std::function<std::unique_ptr<ScalarScreen>()> open;
    QString readFailure;  // empty: a failed read shows no message of the screen's own
    screen::RowIndex row;  // the row of the Row fields and the line of the Line fields
    const char* device = nullptr;  // the model whose objects the screen shows, when not the default
    // A screen that holds a DSL line down around Apply names the line's ifIndex: the
    // ifAdminStatus SETs of the line are not the screen's own items.
    std::string heldDownLine = {};
    QString nothingChanged = "Nothing changed.";
    // Changes a written control as an operator would, to a value the screen's checks pass;
    // by default ChangeAlone below.
    std::function<void(QWidget& control, screen::Codec codec)> change = {};
};

void PrintTo(const ScalarCase& screen, std::ostream* out) { *out << screen.name; }

template <typename Dialog>
struct ScalarDialog : ScalarScreen {
    ScalarDialog(Dialog*& global, void (Dialog::*refreshHandler)(), void (Dialog::*applyHandler)())
        : dialog(global)
    {
        form = [this]() -> QWidget& { return *dialog; };
        fieldScreen = [this]() -> screen::FieldScreen& { return dialog->Screen(); };
        refresh = [this, refreshHandler] { ((*dialog).*refreshHandler)(); };
        if (applyHandler != nullptr)
            apply = [this, applyHandler] { ((*dialog).*applyHandler)(); };
    }

    GlobalDialog<Dialog> dialog;
};


// One table screen: its dialog made and installed, the walk it makes, its show handler.
struct TableCase {
    const char* name;
    std::function<std::shared_ptr<QWidget>()> open;
    std::function<const screen::TableSpec&()> table;
    std::function<void(QWidget&)> show;
    const char* device = nullptr;  // the model whose table the screen shows, when not the default
    std::function<void(devicesim::MibStore&)> prepare = {};  // rows for a table that starts empty
};

void PrintTo(const TableCase& screen, std::ostream* out) { *out << screen.name; }

template <typename Dialog>
std::shared_ptr<QWidget> OpenTable(Dialog*& global)
{
    auto dialog = std::make_shared<GlobalDialog<Dialog>>(global);
    return std::shared_ptr<QWidget>(dialog, dialog->get());
}

// A table the device starts empty: the device is given the row `rowStatusOid` first.
template <typename Dialog>
std::shared_ptr<QWidget> OpenTableWithRow(Dialog*& global, const std::string& rowStatusOid)
{
    screen::BeginDeviceHandler();
    screen::CreateAndGo(rowStatusOid, {});
    return OpenTable(global);
}


std::vector<std::string> Names(const devicesim::ReceivedRequest& request)
{
    std::vector<std::string> names;
    for (const auto& binding : request.bindings)
        names.push_back(OidToText(binding.name));
    return names;
}

std::string Resolved(const std::string& oid)
{
    // The device answers with the OID as it is, without empty components.
    return OidToText(devicesim::ParseOid(oid));
}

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

// Changes a control as an operator would, to a value its codec can send.
void ChangeAlone(QWidget& control, Codec codec)
{
    if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
    } else if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        if (codec == Codec::IpAddress)
            edit->setText(edit->text() == "10.0.0.1" ? "10.0.0.2" : "10.0.0.1");
        else if (codec == Codec::Text || codec == Codec::RawOctets)
            edit->setText(edit->text().left(20) + "x");
        else
            edit->setText(edit->text() == "1" ? "2" : "1");
    }
}

class ScalarScreenContract : public DeviceDialogTest, public ::testing::WithParamInterface<ScalarCase> {
protected:
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        if (GetParam().device != nullptr)
            UseDevice(GetParam().device);
        screen_ = GetParam().open();
    }
    void TearDown() override
    {
        screen_.reset();
        DeviceDialogTest::TearDown();
    }
    void Open()
    {
        screen_->Refresh();
        agent->ClearLog();
        user.Clear();
    }
    // The SETs of the screen's own items.
    std::vector<devicesim::ReceivedRequest> ScreenSets() const
    {
        if (GetParam().heldDownLine.empty())
            return Sets();
        const std::string admin = Resolved(IfAdminStatusOid + GetParam().heldDownLine);
        std::vector<devicesim::ReceivedRequest> sets;
        for (const auto& request : Sets()) {
            const bool lineOnly = std::all_of(request.bindings.begin(), request.bindings.end(),
                                              [&admin](const auto& b) { return OidToText(b.name) == admin; });
            if (!lineOnly)
                sets.push_back(request);
        }
        return sets;
    }
    size_t WrittenFields()
    {
        const auto fields = screen_->Screen().Fields();
        return static_cast<size_t>(std::count_if(fields.begin(), fields.end(), [](const auto& f) { return f.write; }));
    }
    std::unique_ptr<ScalarScreen> screen_;
};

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
    std::vector<QString> before;
    for (const screen::Field& field : screen_->Screen().Fields())
        before.push_back(screen::ControlState(*screen_->Screen().Control(field.control)));
    SilenceDevice();
    screen_->Refresh();
    // A screen whose failed read shows only its failure state names no message of its own.
    QStringList expected = {"Connection lost!"};
    if (!GetParam().readFailure.isEmpty())
        expected << GetParam().readFailure;
    EXPECT_EQ(user.MessageTexts(), expected);
    size_t position = 0;
    for (const screen::Field& field : screen_->Screen().Fields()) {
        // A control the screen empties on a failed read is the Part's own case.
        if (field.codec != Codec::Custom) {
            EXPECT_EQ(screen::ControlState(*screen_->Screen().Control(field.control)),
                      field.blank != nullptr ? QString::fromLatin1(field.blank) : before[position])
                << field.control;
        }
        ++position;
    }
}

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
        const std::string oid = Resolved(field.oid + (field.index == screen::IndexKind::Row    ? GetParam().row.row
                                                      : field.index == screen::IndexKind::Line ? GetParam().row.line
                                                                                               : std::string()));
        const auto sent = std::find_if(sets[0].bindings.begin(), sets[0].bindings.end(),
                                       [&oid](const auto& binding) { return OidToText(binding.name) == oid; });
        ASSERT_NE(sent, sets[0].bindings.end()) << field.control;
        EXPECT_EQ(sent->value.type, ItemType(field.codec)) << field.control;
    }
}

TEST_P(ScalarScreenContract, ADeviceTextThatIsNotUtf8IsNeverSentBackWhenLeftAlone)
{
    for (const screen::Field& field : screen_->Screen().Fields())
        if (field.write && field.codec == Codec::Text && field.index == screen::IndexKind::None)
            agent->Mib().Set(devicesim::ParseOid(field.oid), snmp::AsnValue::MakeOctets("caf\xE9"));
    if (WrittenFields() == 0)
        GTEST_SKIP() << "the screen writes no field";
    Open();
    screen_->Apply();
    if (screen_->Screen().SendsEveryField()) {
        // Its whole state goes, untouched fields included.
        ASSERT_EQ(ScreenSets().size(), 1u);
        EXPECT_EQ(ScreenSets()[0].bindings.size(), WrittenFields());
        EXPECT_EQ(user.MessageTexts().count(GetParam().nothingChanged), 0);
        return;
    }
    EXPECT_TRUE(ScreenSets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList({GetParam().nothingChanged}));
}

TEST_P(ScalarScreenContract, EveryFieldHasItsControlAndABuddyLabel)
{
    const QList<QLabel*> labels = screen_->Form().findChildren<QLabel*>();
    for (const screen::Field& field : screen_->Screen().Fields()) {
        QWidget* control = screen_->Screen().Control(field.control);
        ASSERT_NE(control, nullptr) << field.control;
        const bool named = std::any_of(labels.begin(), labels.end(),
                                       [control](const QLabel* label) { return label->buddy() == control; });
        EXPECT_TRUE(named) << field.control << " has no buddy label";
    }
}



class TableScreenContract : public DeviceDialogTest, public ::testing::WithParamInterface<TableCase> {
protected:
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        if (GetParam().device != nullptr)
            UseDevice(GetParam().device);
        if (GetParam().prepare)
            GetParam().prepare(agent->Mib());
        form_ = GetParam().open();
    }
    void TearDown() override
    {
        form_.reset();
        DeviceDialogTest::TearDown();
    }
    QTreeWidget* List() { return Find<QTreeWidget>(*form_, GetParam().table().list); }
    std::shared_ptr<QWidget> form_;
};

TEST_P(TableScreenContract, ShowingWalksTheColumnsInOrder)
{
    agent->ClearLog();
    GetParam().show(*form_);
    const screen::TableSpec& table = GetParam().table();
    std::vector<std::string> expected;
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
    EXPECT_GT(List()->topLevelItemCount(), 0);
}

TEST_P(TableScreenContract, ASilentDeviceLeavesAnEmptyListAndNoMessageOfItsOwn)
{
    GetParam().show(*form_);
    user.Clear();
    SilenceDevice();
    GetParam().show(*form_);
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!"}));
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->topLevelItemCount(), 0);
}

// The test name of a case: its own name.
inline std::string ContractCaseName(const auto& info) { return std::string(info.param.name); }

}  // namespace
