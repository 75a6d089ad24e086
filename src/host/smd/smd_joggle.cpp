// Joggles of the older sheet-metal application (smd_joggle.h).
#include "host/smd/smd_joggle.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/measure.h"
#include "host/kernel/sheet_metal.h"
#include "host/smd/smd_kinds.h"
#include "host/topo/topo.h"

namespace {

constexpr const char* kJoggleType = "SMD_JOGGLE";

double jog_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// An object as the kernel's measures take it; false for none.
bool jog_entity(tag_t object, KN::Entity* e) {
    TOPO_entity t;
    if (TOPO_ask_face(object, &t)) {
        e->topology = t.topology;
        e->kind = KN::entity_face;
        e->index = t.index;
        return true;
    }
    if (TOPO_ask_edge(object, &t)) {
        e->topology = t.topology;
        e->kind = KN::entity_edge;
        e->index = t.index;
        return true;
    }
    if (CURVE_has_kernel_curve(object)) {
        e->kind = KN::entity_curve;
        e->curve = CURVE_ask_kernel_curve(object);
        return true;
    }
    return false;
}

KN::Entity jog_checked(tag_t object) {
    KN::Entity e;
    if (!jog_entity(object, &e)) ERROR_raise("smd", __LINE__, SMD_ERR_bad, "%u is no face, edge or curve now", object);
    return e;
}

// The data of a joggle's feature.  Inputs: the face (by name), then its
// line (a curve) when one was given; sizes: depth, radius.
struct SMD_joggle_data : TRX::FeatureData {
    double line[2][3] = {{0, 0, 0}, {0, 0, 0}};  // the line's points when given by points
    bool by_curve = false;
    double point_b[3] = {0, 0, 0};
    bool up = true;
};

KN::Result jog_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options& options) {
    const auto* d = dynamic_cast<const SMD_joggle_data*>(f.data.get());
    if (!d || v.size() != 2 || f.inputs.empty()) ERROR_raise("smd", __LINE__, FEAT_ERR_bad_size, "a joggle without its data");
    const KN::Body shape = SMD_building_body(f.body);
    double p[3], dir[3];
    if (d->by_curve) {
        if (f.inputs.size() < 2 || !CURVE_has_kernel_curve(f.inputs[1].object))
            ERROR_raise("smd", __LINE__, FEAT_ERR_no_kernel_body, "the joggle line is gone");
        const KN::Curve c = CURVE_ask_kernel_curve(f.inputs[1].object);
        double out[6];
        KN::evaluate(c, KN::ask_range(c).start, 1, out);
        std::memcpy(p, out, sizeof p);
        std::memcpy(dir, out + 3, sizeof dir);
    } else {
        for (int k = 0; k < 3; ++k) {
            p[k] = d->line[0][k];
            dir[k] = d->line[1][k] - d->line[0][k];
        }
    }
    const double depth = v[0], radius = v[1];
    const double t = KN::sheet_thickness_at_line(shape, p, dir);
    if (!std::isfinite(depth) || !std::isfinite(radius) || radius <= 0 || depth < 2 * radius + t)
        ERROR_raise("smd", __LINE__, KN_ERR_bad_parameter, "a joggle %g deep with radius %g", depth, radius);
    // The side of the line where point_b lies moves (n x dir is the
    // kernel's moving side).
    KN::Topology ft;
    int face = -1;
    FEAT_need_face_of_input(f, &f.inputs[0], "joggle's face", SMD_ERR_no_entity, &ft, &face);
    const KN::SurfaceData s = KN::face_surface(ft, face);
    double n[3];
    for (int k = 0; k < 3; ++k) n[k] = s.forward ? s.direction[k] : -s.direction[k];
    double side[3] = {n[1] * dir[2] - n[2] * dir[1], n[2] * dir[0] - n[0] * dir[2], n[0] * dir[1] - n[1] * dir[0]};
    double to_b[3];
    for (int k = 0; k < 3; ++k) to_b[k] = d->point_b[k] - p[k];
    KN::LineBend b;
    std::memcpy(b.point, p, sizeof p);
    std::memcpy(b.direction, dir, sizeof dir);
    b.inner_radius = radius;
    b.flip = jog_dot(side, to_b) < 0;
    const double developed = KN::bend_developed_length(90, radius, 0.5, t);
    b.angle = d->up ? 90 : -90;
    b.start = -developed / 2;
    b.label = "joggle 1";
    KN::LineBend second = b;
    second.angle = -b.angle;
    second.start = developed / 2 + (depth - 2 * radius - t);
    second.label = "joggle 2";
    KN::LineBendSpec spec;
    spec.thickness = t;
    spec.bends = {second, b};  // the far one first: the near one carries it
    return KN::bend_along_lines(shape, spec, options);
}

void jog_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const SMD_joggle_data&>(data);
    for (const auto& q : d.line)
        for (double x : q) out.PutF64(x);
    out.PutBool(d.by_curve);
    for (double x : d.point_b) out.PutF64(x);
    out.PutBool(d.up);
}

TRX::FeatureDataPtr jog_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<SMD_joggle_data>();
    for (auto& q : d->line)
        for (double& x : q) x = in.GetF64();
    d->by_curve = in.GetBool();
    for (double& x : d->point_b) x = in.GetF64();
    d->up = in.GetBool();
    return d;
}

const bool jog_registered = [] {
    FeatureKind k;
    k.type = kJoggleType;
    k.output = feature_output_modify;
    k.build = jog_build;
    k.write = jog_write;
    k.read = jog_read;
    FEAT_register_kind(k);
    return true;
}();

}  // namespace

int INT_face_face(tag_t a, tag_t b, double tolerance, KN::Curve* curve) {
    const KN::Meeting m = KN::meet(jog_checked(a), jog_checked(b), tolerance);
    if (m.curves.empty() && m.points.empty()) return 1;
    if (m.curves.empty()) return 2;
    if (curve) *curve = m.curves.front();
    return 0;
}

int INT_face_edge(tag_t face, tag_t edge, double tolerance) {
    const KN::Meeting m = KN::meet(jog_checked(face), jog_checked(edge), tolerance);
    return m.curves.empty() ? int(m.points.size()) : -1;
}

bool INT_object_object(tag_t a, tag_t b, double tolerance) {
    const KN::Meeting m = KN::meet(jog_checked(a), jog_checked(b), tolerance);
    return !m.curves.empty() || !m.points.empty();
}

double SMBRACKET_get_min_distance(const double point[3], const double plane_point[3], const double normal[3]) {
    double off[3];
    for (int k = 0; k < 3; ++k) off[k] = point[k] - plane_point[k];
    return std::fabs(jog_dot(off, normal));
}

double SMD_distance_to_curve(const KN::Curve& curve, const double point[3]) {
    KN::Entity c, p;
    c.kind = KN::entity_curve;
    c.curve = curve;
    p.kind = KN::entity_point;
    std::memcpy(p.point, point, sizeof p.point);
    double pa[3], pb[3];
    return KN::min_distance(c, p, pa, pb);
}

double SMD_curve_to_curve(const KN::Curve& a, const KN::Curve& b) {
    KN::Entity ea, eb;
    ea.kind = eb.kind = KN::entity_curve;
    ea.curve = a;
    eb.curve = b;
    double pa[3], pb[3];
    return KN::min_distance(ea, eb, pa, pb);
}

bool PX_face_ask_normal_at_midpoint(tag_t face, double midpoint[3], double normal[3]) {
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) return false;
    const KN::SurfaceData s = KN::face_surface(e.topology, e.index);
    if (s.kind != KN::surface_plane) return false;
    double area = 0;
    KN::face_area_centre(e.topology, e.index, &area, midpoint);
    for (int k = 0; k < 3; ++k) normal[k] = s.forward ? s.direction[k] : -s.direction[k];
    return true;
}

void SMJOGGLE_init_error_table() {}

int SMJOGGLE__main(SMJOGGLE_main_data_s* data, const double midpoint[3], const double*, const double point_b[3],
                   FEAT_record** feature) {
    *feature = nullptr;
    try {
        auto d = std::make_shared<SMD_joggle_data>();
        std::vector<TRX::FeatureInput> inputs = {FEAT_input_of_object(data->face)};
        if (data->num_points == 0) {
            d->by_curve = true;
            TRX::FeatureInput c;
            c.kind = TRX::feature_input_curve;
            c.object = data->curve;
            inputs.push_back(c);
        } else {
            // One point: the line through it along the first intersection;
            // two: through both.
            std::memcpy(d->line[0], data->points[0], sizeof d->line[0]);
            if (data->num_points >= 2) {
                std::memcpy(d->line[1], data->points[1], sizeof d->line[1]);
            } else {
                KN::Curve c;
                if (INT_face_face(data->face, data->bound_face_1, 0.001, &c) != 0)
                    ERROR_raise("smd", __LINE__, SMJOGGLE_ERR_bound, "no intersection curve");
                double out[6];
                KN::evaluate(c, KN::ask_range(c).start, 1, out);
                for (int k = 0; k < 3; ++k) d->line[1][k] = d->line[0][k] + out[3 + k];
            }
        }
        std::memcpy(d->point_b, point_b, sizeof d->point_b);
        double mid_n[3], m[3];
        PX_face_ask_normal_at_midpoint(data->face, m, mid_n);
        d->up = jog_dot(data->direction, mid_n) > 0;
        (void)midpoint;
        const std::vector<TRX::UString> sizes = {TRX::UString::FromUtf8(data->value_4.c_str()),
                                                 TRX::UString::FromUtf8(data->value_6.c_str())};
        return FEAT_create_tool_feature(kJoggleType, 1, TOPO_ask_body_of(data->face), d, sizes, inputs, feature);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

tag_t FREC_ask_body_eid(const FEAT_record* feature) { return feature ? feature->body : 0; }
