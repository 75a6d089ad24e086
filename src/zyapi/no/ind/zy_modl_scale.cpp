// Scale features: create, edit and ask, and the older uniform and
// non-uniform scale exports that create one through ZY_MODL_create_scale.
// The scale exports have the trace hooks but no initialisation check; a
// host failure comes back as its code, after the roll-back to the mark.
#include <cstring>
#include <vector>

#include "host/feat/feat.h"
#include "host/feat/spf1_scale.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_modl_spf1_internal.h"
#include "zy_modl_edit_mark.h"
#include "zy_modl_scale.h"
#include "zy_retiring_internal.h"

namespace {

// Whether each of the first `used` factor slots holds a terminated text.
bool zy_modl_scale_texts_fit(char factors[3][256], int used) {
    for (int i = 0; i < used; ++i)
        if (!zy::spf1_slot_fits(factors[i])) return false;
    return true;
}

SCALE_data_t zy_modl_scale_data(int kind, zy_tag_t point, zy_tag_t axis, zy_tag_t csys, char factors[3][256]) {
    SCALE_data_t d;
    d.kind = kind;
    d.references[0] = point;
    d.references[1] = axis;
    d.references[2] = csys;
    for (int i = 0; i <= kind; ++i) d.factors[i] = factors[i];
    return d;
}

// The older exports' common body: the slots are filled, the scale made,
// its first feature kept and the array freed.
int zy_modl_scale_older(int kind, zy_tag_t body, char slots[3][256], zy_tag_t* feature) {
    zy_tag_t bodies[1] = {body};
    zy_tag_t* features = nullptr;
    const int rc = ZY_MODL_create_scale(kind, bodies, 1, 0, 0, 0, slots, &features);
    if (rc == 0 && features) *feature = features[0];
    if (features) SM_free(features);
    return rc;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_scale(int kind, zy_tag_t* bodies, int num_bodies, zy_tag_t point, zy_tag_t axis,
                                     zy_tag_t csys, char factors[3][256], zy_tag_t** features) {
    ZY_TRACE("ZY_MODL_create_scale");
    ZY_CHECK_ARG(features != nullptr, 8);
    *features = nullptr;
    ZY_CHECK_ARG(kind >= 0 && kind <= 2, 1);
    ZY_CHECK_ARG(num_bodies >= 0 && (bodies != nullptr || num_bodies == 0), 2);
    ZY_CHECK_ARG(factors != nullptr && zy_modl_scale_texts_fit(factors, kind + 1), 7);
    ZY_TRY {
        zy::EditMark mark("Create Scale");
        const SCALE_data_t d = zy_modl_scale_data(kind, point, axis, csys, factors);
        std::vector<FEAT_record*> made;
        const int rc = SCALE_make_scale(d, std::vector<tag_t>(bodies, bodies + num_bodies), &made);
        if (rc != 0) return mark.done(rc);
        if (!made.empty()) {
            auto* out = static_cast<zy_tag_t*>(SM_alloc(made.size() * sizeof(zy_tag_t)));
            for (size_t i = 0; i < made.size(); ++i) out[i] = CM_ask_eid_of_object(made[i]);
            *features = out;
        }
        return mark.done(0);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_edit_scale(int kind, zy_tag_t feature, zy_tag_t point, zy_tag_t axis, zy_tag_t csys,
                                   char factors[3][256]) {
    ZY_TRACE("ZY_MODL_edit_scale");
    ZY_CHECK_ARG(kind >= 0 && kind <= 2, 1);
    ZY_CHECK_ARG(factors != nullptr && zy_modl_scale_texts_fit(factors, kind + 1), 6);
    ZY_TRY {
        zy::EditMark mark("Edit Scale");
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!SCALE_is_a(f)) return mark.done(FEAT_ERR_not_a_feature);
        SCALE_edit(f, zy_modl_scale_data(kind, point, axis, csys, factors));
        return mark.done(0);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_scale(zy_tag_t feature, int* kind, zy_tag_t* point, zy_tag_t* axis, zy_tag_t* csys,
                                  char factors[3][256]) {
    ZY_TRACE("ZY_MODL_ask_scale");
    ZY_CHECK_ARG(kind != nullptr, 2);
    ZY_CHECK_ARG(point != nullptr, 3);
    ZY_CHECK_ARG(axis != nullptr, 4);
    ZY_CHECK_ARG(csys != nullptr, 5);
    ZY_CHECK_ARG(factors != nullptr, 6);
    ZY_TRY {
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!SCALE_is_a(f)) return 1;
        const SCALE_data_t d = SCALE_read_frec_data(*f);
        *kind = d.kind;
        *point = d.kind <= 1 ? d.references[0] : 0;
        *axis = d.kind == 1 ? d.references[1] : 0;
        *csys = d.kind == 2 ? d.references[2] : 0;
        for (int i = 0; i < 3; ++i) zy::spf1_copy_slot(i <= d.kind ? d.factors[i] : std::string(), factors[i]);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_uniform_scale(zy_tag_t body, zy_tag_t, char* factor, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_uniform_scale");
    zy::note_retiring_call("ZY_MODL_create_uniform_scale");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(zy::spf1_slot_fits(factor), 3);
    ZY_CHECK_ARG(feature != nullptr, 4);
    *feature = 0;
    char slots[3][256] = {};
    std::strcpy(slots[0], factor);
    return zy_modl_scale_older(0, body, slots, feature);
}

ZY_API(cpe) int ZY_MODL_create_non_uni_scale(zy_tag_t body, zy_tag_t, char* factors[3], zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_non_uni_scale");
    zy::note_retiring_call("ZY_MODL_create_non_uni_scale");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(factors != nullptr, 3);
    for (int i = 0; i < 3; ++i) ZY_CHECK_ARG(zy::spf1_slot_fits(factors[i]), 3);
    ZY_CHECK_ARG(feature != nullptr, 4);
    *feature = 0;
    char slots[3][256] = {};
    for (int i = 0; i < 3; ++i) std::strcpy(slots[i], factors[i]);
    return zy_modl_scale_older(2, body, slots, feature);
}
