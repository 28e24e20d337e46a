// The mapping dialog against the simulated device: the PVCs and their profiles listed, the SETs
// of a range in list order, a refusal partway, Clear, and the ranges it refuses to write.

#include <gtest/gtest.h>

#include <functional>

#include <QComboBox>
#include <QTreeWidget>

#include "dialogs/multicast/MulticastProfileMappingDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/PortPvcCache.h"
#include "tests/ElementOf.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/PvcCacheDialogTest.h"
#include "tools/devicesim/MulticastProfileModule.h"

namespace {

// The device's PVCs when it starts, in list order.
const QStringList DefaultLabels{"Port1(0/35)", "Port1(8/35)", "Port2(0/35)", "Port2(8/35)", "Port3(0/35)", "Port4(0/35)"};

// Builds the mapping dialog on first use through Dialog() and drops it in TearDown. The helpers
// turn a position in DefaultLabels into a bridge port, a mapping OID and the expected text of a
// SET, so tests can name PVCs by their place in the list.
class MulticastProfileMappingTest : public PvcCacheDialogTest {
protected:
    void TearDown() override
    {
        // The dialog is destroyed before the base fixture's teardown runs, while everything that
        // teardown takes down still stands.
        dialog.reset();
        PvcCacheDialogTest::TearDown();
    }
    TMulticastProfileMappingDialog& Dialog()
    {
        // The dialog is created on the first call and kept for the rest of the test, so every
        // helper and step works on the same dialog.
        if (!dialog)
            dialog = std::make_unique<GlobalDialog<TMulticastProfileMappingDialog>>(MulticastProfileMappingDialog);
        return **dialog;
    }
    void Open()
    {
        Dialog().FormShow();
        // Runs after the showing, so later checks of Sets() and the messages see only what the
        // following steps did, not the showing's read.
        Forget();
    }
    void ChooseRange(int from, int to)
    {
        // Both indexes are positions in DefaultLabels. For example, ChooseRange(1, 4) picks
        // Port1(8/35) through Port3(0/35).
        Dialog().FromPortComboBox->setCurrentIndex(from);
        Dialog().ToPortComboBox->setCurrentIndex(to);
    }
    // The bridge port of the PVC at `position` of DefaultLabels, from the cache.
    static uint32_t BridgePort(int position)
    {
        // The two arrays give the port and VPI of each DefaultLabels entry in the same order, and
        // the VCI is 35 for all of them. Position 3, for example, is port 2, VPI 8: Port2(8/35).
        const int ports[] = {1, 1, 2, 2, 3, 4};
        const int vpis[] = {0, 8, 0, 8, 0, 0};
        const PvcCacheEntry* entry = FindPvcEntry(PortPvcCache, ports[position], vpis[position], 35);
        // A missing cache entry fails the test, but the method still returns bridge port 0 instead
        // of dereferencing null.
        EXPECT_NE(entry, nullptr);
        return entry != nullptr ? static_cast<uint32_t>(entry->BridgePort) : 0;
    }
    // Reads the binding on the simulated device itself. The tests expect "" for a PVC that was
    // never written, even where the dialog's row shows "none".
    std::string Bound(int position) { return devicesim::MulticastProfileBinding(agent->Mib(), BridgePort(position)); }
    void Bind(int position, const std::string& name)
    {
        // Writes straight into the simulated MIB, so no SET is logged and the dialog sees the
        // binding only on its next read.
        agent->Mib().Set(MapOid(BridgePort(position)), snmp::AsnValue::MakeOctets(name));
    }
    static snmp::Oid MapOid(uint32_t bridgePort) { return Private2(".12.2.1.2." + std::to_string(bridgePort)); }
    // Each SET as "OID=bytes"; every SET is one OCTET STRING item.
    std::vector<std::string> Written()
    {
        std::vector<std::string> written;
        for (const auto& set : Sets()) {
            // Each SET must carry exactly one binding of type OCTET STRING. Its text is the OID,
            // "=", then the raw bytes, the same form Write builds.
            EXPECT_EQ(set.bindings.size(), 1u);
            EXPECT_EQ(FirstOf(set.bindings).value.type, snmp::asn::OctetString);
            written.push_back(OidToText(FirstOf(set.bindings).name) + "=" + FirstOf(set.bindings).value.bytes);
        }
        return written;
    }
    std::string Write(int position, const std::string& name)
    {
        return OidToText(MapOid(BridgePort(position))) + "=" + name;
    }
    QStringList Rows()
    {
        QStringList rows;
        for (int i = 0; i < Dialog().MulticastProfileMappingListView->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = Dialog().MulticastProfileMappingListView->topLevelItem(i);
            // Column 0 is the PVC label and column 1 the profile, so a row reads like
            // "Port2(0/35)=NEWS".
            rows << item->text(0) + "=" + item->text(1);
        }
        return rows;
    }
    static QStringList Items(const QComboBox& combo)
    {
        QStringList items;
        for (int i = 0; i < combo.count(); ++i)
            items << combo.itemText(i);
        return items;
    }

    std::unique_ptr<GlobalDialog<TMulticastProfileMappingDialog>> dialog;
};

TEST_F(MulticastProfileMappingTest, ShowingListsEveryPvcWithItsProfileAndSelectsTheFirstOfEachList)
{
    Open();
    // These bindings go to the MIB after Open, so RefreshButtonClick is needed before the list can
    // show them.
    Bind(2, "NEWS");
    Bind(3, "none");
    Dialog().RefreshButtonClick();
    EXPECT_EQ(Items(*Dialog().FromPortComboBox), DefaultLabels);
    EXPECT_EQ(Items(*Dialog().ToPortComboBox), DefaultLabels);
    EXPECT_EQ(Dialog().FromPortComboBox->currentIndex(), 0);
    EXPECT_EQ(Dialog().ToPortComboBox->currentIndex(), 0);
    // The profiles come in this order, so index 1 is NEWS and index 2 is SPORT in the tests below.
    EXPECT_EQ(Items(*Dialog().MappingProfileComboBox), QStringList({"IPTV", "NEWS", "SPORT"}));
    EXPECT_EQ(Dialog().MappingProfileComboBox->currentIndex(), 0);
    // An empty binding and "none" are both shown as "none".
    EXPECT_EQ(Rows(), QStringList({"Port1(0/35)=none", "Port1(8/35)=none", "Port2(0/35)=NEWS", "Port2(8/35)=none",
                                   "Port3(0/35)=none", "Port4(0/35)=none"}));
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(MulticastProfileMappingTest, ARangeIsBoundOnePvcPerSetInListOrderAcrossPorts)
{
    Open();
    // The range 1 to 4 with SPORT gives four SETs in list order, crossing from port 1 to port 3.
    // Positions 0 and 5 stay unbound.
    ChooseRange(1, 4);
    Dialog().MappingProfileComboBox->setCurrentIndex(2);
    Dialog().ApplyButtonClick();
    EXPECT_EQ(Written(), (std::vector<std::string>{Write(1, "SPORT"), Write(2, "SPORT"), Write(3, "SPORT"),
                                                   Write(4, "SPORT")}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set multicast profile mapping success!"}));
    EXPECT_EQ(Rows(), QStringList({"Port1(0/35)=none", "Port1(8/35)=SPORT", "Port2(0/35)=SPORT", "Port2(8/35)=SPORT",
                                   "Port3(0/35)=SPORT", "Port4(0/35)=none"}));
    // The read after the write starts the lists at their first item again.
    EXPECT_EQ(Dialog().FromPortComboBox->currentIndex(), 0);
    EXPECT_EQ(Dialog().MappingProfileComboBox->currentText(), "IPTV");
}

TEST_F(MulticastProfileMappingTest, ARefusalPartwayEndsTheRangeThereAndTheListIsReadAgain)
{
    Open();
    ChooseRange(0, 4);
    Dialog().MappingProfileComboBox->setCurrentIndex(1);
    devicesim::Faults third;
    // The device refuses the third SET. With the range 0 to 4, the SETs for positions 0 and 1
    // succeed and the one for position 2 is logged but refused. Apply stops there, names
    // Port2(0/35) and leaves positions 3 and 4 unwritten.
    third.refusedSet = 3;
    agent->SetFaults(third);
    Dialog().ApplyButtonClick();
    EXPECT_EQ(Written(), (std::vector<std::string>{Write(0, "NEWS"), Write(1, "NEWS"), Write(2, "NEWS")}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set multicast profile mapping failed in Port2(0/35)!"}));
    EXPECT_EQ(Bound(0), "NEWS");
    EXPECT_EQ(Bound(1), "NEWS");
    // Positions 2 to 4 hold nothing on the device, yet the list read again shows "none" for them.
    for (int position : {2, 3, 4})
        EXPECT_EQ(Bound(position), "") << position;
    EXPECT_EQ(Rows(), QStringList({"Port1(0/35)=NEWS", "Port1(8/35)=NEWS", "Port2(0/35)=none", "Port2(8/35)=none",
                                   "Port3(0/35)=none", "Port4(0/35)=none"}));
}

TEST_F(MulticastProfileMappingTest, ClearWritesNoneAndNamesThePvcItFailedIn)
{
    Open();
    Bind(4, "IPTV");
    Bind(5, "IPTV");
    ChooseRange(4, 5);
    Dialog().ClearButtonClick();
    EXPECT_EQ(Written(), (std::vector<std::string>{Write(4, "none"), Write(5, "none")}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Clear multicast profile mapping success!"}));
    EXPECT_EQ(Bound(4), "none");
    EXPECT_EQ(Rows().mid(4), QStringList({"Port3(0/35)=none", "Port4(0/35)=none"}));

    Forget();
    // With the first PVC's mapping OID refused, the Clear of range 0 to 1 stops after its first
    // SET. Position 1 is never written.
    RefuseSets(MapOid(BridgePort(0)));
    ChooseRange(0, 1);
    Dialog().ClearButtonClick();
    EXPECT_EQ(Written(), (std::vector<std::string>{Write(0, "none")}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Clear multicast profile mapping failed in Port1(0/35)!"}));
}

TEST_F(MulticastProfileMappingTest, TheFromChoiceCarriesTheToChoiceAndAReversedRangeWritesNothing)
{
    Open();
    Dialog().FromPortComboBox->setCurrentIndex(3);
    // The change handler is called directly after setCurrentIndex. It copies the from index (3)
    // into the to list.
    Dialog().FromPortComboBoxChange();
    EXPECT_EQ(Dialog().ToPortComboBox->currentIndex(), 3);
    // A to index below the from index makes both Apply and Clear refuse with the same message, and
    // neither sends a SET.
    Dialog().ToPortComboBox->setCurrentIndex(2);
    Dialog().ApplyButtonClick();
    Dialog().ClearButtonClick();
    EXPECT_TRUE(Sets().empty());
    const QString reversed = "To port's value should not be smaller than from port's value.";
    EXPECT_EQ(user.MessageTexts(), QStringList({reversed, reversed}));
}

TEST_F(MulticastProfileMappingTest, ClickingARowChoosesThatPvcAloneInBothLists)
{
    Open();
    // Picking row 3 sets both lists to that PVC alone. Apply then writes the first profile, IPTV,
    // to that PVC only.
    Dialog().MulticastProfileMappingListView->setCurrentItem(Dialog().MulticastProfileMappingListView->topLevelItem(3));
    EXPECT_EQ(Dialog().FromPortComboBox->currentText(), "Port2(8/35)");
    EXPECT_EQ(Dialog().ToPortComboBox->currentText(), "Port2(8/35)");
    Dialog().ApplyButtonClick();
    EXPECT_EQ(Written(), (std::vector<std::string>{Write(3, "IPTV")}));
}

TEST_F(MulticastProfileMappingTest, WithNoProfileOrNoPvcNothingIsWritten)
{
    // With the profile table gone, the profile list is empty and Apply says that no profile exists
    // instead of writing.
    agent->Mib().RemoveSubtree(Private2(".12.1.1"));
    Open();
    EXPECT_EQ(Dialog().MappingProfileComboBox->count(), 0);
    Dialog().ApplyButtonClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList({"No multicast profile existed."}));

    GivePvcs({});
    // The device now has no PVCs, and the dirty flag makes the next showing refill the cache, so
    // both PVC lists come up empty.
    PortPvcCache.Dirty = 1;
    Open();
    EXPECT_EQ(Dialog().FromPortComboBox->count(), 0);
    EXPECT_EQ(Dialog().MulticastProfileMappingListView->topLevelItemCount(), 0);
    Dialog().ApplyButtonClick();
    Dialog().ClearButtonClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList({"No PVC existed.", "No PVC existed."}));
}

TEST_F(MulticastProfileMappingTest, APvcWithoutAKnownBridgePortFailsWithoutAWrite)
{
    Open();
    // Bridge port 0 marks position 1's PVC as unknown. The range 0 to 2 writes position 0, then
    // fails at Port1(8/35) without sending a SET for it.
    FindPvcEntry(PortPvcCache, 1, 8, 35)->BridgePort = 0;
    ChooseRange(0, 2);
    Dialog().ApplyButtonClick();
    EXPECT_EQ(Written(), (std::vector<std::string>{Write(0, "IPTV")}));
    EXPECT_EQ(user.MessageTexts().first(), "Set multicast profile mapping failed in Port1(8/35)!");
}

TEST_F(MulticastProfileMappingTest, AFailedReadOfOnePvcEndsTheListThere)
{
    Open();
    // Without position 2's mapping OID, its GET fails. The rows before it are kept, the failed
    // PVC's row shows an empty profile, and no row follows it.
    agent->Mib().Remove(MapOid(BridgePort(2)));
    Dialog().RefreshButtonClick();
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get Port2(0/35)'s mapping profile name failed."}));
    EXPECT_EQ(Rows(), QStringList({"Port1(0/35)=none", "Port1(8/35)=none", "Port2(0/35)="}));
}

TEST_F(MulticastProfileMappingTest, AFailedCacheRefillLeavesTheControlsAsTheyWere)
{
    Open();
    PortPvcCache.Dirty = 1;
    // With the cache marked dirty and the device silent, Refresh must refill the cache and that
    // refill fails.
    SilenceDevice();
    Dialog().RefreshButtonClick();
    // The refill runs a connection check of its own.
    EXPECT_EQ(user.MessageTexts(),
              QStringList({"Connection lost!", "Connection lost!", "Get snmp information failed."}));
    // The PVC list and all six rows from the earlier Open stay on the screen.
    EXPECT_EQ(Items(*Dialog().FromPortComboBox), DefaultLabels);
    EXPECT_EQ(Dialog().MulticastProfileMappingListView->topLevelItemCount(), 6);
}

// The showing again, whose cache refill fails: the lists of the earlier showing stay on the
// screen, and neither Apply nor Clear writes a profile or a PVC of them, also once another dialog
// has read the cache whole.
TEST_F(MulticastProfileMappingTest, AShowingWhoseCacheRefillFailedWritesNothingOfAnEarlierShowing)
{
    const struct {
        const char* name;
        std::function<void()> write;
    } cases[] = {
        {"Apply", [this] { Dialog().ApplyButtonClick(); }},
        {"Clear", [this] { Dialog().ClearButtonClick(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        // The earlier Open must leave profiles and PVCs that a write could use.
        ASSERT_GT(Dialog().MappingProfileComboBox->count(), 0);
        ASSERT_GT(Dialog().FromPortComboBox->count(), 0);
        PortPvcCache.Dirty = 1;
        SilenceDevice();
        // This showing's cache refill fails against the silent device, and the lists of the
        // earlier Open stay on the screen.
        platform::ui::RunHandler([this] { Dialog().FormShow(); });
        // Faults are cleared so that a SET, if sent, would reach the device.
        agent->SetFaults({});
        // Another dialog's showing reads the cache whole again.
        platform::ui::RunHandler([] { ASSERT_TRUE(PreparePortPvcCacheForReading(PortPvcCache)); });
        // The cache is whole again at this point, so the empty Sets() below comes from this
        // showing's failed read, not from the cache's state.
        Forget();
        platform::ui::RunHandler(c.write);
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        // Only the failure of the read is reported. There is no "No PVC existed." and no "No
        // multicast profile existed."
        EXPECT_EQ(user.MessageTexts(), QStringList({"Get snmp information failed."}));
    }
}

}  // namespace
