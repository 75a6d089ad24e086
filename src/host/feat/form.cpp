// Form features: holes and bosses.  Each kind turns a profile of its sizes
// about its axis (KN::make_revolved_profile), labelling the faces by role,
// and the sign combines the tool with the body of its placement face (or
// the top target of its datum plane).  Inputs: the placement (a face by
// persistent name or a datum plane), then the through face when it has one,
// whose plane gives the depth at every build.
#include "host/feat/form.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/reset.h"
#include "host/topo/topo.h"

namespace {

// --- Face-reference lists ----------------------------------------------------------

struct FormfState {
    std::map<int, std::vector<tag_t>> lists;
    int next = 1;
    int link = 0, trim = 0, thru1 = 0, thru2 = 0;
    tag_t created = 0;
};
FormfState& formf_state() {
    static auto* s = new FormfState;
    return *s;
}
void formf_left(std::vector<std::string>* out) {
    const FormfState& s = formf_state();
    if (!s.lists.empty()) out->push_back(std::to_string(s.lists.size()) + " face-reference lists");
    if (s.link || s.trim || s.thru1 || s.thru2) out->push_back("face-reference list installed");
}
const HOST_reset_registration formf_registration{
    {"form features", HOST_RESET_service, formf_left, [] { formf_state() = FormfState(); }}};

tag_t formf_first(int list) {
    auto it = formf_state().lists.find(list);
    return it == formf_state().lists.end() || it->second.empty() ? 0 : it->second.front();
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

// The plane (point, unit normal) of a placement or through input now: a
// datum plane, or a face by its name in its body as the update has built
// it at this point of the history (else as the body stands).
void formf_plane_of(const TRX::FeatureInput& in, double point[3], double normal[3]) {
    KN::Frame fr;
    if (DATUM_ask_plane_frame(in.object, &fr)) {
        std::memcpy(point, fr.origin, 3 * sizeof(double));
        std::memcpy(normal, fr.z, 3 * sizeof(double));
        return;
    }
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    KN::Topology topology;
    int index = -1;
    if (in.kind == TRX::feature_input_face && FEAT_ask_building_state(in.object, &shape, &names)) {
        const KN::Lookup l = KN::resolve(*names, KN::entity_face, in.entity);
        if (l.outcome == KN::name_found && !l.indices.empty()) {
            topology = KN::topology(*shape);
            index = l.indices.front();
        }
    } else if (TOPO_entity e; TOPO_ask_face(FEAT_object_of_input(in), &e)) {
        topology = e.topology;
        index = e.index;
    }
    if (index < 0) ERROR_raise("form", __LINE__, FEAT_ERR_no_kernel_body, "the face is gone");
    const KN::SurfaceData s = KN::face_surface(topology, index);
    if (s.kind != KN::surface_plane) ERROR_raise("form", __LINE__, FORMF_ERR_not_planar, "Must supply a planar face");
    std::memcpy(point, s.point, 3 * sizeof(double));
    std::memcpy(normal, s.direction, 3 * sizeof(double));
}

// The distance along the direction from `from` to the plane of an input
// (negative: behind; 0 when the direction runs along the plane).
double formf_distance_to(const TRX::FeatureInput& in, const double from[3], const double dir[3]) {
    double p[3], n[3];
    formf_plane_of(in, p, n);
    const double along = formf_dot(dir, n);
    const double v[3] = {p[0] - from[0], p[1] - from[1], p[2] - from[2]};
    return std::fabs(along) < 1e-9 ? 0 : formf_dot(v, n) / along;
}

// The feature's data with its location anchored on its placement (its
// first input) as it stands now: moved along the direction onto the plane.
FEAT_form_data formf_anchored(const FEAT_record& f, const FEAT_form_data& d) {
    FEAT_form_data out = d;
    if (f.inputs.empty()) return out;
    const double t = formf_distance_to(f.inputs[0], d.loc, d.dir);
    for (int i = 0; i < 3; ++i) out.loc[i] += t * d.dir[i];
    return out;
}

// The depth to the through face (its second input), or -1 without one.
double formf_through_depth(const FEAT_record& f, const FEAT_form_data& d) {
    if (f.inputs.size() < 2) return -1;
    const double t = formf_distance_to(f.inputs[1], d.loc, d.dir);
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
    const FEAT_form_data d = formf_anchored(f, formf_data(f));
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

const bool formf_registered = [] {
    const std::vector<std::string> hole = {"top", "wall", "tip", "floor", "counterbore wall", "counterbore floor",
                                           "countersink"};
    for (const char* t : {"SIMPLE_HOLE", "CBORE_HOLE", "CSUNK_HOLE"})
        FEAT_register_kind({t, 1, feature_output_tool, hole, formf_build_hole, formf_write, formf_read});
    FEAT_register_kind({"BOSS", 1, feature_output_tool, {"bottom", "side", "top"}, formf_build_boss, formf_write,
                        formf_read});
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

void formf_create(const char* type, int sign, const TRX::UString loc[3], const TRX::UString dir[3],
                  const TRX::UString* sizes, int n, int* status) {
    FormfState& s = formf_state();
    s.created = 0;
    try {
        auto d = std::make_shared<FEAT_form_data>();
        formf_numbers(loc, d->loc);
        formf_numbers(dir, d->dir);
        formf_unit(d->dir);
        const tag_t placement = formf_first(s.link);
        if (!placement) ERROR_raise("form", __LINE__, FORMF_ERR_no_fref, "no placement face");
        const tag_t target = formf_target_of(placement);
        if (!target) ERROR_raise("form", __LINE__, FORMF_ERR_no_target, "no target body");
        std::vector<TRX::FeatureInput> inputs = {FEAT_input_of_object(placement)};
        if (const tag_t thru = formf_first(s.trim); thru && std::strstr(type, "HOLE"))
            inputs.push_back(FEAT_input_of_object(thru));
        FEAT_record* record = nullptr;
        *status = FEAT_create_tool_feature(type, sign, target, d, std::vector<TRX::UString>(sizes, sizes + n), inputs,
                                           &record);
        if (*status == 0) s.created = record->Tag();
    } catch (const TRX::Error::Exception& e) {
        *status = e.askCode();
    }
}

}  // namespace

int KI_crlist(int, int* list) {
    FormfState& s = formf_state();
    *list = s.next++;
    s.lists[*list];
    return 0;
}

int KI_ptinli(int list, tag_t reference) {
    auto it = formf_state().lists.find(list);
    if (it == formf_state().lists.end()) return FEAT_ERR_bad_input;
    it->second.push_back(reference);
    return 0;
}

void KI_delist(int list) { formf_state().lists.erase(list); }

tag_t FREF_ask_fref_of_face(tag_t face) {
    KN::Frame frame;
    if (DATUM_ask_plane_frame(face, &frame)) return face;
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
int FORMF_ask_live_lists() { return static_cast<int>(formf_state().lists.size()); }

void FORMF_create_simple_hole(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString sizes[3],
                              int* status) {
    formf_create("SIMPLE_HOLE", 2, loc, dir, sizes, 3, status);
}
void FORMF_create_cbore_hole(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString sizes[5],
                             int* status) {
    formf_create("CBORE_HOLE", 2, loc, dir, sizes, 5, status);
}
void FORMF_create_csunk_hole(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString sizes[5],
                             int* status) {
    formf_create("CSUNK_HOLE", 2, loc, dir, sizes, 5, status);
}
void FORMF_create_boss(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString sizes[3],
                       int* status) {
    formf_create("BOSS", 1, loc, dir, sizes, 3, status);
}
