// The free-form result mode and reversed normals of sheets.
#include "host/feat/hollow.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl.h"

namespace {
constexpr int kFfNormalNotSheet = 875158;
constexpr int kFfNormalOtherFeatures = 875345;
constexpr int kFfNormalFailed = 875344;
}  // namespace

ZY_API(cpe) int ZY_MODL_ask_free_form_result(int* mode) {
    ZY_TRACE("ZY_MODL_ask_free_form_result");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(mode != nullptr, 1);
    *mode = MODL_ask_free_form_result();
    return 0;
}

ZY_API(cpe) int ZY_MODL_set_free_form_result(int mode) {
    ZY_TRACE("ZY_MODL_set_free_form_result");
    ZY_CHECK_INIT();
    MODL_set_free_form_result(mode);
    return 0;
}

ZY_API(cpe) int ZY_MODL_create_reverse_normal(zy_tag_t sheet, int allow_other_features, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_reverse_normal");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 3);
    ZY_TRY {
        int error = 0;
        const int mark = UNDO_QV_set_mark(0, "ZYAPI Create Reverse Normal", &error);
        int status = 0;
        try {
            if (FLIPNORMAL_ask_other_features(sheet) && !allow_other_features)
                status = 2;
            else
                status = FLIPNORMAL_construct(sheet, feature);
        } catch (...) {
            UNDO_QV_roll_back_and_delete(mark);
            throw;
        }
        if (status != 0) {
            UNDO_QV_roll_back_and_delete(mark);
            *feature = NULL_TAG;
            return status == 1 ? kFfNormalNotSheet : status == 2 ? kFfNormalOtherFeatures : kFfNormalFailed;
        }
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        return 0;
    }
    ZY_CATCH;
}
