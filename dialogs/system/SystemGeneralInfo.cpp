/*
 * Reads and writes the device's system information: the standard system group objects, vendor and
 * version texts, and DSL system properties. A FieldScreen built from the Fields table reads every
 * object, in table order, into the widget named by its control. It writes the objects marked write
 * once the Checks pass. Nine fields are laid out in a form, and five more are filled on every read
 * but never shown. A successful refresh also keeps the device bytes of the four writable texts in
 * LastReadTexts.
 */
#include "dialogs/system/SystemGeneralInfo.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/ui/UserDialogs.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/ScreenWidgets.h"

TSystemGeneralInfoDlg* SystemGeneralInfoDlg = nullptr;

namespace system_general_info {

using screen::Codec;
using screen::PrivateOid;

// The limit for contact, name and location: typing is held to it, and a changed value longer than
// 62 octets is refused by Checks.
constexpr size_t MaxSystemTextLength = 62;
// Vendor information is held to 100 characters by the edit alone; no Check covers it.
constexpr int MaxVendorInformationLength = 100;
// Wide enough for a whole contact, name or location.
constexpr int FieldCharacters = 62;

// Only the value 127 has a caption, and that caption names all five service layers.
constexpr screen::NumberCaption ServicesCaptions[] = {{127, "physical,datalink,internet,end-to-end,applications"}};
constexpr screen::NumberCaption BridgeModeCaptions[] = {{1, "enable"}, {2, "disable"}};
// A DSL system that has not been created reads as 0 for both type and line coding.
constexpr screen::NumberCaption DslTypeCaptions[] = {
    {0, "dslSystemNotCreated"}, {1, "adsl"}, {2, "sdsl"}, {3, "shdsl"}};
constexpr screen::NumberCaption LineCodingCaptions[] = {
    {0, "dslSystemNotCreated"}, {1, "other"}, {2, "dmt"}, {3, "cap"}, {4, "qam"}};

// Each entry names an octet of the raw value, counted from 0, and a bit mask within it. The bits
// run over the first four octets, high bit first, and not every bit has a name.
constexpr screen::BitCaption TransmissionCapabilityBits[] = {
    {0, 0x80, "ansit1413 , "},
    {0, 0x40, "etsi , "},
    {0, 0x20, "q9921PotsNonOverlapped , "},
    {0, 0x10, "q9921PotsOverlapped , "},
    {0, 0x08, "q9921IsdnNonOverlapped , "},
    {0, 0x04, "q9921IsdnOverlapped , "},
    {0, 0x02, "q9921TcmIsdnNonOverlapped , "},
    {0, 0x01, "q9921TcmIsdnOverlapped , "},
    {1, 0x80, "q9922PotsNonOverlapped , "},
    {1, 0x40, "q9922PotsOverlapped , "},
    {1, 0x20, "q9922TcmIsdnNonOverlapped , "},
    {1, 0x10, "q9922TcmIsdnOverlapped , "},
    {1, 0x08, "q9921TcmIsdnSymmetric , "},
    {1, 0x04, "adslPlusPotsNonOverlapped , "},
    {2, 0x20, "adslPlusPotsOverlapped , "},
    {2, 0x02, "q9923Readsl2PotsOverlapped , "},
    {2, 0x01, "q9923Readsl2PotsNonOverlapped , "},
    {3, 0x20, "q9925Adsl2PlusPotsNonOverlapped , "},
    {3, 0x10, "q9925Adsl2PlusPotsOverlapped , "},
    {3, 0x08, "q9923Adsl2PotsNonOverlapped , "},
    {3, 0x04, "q9923Adsl2PotsOverlapped , "},
    {3, 0x02, "q9921GspanPlusPotsOverlapped , "},
    {3, 0x01, "q9921GspanPlusPotsNonOverlapped , "},
};

// The set bits' texts, the last ", " replaced by a full stop.
void ShowTransmissionCapabilities(QWidget& memo, const screen::FieldValue& value)
{
    // For example, a first octet of 0xC0 gives "ansit1413 , etsi , "; dropping the last two
    // characters and adding a stop yields "ansit1413 , etsi .". A list of two characters or fewer
    // is left as it is.
    std::string list = screen::BitCaptions(value.raw, TransmissionCapabilityBits);
    if (list.size() > 2) {
        list.resize(list.size() - 2);
        list += ".";
    }
    // The widget passed for TransCapabilityMemo is the QPlainTextEdit the constructor creates,
    // which makes this cast hold.
    static_cast<QPlainTextEdit&>(memo).setPlainText(screen::FromDevice(list));
}

// The objects, in request order.
const screen::Field Fields[] = {
    {.control = "SystemGeneralInfo1", .oid = SysDescrOid},
    {.control = "SystemGeneralInfo2", .oid = SysUpTimeOid},
    {.control = "SystemGeneralInfo3", .oid = SysContactOid, .write = true},
    {.control = "SystemGeneralInfo4", .oid = SysNameOid, .write = true},
    {.control = "SystemGeneralInfo5", .oid = SysLocationOid, .write = true},
    {.control = "SystemGeneralInfo6", .oid = ".1.3.6.1.2.1.1.7.0", .codec = Codec::Captions, .values = ServicesCaptions},
    {.control = "SystemGeneralInfo7", .oid = PrivateOid(".6.1.1.0"), .write = true},
    {.control = "SystemGeneralInfo8", .oid = PrivateOid(".6.1.2.0")},
    {.control = "SystemGeneralInfo9", .oid = ControlPlaneVersionOid},
    {.control = "SystemGeneralInfo10", .oid = PrivateOid(".6.1.6.0"), .codec = Codec::Captions,
     .values = BridgeModeCaptions},
    {.control = "SystemGeneralInfo11", .oid = PrivateOid(".2.1.1.0"), .codec = Codec::Captions,
     .values = DslTypeCaptions},
    {.control = "SystemGeneralInfo12", .oid = PrivateOid(".2.1.2.0"), .codec = Codec::Captions,
     .values = LineCodingCaptions},
    {.control = "TransCapabilityMemo", .oid = PrivateOid(".2.1.3.0"), .codec = Codec::Custom,
     .show = ShowTransmissionCapabilities},
    // adslAtucInvVersionNumber of the first DSL line.
    {.control = "SystemGeneralInfo13", .oid = AdslAtucPhysEntryOid + "3.",
     .index = screen::IndexKind::FirstDslLine},
};

// Only a changed field is held to its limit: a longer text the device holds may stay.
const screen::Check Checks[] = {
    {.kind = screen::CheckKind::OctetLength, .control = "SystemGeneralInfo3", .high = MaxSystemTextLength,
     .message = "Error: Max length of Contact is 62!", .onlyWhenChanged = true},
    {.kind = screen::CheckKind::OctetLength, .control = "SystemGeneralInfo4", .high = MaxSystemTextLength,
     .message = "Error: Max length of name is 62!", .onlyWhenChanged = true},
    {.kind = screen::CheckKind::OctetLength, .control = "SystemGeneralInfo5", .high = MaxSystemTextLength,
     .message = "Error: Max length of location is 62!", .onlyWhenChanged = true},
};

}  // namespace system_general_info

TSystemGeneralInfoDlg::TSystemGeneralInfoDlg(QWidget* parent)
    : TDeviceDialog(parent, "SystemGeneralInfoDlg", "System General Information")
{
    using namespace system_general_info;
    using screen::BuddyLabel;
    using screen::NewEdit;
    // The edits passed true are the ones the Fields table does not write; false goes to the four
    // written fields, contact, name, location and vendor information.
    SystemGeneralInfo1 = NewEdit(this, "SystemGeneralInfo1", true);
    SystemGeneralInfo2 = NewEdit(this, "SystemGeneralInfo2", true);
    SystemGeneralInfo3 = NewEdit(this, "SystemGeneralInfo3", false);
    SystemGeneralInfo4 = NewEdit(this, "SystemGeneralInfo4", false);
    SystemGeneralInfo5 = NewEdit(this, "SystemGeneralInfo5", false);
    SystemGeneralInfo7 = NewEdit(this, "SystemGeneralInfo7", false);
    SystemGeneralInfo8 = NewEdit(this, "SystemGeneralInfo8", true);
    SystemGeneralInfo9 = NewEdit(this, "SystemGeneralInfo9", true);
    SystemGeneralInfo13 = NewEdit(this, "SystemGeneralInfo13", true);
    screen::LimitTyping(*SystemGeneralInfo3, MaxSystemTextLength);
    screen::LimitTyping(*SystemGeneralInfo4, MaxSystemTextLength);
    screen::LimitTyping(*SystemGeneralInfo5, MaxSystemTextLength);
    SystemGeneralInfo7->setMaxLength(MaxVendorInformationLength);

    auto* fields = new QFormLayout;
    fields->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    const std::pair<QLineEdit*, const char*> shown[] = {
        {SystemGeneralInfo1, "System Description :"},
        {SystemGeneralInfo2, "System Up Time(HH:MM:SS) :"},
        {SystemGeneralInfo3, "System Contact with us :"},
        {SystemGeneralInfo4, "System administratively-assigned name :"},
        {SystemGeneralInfo5, "System Location :"},
        {SystemGeneralInfo7, "System Vendor Information :"},
        {SystemGeneralInfo8, "Hardware version :"},
        {SystemGeneralInfo9, "Version of the Control plane software :"},
        {SystemGeneralInfo13, "DSP code version :"},
    };
    for (const auto& [field, caption] : shown) {
        FitWidth(*field, FieldCharacters);
        // BuddyLabel ties each caption to its field, and that label becomes the row's label in the
        // form.
        fields->addRow(BuddyLabel(this, caption, field), field);
    }

    // Part of the screen's data, filled like the others, never shown.
    SystemGeneralInfo6 = NewEdit(this, "SystemGeneralInfo6", true);
    SystemGeneralInfo10 = NewEdit(this, "SystemGeneralInfo10", true);
    SystemGeneralInfo11 = NewEdit(this, "SystemGeneralInfo11", true);
    SystemGeneralInfo12 = NewEdit(this, "SystemGeneralInfo12", true);
    // The memo starts with its own name as text; a read replaces it and a failed read clears it.
    TransCapabilityMemo = new QPlainTextEdit("TransCapabilityMemo", this);
    TransCapabilityMemo->setObjectName("TransCapabilityMemo");
    TransCapabilityMemo->setReadOnly(true);
    const std::pair<QWidget*, const char*> hidden[] = {
        {SystemGeneralInfo6, "System Service :"},
        {SystemGeneralInfo10, "System Bridge Mode :"},
        {SystemGeneralInfo11, "System DSL Type :"},
        {SystemGeneralInfo12, "System Line Coding Type :"},
        {TransCapabilityMemo, "Transmission capabilities of DSL system :"},
    };
    for (const auto& [field, caption] : hidden) {
        // Hidden fields and their labels stay outside the form layout, yet the screen still fills
        // them on every read.
        BuddyLabel(this, caption, field)->hide();
        field->hide();
    }

    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    ApplyBtn = AddButton("ApplyBtn", "&Apply", [this] { ApplyBtnClick(); });
    // Apply is the default button, so pressing Enter in a field applies.
    ApplyBtn->setDefault(true);
    CancelBtn = AddExitButton();
    LayOutAboveButtons(fields, {RefreshBtn, ApplyBtn}, CancelBtn);

    // Fields gives the objects to read and write, and Checks are applied before a write.
    screen_ = std::make_unique<screen::FieldScreen>(*this, Fields, Checks);
}

TSystemGeneralInfoDlg::~TSystemGeneralInfoDlg() = default;

void TSystemGeneralInfoDlg::RefreshBtnClick()
{
    screen::BeginDeviceHandler();
    // A failed read clears the memo and reports the failure here, and LastReadTexts then keeps the
    // texts of the last successful read.
    if (!screen_->Read({}, SystemGeneralInfoReadFailed)) {
        TransCapabilityMemo->clear();
        platform::ui::ShowMessage(SystemGeneralInfoReadFailed);
        return;
    }
    // Set only after a successful read: the raw device bytes of contact, name, location and vendor
    // information, in that order.
    LastReadTexts = {screen_->DeviceBytes("SystemGeneralInfo3"), screen_->DeviceBytes("SystemGeneralInfo4"),
                     screen_->DeviceBytes("SystemGeneralInfo5"), screen_->DeviceBytes("SystemGeneralInfo7")};
}

void TSystemGeneralInfoDlg::ApplyBtnClick()
{
    // A refused apply returns without a re-read, leaving the typed values in place. Any other
    // outcome re-reads, through the global dialog when it is set and otherwise through this one.
    if (screen::ApplyScreen(*screen_) == screen::ApplyOutcome::Refused)
        return;
    (SystemGeneralInfoDlg != nullptr ? SystemGeneralInfoDlg : this)->RefreshBtnClick();
}
