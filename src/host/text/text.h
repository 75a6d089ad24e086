// Host text service: the host's text object, conversion between the host's
// own encoding (UTF-8) and the code set of the current locale, the code-set
// inquiry, and the legacy fixed-length string form.
//
// A TEXT_s always holds valid UTF-8.  Texts come from the host allocator;
// every function that takes a text checks that it is a live text and raises
// ERROR_bad_argument_code otherwise.
#pragma once

struct TEXT_s;

// Host codes of the text service.
constexpr int TEXT_ERR_invalid_locale_string = 3540001;  // input not valid in the locale's code set
constexpr int TEXT_ERR_not_representable = 3540002;      // text has a character the locale cannot hold
constexpr int TEXT_ERR_invalid_utf8 = 3540003;           // input is not valid UTF-8
constexpr int TEXT_ERR_no_converter = 3540004;           // no converter for the locale's code set
constexpr int TEXT_ERR_cannot_open_translation = 3540005;
constexpr int TEXT_ERR_bad_translation_file = 3540006;
constexpr int TEXT_ERR_too_long_for_legacy = 3540007;

// The host's code-set enumeration.  The values are part of the interface
// (ZY_ask_codeset passes them through).
enum TEXT_cs_codeset_t {
    TEXT_cs_other = 0,
    TEXT_cs_ascii = 1,
    TEXT_cs_utf8 = 2,
    TEXT_cs_iso8859_1 = 3,
    TEXT_cs_iso8859_2 = 4,
    TEXT_cs_iso8859_5 = 5,
    TEXT_cs_iso8859_7 = 6,
    TEXT_cs_iso8859_15 = 7,
    TEXT_cs_cp1252 = 8,
    TEXT_cs_shift_jis = 9,
    TEXT_cs_euc_jp = 10,
    TEXT_cs_gbk = 11,
    TEXT_cs_gb18030 = 12,
    TEXT_cs_big5 = 13,
    TEXT_cs_euc_kr = 14,
    TEXT_cs_koi8_r = 15
};

// A new text from a string in the locale's code set (null: empty text).
TEXT_s* TEXT_init_string(const char* locale_string);
// A new text from a string in the host's own encoding, taken unchanged
// (null: empty text).  Malformed UTF-8 raises TEXT_ERR_invalid_utf8.
TEXT_s* TEXT_create_string(const char* utf8);
// The text in the locale's code set, at most max_size bytes before the
// terminator (negative: no limit), cut on a character boundary.  The copy is
// the caller's; free it with TEXT_free_locale_string (or SM_free).
char* TEXT_to_locale_sized(const TEXT_s* text, int max_size);
void TEXT_free_locale_string(char* locale_string);
// Bytes of the text in the host's encoding, without a terminator.
int TEXT_strlen(const TEXT_s* text);
// Copies the text and its terminator into dst (TEXT_strlen + 1 bytes).
char* TEXT_strcpy(char* dst, const TEXT_s* text);
// A new text holding the text cut to at most max_size bytes on a character
// boundary (max_size below 1: empty).
TEXT_s* TEXT_truncate(const TEXT_s* text, int max_size);
// The text's UTF-8 bytes; valid while the text lives.
const char* TEXT_ask_utf8(const TEXT_s* text);
// Frees a text; null is accepted.  C linkage: user programs free the texts
// the interface hands them with it.
extern "C" void TEXT_free(TEXT_s* text);

// The code set of the current locale.
TEXT_cs_codeset_t TEXT_cs_get_codeset();
// Name of the current locale's code set as the converter knows it.
const char* TEXT_cs_ask_codeset_name();

// Converts n texts into the legacy fixed-length string form: per text
// DRF_QVSTRING_WORDS 32-bit words, the byte length in the first word, then
// DRF_QVSTRING_CHARS bytes of UTF-8 padded with blanks.  Returns 0, or a host
// code (nothing written) when an argument is bad or a text is too long.
constexpr int DRF_QVSTRING_CHARS = 132;
constexpr int DRF_QVSTRING_WORDS = 1 + DRF_QVSTRING_CHARS / 4;
int DRF_textpt_to_qvstring(TEXT_s* const* texts, int* legacy, int n);

// Native-language support: translations of strings through translation
// files.  nat000 initialises it with the product's prefix; nat110 gives the
// translation of a string, or the string itself when there is none (the
// result is valid until the next load).  NLM_load_translation_file returns 0
// or a host code; a file with any bad line loads nothing.
int nat000(const char* prefix);
const char* nat110(const char* string);
int NLM_load_translation_file(const char* file);
const char* NLM_ask_prefix();

// Helpers on UTF-8 shared by the host.
namespace TEXT {
// Length of the longest prefix of s[0..n) that is at most max bytes and ends
// on a character boundary (s is valid UTF-8).
int utf8_cut(const char* s, int n, int max);
bool utf8_valid(const char* s, int n);
// The host's readers of numbers in outside files take decimals only: an
// optional sign, digits with an optional point (or a point and digits), an
// optional exponent, and a finite value; never the hexadecimal form, "inf",
// "nan" or trailing text.  `decimal` reads one at `p` (no white space
// before it) and sets `end` after it; `decimal_word` takes the whole text.
bool decimal(const char* p, const char** end, double* out);
bool decimal_word(const char* text, double* out);
}  // namespace TEXT
