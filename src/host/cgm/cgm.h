// The host's graphics metafiles: binary CGM (ISO/IEC 8632-3) written and
// read by the host itself, one picture per drawing sheet, named by the
// sheet, in sheet millimetres.  docs/host/cgm.md gives the element subset.
//
// Writer.  A metafile is BEGIN METAFILE (its name), the descriptor
// (METAFILE VERSION, METAFILE DESCRIPTION, VDC TYPE real, METAFILE ELEMENT
// LIST, REAL PRECISION floating 64-bit, CHARACTER SET LIST and CHARACTER
// CODING ANNOUNCER: ISO 8859-1 where every text fits, else UTF-8; METAFILE
// DEFAULTS REPLACEMENT holding VDC REAL PRECISION floating 64-bit), then
// per picture BEGIN PICTURE (the sheet's name), SCALING MODE metric 1.0,
// COLOUR SELECTION MODE direct, LINE and EDGE WIDTH SPECIFICATION MODE
// absolute, VDC EXTENT (0, 0) to (width, height), BACKGROUND COLOUR, BEGIN
// PICTURE BODY, INTERIOR STYLE empty and EDGE VISIBILITY on, the display
// list's items (LINE COLOUR, LINE WIDTH, LINE TYPE where they change;
// POLYLINE, CIRCULAR ARC CENTRE; a whole circle as CIRCLE after EDGE
// COLOUR, EDGE WIDTH and EDGE TYPE equal to the line's; TEXT COLOUR,
// CHARACTER HEIGHT, CHARACTER ORIENTATION, TEXT; a picture as CELL ARRAY,
// direct colour of 8 bits in packed list mode) and END PICTURE; END
// METAFILE last.
//
// Reader.  Every element's length (short and long form, each partition) is
// checked against the bytes that remain before it is read, every parameter
// against its element's length, a string's length against its element;
// counts come from lengths, so nothing is sized beyond the file.  The
// precisions the descriptor may set (integer, real, index, colour, VDC
// integer and real, and the VDC type) are honoured, and SCALING MODE
// metric; texts are handed on as UTF-8 (docs/host/cgm.md); the common
// primitives are read as outlines; elements outside them are skipped by
// their length, the graphical ones named in `skipped` and the host log.  A file is read only when it is a
// regular file of at most CGM_max_file_bytes.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "host/plot/display_list.h"

// Codes of the reader (the plotting range and the file layer's).
constexpr int CGM_ERR_not_found = 1020001;    // the file layer's "not found"
constexpr int CGM_ERR_not_regular = 1020011;  // the file layer's "not readable": no regular file
constexpr int CGM_ERR_bad_file = 1130019;     // "Unable to open plot file!": too large, truncated, malformed
// A warning: what was read was made or drawn, but the file holds graphical
// elements the reader does not read (named in the host log).
constexpr int CGM_WARN_not_read = 1130029;

constexpr size_t CGM_max_file_bytes = size_t(256) << 20;
// What a file may make: its pictures, and its graphical elements (lines,
// arcs, texts) over all of them.
constexpr size_t CGM_max_pictures = 1000;
constexpr size_t CGM_max_items = 500000;
// The cells of the cell arrays (pictures) a file may hold: the reader's
// bound, which the writer keeps to by writing every k-th pixel.
constexpr size_t CGM_max_cells = size_t(16) << 20;

// One picture of a metafile: its name, what it draws, and where its bytes
// (BEGIN PICTURE to END PICTURE, both included) lie in the file.
struct CGM_picture_s {
    PLOT_display_list_s list;  // list.name is the picture's name
    size_t begin = 0, end = 0;
};
struct CGM_metafile_s {
    std::string name;
    std::string bytes;  // the whole file
    size_t descriptor_begin = 0, descriptor_end = 0;  // after BEGIN METAFILE, before the first picture
    std::vector<CGM_picture_s> pictures;
    // The graphical elements not read: their names and counts, in the order
    // first met (also written to the host log).
    std::vector<std::pair<std::string, size_t>> skipped;
};

// The metafile of the pictures (their items' rgb and line_width are used:
// PLOT_apply_tables first).
std::string CGM_encode(const std::string& name, const std::vector<PLOT_display_list_s>& pictures);
// Reads a metafile from bytes; 0 or CGM_ERR_bad_file (`why` says what).
int CGM_decode(std::string bytes, CGM_metafile_s* out, std::string* why);
// Reads a metafile file (bounded: a regular file of at most
// CGM_max_file_bytes); 0 or a code above.
int CGM_read_file(const std::string& path, CGM_metafile_s* out, std::string* why);
// "elements not read: NAME xCOUNT, ..." or "" when every element was read.
std::string CGM_skipped_text(const CGM_metafile_s& metafile);
// Counts `n` more elements named `name` among those not read.
void CGM_note_skipped(CGM_metafile_s* metafile, const std::string& name, size_t n);
// A metafile of picture `i` alone: the file's BEGIN METAFILE, descriptor
// and picture bytes as they are, and END METAFILE.
std::string CGM_picture_file(const CGM_metafile_s& metafile, size_t i);
