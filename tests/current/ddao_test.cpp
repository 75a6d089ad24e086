// Deviation analysis objects: the seven kinds on two lines 5 apart, the
// kind mappings both ways, the caller's vectors made unit, the second
// list, empty results zeroed, the object test refusing other classes of
// subtype 0, refusals that leave nothing half-made, a gone object, a face
// reference following a block edit, save, reopen and undo.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "feature_fixture.h"
#include "zy_ddao.h"
#include "zy_hpao.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_ddao_test {

namespace {

class DdaoTest : public FeaturePartTest {
protected:
    zy_tag_t line_at(double y) {
        ZY_CURVE_line_t l = {{0, y, 0}, {10, y, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t point_at(double x, double y, double z) {
        double p[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(p, &t));
        return t;
    }
    // A record analysing `object` against `objects` by `kind`.
    ZY_DDAO_parm_t record(zy_tag_t object, std::vector<zy_tag_t>& objects, int kind) {
        ZY_DDAO_parm_t p;
        std::memset(&p, 0, sizeof p);
        p.object = object;
        p.kind = kind;
        p.objects = objects.data();
        p.num_objects = static_cast<int>(objects.size());
        p.value = 0.1;
        p.orientation[0][0] = p.orientation[1][1] = p.orientation[2][2] = 1;
        return p;
    }
    size_t count() const { return objects_of_type(169, 0).size(); }
};

}  // namespace

TEST_F(DdaoTest, TheSevenKindsMeasureTwoLinesFiveApart) {
    const zy_tag_t a = line_at(0);
    std::vector<zy_tag_t> listed = {line_at(5)};
    struct Case {
        int kind;
        double first;
        double within;
        int value_index;  // a further value to check, -1 none
        double value;
    };
    const Case cases[] = {
        {0, 5, 0, 5, 5},    // the point on the listed line
        {1, 5, 0, 5, 5},    // the worst sample's y
        {2, 5, 0, 4, 10},   // mean; ten samples
        {3, 5, 0, 5, 5},    // along (0, 1, 0)
        {4, 5, 0, 2, 5},    // the component along the second row
        {5, 10, 1, 1, 0},   // all ten in the band 4 to 6, none below
        {6, 0, 1, -1, 0},   // nothing square to the direction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ZY_DDAO_parm_t p = record(a, listed, c.kind);
        p.direction[1] = 2;  // made unit
        p.pair_1[0] = 4;
        p.pair_1[1] = 6;
        zy_tag_t d = NULL_TAG;
        ASSERT_EQ(0, ZY_DDAO_create(&p, &d));
        ZY_DDAO_result_t r;
        ASSERT_EQ(0, ZY_DDAO_ask_result(d, &r));
        ASSERT_EQ(1, r.num_entries);
        EXPECT_EQ(a, r.object);
        EXPECT_EQ(listed[0], r.entries[0].object);
        EXPECT_EQ(c.kind, r.entries[0].kind);  // host kind mapped back
        EXPECT_NEAR(c.first, r.entries[0].values[0], 1e-7);
        EXPECT_NEAR(c.within, r.entries[0].within, 1e-12);
        if (c.value_index >= 0) { EXPECT_NEAR(c.value, r.entries[0].values[c.value_index], 1e-7); }
        EXPECT_EQ(c.within < 1 ? 1 : 0, r.int_result);
        ASSERT_EQ(0, ZY_DDAO_free_result(&r));
        EXPECT_EQ(nullptr, r.entries);
        EXPECT_EQ(nullptr, r.point);
    }
}

TEST_F(DdaoTest, RecordsRoundTripWithTheKindsMappedAndTheVectorsMadeUnit) {
    const zy_tag_t a = line_at(0), b = line_at(5);
    std::vector<zy_tag_t> listed = {b};
    ZY_DDAO_parm_t p = record(NULL_TAG, listed, 6);
    p.style = 2;
    p.direction[0] = 3;
    p.direction[2] = 4;
    p.orientation[0][0] = 2;
    p.orientation[1][1] = 0;
    p.orientation[1][2] = -7;
    p.option = 25;
    p.flag = 1;
    p.pair_2[1] = 9;
    p.mode = 2;  // the analysed object comes from the second list
    zy_tag_t second[1] = {a};
    p.second_objects = second;
    p.num_second_objects = 1;
    zy_tag_t d = NULL_TAG;
    ASSERT_EQ(0, ZY_DDAO_create(&p, &d));
    EXPECT_DOUBLE_EQ(0.6, p.direction[0]);  // the caller's record made unit
    EXPECT_DOUBLE_EQ(0.8, p.direction[2]);
    EXPECT_DOUBLE_EQ(1.0, p.orientation[0][0]);
    EXPECT_DOUBLE_EQ(-1.0, p.orientation[1][2]);

    ZY_DDAO_parm_t back;
    std::memset(&back, 0x5a, sizeof back);
    back.mode = 2;
    back.num_second_objects = 0;
    ASSERT_EQ(0, ZY_DDAO_ask_parms(d, &back));
    EXPECT_EQ(a, back.object);
    EXPECT_EQ(6, back.kind);   // host 7 read back
    EXPECT_EQ(2, back.style);  // host 3 read back
    EXPECT_EQ(25, back.option);
    EXPECT_EQ(1, back.flag);
    EXPECT_EQ(9.0, back.pair_2[1]);
    EXPECT_DOUBLE_EQ(0.8, back.direction[2]);
    ASSERT_EQ(1, back.num_objects);
    EXPECT_EQ(b, back.objects[0]);
    ASSERT_EQ(1, back.num_second_objects);
    EXPECT_EQ(a, back.second_objects[0]);
    ASSERT_EQ(0, ZY_DDAO_free_parms(&back));
    EXPECT_EQ(nullptr, back.objects);
    EXPECT_EQ(nullptr, back.second_objects);
    EXPECT_EQ(0, back.num_second_objects);

    // A second list whose number is 0 is left alone.
    ZY_DDAO_parm_t mine;
    std::memset(&mine, 0, sizeof mine);
    mine.second_objects = second;
    ASSERT_EQ(0, ZY_DDAO_free_parms(&mine));
    EXPECT_EQ(second, mine.second_objects);
    EXPECT_EQ(0, ZY_DDAO_free_parms(nullptr));
    EXPECT_EQ(0, ZY_DDAO_free_result(nullptr));

    // Kinds outside the tables are stored as 0.
    ZY_DDAO_parm_t odd = record(a, listed, 9);
    odd.style = -3;
    zy_tag_t o = NULL_TAG;
    ASSERT_EQ(0, ZY_DDAO_create(&odd, &o));
    ASSERT_EQ(0, ZY_DDAO_ask_parms(o, &back));
    EXPECT_EQ(0, back.kind);
    EXPECT_EQ(0, back.style);
    ZY_DDAO_free_parms(&back);
}

TEST_F(DdaoTest, ObjectsWithNothingToMeasureGiveAZeroedResult) {
    std::vector<zy_tag_t> none;
    const zy_tag_t a = line_at(0);
    for (zy_tag_t analysed : {NULL_TAG, a}) {
        ZY_DDAO_parm_t p = record(analysed, none, 1);
        zy_tag_t d = NULL_TAG;
        ASSERT_EQ(0, ZY_DDAO_create(&p, &d));
        ZY_DDAO_result_t r;
        std::memset(&r, 0x5a, sizeof r);
        ASSERT_EQ(0, ZY_DDAO_ask_result(d, &r));
        EXPECT_EQ(NULL_TAG, r.object);
        EXPECT_EQ(0, r.has_point);
        EXPECT_EQ(nullptr, r.point);
        EXPECT_EQ(nullptr, r.entries);
        EXPECT_EQ(0, r.num_entries);
        EXPECT_EQ(0.0, r.value);
        EXPECT_EQ(0.0, r.values[1]);
    }
}

TEST_F(DdaoTest, TheObjectTestIsTheClassAndRefusalsLeaveNothingHalfMade) {
    const zy_tag_t a = line_at(0), b = line_at(5);
    const zy_tag_t body = body_of(block("10", "20", "30"));
    std::vector<zy_tag_t> listed = {b};
    ZY_DDAO_parm_t p = record(a, listed, 0);
    zy_tag_t d = NULL_TAG;
    ASSERT_EQ(0, ZY_DDAO_create(&p, &d));
    ZY_HPAO_PARM_t h;
    ZY_HPAO_init_parms(&h);
    zy_tag_t hp = NULL_TAG;
    ASSERT_EQ(0, ZY_HPAO_create(&h, &hp));
    const zy_tag_t gone = line_at(9);
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    // A body is of subtype 0 too: the class decides, before the record.
    ZY_DDAO_parm_t back;
    std::memset(&back, 0, sizeof back);
    ZY_DDAO_result_t r;
    for (zy_tag_t bad : {NULL_TAG, gone, hp, body, a}) {
        EXPECT_EQ(875394, ZY_DDAO_edit(nullptr, bad));
        EXPECT_EQ(875394, ZY_DDAO_ask_parms(bad, &back));
        EXPECT_EQ(875394, ZY_DDAO_ask_result(bad, &r));
    }
    EXPECT_EQ(875392, ZY_DDAO_edit(nullptr, d));
    EXPECT_EQ(875393, ZY_DDAO_ask_parms(d, nullptr));
    EXPECT_EQ(875396, ZY_DDAO_ask_result(d, nullptr));
    zy_tag_t out = 77;
    EXPECT_EQ(875391, ZY_DDAO_create(nullptr, &out));
    EXPECT_EQ(77u, out);
    EXPECT_EQ(1105005, ZY_DDAO_create(&p, nullptr));

    // Records the host refuses: nothing made, nothing changed.
    const size_t before = count();
    std::vector<zy_tag_t> with_gone = {b, gone}, with_object = {hp};
    struct Bad {
        const char* what;
        ZY_DDAO_parm_t p;
    };
    std::vector<Bad> bads;
    auto add = [&](const char* what, auto change) {
        Bad x{what, record(a, listed, 1)};
        change(x.p);
        bads.push_back(x);
    };
    add("a gone listed object", [&](ZY_DDAO_parm_t& q) { q.objects = with_gone.data(), q.num_objects = 2; });
    add("an analysis object listed", [&](ZY_DDAO_parm_t& q) { q.objects = with_object.data(), q.num_objects = 1; });
    add("a null list", [](ZY_DDAO_parm_t& q) { q.objects = nullptr; });
    add("a negative count", [](ZY_DDAO_parm_t& q) { q.num_objects = -1; });
    add("a NaN tolerance", [](ZY_DDAO_parm_t& q) { q.value = NAN; });
    add("a negative tolerance", [](ZY_DDAO_parm_t& q) { q.value = -1; });
    add("an infinite pair", [](ZY_DDAO_parm_t& q) { q.pair_2[0] = INFINITY; });
    add("a NaN direction", [](ZY_DDAO_parm_t& q) { q.direction[1] = NAN; });
    add("too many samples", [](ZY_DDAO_parm_t& q) { q.option = 1001; });
    add("a negative sample count", [](ZY_DDAO_parm_t& q) { q.option = -1; });
    for (Bad& x : bads) {
        SCOPED_TRACE(x.what);
        zy_tag_t o = 5;
        EXPECT_EQ(875391, ZY_DDAO_create(&x.p, &o));
        EXPECT_EQ(NULL_TAG, o);
        EXPECT_EQ(875392, ZY_DDAO_edit(&x.p, d));
    }
    EXPECT_EQ(before, count());
    // The analysed object refused: 875395, nothing set.
    ZY_DDAO_parm_t q = record(hp, listed, 2);
    EXPECT_EQ(875395, ZY_DDAO_edit(&q, d));
    ASSERT_EQ(0, ZY_DDAO_ask_parms(d, &back));
    EXPECT_EQ(a, back.object);
    EXPECT_EQ(0, back.kind);
    ZY_DDAO_free_parms(&back);

    // A listed object that goes makes the result unreadable, not shorter.
    ASSERT_EQ(0, ZY_OBJ_delete_object(b));
    EXPECT_EQ(875396, ZY_DDAO_ask_result(d, &r));
    EXPECT_EQ(875393, ZY_DDAO_ask_parms(d, &back));
    EXPECT_EQ(nullptr, back.objects);
}

TEST_F(DdaoTest, AFaceReferenceFollowsTheBlockAndTheObjectIsSavedAndUndone) {
    const zy_tag_t feature = block("10", "20", "30");
    const zy_tag_t body = body_of(feature);
    std::vector<zy_tag_t> listed = {point_at(5, 5, 50)};
    zy_tag_t top = NULL_TAG;
    for (zy_tag_t f : faces(body)) {
        double box[6];
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(f, box));
        if (box[2] > 29.9 && box[5] > 29.9) top = f;
    }
    ASSERT_NE(NULL_TAG, top);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    ZY_DDAO_parm_t p = record(top, listed, 0);
    zy_tag_t d = NULL_TAG;
    ASSERT_EQ(0, ZY_DDAO_create(&p, &d));
    auto distance = [&](zy_tag_t object) {
        ZY_DDAO_result_t r;
        EXPECT_EQ(0, ZY_DDAO_ask_result(object, &r));
        const double v = r.num_entries == 1 ? r.entries[0].values[0] : -1;
        ZY_DDAO_free_result(&r);
        return v;
    };
    EXPECT_NEAR(20, distance(d), 1e-7);
    edit_size(feature, 30, 40);
    EXPECT_NEAR(10, distance(d), 1e-7);  // the same face, moved up

    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> kept = objects_of_type(169, 0);
    ASSERT_EQ(1u, kept.size());
    EXPECT_NEAR(10, distance(kept[0]), 1e-7);
    ZY_DDAO_parm_t back;
    std::memset(&back, 0, sizeof back);
    ASSERT_EQ(0, ZY_DDAO_ask_parms(kept[0], &back));
    EXPECT_EQ(0.1, back.value);
    ASSERT_EQ(1, back.num_objects);
    ZY_DDAO_free_parms(&back);

    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    std::memset(&back, 0, sizeof back);
    ASSERT_EQ(0, ZY_DDAO_ask_parms(kept[0], &back));
    back.value = 0.5;
    std::vector<zy_tag_t> own(back.objects, back.objects + back.num_objects);
    ZY_DDAO_free_parms(&back);
    back.objects = own.data();
    ASSERT_EQ(0, ZY_DDAO_edit(&back, kept[0]));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_DDAO_ask_parms(kept[0], &back));
    EXPECT_EQ(0.1, back.value);  // the edit undone
    ZY_DDAO_free_parms(&back);
}

}  // namespace zyt_ddao_test
