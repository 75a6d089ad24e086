// Trimmed and mirrored bodies as feature kinds (body_ops.h).
#include "host/feat/body_ops.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/error/error.h"
#include "host/feat/boolean.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/plane_object.h"
#include "host/kernel/split.h"
#include "host/kernel/topology.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/topo/topo.h"
#include "host/undo/under_mark.h"

namespace {

// The trim's data (version 1): what cuts (a plane object's place as it was
// given, a face input, a datum input), that place, and the side kept.
struct TrimData : TRX::FeatureData {
    enum Tool { plane = 0, face = 1, datum = 2 };
    int tool = plane;
    double origin[3] = {0, 0, 0};
    double normal[3] = {0, 0, 1};
    bool keep_along_normal = false;
};

const TrimData* trim_data(const FEAT_record& f) {
    return f.type == BODY_trim_type ? dynamic_cast<const TrimData*>(f.data.get()) : nullptr;
}

const TRX::FeatureInput* trim_input(const FEAT_record& f, int kind) {
    for (const TRX::FeatureInput& in : f.inputs)
        if (in.kind == kind) return &in;
    return nullptr;
}

// A planar face's plane with its outward normal; BODY_ERR_not_planar for
// another surface.
void trim_face_plane(const KN::Topology& t, int face, double origin[3], double normal[3]) {
    const KN::SurfaceData s = KN::face_surface(t, face);
    if (s.kind != KN::surface_plane)
        ERROR_raise("body_ops", __LINE__, BODY_ERR_not_planar, "Must supply a planar face");
    const double sense = s.forward ? 1.0 : -1.0;
    for (int i = 0; i < 3; ++i) {
        origin[i] = s.point[i];
        normal[i] = s.direction[i] * sense;
    }
}

// The body as the history has built it at the trim, cut by the tool where
// it stands there.
KN::Result trim_build(const FEAT_record& f, const std::vector<double>&, const KN::Options& o) {
    const TrimData* d = trim_data(f);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise("body_ops", __LINE__, FEAT_ERR_no_kernel_body, "%s: the body is not built",
                    FREC_ask_proper_name(f).c_str());
    KN::SplitTool tool;
    tool.kind = KN::SplitTool::plane;
    std::memcpy(tool.origin, d->origin, sizeof tool.origin);
    std::memcpy(tool.normal, d->normal, sizeof tool.normal);
    if (d->tool == TrimData::face) {
        KN::Topology t;
        int index = -1;
        FEAT_need_face_of_input(f, trim_input(f, TRX::feature_input_face), "trimming face", FEAT_ERR_bad_input, &t,
                                &index);
        trim_face_plane(t, index, tool.origin, tool.normal);
    } else if (d->tool == TrimData::datum) {
        const TRX::FeatureInput* in = trim_input(f, TRX::feature_input_datum);
        KN::Frame frame;
        if (!in || !DATUM_ask_plane_frame(in->object, &frame))
            ERROR_raise("body_ops", __LINE__, FEAT_ERR_bad_input, "%s: the trimming datum plane is gone",
                        FREC_ask_proper_name(f).c_str());
        std::memcpy(tool.origin, frame.origin, sizeof tool.origin);
        std::memcpy(tool.normal, frame.z, sizeof tool.normal);
    }
    try {
        return KN::trim(*shape, tool, d->keep_along_normal, o);
    } catch (const TRX::Error::Exception& e) {
        if (e.askCode() != KN_ERR_degenerate) throw;
        ERROR_raise("body_ops", __LINE__, BODY_ERR_nothing_left, "%s: the trim would leave nothing of the body",
                    FREC_ask_proper_name(f).c_str());
    }
}

void trim_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const TrimData&>(data);
    out.PutI32(d.tool);
    for (double v : d.origin) out.PutF64(v);
    for (double v : d.normal) out.PutF64(v);
    out.PutBool(d.keep_along_normal);
}
TRX::FeatureDataPtr trim_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<TrimData>();
    d->tool = in.GetI32();
    if (d->tool < TrimData::plane || d->tool > TrimData::datum) return nullptr;
    for (double& v : d->origin) v = in.GetF64();
    for (double& v : d->normal) v = in.GetF64();
    d->keep_along_normal = in.GetBool();
    return d;
}

// The mirror: the body as the history builds it at the mirror's place,
// mirrored about the datum plane where it stands; each face labelled by
// the name of the face it mirrors.
KN::Result mirror_build(const FEAT_record& f, const std::vector<double>&, const KN::Options& o) {
    const TRX::FeatureInput* source = trim_input(f, TRX::feature_input_kept_body);
    const TRX::FeatureInput* plane = trim_input(f, TRX::feature_input_datum);
    KN::Frame frame;
    if (!plane || !DATUM_ask_plane_frame(plane->object, &frame))
        ERROR_raise("body_ops", __LINE__, FEAT_ERR_bad_input, "%s: the mirror's datum plane is gone",
                    FREC_ask_proper_name(f).c_str());
    if (!source || !OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(source->object)))
        ERROR_raise("body_ops", __LINE__, FEAT_ERR_no_kernel_body, "%s: the mirrored body is gone",
                    FREC_ask_proper_name(f).c_str());
    // The body as the walk has built it here; at a creation, which builds
    // on its own target alone, the body as it stands.
    const KN::Body* state = nullptr;
    const KN::NameTable* state_names = nullptr;
    KN::Body shape;
    KN::NameTable names;
    if (FEAT_ask_building_state(source->object, &state, &state_names)) {
        shape = *state;
        names = *state_names;
    } else {
        shape = FEAT_ask_body_shape(source->object);
        names = TOPO_ask_body_names(source->object);
    }
    KN::Result r = KN::mirrored(shape, frame.origin, frame.z, o);
    r.labels.assign(size_t(KN::face_count(r.body)), std::string("mirror"));
    if (!r.inputs.empty())
        for (size_t i = 0; i < r.inputs[0].faces.size() && i < names.faces.size(); ++i)
            for (int k : r.inputs[0].faces[i].modified)
                if (k >= 0 && size_t(k) < r.labels.size()) r.labels[size_t(k)] = "mirror(" + names.faces[i] + ")";
    return r;
}

// The mirror's data: nothing beyond its inputs (version 1, an empty
// payload).
struct MirrorData : TRX::FeatureData {};
void mirror_write(const TRX::FeatureData&, PART_STORE::Writer&) {}
TRX::FeatureDataPtr mirror_read(PART_STORE::Reader&, int version) {
    return version == 1 ? std::make_shared<MirrorData>() : nullptr;
}

const bool body_ops_registered = [] {
    FeatureKind trim;
    trim.type = BODY_trim_type;
    trim.output = feature_output_modify;
    trim.build = trim_build;
    trim.write = trim_write;
    trim.read = trim_read;
    FEAT_register_kind(trim);
    FeatureKind mirror;
    mirror.type = BODY_mirror_type;
    mirror.output = feature_output_tool;
    mirror.build = mirror_build;
    mirror.write = mirror_write;
    mirror.read = mirror_read;
    FEAT_register_kind(mirror);
    return true;
}();

// A built solid of the work part.
void body_ops_check_body(tag_t body) {
    const auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
    if (!b || b->shape.IsNull() || PART_ask_part_of_object(body) != CONTEXT_ask_work_part())
        ERROR_raise("body_ops", __LINE__, FEAT_ERR_no_kernel_body, "object %u is not a built body of the work part",
                    unsigned(body));
}

}  // namespace

bool BODY_is_trim(const FEAT_record& f) { return f.type == BODY_trim_type; }
bool BODY_is_mirror(const FEAT_record& f) { return f.type == BODY_mirror_type; }

int BODY_trim(tag_t body, tag_t tool, int keep_along_normal, FEAT_record** feature) {
    *feature = nullptr;
    try {
        HOST__check_fault("TRIM_body");
        body_ops_check_body(body);
        auto d = std::make_shared<TrimData>();
        d->keep_along_normal = keep_along_normal != 0;
        std::vector<TRX::FeatureInput> inputs;
        TOPO_entity face;
        KN::Frame frame;
        if (PLANE_is_plane(tool)) {
            double place[6];
            ES_ask_plane_data(tool, place);
            std::memcpy(d->origin, place, sizeof d->origin);
            std::memcpy(d->normal, place + 3, sizeof d->normal);
        } else if (TOPO_ask_face(tool, &face)) {
            d->tool = TrimData::face;
            trim_face_plane(face.topology, face.index, d->origin, d->normal);
            inputs.push_back(FEAT_input_of_object(tool));
        } else if (DATUM_ask_plane_frame(tool, &frame)) {
            d->tool = TrimData::datum;
            inputs.push_back(FEAT_input_of_object(tool));
        } else {
            ERROR_raise("body_ops", __LINE__, BODY_ERR_bad_tool, "object %u cannot trim a body", unsigned(tool));
        }
        UNDO_run_under_invisible_mark([&] {
            int error = 0;
            ui_add_cmod_data(body, &error);  // a root feature for a body none builds
            if (error) ERROR_raise("body_ops", __LINE__, error, "body %u cannot be trimmed", unsigned(body));
            if (const int rc = FEAT_create_tool_feature(BODY_trim_type, 1, body, d, {}, inputs, feature))
                ERROR_raise("body_ops", __LINE__, rc, "body %u cannot be trimmed", unsigned(body));
        });
        return 0;
    } catch (const TRX::Error::Exception& e) {
        *feature = nullptr;
        return e.askCode();
    }
}

int BODY_mirror(tag_t body, tag_t plane, FEAT_record** feature) {
    *feature = nullptr;
    try {
        HOST__check_fault("MIRROR_create_frec");
        body_ops_check_body(body);
        KN::Frame frame;
        if (!DATUM_ask_plane_frame(plane, &frame))
            ERROR_raise("body_ops", __LINE__, BODY_ERR_bad_tool, "object %u is no datum plane", unsigned(plane));
        const std::vector<TRX::FeatureInput> inputs = {{TRX::feature_input_kept_body, body, std::string(), 0},
                                                       FEAT_input_of_object(plane)};
        if (const int rc = FEAT_create_signed_feature(BODY_mirror_type, 0, std::make_shared<MirrorData>(), {}, inputs, feature)) return rc;
        return 0;
    } catch (const TRX::Error::Exception& e) {
        *feature = nullptr;
        return e.askCode();
    }
}
