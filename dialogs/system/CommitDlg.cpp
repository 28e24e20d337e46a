/*
 * Asks the operator to confirm, sets the device's commit object over SNMP, waits about fifteen
 * seconds behind a progress bar and then reads the commit status to report the outcome. The
 * buttons are disabled during the wait, and the connection panel text follows each stage. The
 * constructor wires the Commit button so that the dialog closes after the handler returns.
 */
#include "dialogs/system/CommitDlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/system/DeviceRestart.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TCommitDialog* CommitDialog = nullptr;

namespace commit {

constexpr int CommitSteps = 15;
constexpr int CommitProgressMaximum = 20;

struct CommitOutcome {
    const char* status;
    const char* message;
};

// By the commit status read after the wait.
CommitOutcome OutcomeOf(const std::string& status)
{
    // Status "0" is success and "1" to "3" each have their own message. Any other value, an empty
    // one included, sets the panel text and shows no message.
    if (status == "0")
        return {"Connected", "Commit success"};
    if (status == "1")
        return {"Commit Error!", "Commit error by Check Sum"};
    if (status == "2")
        return {"Commit Error!", "Commit error by Bad Device"};
    if (status == "3")
        return {"Commit Error!", "Commit error by Unintialized"};
    return {"Commit Error!", nullptr};
}

}  // namespace commit

TCommitDialog::TCommitDialog(QWidget* parent) : TDeviceDialog(parent, "CommitDialog", "Commit Dialog")
{
    Tlabel1 = new QLabel("Are you sure  that you want to commit configuration to", this);
    Tlabel1->setObjectName("Tlabel1");
    Label1 = new QLabel("system? Please wait about 20 seconds for commit.", this);
    Label1->setObjectName("Label1");
    CommitProgressBar = NewWaitProgressBar(this, "CommitProgressBar", commit::CommitProgressMaximum);
    CommitStatusLabel = screen::BuddyLabel(this, "Commit Status :", CommitProgressBar, "CommitStatusLabel");
    OKBtn = AddButton("OKBtn", "&Commit", [this] { OKBtnClick(); });
    OKBtn->setDefault(true);
    // The button closes the dialog however its handler ended.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    CancelBtn = AddExitButton();

    auto* content = new QVBoxLayout;
    content->addWidget(Tlabel1);
    content->addWidget(Label1);
    content->addLayout(StatusRow(CommitStatusLabel, CommitProgressBar));
    LayOutAboveButtons(content, {OKBtn}, CancelBtn);
}

void TCommitDialog::OKBtnClick()
{
    using namespace commit;
    if (!platform::ui::AskYesNo("Are you sure you want to commit configuration?"))
        return;
    OKBtn->setEnabled(false);
    CancelBtn->setEnabled(false);
    screen::BeginDeviceHandler();

    const SSnmpOidTypeValue commit[] = {screen::IntegerItem(SystemCommitOid, "2")};
    if (SnmpSetList(commit) != SnmpResultOk) {
        // Nothing was committed: no wait for a status that the device never started.
        screen::SetConnectionPanelText("Commit Error!");
        platform::ui::ShowMessage("Set commit failed.");
    } else {
        CommitProgressBar->setRange(0, CommitProgressMaximum);
        screen::SetConnectionPanelText("Commiting");
        // Fifteen one-second steps on a bar of 20 leave it at 14 of 20 before it is set full. Each
        // step repaints and raises the dialog so that it stays in view during the blocking wait.
        for (int step = 0; step < CommitSteps; ++step)
            WaitStep(*this, *CommitProgressBar, step);
        CommitProgressBar->setValue(CommitProgressMaximum);

        std::string status;
        SnmpGetValue(SystemCommitStatusOid, status);
        const CommitOutcome outcome = OutcomeOf(status);
        screen::SetConnectionPanelText(outcome.status);
        if (outcome.message != nullptr)
            platform::ui::ShowMessage(outcome.message);
    }
    // The bar is cleared and both buttons are enabled again on the success path and on the failure
    // path alike.
    CommitProgressBar->setValue(0);
    OKBtn->setEnabled(true);
    CancelBtn->setEnabled(true);
}
