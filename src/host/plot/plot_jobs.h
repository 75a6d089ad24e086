// Plot jobs, printers and the plot layout of the host session
// (docs/host/plot.md).
//
// No printer exists here: a printer group is three absolute folders (the
// printer definitions, the profiles and the spool) and a description.  A
// printer is a file "<name>.printer" of the definitions folder, a profile a
// file "<name>.profile" of the profiles folder:
//
//     PROFILE 1
//     format pdf|svg|cgm|qvhpgl
//     paper WIDTH HEIGHT        millimetres (optional: the sheet's)
//     color 1|0                 0: black on white
//
// Printing writes the job's plot `copies` times into the spool folder, each
// file created new as "<job>-<n>.<ext>" (the job name made a safe leaf, n
// the first free counter from 1); no program is started.  The session's
// group is the one set last, else the host setting ZYHOST_PLOT_GROUP (three
// absolute folders separated by ':'); without either there are no printers.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"
#include "host/plot/display_list.h"
#include "zy_plot.h"

constexpr int PLOT_ERR_bad_printer = 1130010;
constexpr int PLOT_ERR_rotation = 1130014;
constexpr int PLOT_ERR_empty_layout = 1130028;

// Formats of files (ZY_PLOT_format_e).
constexpr int PLOT_format_cgm = 1;
constexpr int PLOT_format_qvhpgl = 2;
constexpr int PLOT_format_pdf = 3;
constexpr int PLOT_format_svg = 4;

// --- Job options and banners ------------------------------------------------------
void PLOT_ask_default_job_options(ZY_PLOT_job_options_t* options);
void PLOT_ask_current_job_options(ZY_PLOT_job_options_t* options);
void PLOT_set_current_job_options(const ZY_PLOT_job_options_t* options);
// 1130013 (modes, a value not finite), 1130014 (rotation), 1130015 (a scale
// not above 0), 1130020 (a chord tolerance not above 0).
void PLOT_validate_job_options(const ZY_PLOT_job_options_t* options);
// "<sheet>" for a sheet (its drawing's name), "plot" for none: a new host string.
char* PLOT_ask_default_job_name_with_sheet(tag_t sheet);
// Banner message strings are new host strings (SM_free).
char* PLOT_ask_default_banner_message();
bool PLOT_ask_default_banner_mode();
char* PLOT_ask_current_banner_message();
bool PLOT_ask_current_banner_mode();
void PLOT_set_current_banner_message(const char* message);
void PLOT_set_current_banner_mode(bool on);
// Session option 6: the banner mode as an integer (0 or 1).
int PLOT_OPT_ask_int_current_value(int option);
void PLOT_OPT_set_int_current_value(int option, int value);
// A job's banner: whether it shows and its message (owned: SM_free).
struct PLOT_banner_options_s {
    bool show;
    char* message;
};
void PLOT_ask_current_banner_options(PLOT_banner_options_s* banner);

// --- What a job plots ---------------------------------------------------------------
// The display list of a job: the sheet (0: the displayed part's current
// drawing, else its work view as PLOT_build_view_display_list draws it;
// PLOT_ERR_bad_drawing with neither or for a tag that is no drawing) drawn with the options' tables, rotated and scaled about the
// sheet's lower left corner, the banner's text under it when it shows.
PLOT_display_list_s PLOT_job_display_list(tag_t sheet, const ZY_PLOT_job_options_t* options,
                                          const PLOT_banner_options_s* banner);
// The bytes of a display list in a format (PLOT_ERR_option for another).
std::string PLOT_render(const std::vector<PLOT_display_list_s>& pages, int format, const std::string& name);
// Converts a plot file (a metafile, or qvhpgl) to a format, writing
// `output` whole.  Returns the metafile reader's list of the graphical
// elements it did not read (CGM_skipped_text), "" when it read them all.
std::string PLOT_convert_file(const char* input, int format, const char* output);

// --- Printers ------------------------------------------------------------------------
struct PLOT_printer_group_s {
    std::string definitions, profiles, spool, description;
};
// The session's groups (none, or the one group).
std::vector<PLOT_printer_group_s> PLOT_ask_printer_groups();
// 0 when the three are absolute folders that exist (at most 256 bytes
// each) and the spool is writable; else a code: the position code of a
// string too long or not absolute, 1130007 for a missing folder, 1130018
// for a spool this process cannot write.
int SDI_validate_config_dirs(const char* definitions, const char* profiles, const char* spool);
int PLOT_set_printer_group(const char* definitions, const char* profiles, const char* spool);
std::vector<std::string> SDI_printer_names();
std::vector<std::string> SDI_profile_names(const char* printer);
// The format (PLOT_format_*) of a profile of the group; PLOT_ERR_bad_printer
// for a profile it lacks or refuses.
int PLOT_ask_profile_format(const char* profile);
// The spool files' extension of a format, with its dot.
const char* PLOT_format_extension(int format);
// The first printer and profile by name ("" for none).
void SDI_default_printer_and_profile(std::string* printer, std::string* profile);
// Prints: PLOT_ERR_bad_printer for a printer or profile the group lacks,
// PLOT_ERR_option for copies outside 1 to 99, PLOT_ERR_create_file when a
// spool file cannot be made.  Returns the files written.
std::vector<std::string> PLOT_print_pages(const std::vector<PLOT_display_list_s>& pages, const char* job_name,
                                          const char* printer, const char* profile, int copies);
// Prints an existing plot file as it is (`copies` copies into the spool).
std::vector<std::string> PLOT_print_file(const char* file, const char* printer, const char* profile, int copies);

// --- The layout ------------------------------------------------------------------------
struct PLOT_vdc_box_s {
    double corner1[3], corner2[3];
    int units;  // 1 millimetres, 2 inches
};
// The sheet's plot area in millimetres.
PLOT_vdc_box_s PLOT_ask_plot_area(tag_t sheet);
int PLOT_add_to_plot_layout(tag_t sheet, const ZY_PLOT_job_options_t* options, const char* job_name,
                            const PLOT_vdc_box_s& area, int units, const double point[3], int rotation, double scale,
                            PLOT_vdc_box_s* placed);
int PLOT_ask_plot_layout_extents(int units, ZY_PLOT_extents_t* extents);
bool PLOT_layout_ask_has_plots();
void PLOT_layout_clear();
// The layout as one page.
PLOT_display_list_s PLOT_layout_page(const PLOT_banner_options_s* banner);
