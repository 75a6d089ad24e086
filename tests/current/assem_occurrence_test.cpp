// What an assembly keeps for its occurrences and where they stand: the
// solids of assembly cuts and deformed components go with the occurrences
// they were made for, and a move of a component acts on the arrangement
// that places it.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "assembly_measures.h"
#include "host/testing_kept.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_assem_occurrence_test {

namespace {

constexpr double kCsys[6] = {1, 0, 0, 0, 1, 0};

// --- Solids kept for cut and deformed occurrences -----------------------------

enum class Change { none, cut, deform };

class OccurrenceSolids : public PartDirTest, public ::testing::WithParamInterface<Change> {
protected:
    // A plate (its length offered by a deformable definition) and a pin
    // through it, in an assembly; the plate cut by the pin, or deformed to
    // 45 long, or neither; the plate's body occurrence asked its box.
    void build(Change change) {
        double corner[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, at[3] = {0, 0, 0};
        char len_text[] = "len", forty[] = "40", ten[] = "10", value[] = "45", thirty[] = "30", six[] = "6";
        char* edges[3] = {len_text, forty, ten};
        char* values[1] = {value};
        zy_tag_t part = NULL_TAG, len = NULL_TAG, feature = NULL_TAG, pin_body = NULL_TAG, made = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path("plate.prt").c_str(), ZY_PART_METRIC, &part));
        ASSERT_EQ(0, ZY_MODL_create_exp_tag("len=40", &len));
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &plate_body_));
        ZY_MODL_udfs_exp_t exp{};
        ZY_MODL_udfs_exp_t* exps[1] = {&exp};
        char assignment[] = "len=40";
        exp.assignment = assignment;
        std::strcpy(exp.text, "Length");
        ZY_MODL_udfs_def_data_t def{};
        def.features = &feature;
        def.num_features = 1;
        def.expressions = exps;
        def.num_expressions = 1;
        std::strcpy(def.name, "STRETCH");
        ZY_ASSEM_deformable_definition_data_t data{};
        data.definition = &def;
        ASSERT_EQ(0, ZY_ASSEM_create_deformable_part(&data, &made));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(path("pin.prt").c_str(), ZY_PART_METRIC, &part));
        ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, corner, thirty, six, axis, &feature));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &pin_body));
        ASSERT_EQ(0, ZY_PART_save());

        ZY_PART_load_status_s status{};
        ASSERT_EQ(0, ZY_PART_new(path("stack.prt").c_str(), ZY_PART_METRIC, &assy_));
        ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(assy_, path("plate.prt").c_str(), "", "PLATE", at, kCsys, 1,
                                                   &plate_inst_, &status));
        ZY_PART_free_load_status(&status);
        at[0] = at[1] = 20;
        at[2] = -10;
        ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(assy_, path("pin.prt").c_str(), "", "PIN", at, kCsys, 1,
                                                   &pin_inst_, &status));
        ZY_PART_free_load_status(&status);
        const zy_tag_t root = ZY_ASSEM_ask_root_part_occ(assy_);
        const zy_tag_t plate_occ = ZY_ASSEM_ask_part_occ_of_inst(root, plate_inst_);
        target_ = ZY_ASSEM_find_occurrence(plate_occ, plate_body_);
        zy_tag_t tool = ZY_ASSEM_find_occurrence(ZY_ASSEM_ask_part_occ_of_inst(root, pin_inst_), pin_body);
        if (change == Change::cut) {
            ASSERT_EQ(0, ZY_ASSEM_create_assembly_cut(assy_, 0, 1, &target_, 1, &tool, &made));
        }
        if (change == Change::deform) {
            ZY_ASSEM_deform_part_data_t deform;
            ZY_ASSEM_init_deform_part_data(&deform);
            deform.part_occurrence = plate_occ;
            deform.n_expressions = 1;
            deform.expressions = &len;
            deform.expression_values = values;
            ASSERT_EQ(0, ZY_ASSEM_deform_part(&deform, nullptr));
        }
        double box[6];
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(target_, box));
        EXPECT_NEAR(change == Change::deform ? 45.0 : 40.0, box[3] - box[0], 1e-6);
    }
    static int kept() { return HOST_TEST_assembly_cut_solids_kept() + HOST_TEST_deformed_solids_kept(); }

    zy_tag_t assy_ = NULL_TAG, plate_inst_ = NULL_TAG, pin_inst_ = NULL_TAG, plate_body_ = NULL_TAG,
             target_ = NULL_TAG;
};

TEST_P(OccurrenceSolids, GoWhenThePartsClose) {
    for (int round = 0; round < 3; ++round) {
        build(GetParam());
        if (HasFatalFailure()) return;
        if (GetParam() != Change::none) {
            EXPECT_GT(kept(), 0);
        }
        ASSERT_EQ(0, ZY_PART_close_all());
        for (const char* file : {"plate.prt", "pin.prt", "stack.prt"}) std::remove(path(file).c_str());
        EXPECT_EQ(0, HOST_TEST_assembly_cut_solids_kept()) << "round " << round;
        EXPECT_EQ(0, HOST_TEST_deformed_solids_kept()) << "round " << round;
    }
}

// Moving the pin again and again makes new solids of the plate each time;
// what the plate's occurrence was before does not stay.
TEST_P(OccurrenceSolids, AMovedComponentKeepsOnlyItsCurrentSolids) {
    build(GetParam());
    if (HasFatalFailure()) return;
    const int first = kept();
    double box[6];
    for (int step = 1; step <= 5; ++step) {
        const double at[3] = {20.0 + step, 20, -10};
        ASSERT_EQ(0, ZY_ASSEM_reposition_instance(pin_inst_, at, kCsys));
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(target_, box));
        EXPECT_EQ(first, kept()) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, OccurrenceSolids, ::testing::Values(Change::none, Change::cut, Change::deform),
                         [](const ::testing::TestParamInfo<Change>& p) {
                             return std::string(p.param == Change::none  ? "None"
                                                : p.param == Change::cut ? "Cut"
                                                                         : "Deform");
                         });

// --- Moves within arrangements -----------------------------------------------

// Two 10 mm cubes, A at x 0 and B at x 9 (overlapping by 1 mm).
class ArrangementMove : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        double corner[3] = {0, 0, 0}, at[3] = {0, 0, 0};
        char ten[] = "10";
        char* edges[3] = {ten, ten, ten};
        zy_tag_t cube = NULL_TAG, feature = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path("cube.prt").c_str(), ZY_PART_METRIC, &cube));
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(path("pair.prt").c_str(), ZY_PART_METRIC, &assy_));
        ZY_PART_load_status_s status{};
        ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(assy_, path("cube.prt").c_str(), "", "A", at, kCsys, 1, &a_, &status));
        ZY_PART_free_load_status(&status);
        at[0] = 9;
        ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(assy_, path("cube.prt").c_str(), "", "B", at, kCsys, 1, &b_, &status));
        ZY_PART_free_load_status(&status);
    }
    void TearDown() override {
        if (sequencing_) ZY_ASSEM_terminate_sequencing();
        PartDirTest::TearDown();
    }
    zy_tag_t capture(const char* name) {
        if (!sequencing_) {
            zy_tag_t seq = NULL_TAG;
            EXPECT_EQ(0, ZY_ASSEM_initialize_sequencing());
            EXPECT_EQ(0, ZY_ASSEM_create_sequence("Build", assy_, &seq));
            sequencing_ = true;
        }
        zy_tag_t arrangement = NULL_TAG;
        int count = 0, *flags = nullptr;
        EXPECT_EQ(0, ZY_ASSEM_capture_arrangement_from_current_sequence(name, &arrangement, &count, &flags));
        ZY_free(flags);
        return arrangement;
    }
    zy_tag_t b_occ() const { return ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(assy_), b_); }
    double occ_x() const {
        double m[16] = {0};
        EXPECT_EQ(0, ZY_ASSEM_ask_transform_of_occ(b_occ(), m));
        return m[3];
    }
    double data_x(zy_tag_t component) const {
        char part[ZY_ASSEM_PART_NAME_SIZE], rs[ZY_ASSEM_REF_SET_NAME_SIZE], name[ZY_ASSEM_INSTANCE_NAME_SIZE];
        double origin[3] = {0}, matrix[9], transform[16];
        EXPECT_EQ(0, ZY_ASSEM_ask_component_data(component, part, rs, name, origin, matrix, transform));
        return origin[0];
    }
    int interferences() { return assembly_measures::interferences(assy_, "Check" + std::to_string(++runs_)); }
    void move_b(int how, double x) {
        if (how < 0) {
            const double at[3] = {x, 0, 0};
            ASSERT_EQ(0, ZY_ASSEM_reposition_instance(b_, at, kCsys));
        } else {
            double m[16] = {1, 0, 0, x, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            ASSERT_EQ(0, ZY_ASSEM_reposition_part_occurrence(b_occ(), m, how));
        }
    }

    zy_tag_t assy_ = NULL_TAG, a_ = NULL_TAG, b_ = NULL_TAG;
    bool sequencing_ = false;
    int runs_ = 0;
};

// How a case arranges the pair before the move: no arrangement, the one
// captured (the active one), or two captured with the second active.
enum class Arranged { none, captured, second_active };
struct MoveCase {
    Arranged arranged;
    int how;  // -1: by instance; 0 to 2: by part occurrence at that level
};

class ArrangementMoves : public ArrangementMove, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ArrangementMoves, TheComponentMovesInTheArrangementThatPlacesIt) {
    const MoveCase c = GetParam();
    zy_tag_t first = NULL_TAG, second = NULL_TAG;
    if (c.arranged != Arranged::none) first = capture("Start");
    if (c.arranged == Arranged::second_active) {
        second = capture("End");
        ASSERT_EQ(0, ZY_ASSEM_set_active_arrangement(second));
    }
    ASSERT_EQ(1, interferences());
    move_b(c.how, 20);
    EXPECT_EQ(20, occ_x());
    EXPECT_EQ(20, data_x(b_));
    EXPECT_EQ(20, data_x(b_occ()));
    EXPECT_EQ(0, interferences());
    if (second != NULL_TAG) {
        // The first arrangement keeps its own position of B.
        ASSERT_EQ(0, ZY_ASSEM_set_active_arrangement(first));
        EXPECT_EQ(9, occ_x());
        EXPECT_EQ(9, data_x(b_));
        EXPECT_EQ(1, interferences());
        ASSERT_EQ(0, ZY_ASSEM_set_active_arrangement(second));
        EXPECT_EQ(20, occ_x());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrangementMoves,
                         ::testing::Values(MoveCase{Arranged::none, -1}, MoveCase{Arranged::none, 1},
                                           MoveCase{Arranged::captured, -1}, MoveCase{Arranged::captured, 0},
                                           MoveCase{Arranged::captured, 1}, MoveCase{Arranged::captured, 2},
                                           MoveCase{Arranged::second_active, -1},
                                           MoveCase{Arranged::second_active, 1}));

TEST_F(ArrangementMove, AMoveInAnArrangementIsUndoneAndSaved) {
    const zy_tag_t start = capture("Start");
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "move", &mark));
    move_b(-1, 20);
    ASSERT_EQ(20, occ_x());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(9, occ_x());
    EXPECT_EQ(9, data_x(b_));
    ASSERT_EQ(0, ZY_UNDO_delete_mark(mark, nullptr));

    move_b(1, 30);
    ASSERT_EQ(0, ZY_ASSEM_terminate_sequencing());
    sequencing_ = false;
    ASSERT_EQ(0, save_all_and_close());
    ZY_PART_load_status_s status{};
    ASSERT_EQ(0, ZY_PART_open(path("pair.prt").c_str(), &assy_, &status));
    ZY_PART_free_load_status(&status);
    zy_tag_t active = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_ask_active_arrangement(assy_, &active));
    EXPECT_NE(NULL_TAG, active);
    (void)start;
    double m[16] = {0};
    const zy_tag_t root = ZY_ASSEM_ask_root_part_occ(assy_);
    zy_tag_t child = NULL_TAG, *children = nullptr;
    const int n = ZY_ASSEM_ask_part_occ_children(root, &children);
    for (int i = 0; i < n; ++i) {
        char part[ZY_ASSEM_PART_NAME_SIZE], rs[ZY_ASSEM_REF_SET_NAME_SIZE], name[ZY_ASSEM_INSTANCE_NAME_SIZE];
        double origin[3], matrix[9], transform[16];
        ASSERT_EQ(0, ZY_ASSEM_ask_component_data(children[i], part, rs, name, origin, matrix, transform));
        if (std::string(name) == "B") child = children[i];
    }
    ZY_free(children);
    ASSERT_NE(NULL_TAG, child);
    ASSERT_EQ(0, ZY_ASSEM_ask_transform_of_occ(child, m));
    EXPECT_EQ(30, m[3]);
}

}  // namespace

}  // namespace zyt_assem_occurrence_test
