// The profile configuration dialog against the simulated device: the exact SETs of an Apply
// (ports parked on the holding profile, the profile made again, the ports back), a device that
// refuses a step halfway (profile and ports put back), and the values it refuses to send.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/line/DSLProfileConfigurationDlg.h"
#include "dialogs/line/DslProfileValues.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/OidIndex.h"
#include "tests/ElementOf.h"
#include "tests/snmp_ui/DeviceChanges.h"
#include "tests/snmp_ui/OpenedDialogTest.h"
#include "tests/snmp_ui/ReadFailureModes.h"
#include "tools/devicesim/DslProfileModule.h"

namespace {

using devicesim::FactoryPortProfile;

const std::string Temporary = "dhnpqzktbsjfrwxDHNPQZKTBSJFRWX";
const QString Success = "Apply a DSL profile success!";
const QString PutBack = "The DSL profile and its ports were put back as they were.";
// Column 12, the ATU-C target SNR margin: what the tests change.
constexpr int32_t NewTarget = 123;

class DslProfileConfigurationTest : public OpenedDialogTest<TDSLProfileConfigurationDialog, &DSLProfileConfigurationDialog> {
protected:
    void Choose(const QString& profile)
    {
        Dialog().ProfileNameComboBox->setCurrentText(profile);
        Dialog().ProfileNameComboBoxChange();
        agent->ClearLog();
        user.Clear();
    }

    static std::string Entry() { return ".1.3.6.1.4.1." + PrivateMibRoot2 + ".7.1.1."; }
    static std::string MapColumn() { return ".1.3.6.1.4.1." + PrivateMibRoot2 + ".7.2.1.2."; }
    static snmp::Oid Cell(int column, const std::string& name)
    {
        return devicesim::ParseOid(Entry() + std::to_string(column) + "." + NameToOidIndex(name));
    }
    static snmp::Oid MapRow(int port) { return devicesim::ParseOid(MapColumn() + std::to_string(port)); }

    // Each SET in short: "map 2=ADSL2PLUS", "destroy FAST", "create FAST 12=123".
    std::vector<std::string> Steps() const
    {
        std::vector<std::string> steps;
        for (const auto& set : Sets()) {
            const std::string first = OidToText(FirstOf(set.bindings).name);
            if (first.rfind(MapColumn(), 0) == 0) {
                steps.push_back("map " + first.substr(MapColumn().size()) + "=" + FirstOf(set.bindings).value.bytes);
                continue;
            }
            const std::string index = first.substr(first.find('.', Entry().size()) + 1);
            const std::string name = OidIndexToText(index);
            if (set.bindings.size() == 1) {
                steps.push_back((set.bindings[0].value.number == 6 ? "destroy " : "status ") + name);
                continue;
            }
            // The whole row: columns 2 to 23; column 12 tells the new values from the old.
            EXPECT_EQ(set.bindings.size(), 22u);
            EXPECT_EQ(OidToText(LastOf(set.bindings).name), Entry() + "23." + index);
            steps.push_back("create " + name + " 12=" + std::to_string(ElementOf(set.bindings, 10).value.number));
        }
        return steps;
    }

    // The device's factory ports of `profile` among 1 .. PortCount.
    std::vector<int> PortsOf(const std::string& profile) const
    {
        std::vector<int> ports;
        for (int port = 1; port <= PortCount(); ++port)
            if (FactoryPortProfile(port) == profile)
                ports.push_back(port);
        return ports;
    }
    static void AddMaps(std::vector<std::string>& steps, const std::vector<int>& ports, const std::string& to)
    {
        for (int port : ports)
            steps.push_back("map " + std::to_string(port) + "=" + to);
    }
};

TEST_F(DslProfileConfigurationTest, ApplyParksThePortsOnTheLastOtherProfileMakesTheProfileAgainAndBringsThemBack)
{
    // Listed in walk order FAST, DEFVAL, ADSL2PLUS: the last other name holds the ports.
    const struct {
        const char* profile;
        const char* holding;
        int32_t oldTarget;
    } cases[] = {{"FAST", "ADSL2PLUS", 90}, {"DEFVAL", "ADSL2PLUS", 60}, {"ADSL2PLUS", "DEFVAL", 50}};
    Open();
    ASSERT_EQ(Dialog().ProfileNameComboBox->count(), 3);
    ASSERT_EQ(Dialog().ProfileNameComboBox->itemText(0), "FAST");
    for (const auto& c : cases) {
        Choose(c.profile);
        ASSERT_EQ(Dialog().ATUCTargetSNREdit->text(), QString::number(c.oldTarget)) << c.profile;
        Dialog().ATUCTargetSNREdit->setText(QString::number(NewTarget));
        Dialog().ApplyButtonClick();

        const std::vector<int> ports = PortsOf(c.profile);
        std::vector<std::string> expected;
        AddMaps(expected, ports, c.holding);
        expected.push_back(std::string("destroy ") + c.profile);
        expected.push_back(std::string("create ") + c.profile + " 12=" + std::to_string(NewTarget));
        AddMaps(expected, ports, c.profile);
        EXPECT_EQ(Steps(), expected) << c.profile;
        EXPECT_EQ(user.MessageTexts(), QStringList({Success})) << c.profile;
        EXPECT_EQ(Number(Cell(12, c.profile)), NewTarget) << c.profile;
        for (int port : ports)
            EXPECT_EQ(Octets(MapRow(port)), c.profile) << port;
    }
}

TEST_F(DslProfileConfigurationTest, TheOnlyProfileIsHeldByATemporaryProfileThatGoesAtTheEnd)
{
    // DEFVAL alone, used by ports 1 and 3 only.
    for (const std::string other : {"FAST", "ADSL2PLUS"})
        for (int column = 2; column <= 23; ++column)
            agent->Mib().Remove(Cell(column, other));
    for (int port = 1; port <= devicesim::DslProfileMapRows; ++port)
        if (port != 1 && port != 3)
            agent->Mib().Remove(MapRow(port));
    agent->Mib().Set(MapRow(3), snmp::AsnValue::MakeOctets("DEFVAL"));
    Open();
    ASSERT_EQ(Dialog().ProfileNameComboBox->count(), 1);
    Dialog().ATUCTargetSNREdit->setText(QString::number(NewTarget));
    Dialog().ApplyButtonClick();

    EXPECT_EQ(Steps(), (std::vector<std::string>{"create " + Temporary + " 12=123", "map 1=" + Temporary,
                                                 "map 3=" + Temporary, "destroy DEFVAL", "create DEFVAL 12=123",
                                                 "map 1=DEFVAL", "map 3=DEFVAL", "destroy " + Temporary}));
    EXPECT_EQ(user.MessageTexts(), QStringList({Success}));
    EXPECT_EQ(Octets(Cell(23, Temporary)), "<none>");
    EXPECT_EQ(Number(Cell(12, "DEFVAL")), NewTarget);
}

// One SET of an Apply of the only profile DEFVAL, used by ports 1 and 3, refused: 1 the
// temporary profile, 2 and 3 the ports parked on it, 4 DEFVAL destroyed, 5 DEFVAL made again,
// 6 and 7 the ports returned, 8 the temporary profile destroyed.
struct DslApplyRefusal {
    const char* name;
    int refusedSet;
    QStringList messages;
    // Until DEFVAL holds its new values, a refusal puts the profiles and ports back as they
    // were. After it, nothing is undone: a port refused on its way back stays on the
    // temporary profile, which then remains, as does one whose destroy is refused.
    int portLeftOnTemporary;  // 0: none
    bool temporaryRemains;
};

const DslApplyRefusal DslApplyRefusals[] = {
    {"TemporaryProfile", 1, {"Apply a DSL profile failed!", "Set DSL profile mapping to default profile failed in port-1!"}, 0, false},
    {"ParkingTheFirstPort", 2, {"Set DSL profile mapping to default profile failed in port-1!", PutBack}, 0, false},
    {"ParkingTheSecondPort", 3, {"Set DSL profile mapping to default profile failed in port-3!", PutBack}, 0, false},
    {"ProfileDestroy", 4, {"Delete DSL profile failed!", PutBack}, 0, false},
    {"ProfileMadeAgain", 5, {"Apply a DSL profile failed!", PutBack}, 0, false},
    {"ReturningTheFirstPort", 6, {"Set DSL profile mapping to profile failed in port-1!"}, 1, true},
    {"ReturningTheSecondPort", 7, {"Set DSL profile mapping to profile failed in port-3!"}, 3, true},
    {"TemporaryProfileDestroy", 8, {Success}, 0, true},
};

class DslApplyRefusedStep : public DslProfileConfigurationTest, public ::testing::WithParamInterface<DslApplyRefusal> {};

TEST_P(DslApplyRefusedStep, PutsBackWhatItChangedUntilTheProfileHoldsItsNewValues)
{
    for (const std::string other : {"FAST", "ADSL2PLUS"})
        for (int column = 2; column <= 23; ++column)
            agent->Mib().Remove(Cell(column, other));
    for (int port = 1; port <= devicesim::DslProfileMapRows; ++port)
        if (port != 1 && port != 3)
            agent->Mib().Remove(MapRow(port));
    agent->Mib().Set(MapRow(3), snmp::AsnValue::MakeOctets("DEFVAL"));
    Open();
    ASSERT_EQ(Dialog().ProfileNameComboBox->count(), 1);
    Dialog().ATUCTargetSNREdit->setText(QString::number(NewTarget));
    const DeviceChanges changes(agent->Mib(), {devicesim::ParseOid(".1.3.6.1.4.1." + PrivateMibRoot2 + ".7")});
    devicesim::Faults faults;
    faults.refusedSet = GetParam().refusedSet;
    agent->SetFaults(faults);
    Dialog().ApplyButtonClick();

    EXPECT_EQ(user.MessageTexts(), GetParam().messages);
    if (GetParam().refusedSet <= 5) {
        EXPECT_EQ(changes.Since(), std::vector<std::string>{});
        return;
    }
    EXPECT_EQ(Number(Cell(12, "DEFVAL")), NewTarget);
    for (int port : {1, 3})
        EXPECT_EQ(Octets(MapRow(port)), port == GetParam().portLeftOnTemporary ? Temporary : "DEFVAL") << port;
    EXPECT_EQ(Number(Cell(12, Temporary)) != -1, GetParam().temporaryRemains);
}

INSTANTIATE_TEST_SUITE_P(Steps, DslApplyRefusedStep, ::testing::ValuesIn(DslApplyRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DslProfileConfigurationTest, ARefusedNewRowPutsTheProfileBackAsItWasWithItsPorts)
{
    Open();
    Choose("FAST");
    // The device refuses FAST with the new target margin only; its old values it takes.
    const snmp::Oid target = Cell(12, "FAST");
    auto rows = agent->Mib().HandlerFor(target);
    agent->Mib().OnSet(target, [rows](devicesim::MibStore& mib, const snmp::Oid& oid, const snmp::AsnValue& value,
                                      bool apply) {
        return value.number == NewTarget ? snmp::error::BadValue : rows(mib, oid, value, apply);
    });
    Dialog().ATUCTargetSNREdit->setText(QString::number(NewTarget));
    Dialog().ApplyButtonClick();

    const std::vector<int> ports = PortsOf("FAST");
    std::vector<std::string> expected;
    AddMaps(expected, ports, "ADSL2PLUS");
    expected.insert(expected.end(), {"destroy FAST", "create FAST 12=123", "create FAST 12=90"});
    AddMaps(expected, ports, "FAST");
    EXPECT_EQ(Steps(), expected);
    EXPECT_EQ(user.MessageTexts(), QStringList({"Apply a DSL profile failed!", PutBack}));
    EXPECT_EQ(Number(target), 90);
    EXPECT_EQ(Octets(Cell(2, "FAST")), std::string("\x18\0\0\0", 4));
    for (int port : ports)
        EXPECT_EQ(Octets(MapRow(port)), "FAST") << port;
}

TEST_F(DslProfileConfigurationTest, APortRefusedOnTheWayOutBringsTheEarlierPortsBackAndLeavesTheProfile)
{
    Open();
    Choose("FAST");
    RefuseSets(MapRow(8));
    Dialog().ATUCTargetSNREdit->setText(QString::number(NewTarget));
    Dialog().ApplyButtonClick();

    EXPECT_EQ(Steps(), (std::vector<std::string>{"map 2=ADSL2PLUS", "map 5=ADSL2PLUS", "map 8=ADSL2PLUS",
                                                 "map 2=FAST", "map 5=FAST"}));
    EXPECT_EQ(user.MessageTexts(),
              QStringList({"Set DSL profile mapping to default profile failed in port-8!", PutBack}));
    EXPECT_EQ(Number(Cell(12, "FAST")), 90);
}

TEST_F(DslProfileConfigurationTest, ValuesThatCannotBeSentStopApplyBeforeAnyRequestChangesTheDevice)
{
    Open();
    Choose("FAST");
    // No check covers the ATU-C interleave delay: it still converts before anything goes out.
    Dialog().ATUCMaxInterleaveDelayEdit->setText("8x");
    EXPECT_THROW(Dialog().ApplyButtonClick(), platform::EConvertError);
    EXPECT_TRUE(Sets().empty());

    // A mode the list has no entry for leaves it empty: refused, not destroyed.
    Dialog().ATUCMaxInterleaveDelayEdit->setText("8");
    agent->Mib().Set(Cell(18, "FAST"), snmp::AsnValue::MakeInteger(2));
    Choose("FAST");
    ASSERT_EQ(Dialog().PMModeComboBox->currentIndex(), -1);
    Dialog().ApplyButtonClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList({"Please select a PM mode."}));
}

TEST_F(DslProfileConfigurationTest, ASilentAgentLosesNothing)
{
    Open();
    Choose("FAST");
    Dialog().ATUCTargetSNREdit->setText(QString::number(NewTarget));
    SilenceDevice();
    Dialog().ApplyButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get DSL profile information failed."}));
    EXPECT_TRUE(Sets().empty());
    user.Clear();
    Dialog().RefreshButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!"}));
    EXPECT_EQ(Dialog().ProfileNameComboBox->currentText(), "FAST");
}

TEST_F(DslProfileConfigurationTest, RefreshKeepsTheShownProfileAndDeleteReportsARefusal)
{
    Open();
    Choose("DEFVAL");
    Dialog().RefreshButtonClick();
    EXPECT_EQ(Dialog().ProfileNameComboBox->currentText(), "DEFVAL");
    // In use by ports, the device keeps it.
    Dialog().DeleteButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Delete a DSL profile failed!\n\n Maybe the profile is used!"}));
    EXPECT_EQ(Dialog().ProfileNameComboBox->count(), 3);
}

// Apply takes the profile that holds the ports meanwhile (and whether one is made for them) from
// the profile list: after a list read that failed it sends nothing and says the read failed; a
// whole read lets it go. After "Connection lost!" the refresh walks nothing and the list of the
// read before stands (ASilentAgentLosesNothing): no failed walk for Apply to stand on, and it
// goes.
TEST_F(DslProfileConfigurationTest, ApplySendsNothingAfterAProfileListReadThatFailed)
{
    const QString readFailed = "Get DSL profile information failed.";
    const auto openAndEdit = [this] {
        dialog.reset();
        UseDevice("KWO_L_DC");
        ExpectSilentAgent();
        Open();
        Choose("FAST");
        Dialog().ATUCTargetSNREdit->setText(QString::number(NewTarget));
    };
    for (const auto& [modeName, mode] : read_failure::Modes) {
        SCOPED_TRACE(modeName);
        openAndEdit();
        agent->SetFaults(read_failure::FaultsFor(mode, devicesim::ParseOid(Entry().substr(0, Entry().size() - 1))));
        platform::ui::RunHandler([this] { Dialog().RefreshButtonClick(); });
        if (mode == read_failure::Mode::ConnectionLostThenNoAnswer) {
            EXPECT_EQ(user.MessageTexts(), QStringList{"Connection lost!"});
            EXPECT_EQ(Dialog().ProfileNameComboBox->count(), 3);
            EXPECT_EQ(Requests(snmp::pdu::GetNextRequest), 0u);
            // What this showing read whole stands, the list and the values: Apply goes.
            agent->SetFaults({});
            Forget();
            platform::ui::RunHandler([this] { Dialog().ApplyButtonClick(); });
            EXPECT_FALSE(Sets().empty());
            EXPECT_EQ(user.MessageTexts(), QStringList{Success});
            continue;
        }
        EXPECT_EQ(user.MessageTexts(), QStringList{readFailed});
        EXPECT_EQ(Dialog().ProfileNameComboBox->count(), 0);  // no name of the earlier read offered
        Forget();
        platform::ui::RunHandler([this] { Dialog().ApplyButtonClick(); });
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(user.MessageTexts(), QStringList{readFailed});
    }
    SCOPED_TRACE("a whole read");
    openAndEdit();
    platform::ui::RunHandler([this] { Dialog().RefreshButtonClick(); });
    Dialog().ATUCTargetSNREdit->setText(QString::number(NewTarget));
    Forget();
    platform::ui::RunHandler([this] { Dialog().ApplyButtonClick(); });
    EXPECT_FALSE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{Success});
}

// Apply makes the shown profile again from the values the controls show: after a read of the
// chosen profile that failed, or was not made ("Connection lost!", a genErr to the check's GET
// too), they are the values of the
// profile shown before, and Apply sends nothing and says the read failed; a whole read of it
// lets Apply go.
TEST_F(DslProfileConfigurationTest, ApplyMakesNoProfileAgainFromTheValuesAFailedProfileReadLeft)
{
    const QString readFailed = "Get DSL profile information failed.";
    const auto chooseDefval = [this] {
        Dialog().ProfileNameComboBox->setCurrentText("DEFVAL");
        platform::ui::RunHandler([this] { Dialog().ProfileNameComboBoxChange(); });
    };
    for (const auto& [modeName, mode] : read_failure::Modes) {
        const auto faults = read_failure::GetFaultsFor(mode, Cell(2, "DEFVAL"));
        if (!faults)
            continue;
        SCOPED_TRACE(modeName);
        dialog.reset();
        UseDevice("KWO_L_DC");
        ExpectSilentAgent();
        Open();
        Choose("FAST");
        agent->SetFaults(*faults);
        chooseDefval();
        // After "Connection lost!" the profile is not read at all.
        const QStringList lost = read_failure::GetCheckWords(mode);
        EXPECT_EQ(user.MessageTexts(), lost.isEmpty() ? QStringList{readFailed} : lost);
        EXPECT_EQ(Dialog().ATUCTargetSNREdit->text(), "90");  // FAST's target, not DEFVAL's 60
        agent->SetFaults({});  // the device answers again
        Forget();
        platform::ui::RunHandler([this] { Dialog().ApplyButtonClick(); });
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(user.MessageTexts(), QStringList{readFailed});
    }
    SCOPED_TRACE("a whole read");
    chooseDefval();
    EXPECT_EQ(Dialog().ATUCTargetSNREdit->text(), "60");
    Forget();
    platform::ui::RunHandler([this] { Dialog().ApplyButtonClick(); });
    const std::vector<std::string> steps = Steps();
    EXPECT_NE(std::find(steps.begin(), steps.end(), "create DEFVAL 12=60"), steps.end());
    EXPECT_EQ(user.MessageTexts(), QStringList{Success});
}

// Delete destroys the profile the list shows: after a showing whose read of the list failed, or
// stopped at "Connection lost!" before it (the list of the showing before still shown), a first
// showing among them, it sends nothing and says the read failed; after a whole read it destroys
// the profile shown. "AAA", used by no port and listed first, is what a Delete would destroy.
// Apply, the operator touching nothing, says the same: a first showing read no profile's values,
// and their blanks are no number the operator typed.
TEST_F(DslProfileConfigurationTest, DeleteAndApplySendNothingAfterAProfileListReadThatFailed)
{
    const QString readFailed = "Get DSL profile information failed.";
    const auto withAaa = [this] {
        UseDevice("KWO_L_DC");
        for (int column = 2; column <= 23; ++column)
            agent->Mib().Set(Cell(column, "AAA"), *agent->Mib().Get(Cell(column, "FAST")));
    };
    const struct {
        const char* name;
        std::function<void()> write;
    } writes[] = {
        {"Delete", [this] { Dialog().DeleteButtonClick(); }},
        {"Apply", [this] { Dialog().ApplyButtonClick(); }},
    };
    const snmp::Oid table = devicesim::ParseOid(Entry().substr(0, Entry().size() - 1));
    for (const auto& [writeName, write] : writes) {
        for (const bool firstShowing : {false, true}) {
            for (const auto& [modeName, mode] : read_failure::Modes) {
                SCOPED_TRACE(std::string(writeName) + ", " + modeName +
                             (firstShowing ? ", a first showing" : ", a showing again"));
                dialog.reset();
                withAaa();
                ExpectSilentAgent();
                if (!firstShowing) {
                    Open();
                    ASSERT_EQ(Dialog().ProfileNameComboBox->currentText(), "AAA");
                }
                agent->SetFaults(read_failure::FaultsFor(mode, table));
                if (firstShowing)
                    dialog = std::make_unique<GlobalDialog<TDSLProfileConfigurationDialog>>(DSLProfileConfigurationDialog);
                platform::ui::RunHandler([this] { Dialog().FormShow(); });
                agent->SetFaults({});  // the device answers again
                Forget();
                platform::ui::RunHandler(write);
                EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
                EXPECT_EQ(user.MessageTexts(), QStringList{readFailed});
            }
        }
    }
    SCOPED_TRACE("a whole read");
    dialog.reset();
    withAaa();
    Open();
    ASSERT_EQ(Dialog().ProfileNameComboBox->currentText(), "AAA");
    platform::ui::RunHandler([this] { Dialog().DeleteButtonClick(); });
    EXPECT_EQ(SetItemTexts(), (std::vector<std::vector<std::string>>{{Entry() + "23.3.65.65.65=6"}}));
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(Dialog().ProfileNameComboBox->currentText(), "FAST");
}

}  // namespace
