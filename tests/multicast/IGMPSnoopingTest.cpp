// IGMP snooping: what each Apply sends, and what the operator is told when the device refuses.

#include <functional>

#include <QComboBox>

#include "dialogs/multicast/IGMPSnoopingDlg.h"
#include "snmp/AgentState.h"
#include "tests/multicast/MvrTest.h"
#include "tests/snmp_ui/GetsOf.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/FilterModule.h"

namespace {

using Texts = std::vector<std::string>;

// A column of a bridge port's snooping row.
snmp::Oid PortObject(int column, uint32_t bridgePort)
{
    // Appends the column and then the bridge port to the snooping entry, so PortObject(2, 386) is
    // the status that SetTexts prints as P.8.2.1.2.386.
    snmp::Oid oid = devicesim::IgmpSnoopingPortEntry();
    oid.push_back(static_cast<uint32_t>(column));
    oid.push_back(bridgePort);
    return oid;
}

class IgmpSnoopingTest : public MvrTest {
protected:
    void SetUp() override
    {
        MvrTest::SetUp();
        // Three PVCs at 0/35 on ports 1 to 3; the range test's SETs show them as bridge ports 1, 2
        // and 3.
        Give({{1, 0, 35}, {2, 0, 35}, {3, 0, 35}});
    }
    // Forget runs after the showing, so the checks that follow see only what the Apply sends and
    // says.
    void Open()
    {
        dialog->FormShow();
        Forget();
    }
    // With this rule in the device, enabling a disabled device succeeds (EnableWithClassifier);
    // without it, the same enable is refused.
    void Classifier() { devicesim::AddSubRule(agent->Mib(), 5, 1, 1); }

    GlobalDialog<TIGMPSnoopingDialog> dialog{IGMPSnoopingDialog};
};

// One device-wide Apply: whether the classifier exists, the status the device holds before, the
// list index chosen, the message expected and the status held after.
struct DeviceWideCase {
    const char* name;
    bool classifier;
    int held;
    int choice;  // 0 enable, 1 disable
    const char* message;
    int after;
};

// Lets gtest print a case by its name instead of by its bytes.
void PrintTo(const DeviceWideCase& c, std::ostream* out) { *out << c.name; }

class IgmpDeviceWideApply : public IgmpSnoopingTest, public ::testing::WithParamInterface<DeviceWideCase> {};

TEST_P(IgmpDeviceWideApply, SendsTheStatusAloneAndSaysWhatHappened)
{
    const DeviceWideCase& c = GetParam();
    if (c.classifier)
        Classifier();
    // Sets the status the device holds before the dialog reads it.
    agent->Mib().Set(devicesim::IgmpSnoopingStatus(), snmp::AsnValue::MakeInteger(c.held));
    Open();
    dialog->StatusIGMPComboBox->setCurrentIndex(c.choice);
    dialog->ApplyBtnClick();
    // Exactly one SET, of the status alone: list index 0 sends 1 and index 1 sends 0.
    EXPECT_EQ(SetTexts(), Texts({std::string("P.8.1.6.0=") + (c.choice == 0 ? "1" : "0")}));
    EXPECT_EQ(user.MessageTexts(), QStringList({c.message}));
    // The Apply does no GET of the status, so the message comes from the SET's result alone.
    EXPECT_EQ(GetsOf(*agent, devicesim::IgmpSnoopingStatus()), 0u);
    EXPECT_EQ(Number(devicesim::IgmpSnoopingStatus()), c.after);
    // Nothing is read back into the list: it keeps the operator's choice.
    EXPECT_EQ(dialog->StatusIGMPComboBox->currentIndex(), c.choice);
}

// A refused SET leaves `after` equal to `held`; EnableWhenEnabled shows that the device refuses
// enabling an enabled status even with a classifier.
const DeviceWideCase DeviceWideCases[] = {
    {"EnableWithoutClassifierIsRefused", false, 0, 0,
     "Set IGMP Snooping status to enable failed because no associated classifier node exists for igmp.", 0},
    {"EnableWithClassifier", true, 0, 0, "Set IGMP Snooping status success", 1},
    {"Disable", true, 1, 1, "Set IGMP Snooping status success", 0},
    {"DisableWhenDisabled", false, 0, 1,
     "Set IGMP Snooping status failed.Maybe IGMP Snooping status was set to disable originally", 0},
    {"EnableWhenEnabled", true, 1, 0,
     "Set IGMP Snooping status to enable failed because no associated classifier node exists for igmp.", 1},
};
// The case name becomes the test's suffix, e.g. Cases/IgmpDeviceWideApply.Disable/2.
INSTANTIATE_TEST_SUITE_P(Cases, IgmpDeviceWideApply, ::testing::ValuesIn(DeviceWideCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IgmpSnoopingTest, ShowingReadsTheFirstPvcAndTheFirstUplink)
{
    // PVC 1's status 1 shows "enable", its leave mode 3 shows "fastNormal", and uplink 1's querier
    // (column 6) 1 shows "enable"; the unset device-wide status shows "disable".
    agent->Mib().Set(PortObject(2, 1), snmp::AsnValue::MakeInteger(1));
    agent->Mib().Set(PortObject(3, 1), snmp::AsnValue::MakeInteger(3));
    agent->Mib().Set(PortObject(6, 385), snmp::AsnValue::MakeInteger(1));
    dialog->FormShow();
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(dialog->PortStartComboBox->count(), 3);
    EXPECT_EQ(dialog->PortStartComboBox->currentText(), "Port1(0/35)");
    EXPECT_EQ(dialog->PortEndComboBox->currentText(), "Port1(0/35)");
    EXPECT_EQ(dialog->PortStatusComboBox->currentText(), "enable");
    EXPECT_EQ(dialog->LeaveModeComboBox2->currentText(), "fastNormal");
    EXPECT_EQ(dialog->StatusIGMPComboBox->currentText(), "disable");
    EXPECT_EQ(dialog->EthernetComboBox->currentText(), "Ethernet port-1");
    EXPECT_EQ(dialog->QuerierComboBox1->currentText(), "enable");
}

TEST_F(IgmpSnoopingTest, OpenedFromTheSecondUplinkShowsItAndSnapsBackToIt)
{
    // An opener for port PortCount()+1 makes the showing select Ethernet port-2, index 1.
    InstallPortOpener([] { return PortOpener{true, PortCount() + 1}; });
    agent->Mib().Set(PortObject(3, 386), snmp::AsnValue::MakeInteger(2));
    dialog->FormShow();
    EXPECT_EQ(dialog->EthernetComboBox->currentIndex(), 1);
    EXPECT_EQ(dialog->LeaveModeComboBox1->currentText(), "fast");
    dialog->EthernetComboBox->setCurrentIndex(0);
    // The handler is called directly after the index change; it puts the list back on the uplink
    // the dialog was opened from.
    dialog->EthernetComboBoxChange();
    EXPECT_EQ(dialog->EthernetComboBox->currentIndex(), 1);
}

struct RangeCase {
    const char* name;
    // Run on the device after Open, so the showing reads the unchanged rows.
    std::function<void(devicesim::MibStore&)> prepare;  // what the device does with the second PVC
    const char* message;
};

void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class IgmpPvcRangeApply : public IgmpSnoopingTest, public ::testing::WithParamInterface<RangeCase> {};

// The range PVC 1 to 3 with status index 0 (sent as 1) and leave mode index 1 (sent as 2): per
// PVC, leave mode (column 3) first, then status (column 2).
TEST_P(IgmpPvcRangeApply, SendsLeaveModeThenStatusForEachPvcAndNamesTheOneRefused)
{
    Open();
    GetParam().prepare(agent->Mib());
    dialog->PortEndComboBox->setCurrentIndex(2);
    dialog->PortStatusComboBox->setCurrentIndex(0);
    dialog->LeaveModeComboBox2->setCurrentIndex(1);
    dialog->PortApplyBtnClick();
    // The list of SETs is the same in every case: a refused PVC does not stop the ones after it.
    EXPECT_EQ(SetTexts(), Texts({"P.8.2.1.3.1=2", "P.8.2.1.2.1=1", "P.8.2.1.3.2=2", "P.8.2.1.2.2=1", "P.8.2.1.3.3=2",
                                 "P.8.2.1.2.3=1"}));
    EXPECT_EQ(user.MessageTexts(), QStringList({GetParam().message}));
    // PVC 3 always ends enabled, whatever happened to PVC 2.
    EXPECT_EQ(Number(PortObject(2, 3)), 1);
}

const RangeCase RangeCases[] = {
    {"AllSet", [](devicesim::MibStore&) {}, "Set PVC IGMP Snooping status all ok."},
    {"Refused",
     [](devicesim::MibStore& mib) {
         // The status SET of bridge port 2 answers genErr.
         mib.OnSet(PortObject(2, 2), [](devicesim::MibStore&, const snmp::Oid&, const snmp::AsnValue&, bool) {
             return snmp::error::GenErr;
         });
     },
     "Set Port_PVC IGMP Snooping status ok.\n\nBut Port2(0/35) is not existed or was set to enable originally."},
    {"AlreadyEnabled", [](devicesim::MibStore& mib) { mib.Set(PortObject(2, 2), snmp::AsnValue::MakeInteger(1)); },
     "Set Port_PVC IGMP Snooping status ok.\n\nBut Port2(0/35) is not existed or was set to enable originally."},
    {"NoneTook",
     [](devicesim::MibStore& mib) {
         // All three PVCs already hold the status being sent, so every status SET is refused and
         // the message joins the three labels with commas.
         for (uint32_t row : {1u, 2u, 3u})
             mib.Set(PortObject(2, row), snmp::AsnValue::MakeInteger(1));
     },
     "Set Port_PVC IGMP Snooping status failed.\n\nPort1(0/35),Port2(0/35),Port3(0/35) is not existed or was set to "
     "enable originally."},
    {"Missing",
     [](devicesim::MibStore& mib) {
         // Removes bridge port 2's whole snooping row; the message is the same as for a refused
         // SET.
         for (int column : {2, 3, 6, 7})
             mib.Remove(PortObject(column, 2));
     },
     "Set Port_PVC IGMP Snooping status ok.\n\nBut Port2(0/35) is not existed or was set to enable originally."},
    // The leave mode's result is not looked at.
    {"LeaveModeRefused",
     [](devicesim::MibStore& mib) {
         // Only the leave mode SET of bridge port 2 fails; the status SETs still go and the run
         // counts as all ok.
         mib.OnSet(PortObject(3, 2), [](devicesim::MibStore&, const snmp::Oid&, const snmp::AsnValue&, bool) {
             return snmp::error::GenErr;
         });
     },
     "Set PVC IGMP Snooping status all ok."},
};
INSTANTIATE_TEST_SUITE_P(Cases, IgmpPvcRangeApply, ::testing::ValuesIn(RangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Start index 2 and end index 0: the order check comes before any SET.
TEST_F(IgmpSnoopingTest, ARangeThatEndsBeforeItStartsSendsNothing)
{
    Open();
    dialog->PortStartComboBox->setCurrentIndex(2);
    dialog->PortEndComboBox->setCurrentIndex(0);
    dialog->PortApplyBtnClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(),
              QStringList({"End Port_PVC's value can't be smaller than Start Port_PVC's value"}));
}

struct UplinkCase {
    const char* name;
    int held;  // the status the second uplink holds
    // Whether the device refuses the status SET of uplink 2.
    bool refuse;
    const char* message;
};

void PrintTo(const UplinkCase& c, std::ostream* out) { *out << c.name; }

class IgmpUplinkApply : public IgmpSnoopingTest, public ::testing::WithParamInterface<UplinkCase> {};

// Uplink 2 is bridge port 386; status index 0 sends 1, leave mode index 2 sends 3 and querier
// index 0 sends 1. Leave mode and querier go in one SET, and the status follows in a second.
TEST_P(IgmpUplinkApply, SendsLeaveModeAndQuerierThenTheStatus)
{
    agent->Mib().Set(PortObject(2, 386), snmp::AsnValue::MakeInteger(GetParam().held));
    if (GetParam().refuse)
        RefuseSets(PortObject(2, 386));
    Open();
    dialog->EthernetComboBox->setCurrentIndex(1);
    dialog->EthernetStatusComboBox->setCurrentIndex(0);
    dialog->LeaveModeComboBox1->setCurrentIndex(2);
    dialog->QuerierComboBox1->setCurrentIndex(0);
    dialog->EthernetApplyBtnClick();
    EXPECT_EQ(SetTexts(), Texts({"P.8.2.1.3.386=3 P.8.2.1.6.386=1", "P.8.2.1.2.386=1"}));
    EXPECT_EQ(user.MessageTexts(), QStringList({GetParam().message}));
}

// When the status SET fails, the message names the status the uplink held: "enable" for 1,
// "disable" for 0.
const UplinkCase UplinkCases[] = {
    {"Set", 0, false, "Set Ethernet port's IGMP Snooping status ok."},
    {"AlreadyEnabled", 1, false, "Ethernet port-2 IGMP Snooping status was set to enable originally"},
    {"Refused", 0, true, "Ethernet port-2 IGMP Snooping status was set to disable originally"},
};
INSTANTIATE_TEST_SUITE_P(Cases, IgmpUplinkApply, ::testing::ValuesIn(UplinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IgmpSnoopingTest, ARefusedUplinkWithoutARowIsNamedAsMissing)
{
    Open();
    // The row is removed after the showing, and SETs on it answer noSuchName, which the message
    // reports as a missing port.
    agent->Mib().Remove(PortObject(2, 386));
    RefuseSets(PortObject(2, 386), snmp::error::NoSuchName);
    dialog->EthernetComboBox->setCurrentIndex(1);
    // Forget clears what choosing uplink 2 read and said, so only the Apply's message is checked.
    Forget();
    dialog->EthernetApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Ethernet port-2 is not existed"}));
}

TEST_F(IgmpSnoopingTest, ARefusedLeaveModeOrQuerierStopsBeforeTheStatus)
{
    // The querier SET of uplink 1 is refused, so the first SET (leave mode and querier) fails and
    // the status SET is never sent.
    RefuseSets(PortObject(6, 385));
    Open();
    dialog->EthernetApplyBtnClick();
    EXPECT_EQ(Sets().size(), 1u);
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set ethernet port's leave mode and querier status failed."}));
}

}  // namespace
