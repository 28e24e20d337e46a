/*
 * Builds the SNMP items and index texts through which the line dialogs read and write one port's
 * line configuration. The index helpers turn a 0-based port into OID suffixes. ReadStandardsMask
 * and StandardsMaskOctets map between the 8-octet standards mask and a Standards record, both
 * using the same octet and bit positions. The rate functions convert between the device's bit/s
 * Gauge32 values and the kbit/s figures the dialogs show. MaxRateRequests puts the two writes of a
 * maximum-rate change in order, and SendMaxRateChange sends them in that order, reporting only the
 * rate columns' result.
 */
#include "dialogs/line/LineConfigObjects.h"

#include <stdexcept>

#include <QLineEdit>

#include "platform/ClassLibrary.h"
#include "snmp/PortIndex.h"

namespace line {

std::string PowerManagementIndex(int32_t port)
{
    // The key is taken for port number port + 1. A trailing '.' is dropped so the text ends in its
    // last sub-identifier and can stand as a whole index.
    std::string key = PortKeyOidText(port + 1);
    if (!key.empty() && key.back() == '.')
        key.pop_back();
    return key;
}

std::string AdslLineConfOid(int32_t column, const std::string& index)
{
    // For example, column 13 gives AdslLineConfProfileEntryOid followed by "13." and then the
    // index.
    return AdslLineConfProfileEntryOid + std::to_string(column) + "." + index;
}

// ---- Enabled standards -------------------------------------------------------------------------

namespace {

bool BitSet(std::string_view raw, size_t octet, uint8_t mask)
{
    // An octet past the end of the value counts as clear, so a value shorter than 8 octets reads
    // without indexing past its end.
    return octet < raw.size() && (static_cast<uint8_t>(raw[octet]) & mask) != 0;
}

bool AnyOfLAnd2(const Standards& standards) { return standards.annexL || standards.adsl2 || standards.adsl2Plus; }

}  // namespace

Standards ReadStandardsMask(std::string_view raw)
{
    Standards standards;
    standards.t1413 = BitSet(raw, 0, 0x80);
    standards.gdmt = BitSet(raw, 0, 0x20);
    standards.glite = BitSet(raw, 1, 0x80);
    standards.annexL = BitSet(raw, 2, 0x01);
    standards.adsl2 = BitSet(raw, 3, 0x08);
    standards.adsl2Plus = BitSet(raw, 3, 0x20);
    // Each Annex M bit counts only under its carrier. Raw octet 3 = 0x20 with octet 7 = 0x80 gives
    // ADSL2+ on but Annex M off, since 0x80 belongs to ADSL2.
    standards.annexM = (standards.adsl2 && BitSet(raw, 7, 0x80)) || (standards.adsl2Plus && BitSet(raw, 7, 0x08));
    return standards;
}

std::string StandardsMaskOctets(const Standards& standards)
{
    // Every bit starts at 0, so only the flags set below add bits.
    std::string octets(StandardsMaskLength, '\0');
    auto set = [&octets](size_t octet, uint8_t mask) {
        octets[octet] = static_cast<char>(static_cast<uint8_t>(octets[octet]) | mask);
    };
    if (standards.gdmt)
        set(0, 0x20);
    if (standards.t1413)
        set(0, 0x80);
    if (standards.glite)
        set(1, 0x80);
    if (standards.annexL)
        set(2, 0x01);
    if (standards.adsl2) {
        set(3, 0x08);
        // Annex M is written only under a ticked carrier, one bit per carrier. With both carriers,
        // octet 7 becomes 0x88; with neither, no Annex M bit is written, which matches what
        // ReadStandardsMask accepts.
        if (standards.annexM)
            set(7, 0x80);
    }
    if (standards.adsl2Plus) {
        set(3, 0x20);
        if (standards.annexM)
            set(7, 0x08);
    }
    return octets;
}

SSnmpOidTypeValue StandardsMaskItem(const std::string& lineIfIndex, const Standards& standards)
{
    SSnmpOidTypeValue item;
    item.AsnType = snmp::asn::OctetString;
    item.OidText = DslStandardsMaskOid + lineIfIndex;
    item.RawBytes = StandardsMaskOctets(standards);
    // The length is given explicitly because the octets may hold zero bytes.
    item.RawLength = static_cast<int32_t>(StandardsMaskLength);
    return item;
}

// For example, ADSL2 alone gives annex type 5 and start bin 6; G.dmt alone gives 0 and 32.
int32_t AnnexTypeFor(const Standards& standards) { return AnyOfLAnd2(standards) ? 5 : 0; }
int32_t TxStartBinFor(const Standards& standards) { return AnyOfLAnd2(standards) ? 6 : 32; }

// ---- Rates -------------------------------------------------------------------------------------

std::string RateShownText(const std::string& bitsText)
{
    int64_t bits = 0;
    try {
        // A text StrToInt64 refuses raises ClassLibraryError and is returned unchanged.
        bits = platform::StrToInt64(bitsText);
    } catch (const platform::ClassLibraryError&) {
        return bitsText;
    }
    // A Gauge32 read back as a signed number is the same 32 bits.
    if (bits < 0 && bits >= INT32_MIN)
        bits += int64_t{1} << 32;
    // A value below INT32_MIN stays negative after the wrap above and is shown as given. Example:
    // "-1" becomes 4294967295 and shows "4294967".
    if (bits < 0)
        return bitsText;
    // Here bits is never negative, so the division drops the remainder: "1500" shows "1".
    return std::to_string(bits / 1000);
}

std::optional<uint32_t> RateBits(int64_t kbit)
{
    // MaxRateKbit × 1000 = 4294967000 fits in 32 bits. The next figure, 4294968, would give
    // 4294968000, which does not.
    if (kbit < 0 || kbit > MaxRateKbit)
        return std::nullopt;
    return static_cast<uint32_t>(kbit * 1000);
}

SSnmpOidTypeValue RateItem(const std::string& oid, int64_t kbit)
{
    const auto bits = RateBits(kbit);
    // The check comes before any item is built, so a caller catching the exception has no partial
    // item.
    if (!bits)
        throw std::out_of_range("rate " + std::to_string(kbit) + " kbit/s is outside 0.." +
                                std::to_string(MaxRateKbit));
    return screen::TypedItem(snmp::asn::Gauge32, oid, std::to_string(*bits));
}

screen::Field RateField(const char* control, const std::string& oid, screen::IndexKind index)
{
    return screen::Field{
        .control = control,
        .oid = oid,
        .index = index,
        .codec = screen::Codec::Custom,
        .write = true,
        .show = [](QWidget& edit, const screen::FieldValue& value) {
            // A control that is not a line edit gets nothing shown.
            if (auto* line = qobject_cast<QLineEdit*>(&edit))
                line->setText(screen::FromDevice(RateShownText(value.text)));
        },
        .item = [](const std::string& oid, const QWidget& edit) {
            const auto* line = qobject_cast<const QLineEdit*>(&edit);
            const std::string text = line != nullptr ? screen::ToDevice(line->text()) : std::string();
            return RateItem(oid, platform::StrToInt64(text));
        },
    };
}

// ---- A change of the ATU-C maximum transmit rate ------------------------------------------------

std::vector<RateRequest> MaxRateRequests(int32_t port, int64_t oldKbit, int64_t newKbit)
{
    // Equal rates produce an empty list, so SendMaxRateChange sends nothing and returns true.
    if (newKbit == oldKbit)
        return {};
    const std::string index = LineConfigIndex(port);
    RateRequest columns{.atmLayer = false,
                        .items = {RateItem(AtucFastMaxTxRateOid + index, newKbit),
                                  RateItem(AtucInterleaveMaxTxRateOid + index, newKbit)}};
    SSnmpOidTypeValue rate;
    rate.AsnType = snmp::asn::Integer;
    rate.OidText = AtmLayerMaxRateOid + PortAtmIfIndexText(port);
    // The ATM layer takes the kbit/s figure as an Integer, unlike the profile columns, which take
    // bit/s as Gauge32.
    rate.ValueText = std::to_string(newKbit);
    RateRequest atm{.atmLayer = true, .items = {rate}};
    // Example: 8000 → 4000 sends the ATM request, then the columns; 4000 → 8000 sends the columns,
    // then the ATM request.
    if (newKbit < oldKbit)
        return {atm, columns};
    return {columns, atm};
}

bool SendMaxRateChange(int32_t port, int64_t oldKbit, int64_t newKbit)
{
    bool columnsSet = true;
    for (const RateRequest& request : MaxRateRequests(port, oldKbit, newKbit)) {
        const SnmpResult result = SnmpSetList(request.items);
        // Every request is sent even after an earlier one failed. Only a failed columns request
        // clears the result.
        if (!request.atmLayer && result != SnmpResultOk)
            columnsSet = false;
    }
    return columnsSet;
}

}  // namespace line
