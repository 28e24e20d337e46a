#pragma once
// Every message box, Yes/No question, file dialog and modal showing of a dialog goes through
// these functions. By default they show the Qt dialog; a test installs a recorder
// (UserDialogRecorder.h) that keeps what the user would have seen and answers from a script,
// so that handlers run headless. UI thread only.

#include <optional>

#include <QString>

class QDialog;

namespace platform::ui {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString text;
    QString caption;  // empty: the application's title
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QString title;
    QString folder;    // where the dialog starts
    QString fileName;  // preset file name
    QString filter;    // Qt form: "Text files (*.txt);;All files (*)"
    bool confirmOverwrite = true;  // a save dialog asks before it overwrites
};

// What stands between the program and the user.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    virtual Answer Message(const MessageRequest& request) = 0;
    // The chosen path, or none when the user cancelled.
    virtual std::optional<QString> ChooseFile(const FileDialogRequest& request) = 0;
    // Shows the dialog modally; its result code (QDialog::Accepted, Rejected or what done() set).
    virtual int ShowModal(QDialog& dialog) = 0;
};

// Puts `dialogs` (not owned) between the program and the user; nullptr brings back the Qt
// dialogs. Answers the one that was installed before.
UserDialogs* InstallUserDialogs(UserDialogs* dialogs);

// A message box with an OK button and the application's title.
void ShowMessage(const QString& text);
Answer MessageBox(const MessageRequest& request);
// A confirmation box with the buttons Yes and No; true only for Yes.
bool AskYesNo(const QString& text, const QString& caption = {});
// The error box in which a handler's failure is shown.
void ShowError(const QString& text);
std::optional<QString> ChooseFile(const FileDialogRequest& request);
int ShowModal(QDialog& dialog);

}  // namespace platform::ui
