// Beads (see bead.h and docs/host/bead.md).
#include "host/feat/bead.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/plane_object.h"
#include "host/kernel/bead.h"
#include "host/kernel/surfaces.h"
#include "host/kernel/through.h"
#include "host/kernel/topology.h"
#include "host/om/om.h"
#include "host/part/part_store.h"

namespace {

constexpr int bead_stations_per_piece = 8;  // stations along each projected piece, past its start
constexpr int bead_no_path = 875141;        // the curves meet none of the placement faces
constexpr int bead_degenerate = 875136;     // an axis along the section plane's normal
constexpr int bead_lost = 671256;           // a centre curve or reference object that is gone

// The feature's data: the record with its objects taken out (they are the
// feature's inputs, in the order of bead.h), the counts of each kind of
// input, and where each value parameter's size is.
struct BeadData : TRX::FeatureData {
    BEAD_data_s record;
    int n_curves = 0, n_faces = 0, n_secondary = 0;
    bool has_secondary_object = false, has_direction_object = false, has_plane_object = false,
         has_axis_object = false;
    int size_of[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int secondary_size = -1;
    std::vector<uint64_t> pids;  // the laws' references, while loading
};

const BeadData* bead_data(const FEAT_record& f) {
    return f.type == BEAD_feature_type ? dynamic_cast<const BeadData*>(f.data.get()) : nullptr;
}

[[noreturn]] void bead_fail(int code, const FEAT_record* f, const char* what) {
    ERROR_raise("bead", __LINE__, code, "%s: %s", f ? FREC_ask_displayed_name(*f).c_str() : "bead", what);
}

double bead_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void bead_cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}
bool bead_unit(double v[3]) {
    const double len = std::sqrt(bead_dot(v, v));
    if (!(len > 1e-12) || !std::isfinite(len)) return false;
    for (int k = 0; k < 3; ++k) v[k] /= len;
    return true;
}

// The data and inputs of a record.
std::shared_ptr<BeadData> bead_new_data(const BEAD_data_s& r, std::vector<TRX::FeatureInput>* inputs,
                                        std::vector<TRX::UString>* sizes) {
    auto d = std::make_shared<BeadData>();
    d->record = r;
    d->n_curves = int(r.curves.size());
    d->n_faces = int(r.faces.size());
    d->n_secondary = int(r.secondary_faces.size());
    d->has_secondary_object = r.secondary_object != 0;
    d->has_direction_object = r.direction_kind == 2 && r.direction_object != 0;
    d->has_plane_object = (r.plane_kind == 2 || r.plane_kind == 3) && r.plane_object != 0;
    d->has_axis_object = r.axis_kind == 3 && r.axis_object != 0;
    for (tag_t t : r.curves) inputs->push_back(FEAT_input_of_object(t));
    for (tag_t t : r.faces) inputs->push_back(FEAT_input_of_object(t));
    for (tag_t t : r.secondary_faces) inputs->push_back(FEAT_input_of_object(t));
    if (d->has_secondary_object) inputs->push_back(FEAT_input_of_object(r.secondary_object));
    if (d->has_direction_object) inputs->push_back(FEAT_input_of_object(r.direction_object));
    if (d->has_plane_object) inputs->push_back(FEAT_input_of_object(r.plane_object));
    if (d->has_axis_object) inputs->push_back(FEAT_input_of_object(r.axis_object));
    for (int k = 0; k < 8; ++k) {
        if (r.parms[k].has_law) continue;
        d->size_of[k] = int(sizes->size());
        sizes->push_back(TRX::UString::FromUtf8(r.parms[k].text.empty() ? "0" : r.parms[k].text.c_str()));
    }
    d->secondary_size = int(sizes->size());
    sizes->push_back(TRX::UString::FromUtf8(r.secondary_text[0].empty() ? "0.0" : r.secondary_text[0].c_str()));
    // The objects live in the inputs only.
    BEAD_data_s& k = d->record;
    k.curves.clear();
    k.faces.clear();
    k.secondary_faces.clear();
    k.secondary_object = k.direction_object = k.plane_object = k.axis_object = 0;
    k.target = 0;
    for (BEAD_parm_s& p : k.parms) p.text.clear();
    k.secondary_text[0] = k.secondary_text[1] = "";
    return d;
}

// ---- Building ---------------------------------------------------------------------

KN::Curve bead_curve_of_input(const TRX::FeatureInput& in) {
    if (in.kind == TRX::feature_input_edge) {
        KN::Topology t;
        int index = -1;
        return FEAT_edge_of_input(in, &t, &index) ? KN::edge_curve(t, index) : KN::Curve();
    }
    const tag_t object = FEAT_object_of_input(in);
    return object && CURVE_has_kernel_curve(object) ? CURVE_ask_kernel_curve(object) : KN::Curve();
}

// The unit direction (or plane normal) of a reference object now.
bool bead_direction_of_object(tag_t object, double out[3]) {
    if (!object) return false;
    if (PLANE_is_plane(object)) {
        double data[6];
        ES_ask_plane_data(object, data);
        for (int k = 0; k < 3; ++k) out[k] = data[3 + k];
        return bead_unit(out);
    }
    return LAW_direction_of_object(object, out) && bead_unit(out);
}
// A datum plane or plane object as a plane of a face set.
bool bead_plane_of_object(tag_t object, KN::Frame* frame) {
    if (DATUM_ask_plane_frame(object, frame)) return true;
    if (!PLANE_is_plane(object)) return false;
    double data[6];
    ES_ask_plane_data(object, data);
    *frame = KN::Frame{{data[0], data[1], data[2]}, {0, 0, 0}, {0, 0, 0}, {data[3], data[4], data[5]}};
    return true;
}

// A piece of the path, run from its start (or from its end when reversed).
struct BeadPiece {
    KN::Curve curve;
    KN::Range range{0, 0};
    bool reversed = false;
    double length = 0;
};
void bead_end(const BeadPiece& p, bool last, double out[3]) {
    KN::evaluate(p.curve, (last != p.reversed) ? p.range.end : p.range.start, 0, out);
}
double bead_dist(const double a[3], const double b[3]) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}
// The pieces end to end: each taken whichever way round meets the one before.
void bead_orient(std::vector<BeadPiece>* pieces) {
    auto& ps = *pieces;
    if (ps.size() > 1) {
        double s0[3], e0[3], s1[3], e1[3];
        bead_end(ps[0], false, s0);
        bead_end(ps[0], true, e0);
        bead_end(ps[1], false, s1);
        bead_end(ps[1], true, e1);
        if (std::min(bead_dist(s0, s1), bead_dist(s0, e1)) < std::min(bead_dist(e0, s1), bead_dist(e0, e1)))
            ps[0].reversed = true;
    }
    for (size_t i = 1; i < ps.size(); ++i) {
        double e[3], s[3], t[3];
        bead_end(ps[i - 1], true, e);
        bead_end(ps[i], false, s);
        bead_end(ps[i], true, t);
        if (bead_dist(e, t) < bead_dist(e, s)) ps[i].reversed = true;
    }
}

// A station of the path: its point, unit tangent and law parameter.
struct BeadStation {
    double point[3];
    double tangent[3];
    double t;
};
std::vector<BeadStation> bead_stations(const std::vector<BeadPiece>& pieces) {
    double total = 0;
    for (const BeadPiece& p : pieces) total += p.length;
    std::vector<BeadStation> out;
    double before = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const BeadPiece& p = pieces[i];
        for (int j = i == 0 ? 0 : 1; j <= bead_stations_per_piece; ++j) {
            const double l = p.length * j / bead_stations_per_piece;
            const double along = p.reversed ? p.length - l : l;
            const double u = j == 0 ? (p.reversed ? p.range.end : p.range.start)
                             : j == bead_stations_per_piece ? (p.reversed ? p.range.start : p.range.end)
                                                            : KN::parameter_at_length(p.curve, p.range.start, along);
            double at[6];
            KN::evaluate(p.curve, u, 1, at);
            BeadStation s;
            for (int k = 0; k < 3; ++k) {
                s.point[k] = at[k];
                s.tangent[k] = p.reversed ? -at[3 + k] : at[3 + k];
            }
            bead_unit(s.tangent);
            s.t = total > 0 ? (before + l) / total : 0.0;
            out.push_back(s);
        }
        before += p.length;
    }
    return out;
}

// What one build needs of the feature, read once.
struct BeadBuild {
    const FEAT_record* f = nullptr;
    const BEAD_data_s* r = nullptr;
    const BeadData* d = nullptr;
    std::vector<double> values;
    KN::FaceSet placement;
    KN::FaceSet secondary;
    double direction[3] = {0, 0, 0};
    double plane[3] = {0, 0, 0};
    double axis[3] = {0, 0, 0};
    std::vector<LAW_chain> spines[8];
};

// The value of parameter k at a station.
double bead_parm(const BeadBuild& b, int k, const BeadStation& s) {
    const BEAD_parm_s& p = b.r->parms[k];
    if (!p.has_law) {
        const int at = b.d->size_of[k];
        return at >= 0 && at < int(b.values.size()) ? b.values[size_t(at)] : 0.0;
    }
    double t = s.t;
    if (!b.spines[k].empty()) {
        double on[3], distance = 0;
        t = LAW_section_parameter(b.spines[k][0], s.point, on, &distance);
    }
    return LAW_evaluate(p.law, t);
}

// The sizes a shape type reads, checked: 0 or BEAD_ERR_bad_size.
int bead_check_sizes(int shape, const double v[3]) {
    const int needed = shape == 1 ? 3 : shape == 2 ? 2 : 1;
    for (int k = 0; k < needed; ++k)
        if (!std::isfinite(v[k]) || !(v[k] > 0)) return BEAD_ERR_bad_size;
    if (shape == 2 && !(v[1] < v[0])) return BEAD_ERR_bad_size;
    return 0;
}

// The section's curves in the frame (x across, y along the axis, z the
// plane's normal), centred on the frame's origin.
std::vector<KN::Curve> bead_section(int shape, const double v[3], const KN::Frame& fr) {
    auto at = [&](double u, double w, double out[3]) {
        for (int k = 0; k < 3; ++k) out[k] = fr.origin[k] + u * fr.x[k] + w * fr.y[k];
    };
    auto line = [&](double u0, double w0, double u1, double w1) {
        double a[3], b[3];
        at(u0, w0, a);
        at(u1, w1, b);
        return KN::make_line(a, b);
    };
    if (shape == 1) {
        const double h = v[0], b = v[1] / 2, t = v[2] / 2;
        const double pts[6][2] = {{b, 0}, {t, h}, {-t, h}, {-b, 0}, {-t, -h}, {t, -h}};
        std::vector<KN::Curve> out;
        for (int i = 0; i < 6; ++i) out.push_back(line(pts[i][0], pts[i][1], pts[(i + 1) % 6][0], pts[(i + 1) % 6][1]));
        return out;
    }
    if (shape == 2) {
        const double r = v[0], h = v[1], c = std::sqrt(r * r - h * h), a = std::asin(h / r);
        return {KN::make_circle_arc(fr, r, -a, a), line(c, h, -c, h), KN::make_circle_arc(fr, r, M_PI - a, M_PI + a),
                line(-c, -h, c, -h)};
    }
    return {KN::make_circle_arc(fr, v[0], 0, 2 * M_PI)};
}

// A rounded end: the section's half (x >= 0) turned about the axis.
KN::Result bead_cap(int shape, const double v[3], const KN::Frame& fr, const std::string& label) {
    KN::Frame turn = fr;
    for (int k = 0; k < 3; ++k) turn.z[k] = fr.y[k];
    bead_cross(turn.z, turn.x, turn.y);
    std::vector<KN::ProfileSegment> segs;
    auto seg = [&](double r, double h, bool arc = false, double tr = 0, double th = 0) {
        KN::ProfileSegment s;
        s.start[0] = r;
        s.start[1] = h;
        s.arc = arc;
        s.through[0] = tr;
        s.through[1] = th;
        s.label = label;
        segs.push_back(s);
    };
    if (shape == 1) {
        seg(0, -v[0]);
        seg(v[2] / 2, -v[0]);
        seg(v[1] / 2, 0);
        seg(v[2] / 2, v[0]);
        seg(0, v[0]);
    } else if (shape == 2) {
        const double c = std::sqrt(v[0] * v[0] - v[1] * v[1]);
        seg(0, -v[1]);
        seg(c, -v[1], true, v[0], 0);
        seg(c, v[1]);
        seg(0, v[1]);
    } else {
        seg(0, -v[0], true, v[0], 0);
        seg(0, v[0]);
    }
    return KN::make_turned_profile(turn, segs);
}

// Labels of an operation's result faces from its inputs' face labels.
std::vector<std::string> bead_labels_through(const KN::Result& op, size_t first_input,
                                             const std::vector<std::vector<std::string>>& labels,
                                             std::vector<std::string> out) {
    for (size_t k = 0; k < labels.size() && first_input + k < op.inputs.size(); ++k) {
        const KN::History& h = op.inputs[first_input + k];
        for (size_t i = 0; i < h.faces.size() && i < labels[k].size(); ++i)
            for (int m : h.faces[i].modified)
                if (m >= 0 && size_t(m) < out.size() && out[size_t(m)].empty()) out[size_t(m)] = labels[k][i];
    }
    return out;
}

// A tube through the sections at the stations' points `at`, with its caps;
// its face labels (each prefixed by `role`).
KN::Body bead_tube(const BeadBuild& b, const std::vector<BeadStation>& stations,
                   const std::vector<std::array<double, 3>>& at, const std::vector<KN::Frame>& frames,
                   const std::vector<std::array<double, 3>>& sizes, const std::string& role,
                   std::vector<std::string>* labels) {
    const int shape = b.r->shape_type;
    std::vector<std::vector<KN::Curve>> sections;
    for (size_t i = 0; i < stations.size(); ++i) {
        KN::Frame fr = frames[i];
        for (int k = 0; k < 3; ++k) fr.origin[k] = at[i][k];
        sections.push_back(bead_section(shape, sizes[i].data(), fr));
    }
    KN::Result tube = KN::skin_sections(sections, {}, false, false, true, 0);
    // A section of several curves: each side face by the section curve it
    // runs from (the one nearest to it at the start).
    if (sections[0].size() > 1) {
        const KN::Topology t = KN::topology(tube.body);
        for (size_t i = 0; i < tube.labels.size(); ++i) {
            if (tube.labels[i].rfind("start", 0) == 0 || tube.labels[i].rfind("end", 0) == 0) continue;
            double best = -1;
            for (size_t k = 0; k < sections[0].size(); ++k) {
                const KN::Range range = KN::ask_range(sections[0][k]);
                double mid[3];
                KN::evaluate(sections[0][k], (range.start + range.end) / 2, 0, mid);
                const double d = KN::face_closest_point(t, int(i), mid, true, 1e-7).distance;
                if (best < 0 || d < best) {
                    best = d;
                    tube.labels[i] = "side " + std::to_string(k + 1);
                }
            }
        }
    }
    std::vector<std::vector<std::string>> input_labels = {tube.labels};
    std::vector<KN::Body> caps;
    const int cap = b.r->end_cap;
    for (int end = 0; end < 2; ++end) {
        if (!(cap == 3 || cap == end + 1)) continue;
        const size_t i = end == 0 ? 0 : stations.size() - 1;
        KN::Frame fr = frames[i];
        for (int k = 0; k < 3; ++k) fr.origin[k] = at[i][k];
        const KN::Result c = bead_cap(shape, sizes[i].data(), fr, end == 0 ? "start cap" : "end cap");
        caps.push_back(c.body);
        input_labels.push_back(c.labels);
    }
    KN::Body body = tube.body;
    std::vector<std::string> out = tube.labels;
    if (!caps.empty()) {
        const KN::Result u = KN::unite_all(tube.body, caps);
        body = u.body;
        out = bead_labels_through(u, 0, input_labels,
                                  std::vector<std::string>(size_t(KN::face_count(u.body))));
    }
    for (std::string& l : out) l = role + (l.empty() ? "surface" : l);
    *labels = out;
    return body;
}


// Where a station lands on the secondary faces: along `along` either way,
// the landing nearest to it.
bool bead_land(const KN::FaceSet& set, const double p[3], const double along[3], double out[3]) {
    const std::vector<std::array<double, 3>> hits = KN::project_point(p, set, KN::projection_vector, along, true);
    double best = -1;
    for (const auto& h : hits) {
        const double dd = bead_dist(p, h.data());
        if (best < 0 || dd < best) {
            best = dd;
            for (int k = 0; k < 3; ++k) out[k] = h[size_t(k)];
        }
    }
    return best >= 0;
}

// The normal of the placement face nearest to a point (outward).
void bead_face_normal(const KN::FaceSet& set, const double p[3], double normal[3]) {
    double best = -1;
    for (const KN::FaceOf& fo : set.faces) {
        const KN::FaceClosest c = KN::face_closest_point(fo.topology, fo.face, p, true, 1e-7);
        if (best < 0 || c.distance < best) {
            best = c.distance;
            for (int k = 0; k < 3; ++k) normal[k] = c.normal[k];
        }
    }
}

KN::Result bead_build(const FEAT_record& f, const std::vector<double>& values, const KN::Options& options) {
    const BeadData* d = bead_data(f);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state(f.body, &shape, &names))
        bead_fail(FEAT_ERR_no_kernel_body, &f, "its body is not built");
    const BEAD_data_s& r = d->record;
    BeadBuild b;
    b.f = &f;
    b.r = &r;
    b.d = d;
    b.values = values;
    size_t at = 0;
    auto input = [&]() -> const TRX::FeatureInput* { return at < f.inputs.size() ? &f.inputs[at++] : nullptr; };
    std::vector<KN::Curve> curves;
    for (int i = 0; i < d->n_curves; ++i) {
        const TRX::FeatureInput* in = input();
        const KN::Curve c = in ? bead_curve_of_input(*in) : KN::Curve();
        if (c.IsNull()) bead_fail(bead_lost, &f, "a centre curve is gone");
        curves.push_back(c);
    }
    // Every face it names, or the feature fails: never a subset.
    for (int i = 0; i < d->n_faces + d->n_secondary; ++i) {
        KN::Topology t;
        int index = -1;
        const bool placement = i < d->n_faces;
        FEAT_need_face_of_input(f, input(), placement ? "placement face" : "secondary face", BEAD_ERR_no_face, &t,
                                &index);
        (placement ? b.placement : b.secondary).faces.push_back({t, index});
    }
    auto object = [&]() {
        const TRX::FeatureInput* in = input();
        return in ? FEAT_object_of_input(*in) : tag_t(0);
    };
    if (d->has_secondary_object) {
        KN::Frame fr;
        if (!bead_plane_of_object(object(), &fr)) bead_fail(bead_lost, &f, "the secondary plane is gone");
        b.secondary.planes.push_back(fr);
    }
    if (d->has_direction_object) {
        if (!bead_direction_of_object(object(), b.direction)) bead_fail(bead_lost, &f, "the centre direction is gone");
    } else {
        for (int k = 0; k < 3; ++k) b.direction[k] = r.direction[k];
    }
    if (d->has_plane_object) {
        if (!bead_direction_of_object(object(), b.plane)) bead_fail(bead_lost, &f, "the section plane is gone");
    } else {
        for (int k = 0; k < 3; ++k) b.plane[k] = r.plane_direction[k];
    }
    if (d->has_axis_object) {
        if (!bead_direction_of_object(object(), b.axis)) bead_fail(bead_lost, &f, "the section axis is gone");
    } else {
        for (int k = 0; k < 3; ++k) b.axis[k] = r.axis_direction[k];
    }
    for (int k = 0; k < 8; ++k)
        if (r.parms[k].has_law && !r.parms[k].law.spine.empty()) {
            int status = 0;
            b.spines[k] = LAW_chain_section(r.parms[k].law.spine, &status);
            if (status != 0 || b.spines[k].empty()) bead_fail(bead_lost, &f, "a law's spine makes no chain");
        }

    // The path: the curves projected onto the placement faces, end to end.
    std::vector<BeadPiece> pieces;
    const double none[3] = {0, 0, 0};
    for (const KN::Curve& c : curves) {
        const std::vector<KN::Curve> got =
            r.direction_kind == 0 ? KN::project_curve(c, b.placement, KN::projection_normal, none, false)
                                  : KN::project_curve(c, b.placement, KN::projection_vector, b.direction, true);
        for (const KN::Curve& g : got) {
            BeadPiece p;
            p.curve = g;
            p.range = KN::ask_range(g);
            p.length = KN::length(g, p.range.start, p.range.end);
            if (p.length > 1e-7) pieces.push_back(p);
        }
    }
    if (pieces.empty()) bead_fail(bead_no_path, &f, "the centre curves meet none of the placement faces");
    bead_orient(&pieces);
    const std::vector<BeadStation> stations = bead_stations(pieces);

    // Each station's section frame and sizes.
    std::vector<KN::Frame> frames;
    std::vector<std::array<double, 3>> points, sizes;
    bool rise = true;
    for (size_t i = 0; i < stations.size(); ++i) {
        const BeadStation& s = stations[i];
        double n[3] = {0, 0, 1};
        bead_face_normal(b.placement, s.point, n);
        double axis[3], m[3];
        for (int k = 0; k < 3; ++k) {
            axis[k] = r.axis_kind == 1 ? n[k] : r.axis_kind == 2 ? -n[k] : b.axis[k];
            m[k] = r.plane_kind == 1 ? s.tangent[k] : b.plane[k];
        }
        if (i == 0) rise = bead_dot(axis, n) > 0;
        if (!bead_unit(m)) bead_fail(bead_degenerate, &f, "a section plane without a normal");
        KN::Frame fr{};
        const double along = bead_dot(axis, m);
        for (int k = 0; k < 3; ++k) {
            fr.origin[k] = s.point[k];
            fr.y[k] = axis[k] - along * m[k];
            fr.z[k] = m[k];
        }
        if (!bead_unit(fr.y)) bead_fail(bead_degenerate, &f, "a section axis along the section plane's normal");
        bead_cross(fr.y, fr.z, fr.x);
        std::array<double, 3> v{};
        for (int k = 0; k < 3; ++k) v[size_t(k)] = bead_parm(b, k, s);
        if (bead_check_sizes(r.shape_type, v.data())) bead_fail(BEAD_ERR_bad_size, &f, "a size that is not above 0");
        frames.push_back(fr);
        points.push_back({s.point[0], s.point[1], s.point[2]});
        sizes.push_back(v);
    }
    std::vector<std::vector<std::string>> labels(1);
    const KN::Body outer = bead_tube(b, stations, points, frames, sizes, "", &labels[0]);

    // The opposite wall: the sections where the stations land on the
    // secondary faces, set back along the axis.
    KN::Body inner;
    if (r.secondary_kind >= 0) {
        const double back =
            d->secondary_size >= 0 && d->secondary_size < int(values.size()) ? values[size_t(d->secondary_size)] : 0.0;
        std::vector<std::array<double, 3>> landed;
        for (size_t i = 0; i < stations.size(); ++i) {
            double p[3] = {points[i][0], points[i][1], points[i][2]};
            if (r.secondary_kind != 1) {
                double along[3];
                for (int k = 0; k < 3; ++k)
                    along[k] = r.secondary_direction_field == 3 ? r.secondary_direction[k] : frames[i].y[k];
                if (!bead_land(b.secondary, points[i].data(), along, p))
                    bead_fail(bead_no_path, &f, "a station does not land on the secondary faces");
            }
            landed.push_back({p[0] - back * frames[i].y[0], p[1] - back * frames[i].y[1], p[2] - back * frames[i].y[2]});
        }
        labels.emplace_back();
        inner = bead_tube(b, stations, landed, frames, sizes, "inner ", &labels[1]);
    }
    KN::Result made = KN::bead_combine(*shape, outer, inner.IsNull() ? nullptr : &inner, rise, options);
    made.labels = bead_labels_through(made, 1, labels, std::vector<std::string>(size_t(KN::face_count(made.body))));
    made.inputs.resize(1);
    return made;
}

// ---- Storage ------------------------------------------------------------------------

void bead_put3(PART_STORE::Writer& out, const double v[3]) {
    for (int k = 0; k < 3; ++k) out.PutF64(v[k]);
}
void bead_get3(PART_STORE::Reader& in, double v[3]) {
    for (int k = 0; k < 3; ++k) v[k] = in.GetF64();
}

void bead_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const BeadData&>(data);
    const BEAD_data_s& r = d.record;
    for (int n : {d.n_curves, d.n_faces, d.n_secondary}) out.PutI32(n);
    for (bool h : {d.has_secondary_object, d.has_direction_object, d.has_plane_object, d.has_axis_object})
        out.PutBool(h);
    for (int k = 0; k < 8; ++k) out.PutI32(d.size_of[k]);
    out.PutI32(d.secondary_size);
    out.PutI32(r.direction_kind);
    bead_put3(out, r.direction);
    out.PutI32(r.extension);
    out.PutI32(r.secondary_kind);
    out.PutI32(r.secondary_extension);
    out.PutI32(r.secondary_direction_code);
    bead_put3(out, r.secondary_direction);
    out.PutI32(r.secondary_direction_field);
    out.PutI32(r.plane_kind);
    bead_put3(out, r.plane_direction);
    out.PutI32(r.axis_kind);
    bead_put3(out, r.axis_direction);
    for (const BEAD_parm_s& p : r.parms) {
        out.PutBool(p.has_law);
        if (p.has_law) LAW_write(p.law, out);
    }
    for (int v : {r.flags[0], r.flags[1], r.flags[2], r.end_cap, r.integer_1, r.integer_2, r.cleared, r.shape_type,
                  r.minus_one, r.other_one})
        out.PutI32(v);
    out.PutF64(r.tolerance);
    out.PutF64(r.value_one);
}

TRX::FeatureDataPtr bead_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<BeadData>();
    BEAD_data_s& r = d->record;
    d->n_curves = in.GetI32();
    d->n_faces = in.GetI32();
    d->n_secondary = in.GetI32();
    for (int n : {d->n_curves, d->n_faces, d->n_secondary})
        if (n < 0 || n > (1 << 20)) return nullptr;
    d->has_secondary_object = in.GetBool();
    d->has_direction_object = in.GetBool();
    d->has_plane_object = in.GetBool();
    d->has_axis_object = in.GetBool();
    for (int k = 0; k < 8; ++k) d->size_of[k] = in.GetI32();
    d->secondary_size = in.GetI32();
    r.direction_kind = in.GetI32();
    bead_get3(in, r.direction);
    r.extension = in.GetI32();
    r.secondary_kind = in.GetI32();
    r.secondary_extension = in.GetI32();
    r.secondary_direction_code = in.GetI32();
    bead_get3(in, r.secondary_direction);
    r.secondary_direction_field = in.GetI32();
    r.plane_kind = in.GetI32();
    bead_get3(in, r.plane_direction);
    r.axis_kind = in.GetI32();
    bead_get3(in, r.axis_direction);
    for (BEAD_parm_s& p : r.parms) {
        p.has_law = in.GetBool();
        if (p.has_law) p.law = LAW_read(in, &d->pids);
    }
    for (int* v : {&r.flags[0], &r.flags[1], &r.flags[2], &r.end_cap, &r.integer_1, &r.integer_2, &r.cleared,
                   &r.shape_type, &r.minus_one, &r.other_one})
        *v = in.GetI32();
    r.tolerance = in.GetF64();
    r.value_one = in.GetF64();
    if (r.shape_type < 0 || r.shape_type > 2 || r.end_cap < 0 || r.end_cap > 3) return nullptr;
    return d;
}

void bead_resolve(TRX::FeatureData& data, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<BeadData&>(data);
    std::vector<tag_t*> refs;
    for (BEAD_parm_s& p : d.record.parms)
        if (p.has_law)
            for (tag_t* t : LAW_references(p.law)) refs.push_back(t);
    for (size_t i = 0; i < refs.size() && i < d.pids.size(); ++i) *refs[i] = pids.TagOf(d.pids[i]);
    d.pids.clear();
}

// What the build reads beyond the record: the geometry of the curves and
// plane objects it holds, the laws' spines and expressions.
std::string bead_fingerprint(const FEAT_record& f) {
    const BeadData* d = bead_data(f);
    PART_STORE::Writer w(0);
    if (!d) return std::string();
    auto curve = [&](tag_t t) {
        w.PutI64(t && CURVE_has_kernel_curve(t) ? static_cast<int64_t>(CURVE_ask_kernel_curve(t).Id()) : -1);
    };
    for (const TRX::FeatureInput& in : f.inputs) {
        if (in.kind != TRX::feature_input_curve) continue;
        if (PLANE_is_plane(in.object)) {
            double data[6];
            ES_ask_plane_data(in.object, data);
            for (double v : data) w.PutF64(v);
        } else {
            curve(in.object);
        }
    }
    for (const BEAD_parm_s& p : d->record.parms) {
        if (!p.has_law) continue;
        for (const std::vector<tag_t>& string : p.law.spine)
            for (tag_t t : string) curve(t);
        std::vector<tag_t> exps = p.law.value_exps;
        exps.insert(exps.end(), p.law.equation, p.law.equation + 2);
        for (tag_t e : exps) w.PutString(e && EXP::of_tag(e) ? EXP::ask_assignment(e) : std::string());
    }
    return w.Bytes();
}

const bool bead_registered = [] {
    FeatureKind k;
    k.type = BEAD_feature_type;
    k.output = feature_output_modify;
    k.build = bead_build;
    k.write = bead_write;
    k.read = bead_read;
    k.resolve = bead_resolve;
    k.fingerprint = bead_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

// The value of a value text in the work part ("name=formula" reads the formula).
double bead_text_value(const std::string& text) {
    const size_t eq = text.find('=');
    return EXP::evaluate(CM__ask_current_part_ptr(), eq == std::string::npos ? text : text.substr(eq + 1));
}

}  // namespace

void BEAD_init_data(BEAD_data_s* data) {
    *data = BEAD_data_s();
    data->parms[5].text = "0.0";
}

void BEAD_free_data(BEAD_data_s* data) { *data = BEAD_data_s(); }

bool BEAD_frec_is_a_bead(const FEAT_record* f) { return f && f->type == BEAD_feature_type; }

std::string BEAD_ask_parms_class(const FEAT_record& f) {
    const BeadData* d = bead_data(f);
    if (!d) return std::string();
    for (const BEAD_parm_s& p : d->record.parms)
        if (p.has_law) return BEAD_variable_parms_class;
    return BEAD_parms_class;
}

int BEAD_construct_frec(const BEAD_data_s& data, tag_t* feature) {
    *feature = 0;
    try {
        std::vector<TRX::FeatureInput> inputs;
        std::vector<TRX::UString> sizes;
        auto d = bead_new_data(data, &inputs, &sizes);
        FEAT_record* made = nullptr;
        if (int rc = FEAT_create_tool_feature(BEAD_feature_type, 1, data.target, d, sizes, inputs, &made)) return rc;
        if (!made) return FEAT_ERR_no_kernel_body;
        *feature = made->Tag();
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int BEAD_read_frec(const FEAT_record& f, BEAD_data_s* data) {
    const BeadData* d = bead_data(f);
    if (!d) return BEAD_ERR_parms_class;
    *data = d->record;
    data->target = f.body;
    size_t at = 0;
    auto next = [&]() { return at < f.inputs.size() ? FEAT_object_of_input(f.inputs[at++]) : tag_t(0); };
    for (int i = 0; i < d->n_curves; ++i) data->curves.push_back(next());
    for (int i = 0; i < d->n_faces; ++i) data->faces.push_back(next());
    for (int i = 0; i < d->n_secondary; ++i) data->secondary_faces.push_back(next());
    if (d->has_secondary_object) data->secondary_object = next();
    if (d->has_direction_object) data->direction_object = next();
    if (d->has_plane_object) data->plane_object = next();
    if (d->has_axis_object) data->axis_object = next();
    auto size = [&](int k) { return k >= 0 && k < int(f.sizes.size()) ? f.sizes[size_t(k)] : tag_t(0); };
    for (int k = 0; k < 8; ++k) {
        BEAD_parm_s& p = data->parms[k];
        if (p.has_law) continue;
        p.exp = size(d->size_of[k]);
        if (p.exp) p.text = EXP::ask_assignment(p.exp);
    }
    data->secondary_exp = size(d->secondary_size);
    if (data->secondary_exp) data->secondary_text[0] = data->secondary_text[1] = EXP::ask_assignment(data->secondary_exp);
    return 0;
}

int BEAD_update_frec(const BEAD_data_s& data, int, FEAT_record* f) {
    if (!bead_data(*f)) return BEAD_ERR_parms_class;
    if (data.target != f->body)
        ERROR_raise("bead", __LINE__, BEAD_ERR_other_target, "%s: the faces are of another body",
                    FREC_ask_displayed_name(*f).c_str());
    std::vector<TRX::FeatureInput> inputs;
    std::vector<TRX::UString> sizes;
    auto d = bead_new_data(data, &inputs, &sizes);
    FEAT_set_inputs(f, inputs);
    FEAT_edit_sizes(f, sizes);
    FEAT_set_feature_data(f, d);
    OM_note_modify(f);
    f->cache = TRX::FeatureCache();
    return 0;
}

int BEAD_check_data(const BEAD_data_s& data, const FEAT_record*) {
    constexpr int samples = 9;
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / (samples - 1);
        double v[3];
        for (int k = 0; k < 3; ++k) {
            const BEAD_parm_s& p = data.parms[k];
            v[k] = p.has_law ? LAW_evaluate(p.law, t) : bead_text_value(p.text);
        }
        if (const int rc = bead_check_sizes(data.shape_type, v)) return rc;
        if (!data.parms[0].has_law && !data.parms[1].has_law && !data.parms[2].has_law) break;
    }
    return 0;
}
