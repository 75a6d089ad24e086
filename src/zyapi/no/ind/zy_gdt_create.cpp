// The internal creators of tolerancing objects.  Each creator works under its own visible undo
// mark ("Datum Reference Frame Creation", "Tolerance Feature Creation",
// "Modeling Based Tolerance Feature Creation"): it converts the caller's
// records, calls the tolerancing layer, and deletes the mark; a failure
// rolls the model back to the mark and travels on to the export's handler.
// Also here: the check of modelling-feature data, the frame of a feature
// control frame (found or made), and a feature control frame's record
// converted to the layer's data.
#include <cstring>
#include <vector>

#include "host/assy/assy.h"
#include "host/feat/form.h"
#include "host/mach/mach.h"
#include "host/part/part.h"
#include "host/smsp/smsp.h"
#include "host/tol/tol.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_gdt.h"
#include "zy_gdt_internal.h"

using namespace zy::gdt;

namespace {

constexpr const char* kCreateFile = "zy_gdt_create";
constexpr const char* kFrameMark = "Datum Reference Frame Creation";
constexpr const char* kFeatureMark = "Tolerance Feature Creation";
constexpr const char* kModlMark = "Modeling Based Tolerance Feature Creation";
constexpr const char* kFrameNotCreated = "Datum Reference Frame not created!";
constexpr const char* kFeatureNotCreated = "Tolerance feature not created!";

// Runs `work` under the named visible mark: the mark is deleted after it,
// and a failure rolls the model back to the mark before it travels on.
template <class Work>
void gdt_under_mark(const char* name, const char* not_created, Work&& work) {
    int error = 0;
    int mark = UNDO_QV_set_mark(1, name, &error);
    if (mark == 0 || error != 0)
        ERROR_raise(kCreateFile, __LINE__, error ? error : ERROR_internal_code, "%s", not_created);
    try {
        work();
        if (UNDO_QV_delete_mark(mark, name) != 0)
            ERROR_raise(kCreateFile, __LINE__, ERROR_internal_code, "Failed to delete undo mark");
    } catch (const std::exception&) {
        if (int rc = UNDO_QV_undo_to_mark(mark, name)) ERROR_raise(kCreateFile, __LINE__, rc, "Rollback failed");
        UNDO_QV_delete_mark(mark, name);
        throw;
    }
}

TOL_FEAT_frame_data_s gdt_frame_data(const ZY_GDT_datum_ref_frame_s* frame_data) {
    if (!frame_data) ERROR_raise(kCreateFile, __LINE__, ZY_ERR_ARG_1, "No frame data");
    return *ZY_GDT__map_drf_data_to_gdt(frame_data);
}

// The modelling types a modelling parameter accepts.
bool gdt_parameter_accepts(int parameter, int modelling_type) {
    auto in = [modelling_type](std::initializer_list<int> types) {
        for (int t : types)
            if (t == modelling_type) return true;
        return false;
    };
    switch (parameter) {
    case 1: return in({1, 2, 3, 4, 5, 6, 9, 10, 17, 18});
    case 3: return in({2, 3});
    case 4: return in({2});
    case 5: return in({3});
    case 6: case 7: return in({8, 11, 12, 13, 14, 16});
    case 8: case 9: return in({11});
    default: return false;
    }
}

// The datum references of a frame in order, up to the first missing one.
int gdt_count_refs(const ZY_GDT_fcf_frame_s& frame, const ZY_GDT_datum_ref_s* refs[3]) {
    const ZY_GDT_datum_ref_s* all[3] = {frame.primary, frame.secondary, frame.tertiary};
    int n = 0;
    while (n < 3 && all[n]) {
        refs[n] = all[n];
        ++n;
    }
    return n;
}

}  // namespace

// --- Datum reference frames ------------------------------------------------------------

ZY_INTERNAL int ZY_GDT__create_drf_internal(const ZY_GDT_datum_ref_frame_s* frame_data, zy_tag_t* drf) {
    ZY_TRACE("ZY_GDT__create_drf_internal");
    gdt_under_mark(kFrameMark, kFrameNotCreated, [&] {
        TOL_FEAT_frame_data_s data = gdt_frame_data(frame_data);
        // No reference carries a datum object: the quick path.
        bool quick = !data.refs[0].datum_object && !data.refs[1].datum_object && !data.refs[2].datum_object;
        int rc = quick ? TOL_FEAT_validate_frame_quick_create(data) : TOL_FEAT_validate_frame_create(data);
        if (rc != 0) ERROR_raise(kCreateFile, __LINE__, rc, "Invalid frame data");
        tag_t part = CONTEXT_ask_work_part();
        *drf = quick ? TOL_FEAT_quick_create_drf_single(part, data) : TOL_FEAT_create_drf_single(part, data);
    });
    return 0;
}

ZY_INTERNAL int ZY_GDT__create_comp_drf_internal(zy_tag_t base, int precedence, zy_tag_t* drf) {
    ZY_TRACE("ZY_GDT__create_comp_drf_internal");
    const int host_precedence = ZY_GDT__zy_to_gdt(ZY_GDT__PRECEDENCE, precedence);
    gdt_under_mark(kFrameMark, kFrameNotCreated,
                   [&] { *drf = TOL_FEAT_create_drf_composite(base, base, host_precedence); });
    return 0;
}

ZY_INTERNAL int ZY_GDT__convert_create_drf(const ZY_GDT_datum_ref_frame_s* frame_data, zy_tag_t* drf) {
    ZY_TRACE("ZY_GDT__convert_create_drf");
    gdt_under_mark(kFrameMark, kFrameNotCreated, [&] {
        *drf = TOL_FEAT_convert_create_drf_single(CONTEXT_ask_work_part(), gdt_frame_data(frame_data));
    });
    return 0;
}

ZY_INTERNAL int ZY_GDT__set_drf_internal(zy_tag_t frame, const ZY_GDT_datum_ref_frame_s* frame_data) {
    ZY_TRACE("ZY_GDT__set_drf_internal");
    gdt_under_mark(kFrameMark, kFrameNotCreated, [&] { TOL_FEAT_set_frame_data(frame, gdt_frame_data(frame_data)); });
    return 0;
}

// What the caller gets is persistent (ZY_GDT_free with the frame's record
// kind releases it whole).
ZY_INTERNAL int ZY_GDT__ask_drf_internal(zy_tag_t frame, ZY_GDT_datum_ref_frame_s** frame_data) {
    ZY_TRACE("ZY_GDT__ask_drf_internal");
    *frame_data = nullptr;
    gdt_under_mark(kFrameMark, kFrameNotCreated, [&] {
        const TOL_FEAT_frame_data_s data = TOL_FEAT_ask_frame_data(frame);
        ZY_GDT__map_frame_data_to_zy(&data, frame_data);
    });
    return 0;
}

ZY_INTERNAL zy_tag_t ZY_GDT__get_datum_frame(bool convert, int count, const ZY_GDT_datum_ref_s* const* refs) {
    ZY_TRACE("ZY_GDT__get_datum_frame");
    if (count <= 0) return NULL_TAG;
    if (count > 3 || !refs) ERROR_raise(kCreateFile, __LINE__, ZY_ERR_ARG_1, "Bad datum references");
    // The frame's record on the stack: no texts, the references as given.
    ZY_GDT_drf_datum_ref_s entries[3] = {};
    ZY_GDT_datum_ref_frame_s record = {};
    ZY_GDT_drf_datum_ref_s** slots[3] = {&record.primary, &record.secondary, &record.tertiary};
    for (int i = 0; i < count; ++i) {
        if (!refs[i]) ERROR_raise(kCreateFile, __LINE__, ZY_ERR_ARG_1, "Bad datum references");
        entries[i] = {refs[i]->datum, refs[i]->modifiers, refs[i]->num_modifiers, NULL_TAG};
        *slots[i] = &entries[i];
    }
    if (tag_t match = TOL_FEAT_ask_matching_frame(CONTEXT_ask_work_part(), *ZY_GDT__map_drf_data_to_gdt(&record)))
        return match;
    zy_tag_t frame = NULL_TAG;
    if (convert) {
        ZY_GDT__convert_create_drf(&record, &frame);
    } else if (int rc = ZY_GDT_create_drf(&record, &frame)) {
        ERROR_raise(kCreateFile, __LINE__, rc, "Datum Reference Frame not created!");
    }
    return frame;
}

// --- Feature control frames -------------------------------------------------------------

std::optional<TOL_FEAT_fcf_data_s> ZY_GDT__map_fcf_to_gdt(zy_tag_t part, const ZY_GDT_fcf_parms_s* fcf,
                                                          const TOL_FEAT_appended_text_s* appended) {
    ZY_TRACE("ZY_GDT__map_fcf_to_gdt");
    if (!fcf) return std::nullopt;
    if (fcf->num_frames > 2) ERROR_raise(kCreateFile, __LINE__, 1830017, "The FCF contains too many frames!");
    if (fcf->num_frames < 1 || !fcf->frames) ERROR_raise(kCreateFile, __LINE__, ZY_ERR_ARG_1, "No frames");
    TOL_FEAT_fcf_data_s out;
    out.characteristic = ZY_GDT__zy_to_gdt(ZY_GDT__CHARACTERISTIC, fcf->characteristic);
    TOL_FEAT_fcf_frame_s* host_frames[2] = {&out.frame, &out.composite_frame};
    for (int i = 0; i < fcf->num_frames; ++i) {
        const ZY_GDT_fcf_frame_s& f = fcf->frames[i];
        if (std::optional<TOL_FEAT_zone_s> zone = ZY_GDT__map_tol_zone_to_gdt(f.zone, f.modifier_data))
            host_frames[i]->zone = *zone;
        if (out.characteristic == 6 || out.characteristic == 7) {
            host_frames[i]->zone.zone_shape = 7;
            host_frames[i]->zone.zone_shape2 = 0;
        }
    }
    const ZY_GDT_datum_ref_s* refs[3] = {};
    const int count = gdt_count_refs(fcf->frames[0], refs);
    out.frame.frame = ZY_GDT__get_datum_frame(true, count, refs);
    if (fcf->num_frames == 2) {
        out.composite = true;
        const ZY_GDT_datum_ref_s* second[3] = {};
        const int n = gdt_count_refs(fcf->frames[1], second);
        if (n > 0) out.composite_frame.frame = TOL_FEAT_create_drf_composite(part, out.frame.frame, n);
    }
    if (appended) out.appended = *appended;
    out.keywords = ZY_GDT__keywords_to_gdt(part, 0, fcf->frames[0].modifier_data);
    return out;
}

// --- Modelling data and product attributes ------------------------------------------------

ZY_INTERNAL int ZY_GDT__validate_modl_data(int count, ZY_GDT_modl_data_s* const* data) {
    ZY_TRACE("ZY_GDT__validate_modl_data");
    if (count > 0 && !data) return ZY_ERR_ARG_1;
    tag_t occurrence = NULL_TAG;
    int parameter = 0;
    for (int i = 0; i < count; ++i) {
        const ZY_GDT_modl_data_s* m = data[i];
        if (!m || m->num_features <= 0) return 0;
        if (!m->features) return ZY_ERR_ARG_1;
        const tag_t feature = m->features[0];
        if (feature == NULL_TAG) return 1830081;
        if (i == 0 && !TAG_ask_tag_loaded(feature)) return 1830075;
        const int type = FEAT_ask_FREC_feature_type(feature);
        if (type == 0) return 1830078;
        if (i == 0) {
            if (m->occurrence != NULL_TAG && !OCC_is_part_occurrence(m->occurrence) &&
                !FEAT_is_linked_frec(m->occurrence))
                return 1830076;
            if (!gdt_parameter_accepts(m->parameter, type)) return 1830079;
            occurrence = m->occurrence;
            parameter = m->parameter;
        } else {
            if (m->occurrence != occurrence) return 1830077;
            if (m->parameter != parameter) return 1830080;
        }
    }
    return 0;
}

ZY_INTERNAL int ZY_GDT__check_spline_gear_product_atts(int count, const zy_tag_t* attributes, TOL_FEAT_spec_s* spec) {
    ZY_TRACE("ZY_GDT__check_spline_gear_product_atts");
    if (count != 1 || !attributes) return TOL_ERR_attribute_count;
    const TRX::SMSP_ATT* a = SMSP_ATT_of_tag(attributes[0]);
    if (a && OM_cast<TRX::SMSP_ATT_cyl_spline_gear>(a)) {
        spec->product_attributes = {attributes[0]};
        return 0;
    }
    if (MACH__checking_level >= 1) ERROR_assertion_failed(kCreateFile, __LINE__, "%s", "FALSE");
    return 0;
}

ZY_INTERNAL int ZY_GDT__create_spline_gear_internal(const ZY_GDT_feature_parms_s* parms, int count,
                                                    const zy_tag_t* attributes, int* num_features,
                                                    zy_tag_t** features) {
    ZY_TRACE("ZY_GDT__create_spline_gear_internal");
    std::vector<tag_t> made;
    gdt_under_mark(kFeatureMark, kFeatureNotCreated, [&] {
        const tag_t part = CONTEXT_ask_work_part();
        TOL_FEAT_spec_s spec;
        ZY_GDT__map_feature_spec_to_gdt(part, &spec, parms);
        if (int rc = ZY_GDT__check_spline_gear_product_atts(count, attributes, &spec))
            ERROR_raise(kCreateFile, __LINE__, rc, "Invalid product attributes for spline/gear feature creation");
        if (spec.product_attributes.empty())
            ERROR_raise(kCreateFile, __LINE__, TOL_ERR_attribute_count,
                        "Invalid product attributes for spline/gear feature creation");
        made = TOL_FEAT_SPLINE_GEAR_create(part, spec, spec.product_attributes[0]);
    });
    *num_features = static_cast<int>(made.size());
    *features = tag_array(made);
    return 0;
}

// --- Tolerance features and their feature control frames ----------------------------------

namespace {

// Modelling data refused by the check end the creator with their code.
void gdt_check_modl_data(int count, ZY_GDT_modl_data_s* const* data) {
    if (int rc = ZY_GDT__validate_modl_data(count, data))
        ERROR_raise(kCreateFile, __LINE__, rc, "Invalid modeling feature data specified!");
}

// A tolerance feature of the record (its modelling data checked first) and
// what `then` gives it, under the creation's mark.
template <class Then>
void gdt_create_feature(const ZY_GDT_feature_parms_s* feature_parms, zy_tag_t* feature, Then&& then) {
    gdt_under_mark(kFeatureMark, kFeatureNotCreated, [&] {
        if (!feature_parms) ERROR_raise(kCreateFile, __LINE__, ZY_ERR_ARG_1, "No parameters");
        if (feature_parms->num_modl_data > 0) gdt_check_modl_data(feature_parms->num_modl_data, feature_parms->modl_data);
        const tag_t part = CONTEXT_ask_work_part();
        TOL_FEAT_spec_s spec;
        ZY_GDT__map_feature_spec_to_gdt(part, &spec, feature_parms);
        const tag_t made = TOL_FEAT_infer_and_create(part, spec).front();
        *feature = made;
        then(part, made);
    });
}

}  // namespace

ZY_INTERNAL int ZY_GDT__create_fcf_internal(const ZY_GDT_feature_parms_s* feature_parms,
                                            const ZY_GDT_fcf_parms_s* fcf_parms, zy_tag_t* feature, zy_tag_t* fcf) {
    ZY_TRACE("ZY_GDT__create_fcf_internal");
    if (!fcf_parms) ERROR_raise(kCreateFile, __LINE__, ZY_ERR_ARG_1, "No parameters");
    gdt_create_feature(feature_parms, feature, [&](tag_t part, tag_t made) {
        *fcf = TOL_FEAT_add_fcf(made, *ZY_GDT__map_fcf_to_gdt(part, fcf_parms, nullptr));
    });
    return 0;
}

ZY_INTERNAL int ZY_GDT__create_feature_internal(const ZY_GDT_feature_parms_s* feature_parms, zy_tag_t* feature) {
    ZY_TRACE("ZY_GDT__create_feature_internal");
    gdt_create_feature(feature_parms, feature, [](tag_t, tag_t) {});
    return 0;
}

ZY_INTERNAL int ZY_GDT__create_modl_based_tol_feat_internal(const ZY_GDT_feature_parms_s* parms, zy_tag_t part,
                                                            int* count, zy_tag_t** features) {
    ZY_TRACE("ZY_GDT__create_modl_based_tol_feat_internal");
    std::vector<tag_t> made;
    gdt_under_mark(kModlMark, kFeatureNotCreated, [&] {
        if (!parms) ERROR_raise(kCreateFile, __LINE__, ZY_ERR_ARG_1, "No parameters");
        gdt_check_modl_data(parms->num_modl_data, parms->modl_data);
        TOL_FEAT_spec_s spec;
        ZY_GDT__map_feature_spec_to_gdt(part, &spec, parms);
        made = TOL_FEAT_infer_and_create(part, spec);
    });
    *count = static_cast<int>(made.size());
    *features = tag_array(made);
    return 0;
}

ZY_INTERNAL int ZY_GDT__set_modl_data_internal(int count, ZY_GDT_modl_data_s* const* data, zy_tag_t feature) {
    ZY_TRACE("ZY_GDT__set_modl_data_internal");
    gdt_under_mark(kModlMark, kFeatureNotCreated, [&] {
        gdt_check_modl_data(count, data);
        TOL_FEAT_spec_s spec = TOL_FEAT_ask_spec(feature);
        ZY_GDT__map_rule_data_to_gdt(count, data, &spec);
        TOL_FEAT_infer_and_edit(feature, spec);
    });
    return 0;
}

// The frames of the feature control frames being edited, one per call: the
// new data for the edited one, its own for every other.
bool ZY_GDT__edit_fcf_callback(ZY_GDT__edit_fcf_state_s* state, ZY_GDT__edit_fcf_entry_s* entry) {
    ZY_TRACE("ZY_GDT__edit_fcf_callback");
    if (state->next >= state->count) return false;
    const tag_t tag = state->fcfs[state->next++];
    entry->fcf = tag;
    if (tag == state->edited) {
        entry->data = state->new_data;
    } else {
        state->current = FCF_ask_data(tag);
        entry->data = &state->current;
    }
    return true;
}
