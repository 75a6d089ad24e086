// The host's fixed-length text services: conversions between the text of a
// fixed-length (Fortran-style) character variable, the host's counted
// strings and its packed text, and the file-specification record.
//
// Fixed-length text: the address of the first character and a hidden length
// (the variable's declared length); blank-padded, no terminator.  Hidden
// lengths are taken as 16-bit counts: below 0 counts as 0, above 32767 as
// 32767.
//
// Counted string ("cmsg"): a signed 32-bit character count followed by the
// characters, no terminator; the services take the address of the count and
// find the characters right behind it.
//
// Packed text: the characters of one line four to a 32-bit word, in memory
// order (character 1 is the first byte of the first word).
#pragma once
#include <cstdint>

// The host's file-specification record.
struct FSPEC {
    int32_t count;
    char text[260];
};
constexpr int FSPEC_max_chars = 260;

constexpr int F2C_max_hidden_length = 32767;

// A hidden length as the services count it.
int F2C_clamp_length(int hidden_length);

// Fixed-length input to a counted string of at most `*maximum` characters:
// trailing blanks and NUL characters are dropped and the rest is cut at the
// maximum (a maximum below 0 counts as 0).  A NUL is written behind the
// characters, so the counted area must hold `*maximum` + 1 characters.
void F2C_cmsg_convert_char_to_cmsg(const char* text, const int* maximum, int32_t* cmsg, int hidden_length);
// Counted string to a fixed-length output: exactly `hidden_length`
// characters are written, the text (its count taken between 0 and the
// hidden length) and blanks behind it.
void F2C_cmsg_convert_cmsg_to_char(const int32_t* cmsg, char* text, int hidden_length);
// Fixed-length input to packed text: at most `*capacity` characters (none
// for a capacity below 1); nothing of `packed` beyond them is written.
void F2C_cmsg_convert_char_to_int(const char* text, const int* capacity, int32_t* packed, int hidden_length);
// Packed text of `*count` characters to a fixed-length output (blank-padded
// or cut to the hidden length).
void F2C_cmsg_convert_int_to_char(const int32_t* packed, const int* count, char* text, int hidden_length);
// Writes the character `*character` at position `*position` (from 1) of a
// packed text; positions below 1 are ignored.
void movch(int32_t* packed, const int* position, const char* character);

// Fixed-length copy: `source` (its hidden length) into `target` (its hidden
// length), cut or blank-padded.
void F2C_s_copy(char* target, const char* source, int target_length, int source_length);
// Fixed-length concatenation of `*count` pieces with their lengths into
// `target`, cut at its hidden length or blank-padded behind the pieces.
void F2C_s_cat(char* target, const char* const* pieces, const int* lengths, const int* count, int target_length);
// The declared length of a fixed-length text (the clamped hidden length).
int F2C_i_len(const char* text, int hidden_length);
