#include "platform/ui/FileSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include <QDir>
#include <QFile>

#include "platform/FileDescriptor.h"
#include "platform/ui/FileSavePlace.h"
#include "platform/ui/FileSaveReasons.h"
#include "platform/ui/FileSaveWrite.h"
#include "platform/ui/UserDialogs.h"

namespace platform {

namespace {

QString Text(const std::string& reason) { return QString::fromLocal8Bit(reason.data(), static_cast<qsizetype>(reason.size())); }

QString ErrnoText(int error) { return Text(file_save::ErrnoReason(error)); }

}  // namespace

FileSave::FileSave(const QString& path, NonRegularFile rule) : path_(path), rule_(rule) {}

QString FileSave::ShownPath() const
{
    if (QDir::isAbsolutePath(path_))
        return QDir::toNativeSeparators(path_);
    const QString folder = QDir::currentPath();
    return QDir::toNativeSeparators(folder.isEmpty() ? path_ : QDir(folder).absoluteFilePath(path_));
}

QString FileSave::ReasonSentence() const
{
    if (reason_.isEmpty())
        return {};
    return reason_.left(1).toUpper() + reason_.mid(1) + ".";
}

bool FileSave::Fail(const QString& reason)
{
    reason_ = reason;
    return false;
}

bool FileSave::Resolve(file_save::Place& place)
{
    const std::string reason = file_save::Resolve(QFile::encodeName(path_).toStdString(), NotRegularReason, place);
    if (reason.empty())
        return true;
    return Fail(Text(reason));
}

bool FileSave::Judge(const file_save::Place& place, Judged& judged)
{
    if (::fstat(place.folder.Get(), &judged.folder) != 0)
        return Fail(ErrnoText(errno));
    judged.exists = place.exists;
    judged.file = place.status;
    return true;
}

// The operator answered for the file Prepare looked at (and the writer may have worked long
// since): a file put in its place, a link swapped in among them, is not the one they answered for.
bool FileSave::StillJudged(const file_save::Place& place)
{
    Judged now;
    if (!Judge(place, now))
        return false;
    if (!file_save::SameFile(now.folder, judged_.folder) || now.exists != judged_.exists ||
        (now.exists && !file_save::SameFile(now.file, judged_.file)))
        return Fail(file_save::ChangedSinceReason);
    return true;
}

bool FileSave::Prepare()
{
    prepared_ = true;
    ready_ = false;
    stream_ = false;
    declined_ = false;
    reason_.clear();
    file_save::Place place;
    if (!Resolve(place) || !Judge(place, judged_))
        return false;
    const int folder = place.folder.Get();
    if (!place.exists) {
        // A new file, in a folder that must take it.
        if (::faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) != 0)
            return Fail(ErrnoText(errno));
        ready_ = true;
        return true;
    }
    const struct stat& target = place.status;
    if (!S_ISREG(target.st_mode)) {
        // A block device, a folder or a socket takes no stream of text: refused by either rule.
        const bool stream = S_ISCHR(target.st_mode) || S_ISFIFO(target.st_mode);
        if (rule_ == NonRegularFile::Refuse || !stream)
            return Fail(NotRegularReason);
        stream_ = true;
    }
    if (::faccessat(folder, place.name.c_str(), W_OK, AT_EACCESS) != 0)
        return Fail(ErrnoText(errno));
    // Root may write what nobody is meant to write: only the operator can say that it may.
    if ((target.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 &&
        !ui::AskYesNo("\"" + ShownPath() + "\" is read-only. Write it all the same?")) {
        declined_ = true;
        return false;
    }
    ready_ = true;
    return true;
}

bool FileSave::Write(QByteArrayView bytes)
{
    if (!prepared_)
        Prepare();
    prepared_ = false;  // a further Write looks again
    if (!ready_)
        return false;
    return stream_ ? WriteIntoStream(bytes) : WriteRegular(bytes);
}

bool FileSave::WriteIntoStream(QByteArrayView bytes)
{
    file_save::Place place;
    if (!Resolve(place) || !StillJudged(place))
        return false;
    // Not blocking at the open: a pipe that nobody reads is said so at once instead of hanging
    // the program. No truncation: should a regular file stand there by now, it is left alone.
    FileDescriptor fd(
        ::openat(place.folder.Get(), place.name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.Valid())
        return Fail(errno == ENXIO ? QString("nothing reads from it") : errno == ELOOP ? file_save::ChangedReason : ErrnoText(errno));
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0)
        return Fail(ErrnoText(errno));
    if (!file_save::SameFile(opened, place.status))
        return Fail(file_save::ChangedReason);
    // Written as a shell redirection writes: waiting for the reader when a pipe is full.
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return Fail(ErrnoText(errno));
    const std::string reason = file_save::WriteAll(fd.Get(), std::string_view(bytes.data(), static_cast<size_t>(bytes.size())));
    return reason.empty() || Fail(Text(reason));
}

bool FileSave::WriteRegular(QByteArrayView bytes)
{
    file_save::Place place;
    if (!Resolve(place) || !StillJudged(place))
        return false;
    const std::string_view text(bytes.data(), static_cast<size_t>(bytes.size()));
    bool mayNotCreate = false;
    std::string reason =
        file_save::Replace(place.folder.Get(), place.name, place.exists ? &place.status : nullptr, text, mayNotCreate);
    // A file the operator may write in a folder they may not (installed by root, handed to the
    // operator) is written in place; only then, since a save cut short in place is lost.
    if (mayNotCreate && place.exists)
        reason = file_save::WriteInPlace(place.folder.Get(), place.name, place.status, text);
    return reason.empty() || Fail(Text(reason));
}

}  // namespace platform
