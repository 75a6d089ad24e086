/* Object types and inquiry: the public type and subtype of a tag, the
 * status of an object, the display, transfer and matrix tests of a type,
 * the owning part and the versions an object was created and modified in.
 *
 * Types and subtypes are the host's own numbers, with two of the
 * interface's making: a part is type 65537 with subtype 0, an
 * expression type 65536 with subtype 0.  Logical results of
 * this module are one-byte booleans. */
#ifndef ZY_OBJ_H
#define ZY_OBJ_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

/* The interface's own types. */
#define ZY_OBJ_expression_type 65536
#define ZY_OBJ_part_type       65537

/* Object status: no object (never made, or deleted), and a live object.
 * Other values are the host's. */
#define ZY_OBJ_DELETED 0
#define ZY_OBJ_ALIVE   3

/* Codes of the object services. */
#define ZY_OBJ_err_cannot_delete   1155000
#define ZY_OBJ_err_no_name         1155001
#define ZY_OBJ_err_view_name       1155003
#define ZY_OBJ_err_occurrence_name 1155004 /* a face or edge of a component is named in its own part */

/* Writes the type and subtype of the object `object` names.  1105004 for
 * NULL_TAG, a dead tag or an object of a class without a type (type and
 * subtype are then left alone for a null or dead tag, -1 otherwise). */
int ZY_OBJ_ask_type_and_subtype(zy_tag_t object, int *type, int *subtype);
/* ZY_OBJ_DELETED, ZY_OBJ_ALIVE or another host status; 1105004 for an object
 * that is neither an entity nor an occurrence.  Callable before
 * ZY_initialize. */
int ZY_OBJ_ask_status(zy_tag_t object);
/* *result: the object can be displayed. */
int ZY_OBJ_is_displayable(zy_tag_t object, bool *result);
/* *result: the object can be transferred between parts; 1105004 unless the
 * object has a type from 1 to 255. */
int ZY_OBJ_is_transferable(zy_tag_t object, bool *result);
/* True when objects of `type` can be displayable (types 2 to 254 only).
 * Callable before ZY_initialize. */
bool ZY_OBJ_is_type_displayable(int type);
/* *result: objects of `type` are transferable; 1105004 for a type outside 1
 * to 255.  Callable before ZY_initialize. */
int ZY_OBJ_is_type_transferable(int type, bool *result);
/* True when objects of `type` can carry a matrix (types 5 to 254 only).
 * Callable before ZY_initialize. */
bool ZY_OBJ_can_type_have_matrix(int type);
/* The part that holds the object (a part holds itself). */
int ZY_OBJ_ask_owning_part(zy_tag_t object, zy_tag_t *part);
/* The part versions in which the object was created and last modified. */
int ZY_OBJ_ask_cre_mod_versions(zy_tag_t object, int *creation_version, int *modification_version);
/* True when the object is a promotion.  No checks: false for anything else. */
bool ZY_OBJ_is_object_a_promotion(zy_tag_t object);

/* --- Names and display properties ----------------------------------------
 *
 * Names hold at most ZY_OBJ_NAME_LEN bytes; a caller's name buffer holds
 * ZY_OBJ_NAME_BUFSIZE.  Names are stored upper-case (except on objects of
 * type 155) and looked up without regard to case. */
#define ZY_OBJ_NAME_LEN     30
#define ZY_OBJ_NAME_BUFSIZE 31

/* Display properties of one object, filled by ZY_OBJ_ask_display_properties
 * (the caller owns the record). */
typedef struct ZY_OBJ_disp_props_s {
    int layer;             /* as the host reports it */
    int color;             /* 1 to 216 */
    int blank_status;      /* 1 blanked, 0 shown */
    int line_width;        /* 0, 1 or 2 */
    int font;              /* line font, 1 to 7 */
    bool highlight_status; /* true when highlighted */
} ZY_OBJ_disp_props_t, *ZY_OBJ_disp_props_p_t;
/* The same record under the name the display routines use. */
typedef struct ZY_OBJ_disp_props_s ZY_OBJ_display_properties_s;
typedef ZY_OBJ_disp_props_t ZY_OBJ_display_properties_t, *ZY_OBJ_display_properties_p_t;

/* The object's name into name[31].  1155001 when it has none. */
int ZY_OBJ_ask_name(zy_tag_t object, char name[ZY_OBJ_NAME_BUFSIZE]);
/* Names the object (at most 30 bytes, 1105005 otherwise); 1155003 for a view. */
int ZY_OBJ_set_name(zy_tag_t object, const char *name);
int ZY_OBJ_delete_name(zy_tag_t object);
/* Where the name is shown; 1155001 for an object without a name. */
int ZY_OBJ_ask_name_origin(zy_tag_t object, double origin[3]);
int ZY_OBJ_set_name_origin(zy_tag_t object, const double origin[3]);
int ZY_OBJ_ask_display_properties(zy_tag_t object, ZY_OBJ_disp_props_p_t props);
/* Colour 1 to 216, font 1 to 7, width 0 to 2. */
int ZY_OBJ_set_color(zy_tag_t object, int color);
int ZY_OBJ_set_font(zy_tag_t object, int font);
int ZY_OBJ_set_line_width(zy_tag_t object, int width);
/* Layer 1 to 256 (271 with the hidden layers); a view moves to layer 0 only. */
int ZY_OBJ_set_layer(zy_tag_t object, int layer);
int ZY_OBJ_set_layer_allow_hidden(zy_tag_t object, int layer);
/* 1 blanks, 0 shows; a sketch or a group passes it to its members. */
int ZY_OBJ_set_blank_status(zy_tag_t object, int status);
/* Swaps blanked and shown objects of the displayed part.  Always 0. */
int ZY_OBJ_reverse_blank_all(void);
/* Faces (type 70 subtype 2), bodies (subtype 0) and type 139 objects. */
int ZY_OBJ_ask_partially_shaded(zy_tag_t object, bool *shaded);
int ZY_OBJ_set_partially_shaded(zy_tag_t object, bool shaded);
int ZY_OBJ_ask_face_analysis(zy_tag_t object, bool *flag);
int ZY_OBJ_set_face_analysis(zy_tag_t object, bool flag);
/* Translucency 0 to 100 of types 63, 139 and 70 (subtypes 0 and 2). */
int ZY_OBJ_ask_translucency(zy_tag_t object, int *value);
int ZY_OBJ_set_translucency(zy_tag_t object, int value);
/* Numbered forms: the name and its length (0 on failure); set the name. */
int zq5027(zy_tag_t object, char name[ZY_OBJ_NAME_BUFSIZE], int *length);
int zq5029(zy_tag_t object, const char *name);

/* --- Cycling, deletion and replacement -----------------------------------
 *
 * A walk hands back the tag it got last: NULL_TAG starts it and comes back
 * at its end.  Walks over a whole part give its objects, then its
 * features (type 205). */
int ZY_OBJ_cycle_objs_in_part(zy_tag_t part, int type, zy_tag_t *object);
/* The next object of the part, or NULL_TAG (also when the interface is not
 * initialised). */
zy_tag_t ZY_OBJ_cycle_all(zy_tag_t part, zy_tag_t object);
/* Next object of the work part with that name (case ignored; a name longer
 * than 30 bytes is cut). */
int ZY_OBJ_cycle_by_name(const char *name, zy_tag_t *object);
int ZY_OBJ_cycle_by_name_and_type(zy_tag_t part, const char *name, int type, bool include_occurrences,
                                  zy_tag_t *object);
/* Numbered forms: the first object with the name made of the first
 * `length` bytes (at most 30); the next one after *object. */
int zq5028(const char *name, int length, zy_tag_t *object);
void zq5203(zy_tag_t *object, const char *name, int length);
/* Deletes the object the way its kind requires.  1155000 when it cannot be
 * deleted, 1105004 when it is no deletable object (also a deleted tag). */
int ZY_OBJ_delete_object(zy_tag_t object);
/* Deletes several; *statuses (may be null) receives one code per object in
 * an array the caller releases with ZY_free. */
int ZY_OBJ_delete_array_of_objects(int count, const zy_tag_t *objects, int **statuses);
/* The target (type 2, 3, 5, 6 or 9) takes the data of the source, an
 * object of the same part, and keeps its tag, name and display. */
int ZY_OBJ_replace_object_data(zy_tag_t target, zy_tag_t source);
int ZY_OBJ_replace_object_array_data(int count, const zy_tag_t *targets, const zy_tag_t *sources);

/* --- Object defaults and creation display settings -----------------------
 *
 * Current object defaults: colour 1 to 216, layer 1 to 256, width 0 to 2,
 * font 1 to 7; -1 leaves a value as it is. */
int ZY_OBJ_reset_defaults(int color, int layer, int width, int font);
/* As reset, after keeping the defaults in force for ZY_OBJ_return_prev_defaults. */
int ZY_OBJ_modify_defaults(int color, int layer, int width, int font);
int ZY_OBJ_return_prev_defaults(void);
/* Creation colour, line font and width of a key (type, subtype, property)
 * of the work part's table, into settings[3]; values the default entry
 * supplies come from it. */
#define ZY_OBJ_CRE_USE_DEFAULT 2147483647
int ZY_OBJ_ask_cre_settings(int type, int subtype, int property, int settings[3]);
int ZY_OBJ_ask_def_cre_settings(int settings[3]);
int ZY_OBJ_set_cre_color(int type, int subtype, int property, int color);
int ZY_OBJ_set_cre_line_font(int type, int subtype, int property, int font);
int ZY_OBJ_set_cre_width(int type, int subtype, int property, int width);
int ZY_OBJ_set_cre_color_to_def(int type, int subtype, int property);
int ZY_OBJ_set_cre_line_font_to_def(int type, int subtype, int property);
int ZY_OBJ_set_cre_width_to_def(int type, int subtype, int property);
int ZY_OBJ_set_def_cre_color(int color);
int ZY_OBJ_set_def_cre_line_font(int font);
int ZY_OBJ_set_def_cre_width(int width);
/* *result: the key takes that value from the default entry. */
int ZY_OBJ_is_def_cre_color(int type, int subtype, int property, zy_logical_t *result);
int ZY_OBJ_is_def_cre_line_font(int type, int subtype, int property, zy_logical_t *result);
int ZY_OBJ_is_def_cre_width(int type, int subtype, int property, zy_logical_t *result);
/* Numbered forms without a status: set (and read back with -1) the current
 * object defaults; mode 0 reset, 1 return to previous, 2 modify. */
void zy5025(int *color, int *layer, int *width, int *font);
void zy5026(int *mode, int *color, int *layer, int *width, int *font);

ZY_END_C

#ifdef __cplusplus
/* The host object of a methodic object's tag (C++ linkage at the current
 * level, a plain name at the earlier ones): NULL for NULL_TAG; a deleted tag
 * and an object of another class raise the host's errors (codes 3525001 and
 * 3525002) for the caller's handler.  The object stays the host's. */
namespace TRX {
namespace OM {
class MethodicObject;
}
}
TRX::OM::MethodicObject *ZY_OBJ__ask_methodic_object_of_tag(zy_tag_t tag);
#endif

#endif
