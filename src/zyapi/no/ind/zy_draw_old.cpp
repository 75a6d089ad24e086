// The numbered drawing routines: drawings and member views named by C
// strings, the drawing exports called for them, and their codes turned into
// the small statuses of the older interface.
#include <cstring>
#include <initializer_list>
#include <utility>

#include "host/display/display.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/log.h"
#include "host/part/part.h"
#include "zy_draw.h"
#include "zy_draw_boundary.h"
#include "zy_draw_dmv.h"
#include "zy_draw_old.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_text.h"
#include "zy_legacy_view.h"
#include "zy_legacy_view_internal.h"
#include "zy_part.h"
#include "zy_view.h"

using OldName = zy::Counted<ZY_COUNTED_NAME_MAX>;

namespace {

constexpr int kOldDrawingMode = ZY_LEGACY_VIEW_DRAWING;
constexpr int kOldMemberViews = 2;
constexpr int kOldModelViews = 1;
constexpr int kOldNoDrawing = 21;
constexpr int kOldBadDrawingName = 22;
constexpr int kOldNotCurrent = 29;
constexpr int kOldExpanded = 36;

// A module code through a routine's table; codes the table lacks pass.
int old_translate(int code, std::initializer_list<std::pair<int, int>> table) {
    for (const auto& row : table)
        if (row.first == code) return row.second;
    return code;
}

// A drawing by name: the lookup's status (an over-long name is an invalid
// one), its tag and whether it is the current drawing.
int old_drawing(const char* name, tag_t* drawing, int* current = nullptr) {
    OldName n;
    *drawing = 0;
    if (!n.assign(name ? name : "")) return kOldBadDrawingName;
    zy::viewname::Resolved r;
    const int st = zy::viewname::resolve_name(n.cmsg(), kOldDrawingMode, &r);
    *drawing = r.object;
    if (current) *current = r.work;
    return st;
}

// A view by name among member views (or model views): the lookup's status
// (0 found, 1 none of that name, 2 empty or invalid), its tag and whether
// it is the work view.
int old_view(const char* name, int mode, tag_t* view, int* work = nullptr) {
    OldName n;
    *view = 0;
    if (!n.assign(name ? name : "")) return 2;
    zy::viewname::Resolved r;
    const int st = zy::viewname::find_view(n.cmsg(), mode, &r);
    *view = r.object;
    if (work) *work = r.work;
    return st;
}

// Legacy units (1 English, 2 metric) and a size code into a drawing
// record; false for other units.
bool old_info(int units, int size_code, const double custom[2], ZY_DRAW_info_t* info) {
    if (size_code == 0) {
        info->size_state = ZY_DRAW_CUSTOM_SIZE;
        info->size.custom_size[0] = custom ? custom[0] : 0;
        info->size.custom_size[1] = custom ? custom[1] : 0;
    }
    if (units == 1) {
        info->units = ZY_PART_ENGLISH;
        if (size_code != 0) info->size_state = ZY_DRAW_ENGLISH_SIZE, info->size.size_code = size_code;
    } else if (units == 2) {
        info->units = ZY_PART_METRIC;
        if (size_code != 0) info->size_state = ZY_DRAW_METRIC_SIZE, info->size.size_code = size_code;
    } else {
        info->units = units;
        return false;
    }
    return true;
}

}  // namespace

ZY_API(cpe) int zq6476(int state) {
    ZY_LEGACY_RESULT(zq6476, traced, no_init_test, no_handler, not_retiring) {
        return old_translate(ZY_DRAW_set_display_state(state),
                             {{0, 1}, {1405046, 3}, {1405058, 4}, {1405085, 5}, {1405090, 2}});
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6477(void) {
    ZY_LEGACY_RESULT(zq6477, traced, no_init_test, no_handler, not_retiring) {
        int state = 0;
        const int rc = ZY_DRAW_ask_display_state(&state);
        return rc == 0 ? state : rc;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6478(const char* name, int units, int size_code, const double custom_size[2]) {
    ZY_LEGACY_RESULT(zq6478, traced, no_init_test, no_handler, not_retiring) {
        ZY_DRAW_info_t info{};
        old_info(units, size_code, custom_size, &info);
        // A new drawing's defaults: full scale, third angle.
        info.drawing_scale = 1.0;
        info.projection_angle = 3 - DRAW_projection_third;
        OldName n;
        if (!n.assign(name ? name : "")) return kOldBadDrawingName;
        zy_tag_t made = NULL_TAG;
        return old_translate(ZY_DRAW_create_drawing(n.text, &info, &made),
                             {{1405058, 36}, {1405084, 22}, {1405085, 35}, {1405091, 24}, {1405092, 4},
                              {1405095, 31}, {1405096, 32}, {1405097, 33}});
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6479(const char* name, int* units, int* size_code, double size[2]) {
    ZY_LEGACY_RESULT(zq6479, traced, init_test, no_handler, not_retiring) {
        if (!units) return zy::arg_code(2);
        if (!size_code) return zy::arg_code(3);
        if (!size) return zy::arg_code(4);
        tag_t drawing = 0;
        if (int st = old_drawing(name, &drawing)) return st;
        if (!drawing) return kOldNoDrawing;
        ZY_DRAW_info_t info{};
        if (int rc = ZY_DRAW_ask_drawing_info(drawing, &info)) return old_translate(rc, {{1405048, 29}});
        const bool custom = info.size_state == ZY_DRAW_CUSTOM_SIZE;
        if (info.units != ZY_PART_METRIC && info.units != ZY_PART_ENGLISH) {
            if (custom) *size_code = 0;
            return 0;
        }
        const int legacy = info.units == ZY_PART_METRIC ? 2 : 1;
        *units = legacy;
        if (custom) {
            *size_code = 0;
            size[0] = info.size.custom_size[0];
            size[1] = info.size.custom_size[1];
        } else {
            *size_code = info.size.size_code;
            DRAW_get_std_dims(legacy, info.size.size_code, size);
        }
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6480(const char* name, int units, int size_code, const double custom_size[2]) {
    ZY_LEGACY_RESULT(zq6480, traced, no_init_test, no_handler, not_retiring) {
        tag_t drawing = 0;
        if (int st = old_drawing(name, &drawing)) return st;
        if (!drawing) return kOldNoDrawing;
        ZY_DRAW_info_t info{};
        if (int rc = ZY_DRAW_ask_drawing_info(drawing, &info)) return rc;
        if (!old_info(units, size_code, custom_size, &info)) return 31;
        return old_translate(ZY_DRAW_set_drawing_info(drawing, &info),
                             {{1405038, 29}, {1405048, 29}, {1405058, 36}, {1405095, 31}, {1405096, 32},
                              {1405097, 33}});
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6481(const char* drawing_name, const char* view_name, const double ref_point[2], int view_status) {
    ZY_LEGACY_RESULT(zq6481, traced, init_test, no_handler, not_retiring) {
        if (DMV_is_view_expanded()) return kOldExpanded;
        if (!ref_point) return zy::arg_code(3);
        tag_t drawing = 0, view = 0;
        int current = 0;
        if (int st = old_drawing(drawing_name, &drawing, &current)) return st;
        if (!drawing) return kOldNoDrawing;
        if (!current) return kOldNotCurrent;
        if (int st = old_view(view_name, kOldModelViews, &view)) return st;
        if (VIEW__view_of_tag(view)->perspective) return 101;
        if (!DWG_is_point_on_dwg(drawing, ref_point)) return 25;
        ZY_DRAW_view_info_t info;
        ZY_DRAW_initialize_view_info(&info);
        if (view_status == 2) info.view_status = 2;
        // A model view's drawing scale is its drawing's.
        double size[2], scale[2];
        int units = 0, projection = 0;
        DWG_ask_parms(drawing, size, scale, &units, &projection, nullptr);
        info.view_scale = scale[0] / scale[1];
        info.import_option_1 = true;
        info.import_option_3 = true;
        double ref[2] = {ref_point[0], ref_point[1]};
        zy_tag_t made = NULL_TAG;
        return ZY_DRAW_import_view(drawing, view, ref, &info, &made);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6482(int, const char* view_name) {
    ZY_LEGACY_RESULT(zq6482, traced, no_init_test, no_handler, not_retiring) {
        if (DMV_is_view_expanded()) return kOldExpanded;
        tag_t view = 0;
        int work = 0;
        if (int st = old_view(view_name, kOldMemberViews, &view, &work)) return st;
        if (work) return 4;
        int status = 0;
        ZY_VIEW_delete(view, &status);
        return old_translate(status, {{1405062, 20}, {1405086, 40}});
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6483(int, const char* view_name, double ref_point[2]) {
    ZY_LEGACY_RESULT(zq6483, traced, no_init_test, no_handler, not_retiring) {
        tag_t view = 0;
        if (int st = old_view(view_name, kOldMemberViews, &view)) return st;
        return old_translate(ZY_DRAW_ask_drawing_ref_pt(view, ref_point), {{1405057, 20}});
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6484(const char* drawing_name, const char* view_name, const double ref_point[2]) {
    ZY_LEGACY_RESULT(zq6484, traced, no_init_test, no_handler, not_retiring) {
        if (DMV_is_view_expanded()) return kOldExpanded;
        tag_t drawing = 0, view = 0;
        if (int st = old_drawing(drawing_name, &drawing)) return st;
        if (int st = old_view(view_name, kOldMemberViews, &view)) return st;
        double ref[2] = {ref_point ? ref_point[0] : 0, ref_point ? ref_point[1] : 0};
        return old_translate(ZY_DRAW_set_drawing_ref_pt(drawing, view, ref_point ? ref : nullptr),
                             {{1405045, 29}, {1405038, 29}, {1405022, 21}, {1405047, 20}, {1405057, 20},
                              {1405072, 20}, {1405087, 99}, {1405088, 25}});
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6485(const char* view_name, double borders[4]) {
    ZY_LEGACY_RESULT(zq6485, traced, no_init_test, no_handler, not_retiring) {
        tag_t view = 0;
        if (int st = old_view(view_name, kOldMemberViews, &view)) return st;
        return old_translate(ZY_DRAW_ask_view_borders(view, borders), {{1405057, 20}});
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6486(const char* view_name, const double rectangle[4]) {
    ZY_LEGACY_RESULT(zq6486, traced, init_test, no_handler, not_retiring) {
        tag_t view = 0;
        const int st = old_view(view_name, kOldMemberViews, &view);
        if (st != 0 || !view) return st > 2 ? 2 : st != 0 ? st : 1;
        double rect[4];
        if (rectangle) std::memcpy(rect, rectangle, sizeof rect);
        const int rc = ZY_DRAW_define_view_manual_rect(view, rectangle ? rect : nullptr);
        const int out = old_translate(rc, {{1405059, 20}, {1405060, 23}, {1405048, 29}, {1405058, 36}});
        return out == rc && rc > 2 ? 2 : out;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6488(int, const char* view_name, int* status) {
    ZY_LEGACY_RESULT(zq6488, traced, no_init_test, no_handler, not_retiring) {
        if (!status) return zy::arg_code(3);
        *status = 2;
        tag_t view = 0;
        old_view(view_name, kOldMemberViews, &view);
        if (view && !VIEW_is_drafting_member(view)) return 20;
        return old_translate(ZY_DRAW_ask_view_status(view, status), {{1405057, 20}});
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6489(int, const char* view_name, int status) {
    ZY_LEGACY_RESULT(zq6489, traced, no_init_test, no_handler, not_retiring) {
        tag_t view = 0;
        const int st = old_view(view_name, kOldMemberViews, &view);
        if (st != 0) return st == 1 ? 2 : st;
        return old_translate(ZY_DRAW_set_view_status(view, status),
                             {{1405057, 20}, {1405072, 20}, {1405058, 36}, {1405047, 2}, {1405046, 31}});
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6492(char name[ZY_DRAW_OLD_NAME_SIZE]) {
    ZY_LEGACY_RESULT(zq6492, traced, init_test, handler, not_retiring) {
        if (!name) return zy::arg_code(1);
        tag_t drawing = 0;
        old_drawing("", &drawing);
        zy_counted_name_t counted{};
        zy_tag_t d = drawing;
        zy0642(&d, &counted);
        const int n = counted.length < 0 ? 0 : counted.length > ZY_DRAW_OLD_NAME_SIZE - 1 ? ZY_DRAW_OLD_NAME_SIZE - 1
                                                                                           : counted.length;
        std::memcpy(name, counted.text, static_cast<size_t>(n));
        name[n] = '\0';
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6494(const char* drawing_name) {
    ZY_LEGACY_RESULT(zq6494, traced, no_init_test, no_handler, not_retiring) {
        tag_t drawing = 0;
        if (int st = old_drawing(drawing_name, &drawing)) return st;
        return old_translate(ZY_DRAW_open_drawing(drawing),
                             {{1405022, 22}, {1405045, 22}, {1405058, 36}, {1405085, 35}});
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6495(const char* drawing_name) {
    ZY_LEGACY_RESULT(zq6495, traced, no_init_test, no_handler, not_retiring) {
        tag_t drawing = 0;
        if (int st = old_drawing(drawing_name, &drawing)) {
            HOST_log_printf("zq6495: zy0640: error_code: %d\n", st);
            return st;
        }
        if (!drawing) {
            HOST_log_printf("zq6495: zy0640: drawing [%s] does not exist\n", drawing_name ? drawing_name : "");
            return kOldNoDrawing;
        }
        const int rc = ZY_DRAW_delete_drawing(drawing);
        if (rc == 1405093) {
            HOST_log_printf("zq6495: ZY_DRAW_delete_drawing: Drawing is displayed\n");
            return 24;
        }
        if (rc != 0) HOST_log_printf("zq6495: ZY_DRAW_delete_drawing: other error %d\n", rc);
        return rc;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6496(const char* drawing_name, const char* new_name) {
    ZY_LEGACY_RESULT(zq6496, traced, no_init_test, no_handler, not_retiring) {
        tag_t drawing = 0;
        if (int st = old_drawing(drawing_name, &drawing)) return st;
        OldName n;
        if (!n.assign(new_name ? new_name : "")) return kOldBadDrawingName;
        return old_translate(ZY_DRAW_rename_drawing(drawing, n.text),
                             {{1405048, 29}, {1405084, 22}, {1405091, 24}, {1405092, 4}});
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6498(const char* drawing_name, int* num_views) {
    ZY_LEGACY_RESULT(zq6498, traced, no_init_test, no_handler, not_retiring) {
        tag_t drawing = 0;
        if (int st = old_drawing(drawing_name, &drawing)) return st;
        return old_translate(ZY_DRAW_ask_num_views(drawing, num_views), {{1405048, 29}});
    } ZY_LEGACY_END;
}

// --- The annotation module's view update (it opens a drawing by name) -------------------

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_update_views(const char* drawing_name, int option, const char* view_name) {
    ZY_TRACE("ZY_DRF_update_views");
    ZY_TRY {
        if (option > 0 && (!view_name || !*view_name)) return 733039;
        const char* name = drawing_name ? drawing_name : "";
        tag_t drawing = 0;
        int current = 0;
        if (int st = old_drawing(name, &drawing, &current)) return st;
        if (!current) {
            if (!drawing_name) return 733040;
            if (int st = zq6494(name)) return st;
        }
        tag_t view = 0;
        if (option > 0) {
            int vseq = 0, work = 0;
            if (int st = zq0640(view_name, ZY_LEGACY_VIEW_MODEL, &view, &vseq, &work)) return st;
            if (vseq == 0) return 733039;
        }
        if (option > 1) option = 1;
        const int type = option == 1 ? 6 : option == 0 ? 4 : option == -2 ? 6 : 11;
        DMV_update_views(drawing, view ? 1 : 0, view ? &view : nullptr, type, true);
        return 0;
    }
    ZY_CATCH;
}
