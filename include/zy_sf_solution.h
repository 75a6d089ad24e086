/* Solutions and steps of the work part's simulation, their loads and
 * constraints, and their properties.
 *
 * Every export checks that the interface is initialised (1105000) and that
 * the work part is a simulation part (1).  A NULL_TAG where a solution,
 * step, descriptor, load or constraint is required gives 1765043; a
 * deleted tag or a tag of another class the host's code.
 *
 * Names of solutions: at most 200 bytes (1765136, "Solution name too
 * long"), of letters, digits, blank, '_' and '-' and not empty (1765134),
 * not the name of another solution (1765133), and not one that differs
 * from another solution's name only in letter case (1765135, "Result
 * filename conflict": their decks would be one file).  Names are read back
 * into a buffer of 134 bytes: at most 133 bytes and the terminator, so a
 * longer name comes back cut.  Steps follow the same rules (length and
 * characters are checked before any tag is looked at) and are unique in
 * their solution.  Lists handed out are the caller's (ZY_free). */
#ifndef ZY_SF_SOLUTION_H
#define ZY_SF_SOLUTION_H

#include "zy_types.h"

ZY_BEGIN_C

/* The active solution and step (NULL_TAG for none). */
int ZY_SF_ask_active_solution_kz(zy_tag_t *solution);
int ZY_SF_ask_active_step_kz(zy_tag_t *step);
/* Makes the solution and one of its steps (or NULL_TAG) active; a
 * NULL_TAG solution leaves none active (the step is not read). */
int ZY_SF_set_active_solution_and_step_kz(zy_tag_t solution, zy_tag_t step);

int ZY_SF_ask_num_solutions_kz(int *count);
int ZY_SF_ask_nth_solution_kz(int index, zy_tag_t *solution);
int ZY_SF_locate_named_solution_kz(const char *name, zy_tag_t *solution);
/* A new solution of the solution descriptor (the second argument is not
 * read), with the descriptor's properties and no steps.  Sets the undo
 * mark "Create Solution"; does not make it active. */
int ZY_SF_create_solution_kz(zy_tag_t solution_descriptor, zy_tag_t solver_descriptor, const char *name,
                             zy_tag_t *solution);
int ZY_SF_delete_solution_kz(zy_tag_t solution);
int ZY_SF_solution_ask_descriptor_kz(zy_tag_t solution, zy_tag_t *descriptor);
int ZY_SF_solution_ask_language_kz(zy_tag_t solution, zy_tag_t *language);
int ZY_SF_solution_ask_num_steps_kz(zy_tag_t solution, int *count);
int ZY_SF_solution_ask_nth_step_kz(zy_tag_t solution, int index, zy_tag_t *step);
int ZY_SF_locate_named_step_kz(zy_tag_t solution, const char *name, zy_tag_t *step);
int ZY_SF_solution_ask_name_kz(zy_tag_t solution, char name[134]);
/* Renames; with save_scenario true the simulation part is saved after. */
int ZY_SF_solution_set_name_kz(zy_tag_t solution, const char *name, unsigned char save_scenario);

/* A new step of a step descriptor of the solution's descriptor, at the end
 * of its steps; the solution and the step become active. */
int ZY_SF_create_step_kz(zy_tag_t step_descriptor, const char *name, zy_tag_t solution, zy_tag_t *step);
int ZY_SF_delete_step_kz(zy_tag_t step);
int ZY_SF_step_ask_name_kz(zy_tag_t step, char name[134]);
int ZY_SF_step_set_name_kz(zy_tag_t solution, zy_tag_t step, const char *name);

/* Loads and constraints in the active solution or step (none active: 0,
 * nothing done).  Adding stops at the first failure; the objects before it
 * stay added. */
int ZY_SF_add_to_solution_kz(int count, zy_tag_t *objects);
int ZY_SF_add_to_step_kz(int count, zy_tag_t *objects);
int ZY_SF_remove_from_solution_kz(int count, zy_tag_t *objects);
int ZY_SF_remove_from_step_kz(int count, zy_tag_t *objects);
/* The loads or constraints of a solution or step, once per group holding
 * each. */
int ZY_SF_locate_solution_loads_kz(zy_tag_t solution, int *count, zy_tag_t **loads);
int ZY_SF_locate_solution_boundary_conditions_kz(zy_tag_t solution, int *count, zy_tag_t **constraints);
int ZY_SF_locate_step_loads_kz(zy_tag_t step, int *count, zy_tag_t **loads);
int ZY_SF_locate_step_boundary_conditions_kz(zy_tag_t step, int *count, zy_tag_t **constraints);
/* The solutions (steps) whose groups hold a load or constraint, once per
 * group. */
int ZY_SF_ask_solution_kz(zy_tag_t object, int *count, zy_tag_t **solutions);
int ZY_SF_ask_step_kz(zy_tag_t object, int *count, zy_tag_t **steps);

/* Properties of a solution (its own and its solver's) and of a step; by
 * name compares the first line of the display name, byte for byte. */
int ZY_SF_solution_ask_property_count_kz(zy_tag_t solution, int *count);
int ZY_SF_solution_ask_property_by_index_kz(zy_tag_t solution, int index, zy_tag_t *property);
int ZY_SF_solution_ask_property_kz(zy_tag_t solution, const char *name, zy_tag_t *property);
int ZY_SF_solution_ask_solver_property_count_kz(zy_tag_t solution, int *count);
int ZY_SF_solution_ask_solver_property_by_index_kz(zy_tag_t solution, int index, zy_tag_t *property);
int ZY_SF_solution_ask_solver_property_kz(zy_tag_t solution, const char *name, zy_tag_t *property);
int ZY_SF_step_ask_property_count_kz(zy_tag_t step, int *count);
int ZY_SF_step_ask_property_by_index_kz(zy_tag_t step, int index, zy_tag_t *property);
int ZY_SF_step_ask_property_kz(zy_tag_t step, const char *name, zy_tag_t *property);

/* Writes the active solution's deck beside the simulation part
 * ("<part leaf>-<solution name>.dat" for NASTRAN, ".inp" for ABAQUS):
 * option 0 also solves it and waits for the solver, any other option only
 * writes it.  The solver is the program the host setting
 * ZYHOST_SOLVER_PROGRAM_<SOLVER> names (its words: the program and its
 * first arguments; the deck's path is added last; no shell); without one
 * the deck is written and 1765038 returned.  No active solution: 0,
 * nothing written.  The work part must be a CAE part (1765054).  A deck
 * no solver could run is not written: 1765044 for a shell mesh without a
 * thickness, 1765032 for a modal solution whose material has no density.
 * Decks are in millimetre, tonne, second, newton (materials' units,
 * zy_sf_mat.h) and request displacements and stresses. */
int ZY_SF_solve_active_solution_kz(int option);

ZY_END_C

#ifdef __cplusplus
/* Exported with C++ linkage by the current level: reads a deck of the
 * writer's card subset (NASTRAN bulk data or ABAQUS input; file
 * first_text) into a new FEM part (file second_text) and a new simulation
 * part of it (file third_text), both
 * saved; unit_system 1 millimetre and newton (metric), 2 inch and
 * pound-force (English); the last two texts are reserved.  0; 1765027
 * when a file of either name exists; 1765011 for a faulty deck (the line
 * and the fault are logged) with nothing made.  The previous level
 * exports it by its plain name with five texts after the unit system. */
int ZY_SF_solver_import(const char *first_text, const char *second_text, int unit_system, const char *third_text,
                        const char *fourth_text, const char *fifth_text);
#endif

#endif
