// The bridging forms built by hand write nothing that no read filled: after a read that failed,
// or one never made because an earlier one failed, a write that would send what the read left
// (the form's own first item, a blank, another uplink's values) sends nothing and says the read's
// failure; what the operator chose or typed since goes out, the value the read left chosen again
// included; a whole read writes what the dialog always wrote.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/bridge/EthernetPortConfigurationDlg.h"
#include "dialogs/bridge/GVRPPortsDlg.h"
#include "dialogs/bridge/LimitMACNumberDlg.h"
#include "dialogs/bridge/RSTPConfigurationDlg.h"
#include "dialogs/bridge/SpanningTreeProtocolDlg.h"
#include "dialogs/bridge/VLANPortDlg.h"
#include "platform/Time.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/PortPvcCache.h"
#include "snmp/SharedOids.h"
#include "tests/bridge/BridgeDialogTest.h"
#include "tests/snmp_ui/EachValueTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/NoPortOpener.h"
#include "tests/snmp_ui/ReadFailureModes.h"
#include "tests/snmp_ui/OperatorActs.h"
#include "tools/devicesim/ConfigTables.h"
#include "tools/devicesim/EthernetInterfaceModule.h"

namespace bridge_write_after_failed_read {

using operator_acts::Choose;
using operator_acts::ChooseShown;
using operator_acts::Type;

using read_failure::Mode;

const QString ReadFailed = "Get snmp information failed.";
const QString StpReadFailed = "Get STP Status Information failed";


// A read that fails by its GET of `first`: no answer to it, genErr to everything, or no answer to
// anything.
std::function<std::optional<devicesim::Faults>(Mode)> GetFails(const snmp::Oid& first)
{
    return [first](Mode mode) { return read_failure::GetFaultsFor(mode, first); };
}
// A read that fails by its walk of `entry`, each of the four ways.
std::function<std::optional<devicesim::Faults>(Mode)> WalkFails(const snmp::Oid& entry)
{
    return [entry](Mode mode) { return std::optional(read_failure::FaultsFor(mode, entry)); };
}
std::function<QString(Mode)> Saying(const QString& failure)
{
    return [failure](Mode) { return failure; };
}

struct Case {
    const char* name;
    const char* model;
    std::function<void()> show;  // the dialog shown, read whole (handlers and the operator's choices)
    std::function<void()> read;  // the read that fails, after the showing (handlers and choices)
    std::function<std::optional<devicesim::Faults>(Mode)> faults;  // each way it fails; none: no such way
    std::function<QString(Mode)> failure;                          // what the write then says
    // The operator's own choice of every control the write sends; none when the failed read
    // left nothing to choose.
    std::function<void()> choose;
    std::function<void()> write;
    std::vector<std::string> chosen;  // what the write sends after the operator's choice
    std::vector<std::string> whole;   // what it sends after a whole read
};

class BridgeWriteAfterFailedReadTest : public each_value::EachValueTest<BridgeDialogTest> {
protected:
    void Fresh(const char* model)
    {
        UseDevice(model);
        PortPvcCache = TPortPvcCache{};
        PortPvcCache.CachedAgentIP = "127.0.0.1";
        // The PVID of uplink 1 and of bridge port 1 (Port1(0/35)), and GVRP on.
        devicesim::SetPortVlan(agent->Mib(), {385, 20, 2, 1, 1});
        devicesim::SetPortVlan(agent->Mib(), {1, 30, 1, 2, 2});
        agent->Mib().Set(devicesim::ParseOid(".1.3.6.1.2.1.17.7.1.1.5.0"), snmp::AsnValue::MakeInteger(1));
    }

    std::vector<Case> Cases()
    {
        const auto showPorts = [this] { platform::ui::RunHandler([this] { ports->FormShow(); }); };
        const auto showGvrp = [this] { platform::ui::RunHandler([this] { gvrp->FormShow(); }); };
        const auto showMacLimit = [this] { platform::ui::RunHandler([this] { macLimit->FormShow(); }); };
        const auto showStp = [this] { platform::ui::RunHandler([this] { stp->RefreshBtnClick(); }); };
        const auto showRstp = [this] { platform::ui::RunHandler([this] { rstp->FormShow(); }); };
        // The showing again, its port/PVC cache read afresh.
        const auto cacheRead = [](const std::function<void()>& showing) {
            return [showing] {
                PortPvcCache.Dirty = 1;
                showing();
            };
        };
        const snmp::Oid pvcWalk = Private(".1.4.1.12");
        const snmp::Oid stpFirst = devicesim::ParseOid(".1.3.6.1.2.1.17.2.1.0");
        const std::string q = ".1.3.6.1.2.1.17.7.1.4.5.1.";
        const std::string stpUplink = "P.3.11.1.";
        const std::string rstpPort = "Q.4.2.1.";
        return {
            {"VLAN ports, a range, bridge port 1's VLAN ID unread", "KWO_L_DC", showPorts, showPorts,
             GetFails(devicesim::ParseOid(q + "1.1")), Saying(ReadFailed),
             [this] { Type(*ports->VLANPortsEdit1, "10"); }, [this] { ports->ApplyBtnClick(); },
             {q + "1.1=g10 " + q + "2.1=1 " + q + "3.1=1"},
             {q + "1.1=g30 " + q + "2.1=1 " + q + "3.1=1"}},
            {"VLAN ports, a range, its Port_PVC lists unread", "KWO_L_DC", showPorts, cacheRead(showPorts),
             WalkFails(pvcWalk), Saying(ReadFailed), {}, [this] { ports->ApplyBtnClick(); }, {},
             {q + "1.1=g30 " + q + "2.1=1 " + q + "3.1=1"}},
            {"VLAN ports, an uplink, its VLAN ID unread", "KWO_L_DC", showPorts, showPorts,
             GetFails(devicesim::ParseOid(q + "1.385")), Saying(ReadFailed),
             [this] { Type(*ports->VLANPortsEdit2, "20"); }, [this] { ports->ApplyBtn2Click(); },
             {q + "1.385=g20 " + q + "2.385=1 " + q + "3.385=1"},
             {q + "1.385=g20 " + q + "2.385=1 " + q + "3.385=1"}},
            {"GVRP ports, the device's status unread", "KWO_L_DC", showGvrp, showGvrp,
             GetFails(devicesim::ParseOid(".1.3.6.1.2.1.17.7.1.1.5.0")), Saying(ReadFailed),
             [this] { ChooseShown(*gvrp->StatusGVRPComboBox); }, [this] { gvrp->ApplyBtn1Click(); },
             {".1.3.6.1.2.1.17.7.1.1.5.0=1"}, {".1.3.6.1.2.1.17.7.1.1.5.0=1"}},
            // A port's read carries the device's status too.
            {"GVRP ports, the device's status unread by a port's read", "KWO_L_DC", showGvrp,
             [this] { Choose(*gvrp->GVRPInfoComboBox6, 2); },  // Port1(0/35)
             GetFails(devicesim::ParseOid(q + "4.1")), Saying(ReadFailed),
             [this] { ChooseShown(*gvrp->StatusGVRPComboBox); }, [this] { gvrp->ApplyBtn1Click(); },
             {".1.3.6.1.2.1.17.7.1.1.5.0=1"}, {".1.3.6.1.2.1.17.7.1.1.5.0=1"}},
            {"GVRP ports, a range, its Port_PVC lists unread", "KWO_L_DC", showGvrp, cacheRead(showGvrp),
             WalkFails(pvcWalk), Saying(ReadFailed), {}, [this] { gvrp->ApplyBtnClick(); }, {}, {q + "4.1=1"}},
            // The showing again, whose Port_PVC lists fail: the values the earlier showing read
            // are not read by this one.
            {"GVRP ports, the device's status after a showing whose Port_PVC lists failed", "KWO_L_DC", showGvrp,
             cacheRead(showGvrp), WalkFails(pvcWalk), Saying(ReadFailed),
             [this] { ChooseShown(*gvrp->StatusGVRPComboBox); }, [this] { gvrp->ApplyBtn1Click(); },
             {".1.3.6.1.2.1.17.7.1.1.5.0=1"}, {".1.3.6.1.2.1.17.7.1.1.5.0=1"}},
            {"VLAN ports, an uplink, its VLAN ID after a showing whose Port_PVC lists failed", "KWO_L_DC", showPorts,
             cacheRead(showPorts), WalkFails(pvcWalk), Saying(ReadFailed),
             [this] { Type(*ports->VLANPortsEdit2, "20"); }, [this] { ports->ApplyBtn2Click(); },
             {q + "1.385=g20 " + q + "2.385=1 " + q + "3.385=1"},
             {q + "1.385=g20 " + q + "2.385=1 " + q + "3.385=1"}},
            {"MAC limit, an uplink's limit unread", "KWO_L_DC", showMacLimit, showMacLimit,
             GetFails(Private(".3.7.1.1.385")), Saying(ReadFailed), [this] { Type(*macLimit->LimitMACNumber, "100"); },
             [this] { macLimit->ApplyBtnClick(); }, {"P.3.7.1.4.385=2", "P.3.7.1.1.385=g100", "P.3.7.1.4.385=1"},
             {"P.3.7.1.4.385=2", "P.3.7.1.1.385=g256", "P.3.7.1.4.385=1"}},
            {"MAC limit, a PVC's limit unread", "KWO_L_DC", showMacLimit,
             [this] { Choose(*macLimit->LimitMACNumberComboBox, 2); },  // Port1(0/35)
             GetFails(Private(".3.7.1.1.1")), Saying("Get Port1(0/35)'s limit MAC number failed!"),
             [this] { Type(*macLimit->LimitMACNumber, "16"); }, [this] { macLimit->ApplyBtnClick(); },
             {"P.3.7.1.4.1=2", "P.3.7.1.1.1=g16", "P.3.7.1.4.1=1"},
             {"P.3.7.1.4.1=2", "P.3.7.1.1.1=g16", "P.3.7.1.4.1=1"}},
            {"spanning tree, the device's status unread", "KWO_L_DC", showStp, showStp, GetFails(stpFirst),
             Saying(StpReadFailed), [this] { ChooseShown(*stp->StatusSTPComboBox); },
             [this] { stp->ApplyBtn1Click(); }, {"P.3.10.1.0=1 P.3.10.2.0=1"}, {"P.3.10.1.0=1 P.3.10.2.0=1"}},
            // The opener reads, then shows; the exit button closes. The re-showing's read fails:
            // the timers the earlier showing read are not this one's.
            {"spanning tree, the bridge timers after a re-showing whose read failed", "KWO_L_DC",
             [this, showStp] {
                 showStp();
                 stp->show();
                 stp->reject();
             },
             [this, showStp] {
                 showStp();
                 stp->show();
             },
             GetFails(stpFirst), Saying(StpReadFailed),
             [this] { Type(*stp->STPStatusEdit2, stp->STPStatusEdit2->text()); }, [this] { stp->ApplyBtnClick(); },
             {".1.3.6.1.2.1.17.2.12.0=2000"}, {}},
            // The uplink is read after the bridge objects; with no answer to anything it is not read.
            {"spanning tree, an uplink's status unread", "KWO_L_DC", showStp, showStp,
             GetFails(Private(".3.11.1.1.385")),
             [](Mode mode) { return mode == Mode::NoAnswerAtFirstStep ? ReadFailed : StpReadFailed; },
             // The device refuses the status it holds: the SET goes, and no reset follows it.
             [this] { ChooseShown(*stp->STPStatusComboBox); }, [this] { stp->ApplyBtn2Click(); },
             {stpUplink + "1.385=1"}, {stpUplink + "1.385=1"}},
            {"RSTP, the uplink's fields unread", "KWO_L_DC", showRstp, showRstp,
             GetFails(Private2(".4.1.1.0")), Saying(ReadFailed),
             [this] {
                 for (QComboBox* list : {rstp->EthRSTPStatusComboBox, rstp->EthPortEdgeComboBox, rstp->EthPriorityComboBox})
                     ChooseShown(*list);
                 Type(*rstp->EthPortPathCostEdit, rstp->EthPortPathCostEdit->text());
             },
             [this] { rstp->ApplyEthernetButtonClick(); },
             {rstpPort + "5.1=1 " + rstpPort + "11.1=0 " + rstpPort + "3.1=128 " + rstpPort + "6.1=20000"},
             {rstpPort + "5.1=1 " + rstpPort + "11.1=0 " + rstpPort + "3.1=128 " + rstpPort + "6.1=20000"}},
            // The fields show uplink 2's values when uplink 1's read fails: they are not uplink 1's.
            {"RSTP, the uplink's fields of the other uplink", "KWO_L_DC",
             [this, showRstp] {
                 showRstp();
                 Choose(*rstp->EthernetPortComboBox, 1);
             },
             [this] { Choose(*rstp->EthernetPortComboBox, 0); }, GetFails(Private2(".4.1.1.0")), Saying(ReadFailed),
             [this] { Type(*rstp->EthPortPathCostEdit, "200"); }, [this] { rstp->ApplyEthernetButtonClick(); }, {},
             {rstpPort + "5.1=1 " + rstpPort + "11.1=0 " + rstpPort + "3.1=128 " + rstpPort + "6.1=20000"}},
            {"Ethernet interface, the default gateway unread", "KWO_L_DC",
             [this] { platform::ui::RunHandler([this] { ethernet->RefreshGwBtnClick(); }); },
             [this] { platform::ui::RunHandler([this] { ethernet->RefreshGwBtnClick(); }); },
             GetFails(devicesim::ParseOid(DefaultGatewayOid.substr(0, DefaultGatewayOid.size() - 1))), Saying(ReadFailed), {},
             [this] { ethernet->ApplyGwBtnClick(); }, {},
             {"P.6.4.1.4.0.0.0.0.0.0.0.0.0=" + std::string(devicesim::SimulatedDefaultGateway)}},
        };
    }

    NoPortOpener noPortOpener;
    GlobalDialog<TVLANPortDialog> ports{VLANPortDialog};
    GlobalDialog<TGVRPPortsDialog> gvrp{GVRPPortsDialog};
    GlobalDialog<TLimitMACNumberDialog> macLimit{LimitMACNumberDialog};
    GlobalDialog<TSpanningTreeProtocolDialog> stp{SpanningTreeProtocolDialog};
    GlobalDialog<TRSTPConfigurationDialog> rstp{RSTPConfigurationDialog};
    GlobalDialog<TEthernetPortConfigurationDialog> ethernet{EthernetPortConfigurationDialog};
};

TEST_F(BridgeWriteAfterFailedReadTest, NoWriteSendsWhatAFailedReadLeftButTheOperatorsOwnGoesOut)
{
    for (const Case& c : Cases()) {
        for (const auto& [modeName, mode] : read_failure::Modes) {
            const auto faults = c.faults(mode);
            if (!faults)
                continue;
            SCOPED_TRACE(std::string(c.name) + ", " + modeName);
            Fresh(c.model);
            c.show();
            ASSERT_FALSE(HasFatalFailure());
            agent->SetFaults(*faults);
            ExpectSilentAgent();
            c.read();
            // The device answers again.
            agent->SetFaults({});
            platform::SetTimeScale(TimeScale);
            Forget();
            platform::ui::RunHandler(c.write);
            EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
            EXPECT_EQ(user.MessageTexts(), QStringList{c.failure(mode)});
            if (!c.choose)
                continue;
            c.choose();
            Forget();
            platform::ui::RunHandler(c.write);
            EXPECT_EQ(SetTexts(), c.chosen);
        }
        SCOPED_TRACE(std::string(c.name) + ", a whole read");
        Fresh(c.model);
        c.show();
        c.read();
        Forget();
        platform::ui::RunHandler(c.write);
        EXPECT_EQ(SetTexts(), c.whole);
    }
}

// The RSTP uplink's Apply sends its four values, each of which stands on the read.
TEST_F(BridgeWriteAfterFailedReadTest, EachValueOfTheUplinkStandsOnItsRead)
{
    const auto faults = read_failure::GetFaultsFor(Mode::NoAnswerAtFirstStep, Private2(".4.1.1.0"));
    ASSERT_TRUE(faults.has_value());
    const each_value::Case rstpUplink = {
        "RSTP uplink Apply", rstp.get(), [this] { rstp->FormShow(); }, [this, &faults] { agent->SetFaults(*faults); },
        {}, ReadFailed, {"EthRSTPStatusComboBox", "EthPortEdgeComboBox", "EthPriorityComboBox", "EthPortPathCostEdit"},
        [this] { rstp->ApplyEthernetButtonClick(); }};
    CheckEachValue(rstpUplink, [this] { Fresh("KWO_L_DC"); });
}

}  // namespace bridge_write_after_failed_read
