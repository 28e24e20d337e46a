/*
 * Holds the helpers a scalar screen uses between the device and its fields. A GET wrapper answers
 * empty values until a GET succeeds, and UTF-8 conversions run both ways between device bytes and
 * field text. A validator caps typed length in bytes, and lookups give captions for numbers and
 * bit masks. Builders make SET items, and one settable writer serves the connection panel.
 */
#include "snmp/ui/ScalarScreen.h"

#include <stdexcept>
#include <utility>

#include <QLineEdit>
#include <QValidator>

#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/ui/AgentConnection.h"

namespace screen {

void BeginDeviceHandler()
{
    CheckAgentConnection();
    UseCurrentAgentAsDefault();
}

std::string PrivateOid(const std::string& suffix) { return ".1.3.6.1.4.1." + PrivateMibRoot + suffix; }

std::string PrivateOid2(const std::string& suffix) { return ".1.3.6.1.4.1." + PrivateMibRoot2 + suffix; }

ScreenRead::ScreenRead(std::vector<std::string> oids)
{
    for (const std::string& oid : oids)
        get_.AddOid(oid);
}

bool ScreenRead::Run()
{
    // result_ keeps only the last GET's outcome, so a failed Run after a success also makes Value
    // and Raw answer empty.
    result_ = get_.Get();
    return result_ == SnmpResultOk;
}

std::string ScreenRead::Value(int position) const
{
    return result_ == SnmpResultOk ? get_.Value(position) : std::string();
}

const std::string* ScreenRead::Raw(int position) const
{
    return result_ == SnmpResultOk ? get_.RawValue(position) : nullptr;
}

QString FromDevice(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToDevice(const QString& text) { return text.toUtf8().toStdString(); }

std::string FieldBytes(const QLineEdit& edit) { return ToDevice(edit.text()); }

void ShowValue(QLineEdit& edit, const std::string& valueText) { edit.setText(FromDevice(valueText)); }

bool FieldChanged(const QLineEdit& edit, const std::string& lastRead) { return edit.text() != FromDevice(lastRead); }

std::string EditedBytes(const QLineEdit& edit, const std::string& lastRead)
{
    // Example: a device text holding bytes that are not valid UTF-8 shows with replacement
    // characters; while the field is untouched, lastRead goes back as it came rather than the
    // altered conversion.
    return FieldChanged(edit, lastRead) ? FieldBytes(edit) : lastRead;
}

namespace {

// Refuses an edit that makes the text longer than the limit; shorter edits of an over-long
// text pass. setText is not validated, so a device's longer value is shown whole. The line
// edit changes its text before it asks, so the length before the edit is kept here.
class TypingLimit final : public QValidator {
public:
    TypingLimit(QLineEdit& edit, size_t maxBytes) : QValidator(&edit), maxBytes_(maxBytes)
    {
        // Every change, typed or set by code, records the new length, so validate compares against
        // the text as it stood before the edit.
        connect(&edit, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = Bytes(text); });
        accepted_ = Bytes(edit.text());
    }

    State validate(QString& input, int&) const override
    {
        const size_t bytes = Bytes(input);
        // Example with maxBytes 10 and a 14-byte device text: deleting to 13 bytes passes, since
        // 13 is not above 14, and adding to 15 is refused; once the text is under 10, the limit of
        // 10 holds again.
        return bytes > maxBytes_ && bytes > accepted_ ? Invalid : Acceptable;
    }

private:
    static size_t Bytes(const QString& text) { return static_cast<size_t>(text.toUtf8().size()); }

    size_t maxBytes_;
    size_t accepted_ = 0;
};

}  // namespace

// The validator is a child of the edit, so it is freed with it.
void LimitTyping(QLineEdit& edit, size_t maxBytes) { edit.setValidator(new TypingLimit(edit, maxBytes)); }

std::optional<QString> CaptionOf(const std::string& valueText, std::span<const NumberCaption> captions)
{
    // Numbers are compared as decimal texts, so a value text such as "01" matches nothing.
    for (const NumberCaption& entry : captions)
        if (valueText == std::to_string(entry.number))
            return QString::fromLatin1(entry.caption);
    return std::nullopt;
}

std::string BitCaptions(const std::string* raw, std::span<const BitCaption> bits)
{
    std::string list;
    if (raw == nullptr)
        return list;
    for (const BitCaption& bit : bits) {
        if (bit.octet >= raw->size())
            continue;
        // Captions are appended with no separator, so any spacing must be in the captions
        // themselves.
        if (static_cast<uint8_t>((*raw)[bit.octet]) & bit.mask)
            list += bit.caption;
    }
    return list;
}

SSnmpOidTypeValue TypedItem(uint8_t type, const std::string& oid, const std::string& valueText)
{
    // The throw forces IpAddress items through IpAddressItem, whose text comes from
    // Ipv4Address::Dotted rather than from free text.
    if (type == snmp::asn::IpAddress)
        throw std::logic_error("an IpAddress item is built from a checked address, not from a text: " + oid);
    SSnmpOidTypeValue item;
    item.AsnType = type;
    item.OidText = oid;
    item.ValueText = valueText;
    return item;
}

SSnmpOidTypeValue IpAddressItem(const std::string& oid, const platform::net::Ipv4Address& address)
{
    SSnmpOidTypeValue item;
    item.AsnType = snmp::asn::IpAddress;
    item.OidText = oid;
    item.ValueText = address.Dotted();
    return item;
}

SSnmpOidTypeValue IntegerItem(const std::string& oid, const std::string& valueText)
{
    return TypedItem(snmp::asn::Integer, oid, valueText);
}

SSnmpOidTypeValue IntegerItem(const std::string& oid, int64_t value) { return IntegerItem(oid, std::to_string(value)); }

SSnmpOidTypeValue OctetStringItem(const std::string& oid, const std::string& bytes)
{
    return TypedItem(snmp::asn::OctetString, oid, bytes);
}

SSnmpOidTypeValue RawOctetsItem(const std::string& oid, const std::string& bytes)
{
    SSnmpOidTypeValue item;
    item.AsnType = snmp::asn::OctetString;
    item.OidText = oid;
    // RawBytes and RawLength are set instead of ValueText, which this item leaves at its default.
    item.RawBytes = bytes;
    item.RawLength = static_cast<int32_t>(bytes.size());
    return item;
}

bool SetAndReport(std::span<const SSnmpOidTypeValue> items, const QString& success, const QString& failure)
{
    // SnmpSetList takes no DeviceTarget, so this SET goes to the SNMP layer's default agent.
    const bool ok = SnmpSetList(items) == SnmpResultOk;
    platform::ui::ShowMessage(ok ? success : failure);
    return ok;
}

namespace {

std::function<void(const QString&)>& PanelWriter()
{
    // A function-local static, made on first use, holds the program's single writer; installing
    // again replaces it.
    static std::function<void(const QString&)> writer;
    return writer;
}

}  // namespace

void InstallConnectionPanel(std::function<void(const QString&)> writer) { PanelWriter() = std::move(writer); }

void SetConnectionPanelText(const QString& text)
{
    // Calling an empty std::function would throw std::bad_function_call, hence the check.
    if (PanelWriter())
        PanelWriter()(text);
}

}  // namespace screen
