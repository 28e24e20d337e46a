// The multicast dialogs write nothing on the strength of a table read that failed: no channel is
// deleted from a channel list that broke off, the VLAN view writes no channel of a VLAN whose
// channels it could not read whole, the mapping binds no profile from a profile list that failed
// (nor says that the device has none), and the profile form offers no profile of an earlier read
// (nor says that the device has none).
// A channel list with room for fewer channels than the device holds writes every channel of the
// VLAN all the same, and deleting the only channel of a VLAN takes the VLAN along only when the
// list is the whole table.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "dialogs/multicast/MVRChannelConfigurationDlg.h"
#include "dialogs/multicast/MVRVLANViewDlg.h"
#include "dialogs/multicast/MulticastProfileConfigurationDlg.h"
#include "dialogs/multicast/MulticastProfileMappingDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/ElementOf.h"
#include "tests/multicast/MvrTest.h"
#include "tests/snmp_ui/DeleteAfterFailedShowing.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/OperatorActs.h"
#include "tests/snmp_ui/ReadFailureModes.h"

namespace {

using Texts = std::vector<std::string>;

const QString ReadFailed = "Get snmp information failed.";

class MulticastFailedReadTest : public MvrTest {
protected:
    void SetUp() override
    {
        MvrTest::SetUp();
        Fresh("KWO_L_DC");
    }

    // A device of `model` with two PVCs and the cache to be read again.
    void Fresh(const std::string& model)
    {
        UseDevice(model);
        Give({{1, 0, 35}, {2, 0, 35}});
    }

    static void SelectFirst(QTreeWidget& list)
    {
        if (list.topLevelItemCount() == 0)
            return;
        list.setCurrentItem(list.topLevelItem(0));
        list.topLevelItem(0)->setSelected(true);
    }

    // The channel list read, then the VLAN view opened for `group`: the way the view is opened.
    void OpenView(const std::string& group)
    {
        channels->FormShow();
        SelectedMvrGroupIp = group;
        view->FormShow();
    }

    // The view's first row (eth-1) switched to the other status, as a click in its value column.
    void SwitchFirstRow()
    {
        QTreeWidget& list = *view->MVRVLANViewListView;
        if (list.topLevelItemCount() == 0)
            return;
        list.setCurrentItem(list.topLevelItem(0));
        view->MVRVLANViewListViewSelectItem(true);
        view->MVRVLANViewListViewMouseMove(150);
        view->MVRVLANViewListViewClick();
    }

    bool HasVlan(uint32_t id) { return agent->Mib().Get(Private(".3.8.1.20." + std::to_string(id))).has_value(); }

    GlobalDialog<TMVRChannelConfigurationDialog> channels{MVRChannelConfigurationDialog};
    GlobalDialog<TMVRVLANViewDialog> view{MVRVLANViewDialog};
    GlobalDialog<TMulticastProfileMappingDialog> mapping{MulticastProfileMappingDialog};
    GlobalDialog<TMulticastProfileConfigurationDialog> profiles{MulticastProfileConfigurationDialog};
};

// Each handler that writes from a walk against the four failed reads: no SET goes out and the
// failure is said; a whole read lets the write go.
TEST_F(MulticastFailedReadTest, NoSetGoesOutOnAReadThatFailed)
{
    struct Case {
        const char* name;
        snmp::Oid entry;                                      // the table whose walk fails
        std::function<void()> fill;                           // rows on the device first
        std::function<void()> read;                           // the handler that lists ...
        std::function<void()> write;                          // ... and the one that writes from it
        bool writeChecksConnection;                           // the write begins with the connection check
        // What the write says when the read listed nothing, the failure unseen (nothing to pick);
        // none: the write says that the read failed.
        std::optional<QStringList> nothingListed;
        // Checked after the read that failed: nothing of the whole read before it is offered.
        std::function<void()> nothingOffered = [] {};
        // The rows a read gave before it failed are offered (else the read offers none at all).
        bool offersRowsRead = true;
    };
    const auto threeChannels = [this] {
        devicesim::SetVlan(agent->Mib(), {100, "mcvlan-100", {385}, {}});
        for (const char* group : {"239.1.1.1", "239.1.1.2", "239.1.1.3"})
            devicesim::AddMvrChannel(agent->Mib(), group, 100, {385});
    };
    const auto factoryProfiles = [] {};
    const Case cases[] = {
        {"MVR channel Delete", Private(".8.5.1"), threeChannels, [&] { channels->FormShow(); },
         [&] {
             SelectFirst(*channels->MVRChannelListView);
             channels->DeleteButtonClick();
         },
         true, std::nullopt},
        {"MVR VLAN view Apply", Private(".8.5.1"), threeChannels, [&] { OpenView("239.1.1.1"); },
         [&] {
             SwitchFirstRow();
             view->ApplyButtonClick();
         },
         true, QStringList{}},
        {"multicast profile mapping Apply", Private2(".12.1.1"), factoryProfiles,
         [&] { mapping->FormShow(); }, [&] { mapping->ApplyButtonClick(); }, true, std::nullopt,
         [&] {
             EXPECT_EQ(mapping->MappingProfileComboBox->count(), 0);
             EXPECT_EQ(mapping->MulticastProfileMappingListView->topLevelItemCount(), 0);
         }},
        // The form lists no name after the failed read, and says that the read failed, not
        // that the device has no profile, also when the operator typed every address again.
        {"multicast profile Apply", Private2(".12.1.1"), factoryProfiles,
         [&] { profiles->FormShow(); },
         [&] {
             int group = 0;
             for (QLineEdit* start : {profiles->StartIPEdit1, profiles->StartIPEdit2, profiles->StartIPEdit3,
                                      profiles->StartIPEdit4})
                 operator_acts::Type(*start, QString("239.0.%1.1").arg(++group));
             group = 0;
             for (QLineEdit* end : {profiles->EndIPEdit1, profiles->EndIPEdit2, profiles->EndIPEdit3, profiles->EndIPEdit4})
                 operator_acts::Type(*end, QString("239.0.%1.9").arg(++group));
             profiles->ApplyButtonClick();
         },
         false, std::nullopt,
         [&] { EXPECT_EQ(profiles->ProfileNameComboBox->count(), 0); }, false},
        {"multicast profile Delete", Private2(".12.1.1"), factoryProfiles,
         [&] { profiles->FormShow(); }, [&] { profiles->DeleteButtonClick(); }, false, std::nullopt,
         [&] { EXPECT_EQ(profiles->ProfileNameComboBox->count(), 0); }, false},
    };

    for (const Case& c : cases) {
        for (const auto& [modeName, mode] : read_failure::Modes) {
            SCOPED_TRACE(std::string(c.name) + ", " + modeName);
            Fresh("KWO_L_DC");
            c.fill();
            ExpectSilentAgent();
            // A whole read first: nothing of it may be offered once a later read fails.
            platform::ui::RunHandler(c.read);
            agent->SetFaults(read_failure::FaultsFor(mode, c.entry));
            Forget();
            platform::ui::RunHandler(c.read);
            EXPECT_TRUE(user.MessageTexts().contains(read_failure::ReadWord(mode, ReadFailed)))
                << user.MessageTexts().join(" / ").toStdString();
            c.nothingOffered();
            Forget();
            platform::ui::RunHandler(c.write);
            EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
            QStringList said = read_failure::CheckWords(mode, c.writeChecksConnection);
            const bool listed = read_failure::ListedARow(mode) && c.offersRowsRead;
            said << (c.nothingListed && !listed ? *c.nothingListed : QStringList{ReadFailed});
            EXPECT_EQ(user.MessageTexts(), said);
        }
        SCOPED_TRACE(std::string(c.name) + ", a whole read");
        Fresh("KWO_L_DC");
        c.fill();
        platform::ui::RunHandler(c.read);
        Forget();
        platform::ui::RunHandler(c.write);
        EXPECT_FALSE(Sets().empty());
    }
}

// The VLAN view writes its channels' member lists whole: an uplink whose check got no answer is
// not listed, and Apply would take it out of every channel of the VLAN; the read says that it
// failed, and Apply writes nothing then. An uplink the device lacks (noSuchName) is no failure:
// the view writes without it.
TEST_F(MulticastFailedReadTest, TheVlanViewWritesNoMemberListsAfterAnUplinkCheckThatFailed)
{
    const snmp::Oid eth1 = devicesim::ParseOid(Dot1dBasePortIfIndexOid + "385");
    const snmp::Oid eth2 = devicesim::ParseOid(Dot1dBasePortIfIndexOid + "386");
    const struct {
        const char* name;
        std::function<void()> fault;  // the device while the view reads
        QStringList read;             // what the view's read says
        QStringList said;             // by Apply, the device answering again
        size_t sets;
    } cases[] = {
        {"eth-1's check unanswered", [&] { SilenceGetsUnder(eth1); }, {ReadFailed}, {ReadFailed}, 0},
        {"eth-2's check unanswered", [&] { SilenceGetsUnder(eth2); }, {ReadFailed}, {ReadFailed}, 0},
        {"eth-1 absent", [&] { agent->Mib().Remove(eth1); }, {}, {"Apply ok."}, 2},
        {"both checks answered", [] {}, {}, {"Apply ok."}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh("KWO_L_DC");
        devicesim::SetVlan(agent->Mib(), {100, "mcvlan-100", {}, {}});
        devicesim::AddMvrChannel(agent->Mib(), "239.1.1.1", 100);
        platform::ui::RunHandler([&] { channels->FormShow(); });
        SelectedMvrGroupIp = "239.1.1.1";
        c.fault();
        user.Clear();
        platform::ui::RunHandler([&] { view->FormShow(); });
        EXPECT_EQ(user.MessageTexts(), c.read);
        agent->SetFaults({});
        ASSERT_GT(view->MVRVLANViewListView->topLevelItemCount(), 0);
        SwitchFirstRow();
        Forget();
        platform::ui::RunHandler([&] { view->ApplyButtonClick(); });
        EXPECT_EQ(Sets().size(), c.sets);
        EXPECT_EQ(user.MessageTexts(), c.said);
    }
}

// The VLAN view writes every channel of its VLAN: those the channel list read before its walk
// broke off, and those it had no room for, read whole at Apply; a read that breaks off there
// writes none of them.
TEST_F(MulticastFailedReadTest, TheVlanViewWritesEveryChannelOfItsVlanOrNone)
{
    const struct {
        const char* name;
        size_t channels;        // on VLAN 100, the view's first
        int breakAfter;         // the channel walks break off after this many rows; < 0: never
        size_t written;         // channels whose member list Apply writes
        QStringList messages;   // of the channel list's read, then of Apply
    } cases[] = {
        {"10 channels, every walk broken after 3", 10, 3, 0, {ReadFailed, ReadFailed}},
        {"10 channels", 10, -1, 10, {"Apply ok."}},
        {"600 channels, 512 of them listed", 600, -1, 600,
         {"Only 512 of the 600 entries on the device are listed.", "Apply ok."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh("KWO_L_DC");
        devicesim::SetVlan(agent->Mib(), {100, "mcvlan-100", {385}, {}});
        devicesim::AddMvrChannels(agent->Mib(), c.channels, 100);
        if (c.breakAfter >= 0) {
            devicesim::Faults faults;
            faults.walkBreak = devicesim::WalkBreak{Private(".8.5.1"), c.breakAfter, snmp::error::NoError};
            agent->SetFaults(faults);
            ExpectSilentAgent();
        }
        agent->KeepLog(4 * c.channels + 100);
        user.Clear();
        platform::ui::RunHandler([&] { OpenView(devicesim::NumberedMvrGroup(0)); });
        ASSERT_GT(view->MVRVLANViewListView->topLevelItemCount(), 0);
        SwitchFirstRow();
        agent->ClearLog();
        platform::ui::RunHandler([&] { view->ApplyButtonClick(); });
        EXPECT_EQ(user.MessageTexts(), c.messages);
        const auto sets = SetTexts();
        EXPECT_EQ(sets.size(), 2 * c.written);
        for (size_t k = 0; k < c.written && 2 * k < sets.size(); ++k)
            EXPECT_TRUE(ElementOf(sets, 2 * k).starts_with("P.8.5.1.6." + devicesim::NumberedMvrGroup(k) + ".0.0.0.0.0="))
                << ElementOf(sets, 2 * k);
    }
}

// Deleting the only channel of a VLAN deletes the VLAN when the list is the whole table, at its
// room of 512 channels too; one channel more and the VLAN, whose other channels the list may not
// show, stays.
TEST_F(MulticastFailedReadTest, TheOnlyChannelOfAVlanTakesItsVlanAlongOnlyFromAWholeList)
{
    const struct {
        const char* name;
        size_t others;    // channels on VLAN 2 beside the one on VLAN 300
        bool vlanDeleted;
    } cases[] = {
        {"511 channels", 510, true},
        {"512 channels: the list at its room is whole", 511, true},
        {"513 channels", 512, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh("KWO_L_DC");
        devicesim::SetVlan(agent->Mib(), {300, "mcvlan-300", {}, {}});
        devicesim::AddMvrChannel(agent->Mib(), "239.0.0.1", 300);  // first on the list
        devicesim::AddMvrChannels(agent->Mib(), c.others, 2);
        agent->KeepLog(2000);
        channels->FormShow();
        ASSERT_EQ(channels->MVRChannelListView->topLevelItemCount(),
                  static_cast<int>(std::min<size_t>(c.others + 1, MaxListedMvrChannels)));
        SelectFirst(*channels->MVRChannelListView);
        Forget();
        platform::ui::RunHandler([&] { channels->DeleteButtonClick(); });
        Texts expected{"P.8.5.1.7.239.0.0.1.0.0.0.0.0=6"};
        if (c.vlanDeleted)
            expected.push_back("P.3.8.1.20.300=6");
        EXPECT_EQ(SetTexts(), expected);
        EXPECT_EQ(HasVlan(300), !c.vlanDeleted);
        // The list read again after the Delete holds one channel less: whole each time.
        EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" / ").toStdString();
    }
}

// The MVR channel and multicast profile Delete after a showing whose read of the list failed,
// first or after a whole one whose row the operator picked: nothing destroyed, the read's failure
// said; a whole showing's Delete goes.
class MulticastDeleteTest : public failed_showing::DeleteAfterShowingTest<MulticastFailedReadTest> {};

TEST_F(MulticastDeleteTest, DeletesOnlyARowOfThisShowingsWholeRead)
{
    const failed_showing::DeleteCase cases[] = {
        {"MVR channel Delete", Private(".8.5.1"),
         [this] {
             devicesim::SetVlan(agent->Mib(), {100, "mcvlan-100", {385}, {}});
             for (const char* group : {"239.1.1.1", "239.1.1.2"})
                 devicesim::AddMvrChannel(agent->Mib(), group, 100, {385});
         },
         [this] { platform::ui::RunHandler([this] { channels->FormShow(); }); },
         [this] { SelectFirst(*channels->MVRChannelListView); },
         [this] { channels->DeleteButtonClick(); }, ReadFailed,
         {"P.8.5.1.7.239.1.1.1.0.0.0.0.0=6"}},
        {"multicast profile Delete", Private2(".12.1.1"), [] {},
         [this] { platform::ui::RunHandler([this] { profiles->FormShow(); }); }, [] {},
         [this] { profiles->DeleteButtonClick(); }, ReadFailed, {"Q.12.1.1.10.4.73.80.84.86=6"}},
        // Clear unbinds the PVCs of the range the showing listed from the port/PVC cache.
        {"multicast profile mapping Clear", Private(".1.4.1.12"), [] {},
         [this] {
             PortPvcCache.Dirty = 1;
             platform::ui::RunHandler([this] { mapping->FormShow(); });
         },
         [] {}, [this] { mapping->ClearButtonClick(); }, ReadFailed, {"Q.12.2.1.2.1=x6e6f6e65"}},
    };
    for (const auto& c : cases)
        DeletesOnlyAfterAWholeShowing(c, [this] { Fresh("KWO_L_DC"); });
}

}  // namespace
