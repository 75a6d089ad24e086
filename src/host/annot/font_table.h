// The part's font table: the numbered text fonts (from 1) its annotation
// uses.  A part whose table holds no entry of its own answers the table of
// a new part: one font, the host's stroke font "blockfont" (type 0).
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int QVFONT_type_stroke = 0;  // a stroke font of the host's catalogue (it has a header)
constexpr int QVFONT_type_system = 1;  // a system font (it has style names)

struct QVFONT_entry {
    std::string name;
    int type = QVFONT_type_stroke;
};

// The font table of a part (0 when the part keeps none of its own yet).
tag_t QVFONT_ask_fte_tag_of_part(tag_t part);
// The fonts of the table `table` of `part` (table 0: the part's).
std::vector<QVFONT_entry> QVFONT_ask_fonts(tag_t part, tag_t table);
int QVFONT_ask_number_of_fonts(tag_t part, tag_t table);
// Whether `font` is a font of the table (1 to its count).
bool QVFONT_is_font(int font, tag_t part, tag_t table);
