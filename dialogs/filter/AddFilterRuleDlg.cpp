/*
 * Builds and drives one dialog that creates a filter rule on the device or rewrites the stored
 * columns of an existing one. The constructor lays out every field and hides the optional rows.
 * The action and direction handlers then show and unlock the priority, TOS and packet-type rows,
 * and PriorityOpen, TosOpen and PacketTypeOpen read that unlocked state back when input is checked
 * and sent. Add validates through CheckedRuleId and ParseTosText and hands the built row to
 * filter::CreateThenActivate. Apply reads six stored columns, takes the rule out of service, sets
 * only the columns that differ and reactivates it, while Check loads an existing rule's stored
 * values into the fields.
 */
#include "dialogs/filter/AddFilterRuleDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/filter/RuleRows.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/RowStatus.h"
#include "snmp/ui/FilterTables.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

// Starts null; the header declares it extern so other files reach the dialog through this one
// pointer.
TAddRuleDialog* AddRuleDialog = nullptr;

namespace add_filter_rule {

constexpr size_t MaxDescriptionBytes = 100;
// Three characters hold the highest rule ID in the tooltip, 300; CheckedRuleId still checks the
// range itself.
constexpr int MaxRuleIdCharacters = 3;
// Four characters fit both accepted TOS forms: decimal up to "255", or "0x" with two hex digits,
// as in "0xff".
constexpr int MaxTosCharacters = 4;
const char* const TosHint = "Format 1: 0~255,  Format 2: 0x00~0xff(case-insensitive)";
const char* const CreateFailed = "Add a Rule failed . Maybe you add a rule with existed Rule ID";

// ASCII-only test, independent of locale, used for the two digits after "0x" in ParseTosText.
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Keeps table order, so item i of a combo filled from it is table entry i; ApplyBtnClick relies on
// this when it indexes filter::PacketTypes by the packet-type combo's current index.
QStringList Texts(std::span<const filter::CodeText> table)
{
    QStringList texts;
    for (const auto& entry : table)
        texts << entry.text;
    return texts;
}

// Shown by both Add and Apply when setting the row status to active fails, e.g. "Set Rule 12
// active failed".
std::string ActiveFailed(int32_t rule) { return "Set Rule " + std::to_string(rule) + " active failed"; }

}  // namespace add_filter_rule

// Checks run in order: empty text, then the four-character hex form, then the short decimal form.
// "0xb8" passes the prefix and digit tests, and std::stoi reads "b8" in base 16, giving 184. "184"
// goes to platform::StrToInt and passes the 0 to 255 check, while "300" fails it. A four-character
// decimal such as "0100" lacks the prefix and is refused as a format error, as is any longer text
// or one that starts with x.
std::optional<int32_t> ParseTosText(const std::string& text, const char* field)
{
    // Gives "TOS value" or "TOS mask", so each message names the field it refuses.
    const std::string name = std::string("TOS ") + field;
    // Shows the message and yields an empty optional, so every refusal is a single return.
    const auto refuse = [](const std::string& message) {
        platform::ui::ShowMessage(QString::fromStdString(message));
        return std::optional<int32_t>{};
    };
    if (text.empty())
        return refuse(name + " is empty.");
    if (text.size() == 4) {
        if ((text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) || !add_filter_rule::IsHexDigit(text[2]) || !add_filter_rule::IsHexDigit(text[3]))
            return refuse("Format error in " + name + ".");
        return std::stoi(text.substr(2), nullptr, 16);
    }
    if (text.size() > 4 || text[0] == 'x' || text[0] == 'X')
        return refuse("Format error in " + name + ".");
    const int32_t value = platform::StrToInt(text);
    if (value < 0 || value > 255)
        return refuse(name + " should be between 0~255");
    return value;
}

TAddRuleDialog::TAddRuleDialog(QWidget* parent) : TDeviceDialog(parent, "AddRuleDialog", "Add Rule Dialog")
{
    using namespace add_filter_rule;
    RuleIDEdit = screen::NewEdit(this, "RuleIDEdit", false);
    RuleIDEdit->setMaxLength(MaxRuleIdCharacters);
    RuleIDEdit->setToolTip("3~300");
    RuleDescriptionEdit = screen::NewEdit(this, "RuleDescriptionEdit", false);
    screen::LimitTyping(*RuleDescriptionEdit, MaxDescriptionBytes);
    FitWidth(*RuleDescriptionEdit, 40);
    // Starts with the list for incoming rules, matching the direction combo's first item, In;
    // RuleDirectionComboBoxChange swaps the list when Out is chosen.
    RuleActionComboBox = AddCombo("RuleActionComboBox", Texts(filter::RuleActions), [this] { RuleActionComboBoxChange(); });
    RuleActionComboBox->setMaxVisibleItems(9);
    RuleSetPriorityEdit = screen::NewEdit(this, "RuleSetPriorityEdit", true);
    RuleSetPriorityEdit->setMaxLength(1);
    RuleSetPriorityEdit->setToolTip("0~7");
    // Item order matters: ApplyBtnClick sends currentIndex + 1, so enable goes as 1 and disable as
    // 2, and CheckBtnClick maps stored 1 and 2 back to indexes 0 and 1.
    RuleStatisticsStatusComboBox = AddCombo("RuleStatisticsStatusComboBox", {"enable", "disable"});
    // Index + 1 is the stored direction code: In is 1 and Out is 2, the values ApplyBtnClick
    // compares and CheckBtnClick reads back.
    RuleDirectionComboBox = AddCombo("RuleDirectionComboBox", {"In", "Out"}, [this] { RuleDirectionComboBoxChange(); });
    RuleDirectionComboBox->setToolTip("Rule Direction can't be modify");
    RulePacketTypeComboBox = AddCombo("RulePacketTypeComboBox", Texts(filter::PacketTypes));
    TosValueEdit = screen::NewEdit(this, "TosValueEdit", true);
    TosMaskEdit = screen::NewEdit(this, "TosMaskEdit", true);
    for (QLineEdit* edit : {TosValueEdit, TosMaskEdit}) {
        edit->setMaxLength(MaxTosCharacters);
        edit->setToolTip(TosHint);
    }

    auto* grid = new QGridLayout;
    int row = 0;
    // Every call shares one grid and one row counter; the returned label is kept for the rows that
    // the handlers later show and hide.
    const auto place = [&](const QString& caption, QWidget* field, const char* labelName = nullptr) {
        return screen::AddLabelledRow(this, *grid, row, caption, field, labelName);
    };
    place("Rule ID : ", RuleIDEdit);
    place("Rule Action : ", RuleActionComboBox);
    place("Rule Description : ", RuleDescriptionEdit);
    Label5 = place("Set Priority : ", RuleSetPriorityEdit, "Label5");
    place("Rule Statistics Status : ", RuleStatisticsStatusComboBox);
    place("Rule Direction : ", RuleDirectionComboBox);
    Label1 = place("Packet Type : ", RulePacketTypeComboBox, "Label1");
    Label7 = place("TOSvalue :", TosValueEdit, "Label7");
    Label8 = place("TOS mask : ", TosMaskEdit, "Label8");

    AddBtn = AddButton("AddBtn", "&Add", [this] { AddBtnClick(); });
    ApplyBtn = AddButton("ApplyBtn", "A&pply", [this] { ApplyBtnClick(); });
    CheckBtn = AddButton("CheckBtn", "Check is Rule ID existed", [this] { CheckBtnClick(); });
    CancelBtn = AddExitButton();
    LayOutAboveButtons(grid, {CheckBtn, AddBtn, ApplyBtn}, CancelBtn);

    // Add stays hidden until ShowForAdding shows it; nothing in this file shows Check.
    CheckBtn->hide();
    AddBtn->hide();
    // The priority, packet-type and TOS rows start hidden; the action and direction handlers show
    // them only for the actions and direction that use them.
    for (QWidget* hidden : {static_cast<QWidget*>(Label5), static_cast<QWidget*>(RuleSetPriorityEdit),
                            static_cast<QWidget*>(Label1), static_cast<QWidget*>(RulePacketTypeComboBox),
                            static_cast<QWidget*>(Label7), static_cast<QWidget*>(TosValueEdit),
                            static_cast<QWidget*>(Label8), static_cast<QWidget*>(TosMaskEdit)})
        hidden->hide();
    // Disabled means PacketTypeOpen is false, so neither Add nor Apply sends a packet type until
    // Out is chosen or CheckBtnClick loads an outgoing rule.
    RulePacketTypeComboBox->setEnabled(false);
}

// Add and Apply are exclusive: each mode enables and shows one button and disables and hides the
// other.
void TAddRuleDialog::ShowForAdding()
{
    AddBtn->setEnabled(true);
    AddBtn->show();
    ApplyBtn->setEnabled(false);
    ApplyBtn->hide();
}

void TAddRuleDialog::ShowForModifying()
{
    AddBtn->setEnabled(false);
    AddBtn->hide();
    ApplyBtn->setEnabled(true);
    ApplyBtn->show();
}

// These tests read the read-only and enabled state, not visibility. A field counts only after a
// handler or CheckBtnClick has unlocked it, and CheckedRuleId, AddBtnClick and ApplyBtnClick skip
// it otherwise.
bool TAddRuleDialog::PriorityOpen() const { return !RuleSetPriorityEdit->isReadOnly(); }
bool TAddRuleDialog::TosOpen() const { return !TosValueEdit->isReadOnly(); }
bool TAddRuleDialog::PacketTypeOpen() const { return RulePacketTypeComboBox->isEnabled(); }

// The action texts must match the filter tables exactly. "set priority" and "retag priority"
// unlock the priority row, "modify tos" unlocks both TOS rows, and every other action hides and
// locks them, so a locked row is neither checked nor sent. Locking does not clear the text.
void TAddRuleDialog::RuleActionComboBoxChange()
{
    const QString action = RuleActionComboBox->currentText();
    const bool priority = action == "set priority" || action == "retag priority";
    const bool tos = action == "modify tos";
    Label5->setVisible(priority);
    RuleSetPriorityEdit->setVisible(priority);
    RuleSetPriorityEdit->setReadOnly(!priority);
    for (QWidget* widget : {static_cast<QWidget*>(Label7), static_cast<QWidget*>(Label8),
                            static_cast<QWidget*>(TosValueEdit), static_cast<QWidget*>(TosMaskEdit)})
        widget->setVisible(tos);
    TosValueEdit->setReadOnly(!tos);
    TosMaskEdit->setReadOnly(!tos);
}

// The signal blocker keeps clear, addItems and setCurrentIndex from calling
// RuleActionComboBoxChange, so a refill leaves the priority and TOS rows alone and callers set
// them. Item 0 is selected after every refill.
void TAddRuleDialog::FillActions(bool out)
{
    const QSignalBlocker quiet(RuleActionComboBox);
    RuleActionComboBox->clear();
    RuleActionComboBox->addItems(out ? add_filter_rule::Texts(filter::OutActions) : add_filter_rule::Texts(filter::RuleActions));
    RuleActionComboBox->setCurrentIndex(0);
}

// Out refills the actions from filter::OutActions, then hides, locks and clears the priority row.
// Both directions set the packet-type row to match Out, so going back to In hides it again and
// PacketTypeOpen turns false.
void TAddRuleDialog::RuleDirectionComboBoxChange()
{
    const bool out = RuleDirectionComboBox->currentText() == "Out";
    FillActions(out);
    if (out) {
        Label5->hide();
        RuleSetPriorityEdit->hide();
        RuleSetPriorityEdit->setReadOnly(true);
        RuleSetPriorityEdit->clear();
    }
    RulePacketTypeComboBox->setVisible(out);
    RulePacketTypeComboBox->setEnabled(out);
    Label1->setVisible(out);
}

// Checks stop at the first failure, each with its own message: ID not empty; description not empty
// after screen::ToDevice; no QoS prefix (Add only); ID within filter::LowestRuleId to
// filter::HighestRuleId; and, when the priority edit is unlocked, priority 0 to 7. ID "12" with
// priority "9" is refused only at the last step.
std::optional<int32_t> TAddRuleDialog::CheckedRuleId(bool qosCheck)
{
    const std::string id = RuleIDEdit->text().toStdString();
    if (id.empty()) {
        platform::ui::ShowMessage("Rule Id's value is empty");
        return std::nullopt;
    }
    const std::string description = screen::ToDevice(RuleDescriptionEdit->text());
    if (description.empty()) {
        platform::ui::ShowMessage("Rule Description's value is empty");
        return std::nullopt;
    }
    // Apply passes false, so an existing rule whose description carries the prefix can still be
    // modified.
    if (qosCheck && filter::IsQosRule(CurrentDeviceModel(), description)) {
        platform::ui::ShowMessage("Rule Description's value can NOT lead by [QoS]");
        return std::nullopt;
    }
    const int32_t rule = platform::StrToInt(id);
    if (rule < filter::LowestRuleId || rule > filter::HighestRuleId) {
        platform::ui::ShowMessage("Rule Id's value should be between 3~300");
        return std::nullopt;
    }
    if (PriorityOpen()) {
        const int32_t priority = platform::StrToInt(RuleSetPriorityEdit->text().toStdString());
        if (priority < 0 || priority > 7) {
            platform::ui::ShowMessage("Rule Set Priority's value should be between 0~7");
            return std::nullopt;
        }
    }
    return rule;
}

void TAddRuleDialog::AddBtnClick()
{
    const auto rule = CheckedRuleId(true);
    if (!rule)
        return;
    std::optional<int32_t> tosValue;
    std::optional<int32_t> tosMask;
    // The value is parsed before the mask, and the first refusal ends the click, so tosMask is
    // always set whenever tosValue is, which the pair built below needs.
    if (TosOpen()) {
        tosValue = ParseTosText(TosValueEdit->text().toStdString(), "value");
        if (!tosValue)
            return;
        tosMask = ParseTosText(TosMaskEdit->text().toStdString(), "mask");
        if (!tosMask)
            return;
    }
    screen::BeginDeviceHandler();
    // Index suffix appended to every column OID of this rule, including the row-status OID passed
    // to CreateThenActivate.
    const std::string r = filter::RuleIndex(*rule);

    // Combos are stored by index, except the action, which goes as its text; optional fields stay
    // empty unless their row is unlocked.
    filter::NewRule created;
    created.index = r;
    created.description = screen::ToDevice(RuleDescriptionEdit->text());
    created.action = RuleActionComboBox->currentText().toStdString();
    created.statisticsItem = RuleStatisticsStatusComboBox->currentIndex();
    created.directionItem = RuleDirectionComboBox->currentIndex();
    if (PriorityOpen())
        created.priority = platform::StrToInt(RuleSetPriorityEdit->text().toStdString());
    if (PacketTypeOpen())
        created.packetTypeItem = RulePacketTypeComboBox->currentIndex();
    if (tosValue)
        created.tos = std::pair(*tosValue, *tosMask);
    // Only Active reaches the success message and closes the dialog; every other outcome shows its
    // message and leaves the dialog open with the fields as typed.
    switch (filter::CreateThenActivate(filter::NewRuleItems(created), filter::FilterRuleRowStatusOid + r)) {
    case filter::RowCreation::Active:
        break;
    // A refused create (a taken ID) sends no activation: it would switch on the rule that
    // holds the ID.
    case filter::RowCreation::CreateRefused:
        platform::ui::ShowMessage(add_filter_rule::CreateFailed);
        return;
    // A rule that cannot be activated is taken back, so that the ID is free for a correction.
    case filter::RowCreation::NotActivated:
    case filter::RowCreation::NotActivatedKept:
        platform::ui::ShowMessage(QString::fromStdString(add_filter_rule::ActiveFailed(*rule)));
        return;
    }
    platform::ui::ShowMessage("Add a Rule Success");
    accept();
}

// The six columns are read in a fixed order that the Value indexes below use: 0 action, 1
// description, 2 priority, 3 statistics, 4 direction, 5 packet type. A failed read means there is
// no such rule, and nothing is sent.
void TAddRuleDialog::ApplyBtnClick()
{
    const auto rule = CheckedRuleId(false);
    if (!rule)
        return;
    const std::string r = filter::RuleIndex(*rule);
    screen::ScreenRead stored({filter::FilterRuleActionOid + r, filter::FilterRuleDescriptionOid + r,
                               filter::FilterRulePriorityOid + r, filter::FilterRuleStatisticsStatusOid + r,
                               filter::FilterRuleDirectionOid + r, filter::FilterRulePacketTypeOid + r});
    if (!stored.Run()) {
        platform::ui::ShowMessage("This Rule isn't existed");
        return;
    }
    screen::BeginDeviceHandler();
    // Admin status 2 and not-in-service are sent together before any column changes; their result
    // is not checked.
    SnmpSetList(std::vector{screen::IntegerItem(filter::FilterRuleAdminStatusOid + r, "2"),
                            screen::IntegerItem(filter::FilterRuleRowStatusOid + r, std::to_string(RowStatusNotInService))});

    // Only columns whose value differs from the stored one are collected, so an unchanged dialog
    // sends nothing but the status sets.
    std::vector<SSnmpOidTypeValue> items;
    const std::string description = screen::ToDevice(RuleDescriptionEdit->text());
    if (screen::FieldChanged(*RuleDescriptionEdit, stored.Value(1)))
        items.push_back(screen::OctetStringItem(filter::FilterRuleDescriptionOid + r, description));
    // The typed text is compared with the stored text, then sent as the parsed integer.
    if (PriorityOpen() && RuleSetPriorityEdit->text().toStdString() != stored.Value(2))
        items.push_back(screen::IntegerItem(filter::FilterRulePriorityOid + r,
                                            std::to_string(platform::StrToInt(RuleSetPriorityEdit->text().toStdString()))));
    // The action is looked up in filter::RuleActions only; a text not found there yields no code,
    // and the action is then not sent. The stored action is compared as its decimal code text.
    const auto chosenAction = filter::CodeOfText(filter::RuleActions, RuleActionComboBox->currentText().toStdString());
    if (chosenAction && std::to_string(*chosenAction) != stored.Value(0))
        items.push_back(screen::IntegerItem(filter::FilterRuleActionOid + r, std::to_string(*chosenAction)));
    const std::string statistics = std::to_string(RuleStatisticsStatusComboBox->currentIndex() + 1);
    // Sent only when the stored value is 1 or 2 and differs: stored "1" with disable chosen (index
    // 1) sends "2".
    if ((stored.Value(3) == "1" || stored.Value(3) == "2") && statistics != stored.Value(3))
        items.push_back(screen::IntegerItem(filter::FilterRuleStatisticsStatusOid + r, statistics));
    const std::string direction = std::to_string(RuleDirectionComboBox->currentIndex() + 1);
    // Follows the same rule as statistics: stored "1" with Out chosen (index 1) sends "2".
    if ((stored.Value(4) == "1" || stored.Value(4) == "2") && direction != stored.Value(4))
        items.push_back(screen::IntegerItem(filter::FilterRuleDirectionOid + r, direction));
    // Compared only when the row is unlocked and the stored raw bytes name a known packet type.
    // The new type is sent as one byte holding its table code, and a current index of -1 is
    // clamped to 0, the first table entry.
    if (PacketTypeOpen() && filter::PacketTypeText(stored.Raw(5))) {
        const int position = std::max(0, RulePacketTypeComboBox->currentIndex());
        if (*filter::PacketTypeText(stored.Raw(5)) != filter::PacketTypes[position].text)
            items.push_back(screen::OctetStringItem(filter::FilterRulePacketTypeOid + r,
                                                    std::string(1, static_cast<char>(filter::PacketTypes[position].code))));
    }

    // The set is skipped entirely when there is nothing to send, which leaves changed false.
    const bool changed = !items.empty() && SnmpSetList(items) == SnmpResultOk;
    // The rule was taken out of service above: it goes back whatever became of the change.
    const bool active = SnmpSetList(std::vector{screen::IntegerItem(filter::FilterRuleRowStatusOid + r,
                                                                    std::to_string(RowStatusActive))}) == SnmpResultOk;
    // One click can show several messages, e.g. a failed change and then a failed activation. The
    // dialog closes only when both the change and the reactivation succeed, so "Nothing changed"
    // keeps it open.
    if (items.empty())
        platform::ui::ShowMessage("Nothing changed");
    else if (!changed)
        platform::ui::ShowMessage("Modify a Rule failed.Maybe value is wrong");
    if (!active)
        platform::ui::ShowMessage(QString::fromStdString(add_filter_rule::ActiveFailed(*rule)));
    if (changed && active) {
        platform::ui::ShowMessage("Modify a Rule Success!");
        accept();
    }
}

// Runs only CheckedRuleId's ID checks, then reads the same six columns as Apply. A failed read
// means the ID is free; a successful one loads the stored rule into the fields.
void TAddRuleDialog::CheckBtnClick()
{
    const std::string id = RuleIDEdit->text().toStdString();
    if (id.empty()) {
        platform::ui::ShowMessage("Rule Id's value is empty");
        return;
    }
    const int32_t rule = platform::StrToInt(id);
    if (rule < filter::LowestRuleId || rule > filter::HighestRuleId) {
        platform::ui::ShowMessage("Rule Id's value should be between 3~300");
        return;
    }
    screen::BeginDeviceHandler();
    const std::string r = filter::RuleIndex(rule);
    screen::ScreenRead stored({filter::FilterRuleActionOid + r, filter::FilterRuleDescriptionOid + r,
                               filter::FilterRulePriorityOid + r, filter::FilterRuleStatisticsStatusOid + r,
                               filter::FilterRuleDirectionOid + r, filter::FilterRulePacketTypeOid + r});
    if (!stored.Run()) {
        platform::ui::ShowMessage("You can use this Rule ID");
        return;
    }
    platform::ui::ShowMessage("This Rule ID is existed , please input another Rule ID");
    RuleDescriptionEdit->setText(screen::FromDevice(stored.Value(1)));
    // A non-numeric stored value becomes 0 and leaves the combo as it was; 1 and 2 map to indexes
    // 0 and 1.
    const int32_t statistics = platform::StrToIntDef(stored.Value(3), 0);
    if (statistics == 1 || statistics == 2)
        RuleStatisticsStatusComboBox->setCurrentIndex(statistics - 1);
    const std::string direction = stored.Value(4);
    // Any other stored direction stops here, leaving direction, action, priority and packet type
    // untouched.
    if (direction != "1" && direction != "2")
        return;
    // The action list belongs to the stored direction, so the stored action is found in it.
    const bool out = direction == "2";
    {
        // Blocked so RuleDirectionComboBoxChange does not run; the steps below do that handler's
        // work with stored values instead of clearing them.
        const QSignalBlocker quiet(RuleDirectionComboBox);
        RuleDirectionComboBox->setCurrentIndex(out ? 1 : 0);
    }
    FillActions(out);
    // The stored code is translated through filter::RuleActions, and the text is then looked up in
    // the refilled list; no match gives index -1, an empty selection.
    const auto action = filter::TextOfCode(filter::RuleActions, stored.Value(0));
    RuleActionComboBox->setCurrentIndex(action ? RuleActionComboBox->findText(QString::fromStdString(*action)) : -1);
    // For an outgoing rule the priority row is locked and emptied and the packet type unlocked;
    // visibility is not changed here.
    if (out) {
        RuleSetPriorityEdit->setReadOnly(true);
        RuleSetPriorityEdit->clear();
        RulePacketTypeComboBox->setEnabled(true);
        if (const auto type = filter::PacketTypeText(stored.Raw(5)))
            RulePacketTypeComboBox->setCurrentIndex(RulePacketTypeComboBox->findText(QString::fromStdString(*type)));
        return;
    }
    RulePacketTypeComboBox->setEnabled(false);
    // Stored action codes 3 and 5 unlock the priority edit and load the stored priority; any other
    // code locks and empties it.
    const bool priority = stored.Value(0) == "3" || stored.Value(0) == "5";
    RuleSetPriorityEdit->setReadOnly(!priority);
    RuleSetPriorityEdit->setText(priority ? QString::fromStdString(stored.Value(2)) : QString());
}
