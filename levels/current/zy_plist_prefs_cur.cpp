// The current level's parts-list exports that take its records: the
// tabular-note records of this level inside them.
#include "zy_plist.h"
#include "zy_plist_internal.h"

namespace {
namespace pl = zy::plist;
namespace tn = zy::tabnot;
const auto kSecTo = [](const ZY_TABNOT_section_prefs_t& s) { return tn::section_prefs_to_host(s); };
const auto kSecFrom = [](const TABNOT_section_prefs_t& h, ZY_TABNOT_section_prefs_t* s) {
    tn::section_prefs_from_host(h, s, true);
};
const auto kCellTo = [](const ZY_TABNOT_cell_prefs_t& c) { return tn::cell_prefs_to_host<true>(c, -1e-10); };
const auto kCellFrom = [](const TABNOT_cell_prefs_t& h, ZY_TABNOT_cell_prefs_t* c) {
    tn::cell_prefs_from_host<true>(h, c);
};
}  // namespace

ZY_API(c) int ZY_PLIST_create(const ZY_PLIST_prefs_t* prefs, const double origin[3], zy_tag_t* plist) {
    ZY_TRACE("ZY_PLIST_create");
    return pl::create(prefs, origin, plist, kSecTo);
}
ZY_API(c) int ZY_PLIST_ask_prefs(zy_tag_t plist, ZY_PLIST_prefs_t* prefs) {
    ZY_TRACE("ZY_PLIST_ask_prefs");
    return pl::ask_prefs(plist, prefs, kSecFrom);
}
ZY_API(c) int ZY_PLIST_set_prefs(zy_tag_t plist, const ZY_PLIST_prefs_t* prefs) {
    ZY_TRACE("ZY_PLIST_set_prefs");
    return pl::set_prefs(plist, prefs, kSecTo);
}
ZY_API(c) int ZY_PLIST_ask_default_prefs(ZY_PLIST_prefs_t* prefs) {
    ZY_TRACE("ZY_PLIST_ask_default_prefs");
    return pl::ask_default_prefs(prefs, kSecFrom);
}
ZY_API(c) int ZY_PLIST_set_default_prefs(const ZY_PLIST_prefs_t* prefs) {
    ZY_TRACE("ZY_PLIST_set_default_prefs");
    return pl::set_default_prefs(prefs, kSecTo);
}
ZY_API(c) int ZY_PLIST_ask_default_col_prefs(ZY_PLIST_col_prefs_t* col_prefs) {
    ZY_TRACE("ZY_PLIST_ask_default_col_prefs");
    return pl::ask_default_col_prefs(col_prefs, kCellFrom);
}
ZY_API(c) int ZY_PLIST_ask_col_prefs(zy_tag_t column, ZY_PLIST_col_prefs_t* col_prefs) {
    ZY_TRACE("ZY_PLIST_ask_col_prefs");
    return pl::ask_col_prefs(column, col_prefs, kCellFrom);
}
ZY_API(c) int ZY_PLIST_set_col_prefs(zy_tag_t column, const ZY_PLIST_col_prefs_t* col_prefs) {
    ZY_TRACE("ZY_PLIST_set_col_prefs");
    return pl::set_col_prefs(column, col_prefs, kCellTo);
}
ZY_API(c) int ZY_PLIST_create_column(double width, const ZY_PLIST_col_prefs_t* col_prefs, int kind, zy_tag_t* column) {
    ZY_TRACE("ZY_PLIST_create_column");
    return pl::create_column(width, col_prefs, kind, column, kCellTo);
}
