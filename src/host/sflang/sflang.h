// Solver languages and the FE model of a FEM part.
//
// A solver language names what a solver offers: element descriptors, each
// standing for a neutral element type (host/sf/mesh.h), load and
// constraint descriptors, each with a neutral name (the kind of load or
// constraint a deck writer knows: "force", "pressure", "fixed",
// "displacement"), and solution descriptors with their step descriptors and
// the properties a new solution or step starts with.  Languages are XML
// files of the form
//   <solver_language name="NASTRAN - Structural" solver="NASTRAN" analysis="Structural"
//                    number="1" problem="Structural" linearity="Linear" time="Static"
//                    description="...">
//     <element name="CQUAD4" neutral="9" dimension="2" nodes="4"/> ...
//     <load name="Force" neutral="force"/> ...
//     <load name="Component Force" neutral="ComponentForce">
//       <property name="Fx" type="2"/> ...                     its values
//     </load>
//     <constraint name="Fixed Constraint" neutral="fixed"/> ...
//     <solution name="SESTATIC 101 - Single Constraint" neutral="linear_statics">
//       <property name="..." type="2" value="0.001"/> ...        its own
//       <solver_property name="..." type="12" value="1"/> ...    its solver's
//       <step name="Subcase - Statics" neutral="static" takes="loads constraints">
//         <property .../> ...
//       </step>
//     </solution>
//   </solver_language>
// (property types: 1, 4 integer; 2 real; 3, 14, 15 text; 12 logical, "0"
// or "1"; 13 list of texts, separated by ';'; 16 a reference to another
// object, which starts unset (no value); a value may be left out,
// the property then starts unset).  The problem, linearity and time words
// are the enumerations below (another word: no language); the analysis is
// free text, whose words Structural, Thermal and Flow give its enumeration
// (another: 0); the number is the language's own
// (1 to 9999).  Names are 1 to 128 bytes, texts up to 1024, a file up to
// 1 MiB.
// in the solver folders: the host setting ZYHOST_SOLVER_DIRS (absolute
// folders separated by ':'), else the folder shipped with the host
// (data/solvers: "NASTRAN - Structural" and "ABAQUS - Structural").  Each
// file is read once; a file that is not such a language is left out (and
// logged); of two languages of one name the first folder's counts.
//
// The FE model of a FEM part (TRX::CaeFem::FeModel, one per part, made on
// demand and stored with it) holds the part's current language and the
// next node and element ids its meshes hand out.  See
// docs/host/sflang.md, "Solver languages".
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

// Codes of the solver library: a name a solution descriptor's steps do
// not have, an element type a language does not have, a solver no solver
// folder knows.
constexpr int SFLANG_ERR_name_not_found = 1765029;     // "Asked name not found"
constexpr int SFLANG_ERR_no_element_type = 1775006;
constexpr int SFLANG_ERR_no_solver_module = 1544476;  // "There is no known module for solver %s"

struct SFLANG_elem_desc {
    std::string name;
    int neutral_type = 0;
    int dimension = 0;
    int nodes = 0;
};
// A property a solution or step starts with.
struct SFLANG_prop_def {
    std::string name;     // display name
    std::string neutral;  // the name a deck writer looks for (the display name when none is given)
    int type = 0;
    bool has_value = false;
    std::string value;
};
// A load or constraint descriptor: the value properties its objects
// start with.
struct SFLANG_bc_desc {
    std::string name, neutral;
    std::vector<SFLANG_prop_def> properties;
};
// A step descriptor.  Its entries are the kinds of objects its steps take:
// 1 loads, 2 constraints (the attribute takes="loads", "constraints" or
// both words; left out: both).
// The loads and constraints a solution or step accepts, by descriptor
// name (the attributes loads="Force;Pressure" and constraints="..."; a
// list left out: every one of the language).
struct SFLANG_accepts {
    bool all_loads = true, all_constraints = true;
    std::vector<std::string> loads, constraints;
};
struct SFLANG_step_desc {
    std::string name, neutral;
    std::vector<SFLANG_prop_def> properties;
    std::vector<int> entries{1, 2};
    SFLANG_accepts accepts;
};
// A solution descriptor; its steps are its allowable step descriptors, in
// file order.
struct SFLANG_solution_desc {
    std::string name, neutral;
    std::vector<SFLANG_prop_def> properties, solver_properties;
    std::vector<SFLANG_step_desc> steps;
    SFLANG_accepts accepts;
};
// The language enumerations (their values are the public header's,
// zy_sf_lang.h).
enum SFLANG_analysis_e { SFLANG_structural = 1, SFLANG_thermal = 2, SFLANG_flow = 3 };
enum SFLANG_problem_e { SFLANG_problem_structural = 1, SFLANG_problem_thermal = 2, SFLANG_problem_coupled = 3 };
enum SFLANG_linearity_e { SFLANG_linear = 1, SFLANG_nonlinear = 2 };
enum SFLANG_time_e { SFLANG_static = 1, SFLANG_transient = 2, SFLANG_modal = 3 };
struct SFLANG_language {
    std::string name, solver, analysis, file, description;
    int number = 0;
    int analysis_type = SFLANG_structural, problem = SFLANG_problem_structural, linearity = SFLANG_linear,
        time_depend = SFLANG_static;
    std::vector<SFLANG_elem_desc> elements;
    std::vector<SFLANG_bc_desc> loads, constraints;
    std::vector<SFLANG_solution_desc> solutions;
};

// The languages of the solver folders, by name in folder and file order.
std::vector<const SFLANG_language*> SFLANG_languages();
// A language by name (nullptr when none).
const SFLANG_language* SFLANG_find(const std::string& name);
// The language a new FE model starts with.
extern const char* const SFLANG_default_language;  // "NASTRAN - Structural"
// The name that stands for a FEM part's current language.
extern const char* const SFLANG_current_language;  // "Current Lang.  "

namespace TRX {
namespace CaeFem {
class FeModel : public OM::Object {
    TRX_OM_CLASS(FeModel, OM::Object)
public:
    std::string language;
    int next_node = 1;
    int next_element = 1;
    // The solvers loaded into the simulations of the part, in the order
    // they were loaded (SFOM_ask_solvers adds the current language's).
    std::vector<std::string> solvers;
};
}  // namespace CaeFem
}  // namespace TRX

// The FE model of a FEM part, made on demand (nullptr for another part).
// The counters of a part that kept them before FE models existed carry
// over.
TRX::CaeFem::FeModel* SFOM_ask_fe_model(tag_t fem);
// Makes `language` the current one of the FEM part: 0, 1765069 ("Language
// not defined") for a name no solver folder has, 1765056 for another part.
int SFOM_LANG_set_current(tag_t fem, const std::string& language);
// The element descriptors of a language (by name, or the FEM part's
// current one for SFLANG_current_language) for a neutral element type.
std::vector<const SFLANG_elem_desc*> SFOM_LANG_ask_elm_defns(tag_t fem, const std::string& language, int neutral_type);
// Hands out `count` ids from the FEM part's node (element) counter: the
// first of them.
int SFOM_take_node_ids(tag_t fem, int count);
int SFOM_take_element_ids(tag_t fem, int count);
void SFOM_set_next_node_id(tag_t fem, int value);
void SFOM_set_next_element_id(tag_t fem, int value);

// --- Languages and descriptors as host objects ------------------------------
// A language and its descriptors are objects with tags, made when first
// asked for, as transient objects of the part that asked (`anchor`: any
// loaded part); they go with that part, and the next ask makes them again.
// Their data is the language file's (SFLANG_language), read once.
namespace TRX {
namespace CaeFem {
class Language : public OM::Object {
    TRX_OM_CLASS(Language, OM::Object)
public:
    const SFLANG_language* def = nullptr;
    std::vector<tag_t> elements, loads, constraints, solutions;
    // The solution descriptor of a neutral name (0 for none).
    tag_t SolutionByNeutralName(const std::string& neutral) const;
};
namespace Lang {
// What the four families and the steps share: the name, the neutral name
// and the language (its tag) the descriptor belongs to.
class Descriptor : public OM::Object {
    TRX_OM_CLASS(Descriptor, OM::Object)
public:
    std::string name, neutral;
    tag_t language = 0;
    int index = 0;  // in its family (or its solution's steps)
    // The object the descriptor belongs to: its language.
    const Language* Owner() const;
};
class ElemDesc : public Descriptor {
    TRX_OM_CLASS(ElemDesc, Descriptor)
};
// A load or constraint ("lbc") descriptor.
class LbcDesc : public Descriptor {
    TRX_OM_CLASS(LbcDesc, Descriptor)
public:
    bool IsLoad() const;  // else a constraint
};
class LoadDesc : public LbcDesc {
    TRX_OM_CLASS(LoadDesc, LbcDesc)
};
class ConstraintDesc : public LbcDesc {
    TRX_OM_CLASS(ConstraintDesc, LbcDesc)
};
class SolutionDesc : public Descriptor {
    TRX_OM_CLASS(SolutionDesc, Descriptor)
public:
    std::vector<tag_t> steps;  // the allowable step descriptors, in order
    const SFLANG_solution_desc* def() const;
    // Whether a load or constraint of the same language may be used in the
    // solution.
    bool Accepts(const LbcDesc& lbc) const;
};
class StepDesc : public Descriptor {
    TRX_OM_CLASS(StepDesc, Descriptor)
public:
    tag_t solution = 0;  // its solution descriptor
    const SFLANG_step_desc* def() const;
    // Whether a load or constraint may be used in the step: its solution
    // accepts it, the step takes its kind and names it (or names none).
    bool Accepts(const LbcDesc& lbc) const;
};
// A solver: the group of languages whose `solver` attribute is its name.
// One object per solver name while it lives, made in the part that asked.
class SolverDesc : public Descriptor {
    TRX_OM_CLASS(SolverDesc, Descriptor)
public:
    // Its languages in folder and file order, as objects of its part.
    std::vector<tag_t> Languages() const;
};
}  // namespace Lang
}  // namespace CaeFem
}  // namespace TRX

// The language of a full name as an object made in `anchor` (0 when no
// solver folder defines it).
tag_t SFOM_LANG_locate_anl_lang(const std::string& name, tag_t anchor);
// Reads the solver folders again for the files of solver `solver` (a word:
// letters, digits, '_', '-' and blanks inside, 1 to 64 bytes; never a
// path) and marks it loaded.  0 when a language of that solver is known
// afterwards; 1765069 when none is; SF_ERR_invalid_input (1765011) for a
// name that is no such word, with nothing read.  When a language is known
// and `part` is a FEM or simulation part, the solver joins the solvers of
// its simulations (SFOM_ask_solvers; once, undoable, saved).
int SFOM_LANG_load_solver(tag_t part, const std::string& solver);
// Whether a solver of that name is loaded (a language of it was read).
bool SFOM_LANG_is_solver_loaded(const std::string& solver);
// The current language of a FEM part, or of a simulation part's FEM part,
// as an object made in `part` (0 when it has none, or its language is not
// defined in the solver folders).
tag_t SFOM_LANG_ask_current_language(tag_t part);
// Makes `language` the current language of the FEM part.  Raises
// SF_ERR_invalid_part for another part.
void SFOM_MOD_set_default_language(tag_t fem, tag_t language);
// A descriptor of a family by name in a language (by full name), made in
// `anchor`; 0 when none.
enum SFLANG_family_e { SFLANG_element, SFLANG_load, SFLANG_constraint, SFLANG_solution };
tag_t SFOM_LANG_find_descriptor(const std::string& language, SFLANG_family_e family, const std::string& name,
                                tag_t anchor);
// The step descriptor of a name of a solution descriptor (0 when none).
tag_t SFOM_LANG_find_step_descriptor(tag_t solution_descriptor, const std::string& name);

// The element descriptor of a name in a language (its tag): exact and
// case-sensitive, 0 when there is none.  A tag that names no language
// raises the host's deleted-tag or bad-object failure; 0 gives 0.
tag_t SFOM_LANG_ask_elm_desc(tag_t language, const std::string& name);

// --- Solvers of a simulation ---------------------------------------------------
// The solvers of the simulations of a FEM part (`part`: the FEM part or a
// simulation part of it): those loaded into it, then the solver of its
// current language when that is not among them.  Empty for other parts.
std::vector<std::string> SFOM_ask_solvers(tag_t part);
// The solver object of a name of that list, made in `part` (0 when the
// name is not in the list).
tag_t SFOM_locate_solver(tag_t part, const std::string& name);

// For tests: forget the files read (the folders are read again).
void SFLANG_TEST_forget();
