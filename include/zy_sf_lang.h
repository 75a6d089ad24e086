/* Solver languages and their descriptors, and typed property values.
 *
 * A solver language describes what one analysis solver understands: its
 * element, load, constraint ("bc") and solution descriptors.  Languages
 * come from the solver folders of the host (XML files; the schema is in
 * docs/host/sflang.md, "Solver languages").  Language and descriptor tags
 * stay valid while the part that first asked for them is loaded.
 *
 * No export of the language family checks that the interface is
 * initialised.  A NULL_TAG language or descriptor gives 1765043 ("Null tag
 * is not allowed."); a deleted tag or a tag of another class gives the
 * host's code.  Searches by name compare whole names, byte for byte
 * (letter case counts); the first of two equal names wins; no match is 0
 * with NULL_TAG. */
#ifndef ZY_SF_LANG_H
#define ZY_SF_LANG_H

#include "zy_types.h"

ZY_BEGIN_C

/* The language enumerations (ZY_SF_ask_language). */
typedef enum ZY_SFEM_LANG_analysis_type_e {
    ZY_SFEM_LANG_ANALYSIS_STRUCTURAL = 1,
    ZY_SFEM_LANG_ANALYSIS_THERMAL = 2,
    ZY_SFEM_LANG_ANALYSIS_FLOW = 3
} ZY_SFEM_LANG_analysis_type_t;
typedef enum ZY_SFEM_LANG_problem_abstract_e {
    ZY_SFEM_LANG_PROBLEM_STRUCTURAL = 1,
    ZY_SFEM_LANG_PROBLEM_THERMAL = 2,
    ZY_SFEM_LANG_PROBLEM_COUPLED = 3
} ZY_SFEM_LANG_problem_abstract_t;
typedef enum ZY_SFEM_LANG_linearity_e {
    ZY_SFEM_LANG_LINEAR = 1,
    ZY_SFEM_LANG_NONLINEAR = 2
} ZY_SFEM_LANG_linearity_t;
typedef enum ZY_SFEM_LANG_time_depend_e {
    ZY_SFEM_LANG_STATIC = 1,
    ZY_SFEM_LANG_TRANSIENT = 2,
    ZY_SFEM_LANG_MODAL = 3
} ZY_SFEM_LANG_time_depend_t;

/* The size of the name buffer of ZY_SF_ask_language: at most 132 bytes
 * of the name and the terminator are written. */
#define ZY_SFEM_LANG_NAME_SIZE 133

/* The current language of the work part (a FEM, assembly FEM or
 * simulation part; 1 for another part): NULL_TAG and 0 when it has none. */
int ZY_SFL_ask_cur_language_kz(zy_tag_t *language);
/* Makes the language of the full name ("<solver> - <rest>") the work
 * part's default (a FEM or assembly FEM part; 1 for another part).  A
 * name not known yet loads its solver (the part before the hyphen, less
 * trailing blanks) from the solver folders first: the solver name must be
 * a word (letters, digits, '_', '-', inner blanks), never a path.
 * 1765069 ("Language not defined") when the language stays unknown. */
int ZY_SFL_set_default_env_kz(const char *language_name);
/* The language's name (at most ZY_SFEM_LANG_NAME_SIZE bytes with the
 * terminator), its number, its four enumerations (each pointer may be
 * NULL) and its description (a copy to release with ZY_free; text may be
 * NULL).  The work part must be a FEM, assembly FEM or simulation part
 * (1 otherwise). */
int ZY_SF_ask_language(zy_tag_t language, char *name, int *number, ZY_SFEM_LANG_analysis_type_t *analysis_type,
                       ZY_SFEM_LANG_problem_abstract_t *problem_abstract, ZY_SFEM_LANG_linearity_t *linearity,
                       ZY_SFEM_LANG_time_depend_t *time_depend, char **text);

/* Four families: count, by 0-based index (out of range: NULL_TAG and 0),
 * by name, and the name of a descriptor (a copy: ZY_free). */
int ZY_SFL_ask_num_element_descriptors_kz(zy_tag_t language, int *count);
int ZY_SFL_ask_nth_element_descriptor_kz(zy_tag_t language, int index, zy_tag_t *descriptor);
int ZY_SFL_ask_element_descriptor_kz(zy_tag_t language, const char *name, zy_tag_t *descriptor);
int ZY_SFL_ask_element_descriptor_name_kz(zy_tag_t descriptor, char **name);
int ZY_SFL_ask_num_load_descriptors_kz(zy_tag_t language, int *count);
int ZY_SFL_ask_nth_load_descriptor_kz(zy_tag_t language, int index, zy_tag_t *descriptor);
int ZY_SFL_ask_load_descriptor_kz(zy_tag_t language, const char *name, zy_tag_t *descriptor);
int ZY_SFL_ask_load_descriptor_name_kz(zy_tag_t descriptor, char **name);
int ZY_SFL_ask_num_bc_descriptors_kz(zy_tag_t language, int *count);
int ZY_SFL_ask_nth_bc_descriptor_kz(zy_tag_t language, int index, zy_tag_t *descriptor);
int ZY_SFL_ask_bc_descriptor_kz(zy_tag_t language, const char *name, zy_tag_t *descriptor);
int ZY_SFL_ask_bc_descriptor_name_kz(zy_tag_t descriptor, char **name);
int ZY_SFL_ask_num_solution_descriptors_kz(zy_tag_t language, int *count);
int ZY_SFL_ask_nth_solution_descriptor_kz(zy_tag_t language, int index, zy_tag_t *descriptor);
int ZY_SFL_ask_solution_descriptor_kz(zy_tag_t language, const char *name, zy_tag_t *descriptor);

/* The solver library.  Names handed out are new strings (ZY_free);
 * validity is one byte (0 or 1).  The work part must be a simulation part
 * (1 otherwise) for the solution-descriptor, solver and language queries,
 * and a CAE part (1765054) for the element type and the step-descriptor
 * queries.  Tags of another class give the host's bad-object code, of a
 * deleted object its deleted-tag code.  Out of range indexes give
 * NULL_TAG and 0.
 *
 * The element descriptor of an exact, case-sensitive name in a language:
 * 1775006 and NULL_TAG when the language has none. */
int ZY_SFL_locate_elm_type(const char *element_type, zy_tag_t language, zy_tag_t *element_descriptor);
/* A solution descriptor's name, and its allowable step descriptors in
 * order: count, by 0-based index, by exact name or neutral name (the
 * lowest index of a shared name; 1765029 "Asked name not found" when no
 * step has it). */
int ZY_SFL_solution_descriptor_ask_name_kz(zy_tag_t solution_descriptor, char **name);
int ZY_SFL_solution_ask_num_allowable_step_descriptors_kz(zy_tag_t solution_descriptor, int *count);
int ZY_SFL_solution_ask_nth_allowable_step_descriptor_kz(zy_tag_t solution_descriptor, int index,
                                                         zy_tag_t *step_descriptor);
int ZY_SFL_solution_ask_step_descriptor_kz(zy_tag_t solution_descriptor, const char *name, zy_tag_t *step_descriptor);
int ZY_SFL_solution_ask_step_desc_by_neutral_name_kz(zy_tag_t solution_descriptor, const char *neutral_name,
                                                     zy_tag_t *step_descriptor);
/* Whether a load or constraint descriptor may be used in a solution (of
 * its language, named by the solution when it names any) or in a step
 * (its solution accepts it and the step takes its kind and names it, or
 * names none). */
int ZY_SFL_solution_ask_lbc_desc_valid_kz(zy_tag_t solution_descriptor, zy_tag_t lbc_descriptor,
                                          unsigned char *valid);
int ZY_SFL_step_descriptor_ask_name_kz(zy_tag_t step_descriptor, char **name);
int ZY_SFL_step_ask_lbc_desc_valid_kz(zy_tag_t step_descriptor, zy_tag_t lbc_descriptor, unsigned char *valid);
/* The solvers of the simulation (those loaded into it, then the solver of
 * its current language), and the languages of a solver in file order.
 * ZY_SFL_ask_solver_kz loads a solver that is not yet among them from the
 * solver folders (saved with the FEM part, undoable); 1544476 and
 * NULL_TAG when no folder knows it. */
int ZY_SFL_ask_num_solvers_kz(int *count);
int ZY_SFL_ask_nth_solver_kz(int index, zy_tag_t *solver);
int ZY_SFL_ask_solver_kz(const char *solver_name, zy_tag_t *solver);
int ZY_SFL_ask_num_languages_kz(zy_tag_t solver, int *count);
int ZY_SFL_ask_nth_language_kz(zy_tag_t solver, int index, zy_tag_t *language);
int ZY_SFL_ask_language_kz(zy_tag_t solver, const char *language_name, zy_tag_t *language);

/* Typed properties (of solutions and steps).  Type codes: 1 and 4
 * integer, 2 real, 3, 14 and 15 text, 12 logical (one byte), 13 list of
 * texts; another code gives 1765131 ("Unknown property type").  The work
 * part must be a CAE part (1765054).  Unset values (-777777, -777777.0)
 * read as 0.  Names and texts handed out are the caller's (ZY_free; a
 * list with ZY_free_string_array).  Writing runs a model update unless one
 * runs already; writing a real detaches the expression or field that drove
 * it. */
int ZY_SF_property_ask_name_kz(zy_tag_t property, char **name);
int ZY_SF_property_ask_type_kz(zy_tag_t property, int *type);
int ZY_SF_property_ask_value_kz(zy_tag_t property, unsigned char *logical_value, int *int_value, double *real_value,
                                char **string_value, int *num_strings, char ***strings);
int ZY_SF_property_set_value_kz(zy_tag_t property, unsigned char logical_value, int int_value, double real_value,
                                const char *string_value, int num_strings, const char **strings);

ZY_END_C

#ifdef __cplusplus
/* Exported with C++ linkage by the current level (a plain C name at the
 * previous level): the solution descriptor of a neutral name (for example
 * "linear_statics"), NULL_TAG and 0 when none. */
int ZY_SFL_ask_solution_descriptor_by_neutral_name_kz(unsigned int language, const char *neutral_name,
                                                      unsigned int *descriptor);
#endif

#endif
