// The knowledge engine: classes from class files, instances, rule lookup,
// evaluation on demand with cached values, and the built-in functions.
#include "host/kbl/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <climits>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <unordered_set>

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/exp/units.h"
#include "host/kbl/kbl_internal.h"
#include "host/kbl/product_classes.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"

namespace KBL {

long evaluations = 0;
int evaluating = 0;

namespace {
int g_requests = 0;  // requests on the stack: the outermost one counts the work
long g_work = 0, g_max_work = kDefaultMaxWork;

long configured_max_work() {
    const char* v = ENV_translate_variable("ZYHOST_KBL_MAX_WORK");
    if (!v || !*v) return kDefaultMaxWork;
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(v, &end, 10);
    if (errno != 0 || *end != '\0' || n <= 0) return kDefaultMaxWork;  // a setting out of form is not used
    return n > LONG_MAX ? LONG_MAX : static_cast<long>(n);
}
}  // namespace

Request::Request() {
    if (g_requests++ == 0) {
        g_work = 0;
        g_max_work = configured_max_work();
    }
}
Request::~Request() { --g_requests; }

void count_work() {
    if (++g_work > g_max_work)
        fail(KBL_ERR_work, "the request takes more than %ld steps of work (ZYHOST_KBL_MAX_WORK)", g_max_work);
}

void check_not_evaluating() {
    if (evaluating > 0) fail(KBL_ERR_busy, "the knowledge model cannot change while a rule is computed");
}

void fail(int code, const char* format, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    ERROR_raise("kbl", __LINE__, code, "%s", buf);
}

// --- Values --------------------------------------------------------------------------

Val make_int(long long v) {
    Val r;
    r.kind = KBL_KIND_integer;
    r.i = v;
    return r;
}
Val make_num(double v, int dim) {
    Val r;
    r.kind = KBL_KIND_number;
    r.d = v;
    r.dim = dim;
    return r;
}
Val make_bool(bool v) {
    Val r;
    r.kind = KBL_KIND_boolean;
    r.i = v ? 1 : 0;
    return r;
}
Val make_str(std::string s) {
    Val r;
    r.kind = KBL_KIND_string;
    r.s = std::move(s);
    return r;
}

Val from_record(const Value* v) {
    Val r;
    r.kind = strip_owner(v->type);
    switch (r.kind) {
    case KBL_KIND_boolean: r.i = v->u.boolean ? 1 : 0; break;
    case KBL_KIND_integer: r.i = v->u.integer, r.dim = v->dimension; break;
    case KBL_KIND_number: r.d = v->u.number, r.dim = v->dimension; break;
    case KBL_KIND_name: r.i = v->u.name; break;
    case KBL_KIND_user: r.i = v->u.user; break;
    case KBL_KIND_error: r.i = v->u.error ? v->u.error->code : 0; break;
    case KBL_KIND_string: r.s = v->u.string ? v->u.string : ""; break;
    case KBL_KIND_point:
    case KBL_KIND_vector:
        for (int k = 0; k < 3; ++k) r.xyz[k] = v->u.xyz ? v->u.xyz[k] : 0.0;
        break;
    case KBL_KIND_frame:
        r.frame = std::make_shared<std::vector<double>>(v->u.frame ? v->u.frame : nullptr,
                                                        v->u.frame ? v->u.frame + 16 : nullptr);
        break;
    case KBL_KIND_instance:
    case KBL_KIND_tag: r.inst = v->u.instance; break;
    case KBL_KIND_list: {
        auto items = std::make_shared<std::vector<Val>>();
        if (v->u.list && KBL_list_is_live(v->u.list)) {
            int n = KBL_list_length(v->u.list);
            for (int k = 1; k <= n; ++k) items->push_back(from_record(KBL_list_nth(k, v->u.list)));
        }
        r.list = items;
        break;
    }
    default: break;
    }
    return r;
}

void to_record(const Val& v, Value* out) {
    std::memset(out, 0, sizeof(Value));
    switch (v.kind) {
    case KBL_KIND_string: {
        const char* s = v.s.c_str();
        Value* t = KBL_value_make(KBL_KIND_string, &s);
        *out = *t;
        t->u.string = nullptr;
        KBL_free_value(t);
        return;
    }
    case KBL_KIND_list: {
        x_DList* l = KBL_list_create();
        if (v.list)
            for (auto it = v.list->rbegin(); it != v.list->rend(); ++it) {
                Value item;
                to_record(*it, &item);
                l = KBL_list_push(l, &item);
                KBL_free_value_contents(&item);
            }
        out->type = KBL_KIND_list;
        out->u.list = l;
        return;
    }
    case KBL_KIND_point:
    case KBL_KIND_vector:
    case KBL_KIND_frame: {
        const double* d = v.kind == KBL_KIND_frame ? (v.frame ? v.frame->data() : nullptr) : v.xyz.data();
        Value* t = KBL_value_make(v.kind, &d);
        *out = *t;
        t->u.pointer = nullptr;
        t->type = KBL_KIND_integer;
        KBL_free_value(t);
        return;
    }
    case KBL_KIND_error: KBL_make_error(static_cast<int>(v.i), nullptr, nullptr, out); return;
    case KBL_KIND_boolean: out->u.boolean = v.i ? 1 : 0; break;
    case KBL_KIND_integer: out->u.integer = static_cast<int>(v.i); break;
    case KBL_KIND_number: out->u.number = v.d; break;
    case KBL_KIND_name: out->u.name = static_cast<DFK_token_t>(v.i); break;
    case KBL_KIND_user: out->u.user = static_cast<uint32_t>(v.i); break;
    case KBL_KIND_instance:
    case KBL_KIND_tag: out->u.instance = v.inst; break;
    default: break;
    }
    out->type = v.kind;
    out->dimension = v.dim;
}

std::string val_text(const Val& v) {
    Value r;
    to_record(v, &r);
    std::string s = value_text(&r);
    KBL_free_value_contents(&r);
    return s;
}

// --- Classes ------------------------------------------------------------------------

namespace {

const char* kHostClasses = R"(
/// The top instance of a part's model.  Its rules also mirror the part's
/// expressions: a name the class lacks reads the expression of that name.
class Root {
}

/// A block feature of the part.
class zy_block {
    /// Edge lengths along the block's X, Y and Z directions.
    modifiable number length [Length] = feature_size(0);
    modifiable number width [Length] = feature_size(1);
    modifiable number height [Length] = feature_size(2);
    number volume [Volume] = tool_volume();
    point origin = feature_point();
    string feature_type = feature_type();
}

/// A cylinder feature of the part.
class zy_cylinder {
    modifiable number height [Length] = feature_size(0);
    modifiable number diameter [Length] = feature_size(1);
    number volume [Volume] = tool_volume();
    point origin = feature_point();
    vector axis = feature_direction();
    string feature_type = feature_type();
}

/// A cone feature of the part.
class zy_cone {
    modifiable number height [Length] = feature_size(0);
    modifiable number base_diameter [Length] = feature_size(1);
    modifiable number top_diameter [Length] = feature_size(2);
    number volume [Volume] = tool_volume();
    point origin = feature_point();
    vector axis = feature_direction();
    string feature_type = feature_type();
}

/// A sphere feature of the part.
class zy_sphere {
    modifiable number diameter [Length] = feature_size(0);
    number volume [Volume] = tool_volume();
    point centre = feature_point();
    string feature_type = feature_type();
}
)";

struct Library {
    std::vector<std::string> dirs;
    std::map<std::string, std::shared_ptr<ClassDef>> classes;
    std::map<std::string, FunctionSyntax> functions;
    std::set<std::string> loading;
    std::set<std::string> linking;  // classes whose lineage is being worked out
    int ancestor_depth = 0;          // where a class first met while linking another starts its lineage
    bool root_searched = false;
    uint64_t generation = 1;
};
Library& lib() {
    static auto& l = *new Library;
    return l;
}

std::unordered_set<const void*>& live_rules() {
    static auto& s = *new std::unordered_set<const void*>;
    return s;
}

int dimension_of(const std::string& measure, const std::string& where) {
    if (measure.empty()) return 0;
    int code = measure_code(measure);
    if (!code) fail(KBL_ERR_unknown_measure, "%s: unknown measure '%s'", where.c_str(), measure.c_str());
    return code;
}

std::shared_ptr<iRule_s> make_rule(RuleSyntax syn, const std::string& owner, bool dynamic) {
    auto r = std::make_shared<iRule_s>();
    r->dimension = dimension_of(syn.measure, owner + syn.name);
    // A host rule that reads a size of its model object drives it when overridden.
    if (syn.expr && syn.expr->kind == NodeKind::Call && syn.expr->text == "feature_size" &&
        syn.expr->kids.size() == 1 && syn.expr->kids[0]->kind == NodeKind::Integer)
        r->drive_size = static_cast<int>(syn.expr->kids[0]->ival);
    r->syn = std::move(syn);
    r->owner = owner;
    r->dynamic = dynamic;
    return r;
}

// A class or function already loaded keeps its place (instances and rules
// in evaluation point at it): a second definition is logged and skipped.
void add_file(const FileSyntax& f, const std::string& file, bool host) {
    Library& l = lib();
    for (const FunctionSyntax& fn : f.functions)
        if (!l.functions.emplace(fn.name, fn).second)
            ERROR_lprintf("%s:%d:%d: function '%s' is already loaded; this definition is skipped\n", file.c_str(),
                          fn.pos.line, fn.pos.col, fn.name.c_str());
    for (const ClassSyntax& c : f.classes) {
        if (l.classes.count(c.name)) {
            ERROR_lprintf("%s:%d:%d: class '%s' is already loaded; this definition is skipped\n", file.c_str(),
                          c.pos.line, c.pos.col, c.name.c_str());
            continue;
        }
        auto def = std::make_shared<ClassDef>();
        def->name = c.name;
        def->ancestors = c.ancestors;
        def->file = file;
        def->host = host;
        std::set<std::string> seen;
        for (const RuleSyntax& r : c.rules) {
            if (!seen.insert(r.name).second)
                fail(KBL_ERR_syntax, "%s:%d:%d: rule '%s' is written twice in class %s", file.c_str(), r.pos.line,
                     r.pos.col, r.name.c_str(), c.name.c_str());
            def->rules.push_back(make_rule(r, c.name, false));
        }
        l.classes[c.name] = def;
    }
}

void load_host_classes() {
    Library& l = lib();
    if (l.classes.count("zy_block")) return;
    add_file(parse_file(kHostClasses, "<host classes>"), "", true);
    add_file(parse_file(KBL_product_class_text(), "<host classes>"), "", true);
}

// A class file of a directory: a regular file whose real path (links
// followed) lies inside the directory's own, so that a link can lead no
// class out of the class directories.
bool class_file_in(const std::string& directory, const std::string& path) {
    char root[PATH_MAX], real[PATH_MAX];
    if (!::realpath(directory.c_str(), root) || !::realpath(path.c_str(), real)) return false;
    std::string prefix = std::strcmp(root, "/") == 0 ? "/" : std::string(root) + "/";
    struct stat st;
    return std::strncmp(real, prefix.c_str(), prefix.size()) == 0 && ::stat(real, &st) == 0 && S_ISREG(st.st_mode);
}

void check_class_name(const std::string& name) {
    // A name of the language holds neither '/' nor '.': no path leaves the directories.
    if (!is_identifier(name)) fail(KBL_ERR_bad_class_name, "invalid class name '%s'", name.c_str());
}

void link(ClassDef& def) {
    // A class met again while its own lineage is worked out is its own ancestor.
    if (!lib().linking.insert(def.name).second) fail(KBL_ERR_cycle, "class %s is its own ancestor", def.name.c_str());
    struct Done {
        std::string n;
        ~Done() { lib().linking.erase(n); }
    } done{def.name};
    // Nearest first, depth first along the ancestors, each class once.  An
    // ancestor met for the first time is linked inside this walk: its own
    // lineage starts at the depth it has here, so the limit holds across
    // the nested linking and no chain of classes can exhaust the stack.
    std::vector<const ClassDef*> out;
    std::set<std::string> seen;
    struct Depth {
        int saved = lib().ancestor_depth;
        explicit Depth(int depth) { lib().ancestor_depth = depth; }
        ~Depth() { lib().ancestor_depth = saved; }
    };
    std::function<void(const ClassDef&, int)> walk = [&](const ClassDef& c, int depth) {
        if (depth > 64) fail(KBL_ERR_depth, "class %s: ancestors nest too deeply", def.name.c_str());
        if (!seen.insert(c.name).second) return;
        out.push_back(&c);
        for (const std::string& a : c.ancestors) {
            if (a == def.name) fail(KBL_ERR_cycle, "class %s is its own ancestor", def.name.c_str());
            Depth deeper(depth + 1);
            walk(find_class(a), depth + 1);
        }
    };
    walk(def, lib().ancestor_depth);
    def.lineage = out;
}

}  // namespace

const iRule_s* ClassDef::find_own(const std::string& n) const {
    for (const auto& r : rules)
        if (r->syn.name == n) return r.get();
    return nullptr;
}
const iRule_s* ClassDef::find(const std::string& n) const {
    for (const ClassDef* c : lineage)
        if (const iRule_s* r = c->find_own(n)) return r;
    return nullptr;
}

std::vector<std::string>& class_dirs() { return lib().dirs; }

const ClassDef& find_class(const std::string& name) {
    check_class_name(name);
    Library& l = lib();
    load_host_classes();
    auto it = l.classes.find(name);
    if (it != l.classes.end() && !(it->second->host && name == "Root" && !l.root_searched)) {
        if (it->second->lineage.empty()) link(*it->second);
        return *it->second;
    }
    if (name == "Root") l.root_searched = true;
    // A user class file; "Root.dfa" in a class directory takes the place of the host's Root.
    for (const std::string& dir : l.dirs) {
        std::string path = dir + "/" + name + ".dfa";
        if (!class_file_in(dir, path)) continue;
        if (!l.loading.insert(name).second) fail(KBL_ERR_cycle, "class %s is its own ancestor", name.c_str());
        struct Done {
            std::string n;
            ~Done() { lib().loading.erase(n); }
        } done{name};
        std::string text;
        if (!read_file(path, &text)) fail(KBL_ERR_class_file, "cannot read the class file %s", path.c_str());
        FileSyntax f = parse_file(text, path);
        bool defines = false;
        for (const ClassSyntax& c : f.classes) defines |= c.name == name;
        if (!defines) fail(KBL_ERR_unknown_class, "%s does not define class %s", path.c_str(), name.c_str());
        // The built-in Root was never handed out before this first search.
        if (it != l.classes.end()) l.classes.erase(it);
        add_file(f, path, false);
        ClassDef& def = *l.classes[name];
        link(def);
        return def;
    }
    if (it != l.classes.end()) {
        link(*it->second);
        return *it->second;
    }
    fail(KBL_ERR_unknown_class, "class %s is in no class directory", name.c_str());
}

const FunctionSyntax* find_function(const std::string& name) {
    auto it = lib().functions.find(name);
    return it == lib().functions.end() ? nullptr : &it->second;
}

void reload_classes() {
    Library& l = lib();
    l.classes.clear();
    l.functions.clear();
    l.root_searched = false;
    ++l.generation;
}

uint64_t library_generation() { return lib().generation; }

std::vector<std::string> class_names(int selector) {
    std::set<std::string> names;
    load_host_classes();
    if (selector != 0)
        for (const auto& c : lib().classes)
            if (c.second->host && c.first != "Root") names.insert(c.first);
    if (selector != 1) {
        names.insert("Root");
        for (const std::string& dir : lib().dirs) {
            std::vector<std::string> files;
            class_files(dir, &files);
            for (const std::string& path : files) {
                std::string n = path.substr(path.rfind('/') + 1);
                n.resize(n.size() - 4);
                if (is_identifier(n)) names.insert(n);
            }
        }
    }
    return {names.begin(), names.end()};
}

bool read_file(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    in.imbue(std::locale::classic());
    if (!in) return false;
    std::stringstream ss;
    ss.imbue(std::locale::classic());
    ss << in.rdbuf();
    *text = ss.str();
    return true;
}

bool class_files(const std::string& directory, std::vector<std::string>* out) {
    DIR* d = ::opendir(directory.c_str());
    if (!d) return false;
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d))
        if (DFK_is_class_file_name(e->d_name)) names.push_back(e->d_name);
    ::closedir(d);
    std::sort(names.begin(), names.end());
    std::string base = directory.empty() || directory.back() == '/' ? directory : directory + "/";
    for (const std::string& n : names)
        if (class_file_in(directory, base + n)) out->push_back(base + n);
    return true;
}

namespace {
void reset_library() {
    Library& l = lib();
    l.dirs.clear();
    l.classes.clear();
    l.functions.clear();
    l.loading.clear();
    l.linking.clear();
    l.ancestor_depth = 0;
    l.root_searched = false;
    ++l.generation;
    evaluations = 0;
    g_requests = 0;
    g_work = 0;
}
const HOST_reset_registration library_registration{{"knowledge classes", HOST_RESET_service, nullptr, reset_library}};
}  // namespace

}  // namespace KBL

iRule_s::iRule_s() : magic(0x52554C45) { KBL::live_rules().insert(this); }
iRule_s::~iRule_s() {
    magic = 0;
    KBL::live_rules().erase(this);
}
bool KBL_rule_is_live(const void* rule) { return rule && KBL::live_rules().count(rule); }

namespace KBL {
std::shared_ptr<iRule_s> make_dynamic_rule(const DynRule& d) {
    std::string origin = d.chain + d.name;
    std::string type = d.type;
    std::string lt = lower(type);
    RuleSyntax syn;
    syn.name = d.name;
    syn.type = type;
    syn.formula = d.formula;
    syn.measure = d.fifth;
    if (lt.find("child") != std::string::npos) {
        syn.child = true;
        syn.child_list = lt.find("list") != std::string::npos;
        // "Class" or "Class, count"
        std::string f = d.formula;
        size_t comma = f.find(',');
        std::string cls = f.substr(0, comma);
        cls.erase(0, cls.find_first_not_of(" \t"));
        cls.erase(cls.find_last_not_of(" \t") + 1);
        syn.child_class = cls;
        if (syn.child_list) {
            if (comma == std::string::npos)
                fail(KBL_ERR_syntax, "%s: a child list needs \"Class, count\"", origin.c_str());
            syn.count_text = f.substr(comma + 1);
            syn.count = parse_formula(syn.count_text, origin);
        } else if (comma != std::string::npos) {
            fail(KBL_ERR_syntax, "%s: a child rule names one class", origin.c_str());
        }
        if (!is_identifier(cls)) fail(KBL_ERR_bad_class_name, "invalid class name '%s'", cls.c_str());
        for (const auto& p : d.params) {
            if (!is_identifier(p.first)) fail(KBL_ERR_bad_name, "invalid parameter name '%s'", p.first.c_str());
            syn.param_texts.push_back(p);
            syn.params.push_back(parse_formula(p.second, origin + ":" + p.first));
        }
    } else {
        syn.kind = kind_of_type(type);
        if (syn.kind < 0) fail(KBL_ERR_bad_rule_type, "%s: unknown rule type '%s'", origin.c_str(), type.c_str());
        syn.expr = parse_formula(d.formula, origin);
    }
    auto r = make_rule(syn, d.chain, true);
    r->object = d.object;
    r->drive = d.drive;
    return r;
}
}  // namespace KBL
