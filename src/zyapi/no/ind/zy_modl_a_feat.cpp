// Inquiry of subdivided-face features: the face, the curves that divide it
// and how they are projected, from a divide feature (its inputs,
// host/feat/face_features.h) or the feature's free-form record
// (host/feat/freeform.h).
#include <algorithm>
#include <vector>

#include "host/feat/face_features.h"
#include "host/feat/freeform.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_modl.h"

ZY_API(cpe) int ZY_MODL_ask_subdiv_face_parms(zy_tag_t feature, zy_tag_t* face, zy_tag_t** curves, int* count,
                                              int* projection, double direction[3]) {
    ZY_TRACE("ZY_MODL_ask_subdiv_face_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(face != nullptr, 2);
    ZY_CHECK_ARG(curves != nullptr, 3);
    ZY_CHECK_ARG(count != nullptr, 4);
    ZY_CHECK_ARG(projection != nullptr, 5);
    ZY_CHECK_ARG(direction != nullptr, 6);
    ZY_TRY {
        // A face divided by this host: its face and curves as they are now.
        tag_t divided = 0;
        std::vector<tag_t> by;
        if (const FEAT_record* f = CM_ask_object_of_eid(feature); f && MODL_divide_ask(*f, &divided, &by)) {
            zy_tag_t* array = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * by.size()));
            std::copy(by.begin(), by.end(), array);
            *face = divided;
            *curves = array;
            *count = int(by.size());
            *projection = 1;
            direction[0] = 0, direction[1] = 0, direction[2] = 1;
            return 0;
        }
        const FREEFORM_record& r = FREEFORM_ask_record(feature);
        zy_tag_t* array = nullptr;
        if (!r.curves.empty()) {
            array = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * r.curves.size()));
            std::copy(r.curves.begin(), r.curves.end(), array);
        }
        *face = r.face;
        *curves = array;
        *count = int(r.curves.size());
        *projection = 1;
        direction[0] = 0, direction[1] = 0, direction[2] = 1;
        return 0;
    }
    ZY_CATCH;
}
