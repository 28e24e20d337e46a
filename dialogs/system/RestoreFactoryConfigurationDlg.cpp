/*
 * Asks twice before restoring the device's factory configuration, then sends one SNMP set list
 * that carries both a reboot item and a factory-default item, and watches the device restart. A
 * RestartWatch is started before the set. During a fixed wait of 80 progress steps it is polled
 * until it sees the device go down, and one final poll after the wait decides between time-out,
 * success and failure. The Restore and Exit buttons stay disabled for the whole wait.
 */
#include "dialogs/system/RestoreFactoryConfigurationDlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/system/DeviceRestart.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TRestoreFactoryConfigurationDialog* RestoreFactoryConfigurationDialog = nullptr;

namespace restore_factory_configuration {

// The number of wait steps, while the bar's scale runs to 100, so after the last step the bar is
// set to its maximum explicitly.
constexpr int RestoreSteps = 80;
constexpr int RestoreProgressMaximum = 100;

}  // namespace restore_factory_configuration

TRestoreFactoryConfigurationDialog::TRestoreFactoryConfigurationDialog(QWidget* parent)
    : TDeviceDialog(parent, "RestoreFactoryConfigurationDialog", "Restore Factory Configuration Dialog")
{
    Label1 = new QLabel("Are you sure that you want to restore system to factory configuration?", this);
    Label1->setObjectName("Label1");
    Label2 = new QLabel("If the answer is yes, please press Restore button.", this);
    Label2->setObjectName("Label2");
    Label4 = new QLabel("The factory configuration maybe make connection lost.", this);
    Label4->setObjectName("Label4");
    RebootProgressBar = NewWaitProgressBar(this, "RebootProgressBar", restore_factory_configuration::RestoreProgressMaximum);
    Label3 = screen::BuddyLabel(this, "Reboot Status :", RebootProgressBar, "Label3");
    RestoreBtn = AddButton("RestoreBtn", "&Restore", [this] { RestoreBtnClick(); });
    CancelBtn = AddExitButton();

    auto* content = new QVBoxLayout;
    content->addWidget(Label1);
    content->addWidget(Label2);
    content->addWidget(Label4);
    content->addLayout(StatusRow(Label3, RebootProgressBar));
    LayOutAboveButtons(content, {RestoreBtn}, CancelBtn);
}

void TRestoreFactoryConfigurationDialog::RestoreBtnClick()
{
    using namespace restore_factory_configuration;
    if (!platform::ui::AskYesNo("Are you sure you want to restore IP-DSLAM to factory configurtion?\n\n"
                                "All configuration will be restored to factory configuration."))
        return;
    RestoreBtn->setEnabled(false);
    CancelBtn->setEnabled(false);
    screen::BeginDeviceHandler();

    // Started before the set, so that its later polls have a state read before the restart to
    // compare against.
    RestartWatch watch;
    watch.Start();
    const SSnmpOidTypeValue restore[] = {
        screen::IntegerItem(SystemRebootOid, "2"),
        screen::IntegerItem(SystemFactoryDefaultOid, "1"),
    };
    if (SnmpSetList(restore) != SnmpResultOk) {
        // Refused or unanswered: nothing says that the device restores anything.
        platform::ui::ShowMessage("Set restore factory configuration failed.");
    } else {
        RebootProgressBar->setRange(0, RestoreProgressMaximum);
        screen::SetConnectionPanelText("Rebooting");
        for (int step = 0; step < RestoreSteps; ++step) {
            WaitStep(*this, *RebootProgressBar, step);
            // Polled until it is seen going down: a restart that is over by the end of the wait
            // shows no silence then, and its uptime may have grown past the one read before.
            if (!watch.WentDown())
                watch.Poll();
        }
        RebootProgressBar->setValue(RestoreProgressMaximum);

        // The final poll decides the outcome: no reply means the device is not back after the
        // wait, a reply with a restart seen means the restore took effect, and a reply without one
        // means the device kept running.
        if (!watch.Poll()) {
            screen::SetConnectionPanelText("Time out!");
            platform::ui::ShowMessage("System doesn't reply over 80 seconds. Maybe connection lost.");
        } else if (watch.Restarted()) {
            screen::SetConnectionPanelText("Connected");
            platform::ui::ShowMessage("Restore success");
        } else {
            screen::SetConnectionPanelText("Connected");
            platform::ui::ShowMessage("Restore failed! The device did not restart.");
        }
    }
    // Both a failed set and a finished wait end here: the bar goes back to zero and both buttons
    // are enabled again.
    RebootProgressBar->setValue(0);
    RestoreBtn->setEnabled(true);
    CancelBtn->setEnabled(true);
}
