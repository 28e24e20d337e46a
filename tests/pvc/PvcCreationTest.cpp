// Adding PVCs: the rows of the stack as the device receives them, what is taken back when a
// step is refused, the numbers a new PVC gets, and the refused ports and inputs.

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/pvc/PortAddDlg.h"
#include "dialogs/pvc/PvcStack.h"
#include "tests/pvc/PvcDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tools/devicesim/InterfacesModule.h"

namespace {

using platform::ui::Answer;

// Port 5 of a KWO_L_DC (line 9, ATM interface 153) has no PVC; the device's six PVCs hold
// AAL5 interfaces 197 to 202, EOA interfaces 582 to 587 and bridge ports 1 to 6.
const std::string LineIndex = "48.48.48.48.48.48.48.48.48.57.0";
// The VCL index is the ATM interface, then the VPI, then the VCI: Add(1, 1, "1", "33") writes rows
// under 149.1.33 on port 1, just as 0/40 on port 5 gives 153.0.40.
const std::string Vcl = "153.0.40";

// Each string is one SET request, with its varbinds separated by spaces, listed in the order the
// add sends them for 0/40 on port 5. RefusedStep::refusedSet counts into this list from 1, so its
// value 3 is the VCL creation and its value 6 is the EOA row.
const std::vector<std::string> FirstPvcOfPort5 = {
    ".1.3.6.1.2.1.2.2.1.7.9=2",
    ".1.3.6.1.2.1.10.94.1.1.14.1.13." + LineIndex + "=g28000000 .1.3.6.1.2.1.10.94.1.1.14.1.14." + LineIndex +
        "=g28000000 .1.3.6.1.2.1.10.94.1.1.14.1.15." + LineIndex + "=63 .1.3.6.1.2.1.10.94.1.1.14.1.29." + LineIndex +
        "=16 P.2.11.1.29." + LineIndex + "=275 .1.3.6.1.2.1.10.94.1.1.14.1.2." + LineIndex + "=2",
    "P.1.4.1.12." + Vcl + "=203 .1.3.6.1.2.1.37.1.7.1.13." + Vcl + "=5",
    ".1.3.6.1.2.1.37.1.7.1.11." + Vcl + "=7",
    ".1.3.6.1.2.1.37.1.7.1.13." + Vcl + "=1",
    "P.4.1.1.8.588=4 P.4.1.1.2.588=g203",
    ".1.3.6.1.2.1.17.1.4.1.2.7=588 P.3.7.1.4.7=1 P.3.1.1.1.7=4",
    ".1.3.6.1.2.1.2.2.1.7.9=1",
    ".1.3.6.1.2.1.2.2.1.7.153=1",
    ".1.3.6.1.2.1.2.2.1.7.588=1",
    "P.1.4.1.3." + Vcl + "=xffffffffffffffffffffffffffffffff",
    "P.3.7.1.4.7=2",
    ".1.3.6.1.2.1.17.6.1.2.1.1.1.7=5",
    ".1.3.6.1.2.1.17.6.1.2.3.1.2.7.0=2 .1.3.6.1.2.1.17.6.1.2.3.1.2.7.1=2 .1.3.6.1.2.1.17.6.1.2.3.1.2.7.2=2 "
    ".1.3.6.1.2.1.17.6.1.2.3.1.2.7.3=2",
    ".1.3.6.1.2.1.17.6.1.2.3.1.2.7.4=2 .1.3.6.1.2.1.17.6.1.2.3.1.2.7.5=2 .1.3.6.1.2.1.17.6.1.2.3.1.2.7.6=2 "
    ".1.3.6.1.2.1.17.6.1.2.3.1.2.7.7=2",
    "P.3.7.1.4.7=1",
};

// Each test starts from a cache read from the simulated device and from an empty log, so SetTexts
// holds only the SETs that the test itself caused.
class PvcCreationTest : public PvcDialogTest {
protected:
    void SetUp() override
    {
        PvcDialogTest::SetUp();
        ReadCache();
        // This runs after ReadCache so that the refresh's own traffic stays out of the log.
        agent->ClearLog();
    }

    // Adds VPI/VCI to ports `first` to `last` (1-based) with priority 5, answering `answer`.
    void Add(int first, int last, const std::string& vpi, const std::string& vci, Answer answer = Answer::Yes)
    {
        dialog->FormShow();
        // The port combo boxes are 0-based and the ports are 1-based, so port 5 is index 4.
        dialog->AddPortComboBox1->setCurrentIndex(first - 1);
        dialog->AddPortComboBox2->setCurrentIndex(last - 1);
        dialog->VPIEdit->setText(QString::fromStdString(vpi));
        dialog->VCIEdit->setText(QString::fromStdString(vci));
        dialog->PriorityComboBox->setCurrentIndex(5);
        // Index 0 makes the add write encapsulation 7 on the VCL, as FirstPvcOfPort5 and the cache
        // entry's EncapsType show.
        dialog->EncapTypeComboBox->setCurrentIndex(0);
        // The answer is scripted before the click because the confirmation is asked inside
        // AddBtnClick.
        user.ScriptAnswer(answer);
        dialog->AddBtnClick();
    }

    // Returns the SETs after the first `first` ones: for 10 logged SETs and first = 3 it returns
    // the last 7. When first is at or past the end it returns an empty list instead of building
    // one from an iterator past end().
    std::vector<std::string> SetsFrom(size_t first) const
    {
        const auto all = SetTexts();
        return first < all.size() ? std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(first), all.end())
                                  : std::vector<std::string>{};
    }

    // The PVC 0/40 of port 5 has no row left on the device.
    void ExpectNoRowOfNewPvc() const
    {
        // These cover each layer's row in turn: the standard VCL row, the private VCL row, the EOA
        // interface 588 and bridge port 7.
        EXPECT_FALSE(Has(".1.3.6.1.2.1.37.1.7.1.13." + Vcl));
        EXPECT_FALSE(Has("P.1.4.1.12." + Vcl));
        EXPECT_FALSE(Has("P.4.1.1.8.588"));
        EXPECT_FALSE(Has("P.3.1.1.1.7"));
    }

    GlobalDialog<TAddPortDialog> dialog{AddPortDialog};
};

TEST_F(PvcCreationTest, FirstPvcOfAPortIsCreatedLayerByLayerAndRecordedInTheCache)
{
    Add(5, 5, "0", "40");

    EXPECT_EQ(SetTexts(), FirstPvcOfPort5);
    EXPECT_EQ(user.MessageTexts(), QStringList{"Are you sure you want to add select ports?"});
    // The new PVC takes the next number after the six PVCs: AAL5 203 after 197 to 202, EOA 588
    // after 582 to 587, and bridge port 7 after 1 to 6.
    const PvcCacheEntry* entry = FindPvcEntry(PortPvcCache, 5, 0, 40);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->PvcIfIndex, 203);
    EXPECT_EQ(entry->EoaIfIndex, 588);
    EXPECT_EQ(entry->BridgePort, 7);
    EXPECT_EQ(entry->EncapsType, 7);
    // After the add, the cache is marked for a refill.
    EXPECT_EQ(PortPvcCache.Dirty, 1);
    // The device holds the whole stack, and a reload finds the PVC with its numbers.
    EXPECT_EQ(AdminStatus(588), 1);
    // Bridge port 7's dot1dBasePortIfIndex points at EOA interface 588.
    EXPECT_EQ(Number(devicesim::ParseOid(".1.3.6.1.2.1.17.1.4.1.2.7")), 588);
    ReadCache();
    ASSERT_NE(FindPvcEntry(PortPvcCache, 5, 0, 40), nullptr);
    EXPECT_EQ(FindPvcEntry(PortPvcCache, 5, 0, 40)->BridgePort, 7);
}

TEST_F(PvcCreationTest, FurtherPvcOfAPortGetsNoLineSettingsAndAThreeItemEoaRow)
{
    Add(1, 1, "1", "33");

    // Port 1 already holds PVCs, so the line-settings SET at index 1 of FirstPvcOfPort5 is left
    // out and every later SET moves up one place.
    const auto sets = SetTexts();
    ASSERT_EQ(sets.size(), FirstPvcOfPort5.size() - 1);
    EXPECT_EQ(sets[1], "P.1.4.1.12.149.1.33=203 .1.3.6.1.2.1.37.1.7.1.13.149.1.33=5");
    // Unlike the two items of the first PVC's EOA row, this row carries three items, and the last
    // item sets the status to 4.
    EXPECT_EQ(sets[4], "P.4.1.1.8.588=5 P.4.1.1.2.588=g203 P.4.1.1.8.588=4");
    EXPECT_EQ(sets[5], ".1.3.6.1.2.1.17.1.4.1.2.7=588 P.3.7.1.4.7=1 P.3.1.1.1.7=4");
    EXPECT_TRUE(Has(".1.3.6.1.2.1.37.1.7.1.13.149.1.33"));
}

// A step refused by the device: what the add reports and which SETs follow the refused one.
struct RefusedStep {
    const char* name;
    // 1-based, so SetsFrom(refusedSet) yields the SETs that follow the refused one.
    int refusedSet;  // counted from the add's first SET
    QStringList messages;
    std::vector<std::string> thereafter;
};

// After a refusal, the add takes the line down, destroys each layer already made with status 6 in
// the reverse of the order it made them, and brings the line back. The VCL creation made nothing,
// so only the line coming back follows it.
const RefusedStep RefusedSteps[] = {
    {"AtmVclCreate", 3, {"Create PVC failed!"}, {".1.3.6.1.2.1.2.2.1.7.9=1"}},
    {"AtmVclActive", 5, {"Active AAL5 layer failed"},
     {".1.3.6.1.2.1.2.2.1.7.9=2", ".1.3.6.1.2.1.37.1.7.1.13." + Vcl + "=6", ".1.3.6.1.2.1.2.2.1.7.9=1"}},
    {"Eoa", 6, {"Create EOA layer failed"},
     {".1.3.6.1.2.1.2.2.1.7.9=2", "P.4.1.1.8.588=6", ".1.3.6.1.2.1.37.1.7.1.13." + Vcl + "=6",
      ".1.3.6.1.2.1.2.2.1.7.9=1"}},
    {"BridgePort", 7, {"Create bridge failed"},
     {".1.3.6.1.2.1.2.2.1.7.9=2", "P.3.1.1.1.7=6", "P.4.1.1.8.588=6", ".1.3.6.1.2.1.37.1.7.1.13." + Vcl + "=6",
      ".1.3.6.1.2.1.2.2.1.7.9=1"}},
};

class PvcRefusedStepTest : public PvcCreationTest, public ::testing::WithParamInterface<RefusedStep> {};

TEST_P(PvcRefusedStepTest, TakesBackWhatWasMadeAndBringsTheLineBack)
{
    const RefusedStep& step = GetParam();
    devicesim::Faults faults;
    // The simulator refuses the SET with this 1-based position.
    faults.refusedSet = step.refusedSet;
    agent->SetFaults(faults);

    Add(5, 5, "0", "40");

    QStringList expected{"Are you sure you want to add select ports?"};
    expected += step.messages;
    EXPECT_EQ(user.MessageTexts(), expected);
    EXPECT_EQ(SetsFrom(static_cast<size_t>(step.refusedSet)), step.thereafter);
    ExpectNoRowOfNewPvc();
    EXPECT_EQ(AdminStatus(9), 1);
    EXPECT_EQ(FindPvcEntry(PortPvcCache, 5, 0, 40), nullptr);
    EXPECT_TRUE(dialog->result() != QDialog::Accepted);
}

// Tests are named after the step, for example
// Steps/PvcRefusedStepTest.TakesBackWhatWasMadeAndBringsTheLineBack/Eoa.
INSTANTIATE_TEST_SUITE_P(Steps, PvcRefusedStepTest, ::testing::ValuesIn(RefusedSteps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PvcCreationTest, RefusedAtmLayerLeavesTheLineAsItWas)
{
    // Removing interface 153's private ATM-layer row makes the add create one first, and
    // RefuseSets makes that creation fail.
    for (const char* column : {"P.1.2.1.10.153", "P.1.2.1.1.153"})
        agent->Mib().Remove(devicesim::ParseOid(".1.3.6.1.4.1." + PrivateMibRoot + std::string(column).substr(1)));
    RefuseSets(Private(".1.2.1.10.153"));

    Add(5, 5, "0", "40");

    EXPECT_EQ(user.MessageTexts(),
              (QStringList{"Are you sure you want to add select ports?", "Create ATM layer failed"}));
    EXPECT_EQ(AdminStatus(9), 1);
    ExpectNoRowOfNewPvc();
}

TEST_F(PvcCreationTest, PortWithoutAtmLayerGetsOneBeforeItsPvc)
{
    for (const char* column : {"P.1.2.1.10.153", "P.1.2.1.1.153"})
        agent->Mib().Remove(devicesim::ParseOid(".1.3.6.1.4.1." + PrivateMibRoot + std::string(column).substr(1)));

    Add(5, 5, "0", "40");

    const auto sets = SetTexts();
    ASSERT_GE(sets.size(), 3u);
    // The ATM-layer row is written at index 2, right after the line settings and before the VCL.
    EXPECT_EQ(sets[2], "P.1.2.1.10.153=5 P.1.2.1.1.153=9 P.1.2.1.10.153=4");
    EXPECT_TRUE(Has(".1.3.6.1.2.1.37.1.7.1.13." + Vcl));
    EXPECT_EQ(Number(Private(".1.2.1.10.153")), 1);
}

TEST_F(PvcCreationTest, NewPvcFillsTheGapThatADeletedOneLeft)
{
    // Given in this order, port 1's 0/37 holds AAL5 199, EOA 584 and bridge port 3.
    Give({{1, 0, 35}, {1, 0, 36}, {1, 0, 37}, {2, 0, 35}});  // 197 to 200, EOA 582 to 585, bridge 1 to 4
    ReadCache();
    // Removing 0/37 frees 199, 584 and 3. The add on port 3, which is ATM interface 151, takes
    // these lowest free numbers.
    ASSERT_EQ(pvc::RemovePvc(PortPvcCache, 1, 0, 37), pvc::Removal::Removed);
    agent->ClearLog();

    Add(3, 3, "0", "40");

    const auto sets = SetTexts();
    ASSERT_GE(sets.size(), 7u);
    EXPECT_EQ(sets[2], "P.1.4.1.12.151.0.40=199 .1.3.6.1.2.1.37.1.7.1.13.151.0.40=5");
    EXPECT_EQ(sets[5], "P.4.1.1.8.584=4 P.4.1.1.2.584=g199");
    EXPECT_EQ(sets[6], ".1.3.6.1.2.1.17.1.4.1.2.3=584 P.3.7.1.4.3=1 P.3.1.1.1.3=4");
}

TEST_F(PvcCreationTest, NumbersOfAPvcBeyondTheCachedEightAreNotReused)
{
    // Nine PVCs on port 1 are one more than the eight the cache holds for a port.
    std::vector<devicesim::SimulatedPvc> nine;
    for (uint32_t vci = 40; vci < 49; ++vci)
        nine.push_back({1, 0, vci});
    Give(nine);  // 197 to 205, EOA 582 to 590, bridge 1 to 9
    ReadCache();

    // The next free numbers come after the device's highest: 205 + 1, 590 + 1 and 9 + 1.
    EXPECT_EQ(NextFreePvcIfIndex(PortPvcCache), 206);
    EXPECT_EQ(NextFreeEoaIfIndex(PortPvcCache), 591);
    EXPECT_EQ(NextFreeBridgePort(PortPvcCache), 10);
}

TEST_F(PvcCreationTest, PvcTheDeviceHoldsAlreadyIsNeitherActivatedNorTakenBack)
{
    Give({{1, 0, 48}, {2, 0, 35}});
    ReadCache();
    // The cache does not know 0/48 of port 1, as with a ninth PVC the slot cannot hold.
    InitPvcEntry(*FindPvcEntry(PortPvcCache, 1, 0, 48));

    Add(1, 1, "0", "48");

    EXPECT_EQ(user.MessageTexts(), (QStringList{"Are you sure you want to add select ports?", "Create PVC failed!"}));
    // The add must neither activate (=1) nor destroy (=6) the row the device already had.
    for (const std::string& set : SetTexts())
        for (const char* status : {"=1", "=6"})
            EXPECT_EQ(set.find(".1.3.6.1.2.1.37.1.7.1.13.149.0.48" + std::string(status)), std::string::npos) << set;
    EXPECT_EQ(Number(devicesim::ParseOid(".1.3.6.1.2.1.37.1.7.1.13.149.0.48")), 1);
    // Port 1's line, ifIndex 5, is up again after the refusal.
    EXPECT_EQ(AdminStatus(5), 1);
}

void SetUplinkMacLimit(devicesim::Agent& agent, uint32_t limit)
{
    // The first uplink's MAC limit, written as a Gauge32.
    agent.Mib().Set(devicesim::ParseOid(".1.3.6.1.4.1." + PrivateMibRoot + ".3.7.1.1.385"),
                    snmp::AsnValue::MakeUnsigned(snmp::asn::Gauge32, limit));
}

// The MAC limits besides the first uplink's: the second uplink's 256 and the six PVCs' 16 each.
constexpr uint32_t OtherLimits = 256 + 6 * 16;

struct MacBudget {
    const char* name;
    uint32_t total;
    bool refused;
};

// The uplink gets total - 352. A new PVC's 16 on top of 3984 reaches 4000 and is allowed; on top
// of 3985 it gives 4001 and is refused.
const MacBudget MacBudgets[] = {{"Fits", 3984, false}, {"Exceeds", 3985, true}};

class PvcMacBudgetTest : public PvcCreationTest, public ::testing::WithParamInterface<MacBudget> {};

TEST_P(PvcMacBudgetTest, OnePortMoreIsRefusedWhenItPassesTheDevicesTotal)
{
    SetUplinkMacLimit(*agent, GetParam().total - OtherLimits);

    // Answering No means no SET follows in either case, so only the message tells the two cases
    // apart.
    Add(5, 5, "0", "40", Answer::No);

    if (GetParam().refused)
        EXPECT_EQ(user.MessageTexts(), QStringList{"Total used mac limit will exceed upper limit."});
    else
        EXPECT_EQ(user.MessageTexts(), QStringList{"Are you sure you want to add select ports?"});
    EXPECT_TRUE(SetTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(Totals, PvcMacBudgetTest, ::testing::ValuesIn(MacBudgets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PvcCreationTest, DeviceRefusesABridgePortPastItsMacTotal)
{
    // A limit the dialog does not count (no uplink's, no cached PVC's) leaves the device 15.
    agent->Mib().Set(Private(".3.7.1.1.387"), snmp::AsnValue::MakeUnsigned(snmp::asn::Gauge32, 4000 - 256 - OtherLimits - 15));

    Add(5, 5, "0", "40");

    EXPECT_TRUE(user.MessageTexts().contains("Create bridge failed"));
    ExpectNoRowOfNewPvc();
}

struct RefusedInput {
    const char* name;
    const char* vpi;
    const char* vci;
    const char* message;
};

// Each of these inputs is refused before the confirmation, so its message is the only one shown.
const RefusedInput RefusedInputs[] = {
    {"NoVpi", "", "40", "VPI value is null"},
    {"NoVci", "0", "", "VCI value is null"},
    {"VpiAbove255", "256", "40", "VPI's value should be between 0~255."},
    {"VciBelow32", "0", "31", "VCI's value should be between 32~65535."},
    {"Reserved", "1", "36", "PVC:(1/36) is reserved by IP DSLAM."},
};

class PvcRefusedInputTest : public PvcCreationTest, public ::testing::WithParamInterface<RefusedInput> {};

TEST_P(PvcRefusedInputTest, IsToldAndNothingIsSent)
{
    Add(5, 5, GetParam().vpi, GetParam().vci);

    EXPECT_EQ(user.MessageTexts(), QStringList{GetParam().message});
    EXPECT_TRUE(SetTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(Inputs, PvcRefusedInputTest, ::testing::ValuesIn(RefusedInputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PvcCreationTest, RefusedPortsAreNamedInOneMessage)
{
    // Port 2 holds eight PVCs, 0/40 to 0/47, so it is both full and already holding 0/40. Port 3
    // holds 0/40 too.
    std::vector<devicesim::SimulatedPvc> pvcs;
    for (uint32_t vci = 40; vci < 48; ++vci)
        pvcs.push_back({2, 0, vci});
    pvcs.push_back({3, 0, 40});
    Give(pvcs);
    ReadCache();
    agent->ClearLog();

    Add(1, 3, "0", "40");

    EXPECT_EQ(user.MessageTexts(),
              (QStringList{"Are you sure you want to add select ports?",
                           "Port 2 add PVC failed because of 8 PVCs existed originally.\n\n"
                           "Port 2,3 , the PVC is existed originally."}));
    // The refused ports do not stop the add on port 1.
    EXPECT_NE(FindPvcEntry(PortPvcCache, 1, 0, 40), nullptr);
}

TEST_F(PvcCreationTest, ABridgePortWhoseStatusCannotBeReadIsStillEnabledAfterItsPriority)
{
    // GETs under the private .3.7.1.4 column go unanswered, yet the add sends the same SETs and
    // the bridge port ends enabled.
    SilenceGetsUnder(Private(".3.7.1.4"));

    Add(5, 5, "0", "40");

    EXPECT_EQ(SetTexts(), FirstPvcOfPort5);
    EXPECT_EQ(Number(Private(".3.7.1.4.7")), 1);
    EXPECT_EQ(user.MessageTexts(), QStringList{"Are you sure you want to add select ports?"});
}

TEST_F(PvcCreationTest, LineThatWasDownStaysDown)
{
    devicesim::SetInterfaceStatus(agent->Mib(), 9, 2, 2);

    Add(5, 5, "0", "40");

    EXPECT_EQ(AdminStatus(9), 2);
    for (const std::string& set : SetTexts())
        EXPECT_NE(set, ".1.3.6.1.2.1.2.2.1.7.9=1");
}

// A refresh that broke off leaves the cache in part, marked for a refill: the add reads it again
// before it decides which ports hold the PVC, are full, and which numbers are free; when that
// read breaks off too, nothing is sent.
TEST_F(PvcCreationTest, ACacheLeftInPartByAFailedRefreshIsReadAgainBeforeTheAdd)
{
    devicesim::Faults faults;
    // A walk of the private .1.4.1 table breaks with genErr.
    faults.walkBreak = devicesim::WalkBreak{Private(".1.4.1"), 2, snmp::error::GenErr};
    agent->SetFaults(faults);
    // Marking the cache dirty makes the refresh actually run, so the fault leaves it filled in
    // part and still marked.
    PortPvcCache.Dirty = 1;
    PortPvcRefreshView quiet;
    ASSERT_NE(RefreshPortPvcCache(PortPvcCache, quiet), SnmpResultOk);
    ASSERT_EQ(PortPvcCache.Dirty, 1);
    agent->ClearLog();

    // The fault is still set, so the add's own re-read fails and nothing is sent.
    Add(5, 5, "0", "40");
    EXPECT_TRUE(SetTexts().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get snmp information failed."});

    // With the fault gone, the re-read completes and the add sends the same SETs as on a fresh
    // cache, numbers included.
    agent->SetFaults({});
    agent->ClearLog();
    user.Clear();
    Add(5, 5, "0", "40");
    EXPECT_EQ(SetTexts(), FirstPvcOfPort5);
}

}  // namespace
