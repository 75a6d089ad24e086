// The drafting renderer: draws an arrowhead or lines of text of an
// annotation as primitives handed to a render table, a record of 28 slots
// (routines) and the context they all receive.  A slot left null draws
// nothing and counts as status 0; a slot that returns anything else ends the
// render, whose status it becomes (the renderer then calls no further slot,
// not even the closing one).  docs/host/annot.md ("Rendering") gives the
// order of the calls.
//
// Geometry is in the annotation's plane (x, y; z the plane's depth), as the
// arrow records and text placements give it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/annot/annot_assoc.h"
#include "host/om/om.h"


// A text line as slot 10 receives it: the font (family and style names of
// a font of the part's font table; no font when `has_font` is false), the
// line's start, direction and plane normal, the character height, the
// line's length and the gap between characters, and two flags: whether the
// text is a vertical note and whether it holds the control code "<&60>".
// `text_type` and `block` are the text block being drawn (its host text
// type and its number, from 1).
struct ANN_std_font_render_data_s {
    bool has_font = false;
    std::string family, style;
    double origin[3] = {0, 0, 0};
    double direction[3] = {1, 0, 0};
    double normal[3] = {0, 0, 1};
    double height = 0, length = 0, gap = 0;
    bool vertical = false;
    bool code_60 = false;
    int text_type = 0;
    int block = 0;
};

// The slots in the table's order (numbered from 1 as the comments say).
using ANN_render_ctx_fn = int (*)(void* context);
using ANN_render_map_fn = int (*)(const double point[3], void* context, double out[3], bool* done);
using ANN_render_draw_fn = int (*)(const double from[3], const double to[3], bool pen, void* context,
                                   double out[3], bool* done);
using ANN_render_line_fn = int (*)(const double start[3], const double end[3], void* context);
using ANN_render_arc_fn = int (*)(const double centre[3], double radius, double start, double end, void* context);
using ANN_render_polyline_fn = int (*)(const double* points, uint16_t count, void* context);
using ANN_render_string_fn = int (*)(const char* text, const ANN_std_font_render_data_s* data, void* context);
using ANN_render_symbol_fn = int (*)(const char* name, const double at[3], const void* matrix, void* context);
using ANN_render_cfw_fn = int (*)(const ANN_GBL_cfw_s* cfw, void* context);
using ANN_render_int_fn = int (*)(int value, void* context);
using ANN_render_point_fn = int (*)(const double point[3], void* context);
using ANN_render_fill_fn = int (*)(int kind, int count, const double* points, double depth, const double normal[3],
                                   bool* closed, void* context);
using ANN_render_command_fn = int (*)(int command);

namespace TRX {
struct ANN_render_table {
    tag_t annotation = 0;
    void* context = nullptr;
    ANN_render_ctx_fn begin = nullptr;            // 1: a render starts
    ANN_render_ctx_fn end = nullptr;              // 2: it ends
    ANN_render_map_fn move = nullptr;             // 3: a pen move to a point
    ANN_render_draw_fn draw = nullptr;            // 4: a pen draw on from the point moved to
    ANN_render_line_fn line = nullptr;            // 5: a line (a move then a draw)
    ANN_render_arc_fn arc = nullptr;              // 6: an arc (radius, start and end angles, radians)
    ANN_render_arc_fn circle = nullptr;           // 7: a circle (radius, 0, 2 pi)
    ANN_render_arc_fn disc = nullptr;             // 8: a filled circle (radius, 0, 2 pi)
    ANN_render_polyline_fn polyline = nullptr;    // 9: a polyline (count points of x, y, z)
    ANN_render_string_fn string = nullptr;        // 10: a text line (see ANN_std_font_render_data_s)
    ANN_render_symbol_fn symbol = nullptr;        // 11: a named symbol at a point, with the plane's matrix
    ANN_render_cfw_fn cfw = nullptr;              // 12: colour, font and width of what follows
    ANN_render_int_fn display_value = nullptr;    // 13: the annotation's display value
    ANN_render_int_fn layer = nullptr;            // 14: its layer
    ANN_render_int_fn fill_mode = nullptr;        // 15: 1 fills follow, 0 outlines
    ANN_render_point_fn point = nullptr;          // 16: a point
    ANN_render_ctx_fn flush = nullptr;            // 17: the primitives so far are complete
    ANN_render_fill_fn fill = nullptr;            // 18: a filled polygon (kind 1)
    ANN_render_ctx_fn text_line = nullptr;        // 19-24: further callbacks, never called by this renderer
    ANN_render_ctx_fn draft_data = nullptr;       // 20
    ANN_render_ctx_fn raster_image = nullptr;     // 21
    ANN_render_ctx_fn raster_end = nullptr;       // 22
    ANN_render_ctx_fn point_start = nullptr;      // 23
    ANN_render_ctx_fn point_end = nullptr;        // 24
    ANN_render_command_fn text_command = nullptr; // 25: how text is shown: 2 as text lines (slot 10), else none
    ANN_render_ctx_fn point_2 = nullptr;          // 26-28: further point callbacks, never called
    ANN_render_ctx_fn point_3 = nullptr;          // 27
    ANN_render_ctx_fn point_4 = nullptr;          // 28
};
}  // namespace TRX
constexpr int ANN_render_slot_count = 28;

// The arrow record: type, sequence number, fill, origin (x, y, z in the
// annotation's plane), angle (radians, the direction from the tip along
// which the head lies), length, line width factor, included angle
// (radians), height (a dot's diameter; 0: the length).
struct TC_arrow_data_s {
    int type, sequence, fill;
    double origin[3];
    double angle, length, width_factor, included_angle, height;
};

// The draft data of one render: what it draws for and the annotation's
// drafting commons (the TC_DRAFT_set_* setters).  `rnfil` 2 draws the
// heads of the filled kinds as outlines.
struct TC_DRAFT_data_s {
    tag_t part = 0, annotation = 0;
    int display_value = 0;
    const TRX::ANN_render_table* table = nullptr;
    ANN_GBL_cfw_s cfw{1, 1, 1};
    int btype = 0, dbase[3] = {}, name[3] = {}, cmpfm = 0, rnfil = 0, tjust = 0;
    double frmsz = 0, rndst = 0, idsym = 0, mxfht = 0;
    int symft = 0, scmsk = 0;
    double smang = 0, slen = 0, shgt = 0, sscal = 0, saspec = 0;
};
TC_DRAFT_data_s* TC_display_init_rendering_draft_data(tag_t part, tag_t annotation, int display_value,
                                                       const TRX::ANN_render_table* table);
void TC_DRAFT_free_data(TC_DRAFT_data_s* data);
void TC_DRAFT_set_btype(TC_DRAFT_data_s* d, int v);
void TC_DRAFT_set_dbase(TC_DRAFT_data_s* d, const int v[3]);
void TC_DRAFT_set_name(TC_DRAFT_data_s* d, const int v[3]);
void TC_DRAFT_set_cmpfm(TC_DRAFT_data_s* d, int v);
void TC_DRAFT_set_rnfil(TC_DRAFT_data_s* d, int v);
void TC_DRAFT_set_tjust(TC_DRAFT_data_s* d, int v);
void TC_DRAFT_set_frmsz(TC_DRAFT_data_s* d, double v);
void TC_DRAFT_set_rndst(TC_DRAFT_data_s* d, double v);
void TC_DRAFT_set_idsym(TC_DRAFT_data_s* d, double v);
void TC_DRAFT_set_mxfht(TC_DRAFT_data_s* d, double v);
void TC_DRAFT_set_symft(TC_DRAFT_data_s* d, int v);
void TC_DRAFT_set_scmsk(TC_DRAFT_data_s* d, int v);
void TC_DRAFT_set_smang(TC_DRAFT_data_s* d, double v);
void TC_DRAFT_set_slen(TC_DRAFT_data_s* d, double v);
void TC_DRAFT_set_shgt(TC_DRAFT_data_s* d, double v);
void TC_DRAFT_set_sscal(TC_DRAFT_data_s* d, double v);
void TC_DRAFT_set_saspec(TC_DRAFT_data_s* d, double v);

// The display value of an annotation (its layer); 61 for another tag.
int ANN_ask_display_value(tag_t annotation);
// The font table of the part that holds `object` (0 for none).
tag_t QVFONT_ask_fte_of_object(tag_t object);
// Whether the renderer takes fonts from the table entry as they are
// (process-wide, off unless a render turns it on for its length).
void ANN_DISP_set_override_font_setting(bool on);
bool ANN_DISP_ask_override_font_setting();

// Draws one arrowhead (the head's shape by its type: 2 an open head as two
// lines, 4 a dot, 5 and types below 1 nothing, every other type a closed
// triangle, filled for the fill kinds (types 1, 8, 9, 10, 13) unless the
// draft data says outlines).  `count` the number of arrows in `arrows`.
// Returns the render's status.
int TC_display_arrowhead(int first, const TC_arrow_data_s* arrows, const int* count, TC_DRAFT_data_s* draft);

// Text of one render: the text data (text type and block, the word after
// it, three integer preferences, the character height, the line pitch
// factor, the direction, the first line's start), the symbol data (pens,
// the plane's matrix, the "<&60>" flag) and the text box.
struct TC_DRAFT_text_data_s {
    int text_type = 0, block = 0, text_word = 0;
    int prefs[3] = {};
    double height = 0, pitch = 0;
    double direction[3] = {0, 0, 0};
    double origin[3] = {0, 0, 0};
    int font = 0;  // a font of the part's table, 0 for none
};
struct TC_DRAFT_symbol_data_s {
    ANN_GBL_cfw_s pens{1, 1, 1};
    double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    bool code_60 = false;
    bool vertical = false;
};
struct TC_DRAFT_text_box_data_s {
    double values[6] = {};
};
void TC_DRAFT_init_symbol_data(TC_DRAFT_symbol_data_s* data);
// Per line the number of characters the layout draws of it (control codes
// as the layout reads them), as ANN_TEXT_ask_text_data keeps them for a
// block's lines.
void TC_calc_text_box(const std::vector<std::string>& lines, std::vector<int>* per_line);
int TC_DRAFT_line_characters(const std::string& line);
// Draws the lines (each to its first character 3): slot 25 asked first
// (null: as text lines), then per line slot 10 with its render data.
// Returns the render's status.
int TC_render_text(tag_t part, tag_t annotation, int first, int count, const std::vector<std::string>& lines,
                   const std::vector<int>& per_line, const TC_DRAFT_symbol_data_s& symbol,
                   const TC_DRAFT_text_data_s& text, const TC_DRAFT_text_box_data_s& box,
                   const TRX::ANN_render_table* table, int flags);

namespace TRX {
namespace Annot {
namespace Display {
// The renderer's own strokes of a text line: each character that is not a
// space drawn as the outline of its character cell (slot 9), one cell of
// the line's length divided by its characters.
int StrokeTextString(const char* text, const ANN_std_font_render_data_s* data, const ANN_render_table* table);
}  // namespace Display
}  // namespace Annot
}  // namespace TRX
