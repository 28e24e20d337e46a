#pragma once
// The last steps of a save (the sync, the close) fail on demand: this test program is linked
// with -Wl,--wrap=fsync -Wl,--wrap=close, so that the file road's calls come here first. A disk
// that fails at its sync, or NFS that tells of a failed write only at the close, cannot be had
// otherwise.

#include <string>

enum class Call { Sync, Close };

// The next `call` on a descriptor of the file `path` fails with EIO (a close closes all the
// same, as the system's does). With `beside`, the descriptor is of the hidden file that a save
// makes beside `path` (".NAME.XXXXXXXX") instead of `path` itself.
void FailNext(Call call, const std::string& path, bool beside);

// Whether the failure armed last was given, and no more is armed.
bool FailureGiven();
