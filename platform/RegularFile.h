#pragma once
// Opening regular files and nothing else. Opening a FIFO releases a writer waiting on it,
// and opening a device may act on it: where a name may stand for anything, its node is
// reached without being opened, and opened only once its status says it is a regular file,
// through the descriptor that reached it, so that nothing can take the name's place between
// the two.
#include <sys/stat.h>

namespace platform {

// The file a descriptor opened with O_PATH reached, opened with the flags given whatever its
// name holds now; -1 with errno set when it cannot be.
int ReopenNode(int node, int flags);

struct RegularFileOpen {
    int fd = -1;
    // Why the node could not be reached, its status had or the file opened; 0 while fd is
    // -1 where the node is no regular file, info telling what it is.
    int error = 0;
    struct stat info { };
};

// Opens name, relative to folder (AT_FDCWD: a path), with the flags given when it is a
// regular file. lookupFlags go to the lookup of the node: with O_NOFOLLOW a link is reached
// itself, and is no regular file.
RegularFileOpen OpenRegularFile(int folder, const char* name, int lookupFlags, int flags);

} // namespace platform
