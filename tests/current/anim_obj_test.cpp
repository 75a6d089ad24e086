// Animation objects: a copy of a B-surface face shown by the display and
// reshaped without changing the face.
#include <algorithm>
#include <string>
#include <vector>

#include "host/display/anim_obj.h"
#include "host/display/display.h"
#include "host/topo/topo.h"
#include "object_fixture.h"
#include "test_paths.h"
#include "zy_anim_obj.h"
#include "zy_disp.h"
#include "zy_facet.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_view.h"

namespace zyt_anim_obj_test {

namespace {

// A shipped shape with B-spline faces among planar ones.
const std::string kShape = std::string(ZY_TEST_DATA_DIR) + "/shading_137.brep";
constexpr int kPlaneFace = 22;

class AnimObj : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        int count = 0;
        zy_tag_t* bodies = nullptr;
        ASSERT_EQ(0, ZY_PART_import_xt_hidden(kShape.c_str(), &count, &bodies));
        for (int b = 0; b < count; ++b) {
            zy_list_p_t faces = nullptr;
            ASSERT_EQ(0, ZY_MODL_ask_body_faces(bodies[b], &faces));
            int n = 0;
            ZY_MODL_ask_list_count(faces, &n);
            for (int i = 0; i < n; ++i) {
                zy_tag_t f = NULL_TAG;
                int type = 0;
                ZY_MODL_ask_list_item(faces, i, &f);
                ZY_MODL_ask_face_type(f, &type);
                TOPO_entity e;
                KN::BSurfaceData d;
                if (!bspline_ && TOPO_ask_face(f, &e) && KN::ask_bsurface(e.topology, e.index, &d)) bspline_ = f;
                if (!plane_ && type == kPlaneFace) plane_ = f;
            }
            ZY_MODL_delete_list(&faces);
            if (!body_) body_ = bodies[b];
        }
        ZY_free(bodies);
        ASSERT_NE(NULL_TAG, bspline_) << "the shape has a B-spline face";
    }
    ANIM_OBJ_state_s state(zy_tag_t object) {
        ANIM_OBJ_state_s s{};
        EXPECT_EQ(0, ANIM_OBJ_ask_state(object, &s));
        return s;
    }
    static double top_z(const std::vector<double>& triangles) {
        double z = -1e300;
        for (size_t i = 2; i < triangles.size(); i += 3) z = std::max(z, triangles[i]);
        return z;
    }
    // The items of the TOP view that draw `object`.
    int shown_in_top(zy_tag_t object) {
        zy_tag_t top = NULL_TAG;
        EXPECT_EQ(0, ZY_VIEW_ask_tag_of_view_name("TOP", &top));
        EXPECT_EQ(0, ZY_DISP_make_display_up_to_date());
        int found = 0;
        for (int i = 0; i < HOST_TEST_display_list_count(top); ++i) {
            HOST_TEST_display_item_s it{};
            EXPECT_EQ(0, HOST_TEST_display_list_item(top, i, &it));
            if (it.object == object) {
                EXPECT_EQ(5, it.kind) << "facets";
                ++found;
            }
        }
        return found;
    }
    zy_tag_t body_ = NULL_TAG, bspline_ = NULL_TAG, plane_ = NULL_TAG;
};

TEST_F(AnimObj, ACopyOfTheFaceIsShownWithItsDisplay) {
    ASSERT_EQ(0, ZY_OBJ_set_color(bspline_, 100));
    ASSERT_EQ(0, ZY_OBJ_set_face_analysis(bspline_, true));
    zy_tag_t object = 7;
    ASSERT_EQ(0, ZY_ANIM_OBJ_surf_create(bspline_, &object));
    ASSERT_NE(NULL_TAG, object);
    const ANIM_OBJ_state_s s = state(object);
    EXPECT_EQ(100, s.color);
    EXPECT_EQ(1, s.analysis);
    EXPECT_EQ(0, s.shaded);
    EXPECT_EQ(1, s.normdir);
    EXPECT_FALSE(s.triangles.empty());
    EXPECT_EQ(1, shown_in_top(object));

    ASSERT_EQ(0, ZY_ANIM_OBJ_delete(object));
    EXPECT_EQ(-1, ANIM_OBJ_ask_state(object, nullptr));
    EXPECT_EQ(0, shown_in_top(object));
    EXPECT_EQ(875451, ZY_ANIM_OBJ_delete(object)) << "a deleted object";
}

TEST_F(AnimObj, FacesThatAreNoBSurfacesMakeNoObject) {
    ASSERT_NE(NULL_TAG, plane_);
    zy_tag_t object = 7;
    EXPECT_EQ(875450, ZY_ANIM_OBJ_surf_create(plane_, &object));
    EXPECT_EQ(NULL_TAG, object);
    object = 7;
    EXPECT_EQ(875450, ZY_ANIM_OBJ_surf_create(NULL_TAG, &object));
    EXPECT_EQ(NULL_TAG, object);
    EXPECT_NE(0, ZY_ANIM_OBJ_surf_create(body_, &object)) << "a body is no face";
    EXPECT_EQ(NULL_TAG, object);
    EXPECT_NE(0, ZY_ANIM_OBJ_surf_create(bspline_, nullptr));
}

TEST_F(AnimObj, MovedPolesMoveTheShownFacetsAndLeaveTheFace) {
    zy_tag_t object = NULL_TAG;
    ASSERT_EQ(0, ZY_ANIM_OBJ_surf_create(bspline_, &object));
    const KN::BSurfaceData before = *ANIM_OBJ_ask_bsurface(object);
    const double face_top = top_z(state(object).triangles);

    // The record of the copy, one pole raised well above the surface.
    ZY_MODL_bsurface_t r{};
    r.num_poles_u = before.u_count;
    r.num_poles_v = before.v_count;
    std::vector<double> poles;
    for (int i = 0; i < before.u_count * before.v_count; ++i) {
        const double w = before.weights.empty() ? 1.0 : before.weights[i];
        for (int k = 0; k < 3; ++k) poles.push_back(before.poles[3 * i + k] * w);
        poles.push_back(w);
    }
    const int mid = (before.v_count / 2) * before.u_count + before.u_count / 2;
    const double lift = 1000;  // well above the rest, whatever the pole's share
    poles[4 * mid + 2] += lift * poles[4 * mid + 3];
    r.poles = poles.data();
    ASSERT_EQ(0, ZY_ANIM_OBJ_update_geometry(object, &r));
    EXPECT_GT(top_z(state(object).triangles), face_top + 1) << "the shown facets rise";
    TOPO_entity e;
    KN::BSurfaceData face_now;
    ASSERT_TRUE(TOPO_ask_face(bspline_, &e) && KN::ask_bsurface(e.topology, e.index, &face_now));
    EXPECT_EQ(before.poles, face_now.poles) << "the face keeps its surface";

    // Records that do not fit the copy change nothing.
    const std::vector<double> shown = state(object).triangles;
    ZY_MODL_bsurface_t more = r;
    more.num_poles_u += 1;
    ZY_MODL_bsurface_t weightless = r;
    std::vector<double> zero_w = poles;
    zero_w[3] = 0;
    weightless.poles = zero_w.data();
    ZY_MODL_bsurface_t no_poles = r;
    no_poles.poles = nullptr;
    const ZY_MODL_bsurface_t* bad[] = {&more, &weightless, &no_poles, nullptr};
    for (const ZY_MODL_bsurface_t* b : bad) EXPECT_EQ(875451, ZY_ANIM_OBJ_update_geometry(object, b));
    EXPECT_EQ(875451, ZY_ANIM_OBJ_update_geometry(NULL_TAG, &r));
    EXPECT_EQ(shown, state(object).triangles);
    ASSERT_EQ(0, ZY_ANIM_OBJ_delete(object));
}

TEST_F(AnimObj, BlankUnblankAndAFacetedModelInItsPlace) {
    zy_tag_t object = NULL_TAG;
    ASSERT_EQ(0, ZY_ANIM_OBJ_surf_create(bspline_, &object));
    ASSERT_EQ(0, ZY_ANIM_OBJ_set_display_state(object, false));
    EXPECT_TRUE(state(object).blanked);
    EXPECT_EQ(0, shown_in_top(object));
    ASSERT_EQ(0, ZY_ANIM_OBJ_set_display_state(object, true));
    EXPECT_EQ(1, shown_in_top(object));
    EXPECT_EQ(875451, ZY_ANIM_OBJ_set_display_state(NULL_TAG, true));

    ZY_FACET_parameters_s p{};
    ASSERT_EQ(0, ZY_FACET_ask_default_parameters(&p));
    zy_tag_t model = NULL_TAG;
    ASSERT_EQ(0, ZY_FACET_facet_solid(body_, &p, &model));
    ASSERT_EQ(0, ZY_ANIM_OBJ_update_tri_mesh(object, model));
    int facets = 0;
    ASSERT_EQ(0, ZY_FACET_ask_n_facets_in_model(model, &facets));
    EXPECT_GE(state(object).triangles.size(), 9u * facets) << "every facet of the model, as triangles";
    EXPECT_EQ(875451, ZY_ANIM_OBJ_update_tri_mesh(NULL_TAG, model));
    EXPECT_EQ(875451, ZY_ANIM_OBJ_update_tri_mesh(object, body_)) << "a body is no faceted model";
    ASSERT_EQ(0, ZY_ANIM_OBJ_delete(object));
}

TEST_F(AnimObj, ObjectsAreNeverSavedNorUndone) {
    ASSERT_EQ(0, ZY_PART_save());
    zy_tag_t object = NULL_TAG;
    ASSERT_EQ(0, ZY_ANIM_OBJ_surf_create(bspline_, &object));
    EXPECT_EQ(0, ZY_PART_is_modified(part_)) << "the part does not change";
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(-1, ANIM_OBJ_ask_state(object, nullptr)) << "closing the part takes it away";
}

}  // namespace

}  // namespace zyt_anim_obj_test
