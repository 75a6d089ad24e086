// Enlarged faces: create, edit and ask.  The face grows (or, kind 1,
// shrinks) at its four sides by percentages held as the feature's size
// expressions; the feature follows its face through the update.  Edit and
// inquiry run under their temporary marks like the creation, so a host
// failure inside them is caught here and takes back what it did.
#include <string>
#include <vector>

#include "host/feat/enlarge.h"
#include "host/feat/feat.h"
#include "zy_frame.h"
#include "zy_modl.h"
#include "zy_temp_mark.h"

namespace {

constexpr int enlarge_ERR_no_face = 875245;
constexpr int enlarge_ERR_tolerance = 875036;
constexpr int enlarge_ERR_kind = 875376;

bool enlarge_texts_given(char* const percents[4]) {
    return percents && percents[0] && percents[1] && percents[2] && percents[3];
}

std::vector<TRX::UString> enlarge_texts(char* const percents[4]) {
    std::vector<TRX::UString> out;
    for (int i = 0; i < 4; ++i) out.push_back(TRX::UString::FromUtf8(percents[i]));
    return out;
}

// The checks that the creation and the edit share, in their order.
int enlarge_check_options(int kind, double tolerance) {
    if (kind != 0 && kind != 1) return enlarge_ERR_kind;
    if (!(tolerance > 0.0)) return enlarge_ERR_tolerance;
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_enlarge(zy_tag_t face, int kind, char* percents[4], double tolerance,
                                       zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_enlarge");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(enlarge_texts_given(percents), 3);
    ZY_CHECK_ARG(feature != nullptr, 5);
    ZY_TRY {
        if (face == NULL_TAG) return enlarge_ERR_no_face;
        if (int rc = enlarge_check_options(kind, tolerance)) return rc;
        if (int rc = ENLARGE_check_face(face)) return rc;
        const std::vector<TRX::UString> texts = enlarge_texts(percents);
        if (int rc = ENLARGE_check_values(kind, texts)) return rc;
        zy::TempMark mark("ZYAPI Create Enlarge");
        tag_t made = 0;
        if (int rc = ENLARGE_create_frec(face, kind, texts, percent_g(tolerance), &made)) return mark.done(rc);
        *feature = made;
        return mark.done(0);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_enlarge(zy_tag_t feature, int kind, char* percents[4], double tolerance) {
    ZY_TRACE("ZY_MODL_edit_enlarge");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(enlarge_texts_given(percents), 3);
    ZY_TRY {
        zy::TempMark mark("ZYAPI Edit Enlarge");
        FEAT_record* f = nullptr;
        if (int rc = ENLARGE_ask_feature(feature, &f)) return mark.done(rc);
        // The tolerance is checked as the creation checks it, not stored.
        if (int rc = enlarge_check_options(kind, tolerance)) return mark.done(rc);
        const std::vector<TRX::UString> texts = enlarge_texts(percents);
        if (int rc = ENLARGE_check_values(kind, texts)) return mark.done(rc);
        ENLARGE_edit_frec(f, kind, texts);
        return mark.done(0);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_enlarge(zy_tag_t feature, zy_tag_t* face, int* kind, char* percents[4],
                                    double* tolerance) {
    ZY_TRACE("ZY_MODL_ask_enlarge");
    if (face) *face = NULL_TAG;
    if (kind) *kind = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(face != nullptr, 2);
    ZY_CHECK_ARG(kind != nullptr, 3);
    ZY_CHECK_ARG(percents != nullptr, 4);
    ZY_CHECK_ARG(tolerance != nullptr, 5);
    ZY_TRY {
        // The texts stay the system's until the next call.
        static thread_local std::string enlarge_percents[4];
        zy::TempMark mark("ZYAPI Ask Enlarge");
        for (int i = 0; i < 4; ++i) {
            enlarge_percents[i].clear();
            percents[i] = const_cast<char*>(enlarge_percents[i].c_str());
        }
        FEAT_record* f = nullptr;
        if (int rc = ENLARGE_ask_feature(feature, &f)) return mark.done(rc);
        const ENLARGE_parms p = ENLARGE_ask_parms(*f);
        if (!p.face) return mark.done(ENLARGE_ERR_no_face);
        *face = p.face;
        *kind = p.kind;
        for (int i = 0; i < 4; ++i) {
            enlarge_percents[i] = p.percents[i];
            percents[i] = const_cast<char*>(enlarge_percents[i].c_str());
        }
        *tolerance = p.tolerance;
        return mark.done(0);
    }
    ZY_CATCH;
}
