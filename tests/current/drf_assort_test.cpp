// Assorted-part annotation: empty records make an empty annotation; the
// pieces in order with groups of size 0 and below taking nothing; arrow
// types outside 1 to 6 taking the dimension arrow type; refusals that
// leave nothing; the numbered routines (cut counts, none begun, nesting
// under a creation); objects added to an annotation; reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/testing.h"
#include "part_fixture.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_drf_aid.h"
#include "zy_drf_assort.h"
#include "zy_drf_prefs.h"
#include "zy_obj.h"

namespace zyt_drf_assort_test {

namespace {

const TRX::ANNOT::Annotation& ann(zy_tag_t t) { return *ANN__annotation_of_tag(t); }

class AssortTest : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        start_blocks_ = HOST_TEST_live_blocks();
        ZY_DRF_init_assortpart_arc(&arcs_);
        ZY_DRF_init_assortpart_arrow(&arrows_);
        ZY_DRF_init_assortpart_line(&lines_);
        ZY_DRF_init_assortpart_text(&text_);
    }
    void TearDown() override {
        EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks());
        NewPartTest::TearDown();
    }
    int count(int type) {
        int n = 0;
        zy_tag_t t = NULL_TAG;
        while (ZY_OBJ_cycle_objs_in_part(part_, type, &t) == 0 && t != NULL_TAG) ++n;
        return n;
    }
    void set_dim_arrow_type(int type) {
        int ints[100];
        double reals[70];
        ASSERT_EQ(0, ZY_DRF_ask_preferences(ints, reals, nullptr, nullptr));
        ints[23] = type;
        ASSERT_EQ(0, ZY_DRF_set_preferences(ints, reals, nullptr, nullptr));
    }
    ZY_DRF_assortpart_arc_s arcs_;
    ZY_DRF_assortpart_arrow_s arrows_;
    ZY_DRF_assortpart_line_s lines_;
    ZY_DRF_assortpart_text_s text_;
    long start_blocks_ = 0;
};

TEST_F(AssortTest, InitialisedRecordsMakeAnEmptyAnnotationOfEachKind) {
    zy_tag_t aid = NULL_TAG, dim = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_assortpart_aid(&arcs_, &arrows_, &lines_, &text_, &aid));
    ASSERT_EQ(0, ZY_DRF_create_assortpart_dim(&arcs_, &arrows_, &lines_, &text_, &dim));
    const struct {
        zy_tag_t t;
        int type, subtype;
    } made[] = {{aid, 25, 5}, {dim, 26, 17}};
    for (const auto& m : made) {
        int type = 0, subtype = 0;
        ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(m.t, &type, &subtype));
        EXPECT_EQ(m.type, type);
        EXPECT_EQ(m.subtype, subtype);
        EXPECT_TRUE(ann(m.t).lines.empty() && ann(m.t).arcs.empty() && ann(m.t).arrows.empty() &&
                    ann(m.t).texts.empty());
    }
}

TEST_F(AssortTest, PiecesInOrderGroupsOfNoSizeTakeNothing) {
    set_dim_arrow_type(5);
    int arc_sizes[] = {2, 0, -1, 1};
    double arc_data[] = {1, 2, 3, 0, 90, 180, 270, /* next group */ 10, 0, 1, 0, 45};
    arcs_ = {4, arc_sizes, arc_data};
    int types[] = {0, 7, 3};
    double arrow_data[] = {1, 1, 0, 2, 2, 90, 3, 3, 180};
    arrows_ = {3, types, arrow_data};
    int line_sizes[] = {0, 2};
    double line_data[] = {0, 0, 10, 0, 10, 0, 10, 5};
    lines_ = {2, line_sizes, line_data};
    int num_lines[] = {2, 0, 1};
    char* lines[] = {const_cast<char*>("A"), const_cast<char*>("B"), const_cast<char*>("C")};
    double origins[] = {5, 6, 0, 0, 7, 8};
    text_ = {3, num_lines, lines, origins};
    zy_tag_t dim = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_assortpart_dim(&arcs_, &arrows_, &lines_, &text_, &dim));
    const auto& a = ann(dim);
    ASSERT_EQ(3u, a.arcs.size());
    EXPECT_EQ(3, a.arcs[0].radius);
    EXPECT_NEAR(M_PI, a.arcs[1].start_angle, 1e-12);
    EXPECT_EQ(2, a.arcs[2].number);
    EXPECT_EQ(10, a.arcs[2].center[0]);
    ASSERT_EQ(3u, a.arrows.size());
    EXPECT_EQ(5, a.arrows[0].ints[0]);
    EXPECT_EQ(5, a.arrows[1].ints[0]);
    EXPECT_EQ(3, a.arrows[2].ints[0]);
    EXPECT_EQ(90, a.arrows[1].reals[2]);
    ASSERT_EQ(2u, a.lines.size());
    EXPECT_EQ(10, a.lines[1].segment[0]);  // the second segment: 10, 0 to 10, 5
    EXPECT_EQ(5, a.lines[1].segment[4]);
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), a.texts);
    EXPECT_EQ((std::vector<int>{2, 2, 1}), a.int_params);
    EXPECT_EQ((std::vector<double>{5, 6, 7, 8}), a.real_params);

    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(part_, 26, &again));
    EXPECT_EQ(3u, ann(again).arcs.size());
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), ann(again).texts);
}

TEST_F(AssortTest, RefusalsLeaveNothing) {
    int one[] = {1};
    double nan_line[] = {0, 0, NAN, 1};
    double flat_arc[] = {0, 0, 0, 0, 90};  // radius 0
    ZY_DRF_assortpart_line_s bad_line = {1, one, nan_line};
    ZY_DRF_assortpart_arc_s bad_arc = {1, one, flat_arc};
    ZY_DRF_assortpart_line_s no_data = {1, one, nullptr};
    int lines_in[] = {1};
    char* null_line[] = {nullptr};
    double origin[] = {0, 0};
    ZY_DRF_assortpart_text_s null_text = {1, lines_in, null_line, origin};
    std::string big(132, 'w');
    std::vector<char*> many(9, const_cast<char*>(big.c_str()));  // nine full lines pass 300 words
    int nine[] = {9};
    ZY_DRF_assortpart_text_s too_long = {1, nine, many.data(), origin};
    zy_tag_t t = 77;
    EXPECT_EQ(1175001, ZY_DRF_create_assortpart_aid(&arcs_, &arrows_, &bad_line, &text_, &t));
    EXPECT_EQ(NULL_TAG, t);
    EXPECT_EQ(1175001, ZY_DRF_create_assortpart_dim(&bad_arc, &arrows_, &lines_, &text_, &t));
    EXPECT_EQ(1175034, ZY_DRF_create_assortpart_aid(&arcs_, &arrows_, &lines_, &too_long, &t));
    EXPECT_EQ(1105006, ZY_DRF_create_assortpart_aid(&arcs_, &arrows_, &no_data, &text_, &t));
    EXPECT_EQ(1105007, ZY_DRF_create_assortpart_aid(&arcs_, &arrows_, &lines_, &null_text, &t));
    EXPECT_EQ(1105004, ZY_DRF_create_assortpart_aid(nullptr, &arrows_, &lines_, &text_, &t));
    EXPECT_EQ(1105013, ZY_DRF_create_assortpart_dim(&arcs_, &arrows_, &lines_, &text_, nullptr));  // the fifth
    EXPECT_EQ(0, count(25));
    EXPECT_EQ(0, count(26));
    for (auto init : {+[](void* r) { return ZY_DRF_init_assortpart_arc(static_cast<ZY_DRF_assortpart_arc_s*>(r)); },
                      +[](void* r) { return ZY_DRF_init_assortpart_text(static_cast<ZY_DRF_assortpart_text_s*>(r)); }})
        EXPECT_EQ(1105004, init(nullptr));
}

TEST_F(AssortTest, NumberedRoutinesCutTheirCountsAndCloseWhatTheyBegan) {
    zy_tag_t made = 99;
    zy5565(&made);
    EXPECT_EQ(NULL_TAG, made) << "none begun";
    std::vector<double> segs(4 * 150, 1.0);
    for (size_t i = 0; i < segs.size(); i += 4) segs[i + 2] = 2.0;
    int n = 0;
    zy5561(&n, segs.data());  // nothing, and nothing begun
    double nan_seg[4] = {0, 0, NAN, 0};
    n = 1;
    zy5561(&n, nan_seg);  // refused: begins nothing either
    zy5565(&made);
    EXPECT_EQ(NULL_TAG, made);
    n = 150;
    zy5561(&n, segs.data());
    std::vector<double> arcs(3 + 2 * 20, 45.0);
    arcs[2] = 4;
    n = 20;
    zy5562(&n, arcs.data());
    const char text[2][133] = {"FIRST", "SECOND"};
    double at[2] = {3, 4};
    zq5563(2, text, at);
    int type = 0;
    double pos[2] = {1, 2}, angle = 30;
    set_dim_arrow_type(4);
    zy5564(&type, pos, &angle);
    // The body of the legacy fixed-length text routine: packed words.
    int packed[3] = {2, 3, 0};  // two words follow: the length ("OK" and its end mark), the bytes
    std::memcpy(&packed[2], "OK", 3);
    ZY_DRF__zy5563_body(0, packed, at);
    zy5565(&made);
    ASSERT_NE(NULL_TAG, made);
    const auto& a = ann(made);
    EXPECT_EQ(25, a.type);
    EXPECT_EQ(100u, a.lines.size());
    EXPECT_EQ(15u, a.arcs.size());
    ASSERT_EQ(1u, a.arrows.size());
    EXPECT_EQ(4, a.arrows[0].ints[0]);
    EXPECT_EQ((std::vector<std::string>{"FIRST", "SECOND", "OK"}), a.texts);
    made = 99;
    zy5565(&made);
    EXPECT_EQ(NULL_TAG, made) << "closed";
}

TEST_F(AssortTest, CreationLeavesTheNumberedRoutinesAnnotationAsItWas) {
    double seg[4] = {0, 0, 1, 1};
    int n = 1;
    zy5561(&n, seg);
    zy_tag_t aid = NULL_TAG;
    int sizes[] = {1};
    double data[] = {5, 5, 6, 6};
    lines_ = {1, sizes, data};
    ASSERT_EQ(0, ZY_DRF_create_assortpart_aid(&arcs_, &arrows_, &lines_, &text_, &aid));
    zy5561(&n, seg);
    zy_tag_t made = NULL_TAG;
    zy5565(&made);
    ASSERT_NE(NULL_TAG, made);
    EXPECT_EQ(2u, ann(made).lines.size());
    EXPECT_EQ(1u, ann(aid).lines.size());
}

TEST_F(AssortTest, ObjectsAddedToAnAnnotation) {
    zy_tag_t aid = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_assortpart_aid(&arcs_, &arrows_, &lines_, &text_, &aid));
    ZY_CURVE_line_t l = {{0, 0, 0}, {4, 0, 0}};
    zy_tag_t line = NULL_TAG, arc = NULL_TAG, pt = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_create_matrix(ident, &m));
    ZY_CURVE_arc_t a = {m, 0, M_PI, {1, 1, 0}, 2};
    ASSERT_EQ(0, ZY_CURVE_create_arc(&a, &arc));
    double xyz[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &pt));
    zy_tag_t bad[] = {line, pt};
    EXPECT_EQ(1175093, ZY_DRF_add_assortpart_to_ann(aid, 2, bad));
    EXPECT_TRUE(ann(aid).lines.empty()) << "nothing added";
    zy_tag_t good[] = {line, arc};
    ASSERT_EQ(0, ZY_DRF_add_assortpart_to_ann(aid, 2, good));
    ASSERT_EQ(1u, ann(aid).lines.size());
    ASSERT_EQ(1u, ann(aid).arcs.size());
    EXPECT_EQ(4, ann(aid).lines[0].segment[3]);
    EXPECT_EQ(2, ann(aid).arcs[0].radius);
    EXPECT_EQ(1175063, ZY_DRF_add_assortpart_to_ann(NULL_TAG, 2, good));
    char* text[1] = {const_cast<char*>("NOTE")};
    zy_tag_t note = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_note(1, text, xyz, 0, &note));
    EXPECT_EQ(1175091, ZY_DRF_add_assortpart_to_ann(note, 2, good));
}

}  // namespace

}  // namespace zyt_drf_assort_test
