// Materials and textures: the objects, their part-file payloads, the links
// objects carry, the palette's selection and the hardware-display requests
// (see mattex.h).
#include "host/mattex/mattex.h"

#include <cstdio>
#include <cstring>

#include "host/disp/disp.h"
#include "host/display/display_list.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"

using TRX::Material;
using TRX::Texture;

namespace {

constexpr int mattex_payload_version = 1;
constexpr int mattex_link_version = 1;
constexpr int mattex_facet_type = 139;
constexpr int mattex_max_areas = 4096;
const char* const mattex_link_key = "mattex";

// --- Payloads --------------------------------------------------------------------

void mattex_put_name(PART_STORE::Writer& out, const char* name) { out.PutString(name); }
void mattex_get_name(PART_STORE::Reader& in, char* name) {
    std::string s = in.GetString();
    if (s.empty() || s.size() > size_t(MATTEX_name_max)) ERROR_raise("mattex", __LINE__, 641012, "bad material name");
    std::memcpy(name, s.c_str(), s.size() + 1);
}

void mattex_write_material(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& m = static_cast<const Material&>(o);
    out.PutI32(mattex_payload_version);
    mattex_put_name(out, m.record.name);
    out.PutI32(m.record.kind);
    for (double c : m.record.color) out.PutF64(c);
    for (double v : {m.record.ambient, m.record.diffuse, m.record.specular, m.record.shininess, m.record.transparency})
        out.PutF64(v);
    out.PutI32(int32_t(m.areas.size()));
    for (const auto& [name, text] : m.areas) {
        out.PutString(name);
        out.PutString(text);
    }
}

std::unique_ptr<TRX::OM::Object> mattex_read_material(PART_STORE::Reader& in) {
    if (in.GetI32() != mattex_payload_version) ERROR_raise("mattex", __LINE__, 641012, "unknown material payload");
    auto m = std::make_unique<Material>();
    mattex_get_name(in, m->record.name);
    m->record.kind = in.GetI32();
    for (double& c : m->record.color) c = in.GetF64();
    for (double* v : {&m->record.ambient, &m->record.diffuse, &m->record.specular, &m->record.shininess,
                      &m->record.transparency})
        *v = in.GetF64();
    int n = in.GetI32();
    if (n < 0 || n > mattex_max_areas) ERROR_raise("mattex", __LINE__, 641012, "bad user-area count");
    for (int i = 0; i < n; ++i) {
        std::string name = in.GetString();
        m->areas.emplace_back(name, in.GetString());
    }
    return m;
}

void mattex_write_texture(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& t = static_cast<const Texture&>(o);
    out.PutI32(mattex_payload_version);
    mattex_put_name(out, t.record.name);
    for (int v : {t.record.pattern_a, t.record.pattern_b, t.record.pattern_c, t.record.space_code}) out.PutI32(v);
    for (double v : t.record.space) out.PutF64(v);
    out.PutF64(t.record.flags);
}

std::unique_ptr<TRX::OM::Object> mattex_read_texture(PART_STORE::Reader& in) {
    if (in.GetI32() != mattex_payload_version) ERROR_raise("mattex", __LINE__, 641012, "unknown texture payload");
    auto t = std::make_unique<Texture>();
    mattex_get_name(in, t->record.name);
    for (int* v : {&t->record.pattern_a, &t->record.pattern_b, &t->record.pattern_c, &t->record.space_code})
        *v = in.GetI32();
    for (double& v : t->record.space) v = in.GetF64();
    t->record.flags = in.GetF64();
    return t;
}

const bool mattex_registered = [] {
    PART_STORE::RegisterClass("Material", mattex_write_material, mattex_read_material);
    PART_STORE::RegisterClass("Texture", mattex_write_texture, mattex_read_texture);
    return true;
}();

// --- Objects ---------------------------------------------------------------------

template <class T>
T& mattex_object(tag_t tag, const char* class_name) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, class_name);
    T* t = OM_cast<T>(o);
    if (!t) TRX::OM::ThrowBadObjectError(tag, class_name);
    return *t;
}
Material& mattex_material(tag_t tag) { return mattex_object<Material>(tag, "TRX::Material"); }
Texture& mattex_texture(tag_t tag) { return mattex_object<Texture>(tag, "TRX::Texture"); }

void mattex_check_name(const char* name) {
    if (!name || !*name || std::strlen(name) > size_t(MATTEX_name_max))
        ERROR_raise("mattex", __LINE__, MATTEX_ERR_bad_name, "Invalid material name");
}

tag_t mattex_work_part() {
    tag_t part = CONTEXT_ask_work_part();
    if (!part) ERROR_raise("mattex", __LINE__, DISP_ERR_no_active_part, "There is no active part");
    return part;
}

template <class T>
tag_t mattex_find_by_pid(tag_t part, uint64_t pid) {
    if (!pid) return 0;
    T* o = OM_find_in_part<T>(part, [pid](const T& t) { return t.PersistentId() == pid; });
    return o ? o->Tag() : 0;
}

// --- Links -----------------------------------------------------------------------

struct MattexLinks {
    uint64_t material = 0;
    uint64_t texture = 0;
};

bool mattex_is_face(const TRX::OM::Object* o) { return OM_cast<TRX::SolidFace>(o) != nullptr; }

// True for the objects that carry materials: bodies, faces, faceted models.
bool mattex_is_carrier(const TRX::OM::Object* o) {
    if (!o) return false;
    if (mattex_is_face(o)) return true;
    if (OM_cast<TRX::SolidBody>(o)) return true;
    return o->EntityType() == mattex_facet_type;
}

MattexLinks mattex_links_of(const TRX::OM::Object* o) {
    MattexLinks l;
    const std::string* bytes = o ? o->Extra(mattex_link_key) : nullptr;
    if (!bytes) return l;
    try {
        PART_STORE::Reader in(bytes->data(), bytes->size());
        if (in.GetI32() != mattex_link_version) return MattexLinks();
        l.material = uint64_t(in.GetI64());
        l.texture = uint64_t(in.GetI64());
    } catch (const std::exception&) {
        return MattexLinks();  // a damaged link names nothing
    }
    return l;
}

std::string mattex_encode(const TRX::OM::Object& o, const MattexLinks& l) {
    if (!l.material && !l.texture) return std::string();
    PART_STORE::Writer out(o.OwningPart());
    out.PutI32(mattex_link_version);
    out.PutI64(int64_t(l.material));
    out.PutI64(int64_t(l.texture));
    return out.Bytes();
}

// Stores an object's links, noted for undo (a face's with its body, by
// the topology service).
void mattex_store_links(TRX::OM::Object& o, const MattexLinks& l) {
    std::string bytes = mattex_encode(o, l);
    const std::string* old = o.Extra(mattex_link_key);
    if ((old ? *old : std::string()) == bytes) return;
    OM_note_modify(&o);
    o.SetExtra(mattex_link_key, std::move(bytes));
}

TRX::OM::Object& mattex_carrier(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) TRX::OM::ThrowDeletedTagError(object, "carrier of a material");
    if (!mattex_is_carrier(o))
        ERROR_raise("mattex", __LINE__, MATTEX_ERR_no_link, "Invalid object type: object %u carries no material",
                    object);
    return *o;
}

void mattex_link(tag_t object, tag_t target, bool material) {
    TRX::OM::Object& o = mattex_carrier(object);
    TRX::OM::Object& t = material ? static_cast<TRX::OM::Object&>(mattex_material(target))
                                  : static_cast<TRX::OM::Object&>(mattex_texture(target));
    if (o.OwningPart() != t.OwningPart())
        ERROR_raise("mattex", __LINE__, MATTEX_ERR_other_part, "object %u is not in the part of %u", object, target);
    MattexLinks l = mattex_links_of(&o);
    (material ? l.material : l.texture) = t.PersistentId();
    mattex_store_links(o, l);
}

void mattex_clear(tag_t object, bool material) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!mattex_is_carrier(o)) return;
    MattexLinks l = mattex_links_of(o);
    (material ? l.material : l.texture) = 0;
    mattex_store_links(*o, l);
}

// The carriers of a part linked to `pid` (material or texture): bodies
// and faceted models in creation order, then the faces of each body.
std::vector<tag_t> mattex_linked(tag_t part, uint64_t pid, bool material) {
    std::vector<tag_t> out, faces;
    auto linked = [&](const TRX::OM::Object* o) {
        MattexLinks l = mattex_links_of(o);
        return (material ? l.material : l.texture) == pid;
    };
    for (tag_t t : OM_ask_part_objects(part)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (!mattex_is_carrier(o)) continue;
        if (linked(o)) out.push_back(t);
        if (OM_cast<TRX::SolidBody>(o))
            for (tag_t f : TOPO_ask_body(t).faces)
                if (linked(TAG_ask_pointer_of_tag(f))) faces.push_back(f);
    }
    out.insert(out.end(), faces.begin(), faces.end());
    return out;
}

void mattex_hand_out(const std::vector<tag_t>& tags, int* count, tag_t** objects) {
    *count = int(tags.size());
    *objects = nullptr;
    if (tags.empty()) return;
    *objects = static_cast<tag_t*>(SM_alloc(tags.size() * sizeof(tag_t)));
    std::memcpy(*objects, tags.data(), tags.size() * sizeof(tag_t));
}

// --- Session state ------------------------------------------------------------------

struct MattexState {
    int source = -1;  // -1: nothing selected
    tag_t material = 0;
    long palette_updates = 0;
    long hw_updates = 0;
};
MattexState& mattex_state() {
    static auto& s = *new MattexState;
    return s;
}
void mattex_reset() { mattex_state() = MattexState(); }
const HOST_reset_registration mattex_registration{{"materials", HOST_RESET_service, nullptr, mattex_reset}};

}  // namespace

// --- Materials and textures ------------------------------------------------------

tag_t MATTEX_create_material(const SH_material_s& record,
                             const std::vector<std::pair<std::string, std::string>>& areas) {
    mattex_check_name(record.name);
    tag_t part = mattex_work_part();
    auto m = std::make_unique<Material>();
    m->record = record;
    m->areas = areas;
    m->SetName(record.name);
    return OM_add_object(std::move(m), part);
}

tag_t MATTEX_create_texture(const SH_texture_s& record) {
    mattex_check_name(record.name);
    tag_t part = mattex_work_part();
    auto t = std::make_unique<Texture>();
    t->record = record;
    t->SetName(record.name);
    return OM_add_object(std::move(t), part);
}

void MATTEX_read_material(tag_t material, SH_material_s* record) { *record = mattex_material(material).record; }
void MATTEX_read_texture(tag_t texture, SH_texture_s* record) { *record = mattex_texture(texture).record; }

void MATTEX_update_texture(tag_t texture, const SH_texture_s& record) {
    Texture& t = mattex_texture(texture);
    if (std::strcmp(record.name, t.record.name) != 0) mattex_check_name(record.name);
    OM_note_modify(&t);
    t.record = record;
    t.SetName(record.name);
}

std::string ES_read_material_name(tag_t material) { return mattex_material(material).record.name; }

void SH__texture_initialize(SH_texture_s* record, const char* name, int /*kind*/) {
    *record = SH_texture_s{};
    if (name) std::snprintf(record->name, sizeof record->name, "%s", name);
}

std::string ES_get_unique_material_name(const char* name) {
    mattex_check_name(name);
    tag_t part = mattex_work_part();
    auto taken = [part](const std::string& n) {
        return OM_find_in_part<Material>(part, [&n](const Material& m) { return n == m.record.name; }) != nullptr;
    };
    if (!taken(name)) return name;
    for (int i = 1;; ++i) {
        std::string suffix = "_" + std::to_string(i);
        std::string base(name);
        if (base.size() + suffix.size() > size_t(MATTEX_name_max)) base.resize(MATTEX_name_max - suffix.size());
        if (!taken(base + suffix)) return base + suffix;
    }
}

tag_t MATTEX_find_texture(tag_t part, const TRX::UString& name) {
    Texture* t = OM_find_in_part<Texture>(
        part, [&name](const Texture& x) { return TRX::UString::FromUtf8(x.Name().c_str()) == name; });
    return t ? t->Tag() : 0;
}

std::vector<std::pair<std::string, std::string>> MATTEX_read_material_areas(tag_t material) {
    return mattex_material(material).areas;
}

void ES_delete_material(tag_t material) { OM_delete_object(mattex_material(material).Tag()); }
void ES_delete_texture(tag_t texture) { OM_delete_object(mattex_texture(texture).Tag()); }

// --- Links ------------------------------------------------------------------------

tag_t SH_ask_base_material_of_geometry(tag_t object) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!mattex_is_carrier(o)) return 0;
    return mattex_find_by_pid<Material>(o->OwningPart(), mattex_links_of(o).material);
}

tag_t SH_ask_base_texture_of_geometry(tag_t object) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!mattex_is_carrier(o)) return 0;
    return mattex_find_by_pid<Texture>(o->OwningPart(), mattex_links_of(o).texture);
}

void ES_link_material(tag_t object, tag_t material) { mattex_link(object, material, true); }
void ES_link_texture(tag_t object, tag_t texture) { mattex_link(object, texture, false); }
void ES_clear_material_links(tag_t object) { mattex_clear(object, true); }
void ES_clear_texture_links(tag_t object) { mattex_clear(object, false); }

void ES_read_material_objects(tag_t material, int /*mode*/, int* count, tag_t** objects) {
    Material& m = mattex_material(material);
    mattex_hand_out(mattex_linked(m.OwningPart(), m.PersistentId(), true), count, objects);
}

void ES_read_texture_objects(tag_t texture, int /*mode*/, int* count, tag_t** objects) {
    Texture& t = mattex_texture(texture);
    mattex_hand_out(mattex_linked(t.OwningPart(), t.PersistentId(), false), count, objects);
}

// --- Palette and display -------------------------------------------------------------

int SH_ask_currently_selected_material(int* source, char** name, tag_t* material) {
    MattexState& s = mattex_state();
    *name = nullptr;
    *material = 0;
    const Material* m = s.source < 0 ? nullptr : OM_cast<Material>(TAG_ask_pointer_of_tag(s.material));
    if (!m) return 0;
    *source = s.source;
    *material = m->Tag();
    size_t n = std::strlen(m->record.name);
    *name = static_cast<char*>(SM_alloc(n + 1));
    std::memcpy(*name, m->record.name, n + 1);
    return 1;
}

tag_t MATTEX_select_palette_material(int source, const char* name) {
    MattexState& s = mattex_state();
    s = MattexState{-1, 0, s.palette_updates, s.hw_updates};
    tag_t part = CONTEXT_ask_work_part();
    if (!part || !name) return 0;
    const std::string wanted = name;
    auto in_part = [&] {
        Material* m = OM_find_in_part<Material>(part, [&](const Material& x) { return wanted == x.record.name; });
        return m ? m->Tag() : tag_t(0);
    };
    tag_t material = in_part();
    if (source == MATTEX_source_library && !material) {
        for (const MATTEX_library_material& lib : MATTEX_read_library()) {
            if (wanted != lib.material.name) continue;
            material = MATTEX_create_material(lib.material, lib.areas);
            if (lib.has_texture && !MATTEX_find_texture(part, TRX::UString::FromUtf8(wanted.c_str())))
                MATTEX_create_texture(lib.texture);
            break;
        }
    } else if (source != MATTEX_source_part && source != MATTEX_source_library) {
        material = 0;
    }
    if (material) s.source = source, s.material = material;
    return material;
}

void SH_update_material_palette_external() { ++mattex_state().palette_updates; }

void SH_update_hw_mattex_objs_array(int count, const tag_t* objects) {
    if (count < 1 || !objects) return;
    bool any = false;
    for (int i = 0; i < count; ++i)
        if (TAG_ask_pointer_of_tag(objects[i])) {
            ++mattex_state().hw_updates;
            any = true;
        }
    if (any) DSS_LIST_mark_view(0);
}

long MATTEX_palette_updates() { return mattex_state().palette_updates; }
long MATTEX_hw_updates() { return mattex_state().hw_updates; }
