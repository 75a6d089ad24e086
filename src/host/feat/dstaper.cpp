// The double-sided taper (dstaper.h).
#include "host/feat/dstaper.h"

#include <cmath>
#include <memory>

#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/spf1_common.h"
#include "host/feat/spf2.h"
#include "host/kernel/dfo.h"
#include "host/so/so.h"
#include "host/topo/topo.h"

namespace {

constexpr double kDstaperDegree = 3.14159265358979323846 / 180.0;

// The lists in the order of the inputs, then the reference when there is one.
enum DstaperList {
    dstaper_first_edges,
    dstaper_second_edges,
    dstaper_path_edges,
    dstaper_second_extra_objects,
    dstaper_faces,
    dstaper_first_extra_faces,
    dstaper_second_extra_faces,
    dstaper_lists
};

struct DstaperData : TRX::FeatureData {
    int counts[dstaper_lists] = {0, 0, 0, 0, 0, 0, 0};
    int reference = 0;  // 0 the body, 1 a plane, 2 another object (an input after the lists)
    int option = 0;
    int flags[3] = {0, 0, 0};
    int face_path = 0;
    int taper_type = 0;
    double real_value = 0;
};

const DstaperData* dstaper_data(const FEAT_record* f) {
    return f && f->type == DSTAPER_feature_type ? dynamic_cast<const DstaperData*>(f->data.get()) : nullptr;
}

size_t dstaper_inputs_of_lists(const DstaperData& d) {
    size_t n = 0;
    for (int c : d.counts) n += size_t(c);
    return n;
}

// The box centre of the object a reference input names, as the body
// stands where the feature builds (its own body) or now (another).
bool dstaper_object_centre(const TRX::FeatureInput& in, tag_t own_body, const KN::Body& own, double out[3]) {
    KN::Entity e;
    KN::Topology topo;
    int index = -1;
    if (in.kind == TRX::feature_input_face && FEAT_face_of_input(in, &topo, &index)) {
        e.topology = topo;
        e.kind = KN::entity_face;
        e.index = index;
    } else if (in.kind == TRX::feature_input_edge && FEAT_edge_of_input(in, &topo, &index)) {
        e.topology = topo;
        e.kind = KN::entity_edge;
        e.index = index;
    } else {
        const tag_t object = FEAT_object_of_input(in);
        if (!object) return false;
        if (SO_ask_point(object, out)) return true;
        if (object == own_body)
            e = KN::body_entity(own);
        else if (TOPO_ask_body_of(object) == object)
            e = KN::body_entity(FEAT_ask_body_shape(object));
        else
            return false;
    }
    double b[6];
    KN::box(e, nullptr, true, b);
    for (int i = 0; i < 3; ++i) out[i] = (b[i] + b[i + 3]) / 2;
    return true;
}

// The plane a plane input names: a datum plane, or a planar face as it
// stands where the feature builds.
bool dstaper_plane(const TRX::FeatureInput& in, double origin[3], double normal[3]) {
    KN::Topology topo;
    int index = -1;
    if (in.kind == TRX::feature_input_face && FEAT_face_of_input(in, &topo, &index)) {
        const KN::SurfaceData s = KN::face_surface(topo, index);
        if (s.kind != KN::surface_plane) return false;
        for (int i = 0; i < 3; ++i) {
            origin[i] = s.point[i];
            normal[i] = s.forward ? s.direction[i] : -s.direction[i];
        }
        return true;
    }
    KN::Frame frame;
    if (!DATUM_ask_plane_frame(FEAT_object_of_input(in), &frame)) return false;
    for (int i = 0; i < 3; ++i) {
        origin[i] = frame.origin[i];
        normal[i] = frame.z[i];
    }
    return true;
}

KN::Result dstaper_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    const DstaperData* d = dstaper_data(&f);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state_with_edges(f.body, &shape, &names))
        ERROR_raise("dstaper", __LINE__, FEAT_ERR_no_kernel_body, "the taper's body is not built");
    if (v.size() != 2) ERROR_raise("dstaper", __LINE__, FEAT_ERR_bad_size, "a taper of %zu values", v.size());
    const size_t lists = dstaper_inputs_of_lists(*d);
    if (f.inputs.size() < lists + (d->reference ? 1 : 0))
        ERROR_raise("dstaper", __LINE__, FEAT_ERR_bad_input, "the taper's inputs are short");
    const KN::Topology topo = KN::topology(*shape);
    double origin[3] = {0, 0, 0}, normal[3] = {0, 0, 1};
    if (d->reference == 1) {
        if (!dstaper_plane(f.inputs[lists], origin, normal))
            ERROR_raise("dstaper", __LINE__, TAPER_ERR_not_face, "the taper's parting plane is gone or not planar");
    } else {
        const bool found = d->reference == 2 ? dstaper_object_centre(f.inputs[lists], f.body, *shape, origin)
                                             : dstaper_object_centre(FEAT_input_of_object(f.body), f.body, *shape, origin);
        if (!found) ERROR_raise("dstaper", __LINE__, TAPER_ERR_not_face, "the taper's reference is gone");
    }
    std::vector<int> faces;
    size_t at = 0;
    bool parting_set = false;
    for (int l = 0; l < dstaper_lists; ++l)
        for (int i = 0; i < d->counts[l]; ++i, ++at) {
            const TRX::FeatureInput& in = f.inputs[at];
            const bool face_list = l >= dstaper_faces;
            if (face_list != (d->face_path != 0)) continue;
            if (face_list) {
                for (int p : FEAT_resolve_every_piece(*names, KN::entity_face, in.entity, TAPER_ERR_not_face,
                                                      "the tapered face"))
                    faces.push_back(p);
                continue;
            }
            if (in.kind != TRX::feature_input_edge) continue;
            for (int e : FEAT_resolve_every_piece(*names, KN::entity_edge, in.entity, TAPER_ERR_not_edge,
                                                  "the parting edge")) {
                if (!parting_set) {
                    // The parting plane through the first edge's start.
                    const std::vector<int> ends = KN::edge_vertices(topo, e);
                    if (!ends.empty()) KN::vertex_point(topo, ends[0], origin);
                    parting_set = true;
                }
                for (int face : KN::edge_faces(topo, e)) faces.push_back(face);
            }
        }
    std::sort(faces.begin(), faces.end());
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    if (faces.empty()) ERROR_raise("dstaper", __LINE__, DSTAPER_ERR_bad_record, "the taper has no face to turn");
    return KN::taper_both_sides(*shape, faces, origin, normal, v[0] * kDstaperDegree, d->taper_type, v[1], o);
}

void dstaper_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const DstaperData&>(data);
    for (int c : d.counts) out.PutI32(c);
    out.PutI32(d.reference);
    out.PutI32(d.option);
    for (int fl : d.flags) out.PutI32(fl);
    out.PutI32(d.face_path);
    out.PutI32(d.taper_type);
    out.PutF64(d.real_value);
}
TRX::FeatureDataPtr dstaper_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<DstaperData>();
    for (int& c : d->counts) {
        c = in.GetI32();
        if (c < 0) return nullptr;
    }
    d->reference = in.GetI32();
    d->option = in.GetI32();
    for (int& fl : d->flags) fl = in.GetI32();
    d->face_path = in.GetI32();
    d->taper_type = in.GetI32();
    d->real_value = in.GetF64();
    if (d->reference < 0 || d->reference > 2 || d->face_path < 0 || d->face_path > 1 || !std::isfinite(d->real_value))
        return nullptr;
    return d;
}

const bool dstaper_registered = [] {
    FeatureKind k;
    k.type = DSTAPER_feature_type;
    k.output = feature_output_modify;
    k.build = dstaper_build;
    k.write = dstaper_write;
    k.read = dstaper_read;
    FEAT_register_kind(k);
    return true;
}();

// The record's lists and reference as inputs, each checked: faces and
// edges live ones of the body, the other objects live ones of its part.
std::shared_ptr<DstaperData> dstaper_inputs(const DSTAPER_taper_data_s& data, std::vector<TRX::FeatureInput>* inputs) {
    auto d = std::make_shared<DstaperData>();
    const std::vector<tag_t>* lists[dstaper_lists] = {&data.first_edges,        &data.second_edges,
                                                      &data.path_edges,         &data.second_extra_objects,
                                                      &data.faces,              &data.first_extra_faces,
                                                      &data.second_extra_faces};
    for (int l = 0; l < dstaper_lists; ++l) {
        const bool face_list = l >= dstaper_faces;
        for (tag_t t : *lists[l]) {
            TOPO_entity e;
            if (face_list && (!TOPO_ask_face(t, &e) || TOPO_ask_body_of(t) != data.body))
                ERROR_raise("dstaper", __LINE__, TAPER_ERR_not_face, "object %u is no live face of the body", t);
            const bool must_be_edge = l == dstaper_path_edges;
            if (!face_list && (TOPO_ask_edge(t, &e) ? TOPO_ask_body_of(t) != data.body : must_be_edge))
                ERROR_raise("dstaper", __LINE__, TAPER_ERR_not_edge, "object %u is no live edge of the body", t);
            inputs->push_back(FEAT_input_of_object(t));
        }
        d->counts[l] = int(lists[l]->size());
    }
    const tag_t ref = data.plane_ref ? data.plane_ref : data.object_ref;
    if (ref && ref != data.body) {
        d->reference = data.plane_ref ? 1 : 2;
        inputs->push_back(FEAT_input_of_object(ref));
    }
    d->option = data.option;
    d->flags[0] = data.first_flag;
    d->flags[1] = data.second_flag;
    d->flags[2] = data.third_flag;
    d->face_path = data.face_path ? 1 : 0;
    d->taper_type = data.taper_type;
    d->real_value = data.real_value;
    if (d->taper_type < 0 || d->taper_type > 3)
        ERROR_raise("dstaper", __LINE__, DSTAPER_ERR_bad_record, "a taper type of %d", d->taper_type);
    return d;
}

}  // namespace

bool DSTAPER_is_dstaper_feature(const FEAT_record* feature) { return dstaper_data(feature) != nullptr; }

bool DSTAPER_is_plane(tag_t object) {
    KN::Frame frame;
    if (DATUM_ask_plane_frame(object, &frame)) return true;
    TOPO_entity e;
    return TOPO_ask_face(object, &e) && KN::face_surface(e.topology, e.index).kind == KN::surface_plane;
}

int DSTAPER_create_feature(const DSTAPER_taper_data_s& data, FEAT_record** feature) {
    *feature = nullptr;
    return ERROR_code_of([&] {
        HOST__check_fault(DSTAPER_feature_type);
        std::vector<TRX::FeatureInput> inputs;
        auto d = dstaper_inputs(data, &inputs);
        return FEAT_create_tool_feature(DSTAPER_feature_type, 1, data.body, d, {data.draw_angle, data.repair_radius},
                                        inputs, feature);
    });
}

int DSTAPER_edit_frec(const DSTAPER_taper_data_s& data, FEAT_record* feature) {
    return ERROR_code_of([&] {
        HOST__check_fault(DSTAPER_feature_type);
        if (!dstaper_data(feature))
            ERROR_raise("dstaper", __LINE__, DSTAPER_ERR_not_taper, "the feature is no double-sided taper");
        if (data.body != feature->body)
            ERROR_raise("dstaper", __LINE__, TAPER_ERR_not_face, "the faces lie on another body than the taper's");
        std::vector<TRX::FeatureInput> inputs;
        auto d = dstaper_inputs(data, &inputs);
        FEAT_set_inputs(feature, inputs);
        FEAT_set_feature_data(feature, d);
        FEAT_edit_sizes(feature, {data.draw_angle, data.repair_radius});
        UPDATE_log_object_to_update(feature);
        return 0;
    });
}

void DSTAPER_ask_data(const FEAT_record* feature, DSTAPER_taper_data_s* data) {
    const DstaperData* d = dstaper_data(feature);
    if (!d) ERROR_raise("dstaper", __LINE__, DSTAPER_ERR_not_taper, "the feature is no double-sided taper");
    *data = DSTAPER_taper_data_s();
    data->body = feature->body;
    std::vector<tag_t>* lists[dstaper_lists] = {&data->first_edges, &data->second_edges,       &data->path_edges,
                                                &data->second_extra_objects, &data->faces, &data->first_extra_faces,
                                                &data->second_extra_faces};
    size_t at = 0;
    for (int l = 0; l < dstaper_lists; ++l)
        for (int i = 0; i < d->counts[l] && at < feature->inputs.size(); ++i, ++at)
            if (const tag_t t = FEAT_object_of_input(feature->inputs[at])) lists[l]->push_back(t);
    if (d->reference && at < feature->inputs.size()) {
        const tag_t ref = FEAT_object_of_input(feature->inputs[at]);
        (d->reference == 1 ? data->plane_ref : data->object_ref) = ref;
    }
    data->option = d->option;
    data->first_flag = d->flags[0];
    data->second_flag = d->flags[1];
    data->third_flag = d->flags[2];
    data->face_path = d->face_path;
    data->taper_type = d->taper_type >= 0 && d->taper_type <= 3 ? d->taper_type : 0;
    data->real_value = d->real_value;
    if (feature->sizes.size() >= 2) {
        data->draw_angle = TRX::UString::FromUtf8(SPF1_size_text(feature->sizes[0]).c_str());
        data->repair_radius = TRX::UString::FromUtf8(SPF1_size_text(feature->sizes[1]).c_str());
    }
}
