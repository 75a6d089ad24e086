// Retained annotations: the root part's retention switch and the colour,
// font and width retained annotations show in, and whether an annotation
// is retained.  The interface's width is the host's less one (host 0: -1).
#include "host/annot/annot_assoc.h"
#include "host/assy/assy.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "zy_drf.h"
#include "zy_frame.h"

namespace {
constexpr int kRetainErrNullTag = 1175005;
}  // namespace

ZY_API(cpe) int ZY_DRF_ask_retain_color_font_width(int* color, int* font, int* width) {
    ZY_TRACE("ZY_DRF_ask_retain_color_font_width");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(color != nullptr, 1);
    ZY_CHECK_ARG(font != nullptr, 2);
    ZY_CHECK_ARG(width != nullptr, 3);
    ZY_TRY {
        ANN_GBL_cfw_s cfw = ANN_RETAIN_ask_gbl_cfw(CONTEXT_ask_root_part());
        *color = cfw.color;
        *font = cfw.font;
        *width = cfw.width - 1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_retain_color_font_width(int color, int font, int width) {
    ZY_TRACE("ZY_DRF_set_retain_color_font_width");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(color >= 0 && color <= 216, 1);
    ZY_CHECK_ARG(font >= 0 && font <= 7, 2);
    ZY_CHECK_ARG(width >= -1 && width <= 2, 3);
    ZY_TRY {
        ANN_RETAIN_set_gbl_cfw(CONTEXT_ask_root_part(), ANN_GBL_cfw_s{color, font, width + 1});
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_retained_state(int* state) {
    ZY_TRACE("ZY_DRF_ask_retained_state");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(state != nullptr, 1);
    ZY_TRY {
        *state = ANN_RETAIN_ask_gbl_state(CONTEXT_ask_root_part()) ? 0 : 1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_retained_state(int state) {
    ZY_TRACE("ZY_DRF_set_retained_state");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(state == 0 || state == 1, 1);
    ZY_TRY {
        ANN_RETAIN_set_gbl_state(CONTEXT_ask_root_part(), state == 0);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_is_annotation_retained(zy_tag_t annotation, bool* is_retained) {
    ZY_TRACE("ZY_DRF_is_annotation_retained");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_retained != nullptr, 2);
    *is_retained = false;
    if (annotation == NULL_TAG) return kRetainErrNullTag;
    ZY_TRY {
        int type = 0, subtype = 0;
        RM_ask_entity_type_and_subtype(annotation, &type, &subtype);
        if (type != 25 && type != 26 && type != 158 && type != 248) return ZY_ERR_ARG_1;
        tag_t object = OCC_is_occurrence(annotation) ? OCC_ask_prototype_of_occ(annotation) : annotation;
        *is_retained = ANN_is_retained(object);
        return 0;
    }
    ZY_CATCH;
}
