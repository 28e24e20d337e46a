// The filter handlers that write from a list read before them (which rows to destroy, which to
// leave), against a read that failed four ways (no answer at the first step, a genErr there, no answer after one row, "Connection lost!"
// and then no answer, while the device still answers the SETs): nothing is written and the
// read's failure is told. The same handlers after a whole read still write.

#include <functional>
#include <string>

#include <QComboBox>
#include <QTreeWidget>

#include "dialogs/filter/InterfaceMappingToRuleDlg.h"
#include "platform/ui/HandlerGuard.h"
#include "snmp/SharedOids.h"
#include "tests/ElementOf.h"
#include "tests/filter/FilterDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/ReadFailureModes.h"
#include "tools/devicesim/FaultInjection.h"

namespace {

enum class Mode { Whole, NoAnswerAtFirstStep, GenErrAtFirstStep, NoAnswerAfterOneRow, ConnectionLost };

const char* const ReadFailed = "Get snmp information failed.";

struct Case {
    const char* name;
    const char* table;  // private suffix of the entry the read walks
    // The read before the write, and the write; both run as the program runs a handler.
    std::function<void()> read;
    std::function<void()> write;
    // Where "Connection lost!" stops the read before its walk, the rows of the whole read before
    // it stay listed and the write goes on from them.
    bool writesFromEarlierListAfterLostCheck = false;
    // What the write tells after a whole read.
    QStringList done;
};

const char* const CaseNames[] = {"MappingApply"};
const char* const ModeNames[] = {"Whole", "NoAnswerAtFirstStep", "GenErrAtFirstStep", "NoAnswerAfterOneRow",
                                 "ConnectionLostThenNoAnswer"};

class FailedReadWriteTest : public FilterDialogTest, public ::testing::WithParamInterface<std::tuple<int, Mode>> {
protected:
    void SetUp() override
    {
        FilterDialogTest::SetUp();
        devicesim::AddFilterRule(Mib(), {.id = 5, .description = "five"});
        devicesim::AddRuleMapping(Mib(), 1, 5);
        devicesim::AddRuleMapping(Mib(), 4294967294u, 5);  // all EOA
    }

    devicesim::Faults FaultsFor(Mode mode, const snmp::Oid& entry)
    {
        // The four failed reads as every area's test makes them; Whole is the device as it is.
        constexpr read_failure::Mode Shared[] = {read_failure::Mode::NoAnswerAtFirstStep, read_failure::Mode::GenErrAtFirstStep,
                                                 read_failure::Mode::NoAnswerAfterOneRow,
                                                 read_failure::Mode::ConnectionLostThenNoAnswer};
        return mode == Mode::Whole ? devicesim::Faults{} : read_failure::FaultsFor(Shared[static_cast<int>(mode) - 1], entry);
    }

    std::vector<Case> Cases();

    GlobalDialog<TInterfaceMappingToRuleDialog> mapping{InterfaceMappingToRuleDialog};
};

std::vector<Case> FailedReadWriteTest::Cases()
{
    const auto pickRule5 = [this] {
        mapping->FormShow();
        mapping->MappingInterfaceComboBox->setCurrentIndex(mapping->MappingInterfaceComboBox->findText("Rule-5"));
        mapping->MappingInterfaceComboBoxChange();
    };
    return {
        // Apply writes every row and group: unread ones would be destroyed.
        {"mapping Apply", ".10.10.1", pickRule5, [this] { mapping->ApplyBtnClick(); }, false, {"Modify success"}},
    };
}

TEST_P(FailedReadWriteTest, NothingIsWrittenFromAReadThatFailed)
{
    const auto [index, mode] = GetParam();
    const std::vector<Case> cases = Cases();
    ASSERT_LT(static_cast<size_t>(index), cases.size());
    const Case& c = cases[static_cast<size_t>(index)];
    // The list as the operator saw it before, whole; then read again, as the mode fails it.
    platform::ui::RunHandler(c.read);
    ASSERT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join(" | ").toStdString();
    agent->SetFaults(FaultsFor(mode, Private(c.table)));
    if (mode != Mode::Whole)
        ExpectSilentAgent();
    platform::ui::RunHandler(c.read);
    Forget();
    user.ScriptAnswer(platform::ui::Answer::Yes);

    platform::ui::RunHandler(c.write);

    const bool lost = mode == Mode::ConnectionLost;
    QStringList told = user.MessageTexts();
    if (lost) {
        EXPECT_EQ(FirstOf(told), "Connection lost!");
        told.removeAll("Connection lost!");  // the refresh after a write checks again
    }
    if (mode == Mode::Whole || (lost && c.writesFromEarlierListAfterLostCheck)) {
        EXPECT_FALSE(Sets().empty());
        EXPECT_EQ(told, c.done);
    } else {
        EXPECT_EQ(SetTexts(), std::vector<std::string>{});
        EXPECT_EQ(told, QStringList{ReadFailed});
    }
}

INSTANTIATE_TEST_SUITE_P(Reads, FailedReadWriteTest,
                         ::testing::Combine(::testing::Range(0, 1),
                                            ::testing::Values(Mode::Whole, Mode::NoAnswerAtFirstStep,
                                                              Mode::GenErrAtFirstStep, Mode::NoAnswerAfterOneRow,
                                                              Mode::ConnectionLost)),
                         [](const auto& info) {
                             return std::string(CaseNames[std::get<0>(info.param)]) + "_" +
                                    ModeNames[static_cast<int>(std::get<1>(info.param))];
                         });

}  // namespace
