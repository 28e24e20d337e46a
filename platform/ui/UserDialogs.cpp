/*
 * Turns the program's message and file-dialog requests into Qt message boxes and file dialogs. All
 * of them go through one installed UserDialogs pointer. By default that pointer holds the Qt
 * implementation; InstallUserDialogs can swap in another, such as a test recorder, and gives back
 * the one it replaced. The free functions below only build a request and forward it to the
 * installed object. Every caller therefore reaches whichever implementation is installed at that
 * moment.
 */
#include "platform/ui/UserDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace platform::ui {

namespace {

QString CaptionOf(const MessageRequest& request)
{
    // An empty caption falls back to the application's name.
    return request.caption.isEmpty() ? QApplication::applicationName() : request.caption;
}

QMessageBox::Icon QtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    // None, or any value not listed, gives a box without an icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons QtButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    // Ok, or any value not listed, gives a single OK button.
    return QMessageBox::Ok;
}

Answer AnswerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        // Any other result, Cancel among them, is taken as Cancel.
        return Answer::Cancel;
    }
}

// The Qt dialogs themselves.
class QtUserDialogs final : public UserDialogs {
public:
    Answer Message(const MessageRequest& request) override
    {
        // Parented to the active window, or top-level when there is none.
        QMessageBox box(QtIcon(request.icon), CaptionOf(request), request.text, QtButtons(request.buttons),
                        QApplication::activeWindow());
        // Messages carry device and file texts: markup in them is shown, never rendered.
        box.setTextFormat(Qt::PlainText);
        return AnswerOf(box.exec());
    }

    std::optional<QString> ChooseFile(const FileDialogRequest& request) override
    {
        QFileDialog dialog(QApplication::activeWindow(), request.title, request.folder, request.filter);
        // A save accepts a name that does not exist yet; an open takes only an existing file.
        dialog.setAcceptMode(request.kind == FileDialogKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.kind == FileDialogKind::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // The overwrite question is asked only when the request sets confirmOverwrite.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        // A rejected dialog, or an accepted one with nothing selected, counts as cancelled.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    }

    int ShowModal(QDialog& dialog) override { return dialog.exec(); }
};

QtUserDialogs qtDialogs;
UserDialogs* installed = &qtDialogs;

}  // namespace

UserDialogs* InstallUserDialogs(UserDialogs* dialogs)
{
    UserDialogs* previous = installed;
    // Null brings back the Qt dialogs, so installed is never null; the previous one is returned so
    // it can be restored.
    installed = dialogs != nullptr ? dialogs : &qtDialogs;
    return previous;
}

// No icon, OK only; the empty caption becomes the application's name.
void ShowMessage(const QString& text) { installed->Message({text, {}, MessageIcon::None, MessageButtons::Ok}); }

Answer MessageBox(const MessageRequest& request) { return installed->Message(request); }

bool AskYesNo(const QString& text, const QString& caption)
{
    // True only for Yes: No, or a box closed any other way, is false.
    return installed->Message({text, caption, MessageIcon::Question, MessageButtons::YesNo}) == Answer::Yes;
}

// Error icon, OK only, and the application's name as the caption.
void ShowError(const QString& text) { installed->Message({text, {}, MessageIcon::Error, MessageButtons::Ok}); }

std::optional<QString> ChooseFile(const FileDialogRequest& request) { return installed->ChooseFile(request); }

int ShowModal(QDialog& dialog) { return installed->ShowModal(dialog); }

}  // namespace platform::ui
