// The port profile view against the simulated device: the port it opens on, the values it
// shows (rates in whole kbit/s, the power state by its own codes) and the codes it leaves.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/line/LineConfigObjects.h"
#include "dialogs/line/PortProfileDlg.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

class PortProfileTest : public DeviceDialogTest {
protected:
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        dialog = std::make_unique<GlobalDialog<TPortPorfileDialog>>(PortPorfileDialog);
    }
    void TearDown() override
    {
        dialog.reset();
        DeviceDialogTest::TearDown();
    }
    // Column `column` of port `port`'s row: of the ADSL profile table, or of the private line
    // configuration table.
    static snmp::Oid Adsl(int column, int port)
    {
        return devicesim::ParseOid(line::AdslLineConfOid(column, line::LineConfigIndex(port - 1)));
    }
    static snmp::Oid Private(int column, int port)
    {
        return devicesim::ParseOid(DslLineConfigEntryOid + std::to_string(column) + "." + line::LineConfigIndex(port - 1));
    }
    void Hold(const snmp::Oid& oid, int32_t value) { agent->Mib().Set(oid, snmp::AsnValue::MakeInteger(value)); }
    void HoldRate(const snmp::Oid& oid, uint32_t value)
    {
        agent->Mib().Set(oid, snmp::AsnValue::MakeUnsigned(snmp::asn::Gauge32, value));
    }

    std::unique_ptr<GlobalDialog<TPortPorfileDialog>> dialog;
};

TEST_F(PortProfileTest, OpensOnThePortItIsGivenAndShowsItsValues)
{
    constexpr int Port = 7;
    HoldRate(Adsl(11, Port), 999);
    HoldRate(Adsl(25, Port), 8500);
    Hold(Private(12, Port), 2);
    Hold(Private(41, Port), 1);
    Hold(Private(45, Port), 8000);
    (*dialog)->ShownPortNumber = Port;
    (*dialog)->FormShow();

    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ((*dialog)->ComboBox7->count(), 48);
    EXPECT_EQ((*dialog)->ComboBox7->currentText(), "port-7");
    EXPECT_EQ((*dialog)->ComboBox1->currentText(), "adsl");
    EXPECT_EQ((*dialog)->ComboBox2->currentText(), "interleaved Only");
    EXPECT_EQ((*dialog)->ComboBox4->currentText(), "adaptAtStartup");
    EXPECT_EQ((*dialog)->LineProfileEdit[0]->text(), "80");   // target margin of port 7
    EXPECT_EQ((*dialog)->LineProfileEdit[7]->text(), "0");    // 999 bit/s
    EXPECT_EQ((*dialog)->LineProfileEdit[8]->text(), "8224");
    EXPECT_EQ((*dialog)->LineProfileEdit[17]->text(), "8");   // 8500 bit/s
    EXPECT_EQ((*dialog)->PowerComboBox->currentText(), "L3 Enable");
    EXPECT_EQ((*dialog)->PowerManagementEdit[3]->text(), "8");
    EXPECT_FALSE((*dialog)->PowerManagementEdit[0]->isVisibleTo(dialog->get()));

    // Another port is read at once; codes the lists do not hold leave them.
    Hold(Private(41, 8), 2);
    Hold(Private(29, 8), 5);
    const QString psd = (*dialog)->ComboBox3->currentText();
    (*dialog)->ComboBox7->setCurrentIndex(7);
    (*dialog)->ComboBox7Change();
    EXPECT_EQ((*dialog)->ShownPortNumber, 8);
    EXPECT_EQ((*dialog)->PowerComboBox->currentText(), "L2 Enable");
    EXPECT_EQ((*dialog)->ComboBox3->currentText(), psd);
    EXPECT_TRUE(Sets().empty());
}

TEST_F(PortProfileTest, APortBeyondTheDeviceOpensOnTheFirst)
{
    UseDevice("KWO_M_DC");
    (*dialog)->ShownPortNumber = 30;
    (*dialog)->FormShow();
    EXPECT_EQ((*dialog)->ComboBox7->count(), 24);
    EXPECT_EQ((*dialog)->ComboBox7->currentIndex(), 0);
    EXPECT_EQ((*dialog)->ShownPortNumber, 1);
}

}  // namespace
