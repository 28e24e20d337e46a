/*
 * Builds the Add Agent dialog and turns its four fields into a new agent on Add. The address is
 * checked first, then each text against what the agent file can keep. The address in its normal
 * dotted form then becomes the SNMP default agent and joins AgentInfoList, and it joins the main
 * window's rows while an AgentRowList instance is live. Showing the dialog refills the description
 * and communities with defaults.
 */
#include "mainwindow/LoginDlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/AgentAddressCheck.h"
#include "mainwindow/AgentDefaults.h"
#include "mainwindow/AgentInfo.h"
#include "mainwindow/OkCancelRow.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "platform/ui/WindowPlacement.h"
#include "snmp/Snmpunit.h"

TAddAgentDlg* AddAgentDlg = nullptr;

namespace {

// The cap is set on the edit, so typing stops at maxLength characters and longer pasted text is
// cut to it.
QLineEdit* AddField(QFormLayout* form, const QString& label, const char* name, int maxLength)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    auto* caption = new QLabel(label);
    caption->setBuddy(edit);
    form->addRow(caption, edit);
    return edit;
}

}  // namespace

TAddAgentDlg::TAddAgentDlg(QWidget* owner) : QDialog(owner)
{
    setObjectName("AddAgentDlg");
    platform::ui::CentreWhenShown(*this);
    setWindowTitle("Add an Agent");

    GroupBox1 = new QGroupBox("Agent IP Address");
    GroupBox1->setObjectName("GroupBox1");
    auto* addressForm = new QFormLayout(GroupBox1);
    // 15 characters is the longest dotted IPv4 address, as in 255.255.255.255.
    AgentIPAddress = AddField(addressForm, "IP Address : ", "AgentIPAddress", 15);
    AgentIPAddressDescription = AddField(addressForm, "Description :", "AgentIPAddressDescription", 50);
    AgentIPAddressDescription->setToolTip("Description of agent IP Address , maximum length is 50.");

    GroupBox2 = new QGroupBox("Community");
    GroupBox2->setObjectName("GroupBox2");
    auto* communityForm = new QFormLayout(GroupBox2);
    ReadCommunity = AddField(communityForm, "Read Community : ", "ReadCommunity", 20);
    ReadCommunity->setToolTip("Max length is 20");
    WriteCommunity = AddField(communityForm, "Write Community : ", "WriteCommunity", 20);
    WriteCommunity->setToolTip("Max length is 20");

    QHBoxLayout* buttons = OkCancelRow(OKBtn, "&Add", CancelBtn, "&Exit");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addLayout(buttons);

    // The dialog closes after every "Add", whether the agent was added or a message was shown.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        // accept() runs even after one of OKBtnClick's early returns, so correcting a refused
        // field means opening the dialog again; the address then still holds what was typed.
        platform::ui::RunHandler([this] { OKBtnClick(); });
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TAddAgentDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    platform::ui::RunHandler([this] { FormShow(); });
}

void TAddAgentDlg::FormShow()
{
    // Runs on every show, so changes made to these three fields at an earlier opening are
    // overwritten.
    AgentIPAddressDescription->setText(DefaultNewAgentDescription);
    ReadCommunity->setText(DefaultCommunity);
    WriteCommunity->setText(DefaultCommunity);
}

void TAddAgentDlg::OKBtnClick()
{
    const std::string address = AgentIPAddress->text().toStdString();
    const std::string error = AgentAddressError(address);
    // A refused address stops here with the checker's message, and nothing is added or changed.
    if (!error.empty()) {
        platform::ui::ShowMessage(QString::fromStdString(error));
        return;
    }
    const std::string description = AgentIPAddressDescription->text().toStdString();
    const std::string readCommunity = ReadCommunity->text().toStdString();
    const std::string writeCommunity = WriteCommunity->text().toStdString();
    // The agent file keeps each text on one line without blanks around it; what it cannot
    // keep is refused now rather than changed at the next start.
    for (const std::string& refused :
         {AgentTextError("IP Address", address), DescriptionTextError("Description", description),
          AgentTextError("Read Community", readCommunity), AgentTextError("Write Community", writeCommunity)}) {
        // All four checks have already run, but only the first non-empty message in field order is
        // shown; a bad Read Community hides a bad Write Community until the next try.
        if (!refused.empty()) {
            platform::ui::ShowMessage(QString::fromStdString(refused));
            return;
        }
    }
    // The list keeps the address in its normal form, the numbers the check read: a session
    // cannot reach "010.0.0.9".
    const std::optional<platform::net::Ipv4Address> checked = AgentAddress(address);
    // If the address cannot be read here, no agent is added and no message is shown.
    if (!checked)
        return;
    const std::string normal = checked->Dotted();
    // Until the next selection or connection check, requests that use the defaults address the
    // new agent.
    SetSnmpDefaultAgent({normal, readCommunity, writeCommunity});
    // The defaults, the shared record and the row all take the same normal address, so they agree.
    auto agent = std::make_shared<TAgentInfo>(normal, description, readCommunity, writeCommunity);
    AgentInfoList.Append(agent);
    // Without a live list instance, the agent exists in AgentInfoList only.
    if (AgentRowList* rows = platform::ui::LiveInstance<AgentRowList>::Get())
        rows->AppendAgentRow(*agent);
    // Cleared only after a successful Add, so the next opening does not offer the agent just
    // added.
    AgentIPAddress->clear();
}
