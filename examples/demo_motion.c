/* Mechanisms in a scenario part: a pendulum whose link's mass properties
 * the kernel computes, then a four-bar linkage, each with its Gruebler count
 * and the solver's count; the four-bar's connection listing printed.  Then
 * both are solved: the pendulum's period and the rocker's angle beside
 * their analytic values, and the three solver files written. */
#include <math.h>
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

#define MOTION_PI 3.14159265358979323846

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

/* The complete elliptic integral of the first kind, by the arithmetic-
 * geometric mean. */
static double motion_elliptic_k(double k) {
    double a = 1, b = sqrt(1 - k * k);
    int i;
    for (i = 0; i < 30; ++i) {
        double an = (a + b) / 2;
        b = sqrt(a * b), a = an;
    }
    return MOTION_PI / (2 * a);
}

/* The four-bar's rocker angle (radians, from ground) for a crank angle:
 * ground pivots A = (300, 0) and D = (400, 0), crank 40, coupler 120,
 * rocker 80, the coupler's joint above the ground. */
static double motion_rocker(double crank) {
    double bx = 40 * cos(crank) - 100, by = 40 * sin(crank), f = sqrt(bx * bx + by * by);
    return atan2(by, bx) - acos((80.0 * 80 + f * f - 120.0 * 120) / (2 * 80 * f));
}

static void motion_solve(const char *dir, zy_tag_t pendulum, zy_tag_t rocker_pivot) {
    const double pi = MOTION_PI, theta0 = 10 * pi / 180, g = 9806.65;
    /* The bar: 10 x 100 x 10 mm from the origin down, steel. */
    const double m = 7830 * 0.01 * 0.1 * 0.01, d = 0.05, inertia = m * (0.1 * 0.1 + 0.01 * 0.01) / 12 + m * d * d;
    const double period = 4 * sqrt(inertia / (m * 9.80665 * d)) * motion_elliptic_k(sin(theta0 / 2));
    double gravity[3];
    int steps = 400, count = 0, i, crossings = 0;
    double *w = NULL, *angle = NULL, first = 0, last = 0;
    char file[ZY_PART_MAX_NAME + 1];
    ZY_MOTION_stl_parameters_data_t stl;
    /* Released at 10 degrees: gravity leans by that much from the bar. */
    gravity[0] = g * sin(theta0), gravity[1] = -g * cos(theta0), gravity[2] = 0;
    ZY_MOTION_set_gravitational_constants(gravity);
    if (demo_check("ZY_MOTION_solve_model", ZY_MOTION_solve_model(2.0, &steps)) != 0) return;
    /* The angular velocity is 0 at each end of a swing. */
    if (ZY_MOTION_ask_velocity_results(pendulum, 1, 3, 0, &count, &w) == 0) {
        for (i = 1; i < count; ++i) {
            if ((w[i - 1] < 0) == (w[i] < 0) || w[i - 1] == 0) continue;
            last = (i - 1 + w[i - 1] / (w[i - 1] - w[i])) * 2.0 / steps;
            if (crossings++ == 0) first = last;
        }
        if (crossings > 1)
            printf("  pendulum released at 10 degrees: period %.5f s, analytic %.5f s\n",
                   2 * (last - first) / (crossings - 1), period);
        ZY_free(w);
    }
    if (ZY_MOTION_ask_rot_displacement_results(rocker_pivot, 2, 0, &count, &angle) == 0) {
        for (i = 0; i < count; i += 100) {
            double crank = pi / 2 + 2 * pi * 2.0 * i / steps;
            double want = remainder(motion_rocker(crank) - motion_rocker(pi / 2), 2 * pi) * 180 / pi;
            if (fabs(want) < 5e-5) want = 0; /* no "-0.0000" */
            if (fabs(angle[i]) < 5e-5) angle[i] = 0;
            printf("  at %.2f s the rocker has turned %8.4f degrees, analytic %8.4f\n", 2.0 * i / steps, angle[i], want);
        }
        ZY_free(angle);
    }
    ZY_MOTION_init_stl_parameters_struct(&stl);
    snprintf(file, sizeof file, "%s/linkage", dir);
    if (demo_check("ZY_MOTION_export_adams_anl_file", ZY_MOTION_export_adams_anl_file(file, 0, &stl)) == 0)
        printf("  wrote the analysis file linkage.zmm and the geometry file linkage.stl\n");
    snprintf(file, sizeof file, "%s/linkage.res", dir);
    if (demo_check("ZY_MOTION_export_adams_res_file", ZY_MOTION_export_adams_res_file(file)) == 0)
        printf("  wrote the results file linkage.res (%d frames)\n", steps + 1);
    remove(file);
    snprintf(file, sizeof file, "%s/linkage.zmm", dir);
    remove(file);
    snprintf(file, sizeof file, "%s/linkage.stl", dir);
    remove(file);
}

int demo_motion(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1];
    double z[3] = {0, 0, 1}, corner[3] = {-5, -100, -5};
    char *lengths[3] = {"10", "100", "10"};
    zy_tag_t master = NULL_TAG, scenario = NULL_TAG, feature = NULL_TAG, bob = NULL_TAG, axis = NULL_TAG;
    zy_tag_t pendulum, a, b, c, ground, rocker_pivot;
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
    motion_revolute(a, b, motion_point(300, 40, 0), axis);
    {
        /* The crank at 90 degrees: the rocker's joint from the closed form. */
        double phi = motion_rocker(MOTION_PI / 2);
        motion_revolute(b, c, motion_point(400 + 80 * cos(phi), 80 * sin(phi), 0), axis);
    }
    rocker_pivot = motion_revolute(c, NULL_TAG, motion_point(400, 0, 0), axis);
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
    if (status == 0) motion_solve(dir, pendulum, rocker_pivot);
    ZY_MOTION_terminate();
    if (status == 0) status = demo_check("ZY_SF_close_scenario", ZY_SF_close_scenario());
    if (status == 0) status = demo_check("ZY_SF_delete_scenario", ZY_SF_delete_scenario(master, "motion"));
    ZY_PART_close_all();
    snprintf(file, sizeof file, "%s/linkage.prt", dir);
    remove(file);
    return status;
}
