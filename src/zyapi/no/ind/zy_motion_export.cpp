// The animation export of a mechanism and its solver files.
#include "host/error/error.h"
#include "host/fs/cfi_files.h"
#include "host/fs/fm.h"
#include "host/fs/path_text.h"
#include "host/motion/solver.h"
#include "host/part/part.h"
#include "host/sf/scenario.h"
#include "zy_motion_internal.h"

using namespace zy_motion;

ZY_API(cpe) int ZY_MOTION_export_to_lumenta(const char* file_spec, int option) {
    ZY_TRACE("ZY_MOTION_export_to_lumenta");
    MOTION_OPEN();
    if (!file_spec) return code(ERR_null_pointer);
    ZY_TRY {
        tag_t work = CONTEXT_ask_work_part();
        if (!KMC_is_mech_initialized()) ERROR_raise(__FILE__, __LINE__, KMC_ERR_not_initialized, "Motion not initialized");
        std::string dir, name;
        if (!file_spec[0]) {
            // The simulation's folder and its display name.
            std::string file = SF__file_of(work);
            dir = FS_dir_of(file);
            name = SF__leaf_of(file);
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".prt") == 0) name.resize(name.size() - 4);
        } else {
            std::string spec = file_spec;
            size_t cut = spec.find_last_of("/\\");
            dir = cut == std::string::npos ? "." : spec.substr(0, cut);
            name = cut == std::string::npos ? spec : spec.substr(cut + 1);
        }
        if (name.empty()) return code(ERR_filename);
        return KMC_export_animation(mech(), dir, name, option == 1);
    }
    ZY_CATCH;
}

// --- Solver files ---------------------------------------------------------------------------

ZY_API(cp) int ZY_MOTION_init_stl_parameters_struct(ZY_MOTION_stl_parameters_data_p_t parameters) {
    ZY_TRACE("ZY_MOTION_init_stl_parameters_struct");
    MOTION_OPEN();
    if (!parameters) return 0;
    parameters->stl_value_1 = 0.1, parameters->stl_value_2 = 2.0, parameters->stl_value_3 = 0.1;
    return 0;
}

ZY_API(cp) int ZY_MOTION_export_adams_anl_file(const char* file_name, int geometry_type,
                                               const ZY_MOTION_stl_parameters_data_t* parameters) {
    ZY_TRACE("ZY_MOTION_export_adams_anl_file");
    // The arguments are checked before the module opens.
    if (!file_name) return ZY_ERR_ARG_1;
    if (geometry_type < 0 || geometry_type > 3) return ZY_ERR_ARG_2;
    if (!parameters) return ZY_ERR_ARG_3;
    for (double v : {parameters->stl_value_1, parameters->stl_value_2, parameters->stl_value_3})
        if (!(v >= 0)) return ZY_ERR_ARG_3;
    MOTION_OPEN();
    char *full = nullptr, *directory = nullptr, *simple = nullptr;
    auto release = [&] {
        SM_free(full), SM_free(directory), SM_free(simple);
        full = directory = simple = nullptr;
    };
    ZY_TRY {
        tag_t m = mech();
        if (int rc = CFI_add_extension(file_name, KMM_solver_file_type, &full)) {
            release();
            return rc;
        }
        int rc = CFI_validate_file_specification(full, KMM_solver_file_type);
        if (rc == 0) rc = CFI_split_filespec(full, KMM_solver_file_type, &directory, &simple);
        // A bare directory has no simple name (the extension alone is none).
        if (rc == 0 && (!simple || !simple[0] || std::strcmp(simple, FM_type_extension(KMM_solver_file_type)) == 0))
            ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "NULL value");
        if (rc == 0) {
            KMM_set_adams_stl_params(parameters->stl_value_1, parameters->stl_value_2, parameters->stl_value_3);
            rc = KMM_write_adams_geometry_file(m, simple, directory, geometry_type == 3 ? 2 : geometry_type);
        }
        if (rc == 0) rc = KMM_write_adams_anl_file(m, full);
        release();
        return rc;
    }
    catch (const std::exception& e) {
        release();
        return ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
}

ZY_API(cpe) int ZY_MOTION_export_adams_res_file(const char* file_name) {
    ZY_TRACE("ZY_MOTION_export_adams_res_file");
    MOTION_OPEN();
    ZY_TRY {
        if (earliest() && !KMC_is_mech_initialized())
            ERROR_raise(__FILE__, __LINE__, KMC_ERR_not_initialized, "Motion not initialized");
        if (!file_name) {
            if (earliest()) ERROR_raise(__FILE__, __LINE__, 3185007, "NULL ptr");
            return ERR_null_pointer;
        }
        return KMP_write_res_file(mech(), file_name);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_review_adams_res_file(const char* file_name) {
    ZY_TRACE("ZY_MOTION_review_adams_res_file");
    MOTION_OPEN();
    if (!file_name) return ERR_null_pointer;
    ZY_TRY {
        tag_t m = mech();
        // The model the results belong to: a mechanism without links has none.
        if (KMC_mech_get_objects_of_type(m, KMC_link_type).empty()) return 1;
        return KMP_review_results(m, file_name);
    }
    ZY_CATCH;
}
