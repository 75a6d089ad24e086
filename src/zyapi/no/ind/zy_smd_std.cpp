// Sheet-metal standards: a standards script loaded into the application's
// interpreter, queries answered by it, and features checked against it.
// A script's file name is never read as script: the file is evaluated as
// a file, and a name too long for the path buffer is refused, not cut to
// another file's name.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/rtenv/rtenv.h"
#include "host/smd/smd.h"
#include "host/smd/smd_std.h"
#include "zy_frame.h"
#include "zy_smd.h"
#include "zy_smd_internal.h"

namespace {

constexpr size_t kStdPathChars = 255;
const char* const kStdDefaultName = "qvsmd_def";
const char* const kStdExtension = ".tcl";  // the host's file type 25

int smd_std_check() {
    if (const int rc = smd::entry_check()) return rc;
    return CONTEXT_ask_active_part_exists() ? 0 : ZY_ERR_NO_PART;
}

bool smd_std_is_file(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The file a name stands for: itself, else with the extension.
std::string smd_std_named(const std::string& name) {
    if (smd_std_is_file(name)) return name;
    const std::string with = name + kStdExtension;
    return smd_std_is_file(with) ? with : std::string();
}

// The default file: the variable's file, else the first default file in
// the folders of PWD, VRAX_QVSMD_STDS_LIBRARY and VRAX_ROOT_DIR.
std::string smd_std_default() {
    const char* library = ENV_translate_variable("VRAX_QVSMD_STDS_LIBRARY");
    if (library && smd_std_is_file(library)) return library;
    for (const char* var : {"PWD", "VRAX_QVSMD_STDS_LIBRARY", "VRAX_ROOT_DIR"}) {
        const char* value = ENV_translate_variable(var);
        if (!value || !*value) continue;
        std::error_code ec;
        std::filesystem::path dir(value);
        if (!std::filesystem::is_directory(dir, ec)) dir = dir.parent_path();
        const std::string candidate = (dir / (std::string(kStdDefaultName) + kStdExtension)).string();
        if (smd_std_is_file(candidate)) return candidate;
    }
    return std::string();
}

}  // namespace

ZY_API(cpe) int ZY_SMD_load_standards(const char* file_name) {
    ZY_TRACE("ZY_SMD_load_standards");
    ZY_TRY {
        if (const int rc = smd_std_check()) return rc;
        const std::string path = file_name ? smd_std_named(file_name) : smd_std_default();
        if (path.empty() || path.size() > kStdPathChars) return ZY_SMD_ERR_STD_NO_FILE;
        return SMDUTL_source_standards(path);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_ask_standards(const char* query, SMDUTL_results_p_t* results) {
    ZY_TRACE("ZY_SMD_ask_standards");
    ZY_TRY {
        if (const int rc = smd_std_check()) return rc;
        ZY_CHECK_ARG(query, 1);
        ZY_CHECK_ARG(results, 2);
        *results = nullptr;
        const tag_t part = CONTEXT_ask_work_part();
        const SMD_preferences_s p = SMD_ask_preferences(part);
        std::string text = query;
        if (text.find("MATERIAL") == std::string::npos && text.find("material") == std::string::npos)
            text += " MATERIAL " + p.matl_type;
        if (text.find("THICKNESS") == std::string::npos && text.find("thickness") == std::string::npos)
            text += " THICKNESS " + EXP_format_value(p.thickness);
        SMDUTL_ask_standards(text, results);
        return (*results)->status == SMDUTL_NO_STANDARD ? SMDUTL_NO_STANDARD : 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_chk_entire_part_stds(SMDUTL_chk_std_results_p_t* results) {
    ZY_TRACE("ZY_SMD_chk_entire_part_stds");
    ZY_TRY {
        if (const int rc = smd_std_check()) return rc;
        ZY_CHECK_ARG(results, 1);
        *results = nullptr;
        return SMDUTL_chk_entire_part_stds(CONTEXT_ask_work_part(), results);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_chk_feature_stds(const zy_tag_t* features, int count, SMDUTL_chk_std_results_p_t* results) {
    ZY_TRACE("ZY_SMD_chk_feature_stds");
    ZY_TRY {
        if (const int rc = smd_std_check()) return rc;
        ZY_CHECK_ARG(features || count == 0, 1);
        ZY_CHECK_ARG(count >= 0, 2);
        ZY_CHECK_ARG(results, 3);
        *results = nullptr;
        std::vector<FEAT_record*> records;
        for (int i = 0; i < count; ++i) {
            FEAT_record* f = TAG_ask_pointer_of_tag(features[i]) ? CM_ask_object_of_eid(features[i]) : nullptr;
            ZY_CHECK_ARG(f, 1);
            records.push_back(f);
        }
        return SMDUTL_chk_feature_stds(records, results);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_free_std_results(SMDUTL_results_p_t results) {
    ZY_TRACE("ZY_SMD_free_std_results");
    ZY_TRY {
        if (const int rc = smd_std_check()) return rc;
        SMDUTL_free_std_results(results);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SMD_free_std_chk_results(SMDUTL_chk_std_results_p_t results) {
    ZY_TRACE("ZY_SMD_free_std_chk_results");
    ZY_TRY {
        if (const int rc = smd_std_check()) return rc;
        SMDUTL_free_std_chk_results(results);
        return 0;
    }
    ZY_CATCH;
}
