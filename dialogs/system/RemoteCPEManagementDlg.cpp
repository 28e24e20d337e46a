/*
 * Configures the device's SNMP proxy toward the CPEs behind its ports, and manages one port's CPE
 * through that proxy. The top panel reads and sets the proxy status, the CPE community and the
 * management host. Apply also creates the ATM layer row, the PVC, the proxy community row and the
 * host row for each port that the showing's probe found without the management PVC 0/16. A CPE is
 * reached by addressing the current agent with the port's proxy community, which is the configured
 * prefix followed by the port number, so every CPE request depends on the chosen port. FormShow
 * must run first: it probes the ports and sets ManagementPvcMissing and ManagementPvcPresent,
 * which Apply relies on.
 */
#include "dialogs/system/RemoteCPEManagementDlg.h"

#include <algorithm>

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/ClassLibrary.h"
#include "platform/IniFile.h"
#include "platform/Time.h"
#include "platform/net/Ipv4Text.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/OidIndex.h"
#include "snmp/PortIndex.h"
#include "snmp/PortList.h"
#include "snmp/PortPvcWalk.h"
#include "snmp/ui/FieldTable.h"
#include "snmp/ui/ReadFills.h"
#include "snmp/ui/RowRoad.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/SharedOids.h"
#include "snmp/TableBounds.h"

using screen::PrivateOid;

const std::string CpeMibRoot = ".1.3.6.1.4.1.32473";
// Set to 1 by FormShow when any probed port lacks the management PVC, and to 0 when none does;
// Apply sets up ports only while it is 1.
int32_t ManagementPvcMissing = 0;
TRemoteCPEManagementDialog* RemoteCPEManagementDialog = nullptr;

namespace remote_cpe_management {

// Used when the agent file has no prefix, or one that fails the checks in
// ReadCpeProxyCommunityPrefix.
const std::string DefaultProxyPrefix = "lqz_";
constexpr size_t MaxProxyPrefixLength = 20;

// A function-local static, so the prefix exists from its first use and every caller shares the one
// string.
std::string& ProxyPrefix()
{
    static std::string prefix = DefaultProxyPrefix;
    return prefix;
}

// The device's proxy objects.
const std::string ProxyStatusOid = PrivateOid(".7.7.1.0");
const std::string ProxyCommunityEntryOid = PrivateOid(".7.5.1");
const std::string ProxyHostEntryOid = PrivateOid(".7.6.1");
// Columns 2, 3 and 4 of the community table: the CPE community, the PVC interface index and the
// row status. Rows are indexed by the proxy community name turned into an OID index.
const std::string ProxyCommunityCpeCommunityOid = PrivateOid(".7.5.1.2");
const std::string ProxyCommunityPvcIfIndexOid = PrivateOid(".7.5.1.3");
const std::string ProxyCommunityRowStatusOid = PrivateOid(".7.5.1.4");
// Rows are indexed by the host's four address parts followed by the proxy community index;
// RefreshBtnClick reads the host back from those first four parts.
const std::string ProxyHostRowStatusOid = PrivateOid(".7.6.1.4");

// The CPE's objects (its system group is the one of SharedOids, read through the proxy).
const QString ProxyStatusReadFailed = "Get snmp proxy config status failed.";

// The reads that fill the controls Apply sends (the host and community: ProxyRead).
const screen::FilledBy Reads[] = {
    {.read = "status", .controls = {"RemoteCPEManagementComboBox"}, .failure = ProxyStatusReadFailed},
};

// The ATM interface index under which the CPE's PVCs are read and written.
const std::string CpeAtmIfIndex = "140000";
// The management PVC as an OID suffix: VPI 0, VCI 16.
const std::string ManagementPvc = ".0.16";

// The CPE reboot waits this many one-second steps before checking that the CPE answers.
constexpr int RebootSteps = 30;
constexpr int32_t MaxVpi = 255;
constexpr int32_t MaxVci = 65535;
constexpr size_t MaxCpeCommunityLength = 20;
constexpr int MaxHostLength = 15;

// Ends with a dot so that a column number and an index can be appended; AddBtnClick writes column
// 7 and RefreshBtn2Click walks it.
std::string CpePvcEntryOid() { return CpeMibRoot + ".2.3.1."; }

// The CPE information tab, in request order; sysName also tells that a rebooted CPE is back.
const screen::Field CpeInformationFields[] = {
    {.control = "CPEInformationEdit1", .oid = SysNameOid},
    {.control = "CPEInformationEdit2", .oid = SysDescrOid},
    {.control = "CPEInformationEdit3", .oid = CpeMibRoot + ".1.3.0"},
    {.control = "CPEInformationEdit4", .oid = SysUpTimeOid},
};

using screen::IntegerItem;

// The list is copied into a vector for SetTo. Calls here that leave the target out address the
// device's own objects; CPE calls pass CpeTarget().
SnmpResult Set(std::initializer_list<SSnmpOidTypeValue> items, const screen::DeviceTarget& target = {})
{
    const std::vector<SSnmpOidTypeValue> list(items);
    return screen::SetTo(target, list);
}

// True only for full success: a refused read and an unanswered read both count as false, which the
// setup code takes as a missing row.
bool Get(const std::vector<std::string>& oids, TextList& values, const screen::DeviceTarget& target = {})
{
    TextList asked(oids.begin(), oids.end());
    return screen::GetFrom(target, asked, values) == SnmpResultOk;
}

QString PortText(int32_t port) { return QString::number(port); }

// VPI and VCI of the PVC edits within their ranges, or a message and none. A text that is not
// a number raises the conversion error.
bool VpiVciInRange(const QLineEdit& vpiEdit, const QLineEdit& vciEdit, int32_t& vpi, int32_t& vci)
{
    // The VPI is checked first; when it is out of range, the VCI is not read.
    vpi = platform::StrToInt(screen::FieldBytes(vpiEdit));
    if (vpi < 0 || vpi > MaxVpi) {
        platform::ui::ShowMessage("VPI 's value should be between 0~255");
        return false;
    }
    vci = platform::StrToInt(screen::FieldBytes(vciEdit));
    if (vci < 0 || vci > MaxVci) {
        platform::ui::ShowMessage("VCI 's value should be between 0~65535");
        return false;
    }
    return true;
}

// Hidden until a long operation shows it; runs from 0 to 100.
QProgressBar* NewProgress(QWidget* parent, const char* name)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, 100);
    bar->setVisible(false);
    return bar;
}

}  // namespace remote_cpe_management

std::string CpeProxyCommunityPrefix() { return remote_cpe_management::ProxyPrefix(); }
void SetCpeProxyCommunityPrefix(const std::string& prefix) { remote_cpe_management::ProxyPrefix() = prefix; }

void ReadCpeProxyCommunityPrefix(const std::string& agentFilePath)
{
    using namespace remote_cpe_management;
    // A missing entry yields the default prefix.
    const std::string prefix =
        platform::IniFile(agentFilePath).ReadString("RemoteCPE", "ProxyCommunityPrefix", DefaultProxyPrefix);
    // The prefix must have 1 to 20 characters, each printable ASCII other than space. Bytes from
    // 0x80 up fail whether char is signed (they are then below ' ') or unsigned (they are then not
    // below 0x7F).
    const bool fits = !prefix.empty() && prefix.size() <= MaxProxyPrefixLength &&
                      std::all_of(prefix.begin(), prefix.end(), [](char c) { return c > ' ' && c < 0x7F; });
    // A value that fails falls back to the default as a whole, rather than being trimmed.
    SetCpeProxyCommunityPrefix(fits ? prefix : DefaultProxyPrefix);
}

// The prefix followed by the decimal port number: with the default prefix, port 3 gives "lqz_3".
std::string CpeProxyCommunity(int32_t port) { return remote_cpe_management::ProxyPrefix() + std::to_string(port); }

TRemoteCPEManagementDialog::TRemoteCPEManagementDialog(QWidget* parent)
    : TDeviceDialog(parent, "RemoteCPEManagementDialog", "Remote CPE Management Dialog")
{
    using namespace remote_cpe_management;
    using screen::BuddyLabel;
    using screen::NewEdit;

    // The proxy on the device.
    RemoteCPEManagementComboBox = AddCombo("RemoteCPEManagementComboBox", {"Enable", "Disable"});
    // Shows "Disable" until RefreshBtnClick reads the status.
    RemoteCPEManagementComboBox->setCurrentIndex(1);
    CPECommunityEdit = NewEdit(this, "CPECommunityEdit", false);
    screen::LimitTyping(*CPECommunityEdit, MaxCpeCommunityLength);
    HostIPAddressEdit = NewEdit(this, "HostIPAddressEdit", false);
    HostIPAddressEdit->setMaxLength(MaxHostLength);
    ApplyBtn = AddButton("ApplyBtn", "&Apply", [this] { ApplyBtnClick(); });
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    ProgressBar1 = NewProgress(this, "ProgressBar1");
    auto* proxyFields = new QFormLayout;
    proxyFields->addRow(BuddyLabel(this, "SNMP proxy status :", RemoteCPEManagementComboBox),
                        RemoteCPEManagementComboBox);
    proxyFields->addRow(BuddyLabel(this, "CPE community :", CPECommunityEdit), CPECommunityEdit);
    proxyFields->addRow(BuddyLabel(this, "Management host IP address :", HostIPAddressEdit), HostIPAddressEdit);
    auto* proxyButtons = new QHBoxLayout;
    proxyButtons->addWidget(ProgressBar1, 1);
    proxyButtons->addStretch();
    proxyButtons->addWidget(ApplyBtn);
    proxyButtons->addWidget(RefreshBtn);
    auto* proxyPanel = new QGroupBox(this);
    proxyPanel->setObjectName("ProxyPanel");
    auto* proxyLayout = new QVBoxLayout(proxyPanel);
    proxyLayout->addLayout(proxyFields);
    proxyLayout->addLayout(proxyButtons);

    // The CPE of one port.
    CPEPortNumComboBox = AddCombo("CPEPortNumComboBox", {}, [this] { CPEPortNumComboBoxChange(); });
    CPEPortNumComboBox->setMaxVisibleItems(18);
    SelectedCPECommunityEdit = NewEdit(this, "SelectedCPECommunityEdit", true);
    auto* portFields = new QHBoxLayout;
    portFields->addWidget(BuddyLabel(this, "CPE port :", CPEPortNumComboBox));
    portFields->addWidget(CPEPortNumComboBox);
    portFields->addWidget(BuddyLabel(this, "CPE community :", SelectedCPECommunityEdit));
    portFields->addWidget(SelectedCPECommunityEdit);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");

    auto* information = new QWidget(PageControl);
    CPEInformationEdit1 = NewEdit(information, "CPEInformationEdit1", true);
    CPEInformationEdit2 = NewEdit(information, "CPEInformationEdit2", true);
    CPEInformationEdit3 = NewEdit(information, "CPEInformationEdit3", true);
    CPEInformationEdit4 = NewEdit(information, "CPEInformationEdit4", true);
    RefreshBtn2 = AddButton("RefreshBtn2", "&Refresh", [this] { RefreshBtn2Click(); });
    auto* informationFields = new QFormLayout(information);
    informationFields->addRow(BuddyLabel(information, "CPE name :", CPEInformationEdit1), CPEInformationEdit1);
    informationFields->addRow(BuddyLabel(information, "CPE description :", CPEInformationEdit2), CPEInformationEdit2);
    informationFields->addRow(BuddyLabel(information, "CPE DSL version :", CPEInformationEdit3), CPEInformationEdit3);
    informationFields->addRow(BuddyLabel(information, "CPE up time :", CPEInformationEdit4), CPEInformationEdit4);
    informationFields->addRow(RefreshBtn2);
    PageControl->addTab(information, "CPE Information");

    auto* pvcs = new QWidget(PageControl);
    PVCListView = screen::NewListView(pvcs, "PVCListView",
                                      {{"           VPI", 100}, {"           VCI", 100}, {"           Encap type", 150}});
    VPIEdit = NewEdit(pvcs, "VPIEdit", false);
    // Three digits fit VPI 0 to 255 and five fit VCI up to 65535; the range checks themselves
    // happen in VpiVciInRange.
    VPIEdit->setMaxLength(3);
    VPIEdit->setToolTip("0~255");
    VCIEdit = NewEdit(pvcs, "VCIEdit", false);
    VCIEdit->setMaxLength(5);
    VCIEdit->setToolTip("1~65535");
    EncapTypeComboBox = AddCombo("EncapTypeComboBox", {"llcmux", "vcmux"});
    AddBtn = AddButton("AddBtn", "&Add", [this] { AddBtnClick(); });
    DeleteBtn = AddButton("DeleteBtn", "&Delete", [this] { DeleteBtnClick(); });
    auto* pvcFields = new QGridLayout;
    pvcFields->addWidget(BuddyLabel(pvcs, "VPI :", VPIEdit), 0, 0);
    pvcFields->addWidget(VPIEdit, 0, 1);
    pvcFields->addWidget(BuddyLabel(pvcs, "VCI :", VCIEdit), 1, 0);
    pvcFields->addWidget(VCIEdit, 1, 1);
    pvcFields->addWidget(BuddyLabel(pvcs, "Encap type :", EncapTypeComboBox), 2, 0);
    pvcFields->addWidget(EncapTypeComboBox, 2, 1);
    pvcFields->addWidget(AddBtn, 3, 0);
    pvcFields->addWidget(DeleteBtn, 3, 1);
    auto* pvcLayout = new QHBoxLayout(pvcs);
    pvcLayout->addWidget(PVCListView, 1);
    pvcLayout->addLayout(pvcFields);
    PageControl->addTab(pvcs, "PVC Management");

    auto* commit = new QWidget(PageControl);
    CommitBtn = AddButton("CommitBtn", "&Commit", [this] { CommitBtnClick(); });
    RebootBtn = AddButton("RebootBtn", "Re&boot", [this] { RebootBtnClick(); });
    RestoreFactoryConfigBtn =
        AddButton("RestoreFactoryConfigBtn", "Re&store factory configuration", [this] { RestoreFactoryConfigBtnClick(); });
    ProgressBar2 = NewProgress(commit, "ProgressBar2");
    auto* commitLayout = new QVBoxLayout(commit);
    commitLayout->addWidget(CommitBtn);
    commitLayout->addWidget(RebootBtn);
    commitLayout->addWidget(RestoreFactoryConfigBtn);
    commitLayout->addWidget(ProgressBar2);
    PageControl->addTab(commit, "Commit && Reboot");

    CancelBtn = AddExitButton();
    auto* content = new QVBoxLayout;
    content->addWidget(proxyPanel);
    content->addLayout(portFields);
    content->addWidget(PageControl);
    LayOutAboveButtons(content, {}, CancelBtn);

    // The port list is filled here and again at each FormShow.
    for (int32_t port = 1; port <= PortCount(); ++port)
        CPEPortNumComboBox->addItem("Port-" + PortText(port));

    // A selection event names its item whether it selects or leaves it: the edits show that
    // item's PVC either way.
    screen::OnSelectItem(*PVCListView, this, [this](QTreeWidgetItem* item, bool selected) {
        // CpePvcSelected follows the last event, but selectedPvc_ changes only on a selection, so
        // leaving an item refills the edits with the last selected PVC rather than clearing them.
        CpePvcSelected = selected ? 1 : 0;
        if (selected && item != nullptr)
            selectedPvc_ = {item->text(0), item->text(1)};
        if (selectedPvc_) {
            VPIEdit->setText(selectedPvc_->first);
            VCIEdit->setText(selectedPvc_->second);
        }
    });
    // The information tab is filled from CpeInformationFields in their order; fills_ tracks the
    // proxy status read that Apply depends on.
    cpeInformation_ = std::make_unique<screen::FieldScreen>(*this, CpeInformationFields);
    fills_ = std::make_unique<screen::ReadFills>(*this, Reads);
}

TRemoteCPEManagementDialog::~TRemoteCPEManagementDialog() = default;

// With no port listed the CPE handlers send nothing: a port 0 has no proxy community, and a
// request under one the device does not know is only counted there as an authentication
// failure, with its trap to the managers, after the time-out.
int32_t TRemoteCPEManagementDialog::ChosenPort() const
{
    const int index = CPEPortNumComboBox->currentIndex();
    // Combo index 0 is port 1; no selection (-1) gives 0.
    return index < 0 ? 0 : index + 1;
}

screen::DeviceTarget TRemoteCPEManagementDialog::CpeTarget() const
{
    const std::string community = CpeProxyCommunity(ChosenPort());
    // The port's proxy community goes into both community places of the target, together with the
    // current agent's address.
    return {CurrentAgentIP(), community, community};
}

void TRemoteCPEManagementDialog::FormShow()
{
    CpePvcRead.Begin();
    CPEPortNumComboBox->clear();
    for (int32_t port = 1; port <= PortCount(); ++port)
        CPEPortNumComboBox->addItem("Port-" + remote_cpe_management::PortText(port));
    // The first port is selected whenever any port exists.
    CPEPortNumComboBox->setCurrentIndex(CPEPortNumComboBox->count() > 0 ? 0 : -1);
    // Repainted before the per-port probes below run.
    repaint();

    fills_->Showing();

    screen::BeginDeviceHandler();
    // Bounded by the size of ManagementPvcPresent, so the writes below stay inside it.
    const int32_t ports = std::min<int32_t>(PortCount(), static_cast<int32_t>(ManagementPvcPresent.size()));
    // A port whose probe told nothing (no answer, a refusal other than noSuchName) counts as
    // lacking the PVC, as the probe says; Apply sets up no port from such a probe.
    ManagementPvcRead.Begin();
    for (int32_t p = 0; p < ports; ++p) {
        // The probe reads the VPI and VCI of the port's management PVC interface; the PVC counts
        // as found only when both come back as "0" and "16".
        const std::string index = PortManagementPvcIfIndexText(p) + ".0";
        TextList asked{PvcVpiOid + index, PvcVciOid + index};
        TextList values;
        const SnmpResult probe = screen::GetFrom({}, asked, values);
        ManagementPvcRead.NoteGet(probe);
        const bool found = probe == SnmpResultOk && values.size() == 2 && values[0] == "0" && values[1] == "16";
        ManagementPvcPresent[static_cast<size_t>(p)] = found ? 1 : 0;
    }
    ManagementPvcRead.Ended({});
    // With no port probed, the flag keeps its previous value. Example: three ports probed as {1,
    // 0, 1} give 1.
    if (ports > 0)
        ManagementPvcMissing = std::any_of(ManagementPvcPresent.begin(), ManagementPvcPresent.begin() + ports,
                                           [](int32_t present) { return present == 0; })
                                   ? 1
                                   : 0;
    // The proxy panel is read first, then the selected port's CPE.
    RefreshBtnClick();
    CPEPortNumComboBoxChange();
}

void TRemoteCPEManagementDialog::RefreshBtnClick()
{
    using namespace remote_cpe_management;
    screen::BeginDeviceHandler();
    TextList status;
    if (!Get({ProxyStatusOid}, status) || status.empty()) {
        platform::ui::ShowMessage(ProxyStatusReadFailed);
        fills_->Failed("status");
    } else {
        // Status "1" selects Enable (index 0) and "2" selects Disable (index 1); any other value
        // leaves the combo as it was.
        if (status[0] == "1" || status[0] == "2")
            RemoteCPEManagementComboBox->setCurrentIndex(status[0] == "1" ? 0 : 1);
        fills_->Filled("status");
    }

    // Stays "None" when the host walk calls back with no row; SetUpPort compares the stored host
    // with "None" to decide that no old host row exists.
    HostIPAddressEdit->setText("None");
    ProxyRead.Begin();
    const screen::WalkResult host = screen::FirstRow(ProxyHostEntryOid + ".", {4}, [this](const screen::TableRow& row) {
        // The host address is the first four sub-identifiers of the row's index.
        HostIPAddressEdit->setText(screen::FromDevice(screen::SplitIndex(row.index, 4).head));
    });
    const screen::WalkResult community = screen::FirstRow(ProxyCommunityEntryOid + ".", {2}, [this](const screen::TableRow& row) {
        // Only the first row is used; its raw value is kept in ShownCpeCommunity alongside the
        // shown text.
        ShownCpeCommunity = row.Value(0);
        screen::ShowValue(*CPECommunityEdit, ShownCpeCommunity);
    });
    // Taken after both walks, so it holds either "None" or the address of the first host row.
    ShownProxyHost = screen::FieldBytes(*HostIPAddressEdit);
    // A read that failed is no empty table: the operator is told.
    const screen::WalkResult read = screen::FirstBreak(host, community);
    ProxyRead.Ended(read);
    screen::EndedPastBound(read);
}

void TRemoteCPEManagementDialog::ApplyBtnClick()
{
    using namespace remote_cpe_management;
    const std::string host = screen::FieldBytes(*HostIPAddressEdit);
    if (host.empty()) {
        platform::ui::ShowMessage("Failed! IP Address is empty");
        return;
    }
    if (host.size() < 7 || host.size() > 15) {
        platform::ui::ShowMessage("Failed! IP Address is wrong");
        return;
    }
    // Four parts at the first three dots; a missing dot or a fourth one is a wrong address.
    std::vector<std::string> parts;
    size_t start = 0;
    for (int dot = 0; dot < 3; ++dot) {
        const size_t at = host.find('.', start);
        if (at == std::string::npos) {
            platform::ui::ShowMessage("Failed. IP Address is wrong");
            return;
        }
        parts.push_back(host.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(host.substr(start));
    // A fifth part, as in "1.2.3.4.5", leaves "4.5" as the last part and is refused.
    if (parts[3].find('.') != std::string::npos) {
        platform::ui::ShowMessage("Failed. IP Address is wrong");
        return;
    }
    for (const std::string& part : parts) {
        const int32_t value = platform::StrToInt(part);
        // Each of the four parts must convert to a number from 0 to 255.
        if (value < 0 || value > 255) {
            platform::ui::ShowMessage("Failed. IP Address is wrong");
            return;
        }
    }
    if (CPECommunityEdit->text().isEmpty()) {
        platform::ui::ShowMessage("CPE Community is empty!");
        return;
    }

    screen::BeginDeviceHandler();
    // The status goes out as read or as chosen, never as the form's own item.
    fills_->StandOn({"RemoteCPEManagementComboBox"});
    // The ports set up below are those the showing's probe found without the PVC, and they
    // replace the host row the last read found: when either read failed, nothing is sent, the
    // proxy status neither, so that no port is set up that has its PVC and no new host row
    // stands beside an old one that was never read.
    if (ManagementPvcMissing == 1 && PortCount() > 0) {
        // Checked only when ports would be set up; when no port lacks the PVC, a failed read does
        // not hold back the status.
        ManagementPvcRead.StandOn();
        ProxyRead.StandOn();
    }
    // Enable is sent as 1 and Disable as 2, the same values RefreshBtnClick reads back.
    Set({IntegerItem(ProxyStatusOid, std::to_string(RemoteCPEManagementComboBox->currentIndex() + 1))});
    if (ManagementPvcMissing == 1) {
        ProgressBar1->setValue(0);
        ProgressBar1->setVisible(true);
        const int32_t ports = std::min<int32_t>(PortCount(), static_cast<int32_t>(ManagementPvcPresent.size()));
        for (int32_t c = 0; c < ports; ++c) {
            // Ports are visited from the last to the first. Example with 48 ports: c = 0 handles p
            // = 47 with the bar at 4, c = 46 shows 96, and c = 47 handles p = 0 with the bar at
            // 100.
            const int32_t p = ports - 1 - c;
            ProgressBar1->setValue(c == ports - 1 ? 100 : 2 * c + 4);
            // Repainted at each port so the bar shows progress during the loop.
            repaint();
            // Only ports the probe did not find with the PVC are set up; p is zero-based, so the
            // port number is p + 1.
            if (ManagementPvcPresent[static_cast<size_t>(p)] != 1)
                SetUpPort(p);
        }
    }
    ProgressBar1->setVisible(false);
    RefreshBtnClick();
}

void TRemoteCPEManagementDialog::SetUpPort(int32_t p)
{
    using namespace remote_cpe_management;
    const std::string line = PortIfIndexText(p);
    const std::string atm = PortAtmIfIndexText(p);
    const std::string mgmt = PortManagementPvcIfIndexText(p);
    // The proxy community of port p + 1, as an OID index, indexes the community row and ends the
    // host row's index.
    const std::string idx = "." + NameToOidIndex(CpeProxyCommunity(p + 1));
    // The management PVC on this port's ATM interface: the ATM index followed by .0.16.
    const std::string pvc = atm + ManagementPvc;
    const std::string atmAdmin = IfAdminStatusOid + atm;

    // Each state is read on its own: a missing ATM interface must not hide the line's. The ATM
    // interface comes up at the end unless it was known to be down; one that is missing is
    // created below and needs bringing up.
    TextList atmState;
    // Only an answer of "2" counts as down; a read that fails leaves the interface to be brought
    // up at the end.
    const bool atmWasDown = Get({atmAdmin}, atmState) && !atmState.empty() && atmState[0] == "2";
    // Held until Restore below, which runs before the ATM interface is brought up.
    screen::PortDownScope down(screen::PortDownScope::Line, line);

    TextList unused;
    // An ATM layer row is created when its lower interface cannot be read. One SET carries row
    // status 5, the line's interface index and then row status 4, the RowStatus values
    // createAndWait and createAndGo.
    if (!Get({AtmLayerLowerIfIndexOid + atm}, unused))
        Set({IntegerItem(AtmLayerRowStatusOid + atm, "5"), IntegerItem(AtmLayerLowerIfIndexOid + atm, line),
             IntegerItem(AtmLayerRowStatusOid + atm, "4")});

    // The PVC is created only when its AAL5 interface cannot be read. Each of the three SETs shows
    // its own message on failure, and the next one still goes out.
    if (!Get({PvcAal5IfIndexOid + pvc}, unused)) {
        if (Set({IntegerItem(PvcAal5IfIndexOid + pvc, mgmt), IntegerItem(AtmVclRowStatusOid + pvc, "5")}) !=
            SnmpResultOk)
            platform::ui::ShowMessage("Create PVC failed");
        if (Set({IntegerItem(AtmVccAal5EncapsTypeOid + pvc, "1")}) != SnmpResultOk)
            platform::ui::ShowMessage("Set Encap Type failed");
        SSnmpOidTypeValue mode;
        mode.AsnType = snmp::asn::OctetString;
        mode.OidText = PvcModeOid + pvc;
        mode.RawBytes = std::string(1, '\x40');
        mode.RawLength = 1;
        // The last SET carries row status 1, active, together with the encapsulation and the mode.
        if (Set({IntegerItem(AtmVccAal5EncapsTypeOid + pvc, "1"), mode, IntegerItem(AtmVclRowStatusOid + pvc, "1")}) !=
            SnmpResultOk)
            platform::ui::ShowMessage("Active failed");
    }

    const std::string cpeCommunity = screen::EditedBytes(*CPECommunityEdit, ShownCpeCommunity);
    // A community row that cannot be read is created with the CPE community, the management PVC's
    // interface index as a Gauge32 and row status 4; a row that answers only gets its community
    // changed.
    if (!Get({ProxyCommunityCpeCommunityOid + idx}, unused)) {
        SSnmpOidTypeValue pvcIfIndex;
        pvcIfIndex.AsnType = snmp::asn::Gauge32;
        pvcIfIndex.OidText = ProxyCommunityPvcIfIndexOid + idx;
        pvcIfIndex.ValueText = mgmt;
        if (Set({screen::OctetStringItem(ProxyCommunityCpeCommunityOid + idx, cpeCommunity), pvcIfIndex,
                 IntegerItem(ProxyCommunityRowStatusOid + idx, "4")}) != SnmpResultOk)
            platform::ui::ShowMessage("Create snmp commmunity failed");
    } else if (Set({screen::OctetStringItem(ProxyCommunityCpeCommunityOid + idx, cpeCommunity)}) != SnmpResultOk) {
        platform::ui::ShowMessage("Change snmp commmunity failed");
    }

    // The numbers the check read, as the index carries them: "0x0A" or " 1" is no sub-identifier.
    const std::string newHost = platform::net::TypedIpv4(screen::FieldBytes(*HostIPAddressEdit), platform::net::ClassLibraryPart).value().Dotted();
    const std::string& oldHost = ShownProxyHost;
    auto createHost = [&] {
        if (Set({IntegerItem(ProxyHostRowStatusOid + "." + newHost + idx, "4")}) != SnmpResultOk)
            platform::ui::ShowMessage("Create snmp host failed");
    };
    // With no host row read, the new one is created; an unchanged host sends nothing.
    if (oldHost == "None") {
        createHost();
    } else if (oldHost != newHost) {
        // The old row is destroyed (status 6) only when its row status can be read under this
        // port's community; the new row is created either way.
        if (Get({ProxyHostRowStatusOid + "." + oldHost + idx}, unused) &&
            Set({IntegerItem(ProxyHostRowStatusOid + "." + oldHost + idx, "6")}) != SnmpResultOk)
            platform::ui::ShowMessage("Delete existed snmp host failed");
        createHost();
    }

    // Restore is called before the ATM interface's admin status is set to 1, which is sent unless
    // the status was read as 2.
    down.Restore();
    if (!atmWasDown)
        Set({IntegerItem(atmAdmin, "1")});
}

void TRemoteCPEManagementDialog::CPEPortNumComboBoxChange()
{
    screen::BeginDeviceHandler();
    const int32_t port = ChosenPort();
    // With no port there is no proxy community: the field is emptied and no request goes out.
    if (port == 0) {
        SelectedCPECommunityEdit->clear();
        return;
    }
    TextList community;
    // The community is read from this port's proxy community row on the device, not from the CPE;
    // a failed or empty read shows an empty field.
    const bool ok = remote_cpe_management::Get({remote_cpe_management::ProxyCommunityCpeCommunityOid + "." + NameToOidIndex(CpeProxyCommunity(port))}, community);
    screen::ShowValue(*SelectedCPECommunityEdit, ok && !community.empty() ? community[0] : "");
    // The information and PVC tabs follow the port change.
    RefreshBtn2Click();
}

void TRemoteCPEManagementDialog::RefreshBtn2Click()
{
    using namespace remote_cpe_management;
    const int32_t port = ChosenPort();
    if (port == 0)
        return;
    screen::BeginDeviceHandler();
    CpePvcRead.Begin();
    const screen::DeviceTarget cpe = CpeTarget();

    // ReadFrom fills the four edits through the proxy; when it reports no answer they are cleared,
    // so values from another port do not stay.
    const bool answered = cpeInformation_->ReadFrom(cpe);
    const QString informationFailed = "Get port-" + PortText(port) + " CPE's information failed!";
    if (!answered) {
        platform::ui::ShowMessage(informationFailed);
        for (QLineEdit* edit : {CPEInformationEdit1, CPEInformationEdit2, CPEInformationEdit3, CPEInformationEdit4})
            edit->clear();
    }

    // The selection flag follows the operator's clicks only: refilling the list leaves it.
    const QSignalBlocker quiet(PVCListView);
    PVCListView->clear();
    std::vector<std::string> pvcs;
    const screen::WalkResult walk = screen::WalkTable(CpePvcEntryOid(), {7}, tablemax::Pvcs, [&](const screen::TableRow& row) {
        pvcs.push_back(screen::SplitIndex(row.index, 1).rest);  // after the CPE's ATM interface
    }, cpe);
    // A CPE that left its information unanswered has been reported: the PVC walk it leaves
    // unanswered as well adds no word.
    if (walk.unanswered && !answered) {
        CpePvcRead.Ended(walk, informationFailed);
        return;
    }
    CpePvcRead.Ended(walk);
    // When EndedPastBound reports true, the list stays empty.
    if (screen::EndedPastBound(walk))
        return;
    // Example: a row index "140000.8.35" gives the PVC "8.35", shown as VPI 8 and VCI 35.
    for (const std::string& pvc : pvcs) {
        if (pvc == "0.16")
            continue;  // the management PVC
        const auto [vpi, vci] = screen::SplitIndex(pvc, 1);
        auto* item = screen::AddListItem(*PVCListView, vpi, {vci});
        TextList encapsulation;
        // One GET per PVC for its encapsulation: "2" shows vcmux and "7" llcmux, while any other
        // answer or a failed read leaves the column empty. AddBtnClick maps the two names back the
        // same way.
        if (Get({AtmVccAal5EncapsTypeOid + CpeAtmIfIndex + "." + pvc}, encapsulation, cpe) &&
            !encapsulation.empty()) {
            if (encapsulation[0] == "2")
                screen::SetDeviceText(*item, 2, "vcmux");
            else if (encapsulation[0] == "7")
                screen::SetDeviceText(*item, 2, "llcmux");
        }
    }
}

bool TRemoteCPEManagementDialog::CpeSet(const std::string& oid, const std::string& value, const QString& failure)
{
    screen::BeginDeviceHandler();
    // A single integer SET through the port's proxy community; the failure text is shown for any
    // result but success.
    const bool ok = remote_cpe_management::Set({remote_cpe_management::IntegerItem(oid, value)}, CpeTarget()) == SnmpResultOk;
    if (!ok)
        platform::ui::ShowMessage(failure);
    return ok;
}

void TRemoteCPEManagementDialog::CommitBtnClick()
{
    const QString n = remote_cpe_management::PortText(ChosenPort());
    // With port 0 the handler returns before asking anything, since || stops at the first true
    // test.
    if (ChosenPort() == 0 ||
        !platform::ui::AskYesNo("Are you sure you want to commit port-" + n + " CPE's configuration?"))
        return;
    // Sets the CPE object CpeMibRoot + ".2.1.2.0" to 1; the success message follows only a
    // successful SET.
    if (CpeSet(CpeMibRoot + ".2.1.2.0", "1", "Set port-" + n + " CPE commit failed!"))
        platform::ui::ShowMessage("Committed now!");
}

void TRemoteCPEManagementDialog::RebootBtnClick()
{
    using namespace remote_cpe_management;
    const QString n = PortText(ChosenPort());
    if (ChosenPort() == 0 ||
        !platform::ui::AskYesNo("Are you sure you want to reboot port-" + n +
                                " CPE?\n\nAll configuration will be restored to which follow the last committed "
                                "configuration."))
        return;
    // The wait starts only after the CPE took the SET.
    if (!CpeSet(CpeMibRoot + ".2.1.1.0", "1", "Set port-" + n + " CPE reboot failed!"))
        return;
    ProgressBar2->setValue(0);
    ProgressBar2->setVisible(true);
    for (int i = 0; i < RebootSteps; ++i) {
        platform::Sleep(1000);
        // Example: step 0 shows 5 and step 29 shows 92; 100 is set after the loop. Painting and
        // other non-input events are processed while user input waits.
        ProgressBar2->setValue(3 * i + 5);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ProgressBar2->setValue(100);
    TextList name;
    // A sysName read through the proxy is the sign that the CPE is back; when it fails, no message
    // is shown and the bar is only hidden.
    if (Get({SysNameOid}, name, CpeTarget()))
        platform::ui::ShowMessage("Reboot ok.");
    ProgressBar2->setVisible(false);
}

void TRemoteCPEManagementDialog::RestoreFactoryConfigBtnClick()
{
    const QString n = remote_cpe_management::PortText(ChosenPort());
    if (ChosenPort() == 0 ||
        !platform::ui::AskYesNo("Are you sure you want to restore port-" + n +
                                " CPE's factory configuration?\n\nAll configuration will be restored to which follow "
                                "the factory configuration."))
        return;
    // This handler sends 2, where commit and reboot send 1.
    if (CpeSet(CpeMibRoot + ".2.1.3.0", "2", "Set port-" + n + " CPE restored to factory configuration failed!"))
        platform::ui::ShowMessage("Restored to factory configuration now!");
}

void TRemoteCPEManagementDialog::AddBtnClick()
{
    using namespace remote_cpe_management;
    int32_t vpi = 0;
    int32_t vci = 0;
    // The range checks come before the port check, so their messages show even with no port.
    if (!VpiVciInRange(*VPIEdit, *VCIEdit, vpi, vci) || ChosenPort() == 0)
        return;
    screen::BeginDeviceHandler();
    const screen::DeviceTarget cpe = CpeTarget();
    // The index is the CPE's ATM interface followed by the VPI and VCI in plain decimal, such as
    // 140000.8.35.
    const std::string index = CpeAtmIfIndex + "." + std::to_string(vpi) + "." + std::to_string(vci);
    const std::string encapsulation = EncapTypeComboBox->currentText() == "vcmux" ? "2" : "7";
    // The row (status 4) and its encapsulation go out in one SET; the bridging SET below is sent
    // even when this one fails.
    if (Set({IntegerItem(AtmVclRowStatusOid + index, "4"), IntegerItem(AtmVccAal5EncapsTypeOid + index, encapsulation)},
            cpe) != SnmpResultOk)
        platform::ui::ShowMessage("Add PVC failed!");
    // Sets column 7 of the CPE's PVC table to 1 for the new PVC; RefreshBtn2Click lists the rows
    // of that column.
    if (Set({IntegerItem(CpePvcEntryOid() + "7." + index, "1")}, cpe) != SnmpResultOk)
        platform::ui::ShowMessage("Add bridging failed!");
    RefreshBtn2Click();
}

void TRemoteCPEManagementDialog::DeleteBtnClick()
{
    // The PVC is one the list showed: after a walk of this showing that failed, the edits may
    // still hold one of an earlier showing, or of another port's CPE. (With no port there is no
    // CPE and no walk.)
    if (ChosenPort() != 0)
        CpePvcRead.StandOnListedRow();
    // The flag comes from the last selection event; refilling the list in RefreshBtn2Click leaves
    // it as it was.
    if (CpePvcSelected == 0) {
        platform::ui::ShowMessage("Please select a PVC first.");
        return;
    }
    if (ChosenPort() == 0)
        return;
    // The edits as the numbers they name: the guard below must know 0/16 however it is typed
    // ("00", "016"), and a text such as "1.2" would name another row. A text that is no number
    // raises the conversion error; a number no PVC has is left to the CPE to refuse.
    const int32_t vpi = platform::StrToInt(screen::FieldBytes(*VPIEdit));
    const int32_t vci = platform::StrToInt(screen::FieldBytes(*VCIEdit));
    // The proxy reaches the CPE over this PVC.
    if (vpi == 0 && vci == 16) {
        platform::ui::ShowMessage("The management PVC 0/16 can not be deleted.");
        return;
    }
    // Built from the parsed numbers, so "08" and "8" name the same row.
    const std::string index = remote_cpe_management::CpeAtmIfIndex + "." + std::to_string(vpi) + "." + std::to_string(vci);
    // Row status 6 removes the row; the list is read again whether or not the SET succeeded.
    CpeSet(AtmVclRowStatusOid + index, "6", "Delete PVC failed!");
    RefreshBtn2Click();
}
