// Defaults of the drafting object and line object records.
#include "zy_drf.h"
#include "zy_frame.h"

ZY_API(cpe) int ZY_DRF_init_object_structure(ZY_DRF_object_s* object) {
    ZY_TRACE("ZY_DRF_init_object_structure");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != nullptr, 1);
    object->object_tag = NULL_TAG;
    object->object_view_tag = NULL_TAG;
    object->assoc_type = ZY_DRF_ASSOC_END_POINT;
    object->assoc_modifier = ZY_DRF_FIRST_END_POINT;
    object->object2_tag = NULL_TAG;
    object->drawing_position[0] = 0.0;
    object->drawing_position[1] = 0.0;
    return 0;
}

ZY_API(cpe) int ZY_DRF_init_line_object(ZY_DRF_line_object_s* line_object) {
    ZY_TRACE("ZY_DRF_init_line_object");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(line_object != nullptr, 1);
    line_object->line_assoc_type = 0;
    ZY_DRF_init_object_structure(&line_object->object1);
    ZY_DRF_init_object_structure(&line_object->object2);
    return 0;
}
