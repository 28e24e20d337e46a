/*
 * Runs the ATM OAM loopback test on a PVC picked from the cached port PVC list. Start checks the
 * VCL's oper status, sets the test's start OID and disables the button. A single-shot timer then
 * reads the result OID after the first wait, and once more after the second wait if the device
 * reports code 5. The agent, the result OID and which read is due stay in members between the
 * click and the timer; Finish or closing the window re-enables the button.
 */
#include "platform/ui/ProgramTimer.h"
#include "dialogs/diagnostics/OAMTestDlg.h"

#include <chrono>

#include <QComboBox>
#include <QLabel>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "dialogs/common/ButtonRowLayout.h"
#include "platform/ClassLibrary.h"
#include "platform/Time.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/PortPvcCache.h"
#include "snmp/PvcLabel.h"
#include "snmp/SharedOids.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/AgentConnection.h"
#include "snmp/ui/CachedPvcs.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ScreenWidgets.h"
#include "dialogs/common/PortChoice.h"

TOAMTestDialog* OAMTestDialog = nullptr;

namespace oam_test {

// Per-VCL OIDs, each followed by the index "ifIndex.vpi.vci." built in OAMTestBtnClick.
const std::string AtmVclOperStatusOid = AtmVclEntryOid + "4.";
const std::string PvcOamStartOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".1.4.1.5.";
const std::string PvcOamResultOid = ".1.3.6.1.4.1." + PrivateMibRoot + ".1.4.1.4.";

// Result code for a test still running; only the first read acts on it.
const std::string InProgressCode = "5";

}  // namespace oam_test

QString TOAMTestDialog::FirstReadText(const std::string& value)
{
    // Codes -1 to 4 get a text; any other value, including an empty one from a failed read, is
    // shown as read.
    if (value == "0") return "Segment loop back success";
    if (value == "1") return "Segment loop back failed";
    if (value == "2") return "Ene to end loop back success";
    if (value == "3") return "Ene to end loop back failed";
    if (value == "4") return "Test aborted";
    if (value == "-1") return "Result not yet updated";
    return QString::fromStdString(value);
}

QString TOAMTestDialog::SecondReadText(const std::string& value)
{
    // The second read words codes 2 and 5 its own way and shows 0 and 1 as bare codes; every other
    // value goes through FirstReadText.
    if (value == "2") return "Ene to end loop back Success";
    if (value == "5") return "Test in progress";
    if (value == "0" || value == "1") return QString::fromStdString(value);
    return FirstReadText(value);
}

TOAMTestDialog::TOAMTestDialog(QWidget* parent) : TDeviceDialog(parent, "OAMTestDialog", "ATM OAM Test Dialog")
{
    OAMTestComboBox = AddCombo("OAMTestComboBox", {}, [this] { OAMTestComboBoxChange(); });
    OAMTestComboBox->setMaxVisibleItems(25);
    OAMTestComboBox->setMinimumContentsLength(16);
    OAMTestResult = screen::NewEdit(this, "OAMTestResult", true);
    FitWidth(*OAMTestResult, 40);
    OAMTestBtn = AddButton("OAMTestBtn", "&Start", [this] { OAMTestBtnClick(); });
    CancelBtn = AddExitButton();
    WaitTimer = new platform::ui::ProgramTimer(this);
    WaitTimer->setObjectName("WaitTimer");
    WaitTimer->setSingleShot(true);
    connect(WaitTimer, &platform::ui::ProgramTimer::timeout, this, [this] { platform::ui::RunHandler([this] { WaitTimerTimer(); }); });

    auto* grid = new QGridLayout;
    grid->addWidget(screen::BuddyLabel(this, "Port(vpi/vci) : ", OAMTestComboBox), 0, 0);
    grid->addWidget(OAMTestComboBox, 0, 1);
    grid->addWidget(screen::BuddyLabel(this, "Result : ", OAMTestResult), 1, 0);
    grid->addWidget(OAMTestResult, 1, 1);
    ::LayOutAboveButtons(*this, grid, {OAMTestBtn}, CancelBtn);
}

void TOAMTestDialog::FormShow()
{
    CheckAgentConnection();
    // A read that fails offers no PVC of an earlier one to test.
    OAMTestComboBox->blockSignals(true);
    OAMTestComboBox->clear();
    OAMTestComboBox->blockSignals(false);
    listRead_.Begin();
    // On failure the list stays empty and the read is never ended, so a later Start with no entry
    // lets StandOn report that failure.
    if (!PreparePortPvcCacheForReading(PortPvcCache))
        return;
    const PortOpener opener = CurrentPortOpener();
    OAMTestComboBox->blockSignals(true);
    int remembered = 0;
    for (const CachedPvc& pvc : CachedPvcs(PortPvcCache)) {
        OAMTestComboBox->addItem(QString::fromStdString(pvc.label));
        // pvc.port is 1-based and selectedPort 0-based; with several PVCs on that port the last
        // one listed is chosen.
        if (pvc.port - 1 == opener.selectedPort)
            remembered = OAMTestComboBox->count() - 1;
    }
    // The remembered entry is used only when the dialog was opened from the popup; a match at
    // index 0 gives the same result as no match.
    OAMTestComboBox->setCurrentIndex(opener.fromPopup && remembered != 0 ? remembered : 0);
    OAMTestComboBox->blockSignals(false);
    listRead_.Ended({});
    OAMTestResult->setText(OamReadyText);
}

void TOAMTestDialog::FormHide()
{
    // A test's waits end with its dialog: nothing reads a result for a window that is gone.
    if (WaitTimer->isActive()) {
        WaitTimer->stop();
        OAMTestBtn->setEnabled(true);
    }
}

void TOAMTestDialog::OAMTestComboBoxChange() { OAMTestResult->setText(OamReadyText); }

void TOAMTestDialog::OAMTestBtnClick()
{
    using namespace oam_test;
    if (OAMTestComboBox->currentIndex() < 0) {
        // An empty list that the showing's read left says that read's failure.
        listRead_.StandOn();
        return;  // no PVC on the device: nothing to test
    }
    OAMTestResult->setText(OamTestingText);
    // Repaints so the testing text shows before the blocking SNMP calls.
    repaint();
    CheckAgentConnection();
    agent_ = diagnostics::DefaultTestAgent();
    const std::string label = OAMTestComboBox->currentText().toStdString();
    const int32_t port = platform::StrToInt(PvcLabelPort(label));
    const int32_t vpi = platform::StrToInt(PvcLabelVpi(label));
    const int32_t vci = platform::StrToInt(PvcLabelVci(label));
    // Example: port 2, vpi 0, vci 35 give the ATM base ifIndex plus 1, followed by ".0.35.".
    const std::string index = std::to_string(IfIndexBaseTable[AtmIfIndexBase] + port - 1) + "." +
                              std::to_string(vpi) + "." + std::to_string(vci) + ".";

    std::string status;
    // A failed read leaves status empty, which is reported as the port not being link up.
    SnmpGetValueFrom(AtmVclOperStatusOid + index, status, agent_.address, agent_.readCommunity);
    if (status != "1") {
        OAMTestResult->setText("Port-" + QString::number(port) + " isn't link up");
        return;
    }
    if (!diagnostics::SetInteger(agent_, PvcOamStartOid + index, 1)) {
        platform::ui::ShowMessage(OamStartFailed);
        return;
    }
    // Kept together with agent_, so both timed reads go to the same OID on the same agent.
    resultOid_ = PvcOamResultOid + index;
    secondRead_ = false;
    // The button stays disabled until Finish or FormHide, so a second click cannot replace
    // resultOid_ during a wait.
    OAMTestBtn->setEnabled(false);
    Wait(OamFirstWaitMs);
}

void TOAMTestDialog::Wait(int programMs)
{
    WaitTimer->start(programMs);
}

void TOAMTestDialog::WaitTimerTimer()
{
    std::string value;
    // A failed read leaves value empty, and the shown result is then empty text.
    SnmpGetValueFrom(resultOid_, value, agent_.address, agent_.readCommunity);
    if (secondRead_) {
        Finish(SecondReadText(value));
    } else if (value == oam_test::InProgressCode) {
        OAMTestResult->setText(OamInProgressText);
        secondRead_ = true;
        Wait(OamSecondWaitMs);
    } else {
        Finish(FirstReadText(value));
    }
}

void TOAMTestDialog::Finish(const QString& text)
{
    OAMTestResult->setText(text);
    OAMTestBtn->setEnabled(true);
}
