// The earliest level's parts-list exports that take its records: the older
// section and cell records inside them, carried as given.
#define ZY_TABNOT_EARLIEST_LEVEL
#include "zy_tabnot_early.h"
#include "zy_plist.h"
#include "zy_plist_internal.h"

namespace {
namespace pl = zy::plist;
using namespace zy::tabnot_early;
const auto kSecTo = [](const ZY_TABNOT_section_prefs_t& s) {
    return tn_early_section_to_host(s, TABNOT_section_ask_default_prefs());
};
const auto kSecFrom = [](const TABNOT_section_prefs_t& h, ZY_TABNOT_section_prefs_t* s) {
    tn_early_section_from_host(h, s);
};
const auto kCellTo = [](const ZY_TABNOT_cell_prefs_t& c) {
    return tn_early_cell_to_host(c, TABNOT_cell_ask_default_prefs());
};
const auto kCellFrom = [](const TABNOT_cell_prefs_t& h, ZY_TABNOT_cell_prefs_t* c) { tn_early_cell_from_host(h, c); };
}  // namespace

ZY_API(e) int ZY_PLIST_create(const ZY_PLIST_prefs_t* prefs, const double origin[3], zy_tag_t* plist) {
    ZY_TRACE("ZY_PLIST_create");
    return pl::create(prefs, origin, plist, kSecTo);
}
ZY_API(e) int ZY_PLIST_ask_prefs(zy_tag_t plist, ZY_PLIST_prefs_t* prefs) {
    ZY_TRACE("ZY_PLIST_ask_prefs");
    return pl::ask_prefs(plist, prefs, kSecFrom);
}
ZY_API(e) int ZY_PLIST_set_prefs(zy_tag_t plist, const ZY_PLIST_prefs_t* prefs) {
    ZY_TRACE("ZY_PLIST_set_prefs");
    return pl::set_prefs(plist, prefs, kSecTo);
}
ZY_API(e) int ZY_PLIST_ask_default_prefs(ZY_PLIST_prefs_t* prefs) {
    ZY_TRACE("ZY_PLIST_ask_default_prefs");
    return pl::ask_default_prefs(prefs, kSecFrom);
}
ZY_API(e) int ZY_PLIST_set_default_prefs(const ZY_PLIST_prefs_t* prefs) {
    ZY_TRACE("ZY_PLIST_set_default_prefs");
    return pl::set_default_prefs(prefs, kSecTo);
}
ZY_API(e) int ZY_PLIST_ask_default_col_prefs(ZY_PLIST_col_prefs_t* col_prefs) {
    ZY_TRACE("ZY_PLIST_ask_default_col_prefs");
    return pl::ask_default_col_prefs(col_prefs, kCellFrom);
}
ZY_API(e) int ZY_PLIST_ask_col_prefs(zy_tag_t column, ZY_PLIST_col_prefs_t* col_prefs) {
    ZY_TRACE("ZY_PLIST_ask_col_prefs");
    return pl::ask_col_prefs(column, col_prefs, kCellFrom);
}
ZY_API(e) int ZY_PLIST_set_col_prefs(zy_tag_t column, const ZY_PLIST_col_prefs_t* col_prefs) {
    ZY_TRACE("ZY_PLIST_set_col_prefs");
    return pl::set_col_prefs(column, col_prefs, kCellTo);
}
ZY_API(e) int ZY_PLIST_create_column(double width, const ZY_PLIST_col_prefs_t* col_prefs, int kind, zy_tag_t* column) {
    ZY_TRACE("ZY_PLIST_create_column");
    return pl::create_column(width, col_prefs, kind, column, kCellTo);
}
