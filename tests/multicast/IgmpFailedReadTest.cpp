// IGMP snooping sends no value that a failed read left on the screen: after a showing whose
// port/PVC cache read failed, or a refresh whose GET failed, each Apply sends nothing and says
// the read's failure, until the operator chooses the values (the ones left on the screen
// included) or a read fills them. A refresh reads the device-wide and uplink values whatever the
// cache holds, and reads the PVCs again where a failed refresh left the cache in part.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <QComboBox>

#include "dialogs/multicast/IGMPSnoopingDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/PortPvcCache.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "tests/multicast/MvrTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/OperatorActs.h"
#include "tests/snmp_ui/PortPvcCacheBreakTest.h"
#include "tests/snmp_ui/ReadFailureModes.h"
#include "tools/devicesim/MulticastModule.h"

namespace igmp_failed_read {

using Texts = std::vector<std::string>;
using read_failure::Mode;

const QString ReadFailed = "Get snmp information failed.";
const QString StatusReadFailed = "Get DSLAM IGMP Snooping status failed!";
const QString Uplink1ReadFailed =
    "Get ethernet port's IGMP Snooping status failed!\n\nMaybe ethernet port-1 isn't existed or connection lost!";

// What each Apply sends from a whole read of the device Fresh leaves.
const Texts DeviceWideSent = {"P.8.1.6.0=0"};
const Texts PvcSent = {"P.8.2.1.3.1=3", "P.8.2.1.2.1=1"};
const Texts UplinkSent = {"P.8.2.1.3.385=2 P.8.2.1.6.385=2", "P.8.2.1.2.385=0"};

snmp::Oid PortObject(uint32_t column, uint32_t bridgePort)
{
    snmp::Oid oid = devicesim::IgmpSnoopingPortEntry();
    oid.push_back(column);
    oid.push_back(bridgePort);
    return oid;
}

class IgmpFailedReadTest : public cache_break::BreakTest<MvrTest> {
protected:
    // Snooping off on the device and on uplink 1, whose querier is off and whose leave mode is
    // "fast"; PVC 1 (bridge port 1) snoops with leave mode "fastNormal". None of them is what
    // the dialog's lists show first.
    void Fresh(const std::string& model = "KWO_L_DC")
    {
        UseDevice(model);
        Give({{1, 0, 35}, {2, 0, 35}});
        agent->Mib().Set(PortObject(3, 385), snmp::AsnValue::MakeInteger(2));
        agent->Mib().Set(PortObject(2, 1), snmp::AsnValue::MakeInteger(1));
        agent->Mib().Set(PortObject(3, 1), snmp::AsnValue::MakeInteger(3));
    }

    // The dialog shown and read whole, as an earlier showing left it.
    void ShowWhole()
    {
        Forget();
        platform::ui::RunHandler([&] { dialog->FormShow(); });
        ASSERT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
        ASSERT_EQ(dialog->PortStartComboBox->count(), 2);
        Forget();
    }

    // The operator's choice of item `index`, the item shown included.
    static void Choose(QComboBox& combo, int index) { operator_acts::Choose(combo, index); }

    // `write` run as its handler: it sends nothing and says only `failure`.
    void Refused(const std::function<void()>& write, const QString& failure)
    {
        Forget();
        platform::ui::RunHandler(write);
        EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
        EXPECT_EQ(user.MessageTexts(), QStringList{failure});
    }

    // `write` run as its handler sends `sent`.
    void Sent(const std::function<void()>& write, const Texts& sent)
    {
        Forget();
        platform::ui::RunHandler(write);
        EXPECT_EQ(SetTexts(), sent);
    }

    std::function<void()> DeviceWideApply() { return [&] { dialog->ApplyBtnClick(); }; }
    std::function<void()> PvcApply() { return [&] { dialog->PortApplyBtnClick(); }; }
    std::function<void()> UplinkApply() { return [&] { dialog->EthernetApplyBtnClick(); }; }

    GlobalDialog<TIGMPSnoopingDialog> dialog{IGMPSnoopingDialog};
};

class IgmpShowingWithoutCache : public IgmpFailedReadTest, public ::testing::WithParamInterface<int> {};

// The showing stops at the cache read: none of the device-wide, PVC and uplink values was read,
// and none of the three Applies sends the items the showing put first in their lists.
TEST_P(IgmpShowingWithoutCache, NoApplySendsWhatTheShowingLeft)
{
    Fresh();
    ShowWhole();
    BreakRefresh(cache_break::BreakAt(GetParam()), [&] { dialog->FormShow(); });
    Refused(UplinkApply(), ReadFailed);
    Refused(DeviceWideApply(), ReadFailed);
    Refused(PvcApply(), ReadFailed);
    EXPECT_EQ(Number(devicesim::IgmpSnoopingStatus()), 0);
    EXPECT_EQ(Number(PortObject(6, 385)), 2);
}

// What the operator chose after that showing is theirs, also the item the showing left: the
// uplink's values go once all three are chosen, not before.
TEST_P(IgmpShowingWithoutCache, TheOperatorsOwnChoiceGoesOut)
{
    Fresh();
    ShowWhole();
    BreakRefresh(cache_break::BreakAt(GetParam()), [&] { dialog->FormShow(); });
    Choose(*dialog->StatusIGMPComboBox, 0);
    Sent(DeviceWideApply(), {"P.8.1.6.0=1"});

    Choose(*dialog->EthernetStatusComboBox, 0);
    Refused(UplinkApply(), ReadFailed);
    Choose(*dialog->LeaveModeComboBox1, 0);
    Choose(*dialog->QuerierComboBox1, 1);
    Sent(UplinkApply(), {"P.8.2.1.3.385=1 P.8.2.1.6.385=2", "P.8.2.1.2.385=1"});
}

// Another manager changes the PVCs, the showing's cache read fails, and another dialog then
// reads the cache whole: the lists keep the earlier showing's labels (a choice in them reads no
// PVC again), one of which the device no longer has. The operator's range of them is not written;
// one that ends before its start is told so first, as after a whole read.
TEST_P(IgmpShowingWithoutCache, ARangeOfTheEarlierShowingsPvcsIsNotWritten)
{
    const struct {
        int start;
        int end;
        QString said;
    } ranges[] = {
        {0, 1, ReadFailed},
        {1, 0, "End Port_PVC's value can't be smaller than Start Port_PVC's value"},
    };
    for (const auto& range : ranges) {
        SCOPED_TRACE(range.said.toStdString());
        Fresh();
        ShowWhole();
        GivePvcs({{1, 0, 35}, {1, 0, 40}});
        devicesim::SyncMulticastPortRows(agent->Mib());
        BreakRefresh(cache_break::BreakAt(GetParam()), [&] { dialog->FormShow(); });
        platform::ui::RunHandler([] { ASSERT_TRUE(ReadPortPvcCacheAgainIfLeftInPart(PortPvcCache)); });
        Choose(*dialog->PortStartComboBox, range.start);
        Choose(*dialog->PortEndComboBox, range.end);
        ASSERT_EQ(dialog->PortEndComboBox->count(), 2);
        ASSERT_EQ(dialog->PortEndComboBox->itemText(1), "Port2(0/35)");
        Choose(*dialog->PortStatusComboBox, 0);
        Choose(*dialog->LeaveModeComboBox2, 0);
        Refused(PvcApply(), range.said);
    }
}

// A first showing whose cache read failed lists no PVC: the PVC Apply says that read's failure,
// as the other two do, where a device that has no PVC, read whole, leaves it silent.
TEST_P(IgmpShowingWithoutCache, AFirstShowingListingNoPvcSaysTheReadsFailure)
{
    Fresh();
    BreakRefresh(cache_break::BreakAt(GetParam()), [&] { dialog->FormShow(); });
    ASSERT_EQ(dialog->PortStartComboBox->count(), 0);
    Refused(PvcApply(), ReadFailed);
    Refused(UplinkApply(), ReadFailed);
    Refused(DeviceWideApply(), ReadFailed);

    Give({});
    Forget();
    platform::ui::RunHandler([&] { dialog->FormShow(); });
    ASSERT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
    ASSERT_EQ(dialog->PortStartComboBox->count(), 0);
    Forget();
    platform::ui::RunHandler(PvcApply());
    EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Breaks, IgmpShowingWithoutCache, cache_break::EveryBreak(), cache_break::BreakName);

// After a showing whose cache read failed, one read with the device answering again is enough:
// Refresh, or a choice of the uplink, reads the PVCs again and every value, and each Apply sends
// what the device holds.
class IgmpReadAfterShowingWithoutCache : public IgmpFailedReadTest,
                                          public ::testing::WithParamInterface<std::tuple<int, int>> {};

const char* const Reads[] = {"Refresh", "EthernetChoice"};

TEST_P(IgmpReadAfterShowingWithoutCache, OneReadBringsBackEveryApply)
{
    const auto [read, broken] = GetParam();
    for (const char* model : {"KWO_L_DC", "KWO_S_DC"}) {
        SCOPED_TRACE(model);
        Fresh(model);
        ShowWhole();
        BreakRefresh(cache_break::BreakAt(broken), [&] { dialog->FormShow(); });
        if (read == 0)
            platform::ui::RunHandler([&] { dialog->RefreshBtn2Click(); });
        else
            Choose(*dialog->EthernetComboBox, 0);
        EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
        EXPECT_TRUE(PortPvcCacheWhole(PortPvcCache));
        EXPECT_EQ(dialog->PortStartComboBox->count(), 2);
        Sent(UplinkApply(), UplinkSent);
        Sent(DeviceWideApply(), DeviceWideSent);
        Sent(PvcApply(), PvcSent);
    }
}

INSTANTIATE_TEST_SUITE_P(Breaks, IgmpReadAfterShowingWithoutCache,
                         ::testing::Combine(::testing::Range(0, 2), cache_break::EveryBreak()),
                         cache_break::CaseAndBreakName(Reads));

class IgmpRefreshWithoutCache : public IgmpFailedReadTest, public ::testing::WithParamInterface<int> {};

// A refresh whose own read of the cache fails again offers no PVC of the part it read and says
// so once, and again at the PVC Apply; it reads the device-wide and uplink values all the same,
// and their Applies send them.
TEST_P(IgmpRefreshWithoutCache, ReadsTheDeviceWideAndUplinkValuesAndOffersNoPvc)
{
    const cache_break::Case broken = cache_break::BreakAt(GetParam());
    Fresh();
    ShowWhole();
    BreakRefresh(broken, [&] { dialog->FormShow(); });
    BreakRefresh(broken, [&] { dialog->RefreshBtn2Click(); });
    EXPECT_EQ(dialog->PortStartComboBox->count(), 0);
    EXPECT_EQ(dialog->PortEndComboBox->count(), 0);
    Sent(UplinkApply(), UplinkSent);
    Sent(DeviceWideApply(), DeviceWideSent);
    Refused(PvcApply(), ReadFailed);
}

INSTANTIATE_TEST_SUITE_P(Breaks, IgmpRefreshWithoutCache, cache_break::EveryBreak(), cache_break::BreakName);

// A refresh whose GET fails leaves the values of its request on the screen; the Applies that
// send them send nothing and say that GET's failure, the others still send, and a whole read
// sends exactly what the device holds.
class IgmpFailedGet : public IgmpFailedReadTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    struct Write {
        const char* name;
        std::function<void()> run;
        Texts sent;
        bool deviceWideRead;  // its values come with the device-wide status, else with the uplink's
    };
    std::vector<Write> Writes()
    {
        return {{"device-wide Apply", DeviceWideApply(), DeviceWideSent, true},
                {"PVC Apply", PvcApply(), PvcSent, true},
                {"uplink Apply", UplinkApply(), UplinkSent, false}};
    }
};

const char* const Gets[] = {"DeviceWideAndPvc", "Uplink"};

TEST_P(IgmpFailedGet, SendsNothingThatTheGetLeft)
{
    const auto [get, modeIndex] = GetParam();
    const Mode mode = read_failure::Modes[modeIndex].mode;
    const bool deviceWideFails = get == 0;
    const snmp::Oid first = deviceWideFails ? devicesim::IgmpSnoopingStatus() : PortObject(2, 385);
    const auto faults = read_failure::GetFaultsFor(mode, first);
    ASSERT_TRUE(faults.has_value());
    // genErr and silence answer every request: both GETs fail then.
    const bool both = mode != Mode::NoAnswerAtFirstStep;

    Fresh();
    ShowWhole();
    agent->SetFaults(*faults);
    ExpectSilentAgent();
    platform::ui::RunHandler([&] { dialog->RefreshBtn2Click(); });
    const QStringList said = user.MessageTexts();
    EXPECT_EQ(said.contains(StatusReadFailed), deviceWideFails || both) << said.join(" | ").toStdString();
    EXPECT_EQ(said.contains(Uplink1ReadFailed), !deviceWideFails || both) << said.join(" | ").toStdString();
    agent->SetFaults({});  // the device answers again

    for (const Write& write : Writes()) {
        SCOPED_TRACE(write.name);
        if (both || write.deviceWideRead == deviceWideFails)
            Refused(write.run, write.deviceWideRead ? StatusReadFailed : Uplink1ReadFailed);
        else
            Sent(write.run, write.sent);
    }

    SCOPED_TRACE("a whole read");
    Fresh();
    ShowWhole();
    platform::ui::RunHandler([&] { dialog->RefreshBtn2Click(); });
    for (const Write& write : Writes()) {
        SCOPED_TRACE(write.name);
        Sent(write.run, write.sent);
    }
}

// A GET has no rows: "no answer after one row" (mode 2) is no way for it to fail.
INSTANTIATE_TEST_SUITE_P(Modes, IgmpFailedGet, ::testing::Combine(::testing::Range(0, 2), ::testing::Values(0, 1, 3)),
                         [](const auto& info) {
                             return std::string(Gets[std::get<0>(info.param)]) + "_" +
                                    read_failure::NameOf(read_failure::Modes[std::get<1>(info.param)].mode);
                         });

// A PVC that has no bridge port has no snooping row: its read tells nothing of it, and the PVC
// values on the screen are another PVC's. A range from it sends them to no PVC until the
// operator chooses them.
TEST_F(IgmpFailedReadTest, APvcWithoutABridgePortLendsNoValuesToItsRange)
{
    Fresh();
    Give({{1, 0, 35}, {2, 0, 35}, {3, 0, 35}});
    agent->Mib().Set(PortObject(2, 1), snmp::AsnValue::MakeInteger(1));
    agent->Mib().Set(PortObject(3, 1), snmp::AsnValue::MakeInteger(3));
    agent->Mib().Remove(devicesim::ParseOid(Dot1dBasePortIfIndexOid + "2"));
    Forget();
    platform::ui::RunHandler([&] { dialog->FormShow(); });
    ASSERT_EQ(dialog->PortStartComboBox->count(), 3);
    Choose(*dialog->PortStartComboBox, 1);
    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
    dialog->PortEndComboBox->setCurrentIndex(2);
    Refused(PvcApply(), StatusReadFailed);

    Choose(*dialog->PortStatusComboBox, 1);
    Choose(*dialog->LeaveModeComboBox2, 1);
    Sent(PvcApply(), {"P.8.2.1.3.0=2", "P.8.2.1.2.0=0", "P.8.2.1.3.3=2", "P.8.2.1.2.3=0"});
}

// A whole read of a value the lists know no item for (a device's own number) shows nothing of
// it: the list keeps the item the showing put first, and no Apply sends that as the device's.
TEST_F(IgmpFailedReadTest, AValueTheListsCannotShowIsNotWrittenBack)
{
    const QString UplinkReadFailed = "Get ethernet port's IGMP Snooping status failed!\n\nMaybe ethernet port-1 "
                                     "isn't existed or connection lost!";
    Fresh();
    agent->Mib().Set(devicesim::IgmpSnoopingStatus(), snmp::AsnValue::MakeInteger(7));
    agent->Mib().Set(PortObject(6, 385), snmp::AsnValue::MakeInteger(9));
    Forget();
    platform::ui::RunHandler([&] { dialog->FormShow(); });
    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
    Refused(DeviceWideApply(), "Get DSLAM IGMP Snooping status failed!");
    Refused(UplinkApply(), UplinkReadFailed);
    // The PVC's values are known: its range goes as read.
    Sent(PvcApply(), {"P.8.2.1.3.1=3", "P.8.2.1.2.1=1"});
    // The uplink's three values are one read: they go once the operator chose all three.
    Choose(*dialog->QuerierComboBox1, 1);
    Refused(UplinkApply(), UplinkReadFailed);
    Choose(*dialog->EthernetStatusComboBox, dialog->EthernetStatusComboBox->currentIndex());
    Choose(*dialog->LeaveModeComboBox1, dialog->LeaveModeComboBox1->currentIndex());
    Sent(UplinkApply(), {"P.8.2.1.3.385=2 P.8.2.1.6.385=2", "P.8.2.1.2.385=0"});
}

// A leave mode the list knows no item for, on the uplink and on the shown PVC's bridge port: a
// whole read shows neither, and neither Apply sends the item the list shows as the device's.
TEST_F(IgmpFailedReadTest, ALeaveModeTheListCannotShowIsNotWrittenBack)
{
    Fresh();
    agent->Mib().Set(PortObject(3, 385), snmp::AsnValue::MakeInteger(9));
    agent->Mib().Set(PortObject(3, 1), snmp::AsnValue::MakeInteger(9));
    ShowWhole();
    Refused(UplinkApply(), Uplink1ReadFailed);
    Refused(PvcApply(), StatusReadFailed);
    Sent(DeviceWideApply(), DeviceWideSent);
}

// A refresh after a whole read: a value the lists cannot show unfills what the whole read filled,
// and a failed read of uplink 2 says uplink 2's name, whichever way it failed.
TEST_F(IgmpFailedReadTest, ARefreshUnfillsWhatItCannotShow)
{
    const QString uplink2Failed =
        "Get ethernet port's IGMP Snooping status failed!\n\nMaybe ethernet port-2 isn't existed or connection lost!";
    Fresh();
    ShowWhole();
    agent->Mib().Set(PortObject(3, 1), snmp::AsnValue::MakeInteger(9));
    platform::ui::RunHandler([&] { dialog->RefreshBtn2Click(); });
    Refused(PvcApply(), StatusReadFailed);

    SilenceGetsUnder(PortObject(2, 386));
    Forget();
    Choose(*dialog->EthernetComboBox, 1);
    EXPECT_EQ(user.MessageTexts(), QStringList{uplink2Failed});
    agent->SetFaults({});
    Refused(UplinkApply(), uplink2Failed);
    agent->Mib().Set(PortObject(6, 386), snmp::AsnValue::MakeInteger(9));
    Choose(*dialog->EthernetComboBox, 1);
    Refused(UplinkApply(), uplink2Failed);
}

}  // namespace igmp_failed_read
