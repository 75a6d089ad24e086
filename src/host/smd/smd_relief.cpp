// Routed corner reliefs (smd_relief.h).
#include "host/smd/smd_relief.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/form.h"
#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"
#include "host/kernel/measure.h"
#include "host/part/part.h"
#include "host/smd/smd_joggle.h"
#include "host/smd/smd_kinds.h"
#include "host/topo/topo.h"

namespace {

constexpr const char* kReliefType = "SMD_RELIEF";
constexpr double kReliefTiny = 1e-10;
constexpr double kReliefMeet = 0.001;
constexpr double kReliefTangent = 0.004;

struct SMD_relief_data : TRX::FeatureData {
    double point[3] = {0, 0, 0};
    std::string texts[4];  // cp1 radius, cp2 radius, offset radius, offset distance
};

KN::Result relief_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options& options) {
    const auto* d = dynamic_cast<const SMD_relief_data*>(f.data.get());
    if (!d || v.size() != 1 || f.inputs.empty()) ERROR_raise("smd", __LINE__, FEAT_ERR_bad_size, "a relief without its data");
    KN::Topology t;
    int face = -1;
    FEAT_need_face_of_input(f, &f.inputs[0], "relief's base face", SMD_ERR_no_entity, &t, &face);
    const KN::SurfaceData s = KN::face_surface(t, face);
    if (s.kind != KN::surface_plane) ERROR_raise("smd", __LINE__, SMD_ERR_not_planar, "the base face is not planar");
    const KN::Body body = SMD_building_body(f.body);
    double box[6];
    KN::box(KN::body_entity(body), nullptr, false, box);
    double big = 0;
    for (int k = 0; k < 3; ++k) big += (box[3 + k] - box[k]) * (box[3 + k] - box[k]);
    big = std::sqrt(big) + 10;
    double base[3];
    for (int k = 0; k < 3; ++k) base[k] = d->point[k] - big * s.direction[k];
    KN::Result r = KN::make_cylinder(base, s.direction, 2 * v[0], 2 * big, options);
    for (std::string& l : r.labels) l = "relief " + l;
    return r;
}

void relief_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const SMD_relief_data&>(data);
    for (double x : d.point) out.PutF64(x);
    for (const std::string& s : d.texts) out.PutString(s);
}

TRX::FeatureDataPtr relief_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<SMD_relief_data>();
    for (double& x : d->point) x = in.GetF64();
    for (std::string& s : d->texts) s = in.GetString();
    return d;
}

const bool relief_registered = [] {
    FeatureKind k;
    k.type = kReliefType;
    k.output = feature_output_tool;
    k.build = relief_build;
    k.write = relief_write;
    k.read = relief_read;
    FEAT_register_kind(k);
    return true;
}();

struct ReliefFail {
    int code;
    std::string message;
};
[[noreturn]] void relief_fail(const char* file, int code, const char* what) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "In %s: %s: %d", file, what, code);
    throw ReliefFail{code, buffer};
}

double relief_value(const char* text) {
    double v = 0;
    const tag_t part = CONTEXT_ask_work_part();
    if (!part || EXP_ask_value_of_exp_str(part, TRX::TemporaryNameUString(std::string(text, strnlen(text, SMD_TEXT_SIZE - 1)).c_str()), &v) != 0)
        return std::nan("");
    return v;
}

void relief_check_edges(const char* file, const tag_t edges[2], const char* which) {
    for (int i = 0; i < 2; ++i) {
        TOPO_entity e;
        std::string what = std::string("Invalid edges for corner ") + which;
        if (!TOPO_ask_edge(edges[i], &e)) relief_fail(file, SMRELIEF_ERR_not_edge, what.c_str());
        const KN::Curve c = KN::edge_curve(e.topology, e.index);
        if (!c.IsNull() && KN::ask_kind(c) == KN::curve_circle) relief_fail(file, SMD_ERR_bad, what.c_str());
    }
}

// The corner point of two edges of the base face's body in its plane.
void relief_corner(const char* file, const tag_t edges[2], tag_t body, const double p[3], const double n[3],
                   const char* const messages[7], double corner[3]) {
    TOPO_entity e[2];
    for (int i = 0; i < 2; ++i) {
        TOPO_ask_edge(edges[i], &e[i]);
        if (e[i].body != body) relief_fail(file, SMD_ERR_bad, messages[i]);
    }
    for (int i = 0; i < 2; ++i) {
        const std::vector<int> v = KN::edge_vertices(e[i].topology, e[i].index);
        for (int x : v) {
            double q[3];
            KN::vertex_point(e[i].topology, x, q);
            if (SMBRACKET_get_min_distance(q, p, n) > kReliefTiny) relief_fail(file, SMD_ERR_bad, messages[2 + i]);
        }
    }
    // The same flange: a face of edge one and a face of edge two made by one feature.
    bool same = false;
    const TOPO_body& b = TOPO_ask_body(body);
    for (int f1 : KN::edge_faces(e[0].topology, e[0].index))
        for (int f2 : KN::edge_faces(e[1].topology, e[1].index))
            if (f1 < int(b.faces.size()) && f2 < int(b.faces.size()) &&
                TOPO_ask_face_feature(b.faces[f1]) == TOPO_ask_face_feature(b.faces[f2]))
                same = true;
    if (!same) relief_fail(file, SMD_ERR_bad, messages[4]);
    KN::Entity a, c;
    a.kind = c.kind = KN::entity_curve;
    a.curve = KN::edge_curve(e[0].topology, e[0].index);
    c.curve = KN::edge_curve(e[1].topology, e[1].index);
    const KN::Meeting m = KN::meet(a, c, kReliefMeet);
    if (m.points.empty()) relief_fail(file, SMD_ERR_bad, messages[5]);
    for (int k = 0; k < 3; ++k) corner[k] = m.points[0][k];
    double ta[6], tc[6];
    // The unit tangents at the corner (lines: their directions).
    KN::evaluate(a.curve, KN::ask_range(a.curve).start, 1, ta);
    KN::evaluate(c.curve, KN::ask_range(c.curve).start, 1, tc);
    double la = 0, lc = 0, dot = 0;
    for (int k = 0; k < 3; ++k) {
        la += ta[3 + k] * ta[3 + k];
        lc += tc[3 + k] * tc[3 + k];
        dot += ta[3 + k] * tc[3 + k];
    }
    if (std::fabs(std::fabs(dot / std::sqrt(la * lc)) - 1.0) < kReliefTangent) relief_fail(file, SMD_ERR_bad, messages[6]);
}

}  // namespace

int SMRELIEF_validate(SMRELIEF_main_data_s* d, const char* file, std::string* message) {
    try {
        TOPO_entity f;
        if (!TOPO_ask_face(d->base_face, &f)) relief_fail(file, SMRELIEF_ERR_not_face, "Invalid Base face");
        double p[3], n[3];
        if (!PX_face_ask_normal_at_midpoint(d->base_face, p, n)) relief_fail(file, SMD_ERR_not_planar, "Invalid Base face");
        relief_check_edges(file, d->cp1_edges, "point1");
        relief_check_edges(file, d->cp2_edges, "point2");
        if (SMBRACKET_get_min_distance(d->offset_point, p, n) > kReliefTiny)
            relief_fail(file, SMD_ERR_bad, "Offset Corner Point does not lie in the plane of Base Face");
        static const char* const first[7] = {
            "Edge one of the First Corner is not Belonging to the body of base face  ",
            "Edge two of the First Corner is not Belonging to the body of base face  ",
            " Edge one of the First corner is not on the plane of Base face ",
            " Edge two of the First corner is not on the plane of Base face ",
            "First Corner Edges are not from same flange   ",
            "No intersection found for First Corner Edges ",
            "First corner edges are tangents to each other "};
        static const char* const second[7] = {
            "Edge One of the Second corner is not from the Body of the Base face  ",
            "Edge two of the Second Corner is not from body of Base face ",
            "Edge one of the Second Corner is not on the plane of base face ",
            "Edge two of the Second Corner is not on the plane of Base face ",
            "Second Corner edges are not from same Flange ",
            "No intersection found for Second Corner Edges ",
            "Second corner edges are tangents to each other "};
        relief_corner(file, d->cp1_edges, f.body, p, n, first, d->cp1);
        relief_corner(file, d->cp2_edges, f.body, p, n, second, d->cp2);
        const double distance = relief_value(d->offset_distance);
        if (!(distance > kReliefTiny)) relief_fail(file, SMD_ERR_bad, "Invalid Offset Distance ");
        const double radius = relief_value(d->offset_radius);
        if (!(radius > kReliefTiny)) relief_fail(file, SMD_ERR_bad, "Invalid radius value for offset corner fillet  ");
        if (distance > radius + kReliefTiny)
            relief_fail(file, SMD_ERR_bad, "Offset Circle Radius must be greater than Offset Distance ");
        if (!(relief_value(d->cp1_radius) > kReliefTiny)) relief_fail(file, SMD_ERR_bad, "Invalid First Corner Fillet Radius value ");
        if (!(relief_value(d->cp2_radius) > kReliefTiny)) relief_fail(file, SMD_ERR_bad, "Invalid Second Corner Fillet Radius value ");
        return 0;
    } catch (const ReliefFail& f) {
        if (message) *message = f.message;
        return f.code;
    }
}

int SMRELIEF__get_formable_features(const SMRELIEF_main_data_s* data, std::vector<tag_t>* bodies) {
    const tag_t body = TOPO_ask_body_of(data->base_face);
    if (!body) return SMRELIEF_ERR_not_face;
    bodies->push_back(body);
    return 0;
}

void SMRELIEF__unform_all(tag_t body) {
    for (FEAT_record* f : SMDUTL_ask_formable_features(body)) PIPNAV_set_state(f, 0, 0, 1);
}

int SMRELIEF__form_all(tag_t, const std::vector<std::pair<FEAT_record*, double>>& saved) {
    for (const auto& s : saved) {
        const double value = SMDUTL_ask_smd_feature_type(s.first) <= smd_kind_flange_2 ? s.second * 90 : s.second;
        if (const int rc = PIPNAV_set_state(s.first, value, 0, 3)) return rc;
    }
    return 0;
}

int SMRELIEF_create_smrelief(SMRELIEF_main_data_s* data, FEAT_record** frec) {
    *frec = nullptr;
    try {
        auto d = std::make_shared<SMD_relief_data>();
        std::memcpy(d->point, data->offset_point, sizeof d->point);
        const char* texts[4] = {data->cp1_radius, data->cp2_radius, data->offset_radius, data->offset_distance};
        for (int i = 0; i < 4; ++i) d->texts[i] = std::string(texts[i], strnlen(texts[i], SMD_TEXT_SIZE - 1));
        return FEAT_create_tool_feature(kReliefType, 2, TOPO_ask_body_of(data->base_face), d,
                                        {TRX::UString::FromUtf8(d->texts[2].c_str())},
                                        {FEAT_input_of_object(data->base_face)}, frec);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}
