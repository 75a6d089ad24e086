// Subdivided faces by isoclines (subdiv.h).
#include "host/feat/subdiv.h"

#include <cmath>
#include <memory>
#include <utility>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/face_features.h"
#include "host/feat/ffedit.h"
#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/spf1_common.h"
#include "host/kernel/bsurface.h"
#include "host/kernel/face_subdiv.h"
#include "host/kernel/surfaces.h"
#include "host/kernel/special1_silhouette.h"
#include "host/motion/motion.h"
#include "host/om/om.h"
#include "host/so/so.h"
#include "host/topo/topo.h"
#include "host/undo/under_mark.h"
#include "host/update/update.h"

namespace {

// The number of faces (the first inputs) and whether a second direction
// follows the first (the inputs after the faces).
struct SubdivIsoclineData : TRX::FeatureData {
    int faces = 0;
    bool second = false;
};

const SubdivIsoclineData* subdiv_data(const FEAT_record& f) {
    return f.type == SUBDIV_ISOCLINE_feature_type ? dynamic_cast<const SubdivIsoclineData*>(f.data.get()) : nullptr;
}

const SubdivIsoclineData& subdiv_need(const FEAT_record* f) {
    const SubdivIsoclineData* d = f ? subdiv_data(*f) : nullptr;
    if (!d) ERROR_raise("subdiv", __LINE__, FEAT_ERR_not_a_feature, "no isocline subdivision");
    return *d;
}

// The unit vector of a direction object now.
void subdiv_vector(tag_t direction, double v[3]) {
    if (!direction || !TAG_ask_pointer_of_tag(direction))
        ERROR_raise("subdiv", __LINE__, FEAT_ERR_bad_input, "the direction %u is gone", direction);
    double origin[3];
    try {
        DIRR_ask_direction(direction, origin, v);
    } catch (const TRX::Error::Exception&) {
        ERROR_raise("subdiv", __LINE__, FEAT_ERR_bad_input, "the direction %u gives no vector", direction);
    }
}

// A direction the feature can hold: a smart direction.
void subdiv_need_direction(tag_t direction) {
    auto* so = OM_cast<TRX::SO_parms>(TAG_ask_pointer_of_tag(direction));
    if (!so || so->EntityType() != SO_direction_type)
        ERROR_raise("subdiv", __LINE__, FEAT_ERR_bad_input, "object %u is no direction", direction);
    double v[3];
    subdiv_vector(direction, v);
}

// The face inputs, each a face of `body`.
std::vector<TRX::FeatureInput> subdiv_face_inputs(tag_t body, const std::vector<tag_t>& faces) {
    std::vector<TRX::FeatureInput> out;
    for (tag_t face : faces) {
        TOPO_entity e;
        if (!OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(face)) || !TOPO_ask_face(face, &e) ||
            TOPO_ask_body_of(face) != body)
            ERROR_raise("subdiv", __LINE__, FEAT_ERR_bad_input, "object %u is no face of body %u", face, body);
        out.push_back(FEAT_input_of_object(face));
    }
    return out;
}

// The face a held name stands for in the body now: its face, or, when this
// feature or a later one split it, its first piece; 0 when it went.
tag_t subdiv_face_now(const TRX::FeatureInput& in) {
    if (tag_t t = FEAT_object_of_input(in)) return t;
    if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(in.object))) return 0;
    const KN::Lookup l = KN::resolve(TOPO_ask_body_names(in.object), KN::entity_face, in.entity);
    if (l.outcome != KN::name_split || l.indices.empty()) return 0;
    const TOPO_body& b = TOPO_ask_body(in.object);
    const size_t at = size_t(l.indices.front());
    return at < b.faces.size() ? b.faces[at] : 0;
}

KN::Result subdiv_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options&) {
    const SubdivIsoclineData* d = subdiv_data(f);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise("subdiv", __LINE__, FEAT_ERR_no_kernel_body, "the subdivided body is not built");
    if (v.size() != 1) ERROR_raise("subdiv", __LINE__, FEAT_ERR_bad_size, "a subdivision holds one angle");
    if (!(v[0] > 0 && v[0] < 180))
        ERROR_raise("subdiv", __LINE__, FEAT_ERR_bad_size, "an isocline angle of %g degrees", v[0]);
    if (d->faces < 1 || f.inputs.size() < size_t(d->faces) + (d->second ? 2 : 1))
        ERROR_raise("subdiv", __LINE__, FEAT_ERR_bad_input, "the subdivision has no faces");
    std::vector<int> faces;
    for (int i = 0; i < d->faces; ++i) {
        const std::vector<int> pieces = FEAT_resolve_every_piece(*names, KN::entity_face, f.inputs[size_t(i)].entity,
                                                                 FEAT_ERR_bad_input, "the subdivided face");
        faces.insert(faces.end(), pieces.begin(), pieces.end());
    }
    const KN::Topology topo = KN::topology(*shape);
    std::vector<std::pair<int, KN::Curve>> cuts;
    for (int k = 0; k < (d->second ? 2 : 1); ++k) {
        double dir[3];
        subdiv_vector(f.inputs[size_t(d->faces + k)].object, dir);
        for (int face : faces)
            for (const KN::Curve& c : KN::isocline_curves({{topo, face}}, dir, v[0] * M_PI / 180))
                cuts.emplace_back(face, c);
    }
    return KN::split_faces_along(*shape, cuts, 1e-6);
}

void subdiv_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const SubdivIsoclineData&>(data);
    out.PutI32(d.faces);
    out.PutBool(d.second);
}
TRX::FeatureDataPtr subdiv_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<SubdivIsoclineData>();
    d->faces = in.GetI32();
    d->second = in.GetBool();
    if (d->faces < 0) return nullptr;
    return d;
}

const bool subdiv_registered = [] {
    FeatureKind k;
    k.type = SUBDIV_ISOCLINE_feature_type;
    k.output = feature_output_modify;
    k.build = subdiv_build;
    k.write = subdiv_write;
    k.read = subdiv_read;
    FEAT_register_kind(k);
    return true;
}();

}  // namespace

bool SUBDIV_is_a(const FEAT_record* f) { return SUBDIV_is_isocline(f); }
bool SUBDIV_is_isocline(const FEAT_record* f) { return f && subdiv_data(*f); }

FEAT_record* SUBDIV_ISOCLINE_create_feature(tag_t body, const std::vector<tag_t>& faces, const std::string& angle,
                                           tag_t direction_1, tag_t direction_2) {
    if (faces.empty()) ERROR_raise("subdiv", __LINE__, FEAT_ERR_bad_input, "no face to subdivide");
    std::vector<TRX::FeatureInput> inputs = subdiv_face_inputs(body, faces);
    subdiv_need_direction(direction_1);
    inputs.push_back(FEAT_input_of_object(direction_1));
    if (direction_2) {
        subdiv_need_direction(direction_2);
        inputs.push_back(FEAT_input_of_object(direction_2));
    }
    auto d = std::make_shared<SubdivIsoclineData>();
    d->faces = static_cast<int>(faces.size());
    d->second = direction_2 != 0;
    FEAT_record* f = nullptr;
    if (const int rc = FEAT_create_tool_feature(SUBDIV_ISOCLINE_feature_type, 1, body, d,
                                                {TRX::UString::FromUtf8(angle.c_str())}, inputs, &f))
        ERROR_raise("subdiv", __LINE__, rc, "the isocline subdivision cannot be made");
    return f;
}

SUBDIV_isocline_parms_t SUBDIV_ISOCLINE_ask_parms(const FEAT_record& f) {
    const SubdivIsoclineData& d = subdiv_need(&f);
    SUBDIV_isocline_parms_t out;
    out.body = f.body;
    for (int i = 0; i < d.faces && size_t(i) < f.inputs.size(); ++i)
        out.faces.push_back(subdiv_face_now(f.inputs[size_t(i)]));
    const size_t at = size_t(d.faces);
    if (at < f.inputs.size()) out.direction_1 = f.inputs[at].object;
    if (d.second && at + 1 < f.inputs.size()) out.direction_2 = f.inputs[at + 1].object;
    if (!f.sizes.empty()) out.angle = SPF1_size_text(f.sizes[0]);
    return out;
}

void SUBDIV_ISOCLINE_set_angle(FEAT_record* f, const std::string& angle) {
    subdiv_need(f);
    HOST__check_fault("SUBDIV_ISOCLINE_set_angle");
    SPF1_edit_size(f, 0, angle);
    UPDATE_log_object_to_update(f);
}

void SUBDIV_ISOCLINE_set_faces(FEAT_record* f, const std::vector<tag_t>& faces) {
    const SubdivIsoclineData& old = subdiv_need(f);
    std::vector<TRX::FeatureInput> inputs = subdiv_face_inputs(f->body, faces);
    inputs.insert(inputs.end(), f->inputs.begin() + std::min<ptrdiff_t>(old.faces, ptrdiff_t(f->inputs.size())),
                  f->inputs.end());
    auto d = std::make_shared<SubdivIsoclineData>(old);
    d->faces = static_cast<int>(faces.size());
    FEAT_set_inputs(f, inputs);
    FEAT_set_feature_data(f, d);
    UPDATE_log_object_to_update(f);
}

void SUBDIV_ISOCLINE_set_direction(FEAT_record* f, int which, tag_t given) {
    const SubdivIsoclineData& old = subdiv_need(f);
    if (which != 1 && which != 2) ERROR_raise("subdiv", __LINE__, FEAT_ERR_bad_input, "direction %d", which);
    const size_t at = size_t(old.faces) + size_t(which - 1);
    const bool held = which == 1 || old.second;
    const tag_t current = held && at < f->inputs.size() ? f->inputs[at].object : 0;
    if (given == current) return;
    if (!current) {
        // A second direction where the feature had none: taken as it is.
        subdiv_need_direction(given);
        std::vector<TRX::FeatureInput> inputs = f->inputs;
        inputs.insert(inputs.begin() + ptrdiff_t(std::min(at, inputs.size())), FEAT_input_of_object(given));
        auto d = std::make_shared<SubdivIsoclineData>(old);
        d->second = true;
        FEAT_set_inputs(f, inputs);
        FEAT_set_feature_data(f, d);
    } else if (SO_is_subclass(given)) {
        subdiv_need_direction(given);
        SO_replace_parms(current, given);
    } else {
        double v[3];
        subdiv_vector(given, v);
        SO_delete_parms(current);
        DIRR_set_direction(current, v);
    }
    UPDATE_log_object_to_update(f);
}

// --- Extracted and divided faces (face_features.h) ---------------------------

namespace {

struct ExtractFaceData : TRX::FeatureData {
    int mode = 0;  // 0 the face as it is, 2 as a B-spline surface
};

KN::Result extract_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const auto* d = dynamic_cast<const ExtractFaceData*>(f.data.get());
    if (!d || f.inputs.size() != 1)
        ERROR_raise("subdiv", __LINE__, FEAT_ERR_bad_input, "an extracted face without its face");
    KN::Topology t;
    int index = -1;
    FEAT_need_face_of_input(f, &f.inputs[0], "extracted face", FEAT_ERR_bad_input, &t, &index);
    if (d->mode == 2) return KN::face_as_bsurface(t, index, "extracted");
    KN::Result r = KN::sheet_of_faces(t, {index});
    r.labels.assign(1, "extracted");
    return r;
}

void extract_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    out.PutI32(static_cast<const ExtractFaceData&>(data).mode);
}
TRX::FeatureDataPtr extract_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<ExtractFaceData>();
    d->mode = in.GetI32();
    return d->mode == 0 || d->mode == 2 ? d : nullptr;
}

// The face of a divide feature and how many curves follow it.
struct DivideFaceData : TRX::FeatureData {
    int curves = 0;
};

// The face split along each curve projected on it along its normals.
KN::Result divide_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const auto* d = dynamic_cast<const DivideFaceData*>(f.data.get());
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise("subdiv", __LINE__, FEAT_ERR_no_kernel_body, "the divided body is not built");
    if (d->curves < 1 || f.inputs.size() != size_t(d->curves) + 1)
        ERROR_raise("subdiv", __LINE__, DIVIDE_ERR_no_curves, "a divide feature without curves");
    const int face =
        FEAT_resolve_found(*names, KN::entity_face, f.inputs[0].entity, FEAT_ERR_bad_input, "the divided face");
    const KN::Topology topo = KN::topology(*shape);
    KN::FaceSet target;
    target.faces.push_back({topo, face});
    std::vector<std::pair<int, KN::Curve>> cuts;
    for (size_t i = 1; i < f.inputs.size(); ++i) {
        const tag_t curve = FEAT_object_of_input(f.inputs[i]);
        if (!curve) ERROR_raise("subdiv", __LINE__, FEAT_ERR_bad_input, "curve %zu of the division is gone", i);
        const double none[3] = {0, 0, 0};
        for (const KN::Curve& c : KN::project_curve(CURVE_ask_kernel_curve(curve), target, KN::projection_normal,
                                                    none, false))
            cuts.emplace_back(face, c);
    }
    if (cuts.empty()) ERROR_raise("subdiv", __LINE__, DIVIDE_ERR_no_curves, "no curve lands on the divided face");
    return KN::split_faces_along(*shape, cuts, 1e-6);
}

void divide_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    out.PutI32(static_cast<const DivideFaceData&>(data).curves);
}
TRX::FeatureDataPtr divide_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<DivideFaceData>();
    d->curves = in.GetI32();
    return d->curves >= 1 ? d : nullptr;
}

const bool face_features_registered = [] {
    FeatureKind k;
    k.type = EXTRACT_FACE_type;
    k.output = feature_output_tool;
    k.labels = {"extracted"};
    k.build = extract_build;
    k.write = extract_write;
    k.read = extract_read;
    FEAT_register_kind(k);
    FeatureKind m;
    m.type = DIVIDE_FACE_type;
    m.output = feature_output_modify;
    m.build = divide_build;
    m.write = divide_write;
    m.read = divide_read;
    FEAT_register_kind(m);
    return true;
}();

// A live face object of a body, as an input.
TRX::FeatureInput face_feature_input(tag_t face, tag_t* body) {
    TOPO_entity e;
    if (!OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(face)) || !TOPO_ask_face(face, &e))
        ERROR_raise("subdiv", __LINE__, FEAT_ERR_no_kernel_body, "object %u is no face of a body", face);
    *body = e.body;
    return FEAT_input_of_object(face);
}

}  // namespace

int MODL_extract_face(tag_t face, int mode, FEAT_record** feature) {
    *feature = nullptr;
    try {
        tag_t body = 0;
        const TRX::FeatureInput in = face_feature_input(face, &body);
        if (mode == 1) {
            // Without history: the face as it is now, stored.
            return UNDO_run_under_invisible_mark([&] {
                TOPO_entity e;
                TOPO_ask_face(face, &e);
                const KN::Result sheet = KN::sheet_of_faces(e.topology, {e.index});
                *feature = FEAT_create_body_feature(CM__ask_current_part_ptr(), BREP_feature_type,
                                                    FEAT_stored_shape_data(sheet.body));
                return 0;
            });
        }
        if (mode != 0 && mode != 2) return 1105005;
        auto d = std::make_shared<ExtractFaceData>();
        d->mode = mode;
        return FEAT_create_signed_feature(EXTRACT_FACE_type, 0, d, {}, {in}, feature);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int MODL_divide_create_frec(tag_t face, const std::vector<tag_t>& curves, FEAT_record** feature) {
    *feature = nullptr;
    try {
        if (curves.empty()) return DIVIDE_ERR_no_curves;
        tag_t body = 0;
        std::vector<TRX::FeatureInput> inputs{face_feature_input(face, &body)};
        for (tag_t c : curves) {
            const TRX::OM::Object* o = TAG_ask_pointer_of_tag(c);
            if (!o) return FEAT_ERR_bad_input;
            CURVE_ask_kernel_curve(c);  // raises for what is no curve
            inputs.push_back(FEAT_input_of_object(c));
        }
        auto d = std::make_shared<DivideFaceData>();
        d->curves = static_cast<int>(curves.size());
        return FEAT_create_tool_feature(DIVIDE_FACE_type, 1, body, d, {}, inputs, feature);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

bool MODL_divide_ask(const FEAT_record& f, tag_t* face, std::vector<tag_t>* curves) {
    if (f.type != DIVIDE_FACE_type || f.inputs.empty()) return false;
    // The face object of its name, whole or divided since.
    *face = TOPO_ask_face_of_name(f.inputs[0].object, f.inputs[0].entity);
    curves->clear();
    for (size_t i = 1; i < f.inputs.size(); ++i) curves->push_back(FEAT_object_of_input(f.inputs[i]));
    return true;
}
