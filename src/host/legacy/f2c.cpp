// Fixed-length text, counted strings and packed text.
#include "host/legacy/f2c.h"

#include <algorithm>
#include <cstring>

namespace {
char* chars_of(int32_t* cmsg) { return reinterpret_cast<char*>(cmsg + 1); }
const char* chars_of(const int32_t* cmsg) { return reinterpret_cast<const char*>(cmsg + 1); }
}  // namespace

int F2C_clamp_length(int hidden_length) { return std::clamp(hidden_length, 0, F2C_max_hidden_length); }

int F2C_i_len(const char* text, int hidden_length) { return text ? F2C_clamp_length(hidden_length) : 0; }

void F2C_cmsg_convert_char_to_cmsg(const char* text, const int* maximum, int32_t* cmsg, int hidden_length) {
    if (!cmsg) return;
    int limit = maximum ? std::max(*maximum, 0) : 0;
    int n = F2C_i_len(text, hidden_length);
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
    n = std::min(n, limit);
    if (n > 0) std::memcpy(chars_of(cmsg), text, static_cast<size_t>(n));
    chars_of(cmsg)[n] = '\0';
    *cmsg = n;
}

void F2C_cmsg_convert_cmsg_to_char(const int32_t* cmsg, char* text, int hidden_length) {
    int length = F2C_i_len(text, hidden_length);
    if (length == 0) return;
    int n = cmsg ? std::clamp(*cmsg, 0, length) : 0;
    if (n > 0) std::memcpy(text, chars_of(cmsg), static_cast<size_t>(n));
    std::memset(text + n, ' ', static_cast<size_t>(length - n));
}

void F2C_cmsg_convert_char_to_int(const char* text, const int* capacity, int32_t* packed, int hidden_length) {
    if (!packed || !capacity || *capacity < 1) return;
    int n = std::min(F2C_i_len(text, hidden_length), *capacity);
    if (n > 0) std::memcpy(packed, text, static_cast<size_t>(n));
}

void F2C_cmsg_convert_int_to_char(const int32_t* packed, const int* count, char* text, int hidden_length) {
    int length = F2C_i_len(text, hidden_length);
    if (length == 0) return;
    int n = packed && count ? std::clamp(*count, 0, length) : 0;
    if (n > 0) std::memcpy(text, packed, static_cast<size_t>(n));
    std::memset(text + n, ' ', static_cast<size_t>(length - n));
}

void movch(int32_t* packed, const int* position, const char* character) {
    if (!packed || !position || !character || *position < 1) return;
    reinterpret_cast<char*>(packed)[*position - 1] = *character;
}

void F2C_s_copy(char* target, const char* source, int target_length, int source_length) {
    int length = F2C_i_len(target, target_length);
    if (length == 0) return;
    int n = std::min(F2C_i_len(source, source_length), length);
    if (n > 0) std::memmove(target, source, static_cast<size_t>(n));
    std::memset(target + n, ' ', static_cast<size_t>(length - n));
}

void F2C_s_cat(char* target, const char* const* pieces, const int* lengths, const int* count, int target_length) {
    int length = F2C_i_len(target, target_length);
    if (length == 0) return;
    int at = 0;
    for (int i = 0; pieces && lengths && count && i < *count && at < length; ++i) {
        int n = std::min(F2C_i_len(pieces[i], lengths[i]), length - at);
        if (n > 0) std::memcpy(target + at, pieces[i], static_cast<size_t>(n));
        at += n;
    }
    std::memset(target + at, ' ', static_cast<size_t>(length - at));
}
