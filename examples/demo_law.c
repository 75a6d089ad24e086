/* Laws: a linear law from 2 to 6 evaluated at a quarter, then a law
 * extension of a 10-long line along +Z whose length runs from 2 to 6 (a
 * sheet of area 40), saved and reopened with its laws read back. */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_law.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_so.h"

int demo_law(const char *dir) {
    ZY_MODL_law linear;
    ZY_MODL_parm parm;
    ZY_MODL_law_record_t record;
    ZY_MODL_lawext_data_t data, back;
    ZY_MODL_law_object_p_t length = NULL, angle = NULL;
    ZY_CURVE_line_t line = {{0, 0, 0}, {10, 0, 0}};
    ZY_PART_load_status_s ls;
    char file[ZY_PART_MAX_NAME + 1];
    double value = 0, up[3] = {0, 0, 1};
    int one = 1, sense = 1, status = 1;
    string_list curves, spine = {0, NULL, NULL, NULL};
    zy_tag_t part = NULL_TAG, base = NULL_TAG, feature = NULL_TAG, found = NULL_TAG;

    printf("\nlaws:\n");
    snprintf(file, sizeof file, "%s/demo_law.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;

    memset(&linear, 0, sizeof linear);
    linear.type = 1;
    strcpy(linear.defined_by.values.start_value, "2");
    strcpy(linear.defined_by.values.end_value, "6");
    memset(&parm, 0, sizeof parm);
    parm.kind = 2;
    parm.defined_by.law = &linear;
    if (demo_check("ZY_MODL_evaluate_parm", ZY_MODL_evaluate_parm(&parm, 0.25, &value)) != 0) goto done;
    printf("  linear law 2 to 6 at 0.25: %g\n", value);

    memset(&record, 0, sizeof record);
    record.law_kind = 2;
    record.start_expression = "2";
    record.end_expression = "6";
    if (demo_check("ZY_MODL_create_law", ZY_MODL_create_law(record, &length)) != 0) goto done;
    record.law_kind = 1;
    record.start_expression = "0";
    if (demo_check("ZY_MODL_create_law", ZY_MODL_create_law(record, &angle)) != 0) goto done;
    if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&line, &base)) != 0) goto done;
    curves.count = 1;
    curves.sizes = &one;
    curves.directions = &sense;
    curves.objects = &base;
    memset(&data, 0, sizeof data);
    data.type = 1;
    data.length_law = length;
    data.angle_law = angle;
    data.curves = &curves;
    data.spine = &spine;
    data.distance_tolerance = 0.01;
    data.angle_tolerance = 0.5;
    if (demo_check("ZY_SO_create_dirr_doubles", ZY_SO_create_dirr_doubles(part, 1, up, &data.direction)) != 0 ||
        demo_check("ZY_MODL_create_law_extension", ZY_MODL_create_law_extension(&data, &feature)) != 0)
        goto done;
    printf("  law extension of a 10-long line, length 2 to 6: made\n");

    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0 || demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0)
        goto done;
    part = NULL_TAG;
    status = ZY_PART_open(file, &part, &ls);
    ZY_PART_free_load_status(&ls);
    if (demo_check("ZY_PART_open", status) != 0) goto done;
    status = 1;
    if (demo_check("ZY_OBJ_cycle_objs_in_part", ZY_OBJ_cycle_objs_in_part(part, 205, &found)) != 0) goto done;
    memset(&back, 0, sizeof back);
    if (demo_check("ZY_MODL_ask_law_extension", ZY_MODL_ask_law_extension(found, &back)) != 0) goto done;
    printf("  saved and reopened: type %d, %d curve string(s), tolerance %g\n", back.type, back.curves->count,
           back.distance_tolerance);
    status = demo_check("ZY_MODL_free_law_extension", ZY_MODL_free_law_extension(&back, 1));

done:
    ZY_MODL_free_law(length);
    ZY_MODL_free_law(angle);
    ZY_PART_close_all();
    return status;
}
