#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace pm {

namespace {

constexpr int maxLinks = 40;        // as the kernel allows on one path
constexpr int maxNameTries = 100;   // fresh names to try while one is taken
constexpr const char* tempMark = ".tmp-";
constexpr int suffixLength = 6;

ssize_t systemWrite(void*, int fd, const void* data, std::size_t n) { return ::write(fd, data, n); }
int systemSync(void*, int fd) { return ::fsync(fd); }

// Follows path through symbolic links to the file they lead to, which need
// not exist. out receives that file's path; exists and st say what is there.
bool resolveLinks(const char* path, char (&out)[PATH_MAX], bool& exists, struct stat& st, int& err) {
    if (std::snprintf(out, sizeof out, "%s", path) >= static_cast<int>(sizeof out)) {
        err = ENAMETOOLONG;
        return false;
    }
    for (int hop = 0; hop <= maxLinks; ++hop) {
        if (::lstat(out, &st) != 0) {
            if (errno != ENOENT) {
                err = errno;
                return false;
            }
            exists = false;
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            exists = true;
            return true;
        }
        char link[PATH_MAX];
        ssize_t n = ::readlink(out, link, sizeof link - 1);
        if (n < 0) {
            err = errno;
            return false;
        }
        link[n] = '\0';
        // A relative link is read from the folder that holds it.
        const char* slash = std::strrchr(out, '/');
        if (link[0] != '/' && slash != nullptr) {
            std::size_t keep = static_cast<std::size_t>(slash - out) + 1;
            if (keep + static_cast<std::size_t>(n) >= sizeof out) {
                err = ENAMETOOLONG;
                return false;
            }
            std::memcpy(out + keep, link, static_cast<std::size_t>(n) + 1);
        } else {
            std::memcpy(out, link, static_cast<std::size_t>(n) + 1);
        }
    }
    err = ELOOP;
    return false;
}

// Six letters or digits that another program cannot guess.
void randomSuffix(char (&out)[suffixLength + 1], int attempt) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        timespec ts{};
        ::clock_gettime(CLOCK_REALTIME, &ts);
        bits = static_cast<uint64_t>(ts.tv_nsec) ^ (static_cast<uint64_t>(ts.tv_sec) << 30) ^
               (static_cast<uint64_t>(::getpid()) << 40) ^ static_cast<uint64_t>(attempt);
        // splitmix64's finish, so that near clocks give far names
        bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9ULL;
        bits = (bits ^ (bits >> 27)) * 0x94d049bb133111ebULL;
        bits ^= bits >> 31;
    }
    for (int i = 0; i < suffixLength; ++i) {
        out[i] = alphabet[bits % (sizeof alphabet - 1)];
        bits /= sizeof alphabet - 1;
    }
    out[suffixLength] = '\0';
}

// A temporary file whose program has ended: a killed save left it. One of
// this program's own pid is stale as well, since a replacement removes its
// file before it begins another.
bool isStale(long pid) {
    if (pid == static_cast<long>(::getpid())) return true;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes the stale temporary files of name from the folder dir.
void removeStaleTemporaries(int dir, const char* name) {
    int scan = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (scan < 0) return;
    alignas(dirent64) char buf[4096];
    for (;;) {
        ssize_t n = ::getdents64(scan, reinterpret_cast<dirent64*>(buf), sizeof buf);
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const dirent64*>(buf + at);
            at += e->d_reclen;
            long pid = 0;
            if (AtomicFile::isTemporaryName(e->d_name, name, pid) && isStale(pid)) ::unlinkat(dir, e->d_name, 0);
        }
    }
    ::close(scan);
}

}  // namespace

FileCalls systemFileCalls() { return FileCalls{nullptr, systemWrite, systemSync}; }

bool AtomicFile::isTemporaryName(const char* entry, const char* name, long& pid) {
    std::size_t nameLength = std::strlen(name);
    std::size_t markLength = std::strlen(tempMark);
    if (std::strncmp(entry, name, nameLength) != 0 || std::strncmp(entry + nameLength, tempMark, markLength) != 0)
        return false;
    const char* p = entry + nameLength + markLength;
    long value = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (++digits > 10) return false;
        value = value * 10 + (*p - '0');
    }
    if (digits == 0 || value <= 0 || value > INT32_MAX || *p != '-') return false;
    ++p;
    for (int i = 0; i < suffixLength; ++i, ++p) {
        bool letterOrDigit = (*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9');
        if (!letterOrDigit) return false;
    }
    if (*p != '\0') return false;
    pid = value;
    return true;
}

AtomicFile::~AtomicFile() { abandon(); }

bool AtomicFile::begin(const char* path) { return start(path, false, 0); }

bool AtomicFile::begin(const char* path, mode_t mode) { return start(path, true, mode & 07777); }

bool AtomicFile::start(const char* path, bool forceMode, mode_t mode) {
    abandon();
    error_ = 0;

    // A file-size limit would end the program in the middle of a write;
    // ignored, it makes the write fail with EFBIG instead.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    signalHeld_ = ::sigaction(SIGXFSZ, &ignore, &previousFileSize_) == 0;

    char target[PATH_MAX];
    bool exists = false;
    struct stat st {};
    int err = 0;
    if (!resolveLinks(path, target, exists, st, err)) return fail(err);
    // Only a plain file is replaced: a folder, a device or a pipe at the
    // save's name, or where its link leads, is not a save to overwrite.
    if (exists && !S_ISREG(st.st_mode)) return fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    keepMode_ = exists || forceMode;
    mode_ = forceMode ? mode : st.st_mode & 07777;

    char* slash = std::strrchr(target, '/');
    const char* name = target;
    const char* folder = ".";
    if (slash != nullptr) {
        *slash = '\0';
        name = slash + 1;
        folder = slash == target ? "/" : target;
    }
    if (*name == '\0') return fail(EISDIR);
    if (std::snprintf(name_, sizeof name_, "%s", name) >= static_cast<int>(sizeof name_)) return fail(ENAMETOOLONG);
    dir_ = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_ < 0) return fail(errno);

    removeStaleTemporaries(dir_, name_);

    // O_EXCL makes a name already taken, by a file or a link, fail: nothing
    // that stood there before is opened, followed or truncated.
    for (int attempt = 0; attempt < maxNameTries; ++attempt) {
        char suffix[suffixLength + 1];
        randomSuffix(suffix, attempt);
        int n = std::snprintf(temp_, sizeof temp_, "%s%s%ld-%s", name_, tempMark, static_cast<long>(::getpid()), suffix);
        if (n < 0 || n >= static_cast<int>(sizeof temp_)) {
            temp_[0] = '\0';
            return fail(ENAMETOOLONG);
        }
        fd_ = ::openat(dir_, temp_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, keepMode_ ? 0600 : 0644);
        if (fd_ >= 0) break;
        if (errno != EEXIST) {
            temp_[0] = '\0';
            return fail(errno);
        }
    }
    if (fd_ < 0) {
        temp_[0] = '\0';
        return fail(EEXIST);
    }
    if (keepMode_ && ::fchmod(fd_, mode_) != 0) return fail(errno);
    return true;
}

bool AtomicFile::write(const char* data, std::size_t n) {
    if (fd_ < 0) return fail(error_ != 0 ? error_ : EBADF);
    std::size_t done = 0;
    while (done < n) {
        ssize_t w = calls_.write(calls_.context, fd_, data + done, n - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        // Nothing taken and no error: the file will take no more.
        if (w == 0) return fail(EIO);
        done += static_cast<std::size_t>(w);
    }
    return true;
}

bool AtomicFile::commit() {
    if (fd_ < 0) return fail(error_ != 0 ? error_ : EBADF);
    if (calls_.sync(calls_.context, fd_) != 0) return fail(errno);
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return fail(errno);
    if (::renameat(dir_, temp_, dir_, name_) != 0) return fail(errno);
    temp_[0] = '\0';
    // The rename itself is on disk only once the folder is.
    if (calls_.sync(calls_.context, dir_) != 0 && errno != EINVAL) return fail(errno);
    close();
    return true;
}

void AtomicFile::abandon() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (temp_[0] != '\0' && dir_ >= 0) ::unlinkat(dir_, temp_, 0);
    temp_[0] = '\0';
    close();
}

bool AtomicFile::fail(int err) {
    if (error_ == 0) error_ = err;
    abandon();
    return false;
}

bool copyFileWhole(const char* from, const char* to, int& error, FileCalls calls) {
    error = 0;
    // Opened without waiting, so that a pipe at from cannot hold the copy.
    int in = ::open(from, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (in < 0) {
        if (errno == ENOENT) return true;
        error = errno;
        return false;
    }
    struct stat st {};
    if (::fstat(in, &st) != 0) {
        error = errno;
        ::close(in);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(in);
        return false;
    }
    AtomicFile out(calls);
    bool ok = out.begin(to, st.st_mode & 07777);
    char buf[4096];
    while (ok) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            ok = false;
            break;
        }
        if (n == 0) break;
        ok = out.write(buf, static_cast<std::size_t>(n));
    }
    ::close(in);
    if (ok) ok = out.commit();
    if (!ok && error == 0) error = out.error() != 0 ? out.error() : EIO;
    return ok;
}

void AtomicFile::close() {
    if (dir_ >= 0) {
        ::close(dir_);
        dir_ = -1;
    }
    if (signalHeld_) {
        ::sigaction(SIGXFSZ, &previousFileSize_, nullptr);
        signalHeld_ = false;
    }
}

}  // namespace pm
