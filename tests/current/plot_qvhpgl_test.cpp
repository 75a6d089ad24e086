// The comparison of qvhpgl plot files (ZY_PLOT_compare_qvhpgl_files): a
// file against itself, shifted inside and outside the tolerance, a pen
// change, an element under the small tolerance, the report, and what it
// refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixture.h"
#include "host/plot/display_list.h"
#include "host/plot/qvhpgl.h"
#include "temp_dir.h"
#include "zy_plot.h"

namespace zyt_plot_qvhpgl_test {

namespace {

PLOT_display_list_s plot(double dx, int pen = 1, bool speck = false) {
    PLOT_display_list_s l;
    l.width = 420;
    l.height = 297;
    PLOT_item_s line;
    line.color = pen;
    line.points = {10 + dx, 10, 110 + dx, 10, 110 + dx, 60};
    l.items.push_back(line);
    PLOT_item_s arc;
    arc.kind = PLOT_item_arc;
    arc.center[0] = 200 + dx;
    arc.center[1] = 100;
    arc.radius = 5;
    arc.start = 0;
    arc.end = M_PI / 2;
    l.items.push_back(arc);
    arc.end = 2 * M_PI;
    l.items.push_back(arc);
    PLOT_item_s text;
    text.kind = PLOT_item_text;
    text.position[0] = 30 + dx;
    text.position[1] = 40;
    text.height = 3.5;
    text.text = "100";
    l.items.push_back(text);
    if (speck) {
        PLOT_item_s dot;
        dot.points = {300, 200, 300.025, 200};  // one plotter unit
        l.items.push_back(dot);
    }
    return l;
}

class QvhpglTest : public ZyTest {
protected:
    std::string file(const char* name, const PLOT_display_list_s& l) { return dir_.write(name, QVHPGL_encode(l)); }
    int compare(const std::string& a, const std::string& b, PLOT_qvhpgl_cmp_options_t* o = nullptr,
                const std::string& report = "") {
        PLOT_diff_cmp_status_t status = -1;
        std::string r = report;
        EXPECT_EQ(0, ZY_PLOT_compare_qvhpgl_files(a.c_str(), b.c_str(), o, r.empty() ? nullptr : &r[0], &status));
        return status;
    }
    zytest::TempDir dir_;
};

}  // namespace

TEST_F(QvhpglTest, MatchesWithinTheTolerances) {
    const std::string base = file("base.plt", plot(0));
    EXPECT_EQ(PLOT_CMP_IDENTICAL, compare(base, base));
    EXPECT_EQ(PLOT_CMP_WITHIN_TOLERANCE, compare(base, file("in.plt", plot(0.025))))
        << "one plotter unit, inside 0.05 mm";
    EXPECT_EQ(PLOT_CMP_DIFFERENT, compare(base, file("out.plt", plot(0.1))));
    ASSERT_EQ(0, ZY_PLOT_set_qvhpgl_tol(0.005, 2));  // 0.127 mm
    EXPECT_EQ(PLOT_CMP_WITHIN_TOLERANCE, compare(base, file("out.plt", plot(0.1))));

    const std::string pen = file("pen.plt", plot(0, 5));
    EXPECT_EQ(PLOT_CMP_DIFFERENT, compare(base, pen));
    PLOT_qvhpgl_cmp_options_t o{true, false};
    EXPECT_EQ(PLOT_CMP_IDENTICAL, compare(base, pen, &o)) << "pens ignored";

    const std::string speck = file("speck.plt", plot(0, 1, true));
    EXPECT_EQ(PLOT_CMP_DIFFERENT, compare(base, speck)) << "a segment of 0.025 mm, above the small tolerance 0.01 mm";
    ASSERT_EQ(0, ZY_PLOT_set_qvhpgl_small_tol(0.05, 1));
    EXPECT_EQ(PLOT_CMP_IDENTICAL, compare(base, speck)) << "under the small tolerance 0.05 mm";
}

TEST_F(QvhpglTest, TheReportNamesWhatDiffers) {
    const std::string a = file("a.plt", plot(0)), b = file("b.plt", plot(0, 5));
    const std::string report = dir_.file("report.txt");
    EXPECT_EQ(PLOT_CMP_DIFFERENT, compare(a, b, nullptr, report));
    const std::string text = zytest::TempDir::read(report);
    EXPECT_NE(std::string::npos, text.find("only in the first file: segment of line 7 (pen 1")) << text;
    EXPECT_NE(std::string::npos, text.find("only in the second file:")) << text;
    EXPECT_NE(std::string::npos, text.find("status: 2 different")) << text;
    PLOT_diff_cmp_status_t status;
    char missing[] = "/nonexistent-folder/report.txt";
    EXPECT_EQ(1130018, ZY_PLOT_compare_qvhpgl_files(a.c_str(), b.c_str(), nullptr, missing, &status));
    char empty[] = "";
    EXPECT_EQ(0, ZY_PLOT_compare_qvhpgl_files(a.c_str(), a.c_str(), nullptr, empty, &status)) << "no report";
}

// Elements on one another match one for one: as many in either file, in
// either direction, identical; one more in either file, different; one of
// them moved within the tolerance, within it.  Elements near one another
// but not within the tolerance never match.
TEST_F(QvhpglTest, StackedElementsMatchOneForOne) {
    auto stack = [&](const char* name, std::vector<std::vector<double>> segments) {
        std::string t = "QVHPGL 1\nSZ 16800 11880\n";
        for (const auto& s : segments)
            t += "PU " + std::to_string(long(s[0])) + " " + std::to_string(long(s[1])) + "\nPD " +
                 std::to_string(long(s[2])) + " " + std::to_string(long(s[3])) + "\nCI 500 500 40\n";
        return dir_.write(name, t);
    };
    const std::vector<double> s{100, 100, 200, 100}, back{200, 100, 100, 100}, near{100, 101, 200, 101},
        far{100, 103, 200, 103};
    const std::string three = stack("three.plt", {s, s, s});
    struct Case {
        const char* what;
        std::vector<std::vector<double>> other;
        int status;
    } cases[] = {
        {"the same", {s, s, s}, PLOT_CMP_IDENTICAL},
        {"drawn the other way", {back, s, back}, PLOT_CMP_IDENTICAL},
        {"one fewer", {s, s}, PLOT_CMP_DIFFERENT},
        {"one more", {s, s, s, s}, PLOT_CMP_DIFFERENT},
        {"one a unit off", {s, near, s}, PLOT_CMP_WITHIN_TOLERANCE},
        {"all three units off", {far, far, far}, PLOT_CMP_DIFFERENT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.status, compare(three, stack("other.plt", c.other))) << c.what;
        EXPECT_EQ(c.status, compare(stack("other.plt", c.other), three)) << c.what << ", the files swapped";
    }
}

TEST_F(QvhpglTest, RefusesBadFilesAndTolerances) {
    const std::string a = file("a.plt", plot(0));
    PLOT_diff_cmp_status_t status;
    EXPECT_EQ(1130007, ZY_PLOT_compare_qvhpgl_files(a.c_str(), dir_.file("none.plt").c_str(), nullptr, nullptr, &status));
    struct Case {
        const char* what;
        const char* text;
    } cases[] = {
        {"no header", "PU 0 0\n"},
        {"an unknown instruction", "QVHPGL 1\nXX 1\n"},
        {"a pen out of range", "QVHPGL 1\nSP 300\n"},
        {"a huge coordinate", "QVHPGL 1\nPU 99999999999 0\n"},
        {"PD without points", "QVHPGL 1\nPD\n"},
        {"half a point", "QVHPGL 1\nPD 1\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(1130019, ZY_PLOT_compare_qvhpgl_files(a.c_str(), dir_.write("bad.plt", c.text).c_str(), nullptr,
                                                        nullptr, &status))
            << c.what;
    EXPECT_EQ(1130019, ZY_PLOT_compare_qvhpgl_files(a.c_str(), dir_.path().c_str(), nullptr, nullptr, &status));
    EXPECT_EQ(ZY_ERR_ARG_5, ZY_PLOT_compare_qvhpgl_files(a.c_str(), a.c_str(), nullptr, nullptr, nullptr));
    for (double t : {0.0, -1.0, double(NAN), double(INFINITY)}) {
        EXPECT_EQ(1130020, ZY_PLOT_set_qvhpgl_tol(t, 1)) << t;
        EXPECT_EQ(1130020, ZY_PLOT_set_qvhpgl_small_tol(t, 1)) << t;
    }
    EXPECT_EQ(1130013, ZY_PLOT_set_qvhpgl_tol(0.1, 3));
    EXPECT_EQ("Invalid, non-positive, tolerance!", fail_text(1130020));
}

}  // namespace zyt_plot_qvhpgl_test
