// The animation export of a mechanism.
#include "host/error/error.h"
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
            dir = SF__folder_of(file);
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
