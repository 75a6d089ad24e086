// Edits of datums, faces and bodies: grid counts kept by face name through
// save, reopen, update and undo; faces of one surface joined (all of a
// body, or two); a stored-shape feature given another body; a datum moved
// or turned, with the feature placed on it following at the update; and
// the refusals, each leaving the model and the marks as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "form_fixture.h"
#include "host/feat/datum.h"
#include "host/testing.h"
#include "near.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_datum.h"
#include "zy_modl_edit.h"
#include "zy_modl_place.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_so.h"
#include "zy_undo.h"

namespace zyt_modl_e_feat_test {

namespace {

class EditFeatTest : public FormPlateTest {
protected:
    std::vector<zy_tag_t> planes_at(zy_tag_t body, double z, double nz) {
        std::vector<zy_tag_t> out;
        for (zy_tag_t f : faces(body)) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) != 0 || type != 22) continue;
            if (std::fabs(d[2] * norm - nz) < 1e-9 && std::fabs(box[2] - z) < 1e-9 && std::fabs(box[5] - z) < 1e-9)
                out.push_back(f);
        }
        return out;
    }
    void grid(zy_tag_t t, int* u, int* v) { EXPECT_EQ(0, ZY_MODL_ask_face_grid_count(t, u, v)); }
    zy_tag_t point(double x, double y, double z) {
        const double p[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(p, &t));
        return t;
    }
    // A body whose feature is deleted: a tag that names nothing.
    zy_tag_t dead_body() {
        const zy_tag_t f = block("1", "1", "1", 200, 0, 0);
        const zy_tag_t b = body_of(f);
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_create_list(&l));
        EXPECT_EQ(0, ZY_MODL_put_list_item(l, f));
        EXPECT_EQ(0, ZY_MODL_delete_feature(l));
        ZY_MODL_delete_list(&l);
        return b;
    }
    // A block beside the plate, flush with it (x from 100 to 120), united:
    // four pairs of coplanar faces.
    void flush_block() {
        block("20", "60", "20", 100, 0, 0, ZY_SIGN_UNITE, body_);
        ASSERT_EQ(10u, faces(body_).size());
    }
};

// --- Grid counts --------------------------------------------------------------

TEST_F(EditFeatTest, GridCountsOfAFaceAndOfEveryFaceOfABody) {
    const zy_tag_t top = planes_at(body_, 20, 1).at(0);
    int u = -9, v = -9;
    grid(top, &u, &v);
    EXPECT_EQ(0, u);
    EXPECT_EQ(0, v);
    ASSERT_EQ(0, ZY_MODL_edit_face_grid_count(top, 3, 4));
    grid(top, &u, &v);
    EXPECT_EQ(3, u);
    EXPECT_EQ(4, v);
    // The body: the faces disagree in both directions.
    grid(body_, &u, &v);
    EXPECT_EQ(-1, u);
    EXPECT_EQ(-1, v);
    ASSERT_EQ(0, ZY_MODL_edit_face_grid_count(body_, 2, 5));
    for (zy_tag_t f : faces(body_)) {
        grid(f, &u, &v);
        EXPECT_EQ(2, u);
        EXPECT_EQ(5, v);
    }
    grid(body_, &u, &v);
    EXPECT_EQ(2, u);
    EXPECT_EQ(5, v);
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
}

TEST_F(EditFeatTest, GridCountsSurviveAnUpdateSaveReopenAndAreUndone) {
    const zy_tag_t top = planes_at(body_, 20, 1).at(0);
    ASSERT_EQ(0, ZY_MODL_edit_face_grid_count(top, 7, 8));
    // An unrelated feature and an update: the top keeps its name.
    zy_tag_t hole = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc_, down_, s("10"), s("5"), s("0"), top, NULL_TAG, &hole));
    ASSERT_EQ(0, ZY_MODL_update());
    int u = 0, v = 0;
    grid(top, &u, &v);
    EXPECT_EQ(7, u);
    EXPECT_EQ(8, v);
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t body = NULL_TAG;
    for (tag_t t : objects_of_type(70, 0)) body = t;
    ASSERT_NE(NULL_TAG, body);
    const std::vector<zy_tag_t> tops = planes_at(body, 20, 1);
    ASSERT_EQ(1u, tops.size());
    grid(tops[0], &u, &v);
    EXPECT_EQ(7, u);
    EXPECT_EQ(8, v);
    grid(planes_at(body, 0, -1).at(0), &u, &v);
    EXPECT_EQ(0, u);
    // Undo takes an edit back.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_MODL_edit_face_grid_count(tops[0], 1, 1));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    grid(tops[0], &u, &v);
    EXPECT_EQ(7, u);
    EXPECT_EQ(8, v);
}

TEST_F(EditFeatTest, GridCountsRefuseAnythingButFacesAndBodies) {
    const zy_tag_t dead = dead_body();
    const zy_tag_t edge = edges(body_).at(0);
    expect_failures_change_nothing({
        {"an edge", 875028, [&] { return ZY_MODL_edit_face_grid_count(edge, 1, 1); }},
        {"a feature", 875028, [&] { return ZY_MODL_edit_face_grid_count(plate_, 1, 1); }},
        {"a dead body", 875027, [&] { return ZY_MODL_edit_face_grid_count(dead, 1, 1); }},
        {"no tag", 875027, [&] { return ZY_MODL_edit_face_grid_count(NULL_TAG, 1, 1); }},
    });
    int u = -9, v = -9;
    EXPECT_EQ(875028, ZY_MODL_ask_face_grid_count(edge, &u, &v));
}

// --- Face join ----------------------------------------------------------------

TEST_F(EditFeatTest, JoinOfABodyMergesEveryCoplanarPair) {
    flush_block();
    const double v = volume(body_);
    const zy_tag_t side = planes_at(body_, 0, -1).at(0);  // a bottom face, held
    zy_tag_t join = NULL_TAG;
    zy_tag_t unread[2] = {side, side};
    ASSERT_EQ(0, ZY_MODL_edit_face_join(1, body_, unread, &join));
    ASSERT_NE(NULL_TAG, join);
    EXPECT_EQ(6u, faces(body_).size());
    EXPECT_NEAR(v, volume(body_), 1e-6 * v);
    EXPECT_NEAR(120.0 * 60 * 20, v, 1e-6 * v);
    // A face that went into the joined bottom answers it.
    zy_tag_t alive = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_alive_face(side, &alive));
    EXPECT_EQ(planes_at(body_, 0, -1).at(0), alive);
    int type = 0, sub = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(join, &type, &sub));
    EXPECT_EQ(205, type);
    // The join is a feature of the history: it replays at the next update.
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(6u, faces(body_).size());
}

TEST_F(EditFeatTest, JoinOfTwoFacesMergesThemOnly) {
    flush_block();
    const std::vector<zy_tag_t> tops = planes_at(body_, 20, 1);
    ASSERT_EQ(2u, tops.size());
    zy_tag_t pair[2] = {tops[0], tops[1]}, join = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_edit_face_join(2, NULL_TAG, pair, &join));
    EXPECT_EQ(9u, faces(body_).size());
    EXPECT_EQ(1u, planes_at(body_, 20, 1).size());
    EXPECT_EQ(2u, planes_at(body_, 0, -1).size());
    EXPECT_NEAR(120.0 * 60 * 20, volume(body_), 1e-3);
}

TEST_F(EditFeatTest, JoinRefusals) {
    flush_block();
    const zy_tag_t top = planes_at(body_, 20, 1).at(0), bottom = planes_at(body_, 0, -1).at(0);
    const zy_tag_t edge = edges(body_).at(0);
    // A cylinder half outside a second plate: its top and the plate's are
    // of one plane, neither a rectangle.
    const zy_tag_t other = block("10", "10", "10", 300, 0, 0);
    double origin[3] = {310, 5, 0}, up[3] = {0, 0, 1};
    zy_tag_t cyl = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_UNITE, body_of(other), origin, s("10"), s("6"), up, &cyl));
    const std::vector<zy_tag_t> round = planes_at(body_of(other), 10, 1);
    ASSERT_GE(round.size(), 2u);
    const zy_tag_t dead = dead_body();
    zy_tag_t r = NULL_TAG;
    auto join = [&](int method, zy_tag_t body, zy_tag_t a, zy_tag_t b) {
        zy_tag_t pair[2] = {a, b};
        return ZY_MODL_edit_face_join(method, body, pair, &r);
    };
    expect_failures_change_nothing({
        {"a dead body", 875027, [&] { return join(1, dead, top, top); }},
        {"a face as the body", 875032, [&] { return join(1, top, top, top); }},
        {"a dead face", 875027, [&] { return join(2, NULL_TAG, top, dead); }},
        {"an edge", 875028, [&] { return join(2, NULL_TAG, top, edge); }},
        {"parallel planes apart", 875171, [&] { return join(2, NULL_TAG, top, bottom); }},
        {"one face twice", 875171, [&] { return join(2, NULL_TAG, top, top); }},
        {"faces of two bodies", 875171, [&] { return join(2, NULL_TAG, top, round[0]); }},
        {"not rectangles", 875172, [&] { return join(2, NULL_TAG, round[0], round[1]); }},
        {"no faces", 1105006, [&] { return ZY_MODL_edit_face_join(2, NULL_TAG, nullptr, &r); }},
        {"no result", 1105007, [&] { return ZY_MODL_edit_face_join(1, body_, nullptr, nullptr); }},
    });
}

// --- Stored-shape body replaced -------------------------------------------------

TEST_F(EditFeatTest, AStoredShapeTakesTheNewBodyAtTheUpdate) {
    const std::vector<double> square = {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0};
    const zy_tag_t sheet = HOST_TEST_create_bsurface_sheet(part_, square, true);
    ASSERT_NE(NULL_TAG, sheet);
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_body_feats(sheet, &l));
    const std::vector<zy_tag_t> feats = take_list(l);
    ASSERT_EQ(1u, feats.size());
    const zy_tag_t brep = feats[0];
    const zy_tag_t cube = body_of(block("4", "5", "6", 500, 0, 0));
    ASSERT_EQ(0, ZY_MODL_replace_body_data(brep, cube));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(120, volume(sheet), 1e-6);
    EXPECT_EQ(6u, faces(sheet).size());
    EXPECT_NEAR(120, volume(cube), 1e-6);  // the new body stays
    // Kept through save and reopen.
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_update());
    double total = 0;
    for (tag_t b : objects_of_type(70, 0)) total += volume(b);
    EXPECT_NEAR(kPlate + 240, total, 1e-6 * kPlate);
}

TEST_F(EditFeatTest, StoredShapeRefusals) {
    const std::vector<double> square = {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0};
    const zy_tag_t sheet = HOST_TEST_create_bsurface_sheet(part_, square, true);
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_body_feats(sheet, &l));
    const zy_tag_t brep = take_list(l).at(0);
    const zy_tag_t first_part = part_;
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    const zy_tag_t foreign = body_of(block("1", "1", "1"));
    ASSERT_EQ(0, ZY_PART_set_display_part(first_part));
    part_ = first_part;
    expect_failures_change_nothing({
        {"no feature", 1105004, [&] { return ZY_MODL_replace_body_data(NULL_TAG, body_); }},
        {"no body", 1105005, [&] { return ZY_MODL_replace_body_data(brep, NULL_TAG); }},
        {"itself", 1105005, [&] { return ZY_MODL_replace_body_data(brep, brep); }},
        {"a body of another part", 1105005, [&] { return ZY_MODL_replace_body_data(brep, foreign); }},
        {"not a stored shape", 1105004, [&] { return ZY_MODL_replace_body_data(plate_, sheet); }},
        {"not a body", 875288, [&] { return ZY_MODL_replace_body_data(brep, plate_); }},
    });
}

// --- Datums -----------------------------------------------------------------------

TEST_F(EditFeatTest, AHoleFollowsItsDatumPlaneAtTheUpdate) {
    const double origin[3] = {0, 0, 20}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t dfeat = 0, plane = 0;
    ASSERT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &dfeat, &plane));
    zy_tag_t hole = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc_, down_, s("10"), s("8"), s("0"), plane, NULL_TAG, &hole));
    EXPECT_NEAR(kPlate - near::kPi * 25 * 8, volume(body_), 1e-6 * kPlate);
    // Raised 5: the hole reaches 3 into the plate.
    ASSERT_EQ(0, ZY_MODL_edit_datum_point(dfeat, point(0, 0, 25)));
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPlate - near::kPi * 25 * 3, volume(body_), 1e-6 * kPlate);
    // Fixing an absolute datum changes nothing.
    ASSERT_EQ(0, ZY_MODL_convert_to_fixed_datum(dfeat));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPlate - near::kPi * 25 * 3, volume(body_), 1e-6 * kPlate);
    // Undone, the plane and the hole are back.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_MODL_edit_datum_point(dfeat, point(0, 0, 20)));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPlate - near::kPi * 25 * 8, volume(body_), 1e-6 * kPlate);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(kPlate - near::kPi * 25 * 3, volume(body_), 1e-6 * kPlate);
}

TEST_F(EditFeatTest, ADatumAxisTakesTheDirectionOfALine) {
    const double start[3] = {1, 2, 3}, end[3] = {1, 2, 4};
    tag_t dfeat = 0, axis = 0;
    ASSERT_EQ(0, ABS_DAXIS_create_frec(start, end, &dfeat, &axis));
    ZY_CURVE_line_t l = {{0, 0, 0}, {0, 3, 0}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    ASSERT_EQ(0, ZY_MODL_edit_datum_direction(dfeat, line));
    double p[3], d[3];
    ASSERT_TRUE(DATUM_ask_axis(axis, p, d));
    EXPECT_NEAR(1, d[1], 1e-12);
    EXPECT_NEAR(3, p[2], 1e-12);
    ASSERT_EQ(0, ZY_MODL_edit_datum_point(dfeat, point(7, 8, 9)));
    ASSERT_TRUE(DATUM_ask_axis(axis, p, d));
    EXPECT_NEAR(7, p[0], 1e-12);
}

// A datum's point or direction edit lasts through the update and a reopen:
// a datum made through a point along a direction takes the new object as
// its input (and follows it from then on), one placed by a face is made
// fixed where it was put, and undo takes the edit back.
TEST_F(EditFeatTest, DatumEditsLastThroughUpdateAndReopen) {
    double z[3] = {0, 0, 1}, x[3] = {1, 0, 0};
    zy_tag_t up = NULL_TAG, across = NULL_TAG, axis = NULL_TAG, plane = NULL_TAG, turned = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_dirr_doubles(part_, ZY_SO_update_within_modeling, z, &up));
    ASSERT_EQ(0, ZY_SO_create_dirr_doubles(part_, ZY_SO_update_within_modeling, x, &across));
    const zy_tag_t p1 = point(1, 2, 3), p2 = point(5, 5, 5);
    ASSERT_EQ(0, ZY_MODL_create_point_dirr_daxis(p1, up, &axis));
    ASSERT_EQ(0, ZY_MODL_create_point_dirr_dplane(p1, up, &plane));
    ASSERT_EQ(0, ZY_MODL_create_point_dirr_daxis(p1, up, &turned));
    tag_t offset = 0, offset_plane = 0;
    ASSERT_EQ(0, DATUM_create_offset_plane(planes_at(body_, 20, 1).at(0), 10, &offset, &offset_plane));

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_MODL_edit_datum_point(axis, p2));
    ASSERT_EQ(0, ZY_MODL_edit_datum_point(plane, p2));
    ASSERT_EQ(0, ZY_MODL_edit_datum_direction(turned, across));
    ASSERT_EQ(0, ZY_MODL_edit_datum_point(offset, point(5, 5, 50)));
    zy_tag_t now_point = NULL_TAG, now_dir = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_datum_point_and_direction(axis, &now_point, &now_dir));
    EXPECT_EQ(p2, now_point) << "the new point is the datum's input";
    EXPECT_EQ(up, now_dir);

    // Where each stands: (point, direction) of an axis, (origin, normal) of a plane.
    struct Place {
        const char* what;
        double at[3], along[3];
    };
    auto expect_places = [&](const std::vector<Place>& want, const char* when) {
        std::vector<Place> axes, planes;
        for (tag_t t : objects_of_type(DATUM_axis_type)) {
            Place p{"axis", {}, {}};
            ASSERT_TRUE(DATUM_ask_axis(t, p.at, p.along));
            axes.push_back(p);
        }
        for (tag_t t : objects_of_type(DATUM_plane_type)) {
            KN::Frame f;
            ASSERT_TRUE(DATUM_ask_plane_frame(t, &f));
            planes.push_back(Place{"plane", {f.origin[0], f.origin[1], f.origin[2]}, {f.z[0], f.z[1], f.z[2]}});
        }
        std::vector<Place> got = axes;
        got.insert(got.end(), planes.begin(), planes.end());
        ASSERT_EQ(want.size(), got.size()) << when;
        for (size_t i = 0; i < want.size(); ++i)
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(want[i].at[k], got[i].at[k], 1e-9) << when << ": " << want[i].what << " " << k;
                EXPECT_NEAR(want[i].along[k], got[i].along[k], 1e-9) << when << ": " << want[i].what << " " << k;
            }
    };
    const std::vector<Place> edited = {{"axis through the new point", {5, 5, 5}, {0, 0, 1}},
                                       {"axis along the new direction", {1, 2, 3}, {1, 0, 0}},
                                       {"plane through the new point", {5, 5, 5}, {0, 0, 1}},
                                       {"offset plane, fixed", {5, 5, 50}, {0, 0, 1}}};
    expect_places(edited, "at once");
    ASSERT_EQ(0, ZY_MODL_update());
    expect_places(edited, "after an update");
    // The new point is followed; the fixed plane stays.
    const double moved[3] = {6, 6, 6};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(p2, moved));
    ASSERT_EQ(0, ZY_MODL_update());
    const std::vector<Place> followed = {{"axis", {6, 6, 6}, {0, 0, 1}},
                                         {"turned axis", {1, 2, 3}, {1, 0, 0}},
                                         {"plane", {6, 6, 6}, {0, 0, 1}},
                                         {"offset plane", {5, 5, 50}, {0, 0, 1}}};
    expect_places(followed, "after the new point moved");
    // Undone, every datum is back on its old inputs.
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_MODL_update());
    const std::vector<Place> before = {{"axis", {1, 2, 3}, {0, 0, 1}},
                                       {"turned axis", {1, 2, 3}, {0, 0, 1}},
                                       {"plane", {1, 2, 3}, {0, 0, 1}},
                                       {"offset plane", {0, 0, 30}, {0, 0, 1}}};
    expect_places(before, "undone");
    ASSERT_EQ(0, ZY_MODL_edit_datum_point(axis, p2));
    ASSERT_EQ(0, ZY_MODL_edit_datum_point(plane, p2));
    ASSERT_EQ(0, ZY_MODL_edit_datum_direction(turned, across));
    ASSERT_EQ(0, ZY_MODL_edit_datum_point(offset, point(5, 5, 50)));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_update());
    expect_places(edited, "reopened and updated");
}

// A member of a datum coordinate system is placed by its system: a point
// edit of it is refused, nothing changed.
TEST_F(EditFeatTest, AMemberOfADatumCoordinateSystemKeepsItsPlace) {
    double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    zy_tag_t xd = NULL_TAG, yd = NULL_TAG, xf = NULL_TAG, dc = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_dirr_doubles(part_, ZY_SO_update_within_modeling, x, &xd));
    ASSERT_EQ(0, ZY_SO_create_dirr_doubles(part_, ZY_SO_update_within_modeling, y, &yd));
    ASSERT_EQ(0, ZY_SO_create_xform_pnt_xy_dirs(part_, ZY_SO_update_within_modeling, point(0, 0, 0), xd, yd,
                                                NULL_TAG, &xf));
    ASSERT_EQ(0, ZY_MODL_create_datum_csys(part_, xf, 0, &dc));
    zy_tag_t csys = NULL_TAG, origin = NULL_TAG, axes[3], planes[3];
    ZY_MODL_ask_datum_csys_components(dc, &csys, &origin, axes, planes);
    const zy_tag_t p = point(5, 5, 5);
    expect_failures_change_nothing({
        {"point of a system's plane", 671260, [&] { return ZY_MODL_edit_datum_point(planes[0], p); }},
        {"point of a system's axis", 671260, [&] { return ZY_MODL_edit_datum_point(axes[0], p); }},
    });
    ASSERT_EQ(0, ZY_MODL_update());
    double at[3], along[3];
    ASSERT_TRUE(DATUM_ask_axis(CM_ask_object_of_eid(axes[0])->body, at, along));
    for (double v : at) EXPECT_NEAR(0, v, 1e-12);
}

TEST_F(EditFeatTest, DatumEditRefusals) {
    const double origin[3] = {0, 0, 20}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t dplane = 0, plane = 0, daxis = 0, axis = 0;
    ASSERT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &dplane, &plane));
    const double a0[3] = {0, 0, 0}, a1[3] = {0, 0, 1};
    ASSERT_EQ(0, ABS_DAXIS_create_frec(a0, a1, &daxis, &axis));
    ZY_CURVE_line_t l = {{0, 0, 0}, {0, 3, 0}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    const zy_tag_t p = point(1, 1, 1);
    expect_failures_change_nothing({
        {"point of a block", 1105004, [&] { return ZY_MODL_edit_datum_point(plate_, p); }},
        {"point of no feature", 1105004, [&] { return ZY_MODL_edit_datum_point(NULL_TAG, p); }},
        {"direction of a plane", 1105004, [&] { return ZY_MODL_edit_datum_direction(dplane, line); }},
        {"a line as the point", 875033, [&] { return ZY_MODL_edit_datum_point(dplane, line); }},
        {"a point as the direction", 875033, [&] { return ZY_MODL_edit_datum_direction(daxis, p); }},
        {"fix a block", 875033, [&] { return ZY_MODL_convert_to_fixed_datum(plate_); }},
        {"fix no feature", 875233, [&] { return ZY_MODL_convert_to_fixed_datum(NULL_TAG); }},
    });
    double q[3], n[3];
    ASSERT_TRUE(DATUM_ask_axis(axis, q, n));
    EXPECT_NEAR(1, n[2], 1e-12);
}

// --- Edits that wait for their features ----------------------------------------------

TEST_F(EditFeatTest, PointsAndSubdividedFaceEditsFindNoSuchFeature) {
    zy_tag_t pts[1] = {point(0, 0, 0)};
    expect_failures_change_nothing({
        {"points of a block", 875033, [&] { return ZY_MODL_edit_points_parms(plate_, 1, pts); }},
        {"points of no feature", 875233, [&] { return ZY_MODL_edit_points_parms(NULL_TAG, 1, pts); }},
        {"subdivision kind 2", 875120, [&] { return ZY_MODL_edit_subdiv_face(2, plate_, pts[0], pts[0]); }},
        {"subdivision of a block", 875033, [&] { return ZY_MODL_edit_subdiv_face(1, plate_, pts[0], pts[0]); }},
        {"subdivision of no feature", 875233, [&] { return ZY_MODL_edit_subdiv_face(1, NULL_TAG, 0, 0); }},
    });
}

}  // namespace

}  // namespace zyt_modl_e_feat_test
