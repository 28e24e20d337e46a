// IGMP snooping's PVC and uplink Applies after a showing whose GET of their values failed: each
// value an Apply sends stands on that read until the operator sets it
// (tests/snmp_ui/EachValueTest.h).

#include <gtest/gtest.h>

#include "dialogs/multicast/IGMPSnoopingDlg.h"
#include "tests/multicast/MvrTest.h"
#include "tests/snmp_ui/EachValueTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/MulticastModule.h"

namespace igmp_each_value {

snmp::Oid PortObject(uint32_t column, uint32_t bridgePort)
{
    snmp::Oid oid = devicesim::IgmpSnoopingPortEntry();
    oid.push_back(column);
    oid.push_back(bridgePort);
    return oid;
}

class IgmpEachValueTest : public each_value::EachValueTest<MvrTest> {
protected:
    // Snooping on for uplink 1 and PVC 1 (bridge port 1), with leave modes other than the lists'
    // first items.
    void Fresh()
    {
        UseDevice("KWO_L_DC");
        Give({{1, 0, 35}, {2, 0, 35}});
        agent->Mib().Set(PortObject(3, 385), snmp::AsnValue::MakeInteger(2));
        agent->Mib().Set(PortObject(2, 1), snmp::AsnValue::MakeInteger(1));
        agent->Mib().Set(PortObject(3, 1), snmp::AsnValue::MakeInteger(3));
    }

    GlobalDialog<TIGMPSnoopingDialog> dialog{IGMPSnoopingDialog};
};

TEST_F(IgmpEachValueTest, NoValueAFailedShowingLeftGoesUntilTheOperatorSetsIt)
{
    const QString statusFailed = "Get DSLAM IGMP Snooping status failed!";
    const QString uplinkFailed =
        "Get ethernet port's IGMP Snooping status failed!\n\nMaybe ethernet port-1 isn't existed or connection lost!";
    const each_value::Case cases[] = {
        {"PVC Apply", dialog.get(), [this] { dialog->FormShow(); },
         [this] { SilenceGetsUnder(devicesim::IgmpSnoopingStatus()); }, {statusFailed}, statusFailed,
         {"PortStatusComboBox", "LeaveModeComboBox2"}, [this] { dialog->PortApplyBtnClick(); },
         // The lists' first items, which the showing put there.
         {"P.8.2.1.3.1=1", "P.8.2.1.2.1=1"}},
        {"uplink Apply", dialog.get(), [this] { dialog->FormShow(); },
         [this] { SilenceGetsUnder(PortObject(2, 385)); }, {uplinkFailed}, uplinkFailed,
         {"LeaveModeComboBox1", "QuerierComboBox1", "EthernetStatusComboBox"}, [this] { dialog->EthernetApplyBtnClick(); },
         {"P.8.2.1.3.385=1 P.8.2.1.6.385=1", "P.8.2.1.2.385=1"}},
    };
    for (const each_value::Case& c : cases)
        CheckEachValue(c, [this] { Fresh(); });
}

}  // namespace igmp_each_value
