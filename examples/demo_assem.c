/* Assemblies from a user program: a two-level assembly of three parts
 * (top holds sub and bolt, sub holds bolt again) written to disk, reopened,
 * and its occurrence tree printed with positions; an assembly sequence of
 * it played step by step; then cloned (demo_clone.c). */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_part.h"

static const char *const demo_assem_files[] = {"bolt.prt", "sub.prt", "top.prt"};

static void demo_assem_file(const char *dir, const char *name, char out[ZY_PART_MAX_NAME + 1]) {
    snprintf(out, ZY_PART_MAX_NAME + 1, "%s/%s", dir, name);
}

static int demo_assem_add(zy_tag_t parent, const char *file, double x, double y, double z, const char *name) {
    static const double csys[6] = {1, 0, 0, 0, 1, 0};
    double origin[3];
    zy_tag_t instance = NULL_TAG;
    ZY_PART_load_status_s load_status;
    int status;
    origin[0] = x;
    origin[1] = y;
    origin[2] = z;
    status = ZY_ASSEM_add_part_to_assembly(parent, file, "", name, origin, csys, 1, &instance, &load_status);
    ZY_PART_free_load_status(&load_status);
    return demo_check("ZY_ASSEM_add_part_to_assembly", status);
}

void demo_assem_print(zy_tag_t occurrence, int depth) {
    zy_tag_t *children = NULL;
    double t[16];
    char name[ZY_PART_MAX_NAME + 1] = "";
    zy_tag_t part = ZY_ASSEM_ask_prototype_of_occ(occurrence);
    const char *base;
    int n, i;
    if (part != NULL_TAG) ZY_PART_ask_part_name(part, name);
    base = strrchr(name, '/') ? strrchr(name, '/') + 1 : name;
    if (ZY_ASSEM_ask_transform_of_occ(occurrence, t) == 0)
        printf("  %*s%-10s at (%g, %g, %g)\n", 2 * depth, "", base, t[3], t[7], t[11]);
    n = ZY_ASSEM_ask_part_occ_children(occurrence, &children);
    for (i = 0; i < n; ++i) demo_assem_print(children[i], depth + 1);
    ZY_free(children);
}

/* A sequence "Build" of the assembly: the three components go in one step
 * each, with times and costs; then the first two steps are played. */
static int demo_assem_sequence(zy_tag_t part) {
    static const double times[3] = {1.5, 0.75, 0.5}, costs[3] = {12, 4.5, 3};
    zy_tag_t sequence = NULL_TAG, step = NULL_TAG, *components = NULL, *left = NULL;
    double time = 0, cost = 0;
    int n, i, number = 0, status = 1;

    if (demo_check("ZY_ASSEM_initialize_sequencing", ZY_ASSEM_initialize_sequencing()) != 0) return 1;
    if (demo_check("ZY_ASSEM_create_sequence", ZY_ASSEM_create_sequence("Build", part, &sequence)) != 0) goto done;
    if (demo_check("ZY_ASSEM_ask_unprocessed_partoccs", ZY_ASSEM_ask_unprocessed_partoccs(sequence, &n, &components)) != 0)
        goto done;
    for (i = 0; i < n && i < 3; ++i)
        if (demo_check("ZY_ASSEM_create_step", ZY_ASSEM_create_step(sequence, components[i], ZY_ASSEM_STEP_ASSEMBLE,
                                                                    times[i], costs[i], "fit", NULL_TAG, &step)) != 0)
            goto done;
    ZY_ASSEM_ask_time_of_sequence(sequence, &time);
    ZY_ASSEM_ask_cost_of_sequence(sequence, &cost);
    printf("  sequence \"Build\": %d assemble steps, time %g, cost %g\n", n < 3 ? n : 3, time, cost);
    for (i = 0; i < 2; ++i) {
        if (demo_check("ZY_ASSEM_playback_sequence", ZY_ASSEM_playback_sequence(sequence, ZY_ASSEM_PLAY_STEP_FORWARD)) != 0)
            goto done;
        ZY_ASSEM_ask_current_step(sequence, &step);
        ZY_ASSEM_ask_step_number(step, &number);
        ZY_ASSEM_ask_unprocessed_partoccs(sequence, &n, &left);
        ZY_free(left);
        left = NULL;
        printf("  stepped forward: current step %d, %d components unprocessed\n", number, n);
    }
    status = 0;
done:
    ZY_free(components);
    ZY_ASSEM_terminate_sequencing();
    return status;
}

int demo_assem(const char *dir) {
    char bolt[ZY_PART_MAX_NAME + 1], sub[ZY_PART_MAX_NAME + 1], top[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s load_status;
    int status = 1;

    if (!dir || strlen(dir) + 16 > ZY_PART_MAX_NAME) return 1;
    demo_assem_file(dir, "bolt.prt", bolt);
    demo_assem_file(dir, "sub.prt", sub);
    demo_assem_file(dir, "top.prt", top);
    if (demo_check("ZY_initialize", ZY_initialize()) != 0) return 1;

    printf("\nassemblies:\n");
    if (demo_check("ZY_PART_new", ZY_PART_new(bolt, ZY_PART_METRIC, &part)) != 0) goto done;
    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0) goto done;
    if (demo_check("ZY_PART_new", ZY_PART_new(sub, ZY_PART_METRIC, &part)) != 0) goto done;
    if (demo_assem_add(part, bolt, 1, 0, 0, "inner bolt") != 0) goto done;
    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0) goto done;
    if (demo_check("ZY_PART_new", ZY_PART_new(top, ZY_PART_METRIC, &part)) != 0) goto done;
    if (demo_assem_add(part, sub, 0, 10, 0, "sub") != 0) goto done;
    if (demo_assem_add(part, bolt, 0, 0, 5, "bolt") != 0) goto done;
    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0) goto done;
    if (demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0) goto done;
    printf("  wrote bolt.prt, sub.prt and top.prt; closed them\n");

    if (demo_check("ZY_PART_open", ZY_PART_open(top, &part, &load_status)) != 0) goto done;
    printf("  reopened top.prt: %d parts loaded, load failed = %d\n", ZY_PART_ask_num_parts(), load_status.failed);
    ZY_PART_free_load_status(&load_status);
    printf("  occurrence tree:\n");
    demo_assem_print(ZY_ASSEM_ask_root_part_occ(part), 0);
    if (demo_assem_sequence(part) != 0) goto done;
    if (demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0) goto done;
    status = demo_clone(dir, top);
done:
    ZY_PART_close_all();
    {
        char file[ZY_PART_MAX_NAME + 1];
        size_t i;
        for (i = 0; i < sizeof demo_assem_files / sizeof demo_assem_files[0]; ++i) {
            demo_assem_file(dir, demo_assem_files[i], file);
            remove(file);
        }
    }
    ZY_terminate();
    return status;
}
