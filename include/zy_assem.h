/* Assemblies: the work part and work occurrence, instances and occurrences,
 * reference sets and component sets, adding, replacing, repositioning and
 * removing components.
 *
 * A part that is an assembly holds instances (placements of child parts);
 * the occurrence tree of a part has one part occurrence per path of
 * instances, so a part used twice occurs twice, each with its own
 * transform.  Transforms are 16 doubles, row by row: rotation in rows and
 * columns 0 to 2, translation in elements 3, 7 and 11, element 15 is 1.
 * Logicals written through pointers are one byte (0 or 1).  Every array
 * handed out is the caller's, to be released with ZY_free. */
#ifndef ZY_ASSEM_H
#define ZY_ASSEM_H

#include "zy_modl.h"
#include "zy_part.h"
#include "zy_types.h"

ZY_BEGIN_C

/* Buffer sizes of ZY_ASSEM_ask_component_data (with the terminator). */
#define ZY_ASSEM_PART_NAME_SIZE (ZY_PART_MAX_NAME + 1)
#define ZY_ASSEM_REF_SET_NAME_SIZE (ZY_MAX_NAME_LEN + 1)
#define ZY_ASSEM_INSTANCE_NAME_SIZE 129

/* Assembly load options.  The interface reads two fields:
 * add_to_current_cset (the ninth) and allow_other_part (the twelfth, non-zero:
 * a component may be opened from the file of a different part); the others
 * are the host's. */
typedef struct ZY_ASSEM_options_s {
    int load_options;
    int parts_list;
    int load_components;
    int load_substitution;
    int apply_to_all_levels;
    int load_interpart_data;
    int load_fully;
    int failure_action;
    int add_to_current_cset;
    int update;
    int emphasize;
    int allow_other_part;
} ZY_ASSEM_options_s;

/* Walk callback of the component-set walks: called with each component and
 * the caller's data; its result is not used. */
typedef int (*ZY_ASSEM_cset_fn_t)(zy_tag_t component, void *data);

/* --- Work part and work occurrence -------------------------------------- */

zy_tag_t ZY_ASSEM_ask_work_part(void);
/* 720025 when no occurrence of the part in the displayed assembly is
 * visible; 720022 when its units differ from the displayed part's. */
int ZY_ASSEM_set_work_part(zy_tag_t part);
int ZY_ASSEM_set_work_part_quietly(zy_tag_t part, zy_tag_t *previous_work_part);
zy_tag_t ZY_ASSEM_ask_work_occurrence(void);
/* 720004 for NULL_TAG; 720024 when its part is not below the displayed
 * part; 720022 for other units; 720025 when it is not visible (a path
 * through a component that uses the reference set "Empty"). */
int ZY_ASSEM_set_work_occurrence(zy_tag_t part_occurrence);
int ZY_ASSEM_get_occ_in_work_occ(zy_tag_t occurrence, zy_tag_t *result);
int ZY_ASSEM_occ_is_in_work_part(zy_tag_t occurrence, uint8_t *result);

/* --- Occurrences ------------------------------------------------------ */

zy_logical_t ZY_ASSEM_is_occurrence(zy_tag_t tag);
zy_logical_t ZY_ASSEM_is_part_occurrence(zy_tag_t tag);
/* A part occurrence's part (NULL_TAG when not loaded), an entity
 * occurrence's object. */
zy_tag_t ZY_ASSEM_ask_prototype_of_occ(zy_tag_t occurrence);
/* An entity occurrence's part occurrence; a part occurrence's parent. */
zy_tag_t ZY_ASSEM_ask_part_occurrence(zy_tag_t occurrence);
zy_tag_t ZY_ASSEM_find_occurrence(zy_tag_t part_occurrence, zy_tag_t object);
/* Counts are the results; *occurrences (caller's, ZY_free) may be NULL for
 * a count of 0. */
int ZY_ASSEM_ask_occs_of_entity(zy_tag_t object, zy_tag_t **occurrences);
int ZY_ASSEM_ask_occs_of_part(zy_tag_t assembly_part, zy_tag_t part, zy_tag_t **occurrences);
zy_tag_t ZY_ASSEM_ask_root_part_occ(zy_tag_t part);
int ZY_ASSEM_ask_part_occ_children(zy_tag_t part_occurrence, zy_tag_t **children);
int ZY_ASSEM_ask_all_part_occ_children(zy_tag_t part_occurrence, zy_tag_t **children);
/* 0, or 1 when the tag is not an occurrence (transform untouched). */
int ZY_ASSEM_ask_transform_of_occ(zy_tag_t occurrence, double transform[16]);
int ZY_ASSEM_count_ents_in_part_occ(zy_tag_t part_occurrence);
zy_tag_t ZY_ASSEM_cycle_ents_in_part_occ(zy_tag_t part_occurrence, zy_tag_t object);
zy_logical_t ZY_ASSEM_part_is_descendant(zy_tag_t assembly_part, zy_tag_t part);
/* The parts that hold an instance of the part (caller's array). */
int ZY_ASSEM_where_is_part_used(zy_tag_t part_or_occurrence, zy_tag_t **parents);

/* --- Instances -------------------------------------------------------- */

zy_tag_t ZY_ASSEM_ask_inst_of_part_occ(zy_tag_t part_occurrence);
zy_tag_t ZY_ASSEM_ask_part_occ_of_inst(zy_tag_t parent_part_occurrence, zy_tag_t instance);
/* -1 for a NULL_TAG instance. */
int ZY_ASSEM_ask_part_occs_of_inst(zy_tag_t instance, zy_tag_t **part_occurrences);
zy_tag_t ZY_ASSEM_ask_parent_of_instance(zy_tag_t instance);
zy_tag_t ZY_ASSEM_ask_child_of_instance(zy_tag_t instance);
zy_tag_t ZY_ASSEM_cycle_inst_of_part(zy_tag_t part, zy_tag_t instance);
/* Names are compared in upper case. */
zy_tag_t ZY_ASSEM_ask_instance_of_name(zy_tag_t parent_part, const char *name);
int ZY_ASSEM_rename_instance(zy_tag_t instance, const char *new_name);
/* The buffer holds ZY_PART_MAX_NAME + 1 characters. */
int ZY_ASSEM_ask_part_name_of_child(zy_tag_t instance, char *name);
/* The record is the caller's (release with ZY_PART_free_load_status). */
int ZY_ASSEM_ensure_child_loaded(zy_tag_t instance, ZY_PART_load_status_s *load_status);
zy_logical_t ZY_ASSEM_is_component_ngc(zy_tag_t component);

/* --- Components of the older model (type 63) ---------------------------- */

int ZY_ASSEM_ask_parent_component(zy_tag_t component, zy_tag_t *parent);
int ZY_ASSEM_count_objs_in_comp(zy_tag_t component, int *count);
int ZY_ASSEM_cycle_objs_in_comp(zy_tag_t component, zy_tag_t *object);

/* --- Reference sets ---------------------------------------------------- */

/* In the work part; the name is stored in upper case; 650030 when a
 * reference set of that name exists. */
int ZY_ASSEM_create_ref_set(const char *name, const double origin[3], const double matrix[9], const zy_tag_t *members,
                            int count, zy_tag_t *ref_set);
int ZY_ASSEM_edit_ref_set_data(zy_tag_t ref_set, const double origin[3], const double matrix[9]);
int ZY_ASSEM_ask_orientation(zy_tag_t ref_set, double origin[3], double matrix[9]);
/* name: 31 characters; *members is the caller's (ZY_free). */
int ZY_ASSEM_ask_ref_set_data(zy_tag_t ref_set, char name[ZY_MAX_NAME_LEN + 1], double origin[3], double matrix[9],
                              int *count, zy_tag_t **members);
int ZY_ASSEM_ask_ref_set_members(zy_tag_t ref_set, int *count, zy_tag_t **members);
int ZY_ASSEM_add_ref_set_members(zy_tag_t ref_set, int count, const zy_tag_t *members);
int ZY_ASSEM_remove_ref_set_members(zy_tag_t ref_set, int count, const zy_tag_t *members);
/* The reference sets that hold the object (for a part occurrence: those of
 * the parent part that hold its instance); *ref_sets is the caller's. */
int ZY_ASSEM_ask_ref_sets(zy_tag_t object, int *count, zy_tag_t **ref_sets);
int ZY_ASSEM_count_ref_sets_in(zy_tag_t object);
int ZY_ASSEM_is_ref_set_member(zy_tag_t object, uint8_t *result);
zy_tag_t ZY_ASSEM_get_ref_set_inst(zy_tag_t object, int index);
int ZY_ASSEM_set_auto_add_new_comps(zy_tag_t ref_set, uint8_t auto_add);
int ZY_ASSEM_ask_auto_add_new_comps(zy_tag_t ref_set, uint8_t *auto_add);
/* *names is the caller's: release with ZY_free_string_array(*count, *names). */
int ZY_ASSEM_ask_default_ref_sets(int *count, char ***names);
int ZY_ASSEM_set_default_ref_sets(int count, const char *const *names);

/* --- Component sets ---------------------------------------------------- */

/* Names keep their case. */
int ZY_ASSEM_create_cset(zy_tag_t part, const char *name, zy_tag_t *cset);
int ZY_ASSEM_add_to_cset(zy_tag_t cset, zy_tag_t component, zy_logical_t option);
int ZY_ASSEM_remove_from_cset(zy_tag_t cset, zy_tag_t component);
int ZY_ASSEM_is_member_of_cset(zy_tag_t cset, zy_tag_t component, uint8_t *result);
int ZY_ASSEM_ask_all_comp_cset(zy_tag_t part, zy_tag_t *cset);
/* Every component of the set, members of nested sets included, in the
 * order they were added: each as its part occurrence in the set's part
 * (also one that was added by its instance). */
int ZY_ASSEM_apply_to_cset(zy_tag_t cset, ZY_ASSEM_cset_fn_t fn, void *data);
/* The direct members only: part occurrences, and nested sets. */
int ZY_ASSEM_apply_to_cset_members(zy_tag_t cset, ZY_ASSEM_cset_fn_t fn, void *data);
int ZY_ASSEM_update_component_group(zy_tag_t part, const char *name, zy_logical_t update_structure);
int ZY_ASSEM_set_ref_set_by_cset(zy_tag_t cset, const char *ref_set_name);
int ZY_ASSEM_ask_last_filter(zy_tag_t part, zy_tag_t *filter, zy_tag_t *cset);

/* --- Adding, replacing and repositioning components ---------------------- */

/* csys: X direction then Y direction.  -1 for a NULL or empty part name;
 * 720005 for no valid placement; 720020 for a reference set the part does
 * not have; 720011 when the part would contain itself.  The record is the
 * caller's (ZY_PART_free_load_status). */
int ZY_ASSEM_add_part_to_assembly(zy_tag_t parent_part, const char *part_name, const char *ref_set_name,
                                  const char *instance_name, const double origin[3], const double csys[6], int layer,
                                  zy_tag_t *instance, ZY_PART_load_status_s *load_status);
/* A new part (not saved) made of the objects; option 0 copies them, any
 * other value moves them out of the parent. */
int ZY_ASSEM_create_component_part(zy_tag_t parent_part, const char *part_name, const char *ref_set_name,
                                   const char *instance_name, int option, int layer, const double origin[3],
                                   const double csys[6], int count, const zy_tag_t *objects, zy_tag_t *instance);
int ZY_ASSEM_ask_component_data(zy_tag_t component, char part_name[ZY_ASSEM_PART_NAME_SIZE],
                                char ref_set_name[ZY_ASSEM_REF_SET_NAME_SIZE],
                                char instance_name[ZY_ASSEM_INSTANCE_NAME_SIZE], double origin[3],
                                double csys_matrix[9], double transform[16]);
/* *instance becomes the instance that took the old one's place. */
int ZY_ASSEM_substitute_component(zy_tag_t *instance, const char *new_part_name, const char *instance_name,
                                  const char *ref_set_name, int layer, ZY_PART_load_status_s *load_status);
int ZY_ASSEM_use_alternate(zy_tag_t *instance, const char *alternate_part_name, const char *instance_name,
                           const char *ref_set_name, ZY_PART_load_status_s *load_status);
int ZY_ASSEM_replace_refset(int count, const zy_tag_t *components, const char *ref_set_name);
int ZY_ASSEM_reposition_instance(zy_tag_t instance, const double origin[3], const double csys[6]);
/* level 0 to 2; 720005 for a transform that is not rigid. */
int ZY_ASSEM_reposition_part_occurrence(zy_tag_t part_occurrence, const double transform[16], int level);
int ZY_ASSEM_remove_instance(zy_tag_t instance);

/* --- Options ------------------------------------------------------------ */

int ZY_ASSEM_ask_assem_options(ZY_ASSEM_options_s *options);

/* --- Opening components as other files, reopening parts ------------------ */

/* Results of their own: 1 no instance or nothing to do, 2 the file is of
 * another part (or missing), 3 the component is loaded, 4 the identities
 * differ, 5 the new part cannot be used; otherwise a code. */
int ZY_PART_open_component_as(zy_tag_t part_occurrence, const char *old_name, const char *new_name,
                              zy_tag_t *new_part, ZY_PART_load_status_s *load_status);
int ZY_PART_open_single_component_as(zy_tag_t occurrence, const char *name, zy_tag_t *part,
                                     ZY_PART_load_status_s *load_status);
/* scope 0 the part, 1 with its loaded components; mode 0 or 1 keeps parts
 * modified in the session (result 1), 2 rereads them too.  Other values are
 * taken as scope 0 and mode 2. */
int ZY_PART_reopen(zy_tag_t part, int scope, int mode, zy_tag_t *new_part);
int ZY_PART_open_cset(zy_tag_t cset, ZY_PART_load_status_s *load_status);
int ZY_PART_close_cset(zy_tag_t cset);

/* --- Component arrays ------------------------------------------------------
 * An instance-set array places one member instance of its component on each
 * placement of an instance set (member transform = placement x component
 * transform); a master-component array keeps its component, its parameter
 * and three pairs of tags.  Member lists handed out are the caller's
 * (ZY_free) and end with a NULL_TAG entry. */

/* Array kinds of ZY_ASSEM_ask_type_of_array. */
#define ZY_ASSEM_MC_ARRAY 1
#define ZY_ASSEM_ISET_ARRAY 2

typedef struct ZY_ASSEM_mc_array_data_s {
    int parameter;
    zy_tag_t fallback_component; /* used on creation when component is NULL_TAG */
    zy_tag_t component;          /* an instance or a part occurrence */
    zy_tag_t tags_a[2];
    zy_tag_t tags_b[2];
    zy_tag_t tags_c[2];
    char *name; /* on inquiry the caller's (ZY_free) */
} ZY_ASSEM_mc_array_data_s;

typedef struct ZY_ASSEM_iset_array_data_s {
    zy_tag_t instance_set;
    zy_tag_t component; /* an instance or a part occurrence */
    int int_data;       /* on inquiry: 1 for a constrained array, else 0 */
    char *name;         /* on inquiry the caller's (ZY_free) */
} ZY_ASSEM_iset_array_data_s;

int ZY_ASSEM_create_mc_array(const ZY_ASSEM_mc_array_data_s *data, zy_tag_t *array);
int ZY_ASSEM_edit_mc_array(zy_tag_t array, const ZY_ASSEM_mc_array_data_s *data);
/* 720079 not an array, 720053 another kind.  *instances: the members, the
 * caller's (ZY_free), ended by NULL_TAG. */
int ZY_ASSEM_ask_mc_array_data(zy_tag_t array, ZY_ASSEM_mc_array_data_s *data, zy_tag_t **instances);
int ZY_ASSEM_create_iset_array(const ZY_ASSEM_iset_array_data_s *data, zy_tag_t *array);
int ZY_ASSEM_create_constrained_iset_array(const ZY_ASSEM_iset_array_data_s *data, zy_tag_t *array);
int ZY_ASSEM_edit_iset_array(zy_tag_t array, const ZY_ASSEM_iset_array_data_s *data);
int ZY_ASSEM_ask_iset_array_data(zy_tag_t array, ZY_ASSEM_iset_array_data_s *data, zy_tag_t **instances);
int ZY_ASSEM_ask_type_of_array(zy_tag_t array, int *kind);
/* delete_members true: the members go with the array; false: they stay as
 * ordinary instances. */
int ZY_ASSEM_delete_array(zy_tag_t array, zy_logical_t delete_members);
/* *arrays is the caller's (ZY_free). */
int ZY_ASSEM_ask_arrays_of_inst(zy_tag_t instance, int *count, zy_tag_t **arrays);
int ZY_ASSEM_ask_arrays_in_part(zy_tag_t part, int *count, zy_tag_t **arrays);
int ZY_ASSEM_suppress_array(zy_tag_t array);
int ZY_ASSEM_unsuppress_array(zy_tag_t array);
/* 0, or 720055 when the members no longer match the pattern. */
int ZY_ASSEM_check_array_status(zy_tag_t array);

/* --- Suppression ------------------------------------------------------------ */

/* statuses: one per instance, 0 or the code that refused it; the result is
 * the first non-zero status. */
int ZY_ASSEM_suppress_instances(int count, const zy_tag_t *instances, int *statuses);
int ZY_ASSEM_unsuppress_instances(int count, const zy_tag_t *instances, int *statuses);
int ZY_ASSEM_ask_suppress_state(zy_tag_t instance, uint8_t *suppressed);
/* parent_suppressed may be NULL. */
int ZY_ASSEM_ask_part_occ_suppress_state(zy_tag_t part_occurrence, uint8_t *suppressed, uint8_t *parent_suppressed);
/* The instance is suppressed while the expression's value is not 0. */
int ZY_ASSEM_set_suppression_exp(zy_tag_t instance, const char *expression_text, zy_tag_t *expression);
int ZY_ASSEM_unset_suppression_exp(zy_tag_t instance);
int ZY_ASSEM_ask_suppression_exp(zy_tag_t instance, zy_tag_t *expression);

/* --- Arrangements --------------------------------------------------------------
 * An assembly part's arrangements hold their own positions of its
 * components; the active one places the components of the displayed tree, a
 * component uses one arrangement of its child.  3450004 a piece part (or a
 * component without an arrangement), 3450005 not an arrangement, 3450006
 * an arrangement of another part. */

int ZY_ASSEM_ask_active_arrangement(zy_tag_t part, zy_tag_t *arrangement);
int ZY_ASSEM_set_active_arrangement(zy_tag_t arrangement);
int ZY_ASSEM_ask_used_arrangement(zy_tag_t component, zy_tag_t *arrangement);
int ZY_ASSEM_set_used_arrangement(zy_tag_t component, zy_tag_t arrangement);
int ZY_ASSEM_ask_default_arrangement(zy_tag_t part, zy_tag_t *arrangement);
int ZY_ASSEM_set_default_arrangement(zy_tag_t arrangement);
/* *name is a copy, the caller's (ZY_free). */
int ZY_ASSEM_ask_name_of_arrangement(zy_tag_t arrangement, char **name);
/* *arrangements is the caller's (ZY_free). */
int ZY_ASSEM_ask_arrangements_in_part(zy_tag_t part, int *count, zy_tag_t **arrangements);

/* --- Instance intent ----------------------------------------------------------
 * Which row of a part family an instance stands for: the rows whose values
 * of the given family attributes equal the values given. */

typedef struct ZY_ASSEM_instance_intent_s {
    zy_tag_t family;
    int count;
    zy_tag_t *attributes; /* family attributes, count of them */
    char **values;        /* one value per attribute */
} ZY_ASSEM_instance_intent_s;

typedef struct ZY_ASSEM_instance_status_s {
    int n_rows;      /* rows that match */
    int row;         /* the one matching row, or -1 */
    uint8_t applied; /* the instance records that row */
} ZY_ASSEM_instance_status_s;

int ZY_ASSEM_set_instance_intent(zy_tag_t instance, const ZY_ASSEM_instance_intent_s *intent);
/* The arrays of the record are the host's: release them with
 * ZY_ASSEM_free_instance_intent. */
int ZY_ASSEM_ask_instance_intent(zy_tag_t instance, ZY_ASSEM_instance_intent_s *intent);
/* apply true: when exactly one row matches, the instance records it. */
int ZY_ASSEM_eval_instance_intent(zy_tag_t *instance, zy_logical_t apply, ZY_ASSEM_instance_status_s *status);
int ZY_ASSEM_free_instance_intent(ZY_ASSEM_instance_intent_s *intent);

/* --- Explosions ------------------------------------------------------------------
 * An explosion of an assembly holds exploded placements of components; a
 * component moves with an exploded component above it.  Transforms are
 * absolute in the assembly. */

/* States of ZY_ASSEM_ask_comp_explosion. */
#define ZY_ASSEM_NOT_EXPLODED 0
#define ZY_ASSEM_EXPLODED 1
#define ZY_ASSEM_MOVED_WITH_PARENT 2

/* *explosions is the caller's (ZY_free). */
int ZY_ASSEM_ask_explosions(zy_tag_t part, int *count, zy_tag_t **explosions);
/* Names are unique in a part: for a name in use no explosion is made and
 * *explosion is left as it was. */
int ZY_ASSEM_create_explosion(zy_tag_t part, const char *name, zy_tag_t *explosion);
int ZY_ASSEM_delete_explosion(zy_tag_t explosion);
/* Copies the explosion of component 1 (and of those below it) onto
 * component 2. */
int ZY_ASSEM_copy_explosion(zy_tag_t explosion1, zy_tag_t component1, zy_tag_t explosion2, zy_tag_t component2);
/* 1105006 for a transform that is not rigid. */
int ZY_ASSEM_explode_component(zy_tag_t explosion, zy_tag_t component, const double transform[16]);
/* The component follows its parent again. */
int ZY_ASSEM_unexplode_component(zy_tag_t explosion, zy_tag_t component);
/* The component and every component below it back at their nominal places. */
int ZY_ASSEM_revert_explode_comp(zy_tag_t explosion, zy_tag_t component);
int ZY_ASSEM_ask_comp_explosion(zy_tag_t explosion, zy_tag_t component, int *state, double transform[16]);
int ZY_ASSEM_ask_comp_position(zy_tag_t explosion, zy_tag_t component, double transform[16]);
int ZY_ASSEM_ask_exploded_object(zy_tag_t explosion, zy_tag_t object, zy_tag_t *exploded);
/* From the nominal position to the position in the work view's explosion
 * (0, 0, 0 without one). */
int ZY_ASSEM_ask_explosion_vector(zy_tag_t component, double vector[3]);
/* 3510019 for a sequence view; NULL_TAG shows no explosion. */
int ZY_ASSEM_set_view_explosion(zy_tag_t view, zy_tag_t explosion);
int ZY_ASSEM_ask_view_explosion(zy_tag_t view, zy_tag_t *explosion);
int ZY_ASSEM_hide_component(zy_tag_t component, zy_tag_t view);
int ZY_ASSEM_show_component(zy_tag_t component, zy_tag_t view);
/* *components is the caller's (ZY_free). */
int ZY_ASSEM_ask_hidden_comps(zy_tag_t view, zy_tag_t **components, int *count);

/* --- Load options, search directories, old-style components, where-used ------
 * The first field of ZY_ASSEM_options_s is the load method: how the loader
 * finds a component's part file. */

#define ZY_ASSEM_LOAD_AS_SAVED 0         /* the file name saved with the component */
#define ZY_ASSEM_LOAD_FROM_FOLDER 1      /* the assembly's own folder, else as saved */
#define ZY_ASSEM_LOAD_FROM_SEARCH_DIRS 2 /* the search directories in order, else as saved */

int ZY_ASSEM_set_assem_options(const ZY_ASSEM_options_s *options);
/* *directories: release with ZY_free_string_array(*count, *directories);
 * *flags (one byte per directory: 1 its subdirectories too): ZY_free. */
int ZY_ASSEM_ask_search_directories(int *count, char ***directories, uint8_t **flags);
/* 1 for an invalid directory name, 2 for a directory that does not exist. */
int ZY_ASSEM_set_search_directories(int count, const char *const *directories, const uint8_t *flags);
/* A plain-text file, one setting a line ("#" comments):
 *   load_method = as_saved | from_folder | from_search_dirs
 *   search = <directory>        search_tree = <directory and those below>
 * 1: the file cannot be read; 2: it does not follow this format (nothing
 * changed). */
int ZY_ASSEM_restore_load_options(const char *file_name);
int ZY_ASSEM_ask_save_trueshape(uint8_t *result);
int ZY_ASSEM_set_save_trueshape(zy_logical_t save);

typedef struct ZY_ASSEM_upgrade_status_s {
    uint8_t failed;
    int upgraded; /* components made instances */
    int refused;  /* tags that are no old-style component of the part */
    int code;     /* the first refusal's code */
} ZY_ASSEM_upgrade_status_s;

/* *components is the caller's (ZY_free). */
int ZY_ASSEM_find_immed_old_comps(zy_tag_t part, zy_tag_t **components, int *count);
/* count 0: every old-style component directly below the part.
 * load_children: load the new instances' parts; keep_names: the instances
 * take the components' names.  True when all were upgraded; false in
 * managed mode (nothing done). */
zy_logical_t ZY_ASSEM_upgrade_to_instances(zy_tag_t part, int count, const zy_tag_t *components,
                                           zy_logical_t load_children, zy_logical_t keep_names,
                                           ZY_ASSEM_upgrade_status_s *status);

/* Codes of the where-used report's entries for users. */
#define ZY_ASSEM_USED_DIRECTLY 1
#define ZY_ASSEM_USED_THROUGH_SUBASSEMBLY 2
/* The part files (".prt") of a directory that use the part, read without
 * loading them: one entry per user (ZY_ASSEM_USED_*) and per unreadable
 * file (its part-file code).  option 1: the part name's own directory
 * (directory not used); 2: the directory and those below it (links to
 * directories not followed); else the directory alone.  indirect: users
 * through subassemblies as well.  Release the report as a load status
 * (ZY_PART_free_load_status). */
int ZY_ASSEM_where_used_report(const char *part_name, const char *directory, int option, zy_logical_t indirect,
                               ZY_PART_load_status_s *report);

/* --- Assembly sequences -----------------------------------------------------------
 * A sequence records in what order the components of an assembly go
 * together or come apart: a list of steps, each naming one part occurrence
 * of the assembly, with a time and a cost.  Sequences and steps are objects
 * of the assembly part: they are saved with it and undo takes their changes
 * back.
 *
 * Two sequencing layers.  The host setting ZYHOST_NEW_SEQUENCING, read at
 * every call, chooses the layer: "0" the older layer, anything else (also
 * unset) the newer one.  A sequence or step of one layer is no sequence or
 * step of the other (3510000, 3510001).  With the newer layer a program
 * enters sequencing (ZY_ASSEM_initialize_sequencing) before it makes or
 * plays sequences (else 3510027) and leaves it at the end; with the older
 * layer sequencing is always active.  The earliest interface level has the
 * older layer only, no switch, and reports a tag that is no sequence with
 * 3140000 and no step with 3140001.
 *
 * Sequence types (the newer layer; the older layer's sequences read as 1). */
#define ZY_ASSEM_SEQUENCE_ASSEMBLY 1
#define ZY_ASSEM_SEQUENCE_DISASSEMBLY 2
#define ZY_ASSEM_SEQUENCE_SERVICE 3
/* Step types: 1 assemble, 2 disassemble (the earliest level: 0 assemble, 1
 * disassemble).  Read back from the newer layer, its other motions give 0,
 * 3, 4 or 5, and a kind without a public value gives 0 with the code 65.
 *
 * Step numbers are position x step increment (the first step's number is
 * the increment); the increment of a new sequence is 10, and setting it
 * renumbers the steps.  A new step goes after its reference step (which must
 * be a step of the same sequence, else 3510001) or at the end for NULL_TAG;
 * a moved step takes its target's place.
 *
 * Names, descriptions and step texts: at most 132 bytes, not NULL; a name
 * not empty (else 3000003); a name unique among the part's sequences of the
 * layer (else 3140020).  The texts the asks hand out are the host's: the
 * pointer stays valid until that text changes or the sequence goes (undo
 * included), and is not freed by the caller. */
#define ZY_ASSEM_STEP_ASSEMBLE 1
#define ZY_ASSEM_STEP_DISASSEMBLE 2
/* Playback modes. */
#define ZY_ASSEM_PLAY_STEP_FORWARD 0
#define ZY_ASSEM_PLAY_STEP_BACKWARD 1
#define ZY_ASSEM_PLAY_FORWARD 2
#define ZY_ASSEM_PLAY_BACKWARD 3

/* The newer layer only (the older: 0, nothing done). */
int ZY_ASSEM_initialize_sequencing(void);
int ZY_ASSEM_terminate_sequencing(void);
/* A sequence of type 1; with the newer layer it becomes the context
 * sequence.  3510003 for a NULL_TAG part. */
int ZY_ASSEM_create_sequence(const char *name, zy_tag_t part, zy_tag_t *sequence);
/* Types 1 to 3 (else 3510025, before the part is checked).  The older
 * layer makes no sequence: 0 and *sequence NULL_TAG. */
int ZY_ASSEM_create_typed_sequence(const char *name, int type, zy_tag_t part, zy_tag_t *sequence);
/* The part's sequences of the layer; *sequences is the caller's (ZY_free),
 * NULL for none. */
int ZY_ASSEM_ask_sequences_in_part(zy_tag_t part, int *count, zy_tag_t **sequences);
/* The context sequence (newer layer) or the active one (older); NULL_TAG
 * for none. */
int ZY_ASSEM_ask_active_sequence(zy_tag_t *sequence);
int ZY_ASSEM_activate_sequence(zy_tag_t sequence);
/* The older layer answers 1 for any tag. */
int ZY_ASSEM_ask_sequence_type(zy_tag_t sequence, int *type);
/* *name and *description are the host's (see above). */
int ZY_ASSEM_ask_sequence_name(zy_tag_t sequence, const char **name);
int ZY_ASSEM_set_sequence_name(zy_tag_t sequence, const char *name);
int ZY_ASSEM_ask_sequence_description(zy_tag_t sequence, const char **description);
int ZY_ASSEM_set_sequence_description(zy_tag_t sequence, const char *description);
int ZY_ASSEM_ask_step_increment(zy_tag_t sequence, int *increment);
/* An equal value changes nothing and runs no update. */
int ZY_ASSEM_set_step_increment(zy_tag_t sequence, int increment);
/* With its steps. */
int ZY_ASSEM_delete_sequence(zy_tag_t sequence);
/* The component occurrences of the assembly's tree, in tree order, that no
 * step names and that are neither preassembled nor ignored (non-geometric
 * components left out while the host leaves them out of its answers).
 * *part_occs is the caller's (ZY_free), NULL for none.  The older layer
 * reports a tag that is no sequence with 3140000. */
int ZY_ASSEM_ask_unprocessed_partoccs(zy_tag_t sequence, int *count, zy_tag_t **part_occs);
/* Marks of a component occurrence of the sequence's part (else 3510002).
 * A preassembled component counts as in place at every step. */
int ZY_ASSEM_preassemble_partocc(zy_tag_t sequence, zy_tag_t part_occ);
int ZY_ASSEM_remove_preassembled(zy_tag_t sequence, zy_tag_t part_occ);
int ZY_ASSEM_is_preassembled(zy_tag_t sequence, zy_tag_t part_occ, uint8_t *result);
int ZY_ASSEM_ignore_part_occ(zy_tag_t sequence, zy_tag_t part_occ);
int ZY_ASSEM_remove_ignored(zy_tag_t sequence, zy_tag_t part_occ);
int ZY_ASSEM_is_ignored(zy_tag_t sequence, zy_tag_t part_occ, uint8_t *result);
/* Makes an arrangement of the context sequence's assembly named `name`,
 * holding the components' current positions.  *flags: one per component
 * occurrence of the assembly's tree, in tree order, 1 when it is in place
 * at the current step (an assemble step up to it names it and no later
 * disassemble step up to it does, or it is preassembled), else 0; the
 * caller's (ZY_free), NULL for none.  3510027 without a context sequence. */
int ZY_ASSEM_capture_arrangement_from_current_sequence(const char *name, zy_tag_t *arrangement, int *count,
                                                       int **flags);
/* Helpers: whether sequencing is active (always with the older layer); a
 * newer-layer sequence of a type, which becomes the context sequence. */
zy_logical_t ZY_ASSEM__is_sequencing_active(void);
int ZY_ASSEM__create_mseq_sequence(int type, zy_tag_t part, const char *name, zy_tag_t *sequence);

/* Steps.  A new step of a component occurrence of the sequence's part
 * (else 3510002); step type as above (else 3510026 with the newer layer,
 * 1105006 with the older, *step left as it was). */
int ZY_ASSEM_create_step(zy_tag_t sequence, zy_tag_t part_occ, int step_type, double time, double cost,
                         const char *text, zy_tag_t reference, zy_tag_t *step);
/* *steps is the caller's (ZY_free); never NULL on success, even for none. */
int ZY_ASSEM_ask_steps(zy_tag_t sequence, int *count, zy_tag_t **steps);
/* *steps is the caller's (ZY_free); NULL for none. */
int ZY_ASSEM_ask_steps_of_part_occ(zy_tag_t sequence, zy_tag_t part_occ, int *count, zy_tag_t **steps);
/* context: NULL_TAG for the step's own tree, or an occurrence of the
 * sequence's assembly in another tree, below which the component is given.
 * NULL_TAG when the component is gone. */
int ZY_ASSEM_ask_part_occurrence_of_step(zy_tag_t step, zy_tag_t *part_occ, zy_tag_t context);
int ZY_ASSEM_ask_step_type(zy_tag_t step, int *type);
int ZY_ASSEM_ask_step_number(zy_tag_t step, int *number);
int ZY_ASSEM_move_step(zy_tag_t step, zy_tag_t target);
/* A deleted current step leaves the step before it current. */
int ZY_ASSEM_delete_step(zy_tag_t step);
int ZY_ASSEM_set_time_of_step(zy_tag_t step, double time);
int ZY_ASSEM_ask_time_of_step(zy_tag_t step, double *time);
int ZY_ASSEM_set_cost_of_step(zy_tag_t step, double cost);
int ZY_ASSEM_ask_cost_of_step(zy_tag_t step, double *cost);
/* The sums of the steps. */
int ZY_ASSEM_ask_time_of_sequence(zy_tag_t sequence, double *time);
int ZY_ASSEM_ask_cost_of_sequence(zy_tag_t sequence, double *cost);
/* NULL_TAG before the first step.  The newer layer keeps the current step
 * for the session; the older stores it with the sequence. */
int ZY_ASSEM_ask_current_step(zy_tag_t sequence, zy_tag_t *step);
/* With the newer layer the step's sequence becomes the context sequence. */
int ZY_ASSEM_make_current_step(zy_tag_t step);
/* Modes ZY_ASSEM_PLAY_*: one step forward or back, to the last step, to
 * before the first (else 1105005).  With the newer layer the sequence
 * becomes the context sequence first (also for a bad mode); with the older
 * layer modes 2 and 3 play the active sequence (ZY_ASSEM_activate_sequence;
 * 3510027 when there is none), whatever sequence is given. */
int ZY_ASSEM_playback_sequence(zy_tag_t sequence, int mode);

/* --- Assembly cuts -------------------------------------------------------
 * A cut is a feature of the owner part (NULL_TAG: the work part) that
 * subtracts the tool bodies from the target bodies; both are body
 * occurrences of the owner's assembly.  The targets' occurrences get a
 * solid of their own in the assembly (what the measures of a body
 * occurrence answer); the bodies in their own parts do not change.
 * Parts of the bodies that are partially loaded are loaded fully first;
 * a failed load returns its failed flag (1) and changes nothing.
 * Codes of the host: 690001 no target, 690002 a body both target and
 * tool, 690003 a body not in the owner's assembly, 690006 a target the
 * cut cannot make.  A refused or failed creation or edit leaves the model
 * as it was.  Not at the earliest level. */
int ZY_ASSEM_create_assembly_cut(zy_tag_t owner, uint8_t option, int n_targets, const zy_tag_t *targets,
                                 int n_tools, const zy_tag_t *tools, zy_tag_t *feature);
int ZY_ASSEM_edit_assembly_cut(zy_tag_t feature, int n_targets, const zy_tag_t *targets, int n_tools,
                               const zy_tag_t *tools, uint8_t option);
/* The arrays are the caller's (ZY_free); NULL for a count of 0.  An entry
 * whose body is gone from the assembly is NULL_TAG.  875008 for NULL_TAG,
 * 875233 for a feature that is not an assembly cut (outputs untouched). */
int ZY_ASSEM_ask_bodies_of_assembly_cut(zy_tag_t feature, int *n_targets, zy_tag_t **targets, int *n_tools,
                                        zy_tag_t **tools);

/* --- Mating conditions -------------------------------------------------
 * A mating condition positions one component (an instance) by constraints
 * between its geometry (the "from" side: a face, edge or point of the
 * component, tag_a, in the part occurrence from_part_occ, NULL_TAG: the
 * component itself) and fixed geometry of the assembly (the "to" side:
 * tag_b in to_part_occ, NULL_TAG: an object of the assembly part).  One
 * condition per instance; it is an object of the assembly part, saved and
 * undone with it.  A record must be initialised with ZY_ASSEM_init_mc
 * (else 1105033).  These operations are retiring. */

/* Constraint types (field type). */
#define ZY_ASSEM_MC_PARALLEL 0      /* directions parallel (either sense) */
#define ZY_ASSEM_MC_PERPENDICULAR 1 /* directions perpendicular */
#define ZY_ASSEM_MC_ORIENT 2        /* directions equal; types below 3 use no help points */
#define ZY_ASSEM_MC_MATE 3          /* faces against each other: planes opposed and touching,
                                       axes opposed and collinear, points together (the default) */
#define ZY_ASSEM_MC_ALIGN 4         /* planes coplanar with one normal, axes collinear with one
                                       direction, points together */
#define ZY_ASSEM_MC_ANGLE 5         /* angle between the directions: value in degrees; sub_type 0
                                       names an axis (second to object) it is measured about */
#define ZY_ASSEM_MC_DISTANCE 6      /* signed distance along the to plane's normal (or between
                                       points): value in part units */
#define ZY_ASSEM_MC_CONCENTRIC 8    /* circles: centres together, axes parallel */
#define ZY_ASSEM_MC_CENTER 9        /* centred between objects; sub_type 1: one from, two to;
                                       2: two from, one to; 3: two and two */
#define ZY_ASSEM_MC_TANGENT 10      /* tangent faces; the help points pick the contact */
/* Geometry types (from_type, to_type, second_*_type). */
#define ZY_ASSEM_MC_GEOM_ANY 0
#define ZY_ASSEM_MC_GEOM_POINT 1
#define ZY_ASSEM_MC_GEOM_LINE 2     /* straight edge */
#define ZY_ASSEM_MC_GEOM_CIRCLE 3   /* circular edge */
#define ZY_ASSEM_MC_GEOM_PLANE 4
#define ZY_ASSEM_MC_GEOM_CYLINDER 5 /* types 5 to 8 carry a help point */
#define ZY_ASSEM_MC_GEOM_CONE 6
#define ZY_ASSEM_MC_GEOM_SPHERE 7
#define ZY_ASSEM_MC_GEOM_TORUS 8
#define ZY_ASSEM_MC_GEOM_FREEFORM 15 /* always carries a help point */

typedef struct ZY_ASSEM_mating_constraint_s {
    zy_tag_t tag_a;                 /* the from object */
    zy_tag_t tag_b;                 /* the to object */
    uint8_t type;                   /* ZY_ASSEM_MC_* (3 after ZY_ASSEM_init_mc) */
    uint8_t from_type;              /* ZY_ASSEM_MC_GEOM_* */
    uint8_t to_type;
    int32_t from_value;             /* carried unchanged */
    zy_tag_t from_part_occ;         /* part occurrence of the from side, or NULL_TAG */
    int32_t to_value;               /* carried unchanged */
    zy_tag_t to_part_occ;
    int32_t value;                  /* angle in degrees, distance in part units */
    char *name;
    uint8_t has_name;               /* the name is handed over only when set */
    uint8_t flag_a;
    uint8_t reported_flag;          /* on inquiry: 1 while the constraint holds */
    uint8_t sub_type;               /* types 5 and 9 */
    uint8_t second_from_type;
    int32_t second_from_value;
    zy_tag_t second_from_part_occ;
    uint8_t second_to_type;
    int32_t second_to_value;
    zy_tag_t second_to_part_occ;
    uint8_t help_point_flags;       /* bit 0: from_help_point valid; bit 1: to_help_point */
    double from_help_point[3];
    double to_help_point[3];
} ZY_ASSEM_mating_constraint_t, *ZY_ASSEM_mating_constraint_p_t;

#define ZY_ASSEM_MC_MAX_CONSTRAINTS 300
typedef struct ZY_ASSEM_mating_condition_s {
    zy_tag_t component;             /* the instance positioned */
    zy_tag_t part_occurrence;       /* on inquiry: its part occurrence */
    char *name;                     /* on inquiry: the caller's, ZY_free */
    uint8_t has_name;
    uint16_t init_marker;           /* 3053 after ZY_ASSEM_init_mc */
    ZY_ASSEM_mating_constraint_t constraints[ZY_ASSEM_MC_MAX_CONSTRAINTS];
    int num_constraints;            /* 0 to 300, else 1105004 */
    uint8_t suppressed;
    uint8_t is_override;
    uint8_t option_byte;            /* carried unchanged */
} ZY_ASSEM_mating_condition_t, *ZY_ASSEM_mating_condition_p_t;

/* The solver's result words.  Word 1 the host result; 2 the constraints;
 * 3 those met; 4 the component's remaining degrees of freedom; 5 the rank
 * of the system; 6 the redundant constraints; 7 iterations; 8 the first
 * redundant constraint (1-based, 0 none); 27 the first constraint not met
 * (1-based, 0 none).  The others are 0. */
typedef struct ZY_ASSEM_mc_result_s {
    int32_t words[46];
} ZY_ASSEM_mc_result_t;

/* Structure states: 0 valid; 1 the component is no instance of a loaded
 * assembly; 2 a constraint's object names nothing; 3 a from object is not
 * in the component; 4 a to object lies in the component; 5 the object does
 * not give its geometry type; 6 an unknown constraint type; 7 a help point
 * that is not finite; 12 not checked.  The out tag names the object. */
typedef enum ZY_ASSEM_mc_structure_state_e {
    ZY_ASSEM_MC_STRUCTURE_VALID = 0,
    ZY_ASSEM_MC_NO_COMPONENT = 1,
    ZY_ASSEM_MC_NO_OBJECT = 2,
    ZY_ASSEM_MC_NOT_IN_COMPONENT = 3,
    ZY_ASSEM_MC_IN_COMPONENT = 4,
    ZY_ASSEM_MC_BAD_GEOMETRY = 5,
    ZY_ASSEM_MC_BAD_TYPE = 6,
    ZY_ASSEM_MC_BAD_HELP_POINT = 7,
    ZY_ASSEM_MC_NOT_CHECKED = 12
} ZY_ASSEM_mc_structure_state_t;

/* Solve statuses: 0 every constraint met (apply goes on); 1 met, with a
 * redundant constraint; 2 nothing solved (no constraint: the identity);
 * 3 inconsistent (the best placement is given); 4 a constraint the solver
 * cannot use; 5 the solver did not settle. */
#define ZY_ASSEM_MC_SOLVED 0
#define ZY_ASSEM_MC_REDUNDANT 1
#define ZY_ASSEM_MC_NOT_SOLVED 2
#define ZY_ASSEM_MC_INCONSISTENT 3
#define ZY_ASSEM_MC_UNUSABLE 4
#define ZY_ASSEM_MC_NO_CONVERGENCE 5

int ZY_ASSEM_init_mc(ZY_ASSEM_mating_condition_t *condition);
int ZY_ASSEM_check_mc_structure(ZY_ASSEM_mating_condition_t *condition, ZY_ASSEM_mc_structure_state_t *state,
                                zy_tag_t *object);
/* transform: the component's new 4 x 4 placement (row by row). */
int ZY_ASSEM_solve_mc(ZY_ASSEM_mating_condition_t *condition, int *status, ZY_ASSEM_mc_result_t *result,
                      double transform[16]);
/* Checks, solves, sets the instance's condition and moves the instance. */
int ZY_ASSEM_apply_mc_data(ZY_ASSEM_mating_condition_t *condition, ZY_ASSEM_mc_structure_state_t *state,
                           int *status);
/* Sets the condition suppressed: nothing moves. */
int ZY_ASSEM_create_suppressed_mc(ZY_ASSEM_mating_condition_t *condition, ZY_ASSEM_mc_structure_state_t *state);
/* The record's names (condition and constraints) are the caller's (ZY_free). */
int ZY_ASSEM_ask_mc_data_of_compnt(zy_tag_t component, uint8_t *has_condition,
                                   ZY_ASSEM_mating_condition_t *condition);
int ZY_ASSEM_suppress_mc(zy_tag_t component, uint8_t suppress);
int ZY_ASSEM_delete_mc(zy_tag_t component, uint8_t *deleted);
/* The part occurrences mated to the component (each once); the array is
 * the caller's (ZY_free). */
int ZY_ASSEM_ask_comps_mated_to_me(zy_tag_t component, zy_tag_t **components, int *count);

/* Alignments of the older format (the host's records). */
typedef struct ZY_ASSEM_prev16_align_s {
    zy_tag_t component;
    zy_tag_t from_object;
    zy_tag_t to_object;
    int kind;      /* 0 align, 1 mate */
    double offset;
} ZY_ASSEM_prev16_align_t;
/* Not at the earliest level.  The array is the host's: free it with
 * ZY_ASSEM_free_prev16_aligns. */
int ZY_ASSEM_find_prev16_aligns_to_check(zy_tag_t tag, uint8_t all, int *count, ZY_ASSEM_prev16_align_t **aligns);
int ZY_ASSEM_convert_prev16_aligns(int count, ZY_ASSEM_prev16_align_t *aligns, int *made, zy_tag_t **conditions);
int ZY_ASSEM_free_prev16_aligns(int count, ZY_ASSEM_prev16_align_t *aligns);

/* --- Deformable parts: the records a program owns ---------------------- */
typedef struct ZY_ASSEM_deform_part_data_s {
    uint8_t save_modified_part;    /* one-byte booleans */
    uint8_t reopen_modified_part;
    zy_tag_t part_occurrence;      /* the component to deform */
    int n_objects;
    zy_tag_t *objects;             /* the definition's references */
    zy_tag_t *new_objects;         /* what takes each one's place, or NULL_TAG */
    int n_expressions;
    zy_tag_t *expressions;
    char **expression_values;
    zy_tag_t deformed_feature;     /* out */
} ZY_ASSEM_deform_part_data_t;

/* Warnings of a unit conversion; the arrays and texts are the caller's,
 * released with ZY_ASSEM_free_deform_warnings_data. */
typedef struct ZY_ASSEM_deform_warnings_data_s {
    int n_warnings;
    int32_t *data_a;
    int32_t *data_b;
    char **messages;
} ZY_ASSEM_deform_warnings_data_t;

/* Both logicals false, every other field 0.  1105004 for a null record. */
int ZY_ASSEM_init_deform_part_data(ZY_ASSEM_deform_part_data_t *data);
/* Frees the arrays and texts and clears the record, so that a second call
 * frees nothing; nothing for a null record or no warnings. */
int ZY_ASSEM_free_deform_warnings_data(ZY_ASSEM_deform_warnings_data_t *warnings);

/* --- Deformable parts -------------------------------------------------------
 * A part may hold one deformable definition: features, the expressions a
 * user may change and the references a user must supply.  A component of
 * such a part is deformed in its assembly: its bodies get solids of their
 * own there, the piece part stays as it is. */
typedef struct ZY_ASSEM_deformable_definition_data_s {
    int32_t reserved;
    ZY_MODL_udfs_def_data_t *definition; /* on inquiry the caller's (ZY_free) */
    char *help_url;                      /* on inquiry the caller's (ZY_free) */
} ZY_ASSEM_deformable_definition_data_t;

typedef struct ZY_ASSEM_deformed_definition_data_s {
    zy_tag_t part_occurrence;
    zy_tag_t *references;
    char **reference_prompts;
    int n_references;
    zy_tag_t *expressions;
    char **expression_names;
    int n_expressions;
    char *help_url;
} ZY_ASSEM_deformed_definition_data_t;

uint8_t ZY_ASSEM_is_part_deformable(zy_tag_t part);
int ZY_ASSEM_ask_deformable_definition(zy_tag_t part, zy_tag_t *definition);
int ZY_ASSEM_ask_displayed_deformation_of_part_occ(zy_tag_t part_occ, zy_tag_t *deformed_feature);
int ZY_ASSEM_ask_deformable_definition_data(zy_tag_t definition, ZY_ASSEM_deformable_definition_data_t *data);
int ZY_ASSEM_ask_deformed_definition_data(zy_tag_t deformed_feature, ZY_ASSEM_deformed_definition_data_t *data);
int ZY_ASSEM_create_deformable_part(ZY_ASSEM_deformable_definition_data_t *data, zy_tag_t *definition);
/* warnings may be NULL; filled only when a unit conversion warned. */
int ZY_ASSEM_deform_part(ZY_ASSEM_deform_part_data_t *data, ZY_ASSEM_deform_warnings_data_t *warnings);
/* Called during a deformation for each copied feature: sets *status to 2
 * when the registered positioning routine refuses it; 0. */
int ZY_ASSEM__check_positioning_cb(zy_tag_t feature, int *status);
/* True when the feature's positioning link face is one of the faces. */
uint8_t ZY_ASSEM__is_link_face_in_list(zy_tag_t feature, int count, const zy_tag_t *faces);

ZY_END_C

#endif
