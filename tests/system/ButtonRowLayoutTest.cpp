// The frame the system dialogs share: their content above a right-hand row of buttons whose
// exit button, and only it, rejects the dialog.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "dialogs/system/AddCommunityDlg.h"
#include "dialogs/system/AddSNTPServerIPDlg.h"
#include "dialogs/system/AddUserDlg.h"
#include "dialogs/common/ButtonRowLayout.h"
#include "dialogs/system/CommitDlg.h"
#include "dialogs/system/RebootDlg.h"
#include "dialogs/system/RemoteDSLAMDlg.h"
#include "dialogs/system/RestoreFactoryConfigurationDlg.h"
#include "dialogs/system/SNMPCommunityConfigurationDlg.h"
#include "dialogs/system/SNMPHostConfigurationDlg.h"
#include "dialogs/system/SNMPTrapConfigurationDlg.h"
#include "dialogs/system/SystemGeneralInfo.h"
#include "dialogs/system/SystemSizeInfoDlg.h"
#include "dialogs/system/SystemStatisticsInfoDlg.h"
#include "dialogs/system/TempThresholdDlg.h"
#include "dialogs/system/UserPasswordDlg.h"
#include "dialogs/system/VLANModeConfigurationDlg.h"
#include "tests/platform_ui/DialogTestHarness.h"

namespace {

class ButtonRowLayoutTest : public DialogTest {};

// LayOutAboveButtons installs a vertical box on the dialog. The box holds the content, then a
// horizontal row made of a leading spacer, the buttons in the order given, and the exit button
// last.
TEST_F(ButtonRowLayoutTest, ContentStandsAboveTheButtonsWhichKeepTheirOrderAtTheRight)
{
    QDialog dialog;
    auto* fields = new QFormLayout;
    fields->addRow(new QLabel("Field"));
    auto* first = new QPushButton("First", &dialog);
    auto* second = new QPushButton("Second", &dialog);
    auto* exit = new QPushButton("Exit", &dialog);

    QVBoxLayout* layout = LayOutAboveButtons(dialog, fields, {first, second}, exit);

    // The returned box is the one set on the dialog, with exactly two items.
    ASSERT_EQ(dialog.layout(), layout);
    ASSERT_EQ(layout->count(), 2);
    EXPECT_EQ(layout->itemAt(0)->layout(), fields);
    auto* row = qobject_cast<QHBoxLayout*>(layout->itemAt(1)->layout());
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->count(), 4);
    // The leading spacer is what pushes the buttons to the right-hand side.
    EXPECT_NE(row->itemAt(0)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(1)->widget(), first);
    EXPECT_EQ(row->itemAt(2)->widget(), second);
    EXPECT_EQ(row->itemAt(3)->widget(), exit);
}

// A widget passed as the content is added as a widget item and is reparented to the dialog.
TEST_F(ButtonRowLayoutTest, AWidgetAsTheContentAlsoStandsAboveTheButtons)
{
    QDialog dialog;
    auto* grid = new QLabel("Grid");
    auto* exit = new QPushButton("Exit", &dialog);

    QVBoxLayout* layout = LayOutAboveButtons(dialog, grid, {}, exit);

    ASSERT_EQ(layout->count(), 2);
    EXPECT_EQ(layout->itemAt(0)->widget(), grid);
    EXPECT_EQ(grid->parentWidget(), &dialog);
    ASSERT_NE(layout->itemAt(1)->layout(), nullptr);
    // With no other buttons, the row holds only the spacer and exit, so exit sits at index 1.
    EXPECT_EQ(layout->itemAt(1)->layout()->indexOf(exit), 1);
}

// A click on a non-exit button must emit no rejected signal, and a click on exit must emit it
// exactly once.
TEST_F(ButtonRowLayoutTest, OnlyTheExitButtonRejects)
{
    QDialog dialog;
    auto* other = new QPushButton("Other", &dialog);
    auto* exit = new QPushButton("Exit", &dialog);
    // An empty vertical layout serves as the content; only the buttons matter here.
    LayOutAboveButtons(dialog, new QVBoxLayout, {other}, exit);
    QSignalSpy rejected(&dialog, &QDialog::rejected);

    other->click();
    EXPECT_EQ(rejected.count(), 0);
    exit->click();
    EXPECT_EQ(rejected.count(), 1);
}

// Each dialog built on the shared frames still closes by its exit button; none of these
// constructors talks to a device.
TEST_F(ButtonRowLayoutTest, EveryDialogOnTheSharedFramesClosesByItsExitButton)
{
    // The factories build each dialog only when it is reached, so each dialog is destroyed before
    // the next one is built.
    const std::function<std::unique_ptr<QDialog>()> dialogs[] = {
        [] { return std::make_unique<TAddCommunityDialog>(); },
        [] { return std::make_unique<TAddSNTPServerIPDialog>(); },
        [] { return std::make_unique<TAddUserDialog>(); },
        [] { return std::make_unique<TCommitDialog>(); },
        [] { return std::make_unique<TRebootDialog>(); },
        [] { return std::make_unique<TRemoteDSLAMDialog>(); },
        [] { return std::make_unique<TRestoreFactoryConfigurationDialog>(); },
        [] { return std::make_unique<TSNMPCommunityConfigurationDialog>(); },
        [] { return std::make_unique<TSNMPHostConfigurationDialog>(); },
        [] { return std::make_unique<TSNMPTrapConfigurationDialog>(); },
        [] { return std::make_unique<TSystemGeneralInfoDlg>(); },
        [] { return std::make_unique<TSystemSizeInfoDialog>(); },
        [] { return std::make_unique<TSystemStatisticsInfoDialog>(); },
        [] { return std::make_unique<TTempThresholdDialog>(); },
        [] { return std::make_unique<TUserPasswordDialog>(); },
        [] { return std::make_unique<TVLANModeConfigurationDialog>(); },
    };
    for (const auto& make : dialogs) {
        const std::unique_ptr<QDialog> dialog = make();
        SCOPED_TRACE(dialog->objectName().toStdString());
        // Every dialog's exit button is found by the object name CancelBtn and must be captioned
        // "&Exit", where the & marks its keyboard mnemonic.
        auto* exit = Find<QPushButton>(*dialog, "CancelBtn");
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->text(), "&Exit");
        QSignalSpy rejected(dialog.get(), &QDialog::rejected);
        exit->click();
        EXPECT_EQ(rejected.count(), 1);
        // Neither construction nor closing may show any message.
        EXPECT_TRUE(user.MessageTexts().isEmpty());
    }
}

}  // namespace
