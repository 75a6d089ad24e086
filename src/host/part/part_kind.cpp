// Application-part types and the links of CAE parts, kept as extras of the
// part object.
#include "host/part/part_kind.h"

#include <cstdlib>
#include <cstring>

#include "host/assy/assy.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/sm/sm.h"

namespace {
constexpr const char* kTypeKey = "ap.type";

std::string link_key(const char* role) { return std::string("ap.link.") + (role ? role : ""); }
std::string data_key(const char* key) { return std::string("ap.data.") + (key ? key : ""); }

TRX::Part* part_or_null(tag_t part) { return part ? OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(part)) : nullptr; }

bool valid_type(long type) {
    switch (type) {
        case AP_TYPE_design: case AP_TYPE_scenario: case AP_TYPE_fem: case AP_TYPE_master_assembly:
        case AP_TYPE_assembly_fem: case AP_TYPE_idealized: case AP_TYPE_simulation:
            return true;
        default:
            return false;
    }
}

// The type the stored text names: a value this host does not know (none
// stored included) reads as a design part.
int type_of_text(const std::string* v) {
    if (!v || v->empty()) return AP_TYPE_design;
    char* end = nullptr;
    long t = std::strtol(v->c_str(), &end, 10);
    if (*end != '\0' || !valid_type(t)) return AP_TYPE_design;
    return static_cast<int>(t);
}

// The type is asked on every call of the simulation and FEM services and
// changes seldom: the last answer stands while nothing stored has changed
// (a type is set through a noted change, and a part read has its extras
// before it is added).
int part_kind_type_of(tag_t part) {
    static struct {
        tag_t part = 0;
        uint64_t changes = 0;
        int type = -1;
    } last;
    const uint64_t now = OM_ask_change_count();
    if (part && part == last.part && now == last.changes) return last.type;
    TRX::Part* p = part_or_null(part);
    const int type = p ? type_of_text(p->Extra(kTypeKey)) : -1;
    last = {part, now, type};
    return type;
}

void set_extra(tag_t part, const std::string& key, const std::string& bytes) {
    TRX::Part* p = PART__part_of_tag(part);
    const std::string* old = p->Extra(key);
    if ((old ? *old : std::string()) == bytes) return;
    OM_note_modify(p);
    p->SetExtra(key, bytes);
}

std::string extra(tag_t part, const std::string& key) {
    TRX::Part* p = part_or_null(part);
    const std::string* v = p ? p->Extra(key) : nullptr;
    return v ? *v : std::string();
}

// The start of the leaf's extension, or npos.
size_t suffix_pos(const std::string& name) {
    size_t slash = name.find_last_of('/');
    size_t leaf = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot <= leaf) return std::string::npos;
    return dot;
}
}  // namespace

bool PART_is_live_part(tag_t tag) { return part_or_null(tag) != nullptr; }

bool AP_is_type(tag_t part, int type) { return part_kind_type_of(part) == type && type >= 0; }

void AP_set_type(tag_t part, int type) {
    PART__part_of_tag(part);
    if (!valid_type(type)) ERROR_raise(__FILE__, __LINE__, ERROR_bad_argument_code, "Invalid part type %d", type);
    set_extra(part, kTypeKey, type == AP_TYPE_design ? std::string() : std::to_string(type));
}

bool PART_is_design_part(tag_t part) {
    int type = part_kind_type_of(part);
    return type == AP_TYPE_design || type == AP_TYPE_master_assembly;
}
bool PART_is_fem_part(tag_t part) {
    int type = part_kind_type_of(part);
    return type == AP_TYPE_fem || type == AP_TYPE_assembly_fem;
}
bool PART_is_simulation_part(tag_t part) { return AP_is_type(part, AP_TYPE_simulation); }
bool PART_is_idealized_part(tag_t part) { return AP_is_type(part, AP_TYPE_idealized); }
bool PART_is_scenario_part(tag_t part) { return AP_is_type(part, AP_TYPE_scenario); }
bool PART_is_cae_part(tag_t part) {
    switch (part_kind_type_of(part)) {
        case AP_TYPE_fem: case AP_TYPE_assembly_fem: case AP_TYPE_simulation: case AP_TYPE_idealized:
        case AP_TYPE_scenario:
            return true;
        default:
            return false;
    }
}

void PART__set_cae_link(tag_t part, const char* role, const std::string& file_name) {
    set_extra(part, link_key(role), file_name);
}
std::string PART__ask_cae_link(tag_t part, const char* role) { return extra(part, link_key(role)); }
tag_t PART__ask_cae_link_part(tag_t part, const char* role) {
    std::string file = PART__ask_cae_link(part, role);
    if (file.empty()) return 0;
    if (tag_t loaded = PART_ask_part_of_filename(file.c_str())) return loaded;
    // The part is held as a component: the load options may have found its
    // file elsewhere.
    tag_t instance = 0;
    for (OCC_cycle_instances_of_part(part, 0, &instance); instance != 0;
         OCC_cycle_instances_of_part(part, 0, &instance)) {
        const auto* i = OM_cast<TRX::Instance>(TAG_ask_pointer_of_tag(instance));
        if (i && i->child_file == file) return OCC_ask_child_of_instance(instance);
    }
    return 0;
}
int PART__peek_file_kind(const std::string& file, int* type, const char* role, std::string* link) {
    std::string text;
    if (int rc = PART_STORE::PeekPartExtra(file, kTypeKey, &text)) return rc;
    *type = type_of_text(&text);
    return role ? PART_STORE::PeekPartExtra(file, link_key(role), link) : 0;
}
void PART__set_cae_data(tag_t part, const char* key, const std::string& bytes) {
    set_extra(part, data_key(key), bytes);
}
std::string PART__ask_cae_data(tag_t part, const char* key) { return extra(part, data_key(key)); }

char* PART_strip_suffix(const char* name) {
    std::string s = name ? name : "";
    size_t dot = suffix_pos(s);
    if (dot != std::string::npos) s.erase(dot);
    return SM_string_copy(s.c_str());
}

char* PART_add_typed_suffix(const char* name, int code) {
    std::string s = name ? name : "";
    switch (code) {
        case 199: s += "_fem1.prt"; break;
        case 2: s += "_i.prt"; break;
        case 190: s += "_sim1.prt"; break;
        default: s += ".prt"; break;
    }
    return SM_string_copy(s.c_str());
}
