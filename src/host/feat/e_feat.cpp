// Face join, stored-shape replacement, and the edits of kinds not made yet
// (e_feat.h).
#include "host/feat/e_feat.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/face_features.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/ffedit.h"
#include "host/kernel/facejoin.h"
#include "host/kernel/storage.h"
#include "host/part/part_store.h"
#include "host/topo/topo.h"
#include "host/undo/under_mark.h"
#include "host/update/update.h"

namespace {

constexpr int kEfeatJoinBody = 1;

// A face join: its method; the two faces (method other than 1) are its
// face inputs.
struct EfeatJoinData : TRX::FeatureData {
    int method = kEfeatJoinBody;
};

const EfeatJoinData* efeat_join_data(const FEAT_record& f) { return dynamic_cast<const EfeatJoinData*>(f.data.get()); }

// The body's faces joined, as the history stands at the feature: its
// target's state changed in place, the target's history its one input.
KN::Result efeat_join_build(const FEAT_record& f, const std::vector<double>&, const KN::Options& o) {
    const EfeatJoinData* d = efeat_join_data(f);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise("e_feat", __LINE__, FEAT_ERR_no_kernel_body, "the face join's body is not built");
    std::vector<int> faces;
    if (d->method != kEfeatJoinBody) {
        for (const TRX::FeatureInput& in : f.inputs) {
            if (in.kind != TRX::feature_input_face) continue;
            faces.push_back(
                FEAT_resolve_found(*names, KN::entity_face, in.entity, FEAT_ERR_no_kernel_body, "the joined face"));
        }
        if (faces.size() != 2) ERROR_raise("e_feat", __LINE__, KN::KN_ERR_join_surfaces, "a join of two faces");
    }
    return KN::join_faces(*shape, faces, o);
}

void efeat_join_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    out.PutI32(static_cast<const EfeatJoinData&>(data).method);
}
TRX::FeatureDataPtr efeat_join_read(PART_STORE::Reader& in, int) {
    auto d = std::make_shared<EfeatJoinData>();
    d->method = in.GetI32();
    return d;
}

const bool efeat_registered = [] {
    FeatureKind k;
    k.type = FACE_JOIN_feature_type;
    k.output = feature_output_modify;
    k.build = efeat_join_build;
    k.write = efeat_join_write;
    k.read = efeat_join_read;
    FEAT_register_kind(k);
    return true;
}();

}  // namespace

void JOINSRF_pi_method(int method, tag_t body, const tag_t faces[2], const double[2], tag_t* result, int* error) {
    *result = 0;
    *error = 0;
    auto d = std::make_shared<EfeatJoinData>();
    d->method = method;
    std::vector<TRX::FeatureInput> inputs;
    tag_t target = body;
    if (method != kEfeatJoinBody) {
        try {
            for (int i = 0; i < 2; ++i) inputs.push_back(FEAT_input_of_object(faces[i]));
        } catch (const TRX::Error::Exception& e) {
            *error = e.askCode();
            return;
        }
        target = inputs[0].object;
        if (inputs[1].object != target || inputs[0].entity == inputs[1].entity) {
            *error = KN::KN_ERR_join_surfaces;
            return;
        }
    }
    FEAT_record* f = nullptr;
    *error = FEAT_create_tool_feature(FACE_JOIN_feature_type, 1, target, d, {}, inputs, &f);
    if (*error == 0) *result = CM_ask_eid_of_object(f);
}

bool PX_face_ask_rectangular(tag_t face, int* flag, double u[2], double v[2]) {
    *flag = 0;
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) return false;
    *flag = KN::face_rectangular(e.topology, e.index);
    if (u || v) {
        const KN::SurfaceData s = KN::face_surface(e.topology, e.index);
        if (u) std::copy(s.u, s.u + 2, u);
        if (v) std::copy(s.v, s.v + 2, v);
    }
    return true;
}

void ASSO_replace_body_of_brep(FEAT_record* f, tag_t body) {
    if (!f || f->type != BREP_feature_type)
        ERROR_raise("e_feat", __LINE__, EFEAT_ERR_not_this_kind, "the feature is not a stored shape");
    const KN::Body solid = FEAT_ask_body_shape(body);
    // The shape and a role for each of its faces, its faces named under the
    // prefix the feature had.
    FEAT_set_feature_data(f, FEAT_stored_shape_data(solid, FEAT_stored_shape_prefix(*f)));
    UPDATE_log_object_to_update(f);
}

int POINT_create_edit_feature(int count, const tag_t* points, int mode, FEAT_record** record) {
    if (!record) return FEAT_ERR_not_a_feature;
    if (count < 0 || (count > 0 && !points)) return FEAT_ERR_bad_input;
    const std::vector<tag_t> given(points, points + count);
    if (mode == 1) return POINTS_create_feature(given, record);
    if (!*record) return FEAT_ERR_not_a_feature;
    if (mode != 2 || (*record)->type != POINTS_type) return EFEAT_ERR_not_this_kind;
    return POINTS_edit_feature(*record, given);
}

int MODL_divide_replace_curve(FEAT_record* f, tag_t old_curve, tag_t new_curve) {
    if (!f) return FEAT_ERR_not_a_feature;
    if (f->type != DIVIDE_FACE_type) return EFEAT_ERR_not_this_kind;
    try {
        return UNDO_run_under_invisible_mark([&]() -> int {
            std::vector<TRX::FeatureInput> inputs = f->inputs;
            bool found = false;
            for (size_t i = 1; i < inputs.size(); ++i) {
                if (old_curve == 0 || FEAT_object_of_input(inputs[i]) != old_curve) continue;
                CURVE_ask_kernel_curve(new_curve);  // raises for what is no curve
                inputs[i] = FEAT_input_of_object(new_curve);
                found = true;
                break;
            }
            if (!found) ERROR_raise("e_feat", __LINE__, FEAT_ERR_bad_input, "curve %u does not divide the face", old_curve);
            FEAT_set_inputs(f, inputs);
            UPDATE_do_update();
            return 0;
        });
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}
