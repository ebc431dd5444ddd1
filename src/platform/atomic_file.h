// Replacing a file whole. The new content goes to a temporary file of its own
// beside the file it replaces, created so that nothing can already stand at
// its name, and is renamed over the file only once complete and on disk. A
// reader sees the old file or the new one, never a part; a failure leaves the
// old file as it was and removes the temporary one.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <cstddef>

namespace pm {

// The system calls that a test may stand in for, to make a disk that refuses
// or stalls. Each gets context first.
struct FileCalls {
    void* context;
    ssize_t (*write)(void* context, int fd, const void* data, std::size_t n);
    int (*sync)(void* context, int fd);
};

// The real ones.
FileCalls systemFileCalls();

class AtomicFile {
public:
    explicit AtomicFile(FileCalls calls = systemFileCalls()) : calls_(calls) {}
    ~AtomicFile();  // abandons a replacement not committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Starts replacing path. Where path is a symbolic link, the file it leads
    // to is replaced, in that file's folder, and the link stays. Temporary
    // files of this naming that a killed run left in that folder are removed
    // first. From here to the end of the replacement a file-size limit makes
    // writes fail instead of ending the program.
    bool begin(const char* path);
    // As begin, but the new file gets mode whatever stood at path before.
    bool begin(const char* path, mode_t mode);
    // Writes all of n bytes, or fails.
    bool write(const char* data, std::size_t n);
    // Puts the new file on disk and in the old one's place, with the old
    // one's permissions (a new file gets the usual ones), then puts the
    // folder on disk too. After a failure of the folder's sync alone, the
    // new file already stands in place.
    bool commit();
    // Gives up: removes the temporary file and leaves the old one.
    void abandon();
    // The errno of the first failure.
    int error() const { return error_; }

    // The temporary files are named "<name>.tmp-<pid>-<six letters or digits>".
    static bool isTemporaryName(const char* entry, const char* name, long& pid);

private:
    bool start(const char* path, bool forceMode, mode_t mode);
    bool fail(int err);
    void close();

    FileCalls calls_;
    int dir_ = -1;
    int fd_ = -1;
    char name_[256] = {};  // the file replaced, within dir_
    char temp_[256] = {};  // the temporary file, within dir_
    bool keepMode_ = false;
    mode_t mode_ = 0;
    bool signalHeld_ = false;
    struct sigaction previousFileSize_ {};
    int error_ = 0;
};

// Replaces to whole with a copy of the file at from, through an AtomicFile
// (so a link at to is followed as begin says), with from's permissions.
// Where nothing stands at from there is nothing to copy: to is left as it was
// and the copy counts as done. Only a plain file at from is copied. On
// failure, error holds the errno and to is as it was.
bool copyFileWhole(const char* from, const char* to, int& error, FileCalls calls = systemFileCalls());

}  // namespace pm
