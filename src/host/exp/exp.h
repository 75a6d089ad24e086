// The host's expression service: named values and formulas of a part.
//
// An expression is an object of its part (class `EXP_expression`, public
// type 65536) with a name, a formula over numbers, other expressions of the
// same part and the usual functions, an optional unit, and its current
// value.  Values are kept in the objects and brought up to date whenever a
// formula changes: an edit evaluates the edited expression and everything
// that depends on it, in dependency order, before anything is changed, so a
// formula that does not parse, names a missing expression, closes a cycle or
// cannot be evaluated (a division by zero, the root of a negative number)
// changes nothing and raises its code.  Every change goes through the object
// store (noted for undo), so undo marks roll expressions back like any other
// object, and part files store them with their payload serialiser.
//
// System expressions carry names the service makes, p0, p1, ... per part;
// feature parameters are system expressions owned by their feature.  A
// feature that uses an expression is recorded on it as a reference.
//
// Names: a letter or '_' first, then letters, digits and '_', at most
// EXP_name_max characters, case-sensitive; function names (sin, cos, ...)
// are not names.  Formulas: + - * / ^ (power, right-associative), unary
// minus, parentheses, numbers (1, 2.5, .5, 1e3), names, and the functions
// sin cos tan (degrees), asin acos atan atan2 (results in degrees), sqrt
// abs min max (two or more arguments), exp ln log log10 floor ceil round,
// hypot, mod and pi().  -2^2 is -(2^2).
//
// Units: a unit is optional; a value is in its expression's unit.  Where a
// formula names an expression whose unit is of the same measure as the
// naming expression's unit, the value is converted (a length in inches used
// by a length in millimetres is multiplied by 25.4).  A number without a
// unit is in the part's units: a formula without a unit (a feature's size
// among them) reads a length in the part's length unit (mm, or in in an
// inch part) and an angle in degrees, and the argument of sin, cos or tan
// reads an angle in degrees whatever its formula's unit (so [rad]r=pi()/2
// gives sin(r) = 1).  Otherwise a value is taken as it stands.  The table
// of units is units.h.
//
// The functions of namespace EXP raise host errors (ERROR_raise) with the
// codes below; the EXP_* functions after them are the host's names for the
// interface, which return the code instead (0 on success).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/om/om.h"

namespace TRX {
class UString;
}

// Codes of the expression service; their texts are in the host's table.
constexpr int EXP_ERR_syntax = 1050001;         // the formula does not parse
constexpr int EXP_ERR_undefined = 1050002;      // the formula names an expression the part lacks
constexpr int EXP_ERR_cycle = 1050003;          // the formula depends on itself
constexpr int EXP_ERR_bad_name = 1050004;       // not a valid expression name
constexpr int EXP_ERR_name_exists = 1050005;    // the part has an expression of that name
constexpr int EXP_ERR_no_name = 1050006;        // an edit text without a name on the left
constexpr int EXP_ERR_not_found = 1050007;      // no expression of that name in the part
constexpr int EXP_ERR_in_use = 1050008;         // deleting an expression that others use
constexpr int EXP_ERR_evaluation = 1050009;     // a value that cannot be computed
constexpr int EXP_ERR_unit = 1050010;           // an unknown unit
constexpr int EXP_ERR_not_expression = 1050011; // the tag does not name an expression
constexpr int EXP_ERR_file = 1050012;           // an expression file that cannot be read or written
constexpr int EXP_ERR_file_line = 1050013;      // a line of an expression file that is not an expression
constexpr int EXP_ERR_no_part = 1050014;        // no part to hold the expression
constexpr int EXP_ERR_measured = 1050015;       // an edit of an expression its feature measures from geometry

constexpr size_t EXP_name_max = 132;

namespace EXP {
struct Formula;  // a parsed formula (parser.h)
}

namespace TRX {
class EXP_expression : public OM::Object {
    TRX_OM_CLASS(EXP_expression, OM::Object)
public:
    int EntityType() const override { return 65536; }
    std::string name;      // the expression's name (its own, not the object's name)
    std::string formula;   // the right side as it was given (trimmed)
    std::string unit;      // "" for none
    double value = 0.0;    // current value, in `unit`
    bool system = false;   // a name the service made (p<N>)
    bool geometric = false;
    bool hidden = false;             // kept out of the listings the weld application shows
    bool locked_persistent = false;  // the weld application keeps its value through edits of its owner
    tag_t owner = 0;              // the feature whose parameter it is, or 0
    std::vector<tag_t> features;  // features that use it (references)
    // Not stored: the parse of `formula`, shared by undo copies.
    std::shared_ptr<const EXP::Formula> parsed;
    // While loading: persistent ids of owner and features.
    uint64_t owner_pid = 0;
    std::vector<uint64_t> feature_pids;
};
}  // namespace TRX

namespace EXP {

// --- Finding -----------------------------------------------------------------
// The expression of a tag, or null when the tag names no live expression.
TRX::EXP_expression* of_tag(tag_t tag);
// The same, raising OM_ERR_deleted_tag / EXP_ERR_not_expression.
TRX::EXP_expression& checked(tag_t tag);
// The part's expression of that name, or 0.
tag_t find(tag_t part, const std::string& name);
// The part's expressions in creation order.
std::vector<tag_t> ask_exps(tag_t part);
// The two flags the weld application keeps on an expression (stored with
// it, covered by undo, marking its part modified).  Raise as `checked`.
void set_visibility(tag_t tag, bool visible);
void set_locked_persistent(tag_t tag, bool locked);
bool is_valid_name(const std::string& name);

// --- Texts -------------------------------------------------------------------
// Splits an expression text at its first '=' into the name (left, trimmed;
// empty for a bare formula) and the formula (right, trimmed).  A text
// without '=' is all formula.
struct Assignment {
    std::string name;
    std::string formula;
};
Assignment dissect(const std::string& text);
// "name=formula" of an expression.
std::string ask_assignment(tag_t exp);
// True when the expression's formula is one number (an optional sign, then
// a decimal number: "10", "-2.5", "1e3"), nothing else: a constant, as
// against a formula of names, operators or functions ("2*w", "w", "10+0").
bool is_constant(tag_t exp);

// --- Creating and changing -----------------------------------------------------
// Creates an expression from a text: "name=formula" makes a named
// expression, a bare formula a system expression.  Returns its tag.
tag_t create(tag_t part, const std::string& text);
tag_t create_named(tag_t part, const std::string& name, const std::string& formula,
                   const std::string& unit = std::string());
// A system expression p<N> of the formula, with an optional unit, owned by
// `owner` (a feature, or 0) and referenced by it when it is not 0.
tag_t create_system(tag_t part, const std::string& formula, const std::string& unit = std::string(),
                    tag_t owner = 0);
// Gives the expression a new formula; its dependents are re-evaluated.
// A geometric expression (its value measured by the feature that owns it)
// is refused with EXP_ERR_measured, unless a MeasureScope stands (the
// measuring feature's solve).
void edit(tag_t exp, const std::string& formula);
class MeasureScope {
public:
    MeasureScope();
    ~MeasureScope();
    MeasureScope(const MeasureScope&) = delete;
    MeasureScope& operator=(const MeasureScope&) = delete;
};
// Changes the unit (the value's number stays; dependents re-evaluated).
void set_unit(tag_t exp, const std::string& unit);
// Renames; formulas that name it are rewritten to the new name.
void rename(tag_t exp, const std::string& new_name);
// Deletes the expression; raises EXP_ERR_in_use when another expression's
// formula names it or a feature other than its owner uses it.
void remove(tag_t exp);

// --- Values ------------------------------------------------------------------
double ask_value(tag_t exp);
// The value as a feature's size reads it: a length in the part's length
// unit, an angle in degrees, any other value as it stands (the value of an
// expression without a unit unchanged).
double ask_size_value(tag_t exp);
// The value of a formula evaluated in the part as it stands (nothing is
// created); raises as an edit would.
double evaluate(tag_t part, const std::string& formula);
// The same with names bound to values: a bound name stands for its value
// here, in place of any expression of that name (it need not name one).
// Laws evaluate their equations so, with the parameter's name bound.
double evaluate(tag_t part, const std::string& formula, const std::map<std::string, double>& bound);
// The values the part's expressions would have with some of them given
// other values (expression -> value in its unit): the given ones and every
// expression that depends on them, re-evaluated in dependency order.
// Nothing in the part changes; raises as an edit would.
std::map<tag_t, double> values_with(tag_t part, const std::map<tag_t, double>& given);

// Converts the part's lengths to other units (the unit converter's step):
// every length expression whose formula is a number gets, without a unit,
// that number times `factor`, and with a length unit, the same length in
// `unit`, which becomes its unit;
// formulas that name other expressions are kept, since they follow, and
// those among them that also hold a number of their own are listed in
// `kept` (their numbers are not converted).  Other measures stay.  All
// values are computed before anything changes.
void convert_lengths(tag_t part, double factor, const std::string& unit, std::vector<tag_t>* kept);

// --- Features ----------------------------------------------------------------
// Records that a feature uses the expression (once) / no longer uses it.
void add_feature(tag_t exp, tag_t feature);
void remove_feature(tag_t exp, tag_t feature);
// The features recorded on the expression, live ones, in order.
std::vector<tag_t> ask_features(tag_t exp);
// Features that use the expression directly or through expressions whose
// formulas depend on it.
std::vector<tag_t> ask_features_using(tag_t exp);
void set_owner(tag_t exp, tag_t feature);
// The geometric expressions the value of `exp` rests on: itself when it is
// one, and those its formula names, through the expressions it names.
// Empty for a dead tag.
std::vector<tag_t> ask_measured_sources(tag_t exp);
// Checks of a change of formulas against what reads expressions beyond
// them: the feature graph, where a size that would rest on a measure whose
// geometry rests on that size closes a cycle.  Each routine is given the
// expressions whose values the change recomputes and `sources`, which
// gives the geometric expressions a value would rest on after the change
// (as ask_measured_sources does now); it raises to refuse the change,
// before anything changes.  Every edit of a formula and every import runs
// them, except a measure's own solve (a MeasureScope standing).  One per
// service name (call from a static initialiser; not reset).
using SourcesFn = std::function<std::vector<tag_t>(tag_t exp)>;
using GraphCheckFn = void (*)(tag_t part, const std::vector<tag_t>& changed, const SourcesFn& sources);
void register_graph_check(const char* service, GraphCheckFn fn);
// Marks an expression as measured from geometry by its owner (stored,
// covered by undo).
void set_geometric(tag_t exp, bool geometric);
tag_t ask_owner(tag_t exp);
// Expressions owned by a feature (its parameters), and those it uses
// (owned or not), in creation order; `part` is the feature's part.
std::vector<tag_t> ask_exps_owned_by(tag_t feature);
std::vector<tag_t> ask_exps_used_by(tag_t feature);
// Deletes the feature's own expressions with it: each owned expression
// that nothing else uses is deleted; one that another expression or
// feature still uses stays, without owner, and the feature's reference is
// dropped from every expression.
void delete_exps_of_feature(tag_t feature);

// --- Changes -------------------------------------------------------------------
// A number that grows with every change of an expression value, name or
// set in the part (creation, edit, rename, deletion, and undo that touches
// expressions).  An update keeps the number it ran at and compares.
uint64_t ask_change_serial(tag_t part);
// Routines told of each change as it is made, with the part and the
// expression (0 for a change of several at once, such as an import or the
// deletion of a feature's expressions); one per service name (call from a
// static initialiser; not reset).  Undo tells no routine (it rolls back
// what the routines did too) but moves the serial.
using ChangeFn = void (*)(tag_t part, tag_t exp);
void register_change_fn(const char* service, ChangeFn fn);

// --- Files -------------------------------------------------------------------
// Writes the part's expressions as text, one "name=formula" a line
// ("[unit]name=formula" with a unit); `sort` 0 creation order, 1 by name.
void export_file(tag_t part, const std::string& path, int sort);
// Reads such a file into the part.  Mode 0 replaces the formulas of names
// the part has, 1 keeps them, 2 only edits names the part has (new names
// are passed over).  All or nothing: a file with a bad line, a missing
// name or a cycle changes nothing and raises.  Returns the number of
// expressions created or edited; `skipped` (may be null) receives the
// lines passed over.
int import_file(tag_t part, int mode, const std::string& path, std::vector<std::string>* skipped);
}  // namespace EXP

// --- The host's names for the interface: a code, 0 on success ------------------
int EXP_create_exp(tag_t part, const TRX::UString& text, tag_t* exp);
int EXP_create_exp_tag(tag_t part, const TRX::UString& text, tag_t* exp);
int EXP_create_system_exp_tag(tag_t part, const TRX::UString& text, tag_t* exp);
int EXP_edit_exp(tag_t part, tag_t exp, const TRX::UString& formula);
int EXP_rename_exp(tag_t exp, const TRX::UString& new_name);
int EXP_delete_exp(tag_t exp);
int EXP_delete_exp_tag(tag_t exp);
// The expression of a name in a part, or 0 (no status).
tag_t EXP_ask_exp_of_var(tag_t part, const TRX::UString& name);
tag_t EXP_ask_exp_tag_of_var(tag_t part, const TRX::UString& name);
int EXP_ask_value_of_exp(tag_t exp, double* value);
int EXP_ask_value_of_exp_tag(tag_t exp, double* value);
int EXP_ask_assignment_of_exp(tag_t exp, std::string* text);
void EXP_dissect_assignment(const TRX::UString& text, TRX::UString* left, TRX::UString* right);
std::vector<tag_t> EXP_ask_exps(tag_t part);
int EXP_ask_features_of_exp(tag_t exp, std::vector<tag_t>* features);
std::vector<tag_t> EXP_ask_refs_of_exp(tag_t exp);
bool EXP_is_geom_exp(tag_t exp);
int EXP_export_expressions(tag_t part, int export_mode, const TRX::UString& file, int sort_type);
// A negative result on failure, else 0; `changed` tells whether anything changed.
int EXP_import_expressions(tag_t part, int mode, const TRX::UString& file, bool* changed,
                           std::vector<std::string>* texts);

// The class id of expressions, for callers outside the host library (the
// interface), which must not register the class a second time.
TRX::OM::ClassId EXP_class_id();

// The expression display: the data of a dimension that shows the
// expression, with a second object (0, or a live object of the
// expression's part other than the part itself).  671042 for a tag that is
// no live expression, 1050051 for any other second object; else 0.
struct EXP_DISP_dimension_s {
    tag_t expression = 0;
    tag_t object = 0;
    double value = 0.0;
    std::string name;
    std::string formula;
    std::string unit;
};
int EXP_DISP_display_expression(tag_t exp, tag_t second, EXP_DISP_dimension_s* data);
