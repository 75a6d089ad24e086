/* Text and code-set conversion between C strings and host texts. */
#ifndef ZY_TEXT_H
#define ZY_TEXT_H

#include "zy_types.h"

ZY_BEGIN_C

/* The host's text object; opaque to callers.  A text handed out by the
 * interface is the caller's, to be released with TEXT_free. */
typedef struct TEXT_s TEXT_s;
typedef TEXT_s *TEXT_p_t;

/* Releases a host text; null is accepted. */
void TEXT_free(TEXT_s *text);

/* Sets the process-wide text mode: 1 takes and gives C strings in the host's
 * own encoding (UTF-8) unchanged; any other value converts them to and from
 * the code set of the current locale.  ZY_initialize sets 0.  Always 0. */
int ZY_TEXT_set_text_mode(int mode);

/* Makes a host text of a C string (null: an empty text), as the text mode
 * says.  *text is always set: on failure it is an empty text (or null when
 * even that cannot be made) and the result is the host's code.  The caller
 * frees *text with TEXT_free.  Needs no initialisation. */
int ZY_TEXT_convert_to_textpt(TEXT_s **text, const char *string);

/* Gives a host text back as a new C string, as the text mode says.  size -1
 * gives the whole text; otherwise at most size bytes before the terminator,
 * cut on a character boundary (in mode 1 a size below 1 gives ""; in the
 * other modes any negative size gives the whole text).  A null text gives a
 * null string and 0; on failure *string is null.  The caller frees *string
 * with ZY_free.  Needs no initialisation. */
int ZY_TEXT_convert_to_user(const TEXT_s *text, char **string, int size);

/* Legacy fixed-length strings: per string ZY_TEXT_QVSTRING_WORDS 32-bit
 * words, the byte length in the first, then ZY_TEXT_QVSTRING_CHARS bytes of
 * text padded with blanks. */
#define ZY_TEXT_QVSTRING_CHARS 132
#define ZY_TEXT_QVSTRING_WORDS (1 + ZY_TEXT_QVSTRING_CHARS / 4)

/* Converts n C strings (null entries count as empty) into n legacy strings in
 * the caller's array of n * ZY_TEXT_QVSTRING_WORDS words.  Returns the host's
 * status: 0, or a code with nothing written (a string that does not convert,
 * one longer than ZY_TEXT_QVSTRING_CHARS bytes, bad arguments). */
int ZY_TEXT_cstring_to_qvstring(char *strings[], int *legacy, int n);

/* Loads a translation file into the host's catalogue and returns the host's
 * status.  The file is UTF-8 text of "key = value" lines ('#' starts a
 * comment line; \\ \= \# \n \t and "\ " escape); a file with a bad line
 * loads nothing. */
int ZY_TEXT_load_translation_file(const char *file);

/* Writes the translation of string (the string itself when it has none) into
 * the caller's buffer of size bytes: at most size - 1 bytes and the
 * terminator.  An empty string gives an empty buffer. */
int ZY_TEXT_translate_string(const char *string, int size, char *buffer);

/* The translation of string as a new string, which the caller frees with
 * ZY_free; an empty string gives null. */
int ZY_TEXT_translate_string_2(const char *string, char **result);

/* Code sets ZY_ask_codeset reports: the code set of the current locale. */
#define ZY_CODESET_OTHER       0
#define ZY_CODESET_ASCII       1
#define ZY_CODESET_UTF8        2
#define ZY_CODESET_ISO8859_1   3
#define ZY_CODESET_ISO8859_2   4
#define ZY_CODESET_ISO8859_5   5
#define ZY_CODESET_ISO8859_7   6
#define ZY_CODESET_ISO8859_15  7
#define ZY_CODESET_CP1252      8
#define ZY_CODESET_SHIFT_JIS   9
#define ZY_CODESET_EUC_JP     10
#define ZY_CODESET_GBK        11
#define ZY_CODESET_GB18030    12
#define ZY_CODESET_BIG5       13
#define ZY_CODESET_EUC_KR     14
#define ZY_CODESET_KOI8_R     15
int ZY_ask_codeset(int *codeset);

/* Initialises the host's native-language support. */
int ZY_TEXT_init_native_lang_support(void);

ZY_END_C

#endif
