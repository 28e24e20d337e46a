#pragma once
// The last steps of a save (the sync, the close) fail on demand, and so does the listing of a
// file's extended attributes: this test program is linked with -Wl,--wrap= for fsync, close,
// flistxattr and listxattr, so that the file road's calls come here first. A disk that fails at
// its sync, NFS that tells of a failed write only at the close, or a file system that keeps no
// extended attributes at all (none that this machine's kernel mounts says so at the listing)
// cannot be had otherwise.

#include <string>

enum class Call { Sync, Close, ListAttributes };

// The next `call` on the file `path` fails: a sync or close with EIO (a close closes all the
// same, as the system's does), a listing of its attributes (by its descriptor, or by a path that
// leads to it) with ENOTSUP. With `beside`, the call is on the hidden file that a save makes
// beside `path` (".NAME.XXXXXXXX") instead of `path` itself.
void FailNext(Call call, const std::string& path, bool beside);

// Whether the failure armed last was given, and no more is armed.
bool FailureGiven();
