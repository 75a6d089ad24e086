// STL import: the file type, the default parameters, and STL files read in
// as faceted models through the host's reader.  The caller's parameter
// record is never handed to the host: its fields are copied one by one into
// a host record of defaults (four fields at the earlier levels, whose
// record lacks the units).
#include <cstring>

#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/stl/stl.h"
#include "zy_frame.h"
#include "zy_std.h"

namespace {

bool stl_has_units() { return !zy::at_level(zy::Level::Previous) && !zy::at_level(zy::Level::Earliest); }

void stl_to_host(const ZY_STD_stl_params_t* in, STL_params_s* out) {
    out->merge_tolerance = in->merge_tolerance;
    out->smooth_angle = in->smooth_angle;
    out->drop_degenerate = in->drop_degenerate;
    out->file_normals = in->file_normals;
    if (stl_has_units()) out->units = in->units;
}

void stl_from_host(const STL_params_s* in, ZY_STD_stl_params_t* out) {
    out->merge_tolerance = in->merge_tolerance;
    out->smooth_angle = in->smooth_angle;
    out->drop_degenerate = in->drop_degenerate;
    out->file_normals = in->file_normals;
    if (stl_has_units()) out->units = in->units;
}

// The host record of defaults, released on every way out.
struct stl_host_params {
    STL_params_s* p = nullptr;
    stl_host_params() { STL_set_default_params(&p); }
    ~stl_host_params() { SM_free(p); }
    stl_host_params(const stl_host_params&) = delete;
    stl_host_params& operator=(const stl_host_params&) = delete;
};

bool stl_have_parts() { return CONTEXT_ask_root_part() && CONTEXT_ask_work_part(); }

}  // namespace

ZY_API(cpe) int ZY_STD_import_stl_binary_file(char* file_name, ZY_STD_stl_params_p_t params, int* facets,
                                              zy_tag_t* model) {
    ZY_TRACE("ZY_STD_import_stl_binary_file");
    if (facets) *facets = 0;
    if (model) *model = NULL_TAG;
    ZY_CHECK_INIT();
    if (!stl_have_parts()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(file_name && *file_name, 1);
    ZY_CHECK_ARG(params != nullptr, 2);
    ZY_CHECK_ARG(facets != nullptr, 3);
    ZY_CHECK_ARG(model != nullptr, 4);
    ZY_TRY {
        stl_host_params host;
        stl_to_host(params, host.p);
        if (!STL_validate_params(host.p)) return zy::arg_code(2);
        return STL_import_binary_file(file_name, host.p, facets, model);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_STD_import_stl_ascii_file(char* file_name, ZY_STD_stl_params_p_t params, long* solids, int* facets,
                                             zy_tag_t** models, int** facet_counts) {
    ZY_TRACE("ZY_STD_import_stl_ascii_file");
    if (solids) *solids = 0;
    if (facets) *facets = 0;
    if (models) *models = nullptr;
    if (facet_counts) *facet_counts = nullptr;
    ZY_CHECK_INIT();
    if (!stl_have_parts()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(file_name && *file_name, 1);
    ZY_CHECK_ARG(params != nullptr, 2);
    ZY_CHECK_ARG(solids != nullptr, 3);
    ZY_CHECK_ARG(facets != nullptr, 4);
    ZY_CHECK_ARG(models != nullptr, 5);
    ZY_CHECK_ARG(facet_counts != nullptr, 6);
    ZY_TRY {
        stl_host_params host;
        stl_to_host(params, host.p);
        if (!STL_validate_params(host.p)) return zy::arg_code(2);
        return STL_import_ascii_file(file_name, host.p, solids, facets, models, facet_counts);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_STD_ask_stl_file_type(char* file_name, int* type) {
    ZY_TRACE("ZY_STD_ask_stl_file_type");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(file_name != nullptr, 1);
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY {
        const int t = STL_ask_file_type(file_name);
        const int highest = zy::at_level(zy::Level::Earliest) ? STL_binary_solid_header : STL_ascii_several;
        if (t < 0 || t > highest) return zy::arg_code(2);
        *type = t;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_STD_set_default_stl_params(ZY_STD_stl_params_p_t params) {
    ZY_TRACE("ZY_STD_set_default_stl_params");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        stl_host_params host;
        stl_from_host(host.p, params);
        return 0;
    }
    ZY_CATCH;
}
