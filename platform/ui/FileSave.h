#pragma once
// The one way the program writes a file. Every file it writes goes through here, so that none
// can miss a step:
// - a regular file is written whole or not at all (beside it, then renamed over it), and a
//   symbolic link to it is followed and stays a link;
// - a file that is replaced keeps its owner, group and mode bits (set-group-ID included)
//   whenever the process may give them; a new file is for its owner only;
// - where its folder may not be written but the file may, the file is written in place;
// - a file whose mode says that nobody writes it is written only after the operator said so
//   (an ordinary user is refused by the system anyway; root would not be);
// - a device, a pipe or any other file that is not a regular file is never replaced: the
//   writer either writes into it as a shell redirection does (an output that nothing reads back,
//   such as a log linked to /dev/null) or refuses it (a file the program reads again, whose
//   reader takes regular files only).

#include <QByteArrayView>
#include <QString>

namespace platform {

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
    // pipe, not everything): Declined() or Reason() says why.
    bool Write(QByteArrayView bytes);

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
    bool Fail(const QString& reason);
    bool WriteRegular(QByteArrayView bytes);
    bool WriteIntoStream(QByteArrayView bytes);

    QString path_;
    NonRegularFile rule_;
    bool prepared_ = false;
    bool ready_ = false;   // Prepare found nothing against writing
    bool stream_ = false;  // the path names a device or pipe that is written into
    bool declined_ = false;
    QString reason_;
};

}  // namespace platform
