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
/* Every component of the set, members of nested sets included. */
int ZY_ASSEM_apply_to_cset(zy_tag_t cset, ZY_ASSEM_cset_fn_t fn, void *data);
/* The direct members only. */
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

ZY_END_C

#endif
