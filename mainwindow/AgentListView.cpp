/*
 * Single-selection, non-editable icon view that reports selection changes and mouse events in a
 * fixed order. changingSelection_ mutes Qt's selection signal while SelectRow and RemoveRow run,
 * so those methods report each change themselves. The mouse handlers replace Qt's own and call
 * OnMouseDown, OnClick and OnDblClick directly. clickPending_ links a left release to a left press
 * on this view.
 */
#include "mainwindow/AgentListView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

TAgentListView::TAgentListView(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        // Selection changes from the keyboard arrive here; those made inside SelectRow or
        // RemoveRow are reported by them.
        if (!changingSelection_)
            SelectItem();
    });
}

int TAgentListView::SelectedRow() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void TAgentListView::SelectItem()
{
    if (OnSelectItem)
        OnSelectItem();
}

void TAgentListView::SelectRow(int newRow)
{
    const int oldRow = SelectedRow();
    // Picking the row already selected reports nothing.
    if (oldRow == newRow)
        return;
    changingSelection_ = true;
    // Going from row 2 to row 4 reports twice: once with nothing selected, once with row 4.
    if (oldRow >= 0) {
        clearSelection();
        SelectItem();
    }
    // A row outside the list leaves nothing selected after the deselection was reported.
    if (newRow >= 0 && newRow < count()) {
        setCurrentRow(newRow, QItemSelectionModel::ClearAndSelect);
        SelectItem();
    }
    changingSelection_ = false;
}

void TAgentListView::RemoveRow(int removed)
{
    // Read before the removal, which may take the selected row itself.
    const bool wasSelected = SelectedRow() >= 0;
    changingSelection_ = true;
    delete takeItem(removed);
    clearSelection();
    // With no current item, Qt has no neighbour to move the selection onto.
    setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
    changingSelection_ = false;
    if (wasSelected)
        SelectItem();
}

void TAgentListView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const QModelIndex index = indexAt(event->position().toPoint());
    // A press on empty space gives -1 and deselects.
    SelectRow(index.isValid() ? index.row() : -1);
    if (OnMouseDown)
        OnMouseDown(event->button());
    // Only a left press arms the Click that the release delivers.
    clickPending_ = event->button() == Qt::LeftButton;
    event->accept();
}

void TAgentListView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !clickPending_)
        return;
    clickPending_ = false;
    if (OnClick)
        OnClick();
}

void TAgentListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    // The second press of a double click never gives a Click; a non-left double click is handled
    // as a plain press.
    clickPending_ = false;
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    if (OnDblClick)
        OnDblClick();
    if (OnMouseDown)
        OnMouseDown(event->button());
}

// The icons stay where the automatic arrangement puts them: no dragging.
void TAgentListView::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void TAgentListView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (popupMenu_)
        popupMenu_->popup(event->globalPos());
}
