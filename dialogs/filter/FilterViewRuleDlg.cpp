/*
 * Shows one filter rule and all its sub-rules. The rule ID comes from the hidden ViewRuleEdit,
 * which the rule dialog fills before calling RefreshBtnClick and showing this dialog.
 * RefreshBtnClick clears both lists and walks the rule table for the row whose index matches. Only
 * when that row is found does it walk each sub-rule table, in SubRuleKinds order, and list the
 * rows whose rule part matches. A walk that EndedPastBound reports on stops the refresh with the
 * lists as far as they were filled.
 */
#include "dialogs/filter/FilterViewRuleDlg.h"

#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/filter/RuleListView.h"
#include "snmp/ui/FilterTables.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

TFilterViewRuleDialog* FilterViewRuleDialog = nullptr;

namespace filter_view_rule {

// The rule view names the IP protocol field its own way.
const char* const ViewIpProtocolLabel = "Protoco type";

}  // namespace filter_view_rule

const screen::TableSpec& FilterRuleViewTable()
{
    // Its row bound is the one used by the rule walk in RefreshBtnClick.
    static const screen::TableSpec table{"FilterRuleViewListView1", filter::FilterRuleEntryOid, filter::RuleListColumns, tablemax::Rules};
    return table;
}

TFilterViewRuleDialog::TFilterViewRuleDialog(QWidget* parent)
    : TDeviceDialog(parent, "FilterViewRuleDialog", "Filter View Rule Dialog")
{
    FilterRuleViewListView1 = filter::NewRuleListView(this, "FilterRuleViewListView1");
    FilterRuleViewListView2 = screen::NewListView(
        this, "FilterRuleViewListView2", {{"Rule ID", 48}, {"Sub Rule ID", 70}, {"Type", 54}, {" Description", 820}});
    FitColumnCaptions(*FilterRuleViewListView1);
    // Tall enough for the single rule row that a refresh lists.
    FilterRuleViewListView1->setFixedHeight(64);
    // As wide as the sub-rule columns need and no wider than the screen lets the dialog be; the
    // rule's wider columns scroll sideways.
    FilterRuleViewListView1->setMinimumWidth(997);
    FilterRuleViewListView2->setMinimumSize(997, 425);
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    CancelBtn = AddExitButton();
    ViewRuleEdit = screen::NewEdit(this, "ViewRuleEdit", true);
    // Disabled and hidden: the rule ID is set only through code, by the rule dialog's View button.
    ViewRuleEdit->setEnabled(false);
    ViewRuleEdit->hide();

    auto* content = new QVBoxLayout;
    content->setSpacing(0);
    content->addWidget(FilterRuleViewListView1);
    content->addWidget(FilterRuleViewListView2);
    LayOutAboveButtons(content, {RefreshBtn}, CancelBtn);
}

void TFilterViewRuleDialog::RefreshBtnClick()
{
    screen::BeginDeviceHandler();
    FilterRuleViewListView1->clear();
    FilterRuleViewListView2->clear();
    // An empty or malformed rule ID would compare with nothing; it must not reach an OID text.
    const auto wanted = filter::IndexText(ViewRuleEdit->text().toStdString());
    if (!wanted)
        return;

    bool found = false;
    // The whole rule table is walked even after the match; rows with any other index are passed
    // over.
    if (screen::EndedPastBound(screen::WalkTable(filter::FilterRuleEntryOid, filter::RuleListColumns, FilterRuleViewTable().maxRows, [&](const screen::TableRow& row) {
        if (row.index != *wanted)
            return;
        found = true;
        const auto texts =
            filter::RuleRowTexts(row.index, row.values, row.Raw(filter::PosPacketType), filter::ReadHitCounter);
        auto* item = screen::AddListItem(*FilterRuleViewListView1, texts[0]);
        for (size_t column = 1; column < texts.size(); ++column)
            screen::SetDeviceText(*item, static_cast<int>(column), texts[column]);
    })))
        return;
    // An unknown rule ID leaves both lists empty and reads no sub-rule table.
    if (!found)
        return;

    for (filter::SubRuleKind kind : filter::SubRuleKinds) {
        const auto& table = filter::SubRuleTableOf(kind);
        if (screen::EndedPastBound(screen::WalkTable(filter::SubRuleEntryOid(kind), table.columns, tablemax::SubRules, [&](const screen::TableRow& row) {
            const screen::IndexParts parts = screen::SplitIndex(row.index, 1);
            // Each sub-rule table is walked in full, and only rows whose rule part equals the
            // wanted index are listed.
            if (parts.head != *wanted)
                return;
            const std::string description =
                filter::SubRuleDescription(kind, filter::SubRuleRowOf(row, table.columns.size()), filter_view_rule::ViewIpProtocolLabel);
            screen::AddListItem(*FilterRuleViewListView2, parts.head,
                                {parts.rest, filter::SubRuleKindText(kind), description});
        })))
            return;
    }
}
