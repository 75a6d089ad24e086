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
