/* Tolerancing: a hole feature on the 10 mm hole of a block, upgraded from a
 * hole dimension in the TOP view, with a size instance in TOP.  Datum A on
 * the block's base face, a position tolerance of 0.1 at maximum material
 * condition to A on the hole, and an H7 fit: their limits and zone
 * printed.  The hole is widened to 12 and the model updated: the dimension
 * and the size follow, the fit set again gives the limits of the new size.
 * Saved and reopened, the feature still names the hole and keeps its fit
 * and its frame.  A rectangular datum target of 10 x 5 on datum A: its
 * area body's volume printed (the region thickness 1 times the area). */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_drf.h"
#include "zy_drf_info.h"
#include "zy_gdt.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_view.h"

/* The hole's face (the one cylinder of the body) and one of its circular edges. */
static int demo_tolerance_hole(zy_tag_t body, zy_tag_t *face, zy_tag_t *edge) {
    zy_list_p_t faces = NULL, edges = NULL;
    int i, n = 0, type = 0;
    zy_tag_t t = NULL_TAG;
    *face = *edge = NULL_TAG;
    if (ZY_MODL_ask_body_faces(body, &faces) != 0) return 1;
    ZY_MODL_ask_list_count(faces, &n);
    for (i = 0; i < n && *face == NULL_TAG; ++i)
        if (ZY_MODL_ask_list_item(faces, i, &t) == 0 && ZY_MODL_ask_face_type(t, &type) == 0 && type == 16) *face = t;
    ZY_MODL_delete_list(&faces);
    if (*face == NULL_TAG || ZY_MODL_ask_face_edges(*face, &edges) != 0) return 1;
    ZY_MODL_ask_list_count(edges, &n);
    for (i = 0; i < n && *edge == NULL_TAG; ++i)
        if (ZY_MODL_ask_list_item(edges, i, &t) == 0 && ZY_MODL_ask_edge_type(t, &type) == 0 && type == 3002) *edge = t;
    ZY_MODL_delete_list(&edges);
    return *edge == NULL_TAG;
}

/* The base face of the body (the plane z = 0). */
static zy_tag_t demo_tolerance_base(zy_tag_t body) {
    zy_list_p_t faces = NULL;
    int i, n = 0, type = 0, norm = 0;
    double point[3], dir[3], box[6], radius = 0, rad = 0;
    zy_tag_t t = NULL_TAG, base = NULL_TAG;
    if (ZY_MODL_ask_body_faces(body, &faces) != 0) return NULL_TAG;
    ZY_MODL_ask_list_count(faces, &n);
    for (i = 0; i < n && base == NULL_TAG; ++i)
        if (ZY_MODL_ask_list_item(faces, i, &t) == 0 &&
            ZY_MODL_ask_face_data(t, &type, point, dir, box, &radius, &rad, &norm) == 0 && type == ZY_MODL_PLANAR_FACE &&
            fabs(dir[2]) > 0.5 && fabs(point[2]) < 1e-9)
            base = t;
    ZY_MODL_delete_list(&faces);
    return base;
}

/* Prints the feature's fit: its designation, size and limits. */
static int demo_tolerance_fit(const char *what, zy_tag_t feature) {
    ZY_GDT_limits_and_fits_data_s *fit = NULL;
    if (demo_check("ZY_GDT_ask_limits_and_fits_tolerance_parms",
                   ZY_GDT_ask_limits_and_fits_tolerance_parms(feature, &fit)) != 0)
        return 1;
    printf("  %s: %s%d fit of diameter %.3f: %+.3f / %+.3f\n", what, fit->designation->metric_designation,
           fit->designation->metric_number, fit->size->feature_size, fit->size->first_value,
           fit->size->second_value);
    ZY_GDT_free(ZY_GDT_LIMITS_AND_FITS_DATA_RECORD, fit);
    return 0;
}

/* Prints the feature's first feature control frame: its zone, modifier and datum. */
static int demo_tolerance_frame(zy_tag_t feature) {
    int n = 0;
    zy_tag_t *fcfs = NULL;
    ZY_GDT_fcf_parms_s *fcf = NULL;
    char *label = NULL;
    const ZY_GDT_fcf_frame_s *frame;
    if (demo_check("ZY_GDT_ask_fcf_tags", ZY_GDT_ask_fcf_tags(feature, &n, &fcfs)) != 0) return 1;
    if (n < 1 || demo_check("ZY_GDT_ask_fcf_parms", ZY_GDT_ask_fcf_parms(fcfs[0], &fcf)) != 0) {
        ZY_free(fcfs);
        return 1;
    }
    ZY_free(fcfs);
    frame = &fcf->frames[0];
    if (frame->primary) ZY_GDT_ask_label_of_datum(frame->primary->datum, &label);
    printf("  position tolerance: zone %.3f%s to datum %s\n", frame->zone->value,
           frame->zone->material_modifier == 0 ? " at maximum material (M)" : "", label ? label : "-");
    ZY_free(label);
    ZY_GDT_free(ZY_GDT_FCF_RECORD, fcf);
    ZY_free(fcf);
    return 0;
}

/* Prints the main text of a dimension. */
static int demo_tolerance_print(const char *what, zy_tag_t dimension) {
    int n = 0, n2 = 0;
    char **main_text = NULL, **second = NULL;
    if (demo_check("ZY_DRF_ask_dimension_text", ZY_DRF_ask_dimension_text(dimension, &n, &main_text, &n2, &second)) != 0)
        return 1;
    printf("  %s: %s\n", what, n > 0 ? main_text[0] : "");
    ZY_free_string_array(n, main_text);
    ZY_free_string_array(n2, second);
    return 0;
}

/* The host's measure of a target's area body (no export shows the body). */
extern double HOST_TEST_tol_target_area_volume(unsigned target);

/* A rectangular datum target of 10 x 5 about (20, 10, 0) on datum A (the
 * base face): its area body is the rectangle thickened by the region
 * thickness (1), volume 50. */
static int demo_tolerance_target(void) {
    double centre[3] = {20, 10, 0}, volume = 0;
    zy_tag_t datum = NULL_TAG, target = NULL_TAG;
    ZY_GDT_target_rect_parms_s rect;
    memset(&rect, 0, sizeof rect);
    if (demo_check("ZY_GDT_ask_datum_by_label", ZY_GDT_ask_datum_by_label("A", &datum)) != 0 ||
        demo_check("ZY_GDT_ask_feature_of_datum", ZY_GDT_ask_feature_of_datum(datum, &rect.feature)) != 0 ||
        demo_check("ZY_CURVE_create_point", ZY_CURVE_create_point(centre, &rect.center)) != 0)
        return 1;
    rect.length.value = 10;
    rect.length.decimal_places = 1;
    rect.height.value = 5;
    rect.height.decimal_places = 1;
    if (demo_check("ZY_GDT_create_target_rect_area", ZY_GDT_create_target_rect_area(&rect, &target)) != 0) return 1;
    volume = HOST_TEST_tol_target_area_volume(target);
    printf("  rectangular datum target 10 x 5 on datum A: area body of volume %.3f\n", volume);
    return demo_check("the area body's volume", fabs(volume - 50) < 1e-6 ? 0 : 1);
}

int demo_tolerance(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1];
    char *edges[3] = {"100", "50", "20"};
    double corner[3] = {0, 0, 0}, origin[3] = {50, 25, -1}, axis[3] = {0, 0, 1}, at[3] = {70, 40, 20};
    ZY_DRF_object_s centre;
    ZY_DRF_dim_text_s text;
    ZY_PART_load_status_s ls;
    ZY_GDT_feature_parms_s plane;
    ZY_GDT_datum_ident_parms_s ident = {"A", 0, false};
    ZY_GDT_tolerance_zone_s zone;
    ZY_GDT_datum_ref_s to_a = {NULL_TAG, NULL, 0};
    ZY_GDT_fcf_frame_s frame;
    ZY_GDT_fcf_parms_s position = {9, 1, &frame};
    ZY_GDT_limits_and_fits_parms_s h7 = {"H", NULL, 0, 7, 3, 0};
    int status = 1, type = 0, count = 0;
    zy_tag_t base = NULL_TAG, datum = NULL_TAG, fcf = NULL_TAG;
    zy_tag_t part = NULL_TAG, block = NULL_TAG, hole = NULL_TAG, body = NULL_TAG, face = NULL_TAG, edge = NULL_TAG,
             top = NULL_TAG, dimension = NULL_TAG, feature = NULL_TAG, instance = NULL_TAG, *list = NULL;

    printf("\ntolerancing:\n");
    snprintf(file, sizeof file, "%s/demo_tolerance.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_exp", ZY_MODL_create_exp("hole_dia=10")) != 0 ||
        demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) != 0 ||
        demo_check("ZY_MODL_create_cylinder",
                   ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, "22", "hole_dia", axis, &hole)) != 0 ||
        demo_tolerance_hole(body, &face, &edge) != 0 ||
        demo_check("ZY_VIEW_ask_tag_of_view_name", ZY_VIEW_ask_tag_of_view_name("TOP", &top)) != 0)
        goto done;

    /* A hole dimension in TOP, upgraded into a hole feature (type 3). */
    ZY_DRF_init_object_structure(&centre);
    centre.object_tag = edge;
    centre.object_view_tag = top;
    centre.assoc_type = ZY_DRF_ASSOC_ARC_CENTER;
    memset(&text, 0, sizeof text);
    if (demo_check("ZY_DRF_create_hole_dim", ZY_DRF_create_hole_dim(&centre, &text, at, &dimension)) != 0 ||
        demo_check("ZY_GDT_upgrade_legacy_feature",
                   ZY_GDT_upgrade_legacy_feature(1, &dimension, 0, ZY_GDT_HOLE_FEATURE, 0, NULL, NULL, &feature)) != 0 ||
        demo_check("ZY_GDT_create_instance",
                   ZY_GDT_create_instance(ZY_GDT_SIZE_TYPE, feature, top, edge, at, at, &instance)) != 0 ||
        demo_check("ZY_GDT_ask_feature_type", ZY_GDT_ask_feature_type(feature, &type)) != 0 ||
        demo_check("ZY_GDT_ask_tol_feat_instance", ZY_GDT_ask_tol_feat_instance(feature, &count, &list)) != 0)
        goto done;
    ZY_free(list);
    list = NULL;
    printf("  tolerance feature of type %d with %d instances\n", type, count);
    if (demo_tolerance_print("size", dimension) != 0) goto done;

    /* Datum A on the base face; the hole's position to A, 0.1 at maximum
     * material; an H7 fit. */
    base = demo_tolerance_base(body);
    if (demo_check("ZY_GDT_init", ZY_GDT_init(ZY_GDT_FEATURE_RECORD, &plane)) != 0) goto done;
    plane.feature_type = 1;
    plane.num_faces = 1;
    plane.faces = &base;
    if (demo_check("ZY_GDT_create_datum_identifier", ZY_GDT_create_datum_identifier(&plane, &ident, &datum)) != 0)
        goto done;
    memset(&zone, 0, sizeof zone);
    zone.value = 0.1;
    zone.decimal_places = 3;
    zone.material_modifier = 0;
    memset(&frame, 0, sizeof frame);
    frame.zone = &zone;
    to_a.datum = datum;
    frame.primary = &to_a;
    if (demo_check("ZY_GDT_add_fcf", ZY_GDT_add_fcf(feature, &position, &fcf)) != 0 ||
        demo_check("ZY_GDT_set_limits_and_fits_tolerance_parms",
                   ZY_GDT_set_limits_and_fits_tolerance_parms(feature, &h7)) != 0 ||
        demo_tolerance_frame(feature) != 0 || demo_tolerance_fit("limits", feature) != 0)
        goto done;

    if (demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp("hole_dia=12")) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 || demo_tolerance_print("hole widened, size", dimension) != 0 ||
        demo_tolerance_fit("hole widened", feature) != 0 ||
        demo_check("ZY_GDT_set_limits_and_fits_tolerance_parms",
                   ZY_GDT_set_limits_and_fits_tolerance_parms(feature, &h7)) != 0 ||
        demo_tolerance_fit("fit set again", feature) != 0)
        goto done;

    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0 || demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0)
        goto done;
    part = NULL_TAG;
    status = ZY_PART_open(file, &part, &ls);
    ZY_PART_free_load_status(&ls);
    if (demo_check("ZY_PART_open", status) != 0) goto done;
    status = 1;
    feature = NULL_TAG;
    if (demo_check("ZY_OBJ_cycle_objs_in_part", ZY_OBJ_cycle_objs_in_part(part, 251, &feature)) != 0 ||
        demo_check("ZY_GDT_ask_faces", ZY_GDT_ask_faces(feature, &count, &list)) != 0 ||
        demo_check("ZY_MODL_ask_face_type", ZY_MODL_ask_face_type(count > 0 ? list[0] : NULL_TAG, &type)) != 0)
        goto done;
    printf("  saved and reopened: the feature names %d face (type %d)\n", count, type);
    if (demo_tolerance_fit("reopened", feature) != 0 || demo_tolerance_frame(feature) != 0) goto done;
    if (demo_tolerance_target() != 0) goto done;
    status = 0;

done:
    ZY_free(list);
    ZY_PART_close_all();
    return status;
}
