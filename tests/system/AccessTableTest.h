#pragma once
// A table dialog test: the SystemDialogTest with helpers for list views and the SETs' items.

#include <initializer_list>
#include <string>
#include <vector>

#include <QStringList>
#include <QTreeWidget>

#include "tests/system/SystemDialogTest.h"

class AccessTableTest : public SystemDialogTest {
protected:
    // Every row of `list` as its cells joined with "|".
    static QStringList Rows(const QTreeWidget& list)
    {
        QStringList rows;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            QStringList cells;
            for (int column = 0; column < list.columnCount(); ++column)
                cells << list.topLevelItem(i)->text(column);
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            rows << cells.join("|");
        }
        return rows;
    }

    // Selects the row whose first cell is `caption`, as a click does.
    void Select(QTreeWidget& list, const QString& caption)
    {
        const auto found = list.findItems(caption, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1) << caption.toStdString();
        list.setCurrentItem(found.first());
        found.first()->setSelected(true);
    }

    // The OIDs of one SET's items.
    static std::vector<snmp::Oid> Names(const devicesim::ReceivedRequest& request)
    {
        std::vector<snmp::Oid> names;
        for (const auto& binding : request.bindings)
            names.push_back(binding.name);
        return names;
    }

    static snmp::Oid Row(const std::string& column, std::initializer_list<uint32_t> index)
    {
        snmp::Oid oid = Private(column);
        oid.insert(oid.end(), index);
        return oid;
    }

    // A row under `column` whose index is `head` followed by `text` as a string index.
    static snmp::Oid Row(const std::string& column, std::initializer_list<uint32_t> head, const std::string& text)
    {
        snmp::Oid oid = Row(column, head);
        oid.push_back(static_cast<uint32_t>(text.size()));
        for (unsigned char c : text)
            oid.push_back(c);
        return oid;
    }
};
