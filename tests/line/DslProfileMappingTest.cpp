// The mapping dialog against the simulated device: the lists it shows, the SETs of a range in
// port order, the device's refusal midway, and the ranges and names it refuses to send.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTreeWidget>

#include "dialogs/line/DSLProfileMappingDlg.h"
#include "dialogs/line/DslProfileValues.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"
#include "tests/ElementOf.h"
#include "tests/snmp_ui/OpenedDialogTest.h"
#include "tools/devicesim/DslProfileModule.h"

namespace {

using devicesim::FactoryPortProfile;

// Tests the DSL profile mapping dialog against the simulated device, through a fixture that opens
// the dialog and records what it sends and shows. Each test drives the dialog's combo boxes and
// buttons, then checks three things: the SET requests the device received, the messages shown to
// the user, and the rows of the mapping list. The helpers turn those results into plain strings,
// so each expectation compares a whole sequence. The list rows become "caption=name" text and the
// recorded SETs become OID text, both in the order they were produced.
class DslProfileMappingTest : public OpenedDialogTest<TDSLProfileMappingDialog, &DSLProfileMappingDialog> {
protected:
    void ChooseRange(int from, int to)
    {
        // Port numbers are one-based while combo indices start at zero, so ChooseRange(3, 5)
        // selects indices 2 and 4.
        Dialog().PortComboBox1->setCurrentIndex(from - 1);
        Dialog().PortComboBox2->setCurrentIndex(to - 1);
    }

    // The list's rows as "caption=name".
    QStringList Rows()
    {
        QStringList rows;
        for (int i = 0; i < Dialog().DSLProfileMappingListView->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = Dialog().DSLProfileMappingListView->topLevelItem(i);
            // Column 0 holds the caption such as "Port-3" and column 1 the profile name, the same
            // shape that Row builds for comparison.
            rows << item->text(0) + "=" + item->text(1);
        }
        return rows;
    }

    // The expected row for a port that still has its factory profile: Row(2) is "Port-2=" followed
    // by FactoryPortProfile(2).
    QString Row(int port) { return QString("Port-%1=%2").arg(port).arg(QString::fromStdString(FactoryPortProfile(port))); }

    std::vector<std::string> MappedOids()
    {
        std::vector<std::string> oids;
        for (const auto& set : Sets()) {
            // Each SET is expected to carry exactly one binding, so a range sends one request per
            // port, and the OIDs are collected in send order.
            EXPECT_EQ(set.bindings.size(), 1u);
            oids.push_back(OidToText(FirstOf(set.bindings).name));
        }
        return oids;
    }

    // The OID of a port's cell in the mapping column; the port number is the last sub-identifier.
    std::string MapOid(int port) { return ".1.3.6.1.4.1." + PrivateMibRoot2 + ".7.2.1.2." + std::to_string(port); }
};

TEST_F(DslProfileMappingTest, ShowingListsEveryPortWithItsProfileAndTheProfilesInWalkOrder)
{
    // Two models with 48 and 24 ports; both port combo boxes and the list must follow the model's
    // port count.
    for (const auto& [model, ports] : {std::pair{"KWO_L_DC", 48}, std::pair{"KWO_M_DC", 24}}) {
        UseDevice(model);
        Open();
        EXPECT_EQ(Dialog().PortComboBox1->count(), ports) << model;
        EXPECT_EQ(Dialog().PortComboBox2->count(), ports) << model;
        // The combo items are captioned "port-N" in lower case, while the list rows use "Port-N".
        EXPECT_EQ(Dialog().PortComboBox2->itemText(ports - 1), QString("port-%1").arg(ports));
        const QStringList rows = Rows();
        ASSERT_EQ(rows.size(), ports) << model;
        EXPECT_EQ(rows.first(), Row(1));
        EXPECT_EQ(rows[1], Row(2));
        EXPECT_EQ(rows.last(), Row(ports));
        // The profile combo holds the device's three profiles in the order the walk returns them,
        // and the first one is selected.
        ASSERT_EQ(Dialog().MappingProfileComboBox->count(), 3);
        EXPECT_EQ(Dialog().MappingProfileComboBox->currentText(), "FAST");
        EXPECT_EQ(Dialog().MappingProfileComboBox->itemText(2), "ADSL2PLUS");
        // Dropping the dialog lets the next model's pass open a fresh one.
        dialog.reset();
    }
}

TEST_F(DslProfileMappingTest, ARangeIsMappedOnePortPerSetInPortOrder)
{
    Open();
    ChooseRange(3, 5);
    Dialog().MappingProfileComboBox->setCurrentText("DEFVAL");
    Dialog().ApplyButtonClick();
    // Ports 3 to 5 go out as three separate SETs, in ascending port order.
    EXPECT_EQ(MappedOids(), (std::vector<std::string>{MapOid(3), MapOid(4), MapOid(5)}));
    for (const auto& set : Sets()) {
        EXPECT_EQ(FirstOf(set.bindings).value.type, snmp::asn::OctetString);
        EXPECT_EQ(FirstOf(set.bindings).value.bytes, "DEFVAL");
    }
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set DSL profile mapping success!"}));
    const QStringList rows = Rows();
    // The list is reread after the apply. Indices 2 to 4 (ports 3 to 5) show DEFVAL, and the
    // neighbours at indices 1 and 5 keep their factory profiles.
    EXPECT_EQ(ElementOf(rows, 1), Row(2));
    EXPECT_EQ(rows.mid(2, 3), QStringList({"Port-3=DEFVAL", "Port-4=DEFVAL", "Port-5=DEFVAL"}));
    EXPECT_EQ(ElementOf(rows, 5), Row(6));
}

TEST_F(DslProfileMappingTest, ARefusedPortEndsTheRangeThereAndTheListShowsTheDevice)
{
    Open();
    // The device refuses any SET to port 4's mapping cell.
    RefuseSets(Private2(".7.2.1.2.4"));
    ChooseRange(3, 5);
    Dialog().MappingProfileComboBox->setCurrentText("FAST");
    Dialog().ApplyButtonClick();
    // The SET to port 4 is sent and refused, and port 5 is never tried.
    EXPECT_EQ(MappedOids(), (std::vector<std::string>{MapOid(3), MapOid(4)}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set DSL profile mapping failed in port-4!"}));
    // The list shows what the device holds: port 3 took FAST, while ports 4 and 5 keep their
    // factory profiles.
    EXPECT_EQ(Rows().mid(2, 3), QStringList({"Port-3=FAST", Row(4), Row(5)}));
}

TEST_F(DslProfileMappingTest, TheFromPortCarriesTheToPortAndAReversedRangeIsRefused)
{
    Open();
    Dialog().PortComboBox1->setCurrentIndex(6);
    // Choosing a from-port moves the to-port to the same index.
    Dialog().PortComboBox1Change();
    EXPECT_EQ(Dialog().PortComboBox2->currentIndex(), 6);

    // Choosing a smaller to-port leaves both selections as chosen, so the reversed range reaches
    // the apply.
    Dialog().PortComboBox2->setCurrentIndex(4);
    Dialog().PortComboBox2Change();
    EXPECT_EQ(Dialog().PortComboBox1->currentIndex(), 6);
    EXPECT_EQ(Dialog().PortComboBox2->currentIndex(), 4);
    Dialog().ApplyButtonClick();
    EXPECT_TRUE(Sets().empty());
    const QString reversed = "From port's value should be smaller than to port's value.";
    // One message comes from the to-port change and one from the apply, which sends nothing.
    EXPECT_EQ(user.MessageTexts(), QStringList({reversed, reversed}));
}

TEST_F(DslProfileMappingTest, WithNoProfileListedNothingIsSent)
{
    // Removing the profile table's subtree leaves the walk with no profile to list.
    agent->Mib().RemoveSubtree(Private2(".7.1.1"));
    Open();
    EXPECT_EQ(Dialog().MappingProfileComboBox->count(), 0);
    Dialog().ApplyButtonClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList({"Please select a DSL profile first."}));
}

TEST_F(DslProfileMappingTest, AProfileNameIsSentWithTheBytesTheDeviceGaveIt)
{
    // A name holding an octet above 0x7F is created on the device before the dialog opens.
    const std::string name = "caf\xE9";
    screen::BeginDeviceHandler();
    ASSERT_EQ(screen::CreateAndGo(dslprofile::DslProfileRowStatusOid + dslprofile::ProfileNameIndex(name), {}),
              SnmpResultOk);
    Open();
    // The entry is found by its data, the raw bytes, rather than by its shown text.
    const int entry = Dialog().MappingProfileComboBox->findData(QByteArray::fromStdString(name));
    ASSERT_GE(entry, 0);
    Dialog().MappingProfileComboBox->setCurrentIndex(entry);
    Dialog().ApplyButtonClick();
    ASSERT_EQ(Sets().size(), 1u);
    // The SET carries those bytes unchanged, and port 1's cell on the device holds them
    // afterwards.
    EXPECT_EQ(FirstOf(FirstOf(Sets()).bindings).value.bytes, name);
    EXPECT_EQ(Octets(Private2(".7.2.1.2.1")), name);
}

TEST_F(DslProfileMappingTest, ASilentAgentStopsRefreshAndApplyAfterItsMessage)
{
    Open();
    SilenceDevice();
    ChooseRange(1, 1);
    Dialog().ApplyButtonClick();
    Dialog().RefreshButtonClick();
    // Apply and refresh each report the lost connection once. No SET or GETNEXT is counted, and
    // the 48 rows read at opening stay in place.
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!", "Connection lost!"}));
    EXPECT_EQ(Requests(snmp::pdu::SetRequest), 0u);
    EXPECT_EQ(Requests(snmp::pdu::GetNextRequest), 0u);
    EXPECT_EQ(Rows().size(), 48);
}

}  // namespace
