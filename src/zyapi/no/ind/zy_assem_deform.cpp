// Deformable parts: the records a program owns (the deformation data and
// the warnings of a unit conversion).
#include "host/sm/sm.h"
#include "zy_assem_internal.h"

ZY_API(cpe) ZY_NO_HANDLER int ZY_ASSEM_init_deform_part_data(ZY_ASSEM_deform_part_data_t* data) {
    ZY_TRACE("ZY_ASSEM_init_deform_part_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != NULL, 1);
    data->save_modified_part = 0;
    data->reopen_modified_part = 0;
    data->part_occurrence = NULL_TAG;
    data->n_objects = 0;
    data->objects = nullptr;
    data->new_objects = nullptr;
    data->n_expressions = 0;
    data->expressions = nullptr;
    data->expression_values = nullptr;
    data->deformed_feature = NULL_TAG;
    return 0;
}

// The fields are cleared after the release, so that a second call frees
// nothing twice.
ZY_API(cpe) ZY_NO_HANDLER int ZY_ASSEM_free_deform_warnings_data(ZY_ASSEM_deform_warnings_data_t* warnings) {
    ZY_TRACE("ZY_ASSEM_free_deform_warnings_data");
    ZY_CHECK_INIT();
    if (!warnings || warnings->n_warnings == 0) return 0;
    SM_free(warnings->data_a);
    SM_free(warnings->data_b);
    if (warnings->messages)
        for (int i = 0; i < warnings->n_warnings; ++i) SM_free(warnings->messages[i]);
    SM_free(warnings->messages);
    warnings->n_warnings = 0;
    warnings->data_a = nullptr;
    warnings->data_b = nullptr;
    warnings->messages = nullptr;
    return 0;
}
