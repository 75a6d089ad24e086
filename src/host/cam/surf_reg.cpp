// Surface regions and manufacturing names (surf_reg.h).
#include "host/cam/surf_reg.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "host/cam/cam_session.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/part/part.h"
#include "host/smd/smd.h"
#include "host/so/so.h"
#include "host/topo/region.h"
#include "host/topo/topo.h"

namespace {

// A region's own data; its inputs by type: seed, the seed face then the
// boundary faces; faces, the body; explicit, the faces; steep, the
// direction object then the source regions.  `faces`: what the last solve
// computed, by persistent name.
struct SurfRegData : TRX::FeatureData {
    int type = SR_type_seed;
    int option = 0;
    int option2 = 0;
    std::string value;
    bool flag = false;
    int steep = int(SR_steep_angle);
    std::vector<TOPO_reference> faces;
};

const SurfRegData* surf_reg_data_of(const FEAT_record& f) {
    return f.type == SR_feature_type ? dynamic_cast<const SurfRegData*>(f.data.get()) : nullptr;
}

[[noreturn]] void surf_reg_fail(const FEAT_record& f, const char* what) {
    ERROR_raise("surf_reg", __LINE__, FEAT_ERR_bad_input, "%s: %s", FREC_ask_proper_name(f).c_str(), what);
}

// A body as it stands at the region's place in the history (within the
// update), else as it stands now.
struct SurfRegState {
    KN::Topology topology;
    const KN::NameTable* names = nullptr;
};
bool surf_reg_state(tag_t body, SurfRegState* s) {
    const KN::Topology* at = nullptr;
    if (FEAT_ask_solving_state(body, &at, &s->names)) {
        s->topology = *at;
        return true;
    }
    const auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
    if (!b || b->shape.IsNull()) return false;
    s->topology = TOPO_ask_body(body).topology;
    s->names = &TOPO_ask_body_names(body);
    return true;
}
SurfRegState surf_reg_need_state(const FEAT_record& f, tag_t body) {
    SurfRegState s;
    if (!surf_reg_state(body, &s)) surf_reg_fail(f, "a body of the region is not built");
    return s;
}

// Every piece of what a stored face name stands for in the state.
std::vector<int> surf_reg_pieces(const SurfRegState& s, const std::string& name) {
    return FEAT_resolve_every_piece(*s.names, KN::entity_face, name, FEAT_ERR_bad_input, "the region's face");
}

void surf_reg_add(const FEAT_record& f, tag_t body, const SurfRegState& s, const std::vector<int>& faces,
            std::vector<TOPO_reference>* out) {
    const auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
    if (!b) surf_reg_fail(f, "a body of the region is gone");
    for (int i : faces) {
        if (i < 0 || size_t(i) >= s.names->faces.size()) continue;
        TOPO_reference r;
        r.body_pid = b->PersistentId();
        r.kind = KN::entity_face;
        r.name = s.names->faces[size_t(i)];
        const bool seen = std::any_of(out->begin(), out->end(), [&](const TOPO_reference& o) {
            return o.body_pid == r.body_pid && o.name == r.name;
        });
        if (!seen) out->push_back(std::move(r));
    }
}

void surf_reg_seed_region(const FEAT_record& f, const SurfRegData& d, std::vector<TOPO_reference>* out) {
    if (f.inputs.empty() || f.inputs[0].kind != TRX::feature_input_face) surf_reg_fail(f, "the seed face is gone");
    const tag_t body = f.inputs[0].object;
    const SurfRegState s = surf_reg_need_state(f, body);
    const std::vector<int> seeds = surf_reg_pieces(s, f.inputs[0].entity);
    std::vector<int> bounds;
    for (size_t i = 1; i < f.inputs.size(); ++i) {
        if (f.inputs[i].object != body) surf_reg_fail(f, "a boundary face is of another body");
        for (int k : surf_reg_pieces(s, f.inputs[i].entity)) bounds.push_back(k);
    }
    std::function<bool(int)> crosses;
    if (bounds.empty()) {
        double value = 0;
        if (EXP_ask_value_of_exp_str(f.OwningPart(), TRX::UString::FromUtf8(d.value.c_str()), &value) != 0 ||
            !(value >= 1e-10))
            surf_reg_fail(f, "the region's angle does not evaluate above 0");
        crosses = TOPO_crosses_under_angle(s.topology, value);
    }
    surf_reg_add(f, body, s, TOPO_grow_faces(s.topology, seeds, bounds, crosses), out);
}

tag_t surf_reg_body_of_pid(tag_t part, uint64_t pid) {
    for (tag_t t : OM_ask_part_objects_of_class(part, TRX::SolidBody::ThisClassId()))
        if (TAG_ask_pointer_of_tag(t)->PersistentId() == pid) return t;
    return 0;
}

// The unit direction of a smart direction or a datum axis.
bool surf_reg_direction(tag_t object, double d[3]) {
    double origin[3];
    if (!SO_ask_direction(object, origin, d) && !DATUM_ask_axis(object, origin, d)) return false;
    const double n = std::hypot(d[0], d[1], d[2]);
    if (!(n > 0)) return false;
    for (int k = 0; k < 3; ++k) d[k] /= n;
    return true;
}

// The unit normal of a face at the middle of its area.
bool surf_reg_face_normal(const KN::Topology& t, int face, double n[3]) {
    double area = 0, centre[3];
    KN::face_area_centre(t, face, &area, centre);
    const KN::FaceClosest c = KN::face_closest_point(t, face, centre, true, 1e-7);
    std::copy(c.normal, c.normal + 3, n);
    return std::hypot(n[0], n[1], n[2]) > 0.5;
}

void surf_reg_steep_region(const FEAT_record& f, const SurfRegData& d, std::vector<TOPO_reference>* out) {
    double dir[3];
    if (f.inputs.size() < 2 || !surf_reg_direction(FEAT_object_of_input(f.inputs[0]), dir))
        surf_reg_fail(f, "the steep direction is gone");
    const FEAT_record* source = CM_ask_object_of_eid(f.inputs[1].object);
    const SurfRegData* sd = source ? surf_reg_data_of(*source) : nullptr;
    if (!sd) surf_reg_fail(f, "the source region is gone");
    if (source->status != TRX::feature_built) surf_reg_fail(f, "the source region is not built");
    const double limit = d.steep * M_PI / 180;
    for (const TOPO_reference& r : sd->faces) {
        const tag_t body = surf_reg_body_of_pid(f.OwningPart(), r.body_pid);
        const SurfRegState s = surf_reg_need_state(f, body);
        std::vector<int> steep;
        for (int i : surf_reg_pieces(s, r.name)) {
            double n[3];
            if (!surf_reg_face_normal(s.topology, i, n)) continue;
            const double c = std::fabs(n[0] * dir[0] + n[1] * dir[1] + n[2] * dir[2]);
            if (std::acos(std::min(1.0, c)) > limit) steep.push_back(i);
        }
        surf_reg_add(f, body, s, steep, out);
    }
}

// The region's faces as its inputs give them now.
std::vector<TOPO_reference> surf_reg_compute(const FEAT_record& f) {
    const SurfRegData* d = surf_reg_data_of(f);
    if (!d) surf_reg_fail(f, "not a surface region");
    std::vector<TOPO_reference> out;
    switch (d->type) {
        case SR_type_seed: surf_reg_seed_region(f, *d, &out); break;
        case SR_type_faces: {
            if (f.inputs.empty()) surf_reg_fail(f, "the body is gone");
            const SurfRegState s = surf_reg_need_state(f, f.inputs[0].object);
            std::vector<int> all(size_t(KN::face_count(s.topology)));
            for (size_t i = 0; i < all.size(); ++i) all[i] = int(i);
            surf_reg_add(f, f.inputs[0].object, s, all, &out);
            break;
        }
        case SR_type_explicit:
            for (const TRX::FeatureInput& in : f.inputs) {
                const SurfRegState s = surf_reg_need_state(f, in.object);
                surf_reg_add(f, in.object, s, surf_reg_pieces(s, in.entity), &out);
            }
            break;
        case SR_type_steep: surf_reg_steep_region(f, *d, &out); break;
        default: surf_reg_fail(f, "a region of an unknown type");
    }
    return out;
}

std::string surf_reg_key(const std::vector<TOPO_reference>& faces) {
    std::string key;
    for (const TOPO_reference& r : faces) key += std::to_string(r.body_pid) + ":" + r.name + "|";
    return key;
}

void surf_reg_solve(FEAT_record& f) {
    std::vector<TOPO_reference> faces = surf_reg_compute(f);
    const SurfRegData* d = surf_reg_data_of(f);
    if (surf_reg_key(faces) == surf_reg_key(d->faces)) return;
    auto next = std::make_shared<SurfRegData>(*d);
    next->faces = std::move(faces);
    OM_note_modify(&f);
    f.data = next;
}

std::string surf_reg_fingerprint(const FEAT_record& f) {
    try {
        return surf_reg_key(surf_reg_compute(f));
    } catch (const TRX::Error::Exception&) {
        return "failed";
    }
}

std::vector<tag_t> surf_reg_faces(const FEAT_record& f) { return SURF_REG_ask_faces(f); }

// Version 1: type, options, value, flag, steep angle, the faces computed.
void surf_reg_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const SurfRegData&>(data);
    out.PutI32(d.type);
    out.PutI32(d.option);
    out.PutI32(d.option2);
    out.PutString(d.value);
    out.PutBool(d.flag);
    out.PutI32(d.steep);
    out.PutI32(int32_t(d.faces.size()));
    for (const TOPO_reference& r : d.faces) TOPO_put_reference(out, r);
}

TRX::FeatureDataPtr surf_reg_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<SurfRegData>();
    d->type = in.GetI32();
    d->option = in.GetI32();
    d->option2 = in.GetI32();
    d->value = in.GetString();
    d->flag = in.GetBool();
    d->steep = in.GetI32();
    const int32_t n = in.GetI32();
    for (int32_t i = 0; i < n; ++i) d->faces.push_back(TOPO_get_reference(in));
    return d;
}

const bool surf_reg_registered = [] {
    FeatureKind k;
    k.type = SR_feature_type;
    k.output = feature_output_assembly;
    k.solve = surf_reg_solve;
    k.fingerprint = surf_reg_fingerprint;
    k.write = surf_reg_write;
    k.read = surf_reg_read;
    k.faces = surf_reg_faces;
    FEAT_register_kind(k);
    return true;
}();

// --- Inputs ------------------------------------------------------------------------

TRX::FeatureInput surf_reg_face_input(tag_t face, tag_t part) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(face);
    TOPO_entity e;
    if (!OM_cast<TRX::SolidFace>(o) || o->OwningPart() != part || !TOPO_ask_face(face, &e))
        ERROR_raise("surf_reg", __LINE__, FEAT_ERR_bad_input, "object %u is no face of the work part", face);
    return FEAT_input_of_object(face);
}

std::vector<TRX::FeatureInput> surf_reg_seed_inputs(const SR_seed_parms& p, tag_t part) {
    std::vector<TRX::FeatureInput> in{surf_reg_face_input(p.seed, part)};
    for (tag_t b : p.boundary) {
        in.push_back(surf_reg_face_input(b, part));
        if (in.back().object != in[0].object)
            ERROR_raise("surf_reg", __LINE__, FEAT_ERR_bad_input, "boundary face %u is of another body", b);
    }
    return in;
}

std::vector<TRX::FeatureInput> surf_reg_body_inputs(const SR_faces_parms& p, tag_t part) {
    const auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(p.body));
    if (!b || b->OwningPart() != part || b->shape.IsNull())
        ERROR_raise("surf_reg", __LINE__, FEAT_ERR_bad_input, "object %u is no built body of the work part", p.body);
    TRX::FeatureInput in;
    in.kind = TRX::feature_input_kept_body;
    in.object = p.body;
    return {in};
}

std::vector<TRX::FeatureInput> surf_reg_explicit_inputs(const SR_explicit_parms& p, tag_t part) {
    if (p.faces.empty()) ERROR_raise("surf_reg", __LINE__, FEAT_ERR_bad_input, "a region of no face");
    std::vector<TRX::FeatureInput> in;
    for (tag_t face : p.faces) in.push_back(surf_reg_face_input(face, part));
    return in;
}

std::vector<TRX::FeatureInput> surf_reg_steep_inputs(const SR_steep_parms& p, tag_t part) {
    double d[3];
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(p.object);
    if (!o || o->OwningPart() != part || !surf_reg_direction(p.object, d))
        ERROR_raise("surf_reg", __LINE__, FEAT_ERR_bad_input, "object %u gives no direction", p.object);
    std::vector<TRX::FeatureInput> in{FEAT_input_of_object(p.object)};
    for (tag_t s : p.sources) {
        const FEAT_record* r = CM_ask_object_of_eid(s);
        if (!r || !surf_reg_data_of(*r) || r->OwningPart() != part)
            ERROR_raise("surf_reg", __LINE__, FEAT_ERR_bad_input, "object %u is no surface region of the part", s);
        in.push_back(FEAT_input_of_object(s));
    }
    if (in.size() < 2) ERROR_raise("surf_reg", __LINE__, FEAT_ERR_bad_input, "a steep region without source");
    return in;
}

FEAT_record* surf_reg_create(std::shared_ptr<SurfRegData> d, const std::vector<TRX::FeatureInput>& inputs,
                       const TRX::UString& name) {
    FEAT_record* f = FEAT_create_curve_feature(CM__ask_current_part_ptr(), SR_feature_type, d, inputs, 0);
    if (f->status != TRX::feature_built)
        ERROR_raise("surf_reg", __LINE__, f->status_code ? f->status_code : FEAT_ERR_bad_input, "%s",
                    f->failure_message.c_str());
    if (!name.empty()) MANUFACT_assign_name(f, name);
    return f;
}

// An edit: the feature's data with the region type's fields replaced.
std::shared_ptr<SurfRegData> surf_reg_edit_data(FEAT_record* f, int type) {
    const SurfRegData* d = f ? surf_reg_data_of(*f) : nullptr;
    if (!d || d->type != type) ERROR_raise("surf_reg", __LINE__, FEAT_ERR_not_a_feature, "not a region of the type");
    return std::make_shared<SurfRegData>(*d);
}

void surf_reg_edit(FEAT_record* f, std::shared_ptr<SurfRegData> d, const std::vector<TRX::FeatureInput>& inputs) {
    FEAT_edit_curve_feature(f, SR_feature_type, d, inputs);
    if (f->status != TRX::feature_built)
        ERROR_raise("surf_reg", __LINE__, f->status_code ? f->status_code : FEAT_ERR_bad_input, "%s",
                    f->failure_message.c_str());
}

tag_t surf_reg_face_of(const TRX::FeatureInput& in) {
    const tag_t t = FEAT_object_of_input(in);
    TOPO_entity e;
    return t && TOPO_ask_face(t, &e) ? t : 0;
}

}  // namespace

bool SURF_REG_is_frec_surf_reg(const FEAT_record* f) { return f && surf_reg_data_of(*f); }

int SURF_REG_ask_type(const FEAT_record& f) {
    const SurfRegData* d = surf_reg_data_of(f);
    return d ? d->type : 0;
}

std::vector<tag_t> SURF_REG_ask_faces(const FEAT_record& f) {
    std::vector<tag_t> out;
    const SurfRegData* d = surf_reg_data_of(f);
    if (!d) return out;
    for (const TOPO_reference& r : d->faces) {
        TOPO_outcome o;
        if (TOPO_resolve_reference(f.OwningPart(), r, &o) == 0 && o.outcome == KN::name_found)
            for (tag_t t : o.tags)
                if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    }
    return out;
}

FEAT_record* SR_SEED_create_feature(const SR_seed_parms& p, const TRX::UString& name) {
    auto d = std::make_shared<SurfRegData>();
    d->type = SR_type_seed;
    d->option = p.option;
    d->value = p.value;
    d->option2 = p.option2;
    return surf_reg_create(d, surf_reg_seed_inputs(p, CM__ask_current_part_ptr()), name);
}

FEAT_record* SR_FACES_create_feature(const SR_faces_parms& p, const TRX::UString& name) {
    auto d = std::make_shared<SurfRegData>();
    d->type = SR_type_faces;
    d->option = p.option;
    return surf_reg_create(d, surf_reg_body_inputs(p, CM__ask_current_part_ptr()), name);
}

FEAT_record* SR_EXPLICIT_create_feature(const SR_explicit_parms& p, const TRX::UString& name) {
    auto d = std::make_shared<SurfRegData>();
    d->type = SR_type_explicit;
    d->option = p.option;
    return surf_reg_create(d, surf_reg_explicit_inputs(p, CM__ask_current_part_ptr()), name);
}

FEAT_record* SR_STEEP_create_feature(const SR_steep_parms& p, const TRX::UString& name) {
    auto d = std::make_shared<SurfRegData>();
    d->type = SR_type_steep;
    d->flag = p.flag;
    return surf_reg_create(d, surf_reg_steep_inputs(p, CM__ask_current_part_ptr()), name);
}

void SR_SEED_update_feature(FEAT_record* f, const SR_seed_parms& p) {
    auto d = surf_reg_edit_data(f, SR_type_seed);
    d->option = p.option;
    d->value = p.value;
    d->option2 = p.option2;
    surf_reg_edit(f, d, surf_reg_seed_inputs(p, f->OwningPart()));
}

void SR_FACES_update_feature(FEAT_record* f, const SR_faces_parms& p) {
    auto d = surf_reg_edit_data(f, SR_type_faces);
    d->option = p.option;
    surf_reg_edit(f, d, surf_reg_body_inputs(p, f->OwningPart()));
}

void SR_EXPLICIT_update_feature(FEAT_record* f, const SR_explicit_parms& p) {
    auto d = surf_reg_edit_data(f, SR_type_explicit);
    d->option = p.option;
    surf_reg_edit(f, d, surf_reg_explicit_inputs(p, f->OwningPart()));
}

void SR_STEEP_update_feature(FEAT_record* f, const SR_steep_parms& p) {
    auto d = surf_reg_edit_data(f, SR_type_steep);
    d->flag = p.flag;
    // The direction object stays the one the region was made with.
    SR_steep_parms q = p;
    q.object = f->inputs.empty() ? 0 : FEAT_object_of_input(f->inputs[0]);
    surf_reg_edit(f, d, surf_reg_steep_inputs(q, f->OwningPart()));
}

SR_seed_parms SR_SEED_read_parms(const FEAT_record& f) {
    SR_seed_parms p;
    const SurfRegData* d = surf_reg_data_of(f);
    if (!d || d->type != SR_type_seed) return p;
    for (size_t i = 0; i < f.inputs.size(); ++i)
        (i == 0 ? p.seed : p.boundary.emplace_back()) = surf_reg_face_of(f.inputs[i]);
    p.option = d->option;
    p.value = d->value;
    p.option2 = d->option2;
    return p;
}

SR_faces_parms SR_FACES_read_parms(const FEAT_record& f) {
    SR_faces_parms p;
    const SurfRegData* d = surf_reg_data_of(f);
    if (!d || d->type != SR_type_faces) return p;
    p.body = f.inputs.empty() ? 0 : f.inputs[0].object;
    p.option = d->option;
    return p;
}

SR_explicit_parms SR_EXPLICIT_read_parms(const FEAT_record& f) {
    SR_explicit_parms p;
    const SurfRegData* d = surf_reg_data_of(f);
    if (!d || d->type != SR_type_explicit) return p;
    for (const TRX::FeatureInput& in : f.inputs) p.faces.push_back(surf_reg_face_of(in));
    p.option = d->option;
    return p;
}

SR_steep_parms SR_STEEP_read_parms(const FEAT_record& f) {
    SR_steep_parms p;
    const SurfRegData* d = surf_reg_data_of(f);
    if (!d || d->type != SR_type_steep) return p;
    for (size_t i = 0; i < f.inputs.size(); ++i)
        (i == 0 ? p.object : p.sources.emplace_back()) = FEAT_object_of_input(f.inputs[i]);
    p.flag = d->flag;
    p.option = d->steep;
    return p;
}

// --- Manufacturing names -------------------------------------------------------------

bool MANUFACT_is_name_valid(const TRX::UString& name, TRX::UString* accepted, tag_t except) {
    std::string s = name.ToUtf8();
    if (s.empty() || s.size() > 30) return false;
    for (char& c : s) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '_' && c != '-') return false;
        c = char(std::toupper(u));
    }
    const tag_t part = CONTEXT_ask_work_part();
    for (tag_t t : OM_ask_part_objects(part)) {
        if (t == except) continue;
        const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        const auto* f = OM_cast<TRX::FEATURE_RECORD>(o);
        const auto* param = OM_cast<TRX::PARAM>(o);
        if ((f && surf_reg_data_of(*f)) || (param && !param->is_template))
            if (o->Name() == s) return false;
    }
    if (accepted) *accepted = TRX::UString::FromUtf8(s.c_str());
    return true;
}

void MANUFACT_assign_name(FEAT_record* f, const TRX::UString& accepted) {
    HOST__check_fault("manufacturing name");
    OM_note_modify(f);
    f->SetName(accepted.ToUtf8());
}
