/* Legacy numbered routines over objects: line fonts by name, the part-file
 * reader, and the numbered attribute routines.
 *
 * Call styles (see zy_legacy.h): a zq routine takes C strings, inputs by
 * value, and returns its status; a zy routine takes every argument by
 * address, character arguments as fixed-length text padded with blanks, and
 * one hidden length per character argument behind the explicit arguments,
 * in the order of the character arguments.  The earliest level exports the
 * zy routines as zyNNNN_.  Status 0 is success; 1105000 means the interface
 * is not initialised (zq routines only); any other value is a host code or
 * a small status listed with the routine.
 *
 * Every output buffer's size is given below as a macro; a zq caller's
 * buffer holds at least that many bytes.  None of these routines hands
 * memory to the caller. */
#ifndef ZY_LEGACY_OBJECTS_H
#define ZY_LEGACY_OBJECTS_H

#include "zy_legacy.h"
#include "zy_types.h"

ZY_BEGIN_C

/* ---- Line fonts ---------------------------------------------------------
 * Line fonts 1 to 7 by name, as the session's line-font definitions name
 * them (names of at most 30 characters, compared exactly).  A name that
 * matches no font counts as font 1 in zq502e and zq502n, and changes
 * nothing in zq502m.  zy forms read at most 30 characters of a name (256
 * of a definition file's name) and write over the whole variable. */

/* Room of a font name in a zq output (30 characters, a terminator, spare). */
#define ZY_LEGACY_FONT_NAME_SIZE 33
/* Room of a definition file's name in zq502r (256 characters and a terminator). */
#define ZY_LEGACY_FONT_FILE_SIZE 257

/* The name of the object's line font. */
int zq502a(zy_tag_t object, char name[ZY_LEGACY_FONT_NAME_SIZE]);
void zy502a(const zy_tag_t *object, char *name, zy_hidden_len_t name_len);
/* The object creation defaults with the font by name (an empty name keeps
 * the current font): option 0 resets them to the values, 1 goes back to the
 * defaults before the last change, 2 changes them (-1 keeps a value). */
int zq502e(int option, int color, int layer, int width, const char *name);
void zy502e(const int *option, const int *color, const int *layer, const int *width, const char *name,
            zy_hidden_len_t name_len);
/* Sets the object's line font by name (tag 0: nothing). */
int zq502m(zy_tag_t object, const char *name);
void zy502m(const zy_tag_t *object, const char *name, zy_hidden_len_t name_len);
/* Sets the current object defaults (-1 keeps a value and receives the value
 * in force) with the font by name (empty: keep), then gives back the
 * default font's name. */
int zq502n(int *color, int *layer, int *width, char name[ZY_LEGACY_FONT_NAME_SIZE]);
void zy502n(int *color, int *layer, int *width, char *name, zy_hidden_len_t name_len);
/* The line-font definition file: option 1 gives the current file's name
 * (empty for the built-in definitions), 2 loads the named file from the
 * drafting-data folders, 3 gives the current name and then makes the
 * installation's default definitions current, 4 makes the built-in
 * definitions current (the name untouched). */
#define ZY_LEGACY_FONT_BAD_OPTION  1 /* option outside 1 to 4 */
#define ZY_LEGACY_FONT_NOT_FOUND   2 /* no such file in the drafting-data folders */
#define ZY_LEGACY_FONT_BAD_FILE    3 /* unreadable or malformed: nothing changed */
int zq502r(int option, char name[ZY_LEGACY_FONT_FILE_SIZE]);
void zy502r(const int *option, char *name, int *status, zy_hidden_len_t name_len);

/* ---- The part-file reader ----------------------------------------------
 * Opens one part file without its components and without making it the
 * work part, then walks its header (the part attribute object) and its
 * objects of one type.  State: the opened part, the header, the current
 * object; all reset by an open or a close.  Attributes walked here are the
 * string attributes; *index starts at 0, each call gives the next one
 * (index + 1), and after the last one the index comes back 0 with empty
 * title and value.  Outputs are cut at a whole character. */

#define ZY_READER_NAME_SIZE  250 /* object names: 249 bytes and a terminator */
#define ZY_READER_TITLE_SIZE 51  /* attribute titles: 50 bytes and a terminator */
#define ZY_READER_VALUE_SIZE 133 /* attribute values: 132 bytes and a terminator */
/* The fixed-length forms' counted names and values hold 136 characters. */
#define ZY_READER_FIXED_MAX  136

/* Opens the part file: 0, or the status of the open (the first failed
 * file's status when it opened with failures).  The component load option
 * is restored whatever happens. */
int zq5090(const char *file_name);
void zy5090(const char *file_name, const int *reserved, int *status, zy_hidden_len_t file_name_len);
/* Closes the opened part. */
void zy5091(int *status);
/* The header's name. */
int zq5092(char name[ZY_READER_NAME_SIZE]);
void zy5092(char *name, int *status, zy_hidden_len_t name_len);
/* The header's next string attribute. */
int zq5093(int *index, char title[ZY_READER_TITLE_SIZE], char value[ZY_READER_VALUE_SIZE]);
/* Earlier levels only: the fixed-length form of zq5093. */
void zy5093(int *index, char *title, char *value, int *status, zy_hidden_len_t title_len,
            zy_hidden_len_t value_len);
/* The next object of the type: *found 0 starts the walk again; *found
 * comes back 1 with a current object, 0 after the last one. */
void zy5094(int *found, const int *type, int *status);
/* The current object's name (empty when there is none). */
int zq5095(char name[ZY_READER_NAME_SIZE]);
void zy5095(char *name, int *status, zy_hidden_len_t name_len);
/* The current object's next string attribute. */
int zq5096(int *index, char title[ZY_READER_TITLE_SIZE], char value[ZY_READER_VALUE_SIZE]);
void zy5096(int *index, char *title, char *value, int *status, zy_hidden_len_t title_len,
            zy_hidden_len_t value_len);

/* ---- Attributes ---------------------------------------------------------
 * An object's attributes of one legacy type, numbered from 1 in the order
 * they were made (an array attribute's elements are attributes titled
 * "TITLE[index]").  A missing attribute is not an error: the title comes
 * back empty (or its length 0) and the value untouched.  Titles are cut to
 * 50 bytes and string values to 132, at a whole character. */

#define ZY_LEGACY_ATTR_INTEGER 0
#define ZY_LEGACY_ATTR_REAL    1
#define ZY_LEGACY_ATTR_DATE    2 /* two integers */
#define ZY_LEGACY_ATTR_NULL    3 /* a title only */
#define ZY_LEGACY_ATTR_STRING  4

#define ZY_LEGACY_ATTR_TITLE_SIZE 51  /* 50 bytes and a terminator */
#define ZY_LEGACY_ATTR_VALUE_SIZE 133 /* 132 bytes and a terminator */

/* Removes the attribute (of any type) of that title: `length` characters
 * of it (below 1: all), cut to 50.  No such attribute: nothing, 0. */
int zq5102(zy_tag_t object, const char *title, int length);
/* The title (value) of string attribute `index` and its length; none:
 * length 0 and the buffer untouched. */
int zq5104(zy_tag_t object, int index, char title[ZY_LEGACY_ATTR_TITLE_SIZE], int *title_length);
int zq5105(zy_tag_t object, int index, char value[ZY_LEGACY_ATTR_VALUE_SIZE], int *value_length);
/* Title and value of integer (real) attribute `index`; none: an empty
 * title and the value untouched. */
int zq5114(zy_tag_t object, int index, char title[ZY_LEGACY_ATTR_TITLE_SIZE], int *value);
int zq5118(zy_tag_t object, int index, char title[ZY_LEGACY_ATTR_TITLE_SIZE], double *value);
/* Title of null attribute `index` (none: empty). */
int zq5122(zy_tag_t object, int index, char title[ZY_LEGACY_ATTR_TITLE_SIZE]);
/* Title and two integers of date attribute `index` (none: an empty title;
 * the value is still asked for and left untouched). */
int zq5126(zy_tag_t object, int index, char title[ZY_LEGACY_ATTR_TITLE_SIZE], int value[2]);
/* Earlier levels only: the number of the attribute of that title among the
 * object's attributes of one type (string, integer, real, null, date), 0
 * when there is none.  zq5109 takes `length` characters of the title
 * (below 1: all) cut to 50; the others the whole title. */
int zq5109(zy_tag_t object, const char *title, int length);
int zq5113(zy_tag_t object, const char *title);
int zq5117(zy_tag_t object, const char *title);
int zq5121(zy_tag_t object, const char *title);
int zq5125(zy_tag_t object, const char *title);

ZY_END_C

#endif
