/*
 * Connects the stream buffer hooks to raw file descriptors through read and write, repeating a
 * call that a signal interrupted. On a real failure the error number is stored first, then the
 * stream hears of it: reading throws, writing returns a short count or eof. Neither class opens or
 * closes its descriptor.
 */
#include "platform/headless/file_streams.h"

#include <unistd.h>

#include <cerrno>
#include <ios>

namespace pm::headless {

FileInput::int_type FileInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
        ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n > 0) {
            setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
            return traits_type::to_int_type(*gptr());
        }
        if (n == 0) return traits_type::eof();
        if (errno == EINTR) continue;
        error_ = errno;
        // The stream that reads turns this into its bad state.
        throw std::ios_base::failure("read failed");
    }
}

std::streamsize FileOutput::xsputn(const char* s, std::streamsize n) {
    std::streamsize done = 0;
    while (done < n) {
        ssize_t w = ::write(fd_, s + done, static_cast<size_t>(n - done));
        if (w > 0) {
            done += w;
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        // A write that takes nothing would be tried for ever.
        error_ = w < 0 ? errno : EIO;
        break;
    }
    return done;
}

// A single character takes the same path as a block, so its failure is recorded alike. An eof
// argument carries nothing to write and counts as success.
FileOutput::int_type FileOutput::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

}  // namespace pm::headless
