#pragma once
// The file road's reasons, shared by its parts, each as the end of a sentence, and the check
// behind the two that say the file changed.

#include <sys/stat.h>

#include <cstring>
#include <string>

namespace platform::file_save {

// A system error: "No space left on device".
inline std::string ErrnoReason(int error) { return std::strerror(error); }

// What stands at the path is no longer what the save looked at.
inline constexpr const char* ChangedReason = "it changed while it was written";

// What stands at the path is not what was looked at before the operator's answer and the writer's
// work.
inline constexpr const char* ChangedSinceReason = "it changed since it was checked";

// Whether two looks at a path saw one and the same file.
inline bool SameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

}  // namespace platform::file_save
