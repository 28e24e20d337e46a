/*
 * Implements the relay port screen that both agent dialogs share. The constructor makes the
 * controls, LayOut places them, and FormShow loads the circuit-ID texts, refreshes and resets the
 * edit controls. A derived dialog's refresh calls BeginPortRead, then ReadPortRows with walks
 * through WalkPortTable that hand each row to ListUplinkRow or ListPvcRow; PortsRead and fills_
 * record whether the list stands on a whole read. The selection, port and status handlers keep the
 * status, option and remote ID controls in line. Chosen and RemoteIdBytes give Apply its target
 * and bytes.
 */
#include "dialogs/relay/RelayPortDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/ClassLibrary.h"
#include "snmp/AgentState.h"
#include "snmp/PortPvcCache.h"
#include "snmp/PvcLabel.h"
#include "snmp/ui/CachedPvcs.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

namespace relay_port {

// Option codes 1 to 3 in this order, so combo index i matches code i + 1.
const QStringList OptionCaptions = {"Disable", "Add always", "Add if not exists"};

// Cell positions follow WalkPortTable's columns 4, 5, 8, 13, 14, so VCI (13) comes before VPI
// (14).
enum Column { StatusCell, OptionCell, RemoteIdCell, VciCell, VpiCell };

QString OptionCaption(const std::string& value)
{
    const int32_t code = platform::StrToIntDef(value, 0);
    // A code outside 1 to 3, or text that is not a number, gives an empty caption.
    return code >= 1 && code <= 3 ? OptionCaptions[code - 1] : QString();
}

void SetItems(QComboBox& combo, const QStringList& items)
{
    combo.clear();
    combo.addItems(items);
}

}  // namespace relay_port

TRelayPortDialog::TRelayPortDialog(QWidget* parent, const char* objectName, const QString& caption, const Codes& codes)
    : TDeviceDialog(parent, objectName, caption), codes_(codes)
{
    CIDFormatEdit = screen::NewEdit(this, "CIDFormatEdit", true);
    FitWidth(*CIDFormatEdit, 40);
    List = screen::NewListView(this, codes.listName,
                               {{" Port(vpi/vci)", 100}, {" Status", 60}, {codes.optionColumn, 110},
                                {" Remote ID", 110}, {" Circuit ID", 310}});
    // Indexes 0 and 1 are the two uplinks, and PVC labels follow them; PortComboBoxChange and
    // RebuildPortList rely on this order.
    PortComboBox = AddCombo("PortComboBox", {"Ethernet port-1", "Ethernet port-2"}, [this] { PortComboBoxChange(); });
    PortComboBox->setMaxVisibleItems(25);
    PortComboBox->setMinimumContentsLength(14);
    StatusComboBox = AddCombo("StatusComboBox", {"Disable", "Server"}, [this] { StatusComboBoxChange(); });
    Option = AddCombo(codes.optionName, relay_port::OptionCaptions);
    RemoteIDEdit = screen::NewEdit(this, "RemoteIDEdit", false);
    screen::LimitTyping(*RemoteIDEdit, MaxRemoteIdLength);
    RemoteIDEdit->setToolTip("Max length is 62.");
    FitWidth(*RemoteIDEdit, 24);
    ApplyButton = AddButton("ApplyButton", "&Apply", [this] { ApplyButtonClick(); });
    RefreshButton = AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    CancelBtn = AddExitButton();
    screen::OnSelectItem(*List, this, [this](QTreeWidgetItem* item, bool selected) { ListViewSelectItem(item, selected); });
}

void TRelayPortDialog::LayOut(QLayout* top, QPushButton* statusApply)
{
    auto* content = new QVBoxLayout;
    auto* head = new QHBoxLayout;
    head->addLayout(top);
    head->addWidget(statusApply, 0, Qt::AlignBottom);
    content->addLayout(head);
    auto* format = new QHBoxLayout;
    format->addWidget(screen::BuddyLabel(this, codes_.formatLabel, CIDFormatEdit));
    format->addWidget(CIDFormatEdit, 1);
    content->addLayout(format);
    List->setMinimumWidth(700);
    content->addWidget(List);
    auto* port = new QHBoxLayout;
    port->addWidget(PortComboBox);
    port->addWidget(screen::BuddyLabel(this, "Status: ", StatusComboBox));
    port->addWidget(StatusComboBox);
    // The option label is chosen by the option combo's object name: only "Option82ComboBox" gets
    // the Option82 label.
    port->addWidget(screen::BuddyLabel(this, codes_.optionName == std::string("Option82ComboBox") ? "Option82: " : "VSA Option: ",
                                       Option));
    port->addWidget(Option);
    port->addWidget(screen::BuddyLabel(this, "Remote ID: ", RemoteIDEdit));
    port->addWidget(RemoteIDEdit);
    content->addLayout(port);
    LayOutAboveButtons(content, {ApplyButton, RefreshButton}, CancelBtn)->setSizeConstraint(QLayout::SetFixedSize);
}

void TRelayPortDialog::FormShow()
{
    // RowSeen is cleared before the refresh so it counts only rows read since this showing. The
    // circuit-ID texts are copied from the globals as they are now. PortComboBoxChange runs last
    // and resets the edit controls, whatever the refresh selected.
    RowSeen.Clear();
    CIDFormatEdit->setText(screen::FromDevice(CircuitIdFormatText));
    CircuitIdPrefix = CircuitIdBaseText;
    fills_->Showing();
    RefreshButtonClick();
    PortComboBoxChange();
}

void TRelayPortDialog::ReadPortRows(const std::function<void()>& listRows)
{
    if (!RebuildPortList()) {
        fills_->Failed("ports");
        return;
    }
    listRows();
    // Rows listed from a walk that stopped inside its table leave the ports read marked failed.
    if (PortsRead.Whole())
        fills_->Filled("ports");
    else
        fills_->Failed("ports");
}

void TRelayPortDialog::StandOnPortRows() const { fills_->StandOn({codes_.listName}); }

bool TRelayPortDialog::RebuildPortList()
{
    if (!PreparePortPvcCacheForReading(PortPvcCache))
        return false;
    const int selected = PortComboBox->currentIndex();
    relay_port::SetItems(*PortComboBox, {"Ethernet port-1", "Ethernet port-2"});
    PortComboBox->addItems(CachedPvcLabels(PortPvcCache));
    // Keeps the earlier PVC selection while it is still in range; 0, -1 and any out-of-range index
    // fall back to the first uplink.
    PortComboBox->setCurrentIndex(selected > 0 && selected < PortComboBox->count() ? selected : 0);
    return true;
}

bool TRelayPortDialog::WalkPortTable(const std::string& entryOid,
                                     const std::function<void(int64_t, const screen::TableRow&)>& row)
{
    const screen::WalkResult walk = screen::WalkTable(entryOid, {4, 5, 8, 13, 14}, tablemax::Interfaces, [&](const screen::TableRow& read) {
        // The index is "bridge port.4097"; the text before the first dot is the bridge port, and a
        // non-number gives -1, which RowSeen ignores.
        const std::string port = read.index.substr(0, read.index.find('.'));
        const int64_t bridgePort = platform::StrToIntDef(port, -1);
        row(bridgePort, read);
    });
    // Across one read's several walks, portsWalk_ keeps the first that broke, so a later whole
    // walk does not hide an earlier failure.
    portsWalk_ = screen::FirstBreak(portsWalk_, walk);
    PortsRead.Ended(portsWalk_);
    return screen::EndedPastBound(walk);
}

void TRelayPortDialog::BeginPortRead()
{
    // Without this reset, FirstBreak would keep a previous refresh's break.
    portsWalk_ = {};
    PortsRead.Begin();
}

void TRelayPortDialog::ListUplinkRow(int64_t bridgePort, const screen::TableRow& row)
{
    RowSeen.Set(bridgePort);
    auto* item = screen::AddListItem(*List, UplinkCaption(static_cast<int32_t>(bridgePort)).toStdString());
    const std::string status = row.Value(relay_port::StatusCell);
    // Status 3 reads as Server and 1 as Disable; any other code leaves the cell empty, and
    // ListViewSelectItem then leaves the controls as they are.
    item->setText(1, status == "3" ? "Server" : status == "1" ? "Disable" : "");
    for (int column = 2; column <= 4; ++column)
        item->setText(column, "N/A");
}

void TRelayPortDialog::ListPvcRow(int64_t bridgePort, const screen::TableRow& row)
{
    using namespace relay_port;
    RowSeen.Set(bridgePort);
    auto* item = screen::AddListItem(*List, "");
    const int32_t vpi = platform::StrToIntDef(row.Value(VpiCell), 0);
    const int32_t vci = platform::StrToIntDef(row.Value(VciCell), 0);
    // Searches ports 1 to SearchedSlotCount for the cached PVC with this VPI/VCI on the row's
    // bridge port; the first match fills the row. Without a match the item keeps an empty caption,
    // which ListViewSelectItem ignores.
    const int ports = SearchedSlotCount();
    for (int32_t port = 1; port <= ports; ++port) {
        const PvcCacheEntry* entry = FindPvcEntry(PortPvcCache, port, vpi, vci);
        if (entry == nullptr || entry->BridgePort != bridgePort)
            continue;
        item->setText(0, QString::fromStdString(MakePvcLabel(std::to_string(port), std::to_string(vpi), std::to_string(vci))));
        const int32_t status = platform::StrToIntDef(row.Value(StatusCell), 0);
        // Compared with the dialog's own codes, since the two tables number Disable and Client
        // differently.
        item->setText(1, status == codes_.pvcDisable ? "Disable" : status == codes_.pvcClient ? "Client" : "");
        item->setText(2, OptionCaption(row.Value(OptionCell)));
        screen::SetDeviceText(*item, 3, row.Value(RemoteIdCell));
        item->setText(4, screen::FromDevice(PvcCircuitId(CircuitIdPrefix, port, vpi, vci)));
        break;
    }
}

TRelayPortDialog::ChosenPvc TRelayPortDialog::Chosen() const
{
    ChosenPvc chosen;
    const std::string label = PortComboBox->currentText().toStdString();
    chosen.port = platform::StrToIntDef(PvcLabelPort(label), 0);
    chosen.vpi = platform::StrToIntDef(PvcLabelVpi(label), 0);
    chosen.vci = platform::StrToIntDef(PvcLabelVci(label), 0);
    // The slot index is the port minus 1; when the parsed port has no slot, bridgePort stays 0.
    if (const PortPvcSlot* slot = PortPvcSlotAt(PortPvcCache, chosen.port - 1))
        chosen.bridgePort = PvcBridgePort(*slot, chosen.vpi, chosen.vci);
    return chosen;
}

std::string TRelayPortDialog::PortIndex(int64_t bridgePort) const
{
    // Bridge port 385 gives "385.4097".
    return std::to_string(bridgePort) + "." + RelayPortIndexSuffix;
}

void TRelayPortDialog::PortComboBoxChange()
{
    // Uplinks take Server and PVCs take Client; an empty combo's index of -1 also counts as an
    // uplink.
    const bool uplink = PortComboBox->currentIndex() <= 1;
    relay_port::SetItems(*StatusComboBox, {"Disable", uplink ? "Server" : "Client"});
    StatusComboBox->setCurrentIndex(0);
    Option->setCurrentIndex(0);
    Option->setEnabled(false);
    RemoteIDEdit->clear();
    RemoteIDEdit->setEnabled(false);
}

void TRelayPortDialog::StatusComboBoxChange()
{
    const QString status = StatusComboBox->currentText();
    if (status == "Disable") {
        Option->setCurrentIndex(0);
        Option->setEnabled(false);
        RemoteIDEdit->clear();
        RemoteIDEdit->setEnabled(false);
    } else if (status == "Client") {
        Option->setEnabled(true);
        Option->setCurrentIndex(1);
        RemoteIDEdit->setEnabled(true);
        const ChosenPvc pvc = Chosen();
        RemoteIDEdit->setText(QString::fromStdString(DefaultRemoteId(pvc.port, pvc.vpi, pvc.vci)));
    }
}

void TRelayPortDialog::ListViewSelectItem(QTreeWidgetItem* item, bool selected)
{
    // Cleared first, so RemoteIdBytes uses a read remote ID only while a PVC client row is
    // selected.
    shownRemoteId_.clear();
    if (!selected || item == nullptr)
        return;
    const QString caption = item->text(0);
    if (caption.isEmpty())
        return;
    // The port combo is matched by the row's caption text; without a match its selection stays.
    for (int i = PortComboBox->count() - 1; i >= 0; --i)
        if (PortComboBox->itemText(i) == caption) {
            PortComboBox->setCurrentIndex(i);
            break;
        }
    const QString status = item->text(1);
    if (caption.startsWith("Ethernet port-")) {
        relay_port::SetItems(*StatusComboBox, {"Disable", "Server"});
        // A status other than Disable or Server leaves the freshly filled status combo and the
        // other controls as they are.
        if (status != "Disable" && status != "Server")
            return;
        StatusComboBox->setCurrentText(status);
        Option->setEnabled(false);
        RemoteIDEdit->clear();
        RemoteIDEdit->setEnabled(false);
        return;
    }
    relay_port::SetItems(*StatusComboBox, {"Disable", "Client"});
    if (status == "Disable") {
        StatusComboBox->setCurrentIndex(0);
        Option->setEnabled(false);
        RemoteIDEdit->clear();
        RemoteIDEdit->setEnabled(false);
    } else if (status == "Client") {
        StatusComboBox->setCurrentIndex(1);
        Option->setEnabled(true);
        Option->setCurrentText(item->text(2));
        RemoteIDEdit->setEnabled(true);
        // Kept as read, so RemoteIdBytes can send the device's own bytes while the edit still
        // shows them.
        shownRemoteId_ = screen::SelectedText(*List, 3);
        screen::ShowValue(*RemoteIDEdit, shownRemoteId_);
    }
}

std::string TRelayPortDialog::RemoteIdBytes() const { return screen::EditedBytes(*RemoteIDEdit, shownRemoteId_); }
