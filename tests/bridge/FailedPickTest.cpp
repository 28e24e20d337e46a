// The bridging forms whose uplink or port list reads when an item is picked: after a pick whose
// read failed, a write untouched sends nothing of the item read before and says that read's
// failure; a write that sends nothing the pick reads goes on as before; after a whole pick each
// write does what it always did.

#include <string>

#include <QComboBox>

#include "dialogs/bridge/GVRPPortsDlg.h"
#include "dialogs/bridge/LimitMACNumberDlg.h"
#include "dialogs/bridge/RSTPConfigurationDlg.h"
#include "dialogs/bridge/SpanningTreeProtocolDlg.h"
#include "dialogs/bridge/VLANPortDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/PortIndex.h"
#include "snmp/PortPvcCache.h"
#include "tests/snmp_ui/FailedPick.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/NoPortOpener.h"
#include "tests/snmp_ui/OperatorActs.h"
#include "tests/snmp_ui/PvcCacheDialogTest.h"
#include "tools/devicesim/AtmBridgeModule.h"
#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/Models.h"
#include "tools/devicesim/SpanningTreeModule.h"
#include "tools/devicesim/VlanModule.h"

namespace bridge_failed_pick {

using failed_pick::ApartFromThePick;
using failed_pick::SilentPick;
using operator_acts::Choose;

const QString ReadFailed = "Get snmp information failed.";
const QString StpReadFailed = "Get STP Status Information failed";
const QString VlanReminder = "\nPay attention to \"Is the VLAN ID you assigned was created?\"";

class BridgeFailedPickTest : public FailedPickTest<PvcCacheDialogTest> {
protected:
    static std::string T(const snmp::Oid& oid) { return OidToText(oid); }
    static std::string Q(const std::string& column) { return ".1.3.6.1.2.1.17.7.1.4.5.1." + column; }
    void SetInteger(const snmp::Oid& oid, int32_t value) { agent->Mib().Set(oid, snmp::AsnValue::MakeInteger(value)); }
    void SetGauge(const snmp::Oid& oid, uint32_t value)
    {
        agent->Mib().Set(oid, snmp::AsnValue::MakeUnsigned(snmp::asn::Gauge32, value));
    }
    // The cache of this device read afresh by the showing.
    static void FreshCache()
    {
        PortPvcCache = TPortPvcCache{};
        PortPvcCache.CachedAgentIP = "127.0.0.1";
    }
    // A PVC on the first port and one on the model's last: the pick names the last.
    void PvcsOnFirstAndLastPort() { GivePvcs({{1, 0, 35}, {PortCount(), 0, 35}}); }
    static QString LastPortPvc(const char* model)
    {
        return QString("Port%1(0/35)").arg(devicesim::FindModel(model)->dslPorts);
    }

    NoPortOpener noPortOpener;
    GlobalDialog<TSpanningTreeProtocolDialog> stp{SpanningTreeProtocolDialog};
    GlobalDialog<TRSTPConfigurationDialog> rstp{RSTPConfigurationDialog};
    GlobalDialog<TGVRPPortsDialog> gvrp{GVRPPortsDialog};
    GlobalDialog<TVLANPortDialog> ports{VLANPortDialog};
    GlobalDialog<TLimitMACNumberDialog> macLimit{LimitMACNumberDialog};
};

TEST_F(BridgeFailedPickTest, AWriteAfterAPickWhoseReadFailedSendsNothingOfTheItemReadBefore)
{
    using devicesim::RstpPortColumn;
    using devicesim::RstpScalar;
    using devicesim::UplinkStpColumn;
    const auto stpForm = [this]() -> QDialog& { return *stp; };
    const auto rstpForm = [this]() -> QDialog& { return *rstp; };
    const auto gvrpForm = [this]() -> QDialog& { return *gvrp; };
    const auto portsForm = [this]() -> QDialog& { return *ports; };
    const auto limitForm = [this]() -> QDialog& { return *macLimit; };
    std::vector<FailedPickCase> cases;
    for (const char* model : {"KWO_S_DC", "KWO_L_DC"}) {
        // Uplink 1 runs spanning tree, uplink 2 does not; the opener reads uplink 1 before it shows.
        const auto stpFill = [this] {
            stp->STPPortComboBox->setCurrentIndex(0);
            SetInteger(UplinkStpColumn(1, 385), 1);
            SetInteger(UplinkStpColumn(1, 386), 2);
            SetInteger(devicesim::DslamStpStatus(), 1);
            platform::ui::RunHandler([this] { stp->RefreshBtnClick(); });
        };
        const auto stpPick = [this] { Choose(*stp->STPPortComboBox, 1); };
        // The device refuses the state it holds; the read-back says so.
        cases.push_back({"spanning tree, the uplink's Apply", model, stpForm, stpFill, stpPick,
                         [this] { stp->ApplyBtn2Click(); }, StpReadFailed,
                         [] { return SetTexts{{T(UplinkStpColumn(1, 386)) + "=2"}}; },
                         {"Ethernet port-2's STP status is set to disable originally"}});
        cases.push_back({"spanning tree, the device's Apply", model, stpForm, stpFill, stpPick,
                         [this] { stp->ApplyBtn1Click(); }, StpReadFailed,
                         [] {
                             return SetTexts{
                                 {T(devicesim::DslamStpStatus()) + "=1", T(devicesim::DslamStpReset()) + "=1"}};
                         },
                         {"STP Status was set to enable originally"}});
        // The bridge's priority and timers are no uplink's: an untouched Apply compares them with
        // their own read, which the pick's failure leaves standing.
        cases.push_back(ApartFromThePick({"spanning tree, the bridge Apply", model, stpForm, stpFill, stpPick,
                                          [this] { stp->ApplyBtnClick(); }, {}, [] { return SetTexts{}; },
                                          {"Nothing changed."}}));

        // The uplinks' RSTP fields differ; the form reads uplink 1 as it is shown, and a failed
        // read is silent.
        const auto rstpFill = [this] {
            rstp->EthernetPortComboBox->setCurrentIndex(0);
            for (const uint32_t uplink : {1u, 2u}) {
                SetInteger(RstpPortColumn(5, uplink), uplink == 1 ? 1 : 0);
                SetInteger(RstpPortColumn(11, uplink), uplink == 1 ? 0 : 1);
                SetInteger(RstpPortColumn(3, uplink), uplink == 1 ? 128 : 64);
                SetInteger(RstpPortColumn(6, uplink), uplink == 1 ? 20000 : 4000);
            }
        };
        const auto rstpPick = [this] { Choose(*rstp->EthernetPortComboBox, 1); };
        cases.push_back(SilentPick({"RSTP, the uplink's Apply", model, rstpForm, rstpFill, rstpPick,
                                    [this] { rstp->ApplyEthernetButtonClick(); }, ReadFailed,
                                    [] {
                                        return SetTexts{{T(RstpPortColumn(5, 2)) + "=0",
                                                         T(RstpPortColumn(11, 2)) + "=1",
                                                         T(RstpPortColumn(3, 2)) + "=64",
                                                         T(RstpPortColumn(6, 2)) + "=4000"}};
                                    },
                                    {"Apply ok."}}));
        // The bridge's six fields come in the same read as the uplink's and go whole each time:
        // a failed read of the other uplink leaves none to send.
        cases.push_back(SilentPick({"RSTP, the bridge Apply", model, rstpForm, rstpFill, rstpPick,
                                    [this] { rstp->ApplyDSLAMButtonClick(); }, ReadFailed,
                                    [] {
                                        return SetTexts{{T(RstpScalar(1)) + "=1", T(RstpScalar(2)) + "=2",
                                                         T(RstpScalar(4)) + "=32768", T(RstpScalar(12)) + "=20",
                                                         T(RstpScalar(13)) + "=2", T(RstpScalar(14)) + "=15"}};
                                    },
                                    {"Apply ok."}}));

        // The uplinks' GVRP status differs; a port's read carries the device's status, silently.
        const auto gvrpFill = [this] {
            FreshCache();
            devicesim::SetPortVlan(agent->Mib(), {385, 1, 1, 2, 1});
            devicesim::SetPortVlan(agent->Mib(), {386, 1, 1, 2, 2});
            SetInteger(devicesim::Dot1qGvrpStatus(), 1);
        };
        const auto gvrpPick = [this] { Choose(*gvrp->GVRPInfoComboBox6, 1); };
        cases.push_back(SilentPick({"GVRP ports, the device's Apply", model, gvrpForm, gvrpFill, gvrpPick,
                                    [this] { gvrp->ApplyBtn1Click(); }, ReadFailed,
                                    [] { return SetTexts{{T(devicesim::Dot1qGvrpStatus()) + "=1"}}; },
                                    {"GVRP Status was set to enable originally"}}));
        // The uplink Apply and the PVC range send the operator's choices, which no read fills.
        cases.push_back(ApartFromThePick(SilentPick({"GVRP ports, the uplink's Apply", model, gvrpForm, gvrpFill,
                                                     gvrpPick, [this] { gvrp->ApplyBtn2Click(); }, {},
                                                     [] { return SetTexts{{Q("4.385") + "=1"}}; },
                                                     {"Ethernet port-1 GVRP status was set to enable originally"}})));
        cases.push_back(ApartFromThePick(SilentPick({"GVRP ports, the PVC range's Apply", model, gvrpForm, gvrpFill,
                                                     gvrpPick, [this] { gvrp->ApplyBtnClick(); }, {},
                                                     [] { return SetTexts{{Q("4.1") + "=1"}}; },
                                                     {"Set Port_PVC's GVRP status all ok."}})));

        // The uplinks' and the first PVC's VLAN IDs differ; the information list's read is
        // silent and fills nothing that a write sends.
        const auto vlanFill = [this] {
            FreshCache();
            devicesim::SetPortVlan(agent->Mib(), {385, 20, 1, 2, 2});
            devicesim::SetPortVlan(agent->Mib(), {386, 30, 2, 1, 2});
            devicesim::SetPortVlan(agent->Mib(), {1, 40, 2, 1, 2});
        };
        const auto vlanPick = [this] { Choose(*ports->VLANPortsComboBox8, 1); };
        cases.push_back(ApartFromThePick(SilentPick(
            {"VLAN ports, the uplink's Apply", model, portsForm, vlanFill, vlanPick,
             [this] { ports->ApplyBtn2Click(); }, {},
             [] { return SetTexts{{Q("1.385") + "=20", Q("2.385") + "=1", Q("3.385") + "=1"}}; },
             {"Set VLAN ethernet port-1 configuration all ok." + VlanReminder}})));
        cases.push_back(ApartFromThePick(SilentPick(
            {"VLAN ports, the PVC range's Apply", model, portsForm, vlanFill, vlanPick,
             [this] { ports->ApplyBtnClick(); }, {},
             [] { return SetTexts{{Q("1.1") + "=40", Q("2.1") + "=1", Q("3.1") + "=1"}}; },
             {"Set VLAN port status all ok." + VlanReminder}})));

        // Each port's limit differs; an uplink's failed read is silent, a PVC's says so.
        const auto limitFill = [this] {
            FreshCache();
            PvcsOnFirstAndLastPort();
            SetGauge(devicesim::PrivateOid(".3.7.1.1.385"), 300);
            SetGauge(devicesim::PrivateOid(".3.7.1.1.386"), 500);
            SetGauge(devicesim::PrivateOid(".3.7.1.1.1"), 20);
            SetGauge(devicesim::PrivateOid(".3.7.1.1.2"), 30);
        };
        const auto limitSets = [](const std::string& bridgePort, const std::string& limit) {
            const std::string status = T(devicesim::PrivateOid(".3.7.1.4." + bridgePort));
            const std::string limitOid = T(devicesim::PrivateOid(".3.7.1.1." + bridgePort));
            return SetTexts{{status + "=2"}, {limitOid + "=" + limit}, {status + "=1"}};
        };
        const auto limitApply = [this] { macLimit->ApplyBtnClick(); };
        cases.push_back(SilentPick({"MAC limit, an uplink picked", model, limitForm, limitFill,
                                    [this] { Choose(*macLimit->LimitMACNumberComboBox, 1); }, limitApply, ReadFailed,
                                    [limitSets] { return limitSets("386", "500"); }, {"Apply ok."}}));
        cases.push_back({"MAC limit, a PVC picked", model, limitForm, limitFill,
                         [this] { Choose(*macLimit->LimitMACNumberComboBox, 3); }, limitApply,
                         "Get " + LastPortPvc(model) + "'s limit MAC number failed!",
                         [limitSets] { return limitSets("2", "30"); }, {"Apply ok."}});
    }
    for (const FailedPickCase& c : cases)
        Check(c);
}

}  // namespace bridge_failed_pick
