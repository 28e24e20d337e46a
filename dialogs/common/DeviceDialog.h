#pragma once
// The base of every device dialog, under the class name each dialog is given: one show rule,
// buttons and combos made with their guarded handler in one call, and the button row.
//
// The show rule: FormShow (the form's OnShow) runs each time the program shows the dialog
// (show(), exec(), ShowModal), and not when the window system shows it again on its own (a
// minimized dialog restored, a desktop switched back), which is no new showing of the form.

#include <functional>
#include <initializer_list>

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLayout;
class QLineEdit;
class QPushButton;
class QHideEvent;
class QShowEvent;
class QVBoxLayout;
class QWidget;

class TDeviceDialog : public QDialog {
    Q_OBJECT

public:
    TDeviceDialog(QWidget* parent, const char* objectName, const QString& caption);

public slots:
    // The form's OnShow; nothing by default.
    virtual void FormShow() {}
    // The form's OnHide, under the same rule: when the program hides the dialog, not when the
    // window system does (a minimized dialog); nothing by default.
    virtual void FormHide() {}

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // A button named `name` whose click runs `handler` through the handler guard.
    QPushButton* AddButton(const char* name, const QString& caption, std::function<void()> handler);
    // The "&Exit" button: the cancel button, which rejects the dialog.
    QPushButton* AddExitButton(const char* name = "CancelBtn", const QString& caption = "&Exit");
    // A drop-down list named `name` with `items`; `onChange` (through the handler guard) runs
    // when the operator picks an item, never when the program selects one.
    QComboBox* AddCombo(const char* name, const QStringList& items, std::function<void()> onChange = {});

    // `content` above the button row: `buttons` at the right in order, `exitButton` last.
    QVBoxLayout* LayOutAboveButtons(QLayout* content, std::initializer_list<QPushButton*> buttons,
                                    QPushButton* exitButton);

private:
    void KeepWrappedTextsWhole();
};

// Makes `edit` wide enough to show `characters` average characters.
void FitWidth(QLineEdit& edit, int characters);
