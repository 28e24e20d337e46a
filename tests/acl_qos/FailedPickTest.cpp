// The QoS forms whose port list reads when an item is picked: after a pick whose read failed, a
// write untouched sends nothing of the item read before and says that read's failure; after a
// whole pick it does what it always did.

#include <string>

#include <QComboBox>

#include "dialogs/acl_qos/Downstream1pToTrafficClassDlg.h"
#include "snmp/SharedOids.h"
#include "tests/acl_qos/QosTest.h"
#include "tests/snmp_ui/FailedPick.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/OperatorActs.h"

namespace qos_failed_pick {

class QosFailedPickTest : public FailedPickTest<QosTest> {
protected:
    GlobalDialog<TDownstream1pToTrafficClassDialog> classes{Downstream1pToTrafficClassDialog};

    // Priority q of bridge port `port` in class (first + q) mod 8.
    void GiveClasses(int port, int first)
    {
        for (int q = 0; q < 8; ++q)
            Mib().Set(devicesim::ParseOid(ClassOid(port, q)), snmp::AsnValue::MakeInteger((first + q) % 8));
    }
    static std::string ClassOid(int port, int priority)
    {
        return Dot1dTrafficClassOid + std::to_string(port) + "." + std::to_string(priority);
    }
    static std::string Is(const std::string& oid, int value)
    {
        return OidToText(devicesim::ParseOid(oid)) + "=" + std::to_string(value);
    }
};

TEST_F(QosFailedPickTest, AWriteAfterAPickWhoseReadFailedSendsNothingOfTheItemReadBefore)
{
    std::vector<FailedPickCase> cases;
    // The QoS forms are offered on the three-uplink models only.
    for (const char* model : {"KWO_VOVE_M_AC", "KWO_VOVE_L_AC"}) {
        cases.push_back(
            {"downstream 802.1p to traffic class Apply", model, [this]() -> QDialog& { return *classes; },
             [this] {
                 // Ports 1 and 2 (bridge ports 1 and 2) with classes of their own.
                 GivePvcs({{1, 0, 35}, {2, 0, 35}});
                 GiveClasses(1, 0);
                 GiveClasses(2, 3);
             },
             [this] { operator_acts::Choose(*classes->Port, 1); }, [this] { classes->ApplyButtonClick(); },
             "Get snmp information failed.",
             [] {
                 // Port 2 taken down, its classes as read in two groups of four, and up again.
                 const std::string admin = BridgePortAdminStatusOid + "2";
                 ::SetTexts sets = {{Is(admin, 2)}, {}, {}, {Is(admin, 1)}};
                 for (int q = 0; q < 8; ++q)
                     sets[static_cast<size_t>(1 + q / 4)].push_back(Is(ClassOid(2, q), (3 + q) % 8));
                 return sets;
             },
             {"Set success."}});
    }
    for (const FailedPickCase& c : cases)
        Check(c);
}

}  // namespace qos_failed_pick
