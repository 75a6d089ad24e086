// Drawing information: reading and changing the size, scale, units and
// projection angle of an existing drawing sheet.
#include <cmath>
#include <string>

#include "host/drafting/drafting.h"
#include "host/rm/rm.h"
#include "zy_draw.h"
#include "zy_draw_internal.h"
#include "zy_frame.h"

namespace {

const char* info_file() { return zy::source_name(__FILE__); }

[[noreturn]] void info_raise(int line, int code, const char* message) {
    ERROR_raise(info_file(), line, code, "%s", message);
}

// The host's number tolerance: a scale denominator within it of 1 is 1.
constexpr double kInfoNumberTolerance = 1e-9;

tag_t info_drawing(zy_tag_t drawing) {
    tag_t d = drawing ? drawing : DWG_ask_current_drawing();
    if (!d) info_raise(__LINE__, 1405048, "There is no current drawing.");
    return d;
}

// Set, with the check of the new parameters that `modified` chooses.
int info_set(zy_tag_t drawing, const ZY_DRAW_info_t& info, bool modified) {
    tag_t d = info_drawing(drawing);
    if (RM_ask_entity_type(d) != zy::draw::kDrawingType)
        info_raise(__LINE__, 1405022, "Drawing tag parameter is not a drawing type.");
    if (!(info.drawing_scale > 0) || !std::isfinite(info.drawing_scale))
        info_raise(__LINE__, 1405046, "Drawing scale must be greater than zero.");
    const int hunits = zy::draw::host_units(info.units);
    if (!hunits) info_raise(__LINE__, 1405095, "Invalid units, use ZY_PART_METRIC or ZY_PART_ENGLISH.");
    const int hproj = zy::draw::host_projection(info.projection_angle);
    if (!hproj) info_raise(__LINE__, 1405046, "Invalid projection angle value.");
    double size[2], scale[2];
    int cur_units = 0, cur_proj = 0;
    std::string name;
    DWG_ask_parms(d, size, scale, &cur_units, &cur_proj, &name);
    if (hproj != cur_proj)
        for (tag_t v : DWG_ask_member_views(d)) {
            int type = VIEW_ask_type(v);
            if (type == VIEW_type_ortho || type == VIEW_type_auxiliary)
                info_raise(__LINE__, 1405046, "Invalid projection angle value.");
        }
    const double new_scale[2] = {info.drawing_scale, std::fabs(scale[1] - 1.0) <= kInfoNumberTolerance ? scale[1] : 1.0};
    double new_size[2];
    if (info.size_state == ZY_DRAW_CUSTOM_SIZE) {
        new_size[0] = info.size.custom_size[0];
        new_size[1] = info.size.custom_size[1];
    } else if (info.size_state == ZY_DRAW_METRIC_SIZE || info.size_state == ZY_DRAW_ENGLISH_SIZE) {
        const bool metric = info.size_state == ZY_DRAW_METRIC_SIZE;
        const int table = metric ? DRAW_units_metric : DRAW_units_english;
        if (DRAW_get_std_dims(table, info.size.size_code, new_size) != 0)
            ERROR_raise(info_file(), __LINE__, 1405096, "Invalid %s size code.", metric ? "metric" : "english");
        // A size of the other system's table is given in the drawing's units.
        if (table != hunits) {
            const double f = table == DRAW_units_metric ? 1.0 / 25.4 : 25.4;
            new_size[0] *= f;
            new_size[1] *= f;
        }
    } else {
        ERROR_raise(info_file(), __LINE__, ERROR_internal_code, "invalid drawing units code\n");
    }
    const bool ok = modified ? DWG_check_modified_parms(d, new_size[0], new_size[1], new_scale[0], new_scale[1], hunits)
                             : DWG_check_new_parms(new_size[0], new_size[1], new_scale[0], new_scale[1]);
    if (!ok) info_raise(__LINE__, 1405097, "Invalid height or width value.");
    int count = 0;
    DWG_set_parms(d, new_size, new_scale, hunits, hproj, name.c_str(), &count);
    return count > 0 ? 1405900 : 0;
}

}  // namespace

ZY_API(cpe) int ZY_DRAW_ask_drawing_info(zy_tag_t drawing, ZY_DRAW_info_t* info) {
    ZY_TRACE("ZY_DRAW_ask_drawing_info");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(info != nullptr, 2);
    ZY_TRY {
        tag_t d = info_drawing(drawing);
        if (RM_ask_entity_type(d) != zy::draw::kDrawingType)
            info_raise(__LINE__, 1405022, "Drawing tag parameter is not a drawing type.");
        double size[2], scale[2];
        int hunits = 0, hproj = 0, code = 0;
        DWG_ask_parms(d, size, scale, &hunits, &hproj, nullptr);
        info->drawing_scale = scale[0] / scale[1];
        int result = DRAW_ask_size_code(d, size, &hunits, &code);
        info->size.custom_size[0] = size[0];
        info->size.custom_size[1] = size[1];
        if (result == 3) info->size_state = ZY_DRAW_CUSTOM_SIZE;
        if (hunits == DRAW_units_english) {
            info->units = 2;
            if (result == 0) {
                info->size_state = ZY_DRAW_ENGLISH_SIZE;
                info->size.size_code = code;
            }
        } else if (hunits == DRAW_units_metric) {
            info->units = 1;
            if (result == 0) {
                info->size_state = ZY_DRAW_METRIC_SIZE;
                info->size.size_code = code;
            }
        }
        info->projection_angle = zy::draw::public_projection(hproj);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_set_drawing_info(zy_tag_t drawing, ZY_DRAW_info_t* info) {
    ZY_TRACE("ZY_DRAW_set_drawing_info");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(info != nullptr, 2);
    ZY_TRY { return info_set(drawing, *info, true); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_DRAW_set_dwg_info_nocheck(zy_tag_t drawing, ZY_DRAW_info_t* info) {
    ::zy::TraceScope zy_claim_("ZY_DRAW_set_dwg_info_nocheck", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(info != nullptr, 2);
    ZY_TRY { return info_set(drawing, *info, false); }
    ZY_CATCH;
}
