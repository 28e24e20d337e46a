/*
 * Runs the filter wizard's sub-rule choice page. Next either sends the operator to the Ethernet or
 * the IP sub-rule page, handing that page the rule ID as text and counting the step, or, for
 * Finish, enables the rule on the device and hands the rule ID to the mapping page. Each branch
 * that goes on records the chosen page in FilterWizardStep and closes the dialog with accept().
 * SubRuleStepCount decides whether Finish is offered, so it must grow before a sub-rule page opens
 * and drop to zero only after a successful Finish.
 */
#include "dialogs/filter/FilterWizardSelectSubRuleDlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/filter/FilterWizardDlg10.h"
#include "dialogs/filter/FilterWizardDlg2.h"
#include "dialogs/filter/FilterWizardDlg3.h"
#include "dialogs/filter/WizardStepMap.h"
#include "dialogs/filter/WizardSteps.h"
#include "platform/ui/UserDialogs.h"
#include "platform/ui/WindowPlacement.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/FilterTables.h"
#include "snmp/ui/ScalarScreen.h"

TFilterWizardSelectSubRuleDialog* FilterWizardSelectSubRuleDialog = nullptr;

TFilterWizardSelectSubRuleDialog::~TFilterWizardSelectSubRuleDialog()
{
    platform::ui::LiveInstance<WizardSubRuleChoice>::Clear(this);
}

TFilterWizardSelectSubRuleDialog::TFilterWizardSelectSubRuleDialog(QWidget* parent)
    : TDeviceDialog(parent, "FilterWizardSelectSubRuleDialog", "Filter Wizard Select Sub Rule Dialog")
{
    // The window system chooses where this form opens, as for any new window.
    platform::ui::LeavePlacementToWindowSystem(*this);
    // Registers this page as the live WizardSubRuleChoice; the destructor clears that registration
    // again.
    platform::ui::LiveInstance<WizardSubRuleChoice>::Set(this);
    RadioButton1 = new QRadioButton("Add Ethernet Sub Rule", this);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2 = new QRadioButton("Add IP Sub Rule", this);
    RadioButton2->setObjectName("RadioButton2");
    RadioButton3 = new QRadioButton("Finish ", this);
    RadioButton3->setObjectName("RadioButton3");
    auto* choices = new QVBoxLayout;
    for (QRadioButton* choice : {RadioButton1, RadioButton2, RadioButton3})
        choices->addWidget(choice);
    NextBtn = AddButton("NextBtn", "&Next", [this] { NextBtnClick(); });
    Image1 = filter_wizard::LayOutWizardPage(*this, filter_wizard::WizardPlace::IntoSubRule, choices, NextBtn);

    // A new page starts on the Ethernet choice with Finish hidden and disabled; OfferFinish, or a
    // FormShow with a nonzero step count, brings Finish back.
    RadioButton1->setChecked(true);
    RadioButton3->hide();
    RadioButton3->setEnabled(false);
}

void TFilterWizardSelectSubRuleDialog::OfferFinish()
{
    RadioButton3->setEnabled(true);
    RadioButton3->show();
}

void TFilterWizardSelectSubRuleDialog::FormShow()
{
    RadioButton1->setChecked(true);
    // Finish is offered only once a sub-rule page was chosen: with a count of 0 it stays hidden
    // and off, so a rule without sub-rules cannot be finished here.
    RadioButton3->setVisible(SubRuleStepCount != 0);
    RadioButton3->setEnabled(SubRuleStepCount != 0);
}

void TFilterWizardSelectSubRuleDialog::NextBtnClick()
{
    const QString rule = QString::number(WizardRuleID);
    if (RadioButton1->isChecked()) {
        ++SubRuleStepCount;
        if (FilterWizardDialog2 != nullptr)
            FilterWizardDialog2->EthernetSubRuleEdit1->setText(rule);
        FilterWizardStep = 2;
        accept();
    } else if (RadioButton2->isChecked()) {
        ++SubRuleStepCount;
        if (FilterWizardDialog3 != nullptr)
            FilterWizardDialog3->IPSubRuleEdit1->setText(rule);
        FilterWizardStep = 3;
        accept();
    } else if (RadioButton3->isChecked()) {
        // Finish first writes admin status 1 for the rule; on failure the page stays open with the
        // count kept, so Finish remains offered for another try.
        screen::BeginDeviceHandler();
        const std::string r = filter::RuleIndex(WizardRuleID);
        // The mapping would put a rule to work that is still off: the operator hears of it and
        // may try again.
        if (SnmpSetList(std::vector{screen::IntegerItem(filter::FilterRuleAdminStatusOid + r, "1")}) != SnmpResultOk) {
            platform::ui::ShowMessage(QString::fromStdString("Enable Rule " + r + " failed"));
            return;
        }
        // The count drops to zero only after the rule was enabled, so the next rule's choice
        // starts without Finish.
        SubRuleStepCount = 0;
        if (FilterWizardAddMappingDialog != nullptr)
            FilterWizardAddMappingDialog->FilterWizardAddMappingRuleIDEdit->setText(rule);
        FilterWizardStep = 10;
        accept();
    }
}
