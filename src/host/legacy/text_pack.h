// The host's packed text: the buffers of 32-bit words that its older
// drafting routines take text in, and the current dimension state words
// that the tolerance path of the packing sets.
//
// A packed buffer is a run of records, one per line:
//
//   word 0        the line's length L in bytes, its end mark included
//   words 1..w    the line's UTF-8 bytes and its end mark, four to a word in
//                 memory order, the rest of the last word zero
//                 (w = tc029(record) = (L + 3) / 4)
//
// so the next record starts 1 + (L + 3) / 4 words further on, and a reader
// that copies L bytes and sets byte L - 1 to a terminator gets the line
// back whole.  k262a ends a line that another follows (end mark '\n'),
// k262b the last line (end mark '\0').
//
// Every writer takes the capacity of the buffer in words and writes nothing
// past it: a text that does not fit gives TEXT_PACK_ERR_too_long and
// leaves the buffer and its count unwritten.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int TEXT_PACK_ERR_too_long = 1175034;  // "There are too many characters in the text."
constexpr char TEXT_PACK_mark_more = '\n';
constexpr char TEXT_PACK_mark_last = '\0';
// The legacy callers' buffers (words after the count word).
constexpr int TEXT_PACK_text_words = 66;
constexpr int TEXT_PACK_line_words = 300;

// Ends the record that starts at `record` (its length word holds the
// number of bytes already written behind it): writes the end mark behind
// them and counts it in the length word.  A record of negative length
// counts as empty.
void k262a(int32_t* record);
void k262b(int32_t* record);
// Words of the record's text (length word not counted): 0 for a length
// below 1.
int tc029(const int32_t* record);
// Words a line of `bytes` bytes takes as a record, length word included.
int TEXT_PACK_record_words(int bytes);

// Converts the scratch records of `num_lines` lines (each in a slot of
// `slot_words` words, in record form) into `words` starting at 1-based
// position 1; `*next` gets the position behind the last record.  Returns 0
// or TEXT_PACK_ERR_too_long (nothing written) when they exceed `capacity`.
int zw556b(const int32_t* scratch, int num_lines, int slot_words, int32_t* words, int capacity, int* next);

// The three words of the host's current dimension state that the tolerance
// path sets (25, 4, 17).  0 at load; they stay as set.
int* DIM_ask_state_words();

// Packs host-text lines (UTF-8) into `words` of `capacity` words and
// writes the number of words used to `num_words`.  No lines: 0 words.
// `mode` 1 takes the tolerance path when the first line ends with "<+>" or
// with "<+>" and a five-character code ("<&90>").  Returns 0 or
// TEXT_PACK_ERR_too_long (nothing written, `num_words` 0).
int TEXT_PACK_lines(int mode, const std::vector<std::string>& lines, int capacity, int* num_words, int32_t* words);

// Reads a packed buffer of `count` words back into lines (for the host's
// own checks and its readers).  A length word of 0 or less gives an empty
// line; a record running past `count` ends the reading.
std::vector<std::string> TEXT_PACK_unpack(const int32_t* words, int count);

// The dimension text settings of the part's drafting settings: the text
// setting s (1 to 4: 3 and 4 use the dimension's own text, 2 and 4 its
// appended lines) and the appended-text arrangement a (5: the first
// appended line apart from the others).  Distributes the text and lines
// over three outputs, each a count word followed by its buffer of
// `text_capacity` (the text) or `line_capacity` (the two line outputs)
// words.  The text is cut to 132 bytes on a character boundary.  An output
// the settings do not select is left as it was.  Returns 0 or
// TEXT_PACK_ERR_too_long; on failure no output is written.
int DIM_split_text(int setting, int arrangement, const std::string& text, const std::vector<std::string>& lines,
                   int32_t* text_words, int text_capacity, int32_t* line_words, int32_t* more_line_words,
                   int line_capacity);
