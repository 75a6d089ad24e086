// The earliest level's preference exports of tabular notes.  Its older
// records: the section record without the continuation note, the cell
// record without the spreadsheet reference and cell_flag.  They are
// carried as given: no value checks, no width table (line widths and the
// text density are the host's codes).
#define ZY_TABNOT_EARLIEST_LEVEL
#include "zy_tabnot_early.h"

namespace {
namespace tn = zy::tabnot;
using namespace zy::tabnot_early;
}  // namespace

ZY_API(e) int ZY_TABNOT_ask_default_section_prefs(ZY_TABNOT_section_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_ask_default_section_prefs");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        tn_early_section_from_host(TABNOT_section_ask_default_prefs(), prefs);
        return 0;
    }
    ZY_CATCH;
}
ZY_API(e) int ZY_TABNOT_set_default_section_prefs(const ZY_TABNOT_section_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_set_default_section_prefs");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        TABNOT_section_set_default_prefs(tn_early_section_to_host(*prefs, TABNOT_section_ask_default_prefs()));
        return 0;
    }
    ZY_CATCH;
}
ZY_API(e) int ZY_TABNOT_ask_section_prefs(zy_tag_t section, ZY_TABNOT_section_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_ask_section_prefs");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(section != 0, 1);
    ZY_CHECK_ARG(prefs != nullptr, 2);
    ZY_TRY {
        tn_early_section_from_host(TABNOT_section_of_tag(section)->prefs, prefs);
        return 0;
    }
    ZY_CATCH;
}
ZY_API(e) int ZY_TABNOT_set_section_prefs(zy_tag_t section, const ZY_TABNOT_section_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_set_section_prefs");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(section != 0, 1);
    ZY_CHECK_ARG(prefs != nullptr, 2);
    ZY_TRY {
        const TABNOT_section_prefs_t h = tn_early_section_to_host(*prefs, TABNOT_section_of_tag(section)->prefs);
        if (int code = tn::content_lock_code(section)) return code;
        tn::in_mark([&] {
            TABNOT_set_section_prefs(section, h);
            if (TABNOT_note_of(section)) tn::log_and_update(section);
        });
        return 0;
    }
    ZY_CATCH;
}
ZY_API(e) int ZY_TABNOT_ask_default_cell_prefs(ZY_TABNOT_cell_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_ask_default_cell_prefs");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        tn_early_cell_from_host(TABNOT_cell_ask_default_prefs(), prefs);
        return 0;
    }
    ZY_CATCH;
}
ZY_API(e) int ZY_TABNOT_set_default_cell_prefs(const ZY_TABNOT_cell_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_set_default_cell_prefs");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(prefs != nullptr, 1);
    ZY_TRY {
        TABNOT_cell_set_default_prefs(tn_early_cell_to_host(*prefs, TABNOT_cell_ask_default_prefs()));
        return 0;
    }
    ZY_CATCH;
}
ZY_API(e) int ZY_TABNOT_ask_cell_prefs(zy_tag_t cell, ZY_TABNOT_cell_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_ask_cell_prefs");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(cell != 0, 1);
    ZY_CHECK_ARG(prefs != nullptr, 2);
    ZY_TRY {
        tn_early_cell_from_host(TABNOT_cell_of_tag(cell)->prefs, prefs);
        return 0;
    }
    ZY_CATCH;
}
ZY_API(e) int ZY_TABNOT_set_cell_prefs(zy_tag_t cell, const ZY_TABNOT_cell_prefs_t* prefs) {
    ZY_TRACE("ZY_TABNOT_set_cell_prefs");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(cell != 0, 1);
    ZY_CHECK_ARG(prefs != nullptr, 2);
    ZY_TRY {
        const TABNOT_cell_prefs_t h = tn_early_cell_to_host(*prefs, TABNOT_cell_of_tag(cell)->prefs);
        if (int code = tn::content_lock_code(cell)) return code;
        tn::in_mark([&] {
            TABNOT_set_cell_prefs(cell, h);
            tn::log_and_update(cell);
        });
        return 0;
    }
    ZY_CATCH;
}
