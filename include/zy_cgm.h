/* Graphics metafiles (binary CGM) of drawings: the export's default and
 * session settings (custom colours, custom widths, export options), the
 * export of one drawing or of every drawing of the displayed part, the
 * import of a metafile's pictures as lines, arcs and notes, and callbacks
 * that the export calls.
 *
 * A metafile holds one picture per drawing sheet, named by the sheet, in
 * sheet millimetres (docs/host/cgm.md gives the elements written and read).
 * Every record is the caller's; the library keeps no pointer to one.
 */
#ifndef ZY_CGM_H
#define ZY_CGM_H

#include "zy_types.h"

ZY_BEGIN_C

/* Custom colours: 217 RGB triples, each component 0 to 1; entry 0 is the
 * background (the paper), 1 to 216 the display's colours. */
typedef struct ZY_CGM_custom_colors_s {
    double rgb[217][3];
} ZY_CGM_custom_colors_t, *ZY_CGM_custom_colors_p_t;

/* Custom widths: their units (ZY_CGM_WIDTH_MM or ZY_CGM_WIDTH_INCH) and the
 * width that line widths 0 (thin), 1 (normal) and 2 (thick) plot with,
 * above 0 and at most 25.4 mm. */
#define ZY_CGM_WIDTH_MM 1
#define ZY_CGM_WIDTH_INCH 2
typedef struct ZY_CGM_custom_widths_s {
    int units;
    double widths[3];
} ZY_CGM_custom_widths_t, *ZY_CGM_custom_widths_p_t;

/* Why a metafile is written. */
typedef enum ZY_CGM_export_reason_e {
    ZY_CGM_EXPORT_REASON_FILE = 1, /* a file the user asked for */
    ZY_CGM_EXPORT_REASON_PLOT = 2  /* a plot */
} ZY_CGM_export_reason_t;

/* Colour modes: 1 the display's colours, 2 the custom colours, 3 black on
 * white.  Width modes: 1 the standard widths (0.13, 0.25, 0.5 mm), 2 the
 * custom widths, 3 every line thin. */
typedef struct ZY_CGM_export_options_s {
    ZY_CGM_export_reason_t reason;
    int color_mode;
    int width_mode;
} ZY_CGM_export_options_t, *ZY_CGM_export_options_p_t;

/* Import options: the picture (0 every picture, n the n-th), the drawing
 * whose sheet the objects are placed on (NULL_TAG: the work part's XY
 * plane) and the scale from sheet millimetres (above 0). */
typedef struct ZY_CGM_import_options_s {
    int picture;
    zy_tag_t sheet;
    double scale;
} ZY_CGM_import_options_t, *ZY_CGM_import_options_p_t;

/* The export's callbacks: before an export (the file's name and the number
 * of pictures it will hold), for each picture (its drawing and name), and
 * after it (the file's name and the export's status, 0 or its code).  The
 * strings are valid during the call only. */
typedef void (*ZY_CGM_begin_export_fn_t)(const char* file_name, int num_pictures);
typedef void (*ZY_CGM_picture_fn_t)(zy_tag_t drawing, const char* picture_name);
typedef void (*ZY_CGM_end_export_fn_t)(const char* file_name, int status);

int ZY_CGM_ask_default_custom_colors(ZY_CGM_custom_colors_p_t colors);
int ZY_CGM_ask_session_custom_colors(ZY_CGM_custom_colors_p_t colors);
/* Refused (1130013: a component outside 0 to 1 or not finite): the
 * session's colours stay as they were. */
int ZY_CGM_set_session_custom_colors(ZY_CGM_custom_colors_p_t colors);
int ZY_CGM_ask_default_custom_widths(ZY_CGM_custom_widths_p_t widths);
int ZY_CGM_ask_session_custom_widths(ZY_CGM_custom_widths_p_t widths);
int ZY_CGM_set_session_custom_widths(ZY_CGM_custom_widths_p_t widths);
int ZY_CGM_ask_default_export_options(ZY_CGM_export_options_p_t options);
int ZY_CGM_ask_session_export_options(ZY_CGM_export_options_p_t options);
int ZY_CGM_set_session_export_options(ZY_CGM_export_options_p_t options);
/* Writes the metafile of a drawing (NULL_TAG: every drawing of the
 * displayed part) to `filename`, replacing a file there.  Options null:
 * the session's.  1105049 for a name that cannot be a metafile's; 1130004
 * for a tag that is no drawing; 1105042 when its part is not displayed;
 * 641041 when that part's content may not be exported. */
int ZY_CGM_export_cgm(zy_tag_t object, ZY_CGM_export_options_p_t options, const char* filename);
int ZY_CGM_init_import_options(ZY_CGM_import_options_p_t options);
/* Makes the lines, arcs and notes of the file's pictures in the work part:
 * all of them, or on a failure none.  When the file also holds graphical
 * elements the reader does not read (docs/host/cgm.md lists what it reads),
 * or pictures (cell arrays, which make no object), what it read is made and
 * the warning 1130029 returned; the host log names the elements not made
 * and their counts. */
int ZY_CGM_import_cgm(const char* filename, ZY_CGM_import_options_p_t options);
int ZY_CGM_register_callbacks(ZY_CGM_begin_export_fn_t begin, ZY_CGM_picture_fn_t picture,
                              ZY_CGM_end_export_fn_t end);
int ZY_CGM_unregister_callbacks(ZY_CGM_begin_export_fn_t begin, ZY_CGM_picture_fn_t picture,
                                ZY_CGM_end_export_fn_t end);

ZY_END_C

#endif /* ZY_CGM_H */
