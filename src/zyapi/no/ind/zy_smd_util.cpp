// Bend-line data of flat-pattern bend lines and the formable features of
// an object.
#include "host/feat/feat.h"
#include "host/smd/smd.h"
#include "host/smd/smd_flat.h"
#include "host/topo/topo.h"
#include "zy_frame.h"
#include "zy_modl_list.h"
#include "zy_smd.h"
#include "zy_smd_internal.h"

ZY_API(cpe) int ZY_SMD_ask_bend_line_data(zy_tag_t line, char** formula, double* angle, double* radius, double* thickness,
                                          double* allowance, int* direction) {
    ZY_TRACE("ZY_SMD_ask_bend_line_data");
    if (const int rc = smd::entry_check()) return rc;
    ZY_CHECK_ARG(ES_has_bend_line_data(line), 1);
    ZY_CHECK_ARG(formula, 2);
    ZY_CHECK_ARG(angle, 3);
    ZY_CHECK_ARG(radius, 4);
    ZY_CHECK_ARG(thickness, 5);
    ZY_CHECK_ARG(allowance, 6);
    ZY_CHECK_ARG(direction, 7);
    ZY_TRY {
        const SMD_bend_line_data_s d = ES_read_bend_line_data(line);
        *formula = SM_string_copy(d.formula.c_str());
        *angle = d.angle;
        *radius = d.radius;
        *thickness = d.thickness;
        *allowance = d.allowance;
        *direction = d.direction;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_ask_formable_feats(zy_tag_t object, zy_list_p_t* features) {
    ZY_TRACE("ZY_SMD_ask_formable_feats");
    if (const int rc = smd::entry_check()) return rc;
    ZY_CHECK_ARG(object && TAG_ask_pointer_of_tag(object), 1);
    ZY_CHECK_ARG(features, 2);
    ZY_TRY {
        const tag_t body = TOPO_ask_body_of(object) ? TOPO_ask_body_of(object) : object;
        const std::vector<FEAT_record*> found = SMDUTL_ask_formable_features(body);
        ZY_MODL_create_list(features);
        for (FEAT_record* f : found) ZY_MODL_put_list_item(*features, CM_ask_eid_of_object(f));
        return 0;
    }
    ZY_CATCH;
}
