/* Plotting: plot jobs (their options and banners), printing to printers
 * (folders here: docs/host/plot.md), saving and converting plot files, the
 * colour and width tables of plots (the session's, the defaults, those
 * kept with a drawing sheet, and their definition files), printer groups,
 * the plot layout and the comparison of plot files.
 *
 * The tables are the metafile records of zy_cgm.h.  A sheet is a drawing's
 * tag; a sheet's tables are saved with its part and undone like any change
 * of it.  The "has" inquiries write a one-byte boolean.  Codes of the
 * plotting range (1130000) have their texts through ZY_get_fail_message.
 */
#ifndef ZY_PLOT_H
#define ZY_PLOT_H

#include <stdbool.h>

#include "zy_cgm.h"
#include "zy_types.h"

ZY_BEGIN_C

/* Rotation of a plot on its paper (counter-clockwise). */
typedef enum ZY_PLOT_rotation_e {
    ZY_PLOT_ROTATION_0 = 0,
    ZY_PLOT_ROTATION_90 = 1,
    ZY_PLOT_ROTATION_180 = 2,
    ZY_PLOT_ROTATION_270 = 3
} ZY_PLOT_rotation_t;

/* A plot job's options: the colour and width modes of the metafile
 * options (their reason unused), the scale of the sheet on the paper
 * (above 0), the rotation and the chord tolerance (sheet millimetres,
 * above 0: how far a plotted arc may stray from a curve's points). */
typedef struct ZY_PLOT_job_options_s {
    ZY_CGM_export_options_t colors_widths;
    double scale;
    ZY_PLOT_rotation_t rotation;
    double chord_tolerance;
} ZY_PLOT_job_options_t, *ZY_PLOT_job_options_p_t;

/* A job's banner: whether it is printed (a line of text under the sheet)
 * and its message. */
typedef struct ZY_PLOT_banner_options_s {
    bool show_banner;
    char* message;
} ZY_PLOT_banner_options_t, *ZY_PLOT_banner_options_p_t;

typedef enum ZY_PLOT_format_e {
    ZY_PLOT_FORMAT_CGM = 1,
    ZY_PLOT_FORMAT_QVHPGL = 2,
    ZY_PLOT_FORMAT_PDF = 3,
    ZY_PLOT_FORMAT_SVG = 4
} ZY_PLOT_format_t;

typedef enum ZY_PLOT_units_e { ZY_PLOT_MILLIMETERS = 1, ZY_PLOT_INCHES = 2 } ZY_PLOT_units_t;

/* x minimum, x maximum, y minimum, y maximum. */
typedef struct ZY_PLOT_extents_s {
    double x_min, x_max, y_min, y_max;
} ZY_PLOT_extents_t, *ZY_PLOT_extents_p_t;

/* A printer group: its definitions, profiles and spool folders and its
 * description. */
typedef struct ZY_PLOT_printer_group_s {
    char config_1[257];
    char config_2[257];
    char config_3[257];
    char config_4[1000];
} ZY_PLOT_printer_group_t, *ZY_PLOT_printer_group_p_t;

/* --- Jobs ---------------------------------------------------------------- */
int ZY_PLOT_ask_default_job_options(ZY_PLOT_job_options_p_t options);
int ZY_PLOT_ask_session_job_options(ZY_PLOT_job_options_p_t options);
/* 1130013 (a mode, a value not finite), 1130014 (rotation), 1130015 (scale
 * not above 0), 1130020 (chord tolerance not above 0): the session's
 * options stay. */
int ZY_PLOT_set_session_job_options(ZY_PLOT_job_options_p_t options);
/* *job_name: the sheet's name ("plot" for NULL_TAG), the caller's
 * (ZY_free).  1105042 when the sheet's part is not displayed. */
int ZY_PLOT_ask_default_job_name(zy_tag_t sheet, char** job_name);
/* banner->message becomes a string of the caller's (ZY_free). */
int ZY_PLOT_ask_default_banner_options(ZY_PLOT_banner_options_p_t banner);
int ZY_PLOT_ask_session_banner_options(ZY_PLOT_banner_options_p_t banner);
/* A message of more than 1000 bytes: 1130012. */
int ZY_PLOT_set_session_banner_options(ZY_PLOT_banner_options_p_t banner);
/* Prints a sheet (NULL_TAG: the current drawing): `copies` files into the
 * printer group's spool folder, each created new as "<job>-<n>.<ext>" with
 * the job name made a safe leaf.  Options null: the session's; banner
 * null: the session's banner, else this job's (the session's banner mode
 * is back as it was after the call, whatever it returns); printer and
 * profile null: the defaults.  1130010 for an unknown printer or profile,
 * 1130013 for copies outside 1 to 99, 1130018 when a spool file cannot be
 * made. */
int ZY_PLOT_print(zy_tag_t sheet, ZY_PLOT_job_options_p_t options, const char* job_name,
                  ZY_PLOT_banner_options_p_t banner, const char* printer, const char* profile, int copies);
/* Prints an existing file as it is. */
int ZY_PLOT_print_file(const char* filename, const char* printer, const char* profile, int copies);
/* Saves a sheet's plot as a metafile (1105049 for a name that cannot be
 * one's, also before initialisation). */
int ZY_PLOT_save_cgm(zy_tag_t sheet, ZY_PLOT_job_options_p_t options, const char* job_name,
                     ZY_PLOT_banner_options_p_t banner, const char* cgm_name);
/* Converts a metafile or a qvhpgl file to a format: a PDF of one page per
 * picture, an SVG of the first, a metafile, qvhpgl.  A metafile holding
 * graphical elements the reader does not read is converted without them
 * and the warning 1130029 returned (the host log names them). */
int ZY_PLOT_convert_file(const char* input, ZY_PLOT_format_t format, const char* output);

/* --- Printers and the layout ------------------------------------------------ */
/* Arrays and strings the caller's (ZY_free_string_array, ZY_free). */
int ZY_PLOT_ask_printer_names(int* count, char*** names);
int ZY_PLOT_ask_profile_names(const char* printer, int* count, char*** names);
int ZY_PLOT_ask_default_printer_and_profile(char** printer, char** profile);
/* *groups (when asked for and the count is not 0) the caller's (ZY_free). */
int ZY_PLOT_ask_printer_groups(int* count, ZY_PLOT_printer_group_p_t* groups);
/* The definitions, profiles and spool folders (absolute, at most 256
 * bytes; null profiles or spool: the definitions folder).  A missing folder
 * gives 1130007, a spool this process cannot write 1130018, a folder name
 * that is not absolute or too long its position's code. */
int ZY_PLOT_set_printer_group(const char* definitions, const char* profiles, const char* spool);
int ZY_PLOT_add_job_to_plot_layout(zy_tag_t sheet, ZY_PLOT_job_options_p_t options, const char* job_name,
                                   ZY_PLOT_units_t units, double position[2], ZY_PLOT_rotation_t rotation,
                                   double scale, ZY_PLOT_extents_p_t extents);
int ZY_PLOT_ask_plot_layout_extents(ZY_PLOT_units_t units, ZY_PLOT_extents_p_t extents);
int ZY_PLOT_save_cgm_for_plot_layout(const char* job_name, ZY_PLOT_banner_options_p_t banner, const char* cgm_name);
/* 1130028 for an empty layout. */
int ZY_PLOT_print_plot_layout(const char* job_name, ZY_PLOT_banner_options_p_t banner, const char* printer,
                              const char* profile, int copies);
int ZY_PLOT_clear_plot_layout(void);

/* --- Colours and widths ------------------------------------------------------ */
int ZY_PLOT_ask_default_custom_colors(ZY_CGM_custom_colors_p_t colors);
int ZY_PLOT_ask_session_custom_colors(ZY_CGM_custom_colors_p_t colors);
/* 1130013 for a component outside 0 to 1 or not finite: the session's
 * colours stay. */
int ZY_PLOT_set_session_custom_colors(ZY_CGM_custom_colors_p_t colors);
int ZY_PLOT_has_drawing_sheet_colors(zy_tag_t sheet, bool* has_colors);
/* 1130022 when the sheet has none (the record is not written). */
int ZY_PLOT_ask_drawing_sheet_colors(zy_tag_t sheet, ZY_CGM_custom_colors_p_t colors);
int ZY_PLOT_set_drawing_sheet_colors(zy_tag_t sheet, ZY_CGM_custom_colors_p_t colors);
int ZY_PLOT_delete_drawing_sheet_colors(zy_tag_t sheet);
/* A colour definition file (docs/host/plot.md gives its text): 1130026 for
 * a file that cannot be read or is refused, the record then untouched. */
int ZY_PLOT_read_custom_colors_from_cdf(const char* cdf_name, ZY_CGM_custom_colors_p_t colors);
/* 1130027 when the file cannot be written. */
int ZY_PLOT_write_custom_colors_to_cdf(const char* cdf_name, ZY_CGM_custom_colors_p_t colors);

int ZY_PLOT_ask_default_custom_widths(ZY_CGM_custom_widths_p_t widths);
int ZY_PLOT_ask_session_custom_widths(ZY_CGM_custom_widths_p_t widths);
/* 1130013 for units other than 1 or 2, or a width not above 0, above
 * 25.4 mm or not finite: the session's widths stay. */
int ZY_PLOT_set_session_custom_widths(ZY_CGM_custom_widths_p_t widths);
int ZY_PLOT_has_drawing_sheet_widths(zy_tag_t sheet, bool* has_widths);
/* 1130023 when the sheet has none (the record then holds the defaults). */
int ZY_PLOT_ask_drawing_sheet_widths(zy_tag_t sheet, ZY_CGM_custom_widths_p_t widths);
/* Stored without the range checks of the session's set (a width that is
 * not finite is refused all the same: 1130013). */
int ZY_PLOT_set_drawing_sheet_widths(zy_tag_t sheet, ZY_CGM_custom_widths_p_t widths);
int ZY_PLOT_delete_drawing_sheet_widths(zy_tag_t sheet);
/* A width definition file: 1130024 for a file that cannot be read or is
 * refused, the record then untouched. */
int ZY_PLOT_read_custom_widths_from_wdf(const char* wdf_name, ZY_CGM_custom_widths_p_t widths);
/* 1130025 when the file cannot be written. */
int ZY_PLOT_write_custom_widths_to_wdf(const char* wdf_name, ZY_CGM_custom_widths_p_t widths);
/* Converts the widths in place: units 2 to inches, any other value to
 * millimetres (25.4 mm an inch). */
int ZY_PLOT_convert_custom_widths(int units, ZY_CGM_custom_widths_p_t widths);

/* The comparison of two qvhpgl plot files (docs/host/plot.md gives the
 * format).  Options: pens, line types and widths need not match; labels
 * are left out.  Statuses: */
typedef struct PLOT_qvhpgl_cmp_options_s {
    bool ignore_pens;
    bool ignore_labels;
} PLOT_qvhpgl_cmp_options_t;
typedef int PLOT_diff_cmp_status_t;
#define PLOT_CMP_IDENTICAL 0        /* every element matched at distance 0 */
#define PLOT_CMP_WITHIN_TOLERANCE 1 /* every element matched within the tolerance */
#define PLOT_CMP_DIFFERENT 2        /* an element of either file matched none */

/* Compares two files (options null: the defaults, all false) and writes a
 * report to the file `report` names (null or empty: none).  1130007 for a
 * file that does not exist, 1130019 for one that cannot be read or is no
 * qvhpgl text, 1130018 when the report cannot be written. */
int ZY_PLOT_compare_qvhpgl_files(const char* first, const char* second, PLOT_qvhpgl_cmp_options_t* options,
                                 char* report, PLOT_diff_cmp_status_t* status);
/* The tolerance and the small tolerance of later comparisons, in `units`
 * (1 millimetres, 2 inches; else 1130013): above 0 and finite, else
 * 1130020.  Elements smaller than the small tolerance are left out. */
int ZY_PLOT_set_qvhpgl_tol(double tolerance, int units);
int ZY_PLOT_set_qvhpgl_small_tol(double tolerance, int units);

ZY_END_C

#endif /* ZY_PLOT_H */
