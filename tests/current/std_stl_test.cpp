// STL files: bodies written through the host's STL writer in both forms and
// read back as faceted models; the writer's checks and codes (open edges,
// disjoint sheets, negative coordinates, coordinate systems, handles, the
// user's abort); file types; import parameters; hostile files, each with its
// code and nothing made.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/abort/abort.h"
#include "host/om/om.h"
#include "part_fixture.h"
#include "zy_csys.h"
#include "zy_facet.h"
#include "zy_modl.h"
#include "zy_std.h"

namespace zyt_std_stl_test {

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
char* c(const std::string& s) { return const_cast<char*>(s.c_str()); }

// A binary file's facets: normal and three vertices each.
struct BinaryFacet {
    float n[3];
    float v[3][3];
};
std::vector<BinaryFacet> binary_facets(const std::string& bytes) {
    std::vector<BinaryFacet> out;
    uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 80, 4);
    for (uint32_t i = 0; i < count; ++i) {
        BinaryFacet f;
        std::memcpy(&f, bytes.data() + 84 + 50 * size_t(i), sizeof f);
        out.push_back(f);
    }
    return out;
}

std::string binary_file(uint32_t count, const std::vector<float>& numbers, const char* header = "made by hand") {
    std::string b(header);
    b.resize(80, ' ');
    b.append(reinterpret_cast<const char*>(&count), 4);
    for (size_t f = 0; f * 12 < numbers.size(); ++f) {
        b.append(reinterpret_cast<const char*>(&numbers[12 * f]), 48);
        b.append(2, '\0');
    }
    return b;
}

const char* kTriangle =
    "solid t\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n   vertex 0 1 0\n"
    "  endloop\n endfacet\nendsolid t\n";

// The same, its keywords in capitals (as some writers put them).
const char* kTriangleInCapitals =
    "SOLID T\n FACET NORMAL 0 0 1\n  OUTER LOOP\n   VERTEX 0 0 0\n   VERTEX 1 0 0\n   VERTEX 0 1 0\n"
    "  ENDLOOP\n EndFacet\nENDSOLID T\n";

class StlTest : public NewPartTest {
protected:
    zy_tag_t block(double x, double y, double z, const char* l = "10", const char* w = "20", const char* h = "30") {
        double corner[3] = {x, y, z};
        char* edges[3] = {const_cast<char*>(l), const_cast<char*>(w), const_cast<char*>(h)};
        zy_tag_t f = NULL_TAG, b = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(f, &b));
        return b;
    }
    // Writes bodies into a new file of the form asked; the put's results.
    int write_solids(const std::string& file, bool binary, const std::vector<zy_tag_t>& bodies, zy_tag_t csys = NULL_TAG,
                     int flag = 0, double chord = 0, std::vector<ZY_STD_stl_error_t>* problems = nullptr) {
        void* h = nullptr;
        EXPECT_EQ(0, binary ? ZY_STD_open_binary_stl_file(c(file), flag, c("zyapi test"), &h)
                            : ZY_STD_open_text_stl_file(c(file), flag, &h));
        int last = 0;
        for (zy_tag_t b : bodies) {
            int n = -1;
            ZY_STD_stl_error_p_t errors = nullptr;
            last = ZY_STD_put_solid_in_stl_file(h, csys, b, chord, 0, 0, &n, &errors);
            if (problems) problems->insert(problems->end(), errors, errors + n);
            EXPECT_EQ(n == 0, errors == nullptr);
            ZY_free(errors);
        }
        EXPECT_EQ(0, ZY_STD_close_stl_file(h));
        return last;
    }
    // Every vertex point of a model.
    std::vector<std::array<double, 3>> model_points(zy_tag_t model) {
        std::vector<std::array<double, 3>> out;
        int f = -1;
        while (ZY_FACET_cycle_facets(model, &f) == 0 && f != -1) {
            double v[8][3];
            int n = 0;
            EXPECT_EQ(0, ZY_FACET_ask_vertices_of_facet(model, f, &n, v));
            for (int k = 0; k < n; ++k) out.push_back({v[k][0], v[k][1], v[k][2]});
        }
        return out;
    }
    static void expect_box(const std::vector<std::array<double, 3>>& points, const double lo[3], const double hi[3]) {
        ASSERT_FALSE(points.empty());
        for (int i = 0; i < 3; ++i) {
            double a = HUGE_VAL, b = -HUGE_VAL;
            for (const auto& p : points) a = std::min(a, p[size_t(i)]), b = std::max(b, p[size_t(i)]);
            EXPECT_NEAR(lo[i], a, 1e-5) << "axis " << i;
            EXPECT_NEAR(hi[i], b, 1e-5) << "axis " << i;
        }
    }
    size_t objects() { return OM_ask_part_objects(part_).size(); }
};

}  // namespace

TEST_F(StlTest, BlockInBothFormsHasTwelveOutwardTrianglesAndReadsBackWithItsBox) {
    const zy_tag_t body = block(1, 2, 3);
    const double lo[3] = {1, 2, 3}, hi[3] = {11, 22, 33}, centre[3] = {6, 12, 18};
    const std::string bin = path("block.stl"), text = path("block.txt.stl");
    ASSERT_EQ(0, write_solids(bin, true, {body}));
    ASSERT_EQ(0, write_solids(text, false, {body}));

    const std::string bytes = read_file(bin);
    ASSERT_EQ(84u + 50u * 12u, bytes.size());
    EXPECT_EQ(0, bytes.compare(0, 10, "zyapi test"));
    for (const BinaryFacet& f : binary_facets(bytes)) {
        // Outward: the normal points away from the centre, and the vertices
        // run counter-clockwise about it.
        double mid[3], e1[3], e2[3];
        for (int i = 0; i < 3; ++i) {
            mid[i] = (f.v[0][i] + f.v[1][i] + f.v[2][i]) / 3 - centre[i];
            e1[i] = f.v[1][i] - f.v[0][i], e2[i] = f.v[2][i] - f.v[0][i];
        }
        const double cross[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
        EXPECT_GT(f.n[0] * mid[0] + f.n[1] * mid[1] + f.n[2] * mid[2], 0);
        EXPECT_GT(cross[0] * f.n[0] + cross[1] * f.n[1] + cross[2] * f.n[2], 0);
        EXPECT_NEAR(1.0, std::sqrt(f.n[0] * f.n[0] + f.n[1] * f.n[1] + f.n[2] * f.n[2]), 1e-6);
    }
    const std::string ascii = read_file(text);
    EXPECT_EQ(0, ascii.rfind("solid ", 0));
    EXPECT_NE(std::string::npos, ascii.find("\nendsolid "));

    int type = -1;
    ASSERT_EQ(0, ZY_STD_ask_stl_file_type(c(bin), &type));
    EXPECT_EQ(ZY_STD_STL_BINARY, type);
    ASSERT_EQ(0, ZY_STD_ask_stl_file_type(c(text), &type));
    EXPECT_EQ(ZY_STD_STL_ASCII, type);

    ZY_STD_stl_params_t p;
    ASSERT_EQ(0, ZY_STD_set_default_stl_params(&p));
    int facets = 0;
    zy_tag_t model = NULL_TAG;
    ASSERT_EQ(0, ZY_STD_import_stl_binary_file(c(bin), &p, &facets, &model));
    EXPECT_EQ(12, facets);
    int n = 0;
    ASSERT_EQ(0, ZY_FACET_ask_n_facets_in_model(model, &n));
    EXPECT_EQ(12, n);
    zy_tag_t solid = 1;
    ASSERT_EQ(0, ZY_FACET_ask_solid_of_model(model, &solid));
    EXPECT_EQ(NULL_TAG, solid);
    expect_box(model_points(model), lo, hi);

    long solids = 0;
    zy_tag_t* models = nullptr;
    int* counts = nullptr;
    ASSERT_EQ(0, ZY_STD_import_stl_ascii_file(c(text), &p, &solids, &facets, &models, &counts));
    ASSERT_EQ(1, solids);
    EXPECT_EQ(12, facets);
    EXPECT_EQ(12, counts[0]);
    expect_box(model_points(models[0]), lo, hi);
    ZY_free(models);
    ZY_free(counts);
}

TEST_F(StlTest, TwoSolidsInOneTextFileGiveTwoModels) {
    const std::string file = path("two.stl");
    ASSERT_EQ(0, write_solids(file, false, {block(0, 0, 0), block(50, 0, 0, "5", "5", "5")}));
    int type = -1;
    ASSERT_EQ(0, ZY_STD_ask_stl_file_type(c(file), &type));
    EXPECT_EQ(ZY_STD_STL_ASCII_SEVERAL, type);
    ZY_STD_stl_params_t p;
    ASSERT_EQ(0, ZY_STD_set_default_stl_params(&p));
    long solids = 0;
    int facets = 0;
    zy_tag_t* models = nullptr;
    int* counts = nullptr;
    ASSERT_EQ(0, ZY_STD_import_stl_ascii_file(c(file), &p, &solids, &facets, &models, &counts));
    ASSERT_EQ(2, solids);
    EXPECT_EQ(24, facets);
    const double lo0[3] = {0, 0, 0}, hi0[3] = {10, 20, 30}, lo1[3] = {50, 0, 0}, hi1[3] = {55, 5, 5};
    expect_box(model_points(models[0]), lo0, hi0);
    expect_box(model_points(models[1]), lo1, hi1);
    ZY_free(models);
    ZY_free(counts);
}

TEST_F(StlTest, CylinderFacetsLieWithinTheChordTolerance) {
    double origin[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
    zy_tag_t f = NULL_TAG, body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, c("40"), c("20"), dir, &f));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
    const double r = 10;
    for (double chord : {0.5, 0.01}) {
        const std::string file = path("cyl.stl");
        ASSERT_EQ(0, write_solids(file, true, {body}, NULL_TAG, 0, chord));
        const std::vector<BinaryFacet> facets = binary_facets(read_file(file));
        size_t side = 0;
        for (const BinaryFacet& t : facets) {
            double m[3] = {0, 0, 0};
            for (const auto& v : t.v) {
                EXPECT_LE(std::hypot(v[0], v[1]), r + 1e-4);
                for (int i = 0; i < 3; ++i) m[i] += v[i] / 3;
            }
            if (std::fabs(m[2] - 20) > 20 - 1e-4) continue;  // an end's facet
            ++side;
            for (const auto& v : t.v) EXPECT_NEAR(r, std::hypot(v[0], v[1]), 1e-4);
            EXPECT_GE(std::hypot(m[0], m[1]), r - chord - 1e-4);
        }
        EXPECT_GT(side, chord < 0.1 ? 60u : 6u);
    }
}

TEST_F(StlTest, NegativeCoordinatesAreReportedOnlyWhenAsked) {
    const zy_tag_t body = block(0, 0, 0);
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, o[3] = {5, 5, 5};
    zy_tag_t matrix = NULL_TAG, csys = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_create_matrix(m, &matrix));
    ASSERT_EQ(0, ZY_CSYS_create_temp_csys(o, matrix, &csys));
    for (int flag : {1, 0}) {
        std::vector<ZY_STD_stl_error_t> problems;
        EXPECT_EQ(0, write_solids(path("neg.stl"), true, {body}, csys, flag, 0, &problems));
        if (!flag) {
            EXPECT_TRUE(problems.empty());
            continue;
        }
        ASSERT_EQ(1u, problems.size());
        EXPECT_EQ(1570105, problems[0].error_code);
        EXPECT_GT(problems[0].value_1, 0);
        EXPECT_EQ(int(body), problems[0].value_2);
        const double box[6] = {-5, -5, -5, 5, 15, 25};
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(box[i], problems[0].values[i], 1e-6) << i;
    }
    // The file is relative to the coordinate system.
    const std::vector<BinaryFacet> facets = binary_facets(read_file(path("neg.stl")));
    ASSERT_EQ(12u, facets.size());
    float lowest = 0;
    for (const auto& f : facets)
        for (const auto& v : f.v) lowest = std::min({lowest, v[0], v[1], v[2]});
    EXPECT_FLOAT_EQ(-5, lowest);
    EXPECT_EQ(fail_text(1570105), "Negative coordinates detected in output facets");
}

TEST_F(StlTest, SheetsAndSolidsInTheWrongPlaceAreRefusedWithTheirProblems) {
    // Two sheets that share a side, and one far off.
    const zy_tag_t a = HOST_TEST_create_sheet_body(part_, {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0});
    const zy_tag_t b = HOST_TEST_create_sheet_body(part_, {10, 0, 0, 20, 0, 0, 20, 10, 0, 10, 10, 0});
    const zy_tag_t far = HOST_TEST_create_sheet_body(part_, {0, 0, 50, 10, 0, 50, 10, 10, 50, 0, 10, 50});
    ASSERT_TRUE(a && b && far);
    const zy_tag_t solid = block(0, 0, 0);
    void* h = nullptr;
    ASSERT_EQ(0, ZY_STD_open_text_stl_file(c(path("sheets.stl")), 0, &h));

    // An open sheet given as a solid: its four open edges, nothing written.
    int n = 0;
    ZY_STD_stl_error_p_t errors = nullptr;
    EXPECT_EQ(1570002, ZY_STD_put_solid_in_stl_file(h, NULL_TAG, a, 0, 0, 0, &n, &errors));
    ASSERT_EQ(4, n);
    for (int i = 0; i < n; ++i) EXPECT_EQ(1570102, errors[i].error_code);
    ZY_free(errors);

    zy_tag_t list[3] = {a, far, b};
    int written = 0;
    zy_tag_t* tags = nullptr;
    ASSERT_EQ(0, ZY_STD_put_sheets_in_stl_file(h, NULL_TAG, 3, list, 0, 0, 0, 0.001, &written, &tags, &n, &errors));
    ASSERT_EQ(2, written);
    EXPECT_EQ(a, tags[0]);
    EXPECT_EQ(b, tags[1]);
    ASSERT_EQ(1, n);
    EXPECT_EQ(1570103, errors[0].error_code);
    EXPECT_EQ(1, errors[0].value_1);
    EXPECT_EQ(int(far), errors[0].value_2);
    EXPECT_DOUBLE_EQ(50, errors[0].values[2]);
    ZY_free(tags);
    ZY_free(errors);

    // A solid among the sheets.
    zy_tag_t mixed[2] = {a, solid};
    EXPECT_EQ(1570002, ZY_STD_put_sheets_in_stl_file(h, NULL_TAG, 2, mixed, 0, 0, 0, 0, &written, &tags, &n, &errors));
    EXPECT_EQ(0, written);
    EXPECT_EQ(nullptr, tags);
    ASSERT_EQ(0, ZY_STD_close_stl_file(h));

    ZY_STD_stl_params_t p;
    ASSERT_EQ(0, ZY_STD_set_default_stl_params(&p));
    long solids = 0;
    int facets = 0;
    zy_tag_t* models = nullptr;
    int* counts = nullptr;
    ASSERT_EQ(0, ZY_STD_import_stl_ascii_file(c(path("sheets.stl")), &p, &solids, &facets, &models, &counts));
    ASSERT_EQ(1, solids);
    const double lo[3] = {0, 0, 0}, hi[3] = {20, 10, 0};
    expect_box(model_points(models[0]), lo, hi);
    ZY_free(models);
    ZY_free(counts);
}

TEST_F(StlTest, WriterCodesForHandlesCoordinateSystemsAbortAndArguments) {
    const zy_tag_t body = block(0, 0, 0);
    void* h = nullptr;
    ASSERT_EQ(0, ZY_STD_open_binary_stl_file(c(path("codes.stl")), 0, nullptr, &h));
    int n = 0, made_up = 0;
    ZY_STD_stl_error_p_t errors = nullptr;
    struct Row {
        const char* what;
        void* handle;
        zy_tag_t csys, body;
        double chord;
        int* count;
        ZY_STD_stl_error_p_t* errors;
        int want;
    } rows[] = {
        {"NULL handle", nullptr, NULL_TAG, body, 0, &n, &errors, 1570004},
        {"made-up handle", &made_up, NULL_TAG, body, 0, &n, &errors, 1570004},
        {"a body as coordinate system", h, body, body, 0, &n, &errors, 1570005},
        {"no body", h, NULL_TAG, part_, 0, &n, &errors, 1570002},
        {"negative chord", h, NULL_TAG, body, -1, &n, &errors, 1105007},
        {"NaN chord", h, NULL_TAG, body, NAN, &n, &errors, 1105007},
        {"NULL count", h, NULL_TAG, body, 0, nullptr, &errors, 1105015},
        {"NULL errors", h, NULL_TAG, body, 0, &n, nullptr, 1105016},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.want, ZY_STD_put_solid_in_stl_file(r.handle, r.csys, r.body, r.chord, 0, 0, r.count, r.errors))
            << r.what;
    EXPECT_EQ(nullptr, errors);
    ABORT_request();
    EXPECT_EQ(1570003, ZY_STD_put_solid_in_stl_file(h, NULL_TAG, body, 0, 0, 0, &n, &errors));
    ABORT_clear_abort();
    EXPECT_EQ(0, ZY_STD_close_stl_file(h));
    // Nothing was put: a binary file of no facets.
    EXPECT_EQ(84u, read_file(path("codes.stl")).size());
    EXPECT_EQ(1570004, ZY_STD_close_stl_file(h));
    EXPECT_EQ(1570004, ZY_STD_close_stl_file(nullptr));

    void* none = &made_up;
    EXPECT_EQ(1020004, ZY_STD_open_text_stl_file(nullptr, 0, &none));
    EXPECT_EQ(nullptr, none);
    EXPECT_EQ(1020004, ZY_STD_open_text_stl_file(c(""), 0, &none));
    EXPECT_EQ(1020038, ZY_STD_open_text_stl_file(c(path("a.prt")), 0, &none));
    EXPECT_EQ(1105006, ZY_STD_open_text_stl_file(c(path("x.stl")), 0, nullptr));
    EXPECT_EQ(1105007, ZY_STD_open_binary_stl_file(c(path("x.stl")), 0, nullptr, nullptr));
    // A file that cannot be written: the file layer's code at close.
    ASSERT_EQ(0, ZY_STD_open_text_stl_file(c(path("no/such/dir/x.stl")), 0, &h));
    EXPECT_EQ(1020010, ZY_STD_close_stl_file(h));
}

TEST_F(StlTest, FileTypesOfEachForm) {
    const std::vector<float> tri = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    struct Row {
        const char* name;
        std::string bytes;
        int type;
    } rows[] = {
        {"ascii", kTriangle, ZY_STD_STL_ASCII},
        {"ascii in capitals", kTriangleInCapitals, ZY_STD_STL_ASCII},
        {"binary", binary_file(1, tri), ZY_STD_STL_BINARY},
        {"binary solid header", binary_file(1, tri, "solid but binary"), ZY_STD_STL_BINARY_SOLID_HEADER},
        {"several", std::string(kTriangle) + kTriangle, ZY_STD_STL_ASCII_SEVERAL},
        {"text", "hello\n", ZY_STD_STL_NOT_STL},
        {"empty", "", ZY_STD_STL_NOT_STL},
    };
    for (const Row& r : rows) {
        write_file(path(r.name), r.bytes);
        int type = -1;
        ASSERT_EQ(0, ZY_STD_ask_stl_file_type(c(path(r.name)), &type)) << r.name;
        EXPECT_EQ(r.type, type) << r.name;
    }
    int type = -1;
    EXPECT_EQ(0, ZY_STD_ask_stl_file_type(c(path("missing")), &type));
    EXPECT_EQ(0, type);
    EXPECT_EQ(0, ZY_STD_ask_stl_file_type(c(""), &type));
    EXPECT_EQ(1105004, ZY_STD_ask_stl_file_type(nullptr, &type));
    EXPECT_EQ(1105005, ZY_STD_ask_stl_file_type(c(path("ascii")), nullptr));

    // A binary file whose header begins "solid" imports as binary, not as text.
    ZY_STD_stl_params_t p;
    ASSERT_EQ(0, ZY_STD_set_default_stl_params(&p));
    int facets = 0;
    zy_tag_t model = NULL_TAG;
    EXPECT_EQ(0, ZY_STD_import_stl_binary_file(c(path("binary solid header")), &p, &facets, &model));
    EXPECT_EQ(1, facets);
    long solids = 0;
    zy_tag_t* models = nullptr;
    int* counts = nullptr;
    EXPECT_EQ(1165040, ZY_STD_import_stl_ascii_file(c(path("binary solid header")), &p, &solids, &facets, &models, &counts));
    EXPECT_EQ(nullptr, models);
    // Keywords in capitals read as the others.
    ASSERT_EQ(0, ZY_STD_import_stl_ascii_file(c(path("ascii in capitals")), &p, &solids, &facets, &models, &counts));
    EXPECT_EQ(1, solids);
    EXPECT_EQ(1, facets);
    ZY_free(models);
    ZY_free(counts);
}

TEST_F(StlTest, ImportParametersDefaultsAndRefusals) {
    ZY_STD_stl_params_t p;
    std::memset(&p, 0x5a, sizeof p);
    ASSERT_EQ(0, ZY_STD_set_default_stl_params(&p));
    EXPECT_EQ(0.0, p.merge_tolerance);
    EXPECT_EQ(0.0f, p.smooth_angle);
    EXPECT_EQ(1, p.drop_degenerate);
    EXPECT_EQ(0, p.file_normals);
    EXPECT_EQ(0, p.units);
    EXPECT_EQ(1105004, ZY_STD_set_default_stl_params(nullptr));

    write_file(path("t.stl"), kTriangle);
    struct Row {
        const char* what;
        void (*change)(ZY_STD_stl_params_t*);
    } rows[] = {
        {"negative tolerance", [](ZY_STD_stl_params_t* q) { q->merge_tolerance = -1; }},
        {"NaN tolerance", [](ZY_STD_stl_params_t* q) { q->merge_tolerance = NAN; }},
        {"angle over 180", [](ZY_STD_stl_params_t* q) { q->smooth_angle = 181; }},
        {"switch of 2", [](ZY_STD_stl_params_t* q) { q->file_normals = 2; }},
        {"units 3", [](ZY_STD_stl_params_t* q) { q->units = 3; }},
    };
    const size_t before = objects();
    for (const Row& r : rows) {
        ZY_STD_stl_params_t q = p;
        r.change(&q);
        long solids = 0;
        int facets = 0;
        zy_tag_t* models = nullptr;
        int* counts = nullptr;
        EXPECT_EQ(1105005, ZY_STD_import_stl_ascii_file(c(path("t.stl")), &q, &solids, &facets, &models, &counts)) << r.what;
    }
    EXPECT_EQ(before, objects());

    // Inches in a metric part; vertices merged within the tolerance.
    ZY_STD_stl_params_t q = p;
    q.units = 2;
    long solids = 0;
    int facets = 0;
    zy_tag_t* models = nullptr;
    int* counts = nullptr;
    ASSERT_EQ(0, ZY_STD_import_stl_ascii_file(c(path("t.stl")), &q, &solids, &facets, &models, &counts));
    const double lo[3] = {0, 0, 0}, hi[3] = {25.4, 25.4, 0};
    expect_box(model_points(models[0]), lo, hi);
    ZY_free(models);
    ZY_free(counts);

    // Names and parts.
    zy_tag_t model = NULL_TAG;
    EXPECT_EQ(1105004, ZY_STD_import_stl_binary_file(nullptr, &p, &facets, &model));
    EXPECT_EQ(1105004, ZY_STD_import_stl_binary_file(c(""), &p, &facets, &model));
    EXPECT_EQ(1105005, ZY_STD_import_stl_binary_file(c(path("t.stl")), nullptr, &facets, &model));
    ASSERT_EQ(0, ZY_PART_close_all());
    part_ = NULL_TAG;
    facets = 7;
    model = 7;
    EXPECT_EQ(1105012, ZY_STD_import_stl_binary_file(c(path("t.stl")), &p, &facets, &model));
    EXPECT_EQ(0, facets);
    EXPECT_EQ(NULL_TAG, model);
}

TEST_F(StlTest, HostileFilesGiveTheirCodeAndMakeNothing) {
    const std::vector<float> tri = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    std::vector<float> nan_tri = tri;
    nan_tri[4] = NAN;
    std::string truncated = binary_file(2, tri);
    std::string beyond = binary_file(1000000, tri);
    // A small file of many solids: each would be a model.
    std::string many_solids;
    for (int k = 0; k < 100001; ++k)
        many_solids += "solid\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\n"
                       "endfacet\nendsolid\n";
    struct Row {
        const char* name;
        std::string bytes;
        bool binary;
        int want;
    } rows[] = {
        {"truncated binary", truncated, true, 1165041},
        {"count beyond the file", beyond, true, 1165041},
        {"short of a header", "abc", true, 1165041},
        {"NaN coordinate", binary_file(1, nan_tri), true, 1165042},
        {"no facets", binary_file(0, {}), true, 1165045},
        {"ascii without endsolid", "solid x\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n"
                                   "   vertex 0 1 0\n  endloop\n endfacet\n", false, 1165043},
        {"ascii NaN", "solid x\n facet normal 0 0 1\n  outer loop\n   vertex nan 0 0\n   vertex 1 0 0\n"
                      "   vertex 0 1 0\n  endloop\n endfacet\nendsolid x\n", false, 1165042},
        {"ascii hexadecimal", "solid x\n facet normal 0 0 1\n  outer loop\n   vertex 0x10 0 0\n   vertex 1 0 0\n"
                              "   vertex 0 1 0\n  endloop\n endfacet\nendsolid x\n", false, 1165043},
        {"ascii trailing text", "solid x\n facet normal 0 0 1\n  outer loop\n   vertex 1abc 0 0\n   vertex 1 0 0\n"
                                "   vertex 0 1 0\n  endloop\n endfacet\nendsolid x\n", false, 1165043},
        {"ascii beyond a double", "solid x\n facet normal 0 0 1\n  outer loop\n   vertex 1e999 0 0\n   vertex 1 0 0\n"
                                  "   vertex 0 1 0\n  endloop\n endfacet\nendsolid x\n", false, 1165042},
        {"ascii of a hundred thousand solids and one", many_solids, false, 1165044},
        {"ascii two vertices", "solid x\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n"
                               "  endloop\n endfacet\nendsolid x\n", false, 1165043},
        {"ascii empty solid", "solid x\nendsolid x\n", false, 1165045},
        {"binary header claiming solid", "solid " + std::string(200, '\x01'), false, 1165043},
        {"ascii long line", "solid " + std::string(4000, 'x') + "\n", false, 1165043},
        {"binary read as ascii", binary_file(1, tri), false, 1165040},
        {"missing", "", true, 1020001},
    };
    const size_t before = objects();
    for (const Row& r : rows) {
        const std::string file = path(r.name);
        if (std::string(r.name) != "missing") write_file(file, r.bytes);
        ZY_STD_stl_params_t p;
        ASSERT_EQ(0, ZY_STD_set_default_stl_params(&p));
        int facets = 7;
        if (r.binary) {
            zy_tag_t model = 7;
            EXPECT_EQ(r.want, ZY_STD_import_stl_binary_file(c(file), &p, &facets, &model)) << r.name;
            EXPECT_EQ(NULL_TAG, model) << r.name;
        } else {
            long solids = 7;
            zy_tag_t* models = nullptr;
            int* counts = nullptr;
            EXPECT_EQ(r.want, ZY_STD_import_stl_ascii_file(c(file), &p, &solids, &facets, &models, &counts)) << r.name;
            EXPECT_EQ(nullptr, models) << r.name;
            EXPECT_EQ(0, solids) << r.name;
        }
        EXPECT_EQ(0, facets) << r.name;
        if (std::string(r.name) != "missing") {
            int type = -1;
            EXPECT_EQ(0, ZY_STD_ask_stl_file_type(c(file), &type));
            EXPECT_EQ(r.name == std::string("binary read as ascii") ? 2 : 0, type) << r.name;
        }
    }
    // A directory is no file.
    ZY_STD_stl_params_t p;
    ASSERT_EQ(0, ZY_STD_set_default_stl_params(&p));
    int facets = 0;
    zy_tag_t model = NULL_TAG;
    ::mkdir(path("dir.stl").c_str(), 0700);
    EXPECT_EQ(1020011, ZY_STD_import_stl_binary_file(c(path("dir.stl")), &p, &facets, &model));
    EXPECT_EQ(before, objects());
}

TEST_F(StlTest, ExchangeStubsPrintAndSucceed) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, ZY_STD_export_icad_geometry(0, nullptr, nullptr));
    EXPECT_EQ(0, ZY_STD_import_icad_geometry(3, nullptr, c("x")));
    EXPECT_EQ("Vantlink is currently not supported on this platform\n"
              "Vantlink is currently not supported on this platform\n",
              testing::internal::GetCapturedStdout());
}

}  // namespace zyt_std_stl_test
