/* Swept features: a tapered extrusion of a sketch's rectangle, a
 * revolution of a profile of lines and a tube along a line and an arc,
 * their volumes printed before and after the revolution's angle is
 * edited, then saved and reopened. */
#include <stdbool.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_sket.h"

static zy_tag_t demo_sweeps_line(double x0, double y0, double z0, double x1, double y1, double z1) {
    ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
    zy_tag_t t = NULL_TAG;
    demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&l, &t));
    return t;
}

/* The body of the one feature of an array builder's output, freed. */
static zy_tag_t demo_sweeps_body(zy_tag_t *features, int count) {
    zy_tag_t body = NULL_TAG;
    if (count == 1) ZY_MODL_ask_feat_body(features[0], &body);
    ZY_free(features);
    return body;
}

int demo_sweeps(const char *dir) {
    static const double frame[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
    static const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    static const double c1[3] = {0, 0, 0}, c2[3] = {40, 20, 0};
    const zy_tag_t refs[2] = {NULL_TAG, NULL_TAG};
    const int reference[2] = {1, 1};
    char file[ZY_PART_MAX_NAME + 1], name[31] = "SWEEP_PROFILE";
    char *ext_limits[2] = {"0", "ext_h=15"}, *rev_limits[2] = {"0", "rev_a=270"}, *tube_d[2] = {"tube_od=8", "5"};
    double region[3] = {0, 0, 0}, up[3] = {0, 0, 1}, axis_at[3] = {50, 0, 0};
    zy_tag_t part = NULL_TAG, sketch = NULL_TAG, lines[4], cons[8], profile[4], path[2];
    zy_tag_t *features = NULL, extrusion = NULL_TAG, bodies[3] = {NULL_TAG, NULL_TAG, NULL_TAG};
    ZY_CURVE_arc_t arc;
    int n = 0, i, status = 1;

    printf("\nswept features:\n");
    snprintf(file, sizeof file, "%s/demo_sweeps.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    /* A 40 x 20 rectangle sketched on XY, extruded 15 up with 5 degrees of draft. */
    if (demo_check("ZY_SKET_initialize_sketch", ZY_SKET_initialize_sketch(name, &sketch)) != 0 ||
        demo_check("ZY_SKET_create_sketch", ZY_SKET_create_sketch(name, 2, frame, refs, reference, 1, &sketch)) != 0 ||
        demo_check("ZY_SKET_create_rectangle", ZY_SKET_create_rectangle(sketch, c1, c2, lines, cons)) != 0 ||
        demo_check("ZY_SKET_update_sketch", ZY_SKET_update_sketch(sketch)) != 0 ||
        demo_check("ZY_SKET_terminate_sketch", ZY_SKET_terminate_sketch()) != 0 ||
        demo_check("ZY_MODL_create_extrusion",
                   ZY_MODL_create_extrusion(lines, 4, NULL, "5", ext_limits, NULL, region, false, true, up,
                                            ZY_SIGN_NONE, &features, &n)) != 0)
        goto done;
    extrusion = n == 1 ? features[0] : NULL_TAG;
    bodies[0] = demo_sweeps_body(features, n);
    /* A 10 x 10 square in the XZ plane, 10 to 20 from the axis at x = 50, turned 270 degrees. */
    profile[0] = demo_sweeps_line(60, 0, 0, 70, 0, 0);
    profile[1] = demo_sweeps_line(70, 0, 0, 70, 0, 10);
    profile[2] = demo_sweeps_line(70, 0, 10, 60, 0, 10);
    profile[3] = demo_sweeps_line(60, 0, 10, 60, 0, 0);
    if (demo_check("ZY_MODL_create_revolution",
                   ZY_MODL_create_revolution(profile, 4, NULL, rev_limits, NULL, region, false, true, axis_at, up,
                                             ZY_SIGN_NONE, &features, &n)) != 0)
        goto done;
    bodies[1] = demo_sweeps_body(features, n);
    /* A tube of 8 outside and 5 inside along a line and a quarter arc. */
    memset(&arc, 0, sizeof arc);
    if (demo_check("ZY_CSYS_create_matrix", ZY_CSYS_create_matrix(ident, &arc.matrix_tag)) != 0) goto done;
    arc.start_angle = -1.5707963267948966;
    arc.end_angle = 0;
    arc.arc_center[0] = 150;
    arc.arc_center[1] = 30;
    arc.radius = 30;
    path[0] = demo_sweeps_line(100, 0, 0, 150, 0, 0);
    if (demo_check("ZY_CURVE_create_arc", ZY_CURVE_create_arc(&arc, &path[1])) != 0 ||
        demo_check("ZY_MODL_create_trimmed_tube",
                   ZY_MODL_create_trimmed_tube(path, 2, NULL, tube_d, ZY_SIGN_NONE, &features, &n)) != 0)
        goto done;
    bodies[2] = demo_sweeps_body(features, n);
    if (demo_print_volume("tapered extrusion", bodies[0]) != 0 ||
        demo_print_volume("revolution of 270 degrees", bodies[1]) != 0 ||
        demo_print_volume("tube", bodies[2]) != 0)
        goto done;
    {
        int count = 0;
        zy_tag_t *objects = NULL;
        ZY_MODL_SWEEP_trim_data_p_t trim = NULL;
        char *taper = NULL, *limits[2] = {NULL, NULL}, *offsets[2] = {NULL, NULL};
        double point[3], direction[3];
        bool given = false, solid = false;
        if (demo_check("ZY_MODL_ask_extrusion",
                       ZY_MODL_ask_extrusion(extrusion, &count, &objects, &trim, &taper, limits, offsets, point, &given,
                                             &solid, direction)) != 0)
            goto done;
        printf("  extrusion: %d curves, from %s to %s, taper %s, %s\n", count, limits[0], limits[1], taper,
               solid ? "solid" : "sheet");
        ZY_free(objects);
        ZY_free(taper);
        for (i = 0; i < 2; ++i) {
            ZY_free(limits[i]);
            ZY_free(offsets[i]);
        }
    }
    if (demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp("rev_a=180")) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 ||
        demo_print_volume("rev_a=180, updated", bodies[1]) != 0 || demo_check("ZY_PART_save", ZY_PART_save()) != 0 ||
        demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0)
        goto done;
    {
        ZY_PART_load_status_s ls;
        zy_tag_t body = NULL_TAG;
        int rc = ZY_PART_open(file, &part, &ls);
        ZY_PART_free_load_status(&ls);
        if (demo_check("ZY_PART_open", rc) != 0) goto done;
        /* The part's solid bodies in their order: extrusion, revolution, tube. */
        for (i = 0; i < 3; ++i) {
            static const char *what[3] = {"reopened: extrusion", "reopened: revolution", "reopened: tube"};
            if (demo_check("ZY_OBJ_cycle_objs_in_part", ZY_OBJ_cycle_objs_in_part(part, 70, &body)) != 0 ||
                body == NULL_TAG || demo_print_volume(what[i], body) != 0)
                goto done;
        }
    }
    status = 0;
done:
    ZY_PART_close_all();
    remove(file);
    return status;
}
