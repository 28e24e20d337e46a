#pragma once
// The list of filter rules as the rule dialog and the rule view show it: its eleven columns with
// their captions and widths, and the widening of a column that is narrower than its caption.

class QTreeWidget;
class QWidget;

namespace filter {

// A report-style list named `name` with the rule list's columns, "Rule ID" to "Hit Statistics".
QTreeWidget* NewRuleListView(QWidget* parent, const char* name);

}  // namespace filter

// Widens each column of `list` that is narrower than its caption, so that no caption is cut.
void FitColumnCaptions(QTreeWidget& list);
