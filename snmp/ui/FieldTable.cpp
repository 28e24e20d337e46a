/*
 * Binds a table of Field lines to a form's controls and runs a screen's read, compare, check and
 * write steps over it. The constructor finds each field's control, and its partner, by objectName
 * and watches both for operator changes. A successful Read or ReadFrom shows each value through
 * its codec and keeps the control's state and the device's bytes in shown_, which Changed compares
 * against. A failed read, a read not made, or the form being hidden marks the screen, and Items,
 * RunChecks and Number then end the handler with the read's failure for any control the operator
 * has not set since.
 */
#include "snmp/ui/FieldTable.h"

#include <cstring>
#include <stdexcept>

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include "platform/ClassLibrary.h"
#include "platform/HandlerScope.h"
#include "platform/net/Ipv4Text.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/PortIndex.h"

namespace screen {

namespace {

// Null names never match, not even each other, so a look-up by a null name finds no field.
bool Same(const char* a, const char* b) { return a != nullptr && b != nullptr && std::strcmp(a, b) == 0; }

// A control that is none of the three kinds is left unchanged; a check box gets its state only
// through OctetBit or a Custom show.
void SetControlText(QWidget& control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(&control))
        edit->setText(text);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(&control))
        memo->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(&control))
        combo->setCurrentText(text);
}

// Any other kind of control answers an empty text, which a NonEmpty check refuses and a number
// conversion rejects.
QString ControlText(const QWidget& control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(&control))
        return edit->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(&control))
        return memo->toPlainText();
    if (auto* combo = qobject_cast<const QComboBox*>(&control))
        return combo->currentText();
    return {};
}

void SelectItem(QWidget& control, int item)
{
    if (auto* combo = qobject_cast<QComboBox*>(&control))
        combo->setCurrentIndex(item);
}

// Answers -1 for a control that is no combo box, or for a combo with no current item; the SET side
// turns either into a logic_error.
int SelectedItem(const QWidget& control)
{
    if (auto* combo = qobject_cast<const QComboBox*>(&control))
        return combo->currentIndex();
    return -1;
}

// The item that stands for `number`, or none.
std::optional<int> ItemOf(std::span<const NumberCaption> values, int64_t number)
{
    // When two entries carry the same number, the first one's item is chosen.
    for (size_t item = 0; item < values.size(); ++item)
        if (values[item].number == number)
            return static_cast<int>(item);
    return std::nullopt;
}

// Any class-library error counts as no number. Scaled1000 then shows the text as it came, and
// ItemIndex leaves the item unchanged.
std::optional<int64_t> Number(const std::string& text)
{
    try {
        return platform::StrToInt64(text);
    } catch (const platform::ClassLibraryError&) {
        return std::nullopt;
    }
}

// Shows `value` in `control` as the field's codec says.
void ShowField(const Field& field, QWidget& control, const FieldValue& value)
{
    switch (field.codec) {
    case Codec::Text:
    case Codec::Integer:
    case Codec::Gauge32:
    case Codec::IpAddress:
        SetControlText(control, FromDevice(value.text));
        return;
    case Codec::Scaled1000:
        // Example: a device value of 2048500 shows as 2048, and the 500 is dropped; the write
        // multiplies by 1000 again.
        if (auto number = Number(value.text))
            SetControlText(control, QString::number(*number / 1000));
        else
            SetControlText(control, FromDevice(value.text));
        return;
    case Codec::Captions:
        // A value with no caption leaves the control's previous text, which may be its blank or an
        // earlier row's value.
        if (auto caption = CaptionOf(value.text, field.values))
            SetControlText(control, *caption);
        return;
    case Codec::ItemIndex:
        if (auto number = Number(value.text))
            if (auto item = ItemOf(field.values, *number))
                SelectItem(control, *item);
        return;
    case Codec::OctetItem:
        // Example: with octet 2, a 4-byte raw value whose third byte is 3 selects the item
        // numbered 3. A shorter or absent raw value selects nothing.
        if (value.raw != nullptr && field.octet < value.raw->size())
            if (auto item = ItemOf(field.values, static_cast<uint8_t>((*value.raw)[field.octet])))
                SelectItem(control, *item);
        return;
    case Codec::OctetBit:
        // Unlike OctetItem, a missing byte clears the box rather than leaving it as it was.
        if (auto* box = qobject_cast<QAbstractButton*>(&control))
            box->setChecked(value.raw != nullptr && field.octet < value.raw->size() &&
                            (static_cast<uint8_t>((*value.raw)[field.octet]) & field.mask) != 0);
        return;
    case Codec::BitList:
        SetControlText(control, FromDevice(BitCaptions(value.raw, field.bits)));
        return;
    case Codec::RawOctets:
        SetControlText(control, FromDevice(value.raw != nullptr ? *value.raw : std::string()));
        return;
    case Codec::Custom:
        if (field.show)
            field.show(control, value);
        return;
    }
}

// Calls `ended` each time the program hides the watched form (not when the window system hides
// it, a minimized window).
class HideWatch : public QObject {
public:
    explicit HideWatch(std::function<void()> ended) : ended_(std::move(ended)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The event is passed on unfiltered, so the form still handles its own hide.
        if (event->type() == QEvent::Hide && !event->spontaneous())
            ended_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> ended_;
};

}  // namespace

FieldScreen::FieldScreen(QWidget& form, std::span<const Field> fields, std::span<const Check> checks,
                         std::vector<const char*> writeOrder)
    : form_(form), fields_(fields), checks_(checks), writeOrder_(std::move(writeOrder)), shown_(fields.size()),
      changes_(std::make_unique<OperatorChanges>())
{
    // When no order is given, every field marked write goes out in table order.
    if (writeOrder_.empty())
        for (const Field& field : fields_)
            if (field.write)
                writeOrder_.push_back(field.control);
    for (const Field& field : fields_) {
        QWidget* control = form_.findChild<QWidget*>(QString::fromLatin1(field.control));
        // A table that names a control the form lacks is a programming error: fail at creation.
        if (control == nullptr)
            throw std::logic_error(std::string("no control named ") + field.control);
        controls_.push_back(control);
        std::vector<QWidget*> shownBy = {control};
        if (field.partner != nullptr) {
            QWidget* partner = form_.findChild<QWidget*>(QString::fromLatin1(field.partner));
            if (partner == nullptr)
                throw std::logic_error(std::string("no control named ") + field.partner);
            shownBy.push_back(partner);
        }
        // The partner is watched under the field's position, so the operator's choice in either
        // control counts as setting the field.
        changes_->Watch(std::move(shownBy));
    }
    // A name here that is no field would otherwise throw from PositionOf at the first write; it is
    // checked at creation, like the controls.
    for (const char* name : writeOrder_)
        if (FieldOf(name) == nullptr)
            throw std::logic_error(std::string("write order names no field ") + name);
    // The filter object is deleted with the screen, and Qt removes a deleted filter from the form,
    // so the captured this is never called after the screen is gone.
    hideWatch_ = std::make_unique<HideWatch>([this] { ShowingEnded(); });
    form_.installEventFilter(hideWatch_.get());
}

FieldScreen::~FieldScreen() = default;

std::string FieldScreen::OidOf(const Field& field, const RowIndex& row) const
{
    // Row and Line append the handler's text exactly as given, with no separator added.
    switch (field.index) {
    case IndexKind::None:
        return field.oid;
    case IndexKind::Row:
        return field.oid + row.row;
    case IndexKind::Line:
        return field.oid + row.line;
    case IndexKind::FirstDslLine:
        // Uses the first DSL line's ifIndex from IfIndexBaseTable, whatever row the handler
        // passes.
        return field.oid + std::to_string(IfIndexBaseTable[DslLineIfIndexBase]);
    }
    return field.oid;
}

const Field* FieldScreen::FieldOf(const char* control) const
{
    for (const Field& field : fields_)
        if (Same(field.control, control))
            return &field;
    return nullptr;
}

// Unlike FieldOf, a name that is no field throws logic_error, so a caller holding a check's
// control must test FieldOf first.
size_t FieldScreen::PositionOf(const char* control) const
{
    for (size_t position = 0; position < fields_.size(); ++position)
        if (Same(fields_[position].control, control))
            return position;
    throw std::logic_error(std::string("no field ") + (control != nullptr ? control : "(none)"));
}

// A field's control comes from the constructor's look-up; any other name is searched in the form
// on each call.
QWidget* FieldScreen::Control(const char* control) const
{
    for (size_t position = 0; position < fields_.size(); ++position)
        if (Same(fields_[position].control, control))
            return controls_[position];
    return form_.findChild<QWidget*>(QString::fromLatin1(control));
}

std::vector<std::string> FieldScreen::ReadOids(const RowIndex& row) const
{
    std::vector<std::string> oids;
    // There is one OID per field, read-only ones included, so the read's values line up with field
    // positions.
    for (const Field& field : fields_)
        oids.push_back(OidOf(field, row));
    return oids;
}

bool FieldScreen::Read(const RowIndex& row, const QString& failure)
{
    // Blanks are set before the request is made, so a failed read leaves them on show.
    for (size_t position = 0; position < fields_.size(); ++position)
        if (fields_[position].blank != nullptr)
            SetControlText(*controls_[position], QString::fromLatin1(fields_[position].blank));
    // This is stored even when the read fails, so that hiding the form later marks the fields with
    // this text.
    lastReadFailure_ = failure;
    ScreenRead read(ReadOids(row));
    if (!read.Run()) {
        NoteFailedRead(failure, row);
        return false;
    }
    failedRead_ = false;
    readRow_ = row;
    // Values and raw copies come back in ReadOids' order, which is table order, so position i
    // fills field i.
    for (size_t position = 0; position < fields_.size(); ++position) {
        const int at = static_cast<int>(position);
        KeepShown(position, {read.Value(at), read.Raw(at)});
    }
    return true;
}

// Unlike Read, no blanks are shown before this request.
bool FieldScreen::ReadFrom(const DeviceTarget& target, const RowIndex& row, const QString& failure)
{
    const std::vector<std::string> oids = ReadOids(row);
    lastReadFailure_ = failure;
    TextList asked(oids.begin(), oids.end());
    TextList values;
    std::vector<RawCopy> raws(oids.size());
    // A value count other than the number of OIDs asked counts as a failure, because values could
    // no longer be matched to fields by position.
    if (GetFrom(target, asked, values, raws) != SnmpResultOk || values.size() != oids.size()) {
        NoteFailedRead(failure, row);
        return false;
    }
    failedRead_ = false;
    readRow_ = row;
    for (size_t position = 0; position < fields_.size(); ++position)
        KeepShown(position, {values[position], raws[position] ? &*raws[position] : nullptr});
    return true;
}

void FieldScreen::NotRead(const QString& failure)
{
    lastReadFailure_ = failure;
    // The row the handler was to read is not known to be the one the controls show.
    NoteFailedRead(failure);
}

void FieldScreen::ShowingEnded()
{
    // What this showing read is no value the next showing read. A screen never read (an add
    // dialog's new row) has nothing to forget.
    ForgetRead();
    // Only a screen that has been given a read is marked; one never read stays free to send what
    // the operator enters.
    if (lastReadFailure_)
        NoteFailedRead(*lastReadFailure_);
}

void FieldScreen::ForgetRead()
{
    for (Shown& shown : shown_)
        shown.read = false;
    readRow_.reset();
}

void FieldScreen::NoteFailedRead(const QString& failure, const std::optional<RowIndex>& row)
{
    // A failed read of another row (a port or profile picked) leaves the controls showing the
    // row read before: no value of the row now chosen, and nothing to compare the operator's
    // changes with.
    if (!row || !readRow_ || row->row != readRow_->row || row->line != readRow_->line)
        ForgetRead();
    // Every position is marked at the failure; this is the point from which changes_ counts what
    // the operator sets.
    for (size_t position = 0; position < fields_.size(); ++position)
        changes_->Mark(position);
    failedRead_ = true;
    readFailure_ = failure;
}

void FieldScreen::KeepShown(size_t position, const FieldValue& value)
{
    ShowField(fields_[position], *controls_[position], value);
    // For RawOctets the raw bytes are kept, with their length and any zero bytes; every other
    // codec keeps the value text.
    const bool raw = fields_[position].codec == Codec::RawOctets && value.raw != nullptr;
    shown_[position] = {ControlState(*controls_[position]), raw ? *value.raw : value.text, true};
}

bool FieldScreen::Changed(const char* control) const
{
    const size_t position = PositionOf(control);
    const Field& field = fields_[position];
    // The item is built from the control with an empty row, since only its value text is compared
    // with the device's bytes. Before any read the field always counts as changed.
    if (field.againstDeviceValue)
        return !shown_[position].read || ItemOf(field, {}).ValueText != shown_[position].deviceBytes;
    return ControlState(*controls_[position]) != shown_[position].state;
}

std::string FieldScreen::DeviceBytes(const char* control) const { return shown_[PositionOf(control)].deviceBytes; }

int64_t FieldScreen::Number(const char* control) const
{
    const QWidget* shown = Control(control);
    if (shown == nullptr)
        throw std::logic_error(std::string("no control named ") + control);
    try {
        // The text goes through ToDevice before conversion, so the class library's rules apply to
        // the bytes that would be sent.
        return platform::StrToInt64(ToDevice(ControlText(*shown)));
    } catch (const platform::ClassLibraryError&) {
        // A conversion error on a field a failed read left becomes a HandlerStop with the read's
        // failure. Otherwise, including for a control outside the table, the original error is
        // rethrown.
        const Field* field = FieldOf(control);
        if (field != nullptr && LeftByFailedRead(PositionOf(control), false))
            throw platform::HandlerStop{readFailure_.toStdString()};
        throw;
    }
}

bool FieldScreen::RunChecks() const
{
    auto text = [this](const char* name) {
        const QWidget* control = Control(name);
        if (control == nullptr)
            throw std::logic_error(std::string("no control named ") + name);
        return ControlText(*control);
    };
    auto number = [this](const char* control) { return Number(control); };
    for (const Check& check : checks_) {
        // With onlyWhenChanged, the control must be a field: Changed reaches PositionOf, which
        // throws for any other name.
        if (check.onlyWhenChanged && !Changed(check.control))
            continue;
        bool passes = true;
        switch (check.kind) {
        case CheckKind::Range: {
            // Example: with low 8 and high 1024, the values 8 and 1024 pass and 1025 is refused.
            const int64_t value = number(check.control);
            passes = value >= check.low && value <= check.high;
            break;
        }
        case CheckKind::Below:
            // Both controls are converted, and either one's conversion error leaves RunChecks.
            passes = number(check.control) < number(check.other);
            break;
        case CheckKind::NotAbove:
            passes = number(check.control) <= number(check.other);
            break;
        case CheckKind::OctetLength:
            // Length is counted in the device's bytes after ToDevice, not in characters.
            passes = static_cast<int64_t>(ToDevice(text(check.control)).size()) <= check.high;
            break;
        case CheckKind::NonEmpty:
            passes = !text(check.control).isEmpty();
            break;
        case CheckKind::Rule:
            // A Rule check without a rule function passes.
            passes = !check.rule || check.rule(text(check.control));
            break;
        case CheckKind::Integer:
            // This passes unless the conversion throws; the number itself is discarded.
            number(check.control);
            break;
        }
        if (!passes) {
            // A value a failed read left (a blank, another row's) is none the operator typed:
            // the read's failure is what stands in the write's way.
            if (LeftByFailedRead(check.control) || LeftByFailedRead(check.other))
                throw platform::HandlerStop{readFailure_.toStdString()};
            // An empty message refuses without a box, because a Rule that names its own failure
            // has shown it already.
            if (!check.message.isEmpty())
                platform::ui::ShowMessage(check.message);
            return false;
        }
    }
    return true;
}

SSnmpOidTypeValue FieldScreen::ItemOf(const Field& field, const RowIndex& row) const
{
    const QWidget& control = *controls_[PositionOf(field.control)];
    const std::string oid = OidOf(field, row);
    // The control's text is converted through ToDevice for every codec, although only some of them
    // use it.
    const std::string text = ToDevice(ControlText(control));
    switch (field.codec) {
    case Codec::Integer:
        return TypedItem(snmp::asn::Integer, oid, text);
    case Codec::Scaled1000:
        // Example: 2048 typed becomes 2048000. A text that is no number raises the class library's
        // conversion error here, so no item is built.
        return TypedItem(snmp::asn::Integer, oid, std::to_string(platform::StrToInt64(text) * 1000));
    case Codec::Gauge32:
        return TypedItem(snmp::asn::Gauge32, oid, text);
    case Codec::IpAddress:
        if (const auto address = platform::net::TypedIpv4(text, platform::net::SetLayerPart))
            return IpAddressItem(oid, *address);
        // No address: an item without a value, which the SNMP layer refuses, so nothing is sent.
        {
            SSnmpOidTypeValue none;
            none.AsnType = snmp::asn::IpAddress;
            none.OidText = oid;
            return none;
        }
    case Codec::ItemIndex:
    case Codec::Captions: {
        const int item = SelectedItem(control);
        // Item i sends values[i].number; a combo with no current item, or with more items than
        // values, throws logic_error.
        if (item < 0 || static_cast<size_t>(item) >= field.values.size())
            throw std::logic_error(std::string("no value for the item of ") + field.control);
        return TypedItem(snmp::asn::Integer, oid, std::to_string(field.values[static_cast<size_t>(item)].number));
    }
    case Codec::OctetItem: {
        const int item = SelectedItem(control);
        if (item < 0 || static_cast<size_t>(item) >= field.values.size() || field.octet >= field.width)
            throw std::logic_error(std::string("no value for the item of ") + field.control);
        // Example: width 4, octet 1 and item number 7 give the bytes 0, 7, 0, 0.
        std::string octets(field.width, '\0');
        octets[field.octet] = static_cast<char>(field.values[static_cast<size_t>(item)].number);
        return RawOctetsItem(oid, octets);
    }
    case Codec::RawOctets:
        return RawOctetsItem(oid, text);
    case Codec::Custom:
        // A Custom field without an item function falls through to an OCTET STRING of its text, as
        // Text, OctetBit and BitList do.
        if (field.item)
            return field.item(oid, control);
        break;
    case Codec::Text:
    case Codec::OctetBit:
    case Codec::BitList:
        break;
    }
    return OctetStringItem(oid, text);
}

bool FieldScreen::LeftByFailedRead(const char* control) const
{
    // A check's other control may be null, and a control outside the table never counts as left by
    // a failed read.
    return control != nullptr && FieldOf(control) != nullptr && LeftByFailedRead(PositionOf(control), false);
}

bool FieldScreen::LeftByFailedRead(size_t position, bool wholeRow) const
{
    // Nothing counts as left when no read has failed since the last success, or when the operator
    // set the field after the failure. Otherwise a blank or an unread field counts, and with
    // wholeRow every field does.
    if (!failedRead_ || changes_->SetSince(position))
        return false;
    return wholeRow || !shown_[position].read || fields_[position].blank != nullptr;
}

std::vector<SSnmpOidTypeValue> FieldScreen::Items(const RowIndex& row, bool changedOnly, bool wholeRow) const
{
    // Example: after a failed read of another row, a field the operator set since goes out even if
    // it matches the earlier row's value. If nothing goes out, any untouched field, no longer
    // marked read, stops the handler.
    std::vector<const char*> sent;
    // After a failed read the operator's choice since is theirs, also one equal to what the last
    // whole read showed (which may be another row's).
    for (const char* name : writeOrder_)
        if (!changedOnly || Changed(name) || (failedRead_ && changes_->SetSince(PositionOf(name))))
            sent.push_back(name);
    // What a failed read left is no value of the device: its blank, a control no read of this
    // showing has filled (the form's own first item, an earlier showing's value), and in a row
    // written whole every control the operator has not set since (another row's values, or the
    // form's).
    for (const char* name : sent)
        if (LeftByFailedRead(PositionOf(name), wholeRow))
            throw platform::HandlerStop{readFailure_.toStdString()};
    // Nothing to send, and no read told what the device holds: "nothing changed" would be a
    // guess, and a write that goes on without items (a line taken down and up) stands on it.
    if (sent.empty())
        for (const char* name : writeOrder_)
            if (LeftByFailedRead(PositionOf(name), false))
                throw platform::HandlerStop{readFailure_.toStdString()};
    // Items follow the write order, not table order. FieldOf cannot return null here because the
    // constructor checked every name.
    std::vector<SSnmpOidTypeValue> items;
    for (const char* name : sent)
        items.push_back(ItemOf(*FieldOf(name), row));
    return items;
}

std::vector<SSnmpOidTypeValue> FieldScreen::ChangedItems(const RowIndex& row) const { return Items(row, true, false); }

// With wholeRow, every untouched field counts as left after a failed read, not only blanks and
// unread ones.
std::vector<SSnmpOidTypeValue> FieldScreen::RowItems(const RowIndex& row) const { return Items(row, false, true); }

std::vector<SSnmpOidTypeValue> FieldScreen::ApplyItems(const RowIndex& row) const
{
    // Only the changed-only choice follows SendEveryField. wholeRow stays false, so such a screen
    // still sends fields that a failed re-read of the same row left as they were.
    return Items(row, !sendEvery_, false);
}

bool RefreshScreen(FieldScreen& screen, const QString& failure, const RowIndex& row)
{
    // The same failure text is shown now and is kept as the text that later writes stop with.
    BeginDeviceHandler();
    if (screen.Read(row, failure))
        return true;
    platform::ui::ShowMessage(failure);
    return false;
}

ApplyOutcome ApplyScreen(FieldScreen& screen, const ApplyTexts& texts, const RowIndex& row)
{
    // With checksBeforeConnection set, a refused check returns before BeginDeviceHandler runs.
    if (texts.checksBeforeConnection && !screen.RunChecks())
        return ApplyOutcome::Refused;
    BeginDeviceHandler();
    if (!texts.checksBeforeConnection && !screen.RunChecks())
        return ApplyOutcome::Refused;
    // A HandlerStop from ApplyItems leaves ApplyScreen with no message of its own and no outcome.
    const std::vector<SSnmpOidTypeValue> items = screen.ApplyItems(row);
    // An empty list reports NothingChanged and sends no SET.
    if (items.empty()) {
        platform::ui::ShowMessage(texts.nothingChanged);
        return ApplyOutcome::NothingChanged;
    }
    return SetAndReport(items, texts.success, texts.failure) ? ApplyOutcome::Set : ApplyOutcome::Failed;
}

}  // namespace screen
