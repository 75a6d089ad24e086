/* Optimisation set-ups of the work part's simulation: objectives, design
 * constraints, design variables, controls, the run and its history.
 *
 * Every argument check returns 1; exports that check initialisation give
 * 1105000 without it; a work part that is no simulation part gives 1.
 * Host failures come back as the host's code.  Exports that take a set-up
 * make it the active one for their work and make the set-up that was
 * active before active again on every way out.
 *
 * Type codes of objectives and constraints (1 to 39) choose the host's
 * response; this host computes two, of the solid bodies of the
 * simulation's master part:
 *   type 1: weight in kilograms;  type 2: volume in cubic millimetres.
 * A run over any other response gives convergence -1 and result 1 (the
 * reason is logged).  Objective goals: 1 minimise, 2 maximise, other: bring
 * the response to the objective's value.  Constraint categories: 1 the
 * response at most the value, 2 at least, 3 equal.
 *
 * Controls: limit, the most evaluations of the model; percent_1 the
 * objective's relative tolerance, percent_2 the constraints' relative
 * tolerance, percent_3 the variables' relative tolerance, percent_4 the
 * first step as a part of each variable's range (all in per cent).
 *
 * Convergence of ZY_SF_do_optimization: 0 converged, 1 the limit was
 * reached, 2 no design met the constraints, -1 the run failed (result 1).
 * The design variables end at the best design that met the constraints.
 * The history holds one entry per evaluation: the objective and the
 * variables of the best design that met the constraints up to it. */
#ifndef ZY_SF_OPT_H
#define ZY_SF_OPT_H

#include "zy_types.h"

ZY_BEGIN_C

typedef struct ZY_SF_objective_s {
    int goal;
    int type;
    int category;
    int parameter;
    int location;
    double value;
    int num_objects;
    zy_tag_t *objects;
} ZY_SF_objective_t, *ZY_SF_objective_p_t;

typedef struct ZY_SF_constraint_s {
    int type;
    int category;
    int parameter;
    int location;
    int extra_parameter;
    double value;
    int num_objects;
    zy_tag_t *objects;
} ZY_SF_constraint_t, *ZY_SF_constraint_p_t;

typedef struct ZY_SF_design_variable_s {
    char *name;
    zy_tag_t expression;
    double value;
    double lower_limit;
    double upper_limit;
    zy_tag_t linked_expression;
} ZY_SF_design_variable_t, *ZY_SF_design_variable_p_t;

typedef struct ZY_SF_opt_controls_s {
    int limit;
    double percent_1;
    double percent_2;
    double percent_3;
    double percent_4;
} ZY_SF_opt_controls_t, *ZY_SF_opt_controls_p_t;

/* The optimiser: NLopt's COBYLA is the only one. */
typedef enum ZY_SFOPT_solver_type_e { ZY_SFOPT_COBYLA = 0 } ZY_SFOPT_solver_type_t;

/* Set-ups.  A new set-up becomes the active one. */
int ZY_SF_create_opt_setup(const char *name, zy_tag_t solution, zy_tag_t *setup);
int ZY_SF_delete_opt_setup(zy_tag_t setup);
int ZY_SF_rename_opt_setup(zy_tag_t setup, const char *name);
int ZY_SF_locate_opt_setup(const char *name, zy_tag_t *setup);
int ZY_SF_ask_num_opt_setups(int *count);

/* Records (the caller's). */
int ZY_SF_init_objective(ZY_SF_objective_t *data);
int ZY_SF_init_constraint(ZY_SF_constraint_t *data);
int ZY_SF_init_design_variable(ZY_SF_design_variable_t *data);
/* limit 20, percentages 1.0, 1.0, 0.1, 20.0 */
int ZY_SF_init_opt_controls(ZY_SF_opt_controls_t *controls);

/* Objectives and constraints; the objects handed out by the ask exports
 * are the caller's (ZY_free). */
int ZY_SF_create_objective(zy_tag_t setup, const ZY_SF_objective_t *data, zy_tag_t *objective);
int ZY_SF_set_objective(zy_tag_t setup, zy_tag_t objective, const ZY_SF_objective_t *data);
int ZY_SF_ask_objective(zy_tag_t setup, zy_tag_t objective, ZY_SF_objective_t *data);
int ZY_SF_delete_objective(zy_tag_t setup, zy_tag_t objective);
int ZY_SF_create_constraint(zy_tag_t setup, const ZY_SF_constraint_t *data, zy_tag_t *constraint);
int ZY_SF_set_constraint(zy_tag_t setup, zy_tag_t constraint, const ZY_SF_constraint_t *data);
int ZY_SF_ask_constraint(zy_tag_t setup, zy_tag_t constraint, ZY_SF_constraint_t *data);
int ZY_SF_delete_constraint(zy_tag_t setup, zy_tag_t constraint);

/* Design variables.  The expression (or, when linked_expression is set
 * and differs, linked_expression) is an expression of the simulation's
 * master part with a constant formula; the variable changes it through an
 * inter-part expression of the simulation part, whose tag comes back in
 * both expression fields.  The name handed out by the ask export is the
 * caller's (ZY_free). */
int ZY_SF_create_design_variable(zy_tag_t setup, ZY_SF_design_variable_t *data, zy_tag_t *design_variable);
int ZY_SF_ask_design_variable(zy_tag_t setup, zy_tag_t design_variable, ZY_SF_design_variable_t *data);
int ZY_SF_set_design_variable(zy_tag_t setup, zy_tag_t design_variable, double lower_limit, double upper_limit);
int ZY_SF_delete_design_variable(zy_tag_t setup, zy_tag_t design_variable);

/* Controls, the run and its history (values are the caller's: ZY_free). */
int ZY_SF_set_opt_controls(zy_tag_t setup, const ZY_SF_opt_controls_t *controls,
                           const ZY_SFOPT_solver_type_t *solver_type);
int ZY_SF_ask_opt_controls(zy_tag_t setup, ZY_SF_opt_controls_t *controls, ZY_SFOPT_solver_type_t *solver_type);
int ZY_SF_do_optimization(zy_tag_t setup, int *convergence);
int ZY_SF_ask_obj_results(zy_tag_t setup, int *num_iterations, double **values);
int ZY_SF_ask_dv_results(zy_tag_t setup, zy_tag_t design_variable, int *num_iterations, double **values);

ZY_END_C

#endif
