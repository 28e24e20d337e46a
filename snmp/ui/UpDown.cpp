/*
 * Builds a spin control: two arrow buttons that sit beside a line edit and step the number in that
 * field. Each click reads the field's text, pulls it into range, moves it by the step, then either
 * wraps it or clamps it, and writes it back. The widget holds the field by reference, so the field
 * must outlive it.
 */
#include "snmp/ui/UpDown.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ClassLibrary.h"

TUpDown::TUpDown(QLineEdit& associate, int minimum, int maximum, QWidget* parent, int step, bool wraps)
    : QWidget(parent), associate_(associate), minimum_(minimum), maximum_(maximum), step_(step), wraps_(wraps)
{
    UpButton = new QToolButton(this);
    UpButton->setArrowType(Qt::UpArrow);
    DownButton = new QToolButton(this);
    DownButton->setArrowType(Qt::DownArrow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(UpButton);
    layout->addWidget(DownButton);
    // Two half-height arrows at the field's height, as one spin control.
    for (QToolButton* button : {UpButton, DownButton}) {
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
        // The buttons are two-thirds as wide as the field is tall: a field 24 pixels high gets
        // buttons 16 wide.
        button->setFixedWidth(associate.sizeHint().height() * 2 / 3);
        button->setFocusPolicy(Qt::NoFocus);
    }
    // With the Ignored vertical policy, the layout splits this fixed height between the two
    // arrows.
    setFixedHeight(associate.sizeHint().height());
    connect(UpButton, &QToolButton::clicked, this, [this] { Click(+1); });
    connect(DownButton, &QToolButton::clicked, this, [this] { Click(-1); });
}

// For example, with range 0 to 10, step 3 and text "9", the next value is 12; with wraps it
// becomes 0, and without wraps it is clamped to 10.
void TUpDown::Click(int direction)
{
    // A text that is no number counts as the bottom of the range.
    const int current = platform::StrToIntDef(associate_.text().toStdString(), minimum_);
    // A typed value outside the range, such as "15", first becomes 10.
    const int from = std::clamp(current, minimum_, maximum_);
    int next = from + direction * step_;
    if (wraps_ && next > maximum_)
        next = minimum_;
    else if (wraps_ && next < minimum_)
        next = maximum_;
    next = std::clamp(next, minimum_, maximum_);
    associate_.setText(QString::number(next));
}

QHBoxLayout* FieldWithUpDown(QLineEdit& field, TUpDown& upDown)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(&field);
    row->addWidget(&upDown);
    // The stretch keeps the field and its buttons together at the left of the row.
    row->addStretch();
    return row;
}
