/* Process aids: the feature-set types by name, the planar faces of a block
 * as selected geometry, and the process-aid manager started and ended on a
 * part whose datums are asked for (the host's weld and datum applications
 * make feature sets; none is made here). */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_process_aid.h"

static int demo_process_aid_types(void) {
    int bit;
    printf("\nprocess aids: types");
    for (bit = 0; bit < 27; ++bit) {
        char *name = NULL;
        ZY_PROCESS_AID_types_t back;
        if (demo_check("ZY_PROCESS_AID__ask_feat_set_string",
                       ZY_PROCESS_AID__ask_feat_set_string((ZY_PROCESS_AID_types_t)(1 << bit), &name)) != 0 ||
            demo_check("ZY_PROCESS_AID__ask_feat_set_type", ZY_PROCESS_AID__ask_feat_set_type(name, &back)) != 0)
            return 1;
        printf("%s %s = 0x%x", bit % 6 == 0 ? "\n " : ",", name, (unsigned)back);
        ZY_free(name);
    }
    printf("\n");
    return 0;
}

int demo_process_aid(const char *dir) {
    char name[ZY_PART_MAX_NAME + 1];
    double corner[3] = {0, 0, 0};
    char *edges[3] = {(char *)"100", (char *)"50", (char *)"20"};
    zy_tag_t part = NULL_TAG, feature = NULL_TAG, body = NULL_TAG;
    zy_list_p_t faces = NULL, list = NULL, node;
    int count = 0, planes = 0;
    if (demo_process_aid_types() != 0) return 1;
    snprintf(name, sizeof name, "%s/process_aid.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(name, ZY_PART_METRIC, &part)) != 0 ||
        demo_check("ZY_MODL_create_block1", ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, &body)) != 0 ||
        demo_check("ZY_MODL_ask_body_faces", ZY_MODL_ask_body_faces(body, &faces)) != 0)
        return 1;
    for (node = faces; node; node = node->next) {
        ZY_PROCESS_AID_sel_data_t g;
        if (demo_check("ZY_PROCESS_AID__ask_selected_geometry",
                       ZY_PROCESS_AID__ask_selected_geometry(node->item, NULL_TAG, &g)) != 0)
            return 1;
        if (g.kind == 4) {
            ++planes;
            printf("process aids: face %u is a plane through (%g, %g, %g), normal (%g, %g, %g)\n",
                   (unsigned)node->item, g.plane.point[0], g.plane.point[1], g.plane.point[2], g.plane.normal[0],
                   g.plane.normal[1], g.plane.normal[2]);
        }
    }
    ZY_MODL_delete_list(&faces);
    if (demo_check("ZY_PROCESS_AID__mgr_initialise",
                   ZY_PROCESS_AID__mgr_initialise(ZY_PROCESS_AID_ALL_TYPES, 63)) != 0)
        return 1;
    printf("process aids: %d planar faces; manager running: %d\n", planes, ZY_PROCESS_AID__mgr_is_initialised());
    if (demo_check("ZY_PROCESS_AID__mgr_ask_datum_weld_objs",
                   ZY_PROCESS_AID__mgr_ask_datum_weld_objs(ZY_PROCESS_AID_ALL_TYPES, 63, 1, 1, &list)) != 0 ||
        demo_check("ZY_MODL_ask_list_count", ZY_MODL_ask_list_count(list, &count)) != 0)
        return 1;
    ZY_MODL_delete_list(&list);
    printf("process aids: the manager collected %d datum and weld objects of the work part\n", count);
    if (demo_check("ZY_PROCESS_AID__mgr_delete", ZY_PROCESS_AID__mgr_delete()) != 0) return 1;
    printf("process aids: manager running: %d\n", ZY_PROCESS_AID__mgr_is_initialised());
    return demo_check("ZY_PART_close_all", ZY_PART_close_all());
}
