// Languages, properties and solutions at the previous level: the plain
// neutral-name lookup, descriptor answers only in FEM and simulation parts,
// and solutions made from two descriptors without an undo mark.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>

#include "fixture.h"
#include "host/sflang/sflang.h"
#include "host/undo/undo.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_sf_lang.h"
#include "zy_sf_solution.h"

namespace zyt_sf_solution_levels_test {

TEST(SfSolutionPrevious, PlainNeutralNameLookup) {
    EXPECT_TRUE(level_exports("ZY_SFL_ask_solution_descriptor_by_neutral_name_kz"));
    EXPECT_FALSE(level_exports("_Z49ZY_SFL_ask_solution_descriptor_by_neutral_name_kzjPKcPj"));
    EXPECT_TRUE(level_exports("ZY_SF_solver_import")) << "eight arguments, plain name";
    for (const char* name : {"ZY_SF_solve_active_solution_kz", "ZY_SF_property_ask_value_kz", "ZY_SF_create_solution_kz", "ZY_SF_ask_step_kz",
                             "ZY_SF_step_ask_property_kz", "ZY_SFL_set_default_env_kz", "ZY_SF_create_opt_setup",
                             "ZY_SF_init_opt_controls", "ZY_SF_create_design_variable", "ZY_SF_do_optimization",
                             "ZY_SF_ask_dv_results"})
        EXPECT_TRUE(level_exports(name)) << name;
}

TEST_F(PartDirTest, PreviousLevelDescriptorsAndSolutions) {
    using neutral_t = int (*)(unsigned int, const char*, unsigned int*);
    auto neutral = reinterpret_cast<neutral_t>(
        dlsym(zytest::interface_library(), "ZY_SFL_ask_solution_descriptor_by_neutral_name_kz"));
    ASSERT_NE(nullptr, neutral);
    zy_tag_t master = NULL_TAG, fem = NULL_TAG, sim = NULL_TAG, lang = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("m.prt").c_str(), ZY_PART_METRIC, &master));
    ASSERT_EQ(0, ZY_SF_create_fem(path("m").c_str(), master, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem));
    ASSERT_EQ(0, ZY_SF_create_simulation(path("m").c_str(), fem, 0, nullptr, &sim));
    ASSERT_EQ(0, ZY_PART_set_display_part(sim));
    ASSERT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang));
    unsigned int statics = NULL_TAG;
    ASSERT_EQ(0, neutral(lang, "linear_statics", &statics));
    ASSERT_NE(NULL_TAG, statics);
    // Two descriptors: the second is the solver's language, checked.
    zy_tag_t solution = NULL_TAG;
    EXPECT_EQ(1765043, ZY_SF_create_solution_kz(statics, NULL_TAG, "A", &solution));
    EXPECT_NE(0, ZY_SF_create_solution_kz(statics, statics, "A", &solution));
    const size_t marks = UNDO_ask_marks().size();
    ASSERT_EQ(0, ZY_SF_create_solution_kz(statics, lang, "A", &solution));
    EXPECT_NE(NULL_TAG, solution);
    EXPECT_EQ(marks, UNDO_ask_marks().size()) << "no undo mark";
    // Descriptors answer only in FEM and simulation parts.
    ASSERT_EQ(0, ZY_PART_set_display_part(master));
    int count = 9;
    EXPECT_EQ(1, ZY_SFL_ask_num_load_descriptors_kz(lang, &count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(1, neutral(lang, "linear_statics", &statics));
    ASSERT_EQ(0, ZY_PART_set_display_part(fem));
    EXPECT_EQ(0, ZY_SFL_ask_num_load_descriptors_kz(lang, &count));
    EXPECT_EQ(14, count);
}

// The previous level looks a solver up once and loads no module: a solver
// not yet in the simulation is NULL_TAG and 0.
TEST_F(PartDirTest, PreviousLevelSolverLookupLoadsNothing) {
    zy_tag_t master = NULL_TAG, fem = NULL_TAG, sim = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("m.prt").c_str(), ZY_PART_METRIC, &master));
    ASSERT_EQ(0, ZY_SF_create_fem(path("m").c_str(), master, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem));
    ASSERT_EQ(0, ZY_SF_create_simulation(path("m").c_str(), fem, 0, nullptr, &sim));
    ASSERT_EQ(0, ZY_PART_set_display_part(sim));
    zy_tag_t solver = 99;
    ASSERT_EQ(0, ZY_SFL_ask_solver_kz("NASTRAN", &solver));
    EXPECT_NE(NULL_TAG, solver);
    for (const char* name : {"ABAQUS", "FOO"}) {
        solver = 99;
        EXPECT_EQ(0, ZY_SFL_ask_solver_kz(name, &solver)) << name;
        EXPECT_EQ(NULL_TAG, solver) << name;
    }
    int count = 0;
    ASSERT_EQ(0, ZY_SFL_ask_num_solvers_kz(&count));
    EXPECT_EQ(1, count);
    // A descriptor tag whose object is gone gives the deleted-tag code, a
    // tag of another class the bad-object code: nothing is handed on.
    zy_tag_t lang = NULL_TAG, solution = NULL_TAG, step = NULL_TAG;
    ASSERT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang));
    ASSERT_EQ(0, ZY_SFL_ask_nth_solution_descriptor_kz(lang, 0, &solution));
    ASSERT_EQ(0, ZY_SFL_solution_ask_nth_allowable_step_descriptor_kz(solution, 0, &step));
    char* name = nullptr;
    EXPECT_EQ(3525002, ZY_SFL_step_descriptor_ask_name_kz(solution, &name));
    SFLANG_TEST_forget();
    EXPECT_EQ(3525001, ZY_SFL_step_descriptor_ask_name_kz(step, &name));
    EXPECT_EQ(3525001, ZY_SFL_solution_ask_num_allowable_step_descriptors_kz(solution, &count));
    EXPECT_EQ(nullptr, name);
}

// The previous level's import takes five texts after the unit system.
TEST_F(PartDirTest, PreviousLevelImportTakesEightArguments) {
    using import_t = int (*)(const char*, const char*, int, const char*, const char*, const char*, const char*,
                             const char*);
    auto import = reinterpret_cast<import_t>(dlsym(zytest::interface_library(), "ZY_SF_solver_import"));
    ASSERT_NE(nullptr, import);
    ASSERT_EQ(0, ZY_initialize());
    std::ofstream(path("d.dat")) << "SOL 101\nCEND\nBEGIN BULK\nGRID,1,,0.,0.,0.\nGRID,2,,1.,0.,0.\n"
                                    "GRID,3,,0.,1.,0.\nCTRIA3,1,1,1,2,3\nPSHELL,1,0,1.\nENDDATA\n";
    EXPECT_EQ(0, import(path("d.dat").c_str(), path("f.prt").c_str(), 1, path("s.prt").c_str(), "", "", "x", "y"));
    EXPECT_NE(NULL_TAG, ZY_PART_ask_part_tag(path("s.prt").c_str()));
    ZY_terminate();
}

}  // namespace zyt_sf_solution_levels_test
