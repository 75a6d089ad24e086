// A drawing sheet for the metafile tests: an A3 sheet of the given name
// holding the part's TOP view at (100, 100).
#pragma once
#include <gtest/gtest.h>

#include "host/display/view_store.h"
#include "view_support.h"
#include "zy_draw.h"

inline zy_tag_t sheet_support_a3_with_top(zy_tag_t part, const char* name) {
    ZY_DRAW_info_t info = view_support_a3();
    zy_tag_t d = NULL_TAG;
    EXPECT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>(name), &info, &d));
    ZY_DRAW_view_info_t vi;
    ZY_DRAW_initialize_view_info(&vi);
    double ref[2] = {100, 100};
    zy_tag_t v = NULL_TAG;
    EXPECT_EQ(0, ZY_DRAW_import_view(d, ES_find_existing_view(part, "TOP"), ref, &vi, &v));
    return d;
}
