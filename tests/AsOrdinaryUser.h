#pragma once
// Runs work as an ordinary user (nobody) when the tests run as root, as they do here and in CI,
// so that a file's permissions count: root may write any file.

#include <grp.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/AnswerFromChild.h"

constexpr uid_t NobodyId = 65534;

// `work` answers a text, which comes back from a child process (AnswerFromChild.h), run with the
// supplementary groups `groups` (a login gives them to share files with others). Without root,
// `work` runs in this process.
inline std::string AsOrdinaryUserInGroups(const std::vector<gid_t>& groups, const std::function<std::string()>& work)
{
    if (::geteuid() != 0)
        return work();
    return AnswerFromChild([&] {
        return ::setgroups(groups.size(), groups.data()) == 0 && ::setresgid(NobodyId, NobodyId, NobodyId) == 0 &&
                       ::setresuid(NobodyId, NobodyId, NobodyId) == 0
                   ? work()
                   : "cannot become nobody";
    });
}

inline std::string AsOrdinaryUser(const std::function<std::string()>& work) { return AsOrdinaryUserInGroups({}, work); }

// Whether the ordinary user can reach `folder` at all: a root whose own top folder is closed to
// others (a bare chroot made by mktemp) leaves nothing of a permission test to try there.
inline bool OrdinaryUserReaches(const std::string& folder)
{
    return AsOrdinaryUser([&folder] { return std::string(::access(folder.c_str(), X_OK) == 0 ? "yes" : "no"); }) ==
           "yes";
}
