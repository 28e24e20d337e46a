#pragma once
// Stands in for the user in tests: keeps every message, question, file dialog and modal
// showing with its texts, and answers from a script. Installed for its own lifetime.
//
// A box with only an OK button is always answered OK and takes nothing from the script, so
// that a "Connection lost!" before a question does not eat the question's answer. A question
// that finds no scripted answer gets the safe one (No, or Cancel when offered) and is counted
// in Unscripted(); a file dialog without a script is cancelled; a modal dialog without a
// script is rejected.

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/ui/UserDialogs.h"

namespace platform::ui {

class UserDialogRecorder final : public UserDialogs {
public:
    enum class Kind { Message, File, Modal };

    struct Record {
        Kind kind = Kind::Message;
        MessageRequest message;             // Kind::Message
        Answer answer = Answer::Ok;         // Kind::Message: what was answered
        FileDialogRequest file;             // Kind::File
        std::optional<QString> chosenFile;  // Kind::File: what was answered
        QString dialogName;                 // Kind::Modal: the dialog's objectName
        int modalResult = 0;                // Kind::Modal
    };

    // Gets the dialog while it is "shown" (it may drive its controls) and answers its result.
    using ModalScript = std::function<int(QDialog&)>;

    UserDialogRecorder();
    ~UserDialogRecorder() override;
    UserDialogRecorder(const UserDialogRecorder&) = delete;
    UserDialogRecorder& operator=(const UserDialogRecorder&) = delete;

    // Answers for the coming questions, file dialogs and modal showings, in order.
    void ScriptAnswer(Answer answer);
    void ScriptFile(std::optional<QString> path);
    void ScriptModal(ModalScript script);

    const std::vector<Record>& Records() const { return records_; }
    // The texts of every message box and question, in order.
    QStringList MessageTexts() const;
    // Questions that were answered without a script.
    int Unscripted() const { return unscripted_; }
    void Clear();

    Answer Message(const MessageRequest& request) override;
    std::optional<QString> ChooseFile(const FileDialogRequest& request) override;
    int ShowModal(QDialog& dialog) override;

private:
    UserDialogs* previous_ = nullptr;
    std::vector<Record> records_;
    std::deque<Answer> answers_;
    std::deque<std::optional<QString>> files_;
    std::deque<ModalScript> modals_;
    int unscripted_ = 0;
};

}  // namespace platform::ui
