// The host's metafile export and import (docs/host/cgm.md): drawings
// written as metafiles through the plot's display list, metafiles read
// back into lines, arcs and notes, the export's callbacks, and the split of
// a metafile into one file per picture.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"
#include "host/plot/plot_settings.h"

// Whether a name may be a metafile's: not null, not empty, at most
// CGM_max_name bytes, no control characters, not ending in '/'.
constexpr size_t CGM_max_name = 4095;
bool CGME_is_filename_valid(const char* name);

// The drawings an export writes: `object` itself when it is a drawing, all
// of the displayed part's for 0 (in the part's order); PLOT_ERR_bad_drawing
// for anything else, 1105042 for 0 without a displayed part.
std::vector<tag_t> CGME_drawings_of(tag_t object);
// Writes the metafile of the drawings (FS_replace_file), one picture per
// drawing named by it, with the options' tables (none: the session's
// options); the callbacks registered run before, per picture and after.
// Raises the file layer's code when the file cannot be written.
void CGME_export_cgm(int reason, tag_t object, const CGM_options_s* options, bool whole, const char* file);

// Writes the metafile of one drawing or, for 0, of what the display shows
// (PLOT_build_current_display_list): one picture, with the options (none:
// the session's, size rule included), the colours and the widths given
// (none: the session's).  The export reason, the two records after the
// widths and the flag are not read.  Raises PLOT_ERR_no_file for a name
// CGME_is_filename_valid refuses, PLOT_ERR_bad_drawing for a tag that is
// no drawing, 1105042 without a displayed part, PLOT_ERR_scale for a size
// rule without a picture, the file layer's code when the file cannot be
// written (FS_replace_file).  The callbacks run as for CGME_export_cgm.
void CGME_create_cgm(int reason, tag_t drawing, const CGM_options_s* options, const CGM_custom_colors_s* colors,
                     const CGME_custom_widths_s* widths, const void* unused1, const void* unused2, bool unused3,
                     const char* file);

// The export's callbacks: one set of three routines, called in
// registration order.  Registering a set twice keeps one; unregistering a
// set that is not registered does nothing.
using CGME_begin_fn = void (*)(const char* file_name, int pictures);
using CGME_picture_fn = void (*)(unsigned drawing, const char* picture_name);
using CGME_end_fn = void (*)(const char* file_name, int status);
struct CGME_callbacks_s {
    CGME_begin_fn begin;
    CGME_picture_fn picture;
    CGME_end_fn end;
};
void CGME_register_callbacks(const CGME_callbacks_s& set);
void CGME_unregister_callbacks(const CGME_callbacks_s& set);

// Import options: the picture (0 every picture, n the n-th), the target
// sheet (0: the work part's XY plane; else a drawing of the work part,
// whose sheet view the objects belong to) and the scale (sheet millimetres
// to the target's units).
struct CGMI_options_s {
    int picture;
    tag_t sheet;
    double scale;
};
void CGMI_init_options(CGMI_options_s* options);
// PLOT_ERR_option for a negative picture or a scale that is not finite,
// PLOT_ERR_scale for a scale not above 0, PLOT_ERR_bad_drawing for a sheet
// that is no drawing of the work part.
void CGMI_validate_options(const CGMI_options_s& options);
// Makes the lines, arcs and notes of the file's pictures in the work part,
// under an invisible mark: all of them or, on any failure, none.  Raises
// the reader's code for a file it refuses, PLOT_ERR_option for a picture
// the file lacks.  Returns the number of objects made.
// A file whose pictures would make more than CGMI_max_objects objects (a
// polyline makes one line a segment) is refused with the reader's code
// before anything is made.  `unread`, when given, is set to the reader's
// list of the graphical elements it did not read (CGM_skipped_text: "" when
// it read them all).
constexpr size_t CGMI_max_objects = 250000;
int CGMI_import(const char* file, const CGMI_options_s* options, std::string* unread = nullptr);

// The import as one interface object: initialise an options record,
// import a file (CGMI_import), validate a record.
struct CGMI_interface_s {
    void (*init_options)(CGMI_options_s* options);
    int (*import)(const char* file, const CGMI_options_s* options, std::string* unread);
    void (*validate_options)(const CGMI_options_s& options);
};
const CGMI_interface_s* CGMI_get_interface();

// The file names of a metafile's pictures (ZY_DRAW_retrieve_drawing_cgm):
// each picture's name made a safe leaf (CGM_safe_leaf), after the
// metafile's base name ("%s-%s"), with the extension of file type 94
// (".cgm"), in a folder of the call's own made new in `dir`
// ("cgm-sheets-XXXXXX", mkdtemp; none for a file without pictures; the
// file layer's code when it cannot be made).  A name a picture before took
// gets "-2", "-3" and so on.  Each file is created new and holds that
// picture alone; a file that cannot be written keeps its name without a
// file (a half-written one is removed).
// The sheet files together repeat the metafile's start, descriptor and end
// once each: a file whose repeats come to more than CGM_max_split_repeat
// bytes is refused with the reader's code before anything is written.
constexpr size_t CGM_max_split_repeat = size_t(16) << 20;
std::vector<std::string> CGM_split_file(const std::string& metafile, const std::string& dir);
// A picture's name as a file name's leaf: letters, digits, '-', '_' and '.'
// kept, every other byte '_'; no leading '.'; at most 64 bytes; an empty
// name "sheet<n>" (n from 1).
std::string CGM_safe_leaf(const std::string& name, int n);
