#include "dialogs/acl_qos/PortACLConfigurationDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/acl_qos/AclMacAddress.h"
#include "dialogs/common/PortChoice.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortPvcCache.h"
#include "snmp/PvcLabel.h"
#include "snmp/ui/CachedPvcs.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ReadFills.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

const std::string PortAclEntryOid = screen::PrivateOid(".13.2.1.");
const std::string PortAclRowStatusOid = screen::PrivateOid(".13.2.1.3.");

TPortACLConfigurationDialog* PortACLConfigurationDialog = nullptr;

namespace port_acl_configuration {

constexpr int32_t FirstUplinkKey = 385;
constexpr int32_t SecondUplinkKey = 386;
const char* const FirstUplinkText = "ethernet-1";
const char* const SecondUplinkText = "ethernet-2";

// The showing fills the port/PVC choice from the cache; until then it holds placeholders.
const screen::FilledBy Reads[] = {
    {.read = "ports", .controls = {"ACLPortPVCComboBox"}, .failure = "Get snmp information failed."},
};

// Whether `text` is a whole decimal number of a few digits (no sign, no blanks).
std::optional<int32_t> DecimalOf(const std::string& text)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return platform::StrToInt(text);
}

}  // namespace port_acl_configuration

const screen::TableSpec& PortAclTable()
{
    static const screen::TableSpec table{"ACLPortPVCListView", PortAclEntryOid, {3}, tablemax::Acls};
    return table;
}

std::optional<int32_t> PortAclKeyOf(const std::string& entryText)
{
    using namespace port_acl_configuration;
    if (entryText == FirstUplinkText)
        return FirstUplinkKey;
    if (entryText == SecondUplinkText)
        return SecondUplinkKey;
    // Only a label whose port, VPI and VCI are plain decimal numbers names a PVC here; the
    // look-up itself would also take a sign or a hexadecimal number.
    if (!entryText.starts_with("Port") || !entryText.ends_with(")") || !DecimalOf(PvcLabelPort(entryText)) ||
        !DecimalOf(PvcLabelVpi(entryText)) || !DecimalOf(PvcLabelVci(entryText)))
        return std::nullopt;
    const auto bridgePort = PvcLabelBridgePort(PortPvcCache, entryText);
    // A PVC the cache does not hold, or whose bridge port it does not know, has no key.
    if (!bridgePort || *bridgePort <= 0)
        return std::nullopt;
    return bridgePort;
}

TPortACLConfigurationDialog::TPortACLConfigurationDialog(QWidget* parent)
    : TDeviceDialog(parent, "PortACLConfigurationDialog", "Port(vpi/vci) Access Control List Configuration Dialog")
{
    ACLPortPVCListView = screen::NewListView(this, PortAclTable().list,
                                             {{"       Selected Port(vpi/vci)", 150}, {"             Allow MAC Address", 190}});
    ACLPortPVCComboBox = AddCombo("ACLPortPVCComboBox", {});
    ACLPortPVCComboBox->setMaxVisibleItems(25);
    Label2 = screen::BuddyLabel(this, "Port(vpi/vci) : ", ACLPortPVCComboBox, "Label2");
    acl::FitListColumns(*ACLPortPVCListView);
    MACAddressEdit = screen::NewEdit(this, "MACAddressEdit", false);
    acl::SetUpMacEdit(*MACAddressEdit);
    FitWidth(*MACAddressEdit, MacTextLength + 2);
    Label1 = screen::BuddyLabel(this, "Allow MAC address : ", MACAddressEdit, "Label1");
    AddBtn = AddButton("AddBtn", "&Add", [this] { AddBtnClick(); });
    DeleteBtn = AddButton("DeleteBtn", "&Delete", [this] { DeleteBtnClick(); });
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    CancelBtn = AddExitButton();

    // The selected row's address goes into the edit; the port/PVC choice stays.
    screen::OnSelectItem(*ACLPortPVCListView, this, [this](QTreeWidgetItem* item, bool selected) {
        RowSelected = selected ? 1 : -1;
        if (item != nullptr)
            MACAddressEdit->setText(item->text(1));
    });

    auto* fields = new QGridLayout;
    fields->addWidget(Label2, 0, 0);
    fields->addWidget(ACLPortPVCComboBox, 0, 1);
    fields->addWidget(Label1, 1, 0);
    fields->addWidget(MACAddressEdit, 1, 1);
    fields->setColumnStretch(2, 1);
    auto* content = new QVBoxLayout;
    content->addWidget(ACLPortPVCListView);
    content->addLayout(fields);
    LayOutAboveButtons(content, {AddBtn, DeleteBtn, RefreshBtn}, CancelBtn)->setSizeConstraint(QLayout::SetFixedSize);

    FillPlaceholders();
    fills_ = std::make_unique<screen::ReadFills>(*this, port_acl_configuration::Reads);
}

TPortACLConfigurationDialog::~TPortACLConfigurationDialog() = default;

void TPortACLConfigurationDialog::FillPlaceholders()
{
    ACLPortPVCComboBox->clear();
    for (int32_t port = 1; port <= PortCount(); ++port)
        ACLPortPVCComboBox->addItem(QString("port-%1").arg(port));
    if (ACLPortPVCComboBox->count() > 0)
        ACLPortPVCComboBox->setCurrentIndex(0);
}

void TPortACLConfigurationDialog::FormShow()
{
    // A showing whose cache read fails leaves the rows of the one before: no Delete stands on them.
    listed_.Begin();
    ReadScreen();
}

void TPortACLConfigurationDialog::RefreshBtnClick() { ReadScreen(); }

void TPortACLConfigurationDialog::ReadScreen()
{
    using namespace port_acl_configuration;
    FillPlaceholders();
    fills_->Showing();
    screen::BeginDeviceHandler();
    if (!PreparePortPvcCacheForReading(PortPvcCache)) {
        fills_->Failed("ports");
        return;
    }

    ACLPortPVCComboBox->clear();
    const PortOpener opener = CurrentPortOpener();
    int remembered = 0;
    const std::vector<CachedPvc> pvcs = CachedPvcs(PortPvcCache);
    for (const CachedPvc& pvc : pvcs) {
        ACLPortPVCComboBox->addItem(QString::fromStdString(pvc.label));
        // The port's last PVC is preselected when the dialog was opened from its pop-up.
        if (pvc.port - 1 == opener.selectedPort)
            remembered = ACLPortPVCComboBox->count() - 1;
    }
    ACLPortPVCComboBox->addItem(FirstUplinkText);
    ACLPortPVCComboBox->addItem(SecondUplinkText);
    ACLPortPVCComboBox->setCurrentIndex(opener.fromPopup ? remembered : 0);
    fills_->Filled("ports");

    ACLPortPVCListView->clear();
    listed_.Begin();
    const screen::WalkResult walk = screen::WalkTable(PortAclTable().entryOid, PortAclTable().columns, PortAclTable().maxRows, [this, &pvcs](const screen::TableRow& row) {
        const screen::IndexParts parts = screen::SplitIndex(row.index, 1);
        const auto mac = acl::MacTextOfIndex(parts.rest);
        const auto key = DecimalOf(parts.head);
        if (!mac || !key)
            return;
        std::string caption;
        for (const CachedPvc& pvc : pvcs)
            if (pvc.entry.BridgePort == *key)
                caption = pvc.label;
        if (*key == FirstUplinkKey)
            caption = FirstUplinkText;
        if (*key == SecondUplinkKey)
            caption = SecondUplinkText;
        screen::AddListItem(*ACLPortPVCListView, caption, {*mac});
    });
    listed_.Ended(walk);
    screen::EndedPastBound(walk);
}

bool TPortACLConfigurationDialog::SetPair(const std::string& entryText, int32_t rowStatus, const QString& failure)
{
    // A PVC's key comes from the cache: one that a refresh left in part is read again.
    using namespace port_acl_configuration;
    const bool uplink = entryText == FirstUplinkText || entryText == SecondUplinkText;
    if (!uplink && !ReadPortPvcCacheAgainIfLeftInPart(PortPvcCache))
        return false;
    const auto key = PortAclKeyOf(entryText);
    if (!key) {
        // A placeholder left by a failed cache read, an empty list or a row of an unknown port:
        // no port to address.
        platform::ui::ShowMessage("The Port/PVC is not known. Please refresh and choose a Port/PVC.");
        return false;
    }
    const SSnmpOidTypeValue item =
        screen::IntegerItem(PortAclRowStatusOid + std::to_string(*key) + "." + MacIndexText, std::to_string(rowStatus));
    if (screen::SetTo({}, {&item, 1}) != SnmpResultOk)
        platform::ui::ShowMessage(failure);
    return true;
}

void TPortACLConfigurationDialog::AddBtnClick()
{
    screen::BeginDeviceHandler();
    const auto index = acl::CheckMacAddress(*MACAddressEdit);
    if (!index)
        return;
    MacIndexText = *index;
    fills_->StandOn({"ACLPortPVCComboBox"});
    if (!SetPair(ACLPortPVCComboBox->currentText().toStdString(), 4,
                 "Add MAC address to Port/PVC ACL table failed!\n\n1.Please check is the Port/PVC existed.\n\n2.Maybe "
                 "the MAC Address is not a unicast MAC address or table is full."))
        return;
    FormShow();
    MACAddressEdit->clear();
}

void TPortACLConfigurationDialog::DeleteBtnClick()
{
    screen::BeginDeviceHandler();
    // A list that this showing did not read whole offers no pair to delete, nor the lack of one.
    listed_.StandOn();
    const QList<QTreeWidgetItem*> selected = ACLPortPVCListView->selectedItems();
    if (RowSelected != 1 || selected.isEmpty()) {
        platform::ui::ShowMessage("Please select a MAC address first.");
        return;
    }
    const auto index = acl::MacIndexOf(selected.first()->text(1).toStdString());
    if (!index) {
        platform::ui::ShowMessage("MAC Address is wrong");
        return;
    }
    MacIndexText = *index;
    if (!SetPair(selected.first()->text(0).toStdString(), 6,
                 "Delete Port/PVC ACL MAC Address failed!\nMaybe the MAC Address is not existed or connection lost."))
        return;
    FormShow();
    MACAddressEdit->clear();
}
