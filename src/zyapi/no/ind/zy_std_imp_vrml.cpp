// VRML import: the default parameters, and VRML97 files read in as faceted
// models and lines through the host's bounded reader, after an invisible
// undo mark "Import VRML" that stays in the undo list.  The caller's record
// is copied field by field into a host record of defaults.
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "host/vrml/vrml.h"
#include "zy_frame.h"
#include "zy_std.h"

namespace {

void vrml_to_host(const ZY_STD_vrml_params_t* in, VRML_params_s* out) {
    out->merge_tolerance = in->merge_tolerance;
    out->smooth_angle = in->smooth_angle;
    out->read_lines = in->read_lines;
    out->drop_degenerate = in->drop_degenerate;
    out->one_model = in->one_model;
    out->in_metres = in->in_metres;
    out->apply_colours = in->apply_colours;
    out->shallow = in->shallow;
}

void vrml_from_host(const VRML_params_s* in, ZY_STD_vrml_params_t* out) {
    out->merge_tolerance = in->merge_tolerance;
    out->smooth_angle = in->smooth_angle;
    out->read_lines = in->read_lines;
    out->drop_degenerate = in->drop_degenerate;
    out->one_model = in->one_model;
    out->in_metres = in->in_metres;
    out->apply_colours = in->apply_colours;
    out->shallow = in->shallow;
}

// The host record of defaults, released on every way out.
struct vrml_host_params {
    VRML_params_s* p = nullptr;
    vrml_host_params() { FACET_set_default_vrml_params(&p); }
    ~vrml_host_params() { SM_free(p); }
    vrml_host_params(const vrml_host_params&) = delete;
    vrml_host_params& operator=(const vrml_host_params&) = delete;
};

}  // namespace

ZY_API(cpe) int ZY_STD_import_vrml_file(char* file_name, ZY_STD_vrml_params_p_t params, int* objects, int* facets,
                                        int* lines, zy_tag_t** tags) {
    ZY_TRACE("ZY_STD_import_vrml_file");
    if (objects) *objects = 0;
    if (facets) *facets = 0;
    if (lines) *lines = 0;
    if (tags) *tags = nullptr;
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_root_part() || !CONTEXT_ask_work_part()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(file_name && *file_name, 1);
    ZY_CHECK_ARG(params != nullptr, 2);
    ZY_CHECK_ARG(objects != nullptr, 3);
    ZY_CHECK_ARG(facets != nullptr, 4);
    ZY_CHECK_ARG(lines != nullptr, 5);
    ZY_CHECK_ARG(tags != nullptr, 6);
    ZY_TRY {
        vrml_host_params host;
        vrml_to_host(params, host.p);
        if (!FACET_validate_vrml_params(host.p)) return zy::arg_code(2);
        int error = 0;
        UNDO_QV_set_mark(0, "Import VRML", &error);
        if (error) ERROR_raise("zy_std_imp_vrml", __LINE__, error, "Can't set undo mark for Import VRML.");
        return FACET_import_vrml(file_name, host.p, objects, facets, lines, tags);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_STD_set_default_vrml_params(ZY_STD_vrml_params_p_t params) {
    ZY_TRACE("ZY_STD_set_default_vrml_params");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        vrml_host_params host;
        vrml_from_host(host.p, params);
        return 0;
    }
    ZY_CATCH;
}
