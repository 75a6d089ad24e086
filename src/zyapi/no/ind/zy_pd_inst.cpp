// Product-definition instances with their leaders.
#include <algorithm>
#include <cstring>
#include <vector>

#include "host/assy/assy.h"
#include "host/csys/csys.h"
#include "host/part/part.h"
#include "host/smsp/smsp.h"
#include "host/undo/under_mark.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_pd.h"
#include "zy_pd_internal.h"

using namespace zy::pd;

ZY_API(cpe) int ZY_PD_create_instance(zy_tag_t definition, const ZY_PD_instance_s* data, zy_tag_t* instance) {
    ZY_TRACE("ZY_PD_create_instance");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!SMSP_PD_of_tag(definition)) return kNotDefinition;
        ZY_CHECK_ARG(data != nullptr, 2);
        ZY_CHECK_ARG(instance != nullptr, 3);
        if (data->type != 0 && data->type != 1) return kBadInstanceKind;
        ZY_CHECK_ARG(data->num_leaders >= 0 && (data->leaders || data->num_leaders == 0), 2);
        // Under a mark of its own: a leader that fails takes the instance
        // and the leaders made before it back.
        tag_t made = UNDO_run_under_invisible_mark([&] {
            double origin[3] = {0, 0, 0}, rows[9];
            WCS_ask_frame(origin, rows);
            tag_t inst = SMSP_PD_create_instance(definition, data->type, data->origin, rows);
            for (int i = 0; i < data->num_leaders; ++i) {
                const ZY_PD_leader_s& l = data->leaders[i];
                LEADER_spec_s spec;
                std::memcpy(spec.segment_point, l.segment_point.point, sizeof spec.segment_point);
                spec.after_segments = 1;
                spec.setting = l.leader_setting;
                SMSP_INST_ask_matrix(inst, spec.matrix);
                SMSP_INST_add_leader(inst, LEADER_create(inst, spec, l.attach_point.point));
            }
            UPDATE_do_update();
            return inst;
        });
        *instance = made;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PD_ask_product_definition_from_instance(zy_tag_t instance,
                                                                           zy_tag_t* definition) {
    ZY_TRACE("ZY_PD_ask_product_definition_from_instance");
    ZY_TRY {
        if (!SMSP_INST_of_tag(instance)) return kNotInstance;
        ZY_CHECK_ARG(definition != nullptr, 2);
        for (tag_t d : SMSP_PD_ask_product_definitions(CONTEXT_ask_work_part(), 50)) {
            tag_t def = OCC_is_occurrence(d) ? OCC_ask_prototype_of_occ(d) : d;
            if (!SMSP_PD_of_tag(def)) continue;
            std::vector<tag_t> held = SMSP_PD_ask_instances(def);
            if (std::find(held.begin(), held.end(), instance) != held.end()) {
                *definition = def;
                return 0;
            }
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PD_ask_product_definitions_instances(zy_tag_t definition, zy_tag_t** instances,
                                                                        int* count) {
    ZY_TRACE("ZY_PD_ask_product_definitions_instances");
    ZY_CHECK_ARG(instances != nullptr, 2);
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_TRY {
        if (!SMSP_PD_of_tag(definition)) {
            *instances = nullptr;
            *count = 0;
            return kNotDefinition;
        }
        std::vector<tag_t> list = SMSP_PD_ask_instances(definition);
        *instances = tag_array(list);
        *count = static_cast<int>(list.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_PD_init_leader_assoc_point(ZY_PD_leader_assoc_point_s* data) {
    ZY_TRACE("ZY_PD_init_leader_assoc_point");
    if (zy::at_level(zy::Level::Earliest)) return 0;
    if (!data) return kBadRecord;
    data->reserved_1 = data->reserved_2 = 0;
    data->point[0] = data->point[1] = data->point[2] = 0.0;
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_PD_init_leader(ZY_PD_leader_s* data) {
    ZY_TRACE("ZY_PD_init_leader");
    if (zy::at_level(zy::Level::Earliest)) return 0;
    if (!data) return kBadRecord;
    ZY_PD_init_leader_assoc_point(&data->segment_point);
    ZY_PD_init_leader_assoc_point(&data->attach_point);
    data->leader_setting = 0;
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_PD_init_instance(ZY_PD_instance_s* data) {
    ZY_TRACE("ZY_PD_init_instance");
    if (zy::at_level(zy::Level::Earliest)) return 0;
    if (!data) return kBadRecord;
    std::memset(data, 0, sizeof *data);
    data->type = 1;
    return 0;
}
