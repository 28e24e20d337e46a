/*
 * Provides the base of each sub-rule add dialog and the checks its value rows share. A subclass
 * constructor builds the grid row by row through MakeIdRows, MakeValueRow and MakeListRow, then
 * calls FinishLayout, whose Add button invokes the subclass's AddBtnClick slot by name. The port
 * dialog's slot checks the IDs with CheckIds and each value row with CheckedRange, then hands the
 * columns to RunAdd. RunAdd disables the rule, creates and activates the sub-rule, and enables the
 * rule again. Each row's operator combo decides, through ApplyOperator, which of its edits are
 * open, and only open edits are read.
 */
#include "dialogs/filter/SubRuleAdd.h"

#include <algorithm>
#include <array>
#include <charconv>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/filter/RuleRows.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/RowStatus.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

namespace filter {

// Positions matter here. ApplyOperator treats 3 ("in range") and 4 ("out range") as ranges that
// need the end edit. It tells this list from EqualityOperatorWords by its count of entries, nine
// against three.
const QStringList RangeOperatorWords{"equal",     "unequal",             "any",          "in range",
                                     "out range", "less than",           "less than and equal",
                                     "greater than", "greater than and equal"};
const QStringList EqualityOperatorWords{"equal", "unequal", "any"};
const QStringList TransportHeaderWords{"ethernet", "pppoe"};

// The two sets differ only in writing "ID" or "Id"; the ranges they quote match the ID edits'
// hints.
const IdTexts StandardIdTexts{"Rule ID's value is empty", "Sub Rule ID's value is empty",
                              "Rule ID's value should be between 3~300",
                              "Sub Rule ID's value should be between 1~1000000"};
const IdTexts EthernetIdTexts{"Rule Id's value is empty", "Sub Rule Id's value is empty",
                              "Rule Id's value should be between 3~300",
                              "Sub Rule Id's value should be between 1~1000000"};

namespace sub_rule_add {

constexpr int MaxAddressCharacters = 17;
constexpr int MinAddressCharacters = 7;

std::pair<std::string, std::string> CutAtDot(const std::string& text)
{
    const size_t dot = text.find('.');
    if (dot == std::string::npos)
        return {"", text};
    return {text.substr(0, dot), text.substr(dot + 1)};
}

}  // namespace sub_rule_add

int32_t DecimalValue(const std::string& text)
{
    // `digits` is the offset past an optional leading minus. The text after it must be one or more
    // decimal digits only, and from_chars must read all of it within int32 range. "007" gives 7
    // and "-12" gives -12. "", "-", "+5", " 5" and "2147483648" all throw EConvertError.
    const size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, value);
    if (text.size() == digits || text.find_first_not_of("0123456789", digits) != std::string::npos ||
        parsed.ec != std::errc() || parsed.ptr != end)
        throw platform::EConvertError(text);
    return value;
}

std::optional<platform::net::Ipv4Address> CheckedAddress(const std::string& text)
{
    // The length of 7 to 17 characters is tested before any cutting. Three cuts give four parts,
    // and a fourth dot stays inside part4 and fails. Too few dots leave an empty part whose
    // DecimalValue throws, so "10.20.30" ends in an exception rather than an empty result.
    if (text.size() < sub_rule_add::MinAddressCharacters || text.size() > sub_rule_add::MaxAddressCharacters)
        return std::nullopt;
    const auto [part1, rest1] = sub_rule_add::CutAtDot(text);
    const auto [part2, rest2] = sub_rule_add::CutAtDot(rest1);
    const auto [part3, part4] = sub_rule_add::CutAtDot(rest2);
    if (part4.find('.') != std::string::npos)
        return std::nullopt;
    std::array<int64_t, 4> numbers{};
    size_t at = 0;
    for (const std::string& part : {part1, part2, part3, part4}) {
        numbers[at] = DecimalValue(part);
        if (numbers[at] < 0 || numbers[at] > 255)
            return std::nullopt;
        ++at;
    }
    return platform::net::Ipv4Address::FromNumbers(numbers);
}

bool OpenAddress(const QLineEdit* edit, const char* wrongText, std::optional<platform::net::Ipv4Address>& address)
{
    // The address is emptied first, so a closed edit (null or read-only) passes with no address
    // and its column is left out.
    address.reset();
    if (!IsOpen(edit))
        return true;
    address = CheckedAddress(edit->text().toStdString());
    if (!address)
        platform::ui::ShowMessage(wrongText);
    return address.has_value();
}

// A null edit counts as closed, so a row without an end edit reads as having nothing there.
bool IsOpen(const QLineEdit* edit) { return edit != nullptr && !edit->isReadOnly(); }

namespace sub_rule_add {

// Closing keeps the text but hides the edit and makes it read-only, which IsOpen then reports as
// closed. Opening clears the text, so each opening starts empty.
void Open(QLineEdit* edit, bool open)
{
    edit->setVisible(open);
    edit->setReadOnly(!open);
    if (open)
        edit->clear();
}

}  // namespace sub_rule_add

void ApplyOperator(const ValueRow& row)
{
    const int index = row.op->currentIndex();
    // A combo with three entries is an equality row. Only its start edit matters, and it is opened
    // unless "any" is chosen. An index outside 0 to "any", such as -1, changes nothing.
    if (row.op->count() == EqualityOperatorWords.size()) {
        if (index >= 0 && index <= AnyOperatorIndex)
            sub_rule_add::Open(row.start, index != AnyOperatorIndex);
        return;
    }
    // For the nine-entry list, -1 (nothing selected) or an index past 8 leaves the edits as they
    // are.
    if (index < 0 || index > 8)
        return;
    const bool range = index == 3 || index == 4;
    // The start edit is open for every operator except "any", including the two range operators.
    sub_rule_add::Open(row.start, index != AnyOperatorIndex);
    if (row.end == nullptr)
        return;
    row.tilde->setVisible(range);
    if (range) {
        sub_rule_add::Open(row.end, true);
    } else {
        // The end edit keeps its text, but once it is read-only ValuesInRange skips it.
        row.end->hide();
        row.end->setReadOnly(true);
    }
}

std::optional<RangeValues> ValuesInRange(const ValueRow& row, int32_t low, int32_t high, const char* rangeText)
{
    RangeValues values;
    // Start is read before end, so an out-of-range start is reported first. A closed edit leaves
    // its value empty, and a non-numeric text throws from DecimalValue. With 0 to 65535, "70000"
    // shows rangeText.
    for (auto [edit, value] : {std::pair{row.start, &values.start}, std::pair{row.end, &values.end}}) {
        if (!IsOpen(edit))
            continue;
        *value = DecimalValue(edit->text().toStdString());
        if (**value < low || **value > high) {
            platform::ui::ShowMessage(rangeText);
            return std::nullopt;
        }
    }
    return values;
}

bool InOrder(const RangeValues& values, const char* orderText, const char* equalText)
{
    // A row with one value or none passes. 80~90 passes, 80~80 shows equalText and 90~80 shows
    // orderText.
    if (!values.start || !values.end || *values.end > *values.start)
        return true;
    platform::ui::ShowMessage(*values.end < *values.start ? orderText : equalText);
    return false;
}

std::optional<RangeValues> CheckedRange(const ValueRow& row, int32_t low, int32_t high, const RangeTexts& texts)
{
    const auto values = ValuesInRange(row, low, high, texts.range);
    if (!values || !InOrder(*values, texts.order, texts.equal))
        return std::nullopt;
    return values;
}

void AppendRange(std::vector<SSnmpOidTypeValue>& items, const RangeValues& values, const std::string& startOid,
                 const std::string& endOid)
{
    // Only values that were read become items, so a row set to "any" adds nothing.
    if (values.start)
        items.push_back(screen::IntegerItem(startOid, std::to_string(*values.start)));
    if (values.end)
        items.push_back(screen::IntegerItem(endOid, std::to_string(*values.end)));
}

std::string ActivationFailedText(SubRuleKind kind)
{
    return "Add a " + SubRuleKindText(kind) +
           " Sub Rule failed. \n\nMaybe conflicting Transport headers or ppp/pppoe subrules of the rule.\n\nOr "
           "conflicting subrule type.";
}

int32_t OperatorCode(const QComboBox& op)
{
    // The combo's text is looked up in MatchOperators; a text the table lacks yields code 7.
    return CodeOfText(MatchOperators, op.currentText().toStdString()).value_or(7);
}

}  // namespace filter

namespace sub_rule_add {

// The SNMP tag for IpAddress values (application 0); RunAdd compares each item's AsnType against
// it.
constexpr uint8_t IpAddressType = 0x40;
// The SNMP layer cannot send this address (it cannot tell it from a text that does not convert).
const char* const UnsendableAddress = "255.255.255.255";

}  // namespace sub_rule_add

TSubRuleAddDialog::TSubRuleAddDialog(QWidget* parent, const char* objectName, const QString& caption,
                                     filter::SubRuleKind kind, std::string createFailedText,
                                     const filter::IdTexts& idTexts)
    : TDeviceDialog(parent, objectName, caption), kind_(kind), createFailed_(std::move(createFailedText)), idTexts_(idTexts),
      grid_(new QGridLayout)
{
}

void TSubRuleAddDialog::MakeIdRows(const IdNames& names, std::function<void()> ruleChanged,
                                   std::function<void()> subRuleChanged)
{
    // An ID row is the caption label, the edit, and a status edit spanning grid columns 2 to 4;
    // rows_ advances by one per row. The four pointers are filled through the references, so they
    // exist only after MakeIdRows returns, and every check below needs that call first.
    const auto row = [this](const QString& caption, const char* editName, const char* statusName, const char* hint,
                            int maxLength, std::function<void()> changed, QLineEdit*& edit, QLineEdit*& status) {
        edit = screen::NewEdit(this, editName, false);
        edit->setMaxLength(maxLength);
        edit->setToolTip(hint);
        FitWidth(*edit, 8);
        status = screen::NewEdit(this, statusName, true);
        // The status edit takes the window background so it reads like a label rather than an
        // entry.
        status->setBackgroundRole(QPalette::Window);
        status->setStyleSheet("background: palette(window);");
        FitWidth(*status, 42);
        grid_->addWidget(screen::BuddyLabel(this, caption, edit), rows_, 0);
        grid_->addWidget(edit, rows_, 1);
        grid_->addWidget(status, rows_++, 2, 1, 3);
        connect(edit, &QLineEdit::textChanged, this, platform::ui::Guarded(std::move(changed)));
    };
    // Maximum lengths of 3 and 7 fit the largest IDs in the hints, 300 and 1000000.
    row("Rule ID : ", names.ruleEdit, names.ruleStatus, "3~300", 3, std::move(ruleChanged), ruleEdit_, ruleStatus_);
    row(names.subRuleCaption, names.subRuleEdit, names.subRuleStatus, names.subRuleHint, 7, std::move(subRuleChanged),
        subRuleEdit_, subRuleStatus_);
}

filter::ValueRow TSubRuleAddDialog::MakeValueRow(const QString& caption, const char* captionName,
                                                 const char* comboName, const QStringList& words,
                                                 const char* startName, const char* tildeName, const char* endName,
                                                 const char* hint, int maxLength, std::function<void()> onChange)
{
    filter::ValueRow row;
    row.op = AddCombo(comboName, words, std::move(onChange));
    // All entries stay visible without scrolling, which is nine for a range list.
    row.op->setMaxVisibleItems(static_cast<int>(words.size()));
    // The row starts at "any" with its edits hidden, so nothing is read until the operator picks
    // another entry.
    row.op->setCurrentIndex(filter::AnyOperatorIndex);
    const auto valueEdit = [&](const char* name) {
        QLineEdit* edit = screen::NewEdit(this, name, true);
        edit->setMaxLength(maxLength);
        edit->setToolTip(hint);
        // Each edit is at least six characters wide, even when its maximum length is shorter.
        FitWidth(*edit, std::max(maxLength, 6));
        edit->hide();
        return edit;
    };
    row.start = valueEdit(startName);
    grid_->addWidget(screen::BuddyLabel(this, caption, row.op, captionName), rows_, 0);
    grid_->addWidget(row.op, rows_, 1);
    grid_->addWidget(row.start, rows_, 2);
    // Without a tilde name the row has only a start edit, and row.end and row.tilde stay null.
    // ApplyOperator and ValuesInRange both allow for that.
    if (tildeName != nullptr) {
        row.end = valueEdit(endName);
        row.tilde = new QLabel("~", this);
        row.tilde->setObjectName(tildeName);
        row.tilde->hide();
        grid_->addWidget(row.tilde, rows_, 3);
        grid_->addWidget(row.end, rows_, 4);
    }
    ++rows_;
    return row;
}

QComboBox* TSubRuleAddDialog::MakeListRow(const QString& caption, const char* captionName, const char* comboName,
                                          const QStringList& words)
{
    QComboBox* combo = AddCombo(comboName, words);
    grid_->addWidget(screen::BuddyLabel(this, caption, combo, captionName), rows_, 0);
    grid_->addWidget(combo, rows_++, 1);
    return combo;
}

void TSubRuleAddDialog::FinishLayout()
{
    // The slot is looked up by name at run time, so the subclass's AddBtnClick is what runs, and
    // DirectConnection calls it at once on the click.
    AddBtn = AddButton("AddBtn", "&Add", [this] { QMetaObject::invokeMethod(this, "AddBtnClick", Qt::DirectConnection); });
    CancelBtn = AddExitButton();
    // Column 5 holds nothing and takes all spare width, which keeps columns 0 to 4 at their
    // natural sizes.
    grid_->setColumnStretch(5, 1);
    // The grid is laid above the buttons, so every row must already exist when FinishLayout is
    // called.
    LayOutAboveButtons(grid_, {AddBtn}, CancelBtn);
}

void TSubRuleAddDialog::RuleIdChanged()
{
    const QString text = ruleEdit_->text();
    if (text.isEmpty())
        return;
    // A text that is not a plain decimal number throws here; an empty text was already skipped
    // above.
    const int32_t rule = filter::DecimalValue(text.toStdString());
    if (rule < filter::LowestRuleId || rule > filter::HighestRuleId) {
        ruleStatus_->setText(idTexts_.ruleRange);
        return;
    }
    screen::BeginDeviceHandler();
    std::string direction;
    // The rule counts as existing when a GET of its direction column succeeds; the value read is
    // not used. Rule "12" shows "Rule 12 is existed."
    const bool exists = SnmpGetValue(filter::FilterRuleDirectionOid + std::to_string(rule), direction) == SnmpResultOk;
    ruleStatus_->setText("Rule " + text + (exists ? " is existed." : " is not existed."));
}

void TSubRuleAddDialog::SubRuleIdChanged()
{
    // An empty or out-of-range rule ID is reported in a message box, while an out-of-range
    // sub-rule ID goes to the status line.
    if (ruleEdit_->text().isEmpty()) {
        platform::ui::ShowMessage(idTexts_.ruleEmpty);
        return;
    }
    if (subRuleEdit_->text().isEmpty())
        return;
    const int32_t rule = filter::DecimalValue(ruleEdit_->text().toStdString());
    const int32_t subRule = filter::DecimalValue(subRuleEdit_->text().toStdString());
    if (rule < filter::LowestRuleId || rule > filter::HighestRuleId) {
        platform::ui::ShowMessage(idTexts_.ruleRange);
        return;
    }
    if (subRule < filter::LowestSubRuleId || subRule > filter::HighestSubRuleId) {
        subRuleStatus_->setText(idTexts_.subRuleRange);
        return;
    }
    screen::BeginDeviceHandler();
    std::string status;
    // Looks up the kind's row status at rule.subRule; rule 12 and sub-rule 5 end the OID in
    // "12.5".
    const std::string oid = filter::SubRuleRowStatusOid(kind_) + std::to_string(rule) + "." + std::to_string(subRule);
    subRuleStatus_->setText(SnmpGetValue(oid, status) == SnmpResultOk ? "The Sub Rule ID is existed."
                                                                       : "The Sub Rule ID isn't existed.You can use it");
}

std::optional<filter::SubRuleIds> TSubRuleAddDialog::CheckIds()
{
    const auto refuse = [](const char* text) {
        platform::ui::ShowMessage(text);
        return std::optional<filter::SubRuleIds>{};
    };
    // The empty checks come before parsing, so DecimalValue never sees an empty text. The rule is
    // always checked before the sub-rule.
    if (ruleEdit_->text().isEmpty())
        return refuse(idTexts_.ruleEmpty);
    if (subRuleEdit_->text().isEmpty())
        return refuse(idTexts_.subRuleEmpty);
    const int32_t rule = filter::DecimalValue(ruleEdit_->text().toStdString());
    const int32_t subRule = filter::DecimalValue(subRuleEdit_->text().toStdString());
    if (rule < filter::LowestRuleId || rule > filter::HighestRuleId)
        return refuse(idTexts_.ruleRange);
    if (subRule < filter::LowestSubRuleId || subRule > filter::HighestSubRuleId)
        return refuse(idTexts_.subRuleRange);
    // The IDs are rewritten from the parsed numbers, so "007" in an edit becomes "7" in every OID.
    return filter::SubRuleIds{std::to_string(rule), std::to_string(subRule)};
}

std::string TSubRuleAddDialog::Column(int column, const filter::SubRuleIds& ids) const
{
    // Column 3 with IDs {"12", "5"} gives the kind's entry OID followed by "3.12.5".
    return filter::SubRuleEntryOid(kind_) + std::to_string(column) + "." + ids.rule + "." + ids.subRule;
}

void TSubRuleAddDialog::RunAdd(const filter::SubRuleIds& ids, const std::vector<SSnmpOidTypeValue>& columns)
{
    const std::string kindWord = filter::SubRuleKindText(kind_);
    const std::string rowStatus = filter::SubRuleRowStatusOid(kind_) + ids.rule + "." + ids.subRule;
    const std::string adminStatus = filter::FilterRuleAdminStatusOid + ids.rule;
    const auto setOne = [](const std::string& oid, int32_t value) {
        return SnmpSetList(std::vector{screen::IntegerItem(oid, std::to_string(value))}) == SnmpResultOk;
    };
    const auto show = [](const std::string& text) { platform::ui::ShowMessage(QString::fromStdString(text)); };

    // createAndWait goes first because CreateThenActivate expects the row status at the head of
    // its items.
    std::vector<SSnmpOidTypeValue> items{screen::IntegerItem(rowStatus, std::to_string(RowStatusCreateAndWait))};
    items.insert(items.end(), columns.begin(), columns.end());
    // An address the SNMP layer cannot send would fail the create after the rule was disabled.
    for (const SSnmpOidTypeValue& item : items)
        if (item.AsnType == sub_rule_add::IpAddressType && item.ValueText == sub_rule_add::UnsendableAddress) {
            show(createFailed_);
            return;
        }

    screen::BeginDeviceHandler();
    // The rule is set to 2 (disabled) while the sub-rule is created; the result of this SET is not
    // checked.
    setOne(adminStatus, 2);
    const std::string activationFailed = filter::ActivationFailedText(kind_);
    // This uses the default Destroy, so a refused activation removes the row unless the destroy
    // itself fails.
    switch (filter::CreateThenActivate(items, rowStatus)) {
    case filter::RowCreation::CreateRefused:
        show(createFailed_);
        // The dialog stays open here, so the operator can change the entries and try again.
        return;
    case filter::RowCreation::Active:
        // The sub-rule is in place either way; a rule that stays disabled must not pass unsaid.
        if (setOne(adminStatus, 1))
            show("Add a " + kindWord + " Sub Rule Success");
        else
            show("Add a " + kindWord + " Sub Rule Success, but Rule " + ids.rule +
                 " could not be enabled again: it stays disabled until you enable it in the Filter Rule Configuration "
                 "Dialog.");
        accept();
        return;
    case filter::RowCreation::NotActivated:
        show(activationFailed);
        break;
    case filter::RowCreation::NotActivatedKept:
        show(activationFailed + "\n\nThe new Sub Rule could not be removed: it stays on the device, not active.");
        break;
    }
    // Both activation failures close the dialog as rejected; only the Active case accepts it.
    reject();
}
