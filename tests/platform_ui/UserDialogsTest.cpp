// The hook through which the program talks to the user, the recorder that tests put in its
// place, and the handler wrapper.

#include <gtest/gtest.h>

#include <stdexcept>

#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>

#include "platform/ClassLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogs.h"
#include "tests/ElementOf.h"
#include "tests/platform_ui/DialogTestHarness.h"

namespace {

using platform::ui::Answer;
using platform::ui::MessageButtons;
using platform::ui::UserDialogRecorder;

// Adds nothing to DialogTest; each test here reads and scripts the recorder `user` that it
// inherits from there.
class UserDialogsTest : public DialogTest {};

TEST_F(UserDialogsTest, OkBoxesAreRecordedAndLeaveTheScriptForTheQuestions)
{
    // Only a question takes the scripted answer. The Ok box before it leaves the script alone, so
    // the first AskYesNo gets Yes and the second, finding the script empty, falls back to No.
    user.ScriptAnswer(Answer::Yes);
    platform::ui::ShowMessage("Connection lost!");
    EXPECT_TRUE(platform::ui::AskYesNo("Are you sure you want to commit configuration?"));
    EXPECT_FALSE(platform::ui::AskYesNo("Delete?"));  // unscripted: the safe answer

    EXPECT_EQ(user.MessageTexts(),
              QStringList({"Connection lost!", "Are you sure you want to commit configuration?", "Delete?"}));
    // Every box is recorded in the order shown, the Ok box included, so index 1 is the first
    // question.
    EXPECT_EQ(ElementOf(user.Records(), 1).message.buttons, MessageButtons::YesNo);
    EXPECT_EQ(ElementOf(user.Records(), 1).answer, Answer::Yes);
    // Only the second question counts: the Ok box is not counted, though it was unscripted too.
    EXPECT_EQ(user.Unscripted(), 1);
}

TEST_F(UserDialogsTest, UnscriptedQuestionsGetTheSafeAnswer)
{
    struct Case {
        MessageButtons buttons;
        Answer expected;
    };
    // Traced over the four cases, the safe answer is Cancel where the buttons offer it, otherwise
    // No, and Ok for a lone Ok box.
    for (const Case c : {Case{MessageButtons::Ok, Answer::Ok}, Case{MessageButtons::OkCancel, Answer::Cancel},
                         Case{MessageButtons::YesNo, Answer::No}, Case{MessageButtons::YesNoCancel, Answer::Cancel}})
        EXPECT_EQ(platform::ui::MessageBox({"text", "caption", platform::ui::MessageIcon::Warning, c.buttons}),
                  c.expected);
}

TEST_F(UserDialogsTest, FileDialogsAndModalShowingsAnswerFromTheScript)
{
    // One scripted file serves one ChooseFile; the second call finds the script empty and returns
    // nullopt, as a cancel would.
    user.ScriptFile(QString("/tmp/alarms.txt"));
    platform::ui::FileDialogRequest save;
    save.kind = platform::ui::FileDialogKind::Save;
    save.title = "Save alarm list";
    EXPECT_EQ(platform::ui::ChooseFile(save), QString("/tmp/alarms.txt"));
    EXPECT_EQ(platform::ui::ChooseFile(save), std::nullopt);  // cancelled

    QDialog dialog;
    dialog.setObjectName("ExitDialog");
    // The scripted callback receives the dialog being shown, and its return value becomes
    // ShowModal's result; the unscripted second showing gets Rejected.
    user.ScriptModal([](QDialog& shown) {
        EXPECT_EQ(shown.objectName(), "ExitDialog");
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(platform::ui::ShowModal(dialog), QDialog::Accepted);
    EXPECT_EQ(platform::ui::ShowModal(dialog), QDialog::Rejected);

    // Two file dialogs, then two showings, so index 3 is the unscripted showing, still recorded
    // under the dialog's object name.
    ASSERT_EQ(user.Records().size(), 4u);
    EXPECT_EQ(user.Records()[0].file.title, "Save alarm list");
    EXPECT_EQ(user.Records()[3].dialogName, "ExitDialog");
}

TEST_F(UserDialogsTest, ARecorderRestoresTheOneBeforeIt)
{
    {
        // The nested recorder takes the hook for its scope and gives it back when destroyed, so
        // "inner" never reaches `user` and "outer" never reaches `inner`.
        UserDialogRecorder inner;
        platform::ui::ShowMessage("inner");
        EXPECT_EQ(inner.MessageTexts(), QStringList({"inner"}));
    }
    platform::ui::ShowMessage("outer");
    EXPECT_EQ(user.MessageTexts(), QStringList({"outer"}));
}

TEST_F(UserDialogsTest, AHandlersErrorIsShownAndTheProgramGoesOn)
{
    // A throwing handler returns false and leaves one Error box with the exception's text, even
    // for a thrown int; a handler that returns normally gives true and records nothing, hence two
    // records.
    EXPECT_FALSE(platform::ui::RunHandler([] { platform::StrToInt("12a"); }));
    EXPECT_FALSE(platform::ui::RunHandler([] { throw 42; }));
    EXPECT_TRUE(platform::ui::RunHandler([] {}));
    ASSERT_EQ(user.Records().size(), 2u);
    EXPECT_EQ(user.Records()[0].message.text, "'12a' is not a valid integer value");
    EXPECT_EQ(user.Records()[0].message.icon, platform::ui::MessageIcon::Error);
}

TEST_F(UserDialogsTest, GuardedHandlersTakeTheSignalsArgumentsOrNone)
{
    QPushButton button;
    int plain = 0;
    bool checkedSeen = false;
    // The thrown error is caught and shown, and the second connection still runs on the same
    // click.
    QObject::connect(&button, &QPushButton::clicked, &button, platform::ui::Guarded([&plain] {
                         ++plain;
                         throw std::runtime_error("Set failed");
                     }));
    QObject::connect(&button, &QPushButton::clicked, &button,
                     platform::ui::Guarded([&checkedSeen](bool checked) { checkedSeen = !checked; }));
    button.click();
    EXPECT_EQ(plain, 1);
    EXPECT_TRUE(checkedSeen);
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set failed"}));
}

}  // namespace

namespace {

// The real Qt message box, without a recorder: a device text that looks like markup is shown
// as it stands, never rendered (where it could hide words or show what the device chose).
TEST(QtMessageBoxTest, MarkupInATextIsShownAsItStands)
{
    TestApplication();
    const QString text = "Get <b>failed</b> <img src=x>";
    Qt::TextFormat shownFormat = Qt::AutoText;
    QString shownText;
    // ShowMessage blocks in the box's own event loop, so this zero-delay timer fires while the box
    // is up, reads its format and text, and closes it so that ShowMessage returns.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownFormat = box->textFormat();
        shownText = box->text();
        box->done(QMessageBox::Ok);
    });
    platform::ui::ShowMessage(text);
    EXPECT_EQ(shownFormat, Qt::PlainText);
    EXPECT_EQ(shownText, text);
}

}  // namespace
