/* Mechanisms in a scenario part: a pendulum whose link's mass properties
 * the kernel computes, then a four-bar linkage, each with its Gruebler count
 * and the solver's count; the four-bar's connection listing printed. */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_motion.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_so.h"

static zy_tag_t motion_point(double x, double y, double z) {
    double c[3];
    zy_tag_t p = NULL_TAG;
    c[0] = x, c[1] = y, c[2] = z;
    ZY_CURVE_create_point(c, &p);
    return p;
}

static zy_tag_t motion_link(zy_tag_t body, const char *name) {
    ZY_MOTION_link_data_t d;
    zy_tag_t link = NULL_TAG;
    ZY_MOTION_init_link_struct(&d);
    strcpy(d.name, name);
    d.num_geometry = body ? 1 : 0;
    d.geometry = body ? &body : NULL;
    demo_check("ZY_MOTION_create_link", ZY_MOTION_create_link(&d, &link));
    return link;
}

static zy_tag_t motion_revolute(zy_tag_t first, zy_tag_t second, zy_tag_t origin, zy_tag_t axis) {
    ZY_MOTION_joint_data_t d;
    zy_tag_t joint = NULL_TAG;
    ZY_MOTION_init_joint_struct(&d);
    d.joint_type = 1;
    d.first_link = first, d.second_link = second;
    d.first_origin = d.second_origin = origin;
    d.first_direction = d.second_direction = axis;
    demo_check("ZY_MOTION_create_joint", ZY_MOTION_create_joint(&d, &joint));
    return joint;
}

static void motion_counts(const char *what) {
    int gruebler = 0, solver = 0;
    ZY_MOTION_ask_gruebler_count(&gruebler);
    ZY_MOTION_ask_solver_dof_count(&solver);
    printf("  %s: Gruebler count %d, solver's count %d\n", what, gruebler, solver);
}

static int motion_print_file(const char *file) {
    char line[256];
    FILE *in = fopen(file, "r");
    if (!in) return 1;
    while (fgets(line, sizeof line, in)) printf("    %s", line);
    fclose(in);
    return 0;
}

int demo_motion(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1];
    double z[3] = {0, 0, 1}, corner[3] = {-5, -100, -5};
    char *lengths[3] = {"10", "100", "10"};
    zy_tag_t master = NULL_TAG, scenario = NULL_TAG, feature = NULL_TAG, bob = NULL_TAG, axis = NULL_TAG;
    zy_tag_t pendulum, a, b, c, ground;
    ZY_MOTION_link_mass_data_t mass;
    int status;
    printf("\nMechanisms\n");
    snprintf(file, sizeof file, "%s/linkage.prt", dir);
    status = demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &master));
    if (status == 0) status = demo_check("ZY_PART_save", ZY_PART_save());
    if (status == 0) status = demo_check("ZY_SF_create_scenario_kz", ZY_SF_create_scenario_kz("motion", &scenario));
    if (status != 0) return status;
    ZY_SO_create_dirr_doubles(scenario, 1, z, &axis);
    /* A pendulum: a 10 x 100 x 10 mm steel bar hanging from the origin. */
    ZY_MODL_create_block1(ZY_SIGN_NONE, corner, lengths, &feature);
    ZY_MODL_ask_feat_body(feature, &bob);
    pendulum = motion_link(bob, "bar");
    ZY_MOTION_init_link_mass_struct(&mass);
    status = demo_check("ZY_MOTION_set_link_mass_properties", ZY_MOTION_set_link_mass_properties(pendulum, &mass));
    if (status == 0) status = ZY_MOTION_ask_link_mass_properties(pendulum, &mass);
    if (status == 0) {
        double centre[3] = {0, 0, 0};
        int i;
        ZY_CURVE_ask_point_data(mass.mass_center, centre);
        for (i = 0; i < 3; ++i)
            if (centre[i] > -5e-3 && centre[i] < 5e-3) centre[i] = 0; /* no "-0.00" */
        printf("  link bar: mass %.4f kg, centre (%.2f, %.2f, %.2f) mm\n", mass.mass, centre[0], centre[1], centre[2]);
        printf("  inertia about the centre: Ixx %.3f, Iyy %.3f, Izz %.3f kg mm^2\n", mass.inertia[0],
               mass.inertia[1], mass.inertia[2]);
    }
    motion_revolute(pendulum, NULL_TAG, motion_point(0, 0, 0), axis);
    motion_counts("pendulum");
    /* A four-bar linkage beside it: crank, coupler and rocker. */
    a = motion_link(NULL_TAG, "crank");
    b = motion_link(NULL_TAG, "coupler");
    c = motion_link(NULL_TAG, "rocker");
    ground = motion_revolute(a, NULL_TAG, motion_point(300, 0, 0), axis);
    motion_revolute(a, b, motion_point(340, 30, 0), axis);
    motion_revolute(b, c, motion_point(440, 80, 0), axis);
    motion_revolute(c, NULL_TAG, motion_point(460, 0, 0), axis);
    motion_counts("with the four-bar");
    {
        ZY_MOTION_joint_motion_input_data_t input;
        ZY_MOTION_init_joint_motion_input_struct(&input);
        input.motion_type = 2;
        input.velocity = 360;
        ZY_MOTION_set_joint_motion_input(ground, &input);
    }
    motion_counts("with the crank driven");
    snprintf(file, sizeof file, "%s/connections.txt", dir);
    status = demo_check("ZY_MOTION_list_connections", ZY_MOTION_list_connections(file));
    if (status == 0) {
        printf("  connections:\n");
        motion_print_file(file);
        remove(file);
    }
    ZY_MOTION_terminate();
    if (status == 0) status = demo_check("ZY_SF_close_scenario", ZY_SF_close_scenario());
    if (status == 0) status = demo_check("ZY_SF_delete_scenario", ZY_SF_delete_scenario(master, "motion"));
    ZY_PART_close_all();
    snprintf(file, sizeof file, "%s/linkage.prt", dir);
    remove(file);
    return status;
}
