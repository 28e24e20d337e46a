#include "dialogs/common/DeviceDialog.h"

#include <algorithm>
#include <utility>

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QHideEvent>
#include <QLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "dialogs/common/ButtonRowLayout.h"
#include "platform/HandlerScope.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WindowPlacement.h"
#include "snmp/ui/ScreenWidgets.h"

TDeviceDialog::TDeviceDialog(QWidget* parent, const char* objectName, const QString& caption) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    platform::ui::CentreWhenShown(*this);
}

void TDeviceDialog::showEvent(QShowEvent* event)
{
    KeepWrappedTextsWhole();
    QDialog::showEvent(event);
    if (!event->spontaneous())
        platform::ui::RunHandler([this] { FormShow(); });
}

void TDeviceDialog::KeepWrappedTextsWhole()
{
    // The layout gives a dialog the smallest size of its controls, but gives up on a text that
    // wraps: its height depends on the width, and the dialog could shrink until the text is
    // cut. The height the texts take at the smallest width is the smallest height.
    QLayout* content = layout();
    if (content == nullptr || !content->hasHeightForWidth())
        return;
    content->activate();
    const int width = std::max(minimumWidth(), content->totalMinimumSize().width());
    setMinimumHeight(content->totalHeightForWidth(width));
}

void TDeviceDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        platform::ui::RunHandler([this] { FormHide(); });
}

QPushButton* TDeviceDialog::AddButton(const char* name, const QString& caption, std::function<void()> handler)
{
    QPushButton* button = screen::NewButton(this, name, caption);
    connect(button, &QPushButton::clicked, this, platform::ui::Guarded(std::move(handler)));
    return button;
}

QPushButton* TDeviceDialog::AddExitButton(const char* name, const QString& caption)
{
    // LayOutAboveButtons connects it to reject().
    return screen::NewButton(this, name, caption);
}

QComboBox* TDeviceDialog::AddCombo(const char* name, const QStringList& items, std::function<void()> onChange)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(false);
    combo->addItems(items);
    if (!items.isEmpty())
        combo->setCurrentIndex(0);
    if (onChange)
        connect(combo, &QComboBox::activated, this, platform::ui::Guarded([combo, onChange = std::move(onChange)] {
                    platform::NoteActRun(combo);
                    onChange();
                }));
    return combo;
}

QVBoxLayout* TDeviceDialog::LayOutAboveButtons(QLayout* content, std::initializer_list<QPushButton*> buttons,
                                               QPushButton* exitButton)
{
    return ::LayOutAboveButtons(*this, content, buttons, exitButton);
}

void FitWidth(QLineEdit& edit, int characters)
{
    const QFontMetrics metrics(edit.font());
    // The average is taken over lower-case letters; capitals, digits and signs in real texts
    // are wider. The frame and the text margins come on top.
    edit.setMinimumWidth(metrics.averageCharWidth() * characters * 5 / 4 + 2 * metrics.horizontalAdvance(' ') + 12);
}
