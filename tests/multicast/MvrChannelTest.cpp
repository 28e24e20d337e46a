// The MVR channel list and its add dialog: the channel and its static VLAN made, the VLAN
// destroyed with the last channel the list shows for it, and the list's bound.

#include <QLineEdit>
#include <QTreeWidget>

#include "dialogs/multicast/AddMVRChannelDlg.h"
#include "dialogs/multicast/MVRChannelConfigurationDlg.h"
#include "tests/ElementOf.h"
#include "tests/multicast/MvrTest.h"
#include "tests/snmp_ui/DeviceChanges.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

using Texts = std::vector<std::string>;

class MvrChannelTest : public MvrTest {
protected:
    void Channel(const std::string& group, uint32_t vlan) { devicesim::AddMvrChannel(agent->Mib(), group, vlan); }
    void Vlan(uint32_t id, const std::string& name) { devicesim::SetVlan(agent->Mib(), {id, name, {}, {}}); }
    bool HasVlan(uint32_t id) { return agent->Mib().Get(Private(".3.8.1.20." + std::to_string(id))).has_value(); }
    void Select(const std::string& group)
    {
        QTreeWidget& list = *list_->MVRChannelListView;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            if (list.topLevelItem(i)->text(1).toStdString() == group)
                list.setCurrentItem(list.topLevelItem(i));
    }
    void Add(const QString& group, const QString& vlan)
    {
        add_->GroupIPEdit->setText(group);
        add_->VLANIDEdit->setText(vlan);
        Forget();
        add_->AddButtonClick();
    }

    GlobalDialog<TMVRChannelConfigurationDialog> list_{MVRChannelConfigurationDialog};
    GlobalDialog<TAddMVRChannelDialog> add_{AddMVRChannelDialog};
};

TEST_F(MvrChannelTest, AddingToAVlanTheDeviceLacksMakesTheStaticVlan)
{
    Add("239.1.1.1", "100");
    EXPECT_EQ(SetTexts(), Texts({"P.8.5.1.7.239.1.1.1.0.0.0.0.0=4 P.8.5.1.5.239.1.1.1.0.0.0.0.0=g100",
                                 "P.3.8.1.20.100=4 P.3.8.1.2.100=x6d63766c616e2d313030"}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Add a MVR channel success."}));
    EXPECT_EQ(Octets(Private(".3.8.1.2.100")), "mcvlan-100");
    EXPECT_EQ(Number(Private(".8.5.1.5.239.1.1.1.0.0.0.0.0")), 100);
}

TEST_F(MvrChannelTest, AddingToAVlanTheDeviceHasLeavesTheVlanAlone)
{
    Vlan(100, "video");
    Add("239.1.1.1", "100");
    EXPECT_EQ(SetTexts(), Texts({"P.8.5.1.7.239.1.1.1.0.0.0.0.0=4 P.8.5.1.5.239.1.1.1.0.0.0.0.0=g100"}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Add a MVR channel success."}));
    EXPECT_EQ(Octets(Private(".3.8.1.2.100")), "video");
}

// Each SET of an add refused in turn. A refused channel leaves nothing and closes the add
// dialog; a refused static VLAN keeps the dialog open and leaves the channel on the device, as
// the channel list shows it to be deleted there: nothing is undone.
struct ChannelRefusal {
    const char* name;
    int refusedSet;
    const char* message;
    bool channelStays;
};

const ChannelRefusal ChannelRefusals[] = {
    {"Channel", 1, "Add a MVR channel failed.", false},
    {"StaticVlan", 2, "create vlan static failed", true},
};

class MvrChannelRefusedStep : public MvrChannelTest, public ::testing::WithParamInterface<ChannelRefusal> {};

TEST_P(MvrChannelRefusedStep, LeavesWhatTheStepsBeforeItMade)
{
    const DeviceChanges vlans(agent->Mib(), {Private(".3.8")});
    const DeviceChanges channels(agent->Mib(), {Private(".8.5")});
    add_->setResult(-1);
    devicesim::Faults faults;
    faults.refusedSet = GetParam().refusedSet;
    agent->SetFaults(faults);
    Add("239.1.1.1", "100");
    EXPECT_EQ(user.MessageTexts(), QStringList({GetParam().message}));
    EXPECT_EQ(vlans.Since(), std::vector<std::string>{});
    EXPECT_EQ(channels.Since().empty(), !GetParam().channelStays);
    EXPECT_EQ(Number(Private(".8.5.1.5.239.1.1.1.0.0.0.0.0")), GetParam().channelStays ? 100 : -1);
    EXPECT_EQ(add_->result(), GetParam().channelStays ? -1 : int(QDialog::Rejected));
}

INSTANTIATE_TEST_SUITE_P(Steps, MvrChannelRefusedStep, ::testing::ValuesIn(ChannelRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

struct InputCase {
    const char* group;
    const char* vlan;
    const char* message;
};

void PrintTo(const InputCase& c, std::ostream* out) { *out << "'" << c.group << "' '" << c.vlan << "'"; }

class MvrChannelInput : public MvrChannelTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(MvrChannelInput, IsCheckedBeforeAnythingIsSent)
{
    Add(GetParam().group, GetParam().vlan);
    EXPECT_EQ(agent->Log().size(), 0u);
    EXPECT_EQ(user.MessageTexts(), QStringList({GetParam().message}));
}

const InputCase InputCases[] = {
    {"", "100", "IP Address is empty"},           {"239.1.1", "100", "IP Address is wrong"},
    {"223.1.1.1", "100", "IP Address is wrong"},  {"239.1.1.1.1", "100", "IP Address is wrong"},
    {"239.1.256.1", "100", "IP Address is wrong"}, {"239.a.1.1", "100", "IP Address is wrong"},
    {"239.1.1.1", "0", "VLAN ID is wrong"},        {"239.1.1.1", "4096", "VLAN ID is wrong"},
    {"239.1.1.1", "12a", "VLAN ID is wrong"},      {"239.1.1.1", "", "VLAN ID is wrong"},
    {"239.1.1.1", "$10", "VLAN ID is wrong"},      {"239.1.1.1", "+12", "VLAN ID is wrong"},
};
INSTANTIATE_TEST_SUITE_P(Cases, MvrChannelInput, ::testing::ValuesIn(InputCases));

TEST_F(MvrChannelTest, DeletingTheLastChannelOfAVlanDestroysTheVlan)
{
    Vlan(100, "mcvlan-100");
    Channel("239.1.1.1", 100);
    Channel("239.1.1.2", 100);
    list_->FormShow();
    ASSERT_EQ(list_->MVRChannelListView->topLevelItemCount(), 2);
    Select("239.1.1.1");
    agent->ClearLog();
    list_->DeleteButtonClick();
    EXPECT_EQ(SetTexts(), Texts({"P.8.5.1.7.239.1.1.1.0.0.0.0.0=6"}));
    EXPECT_TRUE(HasVlan(100));

    Select("239.1.1.2");
    agent->ClearLog();
    list_->DeleteButtonClick();
    EXPECT_EQ(SetTexts(), Texts({"P.8.5.1.7.239.1.1.2.0.0.0.0.0=6", "P.3.8.1.20.100=6"}));
    EXPECT_FALSE(HasVlan(100));
    EXPECT_TRUE(user.MessageTexts().isEmpty());
    EXPECT_EQ(list_->MVRChannelListView->topLevelItemCount(), 0);
}

TEST_F(MvrChannelTest, DeleteAndViewWithoutASelectedRowSendNothing)
{
    Channel("239.1.1.1", 1);
    list_->FormShow();
    agent->ClearLog();
    list_->DeleteButtonClick();
    list_->ViewButtonClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList({"Please select a VLAN group first.", "Please select a VLAN first."}));
}

// The list has room for 512 channels: a device with more keeps the first 512 on the list and
// in the arrays, and the operator is told that the list is not whole; a table that never ends
// is a read that failed.
TEST_F(MvrChannelTest, AListWithoutRoomForEveryChannelSaysSo)
{
    const struct {
        const char* name;
        size_t channels;
        bool endless;
        QStringList messages;
        size_t steps;  // GET-NEXTs of the channel table
        std::string last;  // the group of the list's last row
    } cases[] = {
        {"511 channels: the whole table", 511, false, {}, 512, "239.1.1.254"},
        {"512 channels: the whole table", 512, false, {}, 513, "239.1.1.255"},
        {"513 channels", 513, false, {"Only 512 of the 513 entries on the device are listed."}, 514, "239.1.1.255"},
        {"600 channels", 600, false, {"Only 512 of the 600 entries on the device are listed."}, 601, "239.1.1.255"},
        {"a table that never ends", 4, true, {"Get snmp information failed."}, devicesim::MaxMvrChannels + 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseDevice("KWO_L_DC");
        devicesim::AddMvrChannels(agent->Mib(), c.channels, 2);
        if (c.endless) {
            devicesim::Faults faults;
            faults.endlessEntry = Private(".8.5.1");
            agent->SetFaults(faults);
        }
        agent->KeepLog(2 * devicesim::MaxMvrChannels);
        Forget();
        list_->FormShow();
        EXPECT_EQ(user.MessageTexts(), c.messages);
        // The table that never ends gives rows past the device's own: the list fills all the same.
        const size_t listed = c.endless ? MaxListedMvrChannels : std::min(c.channels, MaxListedMvrChannels);
        EXPECT_EQ(list_->MvrChannelCount, static_cast<int32_t>(listed));
        EXPECT_EQ(list_->MVRChannelListView->topLevelItemCount(), static_cast<int>(listed));
        EXPECT_EQ(FirstOf(list_->MvrGroupIps), "239.1.0.0");
        if (!c.last.empty()) {
            EXPECT_EQ(ElementOf(list_->MvrGroupIps, listed - 1), c.last);
        }
        EXPECT_EQ(Requests(snmp::pdu::GetNextRequest), c.steps);
    }
}

// A list that is not the whole table may hide other channels of a VLAN: deleting the only
// channel the list shows for it leaves the VLAN.
TEST_F(MvrChannelTest, DeletingFromAListThatIsNotWholeLeavesTheVlan)
{
    Vlan(300, "mcvlan-300");
    Channel("239.0.0.1", 300);                   // first on the list
    devicesim::AddMvrChannels(agent->Mib(), 600, 2);
    Channel("239.2.0.0", 300);                   // beyond the list's room
    list_->FormShow();
    ASSERT_EQ(list_->MVRChannelListView->topLevelItemCount(), static_cast<int>(MaxListedMvrChannels));
    Select("239.0.0.1");
    agent->ClearLog();
    Forget();
    list_->DeleteButtonClick();
    EXPECT_EQ(SetTexts(), Texts({"P.8.5.1.7.239.0.0.1.0.0.0.0.0=6"}));
    EXPECT_TRUE(HasVlan(300));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Only 512 of the 601 entries on the device are listed."}));
}

}  // namespace
