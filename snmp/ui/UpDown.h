#pragma once
// The up-down buttons beside a number field: each click reads the field's number, moves it by
// one step (1 unless given) within the range, and writes it back; at a limit it stops, or,
// when it wraps, goes on from the other limit. Typing into the field is not limited by them.

#include <QWidget>

class QHBoxLayout;
class QLineEdit;
class QToolButton;

class TUpDown : public QWidget {
    Q_OBJECT

public:
    TUpDown(QLineEdit& associate, int minimum, int maximum, QWidget* parent = nullptr, int step = 1,
            bool wraps = false);

    QToolButton* UpButton;
    QToolButton* DownButton;

    // One click of the up (+1) or down (-1) button.
    void Click(int direction);

private:
    QLineEdit& associate_;
    int minimum_;
    int maximum_;
    int step_;
    bool wraps_;
};

// The field and its up-down buttons joined as one control, the buttons as tall as the field;
// what follows on the row stands after a stretch.
QHBoxLayout* FieldWithUpDown(QLineEdit& field, TUpDown& upDown);
