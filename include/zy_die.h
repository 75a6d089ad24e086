/* Die engineering: the binder wrap (a sheet filling a closed boundary of
 * curves or edges, a feature of the work part), the draw faces and die
 * material of the work part, and the DOL report.
 *
 * Every function checks that the interface is initialised (1105000) and,
 * but ZY_DIE_free_binder_wrap, that a part is loaded (1105012). */
#ifndef ZY_DIE_H
#define ZY_DIE_H

#include "zy_modl_list.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* How a binder wrap's boundary is given. */
#define ZY_DIE_BOUNDARY_OBJECTS 2 /* a list of curves or edges */
#define ZY_DIE_BOUNDARY_STRINGS 3 /* strings of curves or edges */
#define ZY_DIE_BOUNDARY_SHEET   4 /* a sheet body: reported, never taken */

/* The binder wrap.  The curves or edges of the boundary, end to end in
 * order, must close.  text: at most 1023 characters (NULL: none).  option:
 * 0 or 1; the host does not keep it (ZY_DIE_ask_binder_wrap reports 0).
 * What ZY_DIE_ask_binder_wrap fills is released with
 * ZY_DIE_free_binder_wrap. */
typedef struct ZY_DIE_binder_wrap_s {
    int type;
    union {
        struct {
            int count;
            zy_tag_t *objects;
        } objects;
        string_list strings;
        zy_tag_t sheet;
    } boundary;
    char *text;
    double value_1;
    double value_2;
    int option;
} ZY_DIE_binder_wrap_t;

/* A new binder wrap (a sheet body of its own) in the work part.  1105004
 * for no record, a text over 1023 characters or an option other than 0 or
 * 1; 1105005 for no feature pointer; 1105023 for a boundary of another
 * type (a sheet body) or one that cannot be filled.  A failure leaves the
 * model as it was. */
int ZY_DIE_create_binder_wrap(const ZY_DIE_binder_wrap_t *data, zy_tag_t *feature);
/* The wrap takes the record's boundary, values and text, and the model is
 * updated.  1105004 when the tag is no binder wrap, 1105005 for no
 * record; the record's other checks give the creation's codes. */
int ZY_DIE_edit_binder_wrap(zy_tag_t feature, const ZY_DIE_binder_wrap_t *data);
/* The wrap's record, its boundary as it was given (type 2 or 3).
 * 1105004 when the tag is no binder wrap. */
int ZY_DIE_ask_binder_wrap(zy_tag_t feature, ZY_DIE_binder_wrap_t *data);
/* Releases the text and the boundary's arrays (only blocks the host gave)
 * and clears them; a sheet body's record has only its text. */
int ZY_DIE_free_binder_wrap(ZY_DIE_binder_wrap_t *data);

/* The draw faces of the work part in one of three groups: 0 the faces of
 * its binder wraps, 1 the faces of its other bodies facing up (+Z, the
 * normal at the middle of the face's parameter box), 2 those facing down.
 * 1105004 for another group.  *faces is released with ZY_free. */
int ZY_DIE_ask_draw_faces(int which, int *count, zy_tag_t **faces);

/* The die material from the work part's part attributes (integer or real;
 * a missing one gives 0): values[6] DIE_MATERIAL_THICKNESS,
 * DIE_MATERIAL_YIELD_STRENGTH, DIE_MATERIAL_TENSILE_STRENGTH,
 * DIE_MATERIAL_ELONGATION, DIE_MATERIAL_N_VALUE, DIE_MATERIAL_R_VALUE;
 * identifiers[2] DIE_MATERIAL_ID and DIE_MATERIAL_GRADE. */
#define ZY_DIE_MATERIAL_VALUES 6
#define ZY_DIE_MATERIAL_IDENTIFIERS 2
int ZY_DIE_ask_material_properties(double *values, unsigned int *identifiers);

/* Writes the DOL report of the work part (the text is documented in
 * docs/host/die.md, "Die engineering") as a whole file: 0, or the file
 * layer's code when the file cannot be written. */
int ZY_DIEENG_create_dol_report_file(const char *file_name);

#ifdef __cplusplus
}
#endif

#endif
