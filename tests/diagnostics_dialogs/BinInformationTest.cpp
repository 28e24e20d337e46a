// The bin information dialog against the simulated device: the four charts of a port, the
// upstream pair alone on a device without the downstream objects, and a failed read.

#include <gtest/gtest.h>

#include <QComboBox>

#include "dialogs/diagnostics/AllocationTableDlg.h"
#include "tests/ElementOf.h"
#include "tests/diagnostics_dialogs/DiagnosticsDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

// These are the column prefixes of the upstream and downstream bit and SNR values. At appends a
// port's line index to form the instance OID.
const std::string UpBits = ".1.3.6.1.2.1.10.94.1.1.16.1.1.2.1.2.";
const std::string UpSnr = ".1.3.6.1.2.1.10.94.1.1.16.1.1.2.1.3.";
const std::string DownBits = ".1.3.6.1.2.1.10.94.1.1.16.1.1.3.1.2.";
const std::string DownSnr = ".1.3.6.1.2.1.10.94.1.1.16.1.1.3.1.3.";

class BinInformationTest : public DiagnosticsDialogTest {
protected:
    snmp::Oid At(const std::string& column, int32_t port) const
    {
        return devicesim::ParseOid(column + std::to_string(Line(port)));
    }

    GlobalDialog<TAllocationTableDialog> dialog{AllocationTableDialog};
};

TEST_F(BinInformationTest, OpenedFromAPortsPopupDrawsThatPortsBins)
{
    // Pop-up entry 6 selects the port named "port-7", which the simulator numbers 7.
    OpenFromPopup(6);
    dialog->FormShow();

    EXPECT_EQ(dialog->AllocationTableComboBox->currentText(), "port-7");
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    std::vector<double> upBits, upSnr, downBits, downSnr;
    // There are 32 upstream bins. An SNR octet is shown halved, less 32, so 64 reads 0.
    for (size_t i = 0; i < 32; ++i) {
        upBits.push_back(devicesim::UpBinBitsAt(7, i));
        upSnr.push_back(devicesim::BinSnrAt(7, i) / 2 - 32);
    }
    // Downstream has 512 bit values but only 256 SNR values.
    for (size_t i = 0; i < 512; ++i)
        downBits.push_back(devicesim::DownBinBitsAt(7, i));
    for (size_t i = 0; i < 256; ++i)
        downSnr.push_back(devicesim::BinSnrAt(7, i) / 2 - 32);
    EXPECT_EQ(Values(*dialog->Chart1), upBits);
    EXPECT_EQ(Values(*dialog->Chart2), upSnr);
    EXPECT_EQ(Values(*dialog->Chart3), downBits);
    EXPECT_EQ(Values(*dialog->Chart4), downSnr);
    EXPECT_EQ(ElementOf(dialog->Chart4->Points(), 255).label, "255");
}

TEST_F(BinInformationTest, SnrIsHalfTheOctetLessThirtyTwoAndAShortValueGivesOnlyItsBins)
{
    // These four octets go to port 1, the port the dialog reads when it is opened without the
    // pop-up. Halving is whole-number, so 255 gives 127 - 32 = 95 and 81 gives 40 - 32 = 8, and
    // only these four bins are drawn.
    agent->Mib().Set(At(UpSnr, 1), snmp::AsnValue::MakeOctets(std::string{0, 64, static_cast<char>(255), 81}),
                     devicesim::Access::ReadOnly);
    dialog->FormShow();
    EXPECT_EQ(Values(*dialog->Chart2), (std::vector<double>{-32, 0, 95, 8}));
}

TEST_F(BinInformationTest, WithoutTheDownstreamObjectsTheUpstreamPairIsShownAlone)
{
    dialog->FormShow();  // the downstream charts hold a port's bins
    // With the downstream pair gone, the refresh must empty charts 3 and 4 and raise no message.
    agent->Mib().Remove(At(DownBits, 1));
    agent->Mib().Remove(At(DownSnr, 1));
    dialog->RefreshBtnClick();

    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(dialog->Chart1->Points().size(), 32u);
    EXPECT_EQ(dialog->Chart2->Points().size(), 32u);
    EXPECT_TRUE(dialog->Chart3->Points().empty());
    EXPECT_TRUE(dialog->Chart4->Points().empty());
}

TEST_F(BinInformationTest, AFailedReadEmptiesTheChartsAndSaysSoEvenAfterAnEarlierNoSuchName)
{
    agent->Mib().Remove(At(DownBits, 1));
    dialog->FormShow();  // answered with noSuchName: the status stays behind
    // A silent device then makes the refresh fail. The noSuchName status left from the earlier
    // read must neither stop the failure message nor keep old points.
    SilenceDevice();
    dialog->RefreshBtnClick();

    EXPECT_EQ(LastOf(user.MessageTexts()), "Get DSL Bin information failed");
    for (const chart::TChart* chart : {dialog->Chart1, dialog->Chart2, dialog->Chart3, dialog->Chart4})
        EXPECT_TRUE(chart->Points().empty()) << chart->objectName().toStdString();
}

}  // namespace
