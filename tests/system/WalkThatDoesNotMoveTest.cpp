// A dialog that walks device tables while it shows, against a device whose walk repeats an
// answer or goes back: the dialog lists each row once and the window does not hang.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <QComboBox>

#include "dialogs/system/LoadConfigurationDlg.h"
#include "tests/snmp/BrokenWalk.h"
#include "tests/system/SystemDialogTest.h"
#include "tools/devicesim/ConfigTables.h"

namespace {

class WalkThatDoesNotMoveTest : public SystemDialogTest {
protected:
    void TearDown() override
    {
        dialog.reset();
        SystemDialogTest::TearDown();
    }

    std::unique_ptr<TLoadConfigurationDialog> dialog = std::make_unique<TLoadConfigurationDialog>();
};

TEST_F(WalkThatDoesNotMoveTest, LoadConfigurationReadsEachUserOnce)
{
    using devicesim::Cell;
    const snmp::Oid userEntry = Private(".7.1.1");
    agent->Mib().Set(Cell(userEntry, 2, {'o', 'p'}), snmp::AsnValue::MakeOctets("secret"));
    agent->Mib().Set(Cell(userEntry, 3, {'o', 'p'}), snmp::AsnValue::MakeInteger(1));
    // The device's users in its order, by their rows in the first column the dialog walks.
    std::vector<snmp::Oid> rows;
    for (const auto& object : agent->Mib().Subtree(Cell(userEntry, 2, {})))
        rows.push_back(object.name);
    ASSERT_GE(rows.size(), 2u);

    const struct {
        const char* name;
        snmp::Oid asked;
        snmp::Oid answer;
    } cases[] = {
        {"repeats the first user", rows[0], rows[0]},
        {"goes back from the second user to the first", rows[1], rows[0]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BreakWalk(*agent, c.asked, c.answer);
        dialog->FormShow();
        EXPECT_EQ(dialog->UserRecords.size(), c.asked == c.answer ? 1u : 2u);
    }
}

}  // namespace
