/*
 * Fills and reads the community drop-down of the add dialogs. A table walk gives each community's
 * name, its shown text and its access code, and the chosen entry's code picks the text of the
 * access field beside it. Each entry's data keeps the raw device name, so the chosen community
 * goes back to the device byte for byte.
 */
#include "dialogs/system/CommunityChoice.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>

#include "dialogs/system/AccessTables.h"
#include "dialogs/common/DeviceValueRead.h"
#include "platform/ClassLibrary.h"
#include "snmp/OidIndex.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/TableScreen.h"

bool FillCommunityChoice(QComboBox& combo, CommunityAccessCodes& access, QLineEdit& accessEdit)
{
    combo.clear();
    access.fill(0);
    size_t k = 0;
    bool whole = false;
    // A row index that holds no whole name fails the read.
    ReadDeviceValues([&] {
        const screen::WalkResult walk = screen::WalkTable(SnmpCommunityTable().entryOid, SnmpCommunityTable().columns, SnmpCommunityTable().maxRows, [&](const screen::TableRow& row) {
            const std::string name = OidIndexToText(row.index);
            // Only the first eight rows keep an access code. Later rows still join the list, and
            // ShowCommunityAccess leaves the field unchanged for them.
            if (k < access.size())
                access[k] = platform::StrToIntDef(row.Value(0), 0);
            ++k;
            combo.addItem(screen::FromDevice(name), QByteArray(name.data(), static_cast<qsizetype>(name.size())));
        });
        screen::EndedPastBound(walk);
        whole = walk.Whole();
    });
    combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
    ShowCommunityAccess(combo, access, accessEdit);
    return whole;
}

void ShowCommunityAccess(const QComboBox& combo, const CommunityAccessCodes& access, QLineEdit& accessEdit)
{
    const int chosen = combo.currentIndex();
    if (chosen < 0 || static_cast<size_t>(chosen) >= access.size())
        return;
    const int32_t code = access[static_cast<size_t>(chosen)];
    if (code == 1 || code == 2)
        accessEdit.setText(CommunityAccessText(code));
}

std::string ChosenCommunity(const QComboBox& combo)
{
    const QVariant bytes = combo.currentData();
    // When no entry data is present, as with an empty list, the current text is converted back
    // into the device's encoding.
    return bytes.isValid() ? bytes.toByteArray().toStdString() : screen::ToDevice(combo.currentText());
}

void MakeAccessField(QLineEdit& accessEdit)
{
    accessEdit.setReadOnly(true);
    QPalette palette = accessEdit.palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    accessEdit.setPalette(palette);
}
