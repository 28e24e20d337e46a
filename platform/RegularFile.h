#pragma once
// The one way the program reads a file it did not just write: only a regular file, and only
// one no larger than its format can be. A path may name anything (a symbolic link to an
// endless device, a pipe that never delivers): those are refused at once, never read, never
// waited for.

#include <cstddef>
#include <string>

namespace platform {

enum class FileRead {
    Ok,
    Missing,     // nothing of that name
    NotRegular,  // a directory, a pipe, a device, a socket (after following links)
    TooLarge,    // more bytes than its format can hold
    Unreadable,  // exists but cannot be opened or read
};

struct FileContents {
    FileRead status = FileRead::Missing;
    std::string bytes;  // the whole file when status is Ok, empty otherwise
};

// Reads `path` whole when it is a regular file of at most `maxSize` bytes. A file that grows
// past `maxSize` while it is read is TooLarge all the same.
FileContents ReadRegularFile(const std::string& path, size_t maxSize);

// Why a file was not read, as the end of a sentence: "it is not a regular file",
// "it is too large", "it cannot be read", "it does not exist"; "" for Ok.
const char* FileReadReason(FileRead status);

}  // namespace platform
