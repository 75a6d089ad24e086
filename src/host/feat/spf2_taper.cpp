// Tapers (spf2.h): the TAPER kind of the face builder and the TAPER_DD
// kind of the edge builder, both changing their body in place.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/parms.h"
#include "host/feat/spf2.h"
#include "host/kernel/curves.h"
#include "host/kernel/special2.h"
#include "host/om/om.h"
#include "host/so/so.h"
#include "host/topo/topo.h"

namespace {

// The payload of both kinds.  Inputs: the references (`num_refs` faces,
// edges or one feature), then the direction object when there is one,
// then the split line's reference when there is one.  Sizes: the angle,
// then one angle per variable point.
struct Spf2TaperData : TRX::FeatureData {
    int builder = 0;  // 0 face builder, 1 edge builder
    int mode = 0;     // face builder: 0 faces, 1 a feature's faces, 2 faces with point and direction objects
    int lead_a = 0, lead_b = 1;
    double point[3] = {0, 0, 0};
    double direction[3] = {0, 0, 1};
    bool taper_set = false;
    double distance_tolerance = 0, angle_tolerance = 0;
    int num_refs = 0;
    bool has_direction = false;
    bool has_reference = false;
    std::vector<double> points;     // xyz of each variable point
    std::vector<int> point_edges;   // the reference index of each point's edge
    std::vector<double> point_parameters;
};

const Spf2TaperData* spf2_taper_data(const FEAT_record& f) { return dynamic_cast<const Spf2TaperData*>(f.data.get()); }

constexpr double kSpf2Degree = 3.14159265358979323846 / 180;

// The index of a face or edge input in the building state.
int spf2_taper_index(const KN::NameTable& names, const TRX::FeatureInput& in) {
    const KN::EntityKind kind = in.kind == TRX::feature_input_edge ? KN::entity_edge : KN::entity_face;
    return FEAT_resolve_found(names, kind, in.entity, FEAT_ERR_no_kernel_body, "the taper's reference");
}

// Whether the variable points give different angles (values: the
// taper's angle, then one per point; an edit that drops the points leaves
// their expressions behind, unused).
bool spf2_taper_varies(const std::vector<double>& values, size_t points) {
    for (size_t i = 2; i < values.size() && i <= points; ++i)
        if (std::fabs(values[i] - values[1]) > 1e-9) return true;
    return false;
}

// The angle of a taper whose points agree: theirs, or the taper's own
// angle without points.
double spf2_taper_angle(const std::vector<double>& values, size_t points) {
    if (values.empty()) ERROR_raise("spf2_taper", __LINE__, FEAT_ERR_bad_size, "a taper without angle");
    return points == 0 || values.size() == 1 ? values[0] : values[1];
}

// A taper whose points give different angles turns the one face of the
// one edge it is given (the kernel's variable taper).
KN::Result spf2_taper_variable(const Spf2TaperData& d, const FEAT_record& f, const KN::Body& shape,
                               const KN::NameTable& names, const std::vector<double>& values, const double dir[3],
                               const KN::Options& options) {
    if (d.builder != 1 || d.lead_b != 1 || d.num_refs != 1 || d.point_edges.empty())
        ERROR_raise("spf2_taper", __LINE__, KN::KN_ERR_taper_variable,
                    "a taper whose angle varies between its points takes one edge");
    if (values.size() < d.point_edges.size() + 1 || d.points.size() != 3 * d.point_edges.size())
        ERROR_raise("spf2_taper", __LINE__, FEAT_ERR_bad_size, "a variable taper's points and angles disagree");
    std::vector<KN::TaperPoint> points(d.point_edges.size());
    for (size_t i = 0; i < points.size(); ++i) {
        std::copy(d.points.begin() + static_cast<long>(3 * i), d.points.begin() + static_cast<long>(3 * i + 3),
                  points[i].xyz);
        points[i].angle = values[i + 1] * kSpf2Degree;
    }
    return KN::taper_variable(shape, spf2_taper_index(names, f.inputs[0]), points, dir, options);
}

KN::Result spf2_taper_build(const FEAT_record& f, const std::vector<double>& values, const KN::Options& options) {
    const Spf2TaperData* d = spf2_taper_data(f);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state_with_edges(f.body, &shape, &names))
        ERROR_raise("spf2_taper", __LINE__, FEAT_ERR_no_kernel_body, "the taper's body is not built");
    double dir[3] = {d->direction[0], d->direction[1], d->direction[2]};
    if (d->has_direction && static_cast<size_t>(d->num_refs) < f.inputs.size()) {
        double origin[3];
        SO_ask_direction(FEAT_object_of_input(f.inputs[static_cast<size_t>(d->num_refs)]), origin, dir);
    }
    if (spf2_taper_varies(values, d->point_edges.size()))
        return spf2_taper_variable(*d, f, *shape, *names, values, dir, options);
    const double angle = spf2_taper_angle(values, d->point_edges.size()) * kSpf2Degree;
    std::vector<KN::TaperFace> faces;
    const double lowest = std::numeric_limits<double>::quiet_NaN();
    if (d->builder == 0 && d->mode == 1) {
        // The faces that the feature made, as the body stands here.
        const FEAT_record* source =
            f.inputs.empty() ? nullptr : CM_ask_object_of_eid(FEAT_object_of_input(f.inputs[0]));
        if (!source) ERROR_raise("spf2_taper", __LINE__, FEAT_ERR_no_kernel_body, "the tapered feature is gone");
        const std::string prefix = FEAT_name_prefix(*source) + ":";
        for (size_t i = 0; i < names->faces.size(); ++i)
            if (names->faces[i].compare(0, prefix.size(), prefix) == 0) {
                KN::TaperFace t;
                t.face = static_cast<int>(i);
                std::copy(d->point, d->point + 3, t.point);
                faces.push_back(t);
            }
        // Only the faces the taper can turn: not those normal to the direction.
        std::vector<KN::TaperFace> sides;
        const KN::Topology topo = KN::topology(*shape);
        for (const KN::TaperFace& t : faces) {
            const KN::SurfaceData s = KN::face_surface(topo, t.face);
            if (s.kind == KN::surface_plane &&
                std::fabs(s.direction[0] * dir[0] + s.direction[1] * dir[1] + s.direction[2] * dir[2]) >
                    (1 - 1e-9) * std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]))
                continue;
            sides.push_back(t);
        }
        faces.swap(sides);
    } else if (d->builder == 1 && d->lead_b == 1) {
        std::vector<int> edges;
        for (int i = 0; i < d->num_refs; ++i) edges.push_back(spf2_taper_index(*names, f.inputs[static_cast<size_t>(i)]));
        faces = KN::taper_faces_of_edges(*shape, edges, dir);
    } else {
        for (int i = 0; i < d->num_refs; ++i) {
            KN::TaperFace t;
            t.face = spf2_taper_index(*names, f.inputs[static_cast<size_t>(i)]);
            if (d->builder == 0)
                std::copy(d->point, d->point + 3, t.point);
            else
                t.point[0] = t.point[1] = t.point[2] = lowest;
            faces.push_back(t);
        }
    }
    if (faces.empty()) ERROR_raise("spf2_taper", __LINE__, KN::KN_ERR_taper, "the taper has no face to turn");
    return KN::taper_faces(*shape, faces, dir, angle, options);
}

void spf2_taper_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const Spf2TaperData&>(data);
    for (int v : {d.builder, d.mode, d.lead_a, d.lead_b, d.num_refs}) out.PutI32(v);
    for (const double* v : {d.point, d.direction})
        for (int i = 0; i < 3; ++i) out.PutF64(v[i]);
    out.PutBool(d.taper_set);
    out.PutBool(d.has_direction);
    out.PutBool(d.has_reference);
    out.PutF64(d.distance_tolerance);
    out.PutF64(d.angle_tolerance);
    out.PutI32(static_cast<int>(d.point_edges.size()));
    for (size_t i = 0; i < d.point_edges.size(); ++i) {
        for (int k = 0; k < 3; ++k) out.PutF64(d.points[3 * i + static_cast<size_t>(k)]);
        out.PutI32(d.point_edges[i]);
        out.PutF64(d.point_parameters[i]);
    }
}

TRX::FeatureDataPtr spf2_taper_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<Spf2TaperData>();
    for (int* v : {&d->builder, &d->mode, &d->lead_a, &d->lead_b, &d->num_refs}) *v = in.GetI32();
    for (double* v : {d->point, d->direction})
        for (int i = 0; i < 3; ++i) v[i] = in.GetF64();
    d->taper_set = in.GetBool();
    d->has_direction = in.GetBool();
    d->has_reference = in.GetBool();
    d->distance_tolerance = in.GetF64();
    d->angle_tolerance = in.GetF64();
    const int n = in.GetI32();
    for (int i = 0; i < n && i < 100000; ++i) {
        for (int k = 0; k < 3; ++k) d->points.push_back(in.GetF64());
        d->point_edges.push_back(in.GetI32());
        d->point_parameters.push_back(in.GetF64());
    }
    return d;
}

const bool spf2_taper_registered = [] {
    PARMS_register_class("DD_taper_edges_body_parms", "DD_taper_body_parms");
    for (const char* type : {TAPER_face_feature_type, TAPER_edge_feature_type}) {
        FeatureKind k;
        k.type = type;
        k.output = feature_output_modify;
        k.build = spf2_taper_build;
        k.write = spf2_taper_write;
        k.read = spf2_taper_read;
        FEAT_register_kind(k);
    }
    return true;
}();

// The body the references lie on (all must share one), or the code.
int spf2_taper_target(const std::vector<TRX::FeatureInput>& refs, tag_t* target) {
    *target = 0;
    for (const TRX::FeatureInput& in : refs) {
        if (*target && in.object != *target) return FEAT_ERR_bad_input;
        *target = in.object;
    }
    return *target ? 0 : FEAT_ERR_bad_input;
}

int spf2_taper_create(const char* type, std::shared_ptr<Spf2TaperData> d, std::vector<TRX::FeatureInput> inputs,
                      tag_t target, const std::vector<TRX::UString>& sizes, const char* parms_class,
                      FEAT_record** record) {
    const int rc = FEAT_create_tool_feature(type, 1, target, d, sizes, inputs, record);
    if (rc == 0 && parms_class) PARMS_set_own_record(*record, parms_class, "E", nullptr, 0);
    return rc;
}

}  // namespace

int TAPER_create_faces(const TAPER_face_request& request, const TRX::UString& angle, FEAT_record** record) {
    *record = nullptr;
    try {
        auto d = std::make_shared<Spf2TaperData>();
        d->builder = 0;
        d->mode = request.mode;
        std::copy(request.point, request.point + 3, d->point);
        std::copy(request.direction, request.direction + 3, d->direction);
        d->taper_set = request.taper_set;
        std::vector<TRX::FeatureInput> inputs;
        tag_t target = 0;
        if (request.mode == 1) {
            const FEAT_record* source = CM_ask_object_of_eid(request.feature);
            if (!source || !source->body) return TAPER_ERR_no_faces;
            inputs.push_back(FEAT_input_of_object(request.feature));
            target = source->body;
        } else {
            for (tag_t face : request.faces) inputs.push_back(FEAT_input_of_object(face));
            if (const int rc = spf2_taper_target(inputs, &target)) return rc;
        }
        d->num_refs = static_cast<int>(inputs.size());
        if (request.direction_tag) {
            inputs.push_back(FEAT_input_of_object(request.direction_tag));
            d->has_direction = true;
        }
        return spf2_taper_create(TAPER_face_feature_type, d, inputs, target, {angle}, nullptr, record);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int TAPER_create_edges(const TAPER_edge_request& request, const TRX::UString& angle, FEAT_record** record) {
    *record = nullptr;
    try {
        auto d = std::make_shared<Spf2TaperData>();
        d->builder = 1;
        d->lead_a = request.lead_a;
        d->lead_b = request.lead_b;
        d->taper_set = request.taper_set;
        d->distance_tolerance = request.distance_tolerance;
        d->angle_tolerance = request.angle_tolerance;
        double origin[3];
        if (!SO_ask_direction(request.direction, origin, d->direction)) return TAPER_ERR_no_faces;
        std::vector<TRX::FeatureInput> inputs;
        for (tag_t ref : request.references) inputs.push_back(FEAT_input_of_object(ref));
        tag_t target = 0;
        if (const int rc = spf2_taper_target(inputs, &target)) return rc;
        d->num_refs = static_cast<int>(inputs.size());
        inputs.push_back(FEAT_input_of_object(request.direction));
        d->has_direction = true;
        if (request.reference) {
            inputs.push_back(FEAT_input_of_object(request.reference));
            d->has_reference = true;
        }
        std::vector<TRX::UString> sizes = {angle};
        for (const TAPER_point& p : request.points) {
            int index = 0;
            for (size_t i = 0; i < request.references.size(); ++i)
                if (request.references[i] == p.edge) index = static_cast<int>(i);
            d->points.insert(d->points.end(), p.xyz, p.xyz + 3);
            d->point_edges.push_back(index);
            d->point_parameters.push_back(p.parameter);
            sizes.push_back(TRX::UString::FromUtf8(p.angle.c_str()));
        }
        return spf2_taper_create(TAPER_edge_feature_type, d, inputs, target, sizes, "DD_taper_edges_body_parms",
                                 record);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int TAPER_ask_edge_parms(tag_t feature, TAPER_edge_parms* parms) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) return TAPER_ERR_no_faces;
    PARMS_record r;
    PARMS_ask_record(f, &r);
    const TRX::OM::ClassId cls = PARMS_class_id("DD_taper_edges_body_parms");
    const Spf2TaperData* d = spf2_taper_data(*f);
    if (!d || r.cls == 0 || !TRX::OM::IsSubClass(r.cls, cls)) return TAPER_ERR_not_edge_taper;
    *parms = TAPER_edge_parms();
    parms->type = d->lead_a;
    parms->taper_set = d->taper_set;
    parms->distance_tolerance = d->distance_tolerance;
    parms->angle_tolerance = d->angle_tolerance;
    if (!f->sizes.empty() && EXP::of_tag(f->sizes[0])) parms->angle = EXP::dissect(EXP::ask_assignment(f->sizes[0])).formula;
    if (d->has_direction && static_cast<size_t>(d->num_refs) < f->inputs.size())
        parms->direction = FEAT_object_of_input(f->inputs[static_cast<size_t>(d->num_refs)]);
    // The edges by their names in the body: the taper changes the edges it
    // turns about, so their names are not in its own result.
    for (int i = 0; i < d->num_refs && static_cast<size_t>(i) < f->inputs.size(); ++i) {
        const TRX::FeatureInput& in = f->inputs[static_cast<size_t>(i)];
        parms->edges.push_back(in.kind == TRX::feature_input_edge ? TOPO_ask_edge_of_name(in.object, in.entity)
                                                                   : FEAT_object_of_input(in));
    }
    return 0;
}

int TAPER_edit_edge_parms(tag_t feature, const TAPER_edge_parms& parms) {
    try {
        FEAT_record* f = CM_ask_object_of_eid(feature);
        const Spf2TaperData* old = f ? spf2_taper_data(*f) : nullptr;
        if (!old || old->builder != 1) return TAPER_ERR_not_edge_taper;
        for (tag_t e : parms.edges)
            if (!OM_cast<TRX::SolidEdge>(TAG_ask_pointer_of_tag(e))) return TAPER_ERR_not_edge;
        auto d = std::make_shared<Spf2TaperData>(*old);
        d->lead_a = parms.type;
        d->taper_set = parms.taper_set;
        d->distance_tolerance = parms.distance_tolerance;
        d->angle_tolerance = parms.angle_tolerance;
        std::vector<TRX::FeatureInput> inputs;
        if (parms.edges.empty()) {
            inputs.assign(f->inputs.begin(), f->inputs.begin() + std::min<size_t>(f->inputs.size(), size_t(old->num_refs)));
        } else {
            for (tag_t e : parms.edges) inputs.push_back(FEAT_input_of_object(e));
            d->lead_b = 1;
        }
        d->num_refs = static_cast<int>(inputs.size());
        tag_t direction = parms.direction;
        double origin[3];
        if (direction && SO_ask_direction(direction, origin, d->direction)) {
            inputs.push_back(FEAT_input_of_object(direction));
            d->has_direction = true;
        } else if (old->has_direction && size_t(old->num_refs) < f->inputs.size()) {
            inputs.push_back(f->inputs[size_t(old->num_refs)]);
        }
        if (old->has_reference) inputs.push_back(f->inputs.back());
        // Points keep their edges only while the edges stay as they were.
        if (!parms.edges.empty()) {
            d->points.clear();
            d->point_edges.clear();
            d->point_parameters.clear();
        }
        FEAT_set_inputs(f, inputs);
        FEAT_set_feature_data(f, d);
        if (!f->sizes.empty() && !parms.angle.empty()) EXP::edit(f->sizes[0], parms.angle);
        UPDATE_log_object_to_update(f);
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

tag_t BLEND_find_closest_edge(const double point[3], const std::vector<tag_t>& edges, double* parameter,
                              double* distance) {
    *parameter = 0;
    *distance = 0;
    tag_t best = 0;
    double best_distance = 0;
    for (tag_t e : edges) {
        TOPO_entity entity;
        if (!TOPO_ask_edge(e, &entity)) continue;
        KN::Closest c;
        try {
            c = KN::closest_point(KN::edge_curve(entity.topology, entity.index), point);
        } catch (const TRX::Error::Exception&) {
            continue;  // an edge without a curve
        }
        if (!best || c.distance < best_distance) {
            best = e;
            best_distance = c.distance;
            *parameter = c.parameter;
        }
    }
    *distance = best_distance;
    return best;
}
