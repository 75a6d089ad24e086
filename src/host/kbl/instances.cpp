// Instances of a part's model and the evaluator: rule lookup, cached rule
// values with their dependents, formulas and the built-in functions.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include <pthread.h>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/exp/units.h"
#include "host/kbl/engine.h"
#include "host/kbl/kbl_internal.h"

using TRX::IM::Instance;
using TRX::IM::InstanceManager;

namespace KBL {
namespace {

constexpr int kMaxRuleDepth = 400;   // rules and calls evaluating one another
constexpr int kMaxNodeDepth = 2500;  // formula nodes being evaluated at once
constexpr int kMaxMembers = 100000;  // members of one child list

// The lowest address the evaluator's frames may reach on this thread: a
// quarter of its stack is kept free (at least 64 KB) for what runs between
// two nodes (a library function, an error being raised, a class file read
// on first use).  Null when the thread's stack is not known.
const char* stack_floor() {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return nullptr;
    void* low = nullptr;
    size_t size = 0;
    int rc = pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    size_t margin = std::max<size_t>(size / 4, 64 * 1024);
    if (rc != 0 || !low || margin >= size) return nullptr;
    return static_cast<const char*>(low) + margin;
}
// Whether the stack is too short for one more nested node: frames differ
// from build to build (unoptimised and instrumented ones are several times
// larger), so the count of nodes alone cannot keep the stack whole.
bool stack_short() {
    static thread_local const char* floor = stack_floor();
    return floor && static_cast<const char*>(__builtin_frame_address(0)) < floor;
}

std::unordered_set<const void*>& live_instances() {
    static auto& s = *new std::unordered_set<const void*>;
    return s;
}

bool numeric(const Val& v) { return v.kind == KBL_KIND_integer || v.kind == KBL_KIND_number; }
double num(const Val& v, const char* where) {
    if (v.kind == KBL_KIND_integer) return static_cast<double>(v.i);
    if (v.kind == KBL_KIND_number) return v.d;
    fail(KBL_ERR_type, "%s: a number expected, not %s", where, kind_name(v.kind));
}
bool is_instance(const Val& v) { return v.kind == KBL_KIND_instance || v.kind == KBL_KIND_tag; }
Val instance_val(Instance* i) {
    Val v;
    v.kind = KBL_KIND_instance;
    v.inst = i;
    return v;
}
Val list_val(std::vector<Val> items) {
    Val v;
    v.kind = KBL_KIND_list;
    v.list = std::make_shared<std::vector<Val>>(std::move(items));
    return v;
}
// The formula a child rule gives its parameter `name`, null when it gives none.
const Node* param_formula(const iRule_s* child_rule, const std::string& name) {
    const auto& texts = child_rule->syn.param_texts;
    for (size_t k = texts.size(); k-- > 0;)
        if (texts[k].first == name) return child_rule->syn.params[k].get();
    return nullptr;
}
Val checked_num(double d, int dim, const char* what) {
    if (!std::isfinite(d)) fail(KBL_ERR_evaluation, "%s cannot be computed", what);
    return make_num(d, dim);
}
Val int_or_num(long double r, int dim) {
    if (r >= -2147483648.0L && r <= 2147483647.0L) {
        Val v = make_int(static_cast<long long>(r));
        v.dim = dim;
        return v;
    }
    return checked_num(static_cast<double>(r), dim, "an integer out of range");
}

bool equal(const Val& a, const Val& b) {
    if (numeric(a) && numeric(b)) return num(a, "") == num(b, "");
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case KBL_KIND_string: return a.s == b.s;
    case KBL_KIND_point:
    case KBL_KIND_vector: return a.xyz == b.xyz;
    case KBL_KIND_frame: return a.frame && b.frame && *a.frame == *b.frame;
    case KBL_KIND_instance:
    case KBL_KIND_tag: return a.inst == b.inst;
    case KBL_KIND_list:
        if (a.list->size() != b.list->size()) return false;
        for (size_t k = 0; k < a.list->size(); ++k)
            if (!equal((*a.list)[k], (*b.list)[k])) return false;
        return true;
    default: return a.i == b.i;
    }
}

Val coerce(Val v, int kind, const std::string& where) {
    if (kind == 0 || v.kind == kind) return v;
    if (kind == KBL_KIND_number && v.kind == KBL_KIND_integer) return make_num(static_cast<double>(v.i), v.dim);
    if (kind == KBL_KIND_integer && v.kind == KBL_KIND_number) {
        if (!(std::fabs(v.d) < 2147483648.0)) fail(KBL_ERR_evaluation, "%s: %g is no integer", where.c_str(), v.d);
        Val r = make_int(static_cast<long long>(std::trunc(v.d)));
        r.dim = v.dim;
        return r;
    }
    if ((kind == KBL_KIND_instance && v.kind == KBL_KIND_tag) || (kind == KBL_KIND_tag && v.kind == KBL_KIND_instance)) {
        v.kind = kind;
        return v;
    }
    fail(KBL_ERR_type, "%s: a %s value, not %s", where.c_str(), kind_name(kind), kind_name(v.kind));
}

struct Env {
    Instance* self;
    std::vector<std::pair<std::string, Val>> locals;
};

}  // namespace

InstData& data(const Instance* inst) { return *static_cast<InstData*>(inst->engine_); }

class Evaluator {
public:
    explicit Evaluator(InstanceManager& m) : m_(m) {}
    Val eval(const Node& n, Env& env);

private:
    struct NodeDepth {
        InstanceManager& m;
        int& d;
        NodeDepth(InstanceManager& mgr, int& depth) : m(mgr), d(depth) {
            count_work();
            if (++d > kMaxNodeDepth || stack_short()) {
                --d;
                fail(KBL_ERR_depth, "formulas nest too deeply");
            }
        }
        ~NodeDepth() { --d; }
    };
    Val binary(const Node& n, Env& env);
    Val call(const Node& n, Env& env);
    Val builtin(const std::string& name, const std::vector<Val>& a, Env& env, const Node& n, bool* found);
    Val apply(const std::vector<std::string>& params, const Node& body, Instance* self, std::vector<Val> args,
              const std::string& what);
    Val member(const Val& base, const Node& n);
    InstanceManager& m_;
    static int node_depth_;
};
int Evaluator::node_depth_ = 0;

Val eval_in(InstanceManager& m, const Node& n, Instance* self, int index) {
    Request request;
    struct OnStack {
        OnStack() { ++evaluating; }
        ~OnStack() { --evaluating; }
    } on_stack;
    Env env{self, {}};
    if (index > 0) {
        env.locals.reserve(4);
        env.locals.emplace_back("index", make_int(index));
    }
    return Evaluator(m).eval(n, env);
}

Val Evaluator::member(const Val& base, const Node& n) {
    if (n.ival >= 0) {
        if (base.kind != KBL_KIND_list) fail(KBL_ERR_type, "':%lld' of a %s value", n.ival, kind_name(base.kind));
        if (n.ival < 1 || static_cast<size_t>(n.ival) > base.list->size())
            fail(KBL_ERR_evaluation, "member %lld of a list of %zu", n.ival, base.list->size());
        return (*base.list)[n.ival - 1];
    }
    if (!is_instance(base) || !base.inst || !KBL_instance_is_live(base.inst))
        fail(KBL_ERR_type, "':%s' of a %s value", n.text.c_str(), kind_name(base.kind));
    return m_.rule_value(base.inst, n.text);
}

Val Evaluator::eval(const Node& n, Env& env) {
    NodeDepth guard(m_, node_depth_);
    switch (n.kind) {
    case NodeKind::Integer: return make_int(n.ival);
    case NodeKind::Number: return make_num(n.num);
    case NodeKind::String: return make_str(n.text);
    case NodeKind::Boolean: return make_bool(n.ival != 0);
    case NodeKind::Name: {
        Val v;
        v.kind = KBL_KIND_name;
        v.i = DFK_ask_token(n.text.c_str());
        return v;
    }
    case NodeKind::List: {
        std::vector<Val> items;
        for (const auto& k : n.kids) items.push_back(eval(*k, env));
        return list_val(std::move(items));
    }
    case NodeKind::Ident: {
        for (auto it = env.locals.rbegin(); it != env.locals.rend(); ++it)
            if (it->first == n.text) return it->second;
        std::string w = lower(n.text);
        if (w == "self") return instance_val(env.self);
        if (w == "root") return instance_val(m_.root.get());
        if (w == "parent") {
            if (!env.self->Parent()) fail(KBL_ERR_unknown_chain, "%s has no parent", env.self->NameChain());
            return instance_val(env.self->Parent());
        }
        if (w == "children") {
            std::vector<Val> kids;
            const ClassDef* cls = data(env.self).cls;
            std::vector<std::string> names;
            for (const ClassDef* c : cls->lineage)
                for (const auto& r : c->rules)
                    if (r->syn.child && std::find(names.begin(), names.end(), r->syn.name) == names.end())
                        names.push_back(r->syn.name);
            auto dyn = m_.dynamic.find(env.self->NameChain());
            if (dyn != m_.dynamic.end())
                for (const auto& r : dyn->second)
                    if (r.second->syn.child && std::find(names.begin(), names.end(), r.first) == names.end())
                        names.push_back(r.first);
            for (const std::string& nm : names) {
                Val v = m_.rule_value(env.self, nm);
                if (v.kind == KBL_KIND_list)
                    for (const Val& x : *v.list) kids.push_back(x);
                else
                    kids.push_back(v);
            }
            return list_val(std::move(kids));
        }
        return m_.rule_value(env.self, n.text);
    }
    case NodeKind::Member: return member(eval(*n.kids[0], env), n);
    case NodeKind::Index: {
        Val base = eval(*n.kids[0], env);
        Val i = eval(*n.kids[1], env);
        if (base.kind != KBL_KIND_list) fail(KBL_ERR_type, "[] of a %s value", kind_name(base.kind));
        if (i.kind != KBL_KIND_integer) fail(KBL_ERR_type, "a list index must be an integer");
        if (i.i < 1 || static_cast<size_t>(i.i) > base.list->size())
            fail(KBL_ERR_evaluation, "item %lld of a list of %zu", i.i, base.list->size());
        return (*base.list)[i.i - 1];
    }
    case NodeKind::Call: return call(n, env);
    case NodeKind::MethodCall: {
        Val base = eval(*n.kids[0], env);
        if (!is_instance(base) || !base.inst || !KBL_instance_is_live(base.inst))
            fail(KBL_ERR_type, "method %s of a %s value", n.text.c_str(), kind_name(base.kind));
        const iRule_s* r = m_.find_rule(base.inst, n.text);
        if (!r || !(r->syn.qualifiers & Q_method))
            fail(KBL_ERR_unknown_rule, "%s has no method %s", base.inst->NameChain(), n.text.c_str());
        std::vector<Val> args;
        for (size_t k = 1; k < n.kids.size(); ++k) args.push_back(eval(*n.kids[k], env));
        return coerce(apply(r->syn.args, *r->syn.expr, base.inst, std::move(args), n.text), r->syn.kind, n.text);
    }
    case NodeKind::Unary: {
        Val v = eval(*n.kids[0], env);
        if (n.text == "not") {
            if (v.kind != KBL_KIND_boolean) fail(KBL_ERR_type, "not of a %s value", kind_name(v.kind));
            return make_bool(!v.i);
        }
        if (n.text == "+") {
            if (!numeric(v) && v.kind != KBL_KIND_vector) fail(KBL_ERR_type, "+ of a %s value", kind_name(v.kind));
            return v;
        }
        if (v.kind == KBL_KIND_integer) return int_or_num(-static_cast<long double>(v.i), v.dim);
        if (v.kind == KBL_KIND_number) return make_num(-v.d, v.dim);
        if (v.kind == KBL_KIND_vector) {
            for (double& c : v.xyz) c = -c;
            return v;
        }
        fail(KBL_ERR_type, "- of a %s value", kind_name(v.kind));
    }
    case NodeKind::Binary: return binary(n, env);
    case NodeKind::If: {
        Val c = eval(*n.kids[0], env);
        if (c.kind != KBL_KIND_boolean) fail(KBL_ERR_type, "if needs a boolean, not %s", kind_name(c.kind));
        return eval(*n.kids[c.i ? 1 : 2], env);
    }
    case NodeKind::Let: {
        size_t mark = env.locals.size();
        for (size_t k = 0; k < n.names.size(); ++k) {
            Val v = eval(*n.kids[k], env);
            env.locals.emplace_back(n.names[k], v);
        }
        Val r = eval(*n.kids.back(), env);
        env.locals.resize(mark);
        return r;
    }
    }
    fail(KBL_ERR_evaluation, "unknown formula node");
}

Val Evaluator::binary(const Node& n, Env& env) {
    const std::string& op = n.text;
    Val a = eval(*n.kids[0], env);
    if (op == "and" || op == "or") {
        if (a.kind != KBL_KIND_boolean) fail(KBL_ERR_type, "%s needs booleans", op.c_str());
        if ((op == "and") != (a.i != 0)) return a;
        Val b = eval(*n.kids[1], env);
        if (b.kind != KBL_KIND_boolean) fail(KBL_ERR_type, "%s needs booleans", op.c_str());
        return b;
    }
    Val b = eval(*n.kids[1], env);
    if (op == "==") return make_bool(equal(a, b));
    if (op == "!=") return make_bool(!equal(a, b));
    if (op == "<" || op == "<=" || op == ">" || op == ">=") {
        int c;
        if (numeric(a) && numeric(b)) {
            double x = num(a, ""), y = num(b, "");
            c = x < y ? -1 : x > y ? 1 : 0;
        } else if (a.kind == KBL_KIND_string && b.kind == KBL_KIND_string) {
            c = a.s.compare(b.s);
        } else {
            fail(KBL_ERR_type, "%s of %s and %s", op.c_str(), kind_name(a.kind), kind_name(b.kind));
        }
        return make_bool(op == "<" ? c < 0 : op == "<=" ? c <= 0 : op == ">" ? c > 0 : c >= 0);
    }
    int dim = a.dim ? a.dim : b.dim;
    if (numeric(a) && numeric(b)) {
        bool ints = a.kind == KBL_KIND_integer && b.kind == KBL_KIND_integer;
        if (op == "^") return checked_num(std::pow(num(a, ""), num(b, "")), a.dim, "the power");
        if (ints) {
            long double x = a.i, y = b.i;
            if (op == "+") return int_or_num(x + y, dim);
            if (op == "-") return int_or_num(x - y, dim);
            if (op == "*") return int_or_num(x * y, a.dim && b.dim ? 0 : dim);
            if (b.i == 0) fail(KBL_ERR_evaluation, "division by zero");
            if (op == "/") return int_or_num(static_cast<long double>(a.i / b.i), b.dim ? 0 : a.dim);
            if (op == "%") return int_or_num(static_cast<long double>(a.i % b.i), a.dim);
        }
        double x = num(a, ""), y = num(b, "");
        if (op == "+") return checked_num(x + y, dim, "the sum");
        if (op == "-") return checked_num(x - y, dim, "the difference");
        if (op == "*") return checked_num(x * y, a.dim && b.dim ? 0 : dim, "the product");
        if (y == 0) fail(KBL_ERR_evaluation, "division by zero");
        if (op == "/") return checked_num(x / y, b.dim ? 0 : a.dim, "the quotient");
        if (op == "%") return checked_num(std::fmod(x, y), a.dim, "the remainder");
    }
    if (op == "+" && a.kind == KBL_KIND_string && b.kind == KBL_KIND_string) return make_str(a.s + b.s);
    if (op == "+" && a.kind == KBL_KIND_list && b.kind == KBL_KIND_list) {
        std::vector<Val> items(*a.list);
        items.insert(items.end(), b.list->begin(), b.list->end());
        return list_val(std::move(items));
    }
    bool ap = a.kind == KBL_KIND_point, av = a.kind == KBL_KIND_vector;
    bool bp = b.kind == KBL_KIND_point, bv = b.kind == KBL_KIND_vector;
    if ((ap || av) && (bp || bv) && (op == "+" || op == "-") && !(ap && bp && op == "+") && !(av && bp)) {
        Val r = a;
        for (int k = 0; k < 3; ++k) r.xyz[k] = op == "+" ? a.xyz[k] + b.xyz[k] : a.xyz[k] - b.xyz[k];
        r.kind = ap && bp ? KBL_KIND_vector : a.kind;
        return r;
    }
    if ((op == "*" && ((av && numeric(b)) || (numeric(a) && bv))) || (op == "/" && av && numeric(b))) {
        Val r = av ? a : b;
        double s = av ? num(b, "") : num(a, "");
        if (op == "/") {
            if (s == 0) fail(KBL_ERR_evaluation, "division by zero");
            s = 1 / s;
        }
        for (double& c : r.xyz) c *= s;
        return r;
    }
    fail(KBL_ERR_type, "%s of %s and %s", op.c_str(), kind_name(a.kind), kind_name(b.kind));
}

Val Evaluator::apply(const std::vector<std::string>& params, const Node& body, Instance* self, std::vector<Val> args,
                     const std::string& what) {
    if (args.size() != params.size())
        fail(KBL_ERR_evaluation, "%s takes %zu arguments, not %zu", what.c_str(), params.size(), args.size());
    if (++m_.depth > kMaxRuleDepth) {
        --m_.depth;
        fail(KBL_ERR_depth, "calls nest too deeply in %s", what.c_str());
    }
    struct Back {
        int& d;
        ~Back() { --d; }
    } back{m_.depth};
    Env env{self, {}};
    for (size_t k = 0; k < params.size(); ++k) env.locals.emplace_back(params[k], std::move(args[k]));
    return eval(body, env);
}

Val Evaluator::call(const Node& n, Env& env) {
    const std::string& name = n.text;
    std::vector<Val> args;
    for (const auto& k : n.kids) args.push_back(eval(*k, env));
    bool found = false;
    Val r = builtin(name, args, env, n, &found);
    if (found) return r;
    if (const FunctionSyntax* f = find_function(name)) {
        if (f->external) return coerce(call_library_function(*f, env.self, args), f->kind, name);
        return coerce(apply(f->args, *f->expr, env.self, std::move(args), name), f->kind, name);
    }
    const iRule_s* rule = m_.find_rule(env.self, name);
    if (rule && (rule->syn.qualifiers & Q_method))
        return coerce(apply(rule->syn.args, *rule->syn.expr, env.self, std::move(args), name), rule->syn.kind, name);
    fail(KBL_ERR_unknown_rule, "%d:%d: no function %s", n.pos.line, n.pos.col, name.c_str());
}

Val Evaluator::builtin(const std::string& name, const std::vector<Val>& a, Env& env, const Node& n, bool* found) {
    *found = true;
    auto want = [&](size_t count) {
        if (a.size() != count)
            fail(KBL_ERR_evaluation, "%d:%d: %s takes %zu arguments", n.pos.line, n.pos.col, name.c_str(), count);
    };
    auto x = [&](size_t k) { return num(a[k], name.c_str()); };
    const double deg = M_PI / 180.0;
    struct F1 {
        const char* n;
        double (*f)(double);
        bool angle_in;
        bool angle_out;
    };
    static const F1 f1[] = {
        {"abs", [](double v) { return std::fabs(v); }, false, false},
        {"sqrt", [](double v) { return std::sqrt(v); }, false, false},
        {"sin", [](double v) { return std::sin(v); }, true, false},
        {"cos", [](double v) { return std::cos(v); }, true, false},
        {"tan", [](double v) { return std::tan(v); }, true, false},
        {"asin", [](double v) { return std::asin(v); }, false, true},
        {"acos", [](double v) { return std::acos(v); }, false, true},
        {"atan", [](double v) { return std::atan(v); }, false, true},
        {"floor", [](double v) { return std::floor(v); }, false, false},
        {"ceil", [](double v) { return std::ceil(v); }, false, false},
        {"round", [](double v) { return std::round(v); }, false, false},
        {"exp", [](double v) { return std::exp(v); }, false, false},
        {"ln", [](double v) { return std::log(v); }, false, false},
        {"log10", [](double v) { return std::log10(v); }, false, false},
    };
    for (const F1& f : f1)
        if (name == f.n) {
            want(1);
            if (name == "abs" && a[0].kind == KBL_KIND_integer) return int_or_num(std::fabs(x(0)), a[0].dim);
            double v = f.f(f.angle_in ? x(0) * deg : x(0));
            return checked_num(f.angle_out ? v / deg : v, f.angle_in || f.angle_out ? 0 : a[0].dim, name.c_str());
        }
    if (name == "pi") return want(0), make_num(M_PI);
    if (name == "atan2") return want(2), checked_num(std::atan2(x(0), x(1)) / deg, 0, "atan2");
    if (name == "hypot") return want(2), checked_num(std::hypot(x(0), x(1)), a[0].dim, "hypot");
    if (name == "min" || name == "max") {
        std::vector<Val> items = a;
        if (a.size() == 1 && a[0].kind == KBL_KIND_list) items = *a[0].list;
        if (items.empty()) fail(KBL_ERR_evaluation, "%s of nothing", name.c_str());
        Val best = items[0];
        for (const Val& v : items) {
            double d = num(v, name.c_str());
            if (name == "min" ? d < num(best, "") : d > num(best, "")) best = v;
        }
        return best;
    }
    if (name == "integer") return want(1), coerce(numeric(a[0]) ? a[0] : make_num(x(0)), KBL_KIND_integer, name);
    if (name == "number") return want(1), make_num(x(0), a[0].dim);
    if (name == "string") {
        want(1);
        if (a[0].kind == KBL_KIND_string) return a[0];
        if (a[0].kind == KBL_KIND_name) return make_str(DFK_ask_string(static_cast<int>(a[0].i)));
        return make_str(val_text(a[0]));
    }
    if (name == "name") {
        want(1);
        if (a[0].kind != KBL_KIND_string) fail(KBL_ERR_type, "name needs a string");
        Val v;
        v.kind = KBL_KIND_name;
        v.i = DFK_ask_token(a[0].s.c_str());
        return v;
    }
    if (name == "error" || name == "user") {
        want(1);
        if (a[0].kind != KBL_KIND_integer) fail(KBL_ERR_type, "%s needs an integer", name.c_str());
        Val v;
        v.kind = name == "error" ? KBL_KIND_error : KBL_KIND_user;
        v.i = name == "user" ? static_cast<uint32_t>(a[0].i) : a[0].i;
        return v;
    }
    if (name == "point" || name == "vector") {
        want(3);
        Val v;
        v.kind = name == "point" ? KBL_KIND_point : KBL_KIND_vector;
        for (int k = 0; k < 3; ++k) v.xyz[k] = x(k);
        return v;
    }
    if (name == "frame") {
        if (!a.empty()) want(16);
        auto m = std::make_shared<std::vector<double>>(16, 0.0);
        for (int k = 0; k < 16; ++k) (*m)[k] = a.empty() ? (k % 5 == 0 ? 1.0 : 0.0) : x(k);
        Val v;
        v.kind = KBL_KIND_frame;
        v.frame = m;
        return v;
    }
    auto xyz = [&](size_t k) {
        if (a[k].kind != KBL_KIND_point && a[k].kind != KBL_KIND_vector)
            fail(KBL_ERR_type, "%s needs a point or vector", name.c_str());
        return a[k].xyz;
    };
    if (name == "x" || name == "y" || name == "z") return want(1), make_num(xyz(0)[name[0] - 'x']);
    if (name == "dot") {
        want(2);
        auto p = xyz(0), q = xyz(1);
        return make_num(p[0] * q[0] + p[1] * q[1] + p[2] * q[2]);
    }
    if (name == "cross") {
        want(2);
        auto p = xyz(0), q = xyz(1);
        Val v;
        v.kind = KBL_KIND_vector;
        v.xyz = {p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0]};
        return v;
    }
    if (name == "magnitude") {
        want(1);
        auto p = xyz(0);
        return make_num(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]));
    }
    if (name == "unit") {
        want(1);
        auto p = xyz(0);
        double l = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (l == 0) fail(KBL_ERR_evaluation, "unit of a zero vector");
        Val v;
        v.kind = KBL_KIND_vector;
        v.xyz = {p[0] / l, p[1] / l, p[2] / l};
        return v;
    }
    if (name == "distance") {
        want(2);
        auto p = xyz(0), q = xyz(1);
        return make_num(std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                                  (p[2] - q[2]) * (p[2] - q[2])));
    }
    auto lst = [&](size_t k) -> const std::vector<Val>& {
        if (a[k].kind != KBL_KIND_list) fail(KBL_ERR_type, "%s needs a list", name.c_str());
        return *a[k].list;
    };
    if (name == "length") {
        want(1);
        if (a[0].kind == KBL_KIND_string) return make_int(static_cast<long long>(a[0].s.size()));
        return make_int(static_cast<long long>(lst(0).size()));
    }
    if (name == "nth") {
        want(2);
        const auto& l = lst(0);
        if (a[1].kind != KBL_KIND_integer) fail(KBL_ERR_type, "nth needs an integer index");
        if (a[1].i < 1 || static_cast<size_t>(a[1].i) > l.size())
            fail(KBL_ERR_evaluation, "item %lld of a list of %zu", a[1].i, l.size());
        return l[a[1].i - 1];
    }
    if (name == "first" || name == "last") {
        want(1);
        const auto& l = lst(0);
        if (l.empty()) fail(KBL_ERR_evaluation, "%s of an empty list", name.c_str());
        return name == "first" ? l.front() : l.back();
    }
    if (name == "rest") {
        want(1);
        const auto& l = lst(0);
        if (l.empty()) fail(KBL_ERR_evaluation, "rest of an empty list");
        return list_val(std::vector<Val>(l.begin() + 1, l.end()));
    }
    if (name == "append") {
        want(2);
        std::vector<Val> items(lst(0));
        items.push_back(a[1]);
        return list_val(std::move(items));
    }
    if (name == "reverse") {
        want(1);
        std::vector<Val> items(lst(0).rbegin(), lst(0).rend());
        return list_val(std::move(items));
    }
    if (name == "sum") {
        want(1);
        Val s = make_int(0);
        bool any_num = false;
        long double total = 0;
        int dim = 0;
        for (const Val& v : lst(0)) {
            total += num(v, "sum");
            any_num |= v.kind == KBL_KIND_number;
            if (!dim) dim = v.dim;
        }
        return any_num ? checked_num(static_cast<double>(total), dim, "the sum") : int_or_num(total, dim);
    }
    if (name == "collect" || name == "sum_of") {
        want(2);
        if (a[1].kind != KBL_KIND_name) fail(KBL_ERR_type, "%s needs a rule name (#name)", name.c_str());
        std::string rule = DFK_ask_string(static_cast<int>(a[1].i));
        const auto& members = lst(0);
        std::vector<Val> items;
        if (name == "collect") items.reserve(members.size());
        long double total = 0;
        bool any_num = false;
        int dim = 0;
        for (const Val& v : members) {
            if (!is_instance(v) || !v.inst || !KBL_instance_is_live(v.inst))
                fail(KBL_ERR_type, "%s needs a list of instances", name.c_str());
            Val x = m_.rule_value(v.inst, rule);
            if (name == "collect") {
                items.push_back(std::move(x));
                continue;
            }
            total += num(x, "sum_of");
            any_num |= x.kind == KBL_KIND_number;
            if (!dim) dim = x.dim;
        }
        if (name == "collect") return list_val(std::move(items));
        return any_num ? checked_num(static_cast<double>(total), dim, "the sum") : int_or_num(total, dim);
    }
    if (name == "upper" || name == "lower") {
        want(1);
        if (a[0].kind != KBL_KIND_string) fail(KBL_ERR_type, "%s needs a string", name.c_str());
        std::string s = a[0].s;
        for (char& c : s)
            c = static_cast<char>(name == "upper" ? std::toupper(static_cast<unsigned char>(c))
                                                  : std::tolower(static_cast<unsigned char>(c)));
        return make_str(s);
    }
    if (name == "substring") {
        want(3);
        if (a[0].kind != KBL_KIND_string || a[1].kind != KBL_KIND_integer || a[2].kind != KBL_KIND_integer)
            fail(KBL_ERR_type, "substring needs a string and two integers");
        long long from = a[1].i, count = a[2].i, len = static_cast<long long>(a[0].s.size());
        if (from < 1 || count < 0 || from - 1 + count > len) fail(KBL_ERR_evaluation, "substring out of range");
        return make_str(a[0].s.substr(from - 1, count));
    }
    if (name == "measure") {
        want(2);
        if (a[1].kind != KBL_KIND_string) fail(KBL_ERR_type, "measure needs a measure name");
        int code = measure_code(a[1].s);
        if (!code) fail(KBL_ERR_unknown_measure, "unknown measure '%s'", a[1].s.c_str());
        Val v = a[0];
        if (!numeric(v)) fail(KBL_ERR_type, "measure of a %s value", kind_name(v.kind));
        v.dim = code;
        return v;
    }
    if (name == "convert") {
        want(3);
        if (a[1].kind != KBL_KIND_string || a[2].kind != KBL_KIND_string)
            fail(KBL_ERR_type, "convert needs two unit names");
        if (!EXP_units_compatible(a[1].s, a[2].s))
            fail(KBL_ERR_unknown_measure, "%s and %s are no units of one measure", a[1].s.c_str(), a[2].s.c_str());
        return make_num(EXP_convert_value(x(0), a[1].s, a[2].s), measure_code(EXP_find_unit(a[2].s)->measure));
    }
    if (name == "instance" || name == "object") {
        want(1);
        if (a[0].kind != KBL_KIND_string) fail(KBL_ERR_type, "%s needs a name chain", name.c_str());
        Instance* i = m_.resolve_chain(a[0].s, false);
        if (!i) fail(KBL_ERR_unknown_chain, "no instance %s", a[0].s.c_str());
        Val v = instance_val(i);
        if (name == "object") v.kind = KBL_KIND_tag;
        return v;
    }
    Val out;
    if (object_builtin(env.self, name, a, &out)) {
        if (!m_.computing.empty()) m_.computing.back()->external = true;
        return out;
    }
    *found = false;
    return Val();
}

}  // namespace KBL

// --- Instances ------------------------------------------------------------------------------

TRX::OM::ClassId TRX::IM::InstanceClassId() { return Instance::ThisClassId(); }
TRX::OM::ClassId TRX::IM::Instance::ThisClassId() {
    static const OM::ClassId id = OM::RegisterUntaggedClass("KBL_instance", OM::Object::ThisClassId());
    return id;
}
std::unique_ptr<TRX::OM::Object> TRX::IM::Instance::Clone() const { return nullptr; }
TRX::IM::Instance::Instance(InstanceManager* manager, Instance* parent, std::string name, std::string class_name)
    : name_(std::move(name)), class_name_(std::move(class_name)), parent_(parent), manager_(manager) {
    chain_ = parent ? std::string(parent->NameChain()) + name_ + ":" : name_ + ":";
    engine_ = new KBL::InstData();
    KBL::live_instances().insert(this);
}
TRX::IM::Instance::~Instance() {
    KBL::live_instances().erase(this);
    delete static_cast<KBL::InstData*>(engine_);
}
DFK_token_t TRX::IM::Instance::AskNameToken() const {
    const KBL::InstData& d = KBL::data(this);
    return d.cls && !d.cls->file.empty() ? DFK_ask_token(d.cls->file.c_str()) : 0;
}
bool KBL_instance_is_live(const void* instance) { return instance && KBL::live_instances().count(instance); }

TRX::IM::InstanceManager::InstanceManager(tag_t p) : part(p) {}
TRX::IM::InstanceManager::~InstanceManager() = default;

void TRX::IM::InstanceManager::clear_caches() {
    std::vector<Instance*> stack;
    if (root) stack.push_back(root.get());
    for (auto& d : detached) stack.push_back(d.get());
    while (!stack.empty()) {
        Instance* i = stack.back();
        stack.pop_back();
        KBL::InstData& d = KBL::data(i);
        d.slots.clear();
        for (auto& o : d.owned) stack.push_back(o.get());
    }
}

void TRX::IM::InstanceManager::rebuild(const std::vector<KBL::DynRule>& rules) {
    root.reset();
    detached.clear();
    dynamic.clear();
    order.clear();
    computing.clear();
    depth = 0;
    const KBL::ClassDef& cls = KBL::find_class("Root");
    root.reset(new Instance(this, nullptr, "Root", "Root"));
    KBL::data(root.get()).cls = &cls;
    seen_library = KBL::library_generation();
    for (const KBL::DynRule& r : rules) {
        try {
            add_dynamic(r);
        } catch (const TRX::Error::Exception& e) {
            // A stored rule that no longer reads (a class file changed) is noted and left out.
            ERROR_note("kbl", __LINE__, "dynamic rule %s%s left out: %s\n", r.chain.c_str(), r.name.c_str(), e.what());
        }
    }
}

void TRX::IM::InstanceManager::add_dynamic(const KBL::DynRule& d) {
    auto rule = KBL::make_dynamic_rule(d);
    auto& byname = dynamic[d.chain];
    auto old = byname.find(d.name);
    bool structural = rule->syn.child || (old != byname.end() && old->second->syn.child);
    if (old == byname.end()) order.emplace_back(d.chain, d.name);
    // What the old rule made goes before the rule does: the next use makes
    // the child (or the list's members) from the rule that now stands.
    if (structural) drop_children(d.chain, d.name);
    byname[d.name] = rule;
    if (structural) {
        clear_caches();
        return;
    }
    // An override: what read the rule's old value is computed again.
    Instance* inst = resolve_chain(d.chain, true);
    if (!inst) return;
    auto& slots = KBL::data(inst).slots;
    auto it = slots.find(d.name);
    if (it == slots.end()) return;
    std::vector<KBL::Slot*> stack{&it->second};
    while (!stack.empty()) {
        KBL::Slot* s = stack.back();
        stack.pop_back();
        if (!s->valid && s->dependents.empty()) continue;
        s->valid = false;
        for (KBL::Slot* dep : s->dependents) stack.push_back(dep);
        s->dependents.clear();
    }
}

void TRX::IM::InstanceManager::drop_children(const std::string& chain, const std::string& name) {
    // The instance of the chain, if it was made (nothing is made to find it).
    Instance* parent = nullptr;
    std::vector<Instance*> stack;
    if (root) stack.push_back(root.get());
    while (!stack.empty() && !parent) {
        Instance* i = stack.back();
        stack.pop_back();
        if (chain == i->NameChain()) parent = i;
        for (auto& o : KBL::data(i).owned) stack.push_back(o.get());
    }
    if (!parent) return;
    KBL::InstData& d = KBL::data(parent);
    std::unordered_set<const Instance*> made;
    auto child = d.children.find(name);
    if (child != d.children.end()) made.insert(child->second);
    auto members = d.members.find(name);
    if (members != d.members.end()) made.insert(members->second.begin(), members->second.end());
    d.children.erase(name);
    d.members.erase(name);
    d.owned.erase(std::remove_if(d.owned.begin(), d.owned.end(),
                                 [&](const std::unique_ptr<Instance>& o) { return made.count(o.get()) != 0; }),
                  d.owned.end());
}

const iRule_s* TRX::IM::InstanceManager::dynamic_rule(const std::string& chain, const std::string& name) const {
    auto it = dynamic.find(chain);
    if (it == dynamic.end()) return nullptr;
    auto r = it->second.find(name);
    return r == it->second.end() ? nullptr : r->second.get();
}

const iRule_s* TRX::IM::InstanceManager::find_rule(const Instance* inst, const std::string& name) const {
    if (!dynamic.empty())
        if (const iRule_s* r = dynamic_rule(inst->chain_, name)) return r;
    const KBL::InstData& d = KBL::data(inst);
    if (const iRule_s* r = d.cls ? d.cls->find(name) : nullptr) return r;
    if (d.made_by && KBL::param_formula(d.made_by, name)) return d.made_by;
    return nullptr;
}

bool TRX::IM::InstanceManager::is_exp_slot(const std::string& name) const {
    return EXP::is_valid_name(name) && EXP::find(part, name) != 0;
}

Instance* TRX::IM::InstanceManager::child(Instance* inst, const std::string& name) {
    KBL::InstData& d = KBL::data(inst);
    auto it = d.children.find(name);
    if (it != d.children.end()) return it->second;
    const iRule_s* r = find_rule(inst, name);
    if (!r || !r->syn.child || r->syn.child_list) return nullptr;
    const KBL::ClassDef& cls = KBL::find_class(r->syn.child_class);
    auto c = std::unique_ptr<Instance>(new Instance(this, inst, name, cls.name));
    KBL::data(c.get()).cls = &cls;
    KBL::data(c.get()).made_by = r;
    c->object_ = r->object;
    Instance* raw = c.get();
    d.owned.push_back(std::move(c));
    d.children[name] = raw;
    return raw;
}

std::vector<Instance*> TRX::IM::InstanceManager::list_members(Instance* inst, const std::string& name) {
    const iRule_s* r = find_rule(inst, name);
    if (!r || !r->syn.child_list) return {};
    KBL::Val count = KBL::eval_in(*this, *r->syn.count, inst, 0);
    if (count.kind != KBL_KIND_integer) KBL::fail(KBL_ERR_type, "the count of %s must be an integer", name.c_str());
    if (count.i < 0 || count.i > KBL::kMaxMembers)
        KBL::fail(KBL_ERR_evaluation, "%s: %lld members", name.c_str(), count.i);
    const KBL::ClassDef& cls = KBL::find_class(r->syn.child_class);
    KBL::InstData& d = KBL::data(inst);
    auto& members = d.members[name];
    // Members beyond the count stay alive (handles to them stay valid) but are not listed.
    while (members.size() < static_cast<size_t>(count.i)) {
        int k = static_cast<int>(members.size()) + 1;
        auto c = std::unique_ptr<Instance>(new Instance(this, inst, name + ":" + std::to_string(k), cls.name));
        KBL::data(c.get()).cls = &cls;
        KBL::data(c.get()).made_by = r;
        KBL::data(c.get()).index = k;
        members.push_back(c.get());
        d.owned.push_back(std::move(c));
    }
    return std::vector<Instance*>(members.begin(), members.begin() + count.i);
}

Instance* TRX::IM::InstanceManager::resolve_chain(const std::string& text, bool tolerant) {
    std::string chain = text;
    if (chain.empty()) return nullptr;
    if (chain.back() != ':') {
        if (!tolerant) return nullptr;
        chain += ':';
    }
    std::vector<std::string> parts;
    size_t b = 0;
    for (size_t k = 0; k < chain.size(); ++k)
        if (chain[k] == ':') {
            parts.push_back(chain.substr(b, k - b));
            b = k + 1;
        }
    if (parts.empty() || KBL::lower(parts[0]) != "root") return nullptr;
    Instance* cur = root.get();
    for (size_t k = 1; k < parts.size() && cur; ++k) {
        const iRule_s* r = find_rule(cur, parts[k]);
        if (!r || !r->syn.child) return nullptr;
        if (!r->syn.child_list) {
            cur = child(cur, parts[k]);
            continue;
        }
        if (k + 1 >= parts.size()) return nullptr;
        char* end = nullptr;
        long idx = std::strtol(parts[k + 1].c_str(), &end, 10);
        if (parts[k + 1].empty() || *end) return nullptr;
        auto members = list_members(cur, parts[k]);
        if (idx < 1 || static_cast<size_t>(idx) > members.size()) return nullptr;
        cur = members[idx - 1];
        ++k;
    }
    return cur;
}

Instance* TRX::IM::InstanceManager::detached_instance(tag_t object) {
    for (auto& d : detached)
        if (d->object_ == object) return d.get();
    std::string cls_name = KBL::host_class_of(object);
    if (cls_name.empty()) return nullptr;
    const KBL::ClassDef& cls = KBL::find_class(cls_name);
    auto i = std::unique_ptr<Instance>(new Instance(this, nullptr, "object_" + std::to_string(object), cls.name));
    KBL::data(i.get()).cls = &cls;
    i->object_ = object;
    detached.push_back(std::move(i));
    return detached.back().get();
}

KBL::Val TRX::IM::InstanceManager::rule_value(Instance* inst, const std::string& name) {
    KBL::Request request;
    KBL::Slot* reader = computing.empty() ? nullptr : computing.back();
    uint64_t serial = OM_ask_part_change_count(part);
    const iRule_s* rule = find_rule(inst, name);
    if (!rule) {
        if (inst == root.get() && is_exp_slot(name)) {
            // Root mirrors the part's expressions.
            if (reader) reader->external = true;
            tag_t e = EXP::find(part, name);
            const TRX::EXP_expression& x = EXP::checked(e);
            const EXP_unit_s* u = x.unit.empty() ? nullptr : EXP_find_unit(x.unit);
            ++KBL::evaluations;
            return KBL::make_num(x.value, u ? KBL::measure_code(u->measure) : 0);
        }
        KBL::fail(KBL_ERR_unknown_rule, "%s has no rule %s", inst->NameChain(), name.c_str());
    }
    if (rule->syn.qualifiers & KBL::Q_method)
        KBL::fail(KBL_ERR_type, "%s%s is a method: call it with its arguments", inst->NameChain(), name.c_str());
    KBL::Slot& s = KBL::data(inst).slots[name];
    auto note_reader = [&]() {
        if (!reader) return;
        if (std::find(s.dependents.begin(), s.dependents.end(), reader) == s.dependents.end())
            s.dependents.push_back(reader);
        if (s.external) reader->external = true;
    };
    bool cacheable = !(rule->syn.qualifiers & KBL::Q_uncached);
    if (s.valid && cacheable && (!s.external || s.serial == serial)) {
        note_reader();
        return s.value;
    }
    if (s.computing) KBL::fail(KBL_ERR_cycle, "rule %s of %s depends on itself", name.c_str(), inst->NameChain());
    if (++depth > KBL::kMaxRuleDepth) {
        --depth;
        KBL::fail(KBL_ERR_depth, "rules nest too deeply at %s%s", inst->NameChain(), name.c_str());
    }
    s.computing = true;
    s.external = false;
    s.valid = false;
    computing.push_back(&s);
    struct Unwind {
        InstanceManager& m;
        KBL::Slot& s;
        ~Unwind() {
            s.computing = false;
            m.computing.pop_back();
            --m.depth;
        }
    };
    KBL::Val v;
    {
        Unwind unwind{*this, s};
        ++KBL::evaluations;
        const KBL::InstData& d = KBL::data(inst);
        // A rule the instance has only through the binding of the child rule
        // that made it.  A class whose child rules make members of its own
        // class (or of one extending it) hands each member that very child
        // rule as a rule of its own: that is the rule's own meaning, not a
        // binding.
        const bool bound_only = rule == d.made_by && !(d.cls && d.cls->find(name) == rule);
        if (bound_only) {
            // A parameter the parent's child rule gives: computed in the parent, with `index`.
            const KBL::Node* given = KBL::param_formula(rule, name);
            if (!given)
                KBL::fail(KBL_ERR_unknown_rule, "%d:%d: %s has no rule %s", rule->syn.pos.line, rule->syn.pos.col,
                          inst->NameChain(), name.c_str());
            v = KBL::eval_in(*this, *given, inst->Parent(), d.index);
        } else if (rule->syn.child_list) {
            std::vector<KBL::Val> items;
            for (Instance* c : list_members(inst, name)) items.push_back(KBL::instance_val(c));
            v = KBL::list_val(std::move(items));
        } else if (rule->syn.child) {
            v = KBL::instance_val(child(inst, name));
        } else {
            // A class rule may be given by the parent's child rule (a parameter).
            const KBL::Node* expr = rule->syn.expr.get();
            Instance* ctx = inst;
            int index = 0;
            if (const KBL::Node* given = !rule->dynamic && d.made_by ? KBL::param_formula(d.made_by, name) : nullptr) {
                expr = given;
                ctx = inst->Parent();
                index = d.index;
            }
            v = KBL::eval_in(*this, *expr, ctx, index);
            v = KBL::coerce(v, rule->syn.kind, std::string(inst->NameChain()) + name);
        }
        if (rule->dimension && (v.kind == KBL_KIND_number || v.kind == KBL_KIND_integer)) v.dim = rule->dimension;
    }
    s.value = v;
    s.valid = cacheable;
    s.serial = serial;
    note_reader();
    return v;
}

long HOST_TEST_kbl_evaluation_count() { return KBL::evaluations; }
