// The road of a hand-built form's reads and writes: a write sends no control that no read
// filled since the showing, unless the operator set it since, whatever value they chose.

#include <gtest/gtest.h>

#include <functional>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include "platform/ui/HandlerGuard.h"
#include "snmp/ui/ReadFills.h"
#include "tests/snmp_ui/DeviceDialogTest.h"

namespace {

const screen::FilledBy Reads[] = {
    {.read = "device", .controls = {"Status"}, .failure = "Get status failed!"},
    {.read = "uplink", .controls = {"Mode", "Limit"}, .failure = "Get uplink failed!"},
    {.read = "switch", .controls = {"On"}, .failure = "Get switch failed!", .partners = {"Off"}},
};

class ReadFillsTest : public DeviceDialogTest {
protected:
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        // Made before the controls, as a form's member is.
        fills = std::make_unique<screen::ReadFills>(form, Reads);
        for (const char* name : {"Status", "Mode"}) {
            auto* combo = new QComboBox(&form);
            combo->setObjectName(name);
            combo->addItems({"enable", "disable"});
        }
        (new QLineEdit(&form))->setObjectName("Limit");
        (new QRadioButton(&form))->setObjectName("On");
        (new QRadioButton(&form))->setObjectName("Off");
        platform::ui::RunHandler([&] { fills->Showing(); });
    }

    // A write of `controls` as the program runs it: what the operator is told, "sent" when it
    // went on to its SET.
    QStringList Write(std::initializer_list<const char*> controls)
    {
        user.Clear();
        platform::ui::RunHandler([&] {
            fills->StandOn(controls);
            platform::ui::ShowMessage("sent");
        });
        return user.MessageTexts();
    }

    // The operator picks item `item` in the window: the pick itself, also of the item shown.
    void Choose(const char* name, int item)
    {
        auto& combo = *form.findChild<QComboBox*>(name);
        combo.setCurrentIndex(item);
        emit combo.activated(item);
    }

    QWidget form;
    std::unique_ptr<screen::ReadFills> fills;
};

TEST_F(ReadFillsTest, AWriteSendsOnlyWhatAReadFilledOrTheOperatorSet)
{
    const QStringList sent{"sent"};
    // Nothing read since the showing: each read's own failure.
    EXPECT_EQ(Write({"Status"}), QStringList{"Get status failed!"});
    EXPECT_EQ(Write({"Mode", "Limit"}), QStringList{"Get uplink failed!"});

    platform::ui::RunHandler([&] { fills->Filled("device"); });
    EXPECT_EQ(Write({"Status"}), sent);

    // The uplink read fails with the text the form showed; the switch read, made after it, is
    // not made: its write ends with the failure said.
    platform::ui::RunHandler([&] { fills->Failed("uplink", "Get ethernet port-2 failed!"); });
    EXPECT_EQ(Write({"Mode"}), QStringList{"Get ethernet port-2 failed!"});
    EXPECT_EQ(Write({"On"}), QStringList{"Get ethernet port-2 failed!"});
    EXPECT_EQ(Write({"Status"}), sent);

    // A read that filled its controls once and then failed leaves another row's values.
    platform::ui::RunHandler([&] { fills->Filled("uplink"); });
    EXPECT_EQ(Write({"Mode", "Limit"}), sent);
    platform::ui::RunHandler([&] { fills->Failed("uplink"); });
    EXPECT_EQ(Write({"Mode", "Limit"}), QStringList{"Get uplink failed!"});

    // The next showing forgets every read of the one before.
    platform::ui::RunHandler([&] { fills->Showing(); });
    EXPECT_EQ(Write({"Status"}), QStringList{"Get status failed!"});
}

// A read not made at this showing says this showing's failure, not what the same read said at
// the one before.
TEST_F(ReadFillsTest, AReadNotMadeSaysThisShowingsFailure)
{
    platform::ui::RunHandler([&] { fills->Failed("uplink", "Get ethernet port-2 failed!"); });
    platform::ui::RunHandler([&] {
        fills->Showing();
        fills->Failed("device");
    });
    EXPECT_EQ(Write({"Mode", "Limit"}), QStringList{"Get status failed!"});
}

TEST_F(ReadFillsTest, TheOperatorsOwnChoiceGoesWhateverItsValue)
{
    platform::ui::RunHandler([&] { fills->Failed("uplink"); });
    // The item the failed read left, chosen again, and a typed text equal to what was shown.
    Choose("Mode", 0);
    EXPECT_EQ(Write({"Mode", "Limit"}), QStringList{"Get uplink failed!"});
    auto& limit = *form.findChild<QLineEdit*>("Limit");
    limit.clear();
    limit.setText("");
    limit.setText("0");
    limit.setText("");
    EXPECT_EQ(Write({"Mode", "Limit"}), QStringList{"sent"});

    // A radio pair is one value: the other button chosen sets it.
    EXPECT_EQ(Write({"On"}), QStringList{"Get uplink failed!"});
    form.findChild<QRadioButton*>("Off")->click();
    EXPECT_EQ(Write({"On"}), QStringList{"sent"});

    // A new failure of the read takes the operator's earlier choice back.
    platform::ui::RunHandler([&] { fills->Failed("uplink"); });
    EXPECT_EQ(Write({"Mode"}), QStringList{"Get uplink failed!"});
}

// The program's own changes in the handler whose read failed (items filled again, the first
// chosen) are no choice of the operator's.
TEST_F(ReadFillsTest, TheFailingHandlersOwnChangesAreNoChoice)
{
    platform::ui::RunHandler([&] {
        fills->Failed("device");
        auto& status = *form.findChild<QComboBox*>("Status");
        status.clear();
        status.addItems({"enable", "disable"});
        status.setCurrentIndex(0);
    });
    EXPECT_EQ(Write({"Status"}), QStringList{"Get status failed!"});
    Choose("Status", 0);
    EXPECT_EQ(Write({"Status"}), QStringList{"sent"});
}

// A number a failed read left says that read's failure; one the operator typed since, or in a
// control no read fills, raises its conversion error; a read's own number converts.
TEST_F(ReadFillsTest, ANumberAFailedReadLeftSaysThatFailure)
{
    auto& limit = *form.findChild<QLineEdit*>("Limit");
    auto& other = *new QLineEdit(&form);
    other.setObjectName("Other");
    const auto number = [&](const QLineEdit& edit) {
        user.Clear();
        platform::ui::RunHandler([&] { platform::ui::ShowMessage(QString::number(fills->Number(edit))); });
        return user.MessageTexts();
    };
    platform::ui::RunHandler([&] { fills->Failed("uplink"); });
    EXPECT_EQ(number(limit), QStringList{"Get uplink failed!"});
    limit.setText("x");
    EXPECT_EQ(number(limit), QStringList{"'x' is not a valid integer value"});
    EXPECT_EQ(number(other), QStringList{"'' is not a valid integer value"});
    platform::ui::RunHandler([&] { fills->Filled("uplink"); });
    limit.setText("12");
    EXPECT_EQ(number(limit), QStringList{"12"});
}

}  // namespace
