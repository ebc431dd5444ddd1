/*
 * Replaces a saved game through AtomicFile and reads one back with size and file type checked. A
 * replacement runs begin, write, commit, and reason() then turns the stored error number into
 * words.
 */
#include "state/save_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pm {

bool FileReplacement::begin(const char* path) {
    path_ = path;
    return file_.begin(path);
}

bool FileReplacement::commit(const char* backupPath) {
    // The copy must come before file_.commit(), while path_ still names the old file.
    if (backupPath != nullptr && !copyFileWhole(path_, backupPath, backupError_)) return false;
    return file_.commit();
}

const char* FileReplacement::reason() const {
    // A failed backup stops commit early, so its error is the one to report.
    switch (backupError_ != 0 ? backupError_ : file_.error()) {
        case ENOSPC:
        case EDQUOT: return "Disk Full";
        case EACCES:
        case EPERM:
        case EROFS: return "Write Protected";
        default: return "Write Error";
    }
}

bool saveFileExists(const char* path) {
    struct stat st {};
    // Other failures, such as a directory that may not be searched, count as something being
    // there.
    return ::stat(path, &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

bool readSaveBytes(const char* path, std::string& text, std::string& why) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat st{};
    std::FILE* f = nullptr;
    // The open descriptor is examined, not the path, so the file checked is the file read.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0)
        f = ::fdopen(fd, "rb");
    if (f == nullptr) {
        // The message is built before close, which could change errno.
        why = fd < 0 ? std::string("cannot open: ") + std::strerror(errno)
            : S_ISDIR(st.st_mode) ? "is a directory"
            : !S_ISREG(st.st_mode) ? "is not a regular file"
            : std::string("cannot open: ") + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    text.clear();
    char buf[8192];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        text.append(buf, n);
        // Exactly 1 MiB is still accepted.
        if (text.size() > (1u << 20)) break;  // far larger than any saved game
    }
    std::fclose(f);
    if (text.size() > (1u << 20)) {
        why = "too large to be a saved game";
        return false;
    }
    return true;
}

}  // namespace pm
