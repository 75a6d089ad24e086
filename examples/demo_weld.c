/* Welds: a fillet weld between a lying and a standing plate and a spot set
 * along the lying plate's front edge, their counts and body volumes before
 * and after the lying plate is lengthened; then a fillet weld symbol with a
 * compound second half on a drawing, read back and printed. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_drf_weld.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"
#include "zy_weld.h"

/* No export makes welds in this system (the host's weld application does):
 * the demo makes its welds through the host's test surface, as the tests do. */
extern int HOST_TEST_create_weld_c(const char *kind, int set_type, int feature_type, int n_guides,
                                   const unsigned *guides, int n_faces1, const unsigned *faces1, int n_faces2,
                                   const unsigned *faces2, const char *size, const char *spacing, unsigned *weld);

/* The public symbol type the demo calls a fillet, and the compound's. */
#define DEMO_WELD_FILLET_SYMBOL 2
#define DEMO_WELD_COMPOUND_SYMBOL 5

static int demo_weld_near(double a, double b) { return fabs(a - b) < 1e-9; }

/* A face of the body lying flat at `at` along axis `axis` (0 x, 2 z). */
static zy_tag_t demo_weld_face_at(zy_tag_t body, int axis, double at) {
    zy_list_p_t faces = NULL, n;
    zy_tag_t found = NULL_TAG;
    if (ZY_MODL_ask_body_faces(body, &faces) != 0) return NULL_TAG;
    for (n = faces; n && !found; n = n->next) {
        double b[6];
        if (ZY_MODL_ask_bounding_box(n->item, b) == 0 && demo_weld_near(b[axis], at) &&
            demo_weld_near(b[axis + 3], at))
            found = n->item;
    }
    ZY_MODL_delete_list(&faces);
    return found;
}

/* The lying plate's top edge along x at y = 0. */
static zy_tag_t demo_weld_front_edge(zy_tag_t body) {
    zy_list_p_t edges = NULL, n;
    zy_tag_t found = NULL_TAG;
    if (ZY_MODL_ask_body_edges(body, &edges) != 0) return NULL_TAG;
    for (n = edges; n && !found; n = n->next) {
        double b[6];
        if (ZY_MODL_ask_bounding_box(n->item, b) == 0 && demo_weld_near(b[1], 0) && demo_weld_near(b[4], 0) &&
            demo_weld_near(b[2], 10) && demo_weld_near(b[5], 10))
            found = n->item;
    }
    ZY_MODL_delete_list(&edges);
    return found;
}

static int demo_weld_print(const char *when, zy_tag_t fillet, zy_tag_t spots) {
    const zy_tag_t welds[2] = {fillet, spots};
    const char *names[2] = {"fillet", "spot set"};
    int w;
    printf("welds %s:\n", when);
    for (w = 0; w < 2; ++w) {
        int count = 0, n = 0;
        double length = 0;
        zy_tag_t *bodies = NULL;
        if (demo_check("ZY_WELD_ask_number_of_welds", ZY_WELD_ask_number_of_welds(welds[w], &count)) != 0 ||
            demo_check("ZY_WELD_ask_segment_len_of_welds", ZY_WELD_ask_segment_len_of_welds(welds[w], &length)) != 0 ||
            demo_check("ZY_WELD_ask_body_id", ZY_WELD_ask_body_id(welds[w], &bodies, &n)) != 0)
            return 1;
        printf("  %s: %d weld(s), segment length %.3f mm, %d bod%s", names[w], count, length, n, n == 1 ? "y" : "ies");
        if (n > 0) {
            double props[47], stats[13], accuracy[11] = {0.99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            const int rc = ZY_MODL_ask_mass_props_3d(bodies, n, 1, 1, 1.0, 1, accuracy, props, stats);
            ZY_free(bodies);
            if (demo_check("ZY_MODL_ask_mass_props_3d", rc) != 0) return 1;
            printf(" of %.4f mm^3 in all", props[1]);
        }
        printf("\n");
    }
    return 0;
}

static void demo_weld_print_half(const char *name, const ZY_DRF_weld_symbol_side_s *s) {
    printf("  %s: type %d, option %d, texts \"%s\" \"%s\" \"%s\" \"%s\"\n", name, s->symbol_type, s->symbol_option,
           s->text1, s->text2, s->text3, s->text4);
}

static int demo_weld_symbol(zy_tag_t guide) {
    char sheet[] = "WELDS";
    const double origin[3] = {60, -40, 10}, at[3] = {50, 0, 10};
    ZY_DRF_weld_leader_object_s leader = {NULL_TAG, NULL_TAG};
    ZY_DRF_weld_symbol_data_s data, back;
    ZY_DRF_weld_symbol_side_s first, second;
    ZY_DRF_label_info_s *label = NULL;
    zy_tag_t drawing = NULL_TAG, symbol = NULL_TAG;
    double where[3];
    if (demo_a3_drawing(sheet, &drawing) != 0) return 1;
    memset(&data, 0, sizeof data);
    data.side1.symbol_type = DEMO_WELD_FILLET_SYMBOL;
    strcpy(data.side1.text1, "a4");
    strcpy(data.side1.text2, "140");
    data.side2.symbol_type = DEMO_WELD_FILLET_SYMBOL;
    strcpy(data.side2.text1, "a4");
    strcpy(data.standard, "ISO");
    data.real_value = 4.0;
    leader.object = guide;
    if (demo_check("ZY_DRF_create_weld_symbol", ZY_DRF_create_weld_symbol(origin, 0, &leader, at, &data, &symbol)) != 0)
        return 1;
    /* The compound symbol: nothing more on the first half, a second symbol
     * with its text on the second. */
    memset(&first, 0, sizeof first);
    memset(&second, 0, sizeof second);
    first.symbol_type = 0;
    second.symbol_type = DEMO_WELD_COMPOUND_SYMBOL;
    second.symbol_option = 1;
    strcpy(second.text3, "C");
    if (demo_check("ZY_DRF_add_compound_weld_symbol", ZY_DRF_add_compound_weld_symbol(symbol, &first, &second)) != 0 ||
        demo_check("ZY_DRF_ask_weld_symbol", ZY_DRF_ask_weld_symbol(symbol, where, &label, &back)) != 0)
        return 1;
    printf("weld symbol on drawing %s at (%g, %g, %g), standard %s, %d leader(s), real value %g:\n", sheet, where[0],
           where[1], where[2], back.standard, label->num_leaders, back.real_value);
    demo_weld_print_half("first half", &back.side1);
    demo_weld_print_half("second half", &back.side2);
    ZY_DRF_free_label(&label);
    if (back.strings) ZY_free_string_array(back.n_strings, back.strings);
    return 0;
}

int demo_weld(const char *dir) {
    char name[ZY_PART_MAX_NAME + 1];
    double lying_corner[3] = {0, 0, 0}, standing_corner[3] = {40, 0, 10};
    char *lying_edges[3] = {(char *)"len", (char *)"50", (char *)"10"};
    char *standing_edges[3] = {(char *)"10", (char *)"50", (char *)"40"};
    zy_tag_t part = NULL_TAG, feature = NULL_TAG, lying = NULL_TAG, standing = NULL_TAG;
    unsigned fillet = 0, spots = 0, top, wall, edge;
    snprintf(name, sizeof name, "%s/weld.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(name, ZY_PART_METRIC, &part)) != 0 ||
        demo_check("ZY_MODL_create_exp", ZY_MODL_create_exp("len=100")) != 0 ||
        demo_check("ZY_MODL_create_block1", ZY_MODL_create_block1(ZY_SIGN_NONE, lying_corner, lying_edges, &feature)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, &lying)) != 0 ||
        demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, standing_corner, standing_edges,
                                                                &feature)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, &standing)) != 0)
        return 1;
    top = demo_weld_face_at(lying, 2, 10);
    wall = demo_weld_face_at(standing, 0, 40);
    edge = demo_weld_front_edge(lying);
    if (demo_check("fillet weld", HOST_TEST_create_weld_c("FILLET_WELD", ZY_WELD_FILLET_TYPE, 1, 0, NULL, 1, &top, 1,
                                                          &wall, "4", NULL, &fillet)) != 0 ||
        demo_check("spot weld", HOST_TEST_create_weld_c("SPOT_WELD", ZY_WELD_SPOT_TYPE, 0, 1, &edge, 1, &top, 0, NULL,
                                                        "5", "20", &spots)) != 0 ||
        demo_weld_print("as made", fillet, spots) != 0 ||
        demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp("len=140")) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 ||
        demo_weld_print("after the lying plate is lengthened to 140", fillet, spots) != 0)
        return 1;
    return demo_weld_symbol(edge);
}
