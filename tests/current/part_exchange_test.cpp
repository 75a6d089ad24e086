// Export of objects to a new part file and import of part files: what lands
// on disk and in the work part, and the refusals that leave both as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/part/part_exchange.h"
#include "part_fixture.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_group.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_util.h"

namespace zyt_part_exchange_test {

namespace {

bool exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

class ExchangeTest : public NewPartTest {
protected:
    void TearDown() override {
        PART_set_search_folders({});
        NewPartTest::TearDown();
    }
    zy_tag_t line(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t d{{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t l = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&d, &l));
        return l;
    }
    zy_tag_t block_body(double x, double y, double z, const char* a, const char* b, const char* c) {
        double corner[3] = {x, y, z};
        char* edges[3] = {const_cast<char*>(a), const_cast<char*>(b), const_cast<char*>(c)};
        zy_tag_t f = NULL_TAG, body = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
        return body;
    }
    double volume(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }
    // A part file holding a line (1,0,0)-(1,2,0) and a 1 x 2 x 3 block at the origin.
    std::string make_source(const std::string& name = "source.prt") {
        zy_tag_t objs[2] = {line(1, 0, 0, 1, 2, 0), block_body(0, 0, 0, "1", "2", "3")};
        std::string file = path(name);
        EXPECT_EQ(0, ZY_PART_export(file.c_str(), 2, objs));
        return file;
    }
    // Closes everything and makes a new empty work part.
    void fresh_part() {
        ASSERT_EQ(0, ZY_PART_close_all());
        ASSERT_EQ(0, ZY_PART_new(path("target.prt").c_str(), ZY_PART_METRIC, &part_));
    }
    int import(const std::string& file, const double csys[6], const double point[3], double scale,
               zy_tag_t* group, int mode4 = 0) {
        ZY_PART_import_modes_s modes{0, 0, 0, mode4, 0, 0, 0};
        return ZY_PART_import(file.c_str(), &modes, csys, point, scale, group);
    }
    size_t content() const { return objects_of_type(3).size() + objects_of_type(70, 0).size(); }
};

TEST_F(ExchangeTest, ExportedObjectsOpenWithTheirLengthsAndVolume) {
    std::string file = make_source();
    ASSERT_TRUE(exists(file));
    ASSERT_EQ(0, ZY_PART_close_all());
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(file.c_str(), &part_, &ls));
    ZY_PART_free_load_status(&ls);
    auto lines = objects_of_type(3);
    auto bodies = objects_of_type(70, 0);
    ASSERT_EQ(1u, lines.size());
    ASSERT_EQ(1u, bodies.size());
    ZY_CURVE_line_t d;
    ASSERT_EQ(0, ZY_CURVE_ask_line_data(lines[0], &d));
    EXPECT_DOUBLE_EQ(1, d.start_point[0]);
    EXPECT_DOUBLE_EQ(2, d.end_point[1]);
    EXPECT_NEAR(6.0, volume(bodies[0]), 1e-9);
    // With its parameters: the block's feature came along.
    EXPECT_EQ(1u, objects_of_type(205).size());
}

TEST_F(ExchangeTest, WithoutParametersOnlyTheSolidGoes) {
    zy_tag_t body = block_body(0, 0, 0, "2", "2", "2");
    std::string file = path("plain.prt");
    ZY_PART_export_options_s o{1, 1, 0};
    ASSERT_EQ(0, ZY_PART_export_with_options(file.c_str(), 1, &body, &o));
    ASSERT_EQ(0, ZY_PART_close_all());
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(file.c_str(), &part_, &ls));
    ZY_PART_free_load_status(&ls);
    auto bodies = objects_of_type(70, 0);
    ASSERT_EQ(1u, bodies.size());
    EXPECT_NEAR(8.0, volume(bodies[0]), 1e-9);
    EXPECT_EQ(0u, objects_of_type(205).size());
}

TEST_F(ExchangeTest, RefusedModesWriteNoFile) {
    zy_tag_t l = line(0, 0, 0, 1, 0, 0);
    struct Case {
        int params, exp;
    } cases[] = {{3, 0}, {-1, 0}, {0, 2}, {0, -1}, {2, 7}};
    for (const Case& c : cases) {
        std::string file = path("refused.prt");
        ZY_PART_export_options_s o{1, c.params, c.exp};
        EXPECT_EQ(1105007, ZY_PART_export_with_options(file.c_str(), 1, &l, &o)) << c.params << " " << c.exp;
        EXPECT_FALSE(exists(file));
    }
}

TEST_F(ExchangeTest, ExportRefusalsLeaveTheDiskAsItWas) {
    zy_tag_t l = line(0, 0, 0, 1, 0, 0);
    // An existing file is not replaced.
    std::string existing = path("part.prt");
    ASSERT_EQ(0, ZY_PART_save());
    auto size = std::filesystem::file_size(existing);
    EXPECT_EQ(1020003, ZY_PART_export(existing.c_str(), 1, &l));
    EXPECT_EQ(size, std::filesystem::file_size(existing));
    // A directory, a missing folder, over-long and control-character names.
    EXPECT_NE(0, ZY_PART_export(dir_.path().c_str(), 1, &l));
    EXPECT_EQ(1020010, ZY_PART_export(path("no/such.prt").c_str(), 1, &l));
    EXPECT_NE(0, ZY_PART_export(path(std::string(300, 'a')).c_str(), 1, &l));
    EXPECT_NE(0, ZY_PART_export(path("a\nb.prt").c_str(), 1, &l));
    // Bad objects.
    zy_tag_t dead = line(0, 0, 0, 0, 1, 0);
    ASSERT_EQ(0, ZY_OBJ_delete_object(dead));
    EXPECT_NE(0, ZY_PART_export(path("dead.prt").c_str(), 1, &dead));
    EXPECT_NE(0, ZY_PART_export(path("zero.prt").c_str(), 0, &l));
    EXPECT_NE(0, ZY_PART_export(path("part.prt").c_str(), 1, &part_));
    EXPECT_FALSE(exists(path("dead.prt")));
    EXPECT_FALSE(exists(path("zero.prt")));
    if (::geteuid() != 0) {
        std::string ro = path("ro");
        ASSERT_EQ(0, ::mkdir(ro.c_str(), 0555));
        EXPECT_EQ(1020002, ZY_PART_export((ro + "/x.prt").c_str(), 1, &l));
        EXPECT_FALSE(exists(ro + "/x.prt"));
    }
}

TEST_F(ExchangeTest, ImportPlacesLinesAndScalesBodies) {
    std::string file = make_source();
    fresh_part();
    // X goes to +Y, Y to -X (Z stays), then scale 2 and offset.
    double csys[6] = {0, 3, 0, -1, 0, 0};
    double point[3] = {10, 20, 30};
    zy_tag_t group = NULL_TAG;
    ASSERT_EQ(0, import(file, csys, point, 2.0, &group));
    auto lines = objects_of_type(3);
    auto bodies = objects_of_type(70, 0);
    ASSERT_EQ(1u, lines.size());
    ASSERT_EQ(1u, bodies.size());
    ZY_CURVE_line_t d;
    ASSERT_EQ(0, ZY_CURVE_ask_line_data(lines[0], &d));
    // (1,0,0) -> (10, 22, 30); (1,2,0) -> (10 - 4, 22, 30).
    const double start[3] = {10, 22, 30}, end[3] = {6, 22, 30};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(start[i], d.start_point[i], 1e-9);
        EXPECT_NEAR(end[i], d.end_point[i], 1e-9);
    }
    EXPECT_NEAR(6.0 * 8, volume(bodies[0]), 1e-9);
    zy_tag_t* members = nullptr;
    int count = 0;
    ASSERT_EQ(0, ZY_GROUP_ask_group_data(group, &members, &count));
    EXPECT_EQ(2, count);
    ZY_free(members);
}

// Arcs (in a turned plane), the three conics and a spline land where the
// transform takes them: at each fraction of its range the copy passes
// through the moved point of the original, and its length doubles.
TEST_F(ExchangeTest, ImportPlacesArcsConicsAndSplines) {
    const double tilt[9] = {1, 0, 0, 0, 0.6, 0.8, 0, -0.8, 0.6};
    zy_tag_t tilted = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_create_matrix(tilt, &tilted));
    std::vector<zy_tag_t> curves;
    zy_tag_t t = NULL_TAG;
    ZY_CURVE_arc_t arc{tilted, 0.2, 2.5, {1, 2, 3}, 1.5};
    ASSERT_EQ(0, ZY_CURVE_create_arc(&arc, &t));
    curves.push_back(t);
    ZY_CURVE_conic_t conics[] = {{tilted, 2, 0.5, 0.3, 4.0, {1, 0, -1}, 3, 1.5},
                                 {tilted, 3, 0.2, -2, 3, {0, 1, 0}, 0.5, 0},
                                 {tilted, 4, -0.4, -1.0, 1.1, {2, 2, 2}, 2, 0.5}};
    for (ZY_CURVE_conic_t& c : conics) {
        ASSERT_EQ(0, ZY_CURVE_create_conic(&c, &t)) << c.conic_type;
        curves.push_back(t);
    }
    double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    double poles[16] = {0, 0, 0, 1, 1, 2, 0, 1, 3, -1, 1, 1, 4, 0, 2, 1};
    ZY_CURVE_spline_t sp{4, 4, 0, knots, poles, 0, 1};
    int n_states = 0;
    ZY_CURVE_state_t* states = nullptr;
    ASSERT_EQ(0, ZY_CURVE_create_spline(&sp, &t, &n_states, &states));
    ZY_free(states);
    curves.push_back(t);

    const double fractions[] = {0, 0.35, 1};
    struct Sample {
        double at[3][3];
        double length;
    };
    auto sample = [&](zy_tag_t c) {
        Sample out{};
        double range[2];
        int periodic = 0;
        EXPECT_EQ(0, ZY_CURVE_ask_parameterization(c, range, &periodic));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(0, ZY_CURVE_evaluate_curve(c, range[0] + fractions[i] * (range[1] - range[0]), 0, out.at[i]));
        EXPECT_EQ(0, ZY_CURVE_ask_arc_length(c, 0, 1, ZY_CURVE_UNIT_PART, &out.length));
        return out;
    };
    std::vector<Sample> before;
    for (zy_tag_t c : curves) before.push_back(sample(c));
    std::string file = path("curves.prt");
    ASSERT_EQ(0, ZY_PART_export(file.c_str(), static_cast<int>(curves.size()), curves.data()));

    fresh_part();
    double csys[6] = {0, 3, 0, -1, 0, 0}, point[3] = {10, 20, 30};
    zy_tag_t group = NULL_TAG;
    ASSERT_EQ(0, import(file, csys, point, 2.0, &group));
    std::vector<zy_tag_t> copies = objects_of_type(5);
    for (zy_tag_t c : objects_of_type(6)) copies.push_back(c);
    for (zy_tag_t c : objects_of_type(9)) copies.push_back(c);
    ASSERT_EQ(curves.size(), copies.size());
    for (size_t k = 0; k < copies.size(); ++k) {
        Sample after = sample(copies[k]);
        EXPECT_NEAR(2 * before[k].length, after.length, 1e-6) << "curve " << k;
        for (int i = 0; i < 3; ++i) {
            const double* p = before[k].at[i];
            // X -> +Y, Y -> -X, Z stays; then scale 2 and the offset.
            const double want[3] = {10 - 2 * p[1], 20 + 2 * p[0], 30 + 2 * p[2]};
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(want[j], after.at[i][j], 1e-7) << "curve " << k << " point " << i;
        }
    }
}

TEST_F(ExchangeTest, ModeFourChangesNothing) {
    std::string file = make_source();
    double csys[6] = {1, 0, 0, 0, 1, 0}, point[3] = {0, 0, 5};
    for (int mode4 : {0, 3, -7, 12345}) {
        fresh_part();
        zy_tag_t group = NULL_TAG;
        ASSERT_EQ(0, import(file, csys, point, 1.0, &group, mode4));
        auto bodies = objects_of_type(70, 0);
        ASSERT_EQ(1u, bodies.size());
        EXPECT_NEAR(6.0, volume(bodies[0]), 1e-9) << mode4;
        ZY_CURVE_line_t d;
        ASSERT_EQ(0, ZY_CURVE_ask_line_data(objects_of_type(3)[0], &d));
        EXPECT_NEAR(5.0, d.start_point[2], 1e-12) << mode4;
    }
}

TEST_F(ExchangeTest, ImportRefusals) {
    std::string file = make_source();
    double csys[6] = {1, 0, 0, 0, 1, 0}, parallel[6] = {1, 0, 0, 2, 0, 0}, point[3] = {0, 0, 0};
    zy_tag_t group = 77;
    size_t before = content();
    EXPECT_EQ(720005, import(file, parallel, point, 1.0, &group));
    EXPECT_EQ(NULL_TAG, group);
    EXPECT_NE(0, import(file, csys, point, 0.0, &group));
    EXPECT_NE(0, import(file, csys, point, -2.0, &group));
    EXPECT_NE(0, import(path("missing.prt"), csys, point, 1.0, &group));
    // Truncated, corrupt and foreign files, and a directory.
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string truncated = path("truncated.prt"), garbage = path("garbage.prt"), text = path("text.prt");
    std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::string corrupt = bytes;
    for (size_t i = 200; i < corrupt.size(); i += 97) corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5a);
    std::ofstream(garbage, std::ios::binary) << corrupt;
    std::ofstream(text) << "not a part file\n";
    // Files of the other imports.
    std::string verdex = path("entries.xml"), transmit = path("shape.brep");
    std::ofstream(verdex) << "<verdex version=\"1\"><point at=\"0 0 0\"/></verdex>\n";
    std::ofstream(transmit) << "DBRep_DrawableShape\n\nCASCADE Topology V1, (c) Matra-Datavision\nLocations 0\n";
    for (const std::string& bad : {truncated, garbage, text, verdex, transmit, dir_.path()}) {
        EXPECT_NE(0, import(bad, csys, point, 1.0, &group)) << bad;
        EXPECT_EQ(NULL_TAG, group);
    }
    EXPECT_EQ(before, content());
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(1105025, import(file, csys, point, 1.0, &group));
}

TEST_F(ExchangeTest, FileFoundOnlyInASearchFolderImportsOnTheRetry) {
    std::string sub = path("library");
    ASSERT_EQ(0, ::mkdir(sub.c_str(), 0755));
    std::string file = make_source("library/shelf.prt");
    fresh_part();
    double csys[6] = {1, 0, 0, 0, 1, 0}, point[3] = {0, 0, 0};
    zy_tag_t group = NULL_TAG;
    EXPECT_NE(0, import(path("shelf.prt"), csys, point, 1.0, &group));
    PART_set_search_folders({sub});
    ASSERT_EQ(0, import(path("shelf.prt"), csys, point, 1.0, &group));
    EXPECT_NE(NULL_TAG, group);
    EXPECT_EQ(1u, objects_of_type(70, 0).size());
}

}  // namespace
}  // namespace zyt_part_exchange_test
