/* CAE parts from a user program: a FEM part and a simulation part made for
 * a design part, asked what they are and what they stand on, then closed
 * unsaved. */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_sf.h"

static const char *leaf(zy_tag_t part, char *name) {
    const char *slash;
    if (ZY_PART_ask_part_name(part, name) != 0) return "?";
    slash = strrchr(name, '/');
    return slash ? slash + 1 : name;
}

int demo_sf(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1], name[ZY_MAX_FSPEC_SIZE + 1], name2[ZY_MAX_FSPEC_SIZE + 1];
    zy_tag_t master = NULL_TAG, fem = NULL_TAG, sim = NULL_TAG, cad = NULL_TAG;
    unsigned char idealized = 0;
    int status;
    printf("\nCAE parts\n");
    snprintf(file, sizeof file, "%s/sf_bracket.prt", dir);
    status = demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &master));
    snprintf(file, sizeof file, "%s/sf_bracket", dir);
    if (status == 0)
        status = demo_check("ZY_SF_create_fem", ZY_SF_create_fem(file, master, file, 1, 0, NULL, "", "", 0, NULL, &fem));
    if (status == 0)
        status = demo_check("ZY_SF_create_simulation", ZY_SF_create_simulation(file, fem, 0, NULL, &sim));
    if (status == 0) {
        printf("  FEM part %s: is FEM %d, is simulation %d\n", leaf(fem, name), ZY_SF_is_fem(fem),
               ZY_SF_is_simulation(fem));
        cad = ZY_SF_fem_ask_cad_part(fem, &idealized);
        printf("  it stands on %s (idealized %d)\n", leaf(cad, name), idealized);
        printf("  simulation part %s stands on %s\n", leaf(sim, name), leaf(ZY_SF_simulation_ask_fem(sim), name2));
        printf("  work part is a CAE part: %s\n", ZY_SF_is_scenario_part() == 0 ? "yes" : "no");
    }
    /* Nothing was saved: closing leaves no file behind. */
    ZY_PART_close_all();
    return status;
}
