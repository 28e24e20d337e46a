#pragma once
// What every screen on the field-table road promises, checked over every such screen from its
// own field table: a scalar screen reads with one GET of its objects in table order, keeps its
// controls and shows its failure message when the device is silent, sends a field the operator
// changed alone as one item of the field's type and never a field the operator left alone, and
// names every field by a buddy label; a table screen walks its columns in order. On both, each
// push button, clicked, does what the handler of its name (its objectName and "Click") does, and
// a button without one closes the dialog as its exit button or does nothing. A screen's
// own test file keeps only its own cases. The suites' tests are compiled once into each dialog
// test executable (snmp_ui/contract/ScreenContractTests.cpp); any of its files lists screens and instantiates the
// suites with ContractCaseName under a prefix of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/Time.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/FieldTable.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"
#include "tests/snmp_ui/ButtonProbe.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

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
    // Makes the dialog that a button of the screen opens, installed as its global instance as the
    // form list does, so that the button's handler shows it.
    template <typename Opened>
    void Opens(Opened*& global)
    {
        opened_.push_back(std::make_shared<GlobalDialog<Opened>>(global));
    }

protected:
    std::function<QWidget&()> form;
    std::function<screen::FieldScreen&()> fieldScreen;
    std::function<void()> refresh;
    std::function<void()> apply;

private:
    std::vector<std::shared_ptr<void>> opened_;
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
    // A screen whose Refresh uses the agent as it is, without a connection check of its own.
    bool refreshChecksConnection = true;
};

inline void PrintTo(const ScalarCase& screen, std::ostream* out) { *out << screen.name; }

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

inline void PrintTo(const TableCase& screen, std::ostream* out) { *out << screen.name; }

template <typename Dialog>
std::shared_ptr<QWidget> OpenTable(Dialog*& global)
{
    auto dialog = std::make_shared<GlobalDialog<Dialog>>(global);
    return std::shared_ptr<QWidget>(dialog, dialog->get());
}

// A table dialog made with the dialogs its buttons open, each installed as its global instance
// as the form list does, so that the buttons' handlers show them.
template <typename Dialog, typename... Opened>
std::shared_ptr<QWidget> OpenTableWith(Dialog*& global, Opened*&... opened)
{
    struct Forms {
        std::vector<std::shared_ptr<void>> opened;
        std::unique_ptr<GlobalDialog<Dialog>> dialog;
    };
    auto forms = std::make_shared<Forms>();
    (forms->opened.push_back(std::make_shared<GlobalDialog<Opened>>(opened)), ...);
    forms->dialog = std::make_unique<GlobalDialog<Dialog>>(global);
    return std::shared_ptr<QWidget>(forms, forms->dialog->get());
}

// A table the device starts empty: the device is given the row `rowStatusOid` first.
template <typename Dialog, typename... Opened>
std::shared_ptr<QWidget> OpenTableWithRow(Dialog*& global, const std::string& rowStatusOid, Opened*&... opened)
{
    screen::BeginDeviceHandler();
    screen::CreateAndGo(rowStatusOid, {});
    return OpenTableWith(global, opened...);
}

inline std::vector<std::string> Names(const devicesim::ReceivedRequest& request)
{
    std::vector<std::string> names;
    for (const auto& binding : request.bindings)
        names.push_back(OidToText(binding.name));
    return names;
}

inline std::string Resolved(const std::string& oid)
{
    // The device answers with the OID as it is, without empty components.
    return OidToText(devicesim::ParseOid(oid));
}

// Changes a control as an operator would, to a value its codec can send.
inline void ChangeAlone(QWidget& control, Codec codec)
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

// The test name of a case: its own name.
inline std::string ContractCaseName(const auto& info) { return std::string(info.param.name); }

