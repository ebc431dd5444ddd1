// Streams on file descriptors for the headless run's key file and screens
// file, which remember the system's reason when a read or a write fails, so
// the run can say what went wrong.
#pragma once

#include <array>
#include <streambuf>

namespace pm::headless {

// Reads through a buffer. A failed read makes the stream reading it bad;
// error() then holds its errno.
class FileInput final : public std::streambuf {
public:
    explicit FileInput(int fd) : fd_(fd) {}
    int error() const { return error_; }

protected:
    int_type underflow() override;

private:
    int fd_;
    int error_ = 0;
    std::array<char, 16 * 1024> buffer_{};
};

// Writes straight through, no buffer of its own: a snapshot is one write, and
// a write that fails shows at once. error() holds the errno of the failure.
class FileOutput final : public std::streambuf {
public:
    explicit FileOutput(int fd) : fd_(fd) {}
    int error() const { return error_; }

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int_type overflow(int_type c) override;

private:
    int fd_;
    int error_ = 0;
};

}  // namespace pm::headless
