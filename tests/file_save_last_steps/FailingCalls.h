#pragma once
// The last steps of a save (the sync, the close) fail on demand, and so does the listing of a
// file's extended attributes: this test program is linked with -Wl,--wrap= for fsync, close,
// flistxattr, listxattr, fgetxattr and getxattr, so that the file road's calls come here first. A disk that fails at
// its sync, NFS that tells of a failed write only at the close, or a file system that keeps no
// extended attributes at all (none that this machine's kernel mounts says so at the listing)
// cannot be had otherwise.

#include <string>

enum class Call { Sync, Close, ListAttributes };

// The next `call` on the file `path` fails: a sync or close with EIO (a close closes all the
// same, as the system's does), a listing of its attributes (by its descriptor, or by a path that
// leads to it) with ENOTSUP. With `beside`, the call is on the hidden file that a save makes
// beside `path` (".NAME.XXXXXXXX") instead of `path` itself.
// `error` replaces the call's own error (the listing's E2BIG of a list longer than 64 KiB).
void FailNext(Call call, const std::string& path, bool beside, int error = 0);

// Another process changes the file `path` between the two calls of a read whose size may change:
// right after the next size query (a call with room for nothing) of the file's attribute list
// (`ofList`) or of its attribute `name`, the attribute `name` is set to `value`.
void SwitchAfterSizeQuery(const std::string& path, bool ofList, const std::string& name, const std::string& value);

// Whether the failure armed last was given, and no more is armed.
bool FailureGiven();
