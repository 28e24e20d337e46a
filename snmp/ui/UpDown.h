#pragma once
// The up-down buttons beside a number field: each click reads the field's number, moves it by
// one within the range without wrapping, and writes it back. Typing into the field is not
// limited by them.

#include <QWidget>

class QLineEdit;
class QToolButton;

class TUpDown : public QWidget {
    Q_OBJECT

public:
    TUpDown(QLineEdit& associate, int minimum, int maximum, QWidget* parent = nullptr);

    QToolButton* UpButton;
    QToolButton* DownButton;

    // One click of the up (+1) or down (-1) button.
    void Click(int direction);

private:
    QLineEdit& associate_;
    int minimum_;
    int maximum_;
};
