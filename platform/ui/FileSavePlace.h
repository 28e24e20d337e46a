#pragma once
// Where a save writes: the path resolved by the file road itself, one name at a time, so that
// every symbolic link on the way is judged before it is followed:
// - a link that another user owns in a sticky folder everyone may write (such as /tmp) is not
//   followed, unless it is the folder owner's: the rule the system applies to such links
//   (fs.protected_symlinks), kept whatever the machine's setting says;
// - more than 40 links on the way (a loop) is refused, as the system refuses it;
// - a relative name stays in the program's current folder: when that folder has been removed,
//   nothing is written anywhere else.

#include <sys/stat.h>

#include <string>

#include "platform/FileDescriptor.h"
#include "platform/ui/FileSaveReasons.h"

namespace platform::file_save {

struct Place {
    FileDescriptor folder;         // the folder that holds the file after every link (opened as a path only)
    std::string name;  // the file's name in it
    bool exists = false;
    struct stat status {};  // the file's own (a link is never the file: it was followed)
};

// The reason given for a link that the sticky folder's rule does not follow.
inline constexpr const char* ForeignLinkReason = "it is a link of another user in a folder that everyone may write";

// Resolves `path`; "" and `place` filled, or the reason why nothing may be written there
// (a folder is named: NotRegular; ELOOP, ENOENT, ENOTDIR, EACCES as the system says them).
std::string Resolve(const std::string& path, const char* notRegular, Place& place);

}  // namespace platform::file_save
