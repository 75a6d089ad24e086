/* User-defined features: creating and redefining definitions, the records
 * of an insertion or an edit, mapping routines, and inserting, editing and
 * exploding instances.
 *
 * A definition (ZY_MODL_udfs_create_def) groups features of the work part
 * with the expressions a later user may change and the references (parents)
 * a later user must supply.  An instance is the definition inserted
 * elsewhere: its features are copied with new references and new values.
 *
 * Memory: every array and text these functions hand out is the caller's
 * (host allocator): release the records with their free functions, other
 * arrays with ZY_free. */
#ifndef ZY_MODL_UDF_H
#define ZY_MODL_UDF_H

#include "zy_modl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* --- Definitions ------------------------------------------------------------------
 * The record is only read.  The expressions offered must be ones the
 * features depend on (their own, what those name in their formulas, and
 * the expressions of their positioning dimensions unless the dimension's
 * link face is a reference): any other gives 875179, and so do features
 * that depend on no expression that can change. */
int ZY_MODL_udfs_create_def(zy_tag_t *def_feature, ZY_MODL_udfs_def_data_t *data);
/* New content for a definition, which becomes the youngest feature of the
 * part; its name stays.  A failure leaves the definition as it was. */
int ZY_MODL_udfs_redefine_def(zy_tag_t def_feature, ZY_MODL_udfs_def_data_t *data);

/* --- Records of an insertion or an edit --------------------------------------------- */
typedef struct ZY_MODL_udf_exp_data_s {
    int num_exps;
    zy_tag_t *exps;   /* expressions of the definition that get new values */
    char **values;    /* the new formula of each; NULL until the caller fills it */
} ZY_MODL_udf_exp_data_t;

/* The sub-objects of an old reference and those of the new one that stand
 * for them.  For a reference that is a section or a collector the entries
 * are 0-based positions among the container's members. */
typedef struct ZY_MODL_udf_mapping_data_s {
    int num_objects;
    int *reverse_flags;
    zy_tag_t *old_objects;
    zy_tag_t *new_objects;
} ZY_MODL_udf_mapping_data_t;

typedef struct ZY_MODL_udf_ref_data_s {
    int num_refs;
    zy_tag_t *old_refs;
    zy_tag_t *new_refs;       /* NULL until the caller fills it */
    int *reverse_dirs;        /* one 0/1 flag per reference */
    ZY_MODL_udf_mapping_data_t *mappings;  /* one per reference, or NULL */
} ZY_MODL_udf_ref_data_t;

/* Init clears every field; free releases what the record holds, leaves the
 * pointers NULL and does nothing for NULL. */
void ZY_MODL_udf_init_exp_data(ZY_MODL_udf_exp_data_t *data);
void ZY_MODL_udf_init_ref_data(ZY_MODL_udf_ref_data_t *data);
void ZY_MODL_udf_init_mapping_data(ZY_MODL_udf_mapping_data_t *data);
void ZY_MODL_udf_free_exp_data(ZY_MODL_udf_exp_data_t *data);
void ZY_MODL_udf_free_ref_data(ZY_MODL_udf_ref_data_t *data);
void ZY_MODL_udf_free_mapping_data(ZY_MODL_udf_mapping_data_t *data);

/* Fill both records for inserting the definition (new_refs and values left
 * NULL for the caller) or for editing the instance.  A failed check leaves
 * both records cleared. */
int ZY_MODL_udf_init_insert_data_from_def(zy_tag_t udf_def, ZY_MODL_udf_exp_data_t *exps,
                                          ZY_MODL_udf_ref_data_t *refs);
int ZY_MODL_ask_instantiated_udf(zy_tag_t udf_instance, ZY_MODL_udf_exp_data_t *exps, ZY_MODL_udf_ref_data_t *refs);

/* --- Mapping routines ------------------------------------------------------------------
 * One routine for the whole session, called during insertion (with the
 * definition) and edit (with the instance) to fill the mappings; nonzero
 * stops the insertion or edit with that code.  It survives ZY_terminate. */
typedef int (*ZY_MODL_udf_mapping_routine_t)(zy_tag_t udf, ZY_MODL_udf_ref_data_t *refs);
int ZY_MODL_register_udf_mapping_routine(ZY_MODL_udf_mapping_routine_t routine);
int ZY_MODL_unregister_udf_mapping_routine(void);
int ZY_MODL_ask_udf_mapping_routine(ZY_MODL_udf_mapping_routine_t *routine);
int ZY_MODL_ask_udf_mapping_for_insert(zy_tag_t udf_def, ZY_MODL_udf_ref_data_t *refs);
int ZY_MODL_ask_udf_mapping_for_edit(zy_tag_t udf_instance, ZY_MODL_udf_ref_data_t *refs);
/* Whether inserting (editing) needs a mapping, and of which sub-objects;
 * *objects is the caller's (ZY_free), NULL when none. */
int ZY_MODL_require_udf_mapping_for_insert(zy_tag_t udf_def, uint8_t *required, int *num_objects, zy_tag_t **objects);
int ZY_MODL_require_udf_mapping_for_edit(zy_tag_t udf_instance, uint8_t *required, int *num_objects,
                                         zy_tag_t **objects);

/* --- Insertion, edit and explosion ------------------------------------------------------ */
int ZY_MODL_create_instantiated_udf(zy_tag_t udf_def, char *inst_text, zy_tag_t *old_refs, zy_tag_t *new_refs,
                                    int num_refs, zy_tag_t *exps, char **values, int num_exps, zy_tag_t *instance);
int ZY_MODL_create_instantiated_udf1(zy_tag_t udf_def, ZY_MODL_udf_exp_data_t *exps, ZY_MODL_udf_ref_data_t *refs,
                                     zy_tag_t *instance);
/* explode: the copies stay as ordinary features, the instance goes; the
 * records are not read then. */
int ZY_MODL_edit_instantiated_udf(zy_tag_t udf_instance, uint8_t explode, ZY_MODL_udf_exp_data_t *exps,
                                  ZY_MODL_udf_ref_data_t *refs);

/* --- User-defined features from part files ---------------------------------------
 * A UDF part is a part file whose part carries a definition: its features
 * are the UDF's, its first body of its own the tool body.
 *
 * ZY_MODL_export_udf: the work part becomes a UDF part and is saved (the
 * part store's atomic save).  `names` are expression names of the part
 * offered as input parameters, `prompts` their prompts (`count` of each;
 * no lists for a count of 0).  Attribute method 1: the UDF is combined
 * where it is imported (placement word 0), any other: it is placed by
 * faces (ZY_MODL_boolean_udf).  672034 when the work part has no body of
 * its own to be the tool or a name is no expression of it (nothing done);
 * under the undo mark "Export User Defined Feature (Zyapi)", rolled back
 * when the save fails ("File Not Saved": the save's code).
 *
 * ZY_MODL_import_udf: the UDF part's features copied into the work part,
 * moved by the placement (orientation: the X and Y directions, then three
 * unused values; the point), and a UDF feature naming them (its name,
 * prompts and values through ZY_MODL_ask_udf_parms).  670270 when the part
 * cannot be loaded or holds no definition; a part loaded for the import is
 * closed again.
 *
 * ZY_MODL_set_udf_parms: each prompt's copied expression set to its value
 * (a prompt given twice: the later value; an unknown prompt: skipped), then
 * the part updated.
 *
 * ZY_MODL_boolean_udf and _1: the tool's placement face (a planar face of
 * the tool body) is laid on the target placement (a planar face of the
 * target body, or a datum plane: an absolute one needs the target body of
 * _1), facing it, keeping where it stands in the plane; the registered
 * positioning routine, if any, is called with the UDF; the trim and region
 * faces are recorded with the UDF; the tool is united with the target body
 * (a boolean feature: `meta`).  A UDF of placement word 0 is united at
 * once, nothing checked.  The user z-direction flag is set from `_1`'s
 * flag for a datum placement and put back on every way out.  Codes in the
 * order checked: 670051, 672034, 670269, 672039, 875288, 672230, 672248,
 * 670329, 875006, 670352, then the positioning routine's and the
 * boolean's. */
int ZY_MODL_export_udf(char **names, char **prompts, int count, int method);
int ZY_MODL_import_udf(char *file, double orientation[9], double point[3], zy_tag_t *udf);
int ZY_MODL_set_udf_parms(zy_tag_t udf, char **prompts, char **values, int count);
int ZY_MODL_boolean_udf(zy_tag_t udf, zy_tag_t target_placement, zy_tag_t tool_placement, double orientation[3],
                        int num_trims, zy_tag_t *trim_faces, int num_regions, zy_tag_t *region_faces,
                        uint8_t region_included, zy_tag_t *meta);
int ZY_MODL_boolean_udf_1(zy_tag_t udf, zy_tag_t target_placement, zy_tag_t tool_placement, double orientation[3],
                          int num_trims, zy_tag_t *trim_faces, int num_regions, zy_tag_t *region_faces,
                          uint8_t region_included, zy_tag_t target_body, uint8_t direction_flag, zy_tag_t *meta);

#ifdef __cplusplus
}
#endif
#endif
