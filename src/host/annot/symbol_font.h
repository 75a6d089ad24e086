// Symbol fonts (entity type 194) and the user-defined symbols (25/10) that
// draw their symbols with them.
//
// A symbol font is an object of its part: a name of 1 to 15 bytes, its
// stroke words (16 bits each: bit 15 the pen, bits 7 to 13 x, bits 0 to 6
// y, on a 128 by 128 grid), the stroke count it declares (which may exceed
// its words: a reader unpacks only the words there are), two integers and a
// double of the font's own (made from a symbol-font file's symbol: the
// anchor's place on the grid and the length from anchor to orientation
// point in grid steps).  Saved with the part (payload version 1).  Fonts
// come from symbol-font files (symbol_font_file.h) as symbols are placed,
// and through testing.h.
//
// A user-defined symbol is an annotation of type 25, subtype 10: integer
// parameter ANN_USRSYM_int_kind its kind (ANN_USRSYM_kind_font: symbols of
// symbol fonts; the only kind read), and per symbol i (from 0) its font by
// name (text i, a lasting reference by name), three real parameters (reals
// 3i to 3i + 2: the angle in radians, the drawn length and height) and two
// integers (1 + 2i the symbol id, 2 + 2i the flags: bit 0 mirrored, bit 1
// flipped).  A symbol placed from a symbol-font file (one symbol) follows
// its anchor point (a dependency): the update puts its origin on the point
// and draws its strokes again.  Its four size values as placed (length and
// height, or 0, 0 and scale and aspect ratio) follow its symbols' reals.
//
// A font's symbol id is its persistent id in its part (kept across save and
// open).  A symbol placed from a file uses the part's font of the symbol's
// name, made from the file's symbol when the part has none: a placed
// symbol keeps its strokes whatever later becomes of the file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int ANN_symbol_font_type = 194;
constexpr int ANN_symbol_font_name_max = 15;
constexpr int ANN_symbol_font_max_words = 4096;
constexpr int ANN_USRSYM_int_kind = 0;
constexpr int ANN_USRSYM_kind_font = 1;
constexpr int ANN_ERR_no_symbol_data = 1175067;  // "The symbol data is not found."
constexpr int ANN_ERR_symbol_parameters = 1175089;  // "Cannot process the symbol font parameters."
constexpr int ANN_ERR_no_components = 1175092;  // "The symbol has no valid components."
constexpr int ANN_USRSYM_flag_mirror = 1;
constexpr int ANN_USRSYM_flag_flip = 2;

struct SBF_symbol;

namespace TRX {
namespace ANNOT {
class SymbolFont : public OM::Object {
    TRX_OM_CLASS(SymbolFont, OM::Object)
public:
    int EntityType() const override { return ANN_symbol_font_type; }
    std::string name;
    std::vector<uint16_t> words;
    int stroke_count = 0;
    int values[2] = {0, 0};
    double value = 0.0;
};
}  // namespace ANNOT
}  // namespace TRX

// A new symbol font of the part (a name of 1 to 15 bytes, at most
// ANN_symbol_font_max_words words and a count of 0 or more, else
// ANN_ERR_bad_parameter 1175001).
tag_t ANN_SYMFONT_create(tag_t part, const TRX::ANNOT::SymbolFont& data);
// The part's symbol font of that name; 0 for none.
tag_t ANN_SYMFONT_find(tag_t part, const std::string& name);
// The font's name, its number of stroke words and its double (raises
// ANN_ERR_not_an_annotation 1175091 for another object).
void et9402(tag_t font, std::string* name, int* num_words, double* value);
// Fills `buffer` (capacity words): word 0 the declared stroke count, then
// as many stroke words as fit; writes the font's two integers.
void et9404(tag_t font, int32_t* buffer, int capacity, int values[2]);

// The kind test of a user-defined symbol (symbols of symbol fonts).
bool ANN_USRSYM_is_font_symbol(tag_t symbol);
int ANN_USRSYM_ask_num_symbols(tag_t symbol);
void ANN_USRSYM_ask_symbol_parameters(tag_t symbol, int index, double reals[3]);
// The font symbol `index` draws with; raises ANN_ERR_no_symbol_data when the
// part holds no font of its name.
tag_t ANN_USRSYM_ask_symbol_font(tag_t symbol, int index);

// The two integers of symbol `index`: its symbol id and its flags (0 when
// the symbol has none).
void ANN_USRSYM_ask_symbol_ints(tag_t symbol, int index, int* symbol_id, int* flags);

// A font's symbol id, and the font of an id in a part (raises
// ANN_ERR_no_symbol_data when the part holds none).
int ANN_SYMFONT_ask_id(tag_t font);
tag_t ANN_SYMFONT_of_id(tag_t part, int symbol_id);
// The reference length of a symbol id: its font's length from anchor to
// orientation point in grid steps (raises as above).
double et9407(tag_t part, int symbol_id);
// The part's font for a file's symbol: the font of its name, or a new one
// made from it (its words, their count, the anchor's grid place and the
// length).
tag_t ANN_SYMFONT_of_symbol(tag_t part, const SBF_symbol& symbol);

// The size that symbols placed from now on take when their own size values
// are both 0 (process-wide, reset with the host): by length and height
// (flag 1), or by scale and aspect ratio (flag 0; 1 and 1 at the start).
void ANN_GBL_set_ud_symbol_size_flag(int flag);
void ANN_GBL_set_ud_symbol_length(double length);
void ANN_GBL_set_ud_symbol_height(double height);
void ANN_GBL_set_ud_symbol_scale(double scale);
void ANN_GBL_set_ud_aspect_ratio(double aspect);

// The drawn length and height of a file's symbol with size values `given`
// (both 0: the settings above), and the four size values as placed.
void ANN_USRSYM_sizes(const SBF_symbol& symbol, const double given[2], double drawn[2], double placed[4]);

// Places a symbol of a font at its anchor point (type 2, followed by the
// symbol): angle in radians, the drawn length and height, the four size
// values as placed, the flags, and the plane it is drawn in (`matrix`, rows
// X, Y, Z in absolute coordinates; null: the absolute XY plane), which
// becomes its matrix.  The new symbol's tag.
tag_t ANN_USRSYM_place_font_symbol(tag_t font, tag_t anchor, double angle, const double drawn[2],
                                   const double placed[4], int flags, const double* matrix = nullptr);
// The four size values of a symbol as placed.
void es269a(tag_t symbol, double sizes[4]);

// Embeds the symbol of a font in the line or arc record of a drafting
// object (type 25 or 26) nearest `point` (the object's plane): raises
// ANN_ERR_no_components when the object has no line or arc record, or holds
// ANN_max_embedded_symbols already.
void j2697(tag_t object, tag_t font, const double point[3], const double drawn[2]);
int ANN_LINE_ask_num_embedded_symbols(tag_t annotation, int line);
int ANN_ARC_ask_num_embedded_symbols(tag_t annotation, int arc);
// The symbol id of the k-th (from 0) symbol embedded in a record.
int ANN_USRSYM_ask_embedded_symbol_data(tag_t annotation, int element, int number, int k);
