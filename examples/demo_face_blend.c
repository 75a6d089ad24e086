/* Face blends: the top face and the back face of a block rounded by a
 * radius running from 2 to 8 along their edge (a linear law), the law's
 * values read and replaced by 3 and 3, the volume printed after each step;
 * saved and reopened. */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_face_blend.h"
#include "zy_modl_law.h"
#include "zy_obj.h"
#include "zy_part.h"

/* The planar face of `body` whose outward normal is the axis `axis` (0 x,
 * 1 y, 2 z) going its positive way, or NULL_TAG. */
static zy_tag_t demo_face_blend_face(zy_tag_t body, int axis) {
    zy_list_p_t faces = NULL, n;
    zy_tag_t found = NULL_TAG;
    if (ZY_MODL_ask_body_faces(body, &faces) != 0) return NULL_TAG;
    for (n = faces; n; n = n->next) {
        int type = 0, norm = 0;
        double point[3], dir[3], box[6], r = 0, r2 = 0;
        if (ZY_MODL_ask_face_data(n->item, &type, point, dir, box, &r, &r2, &norm) == 0 && type == ZY_MODL_PLANAR_FACE &&
            dir[axis] * norm > 0.99)
            found = n->item;
    }
    ZY_MODL_delete_list(&faces);
    return found;
}

int demo_face_blend(const char *dir) {
    double corner[3] = {0, 0, 0}, three[2] = {3, 3};
    char len[] = "100", width[] = "60", height[] = "20", five[] = "5";
    char *edges[3];
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, plate = NULL_TAG, body = NULL_TAG, blend = NULL_TAG, top, back;
    ZY_MODL_face_blend_t data;
    ZY_MODL_law linear;
    ZY_MODL_parm law;
    ZY_MODL_parm *laws[3];
    double *values = NULL;
    int count = 0, blend_faces = 0, reserved = 0, num_faces = 0, status = 1;
    zy_tag_t *faces = NULL;

    edges[0] = len;
    edges[1] = width;
    edges[2] = height;
    printf("\nface blends:\n");
    snprintf(file, sizeof file, "%s/demo_face_blend.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &plate)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(plate, &body)) != 0 ||
        demo_print_volume("plate", body) != 0)
        goto done;
    top = demo_face_blend_face(body, 2);
    back = demo_face_blend_face(body, 1);
    memset(&linear, 0, sizeof linear);
    linear.type = 1;
    strcpy(linear.defined_by.values.start_value, "2");
    strcpy(linear.defined_by.values.end_value, "8");
    memset(&law, 0, sizeof law);
    law.kind = 2;
    law.defined_by.law = &linear;
    laws[0] = &law;
    laws[1] = laws[2] = NULL;
    ZY_MODL_init_face_blend_data(&data);
    data.wall1_faces = &top;
    data.num_wall1_faces = 1;
    data.wall2_faces = &back;
    data.num_wall2_faces = 1;
    data.radius_type = 1;
    data.laws = laws;
    data.radius = five;
    if (demo_check("ZY_MODL_create_face_blend",
                   ZY_MODL_create_face_blend(&data, NULL, &blend, &blend_faces, &reserved, &num_faces, &faces)) != 0 ||
        demo_print_volume("top and back faces rounded from 2 to 8", body) != 0)
        goto done;
    if (demo_check("ZY_MODL_ask_face_blend_law_radii", ZY_MODL_ask_face_blend_law_radii(blend, &values, &count)) != 0)
        goto done;
    printf("  law radii: %d values, %g to %g\n", count, values[0], values[count - 1]);
    ZY_free(values);
    if (demo_check("ZY_MODL_set_face_blend_law_radii", ZY_MODL_set_face_blend_law_radii(blend, three, 2)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 || demo_print_volume("law radii set to 3", body) != 0 ||
        demo_check("ZY_PART_save", ZY_PART_save()) != 0 || demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0)
        goto done;
    {
        ZY_PART_load_status_s ls;
        int rc = ZY_PART_open(file, &part, &ls);
        ZY_PART_free_load_status(&ls);
        if (demo_check("ZY_PART_open", rc) != 0) goto done;
        body = NULL_TAG;
        if (demo_check("ZY_OBJ_cycle_objs_in_part", ZY_OBJ_cycle_objs_in_part(part, 70, &body)) != 0 ||
            demo_print_volume("saved and reopened", body) != 0)
            goto done;
    }
    status = 0;
done:
    ZY_free(faces);
    ZY_PART_close_all();
    remove(file);
    return status;
}
