#pragma once
// How the file road puts bytes into a file, with every step's result checked (the toolkit's
// QSaveFile renames an empty file over the old one after a buffered write failed, and says it
// committed). Each returns "" when done, else the reason, as the end of a sentence.

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace platform::file_save {

// Makes the file anew beside the old one in `folder` and renames it over `name` once every byte
// is written and synced: the old file stays exactly as it was until then. The new file takes the
// old one's owner, group, mode bits and extended attributes (the access ACL among them) as far
// as the process may give them; with no `old`, it is for its owner only. A hard link to the old
// file keeps the old content (the link is split, as an editor's save splits it).
// `mayNotCreate` is set when the folder takes no new file from this process (EACCES, EPERM).
std::string Replace(int folder, const std::string& name, const struct stat* old, std::string_view bytes,
                    bool& mayNotCreate);

// Rewrites the existing regular file `name` in place, for a folder that may not be written:
// the room for the new content is reserved before the first old byte is overwritten, so that a
// full file system refuses with the old file untouched.
std::string WriteInPlace(int folder, const std::string& name, const struct stat& old, std::string_view bytes);

// Writes every byte into `fd`, waiting when it is full (a pipe): the end of a stream that the
// file road writes into, as a shell redirection does.
std::string WriteAll(int fd, std::string_view bytes);

}  // namespace platform::file_save
