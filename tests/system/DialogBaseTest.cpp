// The dialog base: the show rule (a showing by the program reads, a window system's own
// showing of a restored dialog does not), handlers behind the guard, a combo whose handler runs
// for the operator's choice only, the port list's selection, and General Information's fields
// wide enough to read what the device holds.

#include <gtest/gtest.h>

#include <stdexcept>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QtTest/qtestspontaneevent.h>

#include "dialogs/common/DeviceDialog.h"
#include "dialogs/common/PortChoice.h"
#include "dialogs/system/SystemGeneralInfo.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ReadFills.h"
#include "tests/snmp_ui/OperatorActs.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/system/SystemDialogTest.h"

namespace {

class CountingDialog : public TDeviceDialog {
public:
    CountingDialog() : TDeviceDialog(nullptr, "CountingDialog", "Counting")
    {
        Raise = AddButton("RaiseBtn", "&Raise", [] { throw std::runtime_error("raised in a handler"); });
        List = AddCombo("ListCombo", {"a", "b"}, [this] { ++changes; });
    }
    void FormShow() override { ++shows; }
    using TDeviceDialog::showEvent;

    QPushButton* Raise;
    QComboBox* List;
    int shows = 0;
    int changes = 0;
};

// A list of names that its own pick reads again (a profile list): the read fills the list, and
// a read that fails empties it. Another list picks without reading.
const screen::FilledBy PickReads[] = {
    {.read = "names", .controls = {"NameCombo"}, .failure = "Get names failed."},
};

class PickDialog : public TDeviceDialog {
public:
    PickDialog() : TDeviceDialog(nullptr, "PickDialog", "Pick")
    {
        Names = AddCombo("NameCombo", {"a", "b"}, [this] { ReadNames(); });
        Other = AddCombo("OtherCombo", {"x", "y"}, [] {});
    }
    void FormShow() override { fills.Showing(); }
    void ReadNames()
    {
        Names->clear();
        if (!readWhole) {
            fills.Failed("names");
            return;
        }
        Names->addItems({"a", "b"});
        fills.Filled("names");
    }
    // A write of the name shown: what the operator is told, "sent" when it went on.
    QStringList Write(platform::ui::UserDialogRecorder& user)
    {
        user.Clear();
        platform::ui::RunHandler([this] {
            fills.StandOn({"NameCombo"});
            platform::ui::ShowMessage("sent");
        });
        return user.MessageTexts();
    }

    QComboBox* Names;
    QComboBox* Other;
    bool readWhole = true;
    screen::ReadFills fills{*this, PickReads};
};

class DialogBaseTest : public SystemDialogTest {};

TEST_F(DialogBaseTest, OnlyAShowingByTheProgramRunsFormShow)
{
    CountingDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.shows, 1);
    // The window system shows a restored dialog again on its own.
    QShowEvent restored;
    QSpontaneKeyEvent::setSpontaneous(&restored);
    dialog.showEvent(&restored);
    EXPECT_EQ(dialog.shows, 1);
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.shows, 2);
}

TEST_F(DialogBaseTest, AHandlerErrorIsShownAndAComboChangedByTheProgramRunsNoHandler)
{
    CountingDialog dialog;
    dialog.Raise->click();
    EXPECT_EQ(user.MessageTexts(), QStringList({"raised in a handler"}));
    dialog.List->setCurrentIndex(1);
    EXPECT_EQ(dialog.changes, 0);
    emit dialog.List->activated(0);
    EXPECT_EQ(dialog.changes, 1);
}

TEST_F(DialogBaseTest, ThePortListSelectsThePoppedUpPortOrTheFirst)
{
    QComboBox ports;
    struct Case {
        PortOpener opener;
        int portCount;
        int selected;
    };
    const Case cases[] = {{{false, 5}, 24, 0}, {{true, 5}, 24, 5}, {{true, 30}, 24, 0}};
    for (const Case& c : cases) {
        InstallPortOpener([&c] { return c.opener; });
        RefillPortList(ports, c.portCount);
        EXPECT_EQ(ports.count(), c.portCount);
        EXPECT_EQ(ports.itemText(c.portCount - 1), QString("port-%1").arg(c.portCount));
        EXPECT_EQ(ports.currentIndex(), c.selected);
    }
    ports.setCurrentIndex(7);
    RefillPortList(ports, 48, PortSelection::KeepSelected);
    EXPECT_EQ(ports.currentIndex(), 7);
    InstallPortOpener({});
}

TEST_F(DialogBaseTest, GeneralInformationFieldsShowWhatTheDeviceHoldsWhole)
{
    GlobalDialog<TSystemGeneralInfoDlg> dialog(SystemGeneralInfoDlg);
    agent->Mib().Set(devicesim::ParseOid(".1.3.6.1.2.1.1.4.0"), snmp::AsnValue::MakeOctets("Network Operations Centre, +41 44 555 01 23, noc@example.net"));
    dialog->RefreshBtnClick();
    dialog->show();
    dialog->adjustSize();
    for (QLineEdit* field : {dialog->SystemGeneralInfo1, dialog->SystemGeneralInfo2, dialog->SystemGeneralInfo3}) {
        const int needed = QFontMetrics(field->font()).horizontalAdvance(field->text());
        EXPECT_GE(field->contentsRect().width() - field->textMargins().left() - field->textMargins().right(), needed)
            << field->objectName().toStdString() << ": " << field->text().toStdString();
    }
}

}  // namespace

namespace {

// The operator's pick comes before the handler it runs, though the list's other watchers hear of
// it after: a list that the pick's own read emptied is no choice of the operator's.
TEST_F(DialogBaseTest, APickIsNoChoiceOfWhatItsOwnHandlerLeft)
{
    PickDialog dialog;
    dialog.show();
    platform::ui::RunHandler([&] { dialog.ReadNames(); });
    ASSERT_EQ(dialog.Write(user), QStringList{"sent"});

    dialog.readWhole = false;
    operator_acts::Choose(*dialog.Names, 1);
    EXPECT_EQ(dialog.Write(user), QStringList{"Get names failed."});
    // A pick in another list changes nothing of it.
    operator_acts::Choose(*dialog.Other, 1);
    EXPECT_EQ(dialog.Write(user), QStringList{"Get names failed."});

    // A whole read of a pick fills it; a choice of the operator's that runs no read of it is
    // theirs.
    dialog.readWhole = true;
    operator_acts::Choose(*dialog.Names, 0);
    EXPECT_EQ(dialog.Write(user), QStringList{"sent"});
    platform::ui::RunHandler([&] {
        dialog.readWhole = false;
        dialog.ReadNames();
    });
    ASSERT_EQ(dialog.Write(user), QStringList{"Get names failed."});
    dialog.Names->addItems({"c"});
    dialog.Names->setCurrentIndex(0);
    EXPECT_EQ(dialog.Write(user), QStringList{"sent"});
}

}  // namespace
