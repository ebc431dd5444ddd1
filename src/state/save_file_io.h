// The saved game on disk: its bytes written whole in place of the old file,
// and read back whole. What the lines mean is the save file's own business
// (rules/save/save_file.h); this only moves bytes, as the league files' disk
// reader does for Teams.Dat and Fixtures.Dat.
#pragma once

#include <cstddef>
#include <string>

#include "platform/atomic_file.h"

namespace pm {

// Where written bytes go.
class ByteSink {
public:
    // All of n bytes, or false.
    virtual bool write(const char* data, std::size_t n) = 0;

protected:
    ~ByteSink() = default;
};

// A file replaced whole, through a temporary file of its own (AtomicFile):
// begin, write, commit. Where a step fails the old file is left as it was,
// and reason() says why in the words the Save screen shows: "Disk Full",
// "Write Protected" or "Write Error".
class FileReplacement final : public ByteSink {
public:
    // path must last until the replacement is committed or given up.
    bool begin(const char* path);
    bool write(const char* data, std::size_t n) override { return file_.write(data, n); }
    // With a backupPath, the file that stood at path is first copied whole
    // to backupPath (replaced the same way, with its permissions); a copy
    // that fails fails the commit and replaces nothing. The new file is
    // complete by then, so a disk too full for it leaves the backup as it
    // was too.
    bool commit(const char* backupPath = nullptr);
    const char* reason() const;

private:
    AtomicFile file_;
    const char* path_ = nullptr;
    int backupError_ = 0;
};

// Whether anything stands at path, or a link there leads to something: a
// saved game to offer, sound or not.
bool saveFileExists(const char* path);

// Reads the saved game at path whole into text. It is opened without waiting
// (a FIFO would hold the open until a writer came) and read only when it is
// a regular file of a size a saved game could have; otherwise false, with
// why: "cannot open: ...", "is a directory", "is not a regular file" or "too
// large to be a saved game".
bool readSaveBytes(const char* path, std::string& text, std::string& why);

}  // namespace pm
