// Assembly sequences on both sequencing layers, on a small assembly written
// to a temporary folder: top.prt holds leaf.prt three times (A, B, C at
// x = 10, 20, 30); other.prt holds leaf.prt once.  Most cases run under
// each layer (the host setting ZYHOST_NEW_SEQUENCING: "0" older, "1"
// newer); the newer layer's sequencing is entered by the fixture.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "temp_dir.h"
#include "zy_assem.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_seq_test {

namespace {

const double kX[6] = {1, 0, 0, 0, 1, 0};

enum class Layer { older, newer };

void use_layer(Layer l) { HOST_TEST_setenv("ZYHOST_NEW_SEQUENCING", l == Layer::newer ? "1" : "0"); }

std::vector<zy_tag_t> take(zy_tag_t* a, int n) {
    std::vector<zy_tag_t> v(a, a + (a ? n : 0));
    ZY_free(a);
    return v;
}

// The assembly on disk and loaded.
class SeqAssembly : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_TRUE(temp_.ok());
        build();
    }
    void TearDown() override {
        ZY_ASSEM_terminate_sequencing();
        ZY_PART_close_all();
        HOST_TEST_reset_assemblies();
        ZyTest::TearDown();
    }
    std::string path(const char* name) const { return temp_.file(name); }

    zy_tag_t add(zy_tag_t parent, const char* file, double x, const char* name) {
        zy_tag_t inst = NULL_TAG;
        ZY_PART_load_status_s ls;
        const double origin[3] = {x, 0, 0};
        EXPECT_EQ(0, ZY_ASSEM_add_part_to_assembly(parent, path(file).c_str(), "", name, origin, kX, 1, &inst, &ls));
        ZY_PART_free_load_status(&ls);
        return inst;
    }
    void build() {
        zy_tag_t leaf, other;
        ASSERT_EQ(0, ZY_PART_new(path("leaf.prt").c_str(), ZY_PART_METRIC, &leaf));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
        add(other, "leaf.prt", 5, "X");
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top_));
        add(top_, "leaf.prt", 10, "A");
        add(top_, "leaf.prt", 20, "B");
        add(top_, "leaf.prt", 30, "C");
        ASSERT_EQ(0, ZY_PART_save());
        find_occurrences();
    }
    void find_occurrences() {
        top_ = ZY_PART_ask_part_tag(path("top.prt").c_str());
        zy_tag_t root = ZY_ASSEM_ask_root_part_occ(top_);
        for (int i = 0; i < 3; ++i)
            occ_[i] = ZY_ASSEM_ask_part_occ_of_inst(root, ZY_ASSEM_ask_instance_of_name(top_, std::string(1, char('A' + i)).c_str()));
        zy_tag_t other = ZY_PART_ask_part_tag(path("other.prt").c_str());
        foreign_occ_ = ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(other),
                                                     ZY_ASSEM_ask_instance_of_name(other, "X"));
    }
    // Saves everything, closes and opens top.prt (with its children) again.
    void reopen() {
        int n = 0;
        zy_tag_t* parts = nullptr;
        int* errors = nullptr;
        ASSERT_EQ(0, ZY_PART_save_all(&n, &parts, &errors));
        ZY_free(parts);
        ZY_free(errors);
        ASSERT_EQ(0, ZY_PART_close_all());
        zy_tag_t p = NULL_TAG;
        ZY_PART_load_status_s ls;
        ASSERT_EQ(0, ZY_PART_open(path("top.prt").c_str(), &p, &ls));
        ZY_PART_free_load_status(&ls);
        ZY_PART_open(path("other.prt").c_str(), &p, &ls);
        ZY_PART_free_load_status(&ls);
        find_occurrences();
    }

    zy_tag_t sequence(const char* name = "Build") {
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_ASSEM_create_sequence(name, top_, &s));
        EXPECT_NE(NULL_TAG, s);
        return s;
    }
    zy_tag_t step(zy_tag_t s, int component, int type = ZY_ASSEM_STEP_ASSEMBLE, zy_tag_t reference = NULL_TAG,
                  double time = 1, double cost = 1) {
        zy_tag_t st = NULL_TAG;
        EXPECT_EQ(0, ZY_ASSEM_create_step(s, occ_[component], type, time, cost, "step", reference, &st));
        return st;
    }
    std::vector<zy_tag_t> steps(zy_tag_t s) {
        int n = -1;
        zy_tag_t* a = nullptr;
        EXPECT_EQ(0, ZY_ASSEM_ask_steps(s, &n, &a));
        return take(a, n);
    }
    std::vector<int> numbers(zy_tag_t s) {
        std::vector<int> out;
        for (zy_tag_t t : steps(s)) {
            int n = -1;
            EXPECT_EQ(0, ZY_ASSEM_ask_step_number(t, &n));
            out.push_back(n);
        }
        return out;
    }
    // Which component (0 to 2) each step of the sequence names.
    std::vector<int> components(zy_tag_t s) {
        std::vector<int> out;
        for (zy_tag_t t : steps(s)) {
            zy_tag_t o = NULL_TAG;
            EXPECT_EQ(0, ZY_ASSEM_ask_part_occurrence_of_step(t, &o, NULL_TAG));
            int which = -1;
            for (int i = 0; i < 3; ++i)
                if (occ_[i] == o) which = i;
            out.push_back(which);
        }
        return out;
    }
    std::vector<zy_tag_t> unprocessed(zy_tag_t s) {
        int n = -1;
        zy_tag_t* a = nullptr;
        EXPECT_EQ(0, ZY_ASSEM_ask_unprocessed_partoccs(s, &n, &a));
        return take(a, n);
    }
    zy_tag_t current(zy_tag_t s) {
        zy_tag_t c = 99;
        EXPECT_EQ(0, ZY_ASSEM_ask_current_step(s, &c));
        return c;
    }

    zytest::TempDir temp_{"zy_seq"};
    zy_tag_t top_ = NULL_TAG;
    zy_tag_t occ_[3] = {NULL_TAG, NULL_TAG, NULL_TAG};
    zy_tag_t foreign_occ_ = NULL_TAG;
};

// The same, under the layer of the case's parameter.
class SeqLayers : public SeqAssembly, public ::testing::WithParamInterface<Layer> {
protected:
    void SetUp() override {
        use_layer(GetParam());
        SeqAssembly::SetUp();
        if (newer()) {
            ASSERT_EQ(0, ZY_ASSEM_initialize_sequencing());
        }
    }
    bool newer() const { return GetParam() == Layer::newer; }
    // The step-type refusal of the layer.
    int bad_step_type_code() const { return newer() ? 3510026 : ZY_ERR_ARG_3; }
};

std::string layer_name(const ::testing::TestParamInfo<Layer>& info) {
    return info.param == Layer::newer ? "Newer" : "Older";
}

}  // namespace

// --- Sequences -------------------------------------------------------------------------

TEST_P(SeqLayers, CreateNameDescribeRenumberAndDelete) {
    zy_tag_t s = sequence("Build");
    const char* text = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_sequence_name(s, &text));
    EXPECT_STREQ("Build", text);
    ASSERT_EQ(0, ZY_ASSEM_set_sequence_name(s, "Assembly order"));
    ASSERT_EQ(0, ZY_ASSEM_ask_sequence_name(s, &text));
    EXPECT_STREQ("Assembly order", text);
    ASSERT_EQ(0, ZY_ASSEM_ask_sequence_description(s, &text));
    EXPECT_STREQ("", text);
    ASSERT_EQ(0, ZY_ASSEM_set_sequence_description(s, "bolts last"));
    ASSERT_EQ(0, ZY_ASSEM_ask_sequence_description(s, &text));
    EXPECT_STREQ("bolts last", text);
    int type = -1;
    EXPECT_EQ(0, ZY_ASSEM_ask_sequence_type(s, &type));
    EXPECT_EQ(ZY_ASSEM_SEQUENCE_ASSEMBLY, type);

    int n = 0;
    zy_tag_t* all = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_sequences_in_part(top_, &n, &all));
    EXPECT_EQ(std::vector<zy_tag_t>{s}, take(all, n));

    int increment = 0;
    ASSERT_EQ(0, ZY_ASSEM_ask_step_increment(s, &increment));
    EXPECT_EQ(10, increment);
    for (int i = 0; i < 3; ++i) step(s, i);
    EXPECT_EQ((std::vector<int>{10, 20, 30}), numbers(s));
    int updates = UPDATE_ask_update_count();
    ASSERT_EQ(0, ZY_ASSEM_set_step_increment(s, 5));
    EXPECT_EQ(updates + 1, UPDATE_ask_update_count());
    EXPECT_EQ((std::vector<int>{5, 10, 15}), numbers(s));
    ASSERT_EQ(0, ZY_ASSEM_set_step_increment(s, 5));
    EXPECT_EQ(updates + 1, UPDATE_ask_update_count()) << "the same increment runs no update";

    std::vector<zy_tag_t> made = steps(s);
    ASSERT_EQ(0, ZY_ASSEM_delete_sequence(s));
    ASSERT_EQ(0, ZY_ASSEM_ask_sequences_in_part(top_, &n, &all));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, all);
    EXPECT_EQ(3510001, ZY_ASSEM_ask_step_number(made[0], &n)) << "the steps went with the sequence";
    EXPECT_EQ(3510000, ZY_ASSEM_ask_sequence_name(s, &text));
}

TEST_P(SeqLayers, ASequenceOfTheOtherLayerIsNone) {
    zy_tag_t s = sequence();
    zy_tag_t st = step(s, 0);
    use_layer(newer() ? Layer::older : Layer::newer);
    const char* text = nullptr;
    int number = 7;
    double time = 7;
    EXPECT_EQ(3510000, ZY_ASSEM_ask_sequence_name(s, &text));
    EXPECT_EQ(3510000, ZY_ASSEM_delete_sequence(s));
    EXPECT_EQ(3510001, ZY_ASSEM_ask_step_number(st, &number));
    EXPECT_EQ(0, number);
    EXPECT_EQ(3510001, ZY_ASSEM_ask_time_of_step(st, &time));
    EXPECT_EQ(0.0, time);
    use_layer(GetParam());
    EXPECT_EQ(1u, steps(s).size());
}

// Bad input: each gets its code, and the sequence, its steps and the undo
// list stay as they were.
TEST_P(SeqLayers, BadInputChangesNothing) {
    zy_tag_t s = sequence("Build");
    zy_tag_t second = sequence("Second");
    zy_tag_t gone = sequence("Gone");
    zy_tag_t a = step(s, 0);
    zy_tag_t b = step(s, 1);
    zy_tag_t other_step = step(second, 2);
    ASSERT_EQ(0, ZY_ASSEM_delete_sequence(gone));
    struct Row {
        const char* label;
        int code;
        std::function<int()> call;
    };
    zy_tag_t out = 77;
    const std::vector<Row> rows = {
        {"step of a part, not a sequence", 3510000,
         [&] { return ZY_ASSEM_create_step(top_, occ_[0], 1, 0, 0, "", NULL_TAG, &out); }},
        {"step of a deleted sequence", 3510000,
         [&] { return ZY_ASSEM_create_step(gone, occ_[0], 1, 0, 0, "", NULL_TAG, &out); }},
        {"step as a sequence", 3510000, [&] { return ZY_ASSEM_delete_sequence(a); }},
        {"step type 3", bad_step_type_code(),
         [&] { return ZY_ASSEM_create_step(s, occ_[0], 3, 0, 0, "", NULL_TAG, &out); }},
        {"step type 0", bad_step_type_code(),
         [&] { return ZY_ASSEM_create_step(s, occ_[0], 0, 0, 0, "", NULL_TAG, &out); }},
        {"component of another part", 3510002,
         [&] { return ZY_ASSEM_create_step(s, foreign_occ_, 1, 0, 0, "", NULL_TAG, &out); }},
        {"the assembly's root is no component", 3510002,
         [&] { return ZY_ASSEM_create_step(s, ZY_ASSEM_ask_root_part_occ(top_), 1, 0, 0, "", NULL_TAG, &out); }},
        {"reference of another sequence", 3510001,
         [&] { return ZY_ASSEM_create_step(s, occ_[2], 1, 0, 0, "", other_step, &out); }},
        {"reference that is a sequence", 3510001,
         [&] { return ZY_ASSEM_create_step(s, occ_[2], 1, 0, 0, "", second, &out); }},
        {"null step text", 3000003, [&] { return ZY_ASSEM_create_step(s, occ_[2], 1, 0, 0, nullptr, NULL_TAG, &out); }},
        {"null out", ZY_ERR_ARG_8, [&] { return ZY_ASSEM_create_step(s, occ_[2], 1, 0, 0, "", NULL_TAG, nullptr); }},
        {"time not a number", 3000003, [&] { return ZY_ASSEM_create_step(s, occ_[2], 1, NAN, 0, "", NULL_TAG, &out); }},
        {"infinite cost", 3000003,
         [&] { return ZY_ASSEM_create_step(s, occ_[2], 1, 0, INFINITY, "", NULL_TAG, &out); }},
        {"set time not a number", 3000003, [&] { return ZY_ASSEM_set_time_of_step(a, NAN); }},
        {"set cost infinite", 3000003, [&] { return ZY_ASSEM_set_cost_of_step(a, -INFINITY); }},
        {"duplicate name", 3140020, [&] { return ZY_ASSEM_set_sequence_name(second, "Build"); }},
        {"null name", 3000003, [&] { return ZY_ASSEM_set_sequence_name(s, nullptr); }},
        {"empty name", 3000003, [&] { return ZY_ASSEM_set_sequence_name(s, ""); }},
        {"over-long description", 3000003,
         [&] { return ZY_ASSEM_set_sequence_description(s, std::string(133, 'd').c_str()); }},
        {"new sequence of a null part", 3510003, [&] { return ZY_ASSEM_create_sequence("New", NULL_TAG, &out); }},
        {"new sequence of a used name", 3140020, [&] { return ZY_ASSEM_create_sequence("Build", top_, &out); }},
        {"move onto a sequence", 3510001, [&] { return ZY_ASSEM_move_step(a, s); }},
        {"move onto another sequence's step", 3510001, [&] { return ZY_ASSEM_move_step(a, other_step); }},
        {"delete a sequence as a step", 3510001, [&] { return ZY_ASSEM_delete_step(s); }},
        {"time of a sequence as a step", 3510001, [&] { return ZY_ASSEM_set_time_of_step(s, 1); }},
        {"playback mode 4", ZY_ERR_ARG_2, [&] { return ZY_ASSEM_playback_sequence(s, 4); }},
        {"playback mode -1", ZY_ERR_ARG_2, [&] { return ZY_ASSEM_playback_sequence(s, -1); }},
        {"preassemble another part's component", 3510002,
         [&] { return ZY_ASSEM_preassemble_partocc(s, foreign_occ_); }},
        {"ignore the assembly itself", 3510002, [&] { return ZY_ASSEM_ignore_part_occ(s, top_); }},
        {"null answer", ZY_ERR_ARG_3, [&] { return ZY_ASSEM_is_ignored(s, occ_[0], nullptr); }},
        {"null count", ZY_ERR_ARG_2, [&] { return ZY_ASSEM_ask_steps(s, nullptr, nullptr); }},
    };
    size_t marks = UNDO_ask_marks().size();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        out = 77;
        EXPECT_EQ(r.code, r.call());
        EXPECT_EQ((std::vector<zy_tag_t>{a, b}), steps(s));
        EXPECT_EQ((std::vector<int>{10, 20}), numbers(s));
        const char* name = nullptr;
        ZY_ASSEM_ask_sequence_name(s, &name);
        EXPECT_STREQ("Build", name);
        EXPECT_EQ(marks, UNDO_ask_marks().size());
        EXPECT_EQ(std::vector<zy_tag_t>{occ_[2]}, unprocessed(s));
    }
}

// --- Steps ---------------------------------------------------------------------------------

TEST_P(SeqLayers, InsertMoveAndDeleteKeepOrderAndNumbers) {
    zy_tag_t s = sequence();
    zy_tag_t a = step(s, 0), b = step(s, 1), c = step(s, 2);
    zy_tag_t d = step(s, 2, ZY_ASSEM_STEP_DISASSEMBLE, a);  // after a
    EXPECT_EQ((std::vector<zy_tag_t>{a, d, b, c}), steps(s));
    EXPECT_EQ((std::vector<int>{0, 2, 1, 2}), components(s));
    EXPECT_EQ((std::vector<int>{10, 20, 30, 40}), numbers(s));
    ASSERT_EQ(0, ZY_ASSEM_move_step(c, a));  // c takes a's place
    EXPECT_EQ((std::vector<zy_tag_t>{c, a, d, b}), steps(s));
    ASSERT_EQ(0, ZY_ASSEM_move_step(c, b));  // and then b's
    EXPECT_EQ((std::vector<zy_tag_t>{a, d, b, c}), steps(s));
    ASSERT_EQ(0, ZY_ASSEM_delete_step(d));
    EXPECT_EQ((std::vector<zy_tag_t>{a, b, c}), steps(s));
    EXPECT_EQ((std::vector<int>{10, 20, 30}), numbers(s));
    int type = -1;
    EXPECT_EQ(0, ZY_ASSEM_ask_step_type(a, &type));
    EXPECT_EQ(ZY_ASSEM_STEP_ASSEMBLE, type);

    int n = -1;
    zy_tag_t* of = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_steps_of_part_occ(s, occ_[2], &n, &of));
    EXPECT_EQ(std::vector<zy_tag_t>{c}, take(of, n));
}

TEST_P(SeqLayers, TotalsAreTheSumsOfTheSteps) {
    zy_tag_t s = sequence();
    zy_tag_t a = step(s, 0, 1, NULL_TAG, 0.5, 2);
    step(s, 1, 1, NULL_TAG, 1.25, 0.5);
    step(s, 2, 2, NULL_TAG, 2, 1.25);
    double v = -1;
    ASSERT_EQ(0, ZY_ASSEM_ask_time_of_sequence(s, &v));
    EXPECT_EQ(3.75, v);
    ASSERT_EQ(0, ZY_ASSEM_ask_cost_of_sequence(s, &v));
    EXPECT_EQ(3.75, v);
    ASSERT_EQ(0, ZY_ASSEM_set_time_of_step(a, 2));
    ASSERT_EQ(0, ZY_ASSEM_set_cost_of_step(a, 0.5));
    ASSERT_EQ(0, ZY_ASSEM_ask_time_of_step(a, &v));
    EXPECT_EQ(2.0, v);
    ASSERT_EQ(0, ZY_ASSEM_ask_cost_of_step(a, &v));
    EXPECT_EQ(0.5, v);
    ASSERT_EQ(0, ZY_ASSEM_ask_time_of_sequence(s, &v));
    EXPECT_EQ(5.25, v);
    ASSERT_EQ(0, ZY_ASSEM_ask_cost_of_sequence(s, &v));
    EXPECT_EQ(2.25, v);
}

TEST_P(SeqLayers, EmptyStepListsAndBadTags) {
    zy_tag_t s = sequence();
    int n = -1;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_steps(s, &n, &a));
    EXPECT_EQ(0, n);
    EXPECT_NE(nullptr, a) << "an empty list of steps is still a list";
    ZY_free(a);
    a = reinterpret_cast<zy_tag_t*>(&n);
    ASSERT_EQ(0, ZY_ASSEM_ask_steps_of_part_occ(s, occ_[0], &n, &a));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, a);
    for (zy_tag_t bad : {NULL_TAG, top_, occ_[0], zy_tag_t(0x7ffffff0)}) {
        n = 5;
        a = reinterpret_cast<zy_tag_t*>(&n);
        EXPECT_EQ(3510000, ZY_ASSEM_ask_steps(bad, &n, &a));
        EXPECT_EQ(0, n);
        EXPECT_EQ(nullptr, a);
        n = 5;
        EXPECT_EQ(newer() ? 3510000 : 3140000, ZY_ASSEM_ask_unprocessed_partoccs(bad, &n, &a));
        EXPECT_EQ(0, n);
        EXPECT_EQ(nullptr, a);
    }
}

TEST_P(SeqLayers, UndoTakesACreatedStepAway) {
    zy_tag_t s = sequence();
    zy_tag_t a = step(s, 0);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    zy_tag_t b = step(s, 1, 1, a);
    ASSERT_EQ(0, ZY_ASSEM_set_time_of_step(a, 4));
    ASSERT_EQ((std::vector<zy_tag_t>{a, b}), steps(s));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(std::vector<zy_tag_t>{a}, steps(s));
    int n = 0;
    EXPECT_EQ(3510001, ZY_ASSEM_ask_step_number(b, &n));
    double t = 0;
    ASSERT_EQ(0, ZY_ASSEM_ask_time_of_step(a, &t));
    EXPECT_EQ(1.0, t);
    EXPECT_EQ(2u, unprocessed(s).size());
    ZY_UNDO_delete_all_marks();
}

TEST_P(SeqLayers, SaveAndReopenKeepEverything) {
    zy_tag_t s = sequence("Build");
    ASSERT_EQ(0, ZY_ASSEM_set_sequence_description(s, "three leaves"));
    step(s, 1, 1, NULL_TAG, 0.5, 2);
    zy_tag_t second = step(s, 0, 2, NULL_TAG, 1.25, 0.5);
    ASSERT_EQ(0, ZY_ASSEM_set_step_increment(s, 7));
    ASSERT_EQ(0, ZY_ASSEM_preassemble_partocc(s, occ_[2]));
    ASSERT_EQ(0, ZY_ASSEM_ignore_part_occ(s, occ_[0]));
    if (!newer()) { ASSERT_EQ(0, ZY_ASSEM_make_current_step(second)); }
    reopen();

    int n = 0;
    zy_tag_t* all = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_sequences_in_part(top_, &n, &all));
    std::vector<zy_tag_t> seqs = take(all, n);
    ASSERT_EQ(1u, seqs.size());
    s = seqs[0];
    const char* text = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_sequence_name(s, &text));
    EXPECT_STREQ("Build", text);
    ASSERT_EQ(0, ZY_ASSEM_ask_sequence_description(s, &text));
    EXPECT_STREQ("three leaves", text);
    EXPECT_EQ((std::vector<int>{1, 0}), components(s));
    EXPECT_EQ((std::vector<int>{7, 14}), numbers(s));
    std::vector<zy_tag_t> st = steps(s);
    ASSERT_EQ(2u, st.size());
    int type = 0;
    ASSERT_EQ(0, ZY_ASSEM_ask_step_type(st[1], &type));
    EXPECT_EQ(ZY_ASSEM_STEP_DISASSEMBLE, type);
    double v = 0;
    ASSERT_EQ(0, ZY_ASSEM_ask_time_of_sequence(s, &v));
    EXPECT_EQ(1.75, v);
    ASSERT_EQ(0, ZY_ASSEM_ask_cost_of_sequence(s, &v));
    EXPECT_EQ(2.5, v);
    uint8_t flag = 0;
    ASSERT_EQ(0, ZY_ASSEM_is_preassembled(s, occ_[2], &flag));
    EXPECT_EQ(1, flag);
    ASSERT_EQ(0, ZY_ASSEM_is_ignored(s, occ_[0], &flag));
    EXPECT_EQ(1, flag);
    ASSERT_EQ(0, ZY_ASSEM_is_ignored(s, occ_[1], &flag));
    EXPECT_EQ(0, flag);
    // The older layer stores its current step; the newer keeps it for the session.
    EXPECT_EQ(newer() ? NULL_TAG : st[1], current(s));
}

// --- Marks and unprocessed components ---------------------------------------------------------------

TEST_P(SeqLayers, AStepAPreassembledAndAnIgnoredLeaveNoneUnprocessed) {
    zy_tag_t s = sequence();
    EXPECT_EQ((std::vector<zy_tag_t>{occ_[0], occ_[1], occ_[2]}), unprocessed(s));
    step(s, 0);
    ASSERT_EQ(0, ZY_ASSEM_preassemble_partocc(s, occ_[1]));
    ASSERT_EQ(0, ZY_ASSEM_ignore_part_occ(s, occ_[2]));
    EXPECT_TRUE(unprocessed(s).empty());
    uint8_t flag = 9;
    ASSERT_EQ(0, ZY_ASSEM_is_preassembled(s, occ_[1], &flag));
    EXPECT_EQ(1, flag);
    ASSERT_EQ(0, ZY_ASSEM_is_preassembled(s, occ_[2], &flag));
    EXPECT_EQ(0, flag);
    ASSERT_EQ(0, ZY_ASSEM_remove_preassembled(s, occ_[1]));
    ASSERT_EQ(0, ZY_ASSEM_remove_ignored(s, occ_[2]));
    EXPECT_EQ((std::vector<zy_tag_t>{occ_[1], occ_[2]}), unprocessed(s));
}

TEST_P(SeqLayers, NonGeometricComponentsAreFilteredWhileTheHostSaysSo) {
    zy_tag_t s = sequence();
    ASSERT_TRUE(HOST_TEST_set_instance_ngc(ZY_ASSEM_ask_instance_of_name(top_, "B"), 1));
    EXPECT_EQ((std::vector<zy_tag_t>{occ_[0], occ_[2]}), unprocessed(s));
    HOST_TEST_set_exclude_ngc(0);
    EXPECT_EQ((std::vector<zy_tag_t>{occ_[0], occ_[1], occ_[2]}), unprocessed(s));
}

// --- Current step and playback -----------------------------------------------------------------------

TEST_P(SeqLayers, PlaybackMovesTheCurrentStep) {
    zy_tag_t s = sequence();
    zy_tag_t st[3] = {step(s, 0), step(s, 1), step(s, 2)};
    if (!newer()) { ASSERT_EQ(0, ZY_ASSEM_activate_sequence(s)); }
    EXPECT_EQ(NULL_TAG, current(s));
    // mode, then the position of the current step (0: before the first).
    const int moves[][2] = {{0, 1}, {0, 2}, {1, 1}, {2, 3}, {0, 3}, {3, 0}, {1, 0}, {0, 1}};
    for (const auto& m : moves) {
        SCOPED_TRACE("mode " + std::to_string(m[0]) + " to " + std::to_string(m[1]));
        ASSERT_EQ(0, ZY_ASSEM_playback_sequence(s, m[0]));
        EXPECT_EQ(m[1] == 0 ? NULL_TAG : st[m[1] - 1], current(s));
    }
    ASSERT_EQ(0, ZY_ASSEM_make_current_step(st[2]));
    EXPECT_EQ(st[2], current(s));
    ASSERT_EQ(0, ZY_ASSEM_delete_step(st[2]));
    EXPECT_EQ(st[1], current(s)) << "the step before a deleted current step becomes current";
}

INSTANTIATE_TEST_SUITE_P(BothLayers, SeqLayers, ::testing::Values(Layer::older, Layer::newer), layer_name);

// --- One layer's own behaviour ------------------------------------------------------------------------

class SeqOlder : public SeqAssembly {
protected:
    void SetUp() override {
        use_layer(Layer::older);
        SeqAssembly::SetUp();
    }
};

TEST_F(SeqOlder, NewerOnlyExportsDoNothing) {
    size_t marks = UNDO_ask_marks().size();
    EXPECT_EQ(0, ZY_ASSEM_initialize_sequencing());
    EXPECT_EQ(0, ZY_ASSEM_terminate_sequencing());
    EXPECT_EQ(marks, UNDO_ask_marks().size());
    EXPECT_EQ(1, ZY_ASSEM__is_sequencing_active());
    zy_tag_t s = 5;
    EXPECT_EQ(0, ZY_ASSEM_create_typed_sequence("T", 2, top_, &s));
    EXPECT_EQ(NULL_TAG, s);
    int n = -1;
    zy_tag_t* all = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_sequences_in_part(top_, &n, &all));
    EXPECT_EQ(0, n);
    for (zy_tag_t any : {NULL_TAG, top_, zy_tag_t(12345)}) {
        int type = 0;
        EXPECT_EQ(0, ZY_ASSEM_ask_sequence_type(any, &type));
        EXPECT_EQ(1, type);
    }
}

TEST_F(SeqOlder, PlayNeedsAnActiveSequence) {
    zy_tag_t s = sequence();
    step(s, 0);
    zy_tag_t active = 9;
    ASSERT_EQ(0, ZY_ASSEM_ask_active_sequence(&active));
    EXPECT_EQ(NULL_TAG, active);
    EXPECT_EQ(3510027, ZY_ASSEM_playback_sequence(s, ZY_ASSEM_PLAY_FORWARD));
    ASSERT_EQ(0, ZY_ASSEM_playback_sequence(s, ZY_ASSEM_PLAY_STEP_FORWARD)) << "stepping names its sequence";
    ASSERT_EQ(0, ZY_ASSEM_activate_sequence(s));
    ASSERT_EQ(0, ZY_ASSEM_ask_active_sequence(&active));
    EXPECT_EQ(s, active);
}

TEST_F(SeqOlder, KindsWithoutAPublicType) {
    zy_tag_t s = sequence();
    zy_tag_t st = step(s, 0);
    const int want[][3] = {{0, 1, 0}, {1, 2, 0}, {2, 0, 65}, {0x100, 1, 0}, {0x101, 2, 0}};
    for (const auto& w : want) {
        SCOPED_TRACE("kind " + std::to_string(w[0]));
        ASSERT_TRUE(HOST_TEST_set_step_kind(st, w[0]));
        int type = -1;
        EXPECT_EQ(w[2], ZY_ASSEM_ask_step_type(st, &type));
        EXPECT_EQ(w[1], type);
    }
}

class SeqNewer : public SeqAssembly {
protected:
    void SetUp() override {
        use_layer(Layer::newer);
        SeqAssembly::SetUp();
    }
    void enter() { ASSERT_EQ(0, ZY_ASSEM_initialize_sequencing()); }
};

TEST_F(SeqNewer, NothingWorksBeforeSequencingIsEntered) {
    EXPECT_EQ(0, ZY_ASSEM__is_sequencing_active());
    zy_tag_t s = 5;
    EXPECT_EQ(3510027, ZY_ASSEM_create_sequence("Build", top_, &s));
    EXPECT_EQ(NULL_TAG, s);
    zy_tag_t arrangement = 5;
    int n = 5;
    int* flags = &n;
    EXPECT_EQ(3510027, ZY_ASSEM_capture_arrangement_from_current_sequence("A", &arrangement, &n, &flags));
    EXPECT_EQ(NULL_TAG, arrangement);
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, flags);
    size_t marks = UNDO_ask_marks().size();
    enter();
    EXPECT_EQ(marks, UNDO_ask_marks().size()) << "the mark of entering is gone";
    EXPECT_EQ(1, ZY_ASSEM__is_sequencing_active());
    HOST_TEST_set_checking_level(1);  // the host logs what it catches
    HOST_TEST_capture_log(1);
    EXPECT_EQ(3510027, ZY_ASSEM_capture_arrangement_from_current_sequence("A", &arrangement, &n, &flags));
    EXPECT_NE(std::string::npos, HOST_TEST_take_log().find("There is no context sequence"));
    HOST_TEST_capture_log(0);
    ASSERT_EQ(0, ZY_ASSEM_terminate_sequencing());
    EXPECT_EQ(0, ZY_ASSEM__is_sequencing_active());
}

TEST_F(SeqNewer, EnteringThatFailsRollsBack) {
    HOST_TEST_fail_service("MSEQ_enter_sequencing", 3510027, 1);
    size_t marks = UNDO_ask_marks().size();
    EXPECT_EQ(3510027, ZY_ASSEM_initialize_sequencing());
    EXPECT_EQ(marks, UNDO_ask_marks().size());
    EXPECT_EQ(0, ZY_ASSEM__is_sequencing_active());
}

TEST_F(SeqNewer, TypedSequences) {
    enter();
    // type, part, then the code and the type read back.
    struct Row {
        int type;
        bool part;
        int code;
    };
    const Row rows[] = {{0, false, 3510025}, {4, false, 3510025}, {0, true, 3510025}, {1, false, 3510003},
                        {2, true, 0},        {3, true, 0}};
    int made = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE("type " + std::to_string(r.type));
        zy_tag_t s = 5;
        std::string name = "T" + std::to_string(made);
        EXPECT_EQ(r.code, ZY_ASSEM_create_typed_sequence(name.c_str(), r.type, r.part ? top_ : NULL_TAG, &s));
        if (r.code != 0) {
            EXPECT_EQ(NULL_TAG, s);
            continue;
        }
        ++made;
        int type = 0;
        EXPECT_EQ(0, ZY_ASSEM_ask_sequence_type(s, &type));
        EXPECT_EQ(r.type, type);
        zy_tag_t context = NULL_TAG;
        ASSERT_EQ(0, ZY_ASSEM_ask_active_sequence(&context));
        EXPECT_EQ(s, context) << "a new sequence becomes the context sequence";
    }
    zy_tag_t s = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM__create_mseq_sequence(2, top_, "helper", &s));
    ASSERT_TRUE(HOST_TEST_set_sequence_type(s, 9));
    int type = 7;
    EXPECT_EQ(65, ZY_ASSEM_ask_sequence_type(s, &type));
    EXPECT_EQ(0, type);
    EXPECT_EQ(3510000, ZY_ASSEM_ask_sequence_type(top_, &type));
}

TEST_F(SeqNewer, StepKindsToPublicTypes) {
    enter();
    zy_tag_t s = sequence();
    zy_tag_t st = step(s, 0);
    // kind, public type, code
    const int want[][3] = {{0, 0, 0}, {1, 4, 0}, {2, 2, 0}, {3, 1, 0}, {4, 3, 0},
                           {5, 5, 0}, {6, 0, 65}, {7, 0, 0}, {8, 0, 65}};
    for (const auto& w : want) {
        SCOPED_TRACE("kind " + std::to_string(w[0]));
        ASSERT_TRUE(HOST_TEST_set_step_kind(st, w[0]));
        int type = -1;
        EXPECT_EQ(w[2], ZY_ASSEM_ask_step_type(st, &type));
        EXPECT_EQ(w[1], type);
    }
}

TEST_F(SeqNewer, ABadModeStillMakesTheSequenceTheContext) {
    enter();
    zy_tag_t first = sequence("First");
    zy_tag_t second = sequence("Second");
    zy_tag_t context = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_ask_active_sequence(&context));
    ASSERT_EQ(second, context);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_ASSEM_playback_sequence(first, 4));
    ASSERT_EQ(0, ZY_ASSEM_ask_active_sequence(&context));
    EXPECT_EQ(first, context);
}

TEST_F(SeqNewer, CaptureFlagsTheComponentsInPlace) {
    enter();
    zy_tag_t s = sequence();
    zy_tag_t a = step(s, 0);
    zy_tag_t b = step(s, 1);
    zy_tag_t out_a = step(s, 0, ZY_ASSEM_STEP_DISASSEMBLE);
    ASSERT_EQ(0, ZY_ASSEM_preassemble_partocc(s, occ_[2]));
    double before[16];
    ASSERT_EQ(0, ZY_ASSEM_ask_transform_of_occ(occ_[1], before));
    // current step, then the flags of A, B, C
    struct Row {
        zy_tag_t current;
        const char* name;
        std::vector<int> flags;
    };
    const Row rows[] = {{NULL_TAG, "start", {0, 0, 1}}, {a, "after A", {1, 0, 1}},
                        {b, "after B", {1, 1, 1}},     {out_a, "A out", {0, 1, 1}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.current)
            ASSERT_EQ(0, ZY_ASSEM_make_current_step(r.current));
        else
            ASSERT_EQ(0, ZY_ASSEM_playback_sequence(s, ZY_ASSEM_PLAY_BACKWARD));
        zy_tag_t arrangement = NULL_TAG;
        int n = 0;
        int* flags = nullptr;
        ASSERT_EQ(0, ZY_ASSEM_capture_arrangement_from_current_sequence(r.name, &arrangement, &n, &flags));
        EXPECT_NE(NULL_TAG, arrangement);
        EXPECT_EQ(r.flags, std::vector<int>(flags, flags + n));
        ZY_free(flags);
        char* name = nullptr;
        ASSERT_EQ(0, ZY_ASSEM_ask_name_of_arrangement(arrangement, &name));
        EXPECT_STREQ(r.name, name);
        ZY_free(name);
        ASSERT_EQ(0, ZY_ASSEM_set_active_arrangement(arrangement));
        double after[16];
        ASSERT_EQ(0, ZY_ASSEM_ask_transform_of_occ(occ_[1], after));
        for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]) << i;
    }
    int n = 0;
    zy_tag_t* all = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_arrangements_in_part(top_, &n, &all));
    EXPECT_EQ(4u, take(all, n).size());
}

TEST_F(SeqNewer, APartOccurrenceInAnotherTree) {
    enter();
    zy_tag_t s = sequence();
    zy_tag_t st = step(s, 1);
    zy_tag_t outer = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("outer.prt").c_str(), ZY_PART_METRIC, &outer));
    zy_tag_t t = add(outer, "top.prt", 100, "T");
    zy_tag_t context = ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(outer), t);
    ASSERT_NE(NULL_TAG, context);
    zy_tag_t got = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_ask_part_occurrence_of_step(st, &got, context));
    EXPECT_EQ(ZY_ASSEM_ask_part_occ_of_inst(context, ZY_ASSEM_ask_instance_of_name(top_, "B")), got);
    double at[16];
    ASSERT_EQ(0, ZY_ASSEM_ask_transform_of_occ(got, at));
    EXPECT_EQ(120.0, at[3]);
    ASSERT_EQ(0, ZY_ASSEM_ask_part_occurrence_of_step(st, &got, NULL_TAG));
    EXPECT_EQ(occ_[1], got);
    EXPECT_EQ(3510002, ZY_ASSEM_ask_part_occurrence_of_step(st, &got, foreign_occ_));
}

TEST_F(SeqNewer, ACaseThatLeavesSequencingActiveIsNamed) {
    zytest::expect_left_behind("sequencing active");
    enter();
    sequence();
    use_layer(Layer::older);  // the fixture's terminate then leaves the newer layer as it is
}

TEST(SeqNotInitialized, OutsAreClearedFirst) {
    zy_tag_t s = 5;
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_ASSEM_ask_active_sequence(&s));
    EXPECT_EQ(NULL_TAG, s);
    s = 5;
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_ASSEM_create_sequence("Build", 1, &s));
    EXPECT_EQ(NULL_TAG, s);
    int n = 4;
    zy_tag_t* a = &s;
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_ASSEM_ask_steps_of_part_occ(1, 2, &n, &a));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, a);
}

}  // namespace zyt_seq_test
