/*
 * Plays the user in tests and records every request it receives. Message answers, chosen files and
 * modal scripts come from three separate first-in-first-out queues. The constructor installs the
 * recorder through InstallUserDialogs, and the destructor puts back whatever was installed before.
 * Recorders therefore nest and must go in reverse order of creation.
 */
#include "platform/ui/UserDialogRecorder.h"

#include <QDialog>

namespace platform::ui {

namespace {

// YesNo gives No, Ok gives Ok, and both kinds with Cancel (or any other value) give Cancel.
Answer SafeAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::YesNo:
        return Answer::No;
    case MessageButtons::Ok:
        return Answer::Ok;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
        break;
    }
    return Answer::Cancel;
}

}  // namespace

UserDialogRecorder::UserDialogRecorder() : previous_(InstallUserDialogs(this)) {}

UserDialogRecorder::~UserDialogRecorder() { InstallUserDialogs(previous_); }

void UserDialogRecorder::ScriptAnswer(Answer answer) { answers_.push_back(answer); }

void UserDialogRecorder::ScriptFile(std::optional<QString> path) { files_.push_back(std::move(path)); }

void UserDialogRecorder::ScriptModal(ModalScript script) { modals_.push_back(std::move(script)); }

QStringList UserDialogRecorder::MessageTexts() const
{
    QStringList texts;
    for (const Record& record : records_)
        if (record.kind == Kind::Message)
            texts << record.message.text;
    return texts;
}

void UserDialogRecorder::Clear()
{
    records_.clear();
    answers_.clear();
    files_.clear();
    modals_.clear();
    // Scripts are dropped too, so an unused answer cannot reach the next part of a test.
    unscripted_ = 0;
}

Answer UserDialogRecorder::Message(const MessageRequest& request)
{
    Record record;
    record.kind = Kind::Message;
    record.message = request;
    // Takes no scripted answer, so a notice between questions leaves the queue's order intact.
    if (request.buttons == MessageButtons::Ok) {
        record.answer = Answer::Ok;
    } else if (!answers_.empty()) {
        record.answer = answers_.front();
        answers_.pop_front();
    } else {
        record.answer = SafeAnswer(request.buttons);
        // Counted only when a question falls back on the safe answer.
        ++unscripted_;
    }
    records_.push_back(record);
    return record.answer;
}

std::optional<QString> UserDialogRecorder::ChooseFile(const FileDialogRequest& request)
{
    Record record;
    record.kind = Kind::File;
    record.file = request;
    // With no script, chosenFile stays nullopt, which reads as cancelled; a scripted nullopt
    // cancels too.
    if (!files_.empty()) {
        record.chosenFile = files_.front();
        files_.pop_front();
    }
    records_.push_back(record);
    return record.chosenFile;
}

int UserDialogRecorder::ShowModal(QDialog& dialog)
{
    Record record;
    record.kind = Kind::Modal;
    record.dialogName = dialog.objectName();
    record.modalResult = QDialog::Rejected;
    if (!modals_.empty()) {
        ModalScript script = std::move(modals_.front());
        modals_.pop_front();
        // The script may drive the dialog's controls before it returns the result that is
        // recorded.
        record.modalResult = script(dialog);
    }
    records_.push_back(record);
    return record.modalResult;
}

}  // namespace platform::ui
