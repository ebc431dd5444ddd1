/*
 * Finds the two league data files on disk and hands their bytes to MemoryLeagueFiles, which
 * answers the requests for records and values. A lookup builds three candidate paths, opens each
 * until one proves to be a readable regular file, and closes it again; the reader then opens the
 * chosen path afresh. Team bytes stay in cache_ behind the teamsLoaded_ flag, while fixture bytes
 * pass through a temporary object. A missing file or a failed read leaves as a DataFileError.
 */
#include "state/disk_league_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace pm {

namespace {

constexpr std::size_t teamsFileBytes = static_cast<std::size_t>(teamRecordCount) * teamRecordBytes;
constexpr std::size_t fixturesFileBytes = 2u * fixtureValueCount;

// What stands at a path the data files are looked for at.
enum class Found { nothing, regular, directory, other };

// Opens path when it names a readable regular file; -1 otherwise, with what
// is there in found. The open does not wait: a FIFO would hold it until a
// writer came, for ever.
int openRegular(const std::string& path, Found& found) {
    found = Found::nothing;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENXIO) found = Found::other;  // a socket
        return -1;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // st starts zeroed, so a mode of 0 means fstat itself failed, and found stays nothing.
        if (st.st_mode != 0) found = S_ISDIR(st.st_mode) ? Found::directory : Found::other;
        ::close(fd);
        return -1;
    }
    // O_NONBLOCK was needed only for the open; it is cleared so that later reads are ordinary
    // blocking ones.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    found = Found::regular;
    return fd;
}

int openRegular(const std::string& path) {
    Found found;
    return openRegular(path, found);
}

// Reads up to limit bytes. False on a read error.
bool readUpTo(int fd, std::size_t limit, std::vector<uint8_t>& out) {
    // The buffer starts at the full limit and is cut to the bytes that arrived, so a file shorter
    // than limit gives a shorter vector and still returns true.
    out.assign(limit, 0);
    std::size_t got = 0;
    while (got < limit) {
        ssize_t n = ::read(fd, out.data() + got, limit - got);
        if (n < 0) {
            // A signal interrupted the read before any data came; the loop repeats it at the same
            // offset.
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return true;
}

// The first readable place of the file, or throws error 2; reads it (up to
// limit bytes) or throws error 100.
std::vector<uint8_t> readDataFile(const DiskLeagueFiles& files, const char* name, std::size_t limit) {
    std::string path = files.locate(name);
    // locate has closed its descriptor, so the file may be gone by now; that ends in error 2 as
    // well.
    int fd = path.empty() ? -1 : openRegular(path);
    if (fd < 0) throw DataFileError{2, name};
    std::vector<uint8_t> bytes;
    bool ok = readUpTo(fd, limit, bytes);
    ::close(fd);
    if (!ok) throw DataFileError{100, name};
    return bytes;
}

std::string directoryOf(const std::string& path) {
    // "/usr/bin/game" gives "/usr/bin", "/game" gives "/" and a bare "game" gives ".".
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string runningExecutable() {
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return std::string(buf, static_cast<std::size_t>(n));
}

std::string realPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return {};
    std::string result(resolved);
    std::free(resolved);
    return result;
}

}  // namespace

DiskLeagueFiles::DiskLeagueFiles(std::string_view executablePath) {
    std::string given(executablePath);
    std::string exe = given.find('/') != std::string::npos ? realPath(given) : runningExecutable();
    // If the path cannot be resolved, it is used as given; without a slash that makes the search
    // directory ".".
    if (exe.empty()) exe = given;
    exeDir_ = directoryOf(exe);
}

std::array<std::string, 3> DiskLeagueFiles::places(std::string_view fileName) const {
    std::string name(fileName);
    return {name, exeDir_ + "/" + name, exeDir_ + "/../share/pitchmore/" + name};
}

std::string DiskLeagueFiles::locate(std::string_view fileName) const {
    for (const auto& c : places(fileName)) {
        int fd = openRegular(c);
        if (fd >= 0) {
            ::close(fd);
            return c;
        }
    }
    return {};
}

std::string DiskLeagueFiles::notAFile(std::string_view fileName) const {
    if (!locate(fileName).empty()) return {};
    for (const auto& c : places(fileName)) {
        Found found;
        int fd = openRegular(c, found);
        if (fd >= 0) ::close(fd);  // it has come since
        if (found == Found::directory) return c + ": is a directory";
        if (found == Found::other) return c + ": is not a regular file";
    }
    return {};
}

void DiskLeagueFiles::loadTeams() {
    if (teamsLoaded_) return;
    // A throw here leaves teamsLoaded_ false, so the next request tries the file again.
    cache_.setTeams(readDataFile(*this, "Teams.Dat", teamsFileBytes));
    teamsLoaded_ = true;
}

TeamRecord DiskLeagueFiles::teamRecord(int r) {
    loadTeams();
    return cache_.teamRecord(r);
}

void DiskLeagueFiles::fixtureValues(std::array<int16_t, fixtureValueCount>& out) {
    MemoryLeagueFiles once;
    once.setFixtures(readDataFile(*this, "Fixtures.Dat", fixturesFileBytes));
    once.fixtureValues(out);
}

}  // namespace pm
