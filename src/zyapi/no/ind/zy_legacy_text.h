// Strings of the numbered routines: counted strings, file specifications and
// the conversions between them and the callers' C strings and fixed-length
// character variables.
//
// Rules (one place for all routines):
//   zq input   The C string is copied whole, with its terminator, into the
//              routine's Counted<N>; a string longer than N is refused before
//              any work (assign() gives false: the routine returns that
//              argument's position code, or its failure value).
//   zq output  The count is clamped to 0..N, then the characters and a
//              terminator are copied: the caller's buffer holds N + 1.
//   zy input   Trailing blanks and NULs are dropped and the rest cut at the
//              routine's maximum (the host's F2C_cmsg_convert_char_to_cmsg).
//   zy output  Exactly the hidden length is written: the text, cut or
//              padded with blanks (F2C_cmsg_convert_cmsg_to_char).
//   hidden lengths below 0 count as 0, above 32767 as 32767.
//   C string to host text: a length below 1 means the C string's length;
//   either way the copy stops at the terminator.
//
//   zy::Counted<30> view;
//   view.assign_fixed(name, name_len);        // zy input, at most 30
//   zy0640(view.cmsg(), ...);                  // the host's counted form
//   view.copy_to_fixed(out, out_len);          // zy output
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "host/legacy/f2c.h"
#include "zy_legacy.h"

struct TEXT_s;

namespace zy {

// A counted string of at most N characters: a 32-bit count, the characters,
// and a spare byte for the terminator that C-string copies write.
template <int N>
struct Counted {
    static_assert(N > 0, "a counted string holds at least one character");
    static constexpr int capacity = N;
    int32_t count = 0;
    char text[N + 1] = {};

    // The host's form: the count, with the characters right behind it.
    int32_t* cmsg() { return &count; }
    const int32_t* cmsg() const { return &count; }
    // The count clamped to the capacity: what any copy takes.
    int length() const { return std::clamp<int>(count, 0, N); }
    std::string_view view() const { return {text, static_cast<size_t>(length())}; }

    // zq input.  False, with nothing copied, for a null or over-long string.
    bool assign(const char* s) {
        if (!s) return false;
        size_t n = strnlen(s, static_cast<size_t>(N) + 1);
        if (n > static_cast<size_t>(N)) return false;
        std::memcpy(text, s, n + 1);
        count = static_cast<int32_t>(n);
        return true;
    }
    // zy input, at most `maximum` characters (never more than N).
    void assign_fixed(const char* s, zy_hidden_len_t hidden, int maximum = N) {
        int limit = std::clamp(maximum, 0, N);
        F2C_cmsg_convert_char_to_cmsg(s, &limit, cmsg(), hidden);
    }
    // zq output: the caller's buffer holds N + 1.
    void copy_to_c(char* out) const {
        int n = length();
        std::memcpy(out, text, static_cast<size_t>(n));
        out[n] = '\0';
    }
    // zy output: exactly the hidden length.
    void copy_to_fixed(char* out, zy_hidden_len_t hidden) const {
        Counted<N> clamped = *this;
        clamped.count = length();
        F2C_cmsg_convert_cmsg_to_char(clamped.cmsg(), out, hidden);
    }
};

// A file specification from a counted string (cut at the record's 260).
template <int N>
FSPEC to_fspec(const Counted<N>& c) {
    FSPEC f{};
    f.count = std::min(c.length(), FSPEC_max_chars);
    std::memcpy(f.text, c.text, static_cast<size_t>(f.count));
    return f;
}
template <int N>
void from_fspec(const FSPEC& f, Counted<N>* c) {
    c->count = std::clamp<int32_t>(f.count, 0, std::min(N, FSPEC_max_chars));
    std::memcpy(c->text, f.text, static_cast<size_t>(c->count));
    c->text[c->count] = '\0';
}

// Fills a fixed-length output with blanks over its hidden length.
inline void blank_fixed(char* out, zy_hidden_len_t hidden) {
    if (out) std::memset(out, ' ', static_cast<size_t>(F2C_clamp_length(hidden)));
}

// The length of a fixed-length text without trailing blanks and NULs.
inline int trimmed_length(const char* s, zy_hidden_len_t hidden) {
    int n = F2C_i_len(s, hidden);
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
    return n;
}

// The characters of a C string that a host text takes: `length` of them (a
// length below 1: the whole string), never past the terminator.
inline size_t legacy_text_length(const char* s, int length) {
    if (!s) return 0;
    return length < 1 ? std::strlen(s) : strnlen(s, static_cast<size_t>(length));
}
// A host text of those characters; the caller frees it with TEXT_free.
TEXT_s* legacy_text(const char* s, int length);

}  // namespace zy
