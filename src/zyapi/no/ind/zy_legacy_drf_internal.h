// What the legacy drafting routines share (zy0556.cpp, zw5520.cpp,
// zw5530.cpp, zw5540.cpp, zw5574.cpp, zw5818.cpp): fixed-length lines as
// host lines, the one packer over the host's packed text, the unpacking of
// packed lines, and the door from the legacy dimension writer into the
// host's dimension factories.  None of it is exported.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "zy_legacy.h"

namespace zy {
namespace ldrf {

// Words of the routines' own packed buffers (behind their count word).
constexpr int kMainWords = 66;    // a dimension's main text
constexpr int kLineWords = 300;   // lines of a note, label, symbol or appended text
constexpr int kScratchWords = 991;  // the whole-text path's scratch
constexpr int kLineMax = 132;     // characters of one line
constexpr int kLineSlot = 133;    // a line with its terminator

// Status values of the line checks (zy5540, zy5541, zy5566).
constexpr int kLineTooLong = 4;
constexpr int kTooManyWords = 5;

// Line i of a fixed-length array (each element `hidden` characters) without
// its trailing blanks and NULs, at most `maximum` characters.
std::string fixed_line(const char* lines, int i, zy_hidden_len_t hidden, int maximum);
std::vector<std::string> fixed_lines(const char* lines, int n, zy_hidden_len_t hidden, int maximum);

// The line checks of the creating routines: 0, kLineTooLong for a line of
// more than 132 characters, kTooManyWords when the lines take more than 300
// words, each line counted as (t + bias) / 4 + 1 words (bias 4 for notes and
// edits, 3 for labels).
int check_fixed_lines(const char* lines, int n, zy_hidden_len_t hidden, int bias);

// The one packer: `mode` 1 takes the control-code path (the dimension
// state words 25, 1, 1; a first line ending in "<+>" the whole-text path,
// whose scratch holds at most 991 words: the lines past it are left out).
// Writes `count` and the records to `words` (`capacity` words).  0, or
// 1175034 when they do not fit (nothing written, `count` 0).
int pack(int mode, std::vector<std::string> lines, int capacity, int* count, int32_t* words);

// A count word followed by its packed records, read back into lines.  The
// count is taken at most `capacity`.  Reading stops after a line whose last
// character is 0x03 (the text's end mark of the older routines) when
// `stop_at_end_mark` is set.
std::vector<std::string> unpack(const int32_t* counted, int capacity, bool stop_at_end_mark);

// The dimension door: the host's association records of one or two
// objects, the three packed texts (count word first: the main text, the
// appended text, the rest of the appended text) and the origin, made into a
// dimension of `subtype` by the host's factory for that subtype.  The new
// dimension, or 0 when the factory refused (nothing made).  It is
// redisplayed after the update.  Host failures go on to the caller.
tag_t write_dimension(int subtype, const ANN_ASSOC_object_s* object1, const ANN_ASSOC_object_s* object2,
                      const int32_t* text1, const int32_t* text2, const int32_t* text3, const double origin[3]);

// The drawing rule of the dimension writers: with a drawing current, the
// object lies on it; true without one.
bool on_current_drawing(tag_t object);

// An association record of `object` of host type `type` and `modifier`.
ANN_ASSOC_object_s association(tag_t object, int type, int modifier);

}  // namespace ldrf
}  // namespace zy

// The angular and circular dimension writers (zw5818.cpp; every argument
// by address): kind 1 or 2 (subtypes 6, 7) and 1 to 4 (subtypes 8 to 11).
// The result is 0 when nothing was made.
void zy__create_angular_dimension(const int* kind, const zy_tag_t* object1, const int* code1,
                                  const zy_tag_t* object2, const int* code2, const int32_t* text1,
                                  const int32_t* text2, const int32_t* text3, const double origin[3],
                                  zy_tag_t* dimension);
void zy__create_circular_dimension(const int* kind, const zy_tag_t* object, const int32_t* text1,
                                   const int32_t* text2, const int32_t* text3, const double origin[3],
                                   zy_tag_t* dimension);
