// Die engineering's checks: wildcard names, the clash status of apart,
// touching and overlapping blocks, interference solids, touching faces
// with their colours and attributes copied, aligned boxes, and the
// reference face of a part.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "fbm_support.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "zy_attr.h"
#include "zy_csys.h"
#include "zy_ew.h"
#include "zy_obj.h"

namespace zyt_ew_test {

namespace {

// The interface kept open around the calls, which open and close it once
// more each (an external program's closing terminate ends its session).
class EwNames : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_EQ(0, ZY_initialize());
    }
    void TearDown() override {
        ZY_terminate();
        ZyTest::TearDown();
    }
};

class EwTest : public FbmTest {
protected:
    zy_tag_t block_body(const char* l, const char* w, const char* h, double x, double y, double z) {
        return body_of(block(l, w, h, x, y, z));
    }
};

}  // namespace

TEST_F(EwNames, WildcardsWithEscapeWithoutRegardToCase) {
    struct Row {
        const char* name;
        const char* pattern;
        int no_match;
    } rows[] = {
        {"punch_e01", "*_e*", 0},  {"PUNCH_E01", "*_e*", 0},   {"punch_eds", "*eds*", 0},
        {"punch", "*_e*", 1},      {"die_EDS_2", "*eds*", 0},  {"ab", "a?", 0},
        {"a", "a?", 1},            {"a*b", "a@*b", 0},         {"axb", "a@*b", 1},
        {"a?", "a@?", 0},          {"ax", "a@?", 1},           {"", "*", 0},
        {"", "?", 1},              {"anything", "", 1},        {"x@y", "x@@y", 0},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*c", 1},
    };
    for (const Row& r : rows) {
        int no_match = -5;
        ASSERT_EQ(0, ZY_EW_check_file_name(r.name, r.pattern, &no_match)) << r.name;
        EXPECT_EQ(r.no_match, no_match) << r.name << " against " << r.pattern;
    }
    int n = 0;
    EXPECT_EQ(-1, ZY_EW_check_file_name(nullptr, "*", &n));
    EXPECT_EQ(-1, ZY_EW_check_file_name("a", nullptr, &n));
    // Each call closed what it opened.
    EXPECT_TRUE(ZY_is_initialized());
    double source[9] = {0, 0, 0, 0, 0, 0, 7, 8, 9}, position[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_EW_get_cursor_position_value(source, position));
    EXPECT_EQ(9, position[2]);
    EXPECT_EQ(-1, ZY_EW_get_cursor_position_value(nullptr, position));
}

TEST_F(EwTest, ClashStatusOfApartTouchingAndOverlappingBlocks) {
    const zy_tag_t a = block_body("10", "20", "5", 0, 0, 0);
    struct Row {
        const char* what;
        double x;
        int status;
        int objects;
    } rows[] = {{"apart", 20, 0, 0}, {"touching", 10, 2, 1}, {"overlapping", 5, 8, 1}, {"within tolerance", 10.005, 2, 1}};
    for (const Row& r : rows) {
        const zy_tag_t b = block_body("10", "20", "5", r.x, 0, 0);
        int n = -1, status = -1;
        zy_tag_t* list = nullptr;
        ASSERT_EQ(0, ZY_EW_clash_status(a, b, 0.01, false, &n, &list, &status)) << r.what;
        EXPECT_EQ(r.status, status) << r.what;
        EXPECT_EQ(r.objects, n) << r.what;
        ZY_free(list);
    }
    int n = 0, status = 0;
    zy_tag_t* list = nullptr;
    EXPECT_EQ(-1, ZY_EW_clash_status(NULL_TAG, a, 0.01, false, &n, &list, &status));
    // Not a body: the host's code, the model as it was.
    EXPECT_NE(0, ZY_EW_clash_status(a, part_, 0.01, false, &n, &list, &status));
}

TEST_F(EwTest, InterferenceSolidGoesOnLayer250) {
    const zy_tag_t a = block_body("10", "20", "5", 0, 0, 0);
    const zy_tag_t b = block_body("10", "20", "5", 6, 0, 0);
    int n1 = 0, n2 = 0, status = 0;
    zy_tag_t *l1 = nullptr, *l2 = nullptr;
    ASSERT_EQ(0, ZY_EW_interfere_solid_analysis(a, b, 0.01, &n1, &l1, &n2, &l2, &status));
    EXPECT_EQ(8, status);
    ASSERT_EQ(1, n1);
    EXPECT_NEAR(4 * 20 * 5, KN::volume(FEAT_ask_body_shape(l1[0])), 1e-6);
    ZY_OBJ_disp_props_t props;
    ASSERT_EQ(0, ZY_OBJ_ask_display_properties(l1[0], &props));
    EXPECT_EQ(250, props.layer);
    ZY_free(l1);
    ZY_free(l2);
    // A known status of touching lists the touching faces of b.
    const zy_tag_t c = block_body("10", "20", "5", 10, 0, 0);
    ASSERT_EQ(0, ZY_EW_interfere_solid_analysis1(a, c, 2, 0, &n1, &l1, &n2, &l2, &status));
    EXPECT_EQ(0, n1);
    EXPECT_EQ(1, n2);
    ZY_free(l2);
}

TEST_F(EwTest, TouchingFacesTakeColourAndAttributes) {
    // Two blocks sharing a 10 x 20 face (x = 10).
    const zy_tag_t a = block_body("10", "20", "5", 0, 0, 0);
    const zy_tag_t b = block_body("7", "20", "5", 10, 0, 0);
    zy_tag_t shared_a = NULL_TAG;
    for (zy_tag_t f : faces(a)) {
        double p[3], d[3], box[6], r, rd;
        int type = 0, norm = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm));
        if (box[0] > 9.999 && box[3] < 10.001) shared_a = f;
    }
    ASSERT_NE(NULL_TAG, shared_a);
    ASSERT_EQ(0, ZY_OBJ_set_color(shared_a, 186));
    char grade[] = "HARD";
    ZY_ATTR_value_t v;
    v.type = ZY_ATTR_string;
    v.value.string = grade;
    ASSERT_EQ(0, ZY_ATTR_assign(shared_a, "FINISH", v));
    int colours_n = 0, pairs = 0;
    int* colours = nullptr;
    zy_tag_t *fa = nullptr, *fb = nullptr;
    ASSERT_EQ(0, ZY_EW_match_two_objects(a, b, true, false, &colours_n, &colours, &pairs, &fa, &fb));
    ASSERT_EQ(1, pairs);
    EXPECT_EQ(shared_a, fa[0]);
    ASSERT_EQ(1, colours_n);
    EXPECT_EQ(186, colours[0]);
    ZY_OBJ_disp_props_t props;
    ASSERT_EQ(0, ZY_OBJ_ask_display_properties(fb[0], &props));
    EXPECT_EQ(186, props.color);
    char text[ZY_ATTR_MAX_STRING_LEN + 1] = "";
    ZY_ATTR_value_t got;
    got.value.string = text;
    ASSERT_EQ(0, ZY_ATTR_read_value(fb[0], "FINISH", ZY_ATTR_string, &got));
    EXPECT_STREQ("HARD", text);
    ZY_free(colours);
    ZY_free(fa);
    ZY_free(fb);
    // Apart: no pairs.
    const zy_tag_t c = block_body("5", "5", "5", 40, 0, 0);
    ASSERT_EQ(0, ZY_EW_match_two_objects(a, c, true, true, &colours_n, &colours, &pairs, &fa, &fb));
    EXPECT_EQ(0, pairs);
    EXPECT_EQ(nullptr, fa);
    // A host failure comes back as its code, never as an exception.
    EXPECT_NE(0, ZY_EW_match_two_objects(a, part_, true, true, &colours_n, &colours, &pairs, &fa, &fb));
}

TEST_F(EwTest, BoxAlignedToAFrame) {
    const zy_tag_t a = block_body("10", "20", "5", 1, 2, 3);
    const double rows[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};  // X along +Y, Y along -X
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_create_matrix(rows, &m));
    double corner[3], axes[3][3], lengths[3];
    zy_tag_t objects[] = {a};
    ASSERT_EQ(0, ZY_EW_diedes_utils_ask_bounding_box_aligned(1, objects, m, true, corner, axes, lengths));
    EXPECT_NEAR(20, lengths[0], 1e-9);
    EXPECT_NEAR(10, lengths[1], 1e-9);
    EXPECT_NEAR(5, lengths[2], 1e-9);
    EXPECT_NEAR(11, corner[0], 1e-9);  // the lowest corner in the frame: x = 11, y = 2
    EXPECT_NEAR(2, corner[1], 1e-9);
    EXPECT_NEAR(3, corner[2], 1e-9);
    EXPECT_EQ(-1, ZY_EW_diedes_utils_ask_bounding_box_aligned(0, objects, m, true, corner, axes, lengths));
    EXPECT_EQ(-1, ZY_EW_diedes_utils_ask_bounding_box_aligned(1, objects, NULL_TAG, true, corner, axes, lengths));
}

TEST_F(EwTest, ReferenceFaceOfPlateWithBoss) {
    boss(30, 30);
    zy_tag_t face = 99;
    double dir[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_EW_identify_refer_face(body_, &face, dir));
    ASSERT_NE(NULL_TAG, face);
    double p[3], d[3], box[6], r, rd;
    int type = 0, norm = 0;
    ASSERT_EQ(0, ZY_MODL_ask_face_data(face, &type, p, d, box, &r, &rd, &norm));
    EXPECT_NEAR(28, box[2], 1e-9);  // the boss's top
    EXPECT_NEAR(1, dir[2], 1e-9);
}

TEST_F(EwTest, NoReferenceFaceOnBlockOrPlateWithThroughHole) {
    struct Row {
        const char* what;
        std::function<void(EwTest*)> build;
    } rows[] = {
        {"block", [](EwTest* t) { t->plate(); }},
        {"plate with a through hole", [](EwTest* t) { t->hole(30, 30, "10", "30"); }},
    };
    for (const Row& r : rows) {
        ASSERT_EQ(0, ZY_PART_close_all());
        ASSERT_EQ(0, ZY_PART_new(path(std::string(r.what) + ".prt").c_str(), ZY_PART_METRIC, &part_));
        plate_ = body_ = NULL_TAG;
        r.build(this);
        zy_tag_t face = 99;
        double dir[3];
        EXPECT_EQ(-1, ZY_EW_identify_refer_face(body_, &face, dir)) << r.what;
        EXPECT_EQ(NULL_TAG, face) << r.what;
    }
    zy_tag_t face = 99;
    double dir[3];
    EXPECT_EQ(-1, ZY_EW_identify_refer_face(NULL_TAG, &face, dir));
    EXPECT_EQ(-1, ZY_EW_identify_refer_face(part_, &face, dir));
}

TEST_F(EwTest, TouchAreaReportKeepsTheFirstWorkpieceUntilReset) {
    const zy_tag_t a = block_body("10", "20", "10", 0, 0, 0);
    const zy_tag_t b = block_body("7", "20", "10", 10, 0, 0);
    const zy_tag_t far = block_body("5", "5", "5", 60, 0, 0);
    const size_t objects = OM_ask_part_objects(part_).size();
    ZY_EW_report_result_t report;
    ASSERT_EQ(0, ZY_EW_report_region_data_from_topology(a, b, 0, nullptr, nullptr, 0.5, 2.0, 0, &report));
    EXPECT_EQ(1, report.pairs);
    EXPECT_NEAR(200, report.values[0], 1e-6);
    EXPECT_EQ(1, report.values[1]);
    EXPECT_NEAR(2 * (10 * 20 + 10 * 10 + 20 * 10), report.values[3], 1e-6);
    EXPECT_EQ(0.5, report.values[5]);
    ZY_free(report.areas);
    // Another workpiece: the first one's model is measured still.
    ASSERT_EQ(0, ZY_EW_report_region_data_from_topology(far, b, 0, nullptr, nullptr, 0, 0, 0, &report));
    EXPECT_NEAR(200, report.values[0], 1e-6);
    ZY_free(report.areas);
    EXPECT_EQ(objects + 1, OM_ask_part_objects(part_).size());  // the kept model only
    ZY_EW_reset_workpiece_status();
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
    ASSERT_EQ(0, ZY_EW_report_region_data_from_topology(far, b, 0, nullptr, nullptr, 0, 0, 0, &report));
    EXPECT_EQ(0, report.values[0]);
    ZY_free(report.areas);
    ZY_EW_reset_workpiece_status();
    EXPECT_EQ(-1, ZY_EW_report_region_data_from_topology(NULL_TAG, b, 0, nullptr, nullptr, 0, 0, 0, &report));
}

TEST_F(EwTest, RecordOfAPairOfObjects) {
    const zy_tag_t a = block_body("10", "20", "10", 0, 0, 0);
    const zy_tag_t b = block_body("7", "20", "10", 10, 0, 0);
    const zy_tag_t c = block_body("10", "20", "10", 5, 30, 0);
    const zy_tag_t d = block_body("10", "20", "10", 0, 35, 0);
    ZY_EW_project_area_info_t info;
    // All options off: a cleared record.
    std::memset(&info, 0x5a, sizeof info);
    ASSERT_EQ(0, ZY_EW_ask_intervene_and_project_infor(a, b, false, false, false, 0.01, 0, 0, 0, &info));
    EXPECT_EQ(0, info.clash_class);
    EXPECT_EQ(nullptr, info.name_1);
    EXPECT_EQ(0.0, info.values[0]);
    // Touching: class 1, one pair.
    ASSERT_EQ(0, ZY_EW_ask_intervene_and_project_infor(a, b, true, true, false, 0.01, 0, 0, 0, &info));
    EXPECT_EQ(1, info.clash_class);
    EXPECT_EQ(1, info.pair_count);
    // Sharing volume: class 2 and its objects.
    ASSERT_EQ(0, ZY_EW_ask_intervene_and_project_infor(c, d, false, true, false, 0.01, 0, 0, 0, &info));
    EXPECT_EQ(2, info.clash_class);
    EXPECT_EQ(1, info.clash_count);
    // Projection needs the second object's reference face: a block has none.
    EXPECT_EQ(-1, ZY_EW_ask_intervene_and_project_infor(a, b, true, true, true, 0.01, 0, 0, 0, &info));
    EXPECT_EQ(0, ZY_EW_free_project_area_infor(&info));
    EXPECT_EQ(-1, ZY_EW_ask_intervene_and_project_infor(NULL_TAG, b, true, true, true, 0.01, 0, 0, 0, &info));
    // A host failure inside comes back as a code.
    EXPECT_NE(0, ZY_EW_ask_intervene_and_project_infor(a, part_, true, true, true, 0.01, 0, 0, 0, &info));
    ZY_EW_reset_workpiece_status();
}

}  // namespace zyt_ew_test
