/*
 * Asks for confirmation, sets the device's reboot object, and then watches the device with a
 * RestartWatch through a timed wait. It reports whether the device restarted, stayed up without
 * restarting, or stopped answering. The uptime baseline is read before the SET, each wait step
 * sleeps one second and then polls, and a few short probes follow the wait. The buttons stay
 * disabled for the whole handler, and the port PVC cache is marked dirty at its end.
 */
#include "dialogs/system/RebootDlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/system/DeviceRestart.h"
#include "platform/Time.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/PortPvcCache.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TRebootDialog* RebootDialog = nullptr;

namespace reboot {

// The wait is at most 74 one-second steps, each followed by a poll; a restart seen earlier ends
// it.
constexpr int RebootPolls = 74;
// After the wait, up to three polls one second apart, stopping at the first answer.
constexpr int FinalProbes = 3;
constexpr int RebootProgressMaximum = 100;

}  // namespace reboot

TRebootDialog::TRebootDialog(QWidget* parent) : TDeviceDialog(parent, "RebootDialog", "Reboot Dialog")
{
    Label1 = new QLabel("Are you sure that you want to reboot DSLAM?", this);
    Label1->setObjectName("Label1");
    Label2 = new QLabel("Please wait about 1~5 minutes for reboot.", this);
    Label2->setObjectName("Label2");
    RebootProgressBar = NewWaitProgressBar(this, "RebootProgressBar", reboot::RebootProgressMaximum);
    Label3 = screen::BuddyLabel(this, "Reboot Status :", RebootProgressBar, "Label3");
    RebootBtn = AddButton("RebootBtn", "&Reboot", [this] { RebootBtnClick(); });
    RebootBtn->setDefault(true);
    // The button closes the dialog however its handler ended.
    connect(RebootBtn, &QPushButton::clicked, this, &QDialog::accept);
    CancelBtn = AddExitButton();

    auto* content = new QVBoxLayout;
    content->addWidget(Label1);
    content->addWidget(Label2);
    content->addLayout(StatusRow(Label3, RebootProgressBar));
    LayOutAboveButtons(content, {RebootBtn}, CancelBtn);
}

void TRebootDialog::RebootBtnClick()
{
    using namespace reboot;
    if (!platform::ui::AskYesNo("Are you sure you want to reboot IP-DSLAM?\n\n"
                                "All configuration will be restored to which follow the last committed configuration."))
        return;
    RebootBtn->setEnabled(false);
    CancelBtn->setEnabled(false);
    screen::BeginDeviceHandler();

    RestartWatch watch;
    // The baseline uptime is read before the SET, so a restart the SET causes can be measured
    // against it.
    watch.Start();
    const SSnmpOidTypeValue reboot[] = {screen::IntegerItem(SystemRebootOid, "2")};
    const SnmpResult set = SnmpSetList(reboot);
    if (set != SnmpResultOk)
        platform::ui::ShowMessage("Set reboot failed.");

    // A device that refused the reboot will not restart; one that did not answer may have
    // gone down before it could, so it is waited for.
    if (set != SnmpResultAgentError) {
        RebootProgressBar->setRange(0, RebootProgressMaximum);
        screen::SetConnectionPanelText("Rebooting");
        for (int step = 1; step <= RebootPolls; ++step) {
            // The bar moves 1.3 per step with integer division: step 10 shows 13 and step 74 shows
            // 96; the full 100 is set after the loop.
            WaitStep(*this, *RebootProgressBar, step * 13 / 10);
            if (watch.Poll() && watch.Restarted())
                break;
        }
        RebootProgressBar->setValue(RebootProgressMaximum);

        for (int probe = 0; probe < FinalProbes; ++probe) {
            if (probe > 0)
                platform::Sleep(1000);
            if (watch.Poll())
                break;
        }
        // Three outcomes: no answer to the final probes, a restart seen at any point, or answers
        // without a restart.
        if (!watch.Answered()) {
            screen::SetConnectionPanelText("Connection lost");
            platform::ui::ShowMessage("Reboot passible failed , reply time over 300 seconds.");
        } else if (watch.Restarted()) {
            screen::SetConnectionPanelText("Connected");
            platform::ui::ShowMessage("Reboot success");
        } else {
            screen::SetConnectionPanelText("Connected");
            platform::ui::ShowMessage("Reboot failed! The device did not restart.");
        }
    }
    RebootProgressBar->setValue(0);
    RebootBtn->setEnabled(true);
    CancelBtn->setEnabled(true);
    // Marked dirty on every path, whether or not the reboot was sent or a restart was seen.
    PortPvcCache.Dirty = 1;
}
