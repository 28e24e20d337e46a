// The multicast forms whose PVC, uplink or profile list reads when an item is picked: after a
// pick whose read failed, a write untouched sends nothing of the item read before and says that
// read's failure; after a whole pick it does what it always did.

#include <string>

#include <QComboBox>

#include "dialogs/multicast/IGMPSnoopingDlg.h"
#include "dialogs/multicast/MulticastProfileConfigurationDlg.h"
#include "dialogs/multicast/MulticastProfileValues.h"
#include "snmp/OidIndex.h"
#include "tests/multicast/MvrTest.h"
#include "tests/snmp_ui/FailedPick.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/OperatorActs.h"
#include "tools/devicesim/Models.h"

namespace multicast_failed_pick {

const char* const StatusReadFailed = "Get DSLAM IGMP Snooping status failed!";

QString UplinkReadFailed(int uplink)
{
    return QString("Get ethernet port's IGMP Snooping status failed!\n\nMaybe ethernet port-%1 isn't existed or "
                   "connection lost!")
        .arg(uplink);
}

class MulticastFailedPickTest : public FailedPickTest<MvrTest> {
protected:
    GlobalDialog<TIGMPSnoopingDialog> igmp{IGMPSnoopingDialog};
    GlobalDialog<TMulticastProfileConfigurationDialog> profiles{MulticastProfileConfigurationDialog};

    static int LastPort(const char* model) { return devicesim::FindModel(model)->dslPorts; }

    // Two PVCs, on the first port and the model's last (bridge ports 1 and 2), and the two
    // uplinks, each with its own snooping values.
    void IgmpValues(const char* model)
    {
        Give({{1, 0, 35}, {LastPort(model), 0, 33}});
        SetInteger(IgmpPortStatusOid + "1", 1);
        SetInteger(IgmpPortLeaveModeOid + "1", 3);
        SetInteger(IgmpPortStatusOid + "2", 0);
        SetInteger(IgmpPortLeaveModeOid + "2", 2);
        SetInteger(IgmpPortStatusOid + "385", 1);
        SetInteger(IgmpPortLeaveModeOid + "385", 3);
        SetInteger(IgmpPortQuerierOid + "385", 1);
        SetInteger(IgmpPortStatusOid + "386", 0);
        SetInteger(IgmpPortLeaveModeOid + "386", 2);
        SetInteger(IgmpPortQuerierOid + "386", 2);
    }
    void SetInteger(const std::string& oid, int64_t value)
    {
        agent->Mib().Set(devicesim::ParseOid(oid), snmp::AsnValue::MakeInteger(value));
    }
    static std::string Text(const std::string& oid) { return OidToText(devicesim::ParseOid(oid)); }
    static std::string Is(const std::string& oid, int64_t value) { return Text(oid) + "=" + std::to_string(value); }

    // Apply untouched: the device-wide status it read (0), which the device refuses as held.
    static ::SetTexts DeviceWideSent() { return {{Is(IgmpSnoopingStatusOid, 0)}}; }
    static QStringList DeviceWideSays()
    {
        return {"Set IGMP Snooping status failed.Maybe IGMP Snooping status was set to disable originally"};
    }
    // The PVC Apply of bridge port `row` with the values read: the leave mode, then the status,
    // which the device refuses as held.
    static ::SetTexts PvcSent(int row, int status, int leaveMode)
    {
        const std::string bridgePort = std::to_string(row);
        return {{Is(IgmpPortLeaveModeOid + bridgePort, leaveMode)}, {Is(IgmpPortStatusOid + bridgePort, status)}};
    }
    static QStringList PvcSays(const std::string& label, const char* status)
    {
        return {QString::fromStdString("Set Port_PVC IGMP Snooping status failed.\n\n" + label +
                                       " is not existed or was set to " + status + " originally.")};
    }
    // The uplink Apply of uplink `uplink` (1 or 2) with the values read.
    static ::SetTexts UplinkSent(int uplink, int status, int leaveMode, int querier)
    {
        const std::string bridgePort = std::to_string(384 + uplink);
        return {{Is(IgmpPortLeaveModeOid + bridgePort, leaveMode), Is(IgmpPortQuerierOid + bridgePort, querier)},
                {Is(IgmpPortStatusOid + bridgePort, status)}};
    }
    static QStringList UplinkSays(int uplink, const char* status)
    {
        return {QString("Ethernet port-%1 IGMP Snooping status was set to %2 originally").arg(uplink).arg(status)};
    }

    static std::string Profile(const std::string& column, const std::string& name)
    {
        return column + NameToOidIndex(name);
    }
};

TEST_F(MulticastFailedPickTest, AWriteAfterAPickWhoseReadFailedSendsNothingOfTheItemReadBefore)
{
    std::vector<FailedPickCase> cases;
    for (const char* model : {"KWO_S_DC", "KWO_L_DC"}) {
        auto fill = [this, model] { IgmpValues(model); };
        auto dialog = [this]() -> QDialog& { return *igmp; };
        // The PVC on the last port (status disabled, leave mode fast) picked after the first.
        auto pickPvc = [this] { operator_acts::Choose(*igmp->PortStartComboBox, 1); };
        // The second uplink (status disabled, leave mode fast, querier disabled) after the first.
        auto pickUplink = [this] { operator_acts::Choose(*igmp->EthernetComboBox, 1); };
        const std::string lastPvc = "Port" + std::to_string(LastPort(model)) + "(0/33)";
        cases.push_back({"IGMP PVC pick, device-wide Apply", model, dialog, fill, pickPvc,
                         [this] { igmp->ApplyBtnClick(); }, StatusReadFailed, DeviceWideSent, DeviceWideSays()});
        cases.push_back({"IGMP PVC pick, PVC Apply", model, dialog, fill, pickPvc,
                         [this] { igmp->PortApplyBtnClick(); }, StatusReadFailed, [] { return PvcSent(2, 0, 2); },
                         PvcSays(lastPvc, "disable")});
        cases.push_back({"IGMP PVC pick, uplink Apply", model, dialog, fill, pickPvc,
                         [this] { igmp->EthernetApplyBtnClick(); }, UplinkReadFailed(1),
                         [] { return UplinkSent(1, 1, 3, 1); }, UplinkSays(1, "enable")});
        cases.push_back({"IGMP uplink pick, device-wide Apply", model, dialog, fill, pickUplink,
                         [this] { igmp->ApplyBtnClick(); }, StatusReadFailed, DeviceWideSent, DeviceWideSays()});
        cases.push_back({"IGMP uplink pick, PVC Apply", model, dialog, fill, pickUplink,
                         [this] { igmp->PortApplyBtnClick(); }, StatusReadFailed, [] { return PvcSent(1, 1, 3); },
                         PvcSays("Port1(0/35)", "enable")});
        cases.push_back({"IGMP uplink pick, uplink Apply", model, dialog, fill, pickUplink,
                         [this] { igmp->EthernetApplyBtnClick(); }, UplinkReadFailed(2),
                         [] { return UplinkSent(2, 0, 2, 2); }, UplinkSays(2, "disable")});
    }
    // The device's own profiles (IPTV, NEWS, SPORT, each with its groups); NEWS picked after
    // IPTV. The form is the device's, not a port's: one model.
    auto profileDialog = [this]() -> QDialog& { return *profiles; };
    auto pickNews = [this] { operator_acts::Choose(*profiles->ProfileNameComboBox, 1); };
    cases.push_back(
        {"multicast profile Apply", "KWO_L_DC", profileDialog, [] {}, pickNews,
         [this] { profiles->ApplyButtonClick(); }, "Get snmp information failed.",
         [] {
             using namespace mcprofile;
             const std::string zero = "=0.0.0.0";
             return ::SetTexts{{Text(Profile(MulticastProfileStart1Oid, "NEWS")) + "=224.5.0.1",
                              Text(Profile(MulticastProfileEnd1Oid, "NEWS")) + "=224.5.0.9",
                              Text(Profile(MulticastProfileStart2Oid, "NEWS")) + zero,
                              Text(Profile(MulticastProfileEnd2Oid, "NEWS")) + zero,
                              Text(Profile(MulticastProfileStart3Oid, "NEWS")) + zero,
                              Text(Profile(MulticastProfileEnd3Oid, "NEWS")) + zero,
                              Text(Profile(MulticastProfileStart4Oid, "NEWS")) + zero,
                              Text(Profile(MulticastProfileEnd4Oid, "NEWS")) + zero}};
         },
         {"Apply ok."}});
    cases.push_back({"multicast profile Delete", "KWO_L_DC", profileDialog, [] {}, pickNews,
                     [this] { profiles->DeleteButtonClick(); }, "Get snmp information failed.",
                     [] { return ::SetTexts{{Is(Profile(mcprofile::MulticastProfileRowStatusOid, "NEWS"), 6)}}; }, {}});
    for (const FailedPickCase& c : cases)
        Check(c);
}

}  // namespace multicast_failed_pick
