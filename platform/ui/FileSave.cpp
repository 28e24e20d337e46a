#include "platform/ui/FileSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/ui/UserDialogs.h"

namespace platform {

namespace {

QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool MayWrite(const QByteArray& name) { return ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0; }

}  // namespace

FileSave::FileSave(const QString& path, NonRegularFile rule) : path_(path), rule_(rule) {}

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

bool FileSave::Prepare()
{
    prepared_ = true;
    ready_ = false;
    stream_ = false;
    declined_ = false;
    reason_.clear();
    const QByteArray name = QFile::encodeName(path_);
    struct stat target {};
    if (::stat(name.constData(), &target) != 0) {
        // Nothing stands there (or a link names nothing): a new file, in a folder that must
        // take it. A link's own target folder is the toolkit's to judge when it writes.
        struct stat link {};
        if (::lstat(name.constData(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            const QByteArray folder = QFile::encodeName(QFileInfo(path_).absolutePath());
            if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0)
                return Fail(ErrnoText(errno));
        }
        ready_ = true;
        return true;
    }
    if (!S_ISREG(target.st_mode)) {
        // A block device, a folder or a socket takes no stream of text: refused by either rule.
        const bool stream = S_ISCHR(target.st_mode) || S_ISFIFO(target.st_mode);
        if (rule_ == NonRegularFile::Refuse || !stream)
            return Fail(NotRegularReason);
        stream_ = true;
    }
    if (!MayWrite(name))
        return Fail(ErrnoText(errno));
    // Root may write what nobody is meant to write: only the operator can say that it may.
    if ((target.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 &&
        !ui::AskYesNo("\"" + path_ + "\" is read-only. Write it all the same?")) {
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
    const QByteArray name = QFile::encodeName(path_);
    // Not blocking at the open: a pipe that nobody reads is said so at once instead of hanging
    // the program. No truncation: should a regular file stand there by now, it is left alone.
    const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Fail(errno == ENXIO ? QString("nothing reads from it") : ErrnoText(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat opened {};
    if (::fstat(fd, &opened) != 0)
        return Fail(ErrnoText(errno));
    if (!S_ISCHR(opened.st_mode) && !S_ISFIFO(opened.st_mode))
        return Fail("it changed while it was written");
    // Written as a shell redirection writes: waiting for the reader when a pipe is full.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return Fail(ErrnoText(errno));
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Fail(ErrnoText(n < 0 ? errno : EIO));
        done += n;
    }
    return true;
}

bool FileSave::WriteRegular(QByteArrayView bytes)
{
    const QByteArray name = QFile::encodeName(path_);
    struct stat target {};
    const bool exists = ::stat(name.constData(), &target) == 0;
    if (exists && !S_ISREG(target.st_mode))
        return Fail(NotRegularReason);  // put there since Prepare looked

    QSaveFile file(path_);
    // A file the operator may write in a folder they may not (installed by root, handed to
    // the operator) is written in place, without the rename.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(file.errorString());
    struct stat opened {};
    const bool inPlace = ::fstat(file.handle(), &opened) == 0 && exists && opened.st_dev == target.st_dev &&
                         opened.st_ino == target.st_ino;
    // Written in place, the file keeps all it had. A new file takes the old one's owner, group
    // and bits: the toolkit gives it only the bits as the process sees them (root reads 0444 as
    // writable) and drops set-group-ID; the owner before the bits, since a change of owner
    // clears the set-ID bits. Who may not give the owner may still give the group.
    if (!inPlace) {
        if (exists) {
            if (::fchown(file.handle(), target.st_uid, target.st_gid) != 0 &&
                ::fchown(file.handle(), static_cast<uid_t>(-1), target.st_gid) != 0) {
                // Neither may be given: the file becomes the writer's, as any new file would.
            }
            ::fchmod(file.handle(), target.st_mode & 07777);
        } else {
            ::fchmod(file.handle(), S_IRUSR | S_IWUSR);
        }
    }
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.commit())
        return Fail(file.errorString());
    return true;
}

}  // namespace platform
