/*
 * Reads and sets the per-port enable state of four trap kinds, and holds controls for two
 * device-wide traps. The visible sentence row writes one kind over a port range through WriteRange
 * and then refreshes the list. RefreshBtn2Click fills that list block by block, one row per port,
 * with enable or disable per kind. A hidden grid repeats the per-kind range writes and shows one
 * status text per group through RefreshBtnClick. RefillPorts keeps all ten port lists in step with
 * the device's port count. A combo index plus one is the value written: 1 for enable, 2 for
 * disable.
 */
#include "dialogs/alarm/TrapsConfigurationDlg.h"

#include <array>
#include <vector>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/common/PortChoice.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/RowRoad.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

// The port objects end in "." and get a port suffix from KindOid. The bridge-binding and
// authentication objects are complete and are used as they stand.
const std::string IfLinkUpDownTrapEnableOid = IfXEntryOid + "14.";
const std::string AtucInitFailureTrapEnableOid = AdslLineAlarmConfProfileEntryOid + "11.";
const std::string OperateStateTrapEnableOid = screen::PrivateOid(".2.3.1.1.");
const std::string PowerManagementTrapEnableOid = screen::PrivateOid(".2.3.1.2.");
const std::string BridgeBindingTrapEnableOid = screen::PrivateOid(".3.14.1.0");
const std::string SnmpEnableAuthenTrapsOid = ".1.3.6.1.2.1.11.30.0";

// Starts null; nothing in this file assigns it.
TTrapsConfigurationDialog* TrapsConfigurationDialog = nullptr;

namespace traps_configuration {

// Kinds 0 to 3 follow the KindCaptions order, the KindOid cases and list view columns 1 to 4.
constexpr int KindCount = 4;
// Used when PortCount() is zero or negative.
constexpr int DefaultPortCount = 48;
const QStringList KindCaptions{"LinkUp/LinkDown", "Initial failure", "Operate state change", "Power management"};
// Index plus one is the written value: "enable" becomes 1 and "disable" becomes 2, the same
// mapping EnableText reverses.
const QStringList StatusCaptions{"enable", "disable"};
const QString ReversedRange = "End port's value can't be smaller than Start port's value";

// The object of trap kind `kind` for port `port` counted from 0.
std::string KindOid(int kind, int port)
{
    // Link traps are addressed by interface index; the other kinds by the key of the 1-based port.
    // Any kind other than 0, 1 or 2 falls to power management.
    switch (kind) {
    case 0:
        return IfLinkUpDownTrapEnableOid + PortIfIndexText(port);
    case 1:
        return AtucInitFailureTrapEnableOid + PortKeyOidText(port + 1);
    case 2:
        return OperateStateTrapEnableOid + PortKeyOidText(port + 1);
    default:
        return PowerManagementTrapEnableOid + PortKeyOidText(port + 1);
    }
}

std::string EnableText(const std::string& value)
{
    // Any other value, empty included, leaves the list cell blank.
    return value == "1" ? "enable" : value == "2" ? "disable" : "";
}

}  // namespace traps_configuration

// Blocks times block size gives the number of port rows: 24 for the first four models, 16 for the
// next two, 48 for any other.
TrapBlockLayout TrapBlocksOf(const std::string& model)
{
    if (model == "KWO_M_DC" || model == "KWO_M_AC" || model == "KWO_VOVE_M_DC" || model == "KWO_VOVE_M_AC")
        return {6, 4};
    if (model == "KWO_S_DC" || model == "KWO_S_AC")
        return {4, 4};
    return {8, 6};
}

TTrapsConfigurationDialog::TTrapsConfigurationDialog(QWidget* parent)
    : TDeviceDialog(parent, "TrapsConfigurationDialog", "Traps Configuration Dialog")
{
    using namespace traps_configuration;
    // The selected index is the kind passed to WriteRange.
    TrapKindComboBox = AddCombo("TrapKindComboBox", KindCaptions);
    // A change of the start port copies it to the end port.
    FromPortComboBox = AddCombo("FromPortComboBox", {}, [this] { FromPortComboBoxChange(); });
    ToPortComboBox = AddCombo("ToPortComboBox", {});
    TrapStatusComboBox = AddCombo("TrapStatusComboBox", StatusCaptions);
    ModifyBtn = AddButton("ModifyBtn", "&Modify", [this] { ModifyBtnClick(); });
    // Column 0 holds the port name, then one column per kind in kind order.
    TrapConfigurationListView = screen::NewListView(
        this, "TrapConfigurationListView",
        {{"", 75}, {"LinkUp/LinkDown", 115}, {"Initial failure", 115}, {"Operate state change", 140}, {"Power management", 120}});
    RefreshBtn2 = AddButton("RefreshBtn2", "&Refresh", [this] { RefreshBtn2Click(); });
    CancelBtn = AddExitButton();
    // The bar shows only while RefreshBtn2Click runs.
    TrapConfigurationProgressBar = new QProgressBar(this);
    TrapConfigurationProgressBar->setObjectName("TrapConfigurationProgressBar");
    TrapConfigurationProgressBar->setRange(0, 100);
    TrapConfigurationProgressBar->setTextVisible(false);
    TrapConfigurationProgressBar->hide();

    // The row reads as a sentence: "Set <kind> trap from <port> to <port> to <status>", followed
    // by Modify.
    auto* sentence = new QGroupBox(this);
    auto* row = new QHBoxLayout(sentence);
    row->addWidget(screen::BuddyLabel(sentence, "Set ", TrapKindComboBox));
    row->addWidget(TrapKindComboBox);
    row->addWidget(screen::BuddyLabel(sentence, "trap from", FromPortComboBox));
    row->addWidget(FromPortComboBox);
    row->addWidget(screen::BuddyLabel(sentence, "to", ToPortComboBox));
    row->addWidget(ToPortComboBox);
    row->addWidget(screen::BuddyLabel(sentence, "to", TrapStatusComboBox));
    row->addWidget(TrapStatusComboBox);
    row->addWidget(ModifyBtn);
    for (QComboBox* ports : {FromPortComboBox, ToPortComboBox})
        ports->setMaxVisibleItems(25);

    // The second layout: built, never shown. Its lists are filled like the visible ones, so that
    // every handler addresses a port that exists.
    HiddenGroups = new QWidget(this);
    HiddenGroups->setObjectName("HiddenGroups");
    auto* grid = new QGridLayout(HiddenGroups);
    // NextBtn gets no handler and stays disabled.
    RefreshBtn = AddButton("RefreshBtn", "Refresh", [this] { RefreshBtnClick(); });
    NextBtn = AddButton("NextBtn", "&Next Page", {});
    NextBtn->setEnabled(false);
    int line = 0;
    // The combos and edit are handed back through reference parameters, which is how the members
    // get assigned. The line counter shared by both groups' lambdas puts each group on the next
    // grid row.
    const auto portGroup = [&](const char* caption, const char* from, const char* to, const char* value, const char* edit,
                               const char* button, const QString& buttonCaption, std::function<void()> apply,
                               std::function<void()> fromChange, QComboBox*& fromCombo, QComboBox*& toCombo,
                               QComboBox*& valueCombo, QLineEdit*& status) {
        fromCombo = AddCombo(from, {}, std::move(fromChange));
        toCombo = AddCombo(to, {});
        valueCombo = AddCombo(value, StatusCaptions);
        status = screen::NewEdit(HiddenGroups, edit, true);
        QPushButton* applyBtn = AddButton(button, buttonCaption, std::move(apply));
        grid->addWidget(new QLabel(caption, HiddenGroups), line, 0);
        grid->addWidget(screen::BuddyLabel(HiddenGroups, "From : ", fromCombo), line, 1);
        grid->addWidget(fromCombo, line, 2);
        grid->addWidget(screen::BuddyLabel(HiddenGroups, "to :", toCombo), line, 3);
        grid->addWidget(toCombo, line, 4);
        grid->addWidget(valueCombo, line, 5);
        grid->addWidget(applyBtn, line, 6);
        grid->addWidget(screen::BuddyLabel(HiddenGroups, "Get From port's Trap status :", status), line, 7);
        grid->addWidget(status, line, 8);
        ++line;
    };
    // Each group's apply handler writes the same kind number as the group's position here: 0, 1,
    // 2, 3.
    portGroup("Set LinkUp/LinkDown Trap :", "TrapConfigurationComboBox5", "ComboBox1", "TrapConfigurationComboBox1",
              "TrapConfigurationEdit1", "TrapConfigurationButton1", "&Apply", [this] { TrapConfigurationButton1Click(); },
              [this] { TrapConfigurationComboBox5Change(); }, TrapConfigurationComboBox5, ComboBox1,
              TrapConfigurationComboBox1, TrapConfigurationEdit1);
    portGroup("Set Initial failure Trap : ", "TrapConfigurationComboBox6", "ComboBox2", "TrapConfigurationComboBox2",
              "TrapConfigurationEdit2", "TrapConfigurationButton2", "A&pply", [this] { TrapConfigurationButton2Click(); },
              [this] { TrapConfigurationComboBox6Change(); }, TrapConfigurationComboBox6, ComboBox2,
              TrapConfigurationComboBox2, TrapConfigurationEdit2);
    portGroup("Set Operate State Change Trap :", "TrapConfiguration2ComboBox1", "ComboBox3", "TrapConfiguration2ComboBox2",
              "TrapConfiguration2Edit1", "TrapConfiguration2Apply1Btn", "&Apply",
              [this] { TrapConfiguration2Apply1BtnClick(); }, [this] { TrapConfiguration2ComboBox1Change(); },
              TrapConfiguration2ComboBox1, ComboBox3, TrapConfiguration2ComboBox2, TrapConfiguration2Edit1);
    portGroup("Set Power Management Trap :", "TrapConfiguration2ComboBox3", "ComboBox4", "TrapConfiguration2ComboBox4",
              "TrapConfiguration2Edit2", "TrapConfiguration2Apply2Btn", "A&pply",
              [this] { TrapConfiguration2Apply2BtnClick(); }, [this] { TrapConfiguration2ComboBox3Change(); },
              TrapConfiguration2ComboBox3, ComboBox4, TrapConfiguration2ComboBox4, TrapConfiguration2Edit2);
    // Every widget of a device-wide group starts disabled, and its controls go in columns 5, 6 and
    // 8 only.
    const auto deviceGroup = [&](const char* caption, const char* value, const char* edit, const char* button,
                                 const QString& buttonCaption, std::function<void()> apply, QComboBox*& valueCombo,
                                 QLineEdit*& status) {
        valueCombo = AddCombo(value, StatusCaptions);
        status = screen::NewEdit(HiddenGroups, edit, true);
        QPushButton* applyBtn = AddButton(button, buttonCaption, std::move(apply));
        auto* label = new QLabel(caption, HiddenGroups);
        for (QWidget* widget : std::initializer_list<QWidget*>{label, valueCombo, applyBtn, status})
            widget->setEnabled(false);
        grid->addWidget(label, line, 0);
        grid->addWidget(valueCombo, line, 5);
        grid->addWidget(applyBtn, line, 6);
        grid->addWidget(status, line, 8);
        ++line;
    };
    deviceGroup("Set Authentication failure Trap : ", "TrapConfigurationComboBox3", "TrapConfigurationEdit3",
                "TrapConfigurationButton3", "App&ly", [this] { TrapConfigurationButton3Click(); },
                TrapConfigurationComboBox3, TrapConfigurationEdit3);
    deviceGroup("Set Bridge Binding Status changed Trap : ", "TrapConfigurationComboBox4", "TrapConfigurationEdit4",
                "TrapConfigurationButton4", "Appl&y", [this] { TrapConfigurationButton4Click(); },
                TrapConfigurationComboBox4, TrapConfigurationEdit4);
    grid->addWidget(RefreshBtn, line, 0);
    grid->addWidget(NextBtn, line, 1);
    HiddenGroups->hide();
    // This call must come after every group is built, since RefillPorts touches all ten port
    // lists.
    RefillPorts();

    auto* content = new QVBoxLayout;
    content->addWidget(sentence);
    content->addWidget(TrapConfigurationListView, 1);
    content->addWidget(TrapConfigurationProgressBar);
    content->addWidget(HiddenGroups);
    setLayout(LayOutAboveButtons(content, {RefreshBtn2}, CancelBtn));
    resize(640, 520);
}

void TTrapsConfigurationDialog::RefillPorts()
{
    // With no ports reported, 48 entries are offered.
    const int ports = PortCount() > 0 ? PortCount() : traps_configuration::DefaultPortCount;
    for (QComboBox* combo : {FromPortComboBox, ToPortComboBox, TrapConfigurationComboBox5, ComboBox1,
                             TrapConfigurationComboBox6, ComboBox2, TrapConfiguration2ComboBox1, ComboBox3,
                             TrapConfiguration2ComboBox3, ComboBox4})
        RefillPortList(*combo, ports, PortSelection::KeepSelected);
    // Only the visible range goes back to the first port; the hidden lists keep their selections.
    FromPortComboBox->setCurrentIndex(0);
    ToPortComboBox->setCurrentIndex(0);
}

void TTrapsConfigurationDialog::FormShow()
{
    // Ports are refilled before the list is read, so the list and the choices agree.
    RefillPorts();
    RefreshBtn2Click();
}

void TTrapsConfigurationDialog::RefreshBtn2Click()
{
    using namespace traps_configuration;
    // Progress is 2 × the 1-based port number while the OIDs are built, so 48 ports end at 96.
    TrapConfigurationProgressBar->setRange(0, 100);
    TrapConfigurationProgressBar->show();
    TrapConfigurationListView->clear();
    screen::BeginDeviceHandler();
    const TrapBlockLayout layout = TrapBlocksOf(CurrentDeviceModel());
    // Each block builds one read per kind over layout.size ports starting at block × size, then
    // runs all four.
    for (int block = 0; block < layout.blocks; ++block) {
        const int first = block * layout.size;
        std::vector<screen::ScreenRead> reads;
        std::array<bool, KindCount> ok{};
        for (int kind = 0; kind < KindCount; ++kind) {
            std::vector<std::string> oids;
            for (int p = first; p < first + layout.size; ++p) {
                TrapConfigurationProgressBar->setValue(2 * (p + 1));
                oids.push_back(KindOid(kind, p));
            }
            reads.emplace_back(oids);
        }
        for (int kind = 0; kind < KindCount; ++kind)
            ok[kind] = reads[kind].Run();
        // A block stops the refresh only when all four kinds fail. Rows from earlier blocks stay,
        // and a kind that failed alone leaves its column blank for that block.
        if (!ok[0] && !ok[1] && !ok[2] && !ok[3]) {
            platform::ui::ShowMessage("Get trap status failed!");
            TrapConfigurationProgressBar->hide();
            return;
        }
        // Rows are named from 1: with blocks of 6, block 1 starts at port-7. Value(i) is the i-th
        // port of the block.
        for (int i = 0; i < layout.size; ++i) {
            auto* item = screen::AddListItem(*TrapConfigurationListView, "port-" + std::to_string(first + i + 1));
            for (int kind = 0; kind < KindCount; ++kind)
                if (ok[kind])
                    item->setText(kind + 1, QString::fromLatin1(EnableText(reads[kind].Value(i)).c_str()));
        }
    }
    TrapConfigurationProgressBar->hide();
}

// Gives no value when nothing was attempted: no port was chosen, or the range is reversed, which
// also shows a message. Otherwise it returns the 1-based failed ports separated by commas, empty
// when all succeeded. Failures at ports 3 and 5 counted from 0 give "4,6".
std::optional<std::string> TTrapsConfigurationDialog::WriteRange(int kind, int from, int to, int value, PortAdmin admin)
{
    if (from < 0 || to < 0)
        return std::nullopt;  // no port chosen
    if (to < from) {
        platform::ui::ShowMessage(traps_configuration::ReversedRange);
        return std::nullopt;
    }
    std::string failed;
    for (int p = from; p <= to; ++p) {
        const SSnmpOidTypeValue item[] = {screen::IntegerItem(traps_configuration::KindOid(kind, p), std::to_string(value))};
        bool written = false;
        // Keep writes straight away. The other modes write while a PortDownScope for the port's
        // line is alive; the scope ends at the closing brace, right after the write.
        if (admin == PortAdmin::Keep) {
            written = SnmpSetList(item) == SnmpResultOk;
        } else {
            screen::PortDownScope down(screen::PortDownScope::Line, PortIfIndexText(p), {},
                                       admin == PortAdmin::DownThenUp ? screen::PortDownScope::AlwaysBackUp
                                                                      : screen::PortDownScope::DownAnyway);
            written = SnmpSetList(item) == SnmpResultOk;
        }
        if (!written)
            failed += std::to_string(p + 1) + ",";
    }
    // Drops the trailing comma.
    if (!failed.empty())
        failed.pop_back();
    return failed;
}

void TTrapsConfigurationDialog::ModifyBtnClick()
{
    screen::BeginDeviceHandler();
    // Every kind written from the sentence row uses HeldDown, link traps included.
    const auto failed = WriteRange(TrapKindComboBox->currentIndex(), FromPortComboBox->currentIndex(),
                                   ToPortComboBox->currentIndex(), TrapStatusComboBox->currentIndex() + 1,
                                   PortAdmin::HeldDown);
    if (!failed)
        return;
    // Only a full success refreshes the list, and it does so before the message.
    if (failed->empty()) {
        RefreshBtn2Click();
        platform::ui::ShowMessage("Set trap's configuration all ok.");
    } else {
        platform::ui::ShowMessage(QString::fromStdString("Set trap's configuration over.\nBut port " + *failed + " failed!"));
    }
}

// Makes the one-port range the default after each start-port change.
void TTrapsConfigurationDialog::FromPortComboBoxChange() { ToPortComboBox->setCurrentIndex(FromPortComboBox->currentIndex()); }

void TTrapsConfigurationDialog::RefreshBtnClick()
{
    using namespace traps_configuration;
    // An empty list gives index -1, which is clamped to 0 so that every OID can still be built.
    const auto port = [](QComboBox* combo) { return std::max(0, combo->currentIndex()); };
    // The order matches the statuses table below, because Value(i) is paired with statuses[i].
    const std::vector<std::string> oids{
        KindOid(0, port(TrapConfigurationComboBox5)), KindOid(1, port(TrapConfigurationComboBox6)),
        SnmpEnableAuthenTrapsOid, BridgeBindingTrapEnableOid,
        KindOid(2, port(TrapConfiguration2ComboBox1)), KindOid(3, port(TrapConfiguration2ComboBox3))};
    screen::BeginDeviceHandler();
    screen::ScreenRead read(oids);
    if (!read.Run()) {
        platform::ui::ShowMessage("Get Traps configuration failed");
        return;
    }
    struct Status {
        QLineEdit* edit;
        QComboBox* from;  // nullptr for a device-wide trap
        const char* what;
    };
    const Status statuses[] = {
        {TrapConfigurationEdit1, TrapConfigurationComboBox5, "LinkUp/LinkDown Trap"},
        {TrapConfigurationEdit2, TrapConfigurationComboBox6, "Initial Failure Trap"},
        {TrapConfigurationEdit3, nullptr, "Authentication failure Trap"},
        {TrapConfigurationEdit4, nullptr, "Bridge Binding Status changed Trap"},
        {TrapConfiguration2Edit1, TrapConfiguration2ComboBox1, "Operate Change Trap"},
        {TrapConfiguration2Edit2, TrapConfiguration2ComboBox3, "Power Management Trap"},
    };
    for (int i = 0; i < 6; ++i) {
        const std::string value = read.Value(i);
        // A value other than 1 or 2 leaves that edit's previous text unchanged.
        if (value != "1" && value != "2")
            continue;
        const Status& status = statuses[i];
        // With start index 2 this reads "Status of Port-3's LinkUp/LinkDown Trap is enabled".
        const QString subject = status.from ? QString("Port-%1's %2").arg(port(status.from) + 1).arg(status.what)
                                            : QString(status.what);
        status.edit->setText(QString("Status of %1 is %2").arg(subject, value == "1" ? "enabled" : "disabled"));
    }
}

// Unlike ModifyBtnClick, a full success refreshes only the hidden status texts, not the list.
void TTrapsConfigurationDialog::GroupWrite(int kind, QComboBox* from, QComboBox* to, QComboBox* value, PortAdmin admin,
                                           const QString& success, const QString& heading)
{
    screen::BeginDeviceHandler();
    const auto failed = WriteRange(kind, from->currentIndex(), to->currentIndex(), value->currentIndex() + 1, admin);
    if (!failed)
        return;
    if (failed->empty()) {
        RefreshBtnClick();
        platform::ui::ShowMessage(success);
    } else {
        // Each heading ends in a newline, so "But port ..." starts on the second line.
        platform::ui::ShowMessage(heading + QString::fromStdString("But port " + *failed + " failed."));
    }
}

void TTrapsConfigurationDialog::TrapConfigurationButton1Click()
{
    // Link traps are the only group written without the port being taken down.
    GroupWrite(0, TrapConfigurationComboBox5, ComboBox1, TrapConfigurationComboBox1, PortAdmin::Keep,
               "Set port's LinkUp/LinkDown Trap configuration all ok.", "Set port's LinkUp/LinkDown Trap configuration over\n");
}

void TTrapsConfigurationDialog::TrapConfigurationButton2Click()
{
    GroupWrite(1, TrapConfigurationComboBox6, ComboBox2, TrapConfigurationComboBox2, PortAdmin::DownThenUp,
               "Set port's Initial Failure Trap configuration all ok.", "Set port's Initial Failure Trap configuration over\n");
}

void TTrapsConfigurationDialog::TrapConfiguration2Apply1BtnClick()
{
    GroupWrite(2, TrapConfiguration2ComboBox1, ComboBox3, TrapConfiguration2ComboBox2, PortAdmin::DownThenUp,
               "Set port's Operate State Trap configuration all ok.", "Set port's Operate State Trap configuration over\n");
}

void TTrapsConfigurationDialog::TrapConfiguration2Apply2BtnClick()
{
    GroupWrite(3, TrapConfiguration2ComboBox3, ComboBox4, TrapConfiguration2ComboBox4, PortAdmin::DownThenUp,
               "Set port's Power Management Trap configuration all ok.",
               "Set port's Power Management Trap configuration over\n");
}

// A single integer set. On success the status texts are re-read; on failure only the message is
// shown.
void TTrapsConfigurationDialog::DeviceWideWrite(const std::string& oid, QComboBox* value, const QString& failure)
{
    screen::BeginDeviceHandler();
    const SSnmpOidTypeValue item[] = {screen::IntegerItem(oid, std::to_string(value->currentIndex() + 1))};
    if (SnmpSetList(item) != SnmpResultOk) {
        platform::ui::ShowMessage(failure);
        return;
    }
    RefreshBtnClick();
}

void TTrapsConfigurationDialog::TrapConfigurationButton3Click()
{
    DeviceWideWrite(SnmpEnableAuthenTrapsOid, TrapConfigurationComboBox3, "Set Authentication failure Trap failed");
}

void TTrapsConfigurationDialog::TrapConfigurationButton4Click()
{
    DeviceWideWrite(BridgeBindingTrapEnableOid, TrapConfigurationComboBox4,
                    "Set Bridge Binding Status changed failed , maybe you set the same value.");
}

// The end port follows the start port, and the status is re-read so its text names the newly
// chosen port.
void TTrapsConfigurationDialog::TrapConfigurationComboBox5Change()
{
    ComboBox1->setCurrentIndex(TrapConfigurationComboBox5->currentIndex());
    RefreshBtnClick();
}

void TTrapsConfigurationDialog::TrapConfigurationComboBox6Change()
{
    ComboBox2->setCurrentIndex(TrapConfigurationComboBox6->currentIndex());
    RefreshBtnClick();
}

void TTrapsConfigurationDialog::TrapConfiguration2ComboBox1Change()
{
    ComboBox3->setCurrentIndex(TrapConfiguration2ComboBox1->currentIndex());
    RefreshBtnClick();
}

void TTrapsConfigurationDialog::TrapConfiguration2ComboBox3Change()
{
    ComboBox4->setCurrentIndex(TrapConfiguration2ComboBox3->currentIndex());
    RefreshBtnClick();
}
