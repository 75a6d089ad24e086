// The annotation layer's text layout: the tokenizer of the drafting control
// codes, a monospaced layout from the part's lettering settings, and the
// observer that reports what the layout draws (its tokens, bars, frames and
// dividers).  docs/text_tokens.md gives every token type and its code.
//
// Metric (h the part's character size, ANN_SET_char_size; s its text
// spacing factor, ANN_SET_text_space):
//   character width w = 5h/7; spacing value g = s h/7; gap factor 1;
//   a character cell advances w + g (the gap after each character);
//   line pitch 2h: line i (from 0) has its baseline 2h i below line 0's;
//   frame margin m = h/4: a frame opener and closer advance m, a divider
//   "<+>" or "<|>" 2m; a frame box runs from m below the baseline to m above
//   the character height (1.5h high: the observer's frame size factor 1.5);
//   underlines m/2 below the baseline, overlines m/2 above the height;
//   a symbol takes one cell; every other control code advances nothing;
//   a stack's parts one above the other at 0.6 of the metric (the upper
//   0.7h up, the lower on the baseline, a fraction's 0.3h below it).
// Positions are in the annotation's plane: line 0's baseline starts at the
// annotation's origin mapped into it (ANN_map_point_from_abs_to_ann).
// Every token's text is its source text ("" for the start-of-line token),
// so counting token texts counts characters of the line as written.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/annot/annot.h"

// Token types (docs/text_tokens.md).
constexpr int TEXT_tok_line_start = 0;
constexpr int TEXT_tok_char = 2;
constexpr int TEXT_tok_hard_space = 3;
constexpr int TEXT_tok_overline = 4;
constexpr int TEXT_tok_underline = 5;
constexpr int TEXT_tok_italic = 15;
constexpr int TEXT_tok_bold = 16;
constexpr int TEXT_tok_font = 18;
constexpr int TEXT_tok_stack_q = 19;
constexpr int TEXT_tok_stack_r = 20;
constexpr int TEXT_tok_fraction = 21;
constexpr int TEXT_tok_stack_v = 22;
constexpr int TEXT_tok_tab = 30;
constexpr int TEXT_tok_divider = 48;
constexpr int TEXT_tok_frame = 49;
constexpr int TEXT_tok_frame_round = 50;
constexpr int TEXT_tok_frame_flag = 51;
constexpr int TEXT_tok_frame_basic = 52;
constexpr int TEXT_tok_frame_end = 53;
constexpr int TEXT_tok_part_divider = 54;
constexpr int TEXT_tok_degree = 90;      // "<#DG>": the degree sign, one cell
constexpr int TEXT_tok_plus_minus = 91;  // "<#PM>": the plus/minus sign, one cell

namespace TRX {
namespace Math {
struct Point2 {
    double x = 0, y = 0;
};
}  // namespace Math
namespace Annot {
namespace TextDisplay {

struct LineData {
    Math::Point2 start, end;
    void GetEndPoints(Math::Point2* s, Math::Point2* e) const {
        *s = start;
        *e = end;
    }
};

struct TokenData {
    int type = 0;
    int group_marker = 0;  // 0 none, 1 opens a group, 2 separates, 3 closes
    int line_index = 0;
    int token_index = 0;
    std::string text;
    double position[2] = {0, 0};
    double baseline_drop = 0;
    double length = 0;
    double height = 0;
    double char_width = 0;
    double size_factor = 1;
    double spacing = 0;
    double gap_factor = 1;
    double slant = 0;
    double angle = 0;
    const std::string& GetTokenString() const { return text; }
};

struct LineTokenData : TokenData {
    std::vector<LineData> lines;
    const std::vector<LineData>& GetLineList() const { return lines; }
};

class DisplayObserver {
public:
    int status = 0;              // 0; 1 when the text could not be laid out
    bool direction = false;      // the text runs right to left
    double frame_size_factor = 0;
    double symbol_height = 0;
    bool option = false;         // the bars and dividers are wanted too
    std::vector<TokenData> tokens;
    std::vector<LineTokenData> underlines, overlines, fraction_lines, frames, verticals;
    std::map<int, int> frame_end;

    const std::vector<TokenData>& GetTokenList() const { return tokens; }
    const std::vector<LineTokenData>& GetUnderlineList() const { return underlines; }
    const std::vector<LineTokenData>& GetOverlineList() const { return overlines; }
    const std::vector<LineTokenData>& GetFractionLineList() const { return fraction_lines; }
    const std::vector<LineTokenData>& GetFrameList() const { return frames; }
    const std::vector<LineTokenData>& GetVerticalLineList() const { return verticals; }
    // The token that ends the frame token i opens (the line's last token
    // when the frame is not closed; i itself for a token that opens none).
    int GetFrameEnd(int i) const {
        auto it = frame_end.find(i);
        return it == frame_end.end() ? i : it->second;
    }
};

}  // namespace TextDisplay

namespace Utility {
// Lays out text part `part` (1: the annotation's text lines) and fills the
// observer; raises ANN_ERR_not_an_annotation for a tag that is no annotation.
void ObserveTextRendering(tag_t annotation, int part, TextDisplay::DisplayObserver& observer);
// The same layout with its bars and dividers (the observer's option set;
// its tokens are the same without), kept between calls while no stored
// object changes: inquiries that walk a text piece by piece lay it out once,
// not once a piece.  The same fault and codes.
std::shared_ptr<const TextDisplay::DisplayObserver> ObserveTextRenderingKept(tag_t annotation, int part);
}  // namespace Utility
}  // namespace Annot
}  // namespace TRX

// For tests: how many times a text has been laid out since the last reset
// (a layout kept between inquiries counts once).
long HOST_TEST_text_layout_count();

// Moves a plane position a distance along, or across (to the left), the
// text angle; the direction flag reverses the way along the text.
void TC_DRAFT_adjust_pos_along_text_angle(const double position[2], double angle, double distance, double result[2],
                                          bool direction);
void TC_DRAFT_adjust_pos_perp_to_text_angle(const double position[2], double angle, double distance, double result[2],
                                            bool direction);

// The box of an annotation's text in its plane: the upper-left corner
// (line 0's character height above its baseline; z the plane's), the
// height (h + 2h (lines - 1)) and the length (the longest line, without the
// gap after its last character).  Zeros for an annotation without text.
struct TEXT_box_s {
    double corner[3];
    double height;
    double length;
};
TEXT_box_s TEXT_LAYOUT_ask_box(tag_t annotation);

// --- Text blocks -------------------------------------------------------------------------
// An annotation's text lines fall into blocks, each a run of consecutive
// lines laid as above: a dimension's main text (line 1) and one block per
// appended position that holds lines (annot_dimension.h); an ID symbol's
// upper and lower text, one block each; any other annotation's lines, one
// block.  Host text types: ANN_TEXT_dimension for a dimension's main text,
// ANN_TEXT_general for the text of a drafting object, ANN_TEXT_appended + 0
// to 3 for appended positions 1 to 4.  Then one block per added block
// (text_block.h), its type its text kind, its lines numbered after the
// annotation's own.
constexpr int ANN_TEXT_dimension = 1;
constexpr int ANN_TEXT_general = 7;
constexpr int ANN_TEXT_appended = 31;
struct ANN_text_block_s {
    int type;        // host text type
    int font;        // the font of the settings' text kind (a font of the part's table)
    int first_line;  // the block's first line in the annotation's text, from 1
    int num_lines;
    // character height, width; the block's start x, y in the annotation's
    // plane (line 1's baseline); line pitch, gap, angle (degrees), the
    // longest line's length, the block's height, the aspect ratio
    double data[10];
};
std::vector<ANN_text_block_s> ANN_TEXT_ask_blocks(tag_t annotation);
bool ANN_TEXT_is_appended_text_type(int type);

// The length of one line of text (control codes as the layout reads them)
// in the metric above for character size h and spacing factor s, every
// advance scaled by `width_factor` (the aspect ratio of the characters):
// what a table cell's text takes across.
double TEXT_LAYOUT_line_length(const std::string& line, double h, double s, double width_factor);
// The same line laid out as line 0 of `observer` (its bars and dividers
// too when the observer's option is set), its baseline starting at (0, 0)
// along x; returns its length.  What a table cell's text shows.
double TEXT_LAYOUT_observe_line(const std::string& line, double h, double s, double width_factor,
                                TRX::Annot::TextDisplay::DisplayObserver& observer);

// --- References to other annotations ------------------------------------------------
// A drafting text line may show the text of another annotation of its part
// (docs/text_tokens.md, "References to other annotations"): "<@n>" names it
// by tag as a user writes it (reference token 25), "<@#p>" by persistent id
// as the part stores it (token 26), "<@NAME>" is the name of the text
// itself (token 109), which shows as nothing.  These are tokens of the
// reference pass, not of the layout: the layout, its box and blocks and the
// line inquiry below read each line with its references replaced.
constexpr int ANN_REF_tok_by_tag = 25;
constexpr int ANN_REF_tok_by_pid = 26;
constexpr int ANN_REF_tok_name = 109;
// The line as the part stores it: each "<@n>" whose n is the tag of a live
// annotation of `part` becomes "<@#p>", p that annotation's persistent id;
// every other reference stays as written.
std::string ANN_TEXT_store_references(tag_t part, const std::string& line);
// The line of annotation `annotation` as the inquiries read it: a reference
// that names a live annotation (by tag; by persistent id within the
// annotation's part) becomes that annotation's first text line up to its
// first 0x03 or line feed, "<@NAME>" becomes nothing, and a reference that
// names no annotation stays as stored.  The texts put in are bounded: a
// reference whose text would take the line read so far past
// ANN_REF_max_replaced bytes stays as stored.  Whether anything was replaced.
constexpr int ANN_REF_max_replaced = 65536;
bool ANN_TEXT_replace_references(tag_t annotation, std::string* line);

// --- The older drafting text engine ------------------------------------------------------
// The text line `line` (1-based) of part `part`, its references to other
// annotations replaced; false when there is none.
bool ANN_TEXT_ask_text_data(tag_t annotation, int part, int line, std::string* text);
// Lays out one line in the older syntax ("$u" underline, "$o" overline,
// "$$" a dollar, "$<" a "<"; "<" codes of frames, dividers and single
// symbols only, no groups or spans) with the same metric, as line 0 of an
// observer.  Returns 0, or -2 for a line this syntax refuses (an unknown or
// unfinished "$" escape or "<" code); the observer is empty then.
int TC_DRAFT_layout_line(tag_t annotation, const std::string& line, TRX::Annot::TextDisplay::DisplayObserver& observer);
