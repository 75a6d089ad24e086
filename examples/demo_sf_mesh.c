/* CAE geometry and meshes: a FEM part of a block with a hole, its polygon
 * body measured, its faces meshed with triangles at size 5 (node and
 * element counts, the elements' summed area against the faces'), then the
 * body filled with tetrahedra at size 5 (counts, the elements' summed
 * volume against the body's), then with hexahedra swept from its top face
 * at size 5 (counts, summed volume).  Then the idealisation of the same
 * block: its hole removed from the idealized part's own copy (face counts
 * and volumes before and after). */
#include <math.h>
#include <stdio.h>

#include "demo.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_part.h"
#include "zy_sf.h"

/* The area of a triangle given by its three corners. */
static double demo_sf_mesh_triangle_area(double p[][3]) {
    double u[3], v[3];
    int k;
    for (k = 0; k < 3; ++k) {
        u[k] = p[1][k] - p[0][k];
        v[k] = p[2][k] - p[0][k];
    }
    return 0.5 * sqrt(pow(u[1] * v[2] - u[2] * v[1], 2) + pow(u[2] * v[0] - u[0] * v[2], 2) +
                      pow(u[0] * v[1] - u[1] * v[0], 2));
}

/* The volume of a tetrahedron given by its four corners. */
static double demo_sf_mesh_tet_volume(double p[][3]) {
    double u[3], v[3], w[3];
    int k;
    for (k = 0; k < 3; ++k) {
        u[k] = p[1][k] - p[0][k];
        v[k] = p[2][k] - p[0][k];
        w[k] = p[3][k] - p[0][k];
    }
    return (u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
            u[2] * (v[0] * w[1] - v[1] * w[0])) / 6;
}

/* The volume of a swept hexahedron from its first five nodes: a planar
 * quadrilateral moved straight, its area times the height. */
static double demo_sf_mesh_hex_volume(double p[][3]) {
    double a[3], b[3], h[3];
    int k;
    for (k = 0; k < 3; ++k) {
        a[k] = p[2][k] - p[0][k];
        b[k] = p[3][k] - p[1][k];
        h[k] = p[4][k] - p[0][k];
    }
    return 0.5 * ((a[1] * b[2] - a[2] * b[1]) * h[0] + (a[2] * b[0] - a[0] * b[2]) * h[1] +
                  (a[0] * b[1] - a[1] * b[0]) * h[2]);
}

/* The sum over a mesh's elements of a measure of each element's first
 * `corners` nodes (at most five). */
static int demo_sf_mesh_sum(zy_tag_t mesh, int corners, double (*measure)(double p[][3]), double *sum) {
    int n = 0, i, k;
    zy_tag_t *elements = NULL;
    *sum = 0;
    if (demo_check("ZY_SF_locate_element", ZY_SF_locate_element(mesh, &n, &elements)) != 0) return 1;
    for (i = 0; i < n; ++i) {
        int count = 0, number = 0;
        zy_tag_t *nodes = NULL;
        double p[5][3];
        if (demo_check("ZY_SF_locate_nodes_on_element", ZY_SF_locate_nodes_on_element(elements[i], &count, &nodes)) != 0)
            break;
        for (k = 0; k < corners; ++k) ZY_SF_ask_node(nodes[k], &number, NULL, NULL, p[k]);
        ZY_free(nodes);
        *sum += measure(p);
    }
    ZY_free(elements);
    return i == n ? 0 : 1;
}

int demo_sf_mesh(const char *dir) {
    double corner[3] = {0, 0, 0}, centre[3] = {15, 10, -1}, up[3] = {0, 0, 1};
    char length[] = "30", width[] = "20", height[] = "10", hole_height[] = "12", hole_diameter[] = "8";
    char *edges[3];
    char file[ZY_PART_MAX_NAME + 1], fem_name[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, hole = NULL_TAG, body = NULL_TAG, fem = NULL_TAG, mesh = NULL_TAG;
    zy_tag_t *bodies = NULL, *faces = NULL;
    int n_bodies = 0, n_faces = 0, nodes = 0, elements = 0, i, status = 1;
    double volume = 0, centroid[3], faces_area = 0, mesh_area = 0;
    ZY_SF_trx_2d_mesh_parms_t parms = {0};

    edges[0] = length;
    edges[1] = width;
    edges[2] = height;
    printf("\nCAE geometry and meshes:\n");
    snprintf(file, sizeof file, "%s/demo_mesh_master.prt", dir);
    snprintf(fem_name, sizeof fem_name, "%s/demo_mesh", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) != 0 ||
        demo_check("ZY_MODL_create_cylinder",
                   ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, centre, hole_height, hole_diameter, up, &hole)) != 0 ||
        demo_check("ZY_SF_create_fem",
                   ZY_SF_create_fem(fem_name, part, NULL, 1, 0, NULL, "", "", 0, NULL, &fem)) != 0 ||
        demo_check("ZY_PART_set_display_part", ZY_PART_set_display_part(fem)) != 0 ||
        demo_check("ZY_SF_ask_all_polygon_bodies", ZY_SF_ask_all_polygon_bodies(&n_bodies, &bodies)) != 0 ||
        n_bodies != 1 ||
        demo_check("ZY_SF_body_ask_volume_and_centroid",
                   ZY_SF_body_ask_volume_and_centroid(bodies[0], &volume, centroid)) != 0 ||
        demo_check("ZY_SF_body_ask_faces", ZY_SF_body_ask_faces(bodies[0], &n_faces, &faces)) != 0)
        goto done;
    printf("  polygon body: %d faces, volume %.4f, centroid (%g, %g, %g)\n", n_faces, volume, centroid[0], centroid[1],
           centroid[2]);
    for (i = 0; i < n_faces; ++i) {
        double area = 0;
        ZY_SF_face_ask_area(faces[i], &area);
        faces_area += area;
    }
    parms.element_type = 0;
    parms.element_size = 5;
    parms.midnode_option = 2;
    if (demo_check("ZY_SF_create_trx_2d_mesh", ZY_SF_create_trx_2d_mesh(&parms, n_faces, faces, &mesh)) != 0 ||
        demo_check("ZY_SF_count_nodes", ZY_SF_count_nodes(mesh, &nodes)) != 0 ||
        demo_check("ZY_SF_count_elements", ZY_SF_count_elements(mesh, &elements)) != 0 ||
        demo_sf_mesh_sum(mesh, 3, demo_sf_mesh_triangle_area, &mesh_area) != 0)
        goto done;
    printf("  triangles at size 5: %d nodes, %d elements\n", nodes, elements);
    printf("  summed element area %.4f against the faces' %.4f (the hole is a polygon of the mesh)\n", mesh_area, faces_area);
    {
        int failed = 0;
        ZY_SF_element_shape_thresholds_t tri = {0};
        if (demo_check("ZY_SF_mc_element_check", ZY_SF_mc_element_check(mesh, &failed)) != 0 ||
            demo_check("ZY_SF_element_shapes_ask_threshold_values",
                       ZY_SF_element_shapes_ask_threshold_values(0, &tri)) != 0)
            goto done;
        printf("  element check: %d of %d triangles fail the %s thresholds (aspect ratio %g, angles %g to %g)\n",
               failed, elements, tri.name, tri.check_1_value, tri.angle_min, tri.angle_max);
    }
    {
        ZY_SF_trx_tet_mesh_parms_t tet = {0};
        zy_tag_t solid = bodies[0], tets = NULL_TAG;
        double tet_volume = 0;
        tet.element_type = 0;
        tet.element_size = 5;
        tet.midnode_option = 2;
        if (demo_check("ZY_SF_create_trx_tet_mesh", ZY_SF_create_trx_tet_mesh(&tet, 1, &solid, &tets)) != 0 ||
            demo_check("ZY_SF_count_nodes", ZY_SF_count_nodes(tets, &nodes)) != 0 ||
            demo_check("ZY_SF_count_elements", ZY_SF_count_elements(tets, &elements)) != 0 ||
            demo_sf_mesh_sum(tets, 4, demo_sf_mesh_tet_volume, &tet_volume) != 0)
            goto done;
        printf("  tetrahedra at size 5: %d nodes, %d elements\n", nodes, elements);
        printf("  summed element volume %.4f against the body's %.4f (the hole is a polygon)\n", tet_volume, volume);
    }
    {
        zy_tag_t top = NULL_TAG, hexes = NULL_TAG;
        double hex_volume = 0;
        for (i = 0; i < n_faces; ++i) {
            double box[6];
            if (ZY_SF_face_ask_bounding_box(faces[i], box) == 0 && box[2] == 10 && box[5] == 10) top = faces[i];
        }
        if (demo_check("ZY_SF_create_swept_hex_mesh", ZY_SF_create_swept_hex_mesh(top, bodies[0], 0, 5, &hexes)) != 0 ||
            demo_check("ZY_SF_count_nodes", ZY_SF_count_nodes(hexes, &nodes)) != 0 ||
            demo_check("ZY_SF_count_elements", ZY_SF_count_elements(hexes, &elements)) != 0 ||
            demo_sf_mesh_sum(hexes, 5, demo_sf_mesh_hex_volume, &hex_volume) != 0)
            goto done;
        printf("  hexahedra swept from the top face at size 5: %d nodes, %d elements\n", nodes, elements);
        printf("  summed element volume %.4f against the body's %.4f (the hole is a polygon)\n", hex_volume, volume);
    }
    status = 0;
done:
    ZY_free(bodies);
    ZY_free(faces);
    ZY_PART_close_all();
    remove(file);
    return status;
}

/* The faces (ZY_MODL list, the caller's) and volume of a body. */
static int demo_sf_body_size(zy_tag_t body, zy_list_p_t *faces, int *n_faces, double *volume) {
    double props[47] = {0}, stats[13] = {0}, accuracy[11] = {0.99};
    *faces = NULL;
    if (demo_check("ZY_MODL_ask_body_faces", ZY_MODL_ask_body_faces(body, faces)) != 0 ||
        demo_check("ZY_MODL_ask_list_count", ZY_MODL_ask_list_count(*faces, n_faces)) != 0 ||
        demo_check("ZY_MODL_ask_mass_props_3d",
                   ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, accuracy, props, stats)) != 0)
        return 1;
    *volume = props[1];
    return 0;
}

/* Idealisation: the same block with its hole, a FEM part with an idealized
 * part, and a defeature of the region of the hole's face as the idealized
 * part sees it: the idealized part gets its own copy of the block, without
 * the hole; the master keeps it. */
int demo_sf_idealize(const char *dir) {
    double corner[3] = {0, 0, 0}, centre[3] = {15, 10, -1}, up[3] = {0, 0, 1};
    char length[] = "30", width[] = "20", height[] = "10", hole_height[] = "12", hole_diameter[] = "8";
    char *edges[3];
    char file[ZY_PART_MAX_NAME + 1], fem_name[ZY_PART_MAX_NAME + 1], ideal_name[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, hole = NULL_TAG, body = NULL_TAG, fem = NULL_TAG, ideal = NULL_TAG;
    zy_tag_t hole_face = NULL_TAG, *occs = NULL, feature = NULL_TAG, copy = NULL_TAG;
    zy_list_p_t faces = NULL;
    ZY_SF_defeature_parms_t *parms = NULL;
    unsigned char is_ideal = 0;
    int n_faces = 0, i, status = 1, failing = 0;
    double volume = 0;

    edges[0] = length;
    edges[1] = width;
    edges[2] = height;
    printf("\nIdealisation:\n");
    snprintf(file, sizeof file, "%s/demo_ideal_master.prt", dir);
    snprintf(fem_name, sizeof fem_name, "%s/demo_ideal", dir);
    snprintf(ideal_name, sizeof ideal_name, "%s/demo_ideal_i", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) != 0 ||
        demo_check("ZY_MODL_create_cylinder",
                   ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, centre, hole_height, hole_diameter, up, &hole)) != 0 ||
        demo_check("ZY_SF_create_fem",
                   ZY_SF_create_fem(fem_name, part, ideal_name, 1, 0, NULL, "", "", 0, NULL, &fem)) != 0 ||
        demo_sf_body_size(body, &faces, &n_faces, &volume) != 0)
        goto done;
    printf("  the master's block: %d faces, volume %.4f\n", n_faces, volume);
    ideal = ZY_SF_fem_ask_cad_part(fem, &is_ideal);
    for (i = 0; i < n_faces; ++i) {
        zy_tag_t face = NULL_TAG;
        int type = 0, norm = 0;
        double point[3], dir[3], box[6], radius = 0, rad_data = 0;
        if (ZY_MODL_ask_list_item(faces, i, &face) == 0 &&
            ZY_MODL_ask_face_data(face, &type, point, dir, box, &radius, &rad_data, &norm) == 0 && radius == 4)
            hole_face = face;
    }
    ZY_MODL_delete_list(&faces);
    /* The hole's face as the idealized part sees the master. */
    if (demo_check("ZY_PART_set_display_part", ZY_PART_set_display_part(ideal)) != 0 ||
        ZY_ASSEM_ask_occs_of_entity(hole_face, &occs) != 1 ||
        demo_check("ZY_PART_set_display_part", ZY_PART_set_display_part(fem)) != 0 ||
        demo_check("ZY_SF_alloc_defeature_parms",
                   ZY_SF_alloc_defeature_parms(0, NULL, 0, NULL, occs[0], 1, occs, NULL_TAG, &parms)) != 0 ||
        demo_check("ZY_SF_create_defeature_body", ZY_SF_create_defeature_body(parms, &feature, &failing, NULL)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, &copy)) != 0 ||
        demo_sf_body_size(copy, &faces, &n_faces, &volume) != 0)
        goto done;
    ZY_MODL_delete_list(&faces);
    printf("  the idealized part's copy without the hole: %d faces, volume %.4f (%d failing edges)\n", n_faces, volume,
           failing);
    if (demo_sf_body_size(body, &faces, &n_faces, &volume) != 0) goto done;
    printf("  the master's block still: %d faces, volume %.4f\n", n_faces, volume);
    status = 0;
done:
    if (parms) {
        ZY_SF_free_defeature_parms(parms);
        ZY_free(parms);
    }
    ZY_free(occs);
    if (faces) ZY_MODL_delete_list(&faces);
    ZY_PART_close_all();
    remove(file);
    return status;
}
