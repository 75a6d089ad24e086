// Snip surface features: create, edit, ask and free.  The record is
// checked first (875179 for any value out of range, negative ones
// included); the snip data is built and its curves checked before
// anything is made.  A host exception is caught at the export and its
// code returned.
#include <cstdio>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/feat/spf2.h"
#include "host/rm/rm.h"
#include "zy_frame.h"
#include "zy_modl_list.h"
#include "zy_modl_snip.h"

namespace {

constexpr int kSnipBadRecord = 875179;
constexpr int kSnipNotLoaded = 670079;

int zy_modl_snip_check(const ZY_MODL_snip_surface_data_t* r) {
    if (!r || !r->face) return kSnipBadRecord;
    if (r->option_a < 0 || r->option_a > 3 || r->option_b < 0 || r->option_b > 3) return kSnipBadRecord;
    if (r->count_a < 1 || r->count_a > 25 || r->count_b < 1 || r->count_b > 1000) return kSnipBadRecord;
    return 0;
}

std::string zy_modl_snip_text(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// The snip data of the record, its curves checked; 0 or the code.
int zy_modl_snip_data(const ZY_MODL_snip_surface_data_t& r, SNIPSRF_data_t* d) {
    d->remove = 1 - r.keep_flag;
    d->kind = r.mode == 0 ? 1 : 3;
    d->curve_option = r.mode == 0 ? r.option_a : 0;
    for (int i = 0; i < 3; ++i) d->point[i] = r.point[i];
    d->option_b = r.option_b;
    d->count_a = r.count_a;
    d->count_b = r.count_b;
    d->value_a = r.value_a;
    d->value_b = r.value_b;
    d->range[0] = r.range[0];
    d->range[1] = r.range[1];
    d->face = r.face;
    d->option = r.option;
    d->texts[0] = zy_modl_snip_text(r.value_a);
    d->texts[1] = zy_modl_snip_text(r.value_b);
    if (r.mode == 0) {
        if (r.curves.count < 0 || (r.curves.count > 0 && (!r.curves.sizes || !r.curves.objects))) return kSnipBadRecord;
        long total = 0;
        for (int i = 0; i < r.curves.count; ++i) {
            if (r.curves.sizes[i] < 0 || r.curves.sizes[i] > 100000) return kSnipBadRecord;
            total += r.curves.sizes[i];
        }
        d->curves.assign(r.curves.objects, r.curves.objects + total);
    }
    if (const int rc = SNIPSRF_check_snip_cv(*d)) return rc;
    // No temporary display: the snip curve goes to the log.
    for (tag_t c : d->curves) ERROR_lprintf("snip curve %u\n", unsigned(c));
    return 0;
}

}  // namespace

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_MODL_create_snip_surface_feature(ZY_MODL_snip_surface_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_snip_surface_feature");
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        *feature = 0;
        if (const int rc = zy_modl_snip_check(data)) return rc;
        SNIPSRF_data_t d;
        if (const int rc = zy_modl_snip_data(*data, &d)) return rc;
        FEAT_record* f = nullptr;
        const int rc = SNIPSRF_create_frec(d, &f);
        if (rc == 0 && f) *feature = CM_ask_eid_of_object(f);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_MODL_edit_snip_surface_feature(ZY_MODL_snip_surface_data_p_t data, zy_tag_t feature) {
    ZY_TRACE("ZY_MODL_edit_snip_surface_feature");
    ZY_TRY {
        if (const int rc = zy_modl_snip_check(data)) return rc;
        SNIPSRF_data_t d;
        if (const int rc = zy_modl_snip_data(*data, &d)) return rc;
        FEAT_record* f = RM_is_object(feature) ? CM_ask_object_of_eid(feature) : nullptr;
        if (!f) return kSnipNotLoaded;
        return SNIPSRF_set_parms(f, d);
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_MODL_ask_snip_surface_feature_data(zy_tag_t feature, ZY_MODL_snip_surface_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_snip_surface_feature_data");
    if (!ZY_is_initialized()) return kSnipNotLoaded;
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        FEAT_record* f = RM_is_object(feature) ? CM_ask_object_of_eid(feature) : nullptr;
        if (!f) return kSnipNotLoaded;
        SNIPSRF_data_t d;
        if (const int rc = SNIPSRF_read_frec(f, &d)) return rc;
        data->face = d.face;
        data->mode = d.kind == 3 ? 1 : 0;
        data->keep_flag = 1 - d.remove;
        data->option_a = d.curve_option;
        data->option_b = d.option_b;
        data->count_a = d.count_a;
        data->count_b = d.count_b;
        data->value_a = d.value_a;
        data->value_b = d.value_b;
        data->range[0] = d.range[0];
        data->range[1] = d.range[1];
        data->curves.sizes = nullptr;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_INIT_CHECK void ZY_MODL_free_snip_surface_feature_data(ZY_MODL_snip_surface_data_p_t data) {
    ZY_TRACE("ZY_MODL_free_snip_surface_feature_data");
    if (!data) return;
    if (data->curves.sizes) ZY_MODL_free_string_list(&data->curves);
    data->face = 0;
    data->option = 0;
    data->keep_flag = 0;
    data->option_a = 0;
    data->count_a = 0;
    data->count_b = 0;
    data->range[0] = data->range[1] = 0.0;
    data->value_a = data->value_b = 0.0;
}
