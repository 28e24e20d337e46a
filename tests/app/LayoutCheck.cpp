/*
 * Checks a shown window against layout rules and returns each breach as one line of text. Faults
 * walks the widget tree once, splitting it into controls and group boxes. For each control it
 * checks that it lies inside every ancestor up to the window, has a size and shows its caption
 * whole; item views also get their column, cell, scroll and selected-row checks. Group titles and
 * pairwise overlaps are checked after that. SelectedRowContrast changes the view's font,
 * selection, scroll and sometimes its items while it measures, and puts all of them back before it
 * returns. ScreenFaults looks only at frame geometry and minimum sizes. No state is kept between
 * calls.
 */
#include "LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace layoutcheck {

namespace {

// Uses the objectName, or the class name from the meta-object when the name is empty. A label's or
// button's text is appended in quotes, so an unnamed button reading OK gives: QPushButton "OK".
std::string NameOf(const QWidget& widget)
{
    const QString name = widget.objectName();
    const QString shown = name.isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : name;
    // The text a control carries tells an unnamed one apart.
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        text = button->text();
    return (text.isEmpty() ? shown : shown + " \"" + text + "\"").toStdString();
}

// A control the operator uses or reads as one piece; anything else holds controls.
bool IsControl(const QWidget& widget)
{
    // QAbstractScrollArea covers lists, tables, text edits and graphics views, so their viewports
    // and scroll bars are never visited as children. Widgets not listed here, such as a plain
    // QWidget, a QGroupBox or a QTabWidget, are treated as holders and descended into.
    return qobject_cast<const QAbstractScrollArea*>(&widget) != nullptr ||
           qobject_cast<const QAbstractButton*>(&widget) != nullptr || qobject_cast<const QLabel*>(&widget) != nullptr ||
           qobject_cast<const QLineEdit*>(&widget) != nullptr || qobject_cast<const QComboBox*>(&widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr ||
           qobject_cast<const QProgressBar*>(&widget) != nullptr ||
           qobject_cast<const QAbstractSlider*>(&widget) != nullptr || qobject_cast<const QTabBar*>(&widget) != nullptr;
}

void CollectControls(QWidget& container, std::vector<QWidget*>& controls, std::vector<QGroupBox*>& groups)
{
    // Hidden widgets and separate windows are skipped together with everything beneath them. A
    // page of a tab widget that is not on view is therefore not checked.
    for (QObject* child : container.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || !widget->isVisible() || widget->isWindow())
            continue;
        if (IsControl(*widget)) {
            controls.push_back(widget);
            continue;
        }
        // A group box is both recorded and descended into: its title is checked on its own, and
        // its children still count as controls.
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            groups.push_back(group);
        CollectControls(*widget, controls, groups);
    }
}

// Removes mnemonic markers the way they are drawn: "&&" stands for a literal ampersand, and a lone
// "&" is dropped. A placeholder character keeps the pair from being removed. For example, "Save &&
// &Exit" becomes "Save \x1 &Exit", then "Save \x1 Exit", then "Save & Exit".
QString VisibleText(const QString& caption)
{
    QString text = caption;
    text.replace("&&", QString(QChar(0x1)));
    text.remove('&');
    text.replace(QChar(0x1), "&");
    return text;
}

// The widest line of `text` in `widget`'s font.
int TextWidth(const QWidget& widget, const QString& text)
{
    const QFontMetrics metrics(widget.font());
    int widest = 0;
    // A multi-line caption is measured by its longest line, not by the sum of its lines.
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Only labels, push buttons, check boxes and radio buttons are checked. Any other control passes
// through without a fault.
void CheckCaption(QWidget& control, std::vector<std::string>& faults)
{
    const std::string name = NameOf(control);
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        // A wrapped label needs the height heightForWidth gives at its current width. An unwrapped
        // label must meet its minimumSizeHint in both width and height.
        if (label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height())
                faults.push_back(name + ": the wrapped text is taller than the label");
        } else if (label->minimumSizeHint().width() > label->width() ||
                   label->minimumSizeHint().height() > label->height()) {
            faults.push_back(name + ": needs " + std::to_string(label->minimumSizeHint().width()) + "x" +
                             std::to_string(label->minimumSizeHint().height()) + ", has " +
                             std::to_string(label->width()) + "x" + std::to_string(label->height()));
        }
        return;
    }
    if (auto* button = qobject_cast<QPushButton*>(&control)) {
        // The caption is drawn inside the frame; two pixels of air each side.
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        // Example: text 60 px wide and a frame of 2 gives 60 + 4 + 4 = 68. A 16 px icon adds 20,
        // for 88.
        const int need = TextWidth(*button, VisibleText(button->text())) + 2 * frame + 4 +
                         (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
        // A button without text, such as an icon-only one, is never reported.
        if (!button->text().isEmpty() && need > button->width())
            faults.push_back(name + ": the caption needs " + std::to_string(need) + " px, the button has " +
                             std::to_string(button->width()));
        return;
    }
    if (qobject_cast<QCheckBox*>(&control) != nullptr || qobject_cast<QRadioButton*>(&control) != nullptr) {
        // The cast is sound because both classes checked above derive from QAbstractButton.
        // sizeHint includes the indicator as well as the text.
        auto& button = static_cast<QAbstractButton&>(control);
        if (!button.text().isEmpty() && button.sizeHint().width() > button.width())
            faults.push_back(name + ": the caption needs " + std::to_string(button.sizeHint().width()) +
                             " px, the box has " + std::to_string(button.width()));
    }
}

void CheckGroupTitle(QGroupBox& group, std::vector<std::string>& faults)
{
    if (group.title().isEmpty())
        return;
    // The title's widest line plus the width of one space on each side.
    const int need = TextWidth(group, VisibleText(group.title())) + 2 * QFontMetrics(group.font()).horizontalAdvance(' ');
    if (need > group.width())
        faults.push_back(NameOf(group) + ": the title \"" + group.title().toStdString() + "\" is wider than the box");
}

// A view without a model is skipped entirely. Otherwise there are three checks: header titles,
// sideways scrolling and the text of the first rows' cells.
void CheckList(QAbstractItemView& view, std::vector<std::string>& faults)
{
    const std::string name = NameOf(view);
    QAbstractItemModel* model = view.model();
    if (model == nullptr)
        return;
    QHeaderView* header = nullptr;
    // Only tree and table views get the title check. A QListView has no header and goes straight
    // to the scroll and cell checks.
    if (auto* tree = qobject_cast<QTreeView*>(&view))
        header = tree->header();
    else if (auto* table = qobject_cast<QTableView*>(&view))
        header = table->horizontalHeader();
    if (header != nullptr && header->isVisible()) {
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int column = 0; column < model->columnCount(); ++column) {
            // A hidden section reports a size of zero, so without this skip every hidden column
            // would be reported.
            if (header->isSectionHidden(column))
                continue;
            const QString title = model->headerData(column, Qt::Horizontal).toString();
            const int need = TextWidth(*header, title) + 2 * margin;
            if (need > header->sectionSize(column))
                faults.push_back(name + ": the column title \"" + title.toStdString() + "\" needs " +
                                 std::to_string(need) + " px, the column has " +
                                 std::to_string(header->sectionSize(column)));
        }
    }
    // A list may scroll sideways only when its window, widened to the screen, could still not
    // show its columns side by side.
    const QWidget* window = view.window();
    // How much wider the framed window could still grow. Example: a frame 700 wide leaves 324, so
    // a scroll maximum of 300 is a fault and one of 400 is allowed.
    const int room = ScreenWidth - window->frameGeometry().width();
    if (view.horizontalScrollBar()->isVisible() && view.horizontalScrollBar()->maximum() <= room)
        faults.push_back(name + ": scrolls sideways (" + std::to_string(view.horizontalScrollBar()->maximum()) +
                         " px) where its window could be wider");
    // The cells of the first rows, as the view draws them: the text with its margins and any icon.
    // Icons with their captions wrapped beneath them are no cells.
    if (auto* icons = qobject_cast<QListView*>(&view); icons != nullptr && icons->viewMode() == QListView::IconMode)
        return;
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    // At most 64 rows are examined, which bounds the cost on long tables.
    const int rows = std::min(model->rowCount(), 64);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const QRect cell = view.visualRect(index);
            if (cell.isEmpty())
                continue;
            const QString text = index.data().toString();
            if (text.isEmpty())
                continue;
            // An item's own font, from FontRole, is used when it has one; otherwise the view's
            // font.
            const QFont font = index.data(Qt::FontRole).isValid() ? index.data(Qt::FontRole).value<QFont>() : view.font();
            int need = QFontMetrics(font).horizontalAdvance(text) + 2 * margin;
            if (!index.data(Qt::DecorationRole).isNull())
                need += view.iconSize().isValid() ? view.iconSize().width() + 4 : 20;
            if (need > cell.width()) {
                faults.push_back(name + ": the cell \"" + text.toStdString() + "\" needs " + std::to_string(need) +
                                 " px, its column has " + std::to_string(cell.width()));
                // The return also ends the scan of every later row and column of this view, so a
                // view reports at most one cut cell.
                return;  // one cut cell names the column
            }
        }
    }
}

// Linearises each 0 to 255 channel and weights the three channels. The weights sum to 1, so black
// gives 0 and white gives 1.
double Luminance(QRgb colour)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

// The order of the two colours does not matter. White against black gives 1.05 / 0.05 = 21, and
// any colour against itself gives 1.
double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

// Measures the last row, in its rightmost cell that is on view and selectable. The view is drawn
// with a larger bold font, and the cell's pixels are read from a grab of the viewport.
double SelectedRowContrast(QAbstractItemView& view)
{
    QTreeWidgetItem* added = nullptr;
    auto* tree = qobject_cast<QTreeWidget*>(&view);
    QAbstractItemModel* model = view.model();
    // An empty QTreeWidget that has columns gets a temporary "Wg" row, which is deleted before
    // returning.
    if (model->rowCount() == 0 && tree != nullptr && tree->columnCount() > 0)
        added = new QTreeWidgetItem(tree, QStringList{"Wg"});
    // 21 is the highest ratio, so a view with nothing to draw never falls below the threshold of 3
    // that Faults applies.
    if (model->rowCount() == 0 || model->columnCount() == 0)
        return 21;
    // The first cell of the last row (a grid's first row may be its titles) that can be
    // selected and is on view.
    const int row = model->rowCount() - 1;
    // The scroll position is saved so it can be put back after scrollTo moves it.
    const int scrolled = view.verticalScrollBar()->value();
    // Large bold letters, whose strokes have pixels of the text's own colour in their middle.
    const QFont font = view.font();
    QFont large = font;
    // For example, 9 pt becomes 14.4 pt bold.
    large.setPointSizeF(font.pointSizeF() * 1.6);
    large.setBold(true);
    view.setFont(large);
    view.scrollTo(model->index(row, 0));
    // Walks leftwards from the last column. When no cell qualifies, the font and any added row are
    // put back and 21 is returned.
    int column = model->columnCount() - 1;
    while (column >= 0 && (view.visualRect(model->index(row, column)).isEmpty() ||
                           !(model->flags(model->index(row, column)) & Qt::ItemIsSelectable)))
        --column;
    if (column < 0) {
        view.setFont(font);
        delete added;
        return 21;
    }
    const QModelIndex index = model->index(row, column);
    // A cell without text gets one for the look.
    auto* table = qobject_cast<QTableWidget*>(&view);
    QTableWidgetItem* kept = nullptr;
    const bool empty = index.data().toString().isEmpty();
    // An empty tree cell gets "Wg" written into the existing item, and is cleared back to an empty
    // string afterwards.
    QTreeWidgetItem* written = empty && tree != nullptr ? tree->topLevelItem(row) : nullptr;
    if (written != nullptr)
        written->setText(column, "Wg");
    const bool lent = empty && table != nullptr;
    if (lent) {
        kept = table->takeItem(row, column);
        auto* item = new QTableWidgetItem("Wg");
        if (kept != nullptr)
            item->setFlags(kept->flags());
        table->setItem(row, column, item);
    }
    QItemSelectionModel* selection = view.selectionModel();
    const QItemSelection before = selection->selection();
    {
        // Blocking the selection model's signals keeps handlers connected to selection changes
        // from running.
        const QSignalBlocker hold(selection);
        selection->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    view.scrollTo(index);
    const QImage image = view.viewport()->grab().toImage();
    if (qEnvironmentVariableIsSet("LAYOUT_DEBUG"))
        image.save("/tmp/sel-" + view.objectName() + ".png");
    // On a screen with a device pixel ratio of 2, the logical point (10, 5) reads the image pixel
    // (20, 10).
    const qreal ratio = image.devicePixelRatio();
    // Clipping to the viewport keeps every pixel read inside the grabbed image.
    const QRect cell = view.visualRect(index).intersected(view.viewport()->rect());
    view.setFont(font);
    std::map<QRgb, int> counts;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            ++counts[image.pixel(int(x * ratio), int(y * ratio)) | 0xff000000u];
    QRgb background = 0;
    int most = 0;
    // The most frequent colour is taken as the background. On a tie, the first colour in map order
    // is kept, because the comparison is strict.
    for (const auto& [colour, count] : counts)
        if (count > most) {
            most = count;
            background = colour;
        }
    // The text's own colour: the one that stands out most, found in more than a few pixels.
    double contrast = 1;
    for (const auto& [colour, count] : counts)
        if (count >= 8)
            contrast = std::max(contrast, Contrast(colour, background));
    {
        const QSignalBlocker hold(selection);
        // The earlier selection is put back with signals held again.
        selection->select(before, QItemSelectionModel::ClearAndSelect);
    }
    if (lent) {
        delete table->takeItem(row, column);
        if (kept != nullptr)
            table->setItem(row, column, kept);
    }
    if (written != nullptr)
        written->setText(column, QString());
    delete added;
    view.verticalScrollBar()->setValue(scrolled);
    view.viewport()->update();
    return contrast;
}

// The frame is frameGeometry minus geometry. The smallest size is the larger of minimumSize and
// minimumSizeHint in each dimension, plus the frame. Example: a minimum of 1025x300 with no frame
// exceeds 1024 and gives one fault.
std::vector<std::string> ScreenFaults(const QWidget& window, bool atItsSize)
{
    std::vector<std::string> faults;
    const auto text = [](QSize size) { return std::to_string(size.width()) + "x" + std::to_string(size.height()); };
    const auto tooLarge = [](QSize size) { return size.width() > ScreenWidth || size.height() > ScreenHeight; };
    // The frame the window system adds around the client area counts on the screen.
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    if (atItsSize && tooLarge(window.frameGeometry().size()))
        faults.push_back(NameOf(window) + ": opens at " + text(window.frameGeometry().size()) + ", larger than a " +
                         text(QSize(ScreenWidth, ScreenHeight)) + " screen");
    const QSize smallest = window.minimumSize().expandedTo(window.minimumSizeHint()) + frame;
    if (tooLarge(smallest))
        faults.push_back(NameOf(window) + ": cannot shrink below " + text(smallest) + ", larger than a " +
                         text(QSize(ScreenWidth, ScreenHeight)) + " screen");
    return faults;
}

std::vector<std::string> Faults(QWidget& window)
{
    std::vector<std::string> faults;
    std::vector<QWidget*> controls;
    std::vector<QGroupBox*> groups;
    CollectControls(window, controls, groups);
    for (QWidget* control : controls) {
        const std::string name = NameOf(*control);
        // Inside the window and inside every box that holds it.
        for (QWidget* holder = control->parentWidget(); holder != nullptr; holder = holder->parentWidget()) {
            const QRect area(control->mapTo(holder, QPoint(0, 0)), control->size());
            if (!holder->rect().contains(area)) {
                faults.push_back(name + ": lies outside " + NameOf(*holder));
                break;
            }
            if (holder == &window)
                break;
        }
        if (control->width() <= 0 || control->height() <= 0)
            faults.push_back(name + ": has no size");
        CheckCaption(*control, faults);
        // Item views also get the list checks and the contrast check, which fails below 3.
        if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
            CheckList(*view, faults);
            const double contrast = SelectedRowContrast(*view);
            if (contrast < 3)
                faults.push_back(name + ": a selected row's text has a contrast of " + std::to_string(contrast));
        }
    }
    for (QGroupBox* group : groups) {
        CheckGroupTitle(*group, faults);
        // A group box is checked against the window only, not against boxes that hold it.
        const QRect area(group->mapTo(&window, QPoint(0, 0)), group->size());
        if (!window.rect().contains(area))
            faults.push_back(NameOf(*group) + ": lies outside the window");
    }
    // Each pair of controls is compared once, in window coordinates. Collection stops at a
    // control, so no control lies inside another, and any intersection is a real overlap.
    for (size_t i = 0; i < controls.size(); ++i) {
        const QRect a(controls[i]->mapTo(&window, QPoint(0, 0)), controls[i]->size());
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const QRect b(controls[j]->mapTo(&window, QPoint(0, 0)), controls[j]->size());
            if (a.intersects(b))
                faults.push_back(NameOf(*controls[i]) + " and " + NameOf(*controls[j]) + " overlap");
        }
    }
    return faults;
}

}  // namespace layoutcheck
