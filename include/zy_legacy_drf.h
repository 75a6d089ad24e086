/* Numbered routines of drafting: text packing, drafting preferences,
 * dimensions, notes, labels, symbols, crosshatching, drafting text and the
 * objects an annotation is attached to.
 *
 * Call styles (zy_legacy.h): zqNNNN routines take C strings and inputs by
 * value; zyNNNN routines take every argument by address and each character
 * argument as a fixed-length variable whose declared length follows, by
 * value, behind the last explicit argument (an array of lines passes one:
 * the length of an element).  The earliest level exports the zy routines
 * as zyNNNN_, except zy0553 and zy0556, which keep their names.  No routine
 * here lets a host failure reach its caller: a routine without a status
 * logs it and leaves its outputs as the start of the call set them (tags
 * 0).  A null address a routine needs: nothing is done.
 *
 * Packed text.  A buffer of 32-bit words, one record per line: a word with
 * the line's length in bytes (its end mark included), then the line's bytes
 * four to a word.  A dimension's packed text is a count word followed by
 * its records.
 *
 * zy0556 packs `num_lines` fixed-length lines (trailing blanks dropped, at
 * most 133 characters each) into `packed` and gives the words used (-1 for
 * fewer than one line).  Mode 1 processes control codes: a first line
 * that ends in "<+>" (or in "<+>" and a five-character code) is packed as
 * a whole text, of at most ZY_LEGACY_DRF_SCRATCH_WORDS words of lines.
 * `packed` holds 35 words a line.
 * zy0553 splits a dimension's text by the work part's dimension text
 * settings: the main text (setting 3 or 4) into `main_packed`
 * (ZY_LEGACY_DRF_MAIN_WORDS + 1 words), the appended lines (setting 2 or 4)
 * into `appended_packed` and, with the appended-text position 5, the first
 * line there and the rest into `more_packed` (ZY_LEGACY_DRF_LINE_WORDS + 1
 * words each).  The three count words are cleared first; a text that does
 * not fit is left out (count 0).
 *
 * Drafting preferences (ZY_DRF_ask_preferences and its neighbours,
 * zy_drf_prefs.h: 100 integers, 70 reals, two texts of at most 27
 * characters).  zy5520 and zy5521 read and set the part's, zq5550 and
 * zy5550 read an annotation's; zy5521 and zy5551 take at most 6 characters
 * of each text.  zq5551 and zy5551 set an annotation's: text 1 is passed
 * only when integer 17 is 3, text 2 only when integer 18 is 3 (else null
 * texts), each cut to 6 characters and ended by the character 0x03; status
 * 1 written (the annotation is redisplayed), 2 refused (not a drafting
 * object or dimension), another value a check's code.  zq5551 refuses a
 * text of more than ZY_LEGACY_DRF_PREF_TEXT_MAX characters with the
 * argument's position code (1105007, 1105008), nothing written.
 * zy5523 and zy5524 read and set six on/off settings (1 on, 2 off; any
 * value but 1 sets off) and an angle in degrees of the session's drafting
 * settings.  zy5506 reads nine values of an annotation's parameters.
 * zy5522 redisplays a drafting object or dimension (status 0), 1 for any
 * other object.
 *
 * Dimensions (zq5530 to zq5534, zy5530 to zy5534), on the current drawing
 * or in the model without one: linear of kind 1 to 4 (horizontal,
 * vertical, parallel, cylindrical), perpendicular, angular of kind 1 or 2
 * (minor, major), circular of kind 1 to 4 (arc length, radius, diameter,
 * hole) and concentric circles.  Associations of a linear dimension: type
 * 1 an end (parameter 1 the start, else the end), 2 an arc's centre, 3 a
 * point of an arc (the parameter a percentage, clamped to 0..100).  The
 * dimension is measured by the host and follows its objects at every
 * update.  The main text is at most 132 characters; the appended lines are
 * fixed-length (zy) or lines of 133 characters (zq).  The result is 0 when
 * an object is not on the current drawing or not fit for the kind, for a
 * kind or association type out of range, or for type 2 or 3 on an object
 * that is not an arc.
 *
 * Notes, labels, symbols.  zy5540, zy5541 and zy5543 take lines of at most
 * 132 characters and ZY_LEGACY_DRF_LINE_WORDS packed words in all; a text
 * that breaks the rule makes nothing.  A line ending in the character 0x03
 * ends the text.  zy5542 takes ID-symbol type 1 to 11 and texts of at most
 * 20 characters (empty: none).  zy5543 takes frame 1 to 3 (frame 3 with a
 * corner 1 to 4) and attach 1 to 3; otherwise it does nothing (its output
 * untouched).  zy5505 makes a note from a line array of its own form
 * (each line a length word and one character a word, a length of 0 or
 * less ends the text; at most 50 lines, 650 words) with the given font (0
 * the part's; else font - 1), size, the other reals and the integer setting
 * as the note's own text settings.  zy5546 and zy5547 make crosshatching
 * (zy_drf_hatch.h).  zy5563 writes its lines as a text block
 * (ZY_DRF__zy5563_body).
 *
 * Text.  zq5566 and zy5566 replace the text of an annotation: status 0
 * done; 3 no object; 4 a line of more than 132 characters; 5 more than
 * ZY_LEGACY_DRF_LINE_WORDS packed words (zy5566); 1 not an annotation or a
 * text the annotation refuses.  The annotation is laid out again at the
 * update.  zq5574 and ZY_DRF_ask_text_data read text segment `segment` of
 * an annotation named by `record[0]` (segment 1 the main text, 2 and on the
 * appended lines, numbered from 1): 0; 1105004 for a segment below 1;
 * 1105005 for a null record; 1105000 before ZY_initialize.  `value` gets
 * the segment's kind (1 main, 2 appended), `length` the text's length.
 * zq5574's `text` holds ZY_LEGACY_DRF_SEGMENT_TEXT_SIZE bytes (the copy
 * stops there); ZY_DRF_ask_text_data (current level only) gives a copy to
 * be released with ZY_free, or NULL.
 *
 * Attachments.  zy5554 counts the objects an annotation of type 25 or 26 is
 * attached to (0 for any other object); zy5555 gives the index-th of them
 * (from 1; 0 past the last).  zy5575 gives the corners of an annotation's
 * text box (status 0), status 1 for an object of another type.
 *
 * zq5595 and zq5596 forward to ZY_STD_import_icad_geometry and
 * ZY_STD_export_icad_geometry; a negative result's text goes to
 * `message` (ZY_LEGACY_DRF_MESSAGE_SIZE bytes). */
#ifndef ZY_LEGACY_DRF_H
#define ZY_LEGACY_DRF_H

#include "zy_legacy.h"
#include "zy_types.h"

ZY_BEGIN_C

#define ZY_LEGACY_DRF_MAIN_WORDS 66
#define ZY_LEGACY_DRF_LINE_WORDS 300
#define ZY_LEGACY_DRF_SCRATCH_WORDS 991
#define ZY_LEGACY_DRF_LINE_SIZE 133
#define ZY_LEGACY_DRF_PREF_TEXT_MAX 251
#define ZY_LEGACY_DRF_SEGMENT_TEXT_SIZE 1024
#define ZY_LEGACY_DRF_MESSAGE_SIZE 133

void zy0556(const int *mode, const int *num_lines, const char *lines, int *num_words, int *packed,
            zy_hidden_len_t lines_len);
void zy0553(const char *main_text, const int *num_appended, const char *appended, int *main_packed,
            int *appended_packed, int *more_packed, zy_hidden_len_t main_len, zy_hidden_len_t appended_len);

void zy5520(int int_prefs[100], double real_prefs[70], char *text1, char *text2, zy_hidden_len_t text1_len,
            zy_hidden_len_t text2_len);
void zy5521(int int_prefs[100], double real_prefs[70], const char *text1, const char *text2,
            zy_hidden_len_t text1_len, zy_hidden_len_t text2_len);
void zq5550(zy_tag_t object, int int_prefs[100], double real_prefs[70], char text1[28], char text2[28]);
void zy5550(const zy_tag_t *object, int int_prefs[100], double real_prefs[70], char *text1, char *text2,
            zy_hidden_len_t text1_len, zy_hidden_len_t text2_len);
int zq5551(zy_tag_t object, int int_prefs[100], double real_prefs[70], const char *text1, const char *text2);
void zy5551(const zy_tag_t *object, int int_prefs[100], double real_prefs[70], const char *text1,
            const char *text2, int *status, zy_hidden_len_t text1_len, zy_hidden_len_t text2_len);
void zy5523(int flags[6], double *angle);
void zy5524(const int flags[6], const double *angle);
void zy5506(const zy_tag_t *object, int *int1, int *int2, double *real1, double *real2, double *real3, int *int3,
            double *real4, double *real5, double *real6);
void zy5522(const zy_tag_t *object, int *status);

void zq5530(int kind, zy_tag_t object1, int assoc_type1, int assoc_parm1, zy_tag_t object2, int assoc_type2,
            int assoc_parm2, const char *main_text, int num_appended, char appended[][133], double origin[3],
            zy_tag_t *dimension);
void zq5531(zy_tag_t object1, zy_tag_t object2, int value1, int value2, const char *main_text, int num_appended,
            char appended[][133], double origin[3], zy_tag_t *dimension);
void zq5532(int kind, zy_tag_t object1, int end1, zy_tag_t object2, int end2, const char *main_text,
            int num_appended, char appended[][133], double origin[3], zy_tag_t *dimension);
void zq5533(int kind, zy_tag_t object, const char *main_text, int num_appended, char appended[][133],
            double origin[3], zy_tag_t *dimension);
void zq5534(zy_tag_t object1, zy_tag_t object2, const char *main_text, int num_appended, char appended[][133],
            double origin[3], zy_tag_t *dimension);
void zy5530(const int *kind, const zy_tag_t *object1, const int *assoc_type1, const int *assoc_parm1,
            const zy_tag_t *object2, const int *assoc_type2, const int *assoc_parm2, const char *main_text,
            const int *num_appended, const char *appended, const double origin[3], zy_tag_t *dimension,
            zy_hidden_len_t main_len, zy_hidden_len_t appended_len);
void zy5531(const zy_tag_t *object1, const zy_tag_t *object2, const int *value1, const int *value2,
            const char *main_text, const int *num_appended, const char *appended, const double origin[3],
            zy_tag_t *dimension, zy_hidden_len_t main_len, zy_hidden_len_t appended_len);
void zy5532(const int *kind, const zy_tag_t *object1, const int *end1, const zy_tag_t *object2, const int *end2,
            const char *main_text, const int *num_appended, const char *appended, const double origin[3],
            zy_tag_t *dimension, zy_hidden_len_t main_len, zy_hidden_len_t appended_len);
void zy5533(const int *kind, const zy_tag_t *object, const char *main_text, const int *num_appended,
            const char *appended, const double origin[3], zy_tag_t *dimension, zy_hidden_len_t main_len,
            zy_hidden_len_t appended_len);
void zy5534(const zy_tag_t *object1, const zy_tag_t *object2, const char *main_text, const int *num_appended,
            const char *appended, const double origin[3], zy_tag_t *dimension, zy_hidden_len_t main_len,
            zy_hidden_len_t appended_len);

void zy5505(const int lines[], const int *font, const double *size, const double *second, const double origin[2],
            const int *setting, const double *third, const double *fourth, const double *fifth, zy_tag_t *note);
void zy5540(const int *num_lines, const char *lines, const double origin[3], zy_tag_t *note,
            zy_hidden_len_t lines_len);
void zy5541(const int *num_lines, const char *lines, const double origin[3], const int *attach,
            const zy_tag_t *object, const double point[2], zy_tag_t *label, zy_hidden_len_t lines_len);
void zy5542(const int *type, const char *text1, const char *text2, const double origin[3], const int *leader,
            const int *attach, const zy_tag_t *object, const double point[2], zy_tag_t *symbol,
            zy_hidden_len_t text1_len, zy_hidden_len_t text2_len);
void zy5543(const int *num_lines, const char *lines, const double origin[3], const int *frame, const int *attach,
            const zy_tag_t *object, const double point[2], const int *extra, zy_tag_t *symbol,
            zy_hidden_len_t lines_len);
void zy5546(int *num_boundaries, int counts[], zy_tag_t objects[], zy_tag_t *crosshatch, int *status);
void zy5563(const int *num_lines, const char *lines, double origin[2], zy_hidden_len_t lines_len);
int zq5566(zy_tag_t object, int selector, int num_lines, char lines[][133]);
void zy5566(const zy_tag_t *object, const int *selector, const int *num_lines, const char *lines, int *status,
            zy_hidden_len_t lines_len);
int zq5574(int segment, const int *record, char text[ZY_LEGACY_DRF_SEGMENT_TEXT_SIZE], int *value, int *length);
int ZY_DRF_ask_text_data(int segment, const int *record, char **text, int *value, int *length);
void zy5554(const zy_tag_t *annotation, int *count);
void zy5555(const zy_tag_t *annotation, const int *index, zy_tag_t *object);
void zy5575(const zy_tag_t *annotation, double corner1[2], double corner2[2], int *status);
int zq5595(int count, zy_tag_t *objects, char *file_name, char message[ZY_LEGACY_DRF_MESSAGE_SIZE]);
int zq5596(int count, zy_tag_t *objects, char *file_name, char message[ZY_LEGACY_DRF_MESSAGE_SIZE]);

ZY_END_C

#endif
