// What the browser's C library lacks and the game's file code uses.
#include <unistd.h>

#include <cstddef>
#include <sys/random.h>

// getrandom() from the browser's cryptographic generator, as getentropy()
// reaches it, in the pieces of at most 256 bytes it takes.
extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned) {
    auto* out = static_cast<unsigned char*>(buffer);
    for (size_t done = 0; done < length;) {
        const size_t piece = length - done < 256 ? length - done : 256;
        if (::getentropy(out + done, piece) != 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
        done += piece;
    }
    return static_cast<ssize_t>(length);
}
