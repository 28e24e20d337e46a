// The main window's commands of the alarm list (save, clear), the configuration backup and
// restore, agent ping and the reply test.

#include <QTreeWidget>

#include "mainwindow/AgentListView.h"
#include "mainwindow/AgentPing.h"
#include "mainwindow/AlarmList.h"
#include "mainwindow/BackupRestoreConfigurationDlg.h"
#include "mainwindow/VEQEMSUnit.h"

void TVEQ410EMSForm::MainMenuSaveAlarmListClick() { SaveAlarmList(*AlarmListView); }

void TVEQ410EMSForm::MainMenuClearAlarmListClick() { ClearAlarmList(*AlarmListView, detectImageList[0]); }

void TVEQ410EMSForm::MainMenuBackupConfigurationClick()
{
    if (BackupRestoreConfigurationDialog != nullptr)
        BackupConfiguration(*BackupRestoreConfigurationDialog, this);
}

void TVEQ410EMSForm::MainMenuRestoreConfigurationClick()
{
    if (BackupRestoreConfigurationDialog != nullptr)
        RestoreConfiguration(*BackupRestoreConfigurationDialog, this);
}

void TVEQ410EMSForm::MainMenuPinganAgentClick() { PingSelectedAgent(AgentList->SelectedRow(), this); }

void TVEQ410EMSForm::MainMenuReplyTestClick() { ReplyTest(); }
