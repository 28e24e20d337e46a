#pragma once
// What the file road's tests look at on disk, and a save as the writers report it.

#include <sys/stat.h>
#include <sys/xattr.h>

#include <string>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "platform/ui/FileSave.h"

// A folder's entries, hidden ones among them: a save's leftover would be one.
inline constexpr QDir::Filters Everything = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;

inline QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// An extended attribute of the file at `path`, or "(none)".
inline QByteArray Attribute(const QString& path, const char* key)
{
    char value[256];
    const ssize_t n = ::getxattr(QFile::encodeName(path).constData(), key, value, sizeof value);
    return n < 0 ? QByteArray("(none)") : QByteArray(value, static_cast<qsizetype>(n));
}

inline ino_t InodeOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// "written", or "refused: " and the reason as the writers show it.
inline std::string Saved(const QString& path, const QByteArray& bytes,
                         platform::NonRegularFile rule = platform::NonRegularFile::Refuse)
{
    platform::FileSave save(path, rule);
    return save.Write(bytes) ? std::string("written") : "refused: " + save.ReasonSentence().toStdString();
}

inline bool Written(const QString& path, const QByteArray& bytes, mode_t mode)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush() &&
           ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}
