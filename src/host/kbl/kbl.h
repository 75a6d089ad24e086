// The host's knowledge language: classes of rules read from class files,
// the rule model of a part (its instance manager and instance tree), rule
// evaluation, values and lists of values, adoption of model objects, and
// measures.  The language itself is described in docs/knowledge-language.md.
//
// Handles the interface hands to callers are pointers to host records:
//   - values (KBL_value_s), lists (x_DList), instances (TRX::IM::Instance)
//     and rules (iRule_s).  The host keeps a registry of each kind of live
//     record; KBL_*_is_live tells whether a pointer is one, and every host
//     entry point that takes such a handle checks it first (a dead or made-up
//     pointer raises KBL_ERR_bad_handle, it is never read).
//
// Ownership (the one rule for every record):
//   - A value record owns its payload: its string, its three or sixteen
//     doubles, its list (and so every item of it), its error record.  It
//     does not own instances (they belong to the model) or names (interned
//     for the process).  KBL_free_value releases a value with all it owns.
//   - Making a value (KBL_value_make, KBL_make_error, dfk_valcpy,
//     KBL_value_dup) copies what it is made from: the caller keeps its own
//     string, array or list.
//   - A list owns its items (each a value record held in the list).
//     KBL_list_push and KBL_list_pop consume the list they are given and
//     give back the list to use from then on.  KBL_free_list (or
//     KBL_free_list_object_contents of a list value) releases a list and its
//     items.  KBL_list_nth gives the list's own item (owner bits set in its
//     kind): read it or copy it, never free it.
//   - Records handed out (values, lists, their strings and arrays) come from
//     the host allocator (SM_alloc), so the host's live-block count sees
//     them; texts (TEXT_s) the host returns are the caller's (TEXT_free),
//     and so are the arrays of lines (TEXT_free_lines).
//
// Codes: entry points that return an int give 0 or a host code; the others
// raise a host error (TRX::Error::Exception) with the code.
//
// Re-entry: a library function a rule calls runs while the rule is being
// computed.  Until that evaluation ends, the entry points that change a
// model or the class library (rule creation and deletion, removal of all
// rules, revert, the class directories, adoption) give KBL_ERR_busy and
// change nothing; reading entry points (evaluation, inquiry) work, on the
// model as it stood when the evaluation began.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/om/om.h"
#include "host/sf/sf_session.h"
#include "host/text/text.h"

namespace TRX {
class UString;
}

// --- Codes -----------------------------------------------------------------------
// Codes of the interface's reports that the host holds texts for.
constexpr int KBL_ERR_no_list_of_instance = 3095003;  // no list for the instance
constexpr int KBL_ERR_init_no_part = 3130024;         // KBL_init_part status 1
constexpr int KBL_ERR_init_no_root_class = 3130025;   // status 2
constexpr int KBL_ERR_init_root_class_bad = 3130026;  // status 3
constexpr int KBL_ERR_init_already = 3130027;         // a model that was already there
constexpr int KBL_ERR_no_model = 3270063;             // the part has no knowledge model
constexpr int KBL_ERR_model_exists = 3270064;         // written by KBL_init_part: already initialised
constexpr int KBL_ERR_name_no_string = 3270065;       // a name without a string
constexpr int KBL_ERR_invoke_failed = 3270066;        // a library function could not be run
// The language's own codes.
constexpr int KBL_ERR_not_built = 3270069;            // an entry point this host does not offer yet
constexpr int KBL_ERR_syntax = 3270070;               // a formula or class file that does not parse
constexpr int KBL_ERR_unknown_chain = 3270071;        // a name chain that names no instance
constexpr int KBL_ERR_unknown_class = 3270072;        // a class no class file defines
constexpr int KBL_ERR_unknown_rule = 3270073;         // a rule the instance or class lacks
constexpr int KBL_ERR_cycle = 3270074;                // a rule that depends on itself
constexpr int KBL_ERR_depth = 3270075;                // nesting or evaluation too deep
constexpr int KBL_ERR_type = 3270076;                 // a value of the wrong kind for the operation
constexpr int KBL_ERR_evaluation = 3270077;           // a value that cannot be computed (1/0, sqrt(-1))
constexpr int KBL_ERR_bad_class_name = 3270078;       // a class name with "/", ".." or other bad characters
constexpr int KBL_ERR_class_file = 3270079;           // a class file that cannot be read
constexpr int KBL_ERR_bad_handle = 3270080;           // a dead or made-up value, list, instance or rule
constexpr int KBL_ERR_unknown_measure = 3270081;      // a measure the unit table lacks
constexpr int KBL_ERR_not_modifiable = 3270082;       // a class rule that cannot be overridden
constexpr int KBL_ERR_bad_rule_type = 3270083;        // a rule type the language does not know
constexpr int KBL_ERR_rule_exists = 3270084;          // a child rule of a name the instance has
constexpr int KBL_ERR_external_call = 3270085;        // an external function with no entry point to call
constexpr int KBL_ERR_bad_name = 3270086;             // not a valid rule or instance name
constexpr int KBL_ERR_not_adoptable = 3270087;        // an object the model cannot adopt
constexpr int KBL_ERR_drive_failed = 3270088;         // a driven model object refused its value
constexpr int KBL_ERR_busy = 3270089;                 // a change of the model or the classes while a rule is computed
constexpr int KBL_ERR_work = 3270091;                 // a request that takes more work than its budget

// --- Value kinds -------------------------------------------------------------------
// The kind of a value is its record's first word: the plain kind in the low
// byte, owner bits above it.  strip_owner gives the plain kind.
typedef int DF_type;
enum KBL_kind_e {
    KBL_KIND_error = 1,
    KBL_KIND_boolean = 3,
    KBL_KIND_frame = 5,
    KBL_KIND_tag = 6,  // an instance standing for a model object
    KBL_KIND_integer = 7,
    KBL_KIND_list = 8,
    KBL_KIND_name = 10,
    KBL_KIND_number = 12,
    KBL_KIND_instance = 13,
    KBL_KIND_point = 14,
    KBL_KIND_string = 15,
    KBL_KIND_vector = 16,
    KBL_KIND_user = 17,
};
// Owner bit: the record belongs to a list or to the model (read it, copy it,
// never free it).
constexpr DF_type KBL_OWNER_host = 0x100;
int strip_owner(DF_type type);

// Interned names: the same string always gives the same token (from 1; 0 is
// no name).  Tokens and their strings live for the process.
typedef int DFK_token_t;
DFK_token_t DFK_ask_token(const char* string);
// The string of a token, null for 0 or a token never given.
const char* DFK_ask_string(DFK_token_t token);

struct x_DList;
namespace TRX {
namespace IM {
class Instance;
class InstanceManager;
}  // namespace IM
}  // namespace TRX

// The error record of a value of kind 1: the code first.
struct KBL_error_s {
    int code;
    char* text1;  // owned, may be null
    char* text2;  // owned, may be null
};

// A value record.  `dimension` is a code of the measure system
// (MELDER_*), 0 for a plain number; it is kept for kinds 7 and 12.
struct KBL_value_s {
    DF_type type;
    union {
        int boolean;                    // 3: 0 or 1
        double* frame;                  // 5: 16 doubles, the 4x4 matrix row by row (owned)
        TRX::IM::Instance* instance;    // 6 and 13
        int integer;                    // 7
        x_DList* list;                  // 8 (owned)
        DFK_token_t name;               // 10
        double number;                  // 12
        double* xyz;                    // 14, 16: three doubles (owned)
        char* string;                   // 15 (owned, UTF-8)
        uint32_t user;                  // 17
        KBL_error_s* error;             // 1 (owned)
        void* pointer;                  // what a reader of an unknown kind sees
    } u;
    int dimension;
};
typedef KBL_value_s Value;

// --- Values ------------------------------------------------------------------------
// A new value record (SM_alloc, registered live) of a kind made from a
// payload: kind 3/7: const int*; 12: const double*; 10: const DFK_token_t*;
// 15: const char* const* (the string is copied; null makes ""); 14/16:
// const double* const* (three doubles copied); 13/6: TRX::IM::Instance*
// const*; 8: x_DList* const* (the list is copied; null: an empty list); 17:
// const uint32_t*; 5: const double* const* (16 doubles copied).  Other kinds
// raise KBL_ERR_type.  The caller owns the record (KBL_free_value).
Value* KBL_value_make(int kind, const void* payload);
// Fills `record` (not a live record: a local or a new SM_alloc block) with
// an error value of `code` and copies of the two texts (null: none).
void KBL_make_error(int code, const TEXT_s* text1, const TEXT_s* text2, Value* record);
// Deep copy of src into dst: dst gets its own copies of everything src owns,
// and no owner bits.  Whatever dst held is overwritten, not released.
void dfk_valcpy(Value* dst, const Value* src);
// A new live record (SM_alloc) holding a copy of src (dfk_valcpy).
Value* KBL_value_dup(const Value* src);
// Releases a live value record with what it owns; null is accepted.  A dead
// pointer, or a record the host owns (owner bits), raises KBL_ERR_bad_handle.
void KBL_free_value(Value* value);
// Releases what a record owns (not the record itself): for values the
// caller kept in its own storage (locals filled by dfk_valcpy or KBL_list_pop).
void KBL_free_value_contents(Value* value);
// True when the pointer is a live value record handed out by the host.
bool KBL_value_is_live(const void* value);
// Registers a record the caller allocated with SM_alloc and filled (with
// dfk_valcpy or KBL_make_error) as a live value, so that KBL_free_value and
// the checks accept it.  Returns the record.
Value* KBL_value_adopt_record(Value* record);

// Frames: a frame value from a 4x4 matrix (row by row), and back.
Value* KBL_make_frame_value(const double matrix[16]);
void KBL_ask_frame_matrix(const Value* value, double matrix[16]);

// --- Lists -------------------------------------------------------------------------
// A new empty list (live, SM_alloc); the caller owns it.
x_DList* KBL_list_create();
bool KBL_list_is_live(const void* list);
// Puts a copy of `value` at the front of `list` (null: a new list) and
// returns the list to use from then on.  The list given is consumed.
x_DList* KBL_list_push(x_DList* list, const Value* value);
// Takes the first item off the list into `value` (which receives the item
// itself: the caller owns what it holds; release it with
// KBL_free_value_contents or move it into a record) and returns the rest of
// the list, which may be the same list.  An empty or null list raises
// KBL_ERR_type and leaves `value` alone.
x_DList* KBL_list_pop(x_DList* list, Value* value);
int KBL_list_length(const x_DList* list);
// Item `index` (from 1) of the list, the list's own record (owner bit set);
// raises KBL_ERR_type when the index is outside 1..length.
const Value* KBL_list_nth(int index, const x_DList* list);
// The number of items of a list value (kind 8).
int KBL_count_list_items(const Value* list_value);
// Item `index` (from 1) of a list: 0 and two texts (text1: the item's kind
// name, text2: its text form; both the caller's, TEXT_free) and the item
// itself (the list's own record: copy it), or a code (KBL_ERR_type for an
// index outside the list).
int KBL_ask_value_of_list_item(const x_DList* list, int index, TEXT_s** text1, TEXT_s** text2,
                               const Value** value);
// Releases a list and every item of it.
void KBL_free_list(x_DList* list);
// Releases the list of a list value (kind 8) with its items; the value
// record itself is the caller's (it is typically a local).  Its payload is
// cleared.
void KBL_free_list_object_contents(Value* list_value);
// The children of the instance a chain names, as a new list of instance
// values (kind 13), the caller's; null when the chain names no instance.
x_DList* KBL_ask_list_of_instance(TRX::IM::InstanceManager* manager, const TEXT_s* chain);

// --- Texts of the language ------------------------------------------------------------
// A host text of a caller's string (null: empty).
TEXT_s* DFK_init_string(const char* string);
// The text in the locale's code set (host block, SM_free).
char* TEXT_to_locale(const TEXT_s* text);
// "%T%T:"-style joining of two texts: the texts one after the other, then ':'.
TEXT_s* KBL_join_chain(const TEXT_s* chain, const TEXT_s* name);
// A list of lines (host texts).  The lines and the array are the holder's.
struct TEXT_lines_s {
    int count;
    TEXT_s** lines;
};
// Appends a copy of a string as a line.
void TEXT_add_line(TEXT_lines_s* lines, const char* string);
// Frees every line and the array; the record is left empty.
void TEXT_free_lines(TEXT_lines_s* lines);

// --- The instance model ------------------------------------------------------------------
namespace TRX {
namespace IM {
// The class id of instances (a function: the interface cannot use the
// inline id of a host class).
OM::ClassId InstanceClassId();

// One instance of the model: a class, a parent (null for the root), its
// name and name chain.  Instances are host objects without a tag, owned by
// their part's instance manager; they live until their part's model is
// rebuilt without them (a revert, a deleted child rule, a closed part).
class Instance : public OM::Object {
public:
    static OM::ClassId ThisClassId();
    OM::ClassId GetClassId() const override { return ThisClassId(); }
    std::unique_ptr<OM::Object> Clone() const override;
    ~Instance() override;
    // "Root:", "Root:wheel:", "Root:spokes:3:"
    const char* NameChain() const { return chain_.c_str(); }
    const std::string& ClassName() const { return class_name_; }
    Instance* Parent() const { return parent_; }
    InstanceManager* Manager() const { return manager_; }
    // The model object the instance stands for (an adopted object), or 0.
    tag_t ExternalObject() const { return object_; }
    // The instance's name token (its class's application token, 0 for none:
    // the library-function bridge qualifies library names by it).
    DFK_token_t AskNameToken() const;

    // Engine side.
    Instance(InstanceManager* manager, Instance* parent, std::string name, std::string class_name);
    std::string chain_;
    std::string name_;
    std::string class_name_;
    Instance* parent_ = nullptr;
    InstanceManager* manager_ = nullptr;
    tag_t object_ = 0;
    void* engine_ = nullptr;  // the engine's state of the instance
};
}  // namespace IM
}  // namespace TRX

// The instance manager of a part (the part object), null when the part has
// no knowledge model (KBL_init_part makes one; a part file that holds one
// brings it back).  Null part: null.
TRX::IM::InstanceManager* IM_ask_im(TRX::OM::Object* part);
bool KBL_instance_is_live(const void* instance);
// The user classes of a part's knowledge model: for each instance, from the
// root down, its class and that class's ancestors (nearest first), so a
// class shared by instances comes more than once; none without a model.
// Every child and child-list member of the model is made as the walk
// reaches it (a model just read from its part file has made none), so the
// answer does not depend on what was evaluated before; a child that cannot
// be made raises the engine's failure.
std::vector<std::string> KBL_model_class_names(tag_t part);

// Starts the knowledge model of a part: status 0 and *code 0 on success;
// status 1 the tag names no loaded part, 2 the root class cannot be found
// (a Root.dfa of the class directories names a class none has), 3 the
// root class file does not parse (its message logged); with status 0 *code is KBL_ERR_model_exists when the part had a
// model already (nothing changes).  `options` is passed 0.
int KBL_init_part(int options, tag_t part, int* code);
// Whether the knowledge kernel is available (always, in this host).
bool KBL_is_kernel_available();

// The instance a chain names ("Root:" or a child chain; letter case of
// "Root:" free), or null.  `_tol`: the same, tolerant of a missing final ':'.
TRX::IM::Instance* KBL_ask_part_from_name_chain(TRX::IM::InstanceManager* manager, const TEXT_s* chain);
TRX::IM::Instance* KBL_ask_part_from_name_chain_tol(TRX::IM::InstanceManager* manager, const TEXT_s* chain);
// The class name of the instance a chain names, a new text (caller's), or
// null when the chain names none.
TEXT_s* KBL_ask_instance_class(TRX::IM::InstanceManager* manager, const TEXT_s* chain);

// --- Rules: creation, deletion, evaluation --------------------------------------------------
// A dynamic rule on the instance a chain names: a new rule, or an override
// of a rule of the instance's class (modifiable ones only, and parameters).
// The type is a kind name (any letter case) or "child"/"child list" (the
// formula then names the class: "Wheel", or "Wheel, 4" for a child list of
// four).  `fifth` (may be null or empty): the measure of the rule's numeric
// values ("Length", ...; see docs/knowledge-language.md).  Returns 0 or a
// code; nothing changes on failure.  The model object an overridden
// modifiable rule drives is changed at the rule manager's update.
int KBL_create_dynamic_rule(TRX::IM::InstanceManager* manager, const TEXT_s* chain, const TEXT_s* name,
                            const TEXT_s* type, const TEXT_s* formula, const TEXT_s* fifth);
// A child rule `name` of class `class_name` on the instance a chain names,
// with n parameters (names and formulas, in order).  `part`: the part whose
// model gets it (0: the work part).  On success *result is the new child's
// name chain (a new text, caller's).  Returns 0 or a code.
int KBL_create_child_rule(tag_t part, const TEXT_s* chain, const TEXT_s* name, const TEXT_s* class_name, int n,
                          TEXT_s* const* names, TEXT_s* const* formulas, TEXT_s** result);
// Deletes the dynamic rule `rule` of every instance of the class (class
// rules stay in the class files); returns 0 or a code.
int KBL_delete_class_rule(TRX::IM::InstanceManager* manager, const TEXT_s* class_name, const TEXT_s* rule);
// Deletes a dynamic rule (or child rule) of an instance; returns 0 or a code.
int KBL_delete_instance_rule(TRX::IM::InstanceManager* manager, const TEXT_s* chain, const TEXT_s* rule);
// Deletes the child rule of the instance `chain` names (the child chain is
// parent chain + rule name + ':'); `class_name` is the child's class, as
// KBL_ask_instance_class gives it.  `mode` 1 and `keep_children` true are
// what the interface passes.  Returns 0 or a code.
int KBL_qv_delete_rule(TRX::IM::InstanceManager* manager, const TEXT_s* child_chain, const TEXT_s* class_name,
                       const TEXT_s* rule, int mode, bool keep_children);
// Deletes every dynamic and child rule of the model; returns 0 or a code.
int KBL_remove_all_rules(TRX::IM::InstanceManager* manager);
// Reverts the instances of the work part's model that the chains name (no
// lines: all) to their class files as they now stand: the classes are read
// again, dynamic rules of those instances are dropped.  `second` is unused
// (pass null).  Returns 0 or a code.
int KBL_revert(const TEXT_lines_s* chains, const TEXT_lines_s* second);
// Reads the class files again: each part's model is built anew from them
// on its next use, its dynamic rules and adoptions kept (instances and
// cached values go).  The flag is unused.  Returns 0 (KBL_ERR_busy while a
// rule is computed).
int KBL_revert_all(bool flag);
// Evaluates the rule a text names: "Root:length", "Root:wheel:diameter:",
// with or without the final ':'.  *value is a new value (caller's,
// KBL_free_value).  Returns 0 or a code (*value stays null); a null
// `value` gives KBL_ERR_type.
int KBL_evaluate_rule_to_value(TRX::IM::InstanceManager* manager, const TEXT_s* chain, Value** value);
// The same, as the value's text form (a new text, caller's); the text form
// of a value parses back to it as a formula.  A null `text` gives
// KBL_ERR_type.
int KBL_evaluate_rule(TRX::IM::InstanceManager* manager, const TEXT_s* chain, TEXT_s** text);
// The text form of a value (a new text, caller's).
TEXT_s* KBL_value_to_text(const Value* value);

// The rule manager's update: drives the model objects whose modifiable
// rules are overridden, then the model update.  Offered as the sixth
// operation of the unjournalled interface "RuleManager"; returns 0 or a
// code and writes it to *status too.
struct KBL_rule_manager_s {
    // 1: whether the part has a knowledge model.
    bool (*has_model)(tag_t part);
    // 2: the number of rules of the part's model that drive model objects.
    int (*ask_driving_rule_count)(tag_t part);
    // 3: the evaluations made since load (uncached ones included).
    long (*ask_evaluation_count)();
    // 4: forgets every cached value of the part's model.
    void (*invalidate)(tag_t part);
    // 5: reads the class files again (KBL_revert_all).
    int (*revert_all)(bool flag);
    // 6: the update: `options` 0; `mark` the caller's undo mark (unused
    // here: the caller rolls back); returns the status and writes it.
    int (*update)(int options, int mark, int* status);
};
// The host call of the previous interface level: the same update.
void JAX_RULE_MANAGER_do_lx_update(int options, int mark, int* status);
// What the rule manager's second and fourth operations answer.
int KBL_driving_rule_count(tag_t part);
void KBL_invalidate_part(tag_t part);

// --- Rules: inquiry -----------------------------------------------------------------
// A rule record: one rule of a class (read from its class file) or a
// dynamic rule of an instance.  Class rules live until their class is read
// again (a revert); dynamic rules until they are deleted or reverted.
struct iRule_s;
bool KBL_rule_is_live(const void* rule);
// Predicates (a dead rule raises KBL_ERR_bad_handle).
bool KBL_is_child_rule(const iRule_s* rule);
bool KBL_is_child_list_rule(const iRule_s* rule);
bool KBL_is_parameter_rule(const iRule_s* rule);
bool KBL_is_canonical_rule(const iRule_s* rule);
bool KBL_is_modifiable_rule(const iRule_s* rule);
bool KBL_is_cached_rule(const iRule_s* rule);
bool KBL_is_uncached_rule(const iRule_s* rule);
bool KBL_is_lookup_rule(const iRule_s* rule);
bool KBL_is_hidden_rule(const iRule_s* rule);
bool KBL_is_method(const iRule_s* rule);
bool KBL_is_dynamic(const iRule_s* rule);
// New texts (caller's, TEXT_free): the rule's name, its type as written in
// its class file or dynamic rule ("Number", "Child", ...), its formula.
TEXT_s* KBL_ask_rule_name(const iRule_s* rule);
TEXT_s* KBL_ask_rule_type(const iRule_s* rule);
TEXT_s* KBL_ask_default_formula(const iRule_s* rule);
// The rule an instance has under that name (a dynamic rule first, then its
// class's), null when none; an unknown chain raises KBL_ERR_unknown_chain.
iRule_s* KBL_ask_rule_of_instance(TRX::IM::InstanceManager* manager, const TEXT_s* chain, const TEXT_s* name);
// `owner` a class name or an instance chain (a chain ends with ':').
iRule_s* KBL_ask_rule_of_name(TRX::IM::InstanceManager* manager, const TEXT_s* owner, const TEXT_s* name);
// The formula of a parameter of a class or instance, a new text or null.
TEXT_s* KBL_ask_param_formula(TRX::IM::InstanceManager* manager, const TEXT_s* owner, const TEXT_s* name);
// Whether the instance holds the rule itself (a dynamic rule), not only
// through its class.
bool KBL_is_local(TRX::IM::InstanceManager* manager, const TEXT_s* chain, const TEXT_s* rule);
// Whether the instance is a member of a child list ("Root:spokes:3:").
bool KBL_is_child_list_instance(TRX::IM::InstanceManager* manager, const TEXT_s* chain);
bool KBL_is_rule_in_class(TRX::IM::InstanceManager* manager, const TEXT_s* class_name, const TEXT_s* rule);
// Whether the rule's value of the instance is in the cache now.
bool KBL_is_rule_computed(TRX::IM::InstanceManager* manager, const TEXT_s* chain, const TEXT_s* rule);
// Lists of names into `lines` (appended; the holder frees them).
// selector 0 the classes of the user class directories, 1 the host classes
// of model objects, 2 both (others are taken as 2).
void KBL_ask_all_classes(TRX::IM::InstanceManager* manager, int selector, TEXT_lines_s* lines);
// The class and its ancestors, nearest first.
void KBL_ask_component_classes(TRX::IM::InstanceManager* manager, const TEXT_s* class_name, TEXT_lines_s* lines);
// The parameter rules of a class or instance (by class), a new list of lines
// (caller's: TEXT_free_lines, then SM_free of the record).
TEXT_lines_s* KBL_ask_parameters(TRX::IM::InstanceManager* manager, const TEXT_s* owner);
// The rule types the language knows, a new array of *count texts (caller's:
// each TEXT_free, then SM_free of the array).
TEXT_s** KBL_ask_rule_types(int* count);
// The rules of a class (its own and inherited, nearest first): the host's
// own array (valid until the class is read again; do not free).  Returns 0
// or a code.
int KBL_ask_rules_of_class(TRX::IM::InstanceManager* manager, const TEXT_s* class_name, int* count,
                           iRule_s*** rules);
// The dynamic rules of an instance, by name, in creation order, a new list
// (caller's: TEXT_free_lines, then SM_free).
TEXT_lines_s* KBL_ask_dynamic_rules(TRX::IM::InstanceManager* manager, const TEXT_s* chain);
// The manager's instance of a name token ("root" names the root).
TRX::IM::Instance* KBL_ask_instance_of_token(TRX::IM::InstanceManager* manager, DFK_token_t token);
// Whether `token` names a rule of the root instance that mirrors one of the
// part's expressions; the last two arguments are unused (pass null).
bool EXP_lx_is_exp_slot(const TRX::IM::Instance* root, DFK_token_t token, void* unused1, void* unused2);
// The log lines of the knowledge module: written to the host's system log.
void KBL_send_messages_to_syslog(const char* message);

// --- Model objects ---------------------------------------------------------------------
// The object types and subtypes the model can adopt, a new array of pairs
// (type, subtype; subtype -1 any) of *count pairs (caller's, SM_free).
void KLINK_ask_adoptable_types_and_subtypes(int** filters, int* count);
// The host object that stands for a tag in the model: a feature of an
// adoptable kind, the creating feature of a body, or null.  `filters`
// (count pairs) restricts the types; null or 0 pairs: any adoptable type.
// Objects of a part whose host classes are disabled are not adoptable.
TRX::OM::Object* KLINK_ask_object_to_adopt(tag_t tag, const int* filters, int count);
// The knowledge class name of a model object: the name a host service
// registered for the object's class or the nearest base class that has one
// (KLINK_register_kbe_class_name); null when none has.  The text is the
// host's, kept for the process; the caller does not release it.
const char* KLINK_ask_kbe_class_name_of_qv_object(const TRX::OM::Object* object);
void KLINK_register_kbe_class_name(TRX::OM::ClassId cls, const char* name);
// The instance adopted for a model object, null when none.
TRX::IM::Instance* KLINK_ask_object_instance(const TRX::OM::Object* object);
// The model object an instance stands for, null when none.
TRX::OM::Object* KLINK_ask_external_qv_object(const TRX::IM::Instance* instance);
// Adopts n objects under the instance a chain names ("Root:"): each gets a
// child instance of its host class.  `flag` true: the instance may drive
// the object (an overridden modifiable rule changes it at the update);
// false: it only reads it.  Returns 0 or a code; nothing changes on failure.
int KLINK_ui_adopt_objects(int n, TRX::OM::Object* const* objects, const char* chain, bool flag);
// The rule texts that refer to a model object ("Root:block_1:"): a new
// array of *count host strings (SM_string_copy each, the array SM_alloc;
// the caller's).  An expression of the part gives the chain of its rule on
// Root ("Root:length").
void KLINK_ask_reference_object_rule_text(const TRX::OM::Object* object, int* count, char*** texts);
// An instance value (kind 6) for a model object: its adopted instance, or a
// detached instance of its host class that reads it; null when the object
// is not adoptable; raises KBL_ERR_no_model when its part has no model.
// The record is new and the caller's.
Value* KBL_object_value(TRX::OM::Object* object);
// Whether the part's host classes of model objects are enabled (a new
// model: yes).  The setter returns the previous state.
bool KBL_ask_kz_classes_enabled(TRX::OM::Object* part);
bool KBL_set_kz_classes_enabled(TRX::OM::Object* part, bool flag);

// --- Measures ---------------------------------------------------------------------
// Measure codes: 0 none, then one per measure of the host's unit table
// (host/exp/units.h).  The strings are the table's own (process lifetime).
const char* MELDER_get_string_of_dimension(TRX::IM::InstanceManager* manager, int dimension);
// The code of a measure name (KBL_ERR_unknown_measure when none).
int MELDER_get_dimension_of_quantity(TRX::IM::InstanceManager* manager, const TRX::UString& measure);
// The base unit of a measure ("Length" -> "mm").
const char* MELDER_get_base_unit(TRX::IM::InstanceManager* manager, const char* measure);

// --- Class directories ---------------------------------------------------------------
// The user class directories, in search order: a new array of *count host
// strings (caller's: SM_free each and the array).  Returns 0.
int KBL_ask_user_class_dir(int* count, char*** directories);
// Replaces the list (copies it).  Returns 0 or a code (a null entry, an
// empty one).
int KBL_set_user_class_dir(int count, char* const* directories);
// The directories joined with ':' into one host string (SM_alloc, caller's).
char* KBL_dirs_to_path(int count, char* const* directories);

// --- Library functions ---------------------------------------------------------------
// A rule calls a function declared `external TYPE name(args) from "library"
// symbol "symbol";` through the interface's entry points (handed to the
// engine when the interface starts).  The engine hands them the calling
// instance, the argument list and a result record:
//   - the list: count n, then n live value records of the engine's (owner
//     bit set: read them, never free them); values 1 to n - 2 are the
//     call's arguments, value n - 1 the library name and value n the symbol
//     (strings);
//   - the result: a live, empty record (kind 0); the entry point writes the
//     function's result value into it (the record then owns its payload).
// An entry point gives 0, or a code that the engine raises as the rule's
// error (3270066 "Invoking Rulecraft function failed").  A result left
// empty is the empty list; either is coerced to the declared type.
struct KBL_arg_list_s {
    int count;
    Value** values;
};
typedef int (*KBL_user_function_invoker_t)(TRX::IM::Instance* instance, const KBL_arg_list_s* list, Value* result);
// The entry points: `plain` for rules evaluated as such, `dialog` while the
// host's rule dialog is open.  Null clears one.  The reset clears both.
void KBL_register_user_function_invokers(KBL_user_function_invoker_t plain, KBL_user_function_invoker_t dialog);
void KBL_ask_user_function_invokers(KBL_user_function_invoker_t* plain, KBL_user_function_invoker_t* dialog);
// Value `index` (from 1) of an argument list; null for an index outside 1
// to the count or a null list.  `options` and `instance` are unused.
Value* KBL_get_arg(int options, int index, TRX::IM::Instance* instance, const KBL_arg_list_s* list);
// The current rule application: a name token, 0 for none.
DFK_token_t MELDER_ask_current_rule_app();
// The application folder of a class file's name: the name of the folder
// holding the file followed by '/' ("gear/" for "/apps/gear/Gear.dfa");
// empty when the file lies in no named folder.
std::string DFK__cfi_extract_app(const char* file);

// --- Neighbours the knowledge calls use ----------------------------------------------
// (SFMOD_is_scenario_part: host/sf/sf_session.h.)
// The analysis model takes up a change of the knowledge model (counted for
// tests: HOST_TEST_kbl_lx_extern_updates).
void SFEM_update_lx_extern();

// --- Function documentation --------------------------------------------------------
// The documentation of the language's functions: the built-ins (described
// in the host's table) and the functions of class files.  A function's
// documentation is its doc comment (the "///" lines before it) in the
// format of docs/knowledge-language.md: sections headed "Description:",
// "Input Arguments:", "Returns:" and "See Also:"; a comment without any
// heading is a plain comment.
//
// Functions are found by name: first among the functions the latest
// listing of a directory (DFK_file_ask_functions_in_dir) or of all functions
// (KBL_ask_all_functions) gave, then among the built-ins, then in the class
// files of the user class directories (the first in search order).
//
// Parses a function's documentation.  Each text out (null pointers are
// skipped) is a new host string (SM_alloc, the caller's) or null for an
// empty section: `following_text` the declaration ("Number add(a, b)"),
// then the sections.  A plain comment is the description.  `flag`: true
// when the function is documented (a doc comment, or a built-in).  An
// unknown function gives null texts and false.  The manager is not read
// (functions belong to the process, not to a part); it may be null.
void KBL_parse_function_for_docs(TRX::IM::InstanceManager* manager, const char* function, char** following_text,
                                 char** description, char** input_arguments, char** returns, char** see_also,
                                 bool* flag);
// Appends the names of the functions to `lines`: selector 1 the built-ins
// (in the table's order), 0 the functions of the class files in the user
// class directories (by name; a name a built-in has is left out: the
// built-in is the one a formula calls), 2 both, built-ins first; other
// selectors are taken as 2.  `include_external`: external declarations
// too.  Class files that do not parse are skipped (logged).
void KBL_ask_all_functions(TRX::IM::InstanceManager* manager, int selector, bool include_external,
                           TEXT_lines_s* lines);
// The plain comment of a function (its doc comment when it has no section
// heading), a new text (caller's, TEXT_free), or null: sectioned or no
// comment, a built-in, an unknown function.
TEXT_s* KBL_ask_function_comments(TRX::IM::InstanceManager* manager, const TEXT_s* function);
// Whether a directory entry's name is a class file's: its first ".dfa"
// stands at its very end ("a.dfa" yes; "a.dfa.dfa", "a.dfa.txt" no).
bool DFK_is_class_file_name(const char* name);
// The functions of the class files directly in `directory` (files in name
// order, functions in file order): a new array (SM_alloc) of host strings
// (SM_alloc) ended by a null entry, the caller's.  Returns 0, or a
// file-layer code for a directory that cannot be read (*names null).
// Class files that do not parse are skipped (logged).
int DFK_file_ask_functions_in_dir(const char* directory, char*** names);
// The class file that defines a function (the built-ins: "builtin.dfa"), a
// new host string (caller's).  Returns 0, or FM_not_found (*source null).
int DFK_file_ask_func_file(const char* function, char** source);
// For tests: leaves the built-ins out of the functions documented (1) or
// takes them in again (0).  Reset with the host.
void HOST_TEST_kbl_hide_builtin_docs(int hide);
