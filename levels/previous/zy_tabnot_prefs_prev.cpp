// The previous level's preference exports of tabular notes: its cell record
// has no cell_flag, and the character space factor must be at least 1e-10.
#define ZY_TABNOT_PREVIOUS_LEVEL
#include "zy_tabnot.h"
#include "zy_tabnot_internal.h"

namespace tn = zy::tabnot;

ZY_API(p) int ZY_TABNOT_ask_default_section_prefs(ZY_TABNOT_section_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_ask_default_section_prefs");
    return tn::ask_default_section_prefs(prefs);
}
ZY_API(p) int ZY_TABNOT_set_default_section_prefs(const ZY_TABNOT_section_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_set_default_section_prefs");
    return tn::set_default_section_prefs(prefs);
}
ZY_API(p) int ZY_TABNOT_ask_section_prefs(zy_tag_t section, ZY_TABNOT_section_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_ask_section_prefs");
    return tn::ask_section_prefs(section, prefs);
}
ZY_API(p) int ZY_TABNOT_set_section_prefs(zy_tag_t section, const ZY_TABNOT_section_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_set_section_prefs");
    return tn::set_section_prefs(section, prefs);
}
ZY_API(p) int ZY_TABNOT_ask_default_cell_prefs(ZY_TABNOT_cell_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_ask_default_cell_prefs");
    return tn::ask_default_cell_prefs<false>(prefs);
}
ZY_API(p) int ZY_TABNOT_set_default_cell_prefs(const ZY_TABNOT_cell_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_set_default_cell_prefs");
    return tn::set_default_cell_prefs<false>(prefs, 1e-10);
}
ZY_API(p) int ZY_TABNOT_ask_cell_prefs(zy_tag_t cell, ZY_TABNOT_cell_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_ask_cell_prefs");
    return tn::ask_cell_prefs<false>(cell, prefs);
}
ZY_API(p) int ZY_TABNOT_set_cell_prefs(zy_tag_t cell, const ZY_TABNOT_cell_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_set_cell_prefs");
    return tn::set_cell_prefs<false>(cell, prefs, 1e-10);
}
