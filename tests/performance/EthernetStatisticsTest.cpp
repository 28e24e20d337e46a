// The Ethernet statistics dialog: the uplink list the opener makes, counters above 2^31, the
// physical address as far as the value goes, the reset, and a failed read.

#include <gtest/gtest.h>

#include <QComboBox>

#include "dialogs/performance/NetworkUplinkStatusDlg.h"
#include "tests/performance/PerformanceTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

// One uplink dialog lives for each test. Value reads column 2 of the statistics grid, where row 0
// is the address and rows 1 to 13 are counters.
class EthernetStatisticsTest : public PerformanceTest {
protected:
    QString Value(int row) const { return CellText(dialog->SystemStatisticsInfoStringGrid, row, 2); }
    GlobalDialog<TNetworkUplinkStatusDialog> dialog{NetworkUplinkStatusDialog};
};

TEST_F(EthernetStatisticsTest, TheOpenerListsTwoUplinksAndSelectsThePickedOne)
{
    struct OpenerCase {
        const char* model;
        int selectedPort;
        int item;
    };
    // The opener lists two uplinks on every model, including the VOVE ones. A port that is no
    // uplink, such as KWO_L_DC port 3, selects item 0.
    const OpenerCase cases[] = {
        {"KWO_L_DC", 49, 1}, {"KWO_L_DC", 3, 0}, {"KWO_M_AC", 24, 0}, {"KWO_S_DC", 17, 1}, {"KWO_VOVE_L_DC", 50, 0}};
    for (const OpenerCase& c : cases) {
        UseDevice(c.model);
        OpenEthernetStatistics(c.model, c.selectedPort);
        EXPECT_EQ(dialog->NetworkUplinkStatusCombo->count(), 2) << c.model;
        EXPECT_EQ(dialog->NetworkUplinkStatusCombo->currentIndex(), c.item) << c.model << " " << c.selectedPort;
        // Item i is simulator uplink i + 1, so row 2 must hold that uplink's counter for object
        // 10.
        const auto uplink = static_cast<uint32_t>(c.item + 1);
        EXPECT_EQ(Value(2), QString::number(devicesim::UplinkCounter(10, uplink)));
    }
    EXPECT_EQ(user.MessageTexts(), QStringList());
}

// The Ethernet pop-up lists every uplink of the model and selects the one it was opened on.
TEST_F(EthernetStatisticsTest, ThePopupListsEveryUplinkAndSelectsThePickedOne)
{
    struct PopupCase {
        const char* model;
        int selectedPort;
        int count;
        int item;
    };
    // The pop-up lists three uplinks on the VOVE models and two on the others. KWO_VOVE_L_DC port
    // 50 selects the third.
    const PopupCase cases[] = {
        {"KWO_L_DC", 49, 2, 1}, {"KWO_VOVE_L_DC", 50, 3, 2}, {"KWO_VOVE_M_AC", 24, 3, 0}, {"KWO_S_DC", 17, 2, 1}};
    for (const PopupCase& c : cases) {
        UseDevice(c.model);
        OpenEthernetStatisticsFromPopup(c.model, c.selectedPort);
        EXPECT_EQ(dialog->NetworkUplinkStatusCombo->count(), c.count) << c.model;
        EXPECT_EQ(dialog->NetworkUplinkStatusCombo->currentIndex(), c.item) << c.model;
        const auto uplink = static_cast<uint32_t>(c.item + 1);
        EXPECT_EQ(Value(2), QString::number(devicesim::UplinkCounter(10, uplink))) << c.model;
    }
    EXPECT_EQ(user.MessageTexts(), QStringList());
}

// A DSL port is no uplink: nothing selected, nothing read, the dialog still shown.
TEST_F(EthernetStatisticsTest, ThePopupOnADslPortSelectsAndReadsNothing)
{
    UseDevice("KWO_L_DC");
    // Comparing whole log sizes shows that not even a connection check was sent.
    const size_t before = agent->Log().size();
    OpenEthernetStatisticsFromPopup("KWO_L_DC", 3);
    EXPECT_EQ(dialog->NetworkUplinkStatusCombo->currentIndex(), -1);
    EXPECT_EQ(agent->Log().size(), before);
    EXPECT_EQ(user.Records().size(), 1u);
}

TEST_F(EthernetStatisticsTest, EachRowShowsItsCounterUnsignedAndTheAddressInLowerCasePairs)
{
    OpenEthernetStatistics("KWO_L_DC", 49);
    EXPECT_EQ(Value(0), "00:1a:bc:de:f0:02");
    // Row r shows uplink 2's counter for columns[r]. Entry 0 only aligns the table with the rows,
    // since the loop starts at row 1.
    const uint32_t columns[] = {0, 15, 10, 13, 14, 11, 102, 103, 16, 19, 20, 17, 104, 105};
    for (int row = 1; row < 14; ++row)
        EXPECT_EQ(Value(row), QString::number(devicesim::UplinkCounter(columns[row], 2))) << row;
}

TEST_F(EthernetStatisticsTest, AShortAddressShowsTheOctetsItHas)
{
    struct AddressCase {
        std::string octets;
        const char* text;
    };
    // Three octets show three pairs, an empty value shows nothing, and seven octets show only the
    // first six.
    const AddressCase cases[] = {
        {{'\x00', '\x1A', '\xBC'}, "00:1a:bc"}, {"", ""}, {"\xAB\xCD\xEF\x01\x02\x03\x04", "ab:cd:ef:01:02:03"}};
    for (const AddressCase& c : cases) {
        SetOctets(IfEntryOid + "6.1", c.octets);
        OpenEthernetStatistics("KWO_L_DC", 0);
        EXPECT_EQ(Value(0), c.text);
        // The copy carries set octets past its length, so a match proves the decoder stops at the
        // value's size.
        const std::string stored = ShortValue(c.octets);
        EXPECT_EQ(PhysicalAddressText(&stored), c.text);
    }
    EXPECT_EQ(PhysicalAddressText(nullptr), "");
}

TEST_F(EthernetStatisticsTest, AResetClearsTheSelectedUplinksCountersAndReadsThemAgain)
{
    // Port 49 selects item 1, that is uplink 2.
    OpenEthernetStatistics("KWO_L_DC", 49);
    agent->ClearLog();
    dialog->ResetBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Reset success!"}));
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(sets[0].bindings.size(), 1u);
    // The SET's index 2 is the selected uplink.
    EXPECT_EQ(OidToText(sets[0].bindings[0].name), PrivateText(".6.5.1.2.2"));
    EXPECT_EQ(sets[0].bindings[0].value.type, snmp::asn::Integer);
    EXPECT_EQ(sets[0].bindings[0].value.number, 1);
    EXPECT_EQ(Value(2), "0");
    // Uplink 1's counter on the device is unchanged; only the selected uplink was reset.
    EXPECT_EQ(Number(devicesim::ParseOid(IfEntryOid + "10.1")), devicesim::UplinkCounter(10, 1));
}

TEST_F(EthernetStatisticsTest, ARefusedResetSaysSoAndReadsNothing)
{
    // Port 48 selects uplink 1. After the refused SET no GET follows, so row 2 keeps uplink 1's
    // counter.
    OpenEthernetStatistics("KWO_L_DC", 48);
    RefuseSets(Private(".6.5.1.2"));
    agent->ClearLog();
    dialog->ResetBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Reset failed!"}));
    EXPECT_TRUE(Gets().empty());
    EXPECT_EQ(Value(2), QString::number(devicesim::UplinkCounter(10, 1)));
}

TEST_F(EthernetStatisticsTest, AFailedReadEmptiesTheValuesWithoutAMessageOfItsOwn)
{
    OpenEthernetStatistics("KWO_L_DC", 48);
    SilenceDevice();
    dialog->RefreshBtnClick();
    // The silenced refresh yields two "Connection lost!" messages and none of the dialog's own.
    // Every value empties while the labels in column 1 stay.
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!", "Connection lost!"}));
    for (int row = 0; row < 14; ++row)
        EXPECT_EQ(Value(row), "") << row;
    EXPECT_EQ(CellText(dialog->SystemStatisticsInfoStringGrid, 2, 1), "In Octets");
}

}  // namespace
