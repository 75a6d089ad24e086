// Result files, the post-processor's models and result queries, legends
// and the object map.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/post/result_file.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_curve.h"
#include "zy_sf.h"

namespace zyt_sf_post_test {

constexpr int kNodes = 50, kElements = 20;

// A result file with known values: case 1 "Static" (value 0) with
// iterations 1 and 2, case 2 "Mode 1" (value 12.5) with iteration 1.
// Nodal displacement X = id / 2, Y = -id, magnitude = id * sqrt(5) / 2 at
// iteration i scaled by i; elemental stress von Mises = 100 + id.
int write_file(const std::string& path) {
    SFPPR_FILE::Writer w;
    int rc = w.Begin(path);
    rc = rc ? rc : w.AddCase(1, "Static", 0);
    rc = rc ? rc : w.AddCase(2, "Mode 1", 12.5);
    rc = rc ? rc : w.AddIteration(1, 1, "Increment 1");
    rc = rc ? rc : w.AddIteration(1, 2, "Increment 2");
    rc = rc ? rc : w.AddIteration(2, 1, "Mode 1");
    std::vector<int> ids;
    for (int i = 1; i <= kNodes; ++i) ids.push_back(i);
    for (int iter = 1; iter <= 2 && rc == 0; ++iter) {
        const SFPPR_result_type_t disp{SFPPR_QUANTITY_DISPLACEMENT, SFPPR_LOCATION_NODAL, SFPPR_DATA_VECTOR};
        std::vector<double> x, y, mag;
        for (int id : ids) {
            x.push_back(iter * id / 2.0);
            y.push_back(-iter * id);
            mag.push_back(iter * id * std::sqrt(5.0) / 2);
        }
        rc = rc ? rc : w.AddValues({1, iter, disp, SFPPR_COMP_X}, SFPPR_OBJECT_NODE, ids.data(), x.data(), ids.size());
        rc = rc ? rc : w.AddValues({1, iter, disp, SFPPR_COMP_Y}, SFPPR_OBJECT_NODE, ids.data(), y.data(), ids.size());
        rc = rc ? rc
                : w.AddValues({1, iter, disp, SFPPR_COMP_MAGNITUDE}, SFPPR_OBJECT_NODE, ids.data(), mag.data(),
                              ids.size());
    }
    const SFPPR_result_type_t stress{SFPPR_QUANTITY_STRESS, SFPPR_LOCATION_ELEMENTAL, SFPPR_DATA_TENSOR};
    std::vector<int> eids;
    std::vector<double> vm;
    for (int i = 1; i <= kElements; ++i) {
        eids.push_back(i);
        vm.push_back(100 + i);
    }
    rc = rc ? rc
            : w.AddValues({1, 1, stress, SFPPR_COMP_VON_MISES}, SFPPR_OBJECT_ELEMENT, eids.data(), vm.data(),
                          eids.size());
    SFPPR_FILE::CoordSys cyl;
    cyl.type = SFPPR_CSYS_ABSOLUTE_CYLINDRICAL;
    rc = rc ? rc : w.AddCoordSys(SFPPR_FILE::CoordSys{});
    rc = rc ? rc : w.AddCoordSys(cyl);
    return rc ? rc : w.Commit();
}

class SfPostTest : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_TRUE(dir_.ok());
        file_ = dir_.file("results.zyrs");
        ASSERT_EQ(0, write_file(file_));
        ASSERT_EQ(0, ZY_SF_POST_initialize());
    }
    void TearDown() override {
        ZY_SF_POST_terminate();
        ZyTest::TearDown();
    }
    int open(int* model) { return ZY_SF_POST_open_model(file_.c_str(), nullptr, SFPPR_RESULT_FILE_ZYRS, model); }
    zytest::TempDir dir_{"zy_post"};
    std::string file_;
};

template <class T>
std::vector<T> take(int n, T* a) {
    std::vector<T> v(a, a + n);
    ZY_free(a);
    return v;
}

TEST_F(SfPostTest, ModelsAreNumberedFromOneAndListed) {
    int count = -1, *nums = nullptr;
    EXPECT_EQ(0, ZY_SF_POST_ask_all_model_nums(&count, &nums));
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, nums);
    int a = 0, b = 0;
    ASSERT_EQ(0, open(&a));
    ASSERT_EQ(0, open(&b));
    EXPECT_EQ(1, a);
    EXPECT_EQ(2, b);
    EXPECT_EQ(0, ZY_SF_POST_close_model(a));
    EXPECT_EQ(0, ZY_SF_POST_ask_all_model_nums(&count, &nums));
    EXPECT_EQ(std::vector<int>{2}, take(count, nums));
    EXPECT_EQ(SFPPR_ERR_unknown_model, ZY_SF_POST_close_model(a));
    EXPECT_EQ(0, ZY_SF_POST_close_model(b));
    // Opening needs the module.
    ZY_SF_POST_terminate();
    EXPECT_EQ(SFPPR_ERR_not_initialized, open(&a));
    EXPECT_EQ(0, a);
}

TEST_F(SfPostTest, EveryQueryReadsTheAnalyticValues) {
    int m = 0;
    ASSERT_EQ(0, open(&m));
    EXPECT_EQ(0, ZY_SF_POST_initialize_model(m));
    int n = 0, *cases = nullptr, *iters = nullptr;
    ASSERT_EQ(0, ZY_SF_POST_ask_result_cases(m, &n, &cases));
    EXPECT_EQ((std::vector<int>{1, 2}), take(n, cases));
    ASSERT_EQ(0, ZY_SF_POST_ask_result_iters(m, 1, &n, &iters));
    EXPECT_EQ((std::vector<int>{1, 2}), take(n, iters));
    SFPPR_result_type_t* types = nullptr;
    ASSERT_EQ(0, ZY_SF_POST_ask_result_types(m, 1, 1, &n, &types));
    std::vector<SFPPR_result_type_t> t = take(n, types);
    ASSERT_EQ(2u, t.size());
    EXPECT_EQ(SFPPR_QUANTITY_DISPLACEMENT, t[0].quantity);
    EXPECT_EQ(SFPPR_QUANTITY_STRESS, t[1].quantity);
    EXPECT_EQ(SFPPR_LOCATION_ELEMENTAL, t[1].location);
    SFPPR_result_comp_t* comps = nullptr;
    ASSERT_EQ(0, ZY_SF_POST_ask_result_comps(m, 1, 1, SFPPR_QUANTITY_DISPLACEMENT, SFPPR_LOCATION_NODAL,
                                             SFPPR_DATA_VECTOR, &n, &comps));
    EXPECT_EQ((std::vector<SFPPR_result_comp_t>{SFPPR_COMP_X, SFPPR_COMP_Y, SFPPR_COMP_MAGNITUDE}), take(n, comps));

    // The first result after initialisation: displacement X of iteration 1.
    int c = 0, it = 0;
    SFPPR_result_type_t type{};
    SFPPR_result_comp_t comp{};
    char ct[ZY_SF_POST_TEXT_SIZE], itx[ZY_SF_POST_TEXT_SIZE], tt[ZY_SF_POST_TEXT_SIZE], cpt[ZY_SF_POST_TEXT_SIZE];
    ASSERT_EQ(0, ZY_SF_POST_ask_result_state(m, &c, ct, &it, itx, &type, tt, &comp, cpt));
    EXPECT_EQ(1, c);
    EXPECT_EQ(1, it);
    EXPECT_STREQ("Static", ct);
    EXPECT_STREQ("Increment 1", itx);
    EXPECT_STREQ("Displacement - Nodal", tt);
    EXPECT_STREQ("X", cpt);
    float v = 0;
    EXPECT_EQ(0, ZY_SF_POST_ask_id_result(m, SFPPR_OBJECT_NODE, 7, &v));
    EXPECT_FLOAT_EQ(3.5f, v);
    EXPECT_EQ(SFPPR_ERR_no_result, ZY_SF_POST_ask_id_result(m, SFPPR_OBJECT_NODE, kNodes + 1, &v));
    EXPECT_EQ(SFPPR_ERR_no_result, ZY_SF_POST_ask_id_result(m, SFPPR_OBJECT_ELEMENT, 7, &v));

    // Iteration 2's magnitude: extremes and extreme ids.
    ASSERT_EQ(0, ZY_SF_POST_set_result_state(m, 1, nullptr, 2, nullptr, SFPPR_QUANTITY_DISPLACEMENT,
                                             SFPPR_LOCATION_NODAL, SFPPR_DATA_VECTOR, nullptr, SFPPR_COMP_MAGNITUDE,
                                             nullptr));
    SFPPR_result_type_loc_t loc{};
    double lo = 0, hi = 0;
    ASSERT_EQ(0, ZY_SF_POST_ask_extreme_results(m, &loc, &lo, &hi));
    EXPECT_EQ(SFPPR_LOCATION_NODAL, loc);
    EXPECT_DOUBLE_EQ(2 * std::sqrt(5.0) / 2, lo);
    EXPECT_DOUBLE_EQ(2 * kNodes * std::sqrt(5.0) / 2, hi);
    int ids[3];
    float vals[3];
    ASSERT_EQ(0, ZY_SF_POST_ask_extreme_id_results(m, SFPPR_MAX, SFPPR_OBJECT_NODE, 3, ids, vals));
    EXPECT_EQ(kNodes, ids[0]);
    EXPECT_EQ(kNodes - 2, ids[2]);
    EXPECT_FLOAT_EQ(float(2 * (kNodes - 1) * std::sqrt(5.0) / 2), vals[1]);
    ASSERT_EQ(0, ZY_SF_POST_ask_extreme_id_results(m, SFPPR_MIN, SFPPR_OBJECT_NODE, 1, ids, vals));
    EXPECT_EQ(1, ids[0]);
    // More asked than there are: the rest 0.
    int eids[25];
    float evals[25];
    ASSERT_EQ(0, ZY_SF_POST_set_result_state(m, 1, "", 1, "", SFPPR_QUANTITY_STRESS, SFPPR_LOCATION_ELEMENTAL,
                                             SFPPR_DATA_TENSOR, "", SFPPR_COMP_VON_MISES, ""));
    ASSERT_EQ(0, ZY_SF_POST_ask_extreme_id_results(m, SFPPR_MIN, SFPPR_OBJECT_ELEMENT, 25, eids, evals));
    EXPECT_EQ(1, eids[0]);
    EXPECT_FLOAT_EQ(101, evals[0]);
    EXPECT_EQ(0, eids[20]);
    EXPECT_EQ(0, ZY_SF_POST_ask_extreme_results(m, &loc, &lo, &hi));
    EXPECT_EQ(SFPPR_LOCATION_ELEMENTAL, loc);
    EXPECT_DOUBLE_EQ(100 + kElements, hi);

    // A selection the file does not have: refused, the selection kept.
    EXPECT_EQ(SFPPR_ERR_no_result,
              ZY_SF_POST_set_result_state(m, 2, nullptr, 1, nullptr, SFPPR_QUANTITY_STRESS, SFPPR_LOCATION_ELEMENTAL,
                                          SFPPR_DATA_TENSOR, nullptr, SFPPR_COMP_VON_MISES, nullptr));
    ASSERT_EQ(0, ZY_SF_POST_ask_result_state(m, &c, nullptr, &it, nullptr, &type, nullptr, &comp, nullptr));
    EXPECT_EQ(SFPPR_COMP_VON_MISES, comp);
    unsigned char valid = 0;
    EXPECT_EQ(0, ZY_SF_POST_is_result_valid(m, &valid));
    EXPECT_EQ(1, valid);

    char name[ZY_SF_POST_FILE_NAME_SIZE];
    EXPECT_EQ(0, ZY_SF_POST_ask_result_file_name(m, name));
    EXPECT_EQ(file_, name);
    double value = 0;
    EXPECT_EQ(0, ZY_SF_POST_ask_rescase_trn(m, 2, ct, &value));
    EXPECT_STREQ("Mode 1", ct);
    EXPECT_DOUBLE_EQ(12.5, value);
    EXPECT_EQ(SFPPR_ERR_no_result, ZY_SF_POST_ask_rescase_trn(m, 3, ct, &value));
    EXPECT_EQ(0, ZY_SF_POST_ask_resiter_trn(m, 1, 2, itx));
    EXPECT_STREQ("Increment 2", itx);

    // Coordinate systems.
    SFPPR_coord_sys_type_t* css = nullptr;
    ASSERT_EQ(0, ZY_SF_POST_ask_coord_syss(m, &n, &css));
    EXPECT_EQ((std::vector<SFPPR_coord_sys_type_t>{SFPPR_CSYS_ABSOLUTE_RECTANGULAR, SFPPR_CSYS_ABSOLUTE_CYLINDRICAL}),
              take(n, css));
    unsigned char abs_rec = 0;
    EXPECT_EQ(0, ZY_SF_POST_is_csys_abs_rec(m, &abs_rec));
    EXPECT_EQ(1, abs_rec);
    const double o[3] = {1, 2, 3}, x[3] = {0, 1, 0}, y[3] = {-1, 0, 0};
    EXPECT_EQ(0, ZY_SF_POST_set_coord_sys_values(m, SFPPR_CSYS_USER_RECTANGULAR, o, x, y));
    SFPPR_coord_sys_type_t cs{};
    double ob[3], xb[3], yb[3];
    EXPECT_EQ(0, ZY_SF_POST_ask_coord_sys_values(m, &cs, ob, xb, yb));
    EXPECT_EQ(SFPPR_CSYS_USER_RECTANGULAR, cs);
    EXPECT_EQ(3.0, ob[2]);
    EXPECT_EQ(-1.0, yb[0]);
    EXPECT_EQ(0, ZY_SF_POST_is_csys_abs_rec(m, &abs_rec));
    EXPECT_EQ(0, abs_rec);
    EXPECT_EQ(0, ZY_SF_POST_close_model(m));
}

// Values in the system asked for: a user rectangular system turns the
// vector's components into its axes (X along absolute Y, Y along -X, so X'
// = y = -id and Y' = -x = -id / 2 at iteration 1), in single values and
// extremes; a magnitude and a von Mises value stay; cylindrical components
// need the node's place, which the file does not hold: no result.
TEST_F(SfPostTest, ValuesAreGivenInTheResultCoordinateSystem) {
    int m = 0;
    ASSERT_EQ(0, open(&m));
    ASSERT_EQ(0, ZY_SF_POST_initialize_model(m));
    const double o[3] = {1, 2, 3}, x[3] = {0, 1, 0}, y[3] = {-1, 0, 0};
    ASSERT_EQ(0, ZY_SF_POST_set_coord_sys_values(m, SFPPR_CSYS_USER_RECTANGULAR, o, x, y));
    auto select = [&](SFPPR_result_comp_t comp) {
        return ZY_SF_POST_set_result_state(m, 1, nullptr, 1, nullptr, SFPPR_QUANTITY_DISPLACEMENT,
                                           SFPPR_LOCATION_NODAL, SFPPR_DATA_VECTOR, nullptr, comp, nullptr);
    };
    struct Row {
        SFPPR_result_comp_t comp;
        double at7, lo, hi;
        int largest;  // the id of the largest value
    };
    const Row rows[] = {
        {SFPPR_COMP_X, -7, -kNodes, -1, 1},
        {SFPPR_COMP_Y, -3.5, -kNodes / 2.0, -0.5, 1},
        {SFPPR_COMP_MAGNITUDE, 7 * std::sqrt(5.0) / 2, std::sqrt(5.0) / 2, kNodes * std::sqrt(5.0) / 2, kNodes},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.comp);
        ASSERT_EQ(0, select(r.comp));
        float v = 0;
        ASSERT_EQ(0, ZY_SF_POST_ask_id_result(m, SFPPR_OBJECT_NODE, 7, &v));
        EXPECT_FLOAT_EQ(float(r.at7), v);
        SFPPR_result_type_loc_t loc{};
        double lo = 0, hi = 0;
        ASSERT_EQ(0, ZY_SF_POST_ask_extreme_results(m, &loc, &lo, &hi));
        EXPECT_NEAR(r.lo, lo, 1e-12);
        EXPECT_NEAR(r.hi, hi, 1e-12);
        int ids[2] = {0, 0};
        float vals[2] = {0, 0};
        ASSERT_EQ(0, ZY_SF_POST_ask_extreme_id_results(m, SFPPR_MAX, SFPPR_OBJECT_NODE, 2, ids, vals));
        EXPECT_EQ(r.largest, ids[0]);
        EXPECT_FLOAT_EQ(float(r.hi), vals[0]);
    }
    const double none[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_SF_POST_set_coord_sys_values(m, SFPPR_CSYS_ABSOLUTE_CYLINDRICAL, none, x, y));
    float v = 0;
    ASSERT_EQ(0, select(SFPPR_COMP_X));
    EXPECT_EQ(SFPPR_ERR_no_result, ZY_SF_POST_ask_id_result(m, SFPPR_OBJECT_NODE, 7, &v));
    ASSERT_EQ(0, select(SFPPR_COMP_MAGNITUDE));
    EXPECT_EQ(0, ZY_SF_POST_ask_id_result(m, SFPPR_OBJECT_NODE, 7, &v));
    EXPECT_FLOAT_EQ(float(7 * std::sqrt(5.0) / 2), v);
    EXPECT_EQ(0, ZY_SF_POST_close_model(m));
}

TEST_F(SfPostTest, TranslationsWithoutAModel) {
    char text[ZY_SF_POST_TEXT_SIZE];
    struct Case {
        int q, loc, dt;
        const char* text;
    } types[] = {{SFPPR_QUANTITY_STRESS, SFPPR_LOCATION_ELEMENTAL, SFPPR_DATA_TENSOR, "Stress - Elemental"},
                 {SFPPR_QUANTITY_TEMPERATURE, SFPPR_LOCATION_NODAL, SFPPR_DATA_SCALAR, "Temperature - Nodal"}};
    for (const Case& c : types) {
        EXPECT_EQ(0, ZY_SF_POST_ask_restype_trn(c.q, c.loc, c.dt, text));
        EXPECT_STREQ(c.text, text);
    }
    EXPECT_EQ(SFPPR_ERR_bad_argument, ZY_SF_POST_ask_restype_trn(99, 1, 1, text));
    struct Comp {
        SFPPR_result_comp_t c;
        SFPPR_coord_sys_type_t cs;
        const char* text;
    } comps[] = {{SFPPR_COMP_X, SFPPR_CSYS_ABSOLUTE_RECTANGULAR, "X"},
                 {SFPPR_COMP_Y, SFPPR_CSYS_ABSOLUTE_CYLINDRICAL, "Theta"},
                 {SFPPR_COMP_Z, SFPPR_CSYS_ABSOLUTE_SPHERICAL, "Phi"},
                 {SFPPR_COMP_VON_MISES, SFPPR_CSYS_ABSOLUTE_CYLINDRICAL, "Von Mises"}};
    for (const Comp& c : comps) {
        EXPECT_EQ(0, ZY_SF_POST_ask_rescomp_trn(c.c, c.cs, text));
        EXPECT_STREQ(c.text, text);
    }
    EXPECT_EQ(SFPPR_ERR_bad_argument, ZY_SF_POST_ask_rescomp_trn(SFPPR_result_comp_t(40), SFPPR_CSYS_ABSOLUTE_RECTANGULAR, text));
}

TEST_F(SfPostTest, UnknownModelNumberEverywhere) {
    int n = 0, *ia = nullptr, i = 0;
    SFPPR_result_type_t* types = reinterpret_cast<SFPPR_result_type_t*>(8);
    SFPPR_result_comp_t* comps = nullptr;
    SFPPR_coord_sys_type_t* css = nullptr;
    SFPPR_result_type_t t{};
    SFPPR_result_comp_t c{};
    SFPPR_result_type_loc_t loc{};
    SFPPR_coord_sys_type_t cs{};
    double d = 0, v3[3];
    float f = 0;
    unsigned char b = 0;
    char text[ZY_SF_POST_FILE_NAME_SIZE];
    const int codes[] = {
        ZY_SF_POST_initialize_model(9),
        ZY_SF_POST_close_model(9),
        ZY_SF_POST_ask_result_cases(9, &n, &ia),
        ZY_SF_POST_ask_result_iters(9, 1, &n, &ia),
        ZY_SF_POST_ask_result_types(9, 1, 1, &n, &types),
        ZY_SF_POST_ask_result_comps(9, 1, 1, 1, 1, 1, &n, &comps),
        ZY_SF_POST_ask_result_state(9, &i, text, &i, text, &t, text, &c, text),
        ZY_SF_POST_set_result_state(9, 1, "", 1, "", 1, 1, 1, "", SFPPR_COMP_X, ""),
        ZY_SF_POST_ask_extreme_results(9, &loc, &d, &d),
        ZY_SF_POST_ask_extreme_id_results(9, SFPPR_MAX, SFPPR_OBJECT_NODE, 1, &i, &f),
        ZY_SF_POST_ask_id_result(9, SFPPR_OBJECT_NODE, 1, &f),
        ZY_SF_POST_is_result_valid(9, &b),
        ZY_SF_POST_ask_result_file_name(9, text),
        ZY_SF_POST_is_csys_abs_rec(9, &b),
        ZY_SF_POST_ask_coord_sys_values(9, &cs, v3, v3, v3),
        ZY_SF_POST_set_coord_sys_values(9, cs, v3, v3, v3),
        ZY_SF_POST_ask_coord_syss(9, &n, &css),
        ZY_SF_POST_ask_rescase_trn(9, 1, text, &d),
        ZY_SF_POST_ask_resiter_trn(9, 1, 1, text),
    };
    for (size_t k = 0; k < sizeof codes / sizeof codes[0]; ++k) EXPECT_EQ(SFPPR_ERR_unknown_model, codes[k]) << k;
    EXPECT_EQ(reinterpret_cast<SFPPR_result_type_t*>(8), types);  // no result call made
    EXPECT_EQ("Unknown result model", fail_text(SFPPR_ERR_unknown_model));
}

// Copies the good file with a change: bytes at an offset, or cut short.
std::string variant(const std::string& good, const std::string& out, long offset, const std::string& bytes,
                    long cut = -1) {
    std::ifstream in(good, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string data = all.str();
    if (offset >= 0) data.replace(static_cast<size_t>(offset), bytes.size(), bytes);
    if (cut >= 0) data.resize(static_cast<size_t>(cut));
    std::ofstream(out, std::ios::binary) << data;
    return out;
}

TEST_F(SfPostTest, FaultyFilesAsATable) {
    std::ifstream in(file_, std::ios::binary | std::ios::ate);
    const long size = static_cast<long>(in.tellg());
    ASSERT_GT(size, 8192);
    std::ofstream(dir_.file("text.zyrs")) << "not a database";
    std::ofstream(dir_.file("long.zyrs")) << std::string(5000, 'z');
    struct Case {
        std::string path;
        int type;
        int code;
    } cases[] = {
        {dir_.file("missing.zyrs"), SFPPR_RESULT_FILE_ZYRS, SFPPR_ERR_cannot_open},
        {dir_.path(), SFPPR_RESULT_FILE_ZYRS, SFPPR_ERR_cannot_open},
        {dir_.file("text.zyrs"), SFPPR_RESULT_FILE_ZYRS, SFPPR_ERR_foreign},
        {dir_.file("long.zyrs"), SFPPR_RESULT_FILE_ZYRS, SFPPR_ERR_foreign},
        {variant(file_, dir_.file("truncated.zyrs"), -1, "", size / 2), SFPPR_RESULT_FILE_ZYRS, SFPPR_ERR_corrupt},
        {variant(file_, dir_.file("corrupt.zyrs"), 4096, std::string(4096, '\xA5')), SFPPR_RESULT_FILE_ZYRS,
         SFPPR_ERR_corrupt},
        {variant(file_, dir_.file("header.zyrs"), 16, std::string(8, '\xFF')), SFPPR_RESULT_FILE_ZYRS,
         SFPPR_ERR_corrupt},
        {variant(file_, dir_.file("foreign.zyrs"), 68, std::string("ZYHP", 4)), SFPPR_RESULT_FILE_ZYRS,
         SFPPR_ERR_foreign},
        {variant(file_, dir_.file("newer.zyrs"), 60, std::string("\0\0\0\2", 4)), SFPPR_RESULT_FILE_ZYRS,
         SFPPR_ERR_newer},
        {file_, 7, SFPPR_ERR_file_type},
        {"", SFPPR_RESULT_FILE_ZYRS, SFPPR_ERR_cannot_open},
    };
    for (const Case& c : cases) {
        int m = 5;
        EXPECT_EQ(c.code, ZY_SF_POST_open_model(c.path.c_str(), nullptr, SFPPR_result_file_type_t(c.type), &m))
            << c.path;
        EXPECT_EQ(0, m);
    }
    int m = 0;
    EXPECT_EQ(SFPPR_ERR_bad_argument, ZY_SF_POST_open_model(nullptr, nullptr, SFPPR_RESULT_FILE_ZYRS, &m));
    int count = -1, *nums = nullptr;
    EXPECT_EQ(0, ZY_SF_POST_ask_all_model_nums(&count, &nums));
    EXPECT_EQ(0, count);
}

// Runs SQL on a copy of a result file.
std::string mutant(const std::string& good, const std::string& out, const std::string& sql) {
    variant(good, out, -1, "");
    sqlite3* db = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_open_v2(out.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr));
    char* err = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err)) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
    return out;
}

// What the writer never writes is refused when read (1540405): a table
// replaced by a view whose rows never end, at once; values that are no
// finite numbers and ids out of range, by the query that meets them.
TEST_F(SfPostTest, WhatTheWriterNeverWritesIsRefused) {
    const std::string endless = " AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT ";
    for (const char* table : {"cases", "iterations", "results", "vals", "coord_systems"}) {
        SCOPED_TRACE(table);
        std::string t = table;
        std::string f = mutant(file_, dir_.file("view_" + t + ".zyrs"),
                               "ALTER TABLE " + t + " RENAME TO " + t + "_real; CREATE VIEW " + t + endless + t +
                                   "_real.* FROM " + t + "_real, c;");
        int code = 0;
        EXPECT_EQ(nullptr, SFPPR_FILE::Reader::Open(f, &code));
        EXPECT_EQ(SFPPR_ERR_corrupt, code);
        int m = 5;
        EXPECT_EQ(SFPPR_ERR_corrupt, ZY_SF_POST_open_model(f.c_str(), nullptr, SFPPR_RESULT_FILE_ZYRS, &m));
        EXPECT_EQ(0, m);
    }
    const SFPPR_result_type_t disp{SFPPR_QUANTITY_DISPLACEMENT, SFPPR_LOCATION_NODAL, SFPPR_DATA_VECTOR};
    const SFPPR_FILE::ResultKey x{1, 1, disp, SFPPR_COMP_X};
    struct Case {
        const char* what;
        const char* sql;
        int query;  // 0 cases, 1 the value of node 1, 2 the extremes, 3 the largest ids
    } cases[] = {
        {"an infinite value", "UPDATE vals SET value = 9e999 WHERE entity = 1", 1},
        {"an infinite value at an end", "UPDATE vals SET value = 9e999 WHERE entity = 1", 2},
        {"a text value", "UPDATE vals SET value = 'abc' WHERE entity = 2", 2},
        {"a text value among the largest", "UPDATE vals SET value = 'abc' WHERE entity = 2", 3},
        {"an entity id past INT_MAX", "UPDATE vals SET entity = 2147483648 WHERE entity = 50", 3},
        {"an infinite case value", "UPDATE cases SET value = -9e999 WHERE case_id = 1", 0},
        {"a case id past INT_MAX", "UPDATE cases SET case_id = 2147483648 WHERE case_id = 2", 0},
        {"a case value of text", "UPDATE cases SET value = 'x' WHERE case_id = 2", 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string f = mutant(file_, dir_.file("value" + std::to_string(++n) + ".zyrs"), c.sql);
        int code = -1;
        std::unique_ptr<SFPPR_FILE::Reader> r = SFPPR_FILE::Reader::Open(f, &code);
        ASSERT_NE(nullptr, r);
        long long id = 0;
        ASSERT_EQ(0, r->ResultId(x, &id));
        double v = 0, lo = 0, hi = 0;
        std::vector<SFPPR_FILE::Case> all;
        std::vector<int> ids;
        std::vector<double> values;
        int got = c.query == 0   ? r->Cases(&all)
                  : c.query == 1 ? r->Value(id, SFPPR_OBJECT_NODE, 1, &v)
                  : c.query == 2 ? r->Extremes(id, &lo, &hi)
                                 : r->ExtremeIds(id, SFPPR_OBJECT_NODE, true, 60, &ids, &values);
        EXPECT_EQ(SFPPR_ERR_corrupt, got);
    }
}

TEST_F(SfPostTest, ModuleAndModelFailuresAreCodes) {
    ZY_SF_POST_terminate();
    HOST_TEST_fail_service("SFPPM_init_module", 1540466, 1);
    EXPECT_EQ(1540466, ZY_SF_POST_initialize());
    int m = 0;
    EXPECT_EQ(SFPPR_ERR_not_initialized, open(&m));
    ASSERT_EQ(0, ZY_SF_POST_initialize());
    // A file with a case but no results: the model opens, its
    // initialisation fails with the post-processor's code.
    const std::string empty = dir_.file("empty.zyrs");
    SFPPR_FILE::Writer w;
    ASSERT_EQ(0, w.Begin(empty));
    ASSERT_EQ(0, w.AddCase(1, "nothing", 0));
    ASSERT_EQ(0, w.Commit());
    ASSERT_EQ(0, ZY_SF_POST_open_model(empty.c_str(), nullptr, SFPPR_RESULT_FILE_ZYRS, &m));
    EXPECT_EQ(SFPPR_ERR_no_result, ZY_SF_POST_initialize_model(m));
    unsigned char valid = 1;
    EXPECT_EQ(0, ZY_SF_POST_is_result_valid(m, &valid));
    EXPECT_EQ(0, valid);
    float v = 0;
    EXPECT_EQ(SFPPR_ERR_no_result, ZY_SF_POST_ask_id_result(m, SFPPR_OBJECT_NODE, 1, &v));
    EXPECT_EQ(0, ZY_SF_POST_close_model(m));
}

TEST_F(SfPostTest, WriterRefusesBadDataAndLeavesNoFile) {
    const std::string path = dir_.file("bad.zyrs");
    SFPPR_FILE::Writer w;
    ASSERT_EQ(0, w.Begin(path));
    ASSERT_EQ(0, w.AddCase(1, "a", 0));
    const int ids[2] = {3, 3};
    const double values[2] = {1, 2};
    const SFPPR_result_type_t t{1, 1, 1};
    EXPECT_EQ(SFPPR_ERR_write, w.AddValues({1, 1, t, 0}, SFPPR_OBJECT_NODE, ids, values, 2));  // id twice
    EXPECT_EQ(SFPPR_ERR_bad_argument, w.Commit());
    std::ifstream gone(path);
    EXPECT_FALSE(gone.good());
    std::ifstream temp(path + ".writing");
    EXPECT_FALSE(temp.good());
    SFPPR_FILE::Writer again;
    EXPECT_EQ(SFPPR_ERR_bad_argument, again.Begin(file_));  // never over an existing file
}

TEST_F(SfPostTest, InitialisationAndRetiredExports) {
    unsigned char flag = 7;
    EXPECT_EQ(1540466, ZY_SF_POST_is_initialized(&flag));
    EXPECT_EQ(7, flag);
    EXPECT_EQ("Error in initializing Post processor", fail_text(1540466));
    EXPECT_EQ(1765125, ZY_SF_POST_query_loc(nullptr));
    EXPECT_EQ(0, ZY_SF_post_set_target(3));
    int view = 0;
    EXPECT_EQ(0, ZY_SF_POST_add_post_view(1, &view));
    EXPECT_EQ(0, view);
    EXPECT_EQ(0, ZY_SF_POST_add_to_selected_views(1));
    EXPECT_EQ(0, ZY_SF_POST_clone_post_view(1, &view));
    EXPECT_EQ(0, ZY_SF_POST_delete_from_selected_views(1));
    EXPECT_EQ(0, ZY_SF_POST_delete_post_view(1));
    EXPECT_EQ(0, ZY_SF_POST_load_post_view(1, 1));
    EXPECT_EQ(0, ZY_SF_POST_set_active_view(1));
    EXPECT_EQ(0, ZY_SF_POST_set_post_view_name(1, nullptr));
    EXPECT_EQ(0, ZY_SF_POST_view_layout(1));
}

// The previous level's post-processing of the current model is that
// level's alone.
TEST(SfPostLevels, PreviousOnlyNamesAreAbsent) {
    for (const char* name : {"ZY_SF_POST_initialise_clip_params", "ZY_SF_POST_get_fringe_params",
                             "ZY_SF_POST_initialise_result_parms", "ZY_SF_POST_write_ident_data",
                             "ZY_SF_POST_get_unit_tag", "ZY_SF_POST_export_vrml", "ZY_SF_marker_display",
                             "ZY_SF_post_mark_setting", "ZY_SF_set_import_result_filename",
                             "ZY_SF_POST_create_combined_lcase", "ZY_SF_POST_overlay", "ZY_SF_POST_exit_overlay"})
        EXPECT_FALSE(level_exports(name)) << name;
}

TEST(SfPostNotInitialised, Answer1105000) {
    int m = 0, n = 0, *a = nullptr;
    float f = 0;
    char text[ZY_SF_POST_TEXT_SIZE];
    EXPECT_EQ(1105000, ZY_SF_POST_initialize());
    EXPECT_EQ(1105000, ZY_SF_POST_open_model("x", nullptr, SFPPR_RESULT_FILE_ZYRS, &m));
    EXPECT_EQ(1105000, ZY_SF_POST_ask_all_model_nums(&n, &a));
    EXPECT_EQ(1105000, ZY_SF_POST_ask_id_result(1, SFPPR_OBJECT_NODE, 1, &f));
    EXPECT_EQ(1105000, ZY_SF_POST_ask_restype_trn(1, 1, 1, text));
    EXPECT_EQ(1105000, ZY_SF_POST_view_layout(1));
    EXPECT_EQ(1105000, ZY_SF_post_set_target(1));
    EXPECT_EQ(1765125, ZY_SF_POST_query_loc(nullptr));
    ZY_SF_POST_terminate();
    ZY_SF_LEGEND_attr_t* attr = nullptr;
    EXPECT_EQ(1105000, ZY_SF_LEGEND_new_attr(&attr));
    EXPECT_EQ(42u, ZY_SF_map_object_to_current_part(42));
}

// --- Legends and the object map ----------------------------------------------------

class SfLegendTest : public NewPartTest {};

TEST_F(SfLegendTest, MakeTitleCreateAskFree) {
    ZY_SF_LEGEND_attr_t* attr = nullptr;
    ASSERT_EQ(0, ZY_SF_LEGEND_new_attr(&attr));
    ZY_SF_LEGEND_title_t* title = nullptr;
    ASSERT_EQ(0, ZY_SF_LEGEND_add_index_text_title(attr, &title));
    ASSERT_EQ(0, ZY_SF_LEGEND_add_title_line(title, "Displacement - Nodal"));
    ASSERT_EQ(0, ZY_SF_LEGEND_add_title_line(title, "Magnitude"));
    attr->minimum = -1;
    attr->maximum = 4;
    attr->num_colors = 8;
    zy_tag_t legend = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_LEGEND_create_legend(attr, &legend));
    EXPECT_NE(NULL_TAG, legend);
    EXPECT_EQ(0, ZY_SF_LEGEND_free_attr(attr));

    ZY_SF_LEGEND_attr_t* back = nullptr;
    ASSERT_EQ(0, ZY_SF_LEGEND_ask_attribute(legend, &back));
    ASSERT_EQ(1, back->num_titles);
    ASSERT_EQ(2, back->titles[0]->num_lines);
    EXPECT_STREQ("Magnitude", back->titles[0]->lines[1]);
    EXPECT_EQ(8, back->num_colors);
    EXPECT_EQ(4.0, back->maximum);
    EXPECT_EQ(0, ZY_SF_LEGEND_free_attr(back));

    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = objects_of_type(164).empty() ? NULL_TAG : objects_of_type(164)[0];
    ASSERT_NE(NULL_TAG, again);
    EXPECT_EQ(0, ZY_SF_LEGEND_delete_legend(again));
    EXPECT_EQ(1540412, ZY_SF_LEGEND_ask_attribute(again, &back));
    EXPECT_EQ(1540412, ZY_SF_LEGEND_delete_legend(part_));
}

TEST_F(SfLegendTest, BadRecordsAreRefused) {
    ZY_SF_LEGEND_attr_t on_stack{};
    zy_tag_t legend = NULL_TAG;
    ZY_SF_LEGEND_title_t* title = nullptr;
    EXPECT_EQ(1540411, ZY_SF_LEGEND_create_legend(nullptr, &legend));
    EXPECT_EQ(1540411, ZY_SF_LEGEND_create_legend(&on_stack, &legend));
    EXPECT_EQ(1540411, ZY_SF_LEGEND_free_attr(nullptr));
    EXPECT_EQ(1540411, ZY_SF_LEGEND_free_attr(&on_stack));
    EXPECT_EQ(1540411, ZY_SF_LEGEND_add_index_text_title(nullptr, &title));
    EXPECT_EQ(1540411, ZY_SF_LEGEND_add_title_line(nullptr, "x"));
    ZY_SF_LEGEND_attr_t* attr = nullptr;
    ASSERT_EQ(0, ZY_SF_LEGEND_new_attr(&attr));
    ASSERT_EQ(0, ZY_SF_LEGEND_add_index_text_title(attr, &title));
    EXPECT_EQ(1540411, ZY_SF_LEGEND_add_title_line(title, std::string(ZY_SF_LEGEND_LINE_MAX + 1, 'x').c_str()));
    EXPECT_EQ(1540411, ZY_SF_LEGEND_add_title_line(title, nullptr));
    attr->num_colors = 1;
    EXPECT_EQ(1540411, ZY_SF_LEGEND_create_legend(attr, &legend));
    attr->num_colors = 16;
    attr->minimum = 5;
    attr->maximum = 1;
    EXPECT_EQ(1540411, ZY_SF_LEGEND_create_legend(attr, &legend));
    EXPECT_EQ(NULL_TAG, legend);
    EXPECT_EQ(1105005, ZY_SF_LEGEND_create_legend(attr, nullptr));
    EXPECT_EQ(0, ZY_SF_LEGEND_free_attr(attr));
}

TEST_F(SfLegendTest, FormatTable) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {{0, "0.0000E+00"}, {1234.5678, "1.2346E+03"}, {-0.000123456, "-1.2346E-04"},
                 {1e300, "1.0000E+300"}, {INFINITY, "INF"}};
    for (const Case& c : cases) {
        char text[ZY_SF_LEGEND_TEXT_SIZE];
        EXPECT_EQ(0, ZY_SF_LEGEND_format_real_to_str(c.v, text));
        EXPECT_STREQ(c.text, text);
    }
    EXPECT_EQ(1540411, ZY_SF_LEGEND_format_real_to_str(1, nullptr));
}

TEST_F(SfLegendTest, ObjectMap) {
    EXPECT_EQ(NULL_TAG, ZY_SF_map_object_to_current_part(NULL_TAG));
    EXPECT_EQ(part_, ZY_SF_map_object_to_current_part(part_));
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    ASSERT_EQ(0, ZY_PART_set_display_part(part_));
    EXPECT_EQ(NULL_TAG, ZY_SF_map_object_to_current_part(other));  // not in the work part's tree
    EXPECT_EQ(NULL_TAG, ZY_SF_map_object_to_current_part(0x7fffff));
}


TEST_F(SfLegendTest, ObjectMapThroughTheAssembly) {
    // A point of a child part maps to its occurrence in the assembly.
    zy_tag_t child = NULL_TAG, point = NULL_TAG, instance = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("child.prt").c_str(), ZY_PART_METRIC, &child));
    const double at[3] = {1, 2, 3}, origin[3] = {10, 0, 0}, axes[6] = {1, 0, 0, 0, 1, 0};
    ASSERT_EQ(0, ZY_CURVE_create_point(at, &point));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_set_display_part(part_));
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(part_, path("child.prt").c_str(), "", "", origin, axes, 1, &instance, &ls));
    ZY_PART_free_load_status(&ls);
    const zy_tag_t mapped = ZY_SF_map_object_to_current_part(point);
    EXPECT_NE(NULL_TAG, mapped);
    EXPECT_NE(point, mapped);
    zy_tag_t* occs = nullptr;
    const int n = ZY_ASSEM_ask_occs_of_entity(point, &occs);
    ASSERT_GE(n, 1);
    EXPECT_EQ(occs[0], mapped);
    ZY_free(occs);
    // With the child as the work part the point is its own counterpart.
    ASSERT_EQ(0, ZY_PART_set_display_part(child));
    EXPECT_EQ(point, ZY_SF_map_object_to_current_part(point));
}

}  // namespace zyt_sf_post_test
