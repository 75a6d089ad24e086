// The symbolic thread's data at the previous level: both of its tags come
// from face references, so a start object without one (an edge) answers 0.
#include <gtest/gtest.h>

#include <vector>

#include "feature_fixture.h"
#include "host/testing.h"
#include "zy_core.h"
#include "zy_modl.h"

namespace zyt_feat_thread_levels_test {

namespace {

class ThreadLevelsTest : public FeaturePartTest {};

TEST_F(ThreadLevelsTest, StartObjectComesFromAFaceReference) {
    const zy_tag_t plate = block("100", "60", "20");
    const std::vector<zy_tag_t> f = faces(body_of(plate));
    ASSERT_GE(f.size(), 2u);
    const std::vector<zy_tag_t> e = edges(body_of(plate));
    ASSERT_FALSE(e.empty());
    struct Row {
        const char* what;
        zy_tag_t start, want;
    };
    const Row rows_[] = {{"a face", f[1], f[1]}, {"an edge", e[0], NULL_TAG}};
    for (const Row& r : rows_) {
        HOST_TEST_record_s rec{{0, 0, 0, 1, 0, 0, 0}, {0, 0, 1}, {"Metric", "Cut", "M8"}, {{f[0], r.start}},
                               {"10", "1.25", "60", "8", "6.5", "75"}};
        const zy_tag_t thread = HOST_TEST_create_feature_record(part_, "SYMB_THREAD", rec);
        ASSERT_NE(NULL_TAG, thread);
        ZY_MODL_symb_thread_data_t t = {};
        ASSERT_EQ(0, ZY_MODL_ask_symb_thread_parms(thread, &t)) << r.what;
        EXPECT_EQ(f[0], t.cyl_face) << r.what;
        EXPECT_EQ(r.want, t.start_face) << r.what;
        EXPECT_STREQ("", t.expression_1) << r.what;  // a constant length
        for (char* s : {t.expression_1, t.text_1, t.text_2, t.text_3, t.expression_2, t.expression_3, t.expression_4,
                        t.expression_5, t.expression_6})
            ZY_free(s);
    }
}

}  // namespace

}  // namespace zyt_feat_thread_levels_test
