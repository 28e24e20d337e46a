// The line forms whose port or profile list reads when an item is picked: after a pick whose
// read failed, a write untouched sends nothing of the item read before and says that read's
// failure; after a whole pick it does what it always did.

#include <QComboBox>

#include "dialogs/line/DSLProfileConfigurationDlg.h"
#include "dialogs/line/LineConfigObjects.h"
#include "dialogs/line/LineProfileDlg.h"
#include "dialogs/line/PowerManagementDlg.h"
#include "snmp/OidIndex.h"
#include "snmp/PortIndex.h"
#include "snmp/SharedOids.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/FailedPick.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/OperatorActs.h"
#include "tools/devicesim/DslProfileModule.h"

namespace line_failed_pick {

class LineFailedPickTest : public FailedPickTest<DeviceDialogTest> {
protected:
    GlobalDialog<TPowerManagementDialog> power{PowerManagementDialog};
    GlobalDialog<TDSLProfileConfigurationDialog> dslProfiles{DSLProfileConfigurationDialog};
    GlobalDialog<TLineProfileDialog> profile{LineProfileDialog};

    // A column of a DSL profile's row.
    static std::string ProfileCell(int column, const std::string& name)
    {
        return ".1.3.6.1.4.1." + PrivateMibRoot2 + ".7.1.1." + std::to_string(column) + "." + NameToOidIndex(name);
    }

    void SetIntegerText(const std::string& oid, int64_t value)
    {
        agent->Mib().Set(devicesim::ParseOid(oid), snmp::AsnValue::MakeInteger(value));
    }
    static std::string Text(const std::string& oid) { return OidToText(devicesim::ParseOid(oid)); }
};

TEST_F(LineFailedPickTest, AWriteAfterAPickWhoseReadFailedSendsNothingOfTheItemReadBefore)
{
    std::vector<FailedPickCase> cases;
    for (const char* model : {"KWO_S_DC", "KWO_L_DC"}) {
        cases.push_back(
            {"power management Apply", model, [this]() -> QDialog& { return *power; },
             [this] {
                 // Port 1's L2 minimum rate differs from port 2's; both lines up.
                 SetIntegerText(DslLineConfigEntryOid + "41." + line::PowerManagementIndex(0), 300000);
                 LineUp(0);
                 LineUp(1);
             },
             [this] { operator_acts::Choose(*power->PowerManagementComboBox1, 1); },
             [this] { power->ApplyBtnClick(); }, "Get Power Management Information failed",
             [] { return LineDownAndUp(1); }, {"Nothing Changed"}});
        cases.push_back(
            {"power management Force state", model, [this]() -> QDialog& { return *power; },
             [this] {
                 // Port 1's last forced transition "To L3 State" (3), port 2's "L3 To L0 State" (0).
                 SetIntegerText(DslLineForcePowerStateOid + PortIfIndexText(0), 3);
             },
             [this] { operator_acts::Choose(*power->PowerManagementComboBox1, 1); },
             [this] { power->ForceStateBtnClick(); }, "Get Power Management Information failed",
             [] { return SetTexts{{Text(DslLineForcePowerStateOid + PortIfIndexText(1)) + "=0"}}; },
             {"Set success."}});
        cases.push_back(
            {"line profile Apply", model, [this]() -> QDialog& { return *profile; },
             [this] {
                 // The ports' values differ as the device starts (rates, line type, standards);
                 // port 2's ATU-R rates in whole steps of 32 kbit/s, as Apply writes them.
                 for (const int column : {27, 28})
                     agent->Mib().Set(devicesim::ParseOid(line::AdslLineConfOid(column, line::LineConfigIndex(1))),
                                      snmp::AsnValue::MakeUnsigned(snmp::asn::Gauge32, 832000));
                 LineUp(0);
                 LineUp(1);
             },
             [this] { operator_acts::Choose(*profile->LineProfileComboBox1, 1); },
             [this] { profile->ApplyBtnClick(); }, "Get Line Profile failed", [] { return LineDownAndUp(1); },
             {"Nothing Changed"}});
    }
    for (const char* model : {"KWO_S_DC", "KWO_L_DC"}) {
        // Listed FAST, DEFVAL, ADSL2PLUS; FAST, shown first, holds an ATU-C target SNR margin out
        // of its range (another manager's). DEFVAL is made again whole with its own values, its
        // ports parked on ADSL2PLUS meanwhile.
        cases.push_back(
            {"DSL profile Apply", model, [this]() -> QDialog& { return *dslProfiles; },
             [this] {
                 // Each showing shows FAST, as a first showing does (the form keeps the profile
                 // shown before).
                 dslProfiles->ProfileNameComboBox->setCurrentIndex(0);
                 SetIntegerText(ProfileCell(12, "FAST"), 400);
                 // The map rows past a smaller model's ports use no profile the test makes again.
                 for (int port = PortCount() + 1; port <= devicesim::DslProfileMapRows; ++port)
                     agent->Mib().Set(devicesim::ParseOid(".1.3.6.1.4.1." + PrivateMibRoot2 + ".7.2.1.2." +
                                                          std::to_string(port)),
                                      snmp::AsnValue::MakeOctets("FAST"));
             },
             [this] { operator_acts::Choose(*dslProfiles->ProfileNameComboBox, 1); },
             [this] { dslProfiles->ApplyButtonClick(); }, "Get DSL profile information failed.", {},
             {"Apply a DSL profile success!"}, {}, [this] {
                 std::vector<int> ports;
                 for (int port = 1; port <= PortCount(); ++port)
                     if (devicesim::FactoryPortProfile(port) == "DEFVAL")
                         ports.push_back(port);
                 const auto sets = SetItemTexts();
                 ASSERT_EQ(sets.size(), 2 * ports.size() + 2);
                 EXPECT_EQ(sets[ports.size()], SetTexts::value_type{Text(ProfileCell(23, "DEFVAL")) + "=6"});
                 const auto& made = sets[ports.size() + 1];
                 ASSERT_EQ(made.size(), 22u);
                 EXPECT_EQ(made[10], Text(ProfileCell(12, "DEFVAL")) + "=60");
             }});
    }
    for (const FailedPickCase& c : cases)
        Check(c);
}

}  // namespace line_failed_pick
