// A spline made again from its own record (ZY_CURVE_ask_spline_data handed
// to ZY_CURVE_create_spline): the copy, or NULL_TAG (with a failure noted)
// when the record cannot be read or is refused.  `check`, when given, sees
// the record first.
#pragma once

#include <gtest/gtest.h>

#include "zy_core.h"
#include "zy_curve.h"

template <class Check>
zy_tag_t spline_from_its_record(zy_tag_t spline, Check&& check) {
    ZY_CURVE_spline_t r{};
    if (ZY_CURVE_ask_spline_data(spline, &r) != 0) {
        ADD_FAILURE() << "the record of " << spline << " cannot be read";
        return NULL_TAG;
    }
    check(r);
    zy_tag_t copy = NULL_TAG;
    int n = 0;
    ZY_CURVE_state_t* states = nullptr;
    EXPECT_EQ(0, ZY_CURVE_create_spline(&r, &copy, &n, &states));
    ZY_free(states);
    ZY_free(r.knots);
    ZY_free(r.poles);
    return copy;
}

inline zy_tag_t spline_from_its_record(zy_tag_t spline) {
    return spline_from_its_record(spline, [](const ZY_CURVE_spline_t&) {});
}
