// The downstream 802.1p to traffic class dialog: the classes of the chosen port, written in two
// groups of four while a port that was up is held down, never a class that was not read or chosen.

#include <gtest/gtest.h>


#include <QComboBox>

#include "dialogs/acl_qos/Downstream1pToTrafficClassDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/ElementOf.h"
#include "tests/acl_qos/QosTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/OperatorActs.h"
#include "tests/snmp_ui/ReadFailureModes.h"

namespace {

const std::string Classes = ".1.3.6.1.2.1.17.6.1.2.3.1.2.";

class TrafficClassTest : public QosTest {
protected:
    snmp::Oid Class(int port, int priority) const
    {
        return devicesim::ParseOid(Classes + std::to_string(port) + "." + std::to_string(priority));
    }
    snmp::Oid Admin(int port) const { return Private(".3.7.1.4." + std::to_string(port)); }
    void GiveClasses(int port, int first)
    {
        for (int q = 0; q < 8; ++q)
            Mib().Set(Class(port, q), snmp::AsnValue::MakeInteger((first + q) % 8));
    }
    // Opens the dialog on port 1 with the device's classes read, then chooses class 7 - q.
    void ReadAndChoose()
    {
        dialog->RefreshButtonClick();
        for (int q = 0; q < 8; ++q)
            dialog->PriorityComboBoxes[static_cast<size_t>(q)]->setCurrentIndex(7 - q);
        Forget();
    }
    std::vector<std::string> GroupTexts(int first) const
    {
        std::string text;
        for (int q = first; q < first + 4; ++q)
            text += (text.empty() ? "" : " ") + Classes.substr(0, Classes.size() - 1) + ".1." + std::to_string(q) +
                    "=" + std::to_string(7 - q);
        return {text};
    }
    std::string AdminText(int value) const { return "P.3.7.1.4.1=" + std::to_string(value); }

    GlobalDialog<TDownstream1pToTrafficClassDialog> dialog{Downstream1pToTrafficClassDialog};
};

TEST_F(TrafficClassTest, ShowsTheClassesOfTheChosenPortAndNothingOutsideZeroToSeven)
{
    GiveClasses(1, 0);
    GiveClasses(2, 3);
    Mib().Set(Class(2, 5), snmp::AsnValue::MakeInteger(9));
    dialog->RefreshButtonClick();
    EXPECT_EQ(dialog->Priority1->currentIndex(), 1);
    dialog->Port->setCurrentIndex(1);
    dialog->PortChange();
    EXPECT_EQ(dialog->Priority0->currentIndex(), 3);
    EXPECT_EQ(dialog->Priority4->currentIndex(), 7);
    EXPECT_EQ(dialog->Priority5->currentIndex(), -1);
    EXPECT_EQ(dialog->Port->count(), 48);
}

TEST_F(TrafficClassTest, ApplyTakesThePortDownWritesTwoGroupsAndBringsItBack)
{
    ReadAndChoose();
    dialog->ApplyButtonClick();
    const auto first = FirstOf(GroupTexts(0));
    const auto second = FirstOf(GroupTexts(4));
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{AdminText(2), first, second, AdminText(1)}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set success."}));
    EXPECT_EQ(Number(Admin(1)), 1);
    EXPECT_EQ(Number(Class(1, 0)), 7);
}

TEST_F(TrafficClassTest, APortThatWasDownStaysDown)
{
    Mib().Set(Admin(1), snmp::AsnValue::MakeInteger(2));
    ReadAndChoose();
    dialog->ApplyButtonClick();
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{FirstOf(GroupTexts(0)), FirstOf(GroupTexts(4))}));
    EXPECT_EQ(Number(Admin(1)), 2);
    EXPECT_EQ(Number(Class(1, 7)), 0);
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set success."}));
}

// -1 never goes out: a class the device did not give (a failed read, a value outside 0 to 7)
// leaves its box empty, and Apply then sends nothing at all.
TEST_F(TrafficClassTest, AClassNotReadIsNeverSent)
{
    for (bool silentRead : {true, false}) {
        if (silentRead) {
            SilenceDevice();
            dialog->RefreshButtonClick();
            UseDevice("KWO_VOVE_L_DC");
        } else {
            Mib().Set(Class(1, 6), snmp::AsnValue::MakeInteger(8));
            dialog->RefreshButtonClick();
        }
        Forget();
        platform::ui::RunHandler([this] { dialog->ApplyButtonClick(); });
        EXPECT_TRUE(Sets().empty()) << silentRead;
        EXPECT_FALSE(AnySetOf(-1)) << silentRead;
        // A read that failed says so; a whole read that gave a class outside 0 to 7 asks for one.
        EXPECT_EQ(user.MessageTexts(), QStringList({silentRead ? "Get snmp information failed."
                                                               : "Choose a traffic class for every 802.1p priority first."}))
            << silentRead;
        EXPECT_EQ(Number(Admin(1)), 1) << silentRead;
    }
}

// A showing whose walk stopped after the first class, after a whole one: Apply stands on each of
// the eight classes. With any one of them not chosen since, nothing is sent and the read's failure
// is said; once the operator chose them all, they go.
TEST_F(TrafficClassTest, EachClassStandsOnTheShowingsRead)
{
    GiveClasses(1, 0);
    for (size_t left = 0; left <= 8; ++left) {
        SCOPED_TRACE(left);
        platform::ui::RunHandler([this] { dialog->FormShow(); });
        agent->SetFaults(read_failure::FaultsFor(read_failure::Mode::NoAnswerAfterOneRow, devicesim::ParseOid(Classes.substr(0, Classes.size() - 1))));
        ExpectSilentAgent();
        platform::ui::RunHandler([this] { dialog->FormShow(); });
        agent->SetFaults({});
        for (size_t q = 0; q < 8; ++q)
            if (q != left)
                operator_acts::Choose(*dialog->PriorityComboBoxes[q], 7 - static_cast<int>(q));
        Forget();
        platform::ui::RunHandler([this] { dialog->ApplyButtonClick(); });
        if (left < 8) {
            EXPECT_TRUE(Sets().empty()) << Sets().size() << " SETs";
            EXPECT_EQ(user.MessageTexts(), QStringList({"Get snmp information failed."}));
        } else {
            EXPECT_EQ(SetTexts(), (std::vector<std::string>{AdminText(2), FirstOf(GroupTexts(0)), FirstOf(GroupTexts(4)), AdminText(1)}));
        }
    }
}

TEST_F(TrafficClassTest, ARefusedFirstGroupEndsTheWriteWithThePortDown)
{
    ReadAndChoose();
    RefuseSets(Class(1, 2));
    dialog->ApplyButtonClick();
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{AdminText(2), FirstOf(GroupTexts(0))}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set failed!"}));
    EXPECT_EQ(Number(Admin(1)), 2);
}

TEST_F(TrafficClassTest, ARefusedSecondGroupSaysSoAndBringsThePortBack)
{
    ReadAndChoose();
    RefuseSets(Class(1, 6));
    dialog->ApplyButtonClick();
    EXPECT_EQ(LastOf(SetTexts()), AdminText(1));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set failed!"}));
    EXPECT_EQ(Number(Admin(1)), 1);
    EXPECT_EQ(Number(Class(1, 0)), 7);
}

TEST_F(TrafficClassTest, AnUnreadableAdminStatusWritesNothing)
{
    ReadAndChoose();
    Mib().Remove(Admin(1));
    dialog->ApplyButtonClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList({"Get Port AdminStatus information failed."}));
}

TEST_F(TrafficClassTest, APortThatCannotBeTakenDownIsNotWritten)
{
    ReadAndChoose();
    RefuseSets(Admin(1));
    dialog->ApplyButtonClick();
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{AdminText(2)}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set AdminStatus to 'disable' failed!"}));
    EXPECT_EQ(Number(Class(1, 0)), 0);
}

}  // namespace
