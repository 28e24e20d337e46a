// The relay information profile dialog against the simulated device: the circuit-ID texts it
// composes, the profile it writes, the default profile it makes, the MAC address it takes.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/relay/DHCPPPPOERelayDlg.h"
#include "dialogs/relay/RelayObjects.h"
#include "tests/relay/RelayTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

// Each test starts from a device whose two uplink MAC addresses are set and whose circuit-ID texts
// are cleared; Profile fills row 1 of the IA profile table before the dialog is shown.
class RelayProfileTest : public RelayTest {
protected:
    void SetUp() override
    {
        RelayTest::SetUp();
        agent->Mib().Set(devicesim::ParseOid(".1.3.6.1.2.1.2.2.1.6.1"),
                         snmp::AsnValue::MakeOctets(std::string("\x00\x0a\x0b\x0c\x0d\x0e", 6)));
        agent->Mib().Set(devicesim::ParseOid(".1.3.6.1.2.1.2.2.1.6.2"),
                         snmp::AsnValue::MakeOctets(std::string("\x00\x0a\x0b\x0c\x0d\x0f", 6)));
        // The circuit-ID texts are shared outside the dialog, so they are cleared here and in
        // TearDown to keep one test's values out of the next.
        ClearCircuitIdTexts();
    }
    void TearDown() override
    {
        ClearCircuitIdTexts();
        RelayTest::TearDown();
    }

    // Row 1 gets column 4 (the prefix), 5 (the fields), 6 (the options) and 7 to 11 (the five
    // numbers). `numbers` must hold at least five entries, because the loop reads indexes 0 to 4.
    void Profile(const std::string& prefix, const std::string& fields, const std::string& options,
                 const std::vector<std::string>& numbers = {"", "", "", "", ""})
    {
        auto set = [this](uint32_t column, const std::string& value) {
            snmp::Oid oid = devicesim::IaProfileEntry();
            // The column and then row index 1 are appended to the entry: column 4 becomes
            // entry.4.1, which the SET texts show as P.29.1.1.4.1.
            oid.insert(oid.end(), {column, 1});
            agent->Mib().Set(oid, snmp::AsnValue::MakeOctets(value));
        };
        set(4, prefix);
        set(5, fields);
        set(6, options);
        for (uint32_t i = 0; i < 5; ++i)
            set(7 + i, numbers[i]);
    }

    GlobalDialog<TDHCPPPPOERelayDialog> dialog{DHCPPPPOERelayDialog};
};

// The base text joins the prefix, the first uplink's MAC, "atm" and the numbers in use, "1" and
// "3", written together as "13". Port, VPI and VCI are all off, and the rack number shows "--" and
// is disabled.
TEST_F(RelayProfileTest, ComposesTheCircuitIdOfTheFieldsInUse)
{
    Profile("DSL", std::string("\xCA\x00\x00\x00", 4), std::string("\x80\0\0\0", 4), {"1", "", "", "3", ""});
    dialog->FormShow();
    EXPECT_EQ(CircuitIdBaseText, "DSL 00:0a:0b:0c:0d:0e atm 13");
    EXPECT_EQ(CircuitIdFormatText, "prefixString AniValue L2Type ChassisNoSlotNo");
    EXPECT_EQ(CircuitIdHasPort + CircuitIdHasVpi + CircuitIdHasVci, 0);
    EXPECT_TRUE(dialog->DRAButton->isEnabled());
    EXPECT_EQ(dialog->RackNoEdit->text(), "--");
    EXPECT_FALSE(dialog->RackNoEdit->isEnabled());
}

// An empty prefix with only port, VPI and VCI in use leaves the base empty, while the format still
// names all three and each flag counts 1.
TEST_F(RelayProfileTest, PortVpiAndVciAloneGiveAnEmptyBase)
{
    Profile("", std::string("\x01\xC0\0\0", 4), std::string("\x80\0\0\0", 4));
    dialog->FormShow();
    EXPECT_EQ(CircuitIdBaseText, "");
    EXPECT_EQ(CircuitIdFormatText, "/Port:Vpi.Vci");
    EXPECT_EQ(CircuitIdHasPort + CircuitIdHasVpi + CircuitIdHasVci, 3);
}

// A fields value of one octet gives the base "N/A", and the VPI and circuit-ID boxes stay
// unchecked.
TEST_F(RelayProfileTest, AShortFieldsValueCountsItsMissingOctetsClear)
{
    Profile("DSL", std::string("\x80", 1), "");
    dialog->FormShow();
    EXPECT_EQ(CircuitIdBaseText, "N/A");
    EXPECT_EQ(CircuitIdFormatText, "prefixString");
    EXPECT_FALSE(dialog->VPICheckBox->isChecked());
    EXPECT_FALSE(dialog->CircuitIDCheckBox->isChecked());
}

TEST_F(RelayProfileTest, ApplySendsNineObjectsForAutoAndTenForConfig)
{
    Profile("DSL", std::string("\x41\x80\0\0", 4), std::string("\xC0\0\0\0", 4), {"7", "", "", "", ""});
    dialog->FormShow();
    // The log is cleared so that only the SET sent by Apply is counted.
    agent->ClearLog();
    dialog->ApplyButton->click();
    ASSERT_EQ(SetTexts().size(), 1u);
    const std::string root = "P.29.1.1.";
    // In the first mode one SET carries nine bindings: column 2 as 1, then columns 4 to 11. Column
    // 3 is not among them.
    EXPECT_EQ(SetTexts()[0], root + "2.1=1 " + root + "4.1='DSL' " + root + "5.1='" + std::string("\x41\x80\0\0", 4) +
                                 "' " + root + "6.1='" + std::string("\xC0\0\0\0", 4) + "' " + root + "7.1='7' " + root +
                                 "8.1='' " + root + "9.1='' " + root + "10.1='' " + root + "11.1=''");
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set IA profile success."}));

    // After the ANI choice changes to item 1, Apply sends ten bindings, and the extra one writes
    // "--" to column 3.
    dialog->ANIComboBox->setCurrentIndex(1);
    dialog->ANIComboBoxChange();
    agent->ClearLog();
    dialog->ApplyButton->click();
    ASSERT_EQ(Sets().size(), 1u);
    EXPECT_EQ(Sets()[0].bindings.size(), 10u);
    EXPECT_EQ(Octets(Private(".29.1.1.3.1")), "--");
}

TEST_F(RelayProfileTest, ANumberOutOfRangeIsRefused)
{
    dialog->FormShow();
    // -1 is below the range 0 to 99, so Apply refuses with a message before any SET is sent.
    dialog->ChassisNoCheckBox->setChecked(true);
    dialog->ChassisNoEdit->setText("-1");
    agent->ClearLog();
    user.Clear();
    dialog->ApplyButton->click();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Chassis No.'s value isn't between the range : 0~99."}));
    EXPECT_TRUE(Sets().empty());
}

TEST_F(RelayProfileTest, AnEmptyTableGetsTheDefaultProfile)
{
    // With no profile row, FormShow sets column 12 to 4 and then column 10 to '0', and it shows no
    // message.
    agent->Mib().RemoveSubtree(devicesim::IaProfileEntry());
    dialog->FormShow();
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{"P.29.1.1.12.1=4", "P.29.1.1.10.1='0'"}));
    EXPECT_EQ(Octets(Private(".29.1.1.10.1")), "0");
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_TRUE(dialog->PIAButton->isEnabled());
}

// A read of the profile that the device refuses or leaves unanswered knows nothing of whether
// the profile is there: no default profile is made over it, and the read says that it failed.
TEST_F(RelayProfileTest, AProfileReadThatFailsMakesNoDefaultProfile)
{
    // Both statuses end the walk at the profile entry. Neither may lead to a default profile, and
    // each must report the read failure.
    for (const int32_t status : {snmp::error::NoError, snmp::error::GenErr}) {
        SCOPED_TRACE(status);
        devicesim::Faults faults;
        faults.walkBreak = devicesim::WalkBreak{devicesim::IaProfileEntry(), 0, status};
        agent->SetFaults(faults);
        ExpectSilentAgent();
        agent->ClearLog();
        user.Clear();
        dialog->FormShow();
        EXPECT_TRUE(Sets().empty());
        EXPECT_EQ(user.MessageTexts(), QStringList({"Get snmp information failed."}));
    }
}

TEST_F(RelayProfileTest, TheSecondUplinksMacServesWhenTheFirstIsMissing)
{
    Profile("", std::string("\x80\0\0\0", 4), std::string("\x80\0\0\0", 4));
    // With the first MAC gone the second one is used. The prefix is empty, so the base begins with
    // the MAC and ends with its separating space.
    agent->Mib().Remove(devicesim::ParseOid(".1.3.6.1.2.1.2.2.1.6.1"));
    dialog->FormShow();
    EXPECT_EQ(AccessNodeMacText, "00:0a:0b:0c:0d:0f");
    EXPECT_EQ(CircuitIdBaseText, "00:0a:0b:0c:0d:0f ");
}

TEST_F(RelayProfileTest, ProfileWithoutAMacStopsTheRead)
{
    // With neither MAC present, the read stops with its own message and the DRA button stays
    // disabled.
    agent->Mib().Remove(devicesim::ParseOid(".1.3.6.1.2.1.2.2.1.6.1"));
    agent->Mib().Remove(devicesim::ParseOid(".1.3.6.1.2.1.2.2.1.6.2"));
    dialog->FormShow();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get etherner manuf failed."}));
    EXPECT_FALSE(dialog->DRAButton->isEnabled());
}

}  // namespace
