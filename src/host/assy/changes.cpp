// Component changes: adding, creating, substituting, repositioning and
// removing components; opening components as other files; reopening parts;
// loading and unloading component sets.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "host/assy/assy_internal.h"
#include "host/error/error.h"
#include "host/log.h"
#include "host/part/part_internal.h"
#include "host/part/part_store.h"
#include "host/sm/sm.h"
#include "host/update/update.h"

using TRX::ComponentSet;
using TRX::ReferenceSet;
using namespace assy;

namespace {

std::string base_name(const std::string& file) {
    size_t slash = file.rfind('/');
    std::string b = slash == std::string::npos ? file : file.substr(slash + 1);
    size_t dot = b.rfind('.');
    return dot == std::string::npos || dot == 0 ? b : b.substr(0, dot);
}

// Refuses a placement that would make a part contain itself.
void check_no_cycle(tag_t parent, tag_t part) {
    if (parent == part || OCC_is_descendant(part, parent))
        ERROR_raise("assy", __LINE__, ASSY_ERR_cycle, "part %u would contain itself", parent);
}

// Checks a reference-set name against a loaded child; special names and
// unloaded children pass.
void check_ref_set(tag_t child, const std::string& name) {
    if (is_special_ref_set(name) || !child) return;
    if (!OCC_find_ref_set_by_name(child, name.c_str()))
        ERROR_raise("assy", __LINE__, ASSY_ERR_no_ref_set, "no reference set \"%s\" in the part", name.c_str());
}

// Puts a new instance into the parent; reference sets of the parent that add
// new components automatically take it.
tag_t new_instance(tag_t parent, TRX::Part* child, const std::string& ref_set, const std::string& name, int layer,
                   const double transform[16]) {
    TRX::Instance* i = OM_create<TRX::Instance>(parent);
    i->child_file = child->file_name;
    i->child_uid = child->uid;
    std::memcpy(i->transform, transform, sizeof i->transform);
    i->ref_set = ref_set;
    i->layer = layer;
    i->SetName(upper(name.empty() ? base_name(child->file_name) : name));
    tag_t tag = i->Tag();
    for (tag_t r : ASSY_get_ref_sets_of_part(parent)) {
        ReferenceSet* rs = ASSY__ref_set_of_tag(r);
        if (rs->auto_add) ES_add_to_reference_set(tag, r);
    }
    return tag;
}

// Replaces one member tag by another in every reference set and component
// set of a part (0: removes it).
void replace_member(tag_t part, tag_t old_tag, tag_t new_tag) {
    for (tag_t t : OM_ask_part_objects(part)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        std::vector<tag_t>* members = nullptr;
        if (TRX::OM::IsSubClass(o->GetClassId(), ReferenceSet::ThisClassId()))
            members = &static_cast<ReferenceSet*>(o)->members;
        else if (TRX::OM::IsSubClass(o->GetClassId(), ComponentSet::ThisClassId()))
            members = &static_cast<ComponentSet*>(o)->members;
        if (!members || std::find(members->begin(), members->end(), old_tag) == members->end()) continue;
        note_modify(o);
        auto it = std::find(members->begin(), members->end(), old_tag);
        if (new_tag)
            *it = new_tag;
        else
            members->erase(it);
    }
}

bool changes_file_exists(const std::string& file) {
    struct stat st;
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The loaded part of a file, loading it as a component when needed; raises
// with the record filled when it cannot be loaded.
tag_t load_or_find(const char* file, ZY_PART_load_status_s* status) {
    tag_t t = PART_ask_part_of_filename(file);
    if (t) return t;
    std::string absolute;
    int rc = PART__find_file_name(file, &absolute);
    // A managed name the store does not hold names no file either.
    if (rc == CFI_not_found || (rc == 0 && !changes_file_exists(absolute))) {
        const char* shown = rc == 0 ? absolute.c_str() : file;
        if (status) PART__append_load_status(status, shown, PART_ERR_component_file_missing);
        ERROR_raise("assy", __LINE__, PART_ERR_component_file_missing, "component file %s not found", shown);
    }
    rc = PART__load_component_file(file, &t, status);
    if (rc != 0)
        ERROR_raise("assy", __LINE__, rc < 0 ? CFI_code_base_part - rc : rc, "cannot load component file %s",
                    file ? file : "");
    return t;
}

}  // namespace

int ASSY_make_transform(tag_t ref_set, const double origin[3], const double csys[6], double transform[16]) {
    double p[16];
    if (!placement(origin, csys, p)) return ASSY_ERR_bad_placement;
    ReferenceSet* r = ASSY__ref_set_of_tag(ref_set);
    double rp[16], inv[16];
    identity(rp);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) rp[row * 4 + col] = r->matrix[col * 3 + row];
        rp[row * 4 + 3] = r->origin[row];
    }
    if (!is_rigid(rp)) return ASSY_ERR_bad_placement;
    rigid_inverse(rp, inv);
    multiply(p, inv, transform);
    return 0;
}

int ASSY_add_part_to_assembly(tag_t parent, tag_t part, const char* ref_set, const char* instance_name, int layer,
                              const double transform[16], int, tag_t* instance) {
    *instance = 0;
    checked_part(parent);
    TRX::Part* child = checked_part(part);
    if (!is_rigid(transform)) return ASSY_ERR_bad_placement;
    check_no_cycle(parent, part);
    std::string rs = ref_set ? ref_set : "";
    check_ref_set(part, rs);
    *instance = new_instance(parent, child, rs, instance_name ? instance_name : "", layer, transform);
    return 0;
}

int ASSY_create_component_part(tag_t parent, const char* file, const char* ref_set, const char* instance_name,
                               int layer, int option, bool, int, bool, int count, const tag_t* objects,
                               const double transform[16], tag_t* instance) {
    *instance = 0;
    TRX::Part* p = checked_part(parent);
    if (count < 0 || (count > 0 && !objects))
        ERROR_raise("assy", __LINE__, ERROR_bad_argument_code, "bad object list");
    if (!is_rigid(transform)) return ASSY_ERR_bad_placement;
    // Only plain objects of the parent move to the new part.
    for (int i = 0; i < count; ++i) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(objects[i]);
        if (!o) TRX::OM::ThrowDeletedTagError(objects[i], "TRX::OM::Object");
        bool assembly_object = instance_of(objects[i]) || TRX::OM::IsSubClass(o->GetClassId(), ReferenceSet::ThisClassId()) ||
                               TRX::OM::IsSubClass(o->GetClassId(), ComponentSet::ThisClassId()) ||
                               OM_is_transient(objects[i]);
        if (o->OwningPart() != parent || objects[i] == parent || assembly_object)
            ERROR_raise("assy", __LINE__, OM_ERR_bad_object, "object %u cannot go into a component part", objects[i]);
    }
    int units = p->units;
    tag_t part = 0;
    int rc = PART__new_part(file, units, &part, false);
    if (rc != 0) return rc < 0 ? CFI_code_base_part - rc : rc;
    std::vector<tag_t> copies;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<TRX::OM::Object> c = TAG_ask_pointer_of_tag(objects[i])->Clone();
        TRX::OM::SetPersistentId(*c, 0);
        TRX::OM::SetVersions(*c, 0, 0);
        copies.push_back(OM_add_object(std::move(c), part));
    }
    // Option 0 copies the objects; any other value moves them.
    if (option != 0)
        for (int i = 0; i < count; ++i)
            if (TAG_ask_pointer_of_tag(objects[i])) {
                replace_member(parent, objects[i], 0);
                OM_delete_object(objects[i]);
            }
    std::string rs = ref_set ? ref_set : "";
    if (!is_special_ref_set(rs)) {
        static const double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, o[3] = {0, 0, 0};
        tag_t r = ES_create_reference_set2(part, rs.c_str(), m, o, false);
        for (tag_t c : copies) ES_add_to_reference_set(c, r);
    }
    TRX::Part* child = static_cast<TRX::Part*>(TAG_ask_pointer_of_tag(part));
    *instance = new_instance(parent, child, rs, instance_name ? instance_name : "", layer, transform);
    return 0;
}

int ASSY_ask_component_data(tag_t component, char** part_name, char** ref_set, char** instance_name,
                            double transform[16]) {
    *part_name = *ref_set = *instance_name = nullptr;
    sync();
    TRX::Instance* i = nullptr;
    if (TRX::PartOccurrence* p = part_occ_of(component)) {
        i = instance_of(p->instance);
        if (!i) ERROR_raise("assy", __LINE__, OM_ERR_bad_object, "the root occurrence is no component");
        std::memcpy(transform, p->transform, 16 * sizeof(double));
    } else {
        i = checked_instance(component);
        std::memcpy(transform, placed_position(*i, 0), 16 * sizeof(double));
    }
    *part_name = SM_string_copy(i->child_file.c_str());
    tag_t child = part_of_file(i->child_file);
    std::string rs = i->ref_set;
    if (rs.empty())
        rs = ASSY_ref_set_none;
    else if (upper(rs) == "EMPTY")
        rs = ASSY_ref_set_empty;
    else if (!child)
        rs = i->ref_set;
    else if (!OCC_find_ref_set_by_name(child, rs.c_str()))
        rs = ASSY_ref_set_unknown;
    *ref_set = SM_string_copy(rs.c_str());
    *instance_name = SM_string_copy(i->Name().c_str());
    return 0;
}

void h956(const double r[13], const double point[3], double out[3]) {
    double p[3];
    for (int row = 0; row < 3; ++row)
        p[row] = r[row * 3] * point[0] + r[row * 3 + 1] * point[1] + r[row * 3 + 2] * point[2] + r[9 + row];
    std::memcpy(out, p, sizeof p);
}

void h964(const double r[13], const double matrix[9], double out[9]) {
    double m[9];
    for (int axis = 0; axis < 3; ++axis)
        for (int row = 0; row < 3; ++row)
            m[axis * 3 + row] = r[row * 3] * matrix[axis * 3] + r[row * 3 + 1] * matrix[axis * 3 + 1] +
                                r[row * 3 + 2] * matrix[axis * 3 + 2];
    std::memcpy(out, m, sizeof m);
}

void ASSY_subst_comp_interface(tag_t instance, const char* file, const void*, const char* instance_name,
                               const char* ref_set, int layer, bool, ZY_PART_load_status_s* status, tag_t* result) {
    TRX::Instance* old = checked_instance(instance);
    tag_t parent = old->OwningPart();
    if (!file) ERROR_raise("assy", __LINE__, ERROR_bad_argument_code, "no part file");
    tag_t part = load_or_find(file, status);
    check_no_cycle(parent, part);
    std::string rs = ref_set ? ref_set : "";
    old = instance_of(instance);
    if (rs.empty()) {
        rs = old->ref_set;
        if (!is_special_ref_set(rs) && !OCC_find_ref_set_by_name(part, rs.c_str())) rs.clear();
    }
    check_ref_set(part, rs);
    std::string name = instance_name && *instance_name ? instance_name : old->Name();
    double t[16];
    std::memcpy(t, old->transform, sizeof t);
    int new_layer = layer < 0 ? old->layer : layer;
    bool ngc = old->ngc;
    TRX::Part* child = static_cast<TRX::Part*>(TAG_ask_pointer_of_tag(part));
    tag_t fresh = new_instance(parent, child, rs, name, new_layer, t);
    instance_of(fresh)->ngc = ngc;
    take_instance_place(instance, fresh);
    replace_member(parent, instance, fresh);
    OM_delete_object(instance);
    *result = fresh;
}

void ASSY_change_refset_interface(int count, const tag_t* components, const char* name) {
    if (count < 0 || (count > 0 && !components))
        ERROR_raise("assy", __LINE__, ERROR_bad_argument_code, "bad component list");
    std::string rs = name ? name : "";
    sync();
    std::vector<TRX::Instance*> insts;
    for (int i = 0; i < count; ++i) {
        tag_t t = components[i];
        if (TRX::PartOccurrence* p = part_occ_of(t)) t = p->instance;
        TRX::Instance* in = checked_instance(t);
        check_ref_set(part_of_file(in->child_file), rs);
        insts.push_back(in);
    }
    for (TRX::Instance* in : insts) {
        if (in->ref_set == rs) continue;
        note_modify(in);
        in->ref_set = rs;
    }
}

int ASSY_reposition_component(tag_t instance, const double transform[16]) {
    TRX::Instance* i = checked_instance(instance);
    if (!is_rigid(transform)) return ASSY_ERR_bad_placement;
    set_placed_position(i, 0, transform);
    return 0;
}

int ASSY_reposition_part_occ(tag_t part_occ, const double transform[16], int) {
    TRX::PartOccurrence* p = checked_part_occ(part_occ);
    if (!is_rigid(transform)) return ASSY_ERR_bad_placement;
    TRX::Instance* i = instance_of(p->instance);
    if (!i) return ASSY_ERR_bad_placement;  // the root is not placed
    double parent_t[16], inv[16], t[16];
    TRX::PartOccurrence* up = part_occ_of(p->parent);
    if (up)
        std::memcpy(parent_t, up->transform, sizeof parent_t);
    else
        identity(parent_t);
    rigid_inverse(parent_t, inv);
    multiply(inv, transform, t);
    set_placed_position(i, up ? up->instance : 0, t);
    return 0;
}

int ASSY_remove_component(tag_t instance) {
    TRX::Instance* i = checked_instance(instance);
    replace_member(i->OwningPart(), instance, 0);
    OM_delete_object(instance);
    return 0;
}

void PART_ensure_occ_data_loaded(tag_t part) { checked_part(part); }

tag_t PART_ask_part_of_object(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) TRX::OM::ThrowDeletedTagError(object, "TRX::OM::Object");
    return o->OwningPart();
}

bool PART_is_leaf(tag_t part) { return !part || instances_of(part).empty(); }

// The model update with its messages: the stand-in has none to give.
void UPDATE_do_update() {
    UPDATE_do_update_no_message();
    sync();
}

// --- Open as and reopen ---------------------------------------------------------

void ASSY_ask_assy_options(int* fields, int count) {
    for (int i = 0; i < count && i < 16; ++i) fields[i] = state().options[i];
}

void QVMGR_begin_open_comp_as() { state().open_as_events.push_back("begin"); }
void QVMGR_end_open_comp_as() { state().open_as_events.push_back("end"); }

std::string OCC_ask_uid_of_instance(tag_t instance) { return checked_instance(instance)->child_uid; }

char* PART_read_uid_of_part(const char* file) {
    std::string absolute;
    if (PART__find_file_name(file, &absolute) != 0) return nullptr;
    if (tag_t t = PART_ask_part_of_filename(absolute.c_str()))
        return SM_string_copy(static_cast<TRX::Part*>(TAG_ask_pointer_of_tag(t))->uid.c_str());
    PART_STORE::LoadedPart loaded;
    if (PART_STORE::Load(absolute, &loaded) != 0) return nullptr;
    auto it = loaded.props.find("uid");
    return SM_string_copy(it == loaded.props.end() ? "" : it->second.c_str());
}

void PART_load_part_as(tag_t, const char* old_file, const char* new_file, ZY_PART_load_status_s* status) {
    std::string old_abs, new_abs;
    int new_rc = PART__find_file_name(new_file, &new_abs);
    if (new_rc == CFI_not_found) new_abs = new_file;  // a managed name the store does not hold: missing below
    if (PART__find_file_name(old_file, &old_abs) != 0 || (new_rc != 0 && new_rc != CFI_not_found))
        ERROR_raise("assy", __LINE__, PART_ERR_bad_name, "bad file name");
    if (PART_ask_part_of_filename(old_abs.c_str()))
        ERROR_raise("assy", __LINE__, PART_ERR_component_loaded, "the component's part is loaded");
    if (old_abs == new_abs) ERROR_raise("assy", __LINE__, PART_ERR_same_file, "the new file is the old one");
    tag_t part = 0;
    try {
        part = load_or_find(new_abs.c_str(), status);
    } catch (const TRX::Error::Exception& e) {
        // The record says what failed.
        if (!status || !status->failed) throw;
        return;
    }
    TRX::Part* p = static_cast<TRX::Part*>(TAG_ask_pointer_of_tag(part));
    int n = PART_ask_num_parts();
    for (int k = 0; k < n; ++k)
        for (tag_t t : instances_of(PART_ask_nth_part(k))) {
            TRX::Instance* i = instance_of(t);
            if (i->child_file != old_abs) continue;
            note_modify(i);
            i->child_file = p->file_name;
        }
}

bool PART_exists_on_disk(const char* file) {
    std::string absolute;
    return PART__find_file_name(file, &absolute) == 0 && changes_file_exists(absolute);
}

int PART_load(const char* file, int, ZY_PART_load_status_s* status) {
    // A part of the file that is partially loaded is loaded fully: the
    // rest of its data read from the file.
    if (int code = HOST__fault_code("PART_load")) {
        if (status) PART__append_load_status(status, file ? file : "", code);
        return code;
    }
    tag_t t = 0;
    int rc = PART__load_component_file(file, &t, status);
    if (rc == 0 && t) state().partial.erase(t);
    return rc < 0 ? CFI_code_base_part - rc : rc;
}

void PART_process_load_status(const char* file, int, ZY_PART_load_status_s* status) {
    if (!status || !status->failed) return;
    for (int i = 0; i < status->n_parts; ++i)
        HOST_log_printf("Failed to load %s: %d\n", status->file_names && status->file_names[i] ? status->file_names[i] : (file ? file : ""),
                        status->statuses ? status->statuses[i] : 0);
    PART_free_load_status(status);
}

char* PART_ask_filename_of_tag(tag_t part) {
    return part ? PART_ask_filename_of_part(part) : SM_string_copy("");
}

void OCC_add_to_current_cset(tag_t occ, bool, bool) { checked_part_occ(occ); }

void OCC_replace_unloaded_child(tag_t instance, tag_t part) {
    TRX::Instance* i = checked_instance(instance);
    TRX::Part* p = checked_part(part);
    check_no_cycle(i->OwningPart(), part);
    note_modify(i);
    i = instance_of(instance);
    i->child_file = p->file_name;
    i->child_uid = p->uid;
}

void ASSY__notify_open_as(tag_t, const char* old_file, tag_t, bool after) {
    state().open_as_events.push_back(std::string(after ? "post " : "pre ") + (old_file ? old_file : ""));
}

namespace {
void collect_loaded_below(tag_t part, std::vector<tag_t>& out) {
    if (std::find(out.begin(), out.end(), part) != out.end()) return;
    out.push_back(part);
    for (tag_t t : instances_of(part))
        if (tag_t child = part_of_file(instance_of(t)->child_file)) collect_loaded_below(child, out);
}
}  // namespace

void base_Part_Reopen(tag_t part, int scope, int mode, std::vector<PART_reopen_entry_s>* list) {
    checked_part(part);
    std::vector<tag_t> parts;
    if (scope == 1)
        collect_loaded_below(part, parts);
    else
        parts.push_back(part);
    std::vector<std::string> files;
    for (tag_t t : parts) files.push_back(static_cast<TRX::Part*>(TAG_ask_pointer_of_tag(t))->file_name);
    for (const std::string& file : files) {
        tag_t t = PART_ask_part_of_filename(file.c_str());
        if (!t) continue;
        PART_reopen_entry_s entry{file, false, 0};
        if (PART_ask_modified(t) && mode != 2) {
            entry.flagged = true;
            list->push_back(entry);
            continue;
        }
        // Read the file before letting go of the part: a file that cannot be
        // read leaves the part as it was.
        PART_STORE::LoadedPart check;
        int rc = PART_STORE::Load(file, &check);
        if (rc != 0) {
            entry.error = rc < 0 ? CFI_code_base_part - rc : rc;
            list->push_back(entry);
            continue;
        }
        bool was_display = CONTEXT_ask_root_part() == t;
        bool was_work = CONTEXT_ask_work_part() == t;
        base_Part_Close(t, 0, 0);
        tag_t fresh = 0;
        rc = PART__load_component_file(file.c_str(), &fresh, nullptr);
        if (rc != 0) entry.error = rc < 0 ? CFI_code_base_part - rc : rc;
        if (fresh && was_display) PART_set_displayed_part(fresh);
        if (fresh && was_work) CONTEXT_set_work_part(fresh);
        list->push_back(entry);
    }
}

char* PART_get_stripped_part_name(tag_t part) { return PART_ask_filename_of_part(part); }

void PART_load_cset(tag_t set, ZY_PART_load_status_s* status) {
    tag_t part = PART_ask_part_of_object(set);
    for (tag_t t : CSET_members(set, true))
        if (TRX::Instance* i = instance_of(t))
            if (!PART_ask_part_of_filename(i->child_file.c_str())) {
                if (!changes_file_exists(i->child_file)) {
                    PART__append_load_status(status, i->child_file.c_str(), PART_ERR_component_file_missing);
                    continue;
                }
                tag_t c = 0;
                PART__load_component_file(i->child_file.c_str(), &c, status);
            }
    state().last_filter[part] = TAG_ask_pointer_of_tag(set)->Name();
}

void PART_unload_cset(tag_t set, int mode) {
    tag_t part = PART_ask_part_of_object(set);
    for (tag_t t : CSET_members(set, true))
        if (TRX::Instance* i = instance_of(t)) {
            tag_t child = PART_ask_part_of_filename(i->child_file.c_str());
            if (child && child != part && child != CONTEXT_ask_root_part()) base_Part_Close(child, 0, mode);
        }
}
