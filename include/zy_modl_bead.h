/* Beads: a raised (or sunk) rib that runs along centre curves over faces of
 * a solid.  It is a feature of the history that follows its curves and
 * faces through the update: the curves are projected onto the placement
 * faces (along the faces' normals, or along the centre direction), a
 * cross-section is placed at stations along that path, sized by the shape's
 * parameters (values or laws along the path), skinned into a tube and
 * united with the placement faces' body, or subtracted from it.
 *
 * The section lies in the section plane: by default square to the path at
 * each station; with plane type 1 a plane of fixed normal (the vector: its
 * components, or a datum plane or plane object).  The section axis is the
 * direction the bead rises: type 0 its components, type 1 a datum axis,
 * datum plane or plane object, type 2 the placement face's normal at each
 * station (reversed with a non-zero `reverse`).  A bead whose axis points
 * out of the material at the path's start rises (united); one that points
 * into it sinks (subtracted).
 *
 * Shape types (the section is symmetric about the placement face, so the
 * part of it inside the material of a rise, or outside it for a sunk bead,
 * changes nothing):
 *   0 round             parameter 1 the radius;
 *   1 trapezoid         parameter 1 the height, 2 the width at the face,
 *                       3 the width at the top;
 *   2 flat-topped round parameter 1 the radius, 2 the height of the flat
 *                       top (below the radius).
 * Every size must be above 0 all along the path.  Parameters 1 to 6 are
 * values or laws (ZY_MODL_parm: a law runs from the path's start at 0 to
 * its end at 1, or along its own spine); parameters 7 and 8 are value texts
 * only.  Parameters 4 to 8, the three flags and the two integers are kept
 * with the feature and handed back; the builder reads none of them.
 * End caps: 0 the ends cut square to the path, 1 the start rounded (the
 * section's half turned about the axis), 2 the end rounded, 3 both.
 *
 * Secondary faces make the opposite wall of a formed bead: the section is
 * placed again where each station's point lands on them (along the
 * secondary direction, or along the axis), set back along the axis by the
 * secondary expression, and that inner tube is taken the other way (cut
 * out of a rise, added to a sunk bead).  A wall of the thickness of a plate
 * with the plate's opposite face as the secondary faces gives a bead of the
 * same thickness.  The secondary faces may be the placement record itself
 * (the opposite wall on the same faces, set back by the expression), faces
 * of their own, or one datum plane or plane object.
 *
 * Extension types 0 to 4 are kept with the faces and handed back.
 *
 * Ownership: the records given to create and edit stay the caller's.  The
 * inquiry fills the caller's six records with new blocks (the curve and
 * face arrays, the direction, plane and axis vectors' allocations, the
 * secondary face list unless it is the placement record, the eight
 * parameter records); ZY_MODL_free_bead releases exactly those.
 *
 * Codes: 875242 no centre curves, or an end cap outside 0 to 3; 875193 a
 * centre direction option other than 0 and 1; 875288 a placement or
 * secondary face that is no face of a solid; 875241 an extension type
 * outside 0 to 4; 671131 a datum plane or plane together with secondary
 * faces; 671132 more than one datum plane or plane; 875245 a secondary
 * face list with no objects; 875246 a secondary direction option other
 * than 0 and 1; 875008 an edit or inquiry of a tag that is no bead;
 * 875004 a bead whose data this build cannot read; the host's internal
 * error (3000004) for a section plane type, plane option, section axis
 * option or shape type outside its values; 671255 a size that is not
 * above 0 (or a flat top not below the radius); a null record or a null
 * array with a count gives its argument's code.  A failing create, edit or
 * inquiry leaves the model as it was.  All levels. */
#ifndef ZY_MODL_BEAD_H_INCLUDED
#define ZY_MODL_BEAD_H_INCLUDED

#include "zy_modl_law.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_MODL_BEAD_TEXT_SIZE 133

/* The centre curves (curves or edges, run end to end in this order) and
 * the direction along which they are projected onto the placement faces
 * (option 0: along the faces' normals; 1: along `direction`). */
typedef struct ZY_MODL_bead_curves_s {
    int num_curves;
    zy_tag_t *curves;
    int direction_option;
    ZY_MODL_vector *direction;
} ZY_MODL_bead_curves_t, *ZY_MODL_bead_curves_p_t;

/* Faces: the placement faces, and the secondary faces (or one datum plane
 * or plane object) inside the secondary record. */
typedef struct ZY_MODL_bead_faces_s {
    int num_faces;
    zy_tag_t *faces;
    int extension_type; /* 0 to 4 */
} ZY_MODL_bead_faces_t, *ZY_MODL_bead_faces_p_t;

/* The opposite wall.  `faces` NULL: none; the placement record itself: the
 * placement faces.  `expression`: the set-back along the axis (a value or
 * expression text, "0.0" when empty).  `direction` with option 1: the
 * direction along which the stations land on the secondary faces. */
typedef struct ZY_MODL_bead_secondary_s {
    ZY_MODL_bead_faces_t *faces;
    int direction_option;
    char expression[ZY_MODL_BEAD_TEXT_SIZE];
    ZY_MODL_vector *direction;
} ZY_MODL_bead_secondary_t, *ZY_MODL_bead_secondary_p_t;

/* The section plane: type 0 square to the path, 1 of the normal `plane`. */
typedef struct ZY_MODL_bead_section_plane_s {
    int plane_type;
    ZY_MODL_vector *plane;
} ZY_MODL_bead_section_plane_t, *ZY_MODL_bead_section_plane_p_t;

/* The cross-section (see above). */
typedef struct ZY_MODL_bead_shape_s {
    int shape_type;
    ZY_MODL_parm *parameter_1;
    ZY_MODL_parm *parameter_2;
    zy_logical_t flag_1;
    ZY_MODL_parm *parameter_3;
    zy_logical_t flag_2;
    ZY_MODL_parm *parameter_4;
    zy_logical_t flag_3;
    ZY_MODL_parm *parameter_5;
    ZY_MODL_parm *parameter_6;
    ZY_MODL_parm *parameter_7;
    ZY_MODL_parm *parameter_8;
    int end_cap_option; /* 0 to 3 */
    int integer_1;
    int integer_2;
} ZY_MODL_bead_shape_t, *ZY_MODL_bead_shape_p_t;

/* A new bead of the work part.  `secondary` may be NULL. */
extern int ZY_MODL_create_bead(ZY_MODL_bead_curves_t *curves, ZY_MODL_bead_faces_t *placement,
                               ZY_MODL_bead_secondary_t *secondary, ZY_MODL_bead_section_plane_t *section_plane,
                               ZY_MODL_vector *section_axis, ZY_MODL_bead_shape_t *shape, zy_tag_t *feature);
/* Gives a bead everything of the six records (checked as the creation
 * checks them); the next update builds it. */
extern int ZY_MODL_edit_bead(zy_tag_t feature, ZY_MODL_bead_curves_t *curves, ZY_MODL_bead_faces_t *placement,
                             ZY_MODL_bead_secondary_t *secondary, ZY_MODL_bead_section_plane_t *section_plane,
                             ZY_MODL_vector *section_axis, ZY_MODL_bead_shape_t *shape);
/* Fills the six records of a bead with new blocks (see Ownership). */
extern int ZY_MODL_ask_bead(zy_tag_t feature, ZY_MODL_bead_curves_t *curves, ZY_MODL_bead_faces_t *placement,
                            ZY_MODL_bead_secondary_t *secondary, ZY_MODL_bead_section_plane_t *section_plane,
                            ZY_MODL_vector *section_axis, ZY_MODL_bead_shape_t *shape);
/* Releases what ZY_MODL_ask_bead put into the records (any may be NULL);
 * a secondary face list that is the placement record is not released
 * twice.  The released pointers are cleared. */
extern int ZY_MODL_free_bead(ZY_MODL_bead_curves_t *curves, ZY_MODL_bead_faces_t *placement,
                             ZY_MODL_bead_secondary_t *secondary, ZY_MODL_bead_section_plane_t *section_plane,
                             ZY_MODL_vector *section_axis, ZY_MODL_bead_shape_t *shape);

#ifdef __cplusplus
}
#endif

#endif
