// Reflection-line and surface-continuity analysis objects: record round
// trips with the light direction made a unit vector, the count rule, the
// object tests refusing each other's objects, a null object pointer, save
// and reopen.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "feature_fixture.h"
#include "zy_hpao.h"
#include "zy_modl.h"

namespace zyt_hpao_test {

namespace {

class HpaoTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        block_ = body_of(block("10", "20", "30"));
        faces_ = faces(block_);
    }
    zy_tag_t block_ = NULL_TAG;
    std::vector<zy_tag_t> faces_;
};

}  // namespace

TEST_F(HpaoTest, RecordsRoundTripAndTheObjectTestsKeepTheFamiliesApart) {
    ZY_HPAO_PARM_t h;
    std::memset(&h, 0, sizeof h);
    ASSERT_EQ(0, ZY_HPAO_init_parms(&h));
    EXPECT_EQ(10, h.num_lines);
    h.num_faces = 2;
    h.faces = faces_.data();
    h.light[0] = 0;
    h.light[1] = 3;
    h.light[2] = 4;
    zy_tag_t hp = NULL_TAG;
    ASSERT_EQ(0, ZY_HPAO_create(&h, &hp));
    ZY_HPAO_PARM_t hb;
    std::memset(&hb, 0, sizeof hb);
    ASSERT_EQ(0, ZY_HPAO_ask_parms(hp, &hb));
    EXPECT_DOUBLE_EQ(0.6, hb.light[1]);  // unitised
    EXPECT_DOUBLE_EQ(0.8, hb.light[2]);
    ASSERT_EQ(2, hb.num_faces);
    EXPECT_EQ(faces_[1], hb.faces[1]);
    ASSERT_EQ(0, ZY_HPAO_free_parms(&hb));
    EXPECT_EQ(nullptr, hb.faces);

    ZY_SCAO_PARM_t s;
    std::memset(&s, 0, sizeof s);
    ASSERT_EQ(0, ZY_SCAO_init_parms(&s));
    zy_tag_t sc = 77;
    s.count_1 = 2;
    s.count_2 = -2;
    EXPECT_EQ(875437, ZY_SCAO_create(&s, &sc));
    EXPECT_EQ(NULL_TAG, sc);
    s.count_1 = 1;
    s.count_2 = 1;
    s.faces_1 = &faces_[0];
    s.faces_2 = &faces_[2];
    ASSERT_EQ(0, ZY_SCAO_create(&s, &sc));
    ZY_SCAO_PARM_t sb;
    std::memset(&sb, 0, sizeof sb);
    ASSERT_EQ(0, ZY_SCAO_ask_parms(sc, &sb));
    EXPECT_EQ(1, sb.count_1);
    EXPECT_EQ(faces_[2], sb.faces_2[0]);
    ZY_SCAO_free_parms(&sb);

    // Each family refuses the other's object and anything else, before the record.
    for (zy_tag_t bad : {NULL_TAG, sc, block_}) EXPECT_EQ(875403, ZY_HPAO_ask_parms(bad, nullptr));
    for (zy_tag_t bad : {NULL_TAG, hp, block_}) EXPECT_EQ(875436, ZY_SCAO_ask_parms(bad, nullptr));
    EXPECT_EQ(875400, ZY_HPAO_ask_parms(hp, nullptr));
    EXPECT_EQ(875433, ZY_SCAO_edit(nullptr, nullptr));  // the record first
    EXPECT_EQ(1105005, ZY_HPAO_edit(&h, nullptr));
    EXPECT_EQ(1105005, ZY_SCAO_edit(&s, nullptr));
    zy_tag_t wrong = sc;
    EXPECT_EQ(875403, ZY_HPAO_edit(&h, &wrong));
    zy_tag_t out = 55;
    EXPECT_EQ(875400, ZY_HPAO_create(nullptr, &out));
    EXPECT_EQ(55, out);
    h.light[0] = h.light[1] = h.light[2] = 0;
    EXPECT_EQ(875401, ZY_HPAO_create(&h, &out));
    EXPECT_EQ(1105004, ZY_HPAO_edit(&h, &hp));
    h.light[2] = 2;
    h.num_lines = 4;
    ASSERT_EQ(0, ZY_HPAO_edit(&h, &hp));

    // Saved with the part.
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> hs = objects_of_type(169, 3), ss = objects_of_type(169, 4);
    ASSERT_EQ(1u, hs.size());
    ASSERT_EQ(1u, ss.size());
    ASSERT_EQ(0, ZY_HPAO_ask_parms(hs[0], &hb));
    EXPECT_EQ(4, hb.num_lines);
    EXPECT_EQ(1.0, hb.light[2]);
    EXPECT_EQ(2, hb.num_faces);
    ZY_HPAO_free_parms(&hb);
}

}  // namespace zyt_hpao_test
