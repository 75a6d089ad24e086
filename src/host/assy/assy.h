// The host's assembly service: instances of child parts stored in their
// parent part, the occurrence tree derived from them, the work occurrence,
// reference sets, component sets, legacy components and the component
// changes (add, create, substitute, reposition, remove, open as, reopen).
//
// Stored: instances, reference sets and component sets are objects of their
// part and go into its file.  An instance names its child by file name, so
// a child is "loaded" when a part of that file is.  Derived: part and entity
// occurrences are transient objects of the root part of their tree, rebuilt
// when anything stored changed (OM_ask_change_count), keeping the tag of
// every occurrence whose path (parent occurrence, instance) still exists.
//
// Transforms are 4 x 4, row by row, translation in elements 3, 7 and 11;
// an occurrence's transform is the product of the instance transforms on
// its path, the root's first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/om/om.h"
#include "zy_part.h"

namespace PART_STORE {
class Writer;
class Reader;
}  // namespace PART_STORE

namespace KN {
struct Entity;
class Body;
}

// Public types of the assembly objects.
constexpr int ASSY_part_occurrence_type = 63;  // a component
constexpr int ASSY_reference_set_type = 64;
constexpr int ASSY_instance_type = 69;
constexpr int ASSY_component_set_type = 204;
constexpr int ASSY_legacy_component_type = 63;

// Codes of the assembly service (the 720000 range and two neighbours).
constexpr int ASSY_ERR_null_argument = 720004;
constexpr int ASSY_ERR_bad_placement = 720005;     // not a rigid placement
constexpr int ASSY_ERR_cycle = 720011;             // the part would contain itself
constexpr int ASSY_ERR_no_ref_set = 720020;        // no reference set of that name in the part
constexpr int ASSY_ERR_units = 720022;
constexpr int ASSY_ERR_not_descendant = 720024;
constexpr int ASSY_ERR_not_visible = 720025;
constexpr int ASSY_ERR_leaf_part = 720087;
constexpr int ASSY_ERR_work_part_invisible = 720176;
constexpr int ASSY_ERR_no_cset = 720238;
constexpr int ASSY_ERR_cset_exists = 720239;
constexpr int ASSY_ERR_ref_set_exists = 650030;
constexpr int PART_ERR_component_file_missing = 641037;
constexpr int PART_ERR_component_loaded = 641067;  // open as: the component's own part is loaded
constexpr int PART_ERR_same_file = 641068;         // open as: the new file is the old one

// Names the host reports for a component whose reference set is no object.
constexpr const char* ASSY_ref_set_none = "None";
constexpr const char* ASSY_ref_set_empty = "Empty";
constexpr const char* ASSY_ref_set_unknown = "Unknown";

namespace TRX {

// The placement of a child part in a parent part.  Its name is upper case.
class Instance : public OM::Object {
    TRX_OM_CLASS(Instance, OM::Object)
public:
    Instance() {
        for (int i = 0; i < 16; ++i) transform[i] = (i % 5 == 0) ? 1.0 : 0.0;
    }
    int EntityType() const override { return ASSY_instance_type; }
    std::string child_file;   // absolute file name of the child part
    std::string child_uid;    // identity of the child part when it was placed
    double transform[16];     // child coordinates to parent coordinates
    std::string ref_set;      // reference set used ("" for none)
    int layer = 1;
    bool ngc = false;         // a non-geometric component
};

// A named subset of a part's objects and components with its own placement.
class ReferenceSet : public OM::Object {
    TRX_OM_CLASS(ReferenceSet, OM::Object)
public:
    int EntityType() const override { return ASSY_reference_set_type; }
    double origin[3] = {0, 0, 0};
    double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::vector<tag_t> members;
    bool auto_add = false;
    std::vector<uint64_t> member_pids;  // while loading
};

// A named collection of components (instances) and nested component sets.
class ComponentSet : public OM::Object {
    TRX_OM_CLASS(ComponentSet, OM::Object)
public:
    int EntityType() const override { return ASSY_component_set_type; }
    std::vector<tag_t> members;
    bool all_components = false;  // the part's all-components set: every instance
    std::vector<uint64_t> member_pids;
};

// A node of an occurrence tree: a part as placed along one path of
// instances.  Transient.
class PartOccurrence : public OM::Object {
    TRX_OM_CLASS(PartOccurrence, OM::Object)
public:
    int EntityType() const override { return ASSY_part_occurrence_type; }
    tag_t parent = 0;    // parent part occurrence (0 for the root)
    tag_t instance = 0;  // 0 for the root
    std::string file;    // file of the part placed here
    double transform[16];
    std::vector<tag_t> children;
    bool visible = true;
    bool suppressed = false;         // its instance is suppressed
    bool parent_suppressed = false;  // a component above it is
};

// An object of a child part as placed by a part occurrence.  Transient; its
// type is its prototype's.
class EntityOccurrence : public OM::Object {
    TRX_OM_CLASS(EntityOccurrence, OM::Object)
public:
    int EntityType() const override;
    int EntitySubtype() const override;
    tag_t part_occ = 0;
    tag_t prototype = 0;
};

}  // namespace TRX

// Class ids of the assembly classes and the part class for code outside the
// host library (the classes' inline ids would register again there).
enum class ASSY_class { part, instance, part_occurrence, reference_set, component_set };
TRX::OM::ClassId ASSY_class_id(ASSY_class c);
bool ASSY_is_a(tag_t tag, ASSY_class c);

// --- Hooks of the part layer ---------------------------------------------

// After a part was read: loads the children its instances name that are not
// loaded, recursively.  A child file that does not exist is listed once in
// the record with 641037; other failures with their codes.
void ASSY__load_components(tag_t part, ZY_PART_load_status_s* status);
// The work part changed (the part layer calls this from its one setter).
void ASSY__work_part_changed(tag_t old_part, tag_t new_part);
// Process-wide state back to what it was at load.
void ASSY__reset();

// --- Occurrences ----------------------------------------------------------

// The stand-in keeps no separate occurrence part: a part is its own.
inline tag_t PART_ask_occ_part_of_part(tag_t part) { return part; }
inline tag_t OCC_ask_part_of_occ_part(tag_t occ_part) { return occ_part; }

bool OCC_is_occurrence(tag_t tag);
bool OCC_is_part_occurrence(tag_t tag);
bool OCC_is_entity_occurrence(tag_t tag);
bool OCC_is_lw_occurrence(tag_t tag);
// The prototype: a part occurrence's part (a stub, 0, when not loaded), an
// entity occurrence's object.
tag_t OCC_ask_prototype_of_occ(tag_t occ);
bool OM_is_stub(tag_t tag);
tag_t OCC_ask_part_occurrence(tag_t occ);
tag_t OCC_find_occurrence(tag_t part_occ, tag_t object);
// Occurrences of an object in the displayed part's tree (host allocation).
void OCC_ask_occurrences_of_entity(tag_t object, int* count, tag_t** occs);
int OCC_ask_occs_of_part_in_assy(tag_t assy_part, tag_t part, tag_t** occs);
tag_t OCC_ask_loaded_root_of_occ_part(tag_t part);
// traversal 0: immediate children; 1: all below, depth first.  Host
// allocation.
tag_t* OCC_ask_children_of_part_occ(tag_t part_occ, int traversal, int* count);
void OCC_ask_transform_of_occurrence(tag_t occ, double transform[16]);
void OCC_ask_transform_of_part_occ(tag_t part_occ, double transform[16]);
// Another service's test of whether an object of a component may occur in
// the assembly (user-defined objects ask their class); objects it refuses
// have no entity occurrences.  One test; null removes it.
using OCC_occurrenceable_test_t = bool (*)(tag_t object);
void OCC_register_occurrenceable_test(OCC_occurrenceable_test_t test);
int OCC_count_ents_in_part_occ(tag_t part_occ);
tag_t OCC_cycle_ents_in_part_occ(tag_t part_occ, tag_t entity);
bool OCC_is_descendant(tag_t assy_part, tag_t part);
void OCC_where_is_part_used(tag_t part, int* count, tag_t** parents);
tag_t OCC_ask_part_of_part_occ(tag_t part_occ);
bool OCC_is_part_of_part_occ_loaded(tag_t part_occ);
bool OCC_is_part_occ_visible(tag_t part_occ);
bool OCC_is_in_work_part(tag_t occ);
tag_t ASSY_get_occ_in_work_occ(tag_t occ);

// CAE occurrences: the stand-in has no simulation model.
bool SFOM_is_cae_occurrence(tag_t tag);
bool SFOM_ask_cae_prototype_of_occ(tag_t occ, tag_t* prototype);
bool SFOM_ask_cae_occs_of_entity(tag_t object, tag_t** occs, int* count);

// The solid of a body or a body occurrence where it sits: a body answers
// its own kernel body; an entity occurrence of a body its prototype's,
// placed by OCC_ask_transform_of_occurrence (an engine location on the
// same geometry, never a copy).  Raises FEAT_ERR_no_kernel_body (875288)
// for an object without a kernel body.
KN::Entity ASSY_ask_occurrence_solid(tag_t occ);
// The same as a kernel body in the assembly's coordinates (a body
// occurrence's own solid, or a moved copy of its prototype's), for the
// measures that take whole bodies (mass properties).
KN::Body ASSY_ask_occurrence_body(tag_t occ);
// The instance path of a part occurrence from the root of its tree
// (persistent ids of the instances, the root's child first; empty for the
// root), and the part occurrence a path leads to from `from` (0 when it is
// gone).
std::vector<uint64_t> ASSY_ask_path_of_part_occ(tag_t part_occ);
tag_t ASSY_follow_path(tag_t from, const std::vector<uint64_t>& path);
// The root occurrence of a part's own tree, 0 when it has no components.
tag_t ASSY_ask_root_occurrence(tag_t part);
// An object of an assembly by persistent parts: the instance path of its
// component from the assembly part (empty for an object of the part
// itself) and the persistent id of the object (the prototype's, for an
// entity occurrence).  Services that keep objects of an assembly across
// save and open (clearance datasets, assembly cuts, mating conditions)
// store these.
struct ASSY_occ_ref {
    std::vector<uint64_t> path;
    uint64_t pid = 0;
    bool operator<(const ASSY_occ_ref& o) const { return path != o.path ? path < o.path : pid < o.pid; }
    bool operator==(const ASSY_occ_ref& o) const { return path == o.path && pid == o.pid; }
};
// The reference of an object of `part` or of an entity occurrence in the
// part's own tree; false when the object is neither (or names nothing).
bool ASSY_ref_of_object(tag_t part, tag_t object, ASSY_occ_ref* ref);
// The object a reference names now (the entity occurrence for a non-empty
// path), 0 when it is gone.
tag_t ASSY_object_of_ref(tag_t part, const ASSY_occ_ref& ref);
// A reference in an object's payload: the path's length, its ids, the
// object's id.  The reader raises the store's "corrupt" for a count that
// the payload cannot hold.
void ASSY_put_occ_ref(PART_STORE::Writer& out, const ASSY_occ_ref& ref);
ASSY_occ_ref ASSY_get_occ_ref(PART_STORE::Reader& in);

// --- Instances --------------------------------------------------------------

tag_t OCC_ask_instance_of_part_occ(tag_t part_occ);
bool TAG_ask_tag_loaded(tag_t tag);
tag_t OCC_ask_part_occ_of_instance(tag_t parent_occ, tag_t instance);
tag_t* OCC_ask_part_occs_of_instance(tag_t instance, int* count);  // host allocation
tag_t OCC_ask_parent_of_instance(tag_t instance);
// The child of an instance: its loaded part, or 0.
tag_t OCC_ask_child_of_instance(tag_t instance);
bool OCC_is_occ_part_loaded(tag_t instance);
// traversal 0 only; *instance 0 to start, 0 at the end.
void OCC_cycle_instances_of_part(tag_t part, int traversal, tag_t* instance);
tag_t OCC_ask_instance_of_name(tag_t part, const char* name);
void OCC_set_name(tag_t instance, const char* name);
// The file name the displayed part refers to for an instance (host
// allocation); an unknown instance is a failure in the record.
char* PART_ask_referenced_filename(tag_t display, tag_t instance, ZY_PART_load_status_s* status);
void PART_load_component(tag_t instance, ZY_PART_load_status_s* status);
bool OCC_is_component_ngc(tag_t component);
bool OCC_exclude_ngc_in_qvopen();
bool PART_partially_loaded(tag_t part);

// --- Work part and occurrence -----------------------------------------------

void ASSY_set_work_part(tag_t part);
tag_t CONTEXT_ask_work_occ();
void CONTEXT_set_work_occ(tag_t part_occ);
void CONTEXT_set_work_part_quiet(tag_t part);

// --- Legacy components (type 63 of the older model) ---------------------------

int es6310(tag_t component);                    // member count
tag_t es6311(tag_t component, int position);    // member by 1-based position
bool es6312(tag_t component);                   // has a parent
tag_t es6313(tag_t component);                  // the parent

// An older component's own data (assy/oldcomp.cpp): its part name, its
// reference-set name, its placement (orientation rows, then origin), its
// scale (above 0, 1 at first) and layer (1 at first), stored with the
// part and covered by undo.  The readers raise OM_ERR_bad_object for a tag
// that is no older component, except es6308, es6309 and es6316, which a
// part occurrence answers too (its instance's words and layer; scale 1).
// Names are given and read with their length, without a terminator.
constexpr size_t OLDCOMP_part_name_max = 256;
constexpr size_t OLDCOMP_ref_set_max = 30;
constexpr int OLDCOMP_words = 2;
bool OLDCOMP_is_old_component(tag_t tag);
// Whether the component names the part it places (what an upgrade to an
// instance needs), and that part's name with the placement as a transform
// (child to parent).
bool OLDCOMP_has_source(tag_t component);
void OLDCOMP_ask_source(tag_t component, std::string* part_name, double transform[16]);
void es0181(tag_t component, double placement[12]);
// At most OLDCOMP_part_name_max (es6306) or OLDCOMP_ref_set_max (es6307)
// characters into `buffer`; *length their number.
void es6306(tag_t component, char* buffer, int* length);
void es6307(tag_t component, char* buffer, int* length);
// Word 0: 1 for a non-geometric component; word 1: its members (an older
// component's objects, a part occurrence's child occurrences).
void es6308(tag_t component, int words[OLDCOMP_words]);
void es6309(tag_t component, int* layer);
void es6316(tag_t component, double* scale);
// The setters refuse (ERROR_bad_argument_code) a scale not above 0, a name
// too long, empty (the part's) or holding a NUL; es6324 a placement whose
// matrix is no rotation or whose values are not finite
// (ASSY_ERR_bad_placement).  Nothing changes when refused.
void es6317(tag_t component, const double* scale);
void es6318(tag_t component, const char* name, const int* length);
void es6323(tag_t component, const char* name, const int* length);
void es6324(tag_t component, const double placement[12]);

// --- Reference sets -------------------------------------------------------------

TRX::ReferenceSet* ASSY__ref_set_of_tag(tag_t tag);  // raises for a bad tag
tag_t OCC_find_ref_set_by_name(tag_t part, const char* name);
tag_t ES_create_reference_set2(tag_t part, const char* name, const double matrix[9], const double origin[3],
                               bool auto_add);
void ES_add_to_reference_set(tag_t member, tag_t ref_set);
// Takes one object out of a reference set (nothing when it is no member).
void ES_delete_from_ref_set(tag_t member, tag_t ref_set);
void es6415(tag_t ref_set, const double matrix[9]);
void es6414(tag_t ref_set, const double origin[3]);
void ES_ask_ref_set_matrix(tag_t ref_set, double matrix[9]);
void ES_ask_ref_set_origin(tag_t ref_set, double origin[3]);
bool REFSET_auto_add_comps_default_user();
void REFSET_add_members(tag_t ref_set, int count, const tag_t* members);
void REFSET_remove_members(tag_t ref_set, int count, const tag_t* members);
// The members in order (host allocation), dead ones included as 0.
int REFSET_ask_members(tag_t ref_set, tag_t** members);
bool RM_ask_alive_state(tag_t tag);
void ES_ask_ref_sets(tag_t object, int* count, tag_t** ref_sets);
int ES_count_ref_set_links(tag_t object);
std::vector<tag_t> ASSY_get_ref_sets_of_part(tag_t part);
// ref_set 0: whether any reference set holds the object.
bool OCC_ref_set_member(tag_t ref_set, tag_t object);
int TAG_ask_sub_file_id_of_tag(tag_t tag);
// The reference set an instance (or a part occurrence's instance) uses, when
// the child is loaded and has one of that name; else 0.
tag_t OCC_ask_ref_set_used(tag_t component);
// Default reference-set names (host allocations, freed by the receiver).
int ASSY_ask_default_ref_sets(char*** names);
void ASSY_set_default_ref_sets(int count, const char* const* names);

// --- Component sets -------------------------------------------------------------

// Edit notification around every change of a component set.
void CSET__notify_edit(tag_t set, bool starting);
tag_t CSET_create_component_set(tag_t part, const std::string& name, bool keep_case);
void CSET_add_components_to_set(tag_t set, int count, const tag_t* components, bool option);
void CSET_remove_component_from_set(tag_t set, tag_t component);
bool CSET_is_member_of_set(tag_t set, tag_t component);
tag_t CSET_establish_all_comps_set(tag_t part);
// Direct members (expanded false) or every component below (true), as the
// set keeps them: instances (and nested sets).
std::vector<tag_t> CSET_members(tag_t set, bool expanded);
// The same as components, in their order: each instance as its part
// occurrence in the set's part, the form in which programs put components
// in a set (a nested set stays itself).
std::vector<tag_t> CSET_member_components(tag_t set, bool expanded);
tag_t CSET_ask_tag_of_name(tag_t part, const std::string& name);
void CSET_update_cset(tag_t set);
void OCC_update_structure(tag_t part);
void OCC_set_reference_set_by_cset(tag_t set, const char* name);
std::string OCC_ask_last_load_filter(tag_t part);
tag_t FLTR_ask_tag(tag_t part, const std::string& name);
void PART_load_cset(tag_t set, ZY_PART_load_status_s* status);
void PART_unload_cset(tag_t set, int mode);

// --- Component changes ------------------------------------------------------------

// Transform that puts the reference set's placement at origin and csys
// (X then Y direction); non-zero when the placement is not valid.
int ASSY_make_transform(tag_t ref_set, const double origin[3], const double csys[6], double transform[16]);
int ASSY_add_part_to_assembly(tag_t parent, tag_t part, const char* ref_set, const char* instance_name, int layer,
                              const double transform[16], int option, tag_t* instance);
int ASSY_create_component_part(tag_t parent, const char* file, const char* ref_set, const char* instance_name,
                               int layer, int option, bool flag1, int mode, bool flag2, int count,
                               const tag_t* objects, const double transform[16], tag_t* instance);
// Strings are host allocations.
int ASSY_ask_component_data(tag_t component, char** part_name, char** ref_set, char** instance_name,
                            double transform[16]);
void ASSY_subst_comp_interface(tag_t instance, const char* file, const void* family_intent, const char* instance_name,
                               const char* ref_set, int layer, bool alternate, ZY_PART_load_status_s* status,
                               tag_t* result);
void ASSY_change_refset_interface(int count, const tag_t* components, const char* name);
int ASSY_reposition_component(tag_t instance, const double transform[16]);
int ASSY_reposition_part_occ(tag_t part_occ, const double transform[16], int level);
int ASSY_remove_component(tag_t instance);
void PART_ensure_occ_data_loaded(tag_t part);
tag_t PART_ask_part_of_object(tag_t object);
bool PART_is_leaf(tag_t part);
void UPDATE_do_update();
// The host's orthonormality test of a 4 x 4's rotation.
bool MTX4_is_orthonormal(const double m[16]);
// Orthonormal, and a last row of 0, 0, 0, 1 within 1e-10 (a NaN fails).
bool MTX4_is_rigid(const double m[16]);

// The host's 13-value transformation record: rotation rows 0 to 2 (nine
// values), translation (three), scale.  h956 maps a point, h964 a 3 x 3
// orientation (rows are axes) through it.
void h956(const double record[13], const double point[3], double out[3]);
void h964(const double record[13], const double matrix[9], double out[9]);

// --- Open as and reopen ------------------------------------------------------------

struct ASSY_options_s {
    int fields[16];
};
void ASSY_ask_assy_options(int* fields, int count);
void QVMGR_begin_open_comp_as();
void QVMGR_end_open_comp_as();
std::string OCC_ask_uid_of_instance(tag_t instance);
char* PART_read_uid_of_part(const char* file);  // host allocation; null when unreadable
void PART_load_part_as(tag_t old_part_proto, const char* old_file, const char* new_file,
                       ZY_PART_load_status_s* status);
bool PART_exists_on_disk(const char* file);
int PART_load(const char* file, int mode, ZY_PART_load_status_s* status);
// Hands a failed load's record to the host's reporting (the log) and frees
// its lists.
void PART_process_load_status(const char* file, int mode, ZY_PART_load_status_s* status);
char* PART_ask_filename_of_tag(tag_t part);  // host allocation
void OCC_add_to_current_cset(tag_t occ, bool flag, bool after);
void OCC_replace_unloaded_child(tag_t instance, tag_t part);
// Listeners of an open as: before (false) and after (true).
void ASSY__notify_open_as(tag_t part, const char* old_file, tag_t instance, bool after);

struct PART_reopen_entry_s {
    std::string file;
    bool flagged;  // not reopened: modified in the session
    int error;
};
// scope 0: the part; 1: with its loaded components.  mode 0 and 1 leave
// parts modified in the session as they are (a flagged entry); 2 reopens
// them too, discarding their changes.
void base_Part_Reopen(tag_t part, int scope, int mode, std::vector<PART_reopen_entry_s>* list);
char* PART_get_stripped_part_name(tag_t part);  // host allocation
