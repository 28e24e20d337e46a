/*
 * Adds one PVC with the entered VPI, VCI, encapsulation and priority to each port of a chosen
 * start-to-end range. A click first checks the fields, the MAC limit budget and the value ranges.
 * After confirmation it walks the ports. A port that already holds eight PVCs or this VPI/VCI is
 * skipped and collected into a report; any other port gets the PVC through pvc::CreatePvc, and a
 * refused creation ends the run. Afterwards the range's cache slots are sorted, the cache is
 * marked dirty and the dialog closes.
 */
#include "dialogs/pvc/PortAddDlg.h"

#include <algorithm>
#include <string>

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/pvc/PvcStack.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortPvcCache.h"
#include "snmp/ui/AgentConnection.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "snmp/ui/ScreenWidgets.h"

TAddPortDialog* AddPortDialog = nullptr;

namespace port_add {

// The port lists start with 48 entries until the first showing refills them with PortCount().
constexpr int PortsAtCreation = 48;
constexpr int VisiblePorts = 25;
constexpr int VpiCharacters = 3;
constexpr int VciCharacters = 5;
constexpr int32_t MaxVpi = 255;
constexpr int32_t MinVci = 32;
constexpr int32_t MaxVci = 65535;
// The encapsulation list's items, as atmVccAal5EncapsType.
constexpr int32_t EncapsTypes[] = {7, 1};

// Clearing and refilling with Port-1 to Port-N resets the selection to the first port; combo index
// i stands for 0-based port i.
void FillPorts(QComboBox& combo, int count)
{
    combo.clear();
    for (int port = 1; port <= count; ++port)
        combo.addItem(QStringLiteral("Port-%1").arg(port));
    combo.setCurrentIndex(0);
}

// A report text that names refused ports: "Port " and each port followed by ",".
struct PortReport {
    std::string text = "Port ";
    // True once any port has been added.
    bool Grew() const { return text != "Port "; }
    void Add(int port) { text += std::to_string(port) + ","; }
    // Without the last comma, and `tail`.
    QString Finished(const char* tail) const
    {
        // Example: after Add(3) and Add(5) the text is "Port 3,5,", and this gives "Port 3,5"
        // followed by the tail.
        return QString::fromStdString(text.substr(0, text.size() - 1)) + QString::fromLatin1(tail);
    }
};

}  // namespace port_add

TAddPortDialog::TAddPortDialog(QWidget* parent) : TDeviceDialog(parent, "AddPortDialog", "Port & PVC Add Dialog")
{
    using namespace port_add;
    AddPortComboBox1 = AddCombo("AddPortComboBox1", {}, [this] { AddPortComboBox1Change(); });
    AddPortComboBox2 = AddCombo("AddPortComboBox2", {});
    for (QComboBox* combo : {AddPortComboBox1, AddPortComboBox2}) {
        combo->setMaxVisibleItems(VisiblePorts);
        FillPorts(*combo, PortsAtCreation);
    }
    VPIEdit = screen::NewEdit(this, "VPIEdit", false);
    VPIEdit->setToolTip("0~255");
    VPIEdit->setMaxLength(VpiCharacters);
    VCIEdit = screen::NewEdit(this, "VCIEdit", false);
    VCIEdit->setToolTip("32~65535");
    VCIEdit->setMaxLength(VciCharacters);
    PriorityComboBox = AddCombo("PriorityComboBox", {"0", "1", "2", "3", "4", "5", "6", "7"});
    PriorityComboBox->setCurrentIndex(0);
    EncapTypeComboBox = AddCombo("EncapTypeComboBox", {"llcmux", "vcmux"});
    EncapTypeComboBox->setCurrentIndex(0);
    AddBtn = AddButton("AddBtn", "&Add", [this] { AddBtnClick(); });
    CancelBtn = AddExitButton();

    auto* fields = new QFormLayout;
    fields->addRow(screen::BuddyLabel(this, "Start Port : ", AddPortComboBox1), AddPortComboBox1);
    fields->addRow(screen::BuddyLabel(this, "End Port :", AddPortComboBox2), AddPortComboBox2);
    fields->addRow(screen::BuddyLabel(this, "VPI :", VPIEdit), VPIEdit);
    fields->addRow(screen::BuddyLabel(this, "VCI :", VCIEdit), VCIEdit);
    fields->addRow(screen::BuddyLabel(this, "Priority :", PriorityComboBox), PriorityComboBox);
    fields->addRow(screen::BuddyLabel(this, "Encap Type :", EncapTypeComboBox), EncapTypeComboBox);
    LayOutAboveButtons(fields, {AddBtn}, CancelBtn)->setSizeConstraint(QLayout::SetFixedSize);
}

void TAddPortDialog::FormShow()
{
    port_add::FillPorts(*AddPortComboBox1, PortCount());
    port_add::FillPorts(*AddPortComboBox2, PortCount());
}

// Choosing a start port moves the end port to the same index, so the default range is that single
// port.
void TAddPortDialog::AddPortComboBox1Change() { AddPortComboBox2->setCurrentIndex(AddPortComboBox1->currentIndex()); }

void TAddPortDialog::AddBtnClick()
{
    using namespace port_add;
    CheckAgentConnection();
    if (VPIEdit->text().isEmpty()) {
        platform::ui::ShowMessage("VPI value is null");
        return;
    }
    if (VCIEdit->text().isEmpty()) {
        platform::ui::ShowMessage("VCI value is null");
        return;
    }
    // Combo indexes are 0-based ports; the reports add 1.
    const int start = AddPortComboBox1->currentIndex();
    const int end = AddPortComboBox2->currentIndex();
    pvc::NewPvc pvc;
    pvc.vpi = platform::StrToInt(VPIEdit->text().toStdString());
    pvc.vci = platform::StrToInt(VCIEdit->text().toStdString());
    // Index 1 (vcmux) gives type 1; index 0, or no selection (-1), gives 7.
    pvc.encapsType = EncapsTypes[EncapTypeComboBox->currentIndex() == 1 ? 1 : 0];
    // No selection (-1) counts as priority 0.
    pvc.priority = std::max(PriorityComboBox->currentIndex(), 0);

    // Which ports hold the PVC or are full, and the indexes a new one takes, come from the cache:
    // one marked for a refill (a refresh that failed) is read again first, and nothing is sent
    // when that read fails too.
    if (!PreparePortPvcCacheForReading(PortPvcCache))
        return;
    // Kept in int64 and clamped at 0. An end before the start makes zero ports, so the check adds
    // nothing and the loop below runs no times. Example: start index 2 and end index 5 give 4
    // ports, and 4 × 16 = 64 is added to the MAC limits in use.
    const int64_t ports = std::max(end - start + 1, 0);
    if (ports * pvc::NewPvcMacLimit + pvc::UsedMacLimit(PortPvcCache) > pvc::MacLimitTotal) {
        platform::ui::ShowMessage("Total used mac limit will exceed upper limit.");
        return;
    }
    if (pvc.vpi < 0 || pvc.vpi > MaxVpi) {
        platform::ui::ShowMessage("VPI's value should be between 0~255.");
        return;
    }
    if (pvc.vci < MinVci || pvc.vci > MaxVci) {
        platform::ui::ShowMessage("VCI's value should be between 32~65535.");
        return;
    }
    // The 1/36 pair is refused whatever ports are chosen.
    if (pvc.vpi == 1 && pvc.vci == 36) {
        platform::ui::ShowMessage("PVC:(1/36) is reserved by IP DSLAM.");
        return;
    }

    if (platform::ui::AskYesNo("Are you sure you want to add select ports?")) {
        PortReport full;
        PortReport existing;
        // Each port falls into one of four cases: full and already holding the PVC, full only,
        // holding only, or given the new PVC.
        for (int port = start; port <= end; ++port) {
            if (PortPvcSlotAt(PortPvcCache, port) == nullptr)
                continue;  // no port chosen
            PortPvcSlot& slot = *PortPvcSlotAt(PortPvcCache, port);
            const bool holds = SlotHasPvc(slot, pvc.vpi, pvc.vci) == 1;
            // A full port is skipped; when it also holds this VPI/VCI it appears in both reports.
            if (CountSlotPvcs(slot) == PvcEntriesPerSlot) {
                full.Add(port + 1);
                if (holds)
                    existing.Add(port + 1);
                continue;
            }
            if (holds) {
                existing.Add(port + 1);
                continue;
            }
            // A refused lower layer ends the whole run at once: no report is shown, the sort and
            // the dirty mark below are skipped, and the dialog stays open.
            if (pvc::CreatePvc(PortPvcCache, port, pvc) == pvc::Creation::RunEnds)
                return;
        }
        const QString fullText = full.Finished(" add PVC failed because of 8 PVCs existed originally.");
        const QString existingText = existing.Finished(" , the PVC is existed originally.");
        // When both reports name ports they go into one message, with a blank line between them.
        if (full.Grew() && existing.Grew())
            platform::ui::ShowMessage(fullText + "\n\n" + existingText);
        else if (full.Grew())
            platform::ui::ShowMessage(fullText);
        else if (existing.Grew())
            platform::ui::ShowMessage(existingText);
    }

    // Also reached when the user answers no: the range's slots are sorted, the cache is marked and
    // the dialog closes either way.
    for (int port = start; port <= end; ++port)
        if (PortPvcSlot* slot = PortPvcSlotAt(PortPvcCache, port))
            SortSlotPvcs(*slot);
    PortPvcCache.Dirty = 1;
    accept();
}
