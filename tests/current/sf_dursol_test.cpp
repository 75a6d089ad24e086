// Durability solutions of a simulation and their load variations: the
// settings through their edges (finite life at 1e9 and 1e20), load
// variations in events of their own, the meta-solution list shared with
// optimisation set-ups, the load index rule, deletion of load variations
// only, undo, save and reopen, and refused input.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "host/sfopt/durability.h"
#include "host/sflang/sflang.h"
#include "host/testing.h"
#include "sf_mesh_fixture.h"
#include "zy_obj.h"
#include "zy_sf_dursol.h"
#include "zy_sf_lang.h"
#include "zy_sf_opt.h"
#include "zy_sf_retired.h"
#include "zy_sf_solution.h"
#include "zy_undo.h"

namespace zyt_sf_dursol_test {

namespace {

using sf_mesh_fixture::take;

constexpr int kDeleted = 3525001, kBadObject = 3525002, kIndex = 3525003, kInvalid = 1765011;

struct Settings {
    std::string name;
    zy_tag_t source = NULL_TAG;
    int criterion = -1, type = -1, finite = -1, cycles = -1, life = -1, occurrences = -1;
    double factor = -1;
};

class SfDursolTest : public sf_mesh_fixture::SfStaticsSimTest {
protected:
    void SetUp() override {
        SfStaticsSimTest::SetUp();
        const zy_tag_t step_desc = SFOM_LANG_find_step_descriptor(desc_, "Subcase - Statics");
        ASSERT_EQ(0, ZY_SF_create_step_kz(step_desc, "pull", solution_, &step1_));
        ASSERT_EQ(0, ZY_SF_create_step_kz(step_desc, "push", solution_, &step2_));
    }
    zy_tag_t dursol(const char* name) {
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_SF_create_dursol_kz(name, solution_, &d));
        EXPECT_NE(NULL_TAG, d);
        return d;
    }
    zy_tag_t lv(zy_tag_t d, const char* name, double scale, zy_tag_t step, int occurrences = 3, int type = 2) {
        zy_tag_t made = NULL_TAG;
        EXPECT_EQ(0, ZY_SF_create_lv_kz(name, scale, occurrences, type, step, d, &made));
        EXPECT_NE(NULL_TAG, made);
        return made;
    }
    Settings ask(zy_tag_t d) {
        Settings s;
        char name[ZY_SF_DURSOL_NAME_SIZE];
        std::memset(name, 'x', sizeof name);
        EXPECT_EQ(0, ZY_SF_ask_dursol_kz(d, name, &s.source, &s.criterion, &s.type, &s.finite, &s.cycles, &s.factor,
                                         &s.life, &s.occurrences));
        s.name = name;
        return s;
    }
    std::vector<zy_tag_t> members(zy_tag_t d) {
        int n = -1;
        zy_tag_t* a = nullptr;
        EXPECT_EQ(0, ZY_SF_dursol_locate_all_members_kz(d, &n, &a));
        return n > 0 ? take(n, a) : std::vector<zy_tag_t>{};
    }
    std::vector<std::string> event_names(zy_tag_t d) {
        std::vector<std::string> out;
        for (tag_t e : OM_cast<TRX::SFEM_dursol>(TAG_ask_pointer_of_tag(d))->events)
            out.push_back(TAG_ask_pointer_of_tag(e)->Name());
        return out;
    }
    zy_tag_t step1_ = NULL_TAG, step2_ = NULL_TAG;
};

}  // namespace

TEST_F(SfDursolTest, MadeWithItsFirstEventAndSettingsEditedThroughTheirEdges) {
    zy_tag_t none = 77;
    EXPECT_EQ(0, ZY_SF_create_dursol_kz("d", NULL_TAG, &none));
    EXPECT_EQ(77u, none) << "no result source: nothing made";
    const zy_tag_t d = dursol("fatigue");
    EXPECT_EQ(std::vector<std::string>{"StaticEvent1"}, event_names(d));
    EXPECT_FALSE(SFOM_DURSOL_first_event(d)->active);
    Settings s = ask(d);
    EXPECT_EQ("fatigue", s.name);
    EXPECT_EQ(solution_, s.source);
    EXPECT_EQ(1, s.finite);

    const int criterion = 2, type = 4, cycles = 1000000000, life = 1, occurrences = 7;
    const double factor = 1.5;
    ASSERT_EQ(0, ZY_SF_edit_dursol_kz(d, "renamed", &criterion, &type, nullptr, &cycles, &factor, &life,
                                      &occurrences));
    s = ask(d);
    EXPECT_EQ("renamed", s.name);
    EXPECT_EQ(2, s.criterion);
    EXPECT_EQ(4, s.type);
    EXPECT_EQ(1, s.finite) << "exactly 1e9 cycles is a finite life";
    EXPECT_EQ(1000000000, s.cycles);
    EXPECT_EQ(1.5, s.factor);
    EXPECT_EQ(1, s.life);
    EXPECT_EQ(7, s.occurrences);

    // Finite life 0 wins over cycles given: 1e20, handed back as the
    // largest 32-bit integer (1e20 does not fit one).
    const int infinite = 0;
    ASSERT_EQ(0, ZY_SF_edit_dursol_kz(d, nullptr, nullptr, nullptr, &infinite, &cycles, nullptr, nullptr, nullptr));
    EXPECT_EQ(1e20, SFOM_DURSOL_first_event(d)->cycles_to_failure);
    s = ask(d);
    EXPECT_EQ(0, s.finite);
    EXPECT_EQ(INT_MAX, s.cycles);
    EXPECT_EQ("renamed", s.name) << "a NULL name keeps it";
    EXPECT_EQ(2, s.criterion);

    // NULL outputs, and a name of 200 characters back as its first 132.
    EXPECT_EQ(0, ZY_SF_ask_dursol_kz(d, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr));
    const std::string long_name(200, 'n');
    ASSERT_EQ(0, ZY_SF_edit_dursol_kz(d, long_name.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr));
    EXPECT_EQ(long_name.substr(0, 132), ask(d).name);
}

TEST_F(SfDursolTest, LoadVariationsGetEventsOfTheirOwnAndAreListedInOrder) {
    const zy_tag_t d = dursol("fatigue");
    const zy_tag_t a = lv(d, "pull load", 2.5, step1_, 3, 2);
    const zy_tag_t b = lv(d, "push load", -1.0, step2_, 5, 1);
    EXPECT_EQ((std::vector<std::string>{"StaticEvent1", "Static Event1", "Static Event2"}), event_names(d));
    EXPECT_EQ((std::vector<zy_tag_t>{a, b}), members(d));
    int count = 0;
    ASSERT_EQ(0, ZY_SF_dursol_ask_load_count_kz(d, &count));
    EXPECT_EQ(2, count);

    char name[ZY_SF_DURSOL_NAME_SIZE];
    double scale = 0;
    int occurrences = 0, type = 0;
    zy_tag_t step = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_ask_lv_kz(b, name, &scale, &occurrences, &type, &step));
    EXPECT_STREQ("push load", name);
    EXPECT_EQ(-1.0, scale);
    EXPECT_EQ(5, occurrences);
    EXPECT_EQ(1, type);
    EXPECT_EQ(step2_, step);
    // Each event reads the results of its step's solution.
    for (tag_t e : OM_cast<TRX::SFEM_dursol>(TAG_ask_pointer_of_tag(d))->events)
        EXPECT_EQ(solution_, OM_cast<TRX::CaeSim::Durability::StaticEvent>(TAG_ask_pointer_of_tag(e))->result_source);

    const double new_scale = 4.0;
    const int new_occurrences = 9, new_type = 3;
    ASSERT_EQ(0, ZY_SF_edit_lv_kz(b, "renamed", &new_scale, &new_occurrences, &new_type));
    ASSERT_EQ(0, ZY_SF_ask_lv_kz(b, name, &scale, &occurrences, &type, nullptr));
    EXPECT_STREQ("renamed", name);
    EXPECT_EQ(4.0, scale);
    EXPECT_EQ(9, occurrences);
    EXPECT_EQ(3, type);
    ASSERT_EQ(0, ZY_SF_edit_lv_kz(b, nullptr, nullptr, nullptr, nullptr));
    ASSERT_EQ(0, ZY_SF_ask_lv_kz(b, name, &scale, &occurrences, &type, nullptr));
    EXPECT_STREQ("renamed", name);
    EXPECT_EQ(4.0, scale);

    ASSERT_EQ(0, ZY_SF_dursol_remove_load_kz(d, a));
    EXPECT_EQ(std::vector<zy_tag_t>{b}, members(d));
    EXPECT_EQ(0, ZY_SF_dursol_remove_load_kz(NULL_TAG, b)) << "the durability solution must be given";
    EXPECT_EQ(std::vector<zy_tag_t>{b}, members(d));
    ASSERT_EQ(0, ZY_SF_delete_dursol_kz(d));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(b));
    int n = -1;
    ASSERT_EQ(0, ZY_SF_ask_num_dursols_kz(&n));
    EXPECT_EQ(0, n);
}

TEST_F(SfDursolTest, TheLoadIndexReadsTheFirstEventOnly) {
    const zy_tag_t d = dursol("fatigue");
    lv(d, "own event", 1.0, step1_);
    // Two load variations in the first event, as the earlier levels add them.
    tag_t first = 0, second = 0;
    ASSERT_EQ(0, SFOM_DURSOLL_create(d, "f1", 1.0, 0, 1, step1_, &first));
    ASSERT_EQ(0, SFOM_DURSOLL_create(d, "f2", 1.0, 0, 1, step2_, &second));
    int count = 0;
    ASSERT_EQ(0, ZY_SF_dursol_ask_load_count_kz(d, &count));
    EXPECT_EQ(3, count) << "the count sums every event";
    struct Row {
        int index, code;
        zy_tag_t expected;
    };
    const zy_tag_t untouched = 4242;
    for (const Row& r : {Row{0, 0, first}, Row{1, 0, second}, Row{2, kIndex, untouched}, Row{-1, kIndex, untouched},
                         Row{3, 0, untouched}, Row{INT_MAX, 0, untouched}}) {
        zy_tag_t got = untouched;
        EXPECT_EQ(r.code, ZY_SF_dursol_ask_load_kz(d, r.index, &got)) << r.index;
        EXPECT_EQ(r.expected, got) << r.index;
    }
}

TEST_F(SfDursolTest, TheIndexCountsDurabilitySolutionsOnlyAndNamesFindThem) {
    zy_tag_t setup = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_opt_setup("shared", solution_, &setup));
    const zy_tag_t a = dursol("first");
    ASSERT_EQ(0, ZY_SF_create_opt_setup("between", solution_, &setup));
    const zy_tag_t b = dursol("second");
    int n = 0;
    ASSERT_EQ(0, ZY_SF_ask_num_dursols_kz(&n));
    EXPECT_EQ(2, n);
    zy_tag_t got = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_ask_nth_dursol_kz(0, &got));
    EXPECT_EQ(a, got);
    ASSERT_EQ(0, ZY_SF_ask_nth_dursol_kz(1, &got));
    EXPECT_EQ(b, got);
    for (int index : {2, -1}) {
        got = 99;
        EXPECT_EQ(0, ZY_SF_ask_nth_dursol_kz(index, &got));
        EXPECT_EQ(99u, got) << index;
    }
    ASSERT_EQ(0, ZY_SF_locate_named_dursol_kz("second", &got));
    EXPECT_EQ(b, got);
    got = 99;
    ASSERT_EQ(0, ZY_SF_locate_named_dursol_kz("shared", &got));
    EXPECT_EQ(NULL_TAG, got) << "an optimisation set-up's name is no durability solution's";
    EXPECT_EQ(0, ZY_SF_dursol_add_load_kz(a, setup)) << "the stub";
    EXPECT_TRUE(members(a).empty());
}

TEST_F(SfDursolTest, DeletingALoadVariationRefusesEveryOtherObject) {
    const zy_tag_t d = dursol("fatigue");
    const zy_tag_t a = lv(d, "pull", 1.0, step1_);
    for (zy_tag_t other : {body_, faces_[0], solution_, step1_, d}) {
        EXPECT_EQ(kBadObject, ZY_SF_delete_lv_kz(d, other)) << other;
        EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(other)) << other;
    }
    EXPECT_EQ(0, ZY_SF_delete_lv_kz(NULL_TAG, a));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(a));
    EXPECT_EQ(kDeleted, ZY_SF_delete_lv_kz(d, a));
    EXPECT_TRUE(members(d).empty());
}

TEST_F(SfDursolTest, UndoTakesBackAndReopenKeepsSolutionsSettingsAndLoads) {
    const zy_tag_t d = dursol("kept");
    lv(d, "pull", 2.0, step1_, 4, 1);
    const int criterion = 3;
    const double factor = 2.25;
    const int infinite = 0;
    ASSERT_EQ(0, ZY_SF_edit_dursol_kz(d, nullptr, &criterion, nullptr, &infinite, nullptr, &factor, nullptr,
                                      nullptr));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "durability", &mark));
    const zy_tag_t undone = dursol("undone");
    lv(d, "push", 3.0, step2_);
    const int other = 9;
    ASSERT_EQ(0, ZY_SF_edit_dursol_kz(d, "changed", &other, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(undone));
    EXPECT_EQ(1u, members(d).size());
    EXPECT_EQ("kept", ask(d).name);
    EXPECT_EQ(3, ask(d).criterion);

    ASSERT_NE(NULL_TAG, reopen_sim());
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_named_dursol_kz("kept", &again));
    ASSERT_NE(NULL_TAG, again);
    const Settings s = ask(again);
    EXPECT_EQ(3, s.criterion);
    EXPECT_EQ(0, s.finite);
    EXPECT_EQ(2.25, s.factor);
    zy_tag_t solution = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_named_solution_kz("statics", &solution));
    EXPECT_EQ(solution, s.source);
    const std::vector<zy_tag_t> loads = members(again);
    ASSERT_EQ(1u, loads.size());
    char name[ZY_SF_DURSOL_NAME_SIZE];
    double scale = 0;
    int occurrences = 0;
    zy_tag_t step = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_ask_lv_kz(loads[0], name, &scale, &occurrences, nullptr, &step));
    EXPECT_STREQ("pull", name);
    EXPECT_EQ(2.0, scale);
    EXPECT_EQ(4, occurrences);
    zy_tag_t pull = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_named_step_kz(solution, "pull", &pull));
    EXPECT_EQ(pull, step);
}

TEST_F(SfDursolTest, RefusedInputLeavesEverythingAsItWas) {
    const zy_tag_t d = dursol("fatigue");
    const zy_tag_t a = lv(d, "pull", 1.0, step1_);
    const zy_tag_t gone = dursol("gone");
    ASSERT_EQ(0, ZY_SF_delete_dursol_kz(gone));
    const long blocks = HOST_TEST_live_blocks();
    const double nan = std::nan("");
    zy_tag_t out = 55;
    // Tags that are gone or of another class, non-finite reals.
    EXPECT_EQ(kDeleted, ZY_SF_create_lv_kz("x", 1.0, 1, 0, step1_, gone, &out));
    EXPECT_EQ(kBadObject, ZY_SF_create_lv_kz("x", 1.0, 1, 0, solution_, d, &out)) << "a solution is no step";
    EXPECT_EQ(kBadObject, ZY_SF_create_lv_kz("x", 1.0, 1, 0, step1_, solution_, &out));
    EXPECT_EQ(kInvalid, ZY_SF_create_lv_kz("x", nan, 1, 0, step1_, d, &out));
    EXPECT_EQ(kBadObject, ZY_SF_create_dursol_kz("x", step1_, &out)) << "a step is no solution";
    EXPECT_EQ(55u, out);
    EXPECT_EQ(kInvalid, ZY_SF_edit_dursol_kz(d, "renamed", nullptr, nullptr, nullptr, nullptr, &nan, nullptr,
                                             nullptr));
    EXPECT_EQ(kInvalid, ZY_SF_edit_lv_kz(a, "renamed", &nan, nullptr, nullptr));
    EXPECT_EQ(kBadObject, ZY_SF_ask_dursol_kz(a, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr));
    EXPECT_EQ(kBadObject, ZY_SF_ask_lv_kz(d, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(kDeleted, ZY_SF_delete_dursol_kz(gone));
    // Counts and ratios no durability run can take: negative occurrences,
    // a safety factor not above 0, cycles to failure not above 0.
    const Settings before = ask(d);
    for (int occurrences : {-5, -1, INT_MIN}) {
        EXPECT_EQ(kInvalid, ZY_SF_create_lv_kz("x", 1.0, occurrences, 0, step1_, d, &out)) << occurrences;
        EXPECT_EQ(kInvalid, ZY_SF_edit_lv_kz(a, "renamed", nullptr, &occurrences, nullptr)) << occurrences;
        EXPECT_EQ(kInvalid, ZY_SF_edit_dursol_kz(d, "renamed", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                 &occurrences))
            << occurrences;
    }
    for (double factor : {0.0, -2.0, -1e-300}) {
        EXPECT_EQ(kInvalid, ZY_SF_edit_dursol_kz(d, "renamed", nullptr, nullptr, nullptr, nullptr, &factor, nullptr,
                                                 nullptr))
            << factor;
    }
    const int finite = 1;
    for (int cycles : {-100, 0, INT_MIN}) {
        EXPECT_EQ(kInvalid, ZY_SF_edit_dursol_kz(d, "renamed", nullptr, nullptr, &finite, &cycles, nullptr, nullptr,
                                                 nullptr))
            << cycles;
        EXPECT_EQ(kInvalid, ZY_SF_edit_dursol_kz(d, "renamed", nullptr, nullptr, nullptr, &cycles, nullptr, nullptr,
                                                 nullptr))
            << cycles;
    }
    const Settings after = ask(d);
    EXPECT_EQ(std::make_tuple(before.cycles, before.factor, before.occurrences, before.finite),
              std::make_tuple(after.cycles, after.factor, after.occurrences, after.finite));
    int count = -1;
    zy_tag_t* array = reinterpret_cast<zy_tag_t*>(&count);
    EXPECT_EQ(kBadObject, ZY_SF_dursol_locate_all_members_kz(solution_, &count, &array));
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, array);
    // Missing arguments: 0, nothing done.
    EXPECT_EQ(0, ZY_SF_create_dursol_kz(nullptr, solution_, &out));
    EXPECT_EQ(0, ZY_SF_create_dursol_kz("x", solution_, nullptr));
    EXPECT_EQ(0, ZY_SF_create_lv_kz("x", 1.0, 1, 0, NULL_TAG, d, &out));
    EXPECT_EQ(0, ZY_SF_create_lv_kz(nullptr, 1.0, 1, 0, step1_, d, &out));
    EXPECT_EQ(55u, out);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    EXPECT_EQ("fatigue", ask(d).name);
    EXPECT_EQ(std::vector<zy_tag_t>{a}, members(d));
    char name[ZY_SF_DURSOL_NAME_SIZE];
    ASSERT_EQ(0, ZY_SF_ask_lv_kz(a, name, nullptr, nullptr, nullptr, nullptr));
    EXPECT_STREQ("pull", name);
    int n = 0;
    ASSERT_EQ(0, ZY_SF_ask_num_dursols_kz(&n));
    EXPECT_EQ(1, n);

    // Outside a simulation part every export gives 1.
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    EXPECT_EQ(1, ZY_SF_ask_num_dursols_kz(&n));
    EXPECT_EQ(1, ZY_SF_create_dursol_kz("x", solution_, &out));
    EXPECT_EQ(1, ZY_SF_delete_lv_kz(d, a));
    EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(a));
}

}  // namespace zyt_sf_dursol_test
