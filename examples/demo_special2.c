/* Special features: a block with its sides tapered by 5 degrees, a square
 * sheet (the Coons patch of its four sides) thickened, two blocks wrapped
 * in one closed body, and the part checked for compliance with the
 * model-quality items; volumes, the check's result and its file printed. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_refit.h"
#include "zy_modl_taper.h"
#include "zy_modl_thicken.h"
#include "zy_modl_vdac.h"
#include "zy_modl_wrap.h"
#include "zy_part.h"

static int demo_special2_block(double x, const char *l, const char *w, const char *h, zy_tag_t *feature, zy_tag_t *body) {
    double corner[3];
    char *edges[3];
    corner[0] = x, corner[1] = 0, corner[2] = 0;
    edges[0] = (char *)l, edges[1] = (char *)w, edges[2] = (char *)h;
    if (demo_check("ZY_MODL_create_block1", ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, feature)) != 0) return 1;
    return demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(*feature, body));
}

static zy_tag_t demo_special2_line(double x0, double y0, double x1, double y1) {
    ZY_CURVE_line_t l;
    zy_tag_t t = NULL_TAG;
    memset(&l, 0, sizeof l);
    l.start_point[0] = x0, l.start_point[1] = y0;
    l.end_point[0] = x1, l.end_point[1] = y1;
    demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&l, &t));
    return t;
}

int demo_special2(const char *dir) {
    char file[512], result[600];
    zy_tag_t part = NULL_TAG, feature = NULL_TAG, body = NULL_TAG, taper = NULL_TAG;
    zy_tag_t first[2], second[2], face, sheet = NULL_TAG, thick[1], *solids = NULL, wrapped[2], wrap = NULL_TAG;
    double origin[3] = {0, 0, 0}, z[3] = {0, 0, 1}, values[4] = {1, 1, 1, 1};
    int n = 0, out = 0, rc, status = 1;
    ZY_MODL_wrap_geom_data_t w;

    printf("\nspecial features:\n");
    snprintf(file, sizeof file, "%s/special.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_special2_block(0, "10", "10", "5", &feature, &body) != 0 ||
        demo_check("ZY_MODL_create_feature_taper",
                   ZY_MODL_create_feature_taper(origin, z, "5", feature, &taper)) != 0 ||
        demo_print_volume("block 10 x 10 x 5, sides tapered by 5 degrees", body) != 0)
        goto done;

    first[0] = demo_special2_line(20, 0, 30, 0), first[1] = demo_special2_line(20, 10, 30, 10);
    second[0] = demo_special2_line(20, 0, 20, 10), second[1] = demo_special2_line(30, 0, 30, 10);
    face = NULL_TAG;
    {
        zy_list_p_t faces = NULL;
        if (demo_check("ZY_MODL_ask_body_faces", ZY_MODL_ask_body_faces(body, &faces)) != 0) goto done;
        face = faces->item;
        ZY_MODL_delete_list(&faces);
    }
    if (demo_check("ZY_MODL_create_reparam_sheet",
                   ZY_MODL_create_reparam_sheet(0, 0, 0, 2, first, 2, second, z, 1, &face, values, &sheet, &out)) != 0 ||
        demo_check("ZY_MODL_thicken_sheet_expert",
                   ZY_MODL_thicken_sheet_expert(sheet, 0, NULL, 1, 0.5, 0.01, NULL, thick, &n, &solids, NULL)) != 0 ||
        demo_print_volume("square sheet 10 x 10 thickened by 1 and 0.5", solids[0]) != 0)
        goto done;
    ZY_free(solids);

    if (demo_special2_block(40, "2", "2", "2", &feature, &wrapped[0]) != 0 ||
        demo_special2_block(46, "2", "2", "2", &feature, &wrapped[1]) != 0)
        goto done;
    memset(&w, 0, sizeof w);
    w.additional_offset = "0";
    w.split_offset = "0";
    w.num_objects_1 = 2;
    w.objects_1 = wrapped;
    if (demo_check("ZY_MODL_create_wrap_geometry", ZY_MODL_create_wrap_geometry(&w, &wrap)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(wrap, &body)) != 0 ||
        demo_print_volume("two 2 x 2 x 2 blocks 4 apart, wrapped", body) != 0)
        goto done;

    setenv("ZYHOST_CHECKER_DIRS", dir, 1);
    snprintf(result, sizeof result, "%s/special.check.xml", dir);
    rc = ZY_MODL_ask_vda_4955_compliance(part, NULL, result, "demo compliance");
    printf("  compliance of the part: %d (%s), result in %s\n", rc,
           rc == 0 ? "every item passes" : "an item found errors", result);
    remove(result);
    unsetenv("ZYHOST_CHECKER_DIRS");
    status = 0;
done:
    ZY_PART_close_all();
    remove(file);
    return status;
}
