// The solver library on the simulation of a FEM part: the checked
// conversion of descriptor tags, a solution descriptor's allowable steps,
// which loads and constraints solutions and steps accept, the solvers of
// the simulation with their languages, and element types by name.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/om/om.h"
#include "host/sflang/sflang.h"
#include "host/testing.h"
#include "sf_mesh_fixture.h"
#include "temp_dir.h"
#include "zy_sf_lang.h"
#include "zy_sf_solution.h"
#include "zy_undo.h"

// The solver-language folder shipped with the host.
const char* SFLANG__shipped_solver_dir();

namespace zyt_sf_solver_lib_test {

namespace {

constexpr int kNotFound = 1765029;
constexpr int kNullTag = 1765043;

// Two languages of the solver STEPS (file order: Structural, Thermal).
// "Statics" accepts the load Force and every constraint; its steps share a
// name two by two in different cases; "Empty" has no steps and accepts
// nothing.
const char* const kStructural = R"(<solver_language name="STEPS - Structural" solver="STEPS">
  <element name="BEAM" neutral="3" dimension="1" nodes="2"/>
  <load name="Force" neutral="force"/>
  <load name="Pressure" neutral="pressure"/>
  <constraint name="Fixed" neutral="fixed"/>
  <constraint name="Pinned" neutral="pinned"/>
  <solution name="Statics" neutral="statics" loads="Force">
    <step name="Twice" neutral="first"/>
    <step name="Twice" neutral="second" takes="constraints"/>
    <step name="twice" neutral="first" loads="" constraints="Pinned"/>
  </solution>
  <solution name="Empty" neutral="empty" loads="" constraints=""/>
</solver_language>)";
const char* const kThermal = R"(<solver_language name="STEPS - Thermal" solver="STEPS" analysis="Thermal">
  <load name="Force" neutral="force"/>
</solver_language>)";

std::string take_name(char* name) {
    std::string s = name ? name : "(null)";
    ZY_free(name);
    return s;
}

class SfSolverLibTest : public sf_mesh_fixture::SfBlockTest {
protected:
    void SetUp() override {
        SfBlockTest::SetUp();
        ASSERT_TRUE(dir_.ok());
        std::ofstream(dir_.file("a.xml")) << kStructural;
        std::ofstream(dir_.file("b.xml")) << kThermal;
        // The shipped languages and these.
        HOST_TEST_setenv("ZYHOST_SOLVER_DIRS", (std::string(SFLANG__shipped_solver_dir()) + ":" + dir_.path()).c_str());
        SFLANG_TEST_forget();
        ASSERT_EQ(0, ZY_SF_create_simulation(path("block").c_str(), fem_, 0, nullptr, &sim_));
        ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
    }
    void TearDown() override {
        HOST_TEST_setenv("ZYHOST_SOLVER_DIRS", nullptr);
        SFLANG_TEST_forget();
        SfBlockTest::TearDown();
    }
    // The STEPS solver (loaded into the simulation) and its language.
    zy_tag_t steps_language(const char* name = "STEPS - Structural") {
        zy_tag_t solver = NULL_TAG, language = NULL_TAG;
        EXPECT_EQ(0, ZY_SFL_ask_solver_kz("STEPS", &solver));
        EXPECT_EQ(0, ZY_SFL_ask_language_kz(solver, name, &language));
        return language;
    }
    zy_tag_t solution_descriptor(zy_tag_t language, const char* name) {
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_SFL_ask_solution_descriptor_kz(language, name, &d));
        return d;
    }
    zy_tag_t load(zy_tag_t language, const char* name) {
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_SFL_ask_load_descriptor_kz(language, name, &d));
        return d;
    }
    zy_tag_t constraint(zy_tag_t language, const char* name) {
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_SFL_ask_bc_descriptor_kz(language, name, &d));
        return d;
    }
    zytest::TempDir dir_{"zy_sfl"};
    zy_tag_t sim_ = NULL_TAG;
};

}  // namespace

// Each class the library converts: NULL_TAG, a tag of another class, an
// object of the class or of a subclass, and a deleted object, with the
// host's checking on and off (the same outcome).
TEST_F(SfSolverLibTest, ConversionsPerClass) {
    const zy_tag_t lang = steps_language();
    const zy_tag_t statics = solution_descriptor(lang, "Statics");
    zy_tag_t step = NULL_TAG, solver = NULL_TAG;
    ASSERT_EQ(0, ZY_SFL_solution_ask_nth_allowable_step_descriptor_kz(statics, 0, &step));
    ASSERT_EQ(0, ZY_SFL_ask_solver_kz("STEPS", &solver));
    zy_tag_t solution = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_solution_kz(statics, NULL_TAG, "S", &solution));
    unsigned char valid = 0;
    struct Row {
        const char* cls;
        std::function<int(zy_tag_t)> call;
        std::vector<zy_tag_t> good;  // the class and its subclasses
        zy_tag_t wrong;
        bool dies_with_language;  // goes when the languages are forgotten
    } rows[] = {
        {"SolutionDesc",
         [](zy_tag_t t) {
             char* n = nullptr;
             const int rc = ZY_SFL_solution_descriptor_ask_name_kz(t, &n);
             ZY_free(n);
             return rc;
         },
         {statics}, step, true},
        {"StepDesc",
         [](zy_tag_t t) {
             char* n = nullptr;
             const int rc = ZY_SFL_step_descriptor_ask_name_kz(t, &n);
             ZY_free(n);
             return rc;
         },
         {step}, statics, true},
        {"LbcDesc", [&](zy_tag_t t) { return ZY_SFL_solution_ask_lbc_desc_valid_kz(statics, t, &valid); },
         {load(lang, "Force"), constraint(lang, "Fixed")}, statics, true},
        {"SolverDesc",
         [](zy_tag_t t) {
             int n = 0;
             return ZY_SFL_ask_num_languages_kz(t, &n);
         },
         {solver}, lang, true},
        {"Solution",
         [](zy_tag_t t) {
             char name[134];
             return ZY_SF_solution_ask_name_kz(t, name);
         },
         {solution}, statics, false},
    };
    for (int level : {1, 0}) {
        HOST_TEST_set_checking_level(level);
        for (const Row& r : rows) {
            EXPECT_EQ(kNullTag, r.call(NULL_TAG)) << r.cls;
            EXPECT_EQ(OM_ERR_bad_object, r.call(r.wrong)) << r.cls << " level " << level;
            for (zy_tag_t t : r.good) EXPECT_EQ(0, r.call(t)) << r.cls << " level " << level;
        }
    }
    HOST_TEST_set_checking_level(1);
    // Forgetting the languages deletes their descriptor and solver objects.
    SFLANG_TEST_forget();
    for (const Row& r : rows) {
        if (!r.dies_with_language) continue;
        for (zy_tag_t t : r.good) EXPECT_EQ(OM_ERR_deleted_tag, r.call(t)) << r.cls;
    }
}

TEST_F(SfSolverLibTest, AllowableStepsByIndexAndName) {
    const zy_tag_t lang = steps_language();
    const zy_tag_t statics = solution_descriptor(lang, "Statics");
    int count = -1;
    ASSERT_EQ(0, ZY_SFL_solution_ask_num_allowable_step_descriptors_kz(statics, &count));
    ASSERT_EQ(3, count);
    std::vector<zy_tag_t> steps;
    for (int i = 0; i < count; ++i) {
        zy_tag_t s = NULL_TAG;
        ASSERT_EQ(0, ZY_SFL_solution_ask_nth_allowable_step_descriptor_kz(statics, i, &s));
        steps.push_back(s);
    }
    char* name = nullptr;
    ASSERT_EQ(0, ZY_SFL_solution_descriptor_ask_name_kz(statics, &name));
    EXPECT_EQ("Statics", take_name(name));
    ASSERT_EQ(0, ZY_SFL_step_descriptor_ask_name_kz(steps[2], &name));
    EXPECT_EQ("twice", take_name(name));
    for (int bad : {-1, 3}) {
        zy_tag_t s = 99;
        EXPECT_EQ(0, ZY_SFL_solution_ask_nth_allowable_step_descriptor_kz(statics, bad, &s)) << bad;
        EXPECT_EQ(NULL_TAG, s) << bad;
    }
    // By name and by neutral name: exact, case-sensitive, lowest index.
    struct Case {
        bool neutral;
        const char* name;
        int rc;
        int index;  // of the step found (-1: none)
    } cases[] = {
        {false, "Twice", 0, 0}, {false, "twice", 0, 2},       {false, "TWICE", kNotFound, -1},
        {false, "Twice ", kNotFound, -1}, {false, "", kNotFound, -1}, {true, "first", 0, 0},
        {true, "second", 0, 1}, {true, "First", kNotFound, -1},  {true, "Twice", kNotFound, -1},
    };
    for (const Case& c : cases) {
        zy_tag_t s = 99;
        const int rc = c.neutral ? ZY_SFL_solution_ask_step_desc_by_neutral_name_kz(statics, c.name, &s)
                                 : ZY_SFL_solution_ask_step_descriptor_kz(statics, c.name, &s);
        EXPECT_EQ(c.rc, rc) << c.name;
        EXPECT_EQ(c.index < 0 ? NULL_TAG : steps[static_cast<size_t>(c.index)], s) << c.name;
    }
    // A solution without steps: none by any name.
    const zy_tag_t empty = solution_descriptor(lang, "Empty");
    ASSERT_EQ(0, ZY_SFL_solution_ask_num_allowable_step_descriptors_kz(empty, &count));
    EXPECT_EQ(0, count);
    zy_tag_t s = 99;
    EXPECT_EQ(kNotFound, ZY_SFL_solution_ask_step_descriptor_kz(empty, "Twice", &s));
    EXPECT_EQ(NULL_TAG, s);
    EXPECT_EQ(kNotFound, ZY_SFL_solution_ask_step_desc_by_neutral_name_kz(empty, "first", &s));
    // Hostile arguments.
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SFL_solution_ask_step_descriptor_kz(statics, nullptr, &s));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_SFL_solution_ask_step_descriptor_kz(statics, "Twice", nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SFL_solution_ask_num_allowable_step_descriptors_kz(statics, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SFL_solution_descriptor_ask_name_kz(statics, nullptr));
}

TEST_F(SfSolverLibTest, LoadsAndConstraintsSolutionsAndStepsAccept) {
    const zy_tag_t lang = steps_language();
    const zy_tag_t statics = solution_descriptor(lang, "Statics");
    const zy_tag_t empty = solution_descriptor(lang, "Empty");
    std::vector<zy_tag_t> steps(3);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(0, ZY_SFL_solution_ask_nth_allowable_step_descriptor_kz(statics, i, &steps[static_cast<size_t>(i)]));
    const zy_tag_t force = load(lang, "Force"), pressure = load(lang, "Pressure");
    const zy_tag_t fixed = constraint(lang, "Fixed"), pinned = constraint(lang, "Pinned");
    const zy_tag_t other_force = load(steps_language("STEPS - Thermal"), "Force");
    ASSERT_NE(NULL_TAG, other_force);
    struct Case {
        bool step;
        zy_tag_t owner, lbc;
        unsigned char valid;
        const char* why;
    } cases[] = {
        {false, statics, force, 1, "named"},
        {false, statics, pressure, 0, "a load it does not name"},
        {false, statics, fixed, 1, "no constraint list: all"},
        {false, statics, other_force, 0, "a load of another language"},
        {false, empty, force, 0, "an empty list"},
        {false, empty, pinned, 0, "an empty list"},
        {true, steps[0], force, 1, "both kinds, no lists"},
        {true, steps[0], pressure, 0, "its solution refuses it"},
        {true, steps[1], force, 0, "takes constraints only"},
        {true, steps[1], fixed, 1, "takes constraints"},
        {true, steps[2], pinned, 1, "named"},
        {true, steps[2], fixed, 0, "not named"},
        {true, steps[2], force, 0, "an empty list"},
    };
    for (const Case& c : cases) {
        unsigned char valid = 7;
        ASSERT_EQ(0, c.step ? ZY_SFL_step_ask_lbc_desc_valid_kz(c.owner, c.lbc, &valid)
                            : ZY_SFL_solution_ask_lbc_desc_valid_kz(c.owner, c.lbc, &valid))
            << c.why;
        EXPECT_EQ(c.valid, valid) << c.why;
    }
    unsigned char valid = 7;
    EXPECT_EQ(OM_ERR_bad_object, ZY_SFL_step_ask_lbc_desc_valid_kz(steps[0], statics, &valid));
    EXPECT_EQ(0, valid) << "cleared first";
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_SFL_step_ask_lbc_desc_valid_kz(steps[0], force, nullptr));
}

TEST_F(SfSolverLibTest, SolversLoadedOnceKeptAndUndone) {
    int count = 0;
    ASSERT_EQ(0, ZY_SFL_ask_num_solvers_kz(&count));
    ASSERT_EQ(1, count) << "the current language's";
    zy_tag_t nastran = NULL_TAG, first = NULL_TAG;
    ASSERT_EQ(0, ZY_SFL_ask_nth_solver_kz(0, &first));
    ASSERT_EQ(0, ZY_SFL_ask_solver_kz("NASTRAN", &nastran));
    EXPECT_EQ(first, nastran);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "solvers", &mark));
    // Not yet among them: loaded, then found; the second ask loads nothing.
    zy_tag_t abaqus = NULL_TAG, again = NULL_TAG;
    ASSERT_EQ(0, ZY_SFL_ask_solver_kz("ABAQUS", &abaqus));
    ASSERT_NE(NULL_TAG, abaqus);
    ASSERT_EQ(0, ZY_SFL_ask_solver_kz("ABAQUS", &again));
    EXPECT_EQ(abaqus, again);
    ASSERT_EQ(0, ZY_SFL_ask_num_solvers_kz(&count));
    EXPECT_EQ(2, count);
    ASSERT_EQ(0, ZY_SFL_ask_nth_solver_kz(0, &first));
    EXPECT_EQ(nastran, first) << "loaded solvers come after";
    ASSERT_EQ(0, ZY_SFL_ask_nth_solver_kz(1, &first));
    EXPECT_EQ(abaqus, first);
    zy_tag_t none = 99;
    EXPECT_EQ(0, ZY_SFL_ask_nth_solver_kz(2, &none));
    EXPECT_EQ(NULL_TAG, none);
    // Its languages in file order, by index and by exact name.
    ASSERT_EQ(0, ZY_SFL_ask_num_languages_kz(abaqus, &count));
    ASSERT_EQ(2, count) << "ABAQUS - Structural and the earlier levels' ABAQUS";
    const char* names[] = {"ABAQUS - Structural", "ABAQUS"};
    for (int i = 0; i < 2; ++i) {
        zy_tag_t by_index = NULL_TAG, by_name = NULL_TAG;
        ASSERT_EQ(0, ZY_SFL_ask_nth_language_kz(abaqus, i, &by_index));
        ASSERT_EQ(0, ZY_SFL_ask_language_kz(abaqus, names[i], &by_name));
        EXPECT_EQ(by_index, by_name) << names[i];
        char name[ZY_SFEM_LANG_NAME_SIZE];
        ASSERT_EQ(0, ZY_SF_ask_language(by_name, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
        EXPECT_STREQ(names[i], name);
    }
    EXPECT_EQ(0, ZY_SFL_ask_language_kz(abaqus, "abaqus", &none));
    EXPECT_EQ(NULL_TAG, none) << "exact names";
    // Unknown solvers, and names that are no solver word.
    for (const char* bad : {"FOO", "abaqus", "../ABAQUS", ""}) {
        zy_tag_t s = 99;
        EXPECT_EQ(1544476, ZY_SFL_ask_solver_kz(bad, &s)) << bad;
        EXPECT_EQ(NULL_TAG, s) << bad;
    }
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SFL_ask_solver_kz(nullptr, &none));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SFL_ask_num_solvers_kz(nullptr));
    // Undo takes the loaded solver back; save and reopen keep it.
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_SFL_ask_num_solvers_kz(&count));
    EXPECT_EQ(1, count);
    ASSERT_EQ(0, ZY_SFL_ask_solver_kz("ABAQUS", &abaqus));
    ASSERT_NE(NULL_TAG, reopen_sim());
    ASSERT_EQ(0, ZY_SFL_ask_num_solvers_kz(&count));
    EXPECT_EQ(2, count);
    ASSERT_EQ(0, ZY_SFL_ask_nth_solver_kz(1, &first));
    ASSERT_EQ(0, ZY_SFL_ask_nth_language_kz(first, 0, &none));
    EXPECT_NE(NULL_TAG, none);
}

// A FEM part that is no simulation part: the solution-descriptor and
// solver queries answer 1, the step-descriptor queries and the element
// types answer; another part answers 1765054 to those.
TEST_F(SfSolverLibTest, WorkPartChecksAndElementTypes) {
    const zy_tag_t lang = steps_language();
    const zy_tag_t statics = solution_descriptor(lang, "Statics");
    zy_tag_t step = NULL_TAG;
    ASSERT_EQ(0, ZY_SFL_solution_ask_nth_allowable_step_descriptor_kz(statics, 1, &step));
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    int count = 9;
    zy_tag_t out = 99;
    char* name = nullptr;
    unsigned char valid = 9;
    EXPECT_EQ(1, ZY_SFL_solution_ask_num_allowable_step_descriptors_kz(statics, &count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(1, ZY_SFL_solution_ask_step_descriptor_kz(statics, "Twice", &out));
    EXPECT_EQ(NULL_TAG, out);
    EXPECT_EQ(1, ZY_SFL_solution_ask_lbc_desc_valid_kz(statics, load(lang, "Force"), &valid));
    EXPECT_EQ(0, valid);
    EXPECT_EQ(1, ZY_SFL_ask_num_solvers_kz(&count));
    EXPECT_EQ(1, ZY_SFL_ask_solver_kz("NASTRAN", &out));
    ASSERT_EQ(0, ZY_SFL_step_descriptor_ask_name_kz(step, &name));
    EXPECT_EQ("Twice", take_name(name));
    ASSERT_EQ(0, ZY_SFL_step_ask_lbc_desc_valid_kz(step, constraint(lang, "Fixed"), &valid));
    EXPECT_EQ(1, valid);
    // Element types: exact names of that language.
    zy_tag_t beam = NULL_TAG, listed = NULL_TAG;
    ASSERT_EQ(0, ZY_SFL_locate_elm_type("BEAM", lang, &beam));
    ASSERT_EQ(0, ZY_SFL_ask_element_descriptor_kz(lang, "BEAM", &listed));
    EXPECT_EQ(listed, beam);
    for (const char* unknown : {"beam", "CQUAD4", ""}) {
        out = 99;
        EXPECT_EQ(1775006, ZY_SFL_locate_elm_type(unknown, lang, &out)) << unknown;
        EXPECT_EQ(NULL_TAG, out) << unknown;
    }
    EXPECT_EQ(1775006, ZY_SFL_locate_elm_type("BEAM", NULL_TAG, &out));
    EXPECT_EQ(OM_ERR_bad_object, ZY_SFL_locate_elm_type("BEAM", statics, &out));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SFL_locate_elm_type(nullptr, lang, &out));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_SFL_locate_elm_type("BEAM", lang, nullptr));
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    EXPECT_EQ(1765054, ZY_SFL_step_descriptor_ask_name_kz(step, &name));
    EXPECT_EQ(nullptr, name);
    EXPECT_EQ(1765054, ZY_SFL_locate_elm_type("BEAM", lang, &out));
    EXPECT_EQ(1765054, ZY_SFL_step_ask_lbc_desc_valid_kz(step, constraint(lang, "Fixed"), &valid));
}

}  // namespace zyt_sf_solver_lib_test
