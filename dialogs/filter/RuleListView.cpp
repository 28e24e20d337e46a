/*
 * Creates the filter rule list with fixed captions and widths, and widens any column that is too
 * narrow for its caption.
 */
#include "dialogs/filter/RuleListView.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>

#include "snmp/ui/TableScreen.h"

namespace filter {

QTreeWidget* NewRuleListView(QWidget* parent, const char* name)
{
    return screen::NewListView(parent, name,
                               {{"Rule ID", 48},
                                {"Description", 100},
                                {"Action", 108},
                                {"Set Priority", 63},
                                {"TOS value", 69},
                                {"TOS mask", 69},
                                {"Status", 48},
                                {"Direction", 55},
                                {"Packet Type", 168},
                                {"Statistics Status", 89},
                                {"Hit Statistics", 72}});
}

}  // namespace filter

void FitColumnCaptions(QTreeWidget& list)
{
    QHeaderView* header = list.header();
    const QFontMetrics metrics(header->font());
    constexpr int Margin = 16;
    for (int column = 0; column < list.columnCount(); ++column) {
        // The space a column needs is its caption's pixel advance in the header font plus a
        // 16-pixel margin. Columns only grow here and never shrink. For example, a 48-pixel "Rule
        // ID" column whose caption measures 50 pixels is widened to 66.
        const int needed = metrics.horizontalAdvance(list.headerItem()->text(column)) + Margin;
        if (header->sectionSize(column) < needed)
            header->resizeSection(column, needed);
    }
}
