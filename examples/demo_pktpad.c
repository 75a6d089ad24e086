/* General pockets: a 40 x 30 outline on the top of a 100 x 60 x 20 plate
 * cut 8 deep with walls tapered by 5 degrees (the volume taken checked
 * against h a b - (a + b) h^2 tan + 4/3 h^3 tan^2), edited to 10 deep,
 * saved and reopened with its records read back. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_law.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_part.h"

static double demo_pktpad_volume(zy_tag_t body) {
    double props[47], stats[13], accuracy[11] = {0.99};
    memset(props, 0, sizeof props);
    if (ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, accuracy, props, stats) != 0) return -1;
    return props[1];
}

static double demo_pktpad_expected(double a, double b, double h, double degrees) {
    const double t = tan(degrees * 3.14159265358979323846 / 180);
    return h * a * b - (a + b) * h * h * t + 4.0 / 3.0 * h * h * h * t * t;
}

int demo_pktpad(const char *dir) {
    ZY_MODL_pktpad_faces_t first, first_back;
    ZY_MODL_pktpad_floor_t floor, floor_back;
    ZY_MODL_pktpad_profile_t profile;
    ZY_MODL_pktpad_outline_t outline, outline_back;
    ZY_MODL_parm side, law1, law2, law1_back, law2_back;
    ZY_PART_load_status_s ls;
    zy_list_p_t faces = NULL, n;
    char file[ZY_PART_MAX_NAME + 1];
    char *sizes[3] = {"100", "60", "20"};
    double corner[3] = {0, 0, 0}, p[4][3] = {{30, 15, 20}, {70, 15, 20}, {70, 45, 20}, {30, 45, 20}};
    zy_tag_t part = NULL_TAG, plate = NULL_TAG, body = NULL_TAG, top = NULL_TAG, pocket = NULL_TAG, lines[4];
    int i, status = 1;

    printf("\ngeneral pockets:\n");
    snprintf(file, sizeof file, "%s/demo_pktpad.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, sizes, &plate)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(plate, &body)) != 0 ||
        demo_check("ZY_MODL_ask_body_faces", ZY_MODL_ask_body_faces(body, &faces)) != 0)
        goto done;
    for (n = faces; n; n = n->next) {
        int type = 0, norm = 0;
        double pt[3], d[3], box[6], r, rd;
        if (ZY_MODL_ask_face_data(n->item, &type, pt, d, box, &r, &rd, &norm) == 0 && type == ZY_MODL_PLANAR_FACE &&
            fabs(box[2] - 20) < 1e-9 && fabs(box[5] - 20) < 1e-9)
            top = n->item;
    }
    ZY_MODL_delete_list(&faces);
    for (i = 0; i < 4; ++i) {
        ZY_CURVE_line_t l;
        memcpy(l.start_point, p[i], sizeof l.start_point);
        memcpy(l.end_point, p[(i + 1) % 4], sizeof l.end_point);
        if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&l, &lines[i])) != 0) goto done;
    }
    memset(&first, 0, sizeof first);
    first.num_faces = 1;
    first.faces = &top;
    memset(&floor, 0, sizeof floor);
    floor.faces = &first;
    strcpy(floor.value, "pocket_depth=8");
    memset(&profile, 0, sizeof profile);
    profile.num_curves = 4;
    profile.curves = lines;
    memset(&side, 0, sizeof side);
    strcpy(side.defined_by.value, "5");
    memset(&outline, 0, sizeof outline);
    outline.defined_by.one.outline = &profile;
    outline.defined_by.one.laws = &side;
    memset(&law1, 0, sizeof law1);
    memset(&law2, 0, sizeof law2);
    strcpy(law1.defined_by.value, "0");
    strcpy(law2.defined_by.value, "0");
    if (demo_check("ZY_MODL_create_general_pocket",
                   ZY_MODL_create_general_pocket(&first, &floor, &outline, &law1, &law2, &pocket)) != 0)
        goto done;
    printf("  tapered pocket 40 x 30, 8 deep, 5 degrees: took %.4f (expected %.4f)\n",
           120000 - demo_pktpad_volume(body), demo_pktpad_expected(40, 30, 8, 5));
    strcpy(floor.value, "pocket_depth=10");
    if (demo_check("ZY_MODL_edit_general_pocket",
                   ZY_MODL_edit_general_pocket(pocket, &first, &floor, &outline, &law1, &law2)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0)
        goto done;
    printf("  edited to 10 deep: took %.4f (expected %.4f)\n", 120000 - demo_pktpad_volume(body),
           demo_pktpad_expected(40, 30, 10, 5));

    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0 || demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0)
        goto done;
    part = NULL_TAG;
    status = ZY_PART_open(file, &part, &ls);
    ZY_PART_free_load_status(&ls);
    if (demo_check("ZY_PART_open", status) != 0) goto done;
    status = 1;
    pocket = NULL_TAG;
    if (demo_check("ZY_OBJ_cycle_objs_in_part", ZY_OBJ_cycle_objs_in_part(part, 205, &pocket)) != 0) goto done;
    while (pocket != NULL_TAG &&
           ZY_MODL_ask_general_pocket(pocket, &first_back, &floor_back, &outline_back, &law1_back, &law2_back) != 0)
        if (ZY_OBJ_cycle_objs_in_part(part, 205, &pocket) != 0) pocket = NULL_TAG;
    if (pocket == NULL_TAG) {
        printf("  the pocket was not found after reopening\n");
        goto done;
    }
    printf("  saved and reopened: %d face(s), floor \"%s\", %d outline curve(s), side \"%s\"\n", first_back.num_faces,
           floor_back.value, outline_back.defined_by.one.outline->num_curves,
           outline_back.defined_by.one.laws[0].defined_by.value);
    status = demo_check("ZY_MODL_free_general_pocket",
                        ZY_MODL_free_general_pocket(&first_back, &floor_back, &outline_back, &law1_back, &law2_back));

done:
    ZY_PART_close_all();
    return status;
}
