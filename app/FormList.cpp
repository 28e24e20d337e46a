#include "app/FormList.h"

#include "mainwindow/ABOUTUnit.h"
#include "mainwindow/BackupRestoreConfigurationDlg.h"
#include "mainwindow/ExitDlg.h"
#include "mainwindow/LoginDlg.h"
#include "mainwindow/VEQEMSUnit.h"
#include "snmp/ui/GlobalFunctionDlg.h"
#include "snmp/ui/WaitingDlg.h"

const std::vector<FormCreation>& FormCreationOrder()
{
    // The dialogs are owned by the main window, which lives until the program ends.
    static const std::vector<FormCreation> order{
        {"TVEQ410EMSForm", [] { new TVEQ410EMSForm(); }},
        {"TAddAgentDlg", [] { AddAgentDlg = new TAddAgentDlg(VEQ410EMSForm); }},
        {"TAboutBox", [] { AboutBox = new TAboutBox(VEQ410EMSForm); }},
        {"TExitEMSDlg", [] { ExitEMSDlg = new TExitEMSDlg(VEQ410EMSForm); }},
        {"TBackupRestoreConfigurationDialog",
         [] { BackupRestoreConfigurationDialog = new TBackupRestoreConfigurationDialog(VEQ410EMSForm); }},
        {"TWaitingDialog", [] { WaitingDialog = new TWaitingDialog(VEQ410EMSForm); }},
        {"TGlobalFunctionDialog", [] { GlobalFunctionDialog = new TGlobalFunctionDialog(VEQ410EMSForm); }},
    };
    return order;
}

void CreateForms()
{
    for (const FormCreation& form : FormCreationOrder())
        form.create();
}

void DestroyForms()
{
    delete VEQ410EMSForm;
    AddAgentDlg = nullptr;
    AboutBox = nullptr;
    ExitEMSDlg = nullptr;
    BackupRestoreConfigurationDialog = nullptr;
    WaitingDialog = nullptr;
    GlobalFunctionDialog = nullptr;
}
