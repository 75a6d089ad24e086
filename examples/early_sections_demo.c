/* Section analysis objects at the earliest level (ZY_SSAO_*): the demo's
 * block, 10 x 20 x 30, cut by three planes normal to Z from 5 at an
 * interval of 10; the sections' places and lengths. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <string.h>

#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_ssao.h"

int early_sections_demo(const char *file) {
    double corner[3] = {0, 0, 0}, limits[2] = {0, 0};
    char *edges[3] = {(char *)"10", (char *)"20", (char *)"30"};
    zy_tag_t part = NULL_TAG, feature = NULL_TAG, ssao = NULL_TAG;
    ZY_SSAO_parms_t parms;
    ZY_SSAO_section_t *sections = NULL;
    int status, i, n = 0;

    printf("section analysis objects (earliest level):\n");
    memset(&parms, 0, sizeof parms);
    if ((status = ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0 ||
        (status = ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature)) != 0 ||
        (status = ZY_SSAO_init_parms(&parms)) != 0) {
        printf("  failed: %d\n", status);
        return 1;
    }
    /* The defaults cut every body of the part with planes normal to Z. */
    parms.real_a = 5;
    parms.real_b = 10;
    if ((status = ZY_SSAO_create(&parms, &ssao)) != 0 || (status = ZY_SSAO_ask_position_limits(ssao, limits)) != 0 ||
        (status = ZY_SSAO_create_sections(ssao, &n, &sections)) != 0) {
        printf("  failed: %d\n", status);
        ZY_SSAO_free_parms(&parms);
        return 1;
    }
    printf("  the block 10 x 20 x 30 along Z from %g to %g, cut from 5 every 10: %d sections\n", limits[0],
           limits[1], n);
    for (i = 0; i < n; ++i)
        printf("    z = %g: length %.6g in %d curves, %s\n", sections[i].position, sections[i].length,
               sections[i].n_curves, sections[i].closed ? "closed" : "open");
    ZY_free(sections);
    ZY_SSAO_free_parms(&parms);
    return 0;
}
