/*
 * First page of the filter wizard: it collects a rule ID, description, action, statistics status
 * and direction, plus a priority or packet type when the choices open them, and creates that rule
 * on the device. The direction combo picks the action list through FillActions and opens the
 * packet type for "Out"; the action combo opens the priority edit. NextBtnClick later reads that
 * openness back from widget state through PriorityOpen and PacketTypeOpen, so the handlers must
 * keep visibility, read-only and enabled flags in step. On success the rule number goes to the
 * sub-rule choice dialog and FilterWizardStep becomes 1.
 */
#include "dialogs/filter/FilterWizardDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/filter/FilterWizardSelectSubRuleDlg.h"
#include "dialogs/filter/RuleRows.h"
#include "dialogs/filter/SubRuleAdd.h"
#include "dialogs/filter/WizardStepMap.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/RowStatus.h"
#include "snmp/ui/FilterTables.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TFilterWizardDialog1* FilterWizardDialog1 = nullptr;

namespace filter_wizard {

// Upper bound handed to screen::LimitTyping for the description edit.
constexpr size_t MaxDescriptionBytes = 100;
// Incoming rules take only the first eight entries of filter::RuleActions, so that table must hold
// at least this many, in this order.
constexpr size_t InActionCount = 8;  // every action but "modify tos"

// Builds the action list for one direction, in table order: all of filter::OutActions for "Out",
// or the first InActionCount texts of filter::RuleActions for "In".
QStringList ActionTexts(bool out)
{
    QStringList texts;
    if (out) {
        for (const auto& entry : filter::OutActions)
            texts << entry.text;
    } else {
        for (size_t i = 0; i < InActionCount; ++i)
            texts << filter::RuleActions[i].text;
    }
    return texts;
}

}  // namespace filter_wizard

TFilterWizardDialog1::TFilterWizardDialog1(QWidget* parent)
    : TDeviceDialog(parent, "FilterWizardDialog1", "Filter Wizard Add Rule Dialog")
{
    using namespace filter_wizard;
    RuleIDEdit = screen::NewEdit(this, "RuleIDEdit", false);
    // Three characters are enough for 300; the numeric range itself is checked in NextBtnClick.
    RuleIDEdit->setMaxLength(3);
    RuleIDEdit->setToolTip("3~300");
    RuleDescriptionEdit = screen::NewEdit(this, "RuleDescriptionEdit", false);
    screen::LimitTyping(*RuleDescriptionEdit, MaxDescriptionBytes);
    RuleDescriptionEdit->setToolTip("Description of the application that receives packets matching this rule.");
    FitWidth(*RuleDescriptionEdit, 36);
    RuleSetPriorityEdit = screen::NewEdit(this, "RuleSetPriorityEdit", true);
    RuleSetPriorityEdit->setMaxLength(1);
    RuleSetPriorityEdit->setToolTip("0~7 (Prority to be set for packets matching this rule.)");
    // Filled with the incoming list because the direction combo starts at "In".
    RuleActionComboBox = AddCombo("RuleActionComboBox", ActionTexts(false), [this] { RuleActionComboBoxChange(); });
    RuleActionComboBox->setToolTip("Action to be applied for the packets matching this filter rule.");
    RuleStatisticsStatusComboBox = AddCombo("RuleStatisticsStatusComboBox", {"enable", "disable"});
    RuleStatisticsStatusComboBox->setToolTip("Admin status of rule statistics. Statitics of a rule are collected only "
                                             "when this field is set to 'enable'.");
    RuleDirectionComboBox = AddCombo("RuleDirectionComboBox", {"In", "Out"}, [this] { RuleDirectionComboBoxChange(); });
    RuleDirectionComboBox->setToolTip("Specifies whether the rule will be applied on incoming interfaces (ingress) or  "
                                      "outgoing interfaces(egress).");
    QStringList packetTypes;
    for (const auto& entry : filter::PacketTypes)
        packetTypes << entry.text;
    RulePacketTypeComboBox = AddCombo("RulePacketTypeComboBox", packetTypes);
    RulePacketTypeComboBox->setToolTip("Types of packets on which this rule is to be applied.");

    auto* grid = new QGridLayout;
    int row = 0;
    // All calls share the one row counter captured by reference. The returned label is kept for
    // the two captions that are hidden and shown later.
    const auto place = [&](const QString& caption, QWidget* field, const char* labelName = nullptr) {
        return screen::AddLabelledRow(this, *grid, row, caption, field, labelName);
    };
    place("Rule ID : ", RuleIDEdit);
    place("Rule Description : ", RuleDescriptionEdit);
    place("Rule Action : ", RuleActionComboBox);
    Label5 = place("Set Priority : ", RuleSetPriorityEdit, "Label5");
    place("Rule Statistics Status : ", RuleStatisticsStatusComboBox);
    place("Rule Direction : ", RuleDirectionComboBox);
    Label7 = place("Packet Type : ", RulePacketTypeComboBox, "Label7");
    NextBtn = AddButton("NextBtn", "&Next", [this] { NextBtnClick(); });
    Image1 = LayOutWizardPage(*this, WizardPlace::AddRule, grid, NextBtn);

    // The start state matches an "In" rule, so the priority and packet type rows stay hidden until
    // a handler opens them.
    Label5->hide();
    RuleSetPriorityEdit->hide();
    RulePacketTypeComboBox->hide();
    // Hiding alone is not enough: PacketTypeOpen reads the enabled flag, so the disabled state
    // keeps the packet type out of the new rule.
    RulePacketTypeComboBox->setEnabled(false);
    Label7->hide();
}

// Openness is judged by the read-only and enabled flags rather than by visibility; the change
// handlers set both together.
bool TFilterWizardDialog1::PriorityOpen() const { return !RuleSetPriorityEdit->isReadOnly(); }
bool TFilterWizardDialog1::PacketTypeOpen() const { return RulePacketTypeComboBox->isEnabled(); }

void TFilterWizardDialog1::FillActions(bool out)
{
    // Blocking signals keeps the refill from running RuleActionComboBoxChange, so the priority
    // edit keeps its state and callers set it themselves.
    const QSignalBlocker quiet(RuleActionComboBox);
    RuleActionComboBox->clear();
    RuleActionComboBox->addItems(filter_wizard::ActionTexts(out));
    RuleActionComboBox->setCurrentIndex(0);
}

// Runs at each showing and puts every field back to the state the constructor leaves.
void TFilterWizardDialog1::FormShow()
{
    RuleIDEdit->clear();
    RuleDescriptionEdit->clear();
    RuleSetPriorityEdit->clear();
    // Every showing starts at "In", so it starts with the actions of an incoming rule.
    FillActions(false);
    RuleSetPriorityEdit->hide();
    RuleSetPriorityEdit->setReadOnly(true);
    Label5->hide();
    RuleStatisticsStatusComboBox->setCurrentIndex(0);
    RuleDirectionComboBox->setCurrentIndex(0);
    RulePacketTypeComboBox->hide();
    RulePacketTypeComboBox->setEnabled(false);
    Label7->hide();
    RulePacketTypeComboBox->setCurrentIndex(0);
}

void TFilterWizardDialog1::RuleActionComboBoxChange()
{
    const QString action = RuleActionComboBox->currentText();
    // For example, choosing "retag priority" shows the edit and makes it writable; any other text
    // hides it and makes it read-only. The match depends on the exact texts in the action tables.
    const bool priority = action == "set priority" || action == "retag priority";
    RuleSetPriorityEdit->setVisible(priority);
    RuleSetPriorityEdit->setReadOnly(!priority);
    Label5->setVisible(priority);
}

void TFilterWizardDialog1::RuleDirectionComboBoxChange()
{
    const bool out = RuleDirectionComboBox->currentText() == "Out";
    // The refill resets the action to the first entry of the new list.
    FillActions(out);
    if (out) {
        RuleSetPriorityEdit->hide();
        RuleSetPriorityEdit->setReadOnly(true);
        // Closing the edit for "Out" also clears it, so no old value reappears if the edit is
        // reopened.
        RuleSetPriorityEdit->clear();
        Label5->hide();
    }
    // Open only for "Out"; NextBtnClick sends a packet type only when PacketTypeOpen is true.
    RulePacketTypeComboBox->setVisible(out);
    RulePacketTypeComboBox->setEnabled(out);
    Label7->setVisible(out);
}

void TFilterWizardDialog1::NextBtnClick()
{
    // The checks run in order (empty ID, empty description, ID range, priority range), and each
    // failure returns before the device is touched.
    const std::string id = RuleIDEdit->text().toStdString();
    if (id.empty()) {
        platform::ui::ShowMessage("Rule Id's value is empty");
        return;
    }
    // The description is converted for the device first, and the emptiness check applies to the
    // converted text.
    const std::string description = screen::ToDevice(RuleDescriptionEdit->text());
    if (description.empty()) {
        platform::ui::ShowMessage("Rule Description's value is empty");
        return;
    }
    const int32_t rule = platform::StrToInt(id);
    // The bounds come from filter::LowestRuleId and filter::HighestRuleId; the message quotes them
    // as 3~300.
    if (rule < filter::LowestRuleId || rule > filter::HighestRuleId) {
        platform::ui::ShowMessage("Rule Id's value should be between 3~300");
        return;
    }
    std::optional<int32_t> priority;
    if (PriorityOpen()) {
        // Read only while the edit is open. For example "8" fails the 0~7 check, and the priority
        // then stays empty in the new rule.
        priority = platform::StrToInt(RuleSetPriorityEdit->text().toStdString());
        if (*priority < 0 || *priority > 7) {
            platform::ui::ShowMessage("Rule Set Priority's value should be between 0~7");
            return;
        }
    }
    screen::BeginDeviceHandler();
    // The index suffix r is appended to every column OID of this rule's row.
    const std::string r = filter::RuleIndex(rule);
    std::string taken;
    // Any successful GET of the action column means the ID is in use. Every other result counts as
    // free, and a refusal from the device is handled later as CreateRefused.
    if (SnmpGetValue(filter::FilterRuleActionOid + r, taken) == SnmpResultOk) {
        platform::ui::ShowMessage("This Rule ID is existed,please input another Rule ID.");
        return;
    }

    filter::NewRule created;
    created.index = r;
    created.description = description;
    created.priority = priority;
    created.action = RuleActionComboBox->currentText().toStdString();
    // Statistics, direction and packet type are stored as combo positions, while the action is
    // stored as its text.
    created.statisticsItem = RuleStatisticsStatusComboBox->currentIndex();
    created.directionItem = RuleDirectionComboBox->currentIndex();
    if (PacketTypeOpen())
        created.packetTypeItem = RulePacketTypeComboBox->currentIndex();
    // Builds the rule's items, creates the row, and then sets its row status to activate it. Each
    // of the four outcomes is handled below.
    switch (filter::CreateThenActivate(filter::NewRuleItems(created), filter::FilterRuleRowStatusOid + r)) {
    case filter::RowCreation::Active:
        break;
    // A refused create made no row: an activation now could only reach a rule that is not
    // this page's (one whose existence the GET above failed to see).
    case filter::RowCreation::CreateRefused:
        platform::ui::ShowMessage("Add a Rule failed.Please check every value");
        return;
    // A rule that cannot be activated is taken back, so that the ID is free for the next try.
    case filter::RowCreation::NotActivated:
    case filter::RowCreation::NotActivatedKept:
        platform::ui::ShowMessage(QString::fromStdString("Set Rule " + r + " active failed"));
        return;
    }
    // The rule number goes to the sub-rule choice dialog before this page closes. FilterWizardStep
    // changes only on this success path; every failure above leaves it unchanged.
    if (FilterWizardSelectSubRuleDialog != nullptr)
        FilterWizardSelectSubRuleDialog->WizardRuleID = rule;
    accept();
    FilterWizardStep = 1;
}
