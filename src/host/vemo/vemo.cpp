// The linking service: linked features and their transforms (vemo.h).
#include "host/vemo/vemo.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

#include "host/assy/assy.h"
#include "host/attr/attr.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/kernel/curves.h"
#include "host/kernel/storage.h"
#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_body_readers.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/topology.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/sketch/sketch.h"
#include "host/sm/sm.h"
#include "host/topo/region.h"
#include "host/topo/topo.h"
#include "host/undo/under_mark.h"
#include "host/vemo/vemo_internal.h"

using TRX::SolidBody;
using TRX::VemoXform;

namespace {

constexpr int kVemoLinkVersion = 2;  // 2: the curves of a sketch link
constexpr const char* kVemoBuiltKey = "vemo_built";
constexpr const char* kVemoAttrsKey = "vemo_attrs";

struct VemoState {
    tag_t creating_source = 0;
    tag_t creating_target = 0;
    std::vector<std::string> calls;
    // Look-ups the update repeats for every link, each checked on use.
    std::map<std::pair<tag_t, uint64_t>, tag_t> object_of_pid;
    std::map<std::string, tag_t> part_of_file;
};
VemoState& vemo_state() {
    static auto& s = *new VemoState;
    return s;
}
void vemo_reset() { vemo_state() = VemoState(); }
const HOST_reset_registration vemo_registration{{"linking service", HOST_RESET_service, nullptr, vemo_reset}};

struct VemoLinkData : TRX::FeatureData {
    VEMO_link_s link;
};

const char* vemo_type_of(int kind) {
    switch (kind) {
        case VEMO_kind_body: return "LINKED_BODY";
        case VEMO_kind_face: return "LINKED_FACE";
        case VEMO_kind_region: return "LINKED_REGION";
        case VEMO_kind_mirror: return "LINKED_MIRROR";
        case VEMO_kind_datum: return "LINKED_DATUM";
        case VEMO_kind_pt_point: return "LINKED_POINT";
        case VEMO_kind_pt_center: return "LINKED_CENTER_POINT";
        case VEMO_kind_pt_curve: return "LINKED_CURVE_POINT";
        case VEMO_kind_pt_angle: return "LINKED_ANGLE_POINT";
        case VEMO_kind_curve: return "LINKED_CURVE";
        case VEMO_kind_string: return "LINKED_STRING";
        case VEMO_kind_sketch: return "LINKED_SKETCH";
    }
    return "";
}

const VEMO_link_s* vemo_link_of(const FEAT_record& f) {
    const auto* d = dynamic_cast<const VemoLinkData*>(f.data.get());
    return d ? &d->link : nullptr;
}

[[noreturn]] void vemo_raise(int code, const char* what) { ERROR_raise("vemo", __LINE__, code, "%s", what); }

TRX::OM::Object* vemo_live(tag_t tag) {
    TRX::OM::Object* o = tag ? TAG_ask_pointer_of_tag(tag) : nullptr;
    if (!o) vemo_raise(VEMO_ERR_no_object, "no live object");
    return o;
}

std::string vemo_file_of(tag_t part) {
    char* name = PART_ask_filename_of_part(part);
    std::string out = name ? name : "";
    SM_free(name);
    return out;
}

// The object of a persistent id in a part (0 when none).
tag_t vemo_object_of_pid(tag_t part, uint64_t pid) {
    if (!part || !pid) return 0;
    auto& cache = vemo_state().object_of_pid;
    auto it = cache.find({part, pid});
    if (it != cache.end()) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(it->second);
        if (o && o->OwningPart() == part && o->PersistentId() == pid) return it->second;
        cache.erase(it);
    }
    for (tag_t t : OM_ask_part_objects(part)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (o && o->PersistentId() == pid) {
            cache[{part, pid}] = t;
            return t;
        }
    }
    return 0;
}

// The loaded part of the link's source (0 when not loaded).
tag_t vemo_source_part(const VEMO_link_s& l) {
    if (l.source_file.empty()) return 0;
    // The update asks this many times for each link: the part found last
    // answers while it is loaded under that name.
    auto& found = vemo_state().part_of_file;
    auto it = found.find(l.source_file);
    if (it != found.end()) {
        const auto* p = OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(it->second));
        if (p && p->file_name == l.source_file) return it->second;
    }
    const tag_t part = PART_ask_part_of_filename(l.source_file.c_str());
    if (part) found[l.source_file] = part;
    return part;
}

SolidBody* vemo_source_body(const VEMO_link_s& l) {
    return OM_cast<SolidBody>(TAG_ask_pointer_of_tag(vemo_object_of_pid(vemo_source_part(l), l.source_pid)));
}

// The mirror plane now: a datum plane, or a planar face of a body.
bool vemo_mirror_plane(const VEMO_link_s& l, double origin[3], double normal[3]) {
    tag_t t = vemo_object_of_pid(vemo_source_part(l), l.plane_pid);
    if (!t) return false;
    if (l.plane_face.empty()) {
        KN::Frame fr;
        if (!DATUM_ask_plane_frame(t, &fr)) return false;
        std::memcpy(origin, fr.origin, sizeof fr.origin);
        std::memcpy(normal, fr.z, sizeof fr.z);
        return true;
    }
    SolidBody* b = OM_cast<SolidBody>(TAG_ask_pointer_of_tag(t));
    if (!b || b->shape.IsNull()) return false;
    KN::Lookup found = KN::resolve(FEAT_ask_body_names(*b), KN::entity_face, l.plane_face);
    if (found.outcome != KN::name_found || found.indices.empty()) return false;
    KN::SurfaceData s = KN::face_surface(KN::topology(b->shape), found.indices[0]);
    if (s.kind != KN::surface_plane) return false;
    std::memcpy(origin, s.point, sizeof s.point);
    std::memcpy(normal, s.direction, sizeof s.direction);
    return true;
}

// What the link reads now, as text: "" when its source part is not loaded
// or the source is gone.
// A source in the link's own part is read as the update has built it so
// far (its kernel body's id); one of another part by its geometry version,
// which its part file keeps.
std::string vemo_source_key(const VEMO_link_s& l, tag_t own_part) {
    SolidBody* b = vemo_source_body(l);
    if (!b) return std::string();
    std::string version = std::to_string(b->geometry_version);
    if (b->OwningPart() == own_part) {
        const KN::Body* shape = &b->shape;
        const KN::NameTable* names = nullptr;
        FEAT_ask_building_state(b->Tag(), &shape, &names);
        version = "k" + std::to_string(shape->Id());
    }
    std::string key = l.source_file + "#" + std::to_string(l.source_pid) + "@" + version;
    if (l.kind == VEMO_kind_mirror) {
        double o[3], n[3];
        if (!vemo_mirror_plane(l, o, n)) return std::string();
        char buf[160];
        std::snprintf(buf, sizeof buf, "|%.17g,%.17g,%.17g,%.17g,%.17g,%.17g", o[0], o[1], o[2], n[0], n[1], n[2]);
        key += buf;
    }
    return key;
}

std::string vemo_built_key(const FEAT_record& f) {
    const std::string* s = f.Extra(kVemoBuiltKey);
    return s ? *s : std::string();
}

// What the update compares: the source's key, or what it was built from
// while its part is held (delayed or frozen) or its source cannot be read.
bool vemo_is_object_kind(int kind) { return kind >= VEMO_kind_datum; }
std::string vemo_object_key(const VEMO_link_s& l);

// What the link reads now ("" when it cannot be read).
std::string vemo_now_key(const VEMO_link_s& l, tag_t own_part) {
    return vemo_is_object_kind(l.kind) ? vemo_object_key(l) : vemo_source_key(l, own_part);
}

// True when the link's source part is loaded but what it reads there is
// gone, and the user has not accepted the link broken: the update builds
// it again and fails it with its code (never keeps its last geometry as a
// success).  A source part that is not loaded leaves it as it is.
bool vemo_fails_gone(const VEMO_link_s& l) { return !l.accept_broken && vemo_source_part(l) != 0; }

std::string vemo_fingerprint(const FEAT_record& f) {
    const VEMO_link_s* l = vemo_link_of(f);
    if (!l) return std::string();
    if (VEMO__part_held(f.OwningPart())) return vemo_built_key(f);
    std::string key = vemo_now_key(*l, f.OwningPart());
    if (key.empty() && vemo_fails_gone(*l)) return "gone";
    return key.empty() ? vemo_built_key(f) : key;
}

void vemo_note_built(const FEAT_record& f, const std::string& key) {
    if (vemo_built_key(f) == key) return;
    auto& rec = const_cast<FEAT_record&>(f);
    OM_note_modify(&rec);
    rec.SetExtra(kVemoBuiltKey, key);
}

void vemo_source_parts(const FEAT_record& f, std::vector<tag_t>* parts) {
    const VEMO_link_s* l = vemo_link_of(f);
    if (!l) return;
    if (tag_t p = vemo_source_part(*l)) parts->push_back(p);
}

// The body a link of its own part reads: a delete that takes it takes the
// link (one in another part fails at its next update instead).
void vemo_read_bodies(const FEAT_record& f, std::vector<tag_t>* bodies) {
    const VEMO_link_s* l = vemo_link_of(f);
    if (!l || vemo_is_object_kind(l->kind) || vemo_source_part(*l) != f.OwningPart()) return;
    if (SolidBody* b = vemo_source_body(*l)) bodies->push_back(b->Tag());
}

// The result's face labels from the names of the input's faces, through
// the operation's history (a face made from no input face: "face").
void vemo_label(KN::Result* r, const std::vector<std::string>& input_names) {
    const int n = KN::face_count(r->body);
    r->labels.assign(n, "face");
    if (r->inputs.empty()) return;
    const KN::History& h = r->inputs[0];
    for (size_t j = 0; j < h.faces.size() && j < input_names.size(); ++j)
        for (int k : h.faces[j].modified)
            if (k >= 0 && k < n) r->labels[k] = input_names[j];
}

const double kVemoIdentity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

// The link's last geometry, as it is: its own body moved by nothing.
KN::Result vemo_keep(const FEAT_record& f) {
    SolidBody* b = FEAT__body_of(f.body);
    if (!b || b->shape.IsNull()) vemo_raise(VEMO_ERR_not_loaded, "the link's source cannot be read and it has no geometry");
    const std::string prefix = FEAT_name_prefix(f) + ":";
    std::vector<std::string> labels;
    for (const std::string& n : b->names.faces)
        labels.push_back(n.compare(0, prefix.size(), prefix) == 0 ? n.substr(prefix.size()) : n);
    KN::Result r = KN::transformed(b->shape, kVemoIdentity);
    vemo_label(&r, labels);
    return r;
}

// The indices of a region's named faces in its source body now, following
// deletes in the source part: a face of a feature the part no longer has
// went with it and is left out, a piece cut by one is its whole face
// again.  False, and the name in `missing`, when a face is not found for
// another reason.
bool vemo_follow_faces(tag_t part, const KN::NameTable& names, const std::vector<std::string>& wanted,
                       std::vector<int>* out, std::string* missing) {
    for (const std::string& w : wanted) {
        KN::Lookup l = KN::resolve(names, KN::entity_face, w);
        if (l.outcome != KN::name_found || l.indices.empty()) {
            bool gone = false;
            const std::string now = FEAT_name_after_deletes(part, w, &gone);
            if (gone) continue;
            if (now != w) l = KN::resolve(names, KN::entity_face, now);
        }
        if (l.outcome != KN::name_found || l.indices.empty()) {
            *missing = w;
            return false;
        }
        out->push_back(l.indices[0]);
    }
    return true;
}

// The region: the faces reached from the seeds across edges, never
// entering a boundary face (a seed that is one stays out).
std::vector<int> vemo_region(const KN::Topology& t, const std::vector<int>& seeds, const std::vector<int>& bounds) {
    std::vector<int> from;
    for (int s : seeds)
        if (std::find(bounds.begin(), bounds.end(), s) == bounds.end()) from.push_back(s);
    return TOPO_grow_faces(t, from, bounds, nullptr);
}

// A link whose source is gone from its loaded part: its last geometry when
// the user accepted it broken, else its failure with the code of its kind
// (a face or region link: every face it links is gone).
KN::Result vemo_gone(const FEAT_record& f, const VEMO_link_s& l, const char* what) {
    if (!vemo_fails_gone(l)) return vemo_keep(f);
    const bool faces = l.kind == VEMO_kind_face || l.kind == VEMO_kind_region;
    ERROR_raise("vemo", __LINE__, faces ? VEMO_ERR_face_gone : VEMO_ERR_no_object, "%s: %s",
                FREC_ask_proper_name(f).c_str(), what);
}

KN::Result vemo_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const VEMO_link_s* l = vemo_link_of(f);
    if (!l) vemo_raise(VEMO_ERR_not_a_link, "no link data");
    if (VEMO__part_held(f.OwningPart())) return vemo_keep(f);
    const std::string key = vemo_source_key(*l, f.OwningPart());
    if (key.empty() && !vemo_source_body(*l)) return vemo_gone(f, *l, "the body it links is gone");
    if (key.empty()) return vemo_gone(f, *l, "the mirror plane it reads is gone");
    SolidBody* src = vemo_source_body(*l);
    const KN::Body* shape = &src->shape;
    KN::NameTable own;
    const KN::NameTable* names = nullptr;
    if (!FEAT_ask_building_state(src->Tag(), &shape, &names)) {
        if (src->names.empty()) {
            own = FEAT_ask_body_names(*src);
            names = &own;
        } else {
            names = &src->names;
        }
    }
    if (shape->IsNull()) return vemo_gone(f, *l, "the body it links has no solid");
    KN::Result r;
    switch (l->kind) {
        case VEMO_kind_body:
            r = KN::transformed(*shape, l->matrix);
            vemo_label(&r, names->faces);
            break;
        case VEMO_kind_mirror: {
            double o[3], n[3];
            if (!vemo_mirror_plane(*l, o, n)) return vemo_gone(f, *l, "the mirror plane it reads is gone");
            KN::Result m = KN::mirrored(*shape, o, n);
            vemo_label(&m, names->faces);
            r = KN::transformed(m.body, l->matrix);
            vemo_label(&r, m.labels);
            break;
        }
        case VEMO_kind_face:
        case VEMO_kind_region: {
            // What a delete in the source took is followed; any other face
            // not found fails the link (never its last sheet kept, unless
            // the user accepted the link broken).
            std::vector<int> seeds, bounds;
            std::string missing;
            const tag_t from = src->OwningPart();
            if (!vemo_follow_faces(from, *names, l->faces, &seeds, &missing) ||
                !vemo_follow_faces(from, *names, l->bounds, &bounds, &missing))
                return vemo_gone(f, *l, ("the face " + missing + " it links is gone").c_str());
            if (seeds.empty()) return vemo_gone(f, *l, "every face it links is gone");
            const KN::Topology t = KN::topology(*shape);
            std::vector<int> faces = l->kind == VEMO_kind_face ? seeds : vemo_region(t, seeds, bounds);
            if (faces.empty()) vemo_raise(VEMO_ERR_wrong_kind, "the region has no faces");
            KN::Result sheet = KN::sheet_of_faces(t, faces);
            std::vector<std::string> labels;
            for (int i : faces) labels.push_back(names->faces[i]);
            r = KN::transformed(sheet.body, l->matrix);
            vemo_label(&r, labels);
            break;
        }
        default: vemo_raise(VEMO_ERR_not_a_link, "unknown link kind");
    }
    vemo_note_built(f, key);
    return r;
}

// --- Links of objects ------------------------------------------------------------------

// The source object of an object link now (an edge by its name in its
// body); 0 when it cannot be read.
tag_t vemo_object_source(const VEMO_link_s& l) {
    tag_t t = vemo_object_of_pid(vemo_source_part(l), l.source_pid);
    if (!t || l.faces.empty()) return t;
    if (!OM_cast<SolidBody>(TAG_ask_pointer_of_tag(t))) return 0;
    for (tag_t e : TOPO_ask_body(t).edges)
        if (TOPO_ask_name(e) == l.faces[0]) return TOPO_ask_alive(e) == e ? e : 0;
    return 0;
}

// The source's geometry now, in the source's own coordinates.
struct VemoGeometry {
    double p[3] = {0, 0, 0};  // a point; a datum's origin or point
    double n[3] = {0, 0, 1};  // a datum plane's normal, an axis's direction
    double x[3] = {1, 0, 0};  // a datum plane's X
    bool plane = false;
    KN::Curve curve;
    // A sketch: its curves (members with a kernel curve) and their types.
    std::vector<tag_t> members;
    std::vector<KN::Curve> curves;
};

void vemo_circle_point(const KN::Curve& c, double angle_deg, bool centre, double out[3]) {
    KN::ConicData d = KN::ask_conic(c);
    if (d.kind != KN::curve_circle) vemo_raise(VEMO_ERR_wrong_kind, "the curve is not circular");
    const double a = angle_deg * 3.14159265358979323846 / 180.0;
    for (int i = 0; i < 3; ++i)
        out[i] = d.frame.origin[i] + (centre ? 0 : d.r1 * (std::cos(a) * d.frame.x[i] + std::sin(a) * d.frame.y[i]));
}

// Reads the source; false when it cannot be read.  Raises for a source of
// the wrong kind.
bool vemo_object_geometry(const VEMO_link_s& l, VemoGeometry* g) {
    const tag_t src = vemo_object_source(l);
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(src);
    if (!o) return false;
    switch (l.kind) {
        case VEMO_kind_sketch: {
            const auto* s = OM_cast<SKET_sketch>(o);
            if (!s) vemo_raise(VEMO_ERR_wrong_kind, "the source is no sketch");
            const KN::Frame fr = SKET_ask_frame(src);
            std::memcpy(g->p, fr.origin, sizeof g->p);
            std::memcpy(g->n, fr.z, sizeof g->n);
            std::memcpy(g->x, fr.x, sizeof g->x);
            g->plane = true;
            for (tag_t m : s->members) {
                if (!TAG_ask_pointer_of_tag(m) || !CURVE_has_kernel_curve(m)) continue;
                g->members.push_back(m);
                g->curves.push_back(CURVE_ask_kernel_curve(m));
            }
            return true;
        }
        case VEMO_kind_datum:
            if (const auto* p = OM_cast<TRX::DatumPlane>(o)) {
                std::memcpy(g->p, p->origin, sizeof g->p);
                std::memcpy(g->n, p->normal, sizeof g->n);
                std::memcpy(g->x, p->x, sizeof g->x);
                g->plane = true;
            } else if (const auto* a = OM_cast<TRX::DatumAxis>(o)) {
                std::memcpy(g->p, a->point, sizeof g->p);
                std::memcpy(g->n, a->direction, sizeof g->n);
            } else {
                vemo_raise(VEMO_ERR_wrong_kind, "the source is no datum plane or axis");
            }
            return true;
        case VEMO_kind_pt_point: {
            const auto* p = OM_cast<TRX::CURVE::Point>(o);
            if (!p) vemo_raise(VEMO_ERR_wrong_kind, "the source is no point");
            std::memcpy(g->p, p->xyz, sizeof g->p);
            return true;
        }
        default: break;
    }
    if (!CURVE_has_kernel_curve(src)) vemo_raise(VEMO_ERR_wrong_kind, "the source is no curve");
    g->curve = CURVE_ask_kernel_curve(src);
    if (l.kind == VEMO_kind_pt_center) vemo_circle_point(g->curve, 0, true, g->p);
    if (l.kind == VEMO_kind_pt_angle || l.kind == VEMO_kind_pt_curve) {
        const tag_t e = l.companions[0];
        if (!TAG_ask_pointer_of_tag(e)) return false;
        const double v = EXP::ask_value(e);
        if (l.kind == VEMO_kind_pt_angle) {
            vemo_circle_point(g->curve, v, false, g->p);
        } else {
            const KN::Range r = KN::ask_range(g->curve);
            double out[3];
            KN::evaluate(g->curve, r.start + v * (r.end - r.start), 0, out);
            std::memcpy(g->p, out, sizeof g->p);
        }
    }
    return true;
}

std::string vemo_object_key(const VEMO_link_s& l) {
    VemoGeometry g;
    try {
        if (!vemo_object_geometry(l, &g)) return std::string();
    } catch (const TRX::Error::Exception&) {
        return std::string();
    }
    char buf[256];
    std::snprintf(buf, sizeof buf, "%.17g,%.17g,%.17g|%.17g,%.17g,%.17g|%.17g,%.17g,%.17g", g.p[0], g.p[1], g.p[2],
                  g.n[0], g.n[1], g.n[2], g.x[0], g.x[1], g.x[2]);
    std::string key = l.source_file + "#" + std::to_string(l.source_pid) + "|" + buf;
    if (!g.curve.IsNull() && l.kind != VEMO_kind_pt_center && l.kind != VEMO_kind_pt_angle &&
        l.kind != VEMO_kind_pt_curve)
        key += "|" + std::to_string(std::hash<std::string>()(KN::write_curve(g.curve)));
    for (const KN::Curve& c : g.curves) key += "|" + std::to_string(std::hash<std::string>()(KN::write_curve(c)));
    return key;
}

void vemo_move_point(const double m[16], const double in[3], double out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = m[i * 4] * in[0] + m[i * 4 + 1] * in[1] + m[i * 4 + 2] * in[2] + m[i * 4 + 3];
}
void vemo_move_vector(const double m[16], const double in[3], double out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = m[i * 4] * in[0] + m[i * 4 + 1] * in[1] + m[i * 4 + 2] * in[2];
}

// A sketch link's curves: one for each curve of the sketch now, moved by
// the transform; curves are made or deleted as the sketch gained or lost
// some.
void vemo_solve_sketch_curves(FEAT_record& f, const VemoGeometry& g) {
    VEMO_link_s l = *vemo_link_of(f);
    const tag_t part = f.OwningPart();
    std::vector<tag_t> kept;
    for (tag_t c : l.curves)
        if (OM_cast<TRX::VemoCurve>(TAG_ask_pointer_of_tag(c))) kept.push_back(c);
    while (kept.size() > g.curves.size()) {
        OM_delete_object(kept.back());
        kept.pop_back();
    }
    while (kept.size() < g.curves.size()) kept.push_back(OM_create<TRX::VemoCurve>(part)->Tag());
    for (size_t i = 0; i < kept.size(); ++i) {
        auto* c = OM_cast<TRX::VemoCurve>(TAG_ask_pointer_of_tag(kept[i]));
        OM_note_modify(c);
        c->type = TAG_ask_pointer_of_tag(g.members[i])->EntityType();
        c->geometry = KN::transformed(g.curves[i], l.matrix);
    }
    if (kept == l.curves) return;
    l.curves = kept;
    auto d = std::make_shared<VemoLinkData>();
    d->link = std::move(l);
    OM_note_modify(&f);
    f.data = d;
}

// Deleting a sketch link deletes its curves.
void vemo_erase_curves(FEAT_record& f) {
    const VEMO_link_s* l = vemo_link_of(f);
    if (!l) return;
    for (tag_t c : l->curves)
        if (OM_cast<TRX::VemoCurve>(TAG_ask_pointer_of_tag(c))) OM_delete_object(c);
}

// Gives the link's output object its place from the source, unless the
// part is held or the source cannot be read (then it stays as it is).
void vemo_solve(FEAT_record& f) {
    const VEMO_link_s* l = vemo_link_of(f);
    if (!l) vemo_raise(VEMO_ERR_not_a_link, "no link data");
    if (VEMO__part_held(f.OwningPart())) return;
    const std::string key = vemo_object_key(*l);
    VemoGeometry g;
    if (key.empty() || !vemo_object_geometry(*l, &g)) return;
    TRX::OM::Object* out = vemo_live(f.body);
    OM_note_modify(out);
    if (auto* p = OM_cast<TRX::DatumPlane>(out)) {
        vemo_move_point(l->matrix, g.p, p->origin);
        vemo_move_vector(l->matrix, g.n, p->normal);
        vemo_move_vector(l->matrix, g.x, p->x);
    } else if (auto* a = OM_cast<TRX::DatumAxis>(out)) {
        vemo_move_point(l->matrix, g.p, a->point);
        vemo_move_vector(l->matrix, g.n, a->direction);
    } else if (auto* p = OM_cast<TRX::CURVE::Point>(out)) {
        vemo_move_point(l->matrix, g.p, p->xyz);
    } else if (auto* c = OM_cast<TRX::VemoCurve>(out)) {
        c->geometry = KN::transformed(g.curve, l->matrix);
    }
    if (l->kind == VEMO_kind_sketch) vemo_solve_sketch_curves(f, g);
    vemo_note_built(f, key);
}

void vemo_write_curve(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& c = static_cast<const TRX::VemoCurve&>(o);
    out.PutI32(1);
    out.PutI32(c.type);
    out.PutString(c.geometry.IsNull() ? std::string() : KN::write_curve(c.geometry));
}
std::unique_ptr<TRX::OM::Object> vemo_read_curve(PART_STORE::Reader& in) {
    std::unique_ptr<TRX::VemoCurve> c(new TRX::VemoCurve);
    if (in.GetI32() != 1) throw std::runtime_error("linked curve: unknown version");
    c->type = in.GetI32();
    const std::string bytes = in.GetString();
    if (!bytes.empty()) c->geometry = KN::read_curve(bytes);
    return c;
}

void vemo_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const VEMO_link_s& l = static_cast<const VemoLinkData&>(data).link;
    out.PutI32(l.kind);
    out.PutString(l.source_file);
    out.PutI64(static_cast<int64_t>(l.source_pid));
    for (const auto* list : {&l.faces, &l.bounds}) {
        out.PutI32(static_cast<int32_t>(list->size()));
        for (const std::string& s : *list) out.PutString(s);
    }
    for (double v : l.matrix) out.PutF64(v);
    out.PutRef(l.xform);
    out.PutI64(static_cast<int64_t>(l.plane_pid));
    out.PutString(l.plane_face);
    for (tag_t c : l.companions) out.PutRef(c);
    for (bool b : l.flags) out.PutBool(b);
    out.PutI64(l.update_time);
    out.PutBool(l.accept_broken);
    out.PutI32(static_cast<int32_t>(l.curves.size()));
    for (tag_t c : l.curves) out.PutRef(c);
}

TRX::FeatureDataPtr vemo_read(PART_STORE::Reader& in, int version) {
    if (version < 1 || version > kVemoLinkVersion) return nullptr;
    auto d = std::make_shared<VemoLinkData>();
    VEMO_link_s& l = d->link;
    l.kind = in.GetI32();
    l.source_file = in.GetString();
    l.source_pid = static_cast<uint64_t>(in.GetI64());
    for (auto* list : {&l.faces, &l.bounds}) {
        const int n = in.GetI32();
        if (n < 0 || n > 1000000) throw std::runtime_error("link: bad face count");
        for (int i = 0; i < n; ++i) list->push_back(in.GetString());
    }
    for (double& v : l.matrix) v = in.GetF64();
    l.xform_pid = in.GetRef();
    l.plane_pid = static_cast<uint64_t>(in.GetI64());
    l.plane_face = in.GetString();
    for (uint64_t& c : l.companion_pids) c = in.GetRef();
    for (bool& b : l.flags) b = in.GetBool();
    l.update_time = static_cast<uint32_t>(in.GetI64());
    l.accept_broken = in.GetBool();
    if (version >= 2) {
        const int n = in.GetI32();
        if (n < 0 || n > 1000000) throw std::runtime_error("link: bad curve count");
        for (int i = 0; i < n; ++i) l.curve_pids.push_back(in.GetRef());
    }
    return d;
}

void vemo_resolve(TRX::FeatureData& data, const PART_STORE::PidMap& pids) {
    VEMO_link_s& l = static_cast<VemoLinkData&>(data).link;
    l.xform = pids.TagOf(l.xform_pid);
    l.xform_pid = 0;
    for (int i = 0; i < 2; ++i) {
        l.companions[i] = pids.TagOf(l.companion_pids[i]);
        l.companion_pids[i] = 0;
    }
    l.curves.clear();
    for (uint64_t pid : l.curve_pids)
        if (tag_t c = pids.TagOf(pid)) l.curves.push_back(c);
    l.curve_pids.clear();
}

void vemo_write_xform(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& x = static_cast<const VemoXform&>(o);
    out.PutI32(1);
    for (double v : x.matrix) out.PutF64(v);
    out.PutBool(x.pilo);
}
std::unique_ptr<TRX::OM::Object> vemo_read_xform(PART_STORE::Reader& in) {
    std::unique_ptr<VemoXform> x(new VemoXform);
    if (in.GetI32() != 1) throw std::runtime_error("link transform: unknown version");
    for (double& v : x->matrix) v = in.GetF64();
    x->pilo = in.GetBool();
    return x;
}

const bool vemo_registered = [] {
    for (int kind = VEMO_kind_body; kind <= VEMO_kind_sketch; ++kind) {
        FeatureKind k;
        k.type = vemo_type_of(kind);
        k.data_version = kVemoLinkVersion;
        if (vemo_is_object_kind(kind)) {
            k.output = feature_output_curve;
            k.solve = vemo_solve;
            if (kind == VEMO_kind_sketch) k.erase = vemo_erase_curves;
        } else {
            k.output = feature_output_tool;
            k.build = vemo_build;
        }
        k.write = vemo_write;
        k.read = vemo_read;
        k.resolve = vemo_resolve;
        k.fingerprint = vemo_fingerprint;
        k.source_parts = vemo_source_parts;
        FEAT_register_kind(k);
        if (!vemo_is_object_kind(kind)) FEAT_register_body_reader(k.type, vemo_read_bodies);
    }
    PART_STORE::RegisterClass("VemoXform", vemo_write_xform, vemo_read_xform);
    PART_STORE::RegisterClass("VemoCurve", vemo_write_curve, vemo_read_curve);
    return true;
}();

// --- Creation ------------------------------------------------------------------------

tag_t vemo_target_part(tag_t target) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(target);
    if (!o) vemo_raise(target ? VEMO_ERR_no_object : VEMO_ERR_bad_target, "no target");
    tag_t part = PART_ask_part_of_object(target);
    if (!part) vemo_raise(VEMO_ERR_bad_target, "the target belongs to no part");
    return part;
}

// True when `from` reads `to`, directly or through other parts' links.
bool vemo_depends(tag_t from, tag_t to) {
    std::set<tag_t> seen;
    std::vector<tag_t> todo{from};
    while (!todo.empty()) {
        tag_t p = todo.back();
        todo.pop_back();
        if (!seen.insert(p).second) continue;
        for (FEAT_record* f : FEAT_ask_features(p)) {
            const VEMO_link_s* l = vemo_link_of(*f);
            if (!l) continue;
            tag_t s = vemo_source_part(*l);
            if (!s || s == p) continue;
            if (s == to) return true;
            todo.push_back(s);
        }
    }
    return false;
}

// Fills the source (the object that holds it) and transform of a new
// link; refuses a cycle.
void vemo_fill_source(VEMO_link_s* l, int kind, const TRX::OM::Object& holder, tag_t xform, tag_t target_part) {
    const tag_t source_part = holder.OwningPart();
    if (source_part != target_part && vemo_depends(source_part, target_part))
        vemo_raise(VEMO_ERR_cycle, "the link would make the part depend on itself");
    l->kind = kind;
    l->source_file = vemo_file_of(source_part);
    l->source_pid = holder.PersistentId();
    if (xform) {
        const VemoXform* x = OM_cast<VemoXform>(vemo_live(xform));
        if (!x) vemo_raise(VEMO_ERR_bad_xform, "no link transform");
        if (x->OwningPart() != target_part) vemo_raise(VEMO_ERR_bad_xform, "the transform is of another part");
        std::memcpy(l->matrix, x->matrix, sizeof l->matrix);
        l->xform = xform;
    }
}

void vemo_fill(VEMO_link_s* l, int kind, tag_t body, tag_t xform, tag_t target_part) {
    SolidBody* b = OM_cast<SolidBody>(vemo_live(body));
    if (!b || b->shape.IsNull()) vemo_raise(VEMO_ERR_wrong_kind, "the source is no built body");
    vemo_fill_source(l, kind, *b, xform, target_part);
}

tag_t vemo_make(VEMO_link_s l, tag_t part) {
    return UNDO_run_under_invisible_mark([&] {
        auto d = std::make_shared<VemoLinkData>();
        d->link = std::move(l);
        const std::string type = vemo_type_of(d->link.kind);
        FEAT_record* f = FEAT_create_body_feature(part, type.c_str(), d);
        if (f->status != TRX::feature_built) ERROR_raise("vemo", __LINE__, f->status_code ? f->status_code : VEMO_ERR_wrong_kind, "link not built");
        return f->Tag();
    });
}

// A face object's body and name.
const TRX::SolidFace* vemo_face(tag_t face) {
    const auto* f = OM_cast<TRX::SolidFace>(vemo_live(face));
    if (!f) vemo_raise(VEMO_ERR_wrong_kind, "the source is no face");
    return f;
}

void vemo_faces(int n, const tag_t* faces, tag_t* body, std::vector<std::string>* names) {
    if (n < 0 || (n > 0 && !faces)) vemo_raise(VEMO_ERR_bad_count, "bad face list");
    for (int i = 0; i < n; ++i) {
        const TRX::SolidFace* f = vemo_face(faces[i]);
        if (*body && f->body != *body) vemo_raise(VEMO_ERR_wrong_kind, "faces of different bodies");
        *body = f->body;
        names->push_back(f->name);
    }
}

void vemo_check_out(const void* out) {
    if (!out) vemo_raise(VEMO_ERR_no_object, "no output");
}

// Fills the source of an object link: the object by its persistent id, an
// edge by its body's id and its name.
void vemo_fill_object(VEMO_link_s* l, int kind, tag_t source, tag_t xform, tag_t part) {
    TRX::OM::Object* o = vemo_live(source);
    tag_t holder = source;
    if (const auto* e = OM_cast<TRX::SolidEdge>(o)) {
        holder = e->body;
        l->faces = {e->name};
    } else if (OM_cast<TRX::SolidFace>(o) || OM_cast<SolidBody>(o) || OM_cast<FEAT_record>(o)) {
        vemo_raise(VEMO_ERR_wrong_kind, "the source is no datum, point or curve");
    }
    vemo_fill_source(l, kind, *vemo_live(holder), xform, part);
    VemoGeometry g;
    if (!vemo_object_geometry(*l, &g)) vemo_raise(VEMO_ERR_wrong_kind, "the source cannot be read");
}

// Makes the output object and the feature, solved at once; all or nothing.
tag_t vemo_make_object(VEMO_link_s l, tag_t part) {
    return UNDO_run_under_invisible_mark([&] {
        tag_t out = 0;
        const tag_t src = vemo_object_source(l);
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(src);
        if (l.kind == VEMO_kind_sketch) {
            out = OM_create<TRX::DatumPlane>(part)->Tag();
        } else if (l.kind == VEMO_kind_datum) {
            out = OM_cast<TRX::DatumPlane>(o) ? OM_create<TRX::DatumPlane>(part)->Tag()
                                              : OM_create<TRX::DatumAxis>(part)->Tag();
        } else if (l.kind == VEMO_kind_curve || l.kind == VEMO_kind_string) {
            auto* c = OM_create<TRX::VemoCurve>(part);
            c->type = o->EntityType();
            out = c->Tag();
        } else {
            out = OM_create<TRX::CURVE::Point>(part)->Tag();
        }
        auto d = std::make_shared<VemoLinkData>();
        d->link = std::move(l);
        const std::string type = vemo_type_of(d->link.kind);
        FEAT_record* f = FEAT_create_curve_feature(part, type.c_str(), d, {}, out);
        return f->Tag();
    });
}

void vemo_create_object_link(int kind, tag_t source, tag_t companion, tag_t xform, tag_t target, bool flag,
                             tag_t* out) {
    vemo_check_out(out);
    const tag_t part = vemo_target_part(target);
    VEMO_link_s l;
    if (kind == VEMO_kind_pt_curve || kind == VEMO_kind_pt_angle) {
        TRX::OM::Object* e = vemo_live(companion);
        if (e->OwningPart() != part || !OM_cast<TRX::EXP_expression>(e))
            vemo_raise(VEMO_ERR_wrong_kind, "the parameter is no expression of the target part");
        l.companions[0] = companion;
    }
    vemo_fill_object(&l, kind, source, xform, part);
    l.flags[0] = flag;
    *out = vemo_make_object(std::move(l), part);
}

// The link of a mirror of `body` across `plane` (a planar face or datum
// plane of the body's part) for the target part.
VEMO_link_s vemo_mirror_link(tag_t body, tag_t body_companion, tag_t plane, tag_t plane_companion, tag_t part,
                             bool flag, bool flag2) {
    VEMO_link_s l;
    vemo_fill(&l, VEMO_kind_mirror, body, 0, part);
    TRX::OM::Object* p = vemo_live(plane);
    if (p->OwningPart() != OM_cast<SolidBody>(vemo_live(body))->OwningPart())
        vemo_raise(VEMO_ERR_wrong_kind, "the plane is of another part than the body");
    if (const auto* face = OM_cast<TRX::SolidFace>(p)) {
        SolidBody* pb = FEAT__body_of(face->body);
        if (!pb) vemo_raise(VEMO_ERR_wrong_kind, "the face has no body");
        l.plane_pid = pb->PersistentId();
        l.plane_face = face->name;
    } else if (OM_cast<TRX::DatumPlane>(p)) {
        l.plane_pid = p->PersistentId();
    } else {
        vemo_raise(VEMO_ERR_wrong_kind, "the plane is no planar face or datum plane");
    }
    double o[3], n[3];
    if (!vemo_mirror_plane(l, o, n)) vemo_raise(VEMO_ERR_wrong_kind, "the face is not planar");
    for (int i = 0; i < 2; ++i) {
        tag_t c = i == 0 ? body_companion : plane_companion;
        if (c && TAG_ask_pointer_of_tag(c) && TAG_ask_pointer_of_tag(c)->OwningPart() == part) l.companions[i] = c;
    }
    l.flags[0] = flag;
    l.flags[1] = flag2;
    return l;
}

}  // namespace

// --- Internal --------------------------------------------------------------------------

const VEMO_link_s* VEMO__link_of(const FEAT_record& f) { return vemo_link_of(f); }

std::string VEMO__now_key(const FEAT_record& f) {
    const VEMO_link_s* l = vemo_link_of(f);
    return l ? vemo_now_key(*l, f.OwningPart()) : std::string();
}

// --- Transforms -------------------------------------------------------------------------

tag_t VEMO_create_xform(tag_t part, const double matrix[16]) {
    tag_t p = vemo_target_part(part);
    auto* x = OM_create<VemoXform>(p);
    std::memcpy(x->matrix, matrix, sizeof x->matrix);
    return x->Tag();
}

tag_t VEMO_create_xform_of_occs(tag_t source_occ, tag_t target_occ) {
    double s[16], t[16];
    OCC_ask_transform_of_part_occ(source_occ, s);
    OCC_ask_transform_of_part_occ(target_occ, t);
    // The inverse of the rigid target placement: R^T and -R^T p.
    double inv[16] = {0};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) inv[i * 4 + j] = t[j * 4 + i];
        inv[i * 4 + 3] = -(t[0 * 4 + i] * t[3] + t[1 * 4 + i] * t[7] + t[2 * 4 + i] * t[11]);
    }
    inv[15] = 1;
    double m[16] = {0};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) m[i * 4 + j] += inv[i * 4 + k] * s[k * 4 + j];
    tag_t part = OCC_ask_prototype_of_occ(target_occ);
    return VEMO_create_xform(part, m);
}

tag_t VEMO_create_pilo_xform(tag_t target) {
    vemo_state().calls.push_back("create_pilo_xform");
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    tag_t x = VEMO_create_xform(target, identity);
    auto* o = OM_cast<VemoXform>(TAG_ask_pointer_of_tag(x));
    o->pilo = true;
    return x;
}

bool VEMO_is_pilo_xform(tag_t xform) {
    const auto* x = OM_cast<VemoXform>(TAG_ask_pointer_of_tag(xform));
    return x && x->pilo;
}

bool VEMO_is_creating_link(tag_t source, tag_t target) {
    vemo_state().calls.push_back("is_creating_link");
    const VemoState& s = vemo_state();
    return s.creating_source && s.creating_source == source && s.creating_target == target;
}

// --- Creation -----------------------------------------------------------------------------

void VEMO_create_linked_body(tag_t source, tag_t xform, tag_t target, bool flag, tag_t* out) {
    vemo_check_out(out);
    const tag_t part = vemo_target_part(target);
    VEMO_link_s l;
    vemo_fill(&l, VEMO_kind_body, source, xform, part);
    l.flags[0] = flag;
    *out = vemo_make(std::move(l), part);
}

void VEMO_create_linked_face(tag_t source, tag_t xform, tag_t target, bool flag, tag_t* out) {
    vemo_check_out(out);
    const tag_t part = vemo_target_part(target);
    const TRX::SolidFace* face = vemo_face(source);
    VEMO_link_s l;
    vemo_fill(&l, VEMO_kind_face, face->body, xform, part);
    l.faces = {face->name};
    l.flags[0] = flag;
    *out = vemo_make(std::move(l), part);
}

void VEMO_create_linked_region(int n_seeds, const tag_t* seeds, int n_bounds, const tag_t* bounds, tag_t xform,
                               tag_t target, bool flag1, bool flag2, bool flag3, tag_t* out) {
    vemo_check_out(out);
    const tag_t part = vemo_target_part(target);
    if (n_seeds <= 0) vemo_raise(VEMO_ERR_bad_count, "a region needs a seed face");
    tag_t body = 0;
    VEMO_link_s l;
    vemo_faces(n_seeds, seeds, &body, &l.faces);
    vemo_faces(n_bounds, bounds, &body, &l.bounds);
    vemo_fill(&l, VEMO_kind_region, body, xform, part);
    l.flags[0] = flag1;
    l.flags[1] = flag2;
    l.flags[2] = flag3;
    *out = vemo_make(std::move(l), part);
}

void VEMO_create_linked_mirror(tag_t body, tag_t body_companion, tag_t plane, tag_t plane_companion, tag_t target,
                               bool flag, bool flag2, tag_t* out) {
    vemo_check_out(out);
    const tag_t part = vemo_target_part(target);
    *out = vemo_make(vemo_mirror_link(body, body_companion, plane, plane_companion, part, flag, flag2), part);
}

void VEMO_create_linked_mirror(tag_t body, tag_t body_companion, tag_t plane, tag_t plane_companion, tag_t target,
                               bool flag, tag_t* out) {
    VEMO_create_linked_mirror(body, body_companion, plane, plane_companion, target, flag, false, out);
}

void VEMO_create_linked_datum(tag_t source, tag_t xform, tag_t target, tag_t* out) {
    vemo_create_object_link(VEMO_kind_datum, source, 0, xform, target, false, out);
}
void VEMO_create_linked_pt_point(tag_t source, tag_t xform, tag_t target, tag_t* out) {
    vemo_create_object_link(VEMO_kind_pt_point, source, 0, xform, target, false, out);
}
void VEMO_create_linked_pt_center(tag_t source, tag_t xform, tag_t target, tag_t* out) {
    vemo_create_object_link(VEMO_kind_pt_center, source, 0, xform, target, false, out);
}
void VEMO_create_linked_pt_curve(tag_t source, tag_t prm, tag_t xform, tag_t target, tag_t* out) {
    vemo_create_object_link(VEMO_kind_pt_curve, source, prm, xform, target, false, out);
}
void VEMO_create_linked_pt_angle(tag_t source, tag_t angle, tag_t xform, tag_t target, tag_t* out) {
    vemo_create_object_link(VEMO_kind_pt_angle, source, angle, xform, target, false, out);
}
void VEMO_create_linked_curve(tag_t source, tag_t xform, tag_t target, bool flag, tag_t* out) {
    vemo_create_object_link(VEMO_kind_curve, source, 0, xform, target, flag, out);
}
void VEMO_create_linked_string(tag_t source, tag_t xform, tag_t target, tag_t* out) {
    vemo_create_object_link(VEMO_kind_string, source, 0, xform, target, false, out);
}
void VEMO_create_linked_sketch(tag_t source, tag_t xform, tag_t target, tag_t* out) {
    vemo_create_object_link(VEMO_kind_sketch, source, 0, xform, target, false, out);
}

void VEMO_create_linked_part(tag_t source, tag_t target, const char* name, tag_t* out) {
    vemo_check_out(out);
    *out = 0;
    vemo_live(source);
    const bool source_occ = OCC_is_part_occurrence(source);
    const bool target_occ = OCC_is_part_occurrence(target);
    tag_t source_part = source;
    if (source_occ) {
        source_part = OCC_ask_prototype_of_occ(source);
        if (!source_part || OM_is_stub(source_part) || !OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(source_part)))
            vemo_raise(VEMO_ERR_not_loaded, "the occurrence's part is not loaded");
    } else if (!OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(source))) {
        vemo_raise(VEMO_ERR_wrong_kind, "the source is no part and no part occurrence");
    }
    tag_t part = 0;
    if (target_occ) {
        part = OCC_ask_prototype_of_occ(target);
        if (!part || OM_is_stub(part) || !OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(part)))
            vemo_raise(VEMO_ERR_not_loaded, "the target occurrence's part is not loaded");
    } else {
        part = vemo_target_part(target);
    }
    if (part == source_part) vemo_raise(VEMO_ERR_cycle, "a part cannot link itself");
    std::vector<tag_t> bodies;
    for (tag_t t : OM_ask_part_objects(source_part))
        if (const auto* b = OM_cast<SolidBody>(TAG_ask_pointer_of_tag(t)); b && !b->shape.IsNull()) bodies.push_back(t);
    if (bodies.empty()) vemo_raise(VEMO_ERR_wrong_kind, "the source part has no body");
    *out = UNDO_run_under_invisible_mark([&] {
        tag_t xform = 0;
        if (source_occ && target_occ) {
            xform = VEMO_create_xform_of_occs(source, target);
        } else if (source_occ) {
            double m[16];
            OCC_ask_transform_of_part_occ(source, m);
            xform = VEMO_create_xform(part, m);
        }
        tag_t first = 0;
        for (tag_t body : bodies) {
            tag_t link = 0;
            VEMO_create_linked_body(body, xform, part, false, &link);
            if (name && *name)
                if (FEAT_record* f = OM_cast<FEAT_record>(TAG_ask_pointer_of_tag(link)); f && f->body)
                    TAG_ask_pointer_of_tag(f->body)->SetName(name);
            if (!first) first = link;
        }
        return first;
    });
}

void VEMO_create_linked_route_port(tag_t source, tag_t, tag_t, tag_t* out) {
    vemo_check_out(out);
    vemo_live(source);
    vemo_raise(VEMO_ERR_wrong_kind, "no routing port");
}

void VEMO_create_linked_route_segment(tag_t source, tag_t, tag_t, tag_t* out1, tag_t* out2) {
    vemo_check_out(out1);
    vemo_check_out(out2);
    vemo_live(source);
    vemo_raise(VEMO_ERR_wrong_kind, "no routing segment");
}

// --- Attributes ---------------------------------------------------------------------------

void ES_cache_entity_attributes(tag_t source, tag_t linked) {
    vemo_state().calls.push_back("cache_attributes");
    TRX::OM::Object* s = vemo_live(source);
    TRX::OM::Object* l = vemo_live(linked);
    PART_STORE::Writer w(0);
    w.PutI32(static_cast<int32_t>(s->Extras().size()));
    for (const auto& [k, v] : s->Extras()) {
        w.PutString(k);
        w.PutString(v);
    }
    w.PutString(s->Name());
    OM_note_modify(l);
    l->SetExtra(kVemoAttrsKey, w.Bytes());
}

// --- Inquiry --------------------------------------------------------------------------------

const VEMO_link_s* VEMO_ask_link(tag_t feature) {
    const auto* f = OM_cast<FEAT_record>(TAG_ask_pointer_of_tag(feature));
    return f ? vemo_link_of(*f) : nullptr;
}

tag_t VEMO_ask_link_source_object(tag_t feature) {
    const VEMO_link_s* l = VEMO_ask_link(feature);
    if (!l) return 0;
    if (vemo_is_object_kind(l->kind)) return vemo_object_source(*l);
    SolidBody* b = vemo_source_body(*l);
    if (!b) return 0;
    if (l->kind != VEMO_kind_face) return b->Tag();
    for (tag_t face : TOPO_ask_body(b->Tag()).faces)
        if (TOPO_ask_name(face) == l->faces[0]) return face;
    return 0;
}

bool VEMO_is_broken(tag_t feature) {
    const VEMO_link_s* l = VEMO_ask_link(feature);
    if (!l || !vemo_source_part(*l)) return false;
    if (vemo_is_object_kind(l->kind)) return vemo_object_source(*l) == 0;
    SolidBody* b = vemo_source_body(*l);
    if (!b) return true;
    if (l->faces.empty() && l->bounds.empty()) return false;
    std::vector<int> idx, seeds;
    std::string missing;
    const KN::NameTable names = FEAT_ask_body_names(*b);
    return !vemo_follow_faces(b->OwningPart(), names, l->faces, &seeds, &missing) ||
           !vemo_follow_faces(b->OwningPart(), names, l->bounds, &idx, &missing) || (!l->faces.empty() && seeds.empty());
}

std::string VEMO_ask_cached_attributes(tag_t feature) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(feature);
    const std::string* s = o ? o->Extra(kVemoAttrsKey) : nullptr;
    return s ? *s : std::string();
}

void HOST_TEST_vemo_set_creating_link(tag_t source, tag_t target) {
    vemo_state().creating_source = source;
    vemo_state().creating_target = target;
}

std::vector<std::string> HOST_TEST_vemo_calls() { return vemo_state().calls; }

void HOST_TEST_reset_vemo_calls() { vemo_state().calls.clear(); }

// --- Editing ---------------------------------------------------------------------------------

namespace {

struct VemoEditState {
    TRX::Assy::Vemo::UpdateUtils utils;
    bool hidden = false;
    bool seen = false;
};
VemoEditState& vemo_edit_state() {
    static auto& s = *new VemoEditState;
    return s;
}
void vemo_edit_reset() {
    vemo_edit_state().utils.CancelUserApprovedDelete();
    vemo_edit_state().hidden = false;
    vemo_edit_state().seen = false;
}
const HOST_reset_registration vemo_edit_registration{{"link update utilities", HOST_RESET_service, nullptr,
                                                      vemo_edit_reset}};

FEAT_record* vemo_feature(tag_t feature) {
    auto* f = OM_cast<FEAT_record>(vemo_live(feature));
    if (!f || !vemo_link_of(*f)) vemo_raise(VEMO_ERR_not_a_link, "no linked feature");
    return f;
}

void vemo_note_edit() { vemo_edit_state().seen = vemo_edit_state().utils.HasUserApprovedDelete(); }

// Gives the link new data (what the user set on it is kept) and rebuilds
// its part under a mark: all or nothing.
void vemo_replace(FEAT_record* f, VEMO_link_s l) {
    const VEMO_link_s& old = *vemo_link_of(*f);
    l.update_time = old.update_time;
    l.accept_broken = old.accept_broken;
    UNDO_run_under_invisible_mark([&] {
        auto d = std::make_shared<VemoLinkData>();
        d->link = std::move(l);
        FEAT_set_feature_data(f, d);
        FEAT_rebuild_part(f->OwningPart());
        if (f->status != TRX::feature_built)
            ERROR_raise("vemo", __LINE__, f->status_code ? f->status_code : VEMO_ERR_wrong_kind, "link not built");
    });
}

// Makes the link a plain copy: its features go, its body or object stays.
void vemo_unlink(FEAT_record* f) {
    std::vector<tag_t> dependents = FEAT_ask_children(*f);
    if (!dependents.empty() && !vemo_edit_state().utils.HasUserApprovedDelete())
        vemo_raise(VEMO_ERR_needs_approval, "unlinking would delete features the user did not approve");
    const tag_t part = f->OwningPart();
    const tag_t output = f->body;
    UNDO_run_under_invisible_mark([&] {
        if (!dependents.empty()) {
            int error = 0;
            ui_delete_feature(dependents, &error);
            if (error) ERROR_raise("vemo", __LINE__, error, "dependents of the link");
        }
        // The body keeps its solid and names as a body no feature builds.
        SolidBody* b = FEAT__body_of(output);
        KN::Body shape;
        KN::NameTable names;
        if (b) shape = b->shape, names = b->names;
        OM_delete_object(f->Tag());
        if (b && TAG_ask_pointer_of_tag(output)) {
            OM_note_modify(b);
            b->shape = shape;
            b->names = names;
        }
        FEAT_rebuild_part(part);
    });
}

}  // namespace

TRX::Assy::Vemo::UpdateUtils* TRX::Assy::Vemo::UpdateUtils::Instance() {
    return vemo_edit_state().hidden ? nullptr : &vemo_edit_state().utils;
}

void HOST_TEST_vemo_hide_update_utils(bool hide) { vemo_edit_state().hidden = hide; }
bool HOST_TEST_vemo_approval_seen() { return vemo_edit_state().seen; }

void VEMO_copy_attributes(tag_t object) {
    HOST__check_fault("VEMO_copy_attributes");
    TRX::OM::Object* o = vemo_live(object);
    tag_t feature = object;
    if (!VEMO_ask_link(feature)) {
        FEAT_record* creator = FEAT_ask_creator(object);
        feature = creator ? creator->Tag() : 0;
    }
    const VEMO_link_s* l = feature ? VEMO_ask_link(feature) : nullptr;
    if (!l) vemo_raise(VEMO_ERR_not_a_link, "the object is no linked feature or its output");
    // The feature's output receives them (an object kind's output object, a body link's body).
    tag_t to = o->Tag();
    if (to == feature) {
        to = OM_cast<FEAT_record>(o)->body;
        if (!to) vemo_raise(VEMO_ERR_no_object, "the link has no output");
    }
    if (!vemo_source_part(*l)) vemo_raise(VEMO_ERR_not_loaded, "the source's part is not loaded");
    const tag_t from = VEMO_ask_link_source_object(feature);
    if (!from) vemo_raise(VEMO_ERR_no_object, "the link's source is gone");
    ATTR_copy_user_attributes(from, to);
}

const VEMO_link_s& VEMO_link_of_tag(tag_t feature) { return *vemo_link_of(*vemo_feature(feature)); }

void VEMO_set_link_data(tag_t feature, tag_t source, tag_t xform, bool flag) {
    vemo_note_edit();
    FEAT_record* f = vemo_feature(feature);
    if (!source) return vemo_unlink(f);
    const VEMO_link_s& old = *vemo_link_of(*f);
    const tag_t part = f->OwningPart();
    VEMO_link_s l;
    l.flags[0] = flag;
    switch (old.kind) {
        case VEMO_kind_body: vemo_fill(&l, old.kind, source, xform, part); break;
        case VEMO_kind_face: {
            const TRX::SolidFace* face = vemo_face(source);
            vemo_fill(&l, old.kind, face->body, xform, part);
            l.faces = {face->name};
            break;
        }
        case VEMO_kind_region:
        case VEMO_kind_mirror: vemo_raise(VEMO_ERR_wrong_kind, "a region or mirror link has its own edit");
        default:
            l.companions[0] = old.companions[0];
            l.curves = old.curves;
            vemo_fill_object(&l, old.kind, source, xform, part);
            break;
    }
    if (tag_t s = l.kind == VEMO_kind_body ? source : 0; s && vemo_source_part(l) == part) {
        // A link may not read its own body.
        if (s == f->body) vemo_raise(VEMO_ERR_cycle, "the link would read itself");
    }
    vemo_replace(f, std::move(l));
}

void VEMO_set_linked_pt(int kind, tag_t feature, tag_t source, tag_t second, tag_t third) {
    vemo_note_edit();
    FEAT_record* f = vemo_feature(feature);
    if (vemo_link_of(*f)->kind != kind) vemo_raise(VEMO_ERR_not_a_link, "a link of another kind");
    if (!source) return vemo_unlink(f);
    const bool with_value = kind == VEMO_kind_pt_curve || kind == VEMO_kind_pt_angle;
    const tag_t part = f->OwningPart();
    VEMO_link_s l;
    if (with_value) {
        TRX::OM::Object* e = vemo_live(second);
        if (e->OwningPart() != part || !OM_cast<TRX::EXP_expression>(e))
            vemo_raise(VEMO_ERR_wrong_kind, "the parameter is no expression of the target part");
        l.companions[0] = second;
    }
    vemo_fill_object(&l, kind, source, with_value ? third : second, part);
    vemo_replace(f, std::move(l));
}

void VEMO_set_link_region_data(tag_t feature, int n_seeds, const tag_t* seeds, int n_bounds, const tag_t* bounds,
                               tag_t xform, bool flag1, bool flag2, bool flag3) {
    vemo_note_edit();
    FEAT_record* f = vemo_feature(feature);
    if (vemo_link_of(*f)->kind != VEMO_kind_region) vemo_raise(VEMO_ERR_not_a_link, "no region link");
    if (n_seeds < 0 || n_bounds < 0) vemo_raise(VEMO_ERR_bad_count, "negative count");
    if (n_seeds == 0 && n_bounds == 0) return vemo_unlink(f);
    if (n_seeds == 0) vemo_raise(VEMO_ERR_bad_count, "a region needs a seed face");
    tag_t body = 0;
    VEMO_link_s l;
    vemo_faces(n_seeds, seeds, &body, &l.faces);
    vemo_faces(n_bounds, bounds, &body, &l.bounds);
    vemo_fill(&l, VEMO_kind_region, body, xform, f->OwningPart());
    l.flags[0] = flag1;
    l.flags[1] = flag2;
    l.flags[2] = flag3;
    vemo_replace(f, std::move(l));
}

void VEMO_set_link_mirror_data(tag_t feature, tag_t body, tag_t body_companion, tag_t plane, tag_t plane_companion,
                               bool flag) {
    vemo_note_edit();
    FEAT_record* f = vemo_feature(feature);
    const VEMO_link_s old = *vemo_link_of(*f);
    if (old.kind != VEMO_kind_mirror) vemo_raise(VEMO_ERR_not_a_link, "no mirror link");
    if (!body && !plane) return vemo_unlink(f);
    const tag_t part = f->OwningPart();
    const tag_t source_part = vemo_source_part(old);
    const tag_t old_body = vemo_object_of_pid(source_part, old.source_pid);
    tag_t old_plane = vemo_object_of_pid(source_part, old.plane_pid);
    if (old_plane && !old.plane_face.empty()) {
        old_plane = 0;
        for (tag_t t : TOPO_ask_body(vemo_object_of_pid(source_part, old.plane_pid)).faces)
            if (TOPO_ask_name(t) == old.plane_face) old_plane = t;
    }
    vemo_replace(f, vemo_mirror_link(body ? body : old_body, body_companion, plane ? plane : old_plane,
                                     plane_companion, part, flag, old.flags[1]));
}

namespace {
// Changes what the user keeps on a link; what it reads is unchanged, so
// nothing is rebuilt.
template <class F>
void vemo_change_user_data(tag_t feature, F change) {
    FEAT_record* f = vemo_feature(feature);
    VEMO_link_s l = *vemo_link_of(*f);
    change(l);
    auto d = std::make_shared<VemoLinkData>();
    d->link = std::move(l);
    OM_note_modify(f);
    f->data = d;
}
}  // namespace

void VEMO_set_link_update_time(tag_t feature, uint32_t time) {
    vemo_change_user_data(feature, [&](VEMO_link_s& l) { l.update_time = time; });
}

void VEMO_accept_link_broken(tag_t feature) {
    vemo_change_user_data(feature, [](VEMO_link_s& l) { l.accept_broken = true; });
}

void VEMO_ask_source_part_names(tag_t feature, char** file_name, char** leaf_name) {
    const VEMO_link_s& l = VEMO_link_of_tag(feature);
    const size_t slash = l.source_file.find_last_of('/');
    *file_name = SM_string_copy(l.source_file.c_str());
    *leaf_name = SM_string_copy(slash == std::string::npos ? l.source_file.c_str()
                                                           : l.source_file.c_str() + slash + 1);
}

std::vector<std::pair<tag_t, tag_t>> VEMO_ask_link_map(tag_t feature) {
    FEAT_record* f = vemo_feature(feature);
    const VEMO_link_s& l = *vemo_link_of(*f);
    std::vector<std::pair<tag_t, tag_t>> out;
    if (vemo_is_object_kind(l.kind)) {
        out.emplace_back(f->body, vemo_object_source(l));
        if (l.kind == VEMO_kind_sketch) {
            VemoGeometry g;
            try {
                if (!vemo_object_geometry(l, &g)) g.members.clear();
            } catch (const TRX::Error::Exception&) {
                g.members.clear();
            }
            for (size_t i = 0; i < l.curves.size(); ++i)
                out.emplace_back(l.curves[i], i < g.members.size() ? g.members[i] : 0);
        }
        return out;
    }
    SolidBody* src = vemo_source_body(l);
    std::map<std::string, tag_t> by_name;
    if (src && !src->shape.IsNull())
        for (tag_t face : TOPO_ask_body(src->Tag()).faces) by_name[TOPO_ask_name(face)] = face;
    const std::string prefix = FEAT_name_prefix(*f) + ":";
    if (!FEAT__body_of(f->body) || FEAT__body_of(f->body)->shape.IsNull()) return out;
    for (tag_t face : TOPO_ask_body(f->body).faces) {
        std::string name = TOPO_ask_name(face);
        if (name.compare(0, prefix.size(), prefix) == 0) name = name.substr(prefix.size());
        auto it = by_name.find(name);
        out.emplace_back(face, it == by_name.end() ? 0 : it->second);
    }
    return out;
}
