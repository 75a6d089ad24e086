// Coordinate systems and matrix objects: which values make a matrix, what
// a part file keeps of them, the work coordinate system and the mapping of
// points through it, the matrix of each kind of object, and the checks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/csys/csys.h"
#include "host/update/update.h"
#include "near.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_csys.h"
#include "zy_obj.h"
#include "zy_util.h"

namespace zyt_csys_test {

namespace {
constexpr int kDeletedTagCode = 3525001;
constexpr int kBadObjectCode = 3525002;
const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// A quarter turn about Z: X along absolute Y, Y along absolute -X.
const double kQuarterTurn[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
const double kOrigin[3] = {10, 20, 30};

near::Vec values_of(zy_tag_t matrix) {
    double m[9] = {};
    EXPECT_EQ(0, ZY_CSYS_ask_matrix_values(matrix, m));
    return near::v(m, 9);
}

class CsysTest : public NewPartTest {
protected:
    zy_tag_t matrix(const double values[9]) {
        zy_tag_t m = NULL_TAG;
        EXPECT_EQ(0, ZY_CSYS_create_matrix(values, &m));
        return m;
    }
    zy_tag_t csys(const double origin[3], const double values[9]) {
        zy_tag_t c = NULL_TAG;
        EXPECT_EQ(0, ZY_CSYS_create_csys(origin, matrix(values), &c));
        return c;
    }
    zy_tag_t wcs() {
        zy_tag_t w = NULL_TAG;
        EXPECT_EQ(0, ZY_CSYS_ask_wcs(&w));
        return w;
    }
};
}  // namespace

TEST_F(ZyTest, CoordinateSystemTableIsRegisteredAtStartUp) {
    EXPECT_EQ("The input coordinate system is invalid", fail_text(ZY_CSYS_err_invalid_csys));
}

TEST(CsysBeforeInit, MapPointWorksAndRefusesUnknownSpaces) {
    ASSERT_FALSE(ZY_is_initialized());
    const double p[3] = {1, 2, 3};
    double q[3] = {};
    for (int bad : {0, 4}) {
        EXPECT_EQ(ZY_CSYS_err_invalid_csys, ZY_CSYS_map_point(bad, p, ZY_CSYS_ROOT_COORDS, q)) << bad;
        EXPECT_EQ(ZY_CSYS_err_invalid_csys, ZY_CSYS_map_point(ZY_CSYS_ROOT_COORDS, p, bad, q)) << bad;
        EXPECT_EQ(ZY_CSYS_err_invalid_csys, ZY_CSYS_map_point(bad, nullptr, bad, nullptr)) << "codes first";
    }
    // No part is displayed: the work coordinate system is the absolute one.
    ASSERT_EQ(0, ZY_CSYS_map_point(ZY_CSYS_ROOT_WCS_COORDS, p, ZY_CSYS_ROOT_COORDS, q));
    near::expect_near(near::v(p, 3), near::v(q, 3));
    zy_tag_t m = 5;
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_CSYS_create_matrix(kIdentity, &m));
    EXPECT_EQ(NULL_TAG, m);
}

TEST_F(CsysTest, IdentityMakesAMatrixObject) {
    zy_tag_t m = matrix(kIdentity);
    ASSERT_NE(NULL_TAG, m);
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(m, &type, &subtype));
    EXPECT_EQ(ZY_CSYS_matrix_type, type);
    near::expect_near(near::v(kIdentity, 9), values_of(m));
}

struct BadMatrix {
    const char* name;
    double m[9];
};
class CsysRefusedMatrix : public CsysTest, public ::testing::WithParamInterface<BadMatrix> {};

TEST_P(CsysRefusedMatrix, GivesFirstArgumentCodeAndNullTag) {
    zy_tag_t m = 77;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_CSYS_create_matrix(GetParam().m, &m));
    EXPECT_EQ(NULL_TAG, m);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
INSTANTIATE_TEST_SUITE_P(
    Values, CsysRefusedMatrix,
    ::testing::Values(BadMatrix{"scaled", {2, 0, 0, 0, 2, 0, 0, 0, 2}}, BadMatrix{"skewed", {1, 0, 0, 0.5, 1, 0, 0, 0, 1}},
                      BadMatrix{"zero", {0, 0, 0, 0, 0, 0, 0, 0, 0}}, BadMatrix{"nan", {kNaN, 0, 0, 0, 1, 0, 0, 0, 1}},
                      BadMatrix{"infinite", {1, 0, 0, 0, kInf, 0, 0, 0, 1}},
                      BadMatrix{"slightly long", {1 + 1e-6, 0, 0, 0, 1, 0, 0, 0, 1}}),
    [](const ::testing::TestParamInfo<BadMatrix>& i) {
        std::string s = i.param.name;
        for (char& c : s)
            if (c == ' ') c = '_';
        return s;
    });

// A matrix that a coordinate system (or the part's furniture) is placed by
// cannot be deleted (1155000): every coordinate system would answer a
// deleted matrix.  A matrix nothing uses goes.
TEST_F(CsysTest, MatricesInUseCannotBeDeleted) {
    zy_tag_t c = csys(kOrigin, kQuarterTurn);
    zy_tag_t unused = matrix(kIdentity);
    const std::vector<tag_t> matrices = objects_of_type(ZY_CSYS_matrix_type);
    ASSERT_GE(matrices.size(), 3u);
    for (tag_t m : matrices)
        if (m != unused) { EXPECT_EQ(1155000, ZY_OBJ_delete_object(m)) << m; }
    EXPECT_EQ(0, ZY_OBJ_delete_object(unused));
    EXPECT_EQ(matrices.size() - 1, objects_of_type(ZY_CSYS_matrix_type).size());
    double origin[3];
    zy_tag_t m = NULL_TAG;
    EXPECT_EQ(0, ZY_CSYS_ask_csys_info(c, &m, origin));
    near::expect_near(near::v(kQuarterTurn, 9), values_of(m));
    zy_tag_t w = wcs();
    EXPECT_EQ(0, ZY_CSYS_ask_csys_info(w, &m, origin));
}

// The work coordinate system cannot be deleted, alone or in an array: it
// answers 1105004 and stays, placed as it was.
TEST_F(CsysTest, TheWorkCoordinateSystemCannotBeDeleted) {
    ASSERT_EQ(0, ZY_CSYS_set_wcs(csys(kOrigin, kQuarterTurn)));
    const zy_tag_t w = wcs();
    ASSERT_NE(NULL_TAG, w);
    EXPECT_EQ(1105004, ZY_OBJ_delete_object(w));
    int* statuses = nullptr;
    const zy_tag_t both[2] = {w, csys(kOrigin, kIdentity)};
    ZY_OBJ_delete_array_of_objects(2, both, &statuses);
    ASSERT_NE(nullptr, statuses);
    EXPECT_EQ(1105004, statuses[0]);
    EXPECT_EQ(0, statuses[1]);
    ZY_free(statuses);
    EXPECT_EQ(w, wcs());
    zy_tag_t m = NULL_TAG;
    double origin[3];
    ASSERT_EQ(0, ZY_CSYS_ask_csys_info(w, &m, origin));
    near::expect_near(near::v(kQuarterTurn, 9), values_of(m));
}

TEST_F(CsysTest, CoordinateSystemsComeBackAfterReopenAndTheTemporaryOneIsGone) {
    zy_tag_t c = csys(kOrigin, kQuarterTurn);
    zy_tag_t temp = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_create_temp_csys(kOrigin, matrix(kIdentity), &temp));
    ASSERT_NE(NULL_TAG, temp);
    ASSERT_EQ(0, ZY_CSYS_set_wcs(c));
    ASSERT_EQ(0, ZY_CSYS_set_wcs_display(1));
    EXPECT_EQ(2u, objects_of_type(ZY_CSYS_csys_type, 0).size());

    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> kept = objects_of_type(ZY_CSYS_csys_type, 0);
    ASSERT_EQ(1u, kept.size()) << "the temporary coordinate system is not saved";
    zy_tag_t m = NULL_TAG;
    double origin[3] = {};
    ASSERT_EQ(0, ZY_CSYS_ask_csys_info(kept[0], &m, origin));
    near::expect_near(near::v(kOrigin, 3), near::v(origin, 3));
    near::expect_near(near::v(kQuarterTurn, 9), values_of(m));

    zy_tag_t w = wcs();
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(w, &type, &subtype));
    EXPECT_EQ(ZY_CSYS_csys_type, type);
    EXPECT_EQ(ZY_CSYS_wcs_subtype, subtype);
    ASSERT_EQ(0, ZY_CSYS_ask_csys_info(w, &m, origin));
    near::expect_near(near::v(kOrigin, 3), near::v(origin, 3));
    near::expect_near(near::v(kQuarterTurn, 9), values_of(m));
    EXPECT_TRUE(WCS_ask_display()) << "the display switch is saved";
}

TEST_F(CsysTest, PointsMapThroughARotatedMovedWorkCoordinateSystem) {
    ASSERT_EQ(0, ZY_CSYS_set_wcs(csys(kOrigin, kQuarterTurn)));
    struct Case {
        double absolute[3], wcs[3];
    };
    const Case cases[] = {
        {{10, 20, 30}, {0, 0, 0}},   // the origin
        {{10, 21, 30}, {1, 0, 0}},   // along the X axis, absolute Y
        {{9, 20, 30}, {0, 1, 0}},    // along the Y axis, absolute -X
        {{10, 20, 35}, {0, 0, 5}},   // along Z
        {{7, 24, 29}, {4, 3, -1}},
    };
    for (const Case& c : cases) {
        double out[3] = {};
        ASSERT_EQ(0, ZY_CSYS_map_point(ZY_CSYS_ROOT_COORDS, c.absolute, ZY_CSYS_ROOT_WCS_COORDS, out));
        near::expect_near(near::v(c.wcs, 3), near::v(out, 3), 1e-12);
        ASSERT_EQ(0, ZY_CSYS_map_point(ZY_CSYS_ROOT_WCS_COORDS, c.wcs, ZY_CSYS_WORK_COORDS, out));
        near::expect_near(near::v(c.absolute, 3), near::v(out, 3), 1e-12);
    }
    // In place, and the work part's space is the displayed part's.
    double p[3] = {7, 24, 29};
    ASSERT_EQ(0, ZY_CSYS_map_point(ZY_CSYS_WORK_COORDS, p, ZY_CSYS_ROOT_WCS_COORDS, p));
    near::expect_near({4, 3, -1}, near::v(p, 3), 1e-12);
}

TEST_F(CsysTest, MovingTheWorkCoordinateSystemRefreshesItsDisplayUnlessSuppressed) {
    zy_tag_t c = csys(kOrigin, kIdentity);
    long updates = HOST_TEST_wcs_updates(), regens = HOST_TEST_regen_count(wcs());
    ASSERT_EQ(0, ZY_CSYS_set_wcs(c));
    EXPECT_EQ(updates + 1, HOST_TEST_wcs_updates());
    EXPECT_EQ(regens + 1, HOST_TEST_regen_count(wcs()));
    HOST_TEST_set_suppress_display(3);
    ASSERT_EQ(0, ZY_CSYS_set_wcs(c));
    HOST_TEST_set_suppress_display(0);
    EXPECT_EQ(updates + 1, HOST_TEST_wcs_updates());
    // Setting the work coordinate system from itself changes nothing.
    ASSERT_EQ(0, ZY_CSYS_set_wcs(wcs()));
}

TEST_F(CsysTest, OnlyCoordinateSystemsBecomeTheWorkCoordinateSystem) {
    zy_tag_t point = HOST_TEST_create_object(2, 0, part_);
    for (zy_tag_t t : {matrix(kIdentity), point, NULL_TAG, zy_tag_t(0x7ffffff0u)})
        EXPECT_EQ(ZY_ERR_ARG_1, ZY_CSYS_set_wcs(t)) << t;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_CSYS_set_wcs_display(2));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_CSYS_set_wcs_display(-1));
}

TEST_F(CsysTest, CreatorsCheckTheMatrixAndThePart) {
    zy_tag_t c = csys(kOrigin, kIdentity), out = 9;
    EXPECT_EQ(ZY_CSYS_err_not_a_matrix, ZY_CSYS_create_temp_csys(kOrigin, c, &out));
    EXPECT_EQ(NULL_TAG, out);
    EXPECT_EQ(ZY_CSYS_err_null_matrix, ZY_CSYS_create_csys(kOrigin, NULL_TAG, &out));
    const double nan_origin[3] = {0, kNaN, 0};
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_CSYS_create_csys(nan_origin, matrix(kIdentity), &out));

    // A matrix of another part.
    zy_tag_t other = NULL_TAG, m = matrix(kIdentity);
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    EXPECT_EQ(ZY_CSYS_err_foreign_matrix, ZY_CSYS_create_csys(kOrigin, m, &out));

    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_CSYS_create_csys(kOrigin, m, &out));
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_CSYS_create_temp_csys(kOrigin, m, &out));
    zy_tag_t w = 3;
    EXPECT_EQ(0, ZY_CSYS_ask_wcs(&w));
    EXPECT_EQ(NULL_TAG, w);
}

TEST_F(CsysTest, MatrixOfEachKindOfObject) {
    zy_tag_t m = matrix(kQuarterTurn);
    zy_tag_t c = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_create_csys(kOrigin, m, &c));
    zy_tag_t got = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_ask_matrix_of_object(c, &got));
    EXPECT_EQ(m, got);
    ASSERT_EQ(0, ZY_CSYS_ask_matrix_of_object(m, &got));
    EXPECT_EQ(m, got) << "a matrix object is its own matrix";
    ASSERT_EQ(0, ZY_CSYS_ask_matrix_of_object(wcs(), &got));
    near::expect_near(near::v(kIdentity, 9), values_of(got));

    std::vector<tag_t> views = objects_of_type(60);
    ASSERT_FALSE(views.empty());
    ASSERT_EQ(0, ZY_CSYS_ask_matrix_of_object(views[0], &got));  // TOP
    near::expect_near(near::v(kIdentity, 9), values_of(got), 1e-15);

    // An object of a solid body without a kernel entity: no matrix, no error.
    got = 5;
    EXPECT_EQ(0, ZY_CSYS_ask_matrix_of_object(HOST_TEST_create_object(70, 0, part_), &got));
    EXPECT_EQ(NULL_TAG, got);
    got = 5;
    EXPECT_EQ(ZY_CSYS_err_no_matrix, ZY_CSYS_ask_matrix_of_object(HOST_TEST_create_object(2, 0, part_), &got));
    EXPECT_EQ(NULL_TAG, got);
}

TEST_F(CsysTest, EditingTheMatrixOfAnObjectLogsItForUpdate) {
    zy_tag_t c = csys(kOrigin, kIdentity), m = matrix(kQuarterTurn), got = NULL_TAG;
    long regens = HOST_TEST_regen_count(c);
    ASSERT_EQ(0, ZY_CSYS_edit_matrix_of_object(c, m));
    ASSERT_EQ(0, ZY_CSYS_ask_matrix_of_object(c, &got));
    EXPECT_EQ(m, got);
    const auto& log = UPDATE_ask_log();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ(c, log[0].entity);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{3, 0}}), log[0].int_app_data);
    EXPECT_EQ(regens, HOST_TEST_regen_count(c)) << "regenerated only while the display regenerates at once";
    HOST_TEST_set_suppress_display(2);
    ASSERT_EQ(0, ZY_CSYS_edit_matrix_of_object(c, m));
    HOST_TEST_set_suppress_display(0);
    EXPECT_EQ(regens + 1, HOST_TEST_regen_count(c));

    EXPECT_EQ(ZY_CSYS_err_null_matrix, ZY_CSYS_edit_matrix_of_object(c, NULL_TAG));
    EXPECT_EQ(ZY_CSYS_err_not_a_matrix, ZY_CSYS_edit_matrix_of_object(c, c));
    EXPECT_EQ(ZY_CSYS_err_no_matrix, ZY_CSYS_edit_matrix_of_object(m, m));
    zy_tag_t other = NULL_TAG, n = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    ASSERT_EQ(0, ZY_CSYS_create_matrix(kIdentity, &n));
    EXPECT_EQ(ZY_CSYS_err_foreign_matrix, ZY_CSYS_edit_matrix_of_object(c, n));
}

TEST_F(CsysTest, TheWorkCoordinateSystemKeepsItsOwnMatrix) {
    zy_tag_t m = matrix(kIdentity), own = NULL_TAG, got = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_ask_matrix_of_object(wcs(), &own));
    ASSERT_EQ(0, ZY_CSYS_edit_matrix_of_object(wcs(), matrix(kQuarterTurn)));
    ASSERT_EQ(0, ZY_CSYS_ask_matrix_of_object(wcs(), &got));
    EXPECT_EQ(own, got);
    near::expect_near(near::v(kQuarterTurn, 9), values_of(got));
    // Moving it later leaves every other matrix alone.
    ASSERT_EQ(0, ZY_CSYS_set_wcs(csys(kOrigin, kIdentity)));
    near::expect_near(near::v(kIdentity, 9), values_of(m));
}

TEST_F(CsysTest, WrongClassesGiveTheHostsClassCodeEvenWithCheckingOff) {
    zy_tag_t c = csys(kOrigin, kIdentity), m = matrix(kIdentity);
    double v[9], o[3];
    zy_tag_t got = NULL_TAG;
    EXPECT_EQ(kBadObjectCode, ZY_CSYS_ask_matrix_values(c, v));
    EXPECT_EQ(kBadObjectCode, ZY_CSYS_ask_csys_info(m, &got, o));
    EXPECT_EQ(kBadObjectCode, ZY_CSYS_set_origin(m, kOrigin));
    zy_tag_t gone = matrix(kIdentity);
    ASSERT_EQ(0, HOST_TEST_delete_object(gone));
    EXPECT_EQ(kDeletedTagCode, ZY_CSYS_ask_matrix_values(gone, v));
    EXPECT_EQ(kDeletedTagCode, ZY_CSYS_ask_matrix_of_object(gone, &got));
}

TEST_F(CsysTest, SetOriginMovesACoordinateSystem) {
    zy_tag_t c = csys(kOrigin, kIdentity), m = NULL_TAG;
    const double to[3] = {-1, 0.5, 1e6};
    ASSERT_EQ(0, ZY_CSYS_set_origin(c, to));
    double o[3] = {};
    ASSERT_EQ(0, ZY_CSYS_ask_csys_info(c, &m, o));
    near::expect_near(near::v(to, 3), near::v(o, 3));
    const double bad[3] = {kInf, 0, 0};
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_CSYS_set_origin(c, bad));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_CSYS_set_origin(NULL_TAG, to));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_CSYS_set_origin(c, nullptr));
}

TEST_F(CsysTest, CreatingACoordinateSystemCanBeUndone) {
    ZY_UNDO_mark_t mark = 0;
    ZY_UTIL__set_undo_mark("csys", &mark);
    ASSERT_NE(0, mark);
    zy_tag_t c = csys(kOrigin, kIdentity);
    ASSERT_EQ(0, ZY_CSYS_set_wcs(c));
    int status = 0;
    ZY_UTIL__undo_to_mark(&mark, &status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(c));
    double o[3] = {};
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_ask_csys_info(wcs(), &m, o));
    near::expect_near({0, 0, 0}, near::v(o, 3));
}

TEST_F(CsysTest, TheWorkPartsSpaceIsPlacedByTheWorkOccurrence) {
    // part.prt (the fixture's) placed in an assembly at (1, 2, 3), turned a
    // quarter about Z, then made the work part.
    ASSERT_EQ(0, ZY_PART_save());
    zy_tag_t top = NULL_TAG, inst = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top));
    const double at[3] = {1, 2, 3}, axes[6] = {0, 1, 0, -1, 0, 0};
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top, path("part.prt").c_str(), "", "child", at, axes, 1, &inst, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(part_));
    const double in_child[3] = {1, 0, 0};
    double out[3] = {};
    ASSERT_EQ(0, ZY_CSYS_map_point(ZY_CSYS_WORK_COORDS, in_child, ZY_CSYS_ROOT_COORDS, out));
    near::expect_near({1, 3, 3}, near::v(out, 3), 1e-12);
    ASSERT_EQ(0, ZY_CSYS_map_point(ZY_CSYS_ROOT_COORDS, out, ZY_CSYS_WORK_COORDS, out));
    near::expect_near(near::v(in_child, 3), near::v(out, 3), 1e-12);
}
}  // namespace zyt_csys_test
