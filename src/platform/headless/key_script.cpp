/*
 * Turns one line of text into runs of keys. parseKeyLine() cuts the comment, splits the rest at
 * blanks and hands each token to a LineParser, which first tries it as a `<...>` form and
 * otherwise types it character by character. A wait is held in the parser until the next key takes
 * it, so the order of tokens matters.
 */
#include "platform/headless/key_script.h"

#include <array>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace pm::headless {

namespace {

struct NamedKey {
    std::string_view name;
    uint8_t code;
    bool extended;
};

constexpr std::array<NamedKey, 7> namedKeys{{
    {"up", key::up, true},
    {"down", key::down, true},
    {"left", key::left, true},
    {"right", key::right, true},
    {"enter", key::enter, false},
    {"esc", key::esc, false},
    {"space", key::space, false},
}};

// The carriage return counts as a blank, so lines ending in CR LF type no extra key.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A non-empty run of decimal digits, cut at `cap`.
bool parseCount(std::string_view digits, int64_t cap, int64_t& value) {
    if (digits.empty()) return false;
    value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        // Growth stops once the cap is reached, so a long number cannot overflow, while the loop
        // still checks the remaining digits. With a cap of 1000000000, twelve nines stop at
        // 9999999999 and are then cut to the cap.
        if (value < cap) value = value * 10 + (c - '0');
    }
    if (value > cap) value = cap;
    return true;
}

const NamedKey* findNamed(std::string_view name) {
    for (const NamedKey& k : namedKeys)
        if (k.name == name) return &k;
    return nullptr;
}

// The code page 437 byte of the UTF-8 sequence at the start of text, and its
// length; 0 when the text does not start with such a character.
int decodeCp437(std::string_view text, uint8_t& byte) {
    auto b0 = static_cast<unsigned char>(text[0]);
    // ASCII and stray continuation bytes give 0 here, and token() then types the byte as it
    // stands.
    int len = b0 >= 0xF8 ? 0 : b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
    if (len == 0 || static_cast<int>(text.size()) < len) return 0;
    // The shift leaves the lead byte's payload bits. For 0xC3 0xA9 the length is 2, the mask 0x1F
    // and u starts at 3; the second byte makes it 0xE9.
    char32_t u = b0 & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        auto b = static_cast<unsigned char>(text[static_cast<size_t>(i)]);
        if ((b & 0xC0) != 0x80) return 0;
        u = (u << 6) | (b & 0x3F);
    }
    if (u < 0x80) return 0;
    for (int c = 0x80; c < 0x100; ++c) {
        if (cp437::toUnicode(static_cast<uint8_t>(c)) == u) {
            byte = static_cast<uint8_t>(c);
            return len;
        }
    }
    // Glyphs below 0x20 share their codes with control keys: U+2190, the left arrow glyph, gives
    // 0x1B, the same code as `<esc>`.
    for (int c = 0x01; c < 0x20; ++c) {
        if (cp437::toUnicode(static_cast<uint8_t>(c)) == u) {
            byte = static_cast<uint8_t>(c);
            return len;
        }
    }
    if (u == cp437::toUnicode(0x7F)) {
        byte = 0x7F;
        return len;
    }
    return 0;
}

class LineParser {
public:
    explicit LineParser(std::vector<ScriptKey>& out) : out_(out) {}

    void token(std::string_view t) {
        // A bracketed token that special() refuses falls through and is typed literally, brackets
        // included; so is `<>`, which is too short.
        if (t.size() > 2 && t.front() == '<' && t.back() == '>' && special(t.substr(1, t.size() - 2))) return;
        while (!t.empty()) {
            uint8_t byte = 0;
            int n = decodeCp437(t, byte);
            if (n == 0) {
                byte = static_cast<uint8_t>(t[0]);
                n = 1;
            }
            add(byte, false, 1);
            t.remove_prefix(static_cast<size_t>(n));
        }
    }

private:
    // `<...>` tokens of the language; false when the inside is none of them.
    bool special(std::string_view inner) {
        constexpr std::string_view waitPrefix = "wait:";
        if (inner.starts_with(waitPrefix)) {
            int64_t ms = 0;
            if (!parseCount(inner.substr(waitPrefix.size()), maxWaitMs, ms)) return false;
            // Waits in a row add up. Both terms are at most maxWaitMs, so the sum fits before it
            // is cut.
            wait_ += ms;
            if (wait_ > maxWaitMs) wait_ = maxWaitMs;
            return true;
        }
        int64_t repeat = 1;
        auto star = inner.find('*');
        if (star != std::string_view::npos) {
            if (!parseCount(inner.substr(star + 1), maxRepeat, repeat)) return false;
            inner = inner.substr(0, star);
        }
        const NamedKey* k = findNamed(inner);
        if (k == nullptr) return false;
        add(k->code, k->extended, static_cast<int32_t>(repeat));
        return true;
    }

    void add(uint8_t code, bool extended, int32_t repeat) {
        // A repeat of 0 adds no run, which keeps every run at 1 or more, and leaves the pending
        // wait for the next key.
        if (repeat <= 0) return;
        out_.push_back(ScriptKey{code, extended, repeat, wait_});
        wait_ = 0;
    }

    std::vector<ScriptKey>& out_;
    int64_t wait_ = 0;
};

}  // namespace

bool parseKeyLine(std::string_view line, std::vector<ScriptKey>& out) {
    out.clear();
    auto hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    LineParser parser(out);
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        if (i > start) parser.token(line.substr(start, i - start));
    }
    return !out.empty();
}

}  // namespace pm::headless
