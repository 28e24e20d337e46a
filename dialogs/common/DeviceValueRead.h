#pragma once
// A read of the device that converts device values on its way (a number column, a name held in
// a row index): a value that does not convert is a failed read of the device, shown with the
// read's failure message, never the class library's conversion error, which belongs to what
// the operator typed.
//
//   if (!ReadDeviceValues([&] { screen::EndedPastBound(screen::WalkTable(...)); }))
//       return;

#include <functional>

#include <QString>

#include "snmp/ui/TableScreen.h"

// Runs `read`; when a device value in it does not convert, the read stops there, `failure` is
// shown and the answer is false (what `read` did before stands). True when `read` ran through.
bool ReadDeviceValues(const std::function<void()>& read, const QString& failure = screen::TableReadFailedText());
