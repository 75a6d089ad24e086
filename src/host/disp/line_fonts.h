// The session's line-font definitions: the system table `lfdcom` (fonts 1
// to 7: a name of at most 30 characters and the pattern of dashes, gaps and
// dots an object of that font is drawn with) and the definition file it was
// last loaded from.  An object keeps only the number of its font (its
// display attributes, disp.h); the names and patterns are the session's.
//
// At load, and after the shipped default is made current, the table holds
// the host's built-in definitions and no file name.  A definition file
// (format below) replaces the whole table.  Files are found only in the
// drafting-data folders (ZYHOST_DRAFTING_DIRS, else the folder shipped with
// the host; annot.h), by a relative name of at most 255 characters.
//
// Definition file format (text, at most 64 KiB, lines of at most 255
// bytes; blank lines and lines starting with '#' are skipped):
//
//     LINEFONTS 1
//     FONT 1 SOLID
//     DASH 1
//     FONT 2 DASHED
//     DASH 3
//     GAP 1.5
//     ...
//     END
//
// The first line that is not skipped is "LINEFONTS 1" (the format's
// version).  "FONT n NAME" opens font n (1 to 7), each once; the name is
// the rest of the line with the blanks around it dropped: 1 to 30 bytes,
// printable ASCII, unique within the file (compared exactly).  Then 1 to
// 16 segments, one a line: "DASH length", "GAP length" (a decimal number
// above 0), "DOT" (a dot, length 0).  "END" closes the file, after which
// only skipped lines may follow.  Every font 1 to 7 is defined.  Anything
// else makes the file malformed, and a malformed file changes nothing.
#pragma once
#include <string>

#include "host/om/om.h"

constexpr int LFD_font_count = 7;
constexpr int LFD_name_max = 30;
constexpr int LFD_max_segments = 16;
constexpr int LFD_file_name_max = 255;
constexpr long LFD_file_max_bytes = 64 * 1024;
// The customer default that names the installation's definition file.
constexpr const char* LFD_customer_default = "Drafting_LineFontDefinitionFile";

// Segment kinds of a pattern.
constexpr int LFD_dash = 1;
constexpr int LFD_gap = 2;
constexpr int LFD_dot = 3;
constexpr int LFD_symbol = 4;  // drafting symbols only; no definition file makes one

struct LFD_segment_s {
    int type;
    double length;  // part units; 0 for a dot
};

// The system table, read directly by the numbered font routines.  Slot 0 is
// unused: slot n holds font n.
struct lfdcom_s {
    struct font_s {
        char name[LFD_name_max + 2];  // name_length characters; no terminator is promised
        int name_length;
        int segment_count;
        LFD_segment_s segments[LFD_max_segments];
    };
    font_s fonts[LFD_font_count + 1];
    // The current definition file, as it was named when loaded (0 or less:
    // none, the built-in definitions).
    int file_length;
    char file[LFD_file_name_max + 1];
};
extern lfdcom_s lfdcom;

// Loads a definition file into the table: 0 loaded, 1 unreadable or
// malformed (or a mode other than 1), 2 not found in the drafting-data
// folders.  `name` is a counted string (32-bit count, then characters).
// With a work part, the whole display is regenerated with the new
// definitions (DSS_REGEN_regenerate_display, every view).
int LFD_load_font_definition_file(int mode, const int* name, bool work_part_exists);
// The installation's definition file (the customer default) when it names
// one that loads, otherwise the built-in definitions.  0, or 1 when the
// customer default names a file that does not load (the built-in
// definitions are then current).
int LFD_make_cust_dflt_line_font_def_current(bool work_part_exists);
// The built-in definitions, with no file name.
void LFD_make_qv_dflt_line_font_def_current(bool work_part_exists);
// The older forms without the flag: it is whether there is a work part.
int LFD_make_cust_dflt_line_font_def_current();
void LFD_make_qv_dflt_line_font_def_current();
// The older loader: *mode 1 as above, its result in *result.
void lfd002(const int* mode, const int* name, int* result);

// The line font of an object (1 to 7 for a displayable object).
int es0012(const tag_t* object);
// Sets the object's line font (noted for undo; the part is modified).
void ES_write_font(tag_t object, int font);
// 1 when the first `count` characters of `a` equal the first `b_length`
// characters of `b` (same length, exact comparison), else 0.
int xlcmp(const char* a, const int* count, const char* b, const int* b_length);
// Copies `count` characters from source + from to destination + to.
void movch(const int* count, const char* source, const int* from, char* destination, const int* to);
