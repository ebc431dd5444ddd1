/*
 * Runs the program through the shell in a directory of its own and collects what it leaves behind.
 * RunDir owns that directory: runKeys stores a key script there and hands over to run, which
 * redirects the output to files and reads them back into an Outcome. The snapshot helpers then
 * pick rows out of the captured text, and keysToMainMenu combines the two by rerunning the program
 * with a growing script.
 */
#include "support/program_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/test_game.h"

namespace pm::test {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

void writeBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string quoted(const std::string& s) {
    std::string q = "'";
    // A single quote cannot stand inside single quotes, so the string is closed, an escaped quote
    // added and the string reopened: it's becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

RunDir::RunDir() {
    // mkdtemp overwrites the six X characters in place, so it needs a string of our own that it
    // can change.
    std::string tmpl = (fs::temp_directory_path() / "pitchmore-run-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "no temporary directory";
    dir_ = tmpl;
}

RunDir::~RunDir() {
    std::error_code ec;
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    fs::remove_all(dir_, ec);
}

void RunDir::withSampleData() {
    writeBytes(dir_ / "Teams.Dat", sampleTeamsFile());
    writeBytes(dir_ / "Fixtures.Dat", sampleFixturesFile());
}

Outcome RunDir::run(const std::string& args, const std::string& exe) const {
    std::string cmd = "cd " + quoted(dir_.string()) + " && " + quoted(exe) + " " + args +
                      " >stdout.txt 2>stderr.txt </dev/null";
    int raw = std::system(cmd.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = readFile(dir_ / "stdout.txt");
    o.err = readFile(dir_ / "stderr.txt");
    o.screens = readFile(dir_ / "screens.txt");
    // Removed once read, so that a later run that writes no screens gives an empty string and not
    // the pictures of this one.
    fs::remove(dir_ / "screens.txt");
    return o;
}

Outcome RunDir::runKeys(const std::string& keys, const std::string& more) const {
    writeFile(dir_ / "keys.txt", keys);
    return run("--keys keys.txt --screens screens.txt " + more);
}

ShellRun runShell(const fs::path& dir, const std::string& line) {
    std::string cmd = line + " >" + quoted((dir / "cmd.out").string()) + " 2>" + quoted((dir / "cmd.err").string()) + " </dev/null";
    int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(dir / "cmd.out"), readFile(dir / "cmd.err")};
}

int snapshotCount(const std::string& screens) {
    int n = 0;
    // The search resumes one character on, so two separators that share a newline both count.
    for (std::size_t p = screens.find("\n\f\n"); p != std::string::npos; p = screens.find("\n\f\n", p + 1)) ++n;
    return n;
}

std::string snapshotRow(const std::string& shot, int y) {
    std::size_t start = 0;
    for (int i = 1; i < y; ++i) {
        start = shot.find('\n', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    // On a last row without a newline the length comes out huge, and substr cuts it to what is
    // left.
    return shot.substr(start, shot.find('\n', start) - start);
}

bool showsMainMenu(const std::string& shot) {
    std::string top = snapshotRow(shot, 1), bottom = snapshotRow(shot, 25);
    return top.find("Squad") != std::string::npos && top.find("Play") != std::string::npos &&
           bottom.find("Bank") != std::string::npos && bottom.find("Quit") != std::string::npos;
}

std::string keysToMainMenu(const RunDir& d, const std::string& more) {
    std::string keys;
    // Each try starts the program afresh with one more Enter line, up to 20. Only exit status 9
    // lets the search go on; any other ends it at once.
    for (int lines = 1; lines <= 20; ++lines) {
        keys += "<enter>\n";
        Outcome o = d.runKeys(keys, more);
        if (o.status == 9 && showsMainMenu(o.out)) return keys;
        if (o.status != 9) break;
    }
    ADD_FAILURE() << "the main menu never showed";
    return keys;
}

}  // namespace pm::test
