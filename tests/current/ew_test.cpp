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
#include "host/testing.h"
#include "host/vemo/duc.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_part.h"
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


namespace {

// An assembly of a die plate (20 x 20 x 10, "die_eds") and three punches
// of one part (10 x 10 x 10): "punch_e01" sinks 5 into the plate, "PUNCH_E02"
// stands 50 away, "punch_e03" sits on the plate's top; "guide_eds_e" fits
// both patterns (no tool), "plate" neither.
class EwAssembly : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_initialize());
        make_part("punch.prt", "10", "10", "10");
        make_part("die.prt", "20", "20", "10");
        ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top_));
        add("die.prt", "die_eds", 0, 0, 0);
        add("punch.prt", "punch_e01", 5, 5, 5);
        add("punch.prt", "PUNCH_E02", 50, 0, 0);
        add("punch.prt", "punch_e03", 5, 5, 10);
        add("die.prt", "guide_eds_e", 0, 0, -40);
        add("punch.prt", "plate", 5, 5, 0);
    }
    void TearDown() override {
        ZY_PART_close_all();
        HOST_TEST_reset_assemblies();
        ZY_terminate();
        PartDirTest::TearDown();
    }
    void make_part(const char* name, const char* x, const char* y, const char* z) {
        zy_tag_t part = NULL_TAG, f = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path(name).c_str(), ZY_PART_METRIC, &part));
        double corner[3] = {0, 0, 0};
        char* edges[3] = {const_cast<char*>(x), const_cast<char*>(y), const_cast<char*>(z)};
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f));
        ASSERT_EQ(0, ZY_PART_save());
    }
    void add(const char* part, const char* name, double x, double y, double z) {
        zy_tag_t inst = NULL_TAG;
        ZY_PART_load_status_s ls{};
        const double origin[3] = {x, y, z}, csys[6] = {1, 0, 0, 0, 1, 0};
        ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top_, path(part).c_str(), "", name, origin, csys, 1, &inst, &ls));
        ZY_PART_free_load_status(&ls);
    }
    zy_tag_t top_ = NULL_TAG;
};

}  // namespace

TEST_F(EwAssembly, ChildOccurrencesInInstanceOrder) {
    const zy_tag_t root = ZY_ASSEM_ask_root_part_occ(top_);
    zy_tag_t* children = nullptr;
    int n = -1;
    ASSERT_EQ(0, ZY_EW_cycle_child_occ(root, &children, &n));
    ASSERT_EQ(6, n);
    char part[ZY_ASSEM_PART_NAME_SIZE], ref[ZY_ASSEM_REF_SET_NAME_SIZE], inst[ZY_ASSEM_INSTANCE_NAME_SIZE];
    double o[3], m[9], t[16];
    ASSERT_EQ(0, ZY_ASSEM_ask_component_data(children[1], part, ref, inst, o, m, t));
    EXPECT_STRCASEEQ("punch_e01", inst);
    // A leaf component has no children.
    zy_tag_t* none = nullptr;
    int zero = -1;
    EXPECT_EQ(0, ZY_EW_cycle_child_occ(children[0], &none, &zero));
    EXPECT_EQ(0, zero);
    EXPECT_EQ(nullptr, none);
    // Not an occurrence: the part itself, a tag of nothing, null outputs.
    struct Row {
        zy_tag_t occurrence;
        zy_tag_t** children;
        int* count;
    } rows[] = {{top_, &none, &zero}, {NULL_TAG, &none, &zero}, {0x7ffffff0u, &none, &zero},
                {root, nullptr, &zero}, {root, &none, nullptr}};
    for (const Row& r : rows) EXPECT_EQ(-1, ZY_EW_cycle_child_occ(r.occurrence, r.children, r.count));
    // A body occurrence is an occurrence but has no components: the host's code.
    std::vector<zy_tag_t> bodies;
    zy_tag_t body_occ = ZY_ASSEM_cycle_ents_in_part_occ(children[1], NULL_TAG);
    while (body_occ && !ZY_ASSEM_is_occurrence(body_occ)) body_occ = ZY_ASSEM_cycle_ents_in_part_occ(children[1], body_occ);
    if (body_occ) { EXPECT_GT(ZY_EW_cycle_child_occ(body_occ, &none, &zero), 0); }
    ZY_free(children);
    EXPECT_TRUE(ZY_is_initialized());
}

TEST_F(EwAssembly, InterferenceCheckPairsToolsWithWorkComponents) {
    for (bool project : {false, true}) {
        int count = -1;
        ZY_EW_project_area_info_t* results = nullptr;
        ASSERT_EQ(0, ZY_EW_solid_interfere_check(true, project, 0, &count, &results));
        // Each punch is checked where it sits, though all three show one
        // part, against both work components; "plate" is no tool.
        struct Row {
            const char* tool;
            const char* work;
            int clash_class;
        } rows[] = {{"punch_e01", "die_eds", 2}, {"punch_e01", "guide_eds_e", 0}, {"PUNCH_E02", "die_eds", 0},
                    {"PUNCH_E02", "guide_eds_e", 0}, {"punch_e03", "die_eds", 1}, {"punch_e03", "guide_eds_e", 0}};
        ASSERT_EQ(6, count);
        for (int i = 0; i < 6; ++i) {
            EXPECT_STRCASEEQ(rows[i].tool, results[i].name_1) << i;
            EXPECT_STRCASEEQ(rows[i].work, results[i].name_2) << i;
            EXPECT_EQ(rows[i].clash_class, results[i].clash_class) << i;
            EXPECT_EQ(0, results[i].pair_count) << i;  // occurrences: no face pairs
            ZY_EW_free_project_area_infor(&results[i]);
        }
        EXPECT_EQ(1, results[0].clash_count);
        ZY_free(results);
        const std::vector<std::string> texts = HOST_TEST_status_area_texts();
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ("", texts[texts.size() - 2]);
        EXPECT_EQ("Check Finished.", texts.back());
    }
    // The sinking punch's shared volume became a solid on layer 250 of the
    // assembly: 10 x 10 x 5.
    bool found = false;
    zy_tag_t object = NULL_TAG;
    while (ZY_OBJ_cycle_objs_in_part(top_, 70, &object) == 0 && object) {
        ZY_OBJ_disp_props_t props;
        if (ZY_OBJ_ask_display_properties(object, &props) == 0 && props.layer == 250) {
            EXPECT_NEAR(500, KN::volume(FEAT_ask_body_shape(object)), 1e-6);
            found = true;
        }
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(ZY_is_initialized());
}

TEST_F(EwAssembly, InterferenceCheckWithoutToolsOrDisplayedPart) {
    int count = -1;
    ZY_EW_project_area_info_t* results = nullptr;
    EXPECT_EQ(-1, ZY_EW_solid_interfere_check(true, false, 0, nullptr, &results));
    EXPECT_EQ(-1, ZY_EW_solid_interfere_check(true, false, 0, &count, nullptr));
    EXPECT_EQ(0, count);
    // A part with no components: no check made.
    zy_tag_t lone = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("lone.prt").c_str(), ZY_PART_METRIC, &lone));
    count = -1;
    EXPECT_EQ(0, ZY_EW_solid_interfere_check(true, true, 0, &count, &results));
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, results);
    // No displayed part: the warning goes to the log.
    ASSERT_EQ(0, ZY_PART_close_all());
    HOST_TEST_capture_log(1);
    count = -1;
    EXPECT_EQ(-1, ZY_EW_solid_interfere_check(true, false, 0, &count, &results));
    const std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, results);
    EXPECT_NE(std::string::npos, log.find("Interfere Check: No active part.")) << log;
}

TEST_F(EwAssembly, HostFailuresComeBackAsCodes) {
    // The walk's children cannot be had: the code, nothing handed out.
    HOST_TEST_fail_service("ew_cycle_child", 1345006);
    zy_tag_t* children = reinterpret_cast<zy_tag_t*>(8);
    int n = -1;
    EXPECT_EQ(1345006, ZY_EW_cycle_child_occ(ZY_ASSEM_ask_root_part_occ(top_), &children, &n));
    EXPECT_EQ(nullptr, children);
    EXPECT_EQ(0, n);
    // No tools found: no check made.
    int count = -1;
    ZY_EW_project_area_info_t* results = nullptr;
    EXPECT_EQ(0, ZY_EW_solid_interfere_check(true, false, 0, &count, &results));
    EXPECT_EQ(0, count);
    HOST_TEST_clear_faults();
    // Every clash check fails: no record, the last check's -1.
    HOST_TEST_fail_service("EW_clash_status_new", 1345006);
    EXPECT_EQ(-1, ZY_EW_solid_interfere_check(true, false, 0, &count, &results));
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, results);
    HOST_TEST_clear_faults();
    EXPECT_TRUE(ZY_is_initialized());
}

}  // namespace zyt_ew_test
