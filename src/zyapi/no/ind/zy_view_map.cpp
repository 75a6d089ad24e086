// Model-drawing mapping through a drawing member view.
#include "host/drafting/drafting.h"
#include "zy_frame.h"
#include "zy_view.h"

ZY_API(cpe) int ZY_VIEW_map_model_to_drawing(zy_tag_t member_view, const double model_point[3],
                                             double drawing_point[2]) {
    ZY_TRACE("ZY_VIEW_map_model_to_drawing");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!VIEW_is_drafting_member(member_view)) return 1170013;
        ZY_CHECK_ARG(model_point != nullptr, 2);
        ZY_CHECK_ARG(drawing_point != nullptr, 3);
        MAP_model_to_drawing(member_view, model_point, drawing_point);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VIEW_map_drawing_to_model(zy_tag_t member_view, const double drawing_point[2],
                                             double model_point[3]) {
    ZY_TRACE("ZY_VIEW_map_drawing_to_model");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!VIEW_is_drafting_member(member_view)) return 1170013;
        ZY_CHECK_ARG(drawing_point != nullptr, 2);
        ZY_CHECK_ARG(model_point != nullptr, 3);
        MAP_drawing_to_model(member_view, drawing_point, model_point);
        return 0;
    }
    ZY_CATCH;
}
