// Views: the numbered routines that take a view by name (an empty name:
// the work view) and answer small statuses: objects made dependent on a
// view or model objects again, an object's view-dependent edit records, the
// view's kind, its drawing reference point and scale, its own layer mask,
// the work view, saving a view under its own or a new name, deleting,
// renaming and stepping through the views of the displayed part.
//
// zq6401 to zq6409 test the initialisation and report a host failure by its
// code; zq6440 to zq6456 do neither (the edge of the numbered routines
// catches at the outermost call).
#include <cmath>
#include <cstring>
#include <string>

#include "host/display/display.h"
#include "host/display/vde.h"
#include "host/display/view_ops.h"
#include "host/display/view_store.h"
#include "host/display/view_visible.h"
#include "host/drafting/drafting.h"
#include "host/drafting/member_view.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_view.h"
#include "zy_obj.h"
#include "zy_draw_dmv.h"
#include "zy_view.h"
#include "zy_view_internal.h"

using zy::viewname::Resolved;

namespace {

constexpr int kOldByNameWithSuffix = ZY_LEGACY_VIEW_MODEL | ZY_LEGACY_VIEW_SUFFIX;
constexpr int kOldFindModelView = 1;
constexpr int kOldDimensionType = 26;
constexpr int kOldOrdinateMarginSubtype = 13;  // ordinate margins and baselines
constexpr int kOldOrdinateBaseSubtype = 14;    // never move between views
constexpr int kOldRegenAfterChange = 2;
constexpr int kOldUserLayers = 256;
constexpr int kOldSuppressClosing = 2;

// The legacy kind of a view: 3 a model view, 2 any other.
constexpr int kOldKindModel = 3;
constexpr int kOldKindOther = 2;

void old_regen(tag_t object) {
    const int flag = kOldRegenAfterChange;
    zy__regen_object(&flag, &object);
    UPDATE_log_entity_to_update(object);
}

bool old_is_ordinate_piece(tag_t object) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o || o->EntityType() != kOldDimensionType) return false;
    const int subtype = o->EntitySubtype();
    return subtype == kOldOrdinateMarginSubtype || subtype == kOldOrdinateBaseSubtype;
}

bool old_in_context() { return CONTEXT_ask_work_part() != CONTEXT_ask_root_part(); }

// A name into a caller's buffer of ZY_VIEW_OLD_NAME_SIZE (cut to its room).
void old_copy_name(const std::string& name, char* out) {
    const size_t n = std::min(name.size(), static_cast<size_t>(ZY_VIEW_OLD_NAME_SIZE - 1));
    std::memcpy(out, name.data(), n);
    out[n] = '\0';
}

std::string old_name_of(tag_t object) {
    TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    return o ? o->Name() : std::string();
}

// The layer mask a view shows by: its own, else the part's visible layers.
bool old_mask(tag_t view, uint32_t words[VIEW_layer_words]) { return VIEW_ask_layer_mask(view, words); }

}  // namespace

// --- View-dependent objects -------------------------------------------------------

ZY_API(cpe) ZY_FIXED_CODE int zq6401(const char* view_name, zy_tag_t object) {
    ZY_LEGACY_RESULT(zq6401, traced, init_test, handler, not_retiring) {
        Resolved r;
        if (int st = zy::view::legacy_resolve(view_name, kOldByNameWithSuffix, false, &r)) return st;
        if (!object || !TAG_ask_pointer_of_tag(object)) return 3;
        if (old_is_ordinate_piece(object)) return 4;
        // The view the object depends on, whichever view was named.
        const tag_t owner = VDE_ask_owning_view(object);
        if (!owner) return 3;
        VDE_convert_to_model(owner, object);
        old_regen(object);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_FIXED_CODE int zq6402(const char* view_name, zy_tag_t object) {
    ZY_LEGACY_RESULT(zq6402, traced, init_test, handler, not_retiring) {
        if (old_in_context()) return 5;
        Resolved r;
        if (int st = zy::view::legacy_resolve(view_name, kOldByNameWithSuffix, false, &r)) return st;
        if (!object || !TAG_ask_pointer_of_tag(object)) return 4;
        if (old_is_ordinate_piece(object)) return 6;
        if (VDE_ask_owning_view(object)) return 3;
        if (!RM_can_entity_be_view_dependent(object) || !VDE_convert_to_view_filter(r.object, object)) return 4;
        VDE_convert_to_view(r.object, object);
        old_regen(object);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_FIXED_CODE int zq6404(const char* view_name) {
    ZY_LEGACY_RESULT(zq6404, traced, init_test, handler, not_retiring) {
        Resolved r;
        if (int st = zy::view::legacy_resolve(view_name, kOldByNameWithSuffix, false, &r)) return st;
        const tag_t view = r.object;
        const int n = es0153(&view);
        if (n == 0) return 3;
        for (int i = n; i >= 1; --i) {
            tag_t object = 0;
            es0151(&view, &i, &object);
            if (!object || !VDE_convert_to_model_filter(view, object)) continue;
            VDE_convert_to_model(view, object);
            old_regen(object);
        }
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_FIXED_CODE int zq6408(zy_tag_t object, int n, char view_name[ZY_VIEW_OLD_NAME_SIZE],
                                     double parameters[2], int looks[3]) {
    ZY_LEGACY_RESULT(zq6408, traced, init_test, handler, not_retiring) {
        if (!view_name) return zy::arg_code(3);
        if (!parameters) return zy::arg_code(4);
        if (!looks) return zy::arg_code(5);
        int count = 0;
        ZY_VIEW_vde_data_t* records = nullptr;
        if (int rc = ZY_VIEW_ask_vde_data(object, &count, &records)) {
            SM_free(records);
            return rc;
        }
        if (n < 1 || n > count) {
            SM_free(records);
            return 1170040;
        }
        const ZY_VIEW_vde_data_t rec = records[n - 1];
        SM_free(records);
        parameters[0] = rec.start_parameter;
        parameters[1] = rec.end_parameter;
        looks[0] = rec.color;
        looks[1] = rec.font;
        looks[2] = rec.width;
        char name[ZY_OBJ_NAME_BUFSIZE] = {};
        const int rc = ZY_OBJ_ask_name(rec.view, name);
        old_copy_name(name, view_name);
        return rc;
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_FIXED_CODE int zq6409(zy_tag_t object, int* dependent, char view_name[ZY_VIEW_OLD_NAME_SIZE]) {
    ZY_LEGACY_RESULT(zq6409, traced, init_test, handler, not_retiring) {
        if (!view_name) return zy::arg_code(3);
        view_name[0] = '\0';
        if (!dependent) return zy::arg_code(2);
        if (!object || !RM_can_entity_be_view_dependent(object)) return 1;
        const tag_t owner = VDE_ask_owning_view(object);
        *dependent = owner ? 1 : 0;
        if (owner) old_copy_name(old_name_of(owner), view_name);
        return 0;
    } ZY_LEGACY_END;
}

// --- Kind, drawing placement and layers ----------------------------------------------

ZY_API(cpe) ZY_FIXED_CODE ZY_NO_INIT_CHECK int zq6440(const char* view_name, int* kind) {
    ZY_LEGACY_RESULT(zq6440, traced, no_init_test, no_handler, not_retiring) {
        Resolved r;
        if (int st = zy::view::legacy_resolve(view_name, ZY_LEGACY_VIEW_MODEL, false, &r)) return st;
        if (!kind) return zy::arg_code(2);
        *kind = VIEW_ask_type(r.object) == VIEW_type_model ? kOldKindModel : kOldKindOther;
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_FIXED_CODE ZY_NO_INIT_CHECK int zq6442(const char* view_name, double reference[3], double* scale) {
    ZY_LEGACY_RESULT(zq6442, traced, no_init_test, no_handler, not_retiring) {
        Resolved r;
        if (int st = zy::view::legacy_resolve(view_name, ZY_LEGACY_VIEW_MODEL, false, &r)) return st;
        if (!reference) return zy::arg_code(2);
        if (!scale) return zy::arg_code(3);
        if (VIEW_ask_type(r.object) == VIEW_type_sheet) return 3;
        if (VIEW_is_drafting_member(r.object)) {
            // Where the view's centre lies on its sheet, and its scale there.
            const TRX::DISPLAY::View* v = VIEW__view_of_tag(r.object);
            reference[0] = v->ref_point[0];
            reference[1] = v->ref_point[1];
            reference[2] = 0;
            *scale = VIEW_ask_drawing_scale(r.object);
            return 0;
        }
        VIEW_ask_reference_point(r.object, reference);
        *scale = VIEW_ask_placement_scale(r.object);
        return 0;
    } ZY_LEGACY_END;
}

namespace zy {
namespace view {

int set_placement(const Resolved& r, const double reference[3], double scale) {
    if (VIEW_ask_type(r.object) == VIEW_type_sheet) return 3;
    if (DMV_is_view_expanded()) return 4;
    const bool new_scale = !(std::fabs(scale) <= 1e-10);
    if (new_scale && !(scale > 0)) return 31;
    if (!std::isfinite(scale) || !std::isfinite(reference[0]) || !std::isfinite(reference[1]) ||
        !std::isfinite(reference[2]))
        return 31;
    if (VIEW_ask_type(r.object) == VIEW_type_model) VIEW_set_reference_point(r.object, reference);
    if (!new_scale) return 0;
    // A member view's scale on its sheet goes the drafting service's way
    // (its annotation and section lines follow).
    if (VIEW_is_drafting_member(r.object)) return ZY_DRAW_set_view_scale(r.object, scale) == 0 ? 0 : 31;
    VIEW_set_placement_scale(r.object, scale);
    return 0;
}

}  // namespace view
}  // namespace zy

ZY_API(cpe) ZY_FIXED_CODE ZY_NO_INIT_CHECK int zq6443(const char* view_name, const double reference[3],
                                                      double scale) {
    ZY_LEGACY_RESULT(zq6443, traced, no_init_test, no_handler, not_retiring) {
        Resolved r;
        if (int st = zy::view::legacy_resolve(view_name, ZY_LEGACY_VIEW_MODEL, false, &r)) return st;
        if (!reference) return zy::arg_code(2);
        return zy::view::set_placement(r, reference, scale);
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_FIXED_CODE ZY_NO_INIT_CHECK int zq6446(const char* view_name, int* status, int mask[256]) {
    ZY_LEGACY_RESULT(zq6446, traced, no_init_test, no_handler, not_retiring) {
        Resolved r;
        if (int st = zy::view::legacy_resolve(view_name, ZY_LEGACY_VIEW_MODEL, false, &r)) return st;
        if (!status) return zy::arg_code(2);
        uint32_t words[VIEW_layer_words] = {};
        const bool own = old_mask(r.object, words);
        if (own && !mask) return zy::arg_code(3);
        *status = own ? 2 : 1;
        if (own)
            for (int layer = 1; layer <= kOldUserLayers; ++layer) mask[layer - 1] = (words[layer / 32] >> (layer % 32)) & 1u;
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_FIXED_CODE ZY_NO_INIT_CHECK int zq6447(const char* view_name, int mode, const int mask[256]) {
    ZY_LEGACY_RESULT(zq6447, traced, no_init_test, no_handler, not_retiring) {
        Resolved r;
        if (int st = zy::view::legacy_resolve(view_name, ZY_LEGACY_VIEW_MODEL, false, &r)) return st;
        if (mode != 1 && mode != 2) return 31;
        if (mode == 1) {
            if (old_mask(r.object, nullptr)) VIEW_set_layer_mask(r.object, nullptr);
            return 0;
        }
        if (!mask) return zy::arg_code(3);
        uint32_t words[VIEW_layer_words] = {};
        for (int layer = 1; layer <= kOldUserLayers; ++layer)
            if (mask[layer - 1] == 1) words[layer / 32] |= 1u << (layer % 32);
        VIEW_set_layer_mask(r.object, words);
        return 0;
    } ZY_LEGACY_END;
}

// --- The work view, saving, deleting, renaming and stepping ----------------------------

ZY_API(cpe) ZY_FIXED_CODE ZY_NO_INIT_CHECK void zq6448(char view_name[ZY_VIEW_OLD_NAME_SIZE]) {
    ZY_LEGACY_VOID(zq6448, traced, no_init_test, no_handler, not_retiring) {
        if (!view_name) return;
        view_name[0] = '\0';
        old_copy_name(old_name_of(DSS_VIEW_ask_work_view()), view_name);
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_FIXED_CODE ZY_NO_INIT_CHECK int zq6449(const char* view_name) {
    ZY_LEGACY_RESULT(zq6449, traced, no_init_test, no_handler, not_retiring) {
        Resolved r;
        const int st = zy::view::legacy_resolve(view_name, kOldFindModelView, true, &r);
        if (st != 0 || r.work) return st;
        if (!r.view_sequence) return 9;
        DSS_VIEW_set_work_view(r.object);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_FIXED_CODE ZY_NO_INIT_CHECK int zq6450(const char* view_name, const char* new_name, int option1,
                                                      int option2) {
    ZY_LEGACY_RESULT(zq6450, traced, no_init_test, no_handler, not_retiring) {
        (void)option1;
        (void)option2;
        if (DMV_is_view_expanded()) return 10;
        Resolved r;
        if (int st = zy::view::legacy_resolve(view_name, ZY_LEGACY_VIEW_MODEL, false, &r)) return st;
        if (!r.view_sequence) return 9;
        const std::string target = new_name && *new_name ? std::string(new_name) : old_name_of(r.object);
        Resolved t;
        const int st = zy::view::legacy_resolve(target.c_str(), ZY_LEGACY_VIEW_MODEL, false, &t);
        if (st != 0 && st != 1) return st;
        const bool flag = DSS_ask_suppress_display() == kOldSuppressClosing;
        if (st == 0 && t.object == r.object) {
            DSS_VIEW_save(r.object, flag);
            return 0;
        }
        tag_t drawing = 0;
        dsp800(&drawing);
        if (drawing) return 11;
        if (st == 0) return 4;
        if (VIEW__view_of_tag(r.object)->drawing) return 23;
        DSS_VIEW_save_as(r.object, target.c_str());
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_FIXED_CODE ZY_NO_INIT_CHECK int zq6454(const char* view_name) {
    ZY_LEGACY_RESULT(zq6454, traced, no_init_test, no_handler, not_retiring) {
        if (!view_name || !*view_name) return 4;
        Resolved r;
        if (int st = zy::view::legacy_resolve(view_name, kOldFindModelView, true, &r)) return st;
        int reason = 0;
        ZY_VIEW_delete(r.object, &reason);
        return reason != 0 ? reason + 2 : 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_FIXED_CODE ZY_NO_INIT_CHECK int zq6455(const char* view_name, const char* new_name) {
    ZY_LEGACY_RESULT(zq6455, traced, no_init_test, no_handler, not_retiring) {
        Resolved r;
        if (int st = zy::view::legacy_resolve(view_name, ZY_LEGACY_VIEW_MODEL, false, &r)) return st;
        if (!new_name) return 2;
        // This display draws no viewport titles: nothing else follows.
        return VIEW_rename_view(r.object, new_name);
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_FIXED_CODE ZY_NO_INIT_CHECK int zq6456(char view_name[ZY_VIEW_OLD_NAME_SIZE], int* active) {
    ZY_LEGACY_RESULT(zq6456, traced, no_init_test, no_handler, not_retiring) {
        if (!active) return zy::arg_code(2);
        *active = 0;
        if (!view_name) return zy::arg_code(1);
        zy_counted_name_t name{};
        const size_t n = strnlen(view_name, ZY_VIEW_OLD_NAME_SIZE - 1);
        std::memcpy(name.text, view_name, n);
        name.length = static_cast<int32_t>(n);
        const int kind = ZY_LEGACY_VIEW_MODEL;
        int status = 0;
        zy0640__next_view_name(&kind, &name, &status);
        if (status != 0) return status;
        if (name.length == 0) {
            view_name[0] = '\0';
            return 0;
        }
        const std::string next(name.text, static_cast<size_t>(std::min<int32_t>(name.length, ZY_COUNTED_NAME_MAX)));
        Resolved r;
        if (int st = zy::view::legacy_resolve(next.c_str(), ZY_LEGACY_VIEW_MODEL, false, &r)) return st;
        *active = r.view_sequence != 0 ? 1 : 0;
        old_copy_name(next, view_name);
        return 0;
    } ZY_LEGACY_END;
}
