// Form features: holes, bosses, pads, pockets, slots and grooves.  Each
// kind makes a tool of its sizes (a profile turned about its axis, or a
// prism of a profile), labelling the faces by role, and the sign combines
// the tool with the body of its placement face (or the top target of its
// datum plane).  Inputs: the placement (a face by persistent name or a
// datum plane), then a hole's through face or a slot's two, whose planes
// give the depth or extent at every build.
#include "host/feat/form.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat_internal.h"
#include "host/feat/iset.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/position.h"
#include "host/reset.h"
#include "host/topo/topo.h"

namespace {

// --- Face-reference lists ----------------------------------------------------------

struct FormfState {
    int link = 0, trim = 0, thru1 = 0, thru2 = 0;
    tag_t created = 0;
};
FormfState& formf_state() {
    static auto* s = new FormfState;
    return *s;
}
void formf_left(std::vector<std::string>* out) {
    const FormfState& s = formf_state();
    if (s.link || s.trim || s.thru1 || s.thru2) out->push_back("face-reference list installed");
}
const HOST_reset_registration formf_registration{
    {"form features", HOST_RESET_service, formf_left, [] { formf_state() = FormfState(); }}};

tag_t formf_first(int list) {
    if (!list || KI_colist(list) < 1) return 0;
    int first = 0;
    KI_gtinli(list, 1, 1, &first);
    return static_cast<tag_t>(first);
}

// --- Geometry ------------------------------------------------------------------------

constexpr double kFormfPi = 3.14159265358979323846;

void formf_unit(double v[3]) {
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(n > 1e-10) || !std::isfinite(n)) ERROR_raise("form", __LINE__, FEAT_ERR_bad_value, "direction of no length");
    for (int i = 0; i < 3; ++i) v[i] /= n;
}

double formf_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

KN::Frame formf_frame(const FEAT_form_data& d) {
    KN::Frame fr;
    std::memcpy(fr.origin, d.loc, sizeof fr.origin);
    std::memcpy(fr.z, d.dir, sizeof fr.z);
    // X: the given X made perpendicular, else any perpendicular.
    double x[3];
    std::memcpy(x, d.xdir, sizeof x);
    double k = formf_dot(x, fr.z);
    for (int i = 0; i < 3; ++i) x[i] -= k * fr.z[i];
    if (std::sqrt(formf_dot(x, x)) < 1e-6) {
        const double a[3] = {std::fabs(fr.z[0]) < 0.9 ? 1.0 : 0.0, std::fabs(fr.z[0]) < 0.9 ? 0.0 : 1.0, 0};
        k = formf_dot(a, fr.z);
        for (int i = 0; i < 3; ++i) x[i] = a[i] - k * fr.z[i];
    }
    formf_unit(x);
    std::memcpy(fr.x, x, sizeof fr.x);
    fr.y[0] = fr.z[1] * x[2] - fr.z[2] * x[1];
    fr.y[1] = fr.z[2] * x[0] - fr.z[0] * x[2];
    fr.y[2] = fr.z[0] * x[1] - fr.z[1] * x[0];
    return fr;
}

const FEAT_form_data& formf_data(const FEAT_record& f) {
    const auto* d = dynamic_cast<const FEAT_form_data*>(f.data.get());
    if (!d) ERROR_raise("form", __LINE__, KN_ERR_bad_parameter, "%s: no form data", f.type.c_str());
    return *d;
}

// The feature's face input `at` (0 its placement, then its through faces)
// as it stands now: by its name in its body as the update has built it at
// this point of the history (else as the body stands).  A face that split,
// merged or went fails the feature, saying what became of it.
struct FormfFace {
    KN::Topology topology;
    int index = -1;
};
FormfFace formf_face_of(const FEAT_record& f, size_t at) {
    FormfFace out;
    FEAT_need_face_of_input(f, at < f.inputs.size() ? &f.inputs[at] : nullptr,
                            at == 0 ? "placement face" : "through face", FEAT_ERR_no_kernel_body, &out.topology,
                            &out.index);
    return out;
}

// The plane (point, unit normal) of a placement or through input now: a
// datum plane, or a planar face.
void formf_plane_of(const FEAT_record& f, size_t at, double point[3], double normal[3]) {
    KN::Frame fr;
    if (at < f.inputs.size() && DATUM_ask_plane_frame(f.inputs[at].object, &fr)) {
        std::memcpy(point, fr.origin, 3 * sizeof(double));
        std::memcpy(normal, fr.z, 3 * sizeof(double));
        return;
    }
    const FormfFace face = formf_face_of(f, at);
    const KN::SurfaceData s = KN::face_surface(face.topology, face.index);
    if (s.kind != KN::surface_plane) ERROR_raise("form", __LINE__, FORMF_ERR_not_planar, "Must supply a planar face");
    std::memcpy(point, s.point, 3 * sizeof(double));
    std::memcpy(normal, s.direction, 3 * sizeof(double));
}

// The distance along the direction from `from` to the plane of an input
// (negative: behind; 0 when the direction runs along the plane).
double formf_distance_to(const FEAT_record& f, size_t at, const double from[3], const double dir[3]) {
    double p[3], n[3];
    formf_plane_of(f, at, p, n);
    const double along = formf_dot(dir, n);
    const double v[3] = {p[0] - from[0], p[1] - from[1], p[2] - from[2]};
    return std::fabs(along) < 1e-9 ? 0 : formf_dot(v, n) / along;
}

// The feature's data with its location anchored on its placement (its
// first input) as it stands now: moved along the direction onto the plane.
// Then placed in that plane by its positioning dimensions.
FEAT_form_data formf_anchored(const FEAT_record& f, const FEAT_form_data& d) {
    FEAT_form_data out = d;
    if (f.inputs.empty()) return out;
    const double t = formf_distance_to(f, 0, d.loc, d.dir);
    for (int i = 0; i < 3; ++i) out.loc[i] += t * d.dir[i];
    FEAT_position_form_data(f, &out);
    return out;
}

// The data of a hole or slot as it cuts: a feature in its sheet-metal
// representation (FORMF_sheet_metal_key) cuts along the normal of the
// face it is placed on, in the sense of its own direction.
FEAT_form_data formf_cutting(const FEAT_record& f) {
    FEAT_form_data d = formf_data(f);
    const std::string* sheet = f.Extra(FORMF_sheet_metal_key);
    if (sheet && *sheet == "1" && !f.inputs.empty()) {
        double p[3], n[3];
        formf_plane_of(f, 0, p, n);
        const double sense = formf_dot(d.dir, n) < 0 ? -1 : 1;
        for (int i = 0; i < 3; ++i) d.dir[i] = sense * n[i];
        formf_unit(d.dir);
    }
    return formf_anchored(f, d);
}

// The feature's own inputs (placement, through faces): those before the
// references of its positioning dimensions.
size_t formf_own_inputs(const FEAT_record& f) { return f.inputs.size() - FEAT_position_input_count(f); }

// The depth to the through face (its second input), or -1 without one.
double formf_through_depth(const FEAT_record& f, const FEAT_form_data& d) {
    if (formf_own_inputs(f) < 2) return -1;
    const double t = formf_distance_to(f, 1, d.loc, d.dir);
    if (!(t > 1e-6)) ERROR_raise("form", __LINE__, FEAT_ERR_bad_size, "the through face is not ahead of the feature");
    return t;
}

void formf_need(bool ok, const FEAT_record& f, const char* what) {
    if (!ok) ERROR_raise("form", __LINE__, FEAT_ERR_bad_size, "%s: %s", f.type.c_str(), what);
}

// The bottom of a hole of radius r whose wall ends at depth z: a cone of
// the tip angle (degrees; 0 a flat floor).  Appends to the profile.
void formf_tip(std::vector<double>& p, std::vector<std::string>& labels, double r, double z, double tip) {
    p.insert(p.end(), {r, z});
    labels.push_back(tip > 0 ? "tip" : "floor");
    p.insert(p.end(), {0, tip > 0 ? z + r / std::tan(tip * kFormfPi / 360) : z});
    labels.push_back("axis");
}

KN::Result formf_build_hole(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    const FEAT_form_data d = formf_cutting(f);
    const bool simple = f.type == "SIMPLE_HOLE";
    formf_need(v.size() == (simple ? 3u : 5u), f, "sizes");
    // diameter, depth, tip angle of the hole itself
    double dia = simple ? v[0] : v[2], depth = simple ? v[1] : v[3], tip = simple ? v[2] : v[4];
    const double through = formf_through_depth(f, d);
    if (through > 0) {
        depth = through;
        tip = 0;
    }
    formf_need(dia > 0 && depth > 0, f, "diameter and depth must be positive");
    formf_need(tip >= 0 && tip < 180, f, "tip angle out of range");
    const double r = dia / 2;
    std::vector<double> p = {0, 0};
    std::vector<std::string> labels;
    if (simple) {
        p.insert(p.end(), {r, 0});
        labels = {"top", "wall"};
    } else if (f.type == "CBORE_HOLE") {
        const double rc = v[0] / 2, dc = v[1];
        formf_need(rc > r && dc > 0 && dc < depth, f, "counterbore larger than the hole and less deep");
        p.insert(p.end(), {rc, 0, rc, dc, r, dc});
        labels = {"top", "counterbore wall", "counterbore floor", "wall"};
    } else {
        const double rc = v[0] / 2, angle = v[1];
        formf_need(rc > r && angle > 0 && angle < 180, f, "countersink larger than the hole, angle in (0, 180)");
        const double h = (rc - r) / std::tan(angle * kFormfPi / 360);
        formf_need(h < depth, f, "countersink less deep than the hole");
        p.insert(p.end(), {rc, 0, r, h});
        labels = {"top", "countersink", "wall"};
    }
    formf_tip(p, labels, r, depth, tip);
    return KN::make_revolved_profile(formf_frame(d), p, labels, o);
}

KN::Result formf_build_boss(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    const FEAT_form_data d = formf_anchored(f, formf_data(f));
    formf_need(v.size() == 3, f, "sizes");
    const double r = v[0] / 2, h = v[1], taper = v[2];
    formf_need(r > 0 && h > 0, f, "diameter and height must be positive");
    formf_need(taper > -90 && taper < 90, f, "taper angle out of range");
    const double top = r - h * std::tan(taper * kFormfPi / 180);
    formf_need(top > 1e-6, f, "the taper closes the boss");
    // The tool starts at the placement plane and grows along the direction.
    return KN::make_revolved_profile(formf_frame(d), {0, 0, r, 0, top, h, 0, h}, {"bottom", "side", "top", "axis"},
                                     o);
}

// --- Pads, pockets, slots and grooves ------------------------------------------------

using FormfProfile = std::vector<KN::ProfileSegment>;

void formf_line(FormfProfile& p, double u, double v, const char* label) {
    KN::ProfileSegment s;
    s.start[0] = u;
    s.start[1] = v;
    s.label = label;
    p.push_back(s);
}
// An arc from (u, v) through (tu, tv) to the next start.
void formf_arc(FormfProfile& p, double u, double v, const char* label, double tu, double tv) {
    formf_line(p, u, v, label);
    p.back().arc = true;
    p.back().through[0] = tu;
    p.back().through[1] = tv;
}
// An arc from (u, v) a quarter turn about (cu, cv) to the next start.
void formf_corner(FormfProfile& p, double u, double v, double cu, double cv, const char* label, double next_u,
                  double next_v) {
    formf_line(p, u, v, label);
    double mu = (u + next_u) / 2 - cu, mv = (v + next_v) / 2 - cv;
    const double r = std::hypot(u - cu, v - cv), m = std::hypot(mu, mv);
    if (m > 0) {
        p.back().arc = true;
        p.back().through[0] = cu + mu * r / m;
        p.back().through[1] = cv + mv * r / m;
    }
}

// A rectangle of the two lengths centred on the origin, its corners rounded
// to `r` (0: sharp): "<what> -Y", "<what> +X", "<what> +Y", "<what> -X" and
// the corners between them.
FormfProfile formf_rounded_rectangle(double a, double b, double r, const char* (&labels)[8]) {
    FormfProfile p;
    const double x = a / 2, y = b / 2;
    formf_line(p, -x + r, -y, labels[0]);
    formf_corner(p, x - r, -y, x - r, -y + r, labels[1], x, -y + r);
    formf_line(p, x, -y + r, labels[2]);
    formf_corner(p, x, y - r, x - r, y - r, labels[3], x - r, y);
    formf_line(p, x - r, y, labels[4]);
    formf_corner(p, -x + r, y, -x + r, y - r, labels[5], -x, y - r);
    formf_line(p, -x, y - r, labels[6]);
    formf_corner(p, -x, -y + r, -x + r, -y + r, labels[7], -x + r, -y);
    return p;
}

KN::Result formf_build_pad(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    const FEAT_form_data d = formf_anchored(f, formf_data(f));
    formf_need(v.size() == 5, f, "sizes");
    const double len = v[0], wid = v[1], h = v[2], r = v[3], taper = v[4];
    formf_need(len > 0 && wid > 0 && h > 0, f, "length, width and height must be positive");
    formf_need(r >= 0 && 2 * r <= std::min(len, wid), f, "corner radius out of range");
    const char* labels[8] = {"side -Y", "corner +X-Y", "side +X", "corner +X+Y",
                             "side +Y", "corner -X+Y", "side -X", "corner -X-Y"};
    return KN::make_profile_prism(formf_frame(d), formf_rounded_rectangle(len, wid, r, labels), h, taper, "bottom",
                                  "top", o);
}

// A pocket runs from its placement along the direction into the material;
// its walls narrow towards the floor by the taper angle.
KN::Result formf_build_pocket(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    const FEAT_form_data d = formf_anchored(f, formf_data(f));
    const bool cyl = f.type == "CYL_POCKET";
    formf_need(v.size() == (cyl ? 4u : 6u), f, "sizes");
    const double depth = cyl ? v[1] : v[2], floor_r = cyl ? v[2] : v[4], taper = cyl ? v[3] : v[5];
    formf_need(depth > 0 && floor_r >= 0, f, "depth must be positive, floor radius not negative");
    formf_need(taper > -89 && taper < 89, f, "taper angle out of range");
    KN::Result tool;
    if (cyl) {
        const double r = v[0] / 2, bottom = r - depth * std::tan(taper * kFormfPi / 180);
        formf_need(r > 0 && bottom > 1e-6, f, "diameter must be positive and the taper leave a floor");
        tool = KN::make_revolved_profile(formf_frame(d), {0, 0, r, 0, bottom, depth, 0, depth},
                                         {"opening", "wall", "floor", "axis"}, o);
    } else {
        const double len = v[0], wid = v[1], r = v[3];
        formf_need(len > 0 && wid > 0, f, "length and width must be positive");
        formf_need(r >= 0 && 2 * r <= std::min(len, wid), f, "corner radius out of range");
        const char* labels[8] = {"wall -Y", "wall corner +X-Y", "wall +X", "wall corner +X+Y",
                                 "wall +Y", "wall corner -X+Y", "wall -X", "wall corner -X-Y"};
        tool = KN::make_profile_prism(formf_frame(d), formf_rounded_rectangle(len, wid, r, labels), depth, taper,
                                      "opening", "floor", o);
    }
    return floor_r > 0 ? KN::round_edges(tool, "floor", "wall", floor_r, "floor blend", o) : tool;
}

// The cross-section of a slot: across it (u, from the centre line) and
// down from the placement (v, along the direction).
FormfProfile formf_slot_section(const FEAT_record& f, const std::vector<double>& v) {
    FormfProfile p;
    const std::string& t = f.type;
    if (t == "RECT_SLOT") {
        const double w = v[0] / 2, d = v[1];
        formf_need(w > 0 && d > 0, f, "width and depth must be positive");
        formf_line(p, -w, 0, "wall 1");
        formf_line(p, -w, d, "floor");
        formf_line(p, w, d, "wall 2");
        formf_line(p, w, 0, "top");
    } else if (t == "BALL_SLOT") {
        const double r = v[0] / 2, d = v[1];
        formf_need(r > 0 && d >= r, f, "diameter positive, depth at least its radius");
        formf_line(p, -r, 0, "wall 1");
        formf_arc(p, -r, d - r, "ball", 0, d);
        formf_line(p, r, d - r, "wall 2");
        formf_line(p, r, 0, "top");
    } else if (t == "U_SLOT") {
        const double w = v[0] / 2, d = v[1], r = v[2];
        formf_need(w > 0 && d > 0 && r >= 0 && r <= w && r <= d, f, "width, depth and corner radius");
        formf_line(p, -w, 0, "wall 1");
        formf_corner(p, -w, d - r, -w + r, d - r, "corner 1", -w + r, d);
        formf_line(p, -w + r, d, "floor");
        formf_corner(p, w - r, d, w - r, d - r, "corner 2", w, d - r);
        formf_line(p, w, d - r, "wall 2");
        formf_line(p, w, 0, "top");
    } else if (t == "DOVE_TAIL_SLOT") {
        const double w = v[0] / 2, d = v[1], angle = v[2];
        formf_need(w > 0 && d > 0 && angle > 0 && angle < 180, f, "width and depth positive, angle in (0, 180)");
        const double b = w + d / std::tan(angle * kFormfPi / 180);
        formf_need(b > 1e-6, f, "the walls meet above the floor");
        formf_line(p, -w, 0, "wall 1");
        formf_line(p, -b, d, "floor");
        formf_line(p, b, d, "wall 2");
        formf_line(p, w, 0, "top");
    } else {  // T_SLOT
        const double w1 = v[0] / 2, d1 = v[1], w2 = v[2] / 2, d2 = v[3];
        formf_need(w1 > 0 && d1 > 0 && d2 > 0 && w2 > w1, f, "sizes positive, the foot wider than the neck");
        formf_line(p, -w1, 0, "neck wall 1");
        formf_line(p, -w1, d1, "foot top 1");
        formf_line(p, -w2, d1, "foot wall 1");
        formf_line(p, -w2, d1 + d2, "floor");
        formf_line(p, w2, d1 + d2, "foot wall 2");
        formf_line(p, w2, d1, "foot top 2");
        formf_line(p, w1, d1, "neck wall 2");
        formf_line(p, w1, 0, "top");
    }
    return p;
}

// A slot: its section swept along the X direction, over its length centred
// on the location, or between the planes of its two through faces.
KN::Result formf_build_slot(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    const FEAT_form_data d = formf_cutting(f);
    formf_need(!v.empty(), f, "sizes");
    const KN::Frame along = formf_frame(d);
    double from = -v.back() / 2, to = v.back() / 2;
    if (formf_own_inputs(f) >= 3) {
        const double t1 = formf_distance_to(f, 1, d.loc, along.x);
        const double t2 = formf_distance_to(f, 2, d.loc, along.x);
        from = std::min(t1, t2);
        to = std::max(t1, t2);
    }
    formf_need(to - from > 1e-6, f, "the slot has no length");
    KN::Frame fr;
    for (int i = 0; i < 3; ++i) {
        fr.origin[i] = d.loc[i] + from * along.x[i];
        fr.x[i] = along.y[i];
        fr.y[i] = along.z[i];
        fr.z[i] = along.x[i];
    }
    return KN::make_profile_prism(fr, formf_slot_section(f, v), to - from, 0, "start", "end", o);
}

// A groove: a ring about the axis of its cylindrical, conical or spherical
// face, centred where the location falls on the axis; its floor at the
// groove diameter, cut outward into a face that looks away from the axis
// (a shaft), inward into one that looks towards it (a bore).
KN::Result formf_build_groove(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    const FEAT_form_data& d = formf_data(f);
    formf_need(!f.inputs.empty(), f, "no placement face");
    const FormfFace face = formf_face_of(f, 0);
    const KN::SurfaceData s = KN::face_surface(face.topology, face.index);
    if (s.kind != KN::surface_cylinder && s.kind != KN::surface_cone && s.kind != KN::surface_sphere)
        ERROR_raise("form", __LINE__, FORMF_ERR_not_groove_face, "the groove face is not turned");
    FEAT_form_data at = d;
    if (s.kind != KN::surface_sphere) std::memcpy(at.dir, s.direction, sizeof at.dir);
    formf_unit(at.dir);
    const double k = (d.loc[0] - s.point[0]) * at.dir[0] + (d.loc[1] - s.point[1]) * at.dir[1] +
                     (d.loc[2] - s.point[2]) * at.dir[2];
    for (int i = 0; i < 3; ++i) at.loc[i] = s.point[i] + k * at.dir[i];
    // Beyond the face: the farthest corner of its box from the axis.
    KN::Entity e;
    e.topology = face.topology;
    e.kind = KN::entity_face;
    e.index = face.index;
    double b[6];
    KN::box(e, nullptr, false, b);
    double reach = 0;
    for (int c = 0; c < 8; ++c) {
        const double p[3] = {b[(c & 1) ? 3 : 0] - at.loc[0], b[(c & 2) ? 4 : 1] - at.loc[1], b[(c & 4) ? 5 : 2] - at.loc[2]};
        const double along = formf_dot(p, at.dir);
        reach = std::max(reach, std::sqrt(std::max(0.0, formf_dot(p, p) - along * along)));
    }
    const bool outside = s.forward;
    const double rg = v.at(0) / 2, far = outside ? reach * 1.1 + 1 : 0;
    formf_need(rg > 0, f, "groove diameter must be positive");
    FormfProfile p;
    const double sg = outside ? 1 : -1;  // from the floor towards the face
    if (f.type == "BALL_GROOVE") {
        const double rb = v.at(1) / 2, rc = rg + sg * rb;
        formf_need(rb > 0 && rc >= 0, f, "ball diameter positive, inside the groove diameter");
        formf_arc(p, rc, -rb, "ball", rg, 0);
        formf_line(p, rc, rb, "wall 2");
        formf_line(p, far, rb, outside ? "outside" : "axis");
        formf_line(p, far, -rb, "wall 1");
    } else {
        const double w = v.at(1) / 2, r = f.type == "U_GROOVE" ? v.at(2) : 0;
        formf_need(w > 0 && r >= 0 && r <= w && (outside || r <= rg), f, "width positive, corner radius within it");
        formf_line(p, rg, -w + r, "floor");
        formf_corner(p, rg, w - r, rg + sg * r, w - r, "corner 2", rg + sg * r, w);
        formf_line(p, rg + sg * r, w, "wall 2");
        formf_line(p, far, w, outside ? "outside" : "axis");
        formf_line(p, far, -w, "wall 1");
        formf_corner(p, rg + sg * r, -w, rg + sg * r, -w + r, "corner 1", rg, -w + r);
    }
    return KN::make_turned_profile(formf_frame(at), p, o);
}

// Version 1 of the form data: location, direction, X direction.
void formf_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const FEAT_form_data&>(data);
    for (const double* v : {d.loc, d.dir, d.xdir})
        for (int i = 0; i < 3; ++i) out.PutF64(v[i]);
}
TRX::FeatureDataPtr formf_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<FEAT_form_data>();
    for (double* v : {d->loc, d->dir, d->xdir})
        for (int i = 0; i < 3; ++i) v[i] = in.GetF64();
    return d;
}

// Every form kind is placed by its positioning dimensions (what the build
// reads of them is part of its key) and takes its constraints with it.
void formf_register(FeatureKind k) {
    k.fingerprint = FEAT_position_fingerprint;
    k.erase = FEAT_position_erase;
    FEAT_register_kind(k);
}

const bool formf_registered = [] {
    const std::vector<std::string> hole = {"top", "wall", "tip", "floor", "counterbore wall", "counterbore floor",
                                           "countersink"};
    for (const char* t : {"SIMPLE_HOLE", "CBORE_HOLE", "CSUNK_HOLE"})
        formf_register({t, 1, feature_output_tool, hole, formf_build_hole, formf_write, formf_read});
    formf_register({"BOSS", 1, feature_output_tool, {"bottom", "side", "top"}, formf_build_boss, formf_write,
                        formf_read});
    formf_register({"RECT_PAD", 1, feature_output_tool, {"bottom", "top", "side", "corner"}, formf_build_pad,
                        formf_write, formf_read});
    for (const char* t : {"CYL_POCKET", "RECT_POCKET"})
        formf_register({t, 1, feature_output_tool, {"opening", "wall", "floor", "floor blend"}, formf_build_pocket,
                            formf_write, formf_read});
    for (const char* t : {"RECT_SLOT", "BALL_SLOT", "U_SLOT", "DOVE_TAIL_SLOT", "T_SLOT"})
        formf_register({t, 1, feature_output_tool, {"top", "wall", "floor", "ball", "corner", "start", "end"},
                            formf_build_slot, formf_write, formf_read});
    for (const char* t : {"RECT_GROOVE", "BALL_GROOVE", "U_GROOVE"})
        formf_register({t, 1, feature_output_tool, {"floor", "wall", "ball", "corner", "outside"},
                            formf_build_groove, formf_write, formf_read});
    return true;
}();

void formf_numbers(const TRX::UString t[3], double out[3]) {
    for (int i = 0; i < 3; ++i) {
        const std::string s = t[i].ToUtf8();
        char* end = nullptr;
        out[i] = std::strtod(s.c_str(), &end);
        if (s.empty() || !end || *end || !std::isfinite(out[i]))
            ERROR_raise("form", __LINE__, FEAT_ERR_bad_value, "number text \"%s\"", s.c_str());
    }
}

// The body a feature placed on `placement` combines with.
tag_t formf_target_of(tag_t placement) {
    if (OM_cast<TRX::DatumPlane>(TAG_ask_pointer_of_tag(placement))) {
        const tag_t part = TAG_ask_pointer_of_tag(placement)->OwningPart();
        for (FEAT_record* g : FEAT_ask_features(part))
            if (DATUM_ask_datum_of_frec(*g) == placement) return DATUM_ask_top_target_of_frec(*g);
        return 0;
    }
    return TOPO_ask_body_of(placement);
}

// What a builder's feature takes besides its placement.
enum FormfExtra { formf_none, formf_trim, formf_through };

void formf_create(const char* type, int sign, FormfExtra extra, const TRX::UString loc[3], const TRX::UString dir[3],
                  const TRX::UString* xdir, const TRX::UString* sizes, int n, int* status) {
    FormfState& s = formf_state();
    s.created = 0;
    try {
        auto d = std::make_shared<FEAT_form_data>();
        formf_numbers(loc, d->loc);
        formf_numbers(dir, d->dir);
        formf_unit(d->dir);
        if (xdir) {
            formf_numbers(xdir, d->xdir);
            formf_unit(d->xdir);
        }
        const tag_t placement = formf_first(s.link);
        if (!placement) ERROR_raise("form", __LINE__, FORMF_ERR_no_fref, "no placement face");
        const tag_t target = formf_target_of(placement);
        if (!target) ERROR_raise("form", __LINE__, FORMF_ERR_no_target, "no target body");
        std::vector<TRX::FeatureInput> inputs = {FEAT_input_of_object(placement)};
        if (const tag_t thru = formf_first(s.trim); thru && extra == formf_trim)
            inputs.push_back(FEAT_input_of_object(thru));
        const tag_t thru1 = formf_first(s.thru1), thru2 = formf_first(s.thru2);
        if (thru1 && thru2 && extra == formf_through) {
            inputs.push_back(FEAT_input_of_object(thru1));
            inputs.push_back(FEAT_input_of_object(thru2));
        }
        FEAT_record* record = nullptr;
        *status = FEAT_create_tool_feature(type, sign, target, d, std::vector<TRX::UString>(sizes, sizes + n), inputs,
                                           &record);
        if (*status == 0) {
            FEAT_position_add_link_face(*record);
            s.created = record->Tag();
        }
    } catch (const TRX::Error::Exception& e) {
        *status = e.askCode();
    }
}

}  // namespace

bool FORMF_ask_placed_data(const FEAT_record& f, FEAT_form_data* out) {
    const auto* d = dynamic_cast<const FEAT_form_data*>(f.data.get());
    if (!d) return false;
    *out = formf_anchored(f, *d);
    return true;
}

// A datum plane is its own reference; an edge, a body or another object has none.
tag_t FREF_ask_fref_of_face(tag_t face) {
    KN::Frame frame;
    if (DATUM_ask_plane_frame(face, &frame)) return face;
    if (!OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(face))) return 0;  // an edge, a body: no face
    return !TOPO_ask_name(face).empty() && TOPO_ask_alive(face) == face ? face : 0;
}

void BREF_set_current_bref_of_face(tag_t face) {
    if (!TOPO_ask_body_of(face)) ERROR_raise("form", __LINE__, FEAT_ERR_no_kernel_body, "the face has no body");
}

void CM_misc_set_link_fref_list(int list) { formf_state().link = list; }
void CM_misc_set_trim_fref_list(int list) { formf_state().trim = list; }
void CM_misc_set_thru_fref_list1(int list) { formf_state().thru1 = list; }
void CM_misc_set_thru_fref_list2(int list) { formf_state().thru2 = list; }
int CM_misc_ask_link_fref_list() { return formf_state().link; }
int CM_misc_ask_trim_fref_list() { return formf_state().trim; }
FEAT_record* CM_GBL_ask_created_frec() { return CM_ask_object_of_eid(formf_state().created); }
void ui_create_feature(int, void*, int* status) { *status = 0; }
int FORMF_ask_live_lists() { return KI_ask_live_entities(); }

void FORMF_create_simple_hole(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString sizes[3],
                              int* status) {
    formf_create("SIMPLE_HOLE", 2, formf_trim, loc, dir, nullptr, sizes, 3, status);
}
void FORMF_create_cbore_hole(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString sizes[5],
                             int* status) {
    formf_create("CBORE_HOLE", 2, formf_trim, loc, dir, nullptr, sizes, 5, status);
}
void FORMF_create_csunk_hole(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString sizes[5],
                             int* status) {
    formf_create("CSUNK_HOLE", 2, formf_trim, loc, dir, nullptr, sizes, 5, status);
}
void FORMF_create_boss(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString sizes[3],
                       int* status) {
    formf_create("BOSS", 1, formf_none, loc, dir, nullptr, sizes, 3, status);
}
void ui_create_rect_pad(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString xdir[3],
                        const TRX::UString sizes[5], int* status) {
    formf_create("RECT_PAD", 1, formf_none, loc, dir, xdir, sizes, 5, status);
}
void ui_create_cyl_pocket(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString*,
                          const TRX::UString sizes[4], int* status) {
    formf_create("CYL_POCKET", 2, formf_none, loc, dir, nullptr, sizes, 4, status);
}
void ui_create_rect_pocket(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString* xdir,
                           const TRX::UString sizes[6], int* status) {
    formf_create("RECT_POCKET", 2, formf_none, loc, dir, xdir, sizes, 6, status);
}
void ui_create_ball_slot(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString xdir[3],
                         const TRX::UString sizes[3], int* status) {
    formf_create("BALL_SLOT", 2, formf_through, loc, dir, xdir, sizes, 3, status);
}
void ui_create_rect_slot(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString xdir[3],
                         const TRX::UString sizes[3], int* status) {
    formf_create("RECT_SLOT", 2, formf_through, loc, dir, xdir, sizes, 3, status);
}
void ui_create_u_slot(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString xdir[3],
                      const TRX::UString sizes[4], int* status) {
    formf_create("U_SLOT", 2, formf_through, loc, dir, xdir, sizes, 4, status);
}
void ui_create_dove_tail_slot(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString xdir[3],
                              const TRX::UString sizes[4], int* status) {
    formf_create("DOVE_TAIL_SLOT", 2, formf_through, loc, dir, xdir, sizes, 4, status);
}
void ui_create_t_slot(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString xdir[3],
                      const TRX::UString sizes[5], int* status) {
    formf_create("T_SLOT", 2, formf_through, loc, dir, xdir, sizes, 5, status);
}
void ui_create_ball_groove(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString sizes[2],
                           int* status) {
    formf_create("BALL_GROOVE", 2, formf_none, loc, dir, nullptr, sizes, 2, status);
}
void ui_create_rect_groove(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString sizes[2],
                           int* status) {
    formf_create("RECT_GROOVE", 2, formf_none, loc, dir, nullptr, sizes, 2, status);
}
void ui_create_u_groove(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString sizes[3],
                        int* status) {
    formf_create("U_GROOVE", 2, formf_none, loc, dir, nullptr, sizes, 3, status);
}

int FEAT_ask_FREC_feature_type(tag_t feature) {
    static const std::pair<const char*, int> kTypes[] = {
        {"BOSS", 1},       {"SIMPLE_HOLE", 2}, {"CBORE_HOLE", 3},   {"CSUNK_HOLE", 4},      {"CYL_POCKET", 5},
        {"RECT_POCKET", 6}, {"RECT_SLOT", 8},  {"RECT_PAD", 9},     {"T_SLOT", 11},         {"BALL_SLOT", 12},
        {"U_SLOT", 13},    {"DOVE_TAIL_SLOT", 14}, {"RECT_GROOVE", 16}, {"BALL_GROOVE", 17}, {"U_GROOVE", 18}};
    const auto* f = feature ? OM_cast<TRX::FEATURE_RECORD>(TAG_ask_pointer_of_tag(feature)) : nullptr;
    if (!f) return 0;
    for (const auto& t : kTypes)
        if (f->type == t.first) return t.second;
    return 0;
}

bool FEAT_is_linked_frec(tag_t feature) {
    const auto* f = feature ? OM_cast<TRX::FEATURE_RECORD>(TAG_ask_pointer_of_tag(feature)) : nullptr;
    return f && f->type.rfind("LINKED_", 0) == 0;
}

// --- Hole and slot types ------------------------------------------------------------

namespace {

// The sizes of each hole and slot kind by role, in the builder's order.
struct FormfTypeRoles {
    int number;
    const char* type;
    std::vector<const char*> roles;
};

const std::vector<FormfTypeRoles>& formf_type_roles(bool holes) {
    static const auto& h = *new std::vector<FormfTypeRoles>{
        {2, "SIMPLE_HOLE", {"diameter", "depth", "tip"}},
        {3, "CBORE_HOLE", {"outer", "step", "diameter", "depth", "tip"}},
        {4, "CSUNK_HOLE", {"outer", "angle", "diameter", "depth", "tip"}},
    };
    static const auto& sl = *new std::vector<FormfTypeRoles>{
        {8, "RECT_SLOT", {"width", "depth", "length"}},
        {12, "BALL_SLOT", {"width", "depth", "length"}},
        {13, "U_SLOT", {"width", "depth", "radius", "length"}},
        {14, "DOVE_TAIL_SLOT", {"width", "depth", "angle", "length"}},
        {11, "T_SLOT", {"width", "depth", "foot width", "foot depth", "length"}},
    };
    return holes ? h : sl;
}

const FormfTypeRoles* formf_roles_of(bool holes, const std::string& type, int number) {
    for (const FormfTypeRoles& r : formf_type_roles(holes))
        if ((number && r.number == number) || (!number && type == r.type)) return &r;
    return nullptr;
}

// The value a role the old kind did not have starts with, from the sizes
// carried over (a hole's diameter and depth, a slot's width and depth).
double formf_new_role_value(const std::string& role, const std::string& type, double width, double depth) {
    if (role == "outer") return 1.5 * width;  // counterbore or countersink diameter
    if (role == "step") return depth / 4;     // counterbore depth
    if (role == "angle") return type == "CSUNK_HOLE" ? 90 : 60;
    if (role == "radius") return std::min(width / 4, depth / 2);
    if (role == "foot width") return 2 * width;
    if (role == "foot depth") return depth / 2;
    return 0;
}

}  // namespace

bool FORMF_is_hole(const FEAT_record& f) { return formf_roles_of(true, f.type, 0) != nullptr; }
bool FORMF_is_slot(const FEAT_record& f) { return formf_roles_of(false, f.type, 0) != nullptr; }

int FORMF_edit_form_type(FEAT_record* f, int number, bool* changed) {
    *changed = false;
    const bool holes = f && FORMF_is_hole(*f);
    const FormfTypeRoles* from = f ? formf_roles_of(holes, f->type, 0) : nullptr;
    const FormfTypeRoles* to = from ? formf_roles_of(holes, std::string(), number) : nullptr;
    if (!from) return FORMF_ERR_not_form_kind;
    if (!to) return FORMF_ERR_bad_type;
    if (to == from) return 0;
    HOST__check_fault("FORMF_edit_form_type");
    const tag_t part = f->OwningPart();
    const std::vector<double> values = FEAT__size_values(*f);
    auto value_of = [&](const char* role) {
        for (size_t i = 0; i < from->roles.size() && i < values.size(); ++i)
            if (std::string(from->roles[i]) == role) return values[i];
        return 0.0;
    };
    const double width = value_of(holes ? "diameter" : "width"), depth = value_of("depth");
    std::vector<tag_t> sizes;
    std::vector<bool> kept(f->sizes.size(), false);
    for (const char* role : to->roles) {
        tag_t e = 0;
        for (size_t i = 0; i < from->roles.size() && i < f->sizes.size(); ++i)
            if (std::string(from->roles[i]) == role) {
                e = f->sizes[i];
                kept[i] = true;
            }
        if (!e) e = FEAT__size_expression(part, f->Tag(), percent_g(formf_new_role_value(role, to->type, width, depth)));
        sizes.push_back(e);
    }
    const std::vector<tag_t> old = f->sizes;
    OM_note_modify(f);
    f->type = to->type;
    f->sizes = sizes;
    f->cache = TRX::FeatureCache();
    // The sizes the new kind has no role for go, unless another feature uses them.
    for (size_t i = 0; i < old.size(); ++i)
        if (!kept[i]) FEAT_drop_size(f, old[i]);
    // The instances that build this master's tool build it anew.
    for (tag_t t : DM_ask_all_instances_of_master(*f))
        if (FEAT_record* g = CM_ask_object_of_eid(t)) {
            OM_note_modify(g);
            g->cache = TRX::FeatureCache();
        }
    FEAT_set_feature_data(f, f->data);
    UPDATE_log_object_to_update(f);
    *changed = true;
    return 0;
}
