/*
 * Turns the device's configuration into a text of device commands and saves it to a file the
 * operator chooses. StartButtonClick asks for the file, prepares it and checks the agent
 * connection. Collect then walks multicast VLAN channels, VLANs, port VLAN settings and Ethernet
 * uplinks in turn, adding one CR LF line per row and moving the progress bar by quarters. A
 * refused device text, a failed read or a walk that EndedPastBound rejects stops the collection,
 * and no file is written.
 */
#include "dialogs/system/ConfigurationCollectionDlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/system/ConfigurationCommands.h"
#include "platform/ui/FileSave.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/ConnectionCheck.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/AgentConnection.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/SharedOids.h"
#include "snmp/TableBounds.h"

TConfigurationCollectionDialog* ConfigurationCollectionDialog = nullptr;

namespace configuration_collection {

using configuration::PortListOrNone;

const std::string LineEnd = "\r\n";

// The index part of a walked row's first OID: the text after the entry, its column and a dot.
std::string RowIndex(const SNMPTable& table)
{
    // With a first column of 3, an OID made of the base followed by "3.10" gives "10". An OID that
    // does not start with the prefix gives "".
    const std::string prefix = table.Base + std::to_string(table.Columns.at(0)) + ".";
    const std::string oid = table.Oid(0);
    return oid.starts_with(prefix) ? oid.substr(prefix.size()) : std::string();
}

// "a.b.c.d.e.f.g.h.rest" as group "a.b.c.d", source "e.f.g.h" and the rest.
struct MvrIndex {
    std::string group;
    std::string source;
    std::string vlan;
};

MvrIndex SplitMvrIndex(const std::string& index)
{
    MvrIndex parts;
    size_t at = 0;
    // Takes up to count dot-separated numbers from `at`, joins them with dots and leaves `at`
    // after the last dot taken. An index of nine numbers gives a group of the first four, a source
    // of the next four and the ninth as vlan. An index of three numbers gives those three as
    // group, with source and vlan empty.
    auto take = [&](int count) {
        std::string text;
        for (int i = 0; i < count && at < index.size(); ++i) {
            const size_t dot = index.find('.', at);
            const size_t end = dot == std::string::npos ? index.size() : dot;
            text += (i > 0 ? "." : "") + index.substr(at, end - at);
            at = dot == std::string::npos ? index.size() : dot + 1;
        }
        return text;
    };
    parts.group = take(4);
    parts.source = take(4);
    parts.vlan = index.substr(std::min(at, index.size()));
    return parts;
}

std::string SpeedText(const std::string* raw)
{
    if (raw == nullptr || raw->empty())
        return {};
    // Only the first octet is looked at, and only one of the four exact flag values adds a speed.
    // A value such as 0xC0 adds nothing.
    switch (static_cast<unsigned char>((*raw)[0])) {
    case 0x80: return " speed auto ";
    case 0x40: return " speed 10bt ";
    case 0x20: return " speed 100bt ";
    case 0x10: return " speed 1000bt ";
    default: return {};
    }
}

// Maps the device's enumerated values 1, 2 and, when a third text is given, 3 to texts. Any other
// value, an empty one included, adds nothing to the line.
std::string Choice(const std::string& value, const char* one, const char* two, const char* three = nullptr)
{
    if (value == "1")
        return one;
    if (value == "2")
        return two;
    if (value == "3" && three != nullptr)
        return three;
    return {};
}

}  // namespace configuration_collection

TConfigurationCollectionDialog::TConfigurationCollectionDialog(QWidget* parent)
    : TDeviceDialog(parent, "ConfigurationCollectionDialog", "Configuration Collection Dialog")
{
    Label1 = new QLabel("Collect configuration of VLAN, PVID, MVLAN and Uplink. This action need some time.", this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    StartButton = AddButton("StartButton", "&Start", [this] { StartButtonClick(); });
    // Closes the dialog as OKBtnClick does.
    OKBtn = AddExitButton("OKBtn");
    OKBtn->setDefault(true);

    auto* content = new QVBoxLayout;
    content->addWidget(Label1);
    content->addWidget(ProgressBar1);
    LayOutAboveButtons(content, {StartButton}, OKBtn);
}

void TConfigurationCollectionDialog::OKBtnClick() { close(); }

void TConfigurationCollectionDialog::StartButtonClick()
{
    platform::ui::FileDialogRequest request;
    request.kind = platform::ui::FileDialogKind::Save;
    request.title = "Configuration Collection";
    request.fileName = QString::fromStdString(CurrentAgentIP() + ".cfg");
    request.confirmOverwrite = true;
    const std::optional<QString> chosen = platform::ui::ChooseFile(request);
    // Cancelling the file choice closes the dialog after a message. A file that cannot be
    // prepared, an unreachable agent or a stopped collection leaves the dialog open for another
    // try.
    if (!chosen) {
        platform::ui::ShowMessage("Collection cancel");
        close();
        return;
    }

    // Written only when the collection is complete, so that a failed collection leaves an
    // existing file as it was; looked at first, so that no collection runs for a file that
    // cannot be written. The commands are an output that the program never reads back: a
    // device or a pipe chosen for them takes them as a shell redirection would.
    platform::FileSave file(*chosen, platform::NonRegularFile::WriteInto);
    if (!file.Prepare()) {
        if (!file.Declined())
            platform::ui::ShowMessage("Cannot write the file " + *chosen + ": " + file.Reason() + ".");
        return;
    }
    // The reads go to the current agent, which is made the default first. They run only when the
    // check leaves AgentReachable at 1.
    CheckAgentConnection();
    if (AgentReachable != 1)
        return;
    UseCurrentAgentAsDefault();
    const std::optional<std::string> text = Collect();
    if (!text)
        return;
    if (!file.Write(QByteArrayView(text->data(), static_cast<qsizetype>(text->size())))) {
        if (!file.Declined())
            platform::ui::ShowMessage("Cannot write the file " + *chosen + ": " + file.Reason() + ".");
        return;
    }
    platform::ui::ShowMessage("Configuration converted to commands in file: " + *chosen + ".");
    close();
}

std::optional<std::string> TConfigurationCollectionDialog::Collect()
{
    using namespace configuration_collection;
    // The port count bounds every port list: PortListOrNone looks at positions 1 to 8 times this
    // count and at the two uplink ports.
    const int32_t portCount = PortCount();
    std::string text;
    ProgressBar1->setValue(0);

    // Device texts go into the commands as single words, as the device's command line reads its
    // values back; the first that is not one stops the collection before anything is written.
    std::optional<QString> refusal;
    auto shown = [](const std::string& text) { return screen::FromDevice(configuration::Printable(text)); };
    // Only the first refusal is kept. word returns its text unchanged so that it can sit inside a
    // concatenation, and the refused() check after each line shows the message and stops the
    // collection.
    auto word = [&](const std::string& text) {
        if (!refusal && !configuration::IsCommandWord(text))
            refusal = "The device gave \"" + shown(text) + "\", which does not stay one word in a command. "
                      "Nothing was collected.";
        return text;
    };
    // Works like word, but its message names the VLAN by its id.
    auto vlanName = [&](const std::string& name, const std::string& vlanId) {
        if (!refusal && !configuration::IsCommandWord(name))
            refusal = "VLAN " + shown(vlanId) + " is not collected: its name \"" + shown(name) +
                      "\" does not stay one word in a command.";
        return name;
    };
    auto refused = [&] {
        if (refusal)
            platform::ui::ShowMessage(*refusal);
        return refusal.has_value();
    };

    // Multicast VLAN channels, each followed by its VLAN.
    SNMPTable channels(MvrChannelEntryOid, {3, 4, 5, 6}, tablemax::MvrChannels);
    // Next stops at the first result that is not OK. EndedPastBound afterwards decides from the
    // walk whether that stop ends the collection.
    while (channels.Next() == SnmpResultOk) {
        const MvrIndex index = SplitMvrIndex(RowIndex(channels));
        // This value serves both as the channel's C-tag and as the VLAN whose row is read below,
        // so it is checked as a word only once.
        const std::string vlanId = word(channels.Value(1));
        text += "create igmpsnoop mvlan config grpipaddr " + word(index.group) + " srcipaddr " + word(index.source) +
                " vlanid " + word(index.vlan) + " mcastvlanstag " + word(channels.Value(0)) + " mcastvlanctag " +
                vlanId + " portlist" + PortListOrNone(channels.RawValue(2), portCount) + LineEnd;
        if (refused())
            return std::nullopt;

        SNMPGet vlan;
        // The name and the two port lists of the channel's VLAN are read in one request, and the
        // reply is taken in the order the OIDs were added.
        for (const char* column : {"2.", "3.", "5."})
            vlan.AddOid(VlanEntryOid + column + channels.Value(1));
        if (vlan.Get() != SnmpResultOk) {
            platform::ui::ShowMessage("Get VLAN information failed! Maybe connection lost.");
            return std::nullopt;
        }
        text += "create vlan static vlanname " + vlanName(vlan.Value(0), vlanId) + " vlanid " + vlanId +
                " egressports" + PortListOrNone(vlan.RawValue(1), portCount) + " untaggedports" +
                PortListOrNone(vlan.RawValue(2), portCount) + LineEnd;
        if (refused())
            return std::nullopt;
    }
    if (screen::EndedPastBound(channels))
        return std::nullopt;
    ProgressBar1->setValue(25);

    // VLANs; the multicast VLANs were written with their channels.
    SNMPTable vlans(VlanEntryOid, {3, 2, 3, 5}, tablemax::Vlans);
    while (vlans.Next() == SnmpResultOk) {
        const std::string name = vlans.Value(0);
        if (name.starts_with("mcvlan-"))
            continue;
        // Default-Vlan is never created: its line modifies VLAN 1 and takes only the port lists
        // from the row.
        if (name == "Default-Vlan")
            text += "modify vlan static vlanid 1 egressports";
        else
            text += "create vlan static vlanname " + vlanName(name, RowIndex(vlans)) + " vlanid " +
                    word(RowIndex(vlans)) + " egressports";
        text += PortListOrNone(vlans.RawValue(1), portCount) + " untaggedports" +
                PortListOrNone(vlans.RawValue(2), portCount) + LineEnd;
        if (refused())
            return std::nullopt;
    }
    if (screen::EndedPastBound(vlans, "Get VLAN information failed! Maybe connection lost."))
        return std::nullopt;
    ProgressBar1->setValue(50);

    // Port VLAN settings of each bridge port.
    SNMPTable ports(Dot1qPortVlanEntryOid, {4, 1, 2, 3, 4}, tablemax::Interfaces);
    while (ports.Next() == SnmpResultOk) {
        // A frame type or ingress filtering value other than 1 or 2 leaves that parameter out of
        // the line.
        text += "modify gvrp port info portid " + word(RowIndex(ports)) + " portvlanid " + word(ports.Value(0)) +
                Choice(ports.Value(1), " acceptframetypes all", " acceptframetypes tagged") +
                Choice(ports.Value(2), " ingressfiltering true", " ingressfiltering false") + LineEnd;
        if (refused())
            return std::nullopt;
    }
    if (screen::EndedPastBound(ports))
        return std::nullopt;
    ProgressBar1->setValue(75);

    // Ethernet uplinks; the one through which we reach the device goes last.
    const std::string agentIP = CurrentAgentIP();
    // Only the lines of uplinks 1 and 2 are kept. Rows with any other index are still checked as
    // words but are written nowhere.
    std::string uplinkLines[2];
    // When the agent's address is not on uplink 1 or 2, this stays at a value that matches neither
    // branch below, and no uplink line is written.
    std::string agentUplink = "0";
    SNMPTable uplinks(EthernetIntfEntryOid, {10, 2, 3, 4, 5, 6, 8, 10, 13, 14, 15}, tablemax::Ports);
    while (uplinks.Next() == SnmpResultOk) {
        const std::string uplink = RowIndex(uplinks);
        const std::string address = uplinks.Value(0);
        std::string line = "modify ethernet intf ifname eth-" + word(uplink) + " ip " + word(address) + " mask " +
                           word(uplinks.Value(1)) + " orl " + word(uplinks.Value(6));
        if (address != "0.0.0.0")
            line += " mgmtvlanid " + word(uplinks.Value(7)) + " priority " + word(uplinks.Value(9));
        // The refusal is checked before the speed, DHCP, duplex and status parts, which are built
        // from fixed texts rather than device words.
        if (refused())
            return std::nullopt;
        line += SpeedText(uplinks.RawValue(2));
        line += Choice(uplinks.Value(3), "usedhcp true ", "usedhcp false ");
        line += Choice(uplinks.Value(5), "duplex auto ", "duplex half ", "duplex full ");
        // Only the uplink that carries the agent's address gets "enable" or "disable", read from
        // its admin status. A failed read leaves that word out but still marks the uplink as the
        // agent's.
        if (address == agentIP) {
            std::string status;
            if (SnmpGetValue(IfAdminStatusOid + uplink, status) == SnmpResultOk)
                line += Choice(status, "enable", "disable");
            agentUplink = uplink;
        }
        // Every line ends, also one whose status did not read.
        line += LineEnd;
        if (uplink == "1" || uplink == "2")
            uplinkLines[uplink == "1" ? 0 : 1] = line;
    }
    if (screen::EndedPastBound(uplinks))
        return std::nullopt;
    // With the agent on uplink 1, the text gets uplink 2's line first and then uplink 1's.
    if (agentUplink == "1")
        text += uplinkLines[1] + uplinkLines[0];
    else if (agentUplink == "2")
        text += uplinkLines[0] + uplinkLines[1];
    ProgressBar1->setValue(100);
    return text;
}
