// A local profile written to device ports and the device's ports compared with the local
// profiles: what the device received, what it holds afterwards, and what the user was shown.

#include <QComboBox>
#include <QProgressBar>
#include <QTableWidget>

#include "dialogs/line/LineConfigObjects.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/SharedOids.h"
#include "tests/line/DynamicProfileTest.h"
#include "tests/snmp_ui/ProgramClock.h"
#include "tools/devicesim/LineFirmwareModule.h"
#include "tools/devicesim/LineModule.h"

namespace {

// Flattens one SET binding for comparison: OctetString values keep their bytes with number 0, and
// every other type keeps its number with empty octets, so the defaulted == compares whole
// bindings.
struct Item {
    std::string oid;
    uint8_t type;
    int64_t number;
    std::string octets;
    bool operator==(const Item&) const = default;
};
// Lets gtest print a failing Item; the octets are shown only as a count.
std::ostream& operator<<(std::ostream& out, const Item& item)
{
    return out << item.oid << " type " << int(item.type) << " = " << item.number << " [" << item.octets.size()
               << " octets]";
}

// Builders for expected bindings with an empty octet part, matching what SetItems produces for
// non-octet types.
Item Integer(const std::string& oid, int64_t value) { return {oid, snmp::asn::Integer, value, ""}; }
Item Gauge(const std::string& oid, int64_t value) { return {oid, snmp::asn::Gauge32, value, ""}; }

class ImplementTest : public DynamicProfileTest {
protected:
    // Turns every logged SET, in send order, into one list of Items, so a whole exchange can be
    // checked with a single EXPECT_EQ.
    std::vector<std::vector<Item>> SetItems() const
    {
        std::vector<std::vector<Item>> sets;
        for (const auto& request : Sets()) {
            std::vector<Item> items;
            for (const auto& binding : request.bindings) {
                const bool octets = binding.value.type == snmp::asn::OctetString;
                items.push_back({OidToText(binding.name), binding.value.type, octets ? 0 : binding.value.number,
                                 octets ? binding.value.bytes : ""});
            }
            sets.push_back(items);
        }
        return sets;
    }
    // Writes the admin status of the 0-based port through its ifIndex text, directly into the MIB.
    void SetAdminStatus(int32_t port, int32_t status)
    {
        agent->Mib().Set(devicesim::ParseOid(IfAdminStatusOid + PortIfIndexText(port)), snmp::AsnValue::MakeInteger(status));
    }
    int64_t AdminStatus(int32_t port) const { return Number(devicesim::ParseOid(IfAdminStatusOid + PortIfIndexText(port))); }

    // The DSLAM profile dialog's Apply with profile `profile` on ports first..last (0-based).
    void Apply(int profile, int first, int last)
    {
        // The implement dialog is modal, so its steps are scripted before the scan dialog opens
        // it: show it, pick the profile and the first and last port indexes, run the apply inside
        // RunHandler, and return the result that closes it.
        user.ScriptModal([=](QDialog& dialog) {
            auto& implement = static_cast<TProfileImplementDialog&>(dialog);
            implement.FormShow();
            implement.ComboBox1->setCurrentIndex(profile);
            implement.ComboBox2->setCurrentIndex(first);
            implement.ComboBox3->setCurrentIndex(last);
            platform::ui::RunHandler([&implement] { implement.ScanApplyBtnClick(); });
            return implement.result();
        });
        // The scan dialog's Apply opens the implement dialog, which then runs the script above.
        scan->ApplyBtnClick();
    }
    void LoadProfiles()
    {
        // Profile index 0 is "p1" with the new-profile values. Profile index 1 changes texts 5 and
        // 16, and the fixed-rate test shows it applying a maximum of 20000 kbit/s.
        auto fixed = NewProfileTexts("fixed");
        fixed[5] = "fixed";
        fixed[16] = "20000";
        Load({NewProfileTexts("p1"), fixed});
    }
};

// The profile SET of the new-profile values at 0-based port `port`, power state as `state`.
std::vector<Item> ProfileItems(int32_t port, Item state)
{
    // One row index serves the ADSL table, the private columns and the other OIDs joined with it
    // below.
    const std::string index = line::LineConfigIndex(port);
    const auto adsl = [&index](int column) { return line::AdslLineConfOid(column, index); };
    const auto priv = [&index](int column) { return DslLineConfigEntryOid + std::to_string(column) + "." + index; };
    // Only the power state differs between firmwares, so the caller passes it whole and only its
    // OID, private column 41, is filled in here.
    state.oid = priv(41);
    // The list follows the exact binding order of the profile SET, so any reordering in the dialog
    // fails the comparison. Rate columns go as Gauge32 and every other column as Integer.
    return {Integer(DslLineStandardOid + index, 30), Integer(DslLineAnnexTypeOid + index, 5),
            Integer(DslLineTypeOid + index, 3),      Integer(DslLinePsdMaskOid + index, 0x103),
            Integer(adsl(2), 2),                     Integer(DslLineDmtModeOid + index, 2),
            Integer(DslLineTrellisOid + index, 1),   Integer(adsl(4), 60),
            Integer(adsl(5), 310),                   Integer(adsl(6), 0),
            Integer(adsl(7), 0),                     Integer(adsl(8), 120),
            Integer(adsl(9), 0),                     Integer(adsl(10), 0),
            Gauge(adsl(11), 32000),                  Gauge(adsl(12), 32000),
            Integer(adsl(15), 63),                   Integer(adsl(18), 60),
            Integer(adsl(19), 310),                  Integer(adsl(20), 310),
            Integer(adsl(21), 30),                   Integer(adsl(22), 90),
            Integer(adsl(23), 30),                   Integer(adsl(24), 30),
            Gauge(adsl(25), 32000),                  Gauge(adsl(26), 32000),
            Gauge(adsl(27), 1088000),                Gauge(adsl(28), 1088000),
            Integer(adsl(29), 16),                   state,
            Integer(priv(42), 180),                  Integer(priv(43), 60),
            Integer(priv(44), 30),                   Integer(priv(45), 1024000),
            Integer(priv(53), 512000),               Integer(priv(52), 0),
            Integer(priv(54), 1800)};
}

TEST_F(ImplementTest, ApplyWritesTheProfileBetweenTheRateChangesWithThePortDown)
{
    LoadProfiles();
    const int32_t port = 1;  // its maximum rate, 8064 kbit/s, is below the profile's 28000
    SetAdminStatus(port, AdminStatusUp);
    agent->ClearLog();
    Apply(0, port, port);

    const std::string index = line::LineConfigIndex(port);
    const std::string admin = IfAdminStatusOid + PortIfIndexText(port);
    // For a raised rate the order is: port down, the two ATU-C maximum TX rates in bit/s (28000
    // kbit/s × 1000 = 28000000), the ATM layer maximum in kbit/s, the profile, and then port up
    // again because it was up before.
    const std::vector<std::vector<Item>> expected{
        {Integer(admin, AdminStatusDown)},
        {Gauge(AtucFastMaxTxRateOid + index, 28000000), Gauge(AtucInterleaveMaxTxRateOid + index, 28000000)},
        {Integer(AtmLayerMaxRateOid + PortAtmIfIndexText(port), 28000)},
        ProfileItems(port, Integer("", 3)),
        {Integer(admin, AdminStatusUp)},
    };
    EXPECT_EQ(SetItems(), expected);
    // The applied range is recorded on the scan dialog as 0-based indexes.
    EXPECT_EQ(scan->AppliedFirstPortIndex, port);
    EXPECT_EQ(scan->AppliedLastPortIndex, port);
    // The applied range is scanned again when the apply dialog closes.
    EXPECT_EQ(scan->PortResult(port), "p1");
    // Success shows no message; if any appear, the joined texts are printed.
    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join("|").toStdString();
}

TEST_F(ImplementTest, TheNewerFirmwareTakesThePowerStateAsFourOctets)
{
    UseDevice("KWO_VOVE_L_DC");
    ASSERT_TRUE(devicesim::PowerStatesAsOctets(*devicesim::FindModel("KWO_VOVE_L_DC")));
    LoadProfiles();
    SetAdminStatus(4, AdminStatusUp);
    agent->ClearLog();
    Apply(0, 4, 4);
    const auto sets = SetItems();
    ASSERT_GE(sets.size(), 2u);
    // The profile SET is the second to last, just before the port comes back up.
    const std::vector<Item>& profile = sets[sets.size() - 2];
    // The bindings are the same as for the other firmware; only the power state's type and value
    // differ.
    EXPECT_EQ(profile, ProfileItems(4, Item{"", snmp::asn::OctetString, 0, std::string("\xC0\0\0\0", 4)}));
    scan->ScanPortProfiles(4, 5);
    EXPECT_EQ(scan->PortResult(4), "p1");
    // Index 5 was not applied, so it matches no profile and gets the scan's padded "Undefined
    // profile" text.
    EXPECT_EQ(scan->PortResult(5), "                            Undefined profile");
}

TEST_F(ImplementTest, AFixedRateWritesTheMaximumAsMinimumAndAHigherRateGoesDownAtmFirst)
{
    LoadProfiles();
    const int32_t port = 0;
    SetAdminStatus(port, AdminStatusUp);
    agent->ClearLog();
    Apply(1, port, port);
    const std::string index = line::LineConfigIndex(port);
    const auto sets = SetItems();
    // Five SETs, as for a raised rate: down, line rates, ATM, profile, up.
    ASSERT_EQ(sets.size(), 5u);
    // With a fixed rate the minimums carry the maximums.
    EXPECT_EQ(sets[3][14], Gauge(line::AdslLineConfOid(11, index), 20000000));
    EXPECT_EQ(sets[3][15], Gauge(line::AdslLineConfOid(12, index), 20000000));
    EXPECT_EQ(sets[3][24], Gauge(line::AdslLineConfOid(25, index), 1088000));

    // Now lower it: the ATM layer first, then the line's columns.
    agent->ClearLog();
    // The first apply raises the port to 28000, so the second one lowers it.
    Apply(0, port, port);  // 28000
    agent->ClearLog();
    Apply(1, port, port);  // back to 20000
    const auto lower = SetItems();
    ASSERT_EQ(lower.size(), 5u);
    // When lowering, the ATM layer SET comes before the line rates: SET 1 is ATM at 20000 kbit/s
    // and SET 2 starts with the fast rate at 20000000 bit/s.
    EXPECT_EQ(lower[1], std::vector<Item>{Integer(AtmLayerMaxRateOid + PortAtmIfIndexText(port), 20000)});
    EXPECT_EQ(lower[2][0], Gauge(AtucFastMaxTxRateOid + index, 20000000));
}

TEST_F(ImplementTest, ARefusedProfileStopsTheRunWithThePortRestored)
{
    LoadProfiles();
    SetAdminStatus(2, AdminStatusUp);
    SetAdminStatus(3, AdminStatusDown);
    SetAdminStatus(4, AdminStatusUp);
    // Port 4 (0-based 3) was down before: it stays down. Port 5's profile SET fails.
    RefuseSets(devicesim::ParseOid(line::AdslLineConfOid(29, line::LineConfigIndex(4))));
    Apply(0, 2, 6);
    EXPECT_EQ(user.MessageTexts(), QStringList{"set line profile failed"});
    // Each touched port returns to the status it had before; index 4 is brought back up even
    // though its SET failed, and index 3 stays down.
    EXPECT_EQ(AdminStatus(2), AdminStatusUp);
    EXPECT_EQ(AdminStatus(3), AdminStatusDown);
    EXPECT_EQ(AdminStatus(4), AdminStatusUp);
    // Ports before the failure hold the profile, later ones were not touched; the range that
    // was asked for is scanned again.
    EXPECT_EQ(scan->PortResult(2), "p1");
    EXPECT_EQ(scan->PortResult(3), "p1");
    EXPECT_EQ(scan->PortResult(5), "                            Undefined profile");
    // Index 5 was never reached, so its ATU-C rate still holds the factory value.
    // FactoryLineValues takes the port number, one above the index.
    EXPECT_EQ(Number(devicesim::ParseOid(AtucFastMaxTxRateOid + line::LineConfigIndex(5))),
              devicesim::FactoryLineValues(6).atucMaxRate);
}

// A profile from a hand-edited file whose rate no device value holds is refused before any
// port goes down.
TEST_F(ImplementTest, ARateTheDeviceCannotHoldIsRefusedBeforeAnyPortGoesDown)
{
    auto negative = NewProfileTexts("negative");
    // The bad rate is caught before any SET, and the message quotes the offending text.
    negative[25] = "-32";  // ATU-R minimum rate
    Load({negative});
    agent->ClearLog();
    Apply(0, 0, 1);
    EXPECT_TRUE(Sets().empty());
    ASSERT_EQ(user.MessageTexts().size(), 1);
    EXPECT_TRUE(user.MessageTexts()[0].contains("-32")) << user.MessageTexts()[0].toStdString();
}

TEST_F(ImplementTest, EndPortBeforeStartPortIsRefusedAndNothingIsSent)
{
    LoadProfiles();
    agent->ClearLog();
    // Start index 5 with end index 4 is refused before anything is sent.
    Apply(0, 5, 4);
    EXPECT_EQ(user.MessageTexts(), QStringList{"End port's value can't be smaller than Start port's value"});
    EXPECT_TRUE(Sets().empty());
}

// The scan 100 ms after each showing, once, covers the model's ports; ports that hold a
// profile's settings are named after the first such profile, the others undefined, rows beyond
// the model untouched.
TEST_F(ImplementTest, TheScanAfterShowingNamesMatchingPortsAndLeavesTheRestUndefined)
{
    UseDevice("KWO_M_DC");
    LoadProfiles();
    Apply(0, 1, 2);
    ASSERT_EQ(scan->PortResult(1), "p1");
    Load({NewProfileTexts("first"), NewProfileTexts("p1")});
    // Row 30 lies beyond this 24-port model; giving it a text shows that the scan leaves it alone.
    scan->ShowPortResult(30, "kept");
    user.Clear();
    agent->ClearLog();
    // The program clock steps the 100 ms delay: at 99 ms nothing is sent and the old result stays.
    ProgramClock clock;
    scan->FormShow();
    clock.Advance(std::chrono::milliseconds(99));
    EXPECT_TRUE(agent->Log().empty());
    EXPECT_EQ(scan->PortResult(1), "p1");
    // The scan starts at 100 ms, and 10 more seconds add no requests, so it runs only once per
    // showing.
    clock.Advance(std::chrono::milliseconds(1));
    const size_t requests = agent->Log().size();
    EXPECT_GT(requests, 0u);
    clock.Advance(std::chrono::seconds(10));
    EXPECT_EQ(agent->Log().size(), requests);
    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join("|").toStdString();
    EXPECT_EQ(scan->PortResult(0), "                            Undefined profile");
    // Both "first" and "p1" match ports 1 and 2, and the earlier one in the list gives the name.
    EXPECT_EQ(scan->PortResult(1), "first");
    EXPECT_EQ(scan->PortResult(2), "first");
    EXPECT_EQ(scan->PortResult(23), "                            Undefined profile");
    // Row 24 is past the model's ports and is not written.
    EXPECT_EQ(scan->PortResult(24), "");
    EXPECT_EQ(scan->PortResult(30), "kept");
    // When the scan ends, the progress bar is hidden and stands at 100.
    EXPECT_FALSE(scan->ProgressBar1->isVisible());
    EXPECT_EQ(scan->ProgressBar1->value(), 100);
}

TEST_F(ImplementTest, ARateBelowOneKbitMatchesOnlyInTheImplementScan)
{
    auto zero = NewProfileTexts("zero");
    zero[15] = "0";  // ATU-C minimum rate
    Load({zero});
    Apply(0, 0, 0);
    // The device now holds 500 bit/s against the profile's 0, and the scan dialog's own scan calls
    // the port undefined.
    agent->Mib().Set(devicesim::ParseOid(line::AdslLineConfOid(11, line::LineConfigIndex(0))),
                     snmp::AsnValue::MakeUnsigned(snmp::asn::Gauge32, 500));
    scan->ScanPortProfiles(0, 0);
    EXPECT_EQ(scan->PortResult(0), "                            Undefined profile");

    // The scan run from the implement dialog with its default choices does name the port "zero",
    // so its comparison treats 500 bit/s as a match for 0.
    user.ScriptModal([](QDialog& dialog) {
        auto& implement = static_cast<TProfileImplementDialog&>(dialog);
        implement.FormShow();
        platform::ui::RunHandler([&implement] { implement.ScanApplyBtnClick(); });
        return implement.result();
    });
    scan->ScanBtnClick();
    EXPECT_EQ(scan->PortResult(0), "zero");
}

TEST_F(ImplementTest, AFailedPortReadStopsTheScanWithItsPort)
{
    LoadProfiles();
    // Removing column 54 of index 3 makes that port's read fail; the message counts from 1, so
    // index 3 appears as "port-4".
    agent->Mib().Remove(devicesim::ParseOid(DslLineConfigEntryOid + "54." + line::LineConfigIndex(3)));
    scan->ShowPortResult(4, "before");
    scan->ScanPortProfiles(2, 5);
    EXPECT_EQ(user.MessageTexts(), QStringList{"Get port-4 profile failed"});
    // Index 2 was scanned before the failure. Index 4 comes after it, keeps its old text, and the
    // progress bar stays shown.
    EXPECT_EQ(scan->PortResult(2), "                            Undefined profile");
    EXPECT_EQ(scan->PortResult(4), "before");
    EXPECT_TRUE(scan->ProgressBar1->isVisibleTo(scan.get()));
}

TEST_F(ImplementTest, TheScanReadsOnlyProfilesThatBothTheGridAndTheListHold)
{
    LoadProfiles();
    Apply(0, 0, 0);
    ASSERT_EQ(scan->PortResult(0), "p1");
    // The grid counts no profile while the list holds two.
    manager->NumberProfileRows(0);
    scan->ScanPortProfiles(0, 0);
    EXPECT_EQ(scan->PortResult(0), "                            Undefined profile");
    // The grid counts two while the list holds none.
    manager->NumberProfileRows(2);
    DynamicProfileList().clear();
    scan->ScanPortProfiles(0, 0);
    EXPECT_EQ(scan->PortResult(0), "                            Undefined profile");
}

TEST_F(ImplementTest, ADoubleClickAsksForTheViewOfItsPort)
{
    int requested = 0;
    QObject::connect(scan.get(), &TDatabaseLineProfileImplementDialog::PortProfileRequested,
                     [&requested](int port) { requested = port; });
    // Double-clicking row 7 emits 7, so the requested port is the grid row.
    scan->StringGrid1->setCurrentCell(7, 1);
    scan->StringGrid1DblClick();
    EXPECT_EQ(requested, 7);
}

}  // namespace
