// Re-attaching a dimension's association to another object
// (include/zy_drf_narrow.h).
#include "host/annot/annot_dimension.h"
#include "host/update/update.h"
#include "zy_drf_internal.h"
#include "zy_drf_narrow.h"
#include "zy_frame.h"

namespace {
constexpr int edit_dimension_null_record = 1175002;
constexpr int edit_dimension_null_object = 1175005;
}  // namespace

ZY_API(cpe) int ZY_DRF_edit_dim_assoc(zy_tag_t dimension, double point1[], double point2[], int assoc_option,
                                      ZY_DRF_object_s* new_object) {
    ZY_TRACE("ZY_DRF_edit_dim_assoc");
    ZY_CHECK_INIT();
    int result = 0;
    const int code = zy::drf::under_mark(
        nullptr, "zy_drf_edit_dimension",
        [&] {
            if (!new_object)
                ERROR_raise("zy_drf_edit_dimension", __LINE__, edit_dimension_null_record,
                            "The new associated object structure is NULL.");
            if (new_object->object_tag == NULL_TAG)
                ERROR_raise("zy_drf_edit_dimension", __LINE__, edit_dimension_null_object,
                            "The new associated object is NULL.");
            result = DIM_ASSOC_edit_assoc(dimension, point1, point2, assoc_option, new_object->object_tag,
                                          new_object->object_view_tag);
            if (result == 0) UPDATE_do_update_no_message();
        },
        [] {});
    return code != 0 ? code : result;
}
