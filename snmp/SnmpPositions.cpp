/*
 * Positional access to answer lists: a position outside the list gives an empty text or a null
 * pointer instead of failing.
 */
#include "snmp/Snmpunit.h"

std::string TextAt(const TextList& list, int position)
{
    if (position < 0 || static_cast<size_t>(position) >= list.size())
        return "";
    return list[static_cast<size_t>(position)];
}

const std::string* RawCopyAt(const RawSlots& slots, int position)
{
    if (position < 0 || static_cast<size_t>(position) >= slots.size() || !slots[static_cast<size_t>(position)])
        return nullptr;
    // The pointer refers into the slot and stops being valid once FreeRawCopies resets it.
    return &*slots[static_cast<size_t>(position)];
}

void FreeRawCopies(RawSlots& slots)
{
    for (RawCopy& slot : slots)
        slot.reset();
}
