// The assembly service's structure controls: component arrays, suppression,
// arrangements and instance intent, explosions and what views show of them,
// load options and search directories, old-style components and the
// where-used report.
//
// Stored: arrays, instance sets and arrangements are objects of the
// assembly part; explosions are objects of the assembly part too (the
// host's "shadow parts"), each holding the exploded placements of
// components by their instance path.  What belongs to one instance
// (suppression, the arrangement its component uses of its child, its
// intent) is the instance's "assembly" extra; what a view shows (explosion,
// hidden components, sequence flag) is the view's "assembly" extra.  All of
// it is saved with the part and rolled back by undo.
#pragma once
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/om/om.h"

// Codes of these services.
constexpr int ASSY_ERR_not_array = 720079;
constexpr int ASSY_ERR_wrong_array_kind = 720053;
constexpr int ASSY_ERR_not_instance = 720006;        // the component is no instance of the array's part
constexpr int ASSY_ERR_not_instance_set = 720054;    // the tag is no instance set
constexpr int ASSY_ERR_array_out_of_date = 720055;   // members no longer match the pattern
constexpr int ASSY_ERR_not_in_explosion = 720060;    // the component is not in the explosion's assembly
constexpr int ASSY_ERR_no_expressions = 720061;      // expressions are not available in this host
constexpr int CONFG_ERR_piece_part = 3450004;
constexpr int CONFG_ERR_not_arrangement = 3450005;
constexpr int CONFG_ERR_wrong_part = 3450006;
constexpr int VIEW_ERR_sequence_view = 3510019;
constexpr int SPATH_ERR_bad_directory = 850004;      // a directory name that is empty, too long or not text
constexpr int SPATH_ERR_no_directory = 850006;       // a directory that does not exist
constexpr int SPATH_ERR_unreadable = 850007;         // options file cannot be read
constexpr int SPATH_ERR_malformed = 850008;          // options file does not follow its format

namespace TRX {

// An array of components: the general array and its three kinds.
class ComponentArray : public OM::Object {
    TRX_OM_CLASS(ComponentArray, OM::Object)
public:
    int EntityType() const override { return 201; }
    tag_t component = 0;            // the instance the pattern copies
    std::vector<tag_t> members;     // instances made by the array
    bool suppressed = false;
    std::vector<uint64_t> member_pids;  // while loading
    uint64_t component_pid = 0;
};
class InstanceArray : public ComponentArray {
    TRX_OM_CLASS(InstanceArray, ComponentArray)
};
class MasterComponentArray : public ComponentArray {
    TRX_OM_CLASS(MasterComponentArray, ComponentArray)
public:
    int parameter = 0;
    tag_t fallback = 0;
    tag_t pairs[3][2] = {{0, 0}, {0, 0}, {0, 0}};  // in host order a, c, b
    uint64_t fallback_pid = 0, pair_pids[3][2] = {{0, 0}, {0, 0}, {0, 0}};
};
class InstanceSetArray : public ComponentArray {
    TRX_OM_CLASS(InstanceSetArray, ComponentArray)
public:
    tag_t instance_set = 0;
    bool constrained = false;
    uint64_t instance_set_pid = 0;
};

// The placements of a feature pattern (an instance set): one 4 x 4 each.
class InstanceSet : public OM::Object {
    TRX_OM_CLASS(InstanceSet, OM::Object)
public:
    int EntityType() const override { return 202; }
    std::vector<std::vector<double>> placements;
};

// An arrangement of an assembly part: its own positions of some of the
// part's instances (the others keep their own transform).
class Arrangement : public OM::Object {
    TRX_OM_CLASS(Arrangement, OM::Object)
public:
    int EntityType() const override { return 203; }
    bool is_default = false;
    bool is_active = false;
    struct Position {
        tag_t instance;
        double transform[16];
        uint64_t pid;  // while loading
    };
    std::vector<Position> positions;
};

// An explosion of an assembly part: exploded placements of components,
// each relative to its parent component's position in the explosion,
// keyed by the component's instance path (persistent ids, the first in the
// assembly part, each next in the part placed by the one before).
class Explosion : public OM::Object {
    TRX_OM_CLASS(Explosion, OM::Object)
public:
    int EntityType() const override { return 205; }
    struct Entry {
        std::vector<uint64_t> path;
        double relative[16];
    };
    std::vector<Entry> entries;
};

// A component as placed in an explosion.  Transient.
class ShadowOccurrence : public OM::Object {
    TRX_OM_CLASS(ShadowOccurrence, OM::Object)
public:
    int EntityType() const override { return ASSY_part_occurrence_type; }
    tag_t explosion = 0;
    tag_t occurrence = 0;
};

}  // namespace TRX

enum class ASSY_struct_class {
    array, instance_array, mc_array, iset_array, instance_set, arrangement, explosion, shadow_occurrence
};
TRX::OM::ClassId ASSY_struct_class_id(ASSY_struct_class c);
bool ASSY_struct_is_a(tag_t tag, ASSY_struct_class c);

// --- Component arrays ---------------------------------------------------------

int ASSY_create_mc_array(int parameter, tag_t component, const tag_t a[2], const tag_t c[2], const tag_t b[2],
                         const char* name, tag_t* array);
int ASSY_edit_mc_array(tag_t array, tag_t component, const tag_t a[2], const tag_t c[2], const tag_t b[2],
                       const char* name);
// The name is a host allocation.
int ASSY_ask_mc_array_data(tag_t array, int* parameter, tag_t* component, tag_t* fallback, tag_t a[2], tag_t c[2],
                           tag_t b[2], char** name);
struct ASSY_mating_scratch_s {
    int count = 0;
};
int ASSY_create_iset_array(tag_t component, tag_t instance_set, bool constrained, const char* name, tag_t* array,
                           ASSY_mating_scratch_s* scratch);
int ASSY_edit_iset_array(tag_t array, tag_t component, const char* name);
int ASSY_ask_iset_array_data(tag_t array, tag_t* component, tag_t* instance_set, int* int_data, char** name);
// option true: the members; false: the arrays (of an instance or part).
// Host allocation; *count set.
tag_t* ASSY_ask_array_instances(tag_t array, bool option, int* count);
tag_t* ASSY_ask_arrays_of(tag_t instance_or_part, bool option, int* count);
void ASSY_delete_array(tag_t array, bool delete_members, bool quiet);
int ASSY_suppress_array(tag_t array, bool suppress);
int ASSY_check_array_status(tag_t array, bool repair);

// --- Suppression, arrangements, intent -------------------------------------------

int ASSY_suppress_component(int count, const tag_t* instances, int* answers, int* failures);
int ASSY_unsuppress_component(int count, const tag_t* instances, int* answers, int* failures);
bool OCC_is_instance_suppressed(tag_t instance);
bool OCC_is_part_occ_suppressed(tag_t part_occ);
bool OCC_is_parent_part_occ_suppressed(tag_t part_occ);
int OCC_create_instance_supp_exp(tag_t instance, const char* text, tag_t* expression);
int OCC_delete_instance_supp_exp(tag_t instance);
tag_t OCC_ask_instance_supp_exp(tag_t instance);

// Where suppression expressions come from: the host's expression service
// (src/host/exp) at load; a test may register another, or none (null),
// in which case suppression by expression answers ASSY_ERR_no_expressions.
struct ASSY_expression_service_s {
    // A new expression of the part from its text; raises on a bad text.
    tag_t (*create)(tag_t part, const char* text);
    // Its current value.
    double (*value)(tag_t expression);
    void (*remove)(tag_t expression);
};
void ASSY_register_expression_service(const ASSY_expression_service_s* service);

tag_t OCC_ask_root_of_occ_part(tag_t part);
bool CONFG_is_config(tag_t tag);
tag_t CONFG_ask_configuration(tag_t part_occ);
int CONFG_change_configuration(tag_t part_occ, tag_t arrangement);
tag_t CONFG_ask_default_configuration(tag_t part);
int CONFG_set_default_configuration(tag_t part, tag_t arrangement);
// Host allocation.
char* CONFG_ask_configuration_name(tag_t arrangement);
void CONFG_ask_configurations(tag_t part, int* count, tag_t** arrangements);
// The transform an occurrence (a part occurrence or an entity occurrence)
// would have with `arrangement`, an arrangement of its tree's root part,
// active there; the arrangements below are those that apply now.
void CONFG_ask_transform_in_configuration(tag_t occ, tag_t arrangement, double transform[16]);
tag_t CONFG_create_configuration(tag_t part, const char* name);
void CONFG_set_position(tag_t arrangement, tag_t instance, const double transform[16]);

// The host's intent record: which row of a family an instance stands for.
struct ASSY_intent_s {
    tag_t family = 0;
    std::vector<tag_t> attributes;
    std::vector<std::string> values;
};
void ASSY_set_instance_intent(tag_t instance, const ASSY_intent_s& intent);
ASSY_intent_s ASSY_ask_instance_intent(tag_t instance);
// The rows of the intent's family that match it; with `apply` the instance
// records the single matching row (else it is left as it is).
std::vector<int> ASSY_evaluate_instance_intent(tag_t instance, bool apply);
// The family row an instance records (-1 for none).
int ASSY_ask_instance_row(tag_t instance);

// --- Explosions and views -----------------------------------------------------------

std::vector<tag_t> ASSY_ask_explosions(tag_t part);
tag_t ASSY_create_explosion(tag_t part, const char* name);
void ASSY_delete_explosion(tag_t explosion);
void ASSY_copy_explosion(tag_t from_explosion, tag_t from_comp, tag_t to_explosion, tag_t to_comp);
void ASSY_explode_component(tag_t explosion, tag_t component, const double transform[16]);
void ASSY_unexplode_component(tag_t explosion, tag_t component, bool to_nominal);
tag_t ASSY_ask_shadow_occ(tag_t explosion, tag_t object);
// 0 not exploded, 1 exploded (transform filled), 2 moved by an exploded parent.
int ASSY_ask_explosion_status(tag_t shadow_occ, double transform[16]);
void ASSY_ask_shadow_transform(tag_t shadow_occ, double transform[16]);
bool ASSY_ask_explosion_vector(tag_t component, double vector[3]);
bool VIEW_is_sequence_view(tag_t view);
void VIEW_set_explosion(tag_t view, tag_t explosion, bool option);
tag_t VIEW_ask_explosion(tag_t view);
void VIEW_set_component_erased(tag_t view, tag_t component, bool erased);
bool VIEW_is_component_erased(tag_t view, tag_t component);
void VIEW_set_sequence_view(tag_t view, bool on);

// --- Load options, search directories, old-style components, where-used --------------

// Field 1 of the options: how children are found.
constexpr int ASSY_load_as_saved = 0;
constexpr int ASSY_load_from_folder = 1;
constexpr int ASSY_load_from_search_dirs = 2;
void ASSY_set_assy_options(const int* fields, int count);
// The component load option: whether a part's children are loaded when the
// part is (1, at load and after a reset) or not (0, as the part-file reader
// opens its part).  Other values raise ERROR_bad_argument_code.
constexpr int ASSY_load_no_components = 0;
constexpr int ASSY_load_all_components = 1;
int ASSY_ask_component_load_option();
void ASSY_set_component_load_option(int option);
// Host allocations: the names, each name, the flags.
int ASSY_ask_search_directories(int* count, char*** directories, bool** flags);
int ASSY_set_search_directories(int count, const char* const* directories, const bool* flags);
int SPATH_restore_dir_names(const char* file);
bool ASSY_ask_save_trushape();
void ASSY_set_save_trushape(bool on);
tag_t PART_ask_rm_part_of_part(tag_t part);
void ASSY_find_immediate_old_comps(tag_t part, tag_t** components, int* count);
struct ASSY_upgrade_status_s {
    bool failed;
    int upgraded;
    int refused;
    int code;
};
void PART_upgrade_to_instances(tag_t part, int count, const tag_t* tags, bool load_children, bool keep_names,
                               std::vector<tag_t>* new_instances, ASSY_upgrade_status_s* status);
// Where-used: one entry per user file; host allocations (entry and name).
struct ASSY_where_used_entry_s {
    ASSY_where_used_entry_s* next;
    char* name;
    int code;
};
constexpr int ASSY_used_directly = 1;
constexpr int ASSY_used_through_subassembly = 2;
ASSY_where_used_entry_s* ASSY_where_used_report(const char* base, const char* directory, int option,
                                                bool indirect);
// The file's directory (with its final '/') and leaf, host allocations.
void PART_get_leaf(const char* full, char** directory, char** leaf, int* split_status);
// File-layer helpers of the where-used report (host allocations).
int CFI_expand_filename(const char* name, int kind, char** full);
