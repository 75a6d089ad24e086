#include "host/tol/tol.h"
#include "host/tol/tol_callout.h"
#include "host/tol/tol_pull.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>

#include "host/annot/annot_assoc.h"
#include "host/annot/annot_dimension.h"
#include "host/annot/text_aid.h"
#include "host/error/error.h"
#include "host/kbl/kbl.h"
#include "host/kernel/curves.h"
#include "host/kernel/topology.h"
#include "host/om/tag_events.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/smsp/smsp.h"
#include "host/text/text.h"
#include "host/topo/topo.h"
#include "host/update/update.h"

using namespace TRX;

namespace {

constexpr const char* kFile = "tol";

struct TolState {
    std::set<tag_t> ready;  // parts the layer was made ready for
    TOL_FEAT_settings_s settings;
    // The features of each body (by its part and persistent id), for the
    // update: a body noted for a change logs its features.
    std::map<std::pair<tag_t, uint64_t>, std::set<tag_t>> by_body;
    std::vector<tag_t> logged;
    std::set<tag_t> logged_set;
};
TolState& state() {
    static TolState* s = new TolState;
    return *s;
}

void tol_reset() { state() = TolState{}; }
const HOST_reset_registration tol_registration{{"tolerancing", HOST_RESET_service, nullptr, tol_reset}};

template <class T>
T* tol_cast(tag_t tag) {
    return tag != 0 ? OM_cast<T>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}

void tol_log(tag_t feature) {
    TolState& s = state();
    if (s.logged_set.insert(feature).second) s.logged.push_back(feature);
}

void tol_index(const TOL_FEAT_feature& f) {
    for (const ANN_object_ref& r : f.faces)
        if (r.by_name) state().by_body[{f.OwningPart(), r.ref.body_pid}].insert(f.Tag());
}

// --- Faces ------------------------------------------------------------------------

// The faces a reference names now: found, the pieces of a split, the face it
// merged into; none when gone.
// During the tolerancing stage the model does not change: a face
// reference that many features share (ten tolerances on one hole) is
// resolved once.
struct tol_ref_key {
    tag_t part;
    uint64_t body;
    int kind;
    std::string name;
    bool operator==(const tol_ref_key& o) const {
        return part == o.part && body == o.body && kind == o.kind && name == o.name;
    }
};
struct tol_ref_hash {
    size_t operator()(const tol_ref_key& k) const {
        return std::hash<std::string>()(k.name) ^ (std::hash<uint64_t>()(k.body) * 31) ^ (k.part * 131u) ^
               static_cast<size_t>(k.kind);
    }
};
using tol_resolved_map = std::unordered_map<tol_ref_key, std::vector<tag_t>, tol_ref_hash>;
tol_resolved_map* tol_resolved = nullptr;

std::vector<tag_t> tol_resolve(tag_t part, const ANN_object_ref& ref) {
    if (!ref.by_name) {
        tag_t t = ANN_resolve_ref(part, ref);
        return t ? std::vector<tag_t>{t} : std::vector<tag_t>{};
    }
    if (tol_resolved) {
        tol_ref_key key{part, ref.ref.body_pid, ref.ref.kind, ref.ref.name};
        auto it = tol_resolved->find(key);
        if (it != tol_resolved->end()) return it->second;
        TOPO_outcome out;
        if (TOPO_resolve_reference(part, ref.ref, &out) != 0) out.tags.clear();
        return tol_resolved->emplace(std::move(key), std::move(out.tags)).first->second;
    }
    TOPO_outcome out;
    if (TOPO_resolve_reference(part, ref.ref, &out) != 0) return {};
    return out.tags;
}

// The faces of a live feature: every reference must resolve.  `gone` (when
// given) is set instead of raising.
std::vector<tag_t> tol_faces(const TOL_FEAT_feature& f, std::vector<int>* ref_ids, bool* gone) {
    std::vector<tag_t> out;
    if (f.retained) return out;
    out.reserve(f.faces.size());
    for (size_t i = 0; i < f.faces.size(); ++i) {
        std::vector<tag_t> now = tol_resolve(f.OwningPart(), f.faces[i]);
        if (now.empty()) {
            if (gone) {
                *gone = true;
                return {};
            }
            ERROR_raise(kFile, __LINE__, TOL_ERR_face_gone, "A face of tolerance feature %u is gone", f.Tag());
        }
        for (tag_t t : now)
            if (out.empty() || std::find(out.begin(), out.end(), t) == out.end()) {
                out.push_back(t);
                if (ref_ids) ref_ids->push_back(f.ref_ids[i]);
            }
    }
    return out;
}

bool tol_surface(tag_t face, KN::SurfaceData* out) {
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) return false;
    *out = KN::face_surface(e.topology, e.index);
    return true;
}

double tol_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Whether every face is a surface of the kind whose direction is parallel
// to the first's and whose point lies within `tolerance` of the first's
// axis (`along` false: off the axis, for cylinders) or of its plane (`along`
// true: along the normal, for planes).
bool tol_aligned(const std::vector<tag_t>& faces, KN::SurfaceKind kind, bool along, double tolerance) {
    if (faces.empty()) return false;
    KN::SurfaceData first{};
    for (size_t i = 0; i < faces.size(); ++i) {
        KN::SurfaceData s{};
        if (!tol_surface(faces[i], &s) || s.kind != kind) return false;
        if (i == 0) {
            first = s;
            continue;
        }
        if (std::fabs(std::fabs(tol_dot(first.direction, s.direction)) - 1) > 1e-9) return false;
        const double d[3] = {s.point[0] - first.point[0], s.point[1] - first.point[1], s.point[2] - first.point[2]};
        const double normal = tol_dot(d, first.direction);
        const double off = along ? std::fabs(normal) : std::sqrt(std::max(0.0, tol_dot(d, d) - normal * normal));
        if (off > tolerance) return false;
    }
    return true;
}

// Whether the faces are cylinders about one axis.
bool tol_coaxial(const std::vector<tag_t>& faces) { return tol_aligned(faces, KN::surface_cylinder, false, 1e-6); }

void tol_check_faces(tag_t part, int feature_type, const std::vector<tag_t>& faces) {
    for (tag_t t : faces) {
        const auto* face = tol_cast<SolidFace>(t);
        if (!face || face->OwningPart() != part) ERROR_raise(kFile, __LINE__, TOL_ERR_bad_face, "Bad face tag in list!");
    }
    if ((feature_type == TOL_FEAT_stepped_shaft || feature_type == TOL_FEAT_stepped_hole) && !tol_coaxial(faces))
        ERROR_raise(kFile, __LINE__, TOL_ERR_not_coaxial, "The faces of a stepped feature are not coaxial");
}

}  // namespace

bool TOL_FEAT_ask_faces_coplanar(const std::vector<tag_t>& faces) {
    constexpr double kLength = 1e-6;  // the kernel's length tolerance
    return faces.size() > 1 && tol_aligned(faces, KN::surface_plane, true, kLength);
}

namespace {

TOL_FEAT_model* tol_model(tag_t part) {
    return OM_find_in_part<TOL_FEAT_model>(part, [](const TOL_FEAT_model&) { return true; });
}

// The index of a face in the part's model: the one a feature already gave
// it, else the next.
int tol_face_index(tag_t part, const ANN_object_ref& ref) {
    for (tag_t t : OM_ask_part_objects_of_class(part, TOL_FEAT_feature::ThisClassId())) {
        const auto* f = tol_cast<TOL_FEAT_feature>(t);
        for (size_t i = 0; f && i < f->faces.size(); ++i)
            if (ANN_same_ref(f->faces[i], ref) && i < f->face_indexes.size()) return f->face_indexes[i];
    }
    TOL_FEAT_model* m = tol_model(part);
    if (!m) return -1;
    OM_note_modify(m);
    return m->next_face_index++;
}

// The next tolerance index of a part's model (0 without a model).
int tol_next_tol_index(tag_t part) {
    TOL_FEAT_model* m = tol_model(part);
    if (!m) return 0;
    OM_note_modify(m);
    return m->next_tol_index++;
}

void tol_set_faces(TOL_FEAT_feature& f, const std::vector<tag_t>& faces, const std::vector<int>& ref_ids) {
    f.faces.clear();
    f.ref_ids.clear();
    f.face_indexes.clear();
    for (size_t i = 0; i < faces.size(); ++i) {
        ANN_object_ref r = ANN_make_ref(faces[i]);
        f.face_indexes.push_back(tol_face_index(f.OwningPart(), r));
        f.faces.push_back(r);
        f.ref_ids.push_back(i < ref_ids.size() ? ref_ids[i] : 0);
    }
}

// --- Sizes ------------------------------------------------------------------------------

bool tol_gear_numbers(tag_t attribute, double* module, double* teeth) {
    tag_t m = SMSP_ATT_find_value(attribute, "Module");
    if (!m) m = SMSP_ATT_find_value(attribute, "Normal_Module");
    tag_t z = SMSP_ATT_find_value(attribute, "Number_Of_Teeth");
    const SMSP_VAL* mv = m ? SMSP_VAL_of_tag(m) : nullptr;
    const SMSP_VAL* zv = z ? SMSP_VAL_of_tag(z) : nullptr;
    if (!mv || !zv) return false;
    *module = mv->real_value;
    *teeth = zv->int_value;
    return true;
}

// The least distance between two faces.
double tol_face_distance(const TOPO_entity& a, const TOPO_entity& b) {
    KN::Entity ea, eb;
    ea.topology = a.topology;
    ea.kind = KN::entity_face;
    ea.index = a.index;
    eb.topology = b.topology;
    eb.kind = KN::entity_face;
    eb.index = b.index;
    double pa[3], pb[3];
    return KN::min_distance(ea, eb, pa, pb);
}

// Diameters of the cylindrical faces measured in one stage (faces many
// features share are measured once); null outside a stage.
std::unordered_map<tag_t, double>* tol_diameters = nullptr;

double tol_cylinder_diameter(tag_t face) {
    if (tol_diameters) {
        auto it = tol_diameters->find(face);
        if (it != tol_diameters->end()) return it->second;
    }
    KN::SurfaceData s{};
    double d = tol_surface(face, &s) && s.kind == KN::surface_cylinder ? 2 * s.r1 : -1;
    if (tol_diameters) (*tol_diameters)[face] = d;
    return d;
}

// The size of a feature on its faces as resolved now (`faces`, or null to
// resolve them here).
double tol_wall(const TOL_FEAT_feature& f, const std::vector<tag_t>* resolved);

double tol_measure(const TOL_FEAT_feature& f, const std::vector<tag_t>* resolved = nullptr) {
    if (f.has_size_spec && f.size_spec.kind == TOL_dim_kind_wall) return tol_wall(f, resolved);
    switch (f.feature_type) {
    case TOL_FEAT_major_diameter:
    case TOL_FEAT_minor_diameter:
    case TOL_FEAT_pitch_diameter: {
        const auto* complex = tol_cast<TOL_FEAT_feature>(f.complex);
        double m = 0, z = 0;
        if (!complex || complex->product_attributes.empty() || !tol_gear_numbers(complex->product_attributes[0], &m, &z))
            return 0;
        if (f.feature_type == TOL_FEAT_pitch_diameter) return m * z;
        return f.feature_type == TOL_FEAT_major_diameter ? m * (z + 2) : m * (z - 2.5);
    }
    case TOL_FEAT_hole:
    case TOL_FEAT_shaft:
    case TOL_FEAT_stepped_shaft:
    case TOL_FEAT_stepped_hole:
    case TOL_FEAT_thread: {
        bool gone = false;
        std::vector<tag_t> own;
        if (!resolved) own = tol_faces(f, nullptr, &gone);
        for (tag_t face : resolved ? *resolved : own) {
            double d = tol_cylinder_diameter(face);
            if (d >= 0) return d;
        }
        return 0;
    }
    case TOL_FEAT_slot:
    case TOL_FEAT_tab: {
        bool gone = false;
        std::vector<tag_t> faces = resolved ? *resolved : tol_faces(f, nullptr, &gone);
        if (faces.size() < 2) return 0;
        TOPO_entity a, b;
        KN::SurfaceData sa{}, sb{};
        if (!TOPO_ask_face(faces[0], &a) || !TOPO_ask_face(faces[1], &b) || !tol_surface(faces[0], &sa) ||
            !tol_surface(faces[1], &sb) || sa.kind != KN::surface_plane || sb.kind != KN::surface_plane ||
            std::fabs(std::fabs(tol_dot(sa.direction, sb.direction)) - 1) > 1e-9)
            return 0;
        return tol_face_distance(a, b);
    }
    default:
        return 0;
    }
}

// A wall thickness: the least distance between the faces of the first
// wall and those of the second.
double tol_wall(const TOL_FEAT_feature& f, const std::vector<tag_t>*) {
    bool gone = false;
    std::vector<int> ids;
    const std::vector<tag_t> faces = tol_faces(f, &ids, &gone);
    double least = -1;
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t k = 0; k < faces.size(); ++k) {
            TOPO_entity a, b;
            if (ids[i] != 0 || ids[k] != TOL_FEAT_WALL_TWO || !TOPO_ask_face(faces[i], &a) ||
                !TOPO_ask_face(faces[k], &b))
                continue;
            const double d = tol_face_distance(a, b);
            if (least < 0 || d < least) least = d;
        }
    return least < 0 ? 0 : least;
}

bool tol_of_size(int feature_type) {
    switch (feature_type) {
    case TOL_FEAT_hole: case TOL_FEAT_shaft: case TOL_FEAT_slot: case TOL_FEAT_tab:
    case TOL_FEAT_stepped_shaft: case TOL_FEAT_stepped_hole: case TOL_FEAT_thread:
    case TOL_FEAT_gear: case TOL_FEAT_spline: case TOL_FEAT_major_diameter: case TOL_FEAT_minor_diameter:
    case TOL_FEAT_pitch_diameter:
        return true;
    default:
        return false;
    }
}

// --- Retention -------------------------------------------------------------------

void tol_retain_or_delete(tag_t feature) {
    auto* f = tol_cast<TOL_FEAT_feature>(feature);
    if (!f || f->retained) return;
    if (ANN_RETAIN_ask_gbl_state(f->OwningPart())) {
        OM_note_modify(f);
        f->retained = true;
    } else {
        OM_delete_object(feature);
    }
}

void tol_update_one(tag_t feature) {
    auto* f = tol_cast<TOL_FEAT_feature>(feature);
    if (!f || f->retained) return;
    bool gone = false;
    std::vector<tag_t> faces = tol_faces(*f, nullptr, &gone);
    if (gone) {
        tol_retain_or_delete(feature);
        return;
    }
    double size = tol_measure(*f, &faces);
    if (size != f->size) {
        OM_note_modify(f);
        f->size = size;
    }
}

// A body noted for a change logs its features; an edited feature logs itself.
void tol_observe(TAG_event_t event, tag_t tag, tag_t part) {
    TolState& s = state();
    if (event == TAG_event_created || event == TAG_event_restored) {
        if (const auto* f = tol_cast<TOL_FEAT_feature>(tag)) tol_index(*f);
        return;
    }
    if (event != TAG_event_modified || s.by_body.empty()) return;
    const OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o || !OM_cast<SolidBody>(o)) return;
    auto it = s.by_body.find({part, o->PersistentId()});
    if (it == s.by_body.end()) return;
    for (tag_t f : it->second) tol_log(f);
}

// A deleted feature takes its instances (and what shows them) and its
// sub-features with it.
void tol_before_delete(tag_t tag) {
    const auto* f = tol_cast<TOL_FEAT_feature>(tag);
    if (!f) {
        if (const auto* inst = tol_cast<TOL_FEAT_instance>(tag))
            if (inst->annotation && TAG_ask_pointer_of_tag(inst->annotation)) OM_delete_object(inst->annotation);
        return;
    }
    for (tag_t i : TOL_FEAT_ask_instances(tag)) OM_delete_object(i);
    for (tag_t c : TOL_FEAT_ask_fcfs(tag)) OM_delete_object(c);
    for (tag_t d : TOL_FEAT_ask_datums(tag)) OM_delete_object(d);
    for (tag_t t : OM_ask_part_objects_of_class(f->OwningPart(), TOL_FEAT_feature::ThisClassId())) {
        const auto* sub = tol_cast<TOL_FEAT_feature>(t);
        if (sub && sub->complex == tag) OM_delete_object(t);
    }
}

void tol_populate(tag_t part, bool is_new) {
    if (!tol_model(part)) OM_add_object(std::make_unique<TOL_FEAT_model>(), part);
    if (is_new) return;
    for (tag_t t : OM_ask_part_objects_of_class(part, TOL_FEAT_feature::ThisClassId()))
        if (const auto* f = tol_cast<TOL_FEAT_feature>(t)) tol_index(*f);
}

// --- Storage ------------------------------------------------------------------------------

constexpr int32_t kPayload = 1;

int32_t tol_count(PART_STORE::Reader& in) {
    int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining()) throw std::runtime_error("tolerancing count out of range");
    return n;
}
void tol_version(PART_STORE::Reader& in, const char* what) {
    if (in.GetI32() != kPayload) throw std::runtime_error(std::string(what) + " of an unknown version");
}
void tol_put_ints(PART_STORE::Writer& out, const std::vector<int>& v) {
    out.PutI32(static_cast<int32_t>(v.size()));
    for (int x : v) out.PutI32(x);
}
std::vector<int> tol_get_ints(PART_STORE::Reader& in) {
    std::vector<int> v(static_cast<size_t>(tol_count(in)));
    for (int& x : v) x = in.GetI32();
    return v;
}
// Version 2 of a feature's payload adds its modelling rules, 3 its
// tolerance index, 4 its size specification, 5 its depth specification and
// directed dimension, 6 its size specification's kind and limits-and-fits
// designation and its linked features, 7 a region's drawing.
constexpr int32_t kFeaturePayload = 7;
tag_t tol_live(tag_t t) { return TAG_ask_pointer_of_tag(t) ? t : 0; }
void tol_put_value(PART_STORE::Writer& out, const TOL_FEAT_value_s& v);
TOL_FEAT_value_s tol_get_value(PART_STORE::Reader& in, std::vector<uint64_t>* pids);
void tol_put_texts(PART_STORE::Writer& out, const TOL_FEAT_appended_text_s& a) {
    for (const auto& list : a.texts) {
        out.PutI32(static_cast<int32_t>(list.size()));
        for (const std::string& t : list) out.PutString(t);
    }
}
void tol_get_texts(PART_STORE::Reader& in, TOL_FEAT_appended_text_s* a) {
    for (auto& list : a->texts) {
        int32_t n = tol_count(in);
        for (int32_t i = 0; i < n; ++i) list.push_back(in.GetString());
    }
}

// A size specification: its dimension type and, when it has one, its
// tolerance (values, format, counts, decimals, texts, keywords, thread).
void tol_put_size_spec(PART_STORE::Writer& out, const TOL_FEAT_dimension_spec_s& d) {
    out.PutI32(d.dimension_type);
    out.PutBool(d.has_tolerance);
    if (!d.has_tolerance) return;
    const TOL_FEAT_size_s& t = d.tolerance;
    for (int x : {t.size_value_type, t.block.format, t.block.word, t.value_count_kind, t.inch_decimals, t.mm_decimals})
        out.PutI32(x);
    for (const TOL_FEAT_value_s& v : t.block.values) tol_put_value(out, v);
    tol_put_texts(out, t.appended);
    tol_put_ints(out, t.keywords);
    out.PutBool(t.has_thread);
    out.PutI32(t.thread.unit0_number1);
    out.PutString(t.thread.unit0_text1);
    out.PutI32(t.thread.unit0_number2);
    out.PutString(t.thread.unit0_text2);
    out.PutI32(t.thread.unit1_number);
}
void tol_get_size_spec(PART_STORE::Reader& in, TOL_FEAT_dimension_spec_s* d, std::vector<uint64_t>* pids) {
    d->dimension_type = in.GetI32();
    d->has_tolerance = in.GetBool();
    if (!d->has_tolerance) return;
    TOL_FEAT_size_s& t = d->tolerance;
    for (int* x : {&t.size_value_type, &t.block.format, &t.block.word, &t.value_count_kind, &t.inch_decimals,
                   &t.mm_decimals})
        *x = in.GetI32();
    for (TOL_FEAT_value_s& v : t.block.values) v = tol_get_value(in, pids);
    tol_get_texts(in, &t.appended);
    t.keywords = tol_get_ints(in);
    t.has_thread = in.GetBool();
    t.thread.unit0_number1 = in.GetI32();
    t.thread.unit0_text1 = in.GetString();
    t.thread.unit0_number2 = in.GetI32();
    t.thread.unit0_text2 = in.GetString();
    t.thread.unit1_number = in.GetI32();
}

void tol_write_feature(const OM::Object& o, PART_STORE::Writer& out) {
    const auto& f = static_cast<const TOL_FEAT_feature&>(o);
    out.PutI32(kFeaturePayload);
    out.PutBool(f.retained);
    out.PutI32(f.feature_type);
    out.PutI32(f.pattern_type);
    out.PutString(f.first_text);
    out.PutString(f.second_text);
    out.PutI32(static_cast<int32_t>(f.faces.size()));
    for (size_t i = 0; i < f.faces.size(); ++i) {
        ANN_put_ref(out, f.faces[i]);
        out.PutI32(f.ref_ids[i]);
        out.PutI32(f.face_indexes[i]);
    }
    tol_put_ints(out, f.keywords);
    out.PutI32(f.geo_kind);
    out.PutI32(f.geo_definition);
    out.PutI32(f.geo_kind3);
    out.PutF64(f.geo_value);
    std::vector<tag_t> atts;
    for (tag_t t : f.product_attributes)
        if (TAG_ask_pointer_of_tag(t)) atts.push_back(t);
    out.PutI32(static_cast<int32_t>(atts.size()));
    for (tag_t t : atts) out.PutRef(t);
    out.PutRef(TAG_ask_pointer_of_tag(f.complex) ? f.complex : 0);
    out.PutF64(f.size);
    out.PutI32(static_cast<int32_t>(f.rules.size()));
    for (const TOL_FEAT_rule_s& r : f.rules) {
        out.PutI32(r.type);
        out.PutI32(r.parameter);
        out.PutI32(static_cast<int32_t>(r.features.size()));
        for (tag_t t : r.features) out.PutRef(tol_live(t));
        out.PutRef(tol_live(r.occurrence));
    }
    out.PutI32(f.tol_index);
    out.PutBool(f.has_size_spec);
    if (f.has_size_spec) tol_put_size_spec(out, f.size_spec);
    tol_put_size_spec(out, f.depth_spec);
    out.PutI32(f.size_spec.kind);
    out.PutBool(f.size_spec.has_fits);
    if (f.size_spec.has_fits) {
        const TOL_FEAT_lim_fits_s& x = f.size_spec.fits;
        out.PutString(x.metric);
        out.PutString(x.inch);
        for (int v : {x.inch_number, x.metric_number, x.display_type}) out.PutI32(v);
    }
    std::vector<tag_t> linked;
    for (tag_t t : f.linked)
        if (TAG_ask_pointer_of_tag(t)) linked.push_back(t);
    out.PutI32(static_cast<int32_t>(linked.size()));
    for (tag_t t : linked) out.PutRef(t);
    out.PutF64(f.geo_drawing.thickness);
    out.PutBool(f.geo_drawing.crosshatch);
    out.PutF64(f.geo_drawing.crosshatch_angle);
    out.PutF64(f.geo_drawing.crosshatch_distance);
    out.PutBool(f.has_directed);
    if (!f.has_directed) return;
    for (int x : {f.directed.kind, f.directed.word, f.directed.geometry.kind, f.directed.geometry.definition,
                  f.directed.geometry.kind3})
        out.PutI32(x);
    out.PutF64(f.directed.geometry.value);
    out.PutI32(static_cast<int32_t>(f.directed_faces.size()));
    for (size_t i = 0; i < f.directed_faces.size(); ++i) {
        ANN_put_ref(out, f.directed_faces[i]);
        out.PutI32(i < f.directed.ref_ids.size() ? f.directed.ref_ids[i] : 0);
    }
    tol_put_size_spec(out, f.directed);
}

std::unique_ptr<OM::Object> tol_read_feature(PART_STORE::Reader& in) {
    const int32_t version = in.GetI32();
    if (version < kPayload || version > kFeaturePayload)
        throw std::runtime_error("tolerance feature of an unknown version");
    auto f = std::make_unique<TOL_FEAT_feature>();
    f->retained = in.GetBool();
    f->feature_type = in.GetI32();
    f->pattern_type = in.GetI32();
    f->first_text = in.GetString();
    f->second_text = in.GetString();
    int32_t n = tol_count(in);
    for (int32_t i = 0; i < n; ++i) {
        f->faces.push_back(ANN_get_ref(in));
        f->ref_ids.push_back(in.GetI32());
        f->face_indexes.push_back(in.GetI32());
    }
    f->keywords = tol_get_ints(in);
    f->geo_kind = in.GetI32();
    f->geo_definition = in.GetI32();
    f->geo_kind3 = in.GetI32();
    f->geo_value = in.GetF64();
    int32_t na = tol_count(in);
    for (int32_t i = 0; i < na; ++i) f->attribute_pids.push_back(in.GetRef());
    f->complex_pid = in.GetRef();
    f->size = in.GetF64();
    const int32_t nr = version >= 2 ? tol_count(in) : 0;
    for (int32_t i = 0; i < nr; ++i) {
        TOL_FEAT_rule_s r;
        r.type = in.GetI32();
        r.parameter = in.GetI32();
        std::vector<uint64_t> pids(static_cast<size_t>(tol_count(in)));
        for (uint64_t& p : pids) p = in.GetRef();
        pids.push_back(in.GetRef());  // the occurrence last
        f->rules.push_back(r);
        f->rule_pids.push_back(std::move(pids));
    }
    if (version >= 3) f->tol_index = in.GetI32();
    if (version >= 4) {
        f->has_size_spec = in.GetBool();
        if (f->has_size_spec) tol_get_size_spec(in, &f->size_spec, &f->size_pids);
    }
    if (version >= 5) {
        tol_get_size_spec(in, &f->depth_spec, &f->size_pids);
        if (version >= 6) {
            f->size_spec.kind = in.GetI32();
            f->size_spec.has_fits = in.GetBool();
            if (f->size_spec.has_fits) {
                TOL_FEAT_lim_fits_s& x = f->size_spec.fits;
                x.metric = in.GetString();
                x.inch = in.GetString();
                for (int* v : {&x.inch_number, &x.metric_number, &x.display_type}) *v = in.GetI32();
            }
            const int32_t nl = tol_count(in);
            for (int32_t i = 0; i < nl; ++i) f->linked_pids.push_back(in.GetRef());
        }
        if (version >= 7) {
            f->geo_drawing.thickness = in.GetF64();
            f->geo_drawing.crosshatch = in.GetBool();
            f->geo_drawing.crosshatch_angle = in.GetF64();
            f->geo_drawing.crosshatch_distance = in.GetF64();
        }
        f->has_directed = in.GetBool();
        if (f->has_directed) {
            for (int* x : {&f->directed.kind, &f->directed.word, &f->directed.geometry.kind,
                           &f->directed.geometry.definition, &f->directed.geometry.kind3})
                *x = in.GetI32();
            f->directed.geometry.value = in.GetF64();
            const int32_t nf = tol_count(in);
            for (int32_t i = 0; i < nf; ++i) {
                f->directed_faces.push_back(ANN_get_ref(in));
                f->directed.ref_ids.push_back(in.GetI32());
            }
            tol_get_size_spec(in, &f->directed, &f->size_pids);
        }
    } else {
        f->depth_spec.dimension_type = TOL_dim_depth;
    }
    return f;
}

void tol_resolve_feature(OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& f = static_cast<TOL_FEAT_feature&>(o);
    for (ANN_object_ref& r : f.faces) ANN_resolve_loaded_ref(r, pids);
    f.product_attributes.clear();
    for (uint64_t p : f.attribute_pids)
        if (tag_t t = pids.TagOf(p)) f.product_attributes.push_back(t);
    f.attribute_pids.clear();
    f.complex = f.complex_pid ? pids.TagOf(f.complex_pid) : 0;
    f.complex_pid = 0;
    for (size_t i = 0; i < f.rules.size() && i < f.rule_pids.size(); ++i) {
        const std::vector<uint64_t>& p = f.rule_pids[i];
        f.rules[i].features.clear();
        for (size_t k = 0; k + 1 < p.size(); ++k)
            if (tag_t t = p[k] ? pids.TagOf(p[k]) : 0) f.rules[i].features.push_back(t);
        f.rules[i].occurrence = !p.empty() && p.back() ? pids.TagOf(p.back()) : 0;
    }
    f.rule_pids.clear();
    for (ANN_object_ref& r : f.directed_faces) ANN_resolve_loaded_ref(r, pids);
    f.linked.clear();
    for (uint64_t p : f.linked_pids)
        if (tag_t t = pids.TagOf(p)) f.linked.push_back(t);
    f.linked_pids.clear();
    // The expressions of the values in the order they were read: size,
    // depth, directed dimension (each only when it has a tolerance).
    size_t next = 0;
    for (TOL_FEAT_dimension_spec_s* spec : {&f.size_spec, &f.depth_spec, &f.directed}) {
        if (!spec->has_tolerance) continue;
        for (TOL_FEAT_value_s& v : spec->tolerance.block.values)
            for (tag_t* t : {&v.inch_expression, &v.mm_expression}) {
                const uint64_t id = next < f.size_pids.size() ? f.size_pids[next++] : 0;
                *t = id ? pids.TagOf(id) : 0;
            }
    }
    f.size_pids.clear();
}

// A feature control frame: version 2 adds its feature and data, 3 the
// zones' profile data and the tolerance index.
constexpr int32_t kFcfPayload = 3;
void tol_put_value(PART_STORE::Writer& out, const TOL_FEAT_value_s& v) {
    out.PutBool(v.constant);
    out.PutRef(tol_live(v.inch_expression));
    out.PutF64(v.inch_value);
    out.PutI32(v.inch_decimals);
    out.PutRef(tol_live(v.mm_expression));
    out.PutF64(v.mm_value);
    out.PutI32(v.mm_decimals);
}
// Expressions of values are read back as their persistent ids' tags by the
// resolve step; until then they hold nothing.
TOL_FEAT_value_s tol_get_value(PART_STORE::Reader& in, std::vector<uint64_t>* pids) {
    TOL_FEAT_value_s v;
    v.constant = in.GetBool();
    pids->push_back(in.GetRef());
    v.inch_value = in.GetF64();
    v.inch_decimals = in.GetI32();
    pids->push_back(in.GetRef());
    v.mm_value = in.GetF64();
    v.mm_decimals = in.GetI32();
    return v;
}
// Every value of a zone, in one order for writing, reading and resolving.
template <class Zone, class F>
void tol_zone_values(Zone& z, F&& f) {
    f(z.value);
    f(z.second_value);
    f(z.kind3);
    f(z.kind6);
    f(z.entry.first);
    f(z.entry.second);
    f(z.entry.extra);
    f(z.disposition);
}
void tol_put_zone(PART_STORE::Writer& out, const TOL_FEAT_zone_s& z) {
    for (int x : {z.zone_flag, z.material_modifier, z.zone_shape, z.zone_shape2, z.kind3_word, z.entry.kind}) out.PutI32(x);
    for (bool b : {z.modifier3, z.flag0, z.flag4, z.has_kind3, z.has_kind6, z.kind6_flag, z.has_entry, z.entry.has_extra})
        out.PutBool(b);
    tol_zone_values(z, [&](const TOL_FEAT_value_s& v) { tol_put_value(out, v); });
    out.PutI32(z.profile_type);
    out.PutBool(z.disposition_constant);
}
// A zone of payload version 2 has no profile data: its disposition reads as
// none (two empty expression slots keep the resolve order).
TOL_FEAT_zone_s tol_get_zone(PART_STORE::Reader& in, std::vector<uint64_t>* pids, int32_t version) {
    TOL_FEAT_zone_s z;
    for (int* x : {&z.zone_flag, &z.material_modifier, &z.zone_shape, &z.zone_shape2, &z.kind3_word, &z.entry.kind})
        *x = in.GetI32();
    for (bool* b : {&z.modifier3, &z.flag0, &z.flag4, &z.has_kind3, &z.has_kind6, &z.kind6_flag, &z.has_entry,
                    &z.entry.has_extra})
        *b = in.GetBool();
    if (version < 3) {
        for (TOL_FEAT_value_s* v : {&z.value, &z.second_value, &z.kind3, &z.kind6, &z.entry.first, &z.entry.second,
                                    &z.entry.extra})
            *v = tol_get_value(in, pids);
        pids->push_back(0);
        pids->push_back(0);
        return z;
    }
    tol_zone_values(z, [&](TOL_FEAT_value_s& v) { v = tol_get_value(in, pids); });
    z.profile_type = in.GetI32();
    z.disposition_constant = in.GetBool();
    return z;
}
void tol_resolve_zone(TOL_FEAT_zone_s& z, const PART_STORE::PidMap& pids, const std::vector<uint64_t>& ids,
                      size_t* next) {
    tol_zone_values(z, [&](TOL_FEAT_value_s& v) {
        for (tag_t* t : {&v.inch_expression, &v.mm_expression}) {
            const uint64_t id = *next < ids.size() ? ids[(*next)++] : 0;
            *t = id ? pids.TagOf(id) : 0;
        }
    });
}

void tol_write_fcf(const OM::Object& o, PART_STORE::Writer& out) {
    const auto& f = static_cast<const FCF&>(o);
    out.PutI32(kFcfPayload);
    out.PutBool(f.retained);
    out.PutRef(tol_live(f.feature));
    out.PutI32(f.data.characteristic);
    out.PutBool(f.data.composite);
    for (const TOL_FEAT_fcf_frame_s* fr : {&f.data.frame, &f.data.composite_frame}) {
        tol_put_zone(out, fr->zone);
        out.PutRef(tol_live(fr->frame));
    }
    tol_put_ints(out, f.data.keywords);
    tol_put_texts(out, f.data.appended);
    out.PutI32(f.tol_index);
}
std::unique_ptr<OM::Object> tol_read_fcf(PART_STORE::Reader& in) {
    const int32_t version = in.GetI32();
    if (version < kPayload || version > kFcfPayload)
        throw std::runtime_error("feature control frame of an unknown version");
    auto f = std::make_unique<FCF>();
    f->retained = in.GetBool();
    if (version == kPayload) return f;
    std::vector<uint64_t> ids;
    f->feature_pid = in.GetRef();
    f->data.characteristic = in.GetI32();
    f->data.composite = in.GetBool();
    TOL_FEAT_fcf_frame_s* frames[2] = {&f->data.frame, &f->data.composite_frame};
    for (int i = 0; i < 2; ++i) {
        frames[i]->zone = tol_get_zone(in, &ids, version);
        f->frame_pids[i] = in.GetRef();
    }
    f->data.keywords = tol_get_ints(in);
    tol_get_texts(in, &f->data.appended);
    if (version >= 3) f->tol_index = in.GetI32();
    f->expression_pids = std::move(ids);
    return f;
}
void tol_resolve_fcf(OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& f = static_cast<FCF&>(o);
    f.feature = f.feature_pid ? pids.TagOf(f.feature_pid) : 0;
    f.data.frame.frame = f.frame_pids[0] ? pids.TagOf(f.frame_pids[0]) : 0;
    f.data.composite_frame.frame = f.frame_pids[1] ? pids.TagOf(f.frame_pids[1]) : 0;
    f.feature_pid = f.frame_pids[0] = f.frame_pids[1] = 0;
    size_t next = 0;
    tol_resolve_zone(f.data.frame.zone, pids, f.expression_pids, &next);
    tol_resolve_zone(f.data.composite_frame.zone, pids, f.expression_pids, &next);
    f.expression_pids.clear();
}

void tol_write_instance(const OM::Object& o, PART_STORE::Writer& out) {
    const auto& i = static_cast<const TOL_FEAT_instance&>(o);
    out.PutI32(kPayload);
    out.PutBool(i.retained);
    out.PutI32(i.kind);
    out.PutRef(TAG_ask_pointer_of_tag(i.feature) ? i.feature : 0);
    out.PutRef(TAG_ask_pointer_of_tag(i.annotation) ? i.annotation : 0);
    out.PutRef(TAG_ask_pointer_of_tag(i.view) ? i.view : 0);
    for (double d : i.origin) out.PutF64(d);
    out.PutI32(i.association);
}

template <class T>
std::unique_ptr<OM::Object> tol_read_instance_as(PART_STORE::Reader& in) {
    tol_version(in, "tolerance instance");
    auto i = std::make_unique<T>();
    i->retained = in.GetBool();
    i->kind = in.GetI32();
    i->feature_pid = in.GetRef();
    i->annotation_pid = in.GetRef();
    i->view_pid = in.GetRef();
    for (double& d : i->origin) d = in.GetF64();
    i->association = in.GetI32();
    return i;
}

void tol_resolve_instance(OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& i = static_cast<TOL_FEAT_instance&>(o);
    i.feature = i.feature_pid ? pids.TagOf(i.feature_pid) : 0;
    i.annotation = i.annotation_pid ? pids.TagOf(i.annotation_pid) : 0;
    i.view = i.view_pid ? pids.TagOf(i.view_pid) : 0;
    i.feature_pid = i.annotation_pid = i.view_pid = 0;
}

// Version 2 of the model adds the next tolerance index, the keyword table's
// texts and user keywords.
constexpr int32_t kModelPayload = 2;
void tol_write_model(const OM::Object& o, PART_STORE::Writer& out) {
    const auto& m = static_cast<const TOL_FEAT_model&>(o);
    out.PutI32(kModelPayload);
    out.PutI32(m.next_face_index);
    out.PutI32(m.callout_rules);
    out.PutI32(m.next_tol_index);
    out.PutI32(static_cast<int32_t>(m.keyword_texts.size()));
    for (const auto& [id, text] : m.keyword_texts) {
        out.PutI32(id);
        out.PutString(text);
    }
    out.PutI32(static_cast<int32_t>(m.user_keywords.size()));
    for (const TOL_FEAT_model::UserKeyword& k : m.user_keywords) {
        out.PutI32(k.id);
        out.PutString(k.name);
        out.PutString(k.text);
    }
}
std::unique_ptr<OM::Object> tol_read_model(PART_STORE::Reader& in) {
    const int32_t version = in.GetI32();
    if (version != kPayload && version != kModelPayload)
        throw std::runtime_error("tolerance model of an unknown version");
    auto m = std::make_unique<TOL_FEAT_model>();
    m->next_face_index = in.GetI32();
    m->callout_rules = in.GetI32();
    if (version < kModelPayload) return m;
    m->next_tol_index = in.GetI32();
    for (int32_t i = 0, n = tol_count(in); i < n; ++i) {
        const int id = in.GetI32();
        m->keyword_texts[id] = in.GetString();
    }
    for (int32_t i = 0, n = tol_count(in); i < n; ++i) {
        TOL_FEAT_model::UserKeyword k;
        k.id = in.GetI32();
        k.name = in.GetString();
        k.text = in.GetString();
        m->user_keywords.push_back(std::move(k));
    }
    return m;
}

void tol_write_frame(const OM::Object& o, PART_STORE::Writer& out) {
    const auto& f = static_cast<const TOL_FEAT_drf_single&>(o);
    out.PutI32(kPayload);
    out.PutBool(f.retained);
    out.PutBool(f.data.has_first_text);
    out.PutString(f.data.first_text);
    out.PutBool(f.data.has_second_text);
    out.PutString(f.data.second_text);
    for (const TOL_FEAT_datum_ref_s& r : f.data.refs) {
        out.PutRef(TAG_ask_pointer_of_tag(r.datum) ? r.datum : 0);
        tol_put_ints(out, r.modifiers);
        out.PutRef(TAG_ask_pointer_of_tag(r.datum_object) ? r.datum_object : 0);
    }
}
std::unique_ptr<OM::Object> tol_read_frame(PART_STORE::Reader& in) {
    tol_version(in, "datum reference frame");
    auto f = std::make_unique<TOL_FEAT_drf_single>();
    f->retained = in.GetBool();
    f->data.has_first_text = in.GetBool();
    f->data.first_text = in.GetString();
    f->data.has_second_text = in.GetBool();
    f->data.second_text = in.GetString();
    for (int i = 0; i < 3; ++i) {
        f->datum_pids[i] = in.GetRef();
        f->data.refs[i].modifiers = tol_get_ints(in);
        f->object_pids[i] = in.GetRef();
    }
    return f;
}
void tol_resolve_frame(OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& f = static_cast<TOL_FEAT_drf_single&>(o);
    for (int i = 0; i < 3; ++i) {
        f.data.refs[i].datum = f.datum_pids[i] ? pids.TagOf(f.datum_pids[i]) : 0;
        f.data.refs[i].datum_object = f.object_pids[i] ? pids.TagOf(f.object_pids[i]) : 0;
        f.datum_pids[i] = f.object_pids[i] = 0;
    }
}

void tol_write_composite(const OM::Object& o, PART_STORE::Writer& out) {
    const auto& c = static_cast<const TOL_FEAT_drf_composite&>(o);
    out.PutI32(kPayload);
    out.PutBool(c.retained);
    out.PutRef(TAG_ask_pointer_of_tag(c.base) ? c.base : 0);
    out.PutI32(c.precedence);
}
std::unique_ptr<OM::Object> tol_read_composite(PART_STORE::Reader& in) {
    tol_version(in, "composite datum reference frame");
    auto c = std::make_unique<TOL_FEAT_drf_composite>();
    c->retained = in.GetBool();
    c->base_pid = in.GetRef();
    c->precedence = in.GetI32();
    return c;
}
void tol_resolve_composite(OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& c = static_cast<TOL_FEAT_drf_composite&>(o);
    c.base = c.base_pid ? pids.TagOf(c.base_pid) : 0;
    c.base_pid = 0;
}

const bool tol_registered = [] {
    PART_STORE::RegisterClass("TOL_FEAT_drf_single", tol_write_frame, tol_read_frame, tol_resolve_frame);
    PART_STORE::RegisterClass("TOL_FEAT_drf_composite", tol_write_composite, tol_read_composite,
                              tol_resolve_composite);
    PART_STORE::RegisterClass("FCF", tol_write_fcf, tol_read_fcf, tol_resolve_fcf);
    PART_STORE::RegisterClass("TOL_FEAT_ident_instance", tol_write_instance,
                              tol_read_instance_as<TOL_FEAT_ident_instance>, tol_resolve_instance);
    PART_STORE::RegisterClass("TOL_FEAT_target_instance", tol_write_instance,
                              tol_read_instance_as<TOL_FEAT_target_instance>, tol_resolve_instance);
    PART_STORE::RegisterClass("TOL_FEAT_feature", tol_write_feature, tol_read_feature, tol_resolve_feature);
    PART_STORE::RegisterClass("TOL_FEAT_instance", tol_write_instance, tol_read_instance_as<TOL_FEAT_instance>,
                              tol_resolve_instance);
    PART_STORE::RegisterClass("TOL_FEAT_table_instance", tol_write_instance,
                              tol_read_instance_as<TOL_FEAT_table_instance>, tol_resolve_instance);
    PART_STORE::RegisterClass("TOL_FEAT_model", tol_write_model, tol_read_model);
    PART_register_populate_fn(tol_populate);
    PART_register_furniture_test([](const OM::Object& o) { return OM_cast<TOL_FEAT_model>(&o) != nullptr; });
    // Features and solid bodies alone concern it.
    TAG__add_observer(tol_observe, {TAG_event_bit(TAG_event_created) | TAG_event_bit(TAG_event_restored) |
                                        TAG_event_bit(TAG_event_modified),
                                    {SolidBody::ThisClassId()}});
    OM_register_delete_hook("tolerancing", tol_before_delete);
    UPDATE_register_stage("tolerancing", TOL_FEAT_update_stage_order, TOL_FEAT_update_logged);
    KLINK_register_kbe_class_name(TOL_FEAT_feature::ThisClassId(), "TolFeature");
    KLINK_register_kbe_class_name(TOL_FEAT_drf_single::ThisClassId(), "DatumReferenceFrame");
    KLINK_register_kbe_class_name(TOL_FEAT_datum::ThisClassId(), "Datum");
    KLINK_register_kbe_class_name(TOL_FEAT_tolerance::ThisClassId(), "Tolerance");
    KLINK_register_kbe_class_name(FCF::ThisClassId(), "FeatureControlFrame");
    return true;
}();

}  // namespace

// --- Storage of values for the layer's other objects ---------------------------------------

void TOL_FEAT_put_value(PART_STORE::Writer& out, const TOL_FEAT_value_s& v) { tol_put_value(out, v); }
TOL_FEAT_value_s TOL_FEAT_get_value(PART_STORE::Reader& in, std::vector<uint64_t>* pids) {
    return tol_get_value(in, pids);
}

// --- Objects ------------------------------------------------------------------------------

void TOL_FEAT_ensure_initialized(tag_t part) {
    if (part) state().ready.insert(part);
}
bool TOL_FEAT_is_initialized(tag_t part) { return state().ready.count(part) != 0; }

bool TOL_FEAT_is_tolerance_feature(tag_t tag) { return tol_cast<TOL_FEAT_feature>(tag) != nullptr; }
bool TOL_FEAT_is_datum_reference_frame(tag_t tag) { return tol_cast<TOL_FEAT_drf_single>(tag) != nullptr; }
bool FCF_is_fcf(tag_t tag) { return tol_cast<FCF>(tag) != nullptr; }
bool TOL_FEAT_is_instance(tag_t tag) { return tol_cast<TOL_FEAT_instance>(tag) != nullptr; }

TOL_FEAT_feature* TOL_FEAT_of_tag(tag_t tag) {
    auto* f = tol_cast<TOL_FEAT_feature>(tag);
    if (!f) ERROR_raise(kFile, __LINE__, TOL_ERR_not_feature, "%u is not a tolerance feature", tag);
    return f;
}

tag_t TOL_FEAT_create(tag_t part, const TOL_FEAT_spec_s& spec) {
    if (spec.feature_type < 0 || spec.feature_type > TOL_FEAT_max_feature_type)
        ERROR_raise(kFile, __LINE__, TOL_ERR_bad_feature_type, "Bad feature type %d", spec.feature_type);
    tol_check_faces(part, spec.feature_type, spec.faces);
    auto owned = std::make_unique<TOL_FEAT_feature>();
    TOL_FEAT_feature* f = owned.get();
    f->feature_type = spec.feature_type;
    f->pattern_type = spec.pattern_type;
    f->first_text = spec.first_text;
    f->second_text = spec.second_text;
    f->keywords = spec.keywords;
    f->geo_kind = spec.geo_kind;
    f->geo_definition = spec.geo_definition;
    f->geo_kind3 = spec.geo_kind3;
    f->geo_value = spec.geo_value;
    f->product_attributes = spec.product_attributes;
    f->rules = spec.rules;
    f->tol_index = tol_next_tol_index(part);
    tag_t tag = OM_add_object(std::move(owned), part);
    tol_set_faces(*f, spec.faces, spec.ref_ids);
    f->size = tol_measure(*f);
    tol_index(*f);
    return tag;
}

std::vector<tag_t> TOL_FEAT_SPLINE_GEAR_create(tag_t part, const TOL_FEAT_spec_s& spec, tag_t attribute) {
    const SMSP_ATT* a = SMSP_ATT_of_tag(attribute);
    if (!a || !OM_cast<SMSP_ATT_cyl_spline_gear>(a))
        ERROR_raise(kFile, __LINE__, TOL_ERR_attribute_count, "Invalid product attributes for spline/gear feature");
    TOL_FEAT_spec_s main = spec;
    main.product_attributes = {attribute};
    std::vector<tag_t> out{TOL_FEAT_create(part, main)};
    for (int type : {TOL_FEAT_major_diameter, TOL_FEAT_minor_diameter, TOL_FEAT_pitch_diameter}) {
        TOL_FEAT_spec_s sub;
        sub.feature_type = type;
        sub.faces = spec.faces;
        tag_t t = TOL_FEAT_create(part, sub);
        auto* f = tol_cast<TOL_FEAT_feature>(t);
        f->complex = out[0];
        f->size = tol_measure(*f);
        out.push_back(t);
    }
    return out;
}

std::vector<tag_t> TOL_FEAT_faces_of_modl_param(tag_t modelling_feature, int parameter) {
    std::vector<const char*> labels;
    switch (parameter) {
    case 1: case 3: case 6: case 7: case 8: case 9: labels = {"wall", "side"}; break;
    case 4: labels = {"floor", "tip"}; break;
    case 5: labels = {"counterbore wall"}; break;
    default: return {};
    }
    std::vector<tag_t> out;
    for (tag_t face : TOPO_ask_feature_faces(modelling_feature)) {
        // The label after the feature's prefix, without the marks of a piece.
        const std::string name = TOPO_ask_name(face);
        const size_t colon = name.find(':');
        if (colon == std::string::npos) continue;
        std::string label;
        for (size_t i = colon + 1; i < name.size() && (std::islower(static_cast<unsigned char>(name[i])) || name[i] == ' '); ++i)
            label += name[i];
        for (const char* l : labels)
            if (label == l) {
                out.push_back(face);
                break;
            }
    }
    return out;
}

std::vector<tag_t> TOL_FEAT_infer_and_create(tag_t part, const TOL_FEAT_spec_s& spec) {
    const TOL_FEAT_rule_s* rule = nullptr;
    for (const TOL_FEAT_rule_s& r : spec.rules)
        if ((r.type == 1 || r.type == 4) && !r.features.empty()) rule = &r;
    if (!rule) return {TOL_FEAT_create(part, spec)};
    // Every feature's faces first, so that a refusal makes nothing.
    std::vector<TOL_FEAT_spec_s> specs;
    for (tag_t m : rule->features) {
        TOL_FEAT_spec_s one = spec;
        one.faces = TOL_FEAT_faces_of_modl_param(m, rule->parameter);
        one.ref_ids.clear();
        if (one.faces.empty())
            ERROR_raise(kFile, __LINE__, TOL_ERR_not_coaxial, "Modeling feature %u drives no face", m);
        TOL_FEAT_rule_s own = *rule;
        own.features = {m};
        one.rules = {own};
        specs.push_back(std::move(one));
    }
    std::vector<tag_t> made;
    for (const TOL_FEAT_spec_s& one : specs) made.push_back(TOL_FEAT_create(part, one));
    return made;
}

void TOL_FEAT_infer_and_edit(tag_t feature, const TOL_FEAT_spec_s& spec) {
    TOL_FEAT_feature* f = TOL_FEAT_of_tag(feature);
    const TOL_FEAT_rule_s* rule = nullptr;
    for (const TOL_FEAT_rule_s& r : spec.rules)
        if ((r.type == 1 || r.type == 4) && !r.features.empty()) rule = &r;
    if (!rule) ERROR_raise(kFile, __LINE__, TOL_ERR_not_coaxial, "No modeling feature for %u", feature);
    std::vector<tag_t> faces;
    for (tag_t m : rule->features)
        for (tag_t face : TOL_FEAT_faces_of_modl_param(m, rule->parameter)) faces.push_back(face);
    if (faces.empty()) ERROR_raise(kFile, __LINE__, TOL_ERR_not_coaxial, "The modeling features drive no face");
    TOL_FEAT_set_faces(feature, faces);
    f->rules = {*rule};
}

tag_t TOL_FEAT_add_fcf(tag_t feature, const TOL_FEAT_fcf_data_s& data) {
    TOL_FEAT_feature* f = TOL_FEAT_of_tag(feature);
    const int index = tol_next_tol_index(f->OwningPart());
    auto* c = OM_create<FCF>(f->OwningPart());
    c->feature = feature;
    c->data = data;
    c->tol_index = index;
    return c->Tag();
}

TOL_FEAT_fcf_data_s FCF_ask_data(tag_t fcf) {
    const auto* c = tol_cast<FCF>(fcf);
    if (!c) ERROR_raise(kFile, __LINE__, TOL_ERR_not_fcf, "%u is not a feature control frame", fcf);
    return c->data;
}

std::vector<tag_t> TOL_FEAT_ask_fcfs(tag_t feature) {
    std::vector<tag_t> out;
    const auto* f = tol_cast<TOL_FEAT_feature>(feature);
    if (!f) return out;
    for (tag_t t : OM_ask_part_objects_of_class(f->OwningPart(), FCF::ThisClassId())) {
        const auto* c = tol_cast<FCF>(t);
        if (c && c->feature == feature) out.push_back(t);
    }
    return out;
}

bool TOL_FEAT_SPLINE_GEAR_is_complex_feature(tag_t feature) {
    const auto* f = tol_cast<TOL_FEAT_feature>(feature);
    return f && (f->feature_type == TOL_FEAT_gear || f->feature_type == TOL_FEAT_spline) && !f->product_attributes.empty();
}
bool TOL_FEAT_SPLINE_GEAR_is_complex_sub_feature(tag_t feature) {
    const auto* f = tol_cast<TOL_FEAT_feature>(feature);
    return f && f->complex != 0;
}

TOL_FEAT_spec_s TOL_FEAT_ask_spec(tag_t feature) {
    const TOL_FEAT_feature* f = TOL_FEAT_of_tag(feature);
    TOL_FEAT_spec_s s;
    s.feature_type = f->feature_type;
    s.pattern_type = f->pattern_type;
    s.first_text = f->first_text;
    s.second_text = f->second_text;
    s.faces = tol_faces(*f, &s.ref_ids, nullptr);
    s.keywords = f->keywords;
    s.geo_kind = f->geo_kind;
    s.geo_definition = f->geo_definition;
    s.geo_kind3 = f->geo_kind3;
    s.geo_value = f->geo_value;
    for (tag_t t : f->product_attributes)
        if (TAG_ask_pointer_of_tag(t)) s.product_attributes.push_back(t);
    s.rules = f->rules;
    return s;
}

std::vector<tag_t> TOL_FEAT_ask_faces(tag_t feature) {
    const TOL_FEAT_feature* f = TOL_FEAT_of_tag(feature);
    // A pulled child stands on the occurrence's faces its link keeps.
    if (f->faces.empty() && TOL_FEAT_has_pulled_faces(feature)) return TOL_FEAT_ask_pulled_faces(feature);
    return tol_faces(*f, nullptr, nullptr);
}

void TOL_FEAT_set_faces(tag_t feature, const std::vector<tag_t>& faces) {
    TOL_FEAT_feature* f = TOL_FEAT_of_tag(feature);
    tol_check_faces(f->OwningPart(), f->feature_type, faces);
    OM_note_modify(f);
    tol_set_faces(*f, faces, {});
    f->retained = false;
    tol_index(*f);
    tol_log(feature);
}

void TOL_FEAT_set_description(tag_t feature, const std::string& first, const std::string& second) {
    TOL_FEAT_feature* f = TOL_FEAT_of_tag(feature);
    OM_note_modify(f);
    f->first_text = first;
    f->second_text = second;
}

bool TOL_FEAT_stepped_shaft_hole_check_faces_for_edit(tag_t feature, const std::vector<tag_t>& faces) {
    TOL_FEAT_of_tag(feature);
    return tol_coaxial(faces);
}

bool TOL_FEAT_is_feature_of_size(tag_t feature) { return tol_of_size(TOL_FEAT_of_tag(feature)->feature_type); }
bool TOL_FEAT_is_size_type(int feature_type) { return tol_of_size(feature_type); }
double TOL_FEAT_measure_size(tag_t feature) { return tol_measure(*TOL_FEAT_of_tag(feature)); }
double TOL_FEAT_ask_size(tag_t feature) { return TOL_FEAT_of_tag(feature)->size; }

TOL_FEAT_dimension_spec_s TOL_FEAT_ask_depth_spec(tag_t feature) {
    TOL_FEAT_dimension_spec_s spec = TOL_FEAT_of_tag(feature)->depth_spec;
    spec.dimension_type = TOL_dim_depth;
    return spec;
}

void TOL_FEAT_set_depth_spec(tag_t feature, const TOL_FEAT_dimension_spec_s& spec) {
    TOL_FEAT_feature* f = TOL_FEAT_of_tag(feature);
    OM_note_modify(f);
    f->depth_spec = spec;
    f->depth_spec.dimension_type = TOL_dim_depth;
    f->depth_spec.faces.clear();
    f->depth_spec.ref_ids.clear();
}

double TOL_FEAT_measure_depth(tag_t feature) {
    for (tag_t face : TOL_FEAT_ask_faces(feature)) {
        KN::SurfaceData s{};
        if (tol_surface(face, &s) && s.kind == KN::surface_cylinder) return std::fabs(s.v[1] - s.v[0]);
    }
    return 0;
}

void TOL_FEAT_set_directed_dimension(tag_t feature, const TOL_FEAT_dimension_spec_s& spec) {
    TOL_FEAT_feature* f = TOL_FEAT_of_tag(feature);
    std::vector<ANN_object_ref> refs;
    for (tag_t face : spec.faces) {
        const auto* solid_face = tol_cast<SolidFace>(face);
        if (!solid_face || solid_face->OwningPart() != f->OwningPart())
            ERROR_raise(kFile, __LINE__, TOL_ERR_bad_face, "Bad face tag in list!");
        refs.push_back(ANN_make_ref(face));
    }
    OM_note_modify(f);
    f->has_directed = true;
    f->directed = spec;
    f->directed.faces.clear();
    f->directed_faces = std::move(refs);
}

std::optional<TOL_FEAT_dimension_spec_s> TOL_FEAT_ask_directed_dimension(tag_t feature) {
    const TOL_FEAT_feature* f = TOL_FEAT_of_tag(feature);
    if (!f->has_directed) return std::nullopt;
    TOL_FEAT_dimension_spec_s spec = f->directed;
    std::vector<int> ids;
    for (size_t i = 0; i < f->directed_faces.size(); ++i) {
        std::vector<tag_t> now = tol_resolve(f->OwningPart(), f->directed_faces[i]);
        if (now.empty())
            ERROR_raise(kFile, __LINE__, TOL_ERR_face_gone, "A face of the directed dimension of %u is gone", feature);
        for (tag_t t : now) {
            spec.faces.push_back(t);
            ids.push_back(i < f->directed.ref_ids.size() ? f->directed.ref_ids[i] : 0);
        }
    }
    spec.ref_ids = std::move(ids);
    return spec;
}

double TOL_FEAT_measure_directed(tag_t feature) {
    const std::optional<TOL_FEAT_dimension_spec_s> spec = TOL_FEAT_ask_directed_dimension(feature);
    if (!spec) return 0;
    double least = -1;
    for (tag_t own : TOL_FEAT_ask_faces(feature))
        for (tag_t other : spec->faces) {
            TOPO_entity a, b;
            if (!TOPO_ask_face(own, &a) || !TOPO_ask_face(other, &b)) continue;
            const double d = tol_face_distance(a, b);
            if (least < 0 || d < least) least = d;
        }
    return least < 0 ? 0 : least;
}

std::vector<tag_t> TOL_FEAT_ask_features_of_faces(const std::vector<tag_t>& faces) {
    std::vector<tag_t> out;
    if (faces.empty()) return out;
    const OM::Object* first = TAG_ask_pointer_of_tag(faces[0]);
    if (!first) return out;
    for (tag_t t : OM_ask_part_objects_of_class(first->OwningPart(), TOL_FEAT_feature::ThisClassId())) {
        const auto* f = tol_cast<TOL_FEAT_feature>(t);
        bool gone = false;
        std::vector<tag_t> own = f ? tol_faces(*f, nullptr, &gone) : std::vector<tag_t>{};
        for (tag_t face : faces)
            if (std::find(own.begin(), own.end(), face) != own.end()) {
                out.push_back(t);
                break;
            }
    }
    return out;
}

tag_t TOL_FEAT_ask_feature_of_object(tag_t object) {
    if (tol_cast<TOL_FEAT_feature>(object)) return object;
    if (const auto* i = tol_cast<TOL_FEAT_instance>(object)) return TAG_ask_pointer_of_tag(i->feature) ? i->feature : 0;
    if (const auto* c = tol_cast<FCF>(object)) return TAG_ask_pointer_of_tag(c->feature) ? c->feature : 0;
    if (tol_cast<TOL_FEAT_datum>(object)) return TOL_FEAT_ask_datum_feature(object);
    return 0;
}

bool TOL_FEAT_ask_retained(tag_t object) {
    const auto* b = tol_cast<TOL_FEAT_base>(object);
    return b && b->retained;
}

int TOL_FEAT_ask_face_index(tag_t face) {
    const OM::Object* o = TAG_ask_pointer_of_tag(face);
    if (!o || !OM_cast<SolidFace>(o)) return -1;
    ANN_object_ref r = ANN_make_ref(face);
    for (tag_t t : OM_ask_part_objects_of_class(o->OwningPart(), TOL_FEAT_feature::ThisClassId())) {
        const auto* f = tol_cast<TOL_FEAT_feature>(t);
        for (size_t i = 0; f && i < f->faces.size(); ++i)
            if (ANN_same_ref(f->faces[i], r)) return f->face_indexes[i];
    }
    return -1;
}

tag_t TOL_FEAT_ask_face_from_index(tag_t part, int index) {
    for (tag_t t : OM_ask_part_objects_of_class(part, TOL_FEAT_feature::ThisClassId())) {
        const auto* f = tol_cast<TOL_FEAT_feature>(t);
        for (size_t i = 0; f && i < f->faces.size(); ++i)
            if (f->face_indexes[i] == index) {
                std::vector<tag_t> now = tol_resolve(part, f->faces[i]);
                return now.empty() ? 0 : now.front();
            }
    }
    return 0;
}

std::vector<tag_t> TOL_FEAT_ask_instances(tag_t feature) {
    std::vector<tag_t> out;
    const OM::Object* o = TAG_ask_pointer_of_tag(feature);
    if (!o) return out;
    for (tag_t t : OM_ask_part_objects_of_class(o->OwningPart(), TOL_FEAT_instance::ThisClassId())) {
        const auto* i = tol_cast<TOL_FEAT_instance>(t);
        if (i && i->feature == feature) out.push_back(t);
    }
    return out;
}

// --- Datum reference frames -----------------------------------------------------------------

int TOL_FEAT_validate_frame_quick_create(const TOL_FEAT_frame_data_s& data) {
    for (const TOL_FEAT_datum_ref_s& r : data.refs)
        if (r.datum && !tol_cast<TOL_FEAT_datum>(r.datum)) return TOL_ERR_bad_frame;
    return 0;
}
int TOL_FEAT_validate_frame_create(const TOL_FEAT_frame_data_s& data) {
    if (int rc = TOL_FEAT_validate_frame_quick_create(data)) return rc;
    for (const TOL_FEAT_datum_ref_s& r : data.refs)
        if (r.datum_object && !TAG_ask_pointer_of_tag(r.datum_object)) return TOL_ERR_bad_frame;
    return 0;
}
tag_t TOL_FEAT_quick_create_drf_single(tag_t part, const TOL_FEAT_frame_data_s& data) {
    auto* f = OM_create<TOL_FEAT_drf_single>(part);
    f->data = data;
    return f->Tag();
}
tag_t TOL_FEAT_create_drf_single(tag_t part, const TOL_FEAT_frame_data_s& data) {
    return TOL_FEAT_quick_create_drf_single(part, data);
}
TOL_FEAT_frame_data_s TOL_FEAT_ask_frame_data(tag_t frame) {
    const auto* f = tol_cast<TOL_FEAT_drf_single>(frame);
    if (!f) ERROR_raise(kFile, __LINE__, TOL_ERR_bad_frame, "%u is not a datum reference frame", frame);
    const auto* c = OM_cast<TOL_FEAT_drf_composite>(f);
    if (!c) return f->data;
    TOL_FEAT_frame_data_s d;
    if (tol_cast<TOL_FEAT_drf_single>(c->base)) {
        const TOL_FEAT_frame_data_s base = TOL_FEAT_ask_frame_data(c->base);
        for (int i = 0; i < c->precedence && i < 3; ++i) d.refs[i] = base.refs[i];
    }
    return d;
}

tag_t TOL_FEAT_convert_create_drf_single(tag_t part, const TOL_FEAT_frame_data_s& data) {
    if (int rc = TOL_FEAT_validate_frame_create(data)) ERROR_raise(kFile, __LINE__, rc, "Invalid frame data");
    return TOL_FEAT_create_drf_single(part, data);
}

tag_t TOL_FEAT_create_drf_composite(tag_t /*owner*/, tag_t base, int precedence) {
    const auto* b = tol_cast<TOL_FEAT_drf_single>(base);
    if (!b || precedence < 0 || precedence > 3)
        ERROR_raise(kFile, __LINE__, TOL_ERR_bad_frame, "Invalid composite frame on %u", base);
    auto* c = OM_create<TOL_FEAT_drf_composite>(b->OwningPart());
    c->base = base;
    c->precedence = precedence;
    return c->Tag();
}

void TOL_FEAT_set_frame_data(tag_t frame, const TOL_FEAT_frame_data_s& data) {
    auto* f = tol_cast<TOL_FEAT_drf_single>(frame);
    if (!f || OM_cast<TOL_FEAT_drf_composite>(f))
        ERROR_raise(kFile, __LINE__, TOL_ERR_bad_frame, "%u is not a single datum reference frame", frame);
    if (int rc = TOL_FEAT_validate_frame_create(data)) ERROR_raise(kFile, __LINE__, rc, "Invalid frame data");
    OM_note_modify(f);
    f->data = data;
}

tag_t TOL_FEAT_ask_matching_frame(tag_t part, const TOL_FEAT_frame_data_s& data) {
    auto same = [](const TOL_FEAT_frame_data_s& a, const TOL_FEAT_frame_data_s& b) {
        if (a.has_first_text != b.has_first_text || a.has_second_text != b.has_second_text) return false;
        if (a.has_first_text && a.first_text != b.first_text) return false;
        if (a.has_second_text && a.second_text != b.second_text) return false;
        for (int i = 0; i < 3; ++i)
            if (a.refs[i].datum != b.refs[i].datum || a.refs[i].modifiers != b.refs[i].modifiers ||
                a.refs[i].datum_object != b.refs[i].datum_object)
                return false;
        return true;
    };
    for (tag_t t : OM_ask_part_objects_of_class(part, TOL_FEAT_drf_single::ThisClassId())) {
        const auto* f = tol_cast<TOL_FEAT_drf_single>(t);
        if (f && !OM_cast<TOL_FEAT_drf_composite>(f) && same(f->data, data)) return t;
    }
    return 0;
}

// --- Instances ------------------------------------------------------------------------------

namespace {

std::string tol_format_size(double size) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "<diameter>%.3f", size);
    return buf;
}

// The texts a table instance shows now.
void tol_fill_table(TOL_FEAT_instance& inst) {
    auto* note = OM_cast<ANNOT::Annotation>(TAG_ask_pointer_of_tag(inst.annotation));
    if (!note) return;
    std::vector<std::string> rows = TOL_FEAT_ask_table_rows(inst.feature);
    if (rows.empty()) rows.push_back("");
    if (note->texts != rows) {
        OM_note_modify(note);
        note->texts = rows;
    }
}

template <class T>
T* tol_new_instance(tag_t feature, tag_t view, const double origin[3], int kind) {
    const OM::Object* f = TAG_ask_pointer_of_tag(feature);
    auto owned = std::make_unique<T>();
    T* inst = owned.get();
    inst->kind = kind;
    inst->feature = feature;
    inst->view = view;
    for (int k = 0; k < 3; ++k) inst->origin[k] = origin[k];
    OM_add_object(std::move(owned), f->OwningPart());
    return inst;
}

}  // namespace

std::vector<std::string> TOL_FEAT_ask_table_rows(tag_t feature) {
    const TOL_FEAT_feature* f = TOL_FEAT_of_tag(feature);
    std::vector<std::string> rows;
    if (state().settings.show_feature_information && !f->first_text.empty()) rows.push_back(f->first_text);
    if (tol_of_size(f->feature_type)) rows.push_back(tol_format_size(f->size));
    for (tag_t fcf : TOL_FEAT_ask_fcfs(feature))
        for (std::string& callout : FCF_ask_callout_strings(fcf)) rows.push_back(std::move(callout));
    return rows;
}

bool TOL_FEAT_is_owned_by_tf(tag_t annotation) {
    const auto* a = tol_cast<ANNOT::Annotation>(annotation);
    if (!a) ERROR_raise(kFile, __LINE__, ANN_ERR_not_an_annotation, "tag %u names no annotation", annotation);
    return OM_find_in_part<TOL_FEAT_instance>(a->OwningPart(), [&](const TOL_FEAT_instance& i) {
               return i.annotation == annotation;
           }) != nullptr;
}

tag_t TOL_FEAT_create_size_instance(tag_t feature, tag_t view, tag_t edge, const double origin[3]) {
    TOL_FEAT_of_tag(feature);
    ANN_ASSOC_object_s assoc{};
    assoc.object = edge;
    assoc.view = view;
    assoc.type = ANN_ASSOC_arc_centre;
    DIM_dim_data_s dim;
    DIM_init_dim_data(&dim);
    ANN_ann_data_s ann;
    ANN_init_ann_data(&ann);
    for (int k = 0; k < 3; ++k) ann.origin[k] = origin[k];
    int code = 0;
    ANNOT::Annotation* d = Annot::HoleDimensionFactory::Legacy(&assoc, nullptr, dim, ann, &code);
    if (!d) ERROR_raise(kFile, __LINE__, code ? code : TOL_ERR_datum_label_object, "The size instance's dimension was not made");
    TOL_FEAT_instance* inst = tol_new_instance<TOL_FEAT_instance>(feature, view, origin, 0);
    inst->annotation = d->Tag();
    return inst->Tag();
}

tag_t TOL_FEAT_create_table_instance(tag_t feature, tag_t view, const double origin[3]) {
    TOL_FEAT_of_tag(feature);
    TEXT_s* text = TEXT_create_string("");
    tag_t note = 0;
    int rc = DRF_create_note(1, &text, origin, 0, &note);
    TEXT_free(text);
    if (rc != 0) ERROR_raise(kFile, __LINE__, rc, "The table instance's note was not made");
    TOL_FEAT_instance* inst = tol_new_instance<TOL_FEAT_table_instance>(feature, view, origin, TOL_subtype_table_instance);
    inst->annotation = note;
    tol_fill_table(*inst);
    return inst->Tag();
}

int PX_edge_ask_type(tag_t edge) {
    TOPO_entity e;
    if (!OM_cast<SolidEdge>(TAG_ask_pointer_of_tag(edge)) || !TOPO_ask_edge(edge, &e)) return 0;
    switch (KN::ask_kind(KN::edge_curve(e.topology, e.index))) {
    case KN::curve_line: return 3001;
    case KN::curve_circle: return 3002;
    default: return 3003;
    }
}

tag_t TOL_FEAT_create_datum_label_instance(tag_t feature, tag_t view, tag_t edge, const double origin[3]) {
    const TOL_FEAT_feature* f = TOL_FEAT_of_tag(feature);
    int type = PX_edge_ask_type(edge);
    if (type != 3001 && type != 3002)
        ERROR_raise(kFile, __LINE__, TOL_ERR_datum_label_object, "A datum label needs a linear or circular edge");
    TEXT_s* text = TEXT_create_string(f->first_text.c_str());
    tag_t note = 0;
    int rc = DRF_create_note(1, &text, origin, 0, &note);
    TEXT_free(text);
    if (rc != 0) ERROR_raise(kFile, __LINE__, rc, "The datum label was not made");
    ANNOT_add_dependency(note, edge);
    TOL_FEAT_instance* inst = tol_new_instance<TOL_FEAT_ident_instance>(feature, view, origin, 1);
    inst->annotation = note;
    inst->association = 1;  // attached to its edge: its label takes leaders
    return inst->Tag();
}

// --- Upgrade ------------------------------------------------------------------------------------

int TOL_FEAT_upgrade_create(tag_t object, int feature_type, tag_t* feature) {
    const auto* a = tol_cast<ANNOT::Annotation>(object);
    if (!a || !((a->type == ANN_drafting_type && a->subtype == ANN_subtype_gdt_symbol) || a->type == ANN_dimension_type))
        return 1830020;
    std::vector<tag_t> faces;
    if (a->type == ANN_dimension_type) {
        for (int i = 1; i <= ANN_ask_num_assocs(object); ++i) {
            ANN_ASSOC_object_s assoc{};
            ANN_ASSOC_ask_data(object, i, &assoc);
            TOPO_entity e;
            if (!OM_cast<SolidEdge>(TAG_ask_pointer_of_tag(assoc.object)) || !TOPO_ask_edge(assoc.object, &e)) continue;
            const TOPO_body& body = TOPO_ask_body(e.body);
            for (int fi : KN::edge_faces(e.topology, e.index)) {
                if (fi < 0 || static_cast<size_t>(fi) >= body.faces.size()) continue;
                KN::SurfaceData sd{};
                if (tol_surface(body.faces[fi], &sd) && sd.kind == KN::surface_cylinder &&
                    std::find(faces.begin(), faces.end(), body.faces[fi]) == faces.end())
                    faces.push_back(body.faces[fi]);
            }
        }
    }
    auto* f = tol_cast<TOL_FEAT_feature>(*feature);
    if (!f) {
        TOL_FEAT_spec_s spec;
        spec.feature_type = feature_type >= 0 && feature_type <= TOL_FEAT_max_feature_type ? feature_type : 0;
        spec.faces = faces;
        *feature = TOL_FEAT_create(a->OwningPart(), spec);
        f = tol_cast<TOL_FEAT_feature>(*feature);
    } else if (!faces.empty()) {
        std::vector<tag_t> all = tol_faces(*f, nullptr, nullptr);
        for (tag_t t : faces)
            if (std::find(all.begin(), all.end(), t) == all.end()) all.push_back(t);
        TOL_FEAT_set_faces(*feature, all);
    }
    if (a->type == ANN_dimension_type) {
        double origin[3] = {a->origin[0], a->origin[1], a->origin[2]};
        TOL_FEAT_instance* inst = tol_new_instance<TOL_FEAT_instance>(*feature, 0, origin, 0);
        inst->annotation = object;
    }
    return 0;
}

// --- The update ------------------------------------------------------------------------------

void TOL_FEAT_update_logged() {
    TolState& s = state();
    std::vector<tag_t> work;
    work.swap(s.logged);
    s.logged_set.clear();
    std::unordered_map<tag_t, double> diameters;
    diameters.reserve(work.size());
    tol_resolved_map resolved;
    tol_diameters = &diameters;
    tol_resolved = &resolved;
    std::vector<tag_t> parts;
    try {
        for (tag_t f : work) {
            if (const OM::Object* o = TAG_ask_pointer_of_tag(f))
                if (parts.empty() || parts.back() != o->OwningPart()) parts.push_back(o->OwningPart());
            tol_update_one(f);
        }
    } catch (...) {
        tol_diameters = nullptr;
        tol_resolved = nullptr;
        throw;
    }
    tol_diameters = nullptr;
    tol_resolved = nullptr;
    // Tables show the sizes measured now.
    std::sort(parts.begin(), parts.end());
    parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
    std::vector<tag_t> changed;
    for (tag_t part : parts)
        for (tag_t t : OM_ask_part_objects_of_class(part, TOL_FEAT_table_instance::ThisClassId()))
            if (auto* inst = tol_cast<TOL_FEAT_table_instance>(t)) {
                if (changed.empty()) {
                    changed = work;
                    std::sort(changed.begin(), changed.end());
                }
                if (std::binary_search(changed.begin(), changed.end(), inst->feature) &&
                    TAG_ask_pointer_of_tag(inst->feature))
                    tol_fill_table(*inst);
            }
}

std::vector<tag_t> TOL_FEAT_ask_logged() { return state().logged; }

// --- Settings ----------------------------------------------------------------------------------

const TOL_FEAT_settings_s& TOL_FEAT_ask_settings() { return state().settings; }
void TOL_FEAT_set_settings(const TOL_FEAT_settings_s& settings) { state().settings = settings; }
bool TOL_FEAT_ask_allow_unrestricted_xfer() { return state().settings.unrestricted_transfer; }
void TOL_FEAT_set_allow_unrestricted_xfer(bool allow) { state().settings.unrestricted_transfer = allow; }
int TOL_FEAT_ask_gdt_standard() { return state().settings.standard; }
void TOL_FEAT_set_gdt_standard(int standard) { state().settings.standard = standard; }
bool TOL_FEAT_ask_show_feat_info(tag_t) { return state().settings.show_feature_information; }
void TOL_FEAT_set_show_feat_info(bool show) { state().settings.show_feature_information = show; }
int TOL_FEAT_ask_index_display() { return state().settings.index_display; }
void TOL_FEAT_set_index_display(int index_display) { state().settings.index_display = index_display; }

void TOL_FEAT_update_instances() {
    for (tag_t part : state().ready) {
        if (!TAG_ask_pointer_of_tag(part)) continue;
        for (tag_t t : OM_ask_part_objects_of_class(part, TOL_FEAT_table_instance::ThisClassId()))
            if (auto* inst = tol_cast<TOL_FEAT_table_instance>(t))
                if (TAG_ask_pointer_of_tag(inst->feature)) tol_fill_table(*inst);
    }
}

bool TOL_FEAT_has_v18_qrm_proj_release(tag_t part) {
    PART_STORE::Header h = PART_STORE::AskPartHeader(part);
    auto it = h.find("release");
    if (it == h.end()) return false;
    std::string r = it->second;
    if (!r.empty() && (r[0] == 'V' || r[0] == 'v')) r.erase(0, 1);
    return r == "18" || r.rfind("18.", 0) == 0;
}
