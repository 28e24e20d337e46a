/*
 * Runs a device read and turns a conversion error inside it into the read's failure message and a
 * false answer.
 */
#include "dialogs/common/DeviceValueRead.h"

#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"

bool ReadDeviceValues(const std::function<void()>& read, const QString& failure)
{
    try {
        read();
        return true;
    } catch (const platform::EConvertError&) {
        platform::ui::ShowMessage(failure);
        return false;
    }
}
