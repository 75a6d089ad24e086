// The earlier levels' internal operation queries over the host's
// user-defined operations (host/cam/path.h, tool.h): the operation's tag,
// its tool, its path (the operation itself), a copy under a new name, and
// the queries already reduced to fixed answers.  Traced as the
// manufacturing module traces (zy::cam_trace).
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "host/assy/assy.h"
#include "host/cam/path.h"
#include "host/cam/tool.h"
#include "host/error/error.h"
#include "host/mach/mach.h"
#include "host/rm/rm.h"
#include "zy_frame.h"
#include "zy_oper_tool.h"

namespace zy {
namespace cam_trace {

void line(const char* file, int at, const char* format, ...) {
    if (MACH__checking_level < 1 || RDEBUG_ask_flag("cam_zy", 1) != 1 || RDEBUG_ask_flag("cam_group", 0) != 1) return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::printf("%s(%d): %s", file, at, text);
    std::fflush(stdout);
    ERROR_lprintf("%s(%d): %s", file, at, text);
}

bool accepted(tag_t tag, int type) { return tag != 0 && TAG_ask_tag_loaded(tag) && RM_ask_entity_type(tag) == type; }

}  // namespace cam_trace
}  // namespace zy

namespace {

#define OPER_TRACE(...) ::zy::cam_trace::line(__FILE__, __LINE__, __VA_ARGS__)

// The initialisation test of every query: 1105000, traced, or 0.
int oper_not_initialised(const char* short_name) {
    if (ZY_is_initialized()) return 0;
    OPER_TRACE("    error code = %d (ZY not initialized)\n", ZY_ERR_NOT_INITIALIZED);
    OPER_TRACE("-> Exit from ZY_OPER_%s\n", short_name);
    return ZY_ERR_NOT_INITIALIZED;
}

int oper_bad_first(const char* short_name) {
    OPER_TRACE("    error code = %d (Bad input param#1)\n", 1105004);
    OPER_TRACE("-> Exit from ZY_OPER_%s\n", short_name);
    return zy::arg_code(1);
}

// The end of ask_tool and ask_tool_path: a failure's code, the exit line.
int oper_exit(const char* name, int result) {
    if (result != 0) OPER_TRACE("    error code = %d\n", result);
    OPER_TRACE("-> Exit from %s()\n", name);
    return result;
}

// The fixed answers of the geometry queries.
int oper_no_geometry(const char* short_name, const TRX::OM::Object* oper, int* count, tag_t** geometry) {
    if (int rc = oper_not_initialised(short_name)) return rc;
    OPER_TRACE("-> Enter ZY_OPER_%s() with OPER tag %u\n", short_name, oper ? oper->Tag() : 0u);
    if (count) *count = 0;
    if (geometry) *geometry = nullptr;
    OPER_TRACE("-> Exit from ZY_OPER_%s\n", short_name);
    return 0;
}

int oper_none(const char* short_name, tag_t* out, int position) {
    if (int rc = oper_not_initialised(short_name)) return rc;
    if (!out) return zy::arg_code(position);
    *out = 0;
    return 0;
}

}  // namespace

int ZY_OPER_ask_oper_tag(const TRX::OM::Object* oper, tag_t* tag) {
    if (int rc = oper_not_initialised("ask_oper_tag")) return rc;
    if (!oper) return oper_bad_first("ask_oper_tag");
    if (!tag) return zy::arg_code(2);
    *tag = oper->Tag();
    return 0;
}

int ZY_OPER_ask_tool(tag_t oper, tag_t* tool) {
    if (int rc = oper_not_initialised("ask_tool")) return rc;
    OPER_TRACE("-> Enter ZY_OPER_ask_tool() with OPER tag %u\n", oper);
    if (!zy::cam_trace::accepted(oper, CAM_operation_type)) return oper_bad_first("ask_tool");
    if (!tool) return oper_exit("ZY_OPER_ask_tool", zy::arg_code(2));
    int result = 0;
    ZY_TRY { *tool = CAM_OPER_ask_tool(oper); }
    catch (const std::exception& e) {
        result = ZY_SECTION_FAIL(zy::handle_exception(e, "zy_oper", __LINE__, 3));
    }
    return oper_exit("ZY_OPER_ask_tool", result);
}

int ZY_OPER_ask_part_geom(const TRX::OM::Object* oper, int* count, tag_t** geometry) {
    return oper_no_geometry("ask_part_geom", oper, count, geometry);
}

int ZY_OPER_ask_check_geom(const TRX::OM::Object* oper, int* count, tag_t** geometry) {
    return oper_no_geometry("ask_check_geom", oper, count, geometry);
}

int ZY_OPER_ask_first_oper(tag_t* oper) { return oper_none("ask_first_oper", oper, 1); }
int ZY_OPER_ask_last_oper(tag_t* oper) { return oper_none("ask_last_oper", oper, 1); }
int ZY_OPER_ask_prev_oper(tag_t, tag_t* prev) { return oper_none("ask_prev_oper", prev, 2); }
int ZY_OPER_ask_next_oper(tag_t, tag_t* next) { return oper_none("ask_next_oper", next, 2); }

int ZY_OPER_move_oper() {
    if (int rc = oper_not_initialised("move_oper")) return rc;
    return 0;
}

int ZY_OPER_copy(tag_t oper, const char* new_name, tag_t* new_oper) {
    if (new_oper) *new_oper = 0;
    if (int rc = oper_not_initialised("copy")) return rc;
    if (oper == 0) return zy::arg_code(1);
    if (!new_name || !*new_name) return zy::arg_code(2);
    if (!new_oper) return zy::arg_code(3);
    int result = 0;
    ZY_TRY {
        if (CAM_name_validate(CAM_operation_class, new_name, 1) != 0 || CAM_name_exists(new_name))
            return zy::arg_code(2);
        if (RM_ask_entity_type(oper) != CAM_operation_type) return zy::arg_code(1);
        *new_oper = CAM_OPER_copy(oper, new_name);
    }
    catch (const std::exception& e) {
        result = ZY_SECTION_FAIL(zy::handle_exception(e, "zy_oper", __LINE__, 3));
    }
    return result;
}

int ZY_OPER_ask_tool_path(tag_t oper, tag_t* path) {
    if (path) *path = 0;
    if (int rc = oper_not_initialised("ask_tool_path")) return rc;
    OPER_TRACE("-> Enter ZY_OPER_ask_tool_path() with OPER tag %u\n", oper);
    if (!zy::cam_trace::accepted(oper, CAM_operation_type)) return oper_bad_first("ask_tool_path");
    if (!path) return oper_exit("ZY_OPER_ask_tool_path", zy::arg_code(2));
    *path = oper;
    return oper_exit("ZY_OPER_ask_tool_path", 0);
}
