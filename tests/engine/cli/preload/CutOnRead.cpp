// Preloaded into a scanner run by a test: cuts one file short while the scanner reads it.
// The first read of that file at an offset past its start (its first bytes are read at the
// open, the rest as the checks ask for them) truncates it to a length given, before the read
// itself runs, as another program cutting the file at that moment would. Then a line is
// appended to a note file, so that the test knows the cut took place.
//   OV_CUT_FILE=<path> OV_CUT_TO=<bytes> OV_CUT_NOTE=<path> LD_PRELOAD=<this library>
#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

std::atomic<bool> cut { false };

bool isTheFile(int fd, const char* path)
{
    struct stat opened { };
    struct stat named { };
    return ::fstat(fd, &opened) == 0 && ::stat(path, &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

void cutBeforeReading(int fd, off_t offset)
{
    const char* path = std::getenv("OV_CUT_FILE");
    const char* length = std::getenv("OV_CUT_TO");
    const char* note = std::getenv("OV_CUT_NOTE");
    if (offset <= 0 || !path || !length || !note || cut.load() || !isTheFile(fd, path) || cut.exchange(true))
        return;
    if (::truncate(path, std::atoll(length)) != 0)
        return;
    const int noted = ::open(note, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (noted >= 0) {
        (void)!::write(noted, "cut\n", 4);
        ::close(noted);
    }
}

template <typename Read> Read next(const char* name) { return reinterpret_cast<Read>(::dlsym(RTLD_NEXT, name)); }

} // namespace

extern "C" ssize_t pread(int fd, void* into, size_t count, off_t offset)
{
    static const auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    cutBeforeReading(fd, offset);
    return real(fd, into, count, offset);
}

extern "C" ssize_t pread64(int fd, void* into, size_t count, off64_t offset)
{
    static const auto real = next<ssize_t (*)(int, void*, size_t, off64_t)>("pread64");
    cutBeforeReading(fd, offset);
    return real(fd, into, count, offset);
}
