// The part's font table (font_table.h).
#include "host/annot/font_table.h"

std::vector<QVFONT_entry> QVFONT_ask_fonts(tag_t, tag_t) { return {QVFONT_entry{"blockfont", QVFONT_type_stroke}}; }

tag_t QVFONT_ask_fte_tag_of_part(tag_t) { return 0; }

int QVFONT_ask_number_of_fonts(tag_t part, tag_t table) {
    return static_cast<int>(QVFONT_ask_fonts(part, table).size());
}

bool QVFONT_is_font(int font, tag_t part, tag_t table) {
    return font >= 1 && font <= QVFONT_ask_number_of_fonts(part, table);
}
