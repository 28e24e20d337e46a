#pragma once
// The one way the program writes a file. Every file it writes goes through here, so that none
// can miss a step:
// - a regular file is written whole or not at all: beside it, every byte written and synced and
//   each step's result checked, then renamed over it; any failure leaves the old file exactly
//   as it was and gives the system's reason ("No space left on device");
// - a symbolic link to it is followed (by the road itself, to the file at the end of the chain)
//   and stays a link; a loop is refused, and so is a link of another user in a sticky folder
//   that everyone may write (FileSavePlace.h);
// - a file that is replaced keeps its owner, group, mode bits (set-group-ID included) and
//   extended attributes (the access ACL among them) whenever the process may give them; a new
//   file is for its owner only; a hard link to it keeps the old content (the links are split);
// - where its folder may not be written but the file may, the file is written in place, with
//   the room for the new content reserved before the first old byte is overwritten;
// - a relative path stays in the program's current folder: when that folder is gone, nothing
//   is written;
// - a file whose mode says that nobody writes it is written only after the operator said so
//   (an ordinary user is refused by the system anyway; root would not be);
// - what is written is the file that was looked at before (by Prepare, before the question and
//   the writer's long work): another file put at its path since, a link swapped in among them,
//   is refused, never written in its place;
// - a reader that stops reading a pipe ends the save with "Broken pipe", not the program;
// - a device, a pipe or any other file that is not a regular file is never replaced: the
//   writer either writes into it as a shell redirection does (an output that nothing reads back,
//   such as a log linked to /dev/null) or refuses it (a file the program reads again, whose
//   reader takes regular files only).

#include <sys/stat.h>

#include <QByteArrayView>
#include <QString>

namespace platform {

namespace file_save {
struct Place;
}

// What a save does with a path that names no regular file (after following links).
enum class NonRegularFile {
    Refuse,     // the file is kept by the program and read again: nothing else can stand for it
    WriteInto,  // an output only: a character device or a pipe takes it as a redirection would
};

class FileSave {
public:
    FileSave(const QString& path, NonRegularFile rule);

    // Looks at what stands at the path before the content exists, so that a writer can stop
    // before long work: refuses what the rule refuses and asks about a read-only file. False
    // when nothing is to be written: Declined() or Reason() says why. Write runs it when the
    // writer did not.
    bool Prepare();
    // Writes `bytes` as the whole file. False when nothing was written (or, into a device or a
    // pipe, not everything; or the replacing file stands but its folder failed to sync, so that
    // a crash may yet bring the old one back): Declined() or Reason() says why.
    bool Write(QByteArrayView bytes);

    // The path as the operator is shown it: a relative one in full, in the current folder (the
    // bare name where that folder has been removed and has no path left).
    QString ShownPath() const;

    // The reason given for a path that the rule refuses.
    static constexpr const char* NotRegularReason = "it is not a regular file";

    // The operator answered No to the read-only question.
    bool Declined() const { return declined_; }
    // Why the file was not written, as the end of a sentence ("it is not a regular file");
    // empty when it was written or declined.
    const QString& Reason() const { return reason_; }
    // The same as a sentence of its own: "It is not a regular file."
    QString ReasonSentence() const;

private:
    // What Prepare looked at: the folder, and the file in it or none.
    struct Judged {
        struct stat folder {};
        bool exists = false;
        struct stat file {};
    };

    bool Fail(const QString& reason);
    bool Judge(const file_save::Place& place, Judged& judged);
    bool StillJudged(const file_save::Place& place);
    bool Resolve(file_save::Place& place);
    bool WriteRegular(QByteArrayView bytes);
    bool WriteIntoStream(QByteArrayView bytes);

    QString path_;
    NonRegularFile rule_;
    bool prepared_ = false;
    bool ready_ = false;   // Prepare found nothing against writing
    bool stream_ = false;  // the path names a device or pipe that is written into
    Judged judged_;
    bool declined_ = false;
    QString reason_;
};

}  // namespace platform
