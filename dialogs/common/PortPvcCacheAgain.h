#pragma once
// A handler that reads the port/PVC cache after its dialog was shown (a write's bridge ports, a
// chosen PVC's values) meets a cache that a refresh left in part only when a refresh after the
// showing stopped: it reads the cache again rather than end at every read until the dialog is
// shown again.

#include <QString>

// True when the handler may read the cache: it is whole, or it was left in part and a refresh now
// reached its end. Otherwise that refresh said `failureText` and the handler stops.
bool ReadPortPvcCacheAgainIfLeftInPart(const QString& failureText = QStringLiteral("Get snmp information failed."));
