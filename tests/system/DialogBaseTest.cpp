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
