// Geometric expressions (zy_gexp.h): the objects of a measure go to the
// host's measuring features as they are given; the feature and its
// expression come back.
#include <vector>

#include "host/part/part.h"
#include "host/feat/feat.h"
#include "host/feat/gexp.h"
#include "zy_frame.h"
#include "zy_gexp.h"

namespace {

constexpr int kGexpNoPart = 1105012;

// A creation: its out-pointers written only on success.
int gexp_create(const char* type, const std::vector<GEXP_object>& objects, zy_tag_t* feature, zy_tag_t* expression) {
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) return kGexpNoPart;
    tag_t made = 0;
    if (const int rc = GEXP_create_feature(part, type, objects, &made)) return rc;
    *feature = made;
    *expression = GEXP_ask_exp(*CM_ask_object_of_eid(made));
    return 0;
}

// The objects of an inquiry: 0 and the objects, or the code with nothing
// to copy out.
int gexp_ask(zy_tag_t feature, const char* type, std::vector<GEXP_object>* objects) {
    if (feature == NULL_TAG) return ZY_ERR_ARG_1;
    return GEXP_ask_objects(feature, type, objects);
}

}  // namespace

ZY_API(cpe) int ZY_GEXP_create_distance(zy_tag_t object_1, zy_tag_t companion_1, zy_tag_t object_2,
                                        zy_tag_t companion_2, zy_tag_t* feature, zy_tag_t* expression) {
    ZY_TRACE("ZY_GEXP_create_distance");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 5);
    ZY_CHECK_ARG(expression != nullptr, 6);
    ZY_TRY {
        return gexp_create(GEXP_distance_type, {{object_1, companion_1, 0}, {object_2, companion_2, 0}}, feature,
                           expression);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GEXP_create_angle(zy_tag_t object_1, int integer_1, zy_tag_t companion_1, zy_tag_t object_2,
                                     int integer_2, zy_tag_t companion_2, zy_tag_t* feature, zy_tag_t* expression) {
    ZY_TRACE("ZY_GEXP_create_angle");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 7);
    ZY_CHECK_ARG(expression != nullptr, 8);
    ZY_TRY {
        return gexp_create(GEXP_angle_type, {{object_1, companion_1, integer_1}, {object_2, companion_2, integer_2}},
                           feature, expression);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GEXP_create_length(zy_tag_t object, zy_tag_t companion, zy_tag_t* feature, zy_tag_t* expression) {
    ZY_TRACE("ZY_GEXP_create_length");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 3);
    ZY_CHECK_ARG(expression != nullptr, 4);
    ZY_TRY { return gexp_create(GEXP_length_type, {{object, companion, 0}}, feature, expression); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GEXP_edit_distance(zy_tag_t feature, zy_tag_t object_1, zy_tag_t companion_1, zy_tag_t object_2,
                                      zy_tag_t companion_2) {
    ZY_TRACE("ZY_GEXP_edit_distance");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != NULL_TAG, 1);
    ZY_TRY {
        return GEXP_edit_feature(feature, GEXP_distance_type, {{object_1, companion_1, 0}, {object_2, companion_2, 0}});
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GEXP_edit_angle(zy_tag_t feature, zy_tag_t object_1, int integer_1, zy_tag_t companion_1,
                                   zy_tag_t object_2, int integer_2, zy_tag_t companion_2) {
    ZY_TRACE("ZY_GEXP_edit_angle");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != NULL_TAG, 1);
    ZY_TRY {
        return GEXP_edit_feature(feature, GEXP_angle_type,
                                 {{object_1, companion_1, integer_1}, {object_2, companion_2, integer_2}});
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GEXP_edit_length(zy_tag_t feature, zy_tag_t object, zy_tag_t companion) {
    ZY_TRACE("ZY_GEXP_edit_length");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != NULL_TAG, 1);
    ZY_TRY { return GEXP_edit_feature(feature, GEXP_length_type, {{object, companion, 0}}); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GEXP_ask_distance_parms(zy_tag_t feature, zy_tag_t* object_1, zy_tag_t* companion_1,
                                           zy_tag_t* object_2, zy_tag_t* companion_2) {
    ZY_TRACE("ZY_GEXP_ask_distance_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != NULL_TAG, 1);
    void* const outs[] = {object_1, companion_1, object_2, companion_2};
    for (int i = 0; i < 4; ++i) ZY_CHECK_ARG(outs[i] != nullptr, i + 2);
    ZY_TRY {
        std::vector<GEXP_object> o;
        if (const int rc = gexp_ask(feature, GEXP_distance_type, &o)) return rc;
        *object_1 = o[0].object;
        *companion_1 = o[0].companion;
        *object_2 = o[1].object;
        *companion_2 = o[1].companion;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GEXP_ask_angle_parms(zy_tag_t feature, zy_tag_t* object_1, int* integer_1, zy_tag_t* companion_1,
                                        zy_tag_t* object_2, int* integer_2, zy_tag_t* companion_2) {
    ZY_TRACE("ZY_GEXP_ask_angle_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != NULL_TAG, 1);
    void* const outs[] = {object_1, integer_1, companion_1, object_2, integer_2, companion_2};
    for (int i = 0; i < 6; ++i) ZY_CHECK_ARG(outs[i] != nullptr, i + 2);
    ZY_TRY {
        std::vector<GEXP_object> o;
        if (const int rc = gexp_ask(feature, GEXP_angle_type, &o)) return rc;
        *object_1 = o[0].object;
        *integer_1 = o[0].reverse;
        *companion_1 = o[0].companion;
        *object_2 = o[1].object;
        *integer_2 = o[1].reverse;
        *companion_2 = o[1].companion;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GEXP_ask_length_parms(zy_tag_t feature, zy_tag_t* object, zy_tag_t* companion) {
    ZY_TRACE("ZY_GEXP_ask_length_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != NULL_TAG, 1);
    ZY_CHECK_ARG(object != nullptr, 2);
    ZY_CHECK_ARG(companion != nullptr, 3);
    ZY_TRY {
        std::vector<GEXP_object> o;
        if (const int rc = gexp_ask(feature, GEXP_length_type, &o)) return rc;
        *object = o[0].object;
        *companion = o[0].companion;
        return 0;
    }
    ZY_CATCH;
}
