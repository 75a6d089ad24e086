// The previous level's solver runs: the languages each run accepts, the
// parameters written into the solution's (or its steps') properties, the
// decks' modal and temperature cards, the solve's results as each run
// reports them, the solver program run without a shell, and the undo
// button and the model as a run leaves them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../current/sf_mesh_fixture.h"
#include "host/caegeom/caegeom.h"
#include "host/sflang/sflang.h"
#include "host/sfsol/sfsol.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "level_exports.h"
#include "test_paths.h"
#include "zy_sf_lang.h"
#include "zy_sf_retired.h"
#include "zy_sf_solution.h"
#include "zy_undo.h"

namespace zyt_sf_solver_run_levels_test {

namespace {

constexpr const char* kStatics = "SESTATIC 101 - Single Constraint";
constexpr const char* kModes = "SEMODES 103 - Real Eigenvalues";
constexpr const char* kModalStep = "Subcase - Eigenvalue Method";

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of a text that start with `prefix`.
std::vector<std::string> lines_of(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);)
        if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
    return out;
}

// A run of an export with the parameters 5 modes, 1 to 100 Hz and 20
// degrees, and the solve option given.
struct SolverRun {
    const char* name;
    std::function<int(int option)> call;
};
const std::vector<SolverRun>& runs() {
    static const std::vector<SolverRun> r{
        {"ZY_SF_analysis_abaqus", [](int o) { return ZY_SF_analysis_abaqus(nullptr, o, 5, 1, 100, 20); }},
        {"ZY_SF_analysis_ansys", [](int o) { return ZY_SF_analysis_ansys(0, o, 20, 100, 1, 5); }},
        {"ZY_SF_format_solve_ansys_analysis",
         [](int o) {
             ZY_SF_ansys_solve_data_s d{o, ZY_SFANS_ALGORITHM_DEFAULT, 5, 100, 1, 20};
             return ZY_SF_format_solve_ansys_analysis(0, &d);
         }},
        {"ZY_SF_analysis_nastran", [](int o) { return ZY_SF_analysis_nastran(0, o, 20, 100, 1, 5); }},
        {"ZY_SF_analysis_thermal_flow", [](int o) { return ZY_SF_analysis_thermal_flow(o); }},
        {"ZY_SF_format_solve_qvfea_analysis",
         [](int) { return ZY_SF_format_solve_qvfea_analysis(nullptr, 5, 1, 100, 20); }},
    };
    return r;
}
int run(const char* name, int option) {
    for (const SolverRun& r : runs())
        if (std::string(r.name) == name) return r.call(option);
    ADD_FAILURE() << name;
    return -1;
}

class SfRunTest : public sf_mesh_fixture::SfBlockTest {
protected:
    void SetUp() override {
        SfBlockTest::SetUp();
        ZY_SF_trx_2d_mesh_parms_t p = parms(2, 15);
        zy_tag_t mesh = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, static_cast<int>(faces_.size()), faces_.data(), &mesh));
        sf_mesh_fixture::give_thickness(mesh);
    }
    // A simulation part in `folder` (made) of the block's FEM part.
    void simulation(const std::string& folder = "") {
        std::string at = dir_;
        if (!folder.empty()) {
            at += "/" + folder;
            std::filesystem::create_directory(at);
        }
        sim_dir_ = at;
        ASSERT_EQ(0, ZY_SF_create_simulation((at + "/block").c_str(), fem_, 0, nullptr, &sim_));
    }
    // An active solution of the language's descriptor (with two steps of
    // the step descriptor, when one is named).
    zy_tag_t solution(const char* language, const char* descriptor, const char* step_descriptor, const char* name) {
        EXPECT_EQ(0, ZY_PART_set_display_part(fem_));
        EXPECT_EQ(0, SFOM_LANG_set_current(fem_, language)) << language;
        if (!sim_) simulation();
        EXPECT_EQ(0, ZY_PART_set_display_part(sim_));
        zy_tag_t lang = NULL_TAG, desc = NULL_TAG, sol = NULL_TAG;
        EXPECT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang));
        EXPECT_EQ(0, ZY_SFL_ask_solution_descriptor_kz(lang, descriptor, &desc)) << descriptor;
        EXPECT_EQ(0, ZY_SF_create_solution_kz(desc, lang, name, &sol)) << name;
        steps_.clear();
        if (step_descriptor)
            for (const char* s : {"One", "Two"}) {
                zy_tag_t step = NULL_TAG;
                EXPECT_EQ(0, ZY_SF_create_step_kz(SFOM_LANG_find_step_descriptor(desc, step_descriptor), s, sol, &step));
                steps_.push_back(step);
            }
        EXPECT_EQ(0, ZY_SF_set_active_solution_and_step_kz(sol, steps_.empty() ? NULL_TAG : steps_[0]));
        return sol;
    }
    std::string deck(const char* solution, const char* extension) {
        return read_file(sim_dir_ + "/block_sim1-" + solution + extension);
    }
    zy_tag_t sim_ = NULL_TAG;
    std::string sim_dir_;
    std::vector<zy_tag_t> steps_;
};

// The value of a property (found by the `ask` export) as a real, an
// integer or a text.
struct Value {
    bool found = false;
    int integer = 0;
    double real = 0;
    std::string text;
};
Value value_of(int (*ask)(zy_tag_t, const char*, zy_tag_t*), zy_tag_t owner, const char* name) {
    Value v;
    zy_tag_t p = NULL_TAG;
    if (ask(owner, name, &p) != 0 || p == NULL_TAG) return v;
    v.found = true;
    unsigned char logical = 0;
    char* text = nullptr;
    int n = 0;
    char** strings = nullptr;
    EXPECT_EQ(0, ZY_SF_property_ask_value_kz(p, &logical, &v.integer, &v.real, &text, &n, &strings));
    if (text) v.text = text;
    ZY_free(text);
    for (int i = 0; i < n; ++i) ZY_free(strings[i]);
    ZY_free(strings);
    return v;
}

}  // namespace

TEST(SfSolverRunLevels, PreviousOnlyNamesAreOnlyThere) {
    for (const SolverRun& r : runs()) EXPECT_TRUE(level_exports(r.name)) << r.name;
}

// Each run takes the active solution of its own languages only.
TEST_F(SfRunTest, EachRunAcceptsItsLanguages) {
    struct Case {
        const char* language;
        const char* descriptor;
        const char* accepts;  // the export that accepts it ("ANSYS": both ANSYS runs)
    } cases[] = {
        {"ABAQUS", "General Analysis", "ZY_SF_analysis_abaqus"},
        {"ANSYS", kStatics, "ANSYS"},
        {"MSC NASTRAN", kStatics, "ZY_SF_analysis_nastran"},
        {"KZ NASTRAN", kStatics, "ZY_SF_analysis_nastran"},
        {"KZ THERMAL / FLOW", kStatics, "ZY_SF_analysis_thermal_flow"},
        {"Structures P.E.", kStatics, "ZY_SF_format_solve_qvfea_analysis"},
        {"NASTRAN - Structural", kStatics, ""},
    };
    int made = 0;
    for (const Case& c : cases) {
        solution(c.language, c.descriptor, nullptr, ("S" + std::to_string(made++)).c_str());
        for (const SolverRun& r : runs()) {
            const std::string name = r.name;
            const bool accepted = name == c.accepts || (std::string(c.accepts) == "ANSYS" && name.find("ansys") != std::string::npos);
            // The host's structural solver always solves: no solver program
            // is configured here.
            const int want = !accepted ? 1765130 : name == "ZY_SF_format_solve_qvfea_analysis" ? 1765038 : 0;
            EXPECT_EQ(want, r.call(1)) << c.language << " " << name;
        }
    }
}

TEST_F(SfRunTest, NoActiveSolutionAndBadOptions) {
    simulation();
    ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
    for (const SolverRun& r : runs()) EXPECT_EQ(1765129, r.call(1)) << r.name;
    // ABAQUS refuses option 2 first, even outside a simulation part.
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    EXPECT_EQ(1765114, ZY_SF_analysis_abaqus(nullptr, 2, 0, 0, 0, 0));
    EXPECT_EQ(1765054, ZY_SF_analysis_abaqus(nullptr, 1, 0, 0, 0, 0));
    EXPECT_EQ(1765054, ZY_SF_analysis_nastran(0, 1, 0, 0, 0, 0));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_format_solve_ansys_analysis(0, nullptr));
    // ANSYS checks no work part: a design part has no active solution, as
    // the FEM part has none.
    for (zy_tag_t part : {master_, fem_}) {
        ASSERT_EQ(0, ZY_PART_set_display_part(part));
        EXPECT_EQ(1765129, ZY_SF_analysis_ansys(0, 1, 20, 100, 1, 5)) << part;
    }
}

// NASTRAN: the temperature at solution level, the modal parameters in
// every step that has them; the deck's EIGRL and TEMPD cards hold them.
TEST_F(SfRunTest, NastranParametersAndCards) {
    const zy_tag_t sol = solution("MSC NASTRAN", kModes, kModalStep, "Modes");
    ASSERT_EQ(0, ZY_SF_analysis_nastran(0, 1, 20, 100, 1, 5));
    EXPECT_EQ(20, value_of(ZY_SF_solution_ask_property_kz, sol, "Default Temperature").real);
    EXPECT_FALSE(value_of(ZY_SF_solution_ask_property_kz, sol, "NumModes").found);
    for (zy_tag_t step : steps_) {
        EXPECT_EQ(5, value_of(ZY_SF_step_ask_property_kz, step, "NumModes").integer);
        EXPECT_EQ(1, value_of(ZY_SF_step_ask_property_kz, step, "LowerFreq").real);
        EXPECT_EQ(100, value_of(ZY_SF_step_ask_property_kz, step, "UpperFreq").real);
    }
    const std::string text = deck("Modes", ".dat");
    EXPECT_EQ((std::vector<std::string>{"EIGRL,1,1.,100.,5", "EIGRL,2,1.,100.,5"}), lines_of(text, "EIGRL"));
    EXPECT_EQ((std::vector<std::string>{"TEMPD,1,20.", "TEMPD,2,20."}), lines_of(text, "TEMPD"));
    EXPECT_EQ(2u, lines_of(text, "  METHOD = ").size());
    EXPECT_EQ(1u, lines_of(text, "SOL 103").size());
}

// ABAQUS: the solver properties (the second table) take the parameters;
// the scratch folder is VRAX_TMP_DIR without one given (unset: empty).
TEST_F(SfRunTest, AbaqusSecondTableAndScratchFolder) {
    const zy_tag_t sol = solution("ABAQUS", "Frequency Analysis", "Frequency Step", "Freq");
    HOST_TEST_setenv("VRAX_TMP_DIR", "/scratch/runs");
    ASSERT_EQ(0, ZY_SF_analysis_abaqus(nullptr, 1, 5, 1, 100, 20));
    EXPECT_EQ("/scratch/runs", value_of(ZY_SF_solution_ask_solver_property_kz, sol, "ScratchDir").text);
    EXPECT_EQ(5, value_of(ZY_SF_solution_ask_solver_property_kz, sol, "NumModes").integer);
    EXPECT_EQ(20, value_of(ZY_SF_solution_ask_solver_property_kz, sol, "Default Temperature").real);
    const std::string text = deck("Freq", ".inp");
    EXPECT_EQ(2u, lines_of(text, "*FREQUENCY, EIGENSOLVER=LANCZOS").size());
    EXPECT_EQ(2u, lines_of(text, "5, 1, 100").size()) << "one data line per step";
    EXPECT_EQ(1u, lines_of(text, "*INITIAL CONDITIONS, TYPE=TEMPERATURE").size());
    EXPECT_TRUE(lines_of(text, "*STATIC").empty());
    HOST_TEST_setenv("VRAX_TMP_DIR", nullptr);
    ASSERT_EQ(0, ZY_SF_analysis_abaqus(nullptr, 1, 5, 1, 100, 20));
    EXPECT_EQ("", value_of(ZY_SF_solution_ask_solver_property_kz, sol, "ScratchDir").text);
    ASSERT_EQ(0, ZY_SF_analysis_abaqus("given", 1, 5, 1, 100, 20));
    EXPECT_EQ("given", value_of(ZY_SF_solution_ask_solver_property_kz, sol, "ScratchDir").text);
}

// ANSYS: the record's algorithm (-1: the host's default, 0) and the
// command deck's modal options and uniform temperature.
TEST_F(SfRunTest, AnsysAlgorithmAndCommands) {
    const zy_tag_t sol = solution("ANSYS", kModes, kModalStep, "Modal");
    ZY_SF_ansys_solve_data_s d{1, ZY_SFANS_ALGORITHM_DEFAULT, 5, 100, 1, 20};
    ASSERT_EQ(0, ZY_SF_format_solve_ansys_analysis(0, &d));
    EXPECT_EQ(0, value_of(ZY_SF_solution_ask_property_kz, sol, "Algorithm").integer);
    EXPECT_EQ(5, value_of(ZY_SF_solution_ask_property_kz, sol, "NumModes").integer);
    d.algorithm = ZY_SFANS_ALGORITHM_PCG;
    ASSERT_EQ(0, ZY_SF_format_solve_ansys_analysis(0, &d));
    EXPECT_EQ(2, value_of(ZY_SF_solution_ask_property_kz, sol, "Algorithm").integer);
    const std::string text = deck("Modal", ".ans");
    EXPECT_EQ((std::vector<std::string>{"MODOPT,LANB,5,1,100"}), lines_of(text, "MODOPT"));
    EXPECT_EQ((std::vector<std::string>{"TUNIF,20"}), lines_of(text, "TUNIF"));
    EXPECT_EQ((std::vector<std::string>{"ANTYPE,MODAL"}), lines_of(text, "ANTYPE"));
    EXPECT_FALSE(lines_of(text, "N,").empty());
    EXPECT_FALSE(lines_of(text, "EN,").empty());
    EXPECT_EQ(2u, lines_of(text, "SOLVE").size()) << "a load step per step";
}

// The solve's result as each run reports it; a failing run takes its
// properties back.
TEST_F(SfRunTest, SolveResultsAreMappedAndFailuresRolledBack) {
    struct Case {
        const char* language;
        const char* descriptor;
        const char* run;
        int injected, want;
    } cases[] = {
        {"ABAQUS", "General Analysis", "ZY_SF_analysis_abaqus", 1543204, 1765116},
        {"ABAQUS", "General Analysis", "ZY_SF_analysis_abaqus", 1543207, 1765117},
        {"ABAQUS", "General Analysis", "ZY_SF_analysis_abaqus", 1543214, 1765118},
        {"ABAQUS", "General Analysis", "ZY_SF_analysis_abaqus", 2, 1765119},
        {"ANSYS", kStatics, "ZY_SF_analysis_ansys", 2, 0},
        {"ANSYS", kStatics, "ZY_SF_format_solve_ansys_analysis", 2, 0},
        {"ANSYS", kStatics, "ZY_SF_analysis_ansys", 1543204, 1543204},
        {"MSC NASTRAN", kStatics, "ZY_SF_analysis_nastran", 2, 2},
        {"KZ THERMAL / FLOW", kStatics, "ZY_SF_analysis_thermal_flow", 1543204, 1543204},
        {"Structures P.E.", kStatics, "ZY_SF_format_solve_qvfea_analysis", 2, 2},
    };
    int made = 0;
    for (const Case& c : cases) {
        const zy_tag_t sol = solution(c.language, c.descriptor, nullptr, ("R" + std::to_string(made++)).c_str());
        HOST_TEST_fail_service("SF_ANALYSIS_format_solve1", c.injected, 1);
        EXPECT_EQ(c.want, run(c.run, 1)) << c.run << " " << c.injected;
        int (*ask)(zy_tag_t, const char*, zy_tag_t*) = std::string(c.language) == "ABAQUS"
                                                           ? ZY_SF_solution_ask_solver_property_kz
                                                           : ZY_SF_solution_ask_property_kz;
        const Value t = value_of(ask, sol, "Default Temperature");
        if (std::string(c.run) != "ZY_SF_analysis_thermal_flow") {
            EXPECT_TRUE(t.found) << c.run;
            EXPECT_EQ(c.want == 0 ? 20.0 : 0.0, t.real) << c.run << ": written, or taken back (unset reads 0)";
        }
    }
}

// The solver's program: the setting names it and its first arguments; it
// runs once, in the deck's folder, with the deck's path as one argument
// even where the folder's name holds a blank and a ';'.
TEST_F(SfRunTest, TheSolverProgramRunsOnceWithTheDeck) {
    simulation("runs here; too");
    solution("MSC NASTRAN", kStatics, nullptr, "Job");
    zytest::TempDir records("zy_solver");
    const std::string record = records.file("record");
    HOST_TEST_setenv("ZYHOST_SOLVER_PROGRAM_MSC_NASTRAN",
                     (std::string(ZYTEST_SOLVER_STAND_IN) + " " + record + " 0").c_str());
    ASSERT_EQ(0, ZY_SF_analysis_nastran(0, 0, 20, 100, 1, 5));
    const std::string deck_path = sim_dir_ + "/block_sim1-Job.dat";
    EXPECT_EQ("run\narg:" + deck_path + "\n", read_file(record));
    // A solver that fails: 1765038, the run taken back.
    HOST_TEST_setenv("ZYHOST_SOLVER_PROGRAM_MSC_NASTRAN",
                     (std::string(ZYTEST_SOLVER_STAND_IN) + " " + record + " 3").c_str());
    EXPECT_EQ(1765038, ZY_SF_analysis_nastran(0, 0, 40, 100, 1, 5));
    zy_tag_t sol = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_ask_active_solution_kz(&sol));
    EXPECT_EQ(20, value_of(ZY_SF_solution_ask_property_kz, sol, "Default Temperature").real);
    // No setting: 1765038, and for ABAQUS 1765119.
    HOST_TEST_setenv("ZYHOST_SOLVER_PROGRAM_MSC_NASTRAN", nullptr);
    EXPECT_EQ(1765038, ZY_SF_analysis_nastran(0, 0, 20, 100, 1, 5));
    solution("ABAQUS", "General Analysis", nullptr, "Abq");
    EXPECT_EQ(1765119, ZY_SF_analysis_abaqus(nullptr, 0, 5, 1, 100, 20));
    EXPECT_EQ("run\narg:" + deck_path + "\nrun\narg:" + deck_path + "\n", read_file(record)) << "nothing else ran";
}

// The undo button as each run found it: after a success, a failure and a
// caught exception, from both states.  The exception takes the model back.
TEST_F(SfRunTest, TheUndoButtonIsLeftAsFound) {
    const zy_tag_t sol = solution("MSC NASTRAN", kStatics, nullptr, "Undo");
    for (bool locked : {false, true}) {
        struct Outcome {
            const char* label;
            std::function<void()> arm;
            int want;
            double temperature;
        } outcomes[] = {
            {"success", [] {}, 0, 10},
            {"failure", [] { HOST_TEST_fail_service("SF_ANALYSIS_format_solve1", 1543204, 1); }, 1543204, 11},
            {"exception", [] { HOST_TEST_fail_service("SFOM_PROP_note_written", 1765011, 1); }, 1765011, 12},
        };
        for (const Outcome& o : outcomes) {
            if (locked)
                lock_undo_button();
            else
                unlock_undo_button();
            o.arm();
            EXPECT_EQ(o.want, ZY_SF_analysis_nastran(0, 1, o.temperature, 100, 1, 5)) << o.label;
            EXPECT_EQ(!locked, undo_is_unlocked()) << o.label << (locked ? " from locked" : " from unlocked");
            EXPECT_EQ(o.want == 0 ? o.temperature : 10,
                      value_of(ZY_SF_solution_ask_property_kz, sol, "Default Temperature").real)
                << o.label << ": written, or taken back to the success's";
            HOST_TEST_clear_faults();
        }
    }
    unlock_undo_button();
    // While locked the user's undo refuses.
    lock_undo_button();
    EXPECT_EQ(UNDO_ERR_button_locked, UNDO_QV_undo_to_next_vis_mark(0));
    unlock_undo_button();
}

// A mark that cannot be set is logged and the run goes on.
TEST_F(SfRunTest, AMarkThatCannotBeSetIsLogged) {
    solution("MSC NASTRAN", kStatics, nullptr, "Logged");
    HOST_TEST_capture_log(1);
    HOST_TEST_fail_service("UNDO_QV_set_mark", 3530902, 1);
    EXPECT_EQ(0, ZY_SF_analysis_nastran(0, 1, 20, 100, 1, 5));
    const std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, log.find("Failed to set UNDO mark - code  3530902")) << log;
}

// A pressure is written in every deck format: one face load per shell
// element of the face, each with the pressure.
TEST_F(SfRunTest, PressuresInEveryDeckFormat) {
    struct Case {
        const char* language;
        const char* descriptor;
        const char* step;
        const char* extension;
        const char* card;   // the start of a pressure's line
        const char* value;  // the pressure as written (NASTRAN's reals have a point)
    } cases[] = {
        {"MSC NASTRAN", kStatics, "Subcase - Statics", ".dat", "PLOAD4,1,", "7."},
        {"ABAQUS", "General Analysis", "Static Step", ".inp", "", "7"},
        {"ANSYS", kStatics, "Subcase - Statics", ".ans", "SF,ALL,PRES,", "7"},
        {"Structures P.E.", kStatics, "Subcase - Statics", ".zyd", "PRESSURE ", "7"},
    };
    // The face at z = 30.
    zy_tag_t top = NULL_TAG;
    for (zy_tag_t f : faces_) {
        double box[6];
        SFUTIL_ask_bounding_box(f, box);
        if (box[2] == 30 && box[5] == 30) top = f;
    }
    ASSERT_NE(NULL_TAG, top);
    size_t first = 0;
    int made = 0;
    for (const Case& c : cases) {
        const std::string name = "P" + std::to_string(made++);
        solution(c.language, c.descriptor, c.step, name.c_str());
        const double p[1] = {7};
        zy_tag_t load = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_load_kz(2, top, NULL_TAG, 0, 0, p, &load)) << c.language;
        ASSERT_EQ(0, ZY_SF_solve_active_solution_kz(1)) << c.language;
        const std::string text = deck(name.c_str(), c.extension);
        std::vector<std::string> lines;
        if (std::string(c.extension) == ".inp") {
            // The data lines of *DLOAD: "<element>, P, 7" for shells.
            std::stringstream in(text);
            bool in_dload = false;
            for (std::string line; std::getline(in, line);) {
                if (line[0] == '*') {
                    in_dload = line == "*DLOAD";
                    continue;
                }
                if (in_dload) lines.push_back(line);
            }
            for (const std::string& l : lines) EXPECT_NE(std::string::npos, l.find(", P, 7")) << l;
        } else {
            lines = lines_of(text, c.card);
            const char sep = c.card[std::strlen(c.card) - 1] == ' ' ? ' ' : ',';
            for (const std::string& l : lines) EXPECT_EQ(c.value, l.substr(l.rfind(sep) + 1)) << l;
        }
        EXPECT_FALSE(lines.empty()) << c.language;
        if (first == 0) first = lines.size();
        EXPECT_EQ(first, lines.size()) << c.language << ": one line per element face";
    }
}

}  // namespace zyt_sf_solver_run_levels_test
