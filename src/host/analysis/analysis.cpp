// Section analysis objects (analysis.h): the stored class, its record, its
// planes and its sections with their curvature.
#include "host/analysis/analysis.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "host/curve/curve.h"
#include "host/display/display.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/plane_object.h"
#include "host/group/group.h"
#include "host/kernel/curves.h"
#include "host/kernel/measure.h"
#include "host/kernel/section.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"

namespace {

constexpr int msao_payload_version = 1;
constexpr int kMaxSectionsPerSet = 10000;

void msao_put_bytes(PART_STORE::Writer& out, const uint8_t* b, int n) {
    for (int i = 0; i < n; ++i) out.PutI32(b[i]);
}
void msao_get_bytes(PART_STORE::Reader& in, uint8_t* b, int n) {
    for (int i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(in.GetI32());
}

void msao_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& m = static_cast<const TRX::MSAO&>(o);
    const MSAO_PARM_s& p = m.parms;
    out.PutI32(msao_payload_version);
    out.PutI32(p.int_1);
    for (double v : p.doubles_1) out.PutF64(v);
    msao_put_bytes(out, p.bytes_1, 5);
    out.PutF64(p.double_1);
    out.PutI32(p.int_2);
    for (double v : p.doubles_2) out.PutF64(v);
    for (int64_t v : p.unconverted_1) out.PutI64(v);
    for (double v : p.doubles_3) out.PutF64(v);
    for (int v : p.unconverted_2) out.PutI32(v);
    msao_put_bytes(out, p.bytes_2, 3);
    msao_put_bytes(out, p.bytes_3, 3);
    msao_put_bytes(out, p.bytes_4, 4);
    msao_put_bytes(out, p.bytes_5, 2);
    for (double v : p.doubles_4) out.PutF64(v);
    out.PutI32(static_cast<int32_t>(m.refs.size()));
    for (const TOPO_reference& r : m.refs) TOPO_put_reference(out, r);
    out.PutI32(static_cast<int32_t>(m.profiles.size()));
    for (tag_t t : m.profiles) out.PutRef(t);
    out.PutRef(m.plane);
    out.PutRef(m.anchor);
    out.PutI32(m.anchor_attachment);
    out.PutF64(m.density);
    for (int i = 0; i < 3; ++i) {
        out.PutI32(m.num_sections[i]);
        out.PutRef(m.vertices[i]);
        for (double v : m.vertex_coords[i]) out.PutF64(v);
    }
}

std::unique_ptr<TRX::OM::Object> msao_read(PART_STORE::Reader& in) {
    std::unique_ptr<TRX::MSAO> m(new TRX::MSAO);
    if (in.GetI32() != msao_payload_version) throw std::runtime_error("a section analysis of an unknown version");
    MSAO_PARM_s& p = m->parms;
    p.int_1 = in.GetI32();
    for (double& v : p.doubles_1) v = in.GetF64();
    msao_get_bytes(in, p.bytes_1, 5);
    p.double_1 = in.GetF64();
    p.int_2 = in.GetI32();
    for (double& v : p.doubles_2) v = in.GetF64();
    for (int64_t& v : p.unconverted_1) v = in.GetI64();
    for (double& v : p.doubles_3) v = in.GetF64();
    for (int& v : p.unconverted_2) v = in.GetI32();
    msao_get_bytes(in, p.bytes_2, 3);
    msao_get_bytes(in, p.bytes_3, 3);
    msao_get_bytes(in, p.bytes_4, 4);
    msao_get_bytes(in, p.bytes_5, 2);
    for (double& v : p.doubles_4) v = in.GetF64();
    const int nrefs = in.GetI32();
    if (nrefs < 0 || static_cast<size_t>(nrefs) > in.Remaining()) throw std::runtime_error("a bad reference count");
    for (int i = 0; i < nrefs; ++i) m->refs.push_back(TOPO_get_reference(in));
    const int nprof = in.GetI32();
    if (nprof < 0 || static_cast<size_t>(nprof) > in.Remaining()) throw std::runtime_error("a bad profile count");
    for (int i = 0; i < nprof; ++i) m->profile_pids.push_back(in.GetRef());
    m->plane_pid = in.GetRef();
    m->anchor_pid = in.GetRef();
    m->anchor_attachment = in.GetI32();
    m->density = in.GetF64();
    for (int i = 0; i < 3; ++i) {
        m->num_sections[i] = in.GetI32();
        m->vertex_pids[i] = in.GetRef();
        for (double& v : m->vertex_coords[i]) v = in.GetF64();
    }
    return m;
}

void msao_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& m = static_cast<TRX::MSAO&>(o);
    m.profiles.clear();
    for (uint64_t pid : m.profile_pids) m.profiles.push_back(pids.TagOf(pid));
    m.profile_pids.clear();
    m.plane = pids.TagOf(m.plane_pid);
    m.anchor = pids.TagOf(m.anchor_pid);
    for (int i = 0; i < 3; ++i) m.vertices[i] = pids.TagOf(m.vertex_pids[i]);
}

const bool msao_registered = [] {
    PART_STORE::RegisterClass("MSAO", msao_write, msao_read, msao_resolve);
    return true;
}();

int* msao_copy_ints(const int* from, int n) {
    if (n < 1 || !from) return nullptr;
    auto* out = static_cast<int*>(SM_alloc(sizeof(int) * static_cast<size_t>(n)));
    std::copy(from, from + n, out);
    return out;
}

// The references of tags: each a face or body of `part`.
bool msao_references(tag_t part, const std::vector<tag_t>& tags, std::vector<TOPO_reference>* out) {
    out->clear();
    for (tag_t t : tags) {
        const TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
        TOPO_reference r;
        if (!o || o->OwningPart() != part || !TOPO_ask_reference(t, &r) || r.kind == KN::entity_edge) return false;
        out->push_back(r);
    }
    return true;
}

void msao_unit(double v[3]) {
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (n > 0)
        for (int i = 0; i < 3; ++i) v[i] /= n;
}

void msao_cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// The grid's frame: the plane object's or datum plane's when one is set,
// else the record's; X made square to the normal.
void msao_frame(const TRX::MSAO& m, double origin[3], double normal[3], double x[3]) {
    std::copy(m.parms.doubles_1, m.parms.doubles_1 + 3, origin);
    std::copy(m.parms.doubles_1 + 3, m.parms.doubles_1 + 6, normal);
    std::copy(m.parms.doubles_1 + 6, m.parms.doubles_1 + 9, x);
    KN::Frame f;
    if (m.plane && TAG_ask_pointer_of_tag(m.plane)) {
        if (const auto* p = OM_cast<TRX::PlaneObject>(TAG_ask_pointer_of_tag(m.plane))) {
            std::copy(p->origin, p->origin + 3, origin);
            std::copy(p->normal, p->normal + 3, normal);
        } else if (RM_ask_entity_type(m.plane) == DATUM_plane_type && DATUM_ask_plane_frame(m.plane, &f)) {
            std::copy(f.origin, f.origin + 3, origin);
            std::copy(f.z, f.z + 3, normal);
            std::copy(f.x, f.x + 3, x);
        }
    }
    msao_unit(normal);
    const double along = x[0] * normal[0] + x[1] * normal[1] + x[2] * normal[2];
    for (int i = 0; i < 3; ++i) x[i] -= along * normal[i];
    if (std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]) < 1e-9) {
        const double pick[3] = {std::fabs(normal[0]) < 0.9 ? 1.0 : 0.0, std::fabs(normal[0]) < 0.9 ? 0.0 : 1.0, 0};
        msao_cross(normal, pick, x);
    }
    msao_unit(x);
}

// Set i's parallel planes along `dir` from `origin`.
void msao_parallel(const TRX::MSAO& m, int i, const double origin[3], const double dir[3],
                   std::vector<std::array<double, 6>>* out) {
    const MSAO_PARM_s& p = m.parms;
    const int n = std::clamp(m.num_sections[i], 0, kMaxSectionsPerSet);
    const bool bounded = p.bytes_2[i] != 0;
    const double lower = bounded ? p.doubles_2[6] : 0.0, upper = p.doubles_2[7];
    const double step = p.bytes_3[i] ? p.doubles_3[i] : bounded && n > 1 ? (upper - lower) / (n - 1) : 1.0;
    for (int k = 0; k < n; ++k) {
        const double at = lower + k * step;
        out->push_back({origin[0] + at * dir[0], origin[1] + at * dir[1], origin[2] + at * dir[2], dir[0], dir[1],
                        dir[2]});
    }
}

// The faces of the references now.
KN::FaceSet msao_faces(const TRX::MSAO& m) {
    KN::FaceSet set;
    TOPO_entity e;
    for (tag_t t : MSAO_ask_refs(m)) {
        std::vector<tag_t> faces;
        if (OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t)))
            faces = TOPO_ask_body(t).faces;
        else
            faces = {t};
        for (tag_t f : faces)
            if (TOPO_ask_face(f, &e)) set.faces.push_back({e.topology, e.index});
    }
    return set;
}

// The sections now, one curve each, with the normal of its plane.
std::vector<std::pair<KN::Curve, std::array<double, 3>>> msao_sections(const TRX::MSAO& m) {
    const std::vector<std::array<double, 6>> planes = MSAO_ask_planes(m);
    const KN::FaceSet faces = msao_faces(m);
    std::vector<std::pair<KN::Curve, std::array<double, 3>>> out;
    if (faces.faces.empty() || planes.empty()) return out;
    std::vector<KN::Frame> frames;
    for (const auto& p : planes)
        frames.push_back(KN::Frame{{p[0], p[1], p[2]}, {0, 0, 0}, {0, 0, 0}, {p[3], p[4], p[5]}});
    for (const KN::SectionPiece& s : KN::section_curves({faces}, frames))
        out.push_back({s.curve, {planes[s.plane][3], planes[s.plane][4], planes[s.plane][5]}});
    return out;
}

// The state the result depends on: the record and the referenced bodies'
// geometry.
std::string msao_key(const TRX::MSAO& m) {
    PART_STORE::Writer w(0);
    msao_write(m, w);
    for (tag_t t : MSAO_ask_refs(m)) {
        const tag_t body = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t)) ? t : TOPO_ask_body_of(t);
        const auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
        w.PutI64(b ? static_cast<int64_t>(b->shape.Id()) : 0);
    }
    return w.Bytes();
}

MSAO_result msao_compute(const std::vector<std::pair<KN::Curve, std::array<double, 3>>>& sections) {
    MSAO_result r;
    r.sections = static_cast<int>(sections.size());
    constexpr int kSamples = 64;
    for (const auto& [c, n] : sections) {
        const KN::Range range = KN::ask_range(c);
        r.length += KN::length(c, range.start, range.end);
        std::vector<double> signed_k;
        for (int k = 0; k <= kSamples; ++k) {
            const double t = range.start + (range.end - range.start) * k / kSamples;
            const KN::CurveProps p = KN::curve_props(c, t);
            const double side = p.binormal[0] * n[0] + p.binormal[1] * n[1] + p.binormal[2] * n[2];
            signed_k.push_back(p.curvature < 1e-12 ? 0.0 : side < 0 ? -p.curvature : p.curvature);
            r.max_curvature = std::max(r.max_curvature, p.curvature);
        }
        for (size_t k = 1; k + 1 < signed_k.size(); ++k) {
            const double a = std::fabs(signed_k[k - 1]), b = std::fabs(signed_k[k]), c2 = std::fabs(signed_k[k + 1]);
            if (b > a + 1e-12 && b > c2 + 1e-12) ++r.peaks;
        }
        for (size_t k = 1; k < signed_k.size(); ++k)
            if (signed_k[k - 1] * signed_k[k] < 0) ++r.inflections;
    }
    r.min_radius = r.max_curvature > 0 ? 1.0 / r.max_curvature : 0.0;
    return r;
}

}  // namespace

void MSAO_init_parm_struct(MSAO_PARM_s* p) { *p = MSAO_PARM_s(); }

void MSAO_free_inside_parm_struct(MSAO_PARM_s* p) {
    if (p->array_1) SM_free(p->array_1);
    if (p->list_1) SM_free(p->list_1);
    p->array_1 = p->list_1 = nullptr;
    p->array_1_count = p->list_1_count = 0;
}

TRX::MSAO* MSAO_create_from_struct(const MSAO_PARM_s& p) {
    const tag_t part = CONTEXT_ask_work_part();
    std::vector<tag_t> tags;
    for (int i = 0; i < p.array_1_count && p.array_1; ++i) tags.push_back(static_cast<tag_t>(p.array_1[i]));
    std::vector<TOPO_reference> refs;
    if (!msao_references(part, tags, &refs)) return nullptr;
    auto* m = OM_create<TRX::MSAO>(part);
    m->parms = p;
    m->parms.array_1 = m->parms.list_1 = nullptr;
    m->parms.array_1_count = m->parms.list_1_count = 0;
    m->refs = refs;
    for (int i = 0; i < p.list_1_count && p.list_1; ++i) m->profiles.push_back(static_cast<tag_t>(p.list_1[i]));
    m->density = p.int_2;
    return m;
}

void MSAO_ask_parms(const TRX::MSAO& m, MSAO_PARM_s* p) {
    *p = m.parms;
    p->int_2 = static_cast<int>(m.density);
    std::vector<int> refs;
    for (tag_t t : MSAO_ask_refs(m)) refs.push_back(static_cast<int>(t));
    p->array_1 = msao_copy_ints(refs.data(), static_cast<int>(refs.size()));
    p->array_1_count = static_cast<int>(refs.size());
    std::vector<int> profiles(m.profiles.begin(), m.profiles.end());
    p->list_1 = msao_copy_ints(profiles.data(), static_cast<int>(profiles.size()));
    p->list_1_count = static_cast<int>(profiles.size());
}

TRX::MSAO* MSAO_of_tag(tag_t tag) { return tag ? OM_cast<TRX::MSAO>(TAG_ask_pointer_of_tag(tag)) : nullptr; }

std::vector<tag_t> MSAO_ask_refs(const TRX::MSAO& m) {
    std::vector<tag_t> out;
    for (const TOPO_reference& r : m.refs) {
        TOPO_outcome o;
        if (TOPO_resolve_reference(m.OwningPart(), r, &o) != 0) continue;
        out.insert(out.end(), o.tags.begin(), o.tags.end());
    }
    return out;
}

void MSAO_set_refs(TRX::MSAO* m, const std::vector<tag_t>& refs) {
    std::vector<TOPO_reference> r;
    if (!msao_references(m->OwningPart(), refs, &r))
        ERROR_raise("analysis", __LINE__, MSAO_ERR_bad_reference, "a reference is no face or body of the part");
    OM_note_modify(m);
    m->refs = r;
}

std::vector<std::array<double, 6>> MSAO_ask_planes(const TRX::MSAO& m) {
    double o[3], n[3], x[3], y[3];
    msao_frame(m, o, n, x);
    msao_cross(n, x, y);
    std::vector<std::array<double, 6>> out;
    switch (m.parms.int_1) {
    case 0:
        msao_parallel(m, 0, o, n, &out);
        break;
    case 1: {
        const int count = std::clamp(m.num_sections[0], 0, kMaxSectionsPerSet);
        for (int k = 0; k < count; ++k) {
            const double a = k * m.parms.doubles_2[3] * M_PI / 180.0;
            // The plane holds the normal and r = cos a x + sin a y; its own
            // normal is n x r = cos a y - sin a x.
            out.push_back({o[0], o[1], o[2], std::cos(a) * y[0] - std::sin(a) * x[0],
                           std::cos(a) * y[1] - std::sin(a) * x[1], std::cos(a) * y[2] - std::sin(a) * x[2]});
        }
        break;
    }
    case 2:
        msao_parallel(m, 0, o, x, &out);
        break;
    case 3:
        msao_parallel(m, 0, o, x, &out);
        msao_parallel(m, 1, o, y, &out);
        msao_parallel(m, 2, o, n, &out);
        break;
    default:
        break;
    }
    return out;
}

MSAO_result MSAO_create_sections(TRX::MSAO* m, bool make, bool group, std::vector<tag_t>* curves, tag_t* made_group) {
    const auto sections = msao_sections(*m);
    m->result = msao_compute(sections);
    m->result_key = msao_key(*m);
    curves->clear();
    *made_group = 0;
    if (make) {
        for (const auto& s : sections) {
            const tag_t c = CURVE_create_of_geometry(s.first);
            curves->push_back(c);
        }
        if (group && !curves->empty())
            *made_group = GROUP_create_with_property(static_cast<int>(curves->size()), curves->data(), false);
    }
    return m->result;
}

MSAO_result MSAO_ask_result(TRX::MSAO* m) {
    const std::string key = msao_key(*m);
    if (key != m->result_key) {
        m->result = msao_compute(msao_sections(*m));
        m->result_key = key;
    }
    return m->result;
}

// --- Reflection-line and surface-continuity objects ---------------------------

namespace {

constexpr int face_payload_version = 1;

bool analysis_faces(tag_t part, int n, const tag_t* tags, std::vector<TOPO_reference>* out) {
    out->clear();
    if (n < 0 || (n > 0 && !tags)) return false;
    for (int i = 0; i < n; ++i) {
        const TRX::OM::Object* o = tags[i] ? TAG_ask_pointer_of_tag(tags[i]) : nullptr;
        TOPO_reference r;
        if (!o || o->OwningPart() != part || !TOPO_ask_reference(tags[i], &r) || r.kind != KN::entity_face) return false;
        out->push_back(r);
    }
    return true;
}

tag_t* analysis_tags_of(tag_t part, const std::vector<TOPO_reference>& refs, int* n) {
    std::vector<tag_t> tags;
    for (const TOPO_reference& r : refs) {
        TOPO_outcome o;
        if (TOPO_resolve_reference(part, r, &o) == 0) tags.insert(tags.end(), o.tags.begin(), o.tags.end());
    }
    *n = static_cast<int>(tags.size());
    if (tags.empty()) return nullptr;
    auto* out = static_cast<tag_t*>(SM_alloc(tags.size() * sizeof(tag_t)));
    std::copy(tags.begin(), tags.end(), out);
    return out;
}

bool hpao_valid(const HPAO_PARM_s& p, double unit[3]) {
    const double n = std::sqrt(p.light[0] * p.light[0] + p.light[1] * p.light[1] + p.light[2] * p.light[2]);
    if (!std::isfinite(n) || !(n > 1e-10) || p.num_lines < 1 || p.num_lines > 1000 || !std::isfinite(p.spacing) ||
        !(p.spacing > 0))
        return false;
    for (int i = 0; i < 3; ++i) unit[i] = p.light[i] / n;
    return true;
}

bool scao_valid(const SCAO_PARM_s& p) {
    for (double v : {p.distance_tolerance, p.angle_tolerance, p.curvature_tolerance, p.scale, p.reserved})
        if (!std::isfinite(v)) return false;
    return p.distance_tolerance > 0 && p.angle_tolerance > 0 && p.curvature_tolerance > 0 && p.continuity >= 0 &&
           p.continuity <= 2;
}

void put_refs(PART_STORE::Writer& out, const std::vector<TOPO_reference>& refs) {
    out.PutI32(static_cast<int32_t>(refs.size()));
    for (const TOPO_reference& r : refs) TOPO_put_reference(out, r);
}
std::vector<TOPO_reference> get_refs(PART_STORE::Reader& in) {
    const int n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining()) throw std::runtime_error("a bad face count");
    std::vector<TOPO_reference> out;
    for (int i = 0; i < n; ++i) out.push_back(TOPO_get_reference(in));
    return out;
}

void hpao_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& h = static_cast<const TRX::HPAO&>(o);
    out.PutI32(face_payload_version);
    for (double v : h.parms.light) out.PutF64(v);
    out.PutI32(h.parms.num_lines);
    out.PutF64(h.parms.spacing);
    out.PutBool(h.parms.show_lines != 0);
    put_refs(out, h.faces);
}
std::unique_ptr<TRX::OM::Object> hpao_read(PART_STORE::Reader& in) {
    std::unique_ptr<TRX::HPAO> h(new TRX::HPAO);
    if (in.GetI32() != face_payload_version) throw std::runtime_error("a reflection analysis of an unknown version");
    for (double& v : h->parms.light) v = in.GetF64();
    h->parms.num_lines = in.GetI32();
    h->parms.spacing = in.GetF64();
    h->parms.show_lines = in.GetBool() ? 1 : 0;
    h->faces = get_refs(in);
    return h;
}
void scao_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& s = static_cast<const TRX::SCAO&>(o);
    out.PutI32(face_payload_version);
    for (double v : {s.parms.distance_tolerance, s.parms.angle_tolerance, s.parms.curvature_tolerance, s.parms.scale,
                     s.parms.reserved})
        out.PutF64(v);
    out.PutI32(s.parms.continuity);
    put_refs(out, s.faces[0]);
    put_refs(out, s.faces[1]);
}
std::unique_ptr<TRX::OM::Object> scao_read(PART_STORE::Reader& in) {
    std::unique_ptr<TRX::SCAO> s(new TRX::SCAO);
    if (in.GetI32() != face_payload_version) throw std::runtime_error("a continuity analysis of an unknown version");
    for (double* v : {&s->parms.distance_tolerance, &s->parms.angle_tolerance, &s->parms.curvature_tolerance,
                      &s->parms.scale, &s->parms.reserved})
        *v = in.GetF64();
    s->parms.continuity = in.GetI32();
    s->faces[0] = get_refs(in);
    s->faces[1] = get_refs(in);
    return s;
}

const bool face_analyses_registered = [] {
    PART_STORE::RegisterClass("HPAO", hpao_write, hpao_read);
    PART_STORE::RegisterClass("SCAO", scao_write, scao_read);
    return true;
}();

}  // namespace

void HPAO_init_parm_struct(HPAO_PARM_s* p) { *p = HPAO_PARM_s(); }
void HPAO_free_inside_parm_struct(HPAO_PARM_s* p) {
    if (p->faces) SM_free(p->faces);
    p->faces = nullptr;
    p->num_faces = 0;
}
TRX::HPAO* HPAO_from_struct(const HPAO_PARM_s& p) {
    const tag_t part = CONTEXT_ask_work_part();
    std::vector<TOPO_reference> faces;
    double unit[3];
    if (!hpao_valid(p, unit) || !analysis_faces(part, p.num_faces, p.faces, &faces)) return nullptr;
    auto* h = OM_create<TRX::HPAO>(part);
    h->parms = p;
    std::copy(unit, unit + 3, h->parms.light);
    h->parms.faces = nullptr;
    h->faces = faces;
    return h;
}
void HPAO_ask_parms(const TRX::HPAO& h, HPAO_PARM_s* p) {
    *p = h.parms;
    p->faces = analysis_tags_of(h.OwningPart(), h.faces, &p->num_faces);
}
bool HPAO_edit(TRX::HPAO* h, const HPAO_PARM_s& p) {
    std::vector<TOPO_reference> faces;
    double unit[3];
    if (!hpao_valid(p, unit) || !analysis_faces(h->OwningPart(), p.num_faces, p.faces, &faces)) return false;
    OM_note_modify(h);
    h->parms = p;
    std::copy(unit, unit + 3, h->parms.light);
    h->parms.faces = nullptr;
    h->faces = faces;
    return true;
}
void SCAO_init_parm_struct(SCAO_PARM_s* p) { *p = SCAO_PARM_s(); }
void SCAO_free_inside_parm_struct(SCAO_PARM_s* p) {
    if (p->faces_1) SM_free(p->faces_1);
    if (p->faces_2) SM_free(p->faces_2);
    p->faces_1 = p->faces_2 = nullptr;
    p->count_1 = p->count_2 = 0;
}
TRX::SCAO* SCAO_from_struct(const SCAO_PARM_s& p) {
    const tag_t part = CONTEXT_ask_work_part();
    std::vector<TOPO_reference> a, b;
    if (!scao_valid(p) || !analysis_faces(part, p.count_1, p.faces_1, &a) ||
        !analysis_faces(part, p.count_2, p.faces_2, &b))
        return nullptr;
    auto* s = OM_create<TRX::SCAO>(part);
    s->parms = p;
    s->parms.faces_1 = s->parms.faces_2 = nullptr;
    s->faces[0] = a;
    s->faces[1] = b;
    return s;
}
void SCAO_ask_parms(const TRX::SCAO& s, SCAO_PARM_s* p) {
    *p = s.parms;
    p->faces_1 = analysis_tags_of(s.OwningPart(), s.faces[0], &p->count_1);
    p->faces_2 = analysis_tags_of(s.OwningPart(), s.faces[1], &p->count_2);
}
bool SCAO_edit(TRX::SCAO* s, const SCAO_PARM_s& p) {
    std::vector<TOPO_reference> a, b;
    if (!scao_valid(p) || !analysis_faces(s->OwningPart(), p.count_1, p.faces_1, &a) ||
        !analysis_faces(s->OwningPart(), p.count_2, p.faces_2, &b))
        return false;
    OM_note_modify(s);
    s->parms = p;
    s->parms.faces_1 = s->parms.faces_2 = nullptr;
    s->faces[0] = a;
    s->faces[1] = b;
    return true;
}
