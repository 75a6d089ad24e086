/* Numbered routines of the listing device and the file manager.
 *
 * zq4400 sends the host's listing output to the listing window (device 0)
 * or to a file (4; 8 keeps the window in use as well), or closes the
 * listing file (9).  The current listing file is always closed first.  2
 * for any other device, for a file name longer than 260 characters
 * (nothing changes) or when the host refuses; a negative value is the file
 * layer's code (a file device without a name: -4).
 *
 * zq4409 gives the current device (0, 4, 8 or 9; -1 for any other) and,
 * for 4 and 8, the listing file's name into `filespec` (room for
 * ZY_LISTING_FILESPEC_SIZE bytes; empty for the others); `reserved` is set
 * to 0.
 *
 * zq4622 hands a file name (at most 132 characters, else -37) to the
 * host's file manager, which works out its full specification and checks
 * that it can be read: 0, or the file layer's negative code.  Before
 * ZY_initialize it starts the host's basic services and the file manager
 * itself (it never gives 1105000).
 *
 * zq4400 and zq4409 give 1105000 before ZY_initialize.
 *
 * Symbol-font files and user-defined symbols (fixed-length binding: every
 * argument by address, one hidden length per character argument behind the
 * last; no initialisation test; the status in the last explicit argument,
 * or a host failure's code there):
 *
 * zy5180 option 1 gives the current symbol-font file's name (blanks when
 * none is set); 2 makes the caller's name current (at most
 * ZY_LEGACY_SBF_FILE_MAX characters), 3 the name the customer default
 * gives, 4 gives the current name and then makes "qv_default.sbf" current.
 * Status 0; 1 an option outside 1 to 4 (nothing touched); -1 a file that
 * cannot be used (the current file kept).
 *
 * zy5181 draws a symbol of the current file again from drawing objects:
 * values are the scale (1.0 when negative), a first point and a second
 * point; the point with the smaller x comes first and the other takes its
 * y.  At most ZY_LEGACY_SYMBOL_OBJECTS_MAX objects are taken, in order.
 * Status 0; 1 a name longer than ZY_LEGACY_SYMBOL_NAME_MAX characters or
 * not a symbol name; 2 the file has no symbol of that name; 3 no objects,
 * or one that is not a live curve; 4 the points coincide once aligned; 5
 * no current file, or one that cannot be read.  The file is unchanged
 * unless 0.
 *
 * zy5182 places a symbol of the current file at a point object: values
 * are the angle in degrees and two size values (both 0: the session's
 * size settings; else both above 0); flags[0] 1 mirrors, flags[1] 1 flips.
 * The symbol follows its point.  Status 0 (with the new symbol); 1 bad
 * name; 2 not in the file; 3 the point names no live point; 4 no current
 * file, or one that cannot be used.
 *
 * zy5183 adds a symbol of the current file to a drafting object (type 25
 * or 26) at a point object's place, with two size values.  Status 0; 1 bad
 * name; 2 not in the file; 3 no live drafting object; 4 the point names no
 * live point of the object's part; 5 no current file, or one that cannot
 * be used; 6 the object takes no symbol (no line or arc of its own, or
 * full).
 *
 * Null arguments give 1105004 and following (the argument's position).
 *
 * Metafiles (CGM), traced:
 *
 * ZY_STD_set_cgm_size_mode sets the size rule of zq6410's metafiles for
 * the process (none until the first call; back to none when the host
 * resets): mode 1 scales the picture by values[0], mode 2 fits it into
 * values[0] x values[1] millimetres.  1105000; 1105012 no part; 1105004 a
 * mode neither 1 nor 2; 1105005 null values, or a value that is not finite
 * or not above 0.  The rule is unchanged unless 0.
 *
 * zq6410 writes the metafile of a drawing named by `drawing` (at most 30
 * characters) or, for an empty name, of what the display shows: the drawing
 * shown, else the current layout's views.  Colour 1 draws the display's
 * colours, 0 black on white, any other value the session's custom colours;
 * widths 1 draws every line thin, any other value the session's custom
 * widths.  The file is written whole.  0; 1105049 an invalid file name
 * (also before ZY_initialize); 641041 a part whose content may not be
 * exported; 1105000; 1105012; 1105004 a null drawing name, one of 31
 * characters or more, or one that names no drawing; else the failure's code
 * (logged).  At the previous level the file name is not checked first and
 * any colour other than 1 draws black on white.  At the earliest level
 * zq6410 takes a fifth argument (the width values; see docs/host/cgm.md).
 *
 * zq6411 reads a metafile (a readable regular file named ".cgm") into the
 * work part: its lines, arcs and texts, all or nothing.  0; a negative
 * file-layer code with its text in `message` (-1 a file of another type);
 * 1105000; else the failure's code.  After an import that made what it
 * read but found graphical elements it does not read, `message` names them
 * ("elements not read: POLYMARKER x5, ...") and the result is 0.  `message`
 * holds ZY_LEGACY_CGM_MESSAGE_SIZE bytes: the longest text of the file
 * layer and its terminator (the copy stops there). */
#ifndef ZY_LEGACY_MISC_H
#define ZY_LEGACY_MISC_H

#include "zy_legacy.h"
#include "zy_types.h"

ZY_BEGIN_C

#define ZY_LISTING_FILESPEC_SIZE 261
#define ZY_FILE_MANAGER_NAME_MAX 132
#define ZY_LEGACY_SBF_FILE_MAX 256
#define ZY_LEGACY_SYMBOL_NAME_MAX 8
#define ZY_LEGACY_SYMBOL_OBJECTS_MAX 512
#define ZY_LEGACY_CGM_DRAWING_NAME_MAX 30
#define ZY_LEGACY_CGM_MESSAGE_SIZE 133

int zq4400(int device, const char *filename);
int zq4409(char filespec[ZY_LISTING_FILESPEC_SIZE], int *reserved);
int zq4622(const char *filename);

int ZY_STD_set_cgm_size_mode(int mode, const double *values);
int zq6410(const char *drawing, const char *file, int colour, int widths);
int zq6411(const char *file, char message[ZY_LEGACY_CGM_MESSAGE_SIZE]);

void zy5180(const int *option, char *file_name, int *status, zy_hidden_len_t file_name_len);
void zy5181(const char *symbol_name, const double values[7], const int *num_objects, const zy_tag_t objects[],
            int *status, zy_hidden_len_t symbol_name_len);
void zy5182(const char *symbol_name, const zy_tag_t *point, const double values[3], const int flags[2],
            zy_tag_t *symbol, int *status, zy_hidden_len_t symbol_name_len);
void zy5183(const char *symbol_name, const zy_tag_t *symbol, const zy_tag_t *point, const double sizes[2],
            int *status, zy_hidden_len_t symbol_name_len);

ZY_END_C

#endif
