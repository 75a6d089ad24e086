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

ZY_END_C

#endif
