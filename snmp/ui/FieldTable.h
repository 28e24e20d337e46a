#pragma once
// A screen as data: one line per object the screen shows (the control's objectName, the OID,
// how the OID is indexed, how the value is shown and written), and a table of checks in the
// order the screen runs them. The road reads, compares, checks and builds SET items from it:
//
//   const screen::Field Fields[] = {
//       {.control = "NameEdit", .oid = SysNameOid, .write = true},
//       {.control = "RateEdit", .oid = RateOid, .index = screen::IndexKind::Row, .codec = screen::Codec::Scaled1000,
//        .write = true},
//   };
//   const screen::Check Checks[] = {{.kind = screen::CheckKind::Range, .control = "RateEdit", .low = 8, .high = 1024,
//                                    .message = "Rate's value is wrong"}};
//   screen::FieldScreen Screen{*this, Fields, Checks};
//
//   Refresh:  if (!Screen.Read(row)) { ShowMessage("Get ... failed"); return; }
//   Apply:    if (!Screen.Check()) return;  auto items = Screen.ChangedItems(row);
//
// What a control shows after a successful read is kept as the screen's "shown" state; a field
// is changed when its control no longer shows it. An untouched field is therefore never sent,
// whatever bytes the device gave (a text that is not UTF-8 does not come back from a Qt
// control as the same bytes), and the device's own bytes stay available.
//
// A read that failed leaves controls that show no device's value: a blank, a control no read
// has filled yet (the form's own first item), after a failed read of another row (a port or
// profile picked) every control, or in a write of the whole row the values of an earlier read.
// Such a control is sent by no later write unless the operator set it since (whatever value they
// chose: OperatorChanges): the write ends with the read's failure before anything is sent.
//
// Each showing of the form starts with nothing read: when the program hides the form, every
// field of a screen that has been read counts as left by a failed read (with the failure text of
// the screen's last read), so that a showing whose read fails, or that reads nothing, sends no
// value that an earlier showing read. A read of the next showing (also one its opener makes
// before it shows the form) reads them anew.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "snmp/Snmpunit.h"
#include "snmp/ui/OperatorChanges.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"

class QWidget;

namespace screen {

// How a field's OID is completed.
enum class IndexKind {
    None,          // the OID as written (a scalar's ".0" included)
    Row,           // + the row index the handler gives (a port's ifIndex, a table row's index)
    FirstDslLine,  // + the ifIndex of the first DSL line
    Line,          // + the DSL line ifIndex the handler gives beside the row (a screen that reads a
                   //   port's line objects and its line configuration row in one request)
};

// Where a handler's read or write goes: the row of the Row fields and the line of the Line
// fields. A plain text is the row alone.
struct RowIndex {
    RowIndex() = default;
    RowIndex(std::string row) : row(std::move(row)) {}
    RowIndex(const char* row) : row(row) {}
    RowIndex(std::string row, std::string line) : row(std::move(row)), line(std::move(line)) {}
    std::string row;
    std::string line;
};

// How a value is shown in its control and written from it.
enum class Codec {
    Text,        // the value text as the device's bytes; written as OCTET STRING
    Integer,     // INTEGER shown and written as its decimal text
    Scaled1000,  // INTEGER in units (bit/s) shown divided by 1000, the remainder dropped; written × 1000
    Captions,    // the caption of `values` for the value; any other value leaves the control as it was
    ItemIndex,   // a combo's item: item i stands for values[i].number; another value leaves the item
    OctetItem,   // a combo's item chosen by octet `octet` of the raw value (values[i].number);
                 // written as `width` octets, that octet set and the others 0
    OctetBit,    // a check box: bit `mask` of octet `octet` of the raw value; read-only
    BitList,     // the captions of the set bits of the raw value (`bits`), joined; read-only
    Gauge32,     // Gauge32 shown and written as its decimal text
    IpAddress,   // IpAddress shown as its dotted text, written from the address typed as the SET layer
                 // reads it (TypedIpv4 with SetLayerPart); another text gives an item that sends nothing
    RawOctets,   // the raw bytes as they came; written back as raw bytes
    Custom,      // `show` and `item` below
};

// What a read returned for one field.
struct FieldValue {
    std::string text;                // the value text
    const std::string* raw = nullptr;  // the raw value with its length, or none
};

struct Field {
    const char* control = nullptr;  // the control's objectName
    std::string oid;
    IndexKind index = IndexKind::None;
    Codec codec = Codec::Text;
    bool write = false;  // a field the operator may change; Apply sends it when changed
    std::span<const NumberCaption> values = {};
    size_t octet = 0;
    uint8_t mask = 0;
    size_t width = 0;
    std::span<const BitCaption> bits = {};
    // Custom: shows the value in the control (a text, an item, a check) as the screen says.
    std::function<void(QWidget& control, const FieldValue&)> show = {};
    // Custom: the SET item for the control as it stands (the OID given is complete).
    std::function<SSnmpOidTypeValue(const std::string& oid, const QWidget& control)> item = {};
    // The text the control shows before every read; a failed read leaves it there.
    const char* blank = nullptr;
    // Changed when the value the control would send differs from the value the device gave,
    // rather than when the operator moved the control: a value the control cannot show (a list
    // without its item) then counts as changed, and Apply sends what the control shows.
    bool againstDeviceValue = false;
    // Another control that shows this field's value (the other button of a radio pair): the
    // operator's choice of it sets the field.
    const char* partner = nullptr;
};

enum class CheckKind {
    Range,        // low <= value <= high
    Below,        // value < the value of `other`
    NotAbove,     // value <= the value of `other`
    OctetLength,  // the text's bytes <= high
    NonEmpty,     // the text is not empty
    Rule,         // `rule` passes the text (a check worded in its own way)
    Integer,      // the text converts; its conversion error otherwise (a screen that takes all
                  // its numbers before it tests any of them)
};

// A check of one control (a field of the table or another control of the form). Numbers are converted with the class library's rules; a text that does
// not convert raises its conversion error and the handler ends with nothing sent.
struct Check {
    CheckKind kind = CheckKind::Range;
    const char* control = nullptr;
    int64_t low = 0;
    int64_t high = 0;
    const char* other = nullptr;
    QString message;
    bool onlyWhenChanged = false;  // the check applies only to a field the operator changed
    // Rule: whether the control's text passes. A rule that names its own failure (one message
    // per way of failing) shows it and the check leaves `message` empty.
    std::function<bool(const QString& text)> rule = {};
};

// The list a table screen fills and the table it walks into it.
struct TableSpec {
    const char* list = nullptr;        // the list view's objectName
    std::string entryOid;              // the entry, ending with a dot
    std::vector<int32_t> columns;      // the columns walked, in request order
    int maxRows = 0;                   // the most rows the table holds on the device
};

class FieldScreen {
public:
    // `writeOrder` names the written controls in the order their items go out; by default the
    // table's order.
    FieldScreen(QWidget& form, std::span<const Field> fields, std::span<const Check> checks = {},
                std::vector<const char*> writeOrder = {});
    ~FieldScreen();
    FieldScreen(const FieldScreen&) = delete;
    FieldScreen& operator=(const FieldScreen&) = delete;

    std::span<const Field> Fields() const { return fields_; }
    std::span<const Check> Checks() const { return checks_; }

    // The OIDs of one read, in table order, `row` appended to the Row fields.
    std::vector<std::string> ReadOids(const RowIndex& row = {}) const;

    // One GET of every field's object in table order. On success the controls show the values
    // and each control's state is kept as shown; otherwise the controls stay as they were (a
    // blank shown) and `failure` is what a write that would send what they show ends with.
    // True on success.
    bool Read(const RowIndex& row = {}, const QString& failure = TableReadFailedText());
    // The same read from another agent (a CPE reached through the device's proxy).
    bool ReadFrom(const DeviceTarget& target, const RowIndex& row = {},
                  const QString& failure = TableReadFailedText());

    // A read that was not made (the agent found gone) leaves the controls as a failed read of
    // another row does: they show no value of the device.
    void NotRead(const QString& failure);

    // Whether the operator changed the control since the last successful read.
    bool Changed(const char* control) const;
    // The bytes the device gave the field at the last successful read ("" before one).
    std::string DeviceBytes(const char* control) const;

    // Runs the checks in order; the first that fails shows its message, or, when it fails on a
    // value a failed read left, ends the handler with that read's failure. True when all pass.
    bool RunChecks() const;
    // The control's text as a number, with the class library's rules: a text that does not
    // convert raises its conversion error, but one that a failed read left (no value of the
    // device's, nor the operator's) ends the handler with the read's failure.
    int64_t Number(const char* control) const;

    // The SET items of the changed written fields, in write order.
    std::vector<SSnmpOidTypeValue> ChangedItems(const RowIndex& row = {}) const;
    // The SET items of every written field, in write order: a new row's columns, or a row made
    // again from what was read.
    std::vector<SSnmpOidTypeValue> RowItems(const RowIndex& row) const;
    // Each of the three throws platform::HandlerStop with the last read's failure when an item
    // would carry what that failed read left in its control (the class comment).

    // The control named `control` (a field's, or another of the form's), or nullptr.
    QWidget* Control(const char* control) const;

    // Apply sends every written field, changed or not: a screen that writes its whole state
    // each time and lets the device decide. By default only the changed fields go.
    void SendEveryField() { sendEvery_ = true; }
    bool SendsEveryField() const { return sendEvery_; }
    // What Apply sends: ChangedItems, or RowItems for a screen that sends every field.
    std::vector<SSnmpOidTypeValue> ApplyItems(const RowIndex& row = {}) const;


private:
    struct Shown {
        QString state;
        std::string deviceBytes;
        bool read = false;
    };

    std::string OidOf(const Field& field, const RowIndex& row) const;
    const Field* FieldOf(const char* control) const;
    size_t PositionOf(const char* control) const;
    void KeepShown(size_t position, const FieldValue& value);
    // A failed read of `row` (none: a read not made, or the showing's end).
    void NoteFailedRead(const QString& failure, const std::optional<RowIndex>& row = std::nullopt);
    void ShowingEnded();
    // No control shows a value of the device any more.
    void ForgetRead();
    // Whether the field shows what the last read, which failed, left: its blank, a value no read
    // of this showing filled, and in a row written whole any value; the operator's own excepted.
    bool LeftByFailedRead(size_t position, bool wholeRow) const;
    // The same for a check's control, which may be none of the fields.
    bool LeftByFailedRead(const char* control) const;
    SSnmpOidTypeValue ItemOf(const Field& field, const RowIndex& row) const;
    std::vector<SSnmpOidTypeValue> Items(const RowIndex& row, bool changedOnly, bool wholeRow) const;

    QWidget& form_;
    std::span<const Field> fields_;
    std::span<const Check> checks_;
    std::vector<const char*> writeOrder_;
    std::vector<QWidget*> controls_;
    std::vector<Shown> shown_;
    // What the operator set since the last failed read (each field watched under its position).
    std::unique_ptr<OperatorChanges> changes_;
    // Since the last read failed, with this failure, until one succeeds.
    bool failedRead_ = false;
    QString readFailure_;
    // The row the controls show, read whole; none before a read, or after one was forgotten.
    std::optional<RowIndex> readRow_;
    // The failure text the last read was given; none before the screen's first read.
    std::optional<QString> lastReadFailure_;
    // Tells the screen when the program hides its form.
    std::unique_ptr<QObject> hideWatch_;
    bool sendEvery_ = false;
};

// ---- The scalar screen's two handlers ---------------------------------------------------------

// The connection check, then one read; `failure` shown when it fails. True on success.
bool RefreshScreen(FieldScreen& screen, const QString& failure, const RowIndex& row = {});

struct ApplyTexts {
    QString success = "Set success.";
    QString failure = "Set failed!";
    QString nothingChanged = "Nothing changed.";
    bool checksBeforeConnection = false;  // the checks run before the connection check
};

enum class ApplyOutcome { Refused, NothingChanged, Set, Failed };

// The connection check and the checks (in the order `texts` says), then one SET of the changed fields (of every
// written field when the screen sends every field) with its message.
// Refused: a check failed, its message was shown and nothing was sent.
ApplyOutcome ApplyScreen(FieldScreen& screen, const ApplyTexts& texts = {}, const RowIndex& row = {});

}  // namespace screen
