// Section surfaces (see spf1_secsrf.h).
#include "host/feat/spf1_secsrf.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/spf1_common.h"
#include "host/kernel/special1_secsrf.h"
#include "host/kernel/topology.h"
#include "host/math/vec3.h"
#include "host/om/om.h"
#include "host/part/part_store.h"
#include "host/text/ustring.h"
#include "host/update/update.h"

namespace {

constexpr int spf1_secsrf_stations = 17;           // sections along the spine
constexpr int spf1_secsrf_no_section = 875215;     // the sections cannot be made as given
constexpr const char* spf1_secsrf_label = "section";

// Per type: its curve count, rho, radius and angle laws, and tangent faces.
struct Spf1SecsrfRow {
    int curves;
    bool rho, radius, angle;
    int faces;
};
const Spf1SecsrfRow* spf1_secsrf_row(int type) {
    static const Spf1SecsrfRow rows[21] = {
        {0, false, false, false, 0},                                                                  // 0: no type
        {3, false, false, false, 0}, {4, false, false, false, 0}, {4, false, false, false, 0},         // 1-3
        {5, false, false, false, 0}, {3, true, false, false, 0},  {4, true, false, false, 0},          // 4-6
        {2, false, false, false, 0}, {3, false, false, false, 0}, {2, false, false, false, 2},         // 7-9
        {2, true, false, false, 2},  {3, false, false, false, 0}, {3, false, false, false, 0},         // 10-12
        {3, false, false, false, 2}, {2, false, true, false, 0},  {4, false, false, false, 0},         // 13-15
        {3, false, false, false, 2}, {1, false, true, true, 1},                                        // 16-17
        {0, false, false, false, 0}, {0, false, false, false, 0},                                      // 18-19: no types
        {1, false, true, false, 0},                                                                   // 20
    };
    return type >= 1 && type <= 20 && rows[type].curves > 0 ? &rows[type] : nullptr;
}

struct Spf1SecsrfData : TRX::FeatureData {
    SECSRF_parms parms;  // faces are the feature's inputs, the texts its sizes
    std::vector<uint64_t> pids;  // while loading
};

const Spf1SecsrfData* spf1_secsrf_data(const FEAT_record& f) {
    return f.type == SECSRF_feature_type ? dynamic_cast<const Spf1SecsrfData*>(f.data.get()) : nullptr;
}

[[noreturn]] void spf1_secsrf_fail(int line, const char* what) {
    ERROR_raise("spf1_secsrf", line, spf1_secsrf_no_section, "section surface: %s", what);
}

// ---- Small vector sums ------------------------------------------------------------

struct V3 {
    double x[3] = {0, 0, 0};
    double operator[](int i) const { return x[i]; }
};
V3 spf1_secsrf_v(const double p[3]) { V3 v; for (int k = 0; k < 3; ++k) v.x[k] = p[k]; return v; }
V3 operator+(V3 a, V3 b) { for (int k = 0; k < 3; ++k) a.x[k] += b.x[k]; return a; }
V3 operator-(V3 a, V3 b) { for (int k = 0; k < 3; ++k) a.x[k] -= b.x[k]; return a; }
V3 operator*(double s, V3 a) { for (double& c : a.x) c *= s; return a; }
double spf1_secsrf_dot(V3 a, V3 b) { return TRX::Math::Dot3(a.x, b.x); }
V3 spf1_secsrf_cross(V3 a, V3 b) {
    V3 c;
    TRX::Math::Cross3(a.x, b.x, c.x);
    return c;
}
double spf1_secsrf_len(V3 a) { return std::sqrt(spf1_secsrf_dot(a, a)); }
V3 spf1_secsrf_unit(V3 a, int line) {
    const double l = spf1_secsrf_len(a);
    if (!(l > 1e-12) || !std::isfinite(l)) spf1_secsrf_fail(line, "a direction of no length");
    return (1.0 / l) * a;
}

// The apex where the line through p0 along d0 meets the line through p2
// along d2 (the middle of their closest points).
V3 spf1_secsrf_apex(V3 p0, V3 d0, V3 p2, V3 d2) {
    const V3 w = p0 - p2;
    const double a = spf1_secsrf_dot(d0, d0), b = spf1_secsrf_dot(d0, d2), c = spf1_secsrf_dot(d2, d2);
    const double d = spf1_secsrf_dot(d0, w), e = spf1_secsrf_dot(d2, w);
    const double den = a * c - b * b;
    if (!(std::fabs(den) > 1e-12 * a * c)) spf1_secsrf_fail(__LINE__, "end tangents that do not meet");
    const double s = (b * e - c * d) / den, t = (a * e - b * d) / den;
    return 0.5 * ((p0 + s * d0) + (p2 + t * d2));
}

// The weight of the conic p0, p1, p2 through shoulder s.
double spf1_secsrf_shoulder_weight(V3 p0, V3 p1, V3 p2, V3 s) {
    const V3 m = 0.5 * (p0 + p2);
    const double w = spf1_secsrf_len(s - m) / spf1_secsrf_len(p1 - s);
    if (!(w > 0) || !std::isfinite(w)) spf1_secsrf_fail(__LINE__, "a shoulder off its conic");
    return w;
}

double spf1_secsrf_rho_weight(double rho) {
    if (!(rho > 0 && rho < 1)) spf1_secsrf_fail(__LINE__, "a rho outside 0 to 1");
    return rho / (1 - rho);
}

// A law's value at s, its values read again from their expressions.
double spf1_secsrf_law(const MODL_law_t_data& law, double s) {
    MODL_law_t_data now = law;
    for (size_t i = 0; i < now.value_exps.size() && i < now.values.size(); ++i)
        if (now.value_exps[i] && EXP::of_tag(now.value_exps[i])) now.values[i] = EXP::ask_value(now.value_exps[i]);
    return LAW_evaluate(now, s);
}

// What one build reads, gathered once.
struct Spf1SecsrfInput {
    const SECSRF_parms* p = nullptr;
    double rho = 0.5;  // the constant rho's value now
    std::vector<std::pair<KN::Topology, int>> faces[2];
    std::vector<LAW_chain> curves;  // per string read (empty chain: none)
    LAW_chain spine;
};

V3 spf1_secsrf_face_normal(const std::vector<std::pair<KN::Topology, int>>& faces, V3 at) {
    if (faces.empty()) spf1_secsrf_fail(__LINE__, "a tangent face that is gone");
    const KN::FaceClosest c = KN::face_closest_point(faces[0].first, faces[0].second, at.x, false, 1e-7);
    return spf1_secsrf_unit(spf1_secsrf_v(c.normal), __LINE__);
}

// The tangent at `at` of a section lying on the face and across the
// spine (tangent t), turned towards `other`.
V3 spf1_secsrf_face_tangent(const std::vector<std::pair<KN::Topology, int>>& faces, V3 at, V3 t, V3 other) {
    V3 d = spf1_secsrf_unit(spf1_secsrf_cross(t, spf1_secsrf_face_normal(faces, at)), __LINE__);
    if (spf1_secsrf_dot(d, other - at) < 0) d = -1.0 * d;
    return d;
}

KN::ConicSection spf1_secsrf_arc(V3 c, V3 from, V3 towards, double r, double degrees) {
    if (!(r > 0) || !std::isfinite(r)) spf1_secsrf_fail(__LINE__, "a radius of no length");
    if (!(degrees > 0 && degrees <= 360)) spf1_secsrf_fail(__LINE__, "an angle outside 0 to 360 degrees");
    return KN::arc_section(c.x, from.x, towards.x, r, degrees);
}

// The section at station s.
KN::ConicSection spf1_secsrf_section(const Spf1SecsrfInput& in, double s) {
    const SECSRF_parms& p = *in.p;
    double at[3], tangent[3];
    LAW_chain_point(in.spine, s, at, tangent);
    const V3 o = spf1_secsrf_v(at), t = spf1_secsrf_unit(spf1_secsrf_v(tangent), __LINE__);
    V3 c[SECSRF_max_curves];
    for (size_t i = 0; i < in.curves.size(); ++i) {
        if (in.curves[i].curves.empty()) continue;
        double q[3];
        LAW_chain_point(in.curves[i], s, q, nullptr);
        c[i] = spf1_secsrf_v(q);
    }
    double rho = 0.5;
    if (p.rho_method == SECSRF_rho_constant) rho = in.rho;
    if (p.rho_method == SECSRF_rho_law) rho = spf1_secsrf_law(p.rho_law, s);
    const double sense = p.sense < 0 ? -1.0 : 1.0;
    switch (p.type) {
    case 1: return KN::conic_section(c[0].x, c[1].x, c[2].x, 1.0);
    case 2: {
        const V3 a = spf1_secsrf_apex(c[0], c[1] - c[0], c[2], c[3] - c[2]);
        return KN::conic_section(c[0].x, a.x, c[2].x, 1.0);
    }
    case 3:
    case 15: return KN::conic_section(c[0].x, c[1].x, c[2].x, spf1_secsrf_shoulder_weight(c[0], c[1], c[2], c[3]));
    case 4: {
        const V3 a = spf1_secsrf_apex(c[0], c[1] - c[0], c[2], c[3] - c[2]);
        return KN::conic_section(c[0].x, a.x, c[2].x, spf1_secsrf_shoulder_weight(c[0], a, c[2], c[4]));
    }
    case 5: return KN::conic_section(c[0].x, c[1].x, c[2].x, spf1_secsrf_rho_weight(rho));
    case 6: {
        const V3 a = spf1_secsrf_apex(c[0], c[1] - c[0], c[2], c[3] - c[2]);
        return KN::conic_section(c[0].x, a.x, c[2].x, spf1_secsrf_rho_weight(rho));
    }
    case 7: {
        const V3 m = 0.5 * (c[0] + c[1]);
        return KN::conic_section(c[0].x, m.x, c[1].x, 1.0);
    }
    case 8: {
        // The circle's weight: the sine of half the angle at the apex.
        const V3 a = spf1_secsrf_unit(c[0] - c[1], __LINE__), b = spf1_secsrf_unit(c[2] - c[1], __LINE__);
        const double phi = std::acos(std::max(-1.0, std::min(1.0, spf1_secsrf_dot(a, b))));
        return KN::conic_section(c[0].x, c[1].x, c[2].x, std::sin(phi / 2));
    }
    case 9:
    case 10:
    case 13:
    case 16: {
        const V3 p0 = c[0], p2 = c[1];
        const V3 a = spf1_secsrf_apex(p0, spf1_secsrf_face_tangent(in.faces[0], p0, t, p2), p2,
                                      spf1_secsrf_face_tangent(in.faces[1], p2, t, p0));
        double w = 1.0;
        if (p.type == 10) w = spf1_secsrf_rho_weight(rho);
        if (p.type == 13 || p.type == 16) w = spf1_secsrf_shoulder_weight(p0, a, p2, c[2]);
        return KN::conic_section(p0.x, a.x, p2.x, w);
    }
    case 11: {
        const V3 a = 2.0 * c[1] - 0.5 * (c[0] + c[2]);
        return KN::conic_section(c[0].x, a.x, c[2].x, 1.0);
    }
    case 12: {
        // The circle through the three points.
        const V3 u = c[1] - c[0], v = c[2] - c[0], n = spf1_secsrf_cross(u, v);
        const double nn = spf1_secsrf_dot(n, n);
        if (!(nn > 1e-24)) spf1_secsrf_fail(__LINE__, "three points on a line");
        const V3 centre = c[0] + (1.0 / (2 * nn)) * (spf1_secsrf_dot(u, u) * spf1_secsrf_cross(v, n) +
                                                     spf1_secsrf_dot(v, v) * spf1_secsrf_cross(n, u));
        const double r = spf1_secsrf_len(c[0] - centre);
        const V3 from = spf1_secsrf_unit(c[0] - centre, __LINE__);
        const V3 towards = spf1_secsrf_cross(spf1_secsrf_unit(n, __LINE__), from);
        const V3 e = c[2] - centre;
        double angle = std::atan2(spf1_secsrf_dot(e, towards), spf1_secsrf_dot(e, from)) * 180.0 / M_PI;
        if (angle <= 0) angle += 360.0;
        return spf1_secsrf_arc(centre, from, towards, r, angle);
    }
    case 14: {
        const double r = spf1_secsrf_law(p.radius_law, s);
        const V3 chord = c[1] - c[0];
        const double l = spf1_secsrf_len(chord);
        if (!(r >= l / 2 - 1e-9)) spf1_secsrf_fail(__LINE__, "a radius below half the distance of its ends");
        const V3 side = sense * spf1_secsrf_unit(spf1_secsrf_cross(t, chord), __LINE__);
        const V3 centre = 0.5 * (c[0] + c[1]) + std::sqrt(std::max(0.0, r * r - l * l / 4)) * side;
        const V3 from = spf1_secsrf_unit(c[0] - centre, __LINE__);
        const V3 e = c[1] - centre;
        const V3 towards = spf1_secsrf_unit(e - spf1_secsrf_dot(e, from) * from, __LINE__);
        const double angle = std::atan2(spf1_secsrf_dot(e, towards), spf1_secsrf_dot(e, from)) * 180.0 / M_PI;
        return spf1_secsrf_arc(centre, from, towards, r, angle);
    }
    case 17: {
        const double r = spf1_secsrf_law(p.radius_law, s);
        const V3 n = spf1_secsrf_face_normal(in.faces[0], c[0]);
        const V3 d = sense * spf1_secsrf_unit(spf1_secsrf_cross(t, n), __LINE__);
        return spf1_secsrf_arc(c[0] + r * n, -1.0 * n, d, r, spf1_secsrf_law(p.angle_law, s));
    }
    case 20: {
        const double r = spf1_secsrf_law(p.radius_law, s);
        V3 ref;
        if (!in.curves.empty() && !in.curves[0].curves.empty()) {
            ref = c[0] - o;
        } else {
            // No start curve: the absolute axis least along the spine.
            int k = 0;
            for (int i = 1; i < 3; ++i)
                if (std::fabs(t[i]) < std::fabs(t[k])) k = i;
            ref.x[k] = 1;
        }
        const V3 from = spf1_secsrf_unit(ref - spf1_secsrf_dot(ref, t) * t, __LINE__);
        return spf1_secsrf_arc(o, from, sense * spf1_secsrf_cross(t, from), r, 360.0);
    }
    default: spf1_secsrf_fail(__LINE__, "no such section type");
    }
}

KN::Result spf1_secsrf_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options&) {
    const Spf1SecsrfData* d = spf1_secsrf_data(f);
    if (!d) ERROR_raise("spf1_secsrf", __LINE__, FEAT_ERR_not_a_feature, "no section surface");
    Spf1SecsrfInput in;
    in.p = &d->parms;
    const SECSRF_parms& p = d->parms;
    if (v.size() > 1) in.rho = v[1];
    const Spf1SecsrfRow* row = spf1_secsrf_row(p.type);
    if (!row) spf1_secsrf_fail(__LINE__, "no such section type");
    int status = 0;
    std::vector<LAW_chain> spine = LAW_chain_section(p.spine, &status);
    if (status != 0 || spine.size() != 1)
        ERROR_raise("spf1_secsrf", __LINE__, LAW_ERR_bad_section, "the spine of a section surface makes no chain");
    in.spine = std::move(spine[0]);
    for (int i = 0; i < row->curves; ++i) {
        if (!p.curve_given[i]) {
            // Only the last string of a circle about the spine may be absent.
            if (!(p.type == 20 && i == row->curves - 1))
                ERROR_raise("spf1_secsrf", __LINE__, LAW_ERR_bad_section, "control curve %d is missing", i + 1);
            in.curves.emplace_back();
            continue;
        }
        std::vector<LAW_chain> c = LAW_chain_section(p.curves[i], &status);
        if (status != 0 || c.size() != 1)
            ERROR_raise("spf1_secsrf", __LINE__, LAW_ERR_bad_section, "control curve %d makes no chain", i + 1);
        in.curves.push_back(std::move(c[0]));
    }
    size_t at = 0;
    const tag_t given[2] = {p.start_face, p.end_face};
    for (int i = 0; i < 2; ++i) {
        if (!given[i] || at >= f.inputs.size()) continue;
        KN::Topology t;
        int index = -1;
        FEAT_need_face_of_input(f, &f.inputs[at++], i == 0 ? "start face" : "end face", FEAT_ERR_no_kernel_body, &t,
                                &index);
        in.faces[i].emplace_back(t, index);
    }
    std::vector<KN::ConicSection> sections;
    std::vector<double> stations;
    for (int i = 0; i < spf1_secsrf_stations; ++i) {
        const double s = double(i) / (spf1_secsrf_stations - 1);
        sections.push_back(spf1_secsrf_section(in, s));
        stations.push_back(s);
    }
    return KN::section_sheet(sections, stations, spf1_secsrf_label);
}

// What the sheet is built from outside the feature: the kernel curves of
// its strings and the values of the laws' expressions.
std::string spf1_secsrf_fingerprint(const FEAT_record& f) {
    const Spf1SecsrfData* d = spf1_secsrf_data(f);
    if (!d) return std::string();
    const SECSRF_parms& p = d->parms;
    PART_STORE::Writer w(0);
    std::vector<const LAW_section*> sections = {&p.spine};
    for (const LAW_section& s : p.curves) sections.push_back(&s);
    for (const MODL_law_t_data* law : {&p.rho_law, &p.radius_law, &p.angle_law}) sections.push_back(&law->law_curve);
    for (const LAW_section* s : sections)
        for (const std::vector<tag_t>& string : *s)
            for (tag_t t : string)
                w.PutI64(CURVE_has_kernel_curve(t) ? static_cast<int64_t>(CURVE_ask_kernel_curve(t).Id()) : -1);
    for (const MODL_law_t_data* law : {&p.rho_law, &p.radius_law, &p.angle_law}) {
        std::vector<tag_t> exps = law->value_exps;
        exps.insert(exps.end(), law->equation, law->equation + 2);
        for (tag_t e : exps) w.PutString(e && EXP::of_tag(e) ? EXP::ask_assignment(e) : std::string());
    }
    return w.Bytes();
}

void spf1_secsrf_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const SECSRF_parms& p = static_cast<const Spf1SecsrfData&>(data).parms;
    out.PutI32(p.type);
    out.PutI32(p.form_option);
    out.PutI32(p.sense);
    out.PutI32(p.rho_method);
    out.PutBool(p.has_rho_law);
    out.PutBool(p.has_radius_law);
    out.PutBool(p.has_angle_law);
    LAW_write(p.rho_law, out);
    LAW_write(p.radius_law, out);
    LAW_write(p.angle_law, out);
    out.PutBool(p.start_face != 0);
    out.PutBool(p.end_face != 0);
    for (int i = 0; i < SECSRF_max_curves; ++i) {
        out.PutBool(p.curve_given[i]);
        LAW_write_section(out, p.curves[i]);
    }
    LAW_write_section(out, p.spine);
}

TRX::FeatureDataPtr spf1_secsrf_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<Spf1SecsrfData>();
    SECSRF_parms& p = d->parms;
    p.type = in.GetI32();
    p.form_option = in.GetI32();
    p.sense = in.GetI32();
    p.rho_method = in.GetI32();
    p.has_rho_law = in.GetBool();
    p.has_radius_law = in.GetBool();
    p.has_angle_law = in.GetBool();
    p.rho_law = LAW_read(in, &d->pids);
    p.radius_law = LAW_read(in, &d->pids);
    p.angle_law = LAW_read(in, &d->pids);
    // The faces are the feature's inputs: a flag stands for each here.
    p.start_face = in.GetBool() ? 1 : 0;
    p.end_face = in.GetBool() ? 1 : 0;
    for (int i = 0; i < SECSRF_max_curves; ++i) {
        p.curve_given[i] = in.GetBool();
        p.curves[i] = LAW_read_section(in, &d->pids);
    }
    p.spine = LAW_read_section(in, &d->pids);
    if (!spf1_secsrf_row(p.type)) return nullptr;
    return d;
}

void spf1_secsrf_resolve(TRX::FeatureData& data, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<Spf1SecsrfData&>(data);
    SECSRF_parms& p = d.parms;
    std::vector<tag_t*> refs;
    for (MODL_law_t_data* law : {&p.rho_law, &p.radius_law, &p.angle_law})
        for (tag_t* t : LAW_references(*law)) refs.push_back(t);
    for (LAW_section& s : p.curves)
        for (std::vector<tag_t>& string : s)
            for (tag_t& t : string) refs.push_back(&t);
    for (std::vector<tag_t>& string : p.spine)
        for (tag_t& t : string) refs.push_back(&t);
    for (size_t i = 0; i < refs.size() && i < d.pids.size(); ++i) *refs[i] = pids.TagOf(d.pids[i]);
    d.pids.clear();
}

const bool spf1_secsrf_registered = [] {
    FeatureKind k;
    k.type = SECSRF_feature_type;
    k.output = feature_output_tool;
    k.labels = {spf1_secsrf_label};
    k.build = spf1_secsrf_build;
    k.write = spf1_secsrf_write;
    k.read = spf1_secsrf_read;
    k.resolve = spf1_secsrf_resolve;
    k.fingerprint = spf1_secsrf_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

FEAT_record* spf1_secsrf_feature(tag_t feature) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f || !spf1_secsrf_data(*f))
        ERROR_raise("spf1_secsrf", __LINE__, FEAT_ERR_not_a_feature, "tag %u is no section surface", unsigned(feature));
    return f;
}

std::shared_ptr<Spf1SecsrfData> spf1_secsrf_new_data(const SECSRF_parms& parms) {
    auto d = std::make_shared<Spf1SecsrfData>();
    d->parms = parms;
    const int faces = SECSRF_face_count(parms.type);
    d->parms.start_face = faces >= 1 && parms.start_face ? parms.start_face : 0;
    d->parms.end_face = faces >= 2 && parms.end_face ? parms.end_face : 0;
    return d;
}

std::vector<TRX::FeatureInput> spf1_secsrf_inputs(const SECSRF_parms& p) {
    std::vector<TRX::FeatureInput> inputs;
    if (p.start_face) inputs.push_back(FEAT_input_of_object(p.start_face));
    if (p.end_face) inputs.push_back(FEAT_input_of_object(p.end_face));
    return inputs;
}

}  // namespace

int SECSRF_curves_count(int type) {
    const Spf1SecsrfRow* r = spf1_secsrf_row(type);
    return r ? r->curves : 0;
}
bool SECSRF_has_rho(int type) { return spf1_secsrf_row(type) && spf1_secsrf_row(type)->rho; }
bool SECSRF_has_radius(int type) { return spf1_secsrf_row(type) && spf1_secsrf_row(type)->radius; }
bool SECSRF_has_angle(int type) { return spf1_secsrf_row(type) && spf1_secsrf_row(type)->angle; }
int SECSRF_face_count(int type) { return spf1_secsrf_row(type) ? spf1_secsrf_row(type)->faces : 0; }

bool SECSRF_is_valid_radius(double start, double end) {
    return std::isfinite(start) && std::isfinite(end) && start >= 0 && end >= 0;
}
bool SECSRF_is_valid_angle(double start, double end) {
    return start > 0 && start <= 360 && end > 0 && end <= 360;
}

bool SECSRF_is_a(tag_t feature) {
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    return f && spf1_secsrf_data(*f);
}

int SECSRF_create(const SECSRF_parms& parms, FEAT_record** record) {
    *record = nullptr;
    try {
        auto d = spf1_secsrf_new_data(parms);
        const std::string rho = parms.rho_method == SECSRF_rho_constant ? parms.rho_text : std::string("0.5");
        return FEAT_create_signed_feature(SECSRF_feature_type, 0, d,
                                          {TRX::UString::FromUtf8(parms.tolerance_text.c_str()),
                                           TRX::UString::FromUtf8(rho.c_str())},
                                          spf1_secsrf_inputs(d->parms), record);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

void SECSRF_edit(tag_t feature, const SECSRF_parms& parms) {
    FEAT_record* f = spf1_secsrf_feature(feature);
    auto d = spf1_secsrf_new_data(parms);
    FEAT_set_inputs(f, spf1_secsrf_inputs(d->parms));
    FEAT_set_feature_data(f, d);
    SPF1_edit_size(f, 0, parms.tolerance_text);
    if (parms.rho_method == SECSRF_rho_constant) SPF1_edit_size(f, 1, parms.rho_text);
    UPDATE_log_object_to_update(f);
}

SECSRF_parms SECSRF_ask(tag_t feature) {
    const FEAT_record* f = spf1_secsrf_feature(feature);
    SECSRF_parms p = spf1_secsrf_data(*f)->parms;
    size_t at = 0;
    if (p.start_face) p.start_face = at < f->inputs.size() ? FEAT_object_of_input(f->inputs[at++]) : 0;
    if (p.end_face) p.end_face = at < f->inputs.size() ? FEAT_object_of_input(f->inputs[at++]) : 0;
    if (f->sizes.size() > 0) p.tolerance_text = SPF1_size_text(f->sizes[0]);
    if (f->sizes.size() > 1) p.rho_text = SPF1_size_text(f->sizes[1]);
    return p;
}

double SECSRF_ask_size(tag_t feature, int index) {
    const FEAT_record* f = spf1_secsrf_feature(feature);
    if (index < 0 || size_t(index) >= f->sizes.size())
        ERROR_raise("spf1_secsrf", __LINE__, FEAT_ERR_bad_size, "no size %d", index + 1);
    return EXP::ask_value(f->sizes[size_t(index)]);
}
