/*
 * Builds the About dialog: a raised panel with three text labels, an Exit button, and test
 * controls that stay hidden but stay connected. FormShow fills the texts and fixes the geometry
 * each time the dialog is shown. The test handlers talk to the current agent by SNMP: one
 * octet-string set, a get of the system object id, and a walk of the rule mapping table.
 */
#include "mainwindow/ABOUTUnit.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/ModelDetection.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "platform/ui/WindowPlacement.h"
#include "snmp/AgentState.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/AgentConnection.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/Snmpunit.h"
#include "snmp/TableBounds.h"

TAboutBox* AboutBox = nullptr;

namespace {

// Each button is created hidden, and the constructor still connects its click, so it can only be
// clicked if something shows it.
QPushButton* HiddenButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->hide();
    return button;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner)
{
    setObjectName("AboutBox");
    // Centring is arranged here, before the first showing.
    platform::ui::CentreWhenShown(*this);
    setWindowTitle("About");

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);
    ProductName = new QLabel(Panel1);
    ProductName->setObjectName("ProductName");
    Version = new QLabel(Panel1);
    Version->setObjectName("Version");
    ReleaseDate = new QLabel(Panel1);
    ReleaseDate->setObjectName("ReleaseDate");
    auto* lines = new QVBoxLayout(Panel1);
    lines->addWidget(ProductName);
    lines->addWidget(Version);
    lines->addWidget(ReleaseDate);

    OKButton = new QPushButton("&Exit", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    // Exit closes the dialog through accept, so the dialog's result reports acceptance.
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    GetTest = HiddenButton(Panel1, "GetTest", "Get");
    TEST_OID = new QLineEdit(Panel1);
    TEST_OID->setObjectName("TEST_OID");
    TEST_OID->hide();
    SetValue = new QLineEdit(Panel1);
    SetValue->setObjectName("SetValue");
    SetValue->hide();
    SetTest = HiddenButton(Panel1, "SetTest", "Set");
    getCPEbBtn = HiddenButton(Panel1, "getCPEbBtn", "test ");
    Button1 = HiddenButton(Panel1, "Button1", "Button1");
    Button1->setEnabled(false);
    Button2 = HiddenButton(Panel1, "Button2", "test2");
    Button2->setEnabled(false);
    // Each test click runs through platform::ui::Guarded, just as FormShow runs through
    // RunHandler.
    connect(GetTest, &QPushButton::clicked, this, platform::ui::Guarded([this] { GetTestClick(); }));
    connect(SetTest, &QPushButton::clicked, this, platform::ui::Guarded([this] { SetTestClick(); }));
    connect(getCPEbBtn, &QPushButton::clicked, this, platform::ui::Guarded([this] { getCPEbBtnClick(); }));
    connect(Button1, &QPushButton::clicked, this, platform::ui::Guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, platform::ui::Guarded([this] { Button2Click(); }));
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The base class handles the event first. The labels and sizes are then set again on every
    // showing, not just once.
    platform::ui::RunHandler([this] { FormShow(); });
}

void TAboutBox::FormShow()
{
    Version->setText(QStringLiteral("Version          : ") + "2.0.3");
    ReleaseDate->setText(QStringLiteral("Release date : ") + "2010/12/10");
    ProductName->setText(QStringLiteral("LCT Name    : ") + "KWO");
    // The layout is 286 px wide: the panel spans 8 to 278, leaving 8 px on each side, and the
    // button at x 105 with width 75 centres on 142.5, about half of 286.
    setFixedSize(286, 195);
    Panel1->setGeometry(8, 8, 270, 111);
    OKButton->setGeometry(105, 131, 75, 25);
}

void TAboutBox::GetTestClick() {}

void TAboutBox::SetTestClick()
{
    // The connection is checked and the current agent made the default before anything is sent.
    CheckAgentConnection();
    UseCurrentAgentAsDefault();
    // One item is built from the two hidden edits, with the OID from TEST_OID and the value from
    // SetValue, always typed as an octet string. It is passed as a span of one.
    const SSnmpOidTypeValue item{snmp::asn::OctetString, TEST_OID->text().toStdString(),
                                 SetValue->text().toStdString(), std::nullopt, 0};
    SnmpSetList({&item, 1});
}

void TAboutBox::getCPEbBtnClick()
{
    SNMPGet get;
    get.AddOid(SysObjectIdOid);
    // Value(0) is read only when Get returned SnmpResultOk; otherwise the message shows "fail".
    platform::ui::ShowMessage(get.Get() == SnmpResultOk ? QString::fromStdString(get.Value(0)) : "fail");
}

// It would start the Windows TFTP client and "attrib" on the current agent's configuration;
// the button is hidden and disabled for good, so it starts nothing here.
void TAboutBox::Button1Click() {}

void TAboutBox::Button2Click()
{
    // The walk covers columns 1 and 4 of the rule mapping entries and is bounded by
    // tablemax::RuleMappings. It shows the first OID of each row in its own message.
    SNMPTable table(RuleInterfaceMapEntryOid, {1, 4}, tablemax::RuleMappings);
    while (table.Next() == SnmpResultOk)
        platform::ui::ShowMessage(QString::fromStdString(table.Oid(0)));
    // This runs once the loop stops, whether the walk ended normally or Next failed.
    screen::EndedPastBound(table);
}
