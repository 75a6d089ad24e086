/* 0D and 1D meshes of a FEM part: point masses, beams along CAE edges,
 * rigid connections between two sets and welds between edges and two sets
 * of faces.  The work part must be a CAE part (1765054); every object
 * must lie in a FEM part (1765139, the sets checked in the order each
 * function states).  The mesh handed back is the mesh recipe (NULL_TAG
 * when none was made).  Element types are neutral types: 1 a point mass,
 * 2 a beam (bar), 3 a rigid link, 4 a gap; the element descriptor is the
 * current language's (the second of two or more for 0D meshes, the first
 * for 1D ones). */
#ifndef ZY_SF_MESH_1D_H
#define ZY_SF_MESH_1D_H

#include "zy_types.h"

ZY_BEGIN_C

/* A point mass at each object (a point, a CAE vertex or an FE node); each
 * element has the mass, or (distributed-mass setting not 0) the mass
 * shared out evenly.  1765011 for a count below 1 or a NULL array, 1765007
 * when the language has no descriptor of the type (no mesh), 1765008 when
 * no object gives a place. */
int ZY_SF_create_0d_mesh(int num_objects, zy_tag_t *objects, int element_type, double real_parameter,
                         int int_parameter, double mass, zy_tag_t *mesh);
int ZY_SF_create_0d_mesh_dist_mass(int num_objects, zy_tag_t *objects, int element_type, double real_parameter,
                                   int int_parameter, double mass, int distributed_mass, zy_tag_t *mesh);

/* 1D mesh parameters: the neutral element type (2 to 4), the density
 * (density_type 0: elements of element_size along each edge, the edge's
 * length over the size rounded, at least one; 1: num_elements per edge;
 * an edge density of the edge counts first) and a reserved value. */
typedef struct ZY_SF_1d_mesh_parms_s {
    int element_type;
    int density_type;
    double element_size;
    int num_elements;
    double reserved;
} ZY_SF_1d_mesh_parms_t, *ZY_SF_1d_mesh_parms_p_t;

/* Beams along the CAE edges of both sets (other objects are left out):
 * 1765008 when there is none, 1765009 when an edge carries a 1D mesh of
 * the type already, 1765010 when the mesh cannot be made.  The second
 * argument is not used. */
int ZY_SF_create_1d_mesh(ZY_SF_1d_mesh_parms_t *parms, void *reserved, int num_first, zy_tag_t *first,
                         int num_second, zy_tag_t *second, zy_tag_t *mesh);
/* Each place of the first set (points, CAE vertices, FE nodes, the nodes
 * of meshes on its CAE edges and faces) joined by an element of the type
 * (3: rigid) to the nearest place of the second set. */
int ZY_SF_create_1d_connection_mesh(ZY_SF_1d_mesh_parms_t *parms, void *reserved, int num_first, zy_tag_t *first,
                                    int first_extra, int num_second, zy_tag_t *second, int second_extra,
                                    zy_tag_t *mesh);
/* Points along the first set's CAE edges (at the density), each joined to
 * its projection on the nearest CAE face of the second set and of the
 * third.  The sets are checked second, third, first. */
int ZY_SF_create_weld_mesh(ZY_SF_1d_mesh_parms_t *parms, void *reserved, int num_first, zy_tag_t *first,
                           int num_second, zy_tag_t *second, int num_third, zy_tag_t *third, zy_tag_t *mesh);

/* A contact mesh: gap elements (neutral type 4) from the nodes of the
 * meshes on the source face (a CAE face; its edges and vertices included)
 * to their projections on the target face, within the gap (at most 0: any
 * distance).  The element type name is looked up in the current language
 * (exact name); when it names none the language's first gap descriptor
 * serves; with neither: 1775006.  The descriptor used and the orientation
 * made come back in the record; num_elements is the number made. */
typedef struct ZY_SF_contact_mesh_data_s {
    const char *element_type_name;
    zy_tag_t element_descriptor;
    zy_tag_t orientation;
    zy_tag_t source_region;
    zy_tag_t target_region;
    double gap;
    int num_elements;
} ZY_SF_contact_mesh_data_t, *ZY_SF_contact_mesh_data_p_t;
/* The orientation of a contact mesh: a reference (a CAE face: its normal
 * at the point nearest `point`; a coordinate system: its X axis; NULL_TAG:
 * vector_1, else vector_2).  1765055 when it gives too little (no
 * reference and vector_1 zero), 1765021 for CAE geometry that is no face,
 * 1765020 for any other failure. */
typedef struct ZY_SF_contact_orientation_s {
    zy_tag_t reference;
    double point[3];
    double vector_1[3];
    double vector_2[3];
} ZY_SF_contact_orientation_t;
/* The mesh is the recipe.  The orientation may be NULL. */
int ZY_SF_create_contact_mesh(zy_tag_t *mesh, ZY_SF_contact_mesh_data_t *data,
                              const ZY_SF_contact_orientation_t *orientation);

/* Surface contact between two CAE faces of the FEM part (the source and
 * the target region), with its property: the friction coefficient (at
 * least 0) and the kind (0 sliding, 1 bonded).  The pair is kept with the
 * part and written into the solver decks (NASTRAN BSURF and BCTSET, ABAQUS
 * *SURFACE, *SURFACE INTERACTION and *CONTACT PAIR).  1765011 when a
 * region is no CAE face of the FEM part, or both are one face; the mesh
 * may be NULL. */
typedef struct ZY_SF_surface_contact_property_s {
    double friction;
    int kind;
} ZY_SF_surface_contact_property_t;
int ZY_SF_create_surface_contact_mesh(zy_tag_t source_region, zy_tag_t target_region,
                                      const ZY_SF_surface_contact_property_t *property, zy_tag_t *mesh);
/* Pairs of faces of different CAE bodies within the search distance (each
 * pair once; pairs that exist already are not made again), each given the
 * property.  The count and the array (the caller's, ZY_free) may be NULL. */
int ZY_SF_auto_create_surface_contact_mesh(double search_distance, const ZY_SF_surface_contact_property_t *property,
                                           int *num_meshes, zy_tag_t **meshes);

ZY_END_C

#endif
