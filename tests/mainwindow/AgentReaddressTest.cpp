// The agent list as the dialogs see it: the selected agent, and a new address for it that
// replaces its record in place and renames its row, leaving the current agent and the agent
// file alone.

#include <QListWidgetItem>

#include "mainwindow/AgentInfo.h"
#include "mainwindow/AgentListView.h"
#include "mainwindow/AgentReaddress.h"
#include "snmp/AgentState.h"
#include "snmp/ui/AgentListAccess.h"
#include "tests/mainwindow/MainWindowFixture.h"

namespace {

class AgentReaddressTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        DisconnectAgentListAccess();
        MainWindowTest::TearDown();
    }
};

TEST_F(AgentReaddressTest, TheSelectedAgentTakesTheNewAddressInItsPlace)
{
    AddDevice("KWO_L_DC", "127.0.0.2");
    const std::string file = AgentFileText({{"127.0.0.2", "rack 1"}, {"127.0.0.3", "rack 2"}, {"127.0.0.4", "rack 3"}});
    WriteFile(agentFile, file);
    OpenWindow();
    ConnectAgentListAccess(*form);
    EXPECT_FALSE(screen::SelectedListedAgent().has_value());

    ClickRow(1);
    const auto selected = screen::SelectedListedAgent();
    ASSERT_TRUE(selected.has_value());
    EXPECT_EQ(selected->address, "127.0.0.3");
    const std::string current = CurrentAgentIP();

    ASSERT_TRUE(screen::ReaddressListedAgent(*selected, *platform::net::Ipv4Address::FromDotted("10.0.0.3")));
    ASSERT_EQ(AgentInfoList.Count(), 3);
    EXPECT_EQ(AgentInfoList.At(0)->IPAddress, "127.0.0.2");
    EXPECT_EQ(AgentInfoList.At(1)->IPAddress, "10.0.0.3");
    EXPECT_EQ(AgentInfoList.At(1)->Description, "rack 2");
    EXPECT_EQ(AgentInfoList.At(2)->IPAddress, "127.0.0.4");
    EXPECT_EQ(form->AgentList->item(1)->text(), "10.0.0.3(rack 2)");
    EXPECT_EQ(CurrentAgentIP(), current);
    EXPECT_EQ(ReadFile(agentFile), file);

    // The record it named is gone from the list: nothing more is changed.
    EXPECT_FALSE(screen::ReaddressListedAgent(*selected, *platform::net::Ipv4Address::FromDotted("10.0.0.4")));
    EXPECT_EQ(form->AgentList->item(1)->text(), "10.0.0.3(rack 2)");
}

}  // namespace
