// Midsurface features of thin solid bodies: made (one per body), filled
// automatically with the body's face pairs, trimmed by the update, reported
// into a file, and their create method read and set.  The host's
// midsurface service (host/feat/facepair.h, host/feat/midsrf_auto.h) does
// the work; no export sets an undo mark of its own.
#include <cmath>

#include "host/assy/assy.h"
#include "host/error/error.h"
#include "host/feat/facepair.h"
#include "host/feat/feat.h"
#include "host/feat/midsrf_auto.h"
#include "host/ki/ki.h"
#include "host/om/om.h"
#include "host/rm/rm.h"
#include "host/undo/under_mark.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_modl_list.h"
#include "zy_modl_midsrf.h"

namespace {

constexpr int kMidsrfNotMidsurface = 1105004;

// The midsurface feature of a tag, or null (a host exception while testing
// counts as no).
TRX::OM::Object* midsrf_of(zy_tag_t feature) {
    try {
        TRX::OM::Object* o = feature ? TAG_ask_pointer_of_tag(feature) : nullptr;
        return o && MIDSRF_is_a(o) ? o : nullptr;
    } catch (...) {
        return nullptr;
    }
}

// A live solid body of a part (not an occurrence, not a sheet).
bool midsrf_is_solid_body(zy_tag_t body) {
    try {
        if (!body || OCC_is_occurrence(body) || es0022(body) != RM_status_alive) return false;
        if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body))) return false;
        int type = 0, second = 0;
        rm515(&body, &type, &second);
        return second != 1;
    } catch (...) {
        return false;
    }
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_midsrf_feature(zy_tag_t body, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_midsrf_feature");
    if (feature) *feature = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        if (!midsrf_is_solid_body(body)) return zy::arg_code(1);
        if (TRX::FEATURE_RECORD* existing = MIDSRF_ask_frec_of_name(body, MIDSRF_feature_type)) {
            *feature = CM_ask_eid_of_object(existing);
            return 0;
        }
        int kernel = 0;
        es7010_occ(&body, &kernel);
        if (!kernel) ERROR_raise("zy_modl_midsrf", __LINE__, FEAT_ERR_no_kernel_body, "%s", "");
        TRX::FEATURE_RECORD* made = UNDO_run_under_invisible_mark([&] { return MIDSRF_create(body, 0); });
        *feature = CM_ask_eid_of_object(made);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_midsrf_parms(zy_tag_t feature, zy_list_p_t* objects) {
    ZY_TRACE("ZY_MODL_ask_midsrf_parms");
    if (objects) *objects = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(objects != nullptr, 2);
    ZY_TRY {
        const TRX::OM::Object* m = midsrf_of(feature);
        if (!m) return kMidsrfNotMidsurface;
        zy_list_p_t list = nullptr;
        if (int rc = ZY_MODL_create_list(&list)) return rc;
        for (tag_t t : MIDSRF_ask_data(m)) ZY_MODL_put_list_item(list, t);
        *objects = list;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_auto_midsrf_feature_w_opts(zy_tag_t feature, int option, double value) {
    ZY_TRACE("ZY_MODL_auto_midsrf_feature_w_opts");
    ZY_CHECK_INIT();
    ZY_TRY {
        TRX::OM::Object* m = midsrf_of(feature);
        if (!m) return kMidsrfNotMidsurface;
        if (!std::isfinite(value)) return zy::arg_code(3);
        MIDSRF_auto_new(m, 0, option, value, nullptr);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_auto_midsrf_feature(zy_tag_t feature) {
    ZY_TRACE("ZY_MODL_auto_midsrf_feature");
    ZY_CHECK_INIT();
    ZY_TRY {
        TRX::OM::Object* m = midsrf_of(feature);
        if (!m) return kMidsrfNotMidsurface;
        MIDSRF_auto_new(m, 0, 0, 2.0, nullptr);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_trim_midsrf_feature(zy_tag_t feature) {
    ZY_TRACE("ZY_MODL_trim_midsrf_feature");
    ZY_CHECK_INIT();
    ZY_TRY {
        TRX::OM::Object* m = midsrf_of(feature);
        if (!m) return kMidsrfNotMidsurface;
        MIDSRF_trim(m);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_dump_midsurf_facepair_report(const char* file_name, zy_tag_t feature) {
    ZY_TRACE("ZY_MODL_dump_midsurf_facepair_report");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(file_name != nullptr && file_name[0] != '\0', 1);
    ZY_TRY {
        const TRX::OM::Object* m = midsrf_of(feature);
        if (!m) return kMidsrfNotMidsurface;
        return MIDSRF_midsrf_report(m, file_name);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_ask_midsrf_feature_create_method(zy_tag_t feature, int* method) {
    ZY_TRACE("ZY_MODL_ask_midsrf_feature_create_method");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(method != nullptr, 2);
    ZY_TRY {
        const TRX::OM::Object* m = midsrf_of(feature);
        if (!m) return kMidsrfNotMidsurface;
        *method = MIDSRF_ask_create_method(m);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_set_midsrf_feature_create_method(zy_tag_t feature, int method) {
    ZY_TRACE("ZY_MODL_set_midsrf_feature_create_method");
    ZY_CHECK_INIT();
    ZY_TRY {
        TRX::OM::Object* m = midsrf_of(feature);
        if (!m) return kMidsrfNotMidsurface;
        MIDSRF_set_create_method(m, method);
        return 0;
    }
    ZY_CATCH;
}
