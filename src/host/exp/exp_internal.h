// Inside the expression service: the dependency graph of one part, with
// changes that are computed before any object changes.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/exp/exp.h"
#include "host/exp/parser.h"

namespace EXP {

// Longest formula the service takes.
constexpr size_t kFormulaMax = 4096;

// N of a system name p<N> (at most nine digits), or -1 for any other name.
long system_number(const std::string& name);

// Raises EXP_ERR_measured for an expression its feature measures from
// geometry, unless a MeasureScope stands: the rule of every change of a
// formula or unit that a user asks for (an edit, an expression file).
void check_editable(const TRX::EXP_expression& e);

// The parse of an expression's formula (made once, kept with the object).
std::shared_ptr<const Formula> formula_of(TRX::EXP_expression& e);

// The expressions of a part as they would be after a change: formulas and
// units given by Override, names not yet in the part by AddName (with a
// stand-in tag), and values computed by Evaluate.  Nothing changes in the
// part until Commit.
class Graph {
public:
    explicit Graph(tag_t part);
    void Override(tag_t exp, std::shared_ptr<const Formula> formula, const std::string& unit);
    void AddName(const std::string& name, tag_t stand_in);
    tag_t Find(const std::string& name) const;
    std::shared_ptr<const Formula> FormulaOf(tag_t exp) const;
    std::string UnitOf(tag_t exp) const;
    std::string NameOf(tag_t exp) const;
    double ValueOf(tag_t exp) const;
    // Raises EXP_ERR_undefined for a name of the formula the part lacks.
    void CheckNames(tag_t exp, const Formula& f) const;
    // Raises EXP_ERR_cycle when the expression's formula depends on itself.
    void CheckCycle(tag_t exp) const;
    // The roots and every expression that depends on them, each before its
    // users; raises EXP_ERR_cycle for a cycle met on the way.
    std::vector<tag_t> Dependents(const std::vector<tag_t>& roots) const;
    // The geometric expressions the value of `exp` rests on with the
    // change: itself when it is one, and those its formula names, through
    // the expressions it names (stand-ins are never geometric).
    std::vector<tag_t> MeasuredSources(tag_t exp) const;
    // Runs the registered checks beyond the formulas (register_graph_check)
    // on the expressions the change recomputes; raises as they do.
    void CheckBeyond(const std::vector<tag_t>& changed) const;
    // The value of `named` as a formula of unit `unit` reads it: converted
    // between two units of one measure; where the reader has no unit (a
    // feature's size), or the name stands in the argument of a function of
    // angles, a length in the part's length unit and an angle in degrees;
    // otherwise as it stands.
    double Reading(tag_t named, const std::string& unit, bool angle_argument) const;
    // The part's length unit the readings take ("in" or "mm"): the part's
    // own, unless set here (a conversion of the part's units in progress).
    void SetLengthUnit(const std::string& unit) { length_unit_ = unit; }
    // Gives an expression a value of its own, whatever its formula says.
    void SetValue(tag_t exp, double value);
    // Computes the value of one expression from the values it names.
    double Evaluate(tag_t exp);
    // Writes the computed values (and overridden formulas and units) into
    // the objects, each noted for undo, and tells of the change.
    void Commit(tag_t changed_exp);
    const std::map<tag_t, double>& Values() const { return values_; }

private:
    tag_t part_;
    std::unordered_map<tag_t, std::shared_ptr<const Formula>> formulas_;
    std::unordered_map<tag_t, std::string> units_;
    std::unordered_map<std::string, tag_t> extra_names_;
    std::unordered_set<tag_t> stand_ins_;
    mutable std::string length_unit_;  // "" until asked
    std::map<tag_t, double> values_;
};

}  // namespace EXP
