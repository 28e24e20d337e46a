// The DSL status dialog against the simulated device: which channel's rates the line type
// picks, the decoded texts, the transmission modes of short masks, and the two failures.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "dialogs/common/PortChoice.h"
#include "dialogs/performance/LineStatusDlg.h"
#include "tests/ElementOf.h"
#include "tests/performance/PerformanceTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

// Near-end and far-end rate objects; the channel index is appended to the text.
const std::string AtucRate = ".1.3.6.1.2.1.10.94.1.1.4.1.2.";
const std::string AturRate = ".1.3.6.1.2.1.10.94.1.1.5.1.2.";

class LineStatusTest : public PerformanceTest {
protected:
    // Shows the dialog, then clears the agent log and the user records so that checks see only
    // what follows.
    void Open()
    {
        dialog->FormShow();
        agent->ClearLog();
        user.Clear();
    }
    QString Cell(int row, int column) const { return CellText(dialog->LineStatusStringGrid, row, column); }
    GlobalDialog<TLineStatusDialog> dialog{LineStatusDialog};
};

struct RateCase {
    const char* lineType;
    const char* atuc;
    const char* atur;
};

TEST_F(LineStatusTest, TheLineTypePicksTheChannelWhoseRatesAreShown)
{
    // Line type 3 shows channel 53's new rates and type 2 shows channel 101's. For types 1 and 5
    // the cell keeps 1000000, read at Open from channel 53, although channel 53 now holds 3000000.
    const RateCase cases[] = {
        {"3", "3000000", "300000"},  // interleaved only
        {"2", "4000000", "400000"},  // fast only
        {"1", "1000000", "100000"},  // neither: the rates shown before stay
        {"5", "1000000", "100000"},
    };
    for (const RateCase& c : cases) {
        // Each case first restores line type 3 and channel 53's old rates, so Open always shows
        // 1000000.
        SetInteger(AdslLineTypeOid + "5", 3);
        SetGauge(AtucRate + "53", 1000000);
        SetGauge(AturRate + "53", 100000);
        Open();
        ASSERT_EQ(Cell(1, 1), "1000000");
        SetGauge(AtucRate + "53", 3000000);
        SetGauge(AturRate + "53", 300000);
        SetGauge(AtucRate + "101", 4000000);
        SetGauge(AturRate + "101", 400000);
        // The line type changes only after all four new rates are stored; then the refresh reads
        // again.
        SetInteger(AdslLineTypeOid + "5", std::stoi(c.lineType));
        dialog->RefreshBtnClick();
        EXPECT_EQ(Cell(1, 1), c.atuc) << c.lineType;
        EXPECT_EQ(Cell(1, 2), c.atur) << c.lineType;
        EXPECT_TRUE(user.MessageTexts().isEmpty());
    }
}

TEST_F(LineStatusTest, ARequestGoesToTheLineAndBothChannelsOfTheModel)
{
    struct IndexCase {
        const char* model;
        int port;
        std::string line, interleaved, fast;
    };
    const IndexCase cases[] = {{"KWO_L_DC", 0, "5", "53", "101"},
                               {"KWO_VOVE_L_DC", 0, "6", "54", "102"},
                               {"KWO_L_DC", 47, "52", "100", "148"}};
    for (const IndexCase& c : cases) {
        UseDevice(c.model);
        InstallPortOpener([&c] { return PortOpener{true, c.port}; });
        dialog->FormShow();
        InstallPortOpener({});
        const auto gets = Gets();
        // The first GET starts with the standard object of the case's line. The second always
        // holds four rate objects: near and far for the interleaved channel, then near and far for
        // the fast one.
        ASSERT_EQ(gets.size(), 2u) << c.model;
        EXPECT_EQ(FirstOf(FirstOf(gets)), OidToText(devicesim::ParseOid(PrivateText(".2.9.1.2.") + c.line)));
        EXPECT_EQ(gets[1], (std::vector<std::string>{AtucRate + c.interleaved, AturRate + c.interleaved,
                                                     AtucRate + c.fast, AturRate + c.fast}));
        // The combo shows the 1-based port, so port 47 is "port-48".
        EXPECT_EQ(dialog->LineStatusComboBox->currentText(), QString("port-%1").arg(c.port + 1));
    }
}

TEST_F(LineStatusTest, CodesAreShownByTheirNames)
{
    struct TextCase {
        int standard, admin, oper, coding, type, action;
        const char *standardText, *adminText, *operText, *codingText, *typeText, *actionText;
    };
    // The second case uses codes with no name. They show "not defined" for the standard and the
    // action, and "undefined" for the coding and the type.
    const TextCase cases[] = {
        {27, 2, 7, 3, 5, 4134, "adsl2Plus", "down", "undefined", "cap", "fastAndInterleaved", "selt"},
        {7, 3, 5, 9, 0, 1, "not defined", "testing", "dormant", "undefined", "undefined", "not defined"},
    };
    for (const TextCase& c : cases) {
        const std::string line = "5";
        SetInteger(PrivateText(".2.9.1.2.") + line, c.standard);
        SetInteger(IfAdminStatusOid + line, c.admin);
        SetInteger(IfOperStatusOid + line, c.oper);
        SetInteger(AdslLineCodingOid + line, c.coding);
        SetInteger(AdslLineTypeOid + line, c.type);
        SetInteger(DslLineActionOid + line, c.action);
        Open();
        EXPECT_EQ(Cell(2, 1), c.standardText);
        EXPECT_EQ(Cell(3, 1), c.adminText);
        EXPECT_EQ(Cell(4, 1), c.operText);
        EXPECT_EQ(dialog->LineStatusEdit1->text(), c.codingText);
        EXPECT_EQ(dialog->LineStatusEdit2->text(), c.typeText);
        EXPECT_EQ(dialog->LineStatusEdit3->text(), c.actionText);
    }
}

TEST(TransmissionModeText, NamesTheSetBitsAndReadsNoFurtherThanTheValue)
{
    struct MaskCase {
        std::string mask;
        const char* text;
    };
    // The ShortValue cases carry set bits past their length, so only the octets inside the value
    // may be named. One octet 0x80 names one mode, four octets reach octet 3, and an empty value
    // gives "".
    const MaskCase cases[] = {
        {{'\x80', 0, 0, '\x20', 0, 0, 0, 0}, "ansit1413 ,\nq9925Adsl2PlusPotsNonOverlapped "},
        {{0, '\x10', 0, 0, 0, 0, 0, 0}, "q9922tcmIsdnOverlapped ,"},
        {{0, 0, '\x22', 0, 0, 0, 0, 0}, "adslPlusPotsOverlapped ,\nq9923Readsl2PotsOverlapped "},
        {{0, 0, 0, 0, 0, '\xFF', 0, '\x88'}, "q9923AnnexMPotsExtUsNonOverlapped ,\nq9925AnnexMPotsExtUsNonOverlapped "},
        {std::string(8, '\0'), ""},
        {ShortValue({'\x80'}), "ansit1413 "},
        {ShortValue({0, 0, 0, '\x20'}), "q9925Adsl2PlusPotsNonOverlapped "},
        {ShortValue({}), ""},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(TransmissionModeText(&c.mask), c.text);
    // A null value gives empty text.
    EXPECT_EQ(TransmissionModeText(nullptr), "");
}

TEST_F(LineStatusTest, TheMemoShowsTheActualModeOrTwoDashes)
{
    // A two-octet mask names its one mode. An all-zero mask shows "--" in the memo rather than
    // TransmissionModeText's empty text.
    SetOctets(PrivateText(".2.10.1.5.5"), ShortValue({'\x80', 0}));
    Open();
    EXPECT_EQ(dialog->Memo1->toPlainText(), "ansit1413 ");
    SetOctets(PrivateText(".2.10.1.5.5"), std::string(8, '\0'));
    dialog->RefreshBtnClick();
    EXPECT_EQ(dialog->Memo1->toPlainText(), "--");
}

TEST_F(LineStatusTest, AFailedRequestShowsItsMessageAndChangesNothing)
{
    struct FailureCase {
        std::string missing;
        const char* message;
    };
    // Removing the line status object fails the line request; removing the fast far-end rate fails
    // the rate request.
    const FailureCase cases[] = {{PrivateText(".2.9.1.3.5"), "Get Line Status failed"},
                                 {AturRate + "101", "Get current rate failed"}};
    for (const FailureCase& c : cases) {
        UseDevice("KWO_L_DC");
        Open();
        ASSERT_EQ(Cell(2, 1), "adsl2PlusAuto");  // port 1's standard
        // A new standard is written so that any answer the dialog applied would change cell (2,1).
        SetInteger(PrivateText(".2.9.1.2.5"), 2);
        Remove(c.missing);
        dialog->RefreshBtnClick();
        EXPECT_EQ(user.MessageTexts(), QStringList({c.message}));
        EXPECT_EQ(Cell(2, 1), "adsl2PlusAuto");
        const auto gets = Gets();
        ASSERT_EQ(gets.size(), 2u);  // the rate request is sent whatever the line request gave
        EXPECT_EQ(gets[1].size(), 4u);
    }
}

}  // namespace
