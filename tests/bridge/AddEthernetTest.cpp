// The Add Ethernet dialog against the simulated device: the checks of the address texts, the
// exact SETs of a creation, and what a refused step leaves on the device.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/bridge/AddEthernetDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/ConfigTables.h"

namespace {

using devicesim::Cell;
using devicesim::EthernetIntfEntry;
using devicesim::ParseOid;

// The OID of one cell of the uplink's row in the Ethernet interface table. For example, Column(2,
// 2) is the address cell of uplink 2, which the success test reads back as four octets.
snmp::Oid Column(uint32_t column, uint32_t uplink) { return Cell(EthernetIntfEntry(), column, {uplink}); }

// Shows each binding as "oid=value": an integer by its number, anything else by its byte count. So
// an address or mask shows as "4B", and its bytes are checked through Octets instead.
std::vector<std::string> Names(const devicesim::ReceivedRequest& request)
{
    std::vector<std::string> names;
    for (const auto& binding : request.bindings)
        names.push_back(OidToText(binding.name) + "=" +
                        (binding.value.type == snmp::asn::Integer ? std::to_string(binding.value.number)
                                                                  : std::to_string(binding.value.bytes.size()) + "B"));
    return names;
}

class AddEthernetTest : public DeviceDialogTest {
protected:
    // The table tests call this again at the start of each case. So every case starts with uplink
    // 2 absent and the dialog on it.
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        // Uplink 2 as Delete leaves it: no bridge port, no interface.
        agent->Mib().Remove(Private(".3.1.1.1.386"));
        // Port 386's interface cell in the bridge MIB's base port table is removed too. A creation
        // sets it to 2, the uplink's interface.
        agent->Mib().Remove(ParseOid(".1.3.6.1.2.1.17.1.4.1.2.386"));
        // Columns 1 to 20 clear every cell the creation writes, including the row status in column
        // 20.
        for (uint32_t column = 1; column <= 20; ++column)
            agent->Mib().Remove(Column(column, 2));
        // Index 1 is uplink 2. Index 0, uplink 1, is still on the device.
        dialog->AddEthernetComboBox->setCurrentIndex(1);
        // ifAdminStatus of interface 2 starts at 2 (down), so the creation's bring-up SET to 1 is
        // a real change.
        agent->Mib().Set(ParseOid(".1.3.6.1.2.1.2.2.1.7.2"), snmp::AsnValue::MakeInteger(2));
    }
    void Enter(const char* address, const char* mask)
    {
        dialog->AddEthernetEdit1->setText(address);
        dialog->AddEthernetEdit2->setText(mask);
    }
    std::string Entry(uint32_t column) const { return OidToText(Column(column, 2)); }

    GlobalDialog<TAddEthernetDialog> dialog{AddEthernetDialog};
};

TEST_F(AddEthernetTest, TheAddressTextsAreCheckedBeforeAnythingIsSent)
{
    struct Case {
        const char* address;
        const char* mask;
        const char* message;
    };
    // An address and mask that are both empty report the address as wrong, not as empty. A
    // three-part address fails the number check, with the missing fourth part shown as ''.
    const Case cases[] = {
        {"", "", "IP Address is wrong"},
        {"", "255.255.255.0", "IP Address is empty"},
        {"10.0.0.1", "", "Net Mask is empty"},
        {"192.168.1.1.5", "255.255.255.0", "IP Address is wrong"},
        {"256.1.1.1", "255.255.255.0", "IP Address is wrong"},
        {"192.168.1", "255.255.255.0", "'' is not a valid integer value"},
        {"10.0.0.1", "255.255.255.0.0", "Net Mask is wrong"},
        {"10.0.0.1", "255.x.255.0", "'x' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        user.Clear();
        Enter(c.address, c.mask);
        dialog->AddBtn->click();
        // An empty log means no request at all reached the device, not even a read.
        EXPECT_TRUE(agent->Log().empty());
        EXPECT_EQ(user.MessageTexts(), QStringList{c.message});
    }
}

TEST_F(AddEthernetTest, AStaticUplinkIsMadeBroughtUpAndBridged)
{
    Enter("10.2.2.2", "255.255.255.0");
    dialog->AddBtnClick();
    const auto sets = Sets();
    // Four SETs go out in order: the row is made with its address and mask, interface 2 is brought
    // up, bridge port 386 is tied to interface 2 and created, and then the port is enabled.
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_EQ(Names(sets[0]),
              (std::vector<std::string>{Entry(20) + "=4", Entry(6) + "=1", Entry(2) + "=4B", Entry(3) + "=4B"}));
    EXPECT_EQ(Names(sets[1]), std::vector<std::string>{".1.3.6.1.2.1.2.2.1.7.2=1"});
    EXPECT_EQ(Names(sets[2]), (std::vector<std::string>{".1.3.6.1.2.1.17.1.4.1.2.386=2",
                                                        OidToText(Private(".3.1.1.1.386")) + "=4"}));
    EXPECT_EQ(Names(sets[3]), std::vector<std::string>{OidToText(Private(".3.7.1.4.386")) + "=1"});
    EXPECT_EQ(user.MessageTexts(), QStringList{"Add Ethernet port success!"});
    EXPECT_EQ(Octets(Column(2, 2)), std::string("\x0a\x02\x02\x02", 4));
    // The bridge port's row status reads 1 afterwards, so the device made the row active.
    EXPECT_EQ(Number(Private(".3.1.1.1.386")), 1);
}

TEST_F(AddEthernetTest, ATypedAddressIsWrittenAsTheNumbersItsCheckRead)
{
    struct Case {
        const char* typed;
        const char* sent;     // the address the device receives; none when refused
        const char* message;  // the one message shown
    };
    const Case cases[] = {
        {"10.2.2.010", "10.2.2.10", "Add Ethernet port success!"},
        {"10.0.0.0010", "10.0.0.10", "Add Ethernet port success!"},
        {"192.168.001.001", "192.168.1.1", "Add Ethernet port success!"},
        {"010.0.0.9", "10.0.0.9", "Add Ethernet port success!"},
        {"08.1.1.1", "8.1.1.1", "Add Ethernet port success!"},
        {"0x0A.0.0.1", "10.0.0.1", "Add Ethernet port success!"},
        {" 1.2.3.4", "1.2.3.4", "Add Ethernet port success!"},
        {"1.2.3.4 ", nullptr, "'4 ' is not a valid integer value"},
        {"256.1.1.1", nullptr, "IP Address is wrong"},
        {"1.2.3", nullptr, "IP Address is wrong"},
        {"", nullptr, "IP Address is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        // Only SetUp is run again, not TearDown. So uplink 2 is removed before each case and the
        // dialog is put back on it.
        SetUp();
        user.Clear();
        Enter(c.typed, "255.255.255.000");
        platform::ui::RunHandler([this] { dialog->AddBtnClick(); });
        EXPECT_EQ(user.MessageTexts(), QStringList{c.message});
        EXPECT_EQ(SentAddresses(),
                  (c.sent ? std::vector<std::string>{c.sent, "255.255.255.0"} : std::vector<std::string>{}));
        if (!c.sent) {
            EXPECT_TRUE(agent->Log().empty());
        }
    }
}

TEST_F(AddEthernetTest, DhcpAndNonIpRowsCarryOnlyTheirOwnColumns)
{
    // With RadioButton3 chosen, the first SET carries only the row status and column 5, with no
    // address or mask.
    dialog->RadioButton3->click();
    dialog->AddBtnClick();
    ASSERT_FALSE(Sets().empty());
    EXPECT_EQ(Names(Sets()[0]), (std::vector<std::string>{Entry(20) + "=4", Entry(5) + "=1"}));

    // A downlink checks "Non IP" and writes no address.
    SetUp();
    agent->ClearLog();
    // Network type 0 is the downlink. The change handler is called directly, and it checks Non IP
    // and disables the DHCP button and the address field.
    dialog->NetworkTypeComboBox->setCurrentIndex(0);
    dialog->NetworkTypeComboBoxChange();
    EXPECT_TRUE(dialog->RadioButton2->isChecked());
    EXPECT_FALSE(dialog->RadioButton3->isEnabled());
    EXPECT_FALSE(dialog->AddEthernetEdit1->isEnabled());
    dialog->AddBtnClick();
    ASSERT_FALSE(Sets().empty());
    EXPECT_EQ(Names(Sets()[0]), (std::vector<std::string>{Entry(20) + "=4", Entry(6) + "=2"}));
}

TEST_F(AddEthernetTest, AnExistingUplinkIsNotWritten)
{
    // Index 0 is uplink 1, which the device already has, so the dialog refuses before sending any
    // SET.
    dialog->AddEthernetComboBox->setCurrentIndex(0);
    Enter("10.2.2.2", "255.255.255.0");
    dialog->AddBtnClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{"Ethernet port-1 is existed"});
}

// Nothing is taken back when a later step is refused: the interface row and the bridge port made
// before stay (no destroy is sent), and a second attempt finds the interface there.
TEST_F(AddEthernetTest, ARefusedStepLeavesWhatTheEarlierOnesMade)
{
    struct Case {
        int refusedSet;  // 1 the interface, 2 the admin status, 3 the bridge port, 4 its enabling
        const char* message;
        bool interfaceLeft;
        bool bridgePortLeft;
    };
    // A refused admin status is still reported as success, and the bridge steps go on, so both
    // rows are left.
    const Case cases[] = {
        {1, "Create an ethernet port failed. Maybe you created an uplink ethernet port already or net mask is wrong.",
         false, false},
        {2, "Add Ethernet port success!", true, true},
        {3,
         "Create bridge port mapping to ethernet port failed!\n\nMaybe your mask is wrong lead to IP address invalid "
         "because host Id is null",
         true, false},
        {4, "Enable bridge port failed!", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusedSet);
        SetUp();
        user.Clear();
        devicesim::Faults faults;
        faults.refusedSet = c.refusedSet;
        agent->SetFaults(faults);
        Enter("10.2.2.2", "255.255.255.0");
        dialog->AddBtnClick();
        EXPECT_EQ(user.MessageTexts(), QStringList{c.message});
        EXPECT_EQ(agent->Mib().Get(Column(20, 2)).has_value(), c.interfaceLeft);
        EXPECT_EQ(agent->Mib().Get(Private(".3.1.1.1.386")).has_value(), c.bridgePortLeft);
        // No binding in any SET carries 6, the destroy value of a row status.
        for (const auto& set : Sets())
            for (const auto& binding : set.bindings)
                EXPECT_NE(binding.value.number, 6) << OidToText(binding.name);
        // Faults are cleared before the second click, so that click meets only the existing-uplink
        // check.
        agent->SetFaults({});
        if (c.interfaceLeft) {
            user.Clear();
            dialog->AddBtnClick();
            EXPECT_EQ(user.MessageTexts(), QStringList{"Ethernet port-2 is existed"});
        }
    }
}

}  // namespace
