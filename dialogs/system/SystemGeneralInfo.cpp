#include "dialogs/system/SystemGeneralInfo.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dialogs/system/ButtonRowLayout.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/PortIndex.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TSystemGeneralInfoDlg* SystemGeneralInfoDlg = nullptr;

namespace {

using screen::PrivateOid;

const std::string SysContactOid = ".1.3.6.1.2.1.1.4.0";
const std::string SysNameOid = ".1.3.6.1.2.1.1.5.0";
const std::string SysLocationOid = ".1.3.6.1.2.1.1.6.0";
const std::string VendorInformationOid = PrivateOid(".6.1.1.0");
// adslAtucInvVersionNumber, followed by the first DSL line's ifIndex.
const std::string AtucInvVersionNumberPrefix = ".1.3.6.1.2.1.10.94.1.1.2.1.3.";

constexpr size_t MaxSystemTextLength = 62;
constexpr int MaxVendorInformationLength = 100;

// Positions in the GET, in request order.
enum Position : int {
    Description, UpTime, Contact, Name, Location, Services, VendorInformation, HardwareVersion,
    SoftwareVersion, BridgeMode, DslType, LineCodingType, TransmissionCapabilities, DspVersion,
};

std::vector<std::string> ObjectOids()
{
    return {
        ".1.3.6.1.2.1.1.1.0", ".1.3.6.1.2.1.1.3.0", SysContactOid, SysNameOid, SysLocationOid,
        ".1.3.6.1.2.1.1.7.0", VendorInformationOid, PrivateOid(".6.1.2.0"), PrivateOid(".6.1.4.0"),
        PrivateOid(".6.1.6.0"), PrivateOid(".2.1.1.0"), PrivateOid(".2.1.2.0"), PrivateOid(".2.1.3.0"),
        AtucInvVersionNumberPrefix + std::to_string(IfIndexBaseTable[DslLineIfIndexBase]),
    };
}

constexpr screen::NumberCaption ServicesCaptions[] = {{127, "physical,datalink,internet,end-to-end,applications"}};
constexpr screen::NumberCaption BridgeModeCaptions[] = {{1, "enable"}, {2, "disable"}};
constexpr screen::NumberCaption DslTypeCaptions[] = {
    {0, "dslSystemNotCreated"}, {1, "adsl"}, {2, "sdsl"}, {3, "shdsl"}};
constexpr screen::NumberCaption LineCodingCaptions[] = {
    {0, "dslSystemNotCreated"}, {1, "other"}, {2, "dmt"}, {3, "cap"}, {4, "qam"}};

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
std::string TransmissionCapabilityList(const std::string* raw)
{
    std::string list = screen::BitCaptions(raw, TransmissionCapabilityBits);
    if (list.size() > 2) {
        list.resize(list.size() - 2);
        list += ".";
    }
    return list;
}

void ShowCaption(QLineEdit& edit, const std::string& valueText, std::span<const screen::NumberCaption> captions)
{
    if (auto caption = screen::CaptionOf(valueText, captions))
        edit.setText(*caption);
}

}  // namespace

TSystemGeneralInfoDlg::TSystemGeneralInfoDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("SystemGeneralInfoDlg");
    setWindowTitle("System General Information");

    using screen::BuddyLabel;
    using screen::NewEdit;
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
    fields->addRow(BuddyLabel(this, "System Description :", SystemGeneralInfo1), SystemGeneralInfo1);
    fields->addRow(BuddyLabel(this, "System Up Time(HH:MM:SS) :", SystemGeneralInfo2), SystemGeneralInfo2);
    fields->addRow(BuddyLabel(this, "System Contact with us :", SystemGeneralInfo3), SystemGeneralInfo3);
    fields->addRow(BuddyLabel(this, "System administratively-assigned name :", SystemGeneralInfo4),
                   SystemGeneralInfo4);
    fields->addRow(BuddyLabel(this, "System Location :", SystemGeneralInfo5), SystemGeneralInfo5);
    fields->addRow(BuddyLabel(this, "System Vendor Information :", SystemGeneralInfo7), SystemGeneralInfo7);
    fields->addRow(BuddyLabel(this, "Hardware version :", SystemGeneralInfo8), SystemGeneralInfo8);
    fields->addRow(BuddyLabel(this, "Version of the Control plane software :", SystemGeneralInfo9),
                   SystemGeneralInfo9);
    fields->addRow(BuddyLabel(this, "DSP code version :", SystemGeneralInfo13), SystemGeneralInfo13);

    // Part of the screen's data, filled like the others, never shown.
    SystemGeneralInfo6 = NewEdit(this, "SystemGeneralInfo6", true);
    SystemGeneralInfo10 = NewEdit(this, "SystemGeneralInfo10", true);
    SystemGeneralInfo11 = NewEdit(this, "SystemGeneralInfo11", true);
    SystemGeneralInfo12 = NewEdit(this, "SystemGeneralInfo12", true);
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
        BuddyLabel(this, caption, field)->hide();
        field->hide();
    }

    RefreshBtn = screen::NewButton(this, "RefreshBtn", "&Refresh");
    ApplyBtn = screen::NewButton(this, "ApplyBtn", "&Apply");
    ApplyBtn->setDefault(true);
    CancelBtn = screen::NewButton(this, "CancelBtn", "&Exit");
    LayOutAboveButtons(*this, fields, {RefreshBtn, ApplyBtn}, CancelBtn);

    using platform::ui::Guarded;
    connect(RefreshBtn, &QPushButton::clicked, this, Guarded([this] { RefreshBtnClick(); }));
    connect(ApplyBtn, &QPushButton::clicked, this, Guarded([this] { ApplyBtnClick(); }));
}

void TSystemGeneralInfoDlg::RefreshBtnClick()
{
    screen::BeginDeviceHandler();
    screen::ScreenRead read(ObjectOids());
    if (!read.Run()) {
        TransCapabilityMemo->clear();
        platform::ui::ShowMessage("Get System General Information failed!");
        return;
    }

    using screen::ShowValue;
    ShowValue(*SystemGeneralInfo1, read.Value(Description));
    ShowValue(*SystemGeneralInfo2, read.Value(UpTime));
    ShowValue(*SystemGeneralInfo3, read.Value(Contact));
    ShowValue(*SystemGeneralInfo4, read.Value(Name));
    ShowValue(*SystemGeneralInfo5, read.Value(Location));
    ShowCaption(*SystemGeneralInfo6, read.Value(Services), ServicesCaptions);
    ShowValue(*SystemGeneralInfo7, read.Value(VendorInformation));
    ShowValue(*SystemGeneralInfo8, read.Value(HardwareVersion));
    ShowValue(*SystemGeneralInfo9, read.Value(SoftwareVersion));
    ShowCaption(*SystemGeneralInfo10, read.Value(BridgeMode), BridgeModeCaptions);
    ShowCaption(*SystemGeneralInfo11, read.Value(DslType), DslTypeCaptions);
    ShowCaption(*SystemGeneralInfo12, read.Value(LineCodingType), LineCodingCaptions);
    LastReadTexts = {read.Value(Contact), read.Value(Name), read.Value(Location), read.Value(VendorInformation)};

    TransCapabilityMemo->setPlainText(
        screen::FromDevice(TransmissionCapabilityList(read.Raw(TransmissionCapabilities))));
    ShowValue(*SystemGeneralInfo13, read.Value(DspVersion));
}

void TSystemGeneralInfoDlg::ApplyBtnClick()
{
    screen::BeginDeviceHandler();
    const screen::EditedField fields[] = {
        {SystemGeneralInfo3, LastReadTexts[0], SysContactOid, MaxSystemTextLength,
         "Error: Max length of Contact is 62!"},
        {SystemGeneralInfo4, LastReadTexts[1], SysNameOid, MaxSystemTextLength, "Error: Max length of name is 62!"},
        {SystemGeneralInfo5, LastReadTexts[2], SysLocationOid, MaxSystemTextLength,
         "Error: Max length of location is 62!"},
        {SystemGeneralInfo7, LastReadTexts[3], VendorInformationOid, 0, {}},
    };
    const auto items = screen::ChangedFieldItems(fields);
    if (!items)
        return;
    if (items->empty())
        platform::ui::ShowMessage("Nothing changed.");
    else
        screen::SetAndReport(*items, "Set success.", "Set failed!");
    (SystemGeneralInfoDlg != nullptr ? SystemGeneralInfoDlg : this)->RefreshBtnClick();
}
