// Runs of the real program in headless mode, in a temporary directory.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pm::test {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p);
void writeFile(const fs::path& p, const std::string& text);
void writeBytes(const fs::path& p, const std::vector<uint8_t>& bytes);
std::string quoted(const std::string& s);

// What one run of the program left behind.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
    std::string screens;
};

// A temporary directory the program runs in.
class RunDir {
public:
    RunDir();
    ~RunDir();
    const fs::path& path() const { return dir_; }
    // The sample league of the tests as the data files.
    void withSampleData();
    // Runs exe with args in the directory.
    Outcome run(const std::string& args, const std::string& exe = PITCHMORE_EXE) const;
    // Writes keys.txt and runs it headless with screens.txt.
    Outcome runKeys(const std::string& keys, const std::string& more = "--seed 7") const;

private:
    fs::path dir_;
};

// What a shell command line printed and its exit status.
struct ShellRun {
    int status = -1;
    std::string out;
    std::string err;
};
// Runs a shell command line with standard input from /dev/null and its
// output kept in files in dir.
ShellRun runShell(const fs::path& dir, const std::string& line);

int snapshotCount(const std::string& screens);
// Row y (1-25) of a snapshot.
std::string snapshotRow(const std::string& shot, int y);
bool showsMainMenu(const std::string& shot);
// The key lines that take a new game to its main menu: Enter on every screen
// before it (the title, the set-up dialogs and notices).
std::string keysToMainMenu(const RunDir& d, const std::string& more = "--seed 7");

}  // namespace pm::test
