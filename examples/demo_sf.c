/* CAE parts from a user program: a FEM part and a simulation part made for
 * a design part, asked what they are and what they stand on, then closed
 * unsaved; a scenario of the design part created, listed and closed. */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_modl_exp.h"
#include "zy_part.h"
#include "zy_sf.h"

static const char *leaf(zy_tag_t part, char *name) {
    const char *slash;
    if (ZY_PART_ask_part_name(part, name) != 0) return "?";
    slash = strrchr(name, '/');
    return slash ? slash + 1 : name;
}

/* A scenario of the (saved) design part: its file lies beside the part's. */
static int demo_scenario(zy_tag_t master, const char *dir) {
    zy_tag_t scenario = NULL_TAG;
    char **names = NULL;
    int count = 0, i, status;
    double value = 0;
    (void)dir;
    status = demo_check("ZY_PART_set_display_part", ZY_PART_set_display_part(master));
    if (status == 0) status = demo_check("ZY_MODL_create_exp", ZY_MODL_create_exp("thickness=4"));
    if (status == 0) status = demo_check("ZY_PART_save", ZY_PART_save());
    if (status == 0)
        status = demo_check("ZY_SF_create_scenario_kz", ZY_SF_create_scenario_kz("load_case_1", &scenario));
    if (status == 0) {
        ZY_MODL_edit_exp("thickness=6");
        ZY_MODL_eval_exp("thickness", &value);
        printf("  scenario load_case_1 is the work part: %s; its thickness %g\n",
               ZY_SF_is_scenario_part() == 0 ? "yes" : "no", value);
        status = demo_check("ZY_SF_locate_scenarios", ZY_SF_locate_scenarios(&count, &names));
    }
    if (status == 0) {
        printf("  scenarios of sf_bracket.prt:");
        for (i = 0; i < count; ++i) printf(" %s", names[i]);
        printf("\n");
        ZY_free_string_array(count, names);
        status = demo_check("ZY_SF_close_scenario", ZY_SF_close_scenario());
    }
    if (status == 0) {
        ZY_MODL_eval_exp("thickness", &value);
        printf("  closed unsaved; the design part's thickness is still %g\n", value);
        status = demo_check("ZY_SF_delete_scenario", ZY_SF_delete_scenario(master, "load_case_1"));
    }
    return status;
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
    if (status == 0) status = demo_scenario(master, dir);
    /* Nothing else was saved: closing leaves no other file behind. */
    ZY_PART_close_all();
    snprintf(file, sizeof file, "%s/sf_bracket.prt", dir);
    remove(file);
    return status;
}
