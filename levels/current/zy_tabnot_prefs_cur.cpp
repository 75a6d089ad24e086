// The current level's preference exports of tabular notes: the cell record
// ends with cell_flag; the character space factor may be 0.
#include "zy_tabnot.h"
#include "zy_tabnot_internal.h"

namespace tn = zy::tabnot;

ZY_API(c) int ZY_TABNOT_ask_default_section_prefs(ZY_TABNOT_section_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_ask_default_section_prefs");
    return tn::ask_default_section_prefs(prefs);
}
ZY_API(c) int ZY_TABNOT_set_default_section_prefs(const ZY_TABNOT_section_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_set_default_section_prefs");
    return tn::set_default_section_prefs(prefs);
}
ZY_API(c) int ZY_TABNOT_ask_section_prefs(zy_tag_t section, ZY_TABNOT_section_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_ask_section_prefs");
    return tn::ask_section_prefs(section, prefs);
}
ZY_API(c) int ZY_TABNOT_set_section_prefs(zy_tag_t section, const ZY_TABNOT_section_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_set_section_prefs");
    return tn::set_section_prefs(section, prefs);
}
ZY_API(c) int ZY_TABNOT_ask_default_cell_prefs(ZY_TABNOT_cell_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_ask_default_cell_prefs");
    return tn::ask_default_cell_prefs<true>(prefs);
}
ZY_API(c) int ZY_TABNOT_set_default_cell_prefs(const ZY_TABNOT_cell_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_set_default_cell_prefs");
    return tn::set_default_cell_prefs<true>(prefs, -1e-10);
}
ZY_API(c) int ZY_TABNOT_ask_cell_prefs(zy_tag_t cell, ZY_TABNOT_cell_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_ask_cell_prefs");
    return tn::ask_cell_prefs<true>(cell, prefs);
}
ZY_API(c) int ZY_TABNOT_set_cell_prefs(zy_tag_t cell, const ZY_TABNOT_cell_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_set_cell_prefs");
    return tn::set_cell_prefs<true>(cell, prefs, -1e-10);
}
