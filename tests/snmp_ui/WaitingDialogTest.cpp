// The waiting dialog and the never-shown helper form.

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>

#include "snmp/ui/GlobalFunctionDlg.h"
#include "snmp/ui/WaitingDlg.h"
#include "tests/platform_ui/DialogTestHarness.h"

namespace {

// The fixture points the global WaitingDialog at its own member dialog, so the free functions
// OpenWaitingDialog, SetWaitingProgress and CloseWaitingDialog all act on it.
class WaitingDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        WaitingDialog = &dialog;
    }
    void TearDown() override
    {
        // The global is cleared before the harness tears down, so it never points at a dialog that
        // is about to be destroyed.
        WaitingDialog = nullptr;
        DialogTest::TearDown();
    }

    TWaitingDialog dialog;
};

TEST_F(WaitingDialogTest, ShowsItsFixedTextAndAProgressBarFrom0To100)
{
    EXPECT_EQ(dialog.windowTitle(), "Waiting Dialog");
    EXPECT_EQ(dialog.objectName(), "WaitingDialog");
    EXPECT_EQ(dialog.size(), QSize(738, 83));
    EXPECT_FALSE(dialog.isModal());
    EXPECT_FALSE(dialog.isVisible());
    auto* label = Find<QLabel>(dialog, "Label111");
    auto* bar = Find<QProgressBar>(dialog, "ProgressBar");
    ASSERT_TRUE(label && bar);
    EXPECT_EQ(label->text(), "Processing......Please waiting.");
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(label->pos(), QPoint(16, 16));
    EXPECT_EQ(bar->geometry(), QRect(8, 48, 721, 16));
    // Showing the dialog must not move its contents: the positions checked before opening are
    // checked again while it is open.
    OpenWaitingDialog();
    EXPECT_EQ(label->pos(), QPoint(16, 16));
    EXPECT_EQ(bar->geometry(), QRect(8, 48, 721, 16));
    CloseWaitingDialog();
}

TEST_F(WaitingDialogTest, EachUseStartsAgainAt0)
{
    OpenWaitingDialog();
    EXPECT_TRUE(dialog.isVisible());
    SetWaitingProgress(100);
    CloseWaitingDialog();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.ProgressBar->value(), 100);  // the dialog itself never resets it

    // The bar was left at 100 by the first use, so the 0 seen here comes from OpenWaitingDialog
    // and not from the dialog.
    OpenWaitingDialog();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ProgressBar->value(), 0);
    CloseWaitingDialog();
}

TEST_F(WaitingDialogTest, WithoutTheDialogTheCallsDoNothing)
{
    // With the global null, all three calls must return without touching the fixture's dialog,
    // which stays hidden.
    WaitingDialog = nullptr;
    OpenWaitingDialog();
    SetWaitingProgress(50);
    CloseWaitingDialog();
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(WaitingDialogTest, TheHelperFormForwardsToTheSharedHelpers)
{
    TGlobalFunctionDialog form;
    EXPECT_EQ(form.windowTitle(), "Global Function Dialog");
    EXPECT_EQ(form.objectName(), "GlobalFunctionDialog");
    // The form has no child widgets; only its forwarding methods are used.
    EXPECT_TRUE(form.children().isEmpty());
    // Worked example: port "3", VPI "8" and VCI "35" make "Port3(8/35)", and the three parsers
    // recover each part from that text.
    const std::string label = form.MakePvcLabel("3", "8", "35");
    EXPECT_EQ(label, "Port3(8/35)");
    EXPECT_EQ(form.PvcLabelPort(label), "3");
    EXPECT_EQ(form.PvcLabelVpi(label), "8");
    EXPECT_EQ(form.PvcLabelVci(label), "35");
    EXPECT_TRUE(form.IsMulticastAddress("239.255.255.255"));
    EXPECT_FALSE(form.IsMulticastAddress("223.1.1.1"));
}

}  // namespace
