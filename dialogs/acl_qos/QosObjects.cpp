/*
 * Defines the QoS OIDs and converts between profile names and their implied OID index. Names
 * become dotted octet codes, either bare or behind a dot. The reverse direction puts the code
 * count in front for the codec.
 */
#include "dialogs/acl_qos/QosObjects.h"

#include <algorithm>

#include "snmp/OidIndex.h"
#include "snmp/ui/ScalarScreen.h"

const std::string IrlProfileEntryOid = screen::PrivateOid(".9.2.1.");
const std::string IrlInterfaceMapEntryOid = screen::PrivateOid(".9.1.1.");
const std::string IrlInterfaceMapNameOid = IrlInterfaceMapEntryOid + "2.";
const std::string IrlInterfaceMapRowStatusOid = IrlInterfaceMapEntryOid + "3.";

std::optional<size_t> DscpPosition(const std::string& name)
{
    // Compares exactly and in table order; the first match wins.
    for (size_t i = 0; i < DscpCodeTable.size(); ++i)
        if (name == DscpCodeTable[i].name)
            return i;
    return std::nullopt;
}

int32_t TosByteOfDscp(const std::string& name)
{
    const auto position = DscpPosition(name);
    // An unknown name also gives 0, the same byte as "none".
    return position ? DscpCodeTable[*position].tos : 0;
}

std::optional<std::string> ImpliedIndex(const std::string& name)
{
    if (name.empty())
        return std::nullopt;
    std::string index = TextToOidIndex(name, 0);
    // Leaves "97.98" for "ab".
    index.pop_back();  // the last code's dot
    return index;
}

std::string ImpliedIndexText(const std::string& index)
{
    // The same codes behind their count: the length-prefixed form the codec reads.
    const size_t count = index.empty() ? 0 : static_cast<size_t>(std::count(index.begin(), index.end(), '.')) + 1;
    // Example: "97.98" has one dot, so the count is 2 and the codec gets "2.97.98".
    return OidIndexToText(std::to_string(count) + "." + index);
}

std::string TextToImpliedIndex(const std::string& name)
{
    const auto index = ImpliedIndex(name);
    return index ? "." + *index : std::string();
}

std::optional<std::string> IrlProfileOid(int32_t column, const std::string& name)
{
    const auto index = ImpliedIndex(name);
    if (!index)
        return std::nullopt;
    // Example: column 3 and "ab" give the entry OID followed by "3.97.98".
    return IrlProfileEntryOid + std::to_string(column) + "." + *index;
}
