// Symbol fonts (entity type 194) and the user-defined symbols (25/10) that
// draw their symbols with them.
//
// A symbol font is an object of its part: a name of 1 to 15 bytes, its
// stroke words (16 bits each: bit 15 the pen, bits 7 to 13 x, bits 0 to 6
// y, on a 128 by 128 grid), the stroke count it declares (which may exceed
// its words: a reader unpacks only the words there are), two integers and a
// double of the font's own.  Saved with the part (payload version 1).  No
// symbol-font file is read yet: fonts are made through testing.h.
//
// A user-defined symbol is an annotation of type 25, subtype 10: integer
// parameter ANN_USRSYM_int_kind its kind (ANN_USRSYM_kind_font: symbols of
// symbol fonts; the only kind read), and per symbol i (from 0) its font by
// name (text i, a lasting reference by name) and three real parameters
// (reals 3i to 3i + 2).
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
