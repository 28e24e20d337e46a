/*
 * Lists the device's SNMP manager hosts and deletes the selected one. A showing clears the list
 * and walks the host table inside ReadDeviceValues. Each row's index holds the IPv4 address in its
 * first four parts, followed by the community as a string index. A refresh walks at once and
 * starts Timer1, whose single tick walks a second time, and Add returns through that same refresh.
 */
#include "dialogs/common/DeviceValueRead.h"
#include "platform/ui/ProgramTimer.h"
#include "dialogs/system/SNMPHostConfigurationDlg.h"

#include <algorithm>
#include <chrono>

#include <QTimer>
#include <QTreeWidget>

#include "dialogs/system/AccessTableControls.h"
#include "dialogs/system/AddHostIPAddressDlg.h"
#include "platform/Time.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/OidIndex.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"

TSNMPHostConfigurationDialog* SNMPHostConfigurationDialog = nullptr;

namespace snmp_host_configuration {

// Milliseconds between the two walks of a refresh, used as Timer1's interval.
constexpr int SecondWalkDelay = 100;

}  // namespace snmp_host_configuration

TSNMPHostConfigurationDialog::TSNMPHostConfigurationDialog(QWidget* parent)
    : TDeviceDialog(parent, "SNMPHostConfigurationDialog", "SNMP Host Configuration Dialog")
{
    SNMPHostListView = screen::NewListView(this, SnmpHostTable().list,
                                           {{"                      Host IP Address", 219},
                                            {"          Community", 119}});
    SetUpAccessTable(*this, SNMPHostListView);
    Timer1 = new platform::ui::ProgramTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(snmp_host_configuration::SecondWalkDelay);
    connect(Timer1, &platform::ui::ProgramTimer::timeout, this, platform::ui::Guarded([this] { Timer1Timer(); }));
}

void TSNMPHostConfigurationDialog::FormShow()
{
    HostsRead.Begin();
    screen::BeginDeviceHandler();
    SNMPHostListView->clear();
    RowSelected = -1;
    // A community index that holds no whole name fails the read.
    ReadDeviceValues([this] {
        const screen::WalkResult walk = screen::WalkTable(SnmpHostTable().entryOid, SnmpHostTable().columns, SnmpHostTable().maxRows, [this](const screen::TableRow& row) {
            // The address, then the community as a string index.
            const auto [address, community] = screen::SplitIndex(row.index, 4);
            // An index with nothing after the address gets an empty Community column instead of a
            // decoded one.
            screen::AddListItem(*SNMPHostListView, address, {community.empty() ? "" : OidIndexToText(community)});
        });
        HostsRead.Ended(walk);
        screen::EndedPastBound(walk);
    });
}

void TSNMPHostConfigurationDialog::RefreshBtnClick()
{
    FormShow();
    Timer1->start();
}

void TSNMPHostConfigurationDialog::Timer1Timer()
{
    // RefreshBtnClick restarts the timer, and stopping it right afterwards is what keeps the
    // second walk from starting a third.
    RefreshBtnClick();
    Timer1->stop();
}

void TSNMPHostConfigurationDialog::AddBtnClick()
{
    if (AddHostIPAddressDialog != nullptr)
        platform::ui::ShowModal(*AddHostIPAddressDialog);
    RefreshBtnClick();
}

void TSNMPHostConfigurationDialog::DeleteBtnClick()
{
    screen::BeginDeviceHandler();
    // The address and community come from the list: only one this showing read whole names a host.
    HostsRead.StandOnListedRow();
    if (RowSelected != 1) {
        platform::ui::ShowMessage("Please select an IP Address first.");
        return;
    }
    const std::string address = screen::SelectedText(*SNMPHostListView, 0);
    const std::string community = screen::SelectedText(*SNMPHostListView, 1);
    screen::DestroyRow(SnmpHostRowStatusOid + address + "." + NameToOidIndex(community),
                       "Delete host IP Address failed!");
    FormShow();
}
