// The earliest level's cases, languages and loads on the simulation model
// the later levels see: cases and groups are solutions and steps, loads
// are made by the previous level's types and factory and read back by its
// rules.
#define ZY_SF_EARLIEST_LEVEL
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/testing.h"
#include "host/sf/shape_check.h"
#include "host/sflang/sflang.h"
#include "host/sfsol/lbc_case.h"
#include "host/undo/undo.h"
#include "level_exports.h"
#include "sf_early_fixture.h"
#include "zy_retiring.h"
#include "zy_so.h"
#include "zy_sf_retired.h"
#include "zy_undo.h"

namespace zyt_sf_lbc_early_test {

using sf_early_fixture::take;

int live_handlers() {
    HOST_TEST_error_handlers_s h{};
    HOST_TEST_ask_error_handlers(&h);
    return h.live;
}

class SfLbcEarly : public sf_early_fixture::SfEarlyTest {
protected:
    std::vector<zy_tag_t> members(zy_tag_t c) {
        int n = -1;
        zy_tag_t* a = nullptr;
        EXPECT_EQ(0, ZY_SF_locate_lbc_members(c, &n, &a));
        return n > 0 ? take(n, a) : std::vector<zy_tag_t>{};
    }
    std::vector<zy_tag_t> all_cases() {
        int n = -1;
        zy_tag_t* a = nullptr;
        EXPECT_EQ(0, ZY_SF_locate_all_lbc_cases(0, &n, &a));
        return n > 0 ? take(n, a) : std::vector<zy_tag_t>{};
    }
    std::string current_language() {
        char* name = SFOM_LANG_ask_language_name(0);
        std::string out = name ? name : "";
        SM_free(name);
        return out;
    }
};

TEST(SfLbcEarlyExports, TheFamilyIsThisLevelsAlone) {
    for (const char* name : {"ZY_SF_copy_lbc_to_case", "ZY_SF_add_to_lbc_case", "ZY_SF__init_module",
                             "ZY_SF_create_load", "ZY_SF_create_bc", "ZY_SF_create_bearing_load",
                             "ZY_SF_ask_bearing_load", "ZY_SF_locate_load", "ZY_SF_locate_bc",
                             "ZY_SF_locate_all_lbc_cases", "ZY_SF_set_cur_anl_lang", "ZY_SF_abaqus_create_step",
                             "ZY_SF_ask_load", "ZY_SF_locate_bcs"})
        EXPECT_TRUE(level_exports(name)) << name;
    for (const char* name : {"ZY_SF_create_load_kz", "ZY_SF_create_bc_kz", "ZY_SF_ask_bearing_load_kz"})
        EXPECT_FALSE(level_exports(name)) << name;
}

// Without a FEM part the work-part check answers, except for the add.
TEST_F(SfLbcEarly, NoMasterModel) {
    int n = 5;
    zy_tag_t* a = nullptr;
    EXPECT_EQ(1765054, ZY_SF_locate_all_lbc_cases(0, &n, &a));
    EXPECT_EQ(0, n);
    EXPECT_EQ(1765054, ZY_SF_copy_lbc_to_case(master_, 0, nullptr));
    EXPECT_EQ(0, ZY_SF_add_to_lbc_case(0, nullptr, master_));
    zy_tag_t c = 1;
    EXPECT_EQ(1765054, ZY_SF_create_load_case("S", &c));
    EXPECT_EQ(NULL_TAG, c);
    EXPECT_EQ(1765054, ZY_SF_set_cur_anl_lang("ABAQUS"));
    EXPECT_EQ(0, live_handlers());
}

TEST_F(SfLbcEarly, CasesAreStepsOfTheActiveSolutionWithTheirMembers) {
    ASSERT_NO_FATAL_FAILURE(make_simulation());
    zy_tag_t c = 1;
    EXPECT_EQ(1765011, ZY_SF_create_load_case("S1", &c)) << "no active solution: nothing made";
    EXPECT_EQ(NULL_TAG, c);
    const zy_tag_t one = solution("One");
    zy_tag_t s1 = NULL_TAG, s2 = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_load_case("S1", &s1));
    ASSERT_EQ(0, ZY_SF_create_load_case("S2", &s2));
    EXPECT_EQ(1765011, ZY_SF_create_load_case("S1", &c)) << "a taken name";
    EXPECT_EQ((std::vector<zy_tag_t>{one, s1, s2}), all_cases());
    char name[134] = {};
    ASSERT_EQ(0, ZY_SF_ask_lbc_name(s2, name));
    EXPECT_STREQ("S2", name);
    zy_tag_t found = NULL_TAG;
    EXPECT_EQ(0, ZY_SF_locate_named_lbc_case("S2", &found));
    EXPECT_EQ(s2, found);
    EXPECT_EQ(0, ZY_SF_locate_named_lbc_case("One", &found));
    EXPECT_EQ(one, found);
    EXPECT_EQ(1765051, ZY_SF_locate_named_lbc_case("none", &found));
    EXPECT_EQ(NULL_TAG, found);

    const double v[3] = {1, 2, 3};
    zy_tag_t force = NULL_TAG, fixed = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_load(1, NULL_TAG, NULL_TAG, 0, 0, 0, v, &force));
    const double six[6] = {};
    ASSERT_EQ(0, ZY_SF_create_bc(1, NULL_TAG, 0, 0, 0, 0, six, &fixed));
    EXPECT_EQ(1765051, ZY_SF_ask_lbc_case(force, &found)) << "no case holds it yet";
    zy_tag_t both[] = {fixed, force};
    ASSERT_EQ(0, ZY_SF_copy_lbc_to_case(s2, 2, both));
    ASSERT_EQ(0, ZY_SF_add_to_lbc_case(1, &fixed, one));
    EXPECT_EQ((std::vector<zy_tag_t>{force, fixed}), members(s2)) << "loads, then constraints";
    EXPECT_EQ((std::vector<zy_tag_t>{fixed}), members(one));
    EXPECT_EQ(0, ZY_SF_ask_lbc_case(fixed, &found));
    EXPECT_EQ(s2, found) << "a step before a solution";
    int n = 0;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_SF_locate_all_load_groups(&n, &a));
    EXPECT_EQ((std::vector<zy_tag_t>{s2}), take(n, a));
    ASSERT_EQ(0, ZY_SF_locate_all_bc_groups(&n, &a));
    EXPECT_EQ((std::vector<zy_tag_t>{one, s2}), take(n, a));
    // A member that is no load or constraint: nothing put, the host's code.
    zy_tag_t mixed[] = {force, master_};
    EXPECT_EQ(1765052, ZY_SF_copy_lbc_to_case(s1, 2, mixed));
    EXPECT_TRUE(members(s1).empty());
    // Removal takes them from the case given, not from the others.
    ASSERT_EQ(0, ZY_SF_remove_from_lbc_case(1, &fixed, s2));
    EXPECT_EQ((std::vector<zy_tag_t>{force}), members(s2));
    EXPECT_EQ((std::vector<zy_tag_t>{fixed}), members(one));
    // A tag that is no case is the host's failure, registered nothing.
    EXPECT_NE(0, ZY_SF_locate_lbc_members(force, &n, &a));
    EXPECT_NE(0, ZY_SF_suppress_lbc_group(master_, 1));
    EXPECT_EQ(0, live_handlers());
}

// A suppressed step keeps its loads out of the deck; undo brings it back.
TEST_F(SfLbcEarly, SuppressedGroupStaysOutOfTheDeck) {
    ASSERT_NO_FATAL_FAILURE(make_simulation());
    ASSERT_NO_FATAL_FAILURE(mesh_faces());
    const zy_tag_t one = solution("Static");
    zy_tag_t pull = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_load_case("Pull", &pull));
    const double v[3] = {10, 0, 0};
    zy_tag_t force = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_load(1, face_at(2, 30), NULL_TAG, 0, 0, 0, v, &force));
    ASSERT_EQ(0, ZY_SF_add_to_lbc_case(1, &force, pull));
    // Each node's share is written in a field of eight characters (about
    // seven digits): the sum is the load to that.
    EXPECT_NEAR(10, force_total(deck(one))[0], 1e-5);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_invisible, nullptr, &mark));
    ASSERT_EQ(0, ZY_SF_suppress_lbc_group(pull, 1));
    EXPECT_NEAR(0, force_total(deck(one))[0], 1e-12);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(10, force_total(deck(one))[0], 1e-5) << "undone";
    ASSERT_EQ(0, ZY_SF_suppress_lbc_group(pull, 1));
    ASSERT_EQ(0, ZY_SF_suppress_lbc_group(pull, 0));
    EXPECT_NEAR(10, force_total(deck(one))[0], 1e-5) << "restored";
}

TEST_F(SfLbcEarly, LanguagesByName) {
    ASSERT_NO_FATAL_FAILURE(make_simulation());
    zy_tag_t lang = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_anl_lang("ABAQUS", &lang));
    EXPECT_NE(NULL_TAG, lang);
    ASSERT_EQ(0, ZY_SF_locate_anl_lang("no such language", &lang));
    EXPECT_EQ(NULL_TAG, lang);
    int n = 0;
    zy_tag_t* all = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_anl_langs(&all, &n));
    EXPECT_EQ(static_cast<int>(SFLANG_languages().size()), n);
    ZY_free(all);
    ASSERT_EQ(0, ZY_SF_ask_anl_langs(nullptr, &n));
    const std::string before = current_language();
    // Unknown, NULL and over-long names: 1765069, nothing set.
    EXPECT_EQ(1765069, ZY_SF_set_cur_anl_lang("abaqus"));
    EXPECT_EQ(1765069, ZY_SF_set_cur_anl_lang(nullptr));
    const std::string long_name(129, 'A');
    EXPECT_EQ(1765069, ZY_SF_set_cur_anl_lang(long_name.c_str()));
    EXPECT_EQ(before, current_language());
    ASSERT_EQ(0, ZY_SF_set_cur_anl_lang("  ABAQUS "));
    EXPECT_EQ("ABAQUS", current_language());
    EXPECT_EQ(0, live_handlers());
}

TEST_F(SfLbcEarly, AbaqusStepWithItsTwoValues) {
    ASSERT_NO_FATAL_FAILURE(make_simulation());
    zy_tag_t step = 1;
    EXPECT_EQ(1765120, ZY_SF_abaqus_create_step("Load", 1, 0, &step)) << "NASTRAN is current";
    EXPECT_EQ(NULL_TAG, step);
    ASSERT_EQ(0, ZY_SF_set_cur_anl_lang("ABAQUS"));
    EXPECT_EQ(1765111, ZY_SF_abaqus_create_step("Load", 1, 0, &step)) << "no active solution";
    const zy_tag_t job = solution("Job", "ABAQUS", "General Analysis");
    ASSERT_EQ(0, ZY_SF_abaqus_create_step("Load", 250, 1, &step));
    ASSERT_NE(NULL_TAG, step);
    const auto* made = OM_cast<TRX::CaeSim::SolutionStep>(TAG_ask_pointer_of_tag(step));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(job, made->solution);
    int increments = 0, nlgeom = 0;
    for (tag_t t : made->properties) {
        const auto* p = OM_cast<TRX::CaeFem::Property>(TAG_ask_pointer_of_tag(t));
        if (p->definition.name == "Increments") increments = p->int_value;
        if (p->definition.name == "Nlgeom") nlgeom = p->int_value;
    }
    EXPECT_EQ(250, increments);
    EXPECT_EQ(1, nlgeom);
    zy_tag_t again = 1;
    EXPECT_EQ(1765112, ZY_SF_abaqus_create_step("Load", 1, 0, &again)) << "a taken name";
    EXPECT_EQ(NULL_TAG, again);
    EXPECT_EQ(1765111, ZY_SF_abaqus_create_step("a/b", 1, 0, &again));
    EXPECT_EQ(1765111, ZY_SF_abaqus_create_step(nullptr, 1, 0, &again));
    const std::string long_name(201, 'x');
    EXPECT_EQ(1765111, ZY_SF_abaqus_create_step(long_name.c_str(), 1, 0, &again)) << "never cut to the field";
}

// --- Loads -----------------------------------------------------------------

TEST_F(SfLbcEarly, LoadsReadBackByThePreviousLevelsRulesAndShowInTheDeck) {
    ASSERT_NO_FATAL_FAILURE(make_simulation());
    ASSERT_NO_FATAL_FAILURE(mesh_faces());
    const zy_tag_t one = solution("Static");
    zy_tag_t pull = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_load_case("Pull", &pull));
    const double v[3] = {4, 5, 6};
    zy_tag_t force = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_load(1, face_at(2, 30), NULL_TAG, 0, 0, 0, v, &force));
    int type = -1, target = -1, coordinate = -1, direction = -1, count = 0;
    unsigned char flag = 9;
    double* values = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_load(force, &type, &target, &coordinate, &direction, &flag, &count, &values));
    EXPECT_EQ(1, type);
    EXPECT_EQ(3, target) << "a face";
    EXPECT_EQ(0, flag) << "no case holds it";
    ASSERT_EQ(3, count);
    EXPECT_EQ((std::vector<double>{4, 5, 6}), std::vector<double>(values, values + 3));
    ZY_free(values);
    // The edit writes every value.
    const double w[3] = {7, 0, -1};
    ASSERT_EQ(0, ZY_SF_edit_load(force, w));
    ASSERT_EQ(0, ZY_SF_ask_load(force, &type, &target, &coordinate, &direction, &flag, &count, &values));
    EXPECT_EQ((std::vector<double>{7, 0, -1}), std::vector<double>(values, values + 3));
    ZY_free(values);
    ASSERT_EQ(0, ZY_SF_add_to_lbc_case(1, &force, pull));
    const std::vector<double> total = force_total(deck(one));
    EXPECT_NEAR(7, total[0], 1e-5);  // eight-character fields, as above
    EXPECT_NEAR(-1, total[2], 1e-4);
    // A type without a load: nothing made.
    zy_tag_t none = 1;
    EXPECT_EQ(1765137, ZY_SF_create_load(3, face_at(2, 30), NULL_TAG, 0, 0, 0, v, &none));
    EXPECT_EQ(NULL_TAG, none);
    // A bearing load and its values back.
    zy_tag_t bearing = NULL_TAG, on = NULL_TAG, axis = NULL_TAG, dirr = NULL_TAG;
    double z[3] = {0, 0, 1};
    ASSERT_EQ(0, ZY_SO_create_dirr_doubles(sim_, 0, z, &dirr));
    EXPECT_EQ(1765137, ZY_SF_create_bearing_load(face_at(2, 30), 0, 12.5, 1, 90, NULL_TAG, &bearing))
        << "no direction";
    ASSERT_EQ(0, ZY_SF_create_bearing_load(face_at(2, 30), 0, 12.5, 1, 90, dirr, &bearing));
    double total_force = 0, angle = 0;
    int distribution = -1, reserved = -1;
    ASSERT_EQ(0, ZY_SF_ask_bearing_load(bearing, &on, &axis, &total_force, &angle, &distribution, &reserved));
    EXPECT_EQ(face_at(2, 30), on);
    EXPECT_EQ(12.5, total_force);
    EXPECT_EQ(90, angle);
    EXPECT_EQ(1, distribution);
    EXPECT_EQ(dirr, axis);
    EXPECT_EQ(0, reserved);
}

TEST_F(SfLbcEarly, LocateBcIsLocateBcsAndRetires) {
    ASSERT_NO_FATAL_FAILURE(make_simulation());
    const double six[6] = {};
    zy_tag_t a = NULL_TAG, b = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_bc(1, face_at(2, 0), 0, 0, 0, 0, six, &a));
    ASSERT_EQ(0, ZY_SF_create_bc(1, face_at(2, 0), 0, 0, 0, 0, six, &b));
    int n = 0;
    zy_tag_t* all = nullptr;
    ASSERT_EQ(0, ZY_SF_locate_bcs(face_at(2, 0), 1, &n, &all));
    const std::vector<zy_tag_t> expected = take(n, all);
    ASSERT_EQ(2u, expected.size());
    zy_tag_t* got = nullptr;
    ASSERT_EQ(0, ZY_SF_locate_bc(face_at(2, 0), 1, &got));
    EXPECT_EQ(expected, take(2, got));
    zy_tag_t* loads = reinterpret_cast<zy_tag_t*>(1);
    ASSERT_EQ(0, ZY_SF_locate_load(face_at(2, 0), 1, &loads));
    EXPECT_EQ(nullptr, loads);
}

// --- Fatigue load-variation cases: the previous level's exports over the
// same durability service, not retiring here ------------------------------------

TEST_F(SfLbcEarly, LoadVariationCasesAreDurabilitySolutions) {
    ASSERT_NO_FATAL_FAILURE(make_simulation());
    solution("One");
    zy_tag_t first = NULL_TAG, second = NULL_TAG, lv = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_lv_case("First", &first));
    ASSERT_EQ(0, ZY_SF_create_lv_case("Second", &second));
    ASSERT_NE(NULL_TAG, first);
    const double v[3] = {1, 0, 0};
    zy_tag_t force = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_load(1, NULL_TAG, NULL_TAG, 0, 0, 0, v, &force));
    ASSERT_EQ(0, ZY_SF_create_lv("V", 1, 2.5, 3, force, &lv));
    int n = 0;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_SF_locate_all_members_lv_case(first, &n, &a));
    EXPECT_EQ(std::vector<zy_tag_t>{lv}, take(n, a)) << "the first durability solution";
    int type = 4, occurrences = 0;
    double factor = 0;
    ASSERT_EQ(0, ZY_SF_edit_lv(lv, "W", &type, nullptr, nullptr, 7));
    char* name = nullptr;
    zy_tag_t load = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_ask_lv(lv, &name, &type, &factor, &occurrences, &load));
    EXPECT_STREQ("W", name);
    ZY_free(name);
    EXPECT_EQ(4, type);
    EXPECT_EQ(2.5, factor);
    EXPECT_EQ(3, occurrences);
    EXPECT_EQ(force, load);
    ASSERT_EQ(0, ZY_SF_edit_lv_case(first, "Renamed"));
    zy_tag_t current = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_ask_current_lv_case(&current, &name));
    EXPECT_EQ(first, current);
    EXPECT_STREQ("Renamed", name);
    ZY_free(name);
    ASSERT_EQ(0, ZY_SF_delete_lv(lv));
    ASSERT_EQ(0, ZY_SF_locate_all_members_lv_case(first, &n, &a));
    EXPECT_EQ(0, n);
    ASSERT_EQ(0, ZY_SF_delete_all_members_lv_case(first));
    ASSERT_EQ(0, ZY_SF_delete_lv_case(second));
    EXPECT_NE(0, ZY_SF_delete_lv_case(second)) << "gone";
}

// --- Combined load cases --------------------------------------------------------

TEST_F(SfLbcEarly, CombinedLoadCasesKeepTheirPairsInOrder) {
    zy_tag_t groups[2] = {NULL_TAG, NULL_TAG};
    const double factors[2] = {1.0, -0.5};
    zy_tag_t clc = 1;
    EXPECT_EQ(1765061, ZY_SF_create_combined_load_case("", 2, groups, factors, &clc));
    EXPECT_EQ(NULL_TAG, clc);
    ASSERT_NO_FATAL_FAILURE(make_simulation());
    solution("One");
    ASSERT_EQ(0, ZY_SF_create_load_case("A", &groups[0]));
    ASSERT_EQ(0, ZY_SF_create_load_case("B", &groups[1]));
    EXPECT_EQ(1765061, ZY_SF_create_combined_load_case(nullptr, 2, groups, factors, &clc));
    EXPECT_EQ(1765061, ZY_SF_create_combined_load_case("C", 0, groups, factors, &clc));
    EXPECT_EQ(1765061, ZY_SF_create_combined_load_case("C", 2, nullptr, factors, &clc));
    EXPECT_EQ(1765061, ZY_SF_create_combined_load_case("C", 2, groups, nullptr, &clc));
    zy_tag_t not_a_case[2] = {groups[0], fem_};
    EXPECT_EQ(1765061, ZY_SF_create_combined_load_case("C", 2, not_a_case, factors, &clc));
    int n = -1;
    ASSERT_EQ(0, ZY_SF_ask_combined_load_cases(NULL_TAG, &n, nullptr));
    EXPECT_EQ(0, n) << "nothing half-made";
    ASSERT_EQ(0, ZY_SF_create_combined_load_case("C", 2, groups, factors, &clc));
    zy_tag_t* all = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_combined_load_cases(sim_, &n, &all));
    EXPECT_EQ(std::vector<zy_tag_t>{clc}, take(n, all));
    char* name = nullptr;
    zy_tag_t* got = nullptr;
    double* f = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_combined_load_case(clc, &name, &n, &got, &f));
    EXPECT_STREQ("C", name);
    ZY_free(name);
    ASSERT_EQ(2, n);
    EXPECT_EQ(groups[0], got[0]);
    EXPECT_EQ(groups[1], got[1]);
    EXPECT_EQ(1.0, f[0]);
    EXPECT_EQ(-0.5, f[1]);
    ZY_free(got);
    ZY_free(f);
    // Both arrays NULL: the count alone, nothing allocated (the fixture
    // checks the blocks).
    ASSERT_EQ(0, ZY_SF_ask_combined_load_case(clc, nullptr, &n, nullptr, nullptr));
    EXPECT_EQ(2, n);
    EXPECT_EQ(1765052, ZY_SF_ask_combined_load_case(groups[0], nullptr, &n, nullptr, nullptr));
    // Saved and opened again with the simulation part.
    ASSERT_EQ(0, save_all_and_close());
    ZY_PART_load_status_s status;
    zy_tag_t sim = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_open(path("block_sim1.prt").c_str(), &sim, &status));
    if (status.file_names) ZY_free_string_array(status.n_parts, status.file_names);
    ZY_free(status.statuses);
    ASSERT_EQ(0, ZY_SF_ask_combined_load_cases(sim, &n, &all));
    ASSERT_EQ(1, n);
    const zy_tag_t again = all[0];
    ZY_free(all);
    ASSERT_EQ(0, ZY_SF_ask_combined_load_case(again, nullptr, &n, nullptr, &f));
    ASSERT_EQ(2, n);
    EXPECT_EQ(-0.5, f[1]);
    ZY_free(f);
}

// The retiring report at the closing terminate: the two locate forms only.
TEST(SfLbcEarlyRetiring, TheLocateFormsAloneRetire) {
    ZY_set_retiring_flag(2);
    ASSERT_EQ(0, ZY_initialize());
    zy_tag_t* a = nullptr;
    int n = 0;
    EXPECT_EQ(0, ZY_SF_locate_bc(NULL_TAG, 1, &a));
    EXPECT_EQ(0, ZY_SF_locate_load(NULL_TAG, 1, &a));
    EXPECT_EQ(0, ZY_SF_locate_bcs(NULL_TAG, 1, &n, &a));
    EXPECT_EQ(1765054, ZY_SF_locate_all_lbc_cases(0, &n, &a));
    EXPECT_NE(0, ZY_SF_edit_lv(NULL_TAG, nullptr, nullptr, nullptr, nullptr, 0));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(0, ZY_terminate());
    const std::string err = ::testing::internal::GetCapturedStderr();
    ZY_set_retiring_flag(0);
    EXPECT_NE(std::string::npos, err.find("ZY_SF_locate_bc was called 1 times")) << err;
    EXPECT_NE(std::string::npos, err.find("ZY_SF_locate_load was called 1 times")) << err;
    EXPECT_EQ(std::string::npos, err.find("ZY_SF_locate_bcs")) << err;
    EXPECT_EQ(std::string::npos, err.find("ZY_SF_locate_all_lbc_cases")) << err;
    EXPECT_EQ(std::string::npos, err.find("ZY_SF_edit_lv")) << err;
}

}  // namespace zyt_sf_lbc_early_test
