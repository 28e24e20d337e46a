#include "dialogs/system/TempThresholdDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/common/ButtonRowLayout.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/UpDown.h"

TTempThresholdDialog* TempThresholdDialog = nullptr;

namespace {

const std::string LocalTemperatureOid = screen::PrivateOid2(".2.2.3.0");
const std::string RemoteTemperatureOid = screen::PrivateOid2(".2.2.4.0");
const std::string LocalTemperatureThresholdOid = screen::PrivateOid2(".2.2.5.0");
const std::string RemoteTemperatureThresholdOid = screen::PrivateOid2(".2.2.6.0");

constexpr int MinThreshold = 0;
constexpr int MaxThreshold = 127;

QLabel* DegreesLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel("C", parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

TTempThresholdDialog::TTempThresholdDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("TempThresholdDialog");
    setWindowTitle("Temperature Threshold");

    LocalTempCurr = screen::NewEdit(this, "LocalTempCurr", true);
    RemoteTempCurr = screen::NewEdit(this, "RemoteTempCurr", true);
    LocalTempThreshold = screen::NewEdit(this, "LocalTempThreshold", false);
    RemoteTempThreshold = screen::NewEdit(this, "RemoteTempThreshold", false);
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
    fields->addWidget(Label3, 0, 0);
    fields->addWidget(LocalTempCurr, 0, 1);
    fields->addWidget(Label5, 0, 3);
    fields->addWidget(Label4, 1, 0);
    fields->addWidget(RemoteTempCurr, 1, 1);
    fields->addWidget(Label6, 1, 3);
    fields->addWidget(Label1, 2, 0);
    fields->addWidget(LocalTempThreshold, 2, 1);
    fields->addWidget(UpDown1, 2, 2);
    fields->addWidget(Label7, 2, 3);
    fields->addWidget(Label2, 3, 0);
    fields->addWidget(RemoteTempThreshold, 3, 1);
    fields->addWidget(UpDown2, 3, 2);
    fields->addWidget(Label8, 3, 3);

    RefreshBtn = screen::NewButton(this, "RefreshBtn", "&Refresh");
    ApplyBtn = screen::NewButton(this, "ApplyBtn", "&Apply");
    ApplyBtn->setDefault(true);
    CancelBtn = screen::NewButton(this, "CancelBtn", "&Exit");
    LayOutAboveButtons(*this, fields, {RefreshBtn, ApplyBtn}, CancelBtn);

    using platform::ui::Guarded;
    connect(RefreshBtn, &QPushButton::clicked, this, Guarded([this] { RefreshBtnClick(); }));
    connect(ApplyBtn, &QPushButton::clicked, this, Guarded([this] { ApplyBtnClick(); }));
}

void TTempThresholdDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    platform::ui::RunHandler([this] { RefreshBtnClick(); });
}

void TTempThresholdDialog::RefreshBtnClick()
{
    screen::BeginDeviceHandler();
    for (QLineEdit* edit : {LocalTempCurr, RemoteTempCurr, LocalTempThreshold, RemoteTempThreshold})
        edit->setText("0");
    screen::ScreenRead read(
        {LocalTemperatureOid, RemoteTemperatureOid, LocalTemperatureThresholdOid, RemoteTemperatureThresholdOid});
    if (!read.Run()) {
        platform::ui::ShowMessage("Get Temperature Thresholds failed!");
        return;
    }
    screen::ShowValue(*LocalTempCurr, read.Value(0));
    screen::ShowValue(*RemoteTempCurr, read.Value(1));
    screen::ShowValue(*LocalTempThreshold, read.Value(2));
    screen::ShowValue(*RemoteTempThreshold, read.Value(3));
}

void TTempThresholdDialog::ApplyBtnClick()
{
    screen::BeginDeviceHandler();
    // A text that is no number raises the conversion error before anything is sent.
    const SSnmpOidTypeValue thresholds[] = {
        screen::IntegerItem(LocalTemperatureThresholdOid, screen::FieldBytes(*LocalTempThreshold)),
        screen::IntegerItem(RemoteTemperatureThresholdOid, screen::FieldBytes(*RemoteTempThreshold)),
    };
    screen::SetAndReport(thresholds, "Set success.", "Set failed!");
    (TempThresholdDialog != nullptr ? TempThresholdDialog : this)->RefreshBtnClick();
}
