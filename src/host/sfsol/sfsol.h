// The simulation of a simulation part: its solutions and their steps, the
// typed properties they carry, and its loads and constraints.
//
// A simulation part holds one stored `TRX::CaeSim::Simulation` (made on
// demand), which keeps the ordered list of its solutions (the solution
// manager's answers), the active solution and the active step.  A
// solution (`TRX::CaeSim::Solution`) is made from a solution descriptor of
// a solver language (host/sflang/sflang.h): it keeps the language's and
// the descriptor's names, its own properties and its solver properties
// (made from the descriptor's definitions), its steps in order, and its
// groups of loads and constraints.  A step (`TRX::CaeSim::SolutionStep`)
// is made from a step descriptor and keeps its properties and groups.  A
// group has a kind (1 loads, 2 constraints) and its members in order; the
// active solution or step adds an object to its first group of the kind
// (made when there is none) and removes it from every group.
//
// Loads and constraints (`TRX::CaeSim::KzBc`, with the subclasses KzLoad
// and KzConstraint) are stored objects of the simulation part: the name of
// their descriptor in the solution's language, its neutral name, the CAE
// geometry they sit on (faces, edges, vertices of the FEM part, by tag;
// kept by persistent id with the FEM part's file) and their values (a
// force: its three components, shared by the nodes of the geometry; a
// pressure: one value; a displacement: three).  No interface export makes
// them; SFSIM_TEST_create_bc does for tests.
//
// A property (`TRX::CaeFem::Property`) has a definition (type code,
// display name, neutral name) and a value of the kind the code names; a
// real may follow an expression of the simulation part (it takes the
// expression's value at each model update) or name a field (kept as a
// tag only).  Unset values are -777777 and -777777.0.
//
// Name rules of solutions (SFOM_SOL_validate_name): at most
// SFSIM_max_name (200) bytes, else 6; letters, digits, blank, '_' and '-'
// only and not empty, else 3; no other solution of that name, else 2; no
// other solution whose name differs only in letter case (their decks
// would be one file on a case-blind file system), else 4.  Steps follow
// the same characters and length (NAME_validate_name) and are unique in
// their solution (SFOM_SOL_check_step_name).
//
// The automation interfaces "Session", "CAE.SimSimulation" and
// "CAE.SimSolution" (TRX::JAM::ClassInitializer::GetUnjournalledInterface)
// are registered when the library loads.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/om/om.h"

struct TEXT_s;
namespace TRX {
class UString;
}
namespace PART_STORE {
class Writer;
class Reader;
class PidMap;
}  // namespace PART_STORE

// Lists of tags in the payloads of the simulation's stored objects (and
// the optimisation's): written as persistent ids, read back with the ids
// in the tags (the count checked against the bytes left, else 1765012),
// then resolved, objects not found left out.
void SFSOL_put_tags(PART_STORE::Writer& out, const std::vector<tag_t>& tags);
std::vector<tag_t> SFSOL_get_tags(PART_STORE::Reader& in);
void SFSOL_resolve_tags(std::vector<tag_t>& tags, const PART_STORE::PidMap& pids);

constexpr size_t SFSIM_max_name = 200;
constexpr int SFSIM_unset_int = -777777;
constexpr double SFSIM_unset_real = -777777.0;

// Codes of the name checks.
constexpr int NAME_ERR_invalid_character = 1515000;
constexpr int NAME_ERR_too_long = 1515001;

namespace TRX {
namespace CaeFem {
class Property : public OM::Object {
    TRX_OM_CLASS(Property, OM::Object)
public:
    // The value objects' kinds.
    enum Kind { none = 0, integer = 1, real = 2, text = 3, logical = 4, strings = 5, reference = 6 };
    struct Definition {
        int type = 0;
        std::string name, neutral;
    };
    bool has_definition = true;
    Definition definition;
    Kind kind = none;
    int int_value = SFSIM_unset_int;
    double real_value = SFSIM_unset_real;
    std::string text_value;
    bool bool_value = false;
    std::vector<std::string> string_values;
    tag_t expression = 0;  // a real that follows an expression
    tag_t field = 0;       // a real that names a field (kept only)
    // A reference (type 16): the object it refers to, 0 while unset.  It
    // is kept by persistent id of its own part (the property's, or the FEM
    // part of the simulation part) and found again on load.
    tag_t referenced = 0;
    uint64_t referenced_pid = 0;  // read back, until resolved
    bool referenced_in_fem = false;
};
// The kind of value a type code names (none for a code outside the table).
Property::Kind SFOM_PROP_kind_of_type(int type);
}  // namespace CaeFem

namespace CaeSim {
struct Group {
    int kind = 0;  // 1 loads, 2 constraints
    std::vector<tag_t> members;
};
class KzBc : public OM::Object {
    TRX_OM_CLASS(KzBc, OM::Object)
public:
    std::string descriptor, neutral;
    std::vector<tag_t> geometry;
    std::vector<uint64_t> geometry_pids;  // read back, until resolved
    // A node set in place of geometry (read from a deck): the node ids, and
    // for a force or a moment three values per node, for a displacement
    // three or six (NaN: free); for a pressure ("pressure") the element
    // ids, and a face (0: a 2D element itself) and a value per element.
    std::vector<int> node_ids;
    std::vector<double> values;
    // The value properties of its descriptor (loads and constraints that
    // the factory made, host/sfsol/lbc.h), in the descriptor's order.
    std::vector<tag_t> properties;
};
class KzLoad : public KzBc {
    TRX_OM_CLASS(KzLoad, KzBc)
};
class KzConstraint : public KzBc {
    TRX_OM_CLASS(KzConstraint, KzBc)
};
class SolutionStep : public OM::Object {
    TRX_OM_CLASS(SolutionStep, OM::Object)
public:
    std::string descriptor;
    tag_t solution = 0;
    std::vector<Group> groups;
    std::vector<tag_t> properties;
    // A suppressed step keeps its loads and constraints out of the deck
    // (the earliest level's lbc groups, host/sfsol/lbc_case.h).
    bool suppressed = false;
    const char* ask_name() const { return Name().c_str(); }
};
class Solution : public OM::Object {
    TRX_OM_CLASS(Solution, OM::Object)
public:
    std::string language, descriptor;
    std::vector<tag_t> steps;
    std::vector<Group> groups;
    std::vector<tag_t> properties, solver_properties;
    bool suppressed = false;  // its own loads and constraints out of the deck
    // The solution's descriptor and language as objects made in its part
    // (0 when the language files no longer define them).
    tag_t ask_descriptor() const;
    tag_t ask_language() const;
    int ask_num_steps() const { return static_cast<int>(steps.size()); }
    tag_t ask_nth_step(int index) const;
    tag_t ask_step(const char* name) const;
    const char* ask_name() const { return Name().c_str(); }
};
class Simulation : public OM::Object {
    TRX_OM_CLASS(Simulation, OM::Object)
public:
    std::vector<tag_t> solutions;
    tag_t active_solution = 0, active_step = 0;
    // The solution manager's answers.
    int ask_num_solutions() const { return static_cast<int>(solutions.size()); }
    tag_t ask_nth_solution(int index) const;
    tag_t ask_solution(const char* name) const;
};
}  // namespace CaeSim
}  // namespace TRX

// The simulation of the work part (solution 0), or of a solution's part;
// made on demand in a simulation part; null for another part.
TRX::CaeSim::Simulation* SFOM_locate_simulation(tag_t solution);
TRX::CaeSim::Simulation* SFOM_simulation_of_part(tag_t part);

tag_t SFOM_SOL_ask_active_solution();
tag_t SFOM_SOL_ask_active_step();
// The name checks (see the rules above): 0, 2, 3, 4 or 6.  `solution` is
// the one being renamed (0: a new one).
int SFOM_SOL_validate_name(tag_t solution, tag_t language, const char* name, unsigned char* reserved);
int SFOM_SOL_validate_new_name(TRX::CaeSim::Simulation* sim, tag_t solution, const std::string& name);
// 0 when the name may name a step (1 to SFSIM_max_name bytes of letters,
// digits, blank, '_' and '-'), NAME_ERR_invalid_character or
// NAME_ERR_too_long.  The two outputs (may be null) receive the length and
// the position of the first bad byte (-1 for none).
int NAME_validate_name(const TEXT_s* name, int* length, int* bad_position);
// 4 when the solution has a step of that name, 0 otherwise.
int SFOM_SOL_check_step_name(tag_t solution, const char* name);
// Makes a step of the descriptor at the end of the solution's steps, with
// the descriptor's properties: 0, or 1765134/1765136 for a bad name and
// 1765133 for a taken one (nothing made).
int SFOM_SOL_create_step(tag_t step_descriptor, const char* name, tag_t solution, tag_t* step);
void SFOM_SOL_delete_step(tag_t step);
// Renames (the flag is the caller's; nothing of it here).
void SFOM_SOL_rename_solution(tag_t solution, const char* name, bool flag);
void SFOM_SOL_rename_step(tag_t step, const char* name);

// Adding to and removing from the active solution or step.
int SFOM_SOL_add_to(tag_t owner, tag_t object);
void SFOM_SOL_remove_from(tag_t owner, tag_t object);
// The groups of a solution or step (null for another object).
std::vector<TRX::CaeSim::Group>* SFOM_SOL_groups_of(tag_t owner);
// The property lists: 0 the solution's own, 1 its solver's, 2 a step's.
const std::vector<tag_t>* SFOM_SOL_properties_of(tag_t owner, int which);

// The geometry of a load or constraint (after a reload, resolved in the
// loaded FEM part by persistent id; what is no longer there is left out).
std::vector<tag_t> SFOM_BC_ask_geometry(tag_t bc);

// Properties.
void SFOM_PROP_set_expression(tag_t property, tag_t expression);
void SFOM_PROP_set_field(tag_t property, tag_t field);
// Marks a value written: runs the model update unless one runs.  Tests
// may arm the service "SFOM_PROP_note_written" to raise.
void SFOM_PROP_note_written(tag_t property);

// "Session", "CAE.SimSimulation", "CAE.SimSolution".
struct SF_session_interface_s {
    int (*set_undo_mark)(int visibility, const char* label, int* mark);
};
struct SF_sim_simulation_interface_s {
    int (*set_active_solution)(tag_t simulation, tag_t solution);
    int (*create_solution)(tag_t simulation, const char* solver, const char* analysis, const char* descriptor,
                           const TRX::UString& name, tag_t* solution);
    int (*delete_solution)(tag_t simulation, tag_t solution);
};
struct SF_sim_solution_interface_s {
    int (*set_active_solution_and_step)(tag_t solution, tag_t step);
};

// For tests: a load (`load` true) or constraint of the simulation part's
// current language descriptor of that name, on the geometry, with the
// values (kept as the deck reads them), made by the factory (lbc.h); a
// name the language lacks gives an object without neutral name or
// properties.  Its tag.
tag_t SFSIM_TEST_create_bc(tag_t sim_part, bool load, const std::string& descriptor, const std::vector<tag_t>& geometry,
                           const std::vector<double>& values);
// Adds a group of `kind` with the members to a solution or step.
void SFSIM_TEST_add_group(tag_t owner, int kind, const std::vector<tag_t>& members);
// A solution of a language (full name) and its solution descriptor in a
// simulation part, made as "CAE.SimSimulation" makes one, and made active.
// Its tag (0 when not made).
tag_t SFSIM_TEST_create_solution(tag_t sim_part, const char* language, const char* descriptor, const char* name);
// How often a solution and step were made active through "CAE.SimSolution".
int SFSIM_TEST_make_active_calls();
