// Silhouettes: the outlines of curved faces as member views draw them, by
// the face they outline.
#include "host/drafting/drafting.h"
#include "host/drafting/render_set.h"
#include "host/rm/rm.h"
#include "zy_draw_render_set.h"
#include "zy_frame.h"

namespace {

const char* sl_file() { return zy::source_name(__FILE__); }

[[noreturn]] void sl_raise(int line, int code, const char* message) { ERROR_raise(sl_file(), line, code, "%s", message); }

constexpr int kSlSolidType = 70;
constexpr int kSlBodySubtype = 0;
constexpr int kSlFaceSubtype = 2;

bool sl_is(tag_t t, int subtype) {
    if (RM_ask_entity_type(t) != kSlSolidType) return false;
    int type = 0, sub = -1;
    RM_ask_entity_type_and_subtype(t, &type, &sub);
    return sub == subtype;
}

// The silhouettes of a body or face in a view, after their checks.
template <class F>
int sl_list(tag_t object, tag_t view, int* count, zy_tag_t** curves, int subtype, const char* null_message,
            const char* wrong_message, F ask) {
    if (object == 0) sl_raise(__LINE__, 1405045, null_message);
    if (view == 0) sl_raise(__LINE__, 1405045, "Input view tag is a null tag.");
    if (!sl_is(object, subtype)) sl_raise(__LINE__, 1405001, wrong_message);
    if (!VIEW_is_drafting_member(view)) sl_raise(__LINE__, 1405001, "View tag input is not a drafting member view.");
    *count = ask(curves);
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_DRAW_ask_face_of_sil(zy_tag_t silhouette, zy_tag_t* face) {
    ZY_TRACE("ZY_DRAW_ask_face_of_sil");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(face != nullptr, 2);
    *face = 0;
    ZY_TRY {
        if (silhouette == 0) sl_raise(__LINE__, 1405045, "Input silhouette tag is a null tag.");
        if (!SL_is_curve_a_sil(silhouette)) sl_raise(__LINE__, 1405001, "Silhouette tag input is not a silhouette.");
        *face = SL_ask_face(silhouette);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_body_sils_in_view(zy_tag_t body, zy_tag_t view, int* count, zy_tag_t** silhouettes) {
    ZY_TRACE("ZY_DRAW_ask_body_sils_in_view");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(silhouettes != nullptr, 4);
    *count = 0;
    *silhouettes = nullptr;
    ZY_TRY {
        return sl_list(body, view, count, silhouettes, kSlBodySubtype, "Input body tag is a null tag.",
                       "Body tag input is not a body.",
                       [&](zy_tag_t** out) { return SL_ask_sil_crvs_of_body_in_view(view, body, out); });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRAW_ask_face_sils_in_view(zy_tag_t face, zy_tag_t view, int* count, zy_tag_t** silhouettes) {
    ZY_TRACE("ZY_DRAW_ask_face_sils_in_view");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(silhouettes != nullptr, 4);
    *count = 0;
    *silhouettes = nullptr;
    ZY_TRY {
        return sl_list(face, view, count, silhouettes, kSlFaceSubtype, "Input face tag is a null tag.",
                       "Face tag input is not a face.",
                       [&](zy_tag_t** out) { return SL_ask_curves_of_face_in_view(face, view, out); });
    }
    ZY_CATCH;
}
