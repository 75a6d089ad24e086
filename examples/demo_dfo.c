/* Direct face operations: a plate with a pocket and a hole; the hole's
 * radius resized from 5 to 4, the pocket's floor offset up by 2 and the
 * resize edited to 3.  Then a second plate with a pocket and a hole: the
 * pocket copied 3 x 2, one copy moved 20 along X, the hole's radius
 * resized.  The volume printed after each update. */
#include <math.h>
#include <stdio.h>

#include "demo.h"
#include "zy_modl.h"
#include "zy_modl_dfo.h"
#include "zy_modl_topo.h"
#include "zy_part.h"
#include "zy_so.h"

/* The face of `body` of face type `type` whose box has its lowest and
 * highest z at `z` and starts at `x` (any z or x when NAN). */
static zy_tag_t demo_dfo_face_at(zy_tag_t body, int type, double z, double x) {
    zy_list_p_t faces = NULL, n;
    zy_tag_t found = NULL_TAG;
    if (ZY_MODL_ask_body_faces(body, &faces) != 0) return NULL_TAG;
    for (n = faces; n && !found; n = n->next) {
        int t = 0, norm = 0;
        double p[3], d[3], box[6], r = 0, rd = 0;
        if (ZY_MODL_ask_face_data(n->item, &t, p, d, box, &r, &rd, &norm) != 0 || t != type) continue;
        if ((isnan(z) || (fabs(box[2] - z) < 1e-9 && fabs(box[5] - z) < 1e-9)) && (isnan(x) || fabs(box[0] - x) < 1e-9))
            found = n->item;
    }
    ZY_MODL_delete_list(&faces);
    return found;
}
static zy_tag_t demo_dfo_face(zy_tag_t body, int type, double z) { return demo_dfo_face_at(body, type, z, NAN); }

/* The pocket copied 3 x 2 (20 apart), the copy at x = 50 moved 20 along
 * X, the hole resized from radius 5 to 3. */
static int demo_dfo_pattern(const char *dir) {
    double origin[3] = {0, 0, 0}, pocket_at[3] = {10, 10, 6}, hole_at[3] = {90, 50, -1}, up[3] = {0, 0, 1};
    double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    char l[] = "100", w[] = "60", h[] = "10", ps[] = "10", ph[] = "4", height[] = "12", dia[] = "10";
    char twenty[] = "20", three[] = "3";
    char *plate_sizes[3], *pocket_sizes[3];
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, plate = NULL_TAG, body = NULL_TAG, pocket = NULL_TAG, hole = NULL_TAG;
    zy_tag_t dx = NULL_TAG, dy = NULL_TAG, seed = NULL_TAG, top = NULL_TAG, pattern = NULL_TAG, move = NULL_TAG;
    zy_tag_t cylinder = NULL_TAG, resize = NULL_TAG;
    ZY_MODL_dfo_region_s region = {NULL, 1, NULL, 1, NULL, 0};
    ZY_MODL_move_distance_s along_x;
    int status = 1;

    plate_sizes[0] = l;
    plate_sizes[1] = w;
    plate_sizes[2] = h;
    pocket_sizes[0] = ps;
    pocket_sizes[1] = ps;
    pocket_sizes[2] = ph;
    snprintf(file, sizeof file, "%s/demo_dfo_pattern.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, origin, plate_sizes, &plate)) ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(plate, &body)) ||
        demo_check("ZY_MODL_create_block",
                   ZY_MODL_create_block(ZY_SIGN_SUBTRACT, body, pocket_at, pocket_sizes, &pocket)) ||
        demo_check("ZY_MODL_create_cylinder",
                   ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, hole_at, height, dia, up, &hole)) ||
        demo_check("ZY_SO_create_dirr_doubles", ZY_SO_create_dirr_doubles(part, 0, x, &dx)) ||
        demo_check("ZY_SO_create_dirr_doubles", ZY_SO_create_dirr_doubles(part, 0, y, &dy)) ||
        demo_print_volume("plate 100 x 60 x 10, pocket 10 x 10 x 4 and hole of radius 5", body))
        goto done;
    seed = demo_dfo_face_at(body, 22, 6, 10);
    top = demo_dfo_face(body, 22, 10);
    region.seed_faces = &seed;
    region.second_faces = &top;
    if (demo_check("ZY_MODL_create_rectangular_pattern_face",
                   ZY_MODL_create_rectangular_pattern_face(&region, dx, dy, 3, 2, twenty, twenty, &pattern)) ||
        demo_print_volume("pocket copied 3 x 2", body))
        goto done;
    seed = demo_dfo_face_at(body, 22, 6, 50);
    along_x.direction = dx;
    snprintf(along_x.distance, sizeof along_x.distance, "20");
    cylinder = demo_dfo_face(body, 16, NAN);
    if (demo_check("ZY_MODL_create_move_region", ZY_MODL_create_move_region(1, &region, &along_x, &move)) ||
        demo_print_volume("the copy at x = 50 moved 20 along X", body) ||
        demo_check("ZY_MODL_create_resize_face", ZY_MODL_create_resize_face(&cylinder, 1, NULL, 0, three, &resize)) ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) || demo_print_volume("hole resized to radius 3", body))
        goto done;
    status = 0;
done:
    ZY_PART_close_all();
    remove(file);
    return status;
}

int demo_dfo(const char *dir) {
    double origin[3] = {0, 0, 0}, pocket_at[3] = {5, 5, 5}, hole_at[3] = {40, 20, -1}, up[3] = {0, 0, 1};
    char l[] = "60", w[] = "40", h[] = "10", pl[] = "20", pw[] = "30", ph[] = "6", height[] = "12", dia[] = "10";
    char four[] = "4", three[] = "3", two[] = "2";
    char *plate_sizes[3], *pocket_sizes[3];
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, plate = NULL_TAG, body = NULL_TAG, pocket = NULL_TAG, hole = NULL_TAG;
    zy_tag_t cylinder = NULL_TAG, floor_face = NULL_TAG, resize = NULL_TAG, offset = NULL_TAG;
    ZY_MODL_dfo_region_s region = {NULL, 1, NULL, 0, NULL, 0};
    int status = 1;

    plate_sizes[0] = l;
    plate_sizes[1] = w;
    plate_sizes[2] = h;
    pocket_sizes[0] = pl;
    pocket_sizes[1] = pw;
    pocket_sizes[2] = ph;
    printf("\ndirect face operations:\n");
    snprintf(file, sizeof file, "%s/demo_dfo.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, origin, plate_sizes, &plate)) ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(plate, &body)) ||
        demo_check("ZY_MODL_create_block",
                   ZY_MODL_create_block(ZY_SIGN_SUBTRACT, body, pocket_at, pocket_sizes, &pocket)) ||
        demo_check("ZY_MODL_create_cylinder",
                   ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, hole_at, height, dia, up, &hole)) ||
        demo_print_volume("plate, pocket 20 x 30 x 5 and hole of radius 5", body))
        goto done;
    cylinder = demo_dfo_face(body, 16, NAN);
    floor_face = demo_dfo_face(body, 22, 5);
    region.seed_faces = &floor_face;
    if (demo_check("ZY_MODL_create_resize_face", ZY_MODL_create_resize_face(&cylinder, 1, NULL, 0, four, &resize)) ||
        demo_print_volume("hole resized to radius 4", body) ||
        demo_check("ZY_MODL_create_offset_region", ZY_MODL_create_offset_region(&region, two, &offset)) ||
        demo_print_volume("pocket's floor offset up by 2", body) ||
        demo_check("ZY_MODL_edit_resize_face", ZY_MODL_edit_resize_face(resize, NULL, 0, NULL, 0, three)) ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) ||
        demo_print_volume("resize edited to radius 3", body))
        goto done;
    status = 0;
    ZY_PART_close_all();
    remove(file);
    return demo_dfo_pattern(dir);
done:
    ZY_PART_close_all();
    remove(file);
    return status;
}
