/*
 * Gives the dialogs their view of the agent list: two lambdas bound to the form, installed as
 * screen::AgentListAccess and replaced by an empty access on disconnect. The lambdas capture the
 * form by reference, so the form has to outlive the installed access.
 */
#include "mainwindow/AgentReaddress.h"

#include <memory>

#include <QListWidgetItem>

#include "mainwindow/AgentInfo.h"
#include "mainwindow/AgentListView.h"
#include "mainwindow/VEQEMSUnit.h"
#include "snmp/ui/AgentListAccess.h"

void ConnectAgentListAccess(TVEQ410EMSForm& form)
{
    screen::AgentListAccess access;
    access.selected = [&form]() -> std::optional<screen::ListedAgent> {
        // No selection gives row -1, an empty record and no agent.
        const AgentRecord agent = AgentInfoList.At(form.AgentList->SelectedRow());
        if (agent == nullptr)
            return std::nullopt;
        // The shared record itself travels with the texts, so readdress finds that very object
        // again.
        return screen::ListedAgent{agent->IPAddress, agent->Description, agent};
    };
    access.readdress = [&form](const screen::ListedAgent& listed, const platform::net::Ipv4Address& address) {
        const AgentRecord record =
            std::const_pointer_cast<TAgentInfo>(std::static_pointer_cast<const TAgentInfo>(listed.record));
        if (record == nullptr)
            return false;
        auto replacement =
            std::make_shared<TAgentInfo>(address.Dotted(), record->Description, record->ReadCommunity, record->WriteCommunity);
        // The new record keeps the old one's Online flag, so the lamp stays as it was until the
        // next probe.
        replacement->Online = record->Online.load();
        // False when the row was deleted or readdressed meanwhile.
        if (!AgentInfoList.Replace(record, replacement))
            return false;
        const int row = AgentInfoList.IndexOf(replacement);
        // The row is looked up again; item() gives null for -1, leaving the view unchanged.
        if (QListWidgetItem* item = form.AgentList->item(row))
        {
            item->setText(QString::fromStdString(replacement->Caption()));
            item->setToolTip(item->text());
        }
        form.AgentList->viewport()->update();
        return true;
    };
    screen::InstallAgentListAccess(std::move(access));
}

void DisconnectAgentListAccess() { screen::InstallAgentListAccess({}); }
