// The dialogs that read a DSL port's data channel ask the line type first: "2" means the fast
// channel, any other value the interleaved one, on every model. And the channel information
// dialog's own cases.

#include <gtest/gtest.h>

#include <functional>

#include <QComboBox>
#include <QTabWidget>

#include "dialogs/common/PortChoice.h"
#include "dialogs/performance/ChannelInformationDlg.h"
#include "dialogs/performance/ChannelPerformanceDlg.h"
#include "dialogs/performance/PhysicalLayerStatusDlg.h"
#include "tests/performance/PerformanceTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

// Fixture whose teardown installs an empty port opener before the base teardown, so an opener set
// by one test is not used by dialogs shown in the next.
class ChannelChoiceTest : public PerformanceTest {
protected:
    void TearDown() override
    {
        InstallPortOpener({});
        PerformanceTest::TearDown();
    }
};

// One case: a device model, the 0-based port opened, the line type written to the device, and the
// index texts expected for that port's line and for the channel the line type should select.
struct ChannelCase {
    const char* model;
    int port;  // 0-based
    int lineType;
    std::string line;
    std::string channel;
};

TEST_F(ChannelChoiceTest, TheLineTypeChoosesTheFastOrTheInterleavedChannel)
{
    const ChannelCase cases[] = {
        {"KWO_L_DC", 0, 2, "5", "101"},      {"KWO_L_DC", 0, 3, "5", "53"},       {"KWO_L_DC", 0, 1, "5", "53"},
        {"KWO_L_DC", 0, 4, "5", "53"},       {"KWO_VOVE_L_DC", 0, 2, "6", "102"}, {"KWO_VOVE_L_DC", 0, 5, "6", "54"},
        {"KWO_L_DC", 47, 2, "52", "148"},    {"KWO_L_DC", 47, 3, "52", "100"},
    };
    for (const ChannelCase& c : cases) {
        UseDevice(c.model);
        // The line type goes under the case's line index, which is the object every reader must
        // ask for first.
        SetInteger(AdslLineTypeOid + c.line, c.lineType);
        // The performance and layer dialogs take their port from this opener; the information
        // dialog's port is set through its combo box below.
        InstallPortOpener([&c] { return PortOpener{true, c.port}; });
        GlobalDialog<TChannelPerformanceDialog> performance{ChannelPerformanceDialog};
        GlobalDialog<TChannelInformationDialog> information{ChannelInformationDialog};
        GlobalDialog<TPhysicalLayerStatusDialog> layers{PhysicalLayerStatusDialog};
        performance->FormShow();
        information->SelectPortComboBox->setCurrentIndex(c.port);
        layers->FormShow();
        // Five page reads across the three dialogs; the log is cleared before each one so that
        // Gets() holds only that read's requests.
        const std::vector<std::function<void()>> readers = {[&] { performance->TabSheet1Show(); },
                                                            [&] { performance->TabSheet2Show(); },
                                                            [&] { information->TabSheet1Show(); },
                                                            [&] { information->TabSheet2Show(); },
                                                            [&] { layers->TabSheet3Show(); }};
        for (const auto& read : readers) {
            agent->ClearLog();
            read();
            const auto gets = Gets();
            // A read sends at least two GETs: the line type first, and later the channel request
            // whose objects are checked below.
            ASSERT_GE(gets.size(), 2u) << c.model;
            EXPECT_EQ(gets.front(), std::vector<std::string>{AdslLineTypeOid + c.line});
            // Every object of the last GET must end in the chosen channel index. For example, on
            // KWO_L_DC port 0 that is ".101" for line type 2 and ".53" for line type 3.
            for (const std::string& oid : gets.back())
                EXPECT_TRUE(oid.ends_with("." + c.channel)) << c.model << " line type " << c.lineType << ": " << oid;
        }
        // None of the five reads may have shown a message for this model.
        EXPECT_TRUE(user.MessageTexts().isEmpty()) << c.model;
    }
}

// Known status codes 0 to 2 show their names; code 7 has no name and shows "unknown".
TEST_F(ChannelChoiceTest, TheAtmStatusIsShownByName)
{
    GlobalDialog<TChannelInformationDialog> dialog{ChannelInformationDialog};
    const std::pair<int, const char*> cases[] = {
        {0, "noAtmDefect"}, {1, "noCellDelineation"}, {2, "lossOfCellDelineation"}, {7, "unknown"}};
    for (const auto& [status, text] : cases) {
        SetInteger(PrivateText(".2.13.1.1.53"), status);  // port 1 is interleaved
        dialog->TabSheet2Show();
        // Row 0, column 2 of the second grid holds the decoded status.
        EXPECT_EQ(CellText(dialog->StringGrid2, 0, 2), text);
    }
    // Row 2 shows port 1's far-end current rate from the simulator, which the status writes above
    // leave unchanged.
    EXPECT_EQ(CellText(dialog->StringGrid2, 2, 2), QString::number(devicesim::AturCurrentRate(1)));
}

// On the default device, index 30 shows as "port-31". KWO_S_DC lists 16 ports, so that index no
// longer exists and the dialog falls back to "port-1".
TEST_F(ChannelChoiceTest, ChannelInformationKeepsThePortItsOpenerChoseWhileTheDeviceHasIt)
{
    GlobalDialog<TChannelInformationDialog> dialog{ChannelInformationDialog};
    dialog->SelectPortComboBox->setCurrentIndex(30);
    dialog->FormShow();
    EXPECT_EQ(dialog->SelectPortComboBox->currentText(), "port-31");
    UseDevice("KWO_S_DC");
    dialog->FormShow();
    EXPECT_EQ(dialog->SelectPortComboBox->count(), 16);
    EXPECT_EQ(dialog->SelectPortComboBox->currentText(), "port-1");
}

}  // namespace

namespace {

// Setting the tab index, rather than calling a Show handler, must itself trigger the page's read.
// The object count of the last GET tells which page was read.
TEST_F(ChannelChoiceTest, SwitchingToAPageReadsThatPage)
{
    GlobalDialog<TChannelPerformanceDialog> performance{ChannelPerformanceDialog};
    GlobalDialog<TChannelInformationDialog> information{ChannelInformationDialog};
    GlobalDialog<TPhysicalLayerStatusDialog> layers{PhysicalLayerStatusDialog};
    struct PageCase {
        QWidget* form;
        int page;
        size_t objects;  // of the page's last request
    };
    // Pages are 0-based tab indexes. The object counts are 29 for the performance page, 4 for the
    // information page and 14 for the layer page.
    const PageCase cases[] = {{performance.get(), 1, 29}, {information.get(), 1, 4}, {layers.get(), 2, 14}};
    for (const PageCase& c : cases) {
        agent->ClearLog();
        Find<QTabWidget>(*c.form, "PageControl1")->setCurrentIndex(c.page);
        const auto gets = Gets();
        ASSERT_FALSE(gets.empty()) << c.form->objectName().toStdString();
        EXPECT_EQ(gets.back().size(), c.objects) << c.form->objectName().toStdString();
    }
}

}  // namespace
