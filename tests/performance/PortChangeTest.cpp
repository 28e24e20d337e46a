// Choosing another port whose reading fails: the failure is said, and the values of the port
// shown before are gone rather than standing under the newly chosen port.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QComboBox>
#include <QTableWidget>

#include "dialogs/performance/ChannelInformationDlg.h"
#include "dialogs/performance/ChannelPerformanceDlg.h"
#include "dialogs/performance/LinePerformanceDlg.h"
#include "dialogs/performance/LineStatusDlg.h"
#include "dialogs/performance/PhysicalLayerStatusDlg.h"
#include "tests/performance/PerformanceTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

// A case names a dialog, how to make and show it, and the object names of its port combo and grid.
// It also gives the handler to run after the index change, a cell that holds a value once shown,
// and the message expected when the new port's read fails.
struct PortCase {
    const char* name;
    std::function<std::shared_ptr<QWidget>()> open;  // made and shown
    const char* portList;
    std::function<void(QWidget&)> portChosen;
    const char* grid;
    int row;
    int column;
    QString failure;
};

// Lets the test framework print a case by its name instead of its raw bytes.
void PrintTo(const PortCase& c, std::ostream* out) { *out << c.name; }

template <typename Dialog>
std::shared_ptr<QWidget> Shown(Dialog*& global)
{
    // The GlobalDialog is owned by the shared pointer. The returned aliasing pointer points at the
    // dialog widget yet keeps the GlobalDialog alive for as long as the case's form is held.
    auto dialog = std::make_shared<GlobalDialog<Dialog>>(global);
    (*dialog)->FormShow();
    return std::shared_ptr<QWidget>(dialog, dialog->get());
}

template <typename Dialog>
std::function<void(QWidget&)> Handler(void (Dialog::*handler)())
{
    // The form is cast to Dialog, so the widget passed must be that dialog type; each case pairs
    // it with Shown of the same type.
    return [handler](QWidget& form) { (static_cast<Dialog&>(form).*handler)(); };
}

// The three channel dialogs report a failed line type read, since that is their first request for
// the new port.
const PortCase Cases[] = {
    {"LineStatus", [] { return Shown(LineStatusDialog); }, "LineStatusComboBox",
     Handler(&TLineStatusDialog::LineStatusComboBoxChange), "LineStatusStringGrid", 2, 1, "Get Line Status failed"},
    {"LayerInformation", [] { return Shown(PhysicalLayerStatusDialog); }, "SelectPortComboBox",
     Handler(&TPhysicalLayerStatusDialog::SelectPortComboBoxChange), "StringGrid1", 0, 2, "Get physical information failed!"},
    {"LinePerformanceNearEnd", [] { return Shown(LinePerformanceDialog); }, "SelectPortComboBox",
     Handler(&TLinePerformanceDialog::SelectPortComboBoxChange), "StringGrid1", 6, 3, "Get ATUC performance information failed"},
    {"LinePerformanceFarEnd", [] { return Shown(LinePerformanceDialog); }, "SelectPortComboBox2",
     Handler(&TLinePerformanceDialog::SelectPortComboBox2Change), "StringGrid2", 6, 3, "Get ATUR performance information failed"},
    {"ChannelPerformanceNearEnd", [] { return Shown(ChannelPerformanceDialog); }, "SelectPortComboBox",
     Handler(&TChannelPerformanceDialog::SelectPortComboBoxChange), "StringGrid1", 5, 2, "Get line type failed!"},
    {"ChannelPerformanceFarEnd", [] { return Shown(ChannelPerformanceDialog); }, "SelectPortComboBox2",
     Handler(&TChannelPerformanceDialog::SelectPortComboBox2Change), "StringGrid2", 5, 2, "Get line type failed!"},
    {"ChannelInformation", [] { return Shown(ChannelInformationDialog); }, "SelectPortComboBox",
     Handler(&TChannelInformationDialog::SelectPortComboBoxChange), "StringGrid1", 2, 2, "Get line type failed!"},
};

class PortChangeTest : public PerformanceTest, public ::testing::WithParamInterface<PortCase> {};

TEST_P(PortChangeTest, AFailedReadingOfTheNewPortLeavesNoValueOfTheOldOne)
{
    const PortCase& c = GetParam();
    const auto form = c.open();
    auto* grid = Find<QTableWidget>(*form, c.grid);
    auto* ports = Find<QComboBox>(*form, c.portList);
    ASSERT_TRUE(grid != nullptr && ports != nullptr);
    // Preconditions: the chosen cell holds a value of the first port, and opening showed no
    // message.
    ASSERT_FALSE(CellText(grid, c.row, c.column).isEmpty());
    ASSERT_TRUE(user.MessageTexts().isEmpty());

    // Every request from here on answers with genErr, so the new port's read fails.
    devicesim::Faults refusing;
    refusing.errorStatus = snmp::error::GenErr;
    agent->SetFaults(refusing);
    // setCurrentIndex alone is not relied on to read; the case's handler is called explicitly
    // next.
    ports->setCurrentIndex(1);
    c.portChosen(*form);

    // Other messages may be shown too; only the case's failure text is required.
    EXPECT_TRUE(user.MessageTexts().contains(c.failure)) << user.MessageTexts().join(" | ").toStdString();
    EXPECT_EQ(CellText(grid, c.row, c.column), "");
}

// Each instance is named after its case's name.
INSTANTIATE_TEST_SUITE_P(Dialogs, PortChangeTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
