// Display, export, markers, the imported results file and combined load
// cases of the previous level's post-processing.  Retiring at that level
// (the target is the level's own export, in levels/).
#include <cstring>
#include <string>

#include "host/error/error.h"
#include "host/fs/cfi_files.h"
#include "host/post/display.h"
#include "host/post/post.h"
#include "host/post/post_view.h"
#include "host/sfsol/sfsol.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_retiring_internal.h"
#include "zy_sf_internal.h"
#include "zy_sf_retired.h"

namespace {
constexpr int kNameTooLong = 1765061;
}  // namespace

ZY_API(p) int ZY_SF_POST_display_results(void) {
    ZY_TRACE("ZY_SF_POST_display_results");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_display_results");
    ZY_TRY {
        SFPP_update(1);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_export_display_to_text(const char* file_name, int format) {
    ZY_TRACE("ZY_SF_POST_export_display_to_text");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_export_display_to_text");
    ZY_CHECK_ARG(file_name != nullptr, 1);
    ZY_TRY {
        int written = 0;
        if (int code = SFPPD_export_file(SFPP_get_current_model(), file_name, format, &written)) return code;
        return CFI_ask_file_exist(file_name);  // 0 when the file is there
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_export_vrml(const char* file_name) {
    ZY_TRACE("ZY_SF_POST_export_vrml");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_export_vrml");
    ZY_CHECK_ARG(file_name != nullptr, 1);
    ZY_TRY {
        const int model = SFPP_get_current_model();
        if (model == 0) return 0;
        int written = 0;
        SFPPD_export_file(model, file_name, SFPPD_FORMAT_vrml, &written);  // its answer is not the export's
        return 0;
    }
    ZY_CATCH;
}

// No initialisation check; its host failures are caught at its edge (a
// host failure never crosses to the caller).
ZY_API(p) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_SF_marker_display(int marker) {
    ZY_CLAIM("ZY_SF_marker_display");
    zy::note_retiring_call("ZY_SF_marker_display");
    ZY_TRY {
        const int model = SFPP_get_current_model();
        if (model < 1) return 1;
        const int post_view = SFPP_get_post_view_id_for_model(model);
        if (post_view == -1) return 1;
        const int view = SFPP_get_view_id_for_post_view(post_view);
        if (view == -1) return 1;
        SFPPM_set_display_marker(model, marker);
        SFPPD_set_draw_update(model, 64);
        SFPPD_draw(model, view);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(p) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_SF_post_mark_setting(int shape, int component_mask, int size,
                                                                    int color, int label, int decimals, int count,
                                                                    double scale, int show_value, int show_id,
                                                                    int arrows, double offset, int element_value) {
    ZY_CLAIM("ZY_SF_post_mark_setting");
    zy::note_retiring_call("ZY_SF_post_mark_setting");
    auto* options = static_cast<SFPPM_mark_opts_s*>(SM_alloc(sizeof(SFPPM_mark_opts_s)));
    auto* comps = static_cast<SFPPR_mark_vec_comp_s*>(SM_alloc(sizeof(SFPPR_mark_vec_comp_s)));
    std::memset(options, 0, sizeof *options);
    int code = 0;
    ZY_TRY {
        const int model = SFPP_get_current_model();
        *options = SFPPM_mark_opts_s{shape, size, color, label, decimals, count, scale,
                                     show_value, show_id, arrows, 0, offset};
        *comps = SFPPR_mark_vec_comp_s{component_mask & 1, (component_mask >> 1) & 1, (component_mask >> 2) & 1,
                                       (component_mask >> 3) & 1};
        SFPPR_set_mark_vector_comps(model, comps);
        SFPPM_set_mark_opts(model, options);
        int result = -1;
        SFPPM_ask_result_num(model, &result);
        SFPPR_set_elem_value(result, element_value);
    }
    catch (const std::exception& e) {
        code = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
    SM_free(options);
    SM_free(comps);
    return code;
}

ZY_API(p) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_SF_set_import_result_filename(const char* file_name) {
    ZY_CLAIM("ZY_SF_set_import_result_filename");
    zy::note_retiring_call("ZY_SF_set_import_result_filename");
    ZY_CHECK_ARG(file_name != nullptr, 1);
    ZY_TRY {
        const tag_t solution = SFOM_SOL_ask_active_solution();
        if (!solution) return 1;
        const std::vector<tag_t>* props = SFOM_SOL_properties_of(solution, 0);
        if (!props) return 0;
        for (tag_t p : *props) {
            auto* prop = OM_cast<TRX::CaeFem::Property>(TAG_ask_pointer_of_tag(p));
            if (!prop || prop->definition.name != "Imported Results File") continue;
            if (prop->kind != TRX::CaeFem::Property::text)
                ERROR_raise(__FILE__, __LINE__, OM_ERR_bad_object, "the imported results file is no text");
            OM_note_modify(prop);  // stored with the part, under undo
            prop->text_value = file_name;
            SFOM_PROP_note_written(p);
            return 0;
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_create_combined_lcase(const char* name, int count, const int* load_cases,
                                               const double* factors, int* new_load_case) {
    ZY_TRACE("ZY_SF_POST_create_combined_lcase");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_create_combined_lcase");
    ZY_CHECK_ARG(name != nullptr, 1);
    ZY_CHECK_ARG(count >= 1, 2);
    ZY_CHECK_ARG(load_cases != nullptr, 3);
    ZY_CHECK_ARG(factors != nullptr, 4);
    ZY_CHECK_ARG(new_load_case != nullptr, 5);
    ZY_TRY {
        if (int code = ZY_SF__is_work_part_scenario()) return code;
        SFPPR_lcase_s record{};
        if (std::strlen(name) >= sizeof record.name) return kNameTooLong;
        std::memcpy(record.name, name, std::strlen(name) + 1);
        record.count = count;
        // The host copies what it keeps: the arrays are released after the call.
        record.cases = static_cast<int*>(SM_alloc(sizeof(int) * static_cast<size_t>(count)));
        record.factors = static_cast<double*>(SM_alloc(sizeof(double) * static_cast<size_t>(count)));
        for (int i = 0; i < count; ++i) {
            record.cases[i] = load_cases[i];
            record.factors[i] = factors[i];
        }
        tag_t object = 0;
        int code = 0;
        try {
            code = SFPPR_create_combined_load_case(&record, &object, new_load_case);
        } catch (...) {
            SM_free(record.cases);
            SM_free(record.factors);
            throw;
        }
        SM_free(record.cases);
        SM_free(record.factors);
        return code;
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_delete_combined_lcase(const char* name) {
    ZY_TRACE("ZY_SF_POST_delete_combined_lcase");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_delete_combined_lcase");
    ZY_CHECK_ARG(name != nullptr, 1);
    ZY_TRY {
        if (int code = ZY_SF__is_work_part_scenario()) return code;
        return SFPPR_delete_combined_load_case(name);
    }
    ZY_CATCH;
}
