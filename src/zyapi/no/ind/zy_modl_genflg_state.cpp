// States of a general flange: counted, checked, created at the index the
// flange gives out, edited (deleted and made again at the same index) and
// deleted, each under its own undo mark that a failure rolls back to.
#include <cstring>
#include <string>

#include "host/error/error.h"
#include "host/flange/genflg.h"
#include "zy_core.h"
#include "zy_frame.h"
#include "zy_modl_genflg.h"
#include "zy_modl_genflg_internal.h"

namespace {

// Whether a record's texts are terminated within their fields.
bool genflg_state_record_ok(const ZY_MODL_genflg_state_data_t* d) {
    return d && d->main_law && memchr(d->tolerance, '\0', sizeof d->tolerance) &&
           memchr(d->r_value, '\0', sizeof d->r_value);
}

// The state's content filled into the flange's data (its entries' count
// of elements read from each law array) and created at `index`.
int genflg_state_create(FEAT_record* f, const ZY_MODL_genflg_state_data_t& r, int index) {
    GENFLG_t_data_s d;
    GENFLG_init_general_flange(&d, f);
    if (const int rc = GENFLG_ask_general_flange(f, &d)) return rc;
    if (d.num_entries > 0 && (!r.laws_1 || !r.laws_2 || !r.laws_3)) return zy::arg_code(index ? 3 : 2);
    zy::genflg::checked_value(r.tolerance, false, "In %s: Invalid Tolerance : %d");
    d.tolerance = r.tolerance;
    d.main_law = zy::genflg::law_of_parm(r.main_law, true);
    const ZY_MODL_parm* arrays[3] = {r.laws_1, r.laws_2, r.laws_3};
    for (int k = 0; k < 3; ++k) {
        d.laws[k].clear();
        for (int i = 0; i < d.num_entries; ++i) d.laws[k].push_back(zy::genflg::law_of_parm(&arrays[k][i], true));
    }
    d.r_value = r.r_value;
    if (!index)
        if (const int rc = GENFLG_ask_next_state_index(f, &index)) return rc;
    return GENFLG_create_state(f, d, index);
}

}  // namespace

ZY_API(cp) int ZY_MODL_genflg_ask_num_states(zy_tag_t feature, int* count) {
    ZY_TRACE("ZY_MODL_genflg_ask_num_states");
    if (count) *count = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_TRY {
        zy::genflg::Mark mark;
        if (mark.error()) return mark.error();
        if (const int rc = GENFLG_ask_num_states(zy::genflg::feature_of(feature), count)) return rc;
        mark.keep();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_genflg_ask_state_data(zy_tag_t feature, int index) {
    ZY_TRACE("ZY_MODL_genflg_ask_state_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        zy::genflg::Mark mark;
        if (mark.error()) return mark.error();
        if (const int rc = GENFLG_get_state_info_data(zy::genflg::feature_of(feature), index, nullptr)) return rc;
        mark.keep();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_genflg_create_state(zy_tag_t feature, const ZY_MODL_genflg_state_data_t* data) {
    ZY_TRACE("ZY_MODL_genflg_create_state");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(genflg_state_record_ok(data), 2);
    ZY_TRY {
        zy::genflg::Mark mark;
        if (mark.error()) return mark.error();
        if (const int rc = genflg_state_create(zy::genflg::feature_of(feature), *data, 0)) return rc;
        mark.keep();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_genflg_edit_state(zy_tag_t feature, int index, const ZY_MODL_genflg_state_data_t* data) {
    ZY_TRACE("ZY_MODL_genflg_edit_state");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(genflg_state_record_ok(data), 3);
    ZY_TRY {
        zy::genflg::Mark mark;
        if (mark.error()) return mark.error();
        FEAT_record* f = zy::genflg::feature_of(feature);
        // The old state goes first; a failure after it rolls back to the
        // mark, which brings it back.
        if (const int rc = GENFLG_delete_state(f, index)) return rc;
        if (const int rc = genflg_state_create(f, *data, index)) return rc;
        mark.keep();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_genflg_delete_state(zy_tag_t feature, int index) {
    ZY_TRACE("ZY_MODL_genflg_delete_state");
    ZY_CHECK_INIT();
    ZY_TRY {
        zy::genflg::Mark mark;
        if (mark.error()) return mark.error();
        if (const int rc = GENFLG_delete_state(zy::genflg::feature_of(feature), index)) return rc;
        mark.keep();
        return 0;
    }
    ZY_CATCH;
}
