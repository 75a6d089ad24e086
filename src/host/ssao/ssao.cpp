// Section analysis objects of the earliest level's family (ssao.h): the
// stored class, its method table, its planes and the sections it keeps.
#include "host/ssao/ssao.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/plane_object.h"
#include "host/kernel/curves.h"
#include "host/kernel/section.h"
#include "host/kernel/storage.h"
#include "host/kernel/topology.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"

namespace {

constexpr int ssao_payload_version = 1;

// --- Setter counts (for the tests) ---------------------------------------------------

std::map<std::string, int>& ssao_setter_calls() {
    static auto& calls = *new std::map<std::string, int>;
    return calls;
}
void ssao_count(const char* setter) { ++ssao_setter_calls()[setter]; }
const HOST_reset_registration ssao_counts_reset{{"ssao setter counts", HOST_RESET_service, nullptr,
                                            [] { ssao_setter_calls().clear(); }}};

// --- Small vector helpers ----------------------------------------------------------------

double ssao_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
bool ssao_unit(const double v[3], double out[3]) {
    const double n = std::sqrt(ssao_dot(v, v));
    if (!std::isfinite(n) || !(n > 1e-12)) return false;
    for (int i = 0; i < 3; ++i) out[i] = v[i] / n;
    return true;
}
void ssao_cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}
bool ssao_finite(const double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// --- References ------------------------------------------------------------------------------

// The references of faces (`kind` entity_face) or bodies of `part`; false
// when one is neither of its kind nor of the part.
bool ssao_references(tag_t part, int n, const tag_t* tags, int kind, std::vector<TOPO_reference>* out) {
    out->clear();
    if (n < 0 || (n > 0 && !tags)) return false;
    for (int i = 0; i < n; ++i) {
        const TRX::OM::Object* o = tags[i] ? TAG_ask_pointer_of_tag(tags[i]) : nullptr;
        TOPO_reference r;
        if (!o || o->OwningPart() != part || !TOPO_ask_reference(tags[i], &r) || r.kind != kind) return false;
        out->push_back(r);
    }
    return true;
}

bool ssao_curves(int n, const tag_t* tags, std::vector<tag_t>* out) {
    out->clear();
    if (n < 0 || (n > 0 && !tags)) return false;
    for (int i = 0; i < n; ++i) {
        if (!tags[i] || !TAG_ask_pointer_of_tag(tags[i]) || !CURVE_has_kernel_curve(tags[i])) return false;
        out->push_back(tags[i]);
    }
    return true;
}

// The faces the object cuts now.  A stored reference that no longer
// resolves is a failure, never a smaller set of faces.
KN::FaceSet ssao_faces(const TRX::SSAO& s) {
    KN::FaceSet set;
    std::vector<tag_t> bodies, faces;
    if (s.parms.int_c == SSAO_faces_part) {
        for (tag_t b : OM_ask_part_objects_of_class(s.OwningPart(), TRX::SolidBody::ThisClassId())) bodies.push_back(b);
    } else {
        for (const TOPO_reference& r : s.refs) {
            TOPO_outcome o;
            if (TOPO_resolve_reference(s.OwningPart(), r, &o) != 0 || o.tags.empty())
                ERROR_raise("ssao", __LINE__, SSAO_ERR_bad_reference, "a face or body of the object is gone");
            for (tag_t t : o.tags) (r.kind == KN::entity_body ? bodies : faces).push_back(t);
        }
    }
    for (tag_t b : bodies) {
        const TOPO_body& body = TOPO_ask_body(b);
        faces.insert(faces.end(), body.faces.begin(), body.faces.end());
    }
    TOPO_entity e;
    for (tag_t f : faces)
        if (TOPO_ask_face(f, &e)) set.faces.push_back({e.topology, e.index});
    return set;
}

// The profile curves joined in order, or a null curve for none.
KN::Curve ssao_profile(const TRX::SSAO& s) {
    std::vector<KN::Curve> curves;
    for (tag_t t : s.profiles) {
        if (!TAG_ask_pointer_of_tag(t))
            ERROR_raise("ssao", __LINE__, SSAO_ERR_bad_profile, "a profile curve of the object is gone");
        curves.push_back(CURVE_ask_kernel_curve(t));
    }
    if (curves.empty()) return KN::Curve();
    return curves.size() == 1 ? curves[0] : KN::concatenate(curves, 1e-6);
}

// The mode's direction and the point positions are measured from (modes 1
// and 2).
void ssao_axis(const TRX::SSAO& s, double origin[3], double dir[3]) {
    const double* c = s.parms.int_a == SSAO_mode_line ? s.parms.coords_b : s.parms.coords_a;
    std::copy(c, c + 3, origin);
    if (!ssao_unit(c + 3, dir)) ERROR_raise("ssao", __LINE__, SSAO_ERR_bad_spacing, "a direction of no length");
}

// The position limits now: the faces' extent along the direction (modes 1
// and 2), 0 to the profile's length (mode 3); (0, 0) with nothing to cut.
std::array<double, 2> ssao_position_limits(const TRX::SSAO& s) {
    if (s.parms.int_a == SSAO_mode_profile) {
        const KN::Curve c = ssao_profile(s);
        if (c.IsNull()) return {0, 0};
        const KN::Range r = KN::ask_range(c);
        return {0, KN::length(c, r.start, r.end)};
    }
    double origin[3], dir[3], back[3], p[3], across[3], third[3];
    ssao_axis(s, origin, dir);
    for (int i = 0; i < 3; ++i) back[i] = -dir[i];
    // Two directions square to the axis, to settle ties.
    const double pick[3] = {std::fabs(dir[0]) < 0.9 ? 1.0 : 0.0, std::fabs(dir[0]) < 0.9 ? 0.0 : 1.0, 0};
    ssao_cross(dir, pick, across);
    ssao_unit(across, across);
    ssao_cross(dir, across, third);
    const KN::FaceSet faces = ssao_faces(s);
    if (faces.faces.empty()) return {0, 0};
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (const KN::FaceOf& f : faces.faces) {
        KN::Entity e;
        e.topology = f.topology;
        e.kind = KN::entity_face;
        e.index = f.face;
        KN::EntityKind sub;
        int sub_index = 0;
        KN::extreme(e, dir, across, third, p, &sub, &sub_index);
        hi = std::max(hi, ssao_dot(p, dir) - ssao_dot(origin, dir));
        KN::extreme(e, back, across, third, p, &sub, &sub_index);
        lo = std::min(lo, ssao_dot(p, dir) - ssao_dot(origin, dir));
    }
    return {lo, hi};
}

std::array<double, 2> ssao_interval_limits(const std::array<double, 2>& position) {
    const double extent = position[1] - position[0];
    return {extent * SSAO_min_interval_fraction, extent};
}

// Whether the curves of one plane close: every end meets the end of another
// curve (or its own other end).
bool ssao_closed(const std::vector<KN::Curve>& curves) {
    std::vector<std::array<double, 3>> ends;
    double size = 1;
    for (const KN::Curve& c : curves) {
        const KN::Range r = KN::ask_range(c);
        double a[3], b[3];
        KN::evaluate(c, r.start, 0, a);
        KN::evaluate(c, r.end, 0, b);
        ends.push_back({a[0], a[1], a[2]});
        ends.push_back({b[0], b[1], b[2]});
        for (int i = 0; i < 3; ++i) size = std::max({size, std::fabs(a[i]), std::fabs(b[i])});
    }
    if (ends.empty()) return false;
    const double tol = 1e-7 * size;
    std::vector<bool> used(ends.size(), false);
    for (size_t i = 0; i < ends.size(); ++i) {
        if (used[i]) continue;
        bool found = false;
        for (size_t j = i + 1; j < ends.size() && !found; ++j) {
            if (used[j]) continue;
            if (std::hypot(ends[i][0] - ends[j][0], ends[i][1] - ends[j][1], ends[i][2] - ends[j][2]) <= tol) {
                used[i] = used[j] = true;
                found = true;
            }
        }
        if (!found) return false;
    }
    return true;
}

// --- Storage ---------------------------------------------------------------------------------

void ssao_put_bytes(PART_STORE::Writer& out, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) out.PutI32(b);
}
uint8_t ssao_get_byte(PART_STORE::Reader& in) { return static_cast<uint8_t>(in.GetI32()); }

void ssao_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& s = static_cast<const TRX::SSAO&>(o);
    const SSAO_PARM_s& p = s.parms;
    out.PutI32(ssao_payload_version);
    for (double v : p.coords_a) out.PutF64(v);
    for (double v : p.coords_b) out.PutF64(v);
    ssao_put_bytes(out, {p.flag_a, p.flag_b, p.flag_c, p.flag_d, p.flag_e, p.flag_f, p.flag_g, p.flag_h, p.flag_i,
                    p.flag_j, p.flag_k, p.flag_l, p.flag_n, p.flag_o, p.byte_121});
    for (int v : {p.int_a, p.int_b, p.int_c, s.disp_int_b}) out.PutI32(v);
    for (double v : {p.real_a, p.real_b, p.real_c}) out.PutF64(v);
    out.PutI32(static_cast<int32_t>(s.refs.size()));
    for (const TOPO_reference& r : s.refs) TOPO_put_reference(out, r);
    out.PutI32(static_cast<int32_t>(s.profiles.size()));
    for (tag_t t : s.profiles) out.PutRef(t);
    out.PutI32(static_cast<int32_t>(s.sections.size()));
    for (const SSAO_section_s& sec : s.sections) {
        out.PutF64(sec.position);
        out.PutF64(sec.length);
        out.PutBool(sec.closed);
        out.PutI32(static_cast<int32_t>(sec.curves.size()));
        for (const std::string& c : sec.curves) out.PutString(c);
    }
}

int32_t ssao_get_count(PART_STORE::Reader& in) {
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining()) throw std::runtime_error("a bad count");
    return n;
}

std::unique_ptr<TRX::OM::Object> ssao_read(PART_STORE::Reader& in) {
    std::unique_ptr<TRX::SSAO> s(new TRX::SSAO);
    if (in.GetI32() != ssao_payload_version) throw std::runtime_error("a section analysis of an unknown version");
    SSAO_PARM_s& p = s->parms;
    for (double& v : p.coords_a) v = in.GetF64();
    for (double& v : p.coords_b) v = in.GetF64();
    for (uint8_t* b : {&p.flag_a, &p.flag_b, &p.flag_c, &p.flag_d, &p.flag_e, &p.flag_f, &p.flag_g, &p.flag_h,
                       &p.flag_i, &p.flag_j, &p.flag_k, &p.flag_l, &p.flag_n, &p.flag_o, &p.byte_121})
        *b = ssao_get_byte(in);
    for (int* v : {&p.int_a, &p.int_b, &p.int_c, &s->disp_int_b}) *v = in.GetI32();
    for (double* v : {&p.real_a, &p.real_b, &p.real_c}) *v = in.GetF64();
    const int32_t nrefs = ssao_get_count(in);
    for (int i = 0; i < nrefs; ++i) s->refs.push_back(TOPO_get_reference(in));
    const int32_t nprof = ssao_get_count(in);
    for (int i = 0; i < nprof; ++i) s->profile_pids.push_back(in.GetRef());
    const int32_t nsec = ssao_get_count(in);
    for (int i = 0; i < nsec; ++i) {
        SSAO_section_s sec;
        sec.position = in.GetF64();
        sec.length = in.GetF64();
        sec.closed = in.GetBool();
        const int32_t ncur = ssao_get_count(in);
        for (int k = 0; k < ncur; ++k) {
            sec.curves.push_back(in.GetString());
            KN::read_curve(sec.curves.back());  // refused when it is not a curve of this kernel
        }
        s->sections.push_back(std::move(sec));
    }
    return s;
}

void ssao_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& s = static_cast<TRX::SSAO&>(o);
    s.profiles.clear();
    for (uint64_t pid : s.profile_pids) s.profiles.push_back(pids.TagOf(pid));
    s.profile_pids.clear();
}

const bool ssao_registered = [] {
    PART_STORE::RegisterClass("SSAO", ssao_write, ssao_read, ssao_resolve);
    return true;
}();

tag_t* ssao_copy_tags(const std::vector<tag_t>& tags, int* n) {
    *n = static_cast<int>(tags.size());
    if (tags.empty()) return nullptr;
    auto* out = static_cast<tag_t*>(SM_alloc(tags.size() * sizeof(tag_t)));
    std::copy(tags.begin(), tags.end(), out);
    return out;
}

// Whether a block names a valid object, with its references.
bool ssao_valid(tag_t part, const SSAO_PARM_s& p, std::vector<TOPO_reference>* refs, std::vector<tag_t>* profiles) {
    double d[3];
    if (p.int_a < SSAO_mode_parallel || p.int_a > SSAO_mode_profile) return false;
    if (p.int_c < 0 || p.int_c > SSAO_faces_bodies) return false;
    if (!ssao_finite(p.coords_a, 6) || !ssao_finite(p.coords_b, 6) || !std::isfinite(p.real_a) || !std::isfinite(p.real_c))
        return false;
    if (!std::isfinite(p.real_b) || !(p.real_b > 0)) return false;
    if (p.int_a == SSAO_mode_parallel && !ssao_unit(p.coords_a + 3, d)) return false;
    if (p.int_a == SSAO_mode_line && !ssao_unit(p.coords_b + 3, d)) return false;
    refs->clear();
    if (p.int_c == SSAO_faces_list && !ssao_references(part, p.n_tags_a, p.tags_a, KN::entity_face, refs))
        return false;
    if (p.int_c == SSAO_faces_bodies && !ssao_references(part, p.n_tags_a, p.tags_a, KN::entity_body, refs))
        return false;
    return ssao_curves(p.n_tags_b, p.tags_b, profiles);
}

}  // namespace

// --- The method table ------------------------------------------------------------------------

namespace TRX {

bool SSAO::AskDispFlagD() const { return parms.flag_i != 0; }
bool SSAO::AskDispFlagE() const { return parms.flag_j != 0; }
bool SSAO::AskDispFlagB() const { return parms.flag_g != 0; }
bool SSAO::AskDispFlagA() const { return parms.flag_f != 0; }
int SSAO::AskDispIntA() const { return parms.int_b; }

void SSAO::AskPositionLimits(double limits[2]) const {
    const std::array<double, 2> l = ssao_position_limits(*this);
    limits[0] = l[0];
    limits[1] = l[1];
}

void SSAO::AskIntervalLimits(double limits[2]) const {
    const std::array<double, 2> l = ssao_interval_limits(ssao_position_limits(*this));
    limits[0] = l[0];
    limits[1] = l[1];
}

void SSAO::SetPlane(tag_t plane) {
    ssao_count("set plane");
    double data[6];
    KN::Frame f;
    if (PLANE_is_plane(plane)) {
        ES_ask_plane_data(plane, data);
    } else if (plane && RM_ask_entity_type(plane) == DATUM_plane_type && DATUM_ask_plane_frame(plane, &f)) {
        std::copy(f.origin, f.origin + 3, data);
        std::copy(f.z, f.z + 3, data + 3);
    } else {
        ERROR_raise("ssao", __LINE__, SSAO_ERR_bad_reference, "the object is no plane or datum plane");
    }
    OM_note_modify(this);
    std::copy(data, data + 6, parms.coords_a);
    parms.flag_a = 1;
}

void SSAO::SetLine(tag_t line) {
    ssao_count("set line");
    double data[6];
    const TRX::OM::Object* o = line ? TAG_ask_pointer_of_tag(line) : nullptr;
    if (o && RM_ask_entity_type(line) == DATUM_axis_type && DATUM_ask_axis(line, data, data + 3)) {
    } else if (o && RM_ask_entity_type(line) == CURVE_line_type) {
        double ends[6];
        ES_ask_coordinates_of_line(line, ends);
        std::copy(ends, ends + 3, data);
        for (int i = 0; i < 3; ++i) data[3 + i] = ends[3 + i] - ends[i];
    } else {
        ERROR_raise("ssao", __LINE__, SSAO_ERR_bad_reference, "the object is no line or datum axis");
    }
    OM_note_modify(this);
    std::copy(data, data + 6, parms.coords_b);
    parms.flag_b = 1;
}

bool SSAO::SetProfileCurves(int n, const tag_t* curves) {
    ssao_count("set profile curves");
    std::vector<tag_t> tags;
    if (!ssao_curves(n, curves, &tags)) return false;
    OM_note_modify(this);
    profiles = tags;
    return true;
}

void SSAO::SetFaces(int n, const tag_t* tags) {
    ssao_count("set faces");
    std::vector<TOPO_reference> r;
    int source = SSAO_faces_part;
    if (n > 0 && ssao_references(OwningPart(), n, tags, KN::entity_face, &r))
        source = SSAO_faces_list;
    else if (n > 0 && ssao_references(OwningPart(), n, tags, KN::entity_body, &r))
        source = SSAO_faces_bodies;
    else if (n != 0)
        ERROR_raise("ssao", __LINE__, SSAO_ERR_bad_reference, "not all faces or all bodies of the object's part");
    OM_note_modify(this);
    refs = r;
    parms.int_c = source;
    parms.flag_c = source == SSAO_faces_list ? 1 : 0;
}

void SSAO::SetMode(int mode, int* error) {
    ssao_count("set mode");
    *error = mode < SSAO_mode_parallel || mode > SSAO_mode_profile ? 1 : 0;
    if (*error) return;
    OM_note_modify(this);
    parms.int_a = mode;
}

#define SSAO_SETTER(Method, field, Type, label) \
    void SSAO::Method(Type value) {             \
        ssao_count(label);                           \
        OM_note_modify(this);                   \
        field = value;                          \
    }
SSAO_SETTER(SetDispFlagC, parms.flag_h, unsigned, "set disp_flag_c")
SSAO_SETTER(SetDispFlagG, parms.flag_l, unsigned, "set disp_flag_g")
SSAO_SETTER(SetDispFlagD, parms.flag_i, unsigned, "set disp_flag_d")
SSAO_SETTER(SetDispFlagE, parms.flag_j, unsigned, "set disp_flag_e")
SSAO_SETTER(SetDispFlagB, parms.flag_g, unsigned, "set disp_flag_b")
SSAO_SETTER(SetDispFlagA, parms.flag_f, unsigned, "set disp_flag_a")
SSAO_SETTER(SetDispIntA, parms.int_b, int, "set disp_int_a")
SSAO_SETTER(SetDispIntB, disp_int_b, int, "set disp_int_b")
SSAO_SETTER(SetDispFlagF, parms.flag_k, unsigned, "set disp_flag_f")
#undef SSAO_SETTER

void SSAO::SetDispReal(double value) {
    ssao_count("set disp_real");
    if (!std::isfinite(value)) ERROR_raise("ssao", __LINE__, SSAO_ERR_bad_spacing, "a width factor not finite");
    OM_note_modify(this);
    parms.real_c = value;
}

void SSAO::SetPosition(double position) {
    ssao_count("set position");
    if (!std::isfinite(position)) ERROR_raise("ssao", __LINE__, SSAO_ERR_bad_spacing, "a position not finite");
    OM_note_modify(this);
    parms.real_a = position;
    parms.flag_e = 1;
}

void SSAO::SetInterval(double interval) {
    ssao_count("set interval");
    if (!std::isfinite(interval) || !(interval > 0))
        ERROR_raise("ssao", __LINE__, SSAO_ERR_bad_spacing, "an interval not above 0");
    OM_note_modify(this);
    parms.real_b = interval;
    parms.flag_d = 1;
}

void SSAO::AskParameters(SSAO_PARM_s* block) const {
    *block = parms;
    block->made_by_interface = 0;
    block->flag_m = sections.empty() ? 0 : 1;
    std::vector<tag_t> tags;
    for (const TOPO_reference& r : refs) {
        TOPO_outcome o;
        if (TOPO_resolve_reference(OwningPart(), r, &o) != 0 || o.tags.empty())
            ERROR_raise("ssao", __LINE__, SSAO_ERR_bad_reference, "a face or body of the object is gone");
        tags.insert(tags.end(), o.tags.begin(), o.tags.end());
    }
    block->tags_a = ssao_copy_tags(tags, &block->n_tags_a);
    block->tags_b = ssao_copy_tags(profiles, &block->n_tags_b);
}

void SSAO::CreateSections(int* n_sections, ZY_SSAO_section_t** summaries) {
    *n_sections = 0;
    *summaries = nullptr;
    const std::array<double, 2> limits = ssao_position_limits(*this);
    const std::array<double, 2> gaps = ssao_interval_limits(limits);
    const double interval = parms.real_b, position = parms.real_a;
    if (!std::isfinite(interval) || !(interval > 0) || interval < gaps[0])
        ERROR_raise("ssao", __LINE__, SSAO_ERR_bad_spacing, "the interval is below the object's interval limits");
    // The planes: position + k * interval within the limits.
    std::vector<double> at;
    const double slack = 1e-9 * std::max({1.0, std::fabs(limits[0]), std::fabs(limits[1])});
    if (limits[1] > limits[0]) {
        const double k0 = std::ceil((limits[0] - slack - position) / interval);
        for (double k = k0;; k += 1) {
            const double a = position + k * interval;
            if (a > limits[1] + slack) break;
            at.push_back(a);
        }
    }
    std::vector<KN::Frame> planes;
    if (parms.int_a == SSAO_mode_profile) {
        const KN::Curve c = ssao_profile(*this);
        const KN::Range r = KN::ask_range(c);
        for (double a : at) {
            double d[6];
            KN::evaluate(c, KN::parameter_at_length(c, r.start, a), 1, d);
            KN::Frame f{{d[0], d[1], d[2]}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
            if (!ssao_unit(d + 3, f.z)) ERROR_raise("ssao", __LINE__, SSAO_ERR_bad_profile, "a profile without tangent");
            planes.push_back(f);
        }
    } else {
        double origin[3], dir[3];
        ssao_axis(*this, origin, dir);
        for (double a : at)
            planes.push_back(KN::Frame{{origin[0] + a * dir[0], origin[1] + a * dir[1], origin[2] + a * dir[2]},
                                       {0, 0, 0},
                                       {0, 0, 0},
                                       {dir[0], dir[1], dir[2]}});
    }
    const KN::FaceSet faces = ssao_faces(*this);
    std::vector<std::vector<KN::Curve>> cut(planes.size());
    if (!faces.faces.empty() && !planes.empty())
        for (KN::SectionPiece& p : KN::section_curves({faces}, planes)) cut[p.plane].push_back(std::move(p.curve));
    std::vector<SSAO_section_s> made;
    for (size_t i = 0; i < planes.size(); ++i) {
        if (cut[i].empty()) continue;
        SSAO_section_s s;
        s.position = at[i];
        for (const KN::Curve& c : cut[i]) {
            const KN::Range r = KN::ask_range(c);
            s.length += KN::length(c, r.start, r.end);
            s.curves.push_back(KN::write_curve(c));
        }
        s.closed = ssao_closed(cut[i]);
        made.push_back(std::move(s));
    }
    if (!made.empty()) {
        *summaries = static_cast<ZY_SSAO_section_t*>(SM_alloc(made.size() * sizeof(ZY_SSAO_section_t)));
        for (size_t i = 0; i < made.size(); ++i)
            (*summaries)[i] = ZY_SSAO_section_t{made[i].position, made[i].length,
                                                static_cast<int>(made[i].curves.size()), made[i].closed ? 1 : 0};
    }
    *n_sections = static_cast<int>(made.size());
    OM_note_modify(this);
    sections = std::move(made);
}

}  // namespace TRX

// --- The class's services ----------------------------------------------------------------------

void SSAO_init_parm_struct(SSAO_PARM_s* p) {
    std::memset(p, 0, sizeof *p);
    const double plane[6] = {0, 0, 0, 0, 0, 1};
    std::copy(plane, plane + 6, p->coords_a);
    std::copy(plane, plane + 6, p->coords_b);
    p->flag_a = 1;
    p->int_a = SSAO_mode_parallel;
    p->int_c = SSAO_faces_part;
    p->real_a = 0;
    p->real_b = 10;
    p->real_c = 1;
    p->flag_f = 1;
    p->flag_j = 1;
    p->int_b = 186;  // the display's red
}

TRX::SSAO* SSAO_create(const SSAO_PARM_s& p) {
    const tag_t part = CONTEXT_ask_work_part();
    std::vector<TOPO_reference> refs;
    std::vector<tag_t> profiles;
    if (!part || !ssao_valid(part, p, &refs, &profiles)) return nullptr;
    auto* s = OM_create<TRX::SSAO>(part);
    s->parms = p;
    s->parms.tags_a = s->parms.tags_b = nullptr;
    s->parms.n_tags_a = s->parms.n_tags_b = 0;
    s->parms.made_by_interface = 0;
    s->parms.flag_m = 0;
    s->parms.flag_c = p.int_c == SSAO_faces_list ? 1 : 0;
    s->refs = refs;
    s->profiles = profiles;
    return s;
}

bool SSAO_is_ssao(tag_t tag) { return tag && OM_cast<TRX::SSAO>(TAG_ask_pointer_of_tag(tag)) != nullptr; }

int SSAO_ask_setter_calls(const char* setter) {
    auto it = ssao_setter_calls().find(setter);
    return it == ssao_setter_calls().end() ? 0 : it->second;
}
