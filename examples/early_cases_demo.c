/* A program of the earliest interface level (linked to its library) on a
 * simulation the previous level's loads demo saved (its one argument: that
 * simulation part's file): it makes a load case, adds a force of old type 1
 * on the hole's face (the face the saved force stands on) and the saved
 * constraint, lists the case's members, and formats a NASTRAN run for that
 * case alone: the deck's FORCE cards add up to the new force. */
#define _POSIX_C_SOURCE 200809L
#include <math.h>
#include <stdio.h>
#include <string.h>

#define ZY_SF_EARLIEST_LEVEL
#include "zy_core.h"
#include "zy_part.h"
#include "zy_sf_retired.h"

static int check(const char *call, int rc) {
    if (rc != 0) {
        char message[ZY_FAIL_MESSAGE_SIZE];
        ZY_get_fail_message(rc, message);
        fprintf(stderr, "%s failed: %d %s\n", call, rc, message);
    }
    return rc;
}

/* The sum of the FORCE cards' second components. */
static double deck_force_y(const char *deck) {
    char line[4096];
    double total = 0;
    FILE *f = fopen(deck, "r");
    if (!f) return NAN;
    while (fgets(line, sizeof line, f)) {
        int sid = 0, node = 0, cid = 0;
        double scale = 0, v[3];
        if (strncmp(line, "FORCE,", 6) == 0 &&
            sscanf(line + 6, "%d,%d,%d,%lf,%lf,%lf,%lf", &sid, &node, &cid, &scale, &v[0], &v[1], &v[2]) == 7)
            total += v[1];
    }
    fclose(f);
    return total;
}

int main(int argc, char **argv) {
    const double push[3] = {0, -40, 0};
    char deck[ZY_PART_MAX_NAME + 64];
    const char *slash;
    zy_tag_t sim = NULL_TAG, pull = NULL_TAG, early = NULL_TAG, force = NULL_TAG;
    zy_tag_t *members = NULL, *geometry = NULL, *early_members = NULL;
    int n_members = 0, n_geometry = 0, n_early = 0, i, status = 1;
    ZY_PART_load_status_s load = {0};
    double total;

    if (argc != 2 || strlen(argv[1]) >= ZY_PART_MAX_NAME) return 1;
    slash = strrchr(argv[1], '/');
    /* The deck is written beside the simulation part, named after it and its
       solution. */
    snprintf(deck, sizeof deck, "%.*sholed_sim1-Static.dat", slash ? (int)(slash - argv[1] + 1) : 0, argv[1]);
    if (check("ZY_initialize", ZY_initialize()) != 0) return 1;
    if (check("ZY_PART_open", ZY_PART_open(argv[1], &sim, &load)) != 0 ||
        check("ZY_SF_locate_named_lbc_case", ZY_SF_locate_named_lbc_case("Pull", &pull)) != 0 ||
        check("ZY_SF_locate_lbc_members", ZY_SF_locate_lbc_members(pull, &n_members, &members)) != 0 ||
        n_members < 1 ||
        check("ZY_SF_locate_load_geom", ZY_SF_locate_load_geom(members[0], &n_geometry, &geometry)) != 0 ||
        n_geometry != 1)
        goto done;
    printf("the saved case Pull holds %d member(s); its force stands on one face\n", n_members);
    if (check("ZY_SF_create_load_case", ZY_SF_create_load_case("Push", &early)) != 0 ||
        check("ZY_SF_create_load", ZY_SF_create_load(1, geometry[0], NULL_TAG, 0, 0, 0, push, &force)) != 0 ||
        check("ZY_SF_copy_lbc_to_case", ZY_SF_copy_lbc_to_case(early, 1, &force)) != 0)
        goto done;
    /* The saved constraint holds the block in this case too. */
    for (i = 1; i < n_members; ++i)
        if (check("ZY_SF_copy_lbc_to_case", ZY_SF_copy_lbc_to_case(early, 1, &members[i])) != 0) goto done;
    if (check("ZY_SF_locate_lbc_members", ZY_SF_locate_lbc_members(early, &n_early, &early_members)) != 0) goto done;
    printf("load case Push: %d member(s)", n_early);
    for (i = 0; i < n_early; ++i) {
        int type = 0, target = 0, coords = 0, direction = 0, count = 0;
        unsigned char flag = 0;
        double *values = NULL;
        if (ZY_SF_ask_load(early_members[i], &type, &target, &coords, &direction, &flag, &count, &values) == 0)
            printf("; a load of type %d with values (%g, %g, %g)", type, count > 0 ? values[0] : 0,
                   count > 1 ? values[1] : 0, count > 2 ? values[2] : 0);
        else
            printf("; a constraint");
        ZY_free(values);
    }
    printf("\n");
    if (check("ZY_SF_analysis_nastran", ZY_SF_analysis_nastran(0, 1, "Push", 20, 0, 0, 0)) != 0) goto done;
    total = deck_force_y(deck);
    printf("a NASTRAN run formatted for Push alone: the deck's FORCE cards add up to %g in Y\n", total);
    status = fabs(total - push[1]) < 1e-4 ? 0 : 1;
done:
    ZY_free(members);
    ZY_free(geometry);
    ZY_free(early_members);
    if (load.file_names) ZY_free_string_array(load.n_parts, load.file_names);
    ZY_free(load.statuses);
    ZY_PART_close_all();
    ZY_terminate();
    return status;
}
