// Optimisation set-ups of a simulation and the optimiser that runs them.
//
// A simulation part keeps one optimisation manager (`TRX::CaeSim::OptMgr`,
// made on demand, TRX::CaeSim::Simulation's GetOptMgr) with its set-ups in
// order and the active one.  A set-up (`TRX::SFEM_optimization_setup`)
// names the solution it optimises and holds its objectives, design
// constraints and design variables, the controls (an evaluation limit and
// four fractions), the optimiser choice, the convergence flag of its last
// run and the history of that run.  All are stored objects of the
// simulation part: saved with it and rolled back by undo.  The services
// below that do not take a set-up work on the active one and raise
// SF_ERR_invalid_input when none is active.
//
// Design variables act on an expression of the simulation's master part
// through an inter-part expression (`TRX::SFMOD::InterPartExpression`): an
// expression of the simulation part with a link to the master's expression
// by the master's file name and the expression's name.  Before each model
// update ("inter-part expressions" stage, ahead of the feature replay) the
// value of every such expression of a loaded part is written back to the
// expression it links to when they differ, so the master's features
// follow.
//
// The optimiser is NLopt's COBYLA, within the variables' limits.  Responses
// the host computes (of the solid bodies of the master part, by the
// mass-property service, in kilograms and millimetres):
//   objective function 12 (interface type code 1): weight, kg
//   objective function 13 (interface type code 2): volume, mm^3
//   constraint response 47 (code 1): weight; 48 (code 2): volume
// Objective goals: 1 minimise, 2 maximise, 0 bring the response to the
// objective's value.  Constraint categories: 12 response at most the
// value, 11 at least the value, 10 equal to it.  Any other response or
// category ends the run before anything is evaluated, with flag 0, logged.
// Controls: the limit is the most evaluations of the model; fraction 1 is
// the objective's relative tolerance, fraction 2 the constraints' relative
// tolerance, fraction 3 the variables' relative tolerance, fraction 4 the
// first step as a part of each variable's range.
// Convergence flags: 0 not run or failed, 1 converged, 2 the limit was
// reached, 3 no design met the constraints.
//
// Every evaluation is one iteration of the history; its entries are the
// objective and the variables of the best design that met the constraints
// up to it (of the evaluated design while none has).  After the run the
// variables take the values of the best design that met the constraints
// (their values before the run when none did) and the model is updated.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"
#include "host/part/part_ref.h"

namespace TRX {
namespace CaeSim {
// What optimisation set-ups and durability solutions (host/sfopt/
// durability.h) share: a named meta-solution under a solution, kept in the
// simulation's one meta-solution list (the manager's `setups`, in creation
// order) and named by SFOM_METASOL_set_name.
class MetaSolution : public OM::Object {
    TRX_OM_CLASS(MetaSolution, OM::Object)
public:
    tag_t solution = 0;
};
}  // namespace CaeSim
class SFEM_optimization_setup : public CaeSim::MetaSolution {
    TRX_OM_CLASS(SFEM_optimization_setup, CaeSim::MetaSolution)
public:
    std::vector<tag_t> objectives, constraints, design_variables;
    int limit = 20;
    double fractions[4] = {0.01, 0.01, 0.001, 0.2};
    int solver_type = 0;
    int convergence = 0;
    std::vector<double> objective_history;
    std::vector<std::vector<double>> variable_history;  // per design variable
};
namespace CaeSim {
class OptMgr : public OM::Object {
    TRX_OM_CLASS(OptMgr, OM::Object)
public:
    std::vector<tag_t> setups;  // every meta-solution, set-ups and others
    tag_t active = 0;
};
// An object an objective or constraint names: its tag and its lasting
// names (host/part/part_ref.h), so that one of another part is saved with
// the simulation and found again when that part is loaded.
using OptObjectRef = PART_object_ref;
class OptObjective : public OM::Object {
    TRX_OM_CLASS(OptObjective, OM::Object)
public:
    int function = 11, category = 3, type = 0, location = 0, goal = 0, parameter = 0;
    double value = 0;
    std::vector<OptObjectRef> objects;
};
class OptDesignConstraint : public OM::Object {
    TRX_OM_CLASS(OptDesignConstraint, OM::Object)
public:
    int category = 13, type = 3, location = 0, response = 46, parameter = 0, extra_parameter = 0;
    double value = 0;
    std::vector<OptObjectRef> objects;
};
class OptDesignVariable : public OM::Object {
    TRX_OM_CLASS(OptDesignVariable, OM::Object)
public:
    tag_t expression = 0;  // the inter-part expression it changes
    double upper = 0, lower = 0;
};
}  // namespace CaeSim
namespace SFMOD {
class InterPartExpression : public OM::Object {
    TRX_OM_CLASS(InterPartExpression, OM::Object)
public:
    tag_t expression = 0;  // the expression of this part
    std::string file, name;  // what it links to
};
}  // namespace SFMOD
}  // namespace TRX

// The optimisation manager of a simulation part (made on demand; null for
// another part).
TRX::CaeSim::OptMgr* SFOM_OPT_manager_of_part(tag_t part);
// The set-up of a tag, or null (raises nothing).
TRX::SFEM_optimization_setup* SFOM_OPT_setup_of_tag(tag_t tag);

// Set-ups of the work part's simulation.
tag_t SFOM_OPT_create_setup(const std::string& name, tag_t solution);
void SFOM_OPT_delete_setup(tag_t setup);
// The name of a meta-solution (a set-up or a durability solution); the
// ask hands out a host allocation (SM_free).  Raise for another object.
void SFOM_METASOL_set_name(tag_t meta_solution, const char* name);
char* SFOM_METASOL_ask_name(tag_t meta_solution);
tag_t SFOM_OPT_locate_setup(const char* name);
int SFOM_OPT_ask_num_setups();
// The active set-up of the work part's simulation (0 for none, or when the
// work part is no simulation part); setting 0 makes none active, any other
// tag must be a set-up of that simulation.
tag_t SFOM_OPT_ask_active_setup();
void SFOM_OPT_set_active_setup(tag_t setup);

// Objectives, constraints and variables of the active set-up.  The
// objects given to an objective or constraint must be live objects of any
// loaded part (another raises CAEGEOM_ERR_gone, nothing changed); those
// handed out are found again by their lasting names when a tag no longer
// answers, and one that cannot be found (its part not loaded, or the object
// gone) raises CAEGEOM_ERR_gone: never a shorter list.
tag_t SFOM_create_obj_func();
void SFOM_set_obj_func(tag_t objective, int function, int category, int type, int location, int goal, double value,
                       int reserved, int parameter, int num_objects, const tag_t* objects);
// `objects` receives a host allocation (none for no objects).
void SFOM_ask_obj_func(tag_t objective, int* function, int* category, int* type, int* location, int* goal,
                       double* value, int* parameter, int* num_objects, tag_t** objects);
void SFOM_delete_obj_func(tag_t objective);
tag_t SFOM_create_dc(int category, int type, int location, int response, int parameter, int num_objects,
                     const tag_t* objects, double value, int reserved, int extra_parameter, int reserved2);
void SFOM_edit_dc(tag_t constraint, int category, int type, int location, int response, int parameter,
                  int num_objects, const tag_t* objects, double value, int reserved, int extra_parameter,
                  int reserved2);
void SFOM_ask_dc_data(tag_t constraint, int* category, int* type, int* location, int* response, int* parameter,
                      int* num_objects, tag_t** objects, double* value, int* extra_parameter);
void SFOM_delete_dc(tag_t constraint);
tag_t SFOM_add_des_var(const char* name, tag_t expression, double upper, double lower);
// `name` receives a host allocation.
void SFOM_ask_des_var(tag_t variable, char** name, tag_t* expression, double* value, double* upper, double* lower);
void SFOM_set_des_var(tag_t variable, double upper, double lower);
void SFOM_remove_des_var(tag_t variable);

// Controls of the active set-up (fractions as the host keeps them).
void SFOM_set_opt_controls(int limit, const double fractions[4]);
void SFOM_ask_opt_controls(int* limit, double fractions[4]);
// The optimiser choice: 0 COBYLA, the only one (another raises).
void SFOPT_set_opt_solver_type(int type);
int SFOPT_ask_opt_solver_type();

// Runs the active set-up (see above) and keeps its flag and history.
void SFOPT_HO_optimization_run();
int SFOM_ask_convergence_flag();
bool SFOM_ask_opt_results_exist();
int SFOPT_ask_num_iterations();
// Entries of iteration 1 to SFOPT_ask_num_iterations (raises outside).
double SFOM_set_res_to_obj_func_iter(int iteration);
double SFOM_set_res_to_des_var_iter(tag_t variable, int iteration);

// Inter-part expressions.  The simulation's master part (0 when it is not
// loaded or there is none).
tag_t SFOM_query_simulation_master_part(tag_t sim_part);
// The part's inter-part expression linked to `exp`, or 0.
tag_t SFMOD__is_ipe_exist_of_exp(tag_t exp, tag_t part);
// Whether `exp` may be linked from another part: a named expression with a
// constant formula of a part that has a file name.
bool SFMOD__is_exp_ok_for_ipe(tag_t exp);
// A new inter-part expression in `part` linked to `exp`, with its value.
tag_t SFMOD__create_ipe(tag_t exp, tag_t part);
