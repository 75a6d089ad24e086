// The expression service: the objects, their names, the dependency graph
// and evaluation.  Files are exp_file.cpp; the formula language parser.cpp.
#include "host/exp/exp.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "host/error/error.h"
#include "host/exp/exp_internal.h"
#include "host/exp/parser.h"
#include "host/exp/units.h"
#include "host/fs/path_text.h"
#include "host/om/tag_events.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/text/ustring.h"

using TRX::EXP_expression;

namespace EXP {
long system_number(const std::string& name) {
    if (name.size() < 2 || name[0] != 'p' || name.size() > 10) return -1;
    for (size_t i = 1; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    return std::stol(name.substr(1));
}
}  // namespace EXP

namespace {
using EXP::system_number;

// --- Process-wide state: name indexes, change serials, change routines --------

// A part's expressions by name.  Kept while the part's expression serial
// (g_serials) stands: it moves with every creation, rename, deletion and
// value change made here and with every expression the object store
// creates, deletes or gives back (undo), so the index is not rebuilt for
// changes of other objects; a creation made here adds itself to a current
// index instead of moving it out of date, so that making n expressions
// costs no walk per creation.
struct Index {
    uint64_t serial = ~uint64_t(0);
    std::unordered_map<std::string, tag_t> by_name;
    std::vector<tag_t> all;
    long max_system = -1;  // the highest N of the names p<N>
};
std::unordered_map<tag_t, Index> g_indexes;
std::unordered_map<tag_t, uint64_t> g_serials;
uint64_t g_serial_counter = 0;
std::unordered_set<tag_t> g_known;  // tags seen as expressions (undo deletions)
std::map<std::string, EXP::ChangeFn>& change_fns() {
    static auto& fns = *new std::map<std::string, EXP::ChangeFn>;
    return fns;
}
std::map<std::string, EXP::GraphCheckFn>& graph_checks() {
    static auto& fns = *new std::map<std::string, EXP::GraphCheckFn>;
    return fns;
}
int exp_measure_scopes = 0;  // MeasureScope objects standing

void reset_state() {
    g_indexes.clear();
    g_serials.clear();
    g_serial_counter = 0;
    g_known.clear();
}
const HOST_reset_registration reset_registration{{"expressions", HOST_RESET_service, nullptr, reset_state}};

uint64_t serial_of(tag_t part) {
    auto it = g_serials.find(part);
    return it == g_serials.end() ? 0 : it->second;
}
void bump(tag_t part) { g_serials[part] = ++g_serial_counter; }

void notify(tag_t part, tag_t exp) {
    for (const auto& entry : change_fns()) entry.second(part, exp);
}
void tell(tag_t part, tag_t exp) {
    bump(part);
    notify(part, exp);
}

void observe(TAG_event_t event, tag_t tag, tag_t part) {
    if ((event == TAG_event_restored || event == TAG_event_created) && EXP::of_tag(tag)) {
        g_known.insert(tag);
        bump(part);
    } else if (event == TAG_event_deleted && g_known.count(tag)) {
        bump(part);
    }
}
const bool observer_added = [] {
    TAG__add_observer(observe, {TAG_event_bit(TAG_event_created) | TAG_event_bit(TAG_event_restored) |
                                    TAG_event_bit(TAG_event_deleted),
                                {}});
    return true;
}();

void index_add(Index& idx, tag_t t, const EXP_expression& e) {
    idx.all.push_back(t);
    idx.by_name.emplace(e.name, t);
    idx.max_system = std::max(idx.max_system, system_number(e.name));
    g_known.insert(t);
}

Index& index_of(tag_t part) {
    Index& idx = g_indexes[part];
    const uint64_t serial = serial_of(part);
    if (idx.serial == serial) return idx;
    idx = Index();
    idx.serial = serial;
    // The store keeps a part's objects by class: the walk is of its expressions only.
    for (tag_t t : OM_ask_part_objects_of_class(part, EXP_expression::ThisClassId()))
        if (EXP_expression* e = EXP::of_tag(t)) index_add(idx, t, *e);
    return idx;
}

// The blanks a formula's text is trimmed of (the C locale's spaces).
constexpr const char* exp_blanks = " \t\n\v\f\r";

void check_part(tag_t part) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(part);
    if (!part || !o || o->OwningPart() != part)
        ERROR_raise("exp", __LINE__, EXP_ERR_no_part, "no part to hold the expression");
}

void check_unit(const std::string& unit) {
    if (!unit.empty() && !EXP_find_unit(unit))
        ERROR_raise("exp", __LINE__, EXP_ERR_unit, "Unknown unit '%s'", unit.c_str());
}

void check_new_name(tag_t part, const std::string& name) {
    if (!EXP::is_valid_name(name))
        ERROR_raise("exp", __LINE__, EXP_ERR_bad_name, "'%s' is not a valid expression name", name.c_str());
    if (EXP::find(part, name))
        ERROR_raise("exp", __LINE__, EXP_ERR_name_exists, "An expression named '%s' exists", name.c_str());
}

void check_formula_length(const std::string& formula) {
    if (formula.size() > EXP::kFormulaMax)
        ERROR_raise("exp", __LINE__, EXP_ERR_syntax, "Syntax error at position %zu: the formula is too long",
                    EXP::kFormulaMax + 1);
}

}  // namespace

// --- The graph -----------------------------------------------------------------

namespace EXP {

std::shared_ptr<const Formula> formula_of(EXP_expression& e) {
    if (!e.parsed) e.parsed = parse(e.formula);
    return e.parsed;
}

Graph::Graph(tag_t part) : part_(part) {}

void Graph::Override(tag_t exp, std::shared_ptr<const Formula> formula, const std::string& unit) {
    formulas_[exp] = std::move(formula);
    units_[exp] = unit;
}

void Graph::AddName(const std::string& name, tag_t stand_in) {
    extra_names_[name] = stand_in;
    stand_ins_.insert(stand_in);
}

tag_t Graph::Find(const std::string& name) const {
    auto it = extra_names_.find(name);
    if (it != extra_names_.end()) return it->second;
    return EXP::find(part_, name);
}

std::shared_ptr<const Formula> Graph::FormulaOf(tag_t exp) const {
    auto it = formulas_.find(exp);
    if (it != formulas_.end()) return it->second;
    return formula_of(checked(exp));
}

std::string Graph::UnitOf(tag_t exp) const {
    auto it = units_.find(exp);
    if (it != units_.end()) return it->second;
    return checked(exp).unit;
}

void Graph::CheckNames(tag_t exp, const Formula& f) const {
    for (const NameUse& u : f.uses)
        if (!Find(u.name))
            ERROR_raise("exp", __LINE__, EXP_ERR_undefined, "Undefined name '%s' at position %zu", u.name.c_str(),
                        u.offset + 1);
    (void)exp;
}

void Graph::CheckCycle(tag_t exp) const {
    // Depth-first from the names of its formula: reaching it again closes a cycle.
    std::set<tag_t> seen;
    std::vector<tag_t> stack{exp};
    bool first = true;
    while (!stack.empty()) {
        tag_t t = stack.back();
        stack.pop_back();
        if (!first && t == exp)
            ERROR_raise("exp", __LINE__, EXP_ERR_cycle, "The formula of '%s' depends on itself",
                        NameOf(exp).c_str());
        first = false;
        if (!seen.insert(t).second) continue;
        for (const std::string& n : FormulaOf(t)->names)
            if (tag_t d = Find(n)) stack.push_back(d);
    }
}

std::string Graph::NameOf(tag_t exp) const {
    for (const auto& entry : extra_names_)
        if (entry.second == exp) return entry.first;
    return checked(exp).name;
}

double Graph::ValueOf(tag_t exp) const {
    auto it = values_.find(exp);
    if (it != values_.end()) return it->second;
    return checked(exp).value;
}

std::vector<tag_t> Graph::MeasuredSources(tag_t exp) const {
    std::vector<tag_t> out, todo{exp};
    std::unordered_set<tag_t> seen;
    while (!todo.empty()) {
        const tag_t t = todo.back();
        todo.pop_back();
        const bool stand_in = stand_ins_.count(t) != 0;
        EXP_expression* e = stand_in ? nullptr : of_tag(t);
        if ((!stand_in && !e) || !seen.insert(t).second) continue;
        if (e && e->geometric) out.push_back(t);
        for (const std::string& name : FormulaOf(t)->names)
            if (const tag_t named = Find(name)) todo.push_back(named);
    }
    return out;
}

void Graph::CheckBeyond(const std::vector<tag_t>& changed) const {
    if (exp_measure_scopes > 0) return;  // a measure's own solve: its formula is a number
    const SourcesFn sources = [this](tag_t exp) { return MeasuredSources(exp); };
    for (const auto& entry : graph_checks()) entry.second(part_, changed, sources);
}

void Graph::SetValue(tag_t exp, double value) { values_[exp] = value; }

double Graph::Reading(tag_t named, const std::string& unit, bool angle_argument) const {
    const double v = ValueOf(named);
    const std::string from = UnitOf(named);
    if (from.empty() || from == unit) return v;
    if (EXP_units_compatible(from, unit)) return EXP_convert_value(v, from, unit);
    if (!unit.empty() && !angle_argument) return v;
    if (length_unit_.empty()) {
        const auto* p = OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(part_));
        length_unit_ = p && p->units == 1 ? "in" : "mm";
    }
    const std::string plain = EXP_plain_unit_of(from, length_unit_ == "in");
    // Inside a function of angles a reader with a unit of its own takes only
    // angles in degrees.
    if (plain.empty() || (!unit.empty() && plain != "deg")) return v;
    return EXP_convert_value(v, from, plain);
}

double Graph::Evaluate(tag_t exp) {
    std::shared_ptr<const Formula> f = FormulaOf(exp);
    std::string unit = UnitOf(exp);
    double v = EXP::evaluate_with_angles(*f, [&](const std::string& name, int pos, bool angle) {
        tag_t d = Find(name);
        if (!d) ERROR_raise("exp", __LINE__, EXP_ERR_undefined, "Undefined name '%s' at position %d", name.c_str(), pos);
        return Reading(d, unit, angle);
    });
    values_[exp] = v;
    return v;
}

std::vector<tag_t> Graph::Dependents(const std::vector<tag_t>& roots) const {
    // Reverse edges of every expression of the part (and the stand-ins).
    std::unordered_map<tag_t, std::vector<tag_t>> users;
    std::vector<tag_t> all = index_of(part_).all;
    for (const auto& entry : extra_names_) all.push_back(entry.second);
    for (tag_t t : all)
        for (const std::string& n : FormulaOf(t)->names)
            if (tag_t d = Find(n)) users[d].push_back(t);
    // Post-order from the roots, reversed: each before the expressions that use it.
    std::vector<tag_t> order;
    std::unordered_map<tag_t, int> state;  // 1 on the path, 2 done
    std::vector<std::pair<tag_t, size_t>> stack;
    for (tag_t root : roots) {
        if (state[root]) continue;
        stack.push_back({root, 0});
        state[root] = 1;
        while (!stack.empty()) {
            auto& top = stack.back();
            const std::vector<tag_t>& next = users[top.first];
            if (top.second < next.size()) {
                tag_t u = next[top.second++];
                int& s = state[u];
                if (s == 1)
                    ERROR_raise("exp", __LINE__, EXP_ERR_cycle, "The formula of '%s' depends on itself",
                                NameOf(u).c_str());
                if (s == 0) {
                    s = 1;
                    stack.push_back({u, 0});
                }
            } else {
                state[top.first] = 2;
                order.push_back(top.first);
                stack.pop_back();
            }
        }
    }
    std::reverse(order.begin(), order.end());
    return order;
}

void Graph::Commit(tag_t changed_exp) {
    // Everything is computed: now the objects change, each noted for undo.
    for (const auto& entry : values_) {
        if (!of_tag(entry.first)) continue;  // a stand-in
        EXP_expression& e = checked(entry.first);
        auto f = formulas_.find(entry.first);
        auto u = units_.find(entry.first);
        bool formula_changes = f != formulas_.end() && f->second->text != e.formula;
        bool unit_changes = u != units_.end() && u->second != e.unit;
        if (!formula_changes && !unit_changes && e.value == entry.second) continue;
        OM_note_modify(&e);
        if (f != formulas_.end()) {
            e.formula = f->second->text;
            e.parsed = f->second;
        }
        if (u != units_.end()) e.unit = u->second;
        e.value = entry.second;
    }
    tell(part_, changed_exp);
}

// --- Finding -------------------------------------------------------------------

EXP_expression* of_tag(tag_t tag) { return OM_cast<EXP_expression>(TAG_ask_pointer_of_tag(tag)); }

EXP_expression& checked(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, "TRX::EXP_expression");
    EXP_expression* e = OM_cast<EXP_expression>(o);
    if (!e) ERROR_raise("exp", __LINE__, EXP_ERR_not_expression, "Object %u is not an expression", tag);
    return *e;
}

tag_t find(tag_t part, const std::string& name) {
    if (!part || !TAG_ask_pointer_of_tag(part)) return 0;
    const Index& idx = index_of(part);
    auto it = idx.by_name.find(name);
    return it == idx.by_name.end() ? 0 : it->second;
}

std::vector<tag_t> ask_exps(tag_t part) {
    if (!part || !TAG_ask_pointer_of_tag(part)) return {};
    return index_of(part).all;
}

bool is_valid_name(const std::string& name) {
    if (name.empty() || name.size() > EXP_name_max) return false;
    if (!std::isalpha(static_cast<unsigned char>(name[0])) && name[0] != '_') return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return !is_function_name(name);
}

// --- Texts ---------------------------------------------------------------------

Assignment dissect(const std::string& text) {
    size_t eq = text.find('=');
    if (eq == std::string::npos) return {std::string(), FS_trim(text, exp_blanks)};
    return {FS_trim(text.substr(0, eq), exp_blanks), FS_trim(text.substr(eq + 1), exp_blanks)};
}

std::string ask_assignment(tag_t exp) {
    const EXP_expression& e = checked(exp);
    return e.name + "=" + e.formula;
}

bool is_constant(tag_t exp) {
    const EXP_expression& e = checked(exp);
    const std::string f = FS_trim(e.formula, exp_blanks);
    if (f.empty()) return false;
    const char* begin = f.c_str();
    if (*begin == '+' || *begin == '-') ++begin;
    if (!std::isdigit(static_cast<unsigned char>(*begin)) && *begin != '.') return false;
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    return end && *end == '\0' && std::isfinite(v);
}

// --- Creating and changing -----------------------------------------------------

namespace {
tag_t exp_make(tag_t part, const std::string& name, const std::string& formula_text, const std::string& unit,
           bool system, tag_t owner) {
    check_part(part);
    check_unit(unit);
    std::string formula = FS_trim(formula_text, exp_blanks);
    check_formula_length(formula);
    std::shared_ptr<const Formula> f = parse(formula);
    for (const std::string& n : f->names)
        if (n == name)
            ERROR_raise("exp", __LINE__, EXP_ERR_cycle, "The formula of '%s' depends on itself", name.c_str());
    Graph g(part);
    g.CheckNames(0, *f);
    // Evaluate through a stand-in of the new expression: tag 0 cannot be one,
    // so the value is computed from its formula directly.
    double value = EXP::evaluate_with_angles(*f, [&](const std::string& n, int pos, bool angle) {
        tag_t d = g.Find(n);
        if (!d) ERROR_raise("exp", __LINE__, EXP_ERR_undefined, "Undefined name '%s' at position %d", n.c_str(), pos);
        return g.Reading(d, unit, angle);
    });
    // Whole before it enters the store: whoever hears of it there (an
    // observer, a routine of a part event) finds it by its name.
    auto e = std::make_unique<EXP_expression>();
    e->name = name;
    e->formula = formula;
    e->parsed = f;
    e->unit = unit;
    e->value = value;
    e->system = system;
    if (owner) {
        e->owner = owner;
        e->features.push_back(owner);
    }
    const EXP_expression& made = *e;
    Index& idx = index_of(part);  // current now: the new one is added to it
    tag_t tag = OM_add_object(std::move(e), part);
    bump(part);
    index_add(idx, tag, made);
    idx.serial = serial_of(part);
    notify(part, tag);
    return tag;
}

std::string next_system_name(tag_t part) { return "p" + std::to_string(index_of(part).max_system + 1); }
}  // namespace

tag_t create(tag_t part, const std::string& text) {
    Assignment a = dissect(text);
    if (a.name.empty()) return create_system(part, a.formula);
    return create_named(part, a.name, a.formula);
}

tag_t create_named(tag_t part, const std::string& name, const std::string& formula, const std::string& unit) {
    check_part(part);
    check_new_name(part, name);
    return exp_make(part, name, formula, unit, system_number(name) >= 0, 0);
}

tag_t create_system(tag_t part, const std::string& formula, const std::string& unit, tag_t owner) {
    check_part(part);
    return exp_make(part, next_system_name(part), formula, unit, true, owner);
}

MeasureScope::MeasureScope() { ++exp_measure_scopes; }
MeasureScope::~MeasureScope() { --exp_measure_scopes; }

void check_editable(const EXP_expression& e) {
    if (e.geometric && exp_measure_scopes == 0)
        ERROR_raise("exp", __LINE__, EXP_ERR_measured, "%s is measured from geometry", e.name.c_str());
}

void edit(tag_t exp, const std::string& formula_text) {
    EXP_expression& e = checked(exp);
    check_editable(e);
    std::string formula = FS_trim(formula_text, exp_blanks);
    check_formula_length(formula);
    Graph g(e.OwningPart());
    g.Override(exp, parse(formula), e.unit);
    g.CheckNames(exp, *g.FormulaOf(exp));
    g.CheckCycle(exp);
    const std::vector<tag_t> changed = g.Dependents({exp});
    for (tag_t t : changed) g.Evaluate(t);
    g.CheckBeyond(changed);
    g.Commit(exp);
}

void set_unit(tag_t exp, const std::string& unit) {
    EXP_expression& e = checked(exp);
    check_unit(unit);
    Graph g(e.OwningPart());
    g.Override(exp, formula_of(e), unit);
    for (tag_t t : g.Dependents({exp})) g.Evaluate(t);
    g.Commit(exp);
}

void rename(tag_t exp, const std::string& new_name) {
    EXP_expression& e = checked(exp);
    if (new_name == e.name) return;
    tag_t part = e.OwningPart();
    check_new_name(part, new_name);
    std::string old_name = e.name;
    // Formulas that name it, rewritten (parsed before anything changes).
    std::vector<std::pair<EXP_expression*, std::shared_ptr<const Formula>>> rewrites;
    for (tag_t t : ask_exps(part)) {
        EXP_expression& user = checked(t);
        std::shared_ptr<const Formula> f = formula_of(user);
        if (std::find(f->names.begin(), f->names.end(), old_name) != f->names.end())
            rewrites.push_back({&user, parse(rename_in(*f, old_name, new_name))});
    }
    OM_note_modify(&e);
    e.name = new_name;
    e.system = system_number(new_name) >= 0 && e.system;
    for (auto& r : rewrites) {
        OM_note_modify(r.first);
        r.first->formula = r.second->text;
        r.first->parsed = r.second;
    }
    tell(part, exp);
}

void remove(tag_t exp) {
    EXP_expression& e = checked(exp);
    tag_t part = e.OwningPart();
    for (tag_t f : e.features)
        if (TAG_ask_pointer_of_tag(f))
            ERROR_raise("exp", __LINE__, EXP_ERR_in_use, "The expression '%s' is used by a feature", e.name.c_str());
    for (tag_t t : ask_exps(part)) {
        if (t == exp) continue;
        const auto& names = formula_of(checked(t))->names;
        if (std::find(names.begin(), names.end(), e.name) != names.end())
            ERROR_raise("exp", __LINE__, EXP_ERR_in_use, "The expression '%s' is used by '%s'", e.name.c_str(),
                        checked(t).name.c_str());
    }
    OM_delete_object(exp);
    tell(part, exp);
}

// --- Values --------------------------------------------------------------------

double ask_value(tag_t exp) { return checked(exp).value; }

double ask_size_value(tag_t exp) {
    const EXP_expression& e = checked(exp);
    if (e.unit.empty()) return e.value;
    return Graph(e.OwningPart()).Reading(exp, std::string(), false);
}

double evaluate(tag_t part, const std::string& formula_text) {
    check_part(part);
    std::string formula = FS_trim(formula_text, exp_blanks);
    check_formula_length(formula);
    std::shared_ptr<const Formula> f = parse(formula);
    Graph g(part);
    g.CheckNames(0, *f);
    return EXP::evaluate_with_angles(
        *f, [&](const std::string& n, int, bool angle) { return g.Reading(g.Find(n), std::string(), angle); });
}

double evaluate(tag_t part, const std::string& formula_text, const std::map<std::string, double>& bound) {
    check_part(part);
    std::string formula = FS_trim(formula_text, exp_blanks);
    check_formula_length(formula);
    std::shared_ptr<const Formula> f = parse(formula);
    Graph g(part);
    for (const NameUse& u : f->uses)
        if (!bound.count(u.name) && !g.Find(u.name))
            ERROR_raise("exp", __LINE__, EXP_ERR_undefined, "Undefined name '%s' at position %zu", u.name.c_str(),
                        u.offset + 1);
    return EXP::evaluate_with_angles(*f, [&](const std::string& n, int, bool angle) {
        auto it = bound.find(n);
        return it != bound.end() ? it->second : g.Reading(g.Find(n), std::string(), angle);
    });
}

std::map<tag_t, double> values_with(tag_t part, const std::map<tag_t, double>& given) {
    check_part(part);
    Graph g(part);
    std::vector<tag_t> roots;
    for (const auto& entry : given) {
        const EXP_expression& e = checked(entry.first);
        if (e.OwningPart() != part)
            ERROR_raise("exp", __LINE__, EXP_ERR_not_expression, "'%s' is no expression of the part", e.name.c_str());
        if (!std::isfinite(entry.second))
            ERROR_raise("exp", __LINE__, EXP_ERR_evaluation, "The value of '%s' is not a number", e.name.c_str());
        g.SetValue(entry.first, entry.second);
        roots.push_back(entry.first);
    }
    for (tag_t t : g.Dependents(roots))
        if (!given.count(t)) g.Evaluate(t);
    return g.Values();
}

namespace {
bool exp_holds_number(const Node& n) {
    if (n.kind == Node::Number) return true;
    for (const Node& a : n.args)
        if (exp_holds_number(a)) return true;
    return false;
}
}  // namespace

void convert_lengths(tag_t part, double factor, const std::string& unit, std::vector<tag_t>* kept) {
    check_part(part);
    if (!std::isfinite(factor) || factor <= 0)
        ERROR_raise("exp", __LINE__, EXP_ERR_evaluation, "no conversion factor");
    check_unit(unit);
    Graph g(part);
    g.SetLengthUnit(unit);  // the part's unit once converted: numbers without a unit read lengths in it
    const std::vector<tag_t> all = ask_exps(part);
    for (tag_t t : all) {
        EXP_expression& e = checked(t);
        const EXP_unit_s* u = EXP_find_unit(e.unit);
        if (!e.unit.empty() && !(u && std::string(u->measure) == "Length")) continue;
        std::shared_ptr<const Formula> f = formula_of(e);
        const std::string new_unit = e.unit.empty() ? std::string() : unit;
        if (f->names.empty()) {
            // A number without a unit is in the part's unit; one with a unit
            // keeps its length in the new unit.
            const double v = e.unit.empty() ? e.value * factor : EXP_convert_value(e.value, e.unit, unit);
            char text[40];
            std::snprintf(text, sizeof text, "%.15g", v);
            g.Override(t, parse(text), new_unit);
        } else {
            if (kept && exp_holds_number(f->root)) kept->push_back(t);
            g.Override(t, f, new_unit);
        }
    }
    for (tag_t t : g.Dependents(all)) g.Evaluate(t);
    g.Commit(0);
}

// --- Features ------------------------------------------------------------------

namespace {
bool is_live(tag_t t) { return t && TAG_ask_pointer_of_tag(t); }

std::vector<tag_t> part_exps_of_object(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) TRX::OM::ThrowDeletedTagError(object, "feature");
    return ask_exps(o->OwningPart());
}
}  // namespace

void add_feature(tag_t exp, tag_t feature) {
    EXP_expression& e = checked(exp);
    if (!is_live(feature)) TRX::OM::ThrowDeletedTagError(feature, "feature");
    if (std::find(e.features.begin(), e.features.end(), feature) != e.features.end()) return;
    OM_note_modify(&e);
    e.features.push_back(feature);
}

void remove_feature(tag_t exp, tag_t feature) {
    EXP_expression& e = checked(exp);
    auto it = std::find(e.features.begin(), e.features.end(), feature);
    if (it == e.features.end()) return;
    OM_note_modify(&e);
    e.features.erase(std::find(e.features.begin(), e.features.end(), feature));
}

std::vector<tag_t> ask_features(tag_t exp) {
    std::vector<tag_t> out;
    for (tag_t f : checked(exp).features)
        if (is_live(f)) out.push_back(f);
    return out;
}

std::vector<tag_t> ask_features_using(tag_t exp) {
    EXP_expression& e = checked(exp);
    Graph g(e.OwningPart());
    std::vector<tag_t> out;
    for (tag_t t : g.Dependents({exp}))
        for (tag_t f : ask_features(t))
            if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    return out;
}

std::vector<tag_t> ask_measured_sources(tag_t exp) {
    const EXP_expression* e = of_tag(exp);
    return e ? Graph(e->OwningPart()).MeasuredSources(exp) : std::vector<tag_t>();
}

void register_graph_check(const char* service, GraphCheckFn fn) { graph_checks()[service] = fn; }

void set_geometric(tag_t exp, bool geometric) {
    EXP_expression& e = checked(exp);
    if (e.geometric == geometric) return;
    OM_note_modify(&e);
    e.geometric = geometric;
}

void set_owner(tag_t exp, tag_t feature) {
    EXP_expression& e = checked(exp);
    if (feature && !is_live(feature)) TRX::OM::ThrowDeletedTagError(feature, "feature");
    if (e.owner == feature) return;
    OM_note_modify(&e);
    e.owner = feature;
    if (feature && std::find(e.features.begin(), e.features.end(), feature) == e.features.end())
        e.features.push_back(feature);
}

tag_t ask_owner(tag_t exp) {
    tag_t o = checked(exp).owner;
    return is_live(o) ? o : 0;
}

std::vector<tag_t> ask_exps_owned_by(tag_t feature) {
    std::vector<tag_t> out;
    for (tag_t t : part_exps_of_object(feature))
        if (checked(t).owner == feature) out.push_back(t);
    return out;
}

std::vector<tag_t> ask_exps_used_by(tag_t feature) {
    std::vector<tag_t> out;
    for (tag_t t : part_exps_of_object(feature)) {
        const auto& fs = checked(t).features;
        if (std::find(fs.begin(), fs.end(), feature) != fs.end()) out.push_back(t);
    }
    return out;
}

void delete_exps_of_feature(tag_t feature) {
    std::vector<tag_t> exps = part_exps_of_object(feature);
    if (exps.empty()) return;
    tag_t part = checked(exps.front()).OwningPart();
    std::set<tag_t> owned;
    for (tag_t t : exps)
        if (checked(t).owner == feature) owned.insert(t);
    // An owned expression stays when a feature other than this one uses it,
    // or an expression that stays names it.
    std::set<tag_t> kept;
    for (tag_t t : owned)
        for (tag_t f : checked(t).features)
            if (f != feature && is_live(f)) kept.insert(t);
    std::unordered_map<std::string, tag_t> owned_by_name;
    for (tag_t t : owned) owned_by_name[checked(t).name] = t;
    bool grew = true;
    while (grew) {
        grew = false;
        for (tag_t user : exps) {
            if (owned.count(user) && !kept.count(user)) continue;  // goes
            for (const std::string& n : formula_of(checked(user))->names) {
                auto it = owned_by_name.find(n);
                if (it != owned_by_name.end() && kept.insert(it->second).second) grew = true;
            }
        }
    }
    for (tag_t t : exps) {
        EXP_expression& e = checked(t);
        bool refers = std::find(e.features.begin(), e.features.end(), feature) != e.features.end();
        if (owned.count(t) && !kept.count(t)) continue;
        if (!refers && e.owner != feature) continue;
        OM_note_modify(&e);
        e.features.erase(std::remove(e.features.begin(), e.features.end(), feature), e.features.end());
        if (e.owner == feature) {
            // Kept without the feature that measured it: a plain value now.
            e.owner = 0;
            e.geometric = false;
        }
    }
    for (tag_t t : owned)
        if (!kept.count(t)) OM_delete_object(t);
    tell(part, 0);
}

// --- Changes -------------------------------------------------------------------

uint64_t ask_change_serial(tag_t part) {
    auto it = g_serials.find(part);
    return it == g_serials.end() ? 0 : it->second;
}

void register_change_fn(const char* service, ChangeFn fn) { change_fns()[service] = fn; }

}  // namespace EXP

// --- The weld application's flags -----------------------------------------------

void EXP::set_visibility(tag_t tag, bool visible) {
    TRX::EXP_expression& e = EXP::checked(tag);
    if (e.hidden == !visible) return;
    OM_note_modify(&e);
    e.hidden = !visible;
}

void EXP::set_locked_persistent(tag_t tag, bool locked) {
    TRX::EXP_expression& e = EXP::checked(tag);
    if (e.locked_persistent == locked) return;
    OM_note_modify(&e);
    e.locked_persistent = locked;
}

// --- Part files ----------------------------------------------------------------

namespace {
// Version 2 adds the two flags of the weld application.
constexpr int32_t kExpPayloadVersion = 2;

void write_exp(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& e = static_cast<const EXP_expression&>(o);
    out.PutI32(kExpPayloadVersion);
    out.PutString(e.name);
    out.PutString(e.formula);
    out.PutString(e.unit);
    out.PutF64(e.value);
    out.PutBool(e.system);
    out.PutBool(e.geometric);
    out.PutRef(TAG_ask_pointer_of_tag(e.owner) ? e.owner : 0);
    std::vector<tag_t> live;
    for (tag_t f : e.features)
        if (TAG_ask_pointer_of_tag(f)) live.push_back(f);
    out.PutI32(static_cast<int32_t>(live.size()));
    for (tag_t f : live) out.PutRef(f);
    out.PutBool(e.hidden);
    out.PutBool(e.locked_persistent);
}

std::unique_ptr<TRX::OM::Object> read_exp(PART_STORE::Reader& in) {
    std::unique_ptr<EXP_expression> e(new EXP_expression);
    int32_t version = in.GetI32();
    if (version < 1 || version > kExpPayloadVersion)
        ERROR_raise("exp", __LINE__, 641012, "expression payload of version %d", version);
    e->name = in.GetString();
    e->formula = in.GetString();
    e->unit = in.GetString();
    e->value = in.GetF64();
    e->system = in.GetBool();
    e->geometric = in.GetBool();
    e->owner_pid = in.GetRef();
    int32_t n = in.GetI32();
    if (n < 0) ERROR_raise("exp", __LINE__, 641012, "malformed expression");
    for (int32_t i = 0; i < n; ++i) e->feature_pids.push_back(in.GetRef());
    if (version >= 2) {
        e->hidden = in.GetBool();
        e->locked_persistent = in.GetBool();
    }
    if (!EXP::is_valid_name(e->name) || (!e->unit.empty() && !EXP_find_unit(e->unit)))
        ERROR_raise("exp", __LINE__, 641012, "malformed expression");
    return e;
}

void resolve_exp(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& e = static_cast<EXP_expression&>(o);
    e.owner = e.owner_pid ? pids.TagOf(e.owner_pid) : 0;
    for (uint64_t pid : e.feature_pids)
        if (tag_t t = pids.TagOf(pid)) e.features.push_back(t);
    e.feature_pids.clear();
    e.owner_pid = 0;
}

const bool exp_registered = [] {
    PART_STORE::RegisterClass("EXP_expression", write_exp, read_exp, resolve_exp);
    return true;
}();
}  // namespace
