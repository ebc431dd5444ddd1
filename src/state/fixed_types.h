// Fixed-capacity building blocks of the game state: length-prefixed strings of
// code page 437 bytes and arrays indexed from a chosen first index.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace pm {

// Index checks stay on in every build: a bad index stops the program at once
// instead of quietly corrupting the state.
[[noreturn]] inline void indexFault(int index, int first, int last) {
    std::fprintf(stderr, "pitchmore: index %d outside %d..%d\n", index, first, last);
    std::abort();
}

// An array indexed first..last inclusive, so the code can say teams[d][slot]
// with the slot numbers the game uses.
template <class T, int First, int Last>
struct IndexedArray {
    static_assert(Last >= First);
    static constexpr int first = First;
    static constexpr int last = Last;
    static constexpr int count = Last - First + 1;

    std::array<T, count> items{};

    constexpr T& operator[](int i) {
        if (i < First || i > Last) indexFault(i, First, Last);
        return items[static_cast<std::size_t>(i - First)];
    }
    constexpr const T& operator[](int i) const {
        if (i < First || i > Last) indexFault(i, First, Last);
        return items[static_cast<std::size_t>(i - First)];
    }
    constexpr T& at(int i) { return (*this)[i]; }
    constexpr const T& at(int i) const { return (*this)[i]; }
    constexpr auto begin() { return items.begin(); }
    constexpr auto end() { return items.end(); }
    constexpr auto begin() const { return items.begin(); }
    constexpr auto end() const { return items.end(); }
    constexpr void fill(const T& v) { items.fill(v); }
    friend constexpr bool operator==(const IndexedArray&, const IndexedArray&) = default;
};

// Arrays numbered from 1, as the game numbers slots, shirts and weeks.
template <class T, int N>
using Array1 = IndexedArray<T, 1, N>;

// A string of up to N code page 437 bytes with its length, like the game's
// string[15] names. Assigning a longer text keeps its first N bytes.
template <int N>
struct PString {
    static_assert(N > 0 && N <= 255);
    static constexpr int capacity = N;

    uint8_t len = 0;
    std::array<char, N> chars{};

    constexpr PString() = default;
    constexpr PString(std::string_view s) { assign(s); }  // NOLINT: implicit on purpose
    constexpr PString(const char* s) : PString(std::string_view(s)) {}

    constexpr void assign(std::string_view s) {
        len = static_cast<uint8_t>(s.size() < static_cast<std::size_t>(N) ? s.size() : N);
        for (int i = 0; i < len; ++i) chars[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(i)];
        std::fill(chars.begin() + len, chars.end(), '\0');
    }
    constexpr void clear() { assign({}); }
    constexpr void append(std::string_view s) {
        for (char c : s) {
            if (len >= N) break;
            chars[len++] = c;
        }
    }
    constexpr void append(char c) {
        if (len < N) chars[len++] = c;
    }
    constexpr int length() const { return len; }
    constexpr bool empty() const { return len == 0; }
    constexpr std::string_view view() const { return {chars.data(), len}; }
    constexpr operator std::string_view() const { return view(); }  // NOLINT
    // Characters counted from 1, as the game counts them.
    constexpr char operator[](int i) const {
        if (i < 1 || i > len) indexFault(i, 1, len);
        return chars[static_cast<std::size_t>(i - 1)];
    }

    static constexpr PString spaces(int n) {
        PString p;
        if (n > N) n = N;
        for (int i = 0; i < n; ++i) p.chars[static_cast<std::size_t>(i)] = ' ';
        p.len = static_cast<uint8_t>(n < 0 ? 0 : n);
        return p;
    }

    // Bytewise comparison by code value; a prefix is smaller than the longer text.
    friend constexpr bool operator==(const PString& a, const PString& b) { return a.view() == b.view(); }
    friend constexpr bool operator==(const PString& a, std::string_view b) { return a.view() == b; }
    friend constexpr bool operator<(const PString& a, const PString& b) { return a.view() < b.view(); }
    friend constexpr bool operator>(const PString& a, const PString& b) { return b.view() < a.view(); }
};

}  // namespace pm
