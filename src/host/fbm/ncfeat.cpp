// Machining features (ncfeat.h).
#include "host/fbm/ncfeat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "host/attr/attr.h"
#include "host/cam/cam_session.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/fbm/fbm_geom.h"
#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "host/udf/udf.h"

using TRX::NCFEAT;
namespace Cam = TRX::Cam;

namespace {

std::unordered_set<const void*>& ncfeat_live() {
    static auto& s = *new std::unordered_set<const void*>;
    return s;
}

// The session's selected features (tags).
std::vector<tag_t>& ncfeat_selected() {
    static auto& s = *new std::vector<tag_t>;
    return s;
}

const HOST_reset_registration ncfeat_registration{
    {"machining features", HOST_RESET_service, nullptr, [] { ncfeat_selected().clear(); }}};

std::string ncfeat_upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Notes a change of a feature for undo, in place: the feature keeps its
// address when the change is taken back.
void ncfeat_note(NCFEAT* f) {
    auto saved = std::make_shared<NCFEAT>(*f);
    OM_note_undo(f, [f, saved] {
        f->type_name = saved->type_name;
        f->feature_name = saved->feature_name;
        f->entities = saved->entities;
        f->attributes = saved->attributes;
        f->groups = saved->groups;
        f->machined = saved->machined;
    });
}

tag_t* ncfeat_host_array(const std::vector<tag_t>& tags, int* count) {
    *count = static_cast<int>(tags.size());
    if (tags.empty()) return nullptr;
    auto* out = static_cast<tag_t*>(SM_alloc(tags.size() * sizeof(tag_t)));
    std::copy(tags.begin(), tags.end(), out);
    return out;
}

NCFEAT* ncfeat_new(TRX::OM::ClassId cls, tag_t part) {
    if (cls == TRX::NCFEAT_user_defined::ThisClassId()) return OM_create<TRX::NCFEAT_user_defined>(part);
    if (cls == TRX::NCFEAT_standard::ThisClassId()) return OM_create<TRX::NCFEAT_standard>(part);
    if (cls == TRX::NCFEAT_edge::ThisClassId()) return OM_create<TRX::NCFEAT_edge>(part);
    if (cls == TRX::NCFEAT_face::ThisClassId()) return OM_create<TRX::NCFEAT_face>(part);
    if (cls == TRX::NCFEAT_point::ThisClassId()) return OM_create<TRX::NCFEAT_point>(part);
    if (cls == TRX::NCFEAT_arc::ThisClassId()) return OM_create<TRX::NCFEAT_arc>(part);
    if (cls == TRX::NCFEAT_mfgftr::ThisClassId()) return OM_create<TRX::NCFEAT_mfgftr>(part);
    return OM_create<NCFEAT>(part);
}

tag_t ncfeat_work_part() {
    tag_t part = CONTEXT_ask_work_part();
    if (!part) ERROR_raise("ncfeat", __LINE__, 641050, "No work part");
    return part;
}

NCFEAT::Entity ncfeat_entity_of(tag_t tag) {
    NCFEAT::Entity e;
    TOPO_reference ref;
    if (TOPO_ask_reference(tag, &ref) && ref.kind != KN::entity_body) {
        e.topological = true;
        e.ref = ref;
    } else {
        e.tag = tag;
    }
    return e;
}


// The MFG_TAG of a face or edge object ("" for none).
std::string ncfeat_entity_tag(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return "";
    const std::string* v = o->Extra("MFG_TAG");
    return v ? *v : "";
}

// Faces of modelling features, by body: the features' faces and, for a
// user-defined feature instance, its members' faces.
std::vector<tag_t> ncfeat_faces_of_feature(tag_t feature, bool udf) {
    auto* rec = OM_cast<FEAT_record>(TAG_ask_pointer_of_tag(feature));
    if (!rec) return {};
    if (udf && !UDFS_is_instance(rec)) return {};
    if (!udf && UDFS_is_instance(rec)) return {};
    std::vector<tag_t> faces = TOPO_ask_feature_faces(feature);
    if (udf)
        for (tag_t m : UDFS_ask_udf_features(feature)) {
            std::vector<tag_t> more = TOPO_ask_feature_faces(m);
            faces.insert(faces.end(), more.begin(), more.end());
        }
    return faces;
}

// What the recogniser finds on the faces of the features: each found
// feature whose first face is one of them, once.
std::vector<FBM_found_on_body> ncfeat_found_on_features(const tag_t* tags, int n, bool udf) {
    std::vector<FBM_found_on_body> out;
    std::map<tag_t, std::vector<FBM_found_on_body>> by_body;
    std::unordered_set<tag_t> taken;
    for (int i = 0; i < n; ++i) {
        std::vector<tag_t> faces = ncfeat_faces_of_feature(tags[i], udf);
        std::unordered_set<tag_t> mine(faces.begin(), faces.end());
        std::vector<tag_t> bodies;
        for (tag_t f : faces) {
            tag_t b = TOPO_ask_body_of(f);
            if (b && std::find(bodies.begin(), bodies.end(), b) == bodies.end()) bodies.push_back(b);
        }
        for (tag_t b : bodies) {
            auto it = by_body.find(b);
            if (it == by_body.end()) it = by_body.emplace(b, FBM_recognise_body(b)).first;
            for (const FBM_found_on_body& found : it->second) {
                if (found.faces.empty() || !mine.count(found.faces[0]) || taken.count(found.faces[0])) continue;
                taken.insert(found.faces[0]);
                out.push_back(found);
            }
        }
    }
    return out;
}

void ncfeat_from_features(const char* type, const tag_t* tags, int n, bool udf, tag_t** out, int* count) {
    std::vector<tag_t> made;
    const int kind = FBM::kind_of_name(ncfeat_upper(type ? type : ""));
    if (kind != FBM::kind_none && tags)
        for (const FBM_found_on_body& found : ncfeat_found_on_features(tags, n, udf))
            if (found.found.kind == kind)
                made.push_back(FBM_make_feature(found, type,
                                                udf ? TRX::NCFEAT_user_defined::ThisClassId()
                                                    : TRX::NCFEAT_standard::ThisClassId())
                                   ->Tag());
    *out = ncfeat_host_array(made, count);
}

void ncfeat_types_from_features(const tag_t* tags, int n, bool udf, char*** names, int* count) {
    std::vector<std::string> kinds;
    if (tags)
        for (const FBM_found_on_body& found : ncfeat_found_on_features(tags, n, udf)) {
            std::string k = FBM::kind_name(found.found.kind);
            if (std::find(kinds.begin(), kinds.end(), k) == kinds.end()) kinds.push_back(k);
        }
    *count = static_cast<int>(kinds.size());
    *names = nullptr;
    if (kinds.empty()) return;
    *names = static_cast<char**>(SM_alloc(kinds.size() * sizeof(char*)));
    for (size_t i = 0; i < kinds.size(); ++i) (*names)[i] = SM_string_copy(kinds[i].c_str());
}

// Tagged faces or edges: one feature per tag value, in order of first
// appearance, of the entities that carry it.
void ncfeat_from_tagged(const tag_t* tags, int n, bool faces, tag_t** out, int* count) {
    std::vector<std::string> order;
    std::map<std::string, std::vector<tag_t>> by_type;
    for (int i = 0; tags && i < n; ++i) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(tags[i]);
        const bool right = faces ? OM_cast<TRX::SolidFace>(o) != nullptr : OM_cast<TRX::SolidEdge>(o) != nullptr;
        if (!right) continue;
        std::string type = ncfeat_entity_tag(tags[i]);
        if (type.empty()) continue;
        auto& v = by_type[type];
        if (v.empty()) order.push_back(type);
        if (std::find(v.begin(), v.end(), tags[i]) == v.end()) v.push_back(tags[i]);
    }
    std::vector<tag_t> made;
    for (const std::string& type : order)
        made.push_back(NCFEAT_create(faces ? TRX::NCFEAT_face::ThisClassId() : TRX::NCFEAT_edge::ThisClassId(), type,
                                   by_type[type], {})
                           ->Tag());
    *out = ncfeat_host_array(made, count);
}

// The MFG_TAG string attribute of an object ("" for none).
std::string ncfeat_attribute_tag(tag_t object) {
    TRX::Attr::Desc desc;
    desc.title = "MFG_TAG";
    desc.type = TRX::Attr::String;
    TRX::Attr::Attr attr;
    if (!TRX::Attr::GetUserAttribute(object, desc, &attr)) return "";
    return attr.value.text;
}

Cam::Attribute ncfeat_double(const char* name, double v) {
    Cam::Attribute a;
    a.name = name;
    a.kind = Cam::value_double;
    a.own.has = true;
    a.own.real = v;
    return a;
}

}  // namespace

// --- Values -------------------------------------------------------------------------

const Cam::Value* Cam::EffectiveValue(const Attribute& a) {
    if (a.overridable && a.override_value.has) return &a.override_value;
    if (a.own.has) return &a.own;
    if (a.has_default && a.default_value.has) return &a.default_value;
    return nullptr;
}

bool Cam::AttributeValue(const Attribute& a, int kind, Value* out) {
    if (a.kind != kind) return false;
    const Value* v = EffectiveValue(a);
    if (v) *out = *v;
    return v != nullptr;
}

bool Cam::SameValue(int kind, const Value& a, const Value& b) {
    if (a.has != b.has) return false;
    if (!a.has) return true;
    switch (kind) {
        case value_integer: return a.integer == b.integer;
        case value_double: return std::fabs(a.real - b.real) <= 1e-9;
        case value_string: return a.text == b.text;
        default: return a.logical == b.logical;
    }
}

// --- Objects --------------------------------------------------------------------------

NCFEAT::NCFEAT() { ncfeat_live().insert(this); }
NCFEAT::NCFEAT(const NCFEAT& other)
    : OM::Object(other),
      type_name(other.type_name),
      feature_name(other.feature_name),
      entities(other.entities),
      attributes(other.attributes),
      groups(other.groups),
      machined(other.machined) {
    ncfeat_live().insert(this);
}
NCFEAT::~NCFEAT() { ncfeat_live().erase(this); }

Cam::Attribute* NCFEAT::FindAttribute(const std::string& name) {
    const Cam::Attribute* a = std::as_const(*this).FindAttribute(name);
    return a ? &attributes[static_cast<size_t>(a - &std::as_const(attributes)[0])] : nullptr;
}

const Cam::Attribute* NCFEAT::FindAttribute(const std::string& name) const {
    for (const Cam::Attribute& a : attributes)
        if (a.name == name) return &a;
    return nullptr;
}

NCFEAT* NCFEAT_ask_live(const void* address) {
    if (!address || !ncfeat_live().count(address)) return nullptr;
    auto* f = static_cast<NCFEAT*>(const_cast<void*>(address));
    // A copy kept for undo is alive but not the store's.
    return f->Tag() && TAG_ask_pointer_of_tag(f->Tag()) == f ? f : nullptr;
}

NCFEAT* NCFEAT_checked(const void* address) {
    NCFEAT* f = NCFEAT_ask_live(address);
    if (!f) ERROR_raise("ncfeat", __LINE__, CAM_ERR_invalid_tag, "Invalid machining feature 0x%p", address);
    return f;
}

NCFEAT* NCFEAT_create(TRX::OM::ClassId cls, const std::string& type, const std::vector<tag_t>& entities,
                      std::vector<Cam::Attribute> attributes) {
    return NCFEAT_create_complete(cls, type, entities, NCFEAT_with_catalogue(type, std::move(attributes)));
}

NCFEAT* NCFEAT_create_complete(TRX::OM::ClassId cls, const std::string& type, const std::vector<tag_t>& entities,
                               Cam::AttributeList attributes) {
    tag_t part = ncfeat_work_part();
    NCFEAT* f = ncfeat_new(cls, part);
    f->type_name = type;
    f->entities.reserve(entities.size());
    for (tag_t t : entities) f->entities.push_back(ncfeat_entity_of(t));
    f->attributes = std::move(attributes);
    return f;
}

std::vector<Cam::Attribute> NCFEAT_with_catalogue(const std::string& type, std::vector<Cam::Attribute> attributes) {
    std::vector<Cam::Attribute> catalogue = FBM_catalogue_of(type);
    attributes.reserve(attributes.size() + catalogue.size());
    for (Cam::Attribute& a : catalogue)
        if (std::none_of(attributes.begin(), attributes.end(), [&](const Cam::Attribute& x) { return x.name == a.name; }))
            attributes.push_back(std::move(a));
    return attributes;
}

NCFEAT* NCFEAT_of_tag(tag_t tag) { return OM_cast<NCFEAT>(TAG_ask_pointer_of_tag(tag)); }

void NCFEAT_set_name(NCFEAT* f, const std::string& name) {
    ncfeat_note(f);
    f->feature_name = name;
}

bool NCFEAT_set_override(NCFEAT* f, Cam::Attribute* a, int kind, const Cam::Value& v) {
    if (!a->overridable || a->kind != kind) return false;
    ncfeat_note(f);
    a->override_value = v;
    a->override_value.has = true;
    return true;
}

void NCFEAT_set_attribute(NCFEAT* f, const std::string& name, int, int kind, const Cam::Value& v) {
    Cam::Attribute* a = f->FindAttribute(name);
    if (a && a->kind != kind)
        ERROR_raise("ncfeat", __LINE__, CAM_ERR_bad_argument, "Attribute %s is not of that kind", name.c_str());
    ncfeat_note(f);
    if (!a) {
        a = &f->attributes.emplace_back();
        a->name = name;
        a->kind = kind;
    }
    a->own = v;
    a->own.has = true;
}

void NCFEAT_note_machined(NCFEAT* f, tag_t operation, int status) {
    ncfeat_note(f);
    f->machined[operation] = status;
}

std::vector<tag_t> NCFEAT_ask_entities(const NCFEAT& f) {
    std::vector<tag_t> out;
    for (const NCFEAT::Entity& e : f.entities) {
        if (!e.topological) {
            if (TAG_ask_pointer_of_tag(e.tag)) out.push_back(e.tag);
            continue;
        }
        TOPO_outcome outcome;
        if (TOPO_resolve_reference(f.OwningPart(), e.ref, &outcome) != 0) continue;
        out.insert(out.end(), outcome.tags.begin(), outcome.tags.end());
    }
    return out;
}

std::vector<tag_t> NCFEAT_ask_faces(const NCFEAT& f) {
    std::vector<tag_t> out;
    for (tag_t t : NCFEAT_ask_entities(f))
        if (OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(t))) out.push_back(t);
    return out;
}

std::vector<std::string> NCFEAT_ask_overridden(const NCFEAT& f) {
    std::vector<std::string> out;
    for (const Cam::Attribute& a : f.attributes)
        if (a.overridable && a.override_value.has) out.push_back(a.name);
    return out;
}

int MFM_ask_ncfeat_type(const NCFEAT* f) {
    const TRX::OM::ClassId c = f->GetClassId();
    using TRX::OM::IsSubClass;
    if (IsSubClass(c, TRX::NCFEAT_user_defined::ThisClassId())) return 1;
    if (IsSubClass(c, TRX::NCFEAT_standard::ThisClassId())) return 2;
    if (IsSubClass(c, TRX::NCFEAT_edge::ThisClassId())) return 3;
    if (IsSubClass(c, TRX::NCFEAT_face::ThisClassId())) return 4;
    if (IsSubClass(c, TRX::NCFEAT_point::ThisClassId())) return 5;
    if (IsSubClass(c, TRX::NCFEAT_arc::ThisClassId())) return 6;
    if (IsSubClass(c, TRX::NCFEAT_mfgftr::ThisClassId())) return 7;
    return 0;
}

void MFM_ask_machined_status(const NCFEAT* f, tag_t tag, int* status) {
    auto it = f->machined.find(tag);
    if (it != f->machined.end())
        *status = it->second;
    else
        *status = TAG_ask_pointer_of_tag(tag) ? 0 : -1;
}

// --- Creation ---------------------------------------------------------------------------

NCFEAT* MFM_create_a_machining_feature(const std::string& type, const std::vector<tag_t>& entities) {
    HOST__check_fault("MFM_create_a_machining_feature");
    tag_t part = ncfeat_work_part();
    bool all_faces = !entities.empty(), all_edges = !entities.empty();
    for (tag_t t : entities) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (!o || o->OwningPart() != part)
            ERROR_raise("ncfeat", __LINE__, CAM_ERR_invalid_tag, "Invalid tag %d", static_cast<int>(t));
        all_faces = all_faces && OM_cast<TRX::SolidFace>(o);
        all_edges = all_edges && OM_cast<TRX::SolidEdge>(o);
    }
    if (type.empty()) ERROR_raise("ncfeat", __LINE__, CAM_ERR_bad_argument, "No machining feature type");
    const TRX::OM::ClassId cls = all_faces ? TRX::NCFEAT_face::ThisClassId()
                                 : all_edges ? TRX::NCFEAT_edge::ThisClassId()
                                             : NCFEAT::ThisClassId();
    return NCFEAT_create(cls, type, entities, {});
}

void MFM_create_nc_features_from_qvfs(const char* type, const tag_t* tags, int n, const tag_t*, int, tag_t** out,
                                      int* count) {
    ncfeat_from_features(type, tags, n, false, out, count);
}

void MFM_create_nc_features_from_udfs(const char* type, const tag_t* tags, int n, const tag_t*, int, tag_t** out,
                                      int* count) {
    ncfeat_from_features(type, tags, n, true, out, count);
}

void MFM_create_nc_features_from_recognized_features(const char*, const tag_t* tags, int n, const tag_t*, int,
                                                     tag_t** out, int* count) {
    std::vector<tag_t> made;
    for (int i = 0; tags && i < n; ++i) {
        NCFEAT* src = NCFEAT_of_tag(tags[i]);
        if (!src || !OM_cast<TRX::NCFEAT_mfgftr>(src)) continue;
        NCFEAT* f = ncfeat_new(TRX::NCFEAT_mfgftr::ThisClassId(), ncfeat_work_part());
        f->type_name = src->type_name;
        f->entities = src->entities;
        f->attributes = Cam::AttributeList::Sharing(src->attributes);
        made.push_back(f->Tag());
    }
    *out = ncfeat_host_array(made, count);
}

void MFM_create_nc_features_from_tagged_edges(const char*, const tag_t* tags, int n, const tag_t*, int,
                                              tag_t** out, int* count) {
    ncfeat_from_tagged(tags, n, false, out, count);
}

void MFM_create_nc_features_from_tagged_faces(const char*, const tag_t* tags, int n, const tag_t*, int,
                                              tag_t** out, int* count) {
    ncfeat_from_tagged(tags, n, true, out, count);
}

void MFM_create_nc_features_from_tagged_arcs(const char*, tag_t** out, int* count) {
    tag_t part = ncfeat_work_part();
    std::vector<tag_t> made;
    for (tag_t t : OM_ask_part_objects(part)) {
        auto* arc = OM_cast<TRX::CURVE::Arc>(TAG_ask_pointer_of_tag(t));
        if (!arc) continue;
        std::string type = ncfeat_attribute_tag(t);
        if (type.empty()) continue;
        const double diameter = 2 * arc->radius;
        made.push_back(NCFEAT_create(TRX::NCFEAT_arc::ThisClassId(), type, {t}, {ncfeat_double("DIAMETER", diameter)})
                           ->Tag());
    }
    *out = ncfeat_host_array(made, count);
}

void MFM_create_nc_features_from_tagged_points(const char*, tag_t** out, int* count) {
    tag_t part = ncfeat_work_part();
    std::vector<tag_t> made;
    for (tag_t t : OM_ask_part_objects(part)) {
        if (!OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(t))) continue;
        std::string type = ncfeat_attribute_tag(t);
        if (type.empty()) continue;
        made.push_back(NCFEAT_create(TRX::NCFEAT_point::ThisClassId(), type, {t}, {})->Tag());
    }
    *out = ncfeat_host_array(made, count);
}

void MFM_recognize_holes(const std::vector<tag_t>& tags, const std::vector<std::string>& names, const void*,
                         std::vector<tag_t>* out) {
    HOST__check_fault("MFM_recognize_holes");
    std::vector<int> kinds;
    for (const std::string& n : names) {
        int k = FBM::kind_of_name(ncfeat_upper(n));
        if (k == FBM::kind_hole || k == FBM::kind_step_hole) kinds.push_back(k);
    }
    if (names.empty()) kinds = {FBM::kind_hole, FBM::kind_step_hole};
    std::vector<tag_t> bodies;
    for (tag_t t : tags) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        tag_t b = OM_cast<TRX::SolidBody>(o) ? t : TOPO_ask_body_of(t);
        if (!o) ERROR_raise("ncfeat", __LINE__, CAM_ERR_invalid_tag, "Invalid tag %d", static_cast<int>(t));
        if (b && std::find(bodies.begin(), bodies.end(), b) == bodies.end()) bodies.push_back(b);
    }
    std::vector<FBM_found_on_body> found;
    if (tags.empty()) {
        found = FBM_recognise_work_part();
    } else {
        for (tag_t b : bodies) FBM_recognise_body_into(b, &found);
    }
    for (const FBM_found_on_body& f : found)
        if (std::find(kinds.begin(), kinds.end(), f.found.kind) != kinds.end())
            out->push_back(FBM_make_feature(f, FBM::kind_name(f.found.kind), TRX::NCFEAT_mfgftr::ThisClassId())->Tag());
}

void MFM_ask_types_from_qvfs(const tag_t* tags, int n, const tag_t*, int, bool, char*** names, int* count) {
    ncfeat_types_from_features(tags, n, false, names, count);
}

void MFM_ask_types_from_udfs(const tag_t* tags, int n, const tag_t*, int, bool, char*** names, int* count) {
    ncfeat_types_from_features(tags, n, true, names, count);
}

// --- Selected list ------------------------------------------------------------------------

bool MFM_has_selected_fea_list() {
    for (tag_t t : ncfeat_selected())
        if (NCFEAT_of_tag(t)) return true;
    return false;
}

void MFM_clean_selected_fea_list() { ncfeat_selected().clear(); }

void MFM_set_selected_fea_list(const tag_t* tags, int count) {
    std::vector<tag_t> list;
    for (int i = 0; i < count; ++i)
        if (NCFEAT_of_tag(tags[i])) list.push_back(tags[i]);
    ncfeat_selected() = std::move(list);
}

void MFM_ask_selected_fea_list(tag_t** tags, int* count) {
    std::vector<tag_t> live;
    for (tag_t t : ncfeat_selected())
        if (NCFEAT_of_tag(t)) live.push_back(t);
    *tags = ncfeat_host_array(live, count);
}

void MFM_TEST_tag_entity(tag_t object, const char* type) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return;
    o->SetExtra("MFG_TAG", type ? type : "");
}

// --- Part files --------------------------------------------------------------------------
// A feature: type and own name, entities (faces and edges by reference,
// others by persistent id), attributes with their three values, groups.
namespace {

void ncfeat_put_value(PART_STORE::Writer& out, const Cam::Value& v) {
    out.PutBool(v.has);
    out.PutBool(v.logical);
    out.PutI32(v.integer);
    out.PutF64(v.real);
    out.PutString(v.text);
}

Cam::Value ncfeat_get_value(PART_STORE::Reader& in) {
    Cam::Value v;
    v.has = in.GetBool();
    v.logical = in.GetBool();
    v.integer = in.GetI32();
    v.real = in.GetF64();
    v.text = in.GetString();
    return v;
}

void ncfeat_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& f = static_cast<const NCFEAT&>(o);
    out.PutString(f.type_name);
    out.PutString(f.feature_name);
    std::vector<const NCFEAT::Entity*> kept;
    for (const auto& e : f.entities)
        if (e.topological || TAG_ask_pointer_of_tag(e.tag)) kept.push_back(&e);
    out.PutI64(static_cast<int64_t>(kept.size()));
    for (const NCFEAT::Entity* e : kept) {
        out.PutBool(e->topological);
        if (e->topological)
            TOPO_put_reference(out, e->ref);
        else
            out.PutRef(e->tag);
    }
    out.PutI64(static_cast<int64_t>(f.attributes.size()));
    for (const Cam::Attribute& a : f.attributes) {
        out.PutString(a.name);
        out.PutI32(a.kind);
        ncfeat_put_value(out, a.own);
        out.PutBool(a.overridable);
        ncfeat_put_value(out, a.override_value);
        out.PutBool(a.has_default);
        ncfeat_put_value(out, a.default_value);
    }
    std::vector<tag_t> groups;
    for (tag_t g : f.groups)
        if (TAG_ask_pointer_of_tag(g)) groups.push_back(g);
    out.PutI64(static_cast<int64_t>(groups.size()));
    for (tag_t g : groups) out.PutRef(g);
}

int64_t ncfeat_count(PART_STORE::Reader& in, const char* what) {
    int64_t n = in.GetI64();
    if (n < 0 || n > (1 << 24)) ERROR_raise("ncfeat", __LINE__, 641012, "Stored machining feature: bad %s", what);
    return n;
}

template <class T>
std::unique_ptr<TRX::OM::Object> ncfeat_read(PART_STORE::Reader& in) {
    std::unique_ptr<T> f(new T);
    f->type_name = in.GetString();
    f->feature_name = in.GetString();
    for (int64_t i = ncfeat_count(in, "entity count"); i > 0; --i) {
        NCFEAT::Entity e;
        e.topological = in.GetBool();
        if (e.topological)
            e.ref = TOPO_get_reference(in);
        else
            e.ref.body_pid = in.GetRef();  // the persistent id, until resolved
        f->entities.push_back(e);
    }
    for (int64_t i = ncfeat_count(in, "attribute count"); i > 0; --i) {
        Cam::Attribute a;
        a.name = in.GetString();
        a.kind = in.GetI32();
        if (a.kind < Cam::value_integer || a.kind > Cam::value_logical)
            ERROR_raise("ncfeat", __LINE__, 641012, "Stored machining feature: bad value kind");
        a.own = ncfeat_get_value(in);
        a.overridable = in.GetBool();
        a.override_value = ncfeat_get_value(in);
        a.has_default = in.GetBool();
        a.default_value = ncfeat_get_value(in);
        f->attributes.push_back(std::move(a));
    }
    for (int64_t i = ncfeat_count(in, "group count"); i > 0; --i)
        f->groups.push_back(static_cast<tag_t>(in.GetRef()));
    return f;
}

void ncfeat_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& f = static_cast<NCFEAT&>(o);
    for (NCFEAT::Entity& e : f.entities)
        if (!e.topological) {
            e.tag = pids.TagOf(e.ref.body_pid);
            e.ref = TOPO_reference();
        }
    for (tag_t& g : f.groups) g = pids.TagOf(g);
}

const bool ncfeat_registered = [] {
    PART_STORE::RegisterClass("NCFEAT", ncfeat_write, ncfeat_read<NCFEAT>, ncfeat_resolve);
    PART_STORE::RegisterClass("NCFEAT_user_defined", ncfeat_write, ncfeat_read<TRX::NCFEAT_user_defined>,
                              ncfeat_resolve);
    PART_STORE::RegisterClass("NCFEAT_standard", ncfeat_write, ncfeat_read<TRX::NCFEAT_standard>, ncfeat_resolve);
    PART_STORE::RegisterClass("NCFEAT_edge", ncfeat_write, ncfeat_read<TRX::NCFEAT_edge>, ncfeat_resolve);
    PART_STORE::RegisterClass("NCFEAT_face", ncfeat_write, ncfeat_read<TRX::NCFEAT_face>, ncfeat_resolve);
    PART_STORE::RegisterClass("NCFEAT_point", ncfeat_write, ncfeat_read<TRX::NCFEAT_point>, ncfeat_resolve);
    PART_STORE::RegisterClass("NCFEAT_arc", ncfeat_write, ncfeat_read<TRX::NCFEAT_arc>, ncfeat_resolve);
    PART_STORE::RegisterClass("NCFEAT_mfgftr", ncfeat_write, ncfeat_read<TRX::NCFEAT_mfgftr>, ncfeat_resolve);
    return true;
}();

}  // namespace
