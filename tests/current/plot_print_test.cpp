// Printing (zy_plot.h): printer groups as folders, one spool file a copy,
// each made new under the job's name as a safe leaf (never over a file that
// is there, a job named "../x" stays in the spool), the session's banner
// mode back after a job that succeeded and one that failed, job options
// refused without change, and the plot layout with its extents in
// millimetres and inches.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/cgm/cgm.h"
#include "host/display/view_store.h"
#include "host/testing.h"
#include "temp_dir.h"
#include "view_support.h"
#include "zy_plot.h"

namespace zyt_plot_print_test {

namespace {

class PlotPrintTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        holed_block();
        ZY_DRAW_info_t info = view_support_a3();
        ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &dwg_));
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        double ref[2] = {100, 100};
        zy_tag_t v = NULL_TAG;
        ASSERT_EQ(0, ZY_DRAW_import_view(dwg_, ES_find_existing_view(part_, "TOP"), ref, &vi, &v));
        for (const char* d : {"defs", "profiles", "spool"}) ASSERT_EQ(0, ::mkdir(root_.file(d).c_str(), 0755));
        root_.write("defs/lp.printer", "a printer\n");
        root_.write("profiles/cgm.profile", "PROFILE 1\nformat cgm\ncolor 0\n");
        root_.write("profiles/plt.profile", "PROFILE 1\nformat qvhpgl\n");
    }
    void use_group() {
        ASSERT_EQ(0, ZY_PLOT_set_printer_group(root_.file("defs").c_str(), root_.file("profiles").c_str(),
                                               root_.file("spool").c_str()));
    }
    std::vector<std::string> spooled() {
        std::vector<std::string> out;
        for (const char* n : {"job-1.cgm", "job-2.cgm", "job-3.cgm", "_._x-1.cgm"})
            if (access(root_.file(std::string("spool/") + n).c_str(), F_OK) == 0) out.push_back(n);
        return out;
    }
    bool session_banner_mode() {
        ZY_PLOT_banner_options_t b{};
        EXPECT_EQ(0, ZY_PLOT_ask_session_banner_options(&b));
        ZY_free(b.message);
        return b.show_banner;
    }
    zy_tag_t dwg_ = NULL_TAG;
    zytest::TempDir root_;
};

}  // namespace

TEST_F(PlotPrintTest, PrinterGroupsAreCheckedFolders) {
    int count = -1;
    ZY_PLOT_printer_group_p_t groups = reinterpret_cast<ZY_PLOT_printer_group_p_t>(1);
    ASSERT_EQ(0, ZY_PLOT_ask_printer_groups(&count, &groups));
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, groups);
    const std::string defs = root_.file("defs"), spool = root_.file("spool"), longname = "/" + std::string(300, 'd');
    const std::string file = root_.write("file");
    struct Case {
        const char* what;
        const char *a, *b, *c;
        int code;
    } cases[] = {
        {"no first folder", nullptr, nullptr, nullptr, ZY_ERR_ARG_1},
        {"a relative folder", "defs", nullptr, nullptr, ZY_ERR_ARG_1},
        {"a second folder too long", defs.c_str(), longname.c_str(), spool.c_str(), ZY_ERR_ARG_2},
        {"a missing spool", defs.c_str(), defs.c_str(), "/nonexistent-spool", 1130007},
        {"a spool that is a file", defs.c_str(), defs.c_str(), file.c_str(), 1130007},
    };
    for (const Case& c : cases) EXPECT_EQ(c.code, ZY_PLOT_set_printer_group(c.a, c.b, c.c)) << c.what;
    ASSERT_EQ(0, ZY_PLOT_ask_printer_groups(&count, nullptr));
    EXPECT_EQ(0, count) << "refused groups are not set";

    HOST_TEST_setenv("ZYHOST_PLOT_GROUP", (defs + ":" + root_.file("profiles") + ":" + spool).c_str());
    ASSERT_EQ(0, ZY_PLOT_ask_printer_groups(&count, &groups));
    ASSERT_EQ(1, count);
    EXPECT_EQ(defs, groups[0].config_1);
    EXPECT_EQ(spool, groups[0].config_3);
    EXPECT_STREQ("the host setting ZYHOST_PLOT_GROUP", groups[0].config_4);
    ZY_free(groups);
    HOST_TEST_setenv("ZYHOST_PLOT_GROUP", nullptr);

    use_group();
    char** names = nullptr;
    ASSERT_EQ(0, ZY_PLOT_ask_printer_names(&count, &names));
    ASSERT_EQ(1, count);
    EXPECT_STREQ("lp", names[0]);
    ZY_free_string_array(count, names);
    ASSERT_EQ(0, ZY_PLOT_ask_profile_names("lp", &count, &names));
    ASSERT_EQ(2, count);
    EXPECT_STREQ("cgm", names[0]);
    ZY_free_string_array(count, names);
    EXPECT_EQ(1130010, ZY_PLOT_ask_profile_names("nobody", &count, &names));
    char *printer = nullptr, *profile = nullptr;
    ASSERT_EQ(0, ZY_PLOT_ask_default_printer_and_profile(&printer, &profile));
    EXPECT_STREQ("lp", printer);
    EXPECT_STREQ("cgm", profile);
    ZY_free(printer);
    ZY_free(profile);
}

TEST_F(PlotPrintTest, EachCopyIsANewFileInTheSpool) {
    use_group();
    root_.write("spool/job-1.cgm", "keep");
    ASSERT_EQ(0, ZY_PLOT_print(dwg_, nullptr, "job", nullptr, "lp", "cgm", 2));
    EXPECT_EQ((std::vector<std::string>{"job-1.cgm", "job-2.cgm", "job-3.cgm"}), spooled());
    EXPECT_EQ("keep", zytest::TempDir::read(root_.file("spool/job-1.cgm"))) << "never over a file that is there";
    CGM_metafile_s m;
    std::string why;
    ASSERT_EQ(0, CGM_read_file(root_.file("spool/job-3.cgm"), &m, &why)) << why;
    ASSERT_EQ(1u, m.pictures.size());
    for (const PLOT_item_s& it : m.pictures[0].list.items) EXPECT_EQ(0, it.rgb[0] + it.rgb[1] + it.rgb[2]) << "colour 0";

    ASSERT_EQ(0, ZY_PLOT_print(dwg_, nullptr, "../x", nullptr, nullptr, nullptr, 1)) << "the defaults: lp, cgm";
    EXPECT_EQ(0, access(root_.file("spool/_._x-1.cgm").c_str(), F_OK));
    EXPECT_NE(0, access(root_.file("x-1.cgm").c_str(), F_OK));

    EXPECT_EQ(1130010, ZY_PLOT_print(dwg_, nullptr, "job", nullptr, "nobody", "cgm", 1));
    EXPECT_EQ(1130010, ZY_PLOT_print(dwg_, nullptr, "job", nullptr, "lp", "../cgm", 1));
    EXPECT_EQ(1130013, ZY_PLOT_print(dwg_, nullptr, "job", nullptr, "lp", "cgm", 0));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_PLOT_print(dwg_, nullptr, nullptr, nullptr, "lp", "cgm", 1));
    EXPECT_EQ(1130004, ZY_PLOT_print(part_, nullptr, "job", nullptr, "lp", "cgm", 1)) << "a part is no sheet";
}

TEST_F(PlotPrintTest, TheBannerModeIsBackAfterEveryJob) {
    use_group();
    ASSERT_FALSE(session_banner_mode());
    char message[] = "BANNER";
    ZY_PLOT_banner_options_t banner{true, message};
    ASSERT_EQ(0, ZY_PLOT_print(dwg_, nullptr, "job", &banner, "lp", "cgm", 1));
    EXPECT_FALSE(session_banner_mode());
    CGM_metafile_s m;
    std::string why;
    ASSERT_EQ(0, CGM_read_file(root_.file("spool/job-1.cgm"), &m, &why)) << why;
    bool shown = false;
    for (const PLOT_item_s& it : m.pictures.at(0).list.items) shown |= it.text == "BANNER";
    EXPECT_TRUE(shown);
    EXPECT_DOUBLE_EQ(307, m.pictures[0].list.height) << "a line under the sheet";

    HOST_TEST_fail_service("PLOT spool write", 1020007, 1);
    EXPECT_EQ(1130018, ZY_PLOT_print(dwg_, nullptr, "job", &banner, "lp", "cgm", 1));
    HOST_TEST_clear_faults();
    EXPECT_FALSE(session_banner_mode()) << "and after a job that failed";
    EXPECT_NE(0, access(root_.file("spool/job-2.cgm").c_str(), F_OK)) << "the failed file is removed";
}

TEST_F(PlotPrintTest, RefusedJobOptionsLeaveTheSession) {
    ZY_PLOT_job_options_t o, now;
    ASSERT_EQ(0, ZY_PLOT_ask_default_job_options(&o));
    struct Case {
        const char* what;
        double scale;
        int rotation;
        double chord;
        int code;
    } cases[] = {
        {"scale NaN", NAN, 0, 0.01, 1130013},  {"scale 0", 0, 0, 0.01, 1130015},
        {"rotation 9", 1, 9, 0.01, 1130014},   {"chord 0", 1, 0, 0, 1130020},
        {"chord inf", 1, 0, INFINITY, 1130013},
    };
    for (const Case& c : cases) {
        ZY_PLOT_job_options_t bad = o;
        bad.scale = c.scale;
        bad.rotation = static_cast<ZY_PLOT_rotation_t>(c.rotation);
        bad.chord_tolerance = c.chord;
        EXPECT_EQ(c.code, ZY_PLOT_set_session_job_options(&bad)) << c.what;
    }
    ZY_PLOT_job_options_t bad = o;
    bad.colors_widths.color_mode = 0;
    EXPECT_EQ(1130013, ZY_PLOT_set_session_job_options(&bad));
    ASSERT_EQ(0, ZY_PLOT_ask_session_job_options(&now));
    EXPECT_EQ(o.scale, now.scale);
    EXPECT_EQ(o.chord_tolerance, now.chord_tolerance);
    char* name = nullptr;
    ASSERT_EQ(0, ZY_PLOT_ask_default_job_name(dwg_, &name));
    EXPECT_STREQ("SHEET1", name);
    ZY_free(name);
}

TEST_F(PlotPrintTest, TheLayoutIsOnePictureMeasuredInEitherUnits) {
    use_group();
    EXPECT_EQ(1130028, ZY_PLOT_print_plot_layout("job", nullptr, "lp", "cgm", 1));
    double at[2] = {0, 0};
    ZY_PLOT_extents_t e;
    ASSERT_EQ(0, ZY_PLOT_add_job_to_plot_layout(dwg_, nullptr, "a", ZY_PLOT_MILLIMETERS, at, ZY_PLOT_ROTATION_0, 0.5, &e));
    EXPECT_DOUBLE_EQ(210, e.x_max);
    EXPECT_DOUBLE_EQ(148.5, e.y_max);
    double at_inch[2] = {10, 0};  // 254 mm along
    ASSERT_EQ(0, ZY_PLOT_add_job_to_plot_layout(dwg_, nullptr, "b", ZY_PLOT_INCHES, at_inch, ZY_PLOT_ROTATION_90, 0.5,
                                                &e));
    EXPECT_NEAR(10, e.x_min, 1e-12);
    EXPECT_NEAR(10 + 148.5 / 25.4, e.x_max, 1e-12) << "turned: the sheet's height across";
    ZY_PLOT_extents_t mm, inch;
    ASSERT_EQ(0, ZY_PLOT_ask_plot_layout_extents(ZY_PLOT_MILLIMETERS, &mm));
    ASSERT_EQ(0, ZY_PLOT_ask_plot_layout_extents(ZY_PLOT_INCHES, &inch));
    EXPECT_NEAR(254 + 148.5, mm.x_max, 1e-9);
    EXPECT_NEAR(210, mm.y_max, 1e-9);
    EXPECT_NEAR(mm.x_max, inch.x_max * 25.4, 1e-9);
    EXPECT_NEAR(mm.y_max, inch.y_max * 25.4, 1e-9);
    EXPECT_EQ(1130015, ZY_PLOT_add_job_to_plot_layout(dwg_, nullptr, "c", ZY_PLOT_MILLIMETERS, at, ZY_PLOT_ROTATION_0,
                                                      0, &e));

    const std::string file = root_.file("layout.cgm");
    ASSERT_EQ(0, ZY_PLOT_save_cgm_for_plot_layout("layout", nullptr, file.c_str()));
    CGM_metafile_s m;
    std::string why;
    ASSERT_EQ(0, CGM_read_file(file, &m, &why)) << why;
    ASSERT_EQ(1u, m.pictures.size()) << "the layout is one picture";
    ASSERT_EQ(0, ZY_PLOT_print_plot_layout("layout", nullptr, "lp", "cgm", 1));
    ASSERT_EQ(0, ZY_PLOT_clear_plot_layout());
    EXPECT_EQ(1130028, ZY_PLOT_print_plot_layout("layout", nullptr, "lp", "cgm", 1));
}

// A job or layout whose scale or position makes a page past any sheet is
// refused before anything is drawn (the scale's 1130015, the position's
// 1130013); the layout keeps what it had, and saves and prints at once.
TEST_F(PlotPrintTest, ScalesAndPlacesPastAnyPageAreRefused) {
    use_group();
    double at[2] = {0, 0};
    ZY_PLOT_extents_t e;
    ASSERT_EQ(0, ZY_PLOT_add_job_to_plot_layout(dwg_, nullptr, "a", ZY_PLOT_MILLIMETERS, at, ZY_PLOT_ROTATION_0, 1, &e));
    for (double scale : {1e300, 1e30, 1e5}) {
        EXPECT_EQ(1130015, ZY_PLOT_add_job_to_plot_layout(dwg_, nullptr, "b", ZY_PLOT_MILLIMETERS, at,
                                                          ZY_PLOT_ROTATION_0, scale, &e))
            << scale;
        ZY_PLOT_job_options_t o;
        ASSERT_EQ(0, ZY_PLOT_ask_default_job_options(&o));
        o.scale = scale;
        EXPECT_EQ(1130015, ZY_PLOT_print(dwg_, &o, "j", nullptr, "lp", "plt", 1)) << scale;
    }
    for (double x : {1e300, -1e7}) {
        double far[2] = {x, 0};
        EXPECT_EQ(1130013, ZY_PLOT_add_job_to_plot_layout(dwg_, nullptr, "c", ZY_PLOT_MILLIMETERS, far,
                                                          ZY_PLOT_ROTATION_0, 1, &e))
            << x;
    }
    ZY_PLOT_extents_t mm;
    ASSERT_EQ(0, ZY_PLOT_ask_plot_layout_extents(ZY_PLOT_MILLIMETERS, &mm));
    EXPECT_DOUBLE_EQ(420, mm.x_max) << "the first job alone";
    ASSERT_EQ(0, ZY_PLOT_save_cgm_for_plot_layout("layout", nullptr, root_.file("layout.cgm").c_str()));
    ASSERT_EQ(0, ZY_PLOT_print_plot_layout("layout", nullptr, "lp", "plt", 1));
    ASSERT_EQ(0, ZY_PLOT_clear_plot_layout());
}

TEST_F(PlotPrintTest, ConvertedPlotsCompareWithTheirSource) {
    const std::string cgm = root_.file("s.cgm"), plt = root_.file("s.plt"), again = root_.file("again.plt");
    ASSERT_EQ(0, ZY_PLOT_save_cgm(dwg_, nullptr, "s", nullptr, cgm.c_str()));
    ASSERT_EQ(0, ZY_PLOT_convert_file(cgm.c_str(), ZY_PLOT_FORMAT_QVHPGL, plt.c_str()));
    ASSERT_EQ(0, ZY_PLOT_convert_file(plt.c_str(), ZY_PLOT_FORMAT_QVHPGL, again.c_str()));
    PLOT_diff_cmp_status_t status = -1;
    PLOT_qvhpgl_cmp_options_t o{true, false};
    ASSERT_EQ(0, ZY_PLOT_compare_qvhpgl_files(plt.c_str(), again.c_str(), &o, nullptr, &status));
    EXPECT_EQ(PLOT_CMP_IDENTICAL, status);
    EXPECT_EQ(1105049, ZY_PLOT_save_cgm(dwg_, nullptr, "s", nullptr, ""));
    EXPECT_EQ(1130013, ZY_PLOT_convert_file(cgm.c_str(), static_cast<ZY_PLOT_format_t>(9), plt.c_str()));
    EXPECT_EQ(1130007, ZY_PLOT_convert_file(root_.file("none.cgm").c_str(), ZY_PLOT_FORMAT_PDF, plt.c_str()));
}

}  // namespace zyt_plot_print_test
