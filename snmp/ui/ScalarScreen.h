#pragma once
// The road of a scalar screen, shared by every dialog that shows and sets single device
// objects: the connection check with the current agent as the default, one GET of the
// screen's objects, value texts into fields, the SET with its messages, and the read-back
// (which is the screen's own refresh handler). A screen written as a field table
// (FieldTable.h) finds its changed fields there; the helpers below serve the rest:
//
//   BeginDeviceHandler();
//   ScreenRead read(ObjectOids);
//   if (!read.Run()) { platform::ui::ShowMessage("Get ... failed!"); return; }
//   ShowValue(Field1, read.Value(0));

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QString>

#include "platform/net/Ipv4Address.h"
#include "snmp/Snmpunit.h"

class QLineEdit;
class QWidget;

namespace screen {

// ---- The start of every device handler ---------------------------------------------------------

// The connection check ("Connection lost!" when the agent is silent; the handler goes on),
// then the current agent once more as the SNMP layer's default agent.
void BeginDeviceHandler();

// ---- OID texts -------------------------------------------------------------------------------

// ".1.3.6.1.4.1." + PrivateMibRoot + suffix, and the same under PrivateMibRoot2.
std::string PrivateOid(const std::string& suffix);
std::string PrivateOid2(const std::string& suffix);

// ---- One GET of a screen's objects -------------------------------------------------------------

class ScreenRead {
public:
    explicit ScreenRead(std::vector<std::string> oids);
    // One GET of every OID; true when the result is 0.
    bool Run();
    SnmpResult Result() const { return result_; }
    // The value text at `position`; "" before a successful Run or past the list.
    std::string Value(int position) const;
    // The raw value at `position` with its length, or nullptr.
    const std::string* Raw(int position) const;

private:
    SNMPGet get_;
    SnmpResult result_ = SnmpResultFailed;
};

// ---- Texts between the device and the fields ---------------------------------------------------

// The device's bytes as a field shows them, and a field's text as the bytes that are sent
// (UTF-8 both ways); length limits count the bytes that are sent.
QString FromDevice(const std::string& bytes);
std::string ToDevice(const QString& text);
std::string FieldBytes(const QLineEdit& edit);
void ShowValue(QLineEdit& edit, const std::string& valueText);
// Whether the operator changed a field that showed `lastRead`. The comparison is made on the
// text shown, since a device text that is not UTF-8 does not come back from the field as the
// same bytes.
bool FieldChanged(const QLineEdit& edit, const std::string& lastRead);
// The bytes a field stands for: `lastRead` as the device gave it while the field is unchanged,
// else the field's text.
std::string EditedBytes(const QLineEdit& edit, const std::string& lastRead);

// Typing stops at `maxBytes`; a longer text that the device delivered is still shown in full
// and may be shortened.
void LimitTyping(QLineEdit& edit, size_t maxBytes);

// A value text that names one of a few numbers (compared as decimal texts): its caption, or
// none, which leaves the field as it was.
struct NumberCaption {
    int32_t number;
    const char* caption;
};
std::optional<QString> CaptionOf(const std::string& valueText, std::span<const NumberCaption> captions);

// ---- Bit lists of raw octet strings ------------------------------------------------------------

struct BitCaption {
    size_t octet;
    uint8_t mask;
    const char* caption;
};

// The captions of the set bits, in table order, joined as they stand. Octets beyond the raw
// value's length count as clear; no raw value gives "".
std::string BitCaptions(const std::string* raw, std::span<const BitCaption> bits);

// ---- The SET of changed fields -----------------------------------------------------------------

// A SET item of ASN.1 type `type` whose value is given as its value text. Not for IpAddress:
// an address item comes only from IpAddressItem (raises std::logic_error).
SSnmpOidTypeValue TypedItem(uint8_t type, const std::string& oid, const std::string& valueText);
// The one way to an IpAddress item: from an address that a check accepted, as numbers.
SSnmpOidTypeValue IpAddressItem(const std::string& oid, const platform::net::Ipv4Address& address);
SSnmpOidTypeValue IntegerItem(const std::string& oid, const std::string& valueText);
SSnmpOidTypeValue IntegerItem(const std::string& oid, int64_t value);
SSnmpOidTypeValue OctetStringItem(const std::string& oid, const std::string& bytes);
// An OCTET STRING item sent as its raw bytes with their length (any byte, NUL included).
SSnmpOidTypeValue RawOctetsItem(const std::string& oid, const std::string& bytes);

// One SET of all items; shows `success` for result 0, else `failure`. True on success.
bool SetAndReport(std::span<const SSnmpOidTypeValue> items, const QString& success, const QString& failure);

// ---- The main window's connection panel --------------------------------------------------------

// Long device operations write their state ("Rebooting", "Connected") into the main window's
// connection panel; the main window installs the writer. Without one the text goes nowhere.
void InstallConnectionPanel(std::function<void(const QString&)> writer);
void SetConnectionPanelText(const QString& text);

}  // namespace screen
