// Every push button of every form of the start-up list, found by its objectName, reaches the
// handler of its name: the program made as start-up makes it against the simulated device, and
// for each button the form made afresh with a fresh device twice, once to click the button and
// once to run the handler by its name (tests/snmp_ui/ButtonProbe.h), on whichever tab holds it.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <map>

#include "ProgramFixture.h"
#include "app/FormList.h"
#include "mainwindow/PollingLedThreadUnit.h"
#include "mainwindow/VEQEMSUnit.h"
#include "platform/snmp/SnmpMgr.h"
#include "platform/ui/ProgramTimer.h"
#include "snmp/PortIndex.h"
#include "tests/snmp_ui/ButtonProbe.h"

namespace {

// The one line of state that gives a handler something to act on in a form opened without a
// case of its own, by form: a chosen row, a list with rows, text in the console, a typed name.
const std::map<QString, std::function<void(QWidget&)>> Prepared = {
    {"VLANSetConfigurationDialog",
     [](QWidget& form) {
         // A port chosen among the non-members (a form opened on no VLAN lists none).
         auto* ports = form.findChild<QTreeWidget*>("VLANSetListView1");
         ASSERT_NE(ports, nullptr);
         (new QTreeWidgetItem(ports, QStringList{"port-1", "X"}))->setSelected(true);
     }},
    {"MVRVLANViewDialog",
     [](QWidget& form) {
         auto* members = form.findChild<QTreeWidget*>("MVRVLANViewListView");
         ASSERT_NE(members, nullptr);
         new QTreeWidgetItem(members, QStringList{"1(0/35)", "Member"});
     }},
    {"LoadConfigurationDialog",
     [](QWidget& form) {
         auto* console = form.findChild<QPlainTextEdit*>("ConsoleMemo");
         ASSERT_NE(console, nullptr);
         console->setPlainText("login:");
     }},
    {"AddScheduleProfileDialog",
     [](QWidget& form) {
         auto* name = form.findChild<QLineEdit*>("ProfileName");
         ASSERT_NE(name, nullptr);
         name->setText("night");
     }},
};

class ButtonWiringTest : public ProgramTest {
protected:
    // Form `entry` of the start-up list made afresh against a fresh device, and shown as its
    // menu item shows it.
    QWidget& Fresh(const FormCreation& entry)
    {
        const QString name = QString::fromLatin1(entry.className + 1);
        if (QWidget* old = form->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) {
            old->hide();
            entry.forget();
            delete old;
        }
        const std::string model = devices[0]->Model();
        const std::string address = devices[0]->Address();
        // The main window's polls belong to no form: stopped, with a pass under way let finish,
        // so that none joins the requests of a click or a handler (a program sleep moves the
        // clock their timers run on, by how long the machine took).
        form->PollingThreadTimer->stop();
        form->PollingLedThreadTimer->stop();
        EXPECT_TRUE(WaitForPollerPass());
        EXPECT_TRUE(WaitFor([this] { return form->LedThread()->Suspended(); }));
        // A port of its own: the one the last device let go may be anyone's by now.
        devices[0].reset();
        devices[0] = std::make_unique<devicesim::Agent>(model, address);
        port = devices[0]->Port();
        snmp::SetAgentPort(port);
        entry.create();
        QWidget* made = form->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        EXPECT_NE(made, nullptr) << entry.className;
        made->show();
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
        if (auto prepare = Prepared.find(name); prepare != Prepared.end())
            prepare->second(*made);
        return *made;
    }
};

TEST_F(ButtonWiringTest, EveryButtonOfEveryFormReachesTheHandlerOfItsName)
{
    // A three-uplink model: every form has its device.
    StartProgram("KWO_VOVE_L_DC");
    SelectedPort = 3;
    const auto& forms = FormCreationOrder();
    QStringList unchecked;
    for (size_t i = 1; i < forms.size(); ++i) {
        SCOPED_TRACE(forms[i].className);
        const QString name = QString::fromLatin1(forms[i].className + 1);
        QWidget* shown = form->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        ASSERT_NE(shown, nullptr);
        bool named = false;
        for (const QPushButton* button : shown->findChildren<QPushButton*>())
            named = named || !button->objectName().isEmpty();
        if (!named)
            continue;
        ButtonProbe(devices[0], recorder).EachButtonReachesTheHandlerOfItsName(
            [&]() -> QWidget& { return Fresh(forms[i]); }, &unchecked);
        form->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)->hide();
    }
    // The buttons a form offers nobody, and handlers with nothing to act on in a form opened
    // without a case of its own (the screen contract's cases reach many of them).
    std::printf("%lld buttons left unpressed or untold:\n  %s\n", static_cast<long long>(unchecked.size()),
                unchecked.join("\n  ").toLatin1().constData());
    // A prepared form's buttons are all told.
    for (const QString& line : unchecked)
        EXPECT_FALSE(Prepared.count(line.section('.', 0, 0)) && line.endsWith("does nothing here"))
            << line.toStdString();
}

}  // namespace
