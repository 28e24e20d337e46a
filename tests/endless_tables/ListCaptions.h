#pragma once
// What the user sees of a list that a walk filled, shared by the walk-end tests of this folder.

#include <QString>
#include <QStringList>
#include <QTreeWidget>

namespace list_captions {

// The failure text of a list whose walk stopped inside its table.
inline const QString TableReadFailed = "Get snmp information failed.";

// The first cell of every row of `list`.
inline QStringList Captions(const QTreeWidget& list)
{
    QStringList captions;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        captions << list.topLevelItem(i)->text(0);
    return captions;
}

}  // namespace list_captions
