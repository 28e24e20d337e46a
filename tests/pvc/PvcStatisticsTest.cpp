// A PVC's frame counters.

#include <QComboBox>
#include <QTableWidget>

#include "dialogs/pvc/PVCStatisticsDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/ElementOf.h"
#include "tests/pvc/PvcDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

// Fixture for the PVC statistics dialog: it reads back the three counter cells the dialog fills
// and seeds the device's counters for a given bridge port.
class PvcStatisticsTest : public PvcDialogTest {
protected:
    // Takes the text of column 2 in rows 0 to 2, in row order; it relies on the grid already
    // holding items in those cells.
    QStringList Values() const
    {
        QStringList values;
        for (int row = 0; row < 3; ++row)
            values << dialog->StringGrid1->item(row, 2)->text();
        return values;
    }
    // Builds the OID from the column and bridge port: column 3 on bridge port 1 gives
    // .1.3.6.1.2.1.17.4.4.1.3.1. The value is stored as a read-only Counter32, and columns 3, 4
    // and 5 end up in rows 0, 1 and 2.
    void SetCounter(int column, uint32_t bridgePort, uint32_t value)
    {
        agent->Mib().Set(devicesim::ParseOid(".1.3.6.1.2.1.17.4.4.1." + std::to_string(column) + "." +
                                             std::to_string(bridgePort)),
                         snmp::AsnValue::MakeUnsigned(snmp::asn::Counter32, value), devicesim::Access::ReadOnly);
    }

    GlobalDialog<TPVCStatisticsDialog> dialog{PVCStatisticsDialog};
};

// 4294967295 is 2^32−1 and 2147483648 is 2^31, so a signed 32-bit reading would show both as
// negative numbers.
TEST_F(PvcStatisticsTest, CountersAbove2To31AreShownUnsigned)
{
    SetCounter(3, 1, 4294967295u);
    SetCounter(4, 1, 2147483648u);
    SetCounter(5, 1, 7);

    dialog->FormShow();

    // The fixture's six PVCs fill the list, and the first one, Port1(0/35), sits on bridge port 1,
    // where the counters were set.
    EXPECT_EQ(dialog->PVCSelectComboBox->count(), 6);
    EXPECT_EQ(dialog->PVCSelectComboBox->currentText(), "Port1(0/35)");
    EXPECT_EQ(Values(), (QStringList{"4294967295", "2147483648", "7"}));
}

TEST_F(PvcStatisticsTest, ChoosingAnotherPvcReadsItsBridgePort)
{
    SetCounter(3, 4, 444);
    dialog->FormShow();

    dialog->PVCSelectComboBox->setCurrentIndex(3);  // Port2(8/35), bridge port 4
    // The change handler is called directly, so the read of bridge port 4 happens here.
    dialog->PVCSelectComboBoxChange();

    EXPECT_EQ(FirstOf(Values()), "444");
}

TEST_F(PvcStatisticsTest, FailedReadEmptiesTheValues)
{
    dialog->FormShow();
    // Only column 5 goes missing, yet all three cells must come out empty, not just the third.
    agent->Mib().Remove(devicesim::ParseOid(".1.3.6.1.2.1.17.4.4.1.5.1"));

    dialog->RefreshBtnClick();

    EXPECT_EQ(Values(), (QStringList{"", "", ""}));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get PVC statistics failed!"});
}

// The device lost its PVCs since the last showing: nothing of the PVC shown then stays.
TEST_F(PvcStatisticsTest, AShowingThatFindsNoPvcShowsNoCountersOfTheEarlierOne)
{
    SetCounter(3, 1, 31);
    platform::ui::RunHandler([this] { dialog->FormShow(); });
    ASSERT_EQ(FirstOf(Values()), "31");
    Give({});
    // Once the cache is marked dirty, the next showing has to reread it and find the empty PVC
    // list.
    PortPvcCache.Dirty = 1;

    platform::ui::RunHandler([this] { dialog->FormShow(); });

    EXPECT_EQ(dialog->PVCSelectComboBox->count(), 0);
    EXPECT_EQ(Values(), (QStringList{"", "", ""}));
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(PvcStatisticsTest, WithoutPvcsNothingIsRead)
{
    Give({});
    dialog->FormShow();
    // Counts the GETs sent before Refresh, so the check below sees exactly what Refresh added.
    const size_t gets = Requests(snmp::pdu::GetRequest);

    dialog->RefreshBtnClick();

    EXPECT_EQ(user.MessageTexts(), QStringList{"Please select a PVC first."});
    // Only the connection check asked.
    EXPECT_EQ(Requests(snmp::pdu::GetRequest), gets + 1);
}

}  // namespace
