// The part's font table: the numbered text fonts (from 1) its annotation
// uses, one furniture object per part (made with the part, or when a part
// saved before it opens), saved with the part and covered by undo.
//
// Type 0: a stroke font of the host's catalogue ("fonts.cat" in the
// drafting-data folders; the first entry is the font a new part holds),
// with a header.  Type 1: a system font, found by family name through
// fontconfig, with style names.  The text layout stays monospaced whatever
// the font (docs/text_tokens.md).  Names are the host's UTF-8, at most
// QVFONT_name_max bytes.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int QVFONT_type_stroke = 0;
constexpr int QVFONT_type_system = 1;
constexpr int QVFONT_name_max = 132;
constexpr int QVFONT_max_fonts = 256;

// Codes of the font table (texts in host_codes.cpp).
constexpr int QVFONT_ERR_not_a_table = 1855001;
constexpr int QVFONT_ERR_not_in_catalogue = 1855002;
constexpr int QVFONT_ERR_no_system_font = 1855003;
constexpr int QVFONT_ERR_bad_name = 1855004;
constexpr int QVFONT_ERR_table_full = 1855005;
constexpr int QVFONT_ERR_catalogue = 1855006;
constexpr int QVFONT_ERR_no_name = 1855008;
constexpr int QVFONT_ERR_bad_font = 1855010;
constexpr int QVFONT_ERR_wrong_type = 1855013;
constexpr int QVFONT_ERR_bad_type = 1855014;

struct QVFONT_entry {
    std::string name;
    int type = QVFONT_type_stroke;
};

// The header of a stroke font, as the catalogue gives it.
struct QVFONT_font_header_s {
    int int_values[9];
    double real_values[3];
    int last_value;
};

namespace TRX {
namespace QVFONT {
class FontTable : public OM::Object {
    TRX_OM_CLASS(FontTable, OM::Object)
public:
    std::vector<QVFONT_entry> fonts;
};
}  // namespace QVFONT
}  // namespace TRX

// The font table of a part (0 for no part).
tag_t QVFONT_ask_fte_tag_of_part(tag_t part);
// The fonts of a table (raises QVFONT_ERR_not_a_table for another tag).
const std::vector<QVFONT_entry>& QVFONT_ask_fonts(tag_t table);
int QVFONT_ask_number_of_fonts(tag_t table);
// Whether `font` is a font of the table (1 to its count); false for no table.
bool QVFONT_is_font(int font, tag_t table);
// The entry of font `font` (raises QVFONT_ERR_bad_font outside the table).
const QVFONT_entry& QVFONT_ask_font(tag_t table, int font);
// Adds a font of the type (stroke: a catalogue name; system: a family
// fontconfig knows) and returns its number; a font of that name and type
// already in the table gives its number.  Replace keeps the number.
int QVFONT_add_font(const std::string& name, int type, tag_t table);
void QVFONT_replace_font(const std::string& name, int type, int font, tag_t table);
// The header of a stroke font of the catalogue.
QVFONT_font_header_s QVFONT_ask_font_header(int font, tag_t table);
// The style names of a system font family (sorted, each once); empty for
// an unknown family.
std::vector<std::string> QVFONT_ask_styles(const std::string& family);
