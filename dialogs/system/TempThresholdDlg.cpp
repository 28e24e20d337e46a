/*
 * Shows the local and remote temperatures and edits their thresholds through a FieldScreen over
 * four private integer objects. The constructor puts "0" in every edit and ties the threshold
 * edits to up-down controls limited to 0..127. It lays out each row as caption, value and a "C"
 * label. Refresh reads all four, and Apply writes the two thresholds and then reads back.
 */
#include "dialogs/system/TempThresholdDlg.h"

#include <tuple>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/UpDown.h"

TTempThresholdDialog* TempThresholdDialog = nullptr;

namespace temp_threshold {

using screen::Codec;
using screen::PrivateOid2;

// Passed to both up-down controls as their range.
constexpr int MinThreshold = 0;
constexpr int MaxThreshold = 127;

// Every field shows "0" until a read succeeds. Apply sends both thresholds as typed, changed
// or not, with no range test: the device decides. A threshold still at the "0" a failed read
// left is no value of the device nor the operator's: Apply then sends neither.
const screen::Field Fields[] = {
    {.control = "LocalTempCurr", .oid = PrivateOid2(".2.2.3.0"), .codec = Codec::Integer, .blank = "0"},
    {.control = "RemoteTempCurr", .oid = PrivateOid2(".2.2.4.0"), .codec = Codec::Integer, .blank = "0"},
    {.control = "LocalTempThreshold", .oid = PrivateOid2(".2.2.5.0"), .codec = Codec::Integer, .write = true,
     .blank = "0"},
    {.control = "RemoteTempThreshold", .oid = PrivateOid2(".2.2.6.0"), .codec = Codec::Integer, .write = true,
     .blank = "0"},
};

// Makes a "C" unit label; the four such labels differ only in object name.
QLabel* DegreesLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel("C", parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace temp_threshold

TTempThresholdDialog::TTempThresholdDialog(QWidget* parent)
    : TDeviceDialog(parent, "TempThresholdDialog", "Temperature Threshold")
{
    using namespace temp_threshold;
    LocalTempCurr = screen::NewEdit(this, "LocalTempCurr", true);
    RemoteTempCurr = screen::NewEdit(this, "RemoteTempCurr", true);
    LocalTempThreshold = screen::NewEdit(this, "LocalTempThreshold", false);
    RemoteTempThreshold = screen::NewEdit(this, "RemoteTempThreshold", false);
    // Matches each field's blank value, so before any read the edits show what a failed read would
    // leave.
    for (QLineEdit* edit : {LocalTempCurr, RemoteTempCurr, LocalTempThreshold, RemoteTempThreshold})
        edit->setText("0");
    UpDown1 = new TUpDown(*LocalTempThreshold, MinThreshold, MaxThreshold, this);
    UpDown1->setObjectName("UpDown1");
    UpDown2 = new TUpDown(*RemoteTempThreshold, MinThreshold, MaxThreshold, this);
    UpDown2->setObjectName("UpDown2");
    Label3 = screen::BuddyLabel(this, "Current Local Tempertature", LocalTempCurr, "Label3");
    Label4 = screen::BuddyLabel(this, "Current Remote Tempertature", RemoteTempCurr, "Label4");
    Label1 = screen::BuddyLabel(this, "Local Tempertature Threshold", LocalTempThreshold, "Label1");
    Label2 = screen::BuddyLabel(this, "Remote Tempertature Threshold", RemoteTempThreshold, "Label2");
    Label5 = DegreesLabel(this, "Label5");
    Label6 = DegreesLabel(this, "Label6");
    Label7 = DegreesLabel(this, "Label7");
    Label8 = DegreesLabel(this, "Label8");

    auto* fields = new QGridLayout;
    // One entry per grid row: caption, edit, optional up-down and unit label. Only threshold rows
    // have an up-down, and those rows put the edit and its arrows together in column 1.
    const std::tuple<QLabel*, QLineEdit*, TUpDown*, QLabel*> rows[] = {
        {Label3, LocalTempCurr, nullptr, Label5},
        {Label4, RemoteTempCurr, nullptr, Label6},
        {Label1, LocalTempThreshold, UpDown1, Label7},
        {Label2, RemoteTempThreshold, UpDown2, Label8},
    };
    int row = 0;
    for (const auto& [label, edit, upDown, degrees] : rows) {
        fields->addWidget(label, row, 0);
        if (upDown != nullptr)
            fields->addLayout(FieldWithUpDown(*edit, *upDown), row, 1);
        else
            fields->addWidget(edit, row, 1);
        fields->addWidget(degrees, row, 2);
        ++row;
    }

    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    ApplyBtn = AddButton("ApplyBtn", "&Apply", [this] { ApplyBtnClick(); });
    // Apply is the default button, so Enter in an edit applies.
    ApplyBtn->setDefault(true);
    CancelBtn = AddExitButton();
    LayOutAboveButtons(fields, {RefreshBtn, ApplyBtn}, CancelBtn);

    // Made last, after every edit named in Fields has been created.
    screen_ = std::make_unique<screen::FieldScreen>(*this, Fields);
    screen_->SendEveryField();
}

TTempThresholdDialog::~TTempThresholdDialog() = default;

// FormShow calls this on every showing.
void TTempThresholdDialog::RefreshBtnClick() { screen::RefreshScreen(*screen_, TemperatureReadFailed); }

// Reads back through the global dialog when one is set, so its edits show what the device kept
// after the write.
void TTempThresholdDialog::ApplyBtnClick()
{
    // A threshold that is no number raises the conversion error before anything is sent, and
    // no read-back follows.
    screen::ApplyScreen(*screen_);
    (TempThresholdDialog != nullptr ? TempThresholdDialog : this)->RefreshBtnClick();
}
