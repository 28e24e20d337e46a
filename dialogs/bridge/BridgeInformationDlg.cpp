/*
 * Shows the bridge's global settings from ten private scalars and writes back the editable ones.
 * The Fields table ties each control to its object and codec, and Checks validates the aging
 * times. A FieldScreen built from both does the reading and writing. Refresh reads through it and
 * records success in read_, which Apply needs before it will compare and write.
 */
#include "dialogs/bridge/BridgeInformationDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/bridge/SpanningTreeTexts.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TBridgeInformationDialog* BridgeInformationDialog = nullptr;

namespace bridge_information {

using screen::Codec;

// Scalar n of the bridge group: ".3.5.n.0" under the private tree, the trailing 0 being the SNMP
// scalar instance; Object(4) gives ".3.5.4.0".
std::string Object(int n) { return screen::PrivateOid(".3.5." + std::to_string(n) + ".0"); }

// Seven characters hold the largest allowed aging time, 1000000.
constexpr int AgingCharacters = 7;
constexpr int64_t MinAgingTime = 10;
constexpr int64_t MaxAgingTime = 1000000;

// Listed in the same order as the combo items "enable", "disable", so the first item stands for 1
// and the second for 2.
constexpr screen::NumberCaption EnableDisable[] = {{1, "enable"}, {2, "disable"}};
// Only shown as text: 1 to 3 get these names and any other number is shown as the number itself.
constexpr screen::NumberCaption BridgingStatus[] = {{1, "restricted"}, {2, "unrestricted"}, {3, "residential"}};

// A caption, or the value text itself for a value without one.
template <const auto& Captions>
void ShowCaptionOrValue(QWidget& edit, const screen::FieldValue& value)
{
    // Both fields using this are line edits, so the cast holds.
    static_cast<QLineEdit&>(edit).setText(bridge::CaptionOrValue(value.text, Captions));
}

// Read in the order 1, 2, 3, 8, 10, 4, 5, 6, 7, 9.
const screen::Field Fields[] = {
    {.control = "BridgeInfoEdit1", .oid = Object(1), .codec = Codec::Integer, .write = true},
    {.control = "BridgeInfoEdit3", .oid = Object(2), .codec = Codec::Integer, .write = true},
    {.control = "BridgeInfoEdit2", .oid = Object(3), .codec = Codec::Integer, .write = true},
    {.control = "BridgeInfoEdit4", .oid = Object(8), .codec = Codec::Custom, .show = ShowCaptionOrValue<BridgingStatus>},
    {.control = "BridgeInfoEdit7", .oid = Object(10), .codec = Codec::Custom, .show = ShowCaptionOrValue<EnableDisable>},
    {.control = "BridgeInfoComboBox1", .oid = Object(4), .codec = Codec::ItemIndex, .write = true, .values = EnableDisable,
     .againstDeviceValue = true},
    {.control = "BridgeInfoComboBox2", .oid = Object(5), .codec = Codec::ItemIndex, .write = true, .values = EnableDisable,
     .againstDeviceValue = true},
    {.control = "BridgeInfoComboBox3", .oid = Object(6), .codec = Codec::ItemIndex, .write = true, .values = EnableDisable,
     .againstDeviceValue = true},
    {.control = "BridgeInfoComboBox4", .oid = Object(7), .codec = Codec::ItemIndex, .write = true, .values = EnableDisable,
     .againstDeviceValue = true},
    {.control = "BridgeInfoComboBox5", .oid = Object(9), .codec = Codec::ItemIndex, .write = true, .values = EnableDisable,
     .againstDeviceValue = true},
};

// The three aging times are all taken as numbers before any range is tested.
const screen::Check Checks[] = {
    {.kind = screen::CheckKind::Integer, .control = "BridgeInfoEdit1", .message = {}},
    {.kind = screen::CheckKind::Integer, .control = "BridgeInfoEdit2", .message = {}},
    {.kind = screen::CheckKind::Integer, .control = "BridgeInfoEdit3", .message = {}},
    {.kind = screen::CheckKind::Range, .control = "BridgeInfoEdit1", .low = MinAgingTime, .high = MaxAgingTime,
     .message = "Aging Time's value is out of range"},
    {.kind = screen::CheckKind::Range, .control = "BridgeInfoEdit2", .low = MinAgingTime, .high = MaxAgingTime,
     .message = "Uplink Aging Time's value is out of range"},
    {.kind = screen::CheckKind::Range, .control = "BridgeInfoEdit3", .low = MinAgingTime, .high = MaxAgingTime,
     .message = "Dnlink Aging Time's value is out of range"},
};

}  // namespace bridge_information

TBridgeInformationDialog::TBridgeInformationDialog(QWidget* parent)
    : TDeviceDialog(parent, "BridgeInformationDialog", "Bridge Information Dialog")
{
    using namespace bridge_information;
    using screen::BuddyLabel;
    BridgeInfoEdit1 = screen::NewEdit(this, "BridgeInfoEdit1", false);
    BridgeInfoEdit2 = screen::NewEdit(this, "BridgeInfoEdit2", false);
    // Edit2 is the uplink aging time and Edit3 the downlink one; the Fields table reads Edit3 from
    // object 2 and Edit2 from object 3.
    BridgeInfoEdit3 = screen::NewEdit(this, "BridgeInfoEdit3", false);
    for (QLineEdit* aging : {BridgeInfoEdit1, BridgeInfoEdit2, BridgeInfoEdit3}) {
        aging->setMaxLength(AgingCharacters);
        aging->setToolTip("10~1000000");
        FitWidth(*aging, 12);
    }
    // The two status edits are only shown, never written back.
    BridgeInfoEdit4 = screen::NewEdit(this, "BridgeInfoEdit4", true);
    BridgeInfoEdit7 = screen::NewEdit(this, "BridgeInfoEdit7", true);
    const QStringList enableDisable{"enable", "disable"};
    BridgeInfoComboBox1 = AddCombo("BridgeInfoComboBox1", enableDisable);
    BridgeInfoComboBox2 = AddCombo("BridgeInfoComboBox2", enableDisable);
    BridgeInfoComboBox3 = AddCombo("BridgeInfoComboBox3", enableDisable);
    BridgeInfoComboBox4 = AddCombo("BridgeInfoComboBox4", enableDisable);
    BridgeInfoComboBox5 = AddCombo("BridgeInfoComboBox5", enableDisable);

    auto* fields = new QFormLayout;
    // Form order differs from the read order: aging times, the five switches, then the bridging
    // status.
    const std::pair<QWidget*, const char*> shown[] = {
        {BridgeInfoEdit1, "DSL Aging  Time(seconds) : "},
        {BridgeInfoEdit2, "Uplink Aging Time(seconds) : "},
        {BridgeInfoEdit3, "Dnlink Aging Time(seconds) : "},
        {BridgeInfoComboBox1, "Flood Support : "},
        {BridgeInfoComboBox2, "Broadcast Support : "},
        {BridgeInfoComboBox3, "Multicast Support : "},
        {BridgeInfoComboBox4, "Multicast Drop : "},
        {BridgeInfoComboBox5, "Drop If Fowarding Table Full : "},
        {BridgeInfoEdit4, "Full Bridging Status : "},
    };
    for (const auto& [field, caption] : shown)
        fields->addRow(BuddyLabel(this, caption, field), field);
    // Edit7 is still read with the other fields, but it and its label stay hidden and never join
    // the form.
    BuddyLabel(this, "Residential Net Learning : ", BridgeInfoEdit7)->hide();
    BridgeInfoEdit7->hide();

    ApplyBtn = AddButton("ApplyBtn", "&Apply", [this] { ApplyBtnClick(); });
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    CancelBtn = AddExitButton();
    LayOutAboveButtons(fields, {ApplyBtn, RefreshBtn}, CancelBtn);

    // The control list names the eight editable controls, leaving out the two status edits.
    screen_ = std::make_unique<screen::FieldScreen>(*this, Fields, Checks,
                                                    std::vector<const char*>{"BridgeInfoEdit1", "BridgeInfoEdit2",
                                                                             "BridgeInfoEdit3", "BridgeInfoComboBox1",
                                                                             "BridgeInfoComboBox2", "BridgeInfoComboBox3",
                                                                             "BridgeInfoComboBox4", "BridgeInfoComboBox5"});
}

TBridgeInformationDialog::~TBridgeInformationDialog() = default;

void TBridgeInformationDialog::RefreshBtnClick()
{
    // read_ is set only by a successful read and never cleared, so a later failed refresh does not
    // stop Apply from comparing.
    if (screen::RefreshScreen(*screen_, BridgeInformationReadFailed))
        read_ = true;
}

void TBridgeInformationDialog::ApplyBtnClick()
{
    // The refresh runs on the global instance when it is set, otherwise on this one.
    auto* self = BridgeInformationDialog != nullptr ? BridgeInformationDialog : this;
    // Nothing read yet: there is nothing to tell a change by, so the settings are read first.
    if (!read_) {
        self->RefreshBtnClick();
        return;
    }
    const screen::ApplyTexts texts{.success = "Set success",
                                   .failure = "Set failed maybe because of you set a wrong value.",
                                   .nothingChanged = "Nothing changed"};
    // Any outcome other than Refused rereads the device so the fields show what it now holds; a
    // refusal keeps the typed values on screen for correction.
    if (screen::ApplyScreen(*screen_, texts) != screen::ApplyOutcome::Refused)
        self->RefreshBtnClick();
}
