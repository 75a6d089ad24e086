// Older sheet-metal holes, and the record conversion holes and slots share
// (a slot's exports are in zy_modl_smslot.cpp).
#include <cmath>
#include <cstring>

#include "host/feat/feat.h"
#include "host/feat/form.h"
#include "host/part/part.h"
#include "host/smd/smd_cut.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_modl_smd.h"
#include "zy_modl_smd_internal.h"

namespace {

constexpr int kHoleBadSyntax = 1050006;

struct HoleSlotCodes {
    int no_data, type, direction, origin, level;
};
HoleSlotCodes hole_slot_codes(bool slot) {
    return slot ? HoleSlotCodes{SMSLOT_ERR_no_data, SMSLOT_ERR_type, SMSLOT_ERR_direction, SMSLOT_ERR_origin, 4}
                : HoleSlotCodes{SMHOLE_ERR_no_data, SMHOLE_ERR_type, SMHOLE_ERR_direction, SMHOLE_ERR_origin, 3};
}

// A text checked as an expression and copied; 875179 for one without its
// terminator, 1050006 for one that is not well formed.
int hole_slot_text(const char* text, std::string* out) {
    if (!smd::text_fits(text, ZY_MODL_SMD_TEXT_SIZE)) return SMD_ERR_bad;
    const tag_t part = CONTEXT_ask_work_part();
    if (!EXP_is_valid_syntax(part, TRX::TemporaryNameUString(text))) return kHoleBadSyntax;
    *out = text;
    return 0;
}

// A direction of type 1 (the vector) or 2 (the object's).
int hole_slot_direction(int type, const double* vector, zy_tag_t object, double out[3]) {
    if (type == 1) {
        std::memcpy(out, vector, 3 * sizeof(double));
        double l = 0;
        for (int k = 0; k < 3; ++k) l += out[k] * out[k];
        return std::isfinite(l) && l > 1e-18 ? 0 : SMD_ERR_bad;
    }
    if (object == 0) return SMD_ERR_no_tag;
    return MC_ask_direction_of_object(object, out) ? 0 : SMD_ERR_bad;
}

int hole_slot_face(zy_tag_t face, tag_t* ref) {
    TOPO_entity e;
    if (es7010_occ(face) == 0 || !TOPO_ask_face(face, &e)) return SMD_ERR_no_entity;
    *ref = FREF_ask_fref_of_face(face);
    return *ref ? 0 : SMD_ERR_no_entity;
}

int hole_slot_edge(zy_tag_t edge, tag_t* ref) {
    if (es7010_occ(edge) == 0) return SMD_ERR_no_entity;
    *ref = EREF_ask_eref_of_edge(edge);
    return *ref ? 0 : SMD_ERR_no_entity;
}

int ZY_MODL__hole_slot_data_to_host(const smd::HoleSlotView& v, SMD_hole_slot_pdata_s* h) {
    const HoleSlotCodes codes = hole_slot_codes(v.slot);
    *h = SMD_hole_slot_pdata_s();
    h->family = v.slot ? 3 : 2;
    // The texts always used, in the host's order.
    const int always[] = {smd_hole_size, v.slot ? 1 : -1, smd_offset_1, smd_offset_2};
    for (int i : always)
        if (i >= 0)
            if (const int rc = hole_slot_text(v.texts[i], &h->texts[i])) return rc;
    h->type = v.type;
    if (v.type == 1) {
        if (v.through_face == 0) return SMD_ERR_no_tag;
        if (const int rc = hole_slot_face(v.through_face, &h->through_ref)) return rc;
    }
    // The extra texts: a hole's two for type 0, a slot's one for type 2.
    const int extra_type = v.slot ? 2 : 0;
    const int extras[2] = {v.slot ? smd_hole_extra_2 : smd_hole_extra_1, v.slot ? -1 : smd_hole_extra_2};
    for (int i : extras) {
        if (i < 0) continue;
        if (v.type == extra_type) {
            if (const int rc = hole_slot_text(v.texts[i], &h->texts[i])) return rc;
        } else {
            h->texts[i] = "0.0";
        }
    }
    if (v.type < 0 || v.type > 2) return codes.type;
    const int dt = *v.direction_type;
    h->direction_type = dt;
    if (dt == 1 || dt == 2) {
        if (const int rc = hole_slot_direction(dt, v.direction, *v.direction_object, h->direction)) return rc;
    } else if (dt != 0) {
        return codes.direction;  // refused: nothing made
    }
    if (v.slot) {
        const int st = *v.second_direction_type;
        if (st == 1 || st == 2) {
            h->second_direction_type = st;
            if (const int rc = hole_slot_direction(st, v.second_direction, *v.second_direction_object,
                                                   h->second_direction))
                return rc;
        }
    }
    if (const int rc = hole_slot_face(v.face, &h->face_ref)) return rc;
    if (const int rc = hole_slot_edge(v.edge_1, &h->edge_1_ref)) return rc;
    if (const int rc = hole_slot_edge(v.edge_2, &h->edge_2_ref)) return rc;
    const tag_t part = CONTEXT_ask_work_part();
    double offsets[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
        if (const int rc = EXP_ask_value_of_exp_str(part, TRX::TemporaryNameUString(h->texts[smd_offset_1 + i].c_str()),
                                                    &offsets[i]))
            return rc;
    const double zero[3] = {0, 0, 0};
    int indicator = 0;
    SMDF_calculate_origin(h->face_ref, h->edge_1_ref, h->edge_2_ref, offsets[0], offsets[1], zero,
                          h->level < (v.slot ? 3 : 2), h->origin, &indicator);
    if (indicator >= 3) return codes.origin;
    return v.slot ? SMSLOT_apply_do_vectors(v.face, h) : SMHOLE_apply_do_vectors(v.face, h);
}

void ZY_MODL__hole_slot_data_from_host(const SMD_hole_slot_pdata_s& h, smd::HoleSlotView* v) {
    for (int i = 0; i < 5; ++i) smd::put_text(v->texts[i], ZY_MODL_SMD_TEXT_SIZE, h.texts[i]);
    v->type = h.type;
    v->face = FREF_ask_qv_eid_of_fref(h.face_ref);
    v->edge_1 = EREF_ask_qv_eid_of_eref(h.edge_1_ref);
    v->edge_2 = EREF_ask_qv_eid_of_eref(h.edge_2_ref);
    v->through_face = h.type == 1 ? FREF_ask_qv_eid_of_fref(h.through_ref) : 0;
    *v->direction_type = h.direction_type;
    std::memcpy(v->direction, h.direction, 3 * sizeof(double));
    *v->direction_object = 0;
    if (v->slot) {
        *v->second_direction_type = h.second_direction_type;
        std::memcpy(v->second_direction, h.second_direction, 3 * sizeof(double));
        *v->second_direction_object = 0;
    }
}

}  // namespace

namespace smd {

int hole_slot_create(const char*, const HoleSlotView& v, zy_tag_t* feature) {
    ZY_TRY {
        SMD_hole_slot_pdata_s h;
        h.operation = 1;
        if (const int rc = ZY_MODL__hole_slot_data_to_host(v, &h)) return rc;
        h.operation = 1;
        h.level = hole_slot_codes(v.slot).level;
        tag_t through = 0;
        if (h.type == 1) {
            through = FREF_ask_qv_eid_of_fref(h.through_ref);
            tag_t face = h.face_ref, through_io = through;
            if (const int rc = SMDF_find_next_through_faces(h.face_ref, &face, &through_io, h.direction, h.origin))
                return rc;
        }
        FEAT_record* f = nullptr;
        const int rc = v.slot ? SMSLOT_construct_simple_feature(&h, feature, &f)
                              : SMHOLE_construct_simple_feature(&h, feature, &f);
        if (rc == 0 && h.type == 1)
            return v.slot ? SMSLOT_create_through(f, &h, through) : SMHOLE_create_through(f, &h, through);
        return rc;
    }
    ZY_CATCH;
}

int hole_slot_edit(const char*, zy_tag_t feature, const HoleSlotView& v) {
    ZY_TRY {
        if (feature == 0) return SMD_ERR_no_tag;
        if (!TAG_ask_pointer_of_tag(feature)) return SMD_ERR_no_object;
        FEAT_record* f = CM_ask_object_of_eid(feature);
        const SMD_cut_data* d = SMD_ask_cut_data(f);
        if (!d || d->family != (v.slot ? 3 : 2)) return SMD_ERR_not_a;
        SMD_hole_slot_pdata_s h;
        if (const int rc = ZY_MODL__hole_slot_data_to_host(v, &h)) return rc;
        h.operation = 2;
        return edit_and_update(feature, [&] { return v.slot ? SMSLOT_edit_simple_parms(f, &h) : SMHOLE_edit_simple_parms(f, &h); });
    }
    ZY_CATCH;
}

int hole_slot_ask(const char*, zy_tag_t feature, HoleSlotView* out) {
    ZY_TRY {
        if (feature == 0) return SMD_ERR_no_tag;
        if (!TAG_ask_pointer_of_tag(feature)) return SMD_ERR_no_object;
        FEAT_record* f = CM_ask_object_of_eid(feature);
        SMD_hole_slot_pdata_s h;
        const bool loaded = out->slot ? SMSLOT_populate_simple_pdata(f, &h) : SMHOLE_populate_simple_pdata(f, &h);
        if (!loaded) return hole_slot_codes(out->slot).no_data;
        if (h.type == 1 && !h.through_ref) return SMD_ERR_no_tag;
        ZY_MODL__hole_slot_data_from_host(h, out);
        return 0;
    }
    ZY_CATCH;
}

}  // namespace smd

namespace {

smd::HoleSlotView hole_view(ZY_MODL_smhole_data_t* d) {
    smd::HoleSlotView v;
    v.slot = false;
    v.texts[smd_hole_size] = d->size_expression;
    v.texts[smd_hole_extra_1] = d->extra_expression_1;
    v.texts[smd_hole_extra_2] = d->extra_expression_2;
    v.texts[smd_offset_1] = d->offset_1;
    v.texts[smd_offset_2] = d->offset_2;
    v.face = d->face;
    v.edge_1 = d->edge_1;
    v.edge_2 = d->edge_2;
    v.through_face = d->through_face;
    v.type = d->smhole_type;
    v.direction_type = &d->direction_type;
    v.direction = d->direction;
    v.direction_object = &d->direction_object;
    return v;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_smhole(ZY_MODL_smhole_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_smhole");
    if (feature) *feature = 0;
    ZY_CHECK_INIT();
    if (!data || !feature) return SMD_ERR_bad;
    return smd::hole_slot_create("ZY_MODL_create_smhole", hole_view(data), feature);
}

ZY_API(cpe) int ZY_MODL_edit_smhole(zy_tag_t feature, ZY_MODL_smhole_data_p_t data) {
    ZY_TRACE("ZY_MODL_edit_smhole");
    ZY_CHECK_INIT();
    if (!data) return SMD_ERR_bad;
    return smd::hole_slot_edit("ZY_MODL_edit_smhole", feature, hole_view(data));
}

ZY_API(cpe) int ZY_MODL_ask_smhole(zy_tag_t feature, ZY_MODL_smhole_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_smhole");
    ZY_CHECK_INIT();
    if (!data) return SMD_ERR_bad;
    smd::HoleSlotView v = hole_view(data);
    const int rc = smd::hole_slot_ask("ZY_MODL_ask_smhole", feature, &v);
    if (rc == 0) {
        data->face = v.face;
        data->edge_1 = v.edge_1;
        data->edge_2 = v.edge_2;
        data->through_face = v.through_face;
        data->smhole_type = v.type;
    }
    return rc;
}
