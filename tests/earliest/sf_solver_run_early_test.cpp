// The earliest level's solver runs: parameters through the control
// definitions into the active solution's run properties, the analysis
// records into the one format-and-solve, the named group alone in the
// deck, the checks in their order, marks and the undo button.
#define ZY_SF_EARLIEST_LEVEL
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/sfsol/analysis_job.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "sf_early_fixture.h"
#include "zy_sf_retired.h"

namespace zyt_sf_solver_run_early_test {

class SfRunEarly : public sf_early_fixture::SfEarlyTest {
protected:
    // The value of a run property of the active solution (its first).
    double run_value(zy_tag_t solution, const char* name) {
        const std::vector<tag_t> p = SFOM_SOL_run_properties(solution, name, true);
        if (p.empty()) return -1;
        const auto* prop = OM_cast<TRX::CaeFem::Property>(TAG_ask_pointer_of_tag(p.front()));
        return prop->kind == TRX::CaeFem::Property::integer ? prop->int_value : prop->real_value;
    }
    // A solution with two steps, "Pull" holding a force of 10 along x on
    // the top face and "Push" one of -3, and an empty step "Empty".
    zy_tag_t two_steps(const char* language, const char* descriptor) {
        const zy_tag_t s = solution("Static", language, descriptor);
        zy_tag_t pull = NULL_TAG, push = NULL_TAG, empty = NULL_TAG, a = NULL_TAG, b = NULL_TAG;
        EXPECT_EQ(0, ZY_SF_create_load_case("Pull", &pull));
        EXPECT_EQ(0, ZY_SF_create_load_case("Push", &push));
        EXPECT_EQ(0, ZY_SF_create_load_case("Empty", &empty));
        const double ten[3] = {10, 0, 0}, three[3] = {-3, 0, 0};
        EXPECT_EQ(0, ZY_SF_create_load(1, face_at(2, 30), NULL_TAG, 0, 0, 0, ten, &a));
        EXPECT_EQ(0, ZY_SF_create_load(1, face_at(2, 30), NULL_TAG, 0, 0, 0, three, &b));
        EXPECT_EQ(0, ZY_SF_add_to_lbc_case(1, &a, pull));
        EXPECT_EQ(0, ZY_SF_add_to_lbc_case(1, &b, push));
        return s;
    }
    std::vector<std::string> deck_lines(zy_tag_t solution) {
        std::ifstream in(SFDECK_path_of(solution));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static bool has_line(const std::vector<std::string>& lines, const std::string& start) {
        for (const std::string& l : lines)
            if (l.rfind(start, 0) == 0) return true;
        return false;
    }
};

TEST_F(SfRunEarly, AbaqusChecksInTheirOrder) {
    EXPECT_EQ(1765114, ZY_SF_analysis_abaqus(nullptr, 2, 0, 0, 0, 0)) << "before the work-part check";
    EXPECT_EQ(1765054, ZY_SF_analysis_abaqus(nullptr, 1, 0, 0, 0, 0));
    ASSERT_NO_FATAL_FAILURE(make_simulation());
    const zy_tag_t modal = solution("Modes", "ABAQUS", "Frequency Analysis");
    const size_t marks = UNDO_ask_marks().size();
    // A scratch directory the host refuses: no mark set.
    EXPECT_EQ(1765115, ZY_SF_analysis_abaqus(dir_.c_str(), 1, 6, 1.5, 90, 20)) << "no modes asked";
    EXPECT_EQ(6, run_value(modal, "NumModes")) << "the update happened nevertheless";
    EXPECT_EQ(90, run_value(modal, "UpperFreq"));
    EXPECT_EQ(1765113, ZY_SF_analysis_abaqus((dir_ + "/none").c_str(), 1, 6, 1.5, 90, 20));
    EXPECT_EQ(marks, UNDO_ask_marks().size()) << "no mark before the directory check";
    const std::string long_dir(300, 'd');
    EXPECT_EQ(1765011, ZY_SF_analysis_abaqus(long_dir.c_str(), 1, 6, 1.5, 90, 25));
    EXPECT_EQ(20, run_value(modal, "Default Temperature")) << "refused before anything changed";
    // A null directory is the variable's.  The solve option is only
    // checked: the run always solves (here a solver that answers 1543200).
    HOST_TEST_setenv("VRAX_TMP_DIR", dir_.c_str());
    HOST_TEST_fail_service("SF_ANALYSIS_format_solve1", 1543200, 1);
    EXPECT_EQ(0, ZY_SF_analysis_abaqus(nullptr, 1, 6, 1.5, 90, 20));
    HOST_TEST_setenv("VRAX_TMP_DIR", "/no/such/folder");
    EXPECT_EQ(1765113, ZY_SF_analysis_abaqus(nullptr, 1, 6, 1.5, 90, 20));
    ASSERT_EQ(marks + 1, UNDO_ask_marks().size());
    EXPECT_EQ("Abaqus Analysis", UNDO_ask_marks().back().name);
    EXPECT_TRUE(UNDO_QV_ask_mark_important(UNDO_ask_marks().back().id));
}

// The run's frequencies of 0 bound nothing: the modal deck asks for its
// modes with the upper bound blank (a bound of 0 would find none).
TEST_F(SfRunEarly, AbaqusModesWithoutAnUpperBound) {
    ASSERT_NO_FATAL_FAILURE(make_simulation());
    ASSERT_NO_FATAL_FAILURE(mesh_faces());
    const zy_tag_t modal = solution("Modes", "ABAQUS", "Frequency Analysis");
    HOST_TEST_setenv("ZYHOST_SOLVER_PROGRAM_ABAQUS", "true");
    EXPECT_EQ(1765115, ZY_SF_analysis_abaqus(dir_.c_str(), 1, 3, 0, 0, 0)) << "no modes set before this run";
    ASSERT_EQ(0, ZY_SF_analysis_abaqus(dir_.c_str(), 1, 3, 0, 0, 0));
    HOST_TEST_setenv("ZYHOST_SOLVER_PROGRAM_ABAQUS", nullptr);
    const std::vector<std::string> lines = deck_lines(modal);
    size_t at = 0;
    while (at < lines.size() && lines[at].rfind("*FREQUENCY", 0) != 0) ++at;
    ASSERT_LT(at + 1, lines.size());
    EXPECT_EQ("3, 0, ", lines[at + 1]);
}

TEST_F(SfRunEarly, SolveCodesMappedAsEachSolverHasThem) {
    ASSERT_NO_FATAL_FAILURE(make_simulation());
    solution("Static", "ABAQUS", "General Analysis");
    const struct {
        int injected, abaqus, nastran, ansys;
    } rows[] = {{1543200, 0, 1543200, 1543200}, {1543204, 1765116, 1543204, 1543204}, {1543207, 1765117, 1543207, 1543207},
                {1543214, 1765118, 1543214, 1543214}, {9, 1765119, 0, 9},           {2, 1765119, 2, 0}};
    const ZY_SF_ansys_solve_data_s data{0, -1, 0, 0, 0, 20};
    for (const auto& r : rows) {
        HOST_TEST_fail_service("SF_ANALYSIS_format_solve1", r.injected, 1);
        EXPECT_EQ(r.abaqus, ZY_SF_analysis_abaqus(dir_.c_str(), 0, 0, 0, 0, 20)) << r.injected;
        HOST_TEST_fail_service("SF_ANALYSIS_format_solve1", r.injected, 1);
        EXPECT_EQ(r.nastran, ZY_SF_analysis_nastran(0, 0, nullptr, 20, 0, 0, 0)) << r.injected;
        HOST_TEST_fail_service("SF_ANALYSIS_format_solve1", r.injected, 1);
        EXPECT_EQ(r.ansys, ZY_SF_format_solve_ansys_analysis("job", nullptr, &data)) << r.injected;
        HOST_TEST_fail_service("SF_ANALYSIS_format_solve1", r.injected, 1);
        EXPECT_EQ(r.ansys, ZY_SF_analysis_ansys("job", 0, nullptr, 20, 0, 0, 0)) << r.injected;
    }
    HOST_TEST_fail_service("SF_ANALYSIS_format_solve1", 0, 0);
}

TEST_F(SfRunEarly, MarksOnFailedChecksAndTheUndoButton) {
    const size_t marks = UNDO_ask_marks().size();
    lock_undo_button();
    EXPECT_EQ(1765054, ZY_SF_analysis_nastran(0, 1, nullptr, 0, 0, 0, 0));
    EXPECT_FALSE(undo_is_unlocked()) << "left as found";
    unlock_undo_button();
    const ZY_SF_ansys_solve_data_s data{1, -1, 0, 0, 0, 0};
    EXPECT_EQ(1765054, ZY_SF_format_solve_ansys_analysis("job", nullptr, &data));
    EXPECT_TRUE(undo_is_unlocked());
    EXPECT_EQ(marks + 2, UNDO_ask_marks().size()) << "the invisible marks stay";
    EXPECT_EQ(1765054, ZY_SF_format_solve_qvfea_analysis(nullptr, 0, 0, 0, 0));
    EXPECT_EQ(marks + 2, UNDO_ask_marks().size()) << "no mark without the check";
    // Job names that do not fit their field, or NULL: refused, no mark.
    const std::string long_job(256, 'j');
    EXPECT_EQ(1765011, ZY_SF_format_solve_ansys_analysis(nullptr, nullptr, &data));
    EXPECT_EQ(1765011, ZY_SF_format_solve_ansys_analysis(long_job.c_str(), nullptr, &data));
    EXPECT_EQ(1765011, ZY_SF_format_solve_ansys_analysis("two\nlines", nullptr, &data));
    EXPECT_EQ(1765011, ZY_SF_analysis_ansys(long_job.c_str(), 1, nullptr, 0, 0, 0, 0));
    EXPECT_EQ(marks + 2, UNDO_ask_marks().size());
}

TEST_F(SfRunEarly, TheNamedGroupAloneInTheDeckWithTheRunsValues) {
    ASSERT_NO_FATAL_FAILURE(make_simulation());
    ASSERT_NO_FATAL_FAILURE(mesh_faces());
    const zy_tag_t s = two_steps("MSC NASTRAN", "SESTATIC 101 - Single Constraint");
    ASSERT_EQ(0, ZY_SF_analysis_nastran(0, 1, "Pull", 37.5, 0, 0, 0));
    std::vector<std::string> lines = deck_lines(s);
    // Each node's share is written in a field of eight characters (about
    // seven digits): the sum is the load to that.
    EXPECT_NEAR(10, force_total(lines)[0], 1e-5) << "Pull alone";
    EXPECT_TRUE(has_line(lines, "TEMPD,")) << "the run's temperature";
    EXPECT_EQ(37.5, run_value(s, "Default Temperature"));
    ASSERT_EQ(0, ZY_SF_analysis_nastran(0, 1, nullptr, 20, 0, 0, 0));
    EXPECT_NEAR(7, force_total(deck_lines(s))[0], 1e-5) << "every step";
    ASSERT_EQ(0, ZY_SF_analysis_nastran(0, 1, "Empty", 20, 0, 0, 0));
    EXPECT_NEAR(7, force_total(deck_lines(s))[0], 1e-5) << "an empty group falls back";
    ASSERT_EQ(0, ZY_SF_analysis_nastran(0, 1, "none", 20, 0, 0, 0));
    EXPECT_NEAR(7, force_total(deck_lines(s))[0], 1e-5) << "an unknown one too";
}

TEST_F(SfRunEarly, AnsysJobNameAndAlgorithm) {
    ASSERT_NO_FATAL_FAILURE(make_simulation());
    ASSERT_NO_FATAL_FAILURE(mesh_faces());
    const zy_tag_t s = two_steps("ANSYS", "SESTATIC 101 - Single Constraint");
    const ZY_SF_ansys_solve_data_s data{1, -1, 0, 0, 0, 20};
    ASSERT_EQ(0, ZY_SF_format_solve_ansys_analysis("Bracket job", "Push", &data));
    EXPECT_TRUE(has_line(deck_lines(s), "/TITLE,Bracket job"));
    EXPECT_EQ(SFANSYS_ask_algorithm_type(nullptr, nullptr, nullptr, nullptr), run_value(s, "Algorithm"));
    const ZY_SF_ansys_solve_data_s pcg{1, ZY_SFANS_ALGORITHM_PCG, 0, 0, 0, 20};
    ASSERT_EQ(0, ZY_SF_format_solve_ansys_analysis("j", nullptr, &pcg));
    EXPECT_EQ(ZY_SFANS_ALGORITHM_PCG, run_value(s, "Algorithm"));
    ASSERT_EQ(0, ZY_SF_analysis_ansys("k", 1, nullptr, 20, 0, 0, 0));
    EXPECT_EQ(ZY_SFANS_ALGORITHM_PCG, run_value(s, "Algorithm")) << "the host's current algorithm kept";
    EXPECT_TRUE(has_line(deck_lines(s), "/TITLE,k"));
}

TEST_F(SfRunEarly, OwnSolverKeepsTheHostsDirectory) {
    EXPECT_EQ(1765054, ZY_SF_format_solve_qvfea_analysis(nullptr, 0, 0, 0, 0));
    ASSERT_NO_FATAL_FAILURE(make_simulation());
    const zy_tag_t s = solution("Static", "Structures P.E.", "SESTATIC 101 - Single Constraint");
    const std::string long_dir(300, 'd');
    EXPECT_EQ(1765011, ZY_SF_format_solve_qvfea_analysis(long_dir.c_str(), 0, 0, 0, 12));
    HOST_TEST_fail_service("SF_ANALYSIS_format_solve1", 77, 1);
    EXPECT_EQ(77, ZY_SF_format_solve_qvfea_analysis(nullptr, 0, 0, 0, 12)) << "as it comes";
    EXPECT_EQ(12, run_value(s, "Default Temperature"));
}

}  // namespace zyt_sf_solver_run_early_test
