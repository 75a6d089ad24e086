// Crosshatching: the associative creation, the older creation by mode and
// its numbered routines, the non-associative hatch, a crosshatch's
// parameter record and the current crosshatch state (include/zy_drf_hatch.h).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/annot/annot_dimension.h"
#include "host/annot/crosshatch.h"
#include "host/csys/csys.h"
#include "host/disp/disp.h"
#include "host/display/view_store.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "zy_drf_hatch.h"
#include "zy_drf_internal.h"
#include "zy_drf_prefs.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"

namespace {

constexpr int kErrBounds = 1175024;
constexpr int kErrObjects = 1175025;
constexpr int kErrTooMany = 1175029;
constexpr int kAidNotCrosshatch = 733031;
constexpr int kAidFileBad = 733032;
constexpr int kAidNoMaterial = 733027;
constexpr int kPrefSlotLegacyHatch = 92;  // the integer slot mode 3 sets to 10 around its creation
constexpr size_t kFileNameMax = 248;

// The drafting-aid code of a hatch status (ZY_DRF_create_xhatch).
int aid_code_of_status(int status) {
    if (status == 0) return 0;
    if (status >= 1 && status <= 8) return 733019 + status;
    if (status == 9) return 733033;
    return 733020;
}

// Count checks of the associative creations: 0 or the code.
int count_code(int num_boundaries, const int counts[]) {
    if (num_boundaries < 1) return kErrBounds;
    long total = 0;
    for (int i = 0; i < num_boundaries; ++i) total += counts[i];
    if (total < 1) return kErrObjects;
    if (total > ANN_XHATCH_max_curves) return kErrTooMany;
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_DRF_create_crosshatch(int num_boundaries, int counts[], zy_tag_t objects[], zy_tag_t view,
                                         zy_tag_t* crosshatch) {
    ZY_TRACE("ZY_DRF_create_crosshatch");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(crosshatch != nullptr, 5);
    *crosshatch = NULL_TAG;
    ZY_CHECK_ARG(num_boundaries < 1 || counts != nullptr, 2);
    ZY_CHECK_ARG(num_boundaries < 1 || objects != nullptr, 3);
    ZY_TRY {
        return zy::drf::under_mark(
            "Create Crosshatch", "zy_drf_xhatch",
            [&] {
                if (int code = count_code(num_boundaries, counts))
                    ERROR_raise("zy_drf_xhatch", __LINE__, code, "Crosshatch is invalid.");
                std::vector<ANN_XHATCH_bound> bounds;
                long at = 0;
                for (int i = 0; i < num_boundaries; ++i) {
                    bounds.push_back({objects + at, counts[i]});
                    at += std::max(counts[i], 0);
                }
                ANN_ann_data_s ann;
                ANN_init_ann_data(&ann);
                const int status = ANN_XHATCH_create(bounds, view, ann.origin, crosshatch);
                if (status != 0)
                    ERROR_raise("zy_drf_xhatch", __LINE__, ANN_XHATCH_code_of_status(status), "Crosshatch is invalid.");
                DSS_REGEN_regen_object(*crosshatch);
            },
            [&] { *crosshatch = NULL_TAG; });
    }
    ZY_CATCH;
}

ZY_API(cpe) void zy5547(int* num_boundaries, int counts[], zy_tag_t objects[], zy_tag_t* crosshatch,
                                      int* status) {
    ZY_LEGACY_VOID(zy5547, traced, no_init_test, handler, not_retiring) {
        const tag_t view = NULL_TAG;
        k25p08(num_boundaries, counts, objects, &view, crosshatch, status);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq5520(int int_prefs[100], double real_prefs[70], char* first_text, char* second_text) {
    ZY_LEGACY_RESULT(zq5520, traced, no_init_test, handler, retiring_first) {
        return ZY_DRF_ask_preferences(int_prefs, real_prefs, first_text, second_text);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq5521(int int_prefs[100], double real_prefs[70], char* first_text, char* second_text) {
    ZY_LEGACY_RESULT(zq5521, traced, no_init_test, handler, retiring_first) {
        return ZY_DRF_set_preferences(int_prefs, real_prefs, first_text, second_text);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void ZY_DRF_create_xhatch(int* mode, int* num_boundaries, int counts[], zy_tag_t objects[],
                                                    zy_tag_t* crosshatch, int* status) {
    ZY_LEGACY_STATUS(ZY_DRF_create_xhatch, traced, init_test, handler, not_retiring, status) {
        int hatch = 1;
        if (!mode || !num_boundaries || !crosshatch) return zy::arg_code(!mode ? 1 : !num_boundaries ? 2 : 5);
        if (*mode == 1) {
            hatch = ANN_XHATCH_status_of_code(ZY_DRF_create_crosshatch(*num_boundaries, counts, objects, NULL_TAG, crosshatch));
        } else if (*mode == 2) {
            zy5547(num_boundaries, counts, objects, crosshatch, &hatch);
        } else if (*mode == 3) {
            // The older routines' settings round the creation: slot 92 at 10.
            int ints[100];
            double reals[70];
            char first[28] = {0}, second[28] = {0};
            if (zq5520(ints, reals, first, second) == 0) {
                const int saved = ints[kPrefSlotLegacyHatch];
                ints[kPrefSlotLegacyHatch] = 10;
                zq5521(ints, reals, first, second);
                zy5547(num_boundaries, counts, objects, crosshatch, &hatch);
                ints[kPrefSlotLegacyHatch] = saved;
                zq5521(ints, reals, first, second);
            } else {
                zy5547(num_boundaries, counts, objects, crosshatch, &hatch);
            }
        }
        return aid_code_of_status(hatch);
    } ZY_LEGACY_END;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_create_non_assoc_hatch(int num_points, double* points, zy_tag_t matrix,
                                                               zy_tag_t view, int color, int width,
                                                               zy_tag_t* crosshatch) {
    ZY_TRACE("ZY_DRF_create_non_assoc_hatch");
    ZY_CHECK_ARG(crosshatch != nullptr, 7);
    *crosshatch = NULL_TAG;
    ZY_CHECK_ARG(num_points >= 2 && num_points <= ANN_max_blocks + 1, 1);
    ZY_CHECK_ARG(points != nullptr, 2);
    ZY_TRY {
        TRX::ANNOT::Annotation data;
        data.type = ANN_drafting_type;
        data.subtype = ANN_subtype_crosshatch;
        double rows[9];
        const tag_t m = matrix != NULL_TAG ? matrix : ES_ask_matrix_tag_of_entity(WCS_ask_tag());
        ES_ask_elements_of_matrix(m, rows);
        const tag_t part = CONTEXT_ask_work_part();
        if (part == NULL_TAG) ERROR_raise("zy_drf_xhatch", __LINE__, 1175001, "no work part");
        if (view != NULL_TAG) {
            if (RM_ask_entity_type(view) != VIEW_entity_type)
                ERROR_raise("zy_drf_xhatch", __LINE__, ANN_ERR_bad_view, "tag %u is not a view", view);
            data.view = ANN_make_ref(view);
        }
        const tag_t made = ANN_create(part, data, rows);
        *crosshatch = made;
        ANN_XHATCH_write_line_to_db(made, 1, width, num_points, points);
        ANN_XHATCH_parameters record;
        record.material = "IRON/GENERAL USE";
        const int ints[9] = {5, width, 1, color, 0, 1, 0, 0, 0};
        const double reals[13] = {0.025, 0.025, 0, 0, 0, 0.025, 0, 0, 0, 0.01, 0, 0, 0};
        std::copy(ints, ints + 9, record.ints);
        std::copy(reals, reals + 13, record.reals);
        ANN_XHATCH_add_parameter_record(made, record);
        int definition[20] = {1};
        ANN_XHATCH_add_crosshatch_definition_data(made, 0, 1, definition);
        BASE_OBJECT_set_color(made, color >= 1 && color <= 216 ? color : 1);
        BASE_OBJECT_set_font(made, 1);
        BASE_OBJECT_set_line_width(made, width);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) void ZY_DRF_get_xhatch_parms(zy_tag_t* crosshatch, char* material, int int_parms[],
                                                       double real_parms[], int* status) {
    ZY_LEGACY_STATUS(ZY_DRF_get_xhatch_parms, traced, init_test, handler, not_retiring, status) {
        if (!crosshatch || !material || !int_parms || !real_parms) return zy::arg_code(!crosshatch ? 1 : !material ? 2 : !int_parms ? 3 : 4);
        if (!DRF_AID_is_crosshatch(*crosshatch) && !DRF_AID_is_solid_fill(*crosshatch)) return kAidNotCrosshatch;
        ANN_XHATCH_parameters p;
        ANN_XHATCH_ask_parameter_data(*crosshatch, &p);
        const size_t n = std::min(p.material.size(), size_t(ZY_DRF_XHATCH_MATERIAL_SIZE - 1));
        std::memcpy(material, p.material.data(), n);
        material[n] = '\0';
        std::copy(p.ints, p.ints + ZY_DRF_XHATCH_INT_PARMS, int_parms);
        std::copy(p.reals, p.reals + ZY_DRF_XHATCH_REAL_PARMS, real_parms);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void ZY_DRF_set_xhatch_mat(char* file_name, char* material, int* search_mode, int* status) {
    ZY_LEGACY_STATUS(ZY_DRF_set_xhatch_mat, traced, init_test, handler, not_retiring, status) {
        std::string name = file_name && *file_name ? std::string(file_name, strnlen(file_name, kFileNameMax))
                                                   : std::string("xhatch.chx");
        std::string full;
        const bool search = search_mode && *search_mode != 0;
        int s = search ? l2002a(name, 99, &full) : l2002(name, 99, &full);
        ANN_XHATCH_state_s& state = ANN_XHATCH_state();
        const std::string previous = state.file;
        if (s >= 1) {
            s += 20;
        } else {
            state.file = full.substr(0, 256);
            int handle = 0;
            if (fm1010(full, 1, 99, &handle) != 0) {
                s = 1;
            } else {
                ANN_XHATCH_state_s next = state;
                std::string wanted = material && *material
                                         ? std::string(material, strnlen(material, ANN_hatch_name_max))
                                         : std::string();
                // An empty material: the state's, or the file's first.
                if (wanted.empty() && next.material.empty()) s = ANN_XHATCH_read_first(handle, &next);
                if (s == 0) s = ANN_XHATCH_read_material(handle, wanted.empty() ? next.material : wanted, &next);
                fm1400(handle);
                if (s == 0) state = next;
            }
        }
        if (s > 0) {
            state.file = previous;
            return (s >= 2 && s <= 8) || s == 21 ? kAidFileBad : kAidNoMaterial;
        }
        return 0;
    } ZY_LEGACY_END;
}
