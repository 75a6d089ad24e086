// The earlier levels' internal tool queries: a tool's name and the values
// of its record (et0932), angles turned into degrees.  Traced as the
// operation queries (zy_oper.cpp), the entry line before the
// initialisation test.
#include <cstring>

#include "host/cam/tool.h"
#include "host/error/error.h"
#include "zy_frame.h"
#include "zy_oper_tool.h"

namespace {

#define TOOL_TRACE(...) ::zy::cam_trace::line(__FILE__, __LINE__, __VA_ARGS__)

// The factor the angle queries use (not the correctly rounded 180/pi).
constexpr double kDegrees = 57.29577951308235;

// The frame of a tool query around `work`, which fills a local value.
template <class Work>
int tool_query(const char* name, tag_t tool, bool has_out, Work work) {
    TOOL_TRACE("-> Enter %s() with TOOL tag %u\n", name, tool);
    int result = 0;
    if (!ZY_is_initialized()) {
        TOOL_TRACE("    error code = %d (ZY not initialized)\n", ZY_ERR_NOT_INITIALIZED);
        result = ZY_ERR_NOT_INITIALIZED;
    } else if (!zy::cam_trace::accepted(tool, CAM_tool_type)) {
        TOOL_TRACE("    error code = %d (Bad input param#1)\n", 1105004);
        result = zy::arg_code(1);
    } else if (!has_out) {
        result = zy::arg_code(2);
    } else {
        ZY_TRY { work(); }
        catch (const std::exception& e) {
            result = ZY_SECTION_FAIL(zy::handle_exception(e, "zy_tool", __LINE__, 3));
        }
    }
    if (result != 0) TOOL_TRACE("    error code = %d\n", result);
    TOOL_TRACE("-> Exit from %s()\n", name);
    return result;
}

// Value `index` of the record of a tool of kind 1.
double tool_value(tag_t tool, int index) {
    const int which = 1, count = 1;
    int integers[CAM_tool_integers], more[CAM_tool_integers], error = 0;
    double reals[CAM_tool_reals];
    et0932(&tool, &which, &count, integers, reals, more, &error);
    if (error == 1) ERROR_raise("zy_tool", __LINE__, ZY_TOOL_invalid_record, "Invalid tool record");
    if (integers[1] != 1)
        ERROR_raise("zy_tool", __LINE__, ZY_TOOL_other_kind, "This funtion is not implemented for this tool type");
    return reals[index];
}

int value_query(const char* name, tag_t tool, double* value, int index, double factor = 1.0) {
    return tool_query(name, tool, value != nullptr, [&] { *value = tool_value(tool, index) * factor; });
}

}  // namespace

int ZY_TOOL_ask_name(tag_t tool, char name[ZY_TOOL_name_size]) {
    return tool_query("ZY_TOOL_ask_name", tool, name != nullptr, [&] {
        char n[ZY_TOOL_name_size];
        if (CAM_ask_object_name(tool, n) != 0) ERROR_internal("zy_tool", __LINE__, "Tool %u has no name", tool);
        std::memcpy(name, n, std::strlen(n) + 1);
    });
}

int ZY_TOOL_ask_diameter(tag_t tool, double* value) { return value_query("ZY_TOOL_ask_diameter", tool, value, 0); }
int ZY_TOOL_ask_corner_radius(tag_t tool, double* value) {
    return value_query("ZY_TOOL_ask_corner_radius", tool, value, 1);
}
int ZY_TOOL_ask_tip_angle(tag_t tool, double* value) {
    return value_query("ZY_TOOL_ask_tip_angle", tool, value, 4, kDegrees);
}
int ZY_TOOL_ask_taper_angle(tag_t tool, double* value) {
    return value_query("ZY_TOOL_ask_taper_angle", tool, value, 3, kDegrees);
}
int ZY_TOOL_ask_flute_length(tag_t tool, double* value) {
    return value_query("ZY_TOOL_ask_flute_length", tool, value, 7);
}
int ZY_TOOL_ask_height(tag_t tool, double* value) { return value_query("ZY_TOOL_ask_height", tool, value, 2); }
