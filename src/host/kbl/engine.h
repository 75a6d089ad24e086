// The knowledge engine's inside: run-time values, classes, rules, the
// instance manager of a part, its instances and their cached rule values.
// Shared by the files of src/host/kbl only.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/kbl/kbl.h"
#include "host/kbl/syntax.h"

namespace KBL {

using TRX::IM::Instance;
using TRX::IM::InstanceManager;

// A value while the engine computes: what a Value record holds, without
// ownership to manage.
struct Val {
    int kind = KBL_KIND_integer;
    long long i = 0;  // integer, boolean, name token, user word, error code
    double d = 0;
    int dim = 0;  // measure of integers and numbers
    std::string s;
    std::array<double, 3> xyz{{0, 0, 0}};
    std::shared_ptr<const std::vector<double>> frame;
    std::shared_ptr<const std::vector<Val>> list;
    Instance* inst = nullptr;
};
Val make_int(long long v);
Val make_num(double v, int dim = 0);
Val make_bool(bool v);
Val make_str(std::string s);
// Record <-> run-time value.  to_record fills a fresh record (caller owns).
Val from_record(const Value* v);
void to_record(const Val& v, Value* out);
std::string val_text(const Val& v);

[[noreturn]] void fail(int code, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace KBL

// A rule: of a class (read from its file) or dynamic (made on an instance).
struct iRule_s {
    iRule_s();
    ~iRule_s();
    iRule_s(const iRule_s&) = delete;
    iRule_s& operator=(const iRule_s&) = delete;
    uint32_t magic;
    KBL::RuleSyntax syn;
    bool dynamic = false;
    std::string owner;  // class name, or the instance chain of a dynamic rule
    int dimension = 0;  // measure code of numeric values (0: none)
    int drive_size = -1;  // reads size n of its model object (feature_size(n)): a driving rule
    // A dynamic child rule standing for an adopted model object.
    tag_t object = 0;
    bool drive = false;
};

namespace KBL {

struct ClassDef {
    std::string name;
    std::vector<std::string> ancestors;
    std::vector<std::shared_ptr<iRule_s>> rules;
    std::string file;  // empty for the host's own classes
    bool host = false;
    // The class and its ancestors, nearest first, each once (filled on load).
    std::vector<const ClassDef*> lineage;
    mutable std::vector<iRule_s*> all_rules;  // own and inherited, nearest first (asked once)
    const iRule_s* find_own(const std::string& name) const;
    const iRule_s* find(const std::string& name) const;  // through the lineage
};

// The class of that name (loaded from the class directories on first use;
// the host's classes are built in).  Raises KBL_ERR_bad_class_name,
// KBL_ERR_unknown_class, KBL_ERR_syntax, KBL_ERR_class_file.
const ClassDef& find_class(const std::string& name);
// A top-level function of the loaded class files, or null.
const FunctionSyntax* find_function(const std::string& name);
// Forgets every loaded class and function (they are read again as needed).
void reload_classes();
// A number that moves with every reload (rule handles of classes die then).
uint64_t library_generation();
// Class names: 0 the user class directories', 1 the host's, 2 both.
std::vector<std::string> class_names(int selector);
std::vector<std::string>& class_dirs();
// The class files directly in a directory ("Name.dfa", regular files whose
// real path lies inside the directory), in name order, as full paths;
// false when it cannot be read.
bool class_files(const std::string& directory, std::vector<std::string>* out);
// The whole of a file; false when it cannot be read.
bool read_file(const std::string& path, std::string* text);

// A cached rule value of one instance.
struct Slot {
    Val value;
    bool valid = false;
    bool computing = false;
    bool external = false;  // read model objects or expressions
    uint64_t serial = 0;    // the part's change count it was computed at
    std::vector<Slot*> dependents;
};

struct InstData {
    const ClassDef* cls = nullptr;
    const iRule_s* made_by = nullptr;  // the child rule of the parent (null: root, detached)
    int index = 0;                     // member number in a child list (from 1)
    std::unordered_map<std::string, Slot> slots;
    std::map<std::string, Instance*> children;              // by child rule name
    std::map<std::string, std::vector<Instance*>> members;  // child lists
    std::vector<std::unique_ptr<Instance>> owned;
};
InstData& data(const Instance* inst);

// A dynamic rule as the model stores it.
struct DynRule {
    std::string chain, name, type, formula, fifth;
    std::vector<std::pair<std::string, std::string>> params;
    tag_t object = 0;
    bool drive = false;
    uint64_t object_pid = 0;  // while loading
};

}  // namespace KBL

namespace TRX {
namespace IM {
class InstanceManager {
public:
    explicit InstanceManager(tag_t part);
    ~InstanceManager();
    tag_t part;
    uint64_t seen_generation = 0;
    uint64_t seen_library = 0;
    std::unique_ptr<Instance> root;
    // Dynamic rules by instance chain, then by name; `order` keeps creation order.
    std::map<std::string, std::map<std::string, std::shared_ptr<iRule_s>>> dynamic;
    std::vector<std::pair<std::string, std::string>> order;
    std::vector<std::unique_ptr<Instance>> detached;  // instances of object values
    int depth = 0;
    std::vector<KBL::Slot*> computing;

    // Drops every instance and cached value and builds the root again.
    void rebuild(const std::vector<KBL::DynRule>& rules);
    void clear_caches();
    // Adds (or replaces) a dynamic rule; raises on a formula that does not
    // parse.  A child rule made or replaced, or a rule replacing one, drops
    // the instances made under its name and every cached value.
    void add_dynamic(const KBL::DynRule& rule);
    // Drops the child or the list members the child rule `name` of the
    // instance `chain` made, with all below them.
    void drop_children(const std::string& chain, const std::string& name);
    const iRule_s* dynamic_rule(const std::string& chain, const std::string& name) const;

    Instance* resolve_chain(const std::string& chain, bool tolerant);
    // Evaluates rule `name` of an instance.
    KBL::Val rule_value(Instance* inst, const std::string& name);
    // A rule the instance has (dynamic, from its parent's child rule, its
    // class's), null when none.
    const iRule_s* find_rule(const Instance* inst, const std::string& name) const;
    Instance* child(Instance* inst, const std::string& name);
    std::vector<Instance*> list_members(Instance* inst, const std::string& name);
    bool is_exp_slot(const std::string& name) const;
    Instance* detached_instance(tag_t object);
};
}  // namespace IM
}  // namespace TRX

namespace KBL {
// Evaluation counter (HOST_TEST_kbl_evaluation_count).
extern long evaluations;
// The work of one request: every formula node evaluated from the moment a
// rule or formula is asked for from outside the evaluator until its answer,
// methods and functions calling one another included.  Past the budget
// (kDefaultMaxWork, or the host setting ZYHOST_KBL_MAX_WORK, a positive whole
// number) the request fails with KBL_ERR_work: a method that calls itself
// twice at each step ends with a code, not after the age of the universe.
constexpr long kDefaultMaxWork = 50000000;
class Request {
public:
    Request();
    ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
};
// Counts one unit of work of the current request; raises past its budget.
void count_work();
// Evaluations on the stack, of any part's model.  While there is one (a
// library function runs inside it), the rules, instances, cached values and
// classes it uses stay as they are: a change of a model or of the class
// library raises KBL_ERR_busy (check_not_evaluating), and a manager found
// out of date is brought up to date only once the evaluation ends.
extern int evaluating;
void check_not_evaluating();
// The host class of model objects for an adoptable object, empty for none.
std::string host_class_of(tag_t object);
// Built-ins that read model objects (objects.cpp).
bool object_builtin(Instance* self, const std::string& name, const std::vector<Val>& args, Val* out);
// The model object an adoption of `tag` stands for (0: none), and the name
// of the child rule an adoption of it gets.
tag_t adoption_object(tag_t tag);
std::string adoption_name(tag_t object);
// A dynamic rule made from its stored form; raises on a formula that does
// not parse (a child rule's class is not looked up).
std::shared_ptr<iRule_s> make_dynamic_rule(const DynRule& d);
// Evaluates a formula node for an instance (`index`: member number of a
// child list being made, 0 otherwise).
Val eval_in(InstanceManager& m, const Node& n, Instance* self, int index);
// Calls an external function (the interface's entry point); raises the
// entry point's code.
Val call_library_function(const FunctionSyntax& f, Instance* self, const std::vector<Val>& args);
// Measure codes.
int measure_code(const std::string& measure);
const char* measure_name(int code);
}  // namespace KBL
