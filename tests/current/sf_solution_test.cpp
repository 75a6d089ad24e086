// Solver-language descriptors, typed properties, solutions and steps with
// their loads and constraints, on the simulation of a FEM part of a block.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/exp/exp.h"
#include "host/sflang/sflang.h"
#include "host/sfsol/sfsol.h"
#include "host/sm/sm.h"
#include "host/testing.h"
#include "host/update/update.h"
#include "level_exports.h"
#include "sf_mesh_fixture.h"
#include "zy_sf_lang.h"
#include "zy_sf_retired.h"
#include "zy_sf_solution.h"
#include "zy_undo.h"

namespace zyt_sf_solution_test {

namespace {

using sf_mesh_fixture::take;

constexpr int kNullTag = 1765043;
constexpr const char* kNastran = "NASTRAN - Structural";
constexpr const char* kStatics = "SESTATIC 101 - Single Constraint";

std::string name_of_solution(zy_tag_t s) {
    char name[134];
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(0, ZY_SF_solution_ask_name_kz(s, name));
    return name;
}

class SfSimTest : public sf_mesh_fixture::SfBlockTest {
protected:
    void SetUp() override {
        SfBlockTest::SetUp();
        ASSERT_EQ(0, ZY_SF_create_simulation(path("block").c_str(), fem_, 0, nullptr, &sim_));
        ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
        ASSERT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang_));
        ASSERT_NE(NULL_TAG, lang_);
    }
    zy_tag_t descriptor(const char* name) {
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_SFL_ask_solution_descriptor_kz(lang_, name, &d));
        return d;
    }
    zy_tag_t step_descriptor(const char* solution_descriptor, const char* name) {
        return SFOM_LANG_find_step_descriptor(descriptor(solution_descriptor), name);
    }
    zy_tag_t solution(const char* name) {
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_SF_create_solution_kz(descriptor(kStatics), 12345, name, &s)) << name;
        return s;
    }
    zy_tag_t step(zy_tag_t sol, const char* name) {
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_SF_create_step_kz(step_descriptor(kStatics, "Subcase - Statics"), name, sol, &s)) << name;
        return s;
    }
    zy_tag_t sim_ = NULL_TAG, lang_ = NULL_TAG;
};

}  // namespace

// --- Languages ------------------------------------------------------------------

TEST_F(SfSimTest, DescriptorFamiliesByCountIndexAndName) {
    using count_fn = int (*)(zy_tag_t, int*);
    using nth_fn = int (*)(zy_tag_t, int, zy_tag_t*);
    using name_fn = int (*)(zy_tag_t, const char*, zy_tag_t*);
    struct Family {
        count_fn count;
        nth_fn nth;
        name_fn by_name;
        int expected;
        const char* second;
    } families[] = {
        {ZY_SFL_ask_num_element_descriptors_kz, ZY_SFL_ask_nth_element_descriptor_kz, ZY_SFL_ask_element_descriptor_kz,
         12, "CTRIA3"},
        {ZY_SFL_ask_num_load_descriptors_kz, ZY_SFL_ask_nth_load_descriptor_kz, ZY_SFL_ask_load_descriptor_kz, 14,
         "Pressure"},
        {ZY_SFL_ask_num_bc_descriptors_kz, ZY_SFL_ask_nth_bc_descriptor_kz, ZY_SFL_ask_bc_descriptor_kz, 5,
         "Enforced Displacement Constraint"},
        {ZY_SFL_ask_num_solution_descriptors_kz, ZY_SFL_ask_nth_solution_descriptor_kz,
         ZY_SFL_ask_solution_descriptor_kz, 2, "SEMODES 103 - Real Eigenvalues"},
    };
    for (const Family& f : families) {
        int n = -1;
        ASSERT_EQ(0, f.count(lang_, &n));
        EXPECT_EQ(f.expected, n) << f.second;
        zy_tag_t by_index = NULL_TAG, by_name = NULL_TAG;
        ASSERT_EQ(0, f.nth(lang_, 1, &by_index));
        ASSERT_EQ(0, f.by_name(lang_, f.second, &by_name));
        EXPECT_NE(NULL_TAG, by_index);
        EXPECT_EQ(by_index, by_name) << f.second;
        // Letter case counts; an index outside gives none.
        std::string lower = f.second;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        by_name = 99;
        EXPECT_EQ(0, f.by_name(lang_, lower.c_str(), &by_name));
        EXPECT_EQ(NULL_TAG, by_name);
        for (int index : {-1, n}) {
            by_index = 99;
            EXPECT_EQ(0, f.nth(lang_, index, &by_index));
            EXPECT_EQ(NULL_TAG, by_index);
        }
        // A language is required.
        n = 5;
        EXPECT_EQ(kNullTag, f.count(NULL_TAG, &n));
        EXPECT_EQ(0, n);
    }
    // A descriptor of another family is another class.
    zy_tag_t load = NULL_TAG;
    ASSERT_EQ(0, ZY_SFL_ask_load_descriptor_kz(lang_, "Force", &load));
    char* name = nullptr;
    EXPECT_NE(0, ZY_SFL_ask_element_descriptor_name_kz(load, &name));
    ASSERT_EQ(0, ZY_SFL_ask_load_descriptor_name_kz(load, &name));
    EXPECT_STREQ("Force", name);
    name[0] = 'X';
    ZY_free(name);
    ASSERT_EQ(0, ZY_SFL_ask_load_descriptor_name_kz(load, &name));
    EXPECT_STREQ("Force", name) << "an independent copy";
    ZY_free(name);
    EXPECT_EQ(kNullTag, ZY_SFL_ask_bc_descriptor_name_kz(NULL_TAG, &name));
    // Neutral names: the host's own lookup.
    unsigned int statics = NULL_TAG;
    ASSERT_EQ(0, ZY_SFL_ask_solution_descriptor_by_neutral_name_kz(lang_, "linear_statics", &statics));
    EXPECT_EQ(descriptor(kStatics), statics);
    ASSERT_EQ(0, ZY_SFL_ask_solution_descriptor_by_neutral_name_kz(lang_, "Linear_Statics", &statics));
    EXPECT_EQ(NULL_TAG, statics);
}

// The neutral-name lookup is exported under its decorated name, which the
// export-list generator writes: the compiler's name of the declaration must
// be the one the library exports.
TEST(SfLangNames, DecoratedNamesAreTheCompilers) {
    Dl_info info{};
    auto fn = &ZY_SFL_ask_solution_descriptor_by_neutral_name_kz;
    ASSERT_NE(0, dladdr(reinterpret_cast<void*>(fn), &info));
    ASSERT_NE(nullptr, info.dli_sname);
    EXPECT_STREQ("_Z49ZY_SFL_ask_solution_descriptor_by_neutral_name_kzjPKcPj", info.dli_sname);
    EXPECT_TRUE(level_exports(info.dli_sname));
    EXPECT_FALSE(level_exports("ZY_SFL_ask_solution_descriptor_by_neutral_name_kz"));
    auto import = &ZY_SF_solver_import;
    ASSERT_NE(0, dladdr(reinterpret_cast<void*>(import), &info));
    EXPECT_STREQ("_Z19ZY_SF_solver_importPKcS0_iS0_S0_S0_", info.dli_sname);
    EXPECT_TRUE(level_exports(info.dli_sname));
    EXPECT_FALSE(level_exports("ZY_SF_solver_import"));
}

// The previous level's retired families are not in this library; the
// durability load adding is a stub that returns 0 (no initialisation
// check, nothing done).
TEST(SfRetiredFamilies, AbsentAtTheCurrentLevel) {
    for (const char* name : {"ZY_SF_locate_all_lbc_cases", "ZY_SF_create_load_case", "ZY_SF_create_load_kz",
                             "ZY_SF_ask_bc", "ZY_SFL_ask_load_descriptor_by_neutral_name_kz",
                             "ZY_SF_property_ask_neutral_name_kz", "ZY_SF_create_lv_case", "ZY_SF_edit_lv",
                             "ZY_SF_ask_anl_langs", "ZY_SF_create_section", "ZY_SF_edit_section",
                             "ZY_SF_analyse_solid_section", "ZY_SF_analyse_thin_section", "ZY_SF_ask_section_prop",
                             "ZY_SF_apply_offsets", "ZY_SF_ask_section_offsets", "ZY_SF_analysis_abaqus",
                             "ZY_SF_analysis_ansys", "ZY_SF_format_solve_ansys_analysis", "ZY_SF_analysis_nastran",
                             "ZY_SF_analysis_thermal_flow", "ZY_SF_format_solve_qvfea_analysis",
                             "ZY_SF_ask_section_data", "ZY_SF_ask_mesh_sections", "ZY_SF_free_section_data"})
        EXPECT_FALSE(level_exports(name)) << name;
    ASSERT_TRUE(level_exports("ZY_SF_dursol_add_load_kz"));
    EXPECT_EQ(0, ZY_SF_dursol_add_load_kz(12345, 678));
}

TEST_F(SfSimTest, AskLanguageFillsWhatIsAsked) {
    char name[ZY_SFEM_LANG_NAME_SIZE + 8];
    std::memset(name, 'x', sizeof name);
    int number = 0;
    ZY_SFEM_LANG_linearity_t linearity = ZY_SFEM_LANG_NONLINEAR;
    char* text = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_language(lang_, name, &number, nullptr, nullptr, &linearity, nullptr, &text));
    EXPECT_STREQ(kNastran, name);
    EXPECT_EQ(1, number);
    EXPECT_EQ(ZY_SFEM_LANG_LINEAR, linearity);
    EXPECT_STREQ("NASTRAN bulk data for structural analysis", text);
    ZY_free(text);
    ZY_SFEM_LANG_analysis_type_t analysis{};
    ZY_SFEM_LANG_problem_abstract_t problem{};
    ZY_SFEM_LANG_time_depend_t time{};
    ASSERT_EQ(0, ZY_SF_ask_language(lang_, nullptr, nullptr, &analysis, &problem, nullptr, &time, nullptr));
    EXPECT_EQ(ZY_SFEM_LANG_ANALYSIS_STRUCTURAL, analysis);
    EXPECT_EQ(ZY_SFEM_LANG_PROBLEM_STRUCTURAL, problem);
    EXPECT_EQ(ZY_SFEM_LANG_STATIC, time);
    EXPECT_EQ(kNullTag, ZY_SF_ask_language(NULL_TAG, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    EXPECT_EQ(1, ZY_SF_ask_language(lang_, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
}

// A long language name is cut to the stated size; two descriptors of one
// name give the lower index; a solver is loaded by its word only.
TEST_F(SfSimTest, SolverFoldersLoadingAndDuplicates) {
    zytest::TempDir dir("zy_solvers");
    const std::string long_name = "LONG - " + std::string(120, 'n');
    std::ofstream(dir.path() + "/a.xml") << "<solver_language name=\"" << long_name
                                         << "\" solver=\"LONG\" analysis=\"Structural\">"
                                            "<load name=\"Twice\" neutral=\"force\"/>"
                                            "<load name=\"Twice\" neutral=\"pressure\"/></solver_language>";
    HOST_TEST_setenv("ZYHOST_SOLVER_DIRS", dir.path().c_str());
    SFLANG_TEST_forget();
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    zy_tag_t none = 99;
    EXPECT_EQ(0, ZY_SFL_ask_cur_language_kz(&none)) << "NASTRAN is not in these folders";
    EXPECT_EQ(NULL_TAG, none);
    // A language of a solver whose file comes after the first read.
    EXPECT_EQ(1765069, ZY_SFL_set_default_env_kz("LATE - Structural"));
    std::ofstream(dir.path() + "/b.xml") << "<solver_language name=\"LATE - Structural\" solver=\"LATE\"/>";
    for (const char* bad : {"../LATE - Structural", "/tmp - x", "LA/TE - x", "LATE"})
        EXPECT_EQ(1765069, ZY_SFL_set_default_env_kz(bad)) << bad;
    EXPECT_FALSE(SFOM_LANG_is_solver_loaded("LATE")) << "no word, no read";
    EXPECT_EQ(1765011, SFOM_LANG_load_solver(fem_, ".."));
    EXPECT_EQ(1765069, ZY_SFL_set_default_env_kz("LATE  - Structural")) << "loaded, but no such full name";
    EXPECT_TRUE(SFOM_LANG_is_solver_loaded("LATE")) << "blanks before the hyphen go";
    ASSERT_EQ(0, ZY_SFL_set_default_env_kz("LATE - Structural"));
    ASSERT_EQ(0, ZY_SFL_set_default_env_kz(long_name.c_str()));
    zy_tag_t lang = NULL_TAG;
    ASSERT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang));
    char name[ZY_SFEM_LANG_NAME_SIZE + 8];
    std::memset(name, 'x', sizeof name);
    ASSERT_EQ(0, ZY_SF_ask_language(lang, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(long_name, name) << "language names (128 bytes at most) fit the size";
    EXPECT_EQ('x', name[long_name.size() + 1]) << "nothing written past the terminator";
    zy_tag_t first = NULL_TAG, found = NULL_TAG;
    ASSERT_EQ(0, ZY_SFL_ask_nth_load_descriptor_kz(lang, 0, &first));
    ASSERT_EQ(0, ZY_SFL_ask_load_descriptor_kz(lang, "Twice", &found));
    EXPECT_EQ(first, found);
    // A simulation part takes no default language.
    ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
    EXPECT_EQ(1, ZY_SFL_set_default_env_kz(long_name.c_str()));
    EXPECT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang));
    HOST_TEST_setenv("ZYHOST_SOLVER_DIRS", nullptr);
    SFLANG_TEST_forget();
}

// --- Properties -------------------------------------------------------------------

TEST_F(SfSimTest, PropertiesOfEachTypeBothWays) {
    const zy_tag_t sol = solution("Statics");
    struct Case {
        const char* name;
        bool solver;
        int type;
    } cases[] = {
        {"Max Iterations", false, 1}, {"Memory", true, 4}, {"Convergence Tolerance", false, 2},
        {"Description", false, 3},    {"Scratch Folder", true, 15}, {"Check Run", false, 12},
        {"Output Requests", false, 13},
    };
    for (const Case& c : cases) {
        zy_tag_t p = NULL_TAG;
        ASSERT_EQ(0, c.solver ? ZY_SF_solution_ask_solver_property_kz(sol, c.name, &p)
                              : ZY_SF_solution_ask_property_kz(sol, c.name, &p));
        ASSERT_NE(NULL_TAG, p) << c.name;
        int type = 0;
        ASSERT_EQ(0, ZY_SF_property_ask_type_kz(p, &type));
        EXPECT_EQ(c.type, type) << c.name;
        const char* list[] = {"A", "", "C"};
        ASSERT_EQ(0, ZY_SF_property_set_value_kz(p, 1, 42, 2.5, "text", 3, list)) << c.name;
        unsigned char logical = 7;
        int integer = 7, count = 7;
        double real = 7;
        char* text = nullptr;
        char** strings = nullptr;
        ASSERT_EQ(0, ZY_SF_property_ask_value_kz(p, &logical, &integer, &real, &text, &count, &strings));
        // Only the type's own output is read; the others keep their presets.
        EXPECT_EQ(c.type == 12 ? 1 : 0, logical) << c.name;
        EXPECT_EQ(c.type == 1 || c.type == 4 ? 42 : 0, integer) << c.name;
        EXPECT_EQ(c.type == 2 ? 2.5 : -777777.0, real) << c.name;
        if (c.type == 3 || c.type == 15) {
            EXPECT_STREQ("text", text);
        } else {
            EXPECT_EQ(nullptr, text);
        }
        if (c.type == 13) {
            ASSERT_EQ(3, count);
            EXPECT_STREQ("A", strings[0]);
            EXPECT_STREQ("", strings[1]);
            EXPECT_STREQ("C", strings[2]);
        } else {
            EXPECT_EQ(0, count);
            EXPECT_EQ(nullptr, strings);
        }
        ZY_free(text);
        ZY_free_string_array(count, strings);
    }
    // The unset markers read as 0; a value just beside them is a value.
    zy_tag_t reference = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_solution_ask_property_kz(sol, "Reference Temperature", &reference));
    double real = 1;
    ASSERT_EQ(0, ZY_SF_property_ask_value_kz(reference, nullptr, nullptr, &real, nullptr, nullptr, nullptr));
    EXPECT_EQ(0.0, real);
    ASSERT_EQ(0, ZY_SF_property_set_value_kz(reference, 0, 0, -777776.9, nullptr, 0, nullptr));
    ASSERT_EQ(0, ZY_SF_property_ask_value_kz(reference, nullptr, nullptr, &real, nullptr, nullptr, nullptr));
    EXPECT_EQ(-777776.9, real);
    zy_tag_t iterations = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_solution_ask_property_kz(sol, "Max Iterations", &iterations));
    ASSERT_EQ(0, ZY_SF_property_set_value_kz(iterations, 0, -777777, 0, nullptr, 0, nullptr));
    int integer = 5;
    ASSERT_EQ(0, ZY_SF_property_ask_value_kz(iterations, nullptr, &integer, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(0, integer);
    // An empty list reads as none.
    zy_tag_t outputs = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_solution_ask_property_kz(sol, "Output Requests", &outputs));
    ASSERT_EQ(0, ZY_SF_property_set_value_kz(outputs, 0, 0, 0, nullptr, 0, nullptr));
    int count = 9;
    char** strings = nullptr;
    ASSERT_EQ(0, ZY_SF_property_ask_value_kz(outputs, nullptr, nullptr, nullptr, nullptr, &count, &strings));
    EXPECT_EQ(0, count);
    ZY_free_string_array(count, strings);
    // NULL_TAG: read 1765132, write 0; a code outside the table 1765131.
    real = 3;
    EXPECT_EQ(1765132, ZY_SF_property_ask_value_kz(NULL_TAG, nullptr, nullptr, &real, nullptr, nullptr, nullptr));
    EXPECT_EQ(-777777.0, real);
    EXPECT_EQ(0, ZY_SF_property_set_value_kz(NULL_TAG, 0, 0, 0, nullptr, 0, nullptr));
    char* name = nullptr;
    EXPECT_EQ(1765132, ZY_SF_property_ask_name_kz(NULL_TAG, &name));
    auto* p = OM_cast<TRX::CaeFem::Property>(TAG_ask_pointer_of_tag(iterations));
    p->definition.type = 99;
    EXPECT_EQ(1765131, ZY_SF_property_ask_value_kz(iterations, nullptr, &integer, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(1765131, ZY_SF_property_set_value_kz(iterations, 0, 3, 0, nullptr, 0, nullptr));
    // A value of another kind than the code names: nothing read or written.
    p->definition.type = 2;
    EXPECT_EQ(0, ZY_SF_property_set_value_kz(iterations, 0, 0, 8.5, nullptr, 0, nullptr));
    EXPECT_EQ(-777777, p->int_value);
    // Outside a CAE part: 1765054.
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    EXPECT_EQ(1765054, ZY_SF_property_ask_type_kz(reference, &integer));
}

TEST_F(SfSimTest, DisplayNameIsItsFirstLine) {
    const zy_tag_t sol = solution("Statics");
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_solution_ask_property_by_index_kz(sol, 0, &p));
    OM_cast<TRX::CaeFem::Property>(TAG_ask_pointer_of_tag(p))->definition.name = "Two\nlines";
    char* name = nullptr;
    ASSERT_EQ(0, ZY_SF_property_ask_name_kz(p, &name));
    EXPECT_STREQ("Two", name);
    ZY_free(name);
    zy_tag_t found = 99;
    ASSERT_EQ(0, ZY_SF_solution_ask_property_kz(sol, "Two", &found));
    EXPECT_EQ(p, found);
    ASSERT_EQ(0, ZY_SF_solution_ask_property_kz(sol, "max iterations", &found));
    EXPECT_EQ(NULL_TAG, found) << "letter case counts";
    int count = 0;
    EXPECT_EQ(1765011, ZY_SF_solution_ask_property_by_index_kz(sol, 99, &p));
    ASSERT_EQ(0, ZY_SF_step_ask_property_count_kz(step(sol, "one"), &count));
    EXPECT_EQ(2, count);
    EXPECT_EQ(kNullTag, ZY_SF_solution_ask_property_kz(NULL_TAG, "Two", &found));
}

// A real that follows an expression takes its value at the update; written,
// it lets go of the expression.  Writing inside an update starts none.
bool sf_solution_write_in_update = false;
zy_tag_t sf_solution_written = NULL_TAG;
void sf_solution_stage() {
    if (sf_solution_write_in_update) {
        EXPECT_EQ(0, ZY_SF_property_set_value_kz(sf_solution_written, 0, 0, 1.5, nullptr, 0, nullptr));
    }
}

TEST_F(SfSimTest, DrivenRealFollowsUntilWritten) {
    const zy_tag_t sol = solution("Statics");
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_solution_ask_property_kz(sol, "Convergence Tolerance", &p));
    const tag_t exp = EXP::create_named(sim_, "tol", "0.25");
    SFOM_PROP_set_expression(p, exp);
    EXP::edit(exp, "0.5");
    UPDATE_do_update();
    double real = 0;
    ASSERT_EQ(0, ZY_SF_property_ask_value_kz(p, nullptr, nullptr, &real, nullptr, nullptr, nullptr));
    EXPECT_EQ(0.5, real);
    ASSERT_EQ(0, ZY_SF_property_set_value_kz(p, 0, 0, 0.125, nullptr, 0, nullptr));
    EXPECT_EQ(NULL_TAG, OM_cast<TRX::CaeFem::Property>(TAG_ask_pointer_of_tag(p))->expression);
    EXP::edit(exp, "0.75");
    UPDATE_do_update();
    ASSERT_EQ(0, ZY_SF_property_ask_value_kz(p, nullptr, nullptr, &real, nullptr, nullptr, nullptr));
    EXPECT_EQ(0.125, real) << "detached";
    // A field link goes the same way.
    SFOM_PROP_set_field(p, exp);
    ASSERT_EQ(0, ZY_SF_property_set_value_kz(p, 0, 0, 0.25, nullptr, 0, nullptr));
    EXPECT_EQ(NULL_TAG, OM_cast<TRX::CaeFem::Property>(TAG_ask_pointer_of_tag(p))->field);
    // One update per write, and none nested.
    UPDATE_register_stage("sf solution test", 1000, sf_solution_stage);
    sf_solution_written = p;
    const int before = UPDATE_ask_update_count();
    sf_solution_write_in_update = true;
    UPDATE_do_update();
    sf_solution_write_in_update = false;
    EXPECT_EQ(before + 1, UPDATE_ask_update_count());
    ASSERT_EQ(0, ZY_SF_property_ask_value_kz(p, nullptr, nullptr, &real, nullptr, nullptr, nullptr));
    EXPECT_EQ(1.5, real);
    ASSERT_EQ(0, ZY_SF_property_set_value_kz(p, 0, 0, 2.0, nullptr, 0, nullptr));
    EXPECT_EQ(before + 2, UPDATE_ask_update_count());
}

// --- Solutions and steps --------------------------------------------------------------

TEST_F(SfSimTest, SolutionsStepsAndTheActiveOnes) {
    zy_tag_t active = 99;
    ASSERT_EQ(0, ZY_SF_ask_active_solution_kz(&active));
    EXPECT_EQ(NULL_TAG, active);
    const int calls = SFSIM_TEST_make_active_calls();
    const zy_tag_t a = solution("A");
    const zy_tag_t b = solution("B");
    ASSERT_EQ(0, ZY_SF_ask_active_solution_kz(&active));
    EXPECT_EQ(NULL_TAG, active) << "a new solution is not made active";
    EXPECT_EQ(calls, SFSIM_TEST_make_active_calls());
    int n = 0;
    ASSERT_EQ(0, ZY_SF_ask_num_solutions_kz(&n));
    EXPECT_EQ(2, n);
    zy_tag_t found = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_ask_nth_solution_kz(1, &found));
    EXPECT_EQ(b, found);
    EXPECT_EQ(1765011, ZY_SF_ask_nth_solution_kz(2, &found));
    ASSERT_EQ(0, ZY_SF_locate_named_solution_kz("A", &found));
    EXPECT_EQ(a, found);
    ASSERT_EQ(0, ZY_SF_solution_ask_descriptor_kz(a, &found));
    EXPECT_EQ(descriptor(kStatics), found);
    ASSERT_EQ(0, ZY_SF_solution_ask_language_kz(a, &found));
    EXPECT_EQ(lang_, found);
    // A step makes its solution and itself active.
    const zy_tag_t s1 = step(b, "first");
    EXPECT_EQ(calls + 1, SFSIM_TEST_make_active_calls());
    ASSERT_EQ(0, ZY_SF_ask_active_solution_kz(&active));
    EXPECT_EQ(b, active);
    ASSERT_EQ(0, ZY_SF_ask_active_step_kz(&active));
    EXPECT_EQ(s1, active);
    const zy_tag_t s2 = step(b, "second");
    ASSERT_EQ(0, ZY_SF_solution_ask_num_steps_kz(b, &n));
    EXPECT_EQ(2, n);
    ASSERT_EQ(0, ZY_SF_solution_ask_nth_step_kz(b, 1, &found));
    EXPECT_EQ(s2, found);
    ASSERT_EQ(0, ZY_SF_locate_named_step_kz(b, "first", &found));
    EXPECT_EQ(s1, found);
    EXPECT_EQ(1765133, ZY_SF_create_step_kz(step_descriptor(kStatics, "Subcase - Statics"), "first", b, &found));
    // A step descriptor of another solution descriptor does not fit.
    EXPECT_EQ(1765011, ZY_SF_create_step_kz(step_descriptor("SEMODES 103 - Real Eigenvalues",
                                                            "Subcase - Eigenvalue Method"),
                                            "modes", b, &found));
    // None active: the step is not read.
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(NULL_TAG, 12345));
    ASSERT_EQ(0, ZY_SF_ask_active_solution_kz(&active));
    EXPECT_EQ(NULL_TAG, active);
    ASSERT_EQ(0, ZY_SF_set_active_solution_and_step_kz(b, s2));
    ASSERT_EQ(0, ZY_SF_ask_active_step_kz(&active));
    EXPECT_EQ(s2, active);
    EXPECT_EQ(1765011, ZY_SF_set_active_solution_and_step_kz(a, s2)) << "a step of another solution";
    // Deleting: the active step goes, then the solution with its steps.
    ASSERT_EQ(0, ZY_SF_delete_step_kz(s2));
    ASSERT_EQ(0, ZY_SF_ask_active_step_kz(&active));
    EXPECT_EQ(NULL_TAG, active);
    ASSERT_EQ(0, ZY_SF_delete_solution_kz(b));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(s1));
    ASSERT_EQ(0, ZY_SF_ask_num_solutions_kz(&n));
    EXPECT_EQ(1, n);
    // Required tags and the work part.
    EXPECT_EQ(kNullTag, ZY_SF_solution_ask_num_steps_kz(NULL_TAG, &n));
    EXPECT_NE(0, ZY_SF_solution_ask_num_steps_kz(b, &n)) << "deleted";
    EXPECT_EQ(kNullTag, ZY_SF_create_solution_kz(NULL_TAG, NULL_TAG, "C", &found));
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    EXPECT_EQ(1, ZY_SF_ask_num_solutions_kz(&n));
    active = 99;
    EXPECT_EQ(1, ZY_SF_ask_active_solution_kz(&active));
    EXPECT_EQ(NULL_TAG, active);
}

// Undo takes back a new solution with its properties and steps, and a
// rename; the marks the exports set are left standing.
TEST_F(SfSimTest, UndoTakesSolutionsAndStepsBack) {
    const zy_tag_t kept = solution("Kept");
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    const zy_tag_t made = solution("Made");
    const zy_tag_t s = step(made, "one");
    zy_tag_t property = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_step_ask_property_by_index_kz(s, 0, &property));
    ASSERT_EQ(0, ZY_SF_solution_set_name_kz(kept, "Renamed", 0));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    int n = 0;
    ASSERT_EQ(0, ZY_SF_ask_num_solutions_kz(&n));
    EXPECT_EQ(1, n);
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(made));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(s));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(property));
    EXPECT_EQ("Kept", name_of_solution(kept));
    zy_tag_t active = 99;
    ASSERT_EQ(0, ZY_SF_ask_active_solution_kz(&active));
    EXPECT_EQ(NULL_TAG, active) << "the step's activation went too";
}

TEST_F(SfSimTest, SolutionNameRules) {
    const zy_tag_t a = solution("Alpha");
    const std::string n133(133, 'n'), n140(140, 'm'), n200(200, 'k');
    const zy_tag_t b = solution(n140.c_str());
    ASSERT_NE(NULL_TAG, b) << "a name of 140 bytes is valid";
    EXPECT_EQ(std::string(133, 'm'), name_of_solution(b)) << "and comes back cut";
    ASSERT_EQ(0, ZY_SF_solution_set_name_kz(b, n133.c_str(), 0));
    EXPECT_EQ(n133, name_of_solution(b));
    struct Case {
        std::string name;
        int code;
    } cases[] = {
        {"Alpha", 1765133},         {"ALPHA", 1765135},      {"al/pha", 1765134},  {"", 1765134},
        {"a.b", 1765134},           {n200 + "k", 1765136},   {n200, 0},            {"Beta 2_x-y", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.code, ZY_SF_solution_set_name_kz(b, c.name.c_str(), 0)) << c.name;
    EXPECT_EQ("Beta 2_x-y", name_of_solution(b));
    EXPECT_EQ(0, ZY_SF_solution_set_name_kz(a, "Alpha", 0)) << "its own name";
    zy_tag_t c = NULL_TAG;
    EXPECT_EQ(1765133, ZY_SF_create_solution_kz(descriptor(kStatics), NULL_TAG, "Alpha", &c));
    EXPECT_EQ(NULL_TAG, c);
    // Saving: the flag saves the simulation part.
    ASSERT_EQ(0, ZY_SF_solution_set_name_kz(a, "Saved", 1));
    ASSERT_NE(NULL_TAG, reopen_sim());
    zy_tag_t found = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_named_solution_kz("Saved", &found));
    ASSERT_NE(NULL_TAG, found);
    int count = 0;
    ASSERT_EQ(0, ZY_SF_solution_ask_property_count_kz(found, &count));
    EXPECT_EQ(7, count) << "properties kept";
}

TEST_F(SfSimTest, StepNamesAreCheckedBeforeTags) {
    const zy_tag_t sol = solution("S");
    const zy_tag_t first = step(sol, "one");
    step(sol, "two");
    struct Case {
        std::string name;
        zy_tag_t solution;
        int code;
    } cases[] = {
        {"b@d", NULL_TAG, 1765134}, {std::string(201, 's'), NULL_TAG, 1765136}, {"", NULL_TAG, 1765134},
        {"two", sol, 1765133},      {"fine", NULL_TAG, kNullTag},               {"fine", sol, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.code, ZY_SF_step_set_name_kz(c.solution, first, c.name.c_str())) << c.name;
    char name[134];
    ASSERT_EQ(0, ZY_SF_step_ask_name_kz(first, name));
    EXPECT_STREQ("fine", name);
}

// --- Loads and constraints ---------------------------------------------------------------

TEST_F(SfSimTest, LoadsAndConstraintsInSolutionsAndSteps) {
    const zy_tag_t force = SFSIM_TEST_create_bc(sim_, true, "Force", {}, {0, 0, -100});
    const zy_tag_t fixed = SFSIM_TEST_create_bc(sim_, false, "Fixed Constraint", {}, {});
    zy_tag_t objects[] = {force, fixed};
    EXPECT_EQ(0, ZY_SF_add_to_solution_kz(2, objects)) << "none active: nothing";
    const zy_tag_t a = solution("A");
    int n = 0;
    zy_tag_t* list = nullptr;
    ASSERT_EQ(0, ZY_SF_locate_solution_loads_kz(a, &n, &list));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, list);
    const zy_tag_t s = step(a, "one");
    ASSERT_EQ(0, ZY_SF_add_to_solution_kz(2, objects));
    ASSERT_EQ(0, ZY_SF_add_to_step_kz(1, objects));
    ASSERT_EQ(0, ZY_SF_locate_solution_loads_kz(a, &n, &list));
    EXPECT_EQ(std::vector<zy_tag_t>{force}, take(n, list));
    ASSERT_EQ(0, ZY_SF_locate_solution_boundary_conditions_kz(a, &n, &list));
    EXPECT_EQ(std::vector<zy_tag_t>{fixed}, take(n, list));
    ASSERT_EQ(0, ZY_SF_locate_step_loads_kz(s, &n, &list));
    EXPECT_EQ(std::vector<zy_tag_t>{force}, take(n, list));
    // Held by two groups of one solution: listed twice, found twice.
    SFSIM_TEST_add_group(a, 1, {force});
    ASSERT_EQ(0, ZY_SF_locate_solution_loads_kz(a, &n, &list));
    EXPECT_EQ((std::vector<zy_tag_t>{force, force}), take(n, list));
    ASSERT_EQ(0, ZY_SF_ask_solution_kz(force, &n, &list));
    EXPECT_EQ((std::vector<zy_tag_t>{a, a}), take(n, list));
    ASSERT_EQ(0, ZY_SF_ask_step_kz(force, &n, &list));
    EXPECT_EQ(std::vector<zy_tag_t>{s}, take(n, list)) << "steps, not solutions";
    ASSERT_EQ(0, ZY_SF_ask_solution_kz(fixed, &n, &list));
    EXPECT_EQ(std::vector<zy_tag_t>{a}, take(n, list)) << "a constraint among constraints";
    // Removing takes it from every group of the active one.
    ASSERT_EQ(0, ZY_SF_remove_from_solution_kz(1, objects));
    ASSERT_EQ(0, ZY_SF_locate_solution_loads_kz(a, &n, &list));
    EXPECT_EQ(0, n);
    // The first failure ends adding; what came before stays.
    zy_tag_t mixed[] = {force, NULL_TAG, fixed};
    ASSERT_EQ(0, ZY_SF_remove_from_solution_kz(1, objects + 1));
    EXPECT_EQ(kNullTag, ZY_SF_add_to_solution_kz(3, mixed));
    ASSERT_EQ(0, ZY_SF_locate_solution_loads_kz(a, &n, &list));
    EXPECT_EQ(std::vector<zy_tag_t>{force}, take(n, list));
    ASSERT_EQ(0, ZY_SF_locate_solution_boundary_conditions_kz(a, &n, &list));
    EXPECT_EQ(0, n);
    EXPECT_NE(0, ZY_SF_add_to_solution_kz(1, const_cast<zy_tag_t*>(&a))) << "a solution is no load";
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SF_add_to_solution_kz(-1, objects));
    // Kept across save and reopen.
    ASSERT_NE(NULL_TAG, reopen_sim());
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_named_solution_kz("A", &again));
    ASSERT_EQ(0, ZY_SF_locate_solution_loads_kz(again, &n, &list));
    ASSERT_EQ(1, n);
    const auto* load = OM_cast<TRX::CaeSim::KzLoad>(TAG_ask_pointer_of_tag(list[0]));
    ZY_free(list);
    ASSERT_NE(nullptr, load);
    EXPECT_EQ("force", load->neutral);
    EXPECT_EQ((std::vector<double>{0, 0, -100}), load->values);
}

TEST_F(SfSimTest, NineSolutionsHoldingALoadGrowTheList) {
    const zy_tag_t force = SFSIM_TEST_create_bc(sim_, true, "Force", {}, {1, 0, 0});
    std::vector<zy_tag_t> solutions;
    for (int i = 0; i < 9; ++i) {
        solutions.push_back(solution(("S" + std::to_string(i)).c_str()));
        SFSIM_TEST_add_group(solutions.back(), 1, {force});
    }
    int n = 0;
    zy_tag_t* list = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_solution_kz(force, &n, &list));
    ASSERT_EQ(9, n);
    size_t bytes = 0;
    ASSERT_TRUE(SM_ask_block_size(list, &bytes));
    EXPECT_EQ(16 * sizeof(zy_tag_t), bytes);
    EXPECT_EQ(solutions, take(n, list));
    const zy_tag_t unused = SFSIM_TEST_create_bc(sim_, true, "Force", {}, {});
    list = reinterpret_cast<zy_tag_t*>(8);
    ASSERT_EQ(0, ZY_SF_ask_solution_kz(unused, &n, &list));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, list);
}

TEST(SfSolutionFrame, ChecksBeforeAnything) {
    zy_tag_t out = 99;
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_SF_ask_active_solution_kz(&out));
    EXPECT_EQ(NULL_TAG, out);
    int n = 5;
    zy_tag_t* list = reinterpret_cast<zy_tag_t*>(8);
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_SF_locate_step_loads_kz(NULL_TAG, &n, &list));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, list);
    // The language family checks no initialisation; the work part decides.
    EXPECT_EQ(1, ZY_SFL_ask_cur_language_kz(&out));
}

}  // namespace zyt_sf_solution_test
