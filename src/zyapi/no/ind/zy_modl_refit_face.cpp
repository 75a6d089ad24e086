// Refit face features: create, edit, ask and free.  The record is checked
// in a fixed order (the first failure decides the code); the creation
// runs under a temporary mark that a failure rolls back.  A host
// exception is caught at the export and its code returned.
#include <cstdio>
#include <string>
#include <vector>

#include "host/feat/spf2.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl_edit_mark.h"
#include "zy_modl_refit.h"

namespace {

constexpr int kRefitBadRecord = 875179;
constexpr int kRefitNoFace = 875245;
constexpr int kRefitNotPositive = 875036;
constexpr int kRefitNotLoaded = 670079;

bool zy_modl_refit_in(int v, int lo, int hi) { return v >= lo && v <= hi; }

int zy_modl_refit_check(const ZY_MODL_refit_face_data_t* r) {
    if (!r) return kRefitBadRecord;
    if (!r->face) return kRefitNoFace;
    switch (REFITSRF_validate_input_face(r->face)) {
        case 201: return 875144;
        case 202:
        case 203: return 875145;
        case 204: return 875235;
        default: break;
    }
    if (r->objects && (!zy_modl_refit_in(r->objects->kind, 0, 4) || r->objects->value < 0 ||
                       r->objects->num_objects < 0 || (r->objects->num_objects > 0 && !r->objects->objects)))
        return kRefitBadRecord;
    const bool ok = zy_modl_refit_in(r->option_a, 0, 2) && zy_modl_refit_in(r->option_b, 0, 3) &&
                    zy_modl_refit_in(r->count_a, 1, 24) && zy_modl_refit_in(r->count_c, 1, 24) &&
                    zy_modl_refit_in(r->count_b, 1, 500) && zy_modl_refit_in(r->count_d, 1, 500) &&
                    zy_modl_refit_in(r->flag_a, 0, 3) && zy_modl_refit_in(r->flag_b, 0, 3) &&
                    zy_modl_refit_in(r->flag_c, 0, 3) && zy_modl_refit_in(r->flag_d, 0, 3);
    if (!ok) return kRefitBadRecord;
    if (!(r->value_a > 0)) return kRefitNotPositive;
    if (!(r->percent >= 0 && r->percent <= 100) || !(r->value_c >= 0 && r->value_c <= 100)) return kRefitBadRecord;
    return 0;
}

std::string zy_modl_refit_text(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

REFIT_CORE_data_t zy_modl_refit_fill(const ZY_MODL_refit_face_data_t& r) {
    REFIT_CORE_data_t d;
    d.face = r.face;
    if (r.objects && r.objects->num_objects >= 1) {
        d.has_objects = true;
        d.objects.assign(r.objects->objects, r.objects->objects + r.objects->num_objects);
        d.kind = r.objects->kind;
        d.value = r.objects->value;
    }
    d.option_a = r.option_a;
    d.option_b = r.option_b;
    const int counts[4] = {r.count_a, r.count_b, r.count_c, r.count_d};
    const int flags[4] = {r.flag_a, r.flag_b, r.flag_c, r.flag_d};
    for (int i = 0; i < 4; ++i) d.counts[i] = counts[i], d.flags[i] = flags[i];
    d.value_a = r.value_a;
    d.fraction = r.percent * 0.01;
    d.value_c = r.value_c;
    d.texts[0] = zy_modl_refit_text(r.value_a);
    d.texts[1] = zy_modl_refit_text(0.0);
    return d;
}

FEAT_record* zy_modl_refit_feature(zy_tag_t feature) {
    return RM_is_object(feature) ? CM_ask_object_of_eid(feature) : nullptr;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_refit_face_feature(ZY_MODL_refit_face_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_refit_face_feature");
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        *feature = 0;
        if (const int rc = zy_modl_refit_check(data)) return rc;
        const REFIT_CORE_data_t d = zy_modl_refit_fill(*data);
        int error = 0;
        const int mark = UNDO_QV_set_mark(0, "ZYAPI Create Refit Face", &error);
        FEAT_record* f = nullptr;
        const int rc = REFITSRF_create_frec(d, &f);
        if (rc == 0 && f) *feature = CM_ask_eid_of_object(f);
        if (rc) UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_refit_face_feature(ZY_MODL_refit_face_data_p_t data, zy_tag_t feature) {
    ZY_TRACE("ZY_MODL_edit_refit_face_feature");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* f = zy_modl_refit_feature(feature);
        if (!f) return kRefitNotLoaded;
        REFIT_CORE_data_t current;
        if (data && REFITSRF_read_frec(f, &current) == 0) {
            // The feature keeps its face; its objects go over the record's.
            data->face = current.face;
            if (data->objects && data->objects->objects)
                for (int i = 0; i < data->objects->num_objects && size_t(i) < current.objects.size(); ++i)
                    data->objects->objects[i] = current.objects[size_t(i)];
        }
        if (const int rc = zy_modl_refit_check(data)) return rc;
        return REFITSRF_edit_frec(zy_modl_refit_fill(*data), f);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_refit_face_feature_data(zy_tag_t feature, ZY_MODL_refit_face_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_refit_face_feature_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        FEAT_record* f = zy_modl_refit_feature(feature);
        if (!f) return kRefitNotLoaded;
        REFIT_CORE_data_t d;
        if (const int rc = REFITSRF_read_frec(f, &d)) return rc;
        data->face = d.face;
        data->objects = nullptr;
        if (d.has_objects) {
            auto* set = static_cast<ZY_MODL_refit_face_objects_p_t>(SM_alloc(sizeof(ZY_MODL_refit_face_objects_t)));
            set->num_objects = static_cast<int>(d.objects.size());
            set->objects = d.objects.empty() ? nullptr : static_cast<zy_tag_t*>(SM_alloc(d.objects.size() * sizeof(zy_tag_t)));
            for (size_t i = 0; i < d.objects.size(); ++i) set->objects[i] = d.objects[i];
            set->kind = d.kind;
            set->value = d.value;
            data->objects = set;
        }
        data->option_a = d.option_a;
        data->option_b = d.option_b;
        data->count_a = d.counts[0];
        data->count_b = d.counts[1];
        data->count_c = d.counts[2];
        data->count_d = d.counts[3];
        data->flag_a = d.flags[0];
        data->flag_b = d.flags[1];
        data->flag_c = d.flags[2];
        data->flag_d = d.flags[3];
        data->value_a = d.value_a;
        data->percent = d.fraction * 100;
        data->value_c = d.value_c;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK void ZY_MODL_free_refit_face_feature_data(ZY_MODL_refit_face_data_p_t data) {
    ZY_TRACE("ZY_MODL_free_refit_face_feature_data");
    if (!data) return;
    data->face = 0;
    if (data->objects) {
        if (data->objects->objects) SM_free(data->objects->objects);
        SM_free(data->objects);
        data->objects = nullptr;
    }
}
