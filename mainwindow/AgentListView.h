#pragma once
// The agent list's icon view. It delivers its handlers in the order the main window relies on
// (Qt's list widget fires its own signals in another order):
//   left click:   SelectItem per selection change, MouseDown, Click
//   double click: the first press as a left click; the second press DblClick, then MouseDown
//   right click:  SelectItem per selection change, MouseDown (right button), then the pop-up
//   arrow keys:   SelectItem only
// A click on empty space deselects. One row at most is selected.

#include <functional>

#include <QListWidget>

class QMenu;

class TAgentListView final : public QListWidget {
public:
    explicit TAgentListView(QWidget* parent);

    std::function<void()> OnSelectItem;
    std::function<void(Qt::MouseButton)> OnMouseDown;
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

    // The pop-up menu a right click opens; the main window switches it with the selection.
    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }
    QMenu* PopupMenu() const { return popupMenu_; }

    // The selected row, or -1.
    int SelectedRow() const;
    // Selects `row` (-1: none) as a mouse press does, with a SelectItem per change.
    void SelectRow(int row);
    // Removes `row` and leaves no row selected, with one SelectItem when the selection changed.
    // Qt would move the selection to the next row, so that a second Delete would take an agent
    // the operator never picked.
    void RemoveRow(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void SelectItem();

    QMenu* popupMenu_ = nullptr;
    bool changingSelection_ = false;
    bool clickPending_ = false;
};
