/*
 * Forks a child that lowers its own file-size limit, saves the game and sends the outcome back
 * through a pipe. The parent reads until the pipe closes, collects the child and fills in
 * ChildSave from the message and the exit status. If the pipe or the fork fails, the result keeps
 * its defaults, with ran false.
 */
#include "support/save_child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "rules/save/save_file.h"

namespace pm::test {

std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

ChildSave saveInChildWithFileSizeLimit(const GameState& s, const std::string& path, rlim_t bytes,
                                       const std::string& backup) {
    ChildSave result;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return result;
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered, and only in the child, so the parent's files are not
        // affected.
        limit.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        const char* reason = "";
        bool saved = writeSaveFile(s, path.c_str(), reason, backup.empty() ? nullptr : backup.c_str());
        char report[64];
        // The message is one digit for the result followed by the reason, cut to 62 characters to
        // leave room for the closing zero.
        report[0] = saved ? '1' : '0';
        std::strncpy(report + 1, reason, sizeof report - 2);
        report[sizeof report - 1] = '\0';
        ssize_t n = ::write(pipeFds[1], report, std::strlen(report));
        ::_exit(n > 0 ? 0 : 4);
    }
    ::close(pipeFds[1]);
    if (child < 0) {
        ::close(pipeFds[0]);
        return result;
    }
    std::string report;
    char buf[64];
    // The read returns 0 only when no write end is open, which is why the parent has closed its
    // own copy first.
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        report.append(buf, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so it is tried again.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !report.empty();
    if (result.ran) {
        result.saved = report[0] == '1';
        result.reason = report.substr(1);
    }
    return result;
}

}  // namespace pm::test
