/*
 * Paints the filter wizard's step map into a pixmap and builds each wizard page around it. Draw
 * stacks five boxes from Start to Finish with an arrow under each box except the last, and colours
 * the box or arrow that stands for the page's place. TStepMapLabel calls Draw only on its first
 * show and then keeps the pixmap. NewWizardStepMap makes that label at a fixed size, and
 * LayOutWizardPage puts it at the page's top left beside the form and the button.
 */
#include "dialogs/filter/WizardStepMap.h"

#include <array>

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace filter_wizard {

namespace wizard_step_map {

constexpr int MapWidth = 184;
constexpr int MapHeight = 365;
constexpr int BoxLeft = 32;
constexpr int BoxWidth = 120;
constexpr int BoxHeight = 40;
constexpr int BoxTop = 18;
// Box n's top is BoxTop + n * BoxStep, so Finish (n = 4) spans 310 to 350, inside the 365-pixel
// map; the 33 pixels between boxes hold the arrows.
constexpr int BoxStep = 73;
constexpr std::array<const char*, 5> Boxes{"Start", "Add Rule", "Add Sub Rule", "Add Mapping", "Finish"};

void DrawArrow(QPainter& painter, int x, int top, int bottom, const QColor& colour)
{
    painter.setPen(QPen(colour, 3));
    // The shaft stops 6 pixels short of `bottom`, so the 3-pixel pen stays inside the 8-pixel head
    // whose tip lands on `bottom`.
    painter.drawLine(x, top, x, bottom - 6);
    painter.setBrush(colour);
    const QPoint head[3] = {{x - 6, bottom - 8}, {x + 6, bottom - 8}, {x, bottom}};
    painter.drawPolygon(head, 3);
}

QPixmap Draw(WizardPlace place)
{
    QPixmap map(MapWidth, MapHeight);
    map.fill(Qt::black);
    QPainter painter(&map);
    painter.setRenderHint(QPainter::Antialiasing);
    // IntoSubRule marks no box (-1); its place is shown by the green arrow into Add Sub Rule
    // instead.
    const int marked = place == WizardPlace::AddRule      ? 1
                       : place == WizardPlace::AddSubRule ? 2
                       : place == WizardPlace::AddMapping ? 3
                                                          : -1;
    for (int box = 0; box < static_cast<int>(Boxes.size()); ++box) {
        const QRect rect(BoxLeft, BoxTop + box * BoxStep, BoxWidth, BoxHeight);
        // Start is never marked and stays grey; Finish is never among the marked boxes, so it is
        // always red.
        const QColor fill = box == marked ? QColor(0, 160, 0) : box == 4 ? QColor(200, 0, 0) : QColor(128, 128, 128);
        // The pen and brush are set again for every box because DrawArrow leaves its own behind.
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRect(rect);
        painter.setPen(Qt::yellow);
        painter.drawText(rect, Qt::AlignCenter, Boxes[static_cast<size_t>(box)]);
        if (box + 1 < static_cast<int>(Boxes.size())) {
            // The choice page's own place is the arrow into Add Sub Rule.
            const bool arrowMarked = place == WizardPlace::IntoSubRule && box == 1;
            // For box 0, rect.bottom() is 57 (QRect's bottom is top + height - 1), so the arrow
            // runs from 59 to 90 and ends one pixel above box 1, which starts at 91.
            DrawArrow(painter, BoxLeft + BoxWidth / 2, rect.bottom() + 2, rect.bottom() + BoxStep - BoxHeight,
                      arrowMarked ? QColor(0, 200, 0) : QColor(40, 90, 255));
        }
    }
    painter.end();
    return map;
}

// The map is drawn when its page is first shown: every page exists from start-up, and most
// are never opened.
class TStepMapLabel : public QLabel {
public:
    TStepMapLabel(QWidget* parent, WizardPlace place) : QLabel(parent), place_(place) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        // The flag keeps later shows from painting the map again.
        if (!drawn_) {
            drawn_ = true;
            setPixmap(Draw(place_));
        }
        QLabel::showEvent(event);
    }

private:
    WizardPlace place_;
    bool drawn_ = false;
};

}  // namespace wizard_step_map

QLabel* NewWizardStepMap(QWidget* parent, WizardPlace place)
{
    auto* label = new wizard_step_map::TStepMapLabel(parent, place);
    label->setObjectName("Image1");
    label->setFixedSize(wizard_step_map::MapWidth + 1, wizard_step_map::MapHeight + 1);
    return label;
}

QLabel* LayOutWizardPage(QDialog& page, WizardPlace place, QLayout* form, QPushButton* button)
{
    QLabel* map = NewWizardStepMap(&page, place);
    auto* side = new QVBoxLayout;
    // The stretches above and below centre the form vertically, and the row's leading stretch
    // pushes the button to the right.
    side->addStretch();
    side->addLayout(form);
    side->addStretch();
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(button);
    side->addLayout(row);
    auto* layout = new QHBoxLayout(&page);
    // With no left or top margin the map meets the page's top-left corner; the side column gets
    // stretch 1 and so takes any extra width.
    layout->setContentsMargins(0, 0, 12, 12);
    layout->addWidget(map, 0, Qt::AlignTop);
    layout->addSpacing(16);
    layout->addLayout(side, 1);
    return map;
}

}  // namespace filter_wizard
