// Code page 437, the character set of the PC text console, as the terminal and
// the snapshots show it: each byte's Unicode character, its UTF-8 bytes, and a
// plain ASCII stand-in for terminals whose locale is not UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pm::cp437 {

// The Unicode character of every byte. 0x00-0x1F and 0x7F are the console's
// glyphs (smileys, card suits, arrows 0x18-0x1B, the house 0x7F), not control
// characters; 0x00 shows as a blank and 0xFF as a no-break space.
extern const std::array<char32_t, 256> unicodeTable;

// The ASCII stand-in of every byte: printable 0x20-0x7E for all 256, box
// drawing as + - |, shades and blocks as . : #, accented letters as their
// plain letter, the pound sign as L.
extern const std::array<char, 256> asciiTable;

inline char32_t toUnicode(uint8_t c) { return unicodeTable[c]; }
inline char toAscii(uint8_t c) { return asciiTable[c]; }

// The code page 437 code a typed character stands for: printable ASCII as
// itself, any other character the byte from 0x80 up that shows it, or -1
// when it has none (the glyphs below 0x20 are not typed).
int fromUnicode(int u);

// Writes the UTF-8 form of u (a code point up to U+10FFFF) to out and returns
// the number of bytes (1-4). Anything else is written as U+FFFD.
int encodeUtf8(char32_t u, char out[4]);

// Appends the UTF-8 form of code page 437 byte c to text.
void appendUtf8(std::string& text, uint8_t c);

// The UTF-8 form of every byte, worked out once: what the snapshots and the
// terminal's byte counts use cell by cell.
struct Utf8Glyph {
    uint8_t length;  // 1-3: every character of the code page is in the first plane
    char bytes[3];
};
const std::array<Utf8Glyph, 256>& utf8Table();

}  // namespace pm::cp437
