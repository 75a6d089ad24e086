// Whole-file writers and what is at their target: a FIFO (made in the
// test's own folder) is refused by every writer and stays a FIFO, whatever
// the writer; the same writers write a regular file there.  One table of
// writers, to which a writer adds its row.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/testing.h"
#include "zy_bk.h"
#include "zy_drf_symbol.h"
#include "zy_modl_exp.h"
#include "zy_plot.h"
#include "zy_std.h"
#include "zy_ui.h"

namespace zyt_writer_targets_test {

namespace {

class WriterTargetsTest : public FeaturePartTest {};

bool is_fifo(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}
bool is_regular(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

TEST_F(WriterTargetsTest, AFifoAtTheTargetIsRefusedAndStays) {
    const zy_tag_t body = body_of(block("10", "20", "30"));
    ASSERT_NE(NULL_TAG, body);
    ASSERT_EQ(0, ZY_MODL_create_exp("width=12"));
    HOST_TEST_set_display(1);
    ASSERT_EQ(0, ZY_UI_open_listing_window());
    ASSERT_EQ(0, ZY_UI_write_listing_window("a line\n"));
    struct Row {
        const char* writer;
        std::function<int(const std::string&)> write;
        int want;  // the code for a FIFO (0: any failure)
    };
    const std::vector<Row> rows = {
        {"expressions", [](const std::string& f) { return ZY_MODL_export_exp(f.c_str()); }, 875019},
        {"listing window", [](const std::string& f) { return ZY_UI_save_listing_window(f.c_str()); }, 0},
        {"transmit file",
         [body](const std::string& f) {
             zy_list_p_t l = nullptr;
             ZY_MODL_create_list(&l);
             ZY_MODL_put_list_item(l, body);
             const int rc = ZY_BK_export_data(l, f.c_str());
             ZY_MODL_delete_list(&l);
             return rc;
         },
         1020004},
        {"colour definitions",
         [](const std::string& f) {
             ZY_CGM_custom_colors_t c;
             ZY_PLOT_ask_default_custom_colors(&c);
             return ZY_PLOT_write_custom_colors_to_cdf(f.c_str(), &c);
         },
         0},
        {"width definitions",
         [](const std::string& f) {
             ZY_CGM_custom_widths_t w;
             ZY_PLOT_ask_default_custom_widths(&w);
             return ZY_PLOT_write_custom_widths_to_wdf(f.c_str(), &w);
         },
         0},
        {"text STL",
         [body](const std::string& f) {
             void* h = nullptr;
             int rc = ZY_STD_open_text_stl_file(const_cast<char*>(f.c_str()), false, &h);
             int n = 0;
             ZY_STD_stl_error_p_t errors = nullptr;
             if (rc == 0) rc = ZY_STD_put_solid_in_stl_file(h, NULL_TAG, body, 0, 0, 0, &n, &errors);
             ZY_free(errors);
             const int closed = h ? ZY_STD_close_stl_file(h) : 0;
             return rc != 0 ? rc : closed;
         },
         0},
        {"symbol-font file", [](const std::string& f) { return ZY_DRF_create_sbf_file(const_cast<char*>(f.c_str())); },
         0},
    };
    for (const Row& r : rows) {
        const std::string fifo = path(std::string(r.writer) + ".fifo");
        ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600)) << r.writer;
        const int rc = r.write(fifo);
        if (r.want)
            EXPECT_EQ(r.want, rc) << r.writer;
        else
            EXPECT_NE(0, rc) << r.writer;
        EXPECT_TRUE(is_fifo(fifo)) << r.writer;
        // The writer itself works: a regular file is written.
        const std::string file = path(std::string(r.writer) + ".out");
        EXPECT_EQ(0, r.write(file)) << r.writer;
        EXPECT_TRUE(is_regular(file)) << r.writer;
    }
}

}  // namespace zyt_writer_targets_test
