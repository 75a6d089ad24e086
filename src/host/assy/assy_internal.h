// Inside the assembly service: its state and the helpers its files share.
#pragma once
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/assy/assy.h"
#include "host/assy/structure.h"
#include "host/part/part.h"

namespace assy {

// An instance's intent as kept: the family by its part file and persistent
// id, the attributes by name.
struct ASSY_intent_stored {
    std::string family_file;
    uint64_t family_pid = 0;
    std::vector<std::string> attribute_names;
    std::vector<std::string> values;
};

// One occurrence tree: its root and its part occurrences, depth first, and
// what it was built from, so that it is built again only when that changed.
struct Tree {
    tag_t root = 0;
    std::vector<tag_t> order;
    std::unordered_map<std::string, std::vector<tag_t>> by_file;  // file -> its part occurrences
    std::unordered_map<tag_t, std::vector<tag_t>> occs_of_instance;
    std::map<std::pair<tag_t, tag_t>, tag_t> occ_keys;  // (parent occurrence, instance or root part) -> occurrence
    // The parts it read, with their assembly change counts then.
    std::vector<std::pair<tag_t, uint64_t>> parts_read;
    // Each child file it looked for: the file loaded for it and its part then (0: none).
    struct FileRead {
        std::string saved, loaded;
        tag_t part = 0;
    };
    std::vector<FileRead> files_read;
    // An instance suppressed by an expression, whose value may follow other parts.
    bool follows_expressions = false;
};

// Tags of one class in a part, kept while the part's assembly objects do not change.
struct PartMembers {
    uint64_t changes = 0;
    std::vector<tag_t> tags;
};

struct LegacyComponent {
    std::vector<tag_t> members;
    tag_t parent = 0;
};

struct State {
    // Derived data: the trees checked while the store's change count is `epoch`.
    bool built = false;
    uint64_t epoch = 0;
    // Changes of the objects an occurrence tree is built from (parts,
    // instances, arrangements), by part and in all; and the counts at the
    // last look at the trees.
    std::unordered_map<tag_t, uint64_t> part_changes;
    uint64_t changes = 0;
    uint64_t checked_changes = 0, checked_loaded = 0;
    std::unordered_map<tag_t, PartMembers> instances;     // part -> its instances, in tag order
    std::unordered_map<tag_t, PartMembers> arrangements;  // part -> its arrangements, in tag order
    std::map<tag_t, Tree> trees;                          // root part -> its tree
    std::map<std::pair<tag_t, tag_t>, tag_t> entity_occs;  // (part occurrence, prototype) -> occurrence
    // Session state.
    tag_t work_occ = 0;
    bool setting_work_occ = false;
    bool exclude_ngc = true;
    std::set<tag_t> partial;
    std::map<tag_t, LegacyComponent> legacy;
    std::vector<std::string> default_ref_sets{"MODEL", "Entire Part"};
    int options[16] = {};
    int component_load = 1;  // ASSY_load_all_components
    std::map<tag_t, std::string> last_filter;  // part -> name of the set it was last loaded by
    std::vector<std::pair<uint32_t, int>> cset_events;
    std::vector<std::string> open_as_events;
    bool comp_open_as = false;
    // Load options and where children were found.
    std::vector<std::string> search_dirs;
    std::vector<bool> search_subdirs;
    bool save_trueshape = false;
    std::unordered_map<std::string, std::string> found_as;  // saved child file -> file loaded for it
    std::map<std::pair<tag_t, tag_t>, tag_t> shadow_occs;    // (explosion, occurrence) -> shadow occurrence
};
State& state();

// Brings the derived data up to date with the store.
void sync();
const Tree* tree_of(tag_t part);  // null for a part without instances
tag_t part_of_file(const std::string& file);
// The file loaded for a child file an instance names (itself unless the
// load options found the child elsewhere).
std::string loaded_file(const std::string& saved);
// Where the load options find a child file that a part names.
std::string find_child_file(const std::string& saved, tag_t parent_part);

// What belongs to one instance besides its placement (its "assembly" extra).
struct InstanceState {
    bool suppressed = false;
    uint64_t supp_exp = 0;        // the controlling expression's persistent id (0: none)
    std::string arrangement;      // the arrangement its component uses of the child
    ASSY_intent_stored intent;
    int family_row = -1;
};
InstanceState instance_state(const TRX::Instance& inst);
void set_instance_state(TRX::Instance* inst, const InstanceState& st);
bool instance_suppressed(const TRX::Instance& inst);
// The arrangement that places the children of `part` where it is placed by
// `instance` (0: as the root); 0 for none.
tag_t arrangement_for(tag_t part, tag_t instance);
// The arrangement's own position of an instance, or null.
const double* position_in(tag_t arrangement, tag_t instance);
// Where `inst` is placed in its part where that part is placed by
// `parent_instance` (0: as the root): its position in the arrangement that
// places it there, else its own transform.
const double* placed_position(const TRX::Instance& inst, tag_t parent_instance);
// Moves `inst` there: the placing arrangement's position where that
// arrangement holds one (other arrangements keep theirs), else its own
// transform; marks what changed modified.
void set_placed_position(TRX::Instance* inst, tag_t parent_instance, const double transform[16]);
// Gives instance `to` (of the same part) the place `from` has: its
// positions in every arrangement of the part, its suppression and
// suppression expression, the arrangement its component uses of the child,
// its intent and family row.  Marks what changed modified.
void take_instance_place(tag_t from, tag_t to);
// The live object of a part with a persistent id, 0 for none.
tag_t tag_of_pid(tag_t part, uint64_t pid);
// Host array of tags (null for none).
tag_t* host_tags(const std::vector<tag_t>& v);
const std::vector<tag_t>& instances_of(tag_t part);
// The part occurrences of an instance in every tree, the trees in root order.
std::vector<tag_t> occs_of_instance(tag_t instance);
// The members of class `cls` of a live part through `cache` (empty for a
// dead part), found again only when the part changed.
const std::vector<tag_t>& part_members(std::unordered_map<tag_t, PartMembers>& cache, tag_t part,
                                       TRX::OM::ClassId cls);
tag_t entity_occurrence(tag_t part_occ, tag_t object);

TRX::Instance* instance_of(tag_t tag);
TRX::PartOccurrence* part_occ_of(tag_t tag);
TRX::EntityOccurrence* entity_occ_of(tag_t tag);
TRX::Instance* checked_instance(tag_t tag);
TRX::PartOccurrence* checked_part_occ(tag_t tag);
TRX::Part* checked_part(tag_t tag);
void note_modify(TRX::OM::Object* o);

// 4 x 4 helpers (row by row, translation in column 3).
void identity(double m[16]);
void multiply(const double a[16], const double b[16], double r[16]);
void rigid_inverse(const double m[16], double r[16]);
bool is_rigid(const double m[16]);
// Placement from an origin and X and Y directions; false when degenerate.
bool placement(const double origin[3], const double csys[6], double t[16]);

std::string upper(const std::string& s);
bool is_special_ref_set(const std::string& name);

}  // namespace assy
