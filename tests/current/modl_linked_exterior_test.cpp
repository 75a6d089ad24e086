// Linked exteriors: a block inside a closed box shows only the box's outer
// faces by both methods; calls with the lists of an earlier call
// accumulate, grouped by body; the regions of a created exterior, their
// areas and the mass properties; an exterior that follows a grown source;
// refusals and failures that leave the model and the lists as they were;
// links whose source body goes with a delete: taken with it in their own
// part (listed beforehand), failing their update with their code in
// another, never holding the old sheet; undo, save and reopen.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "assembly_measures.h"
#include "feature_fixture.h"
#include "topology.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "host/vemo/exterior.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_modl_linked_ext.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_modl_update.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_undo.h"
#include "zy_vemo.h"

namespace zyt_modl_linked_exterior_test {

namespace {

struct Lists {
    int n = 0;
    zy_tag_t* faces = nullptr;
    int* index = nullptr;
    ~Lists() {
        ZY_free(faces);
        ZY_free(index);
    }
};

// What a link holds: an exterior's area, a linked body's volume.
double held_by(zy_tag_t link) {
    if (!XX_is_linked_exterior(CM_ask_object_of_eid(link))) return KN::volume(FEAT_ask_body_shape(body_of(link)));
    ZY_MODL_linked_ext_t asked{};
    int ng = -1, nr = -1;
    zy_tag_t *groups = nullptr, *regions = nullptr;
    double props[47] = {};
    EXPECT_EQ(0, ZY_MODL_ask_linked_exterior(link, &asked, &ng, &groups, &nr, &regions, props));
    ZY_free(groups);
    ZY_free(regions);
    ZY_free(asked.bodies);
    ZY_free(asked.body_companions);
    ZY_free(asked.faces);
    ZY_free(asked.face_body_index);
    return props[0];
}

}  // namespace

class ModlLinkedExterior : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        // A closed box: a cube of 10 with a cube of 8 taken out inside, and a
        // block of 2 inside the cavity.
        const zy_tag_t outer = block("10", "10", "side=10");
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(outer, &box_));
        block("8", "8", "8", 1, 1, 1, ZY_SIGN_SUBTRACT, box_);
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(block("2", "2", "2", 4, 4, 4), &inner_));
        bodies_[0] = box_;
        bodies_[1] = inner_;
        ASSERT_EQ(12u, faces(box_).size());
    }
    // The outer faces of the box: those on its bounding box.
    std::set<zy_tag_t> outer_faces() {
        std::set<zy_tag_t> out;
        for (zy_tag_t f : faces(box_)) {
            double b[6];
            EXPECT_EQ(0, ZY_MODL_ask_bounding_box(f, b));
            bool on = false;
            for (int i = 0; i < 3; ++i) on = on || b[i] < 1e-6 || b[i + 3] > 10 - 1e-6;
            bool inside = b[0] > 0.5 && b[3] < 9.5 && b[1] > 0.5 && b[4] < 9.5 && b[2] > 0.5 && b[5] < 9.5;
            if (on && !inside) out.insert(f);
        }
        return out;
    }
    zy_tag_t box_ = NULL_TAG, inner_ = NULL_TAG;
    zy_tag_t bodies_[2] = {};
};

TEST_F(ModlLinkedExterior, OnlyTheBoxOuterFacesShowByBothMethods) {
    const std::set<zy_tag_t> want = outer_faces();
    ASSERT_EQ(6u, want.size());
    double dirs[1][3] = {{0, 0, -1}};
    for (int method = 0; method < 2; ++method) {
        Lists l;
        if (method == 0)
            ASSERT_EQ(0, ZY_MODL_identify_exterior_using_hl(2, bodies_, nullptr, 1, dirs, 0.25, 3, &l.n, &l.faces,
                                                            &l.index));
        else
            ASSERT_EQ(0, ZY_MODL_identify_exterior_using_rays(2, bodies_, nullptr, nullptr, 0.5, 0, &l.n, &l.faces,
                                                              &l.index));
        ASSERT_EQ(6, l.n) << method;
        EXPECT_EQ(want, std::set<zy_tag_t>(l.faces, l.faces + l.n)) << method;
        for (int i = 0; i < l.n; ++i) EXPECT_EQ(0, l.index[i]);
    }
    // Rays aimed at a point from all round find the same.
    Lists l;
    double point[3] = {5, 5, 5};
    ASSERT_EQ(0, ZY_MODL_identify_exterior_using_rays(2, bodies_, nullptr, point, 0.5, 2, &l.n, &l.faces, &l.index));
    EXPECT_EQ(want, std::set<zy_tag_t>(l.faces, l.faces + l.n));
    EXPECT_TRUE(HOST_TEST_undo_mark_names().empty());
}

TEST_F(ModlLinkedExterior, CallsAccumulateGroupedByBody) {
    // The inner block alone, then the box: the lists keep the block's faces
    // and gain the box's, body after body.
    const zy_tag_t separate = [&] {
        zy_tag_t b = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(block("1", "1", "1", 20, 0, 0), &b));
        return b;
    }();
    zy_tag_t two[2] = {box_, separate};
    double down[1][3] = {{0, 0, -1}}, side[1][3] = {{-1, 0, 0}};
    Lists l;
    ASSERT_EQ(0, ZY_MODL_identify_exterior_using_hl(2, two, nullptr, 1, down, 0.1, 0, &l.n, &l.faces, &l.index));
    ASSERT_EQ(2, l.n);  // the two tops
    const std::vector<zy_tag_t> first(l.faces, l.faces + l.n);
    ASSERT_EQ(0, ZY_MODL_identify_exterior_using_hl(2, two, nullptr, 1, side, 0.1, 0, &l.n, &l.faces, &l.index));
    ASSERT_EQ(4, l.n);
    for (zy_tag_t f : first) EXPECT_NE(l.faces + l.n, std::find(l.faces, l.faces + l.n, f));
    EXPECT_TRUE(std::is_sorted(l.index, l.index + l.n));
    EXPECT_EQ(0, l.index[0]);
    EXPECT_EQ(1, l.index[3]);
    // Nothing new: the lists stay as they were.
    zy_tag_t* before = l.faces;
    ASSERT_EQ(0, ZY_MODL_identify_exterior_using_hl(2, two, nullptr, 1, side, 0.1, 0, &l.n, &l.faces, &l.index));
    EXPECT_EQ(4, l.n);
    EXPECT_EQ(before, l.faces);
}

TEST_F(ModlLinkedExterior, RegionsFollowTheirSource) {
    Lists l;
    double dirs[1][3] = {{0, 0, 1}};
    ASSERT_EQ(0, ZY_MODL_identify_exterior_using_hl(2, bodies_, nullptr, 1, dirs, 0.25, 3, &l.n, &l.faces, &l.index));
    ZY_MODL_linked_ext_t data = {2, bodies_, nullptr, l.n, l.faces, l.index, 0, true, false, false};
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_linked_exterior(&data, &feature));
    ASSERT_NE(NULL_TAG, feature);
    ZY_MODL_linked_ext_t asked;
    int ng = -1, nr = -1;
    zy_tag_t *groups = nullptr, *regions = nullptr;
    double props[47];
    ASSERT_EQ(0, ZY_MODL_ask_linked_exterior(feature, &asked, &ng, &groups, &nr, &regions, props));
    EXPECT_EQ(0, ng);
    ASSERT_EQ(1, nr);  // the six outer faces are one connected set
    EXPECT_NEAR(600.0, props[0], 1e-6);
    EXPECT_EQ(2, asked.num_bodies);
    EXPECT_EQ(6, asked.num_faces);
    EXPECT_TRUE(asked.mass_props_wanted);
    // The region is made before the exterior.
    const std::vector<FEAT_record*> order = FEAT_ask_features(part_);
    const auto at = [&](zy_tag_t t) {
        return std::find_if(order.begin(), order.end(), [&](FEAT_record* f) { return f->Tag() == t; }) - order.begin();
    };
    EXPECT_LT(at(regions[0]), at(feature));
    zy_tag_t region_body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(regions[0], &region_body));
    EXPECT_NE(NULL_TAG, region_body);
    ZY_free(regions);
    ZY_free(asked.bodies);
    ZY_free(asked.body_companions);
    ZY_free(asked.faces);
    ZY_free(asked.face_body_index);

    // The source grows: the region follows.
    ASSERT_EQ(0, ZY_MODL_edit_exp("side=20"));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_MODL_ask_linked_exterior(feature, &asked, &ng, &groups, &nr, &regions, props));
    EXPECT_NEAR(2 * 100.0 + 4 * 200.0, props[0], 1e-6);
    ZY_free(regions);
    ZY_free(asked.bodies);
    ZY_free(asked.body_companions);
    ZY_free(asked.faces);
    ZY_free(asked.face_body_index);

    // An edit without bodies extracts the stored faces again.
    ZY_MODL_linked_ext_t none = {};
    ASSERT_EQ(0, ZY_MODL_edit_linked_exterior(feature, &none));
    ASSERT_EQ(0, ZY_MODL_ask_linked_exterior(feature, &asked, &ng, &groups, &nr, &regions, props));
    EXPECT_EQ(1, nr);
    ZY_free(regions);
    ZY_free(asked.bodies);
    ZY_free(asked.body_companions);
    ZY_free(asked.faces);
    ZY_free(asked.face_body_index);
}

TEST_F(ModlLinkedExterior, RefusalsLeaveEverythingAsItWas) {
    Lists l;
    double dirs[1][3] = {{0, 0, 1}};
    // Codes of the checks, in order.
    EXPECT_EQ(1105004, ZY_MODL_identify_exterior_using_hl(0, bodies_, nullptr, 1, dirs, 1, 0, &l.n, &l.faces, &l.index));
    EXPECT_EQ(1105007, ZY_MODL_identify_exterior_using_hl(2, bodies_, nullptr, 0, dirs, 1, 0, &l.n, &l.faces, &l.index));
    EXPECT_EQ(1105014, ZY_MODL_identify_exterior_using_hl(2, bodies_, nullptr, 1, dirs, 0.9e-10, 0, &l.n, &l.faces,
                                                          &l.index));
    EXPECT_EQ(1105015, ZY_MODL_identify_exterior_using_hl(2, bodies_, nullptr, 1, dirs, 1, 4, &l.n, &l.faces, &l.index));
    EXPECT_EQ(1105015, ZY_MODL_identify_exterior_using_hl(2, bodies_, nullptr, 1, dirs, 1, -1, &l.n, &l.faces, &l.index));
    EXPECT_EQ(1105013, ZY_MODL_identify_exterior_using_rays(2, bodies_, nullptr, nullptr, 0, 0, &l.n, &l.faces, &l.index));
    EXPECT_EQ(1105014, ZY_MODL_identify_exterior_using_rays(2, bodies_, nullptr, nullptr, 1, 3, &l.n, &l.faces, &l.index));
    // A resolution of exactly 1e-10 passes the check (and then asks for too
    // many cells).
    EXPECT_EQ(875143, ZY_MODL_identify_exterior_using_hl(2, bodies_, nullptr, 1, dirs, 1e-10, 0, &l.n, &l.faces,
                                                         &l.index));
    EXPECT_EQ(0, l.n);
    EXPECT_EQ(nullptr, l.faces);
    // Bad pre-marking lists: an index of -1 or num_bodies, a face of another
    // body; the lists are not touched.
    ASSERT_EQ(0, ZY_MODL_identify_exterior_using_hl(2, bodies_, nullptr, 1, dirs, 0.25, 0, &l.n, &l.faces, &l.index));
    ASSERT_EQ(1, l.n);
    const zy_tag_t kept = l.faces[0];
    for (int bad : {-1, 2}) {
        l.index[0] = bad;
        EXPECT_NE(0, ZY_MODL_identify_exterior_using_hl(2, bodies_, nullptr, 1, dirs, 0.25, 3, &l.n, &l.faces,
                                                        &l.index));
        EXPECT_EQ(1, l.n);
        EXPECT_EQ(kept, l.faces[0]);
    }
    l.index[0] = 1;  // the box's face given as the inner block's
    EXPECT_NE(0, ZY_MODL_identify_exterior_using_hl(2, bodies_, nullptr, 1, dirs, 0.25, 3, &l.n, &l.faces, &l.index));
    l.index[0] = 0;
    // Arrays this interface did not hand out are refused before anything is read.
    zy_tag_t mine[1] = {kept};
    int mine_index[1] = {0};
    zy_tag_t* p = mine;
    int* q = mine_index;
    int n = 1;
    EXPECT_EQ(ZY_ERR_ARG_9, ZY_MODL_identify_exterior_using_hl(2, bodies_, nullptr, 1, dirs, 0.25, 0, &n, &p, &q));
    EXPECT_EQ(mine, p);
    // Dead tags.
    zy_tag_t dead[1] = {0xFFFFFF};
    Lists d;
    EXPECT_NE(0, ZY_MODL_identify_exterior_using_hl(1, dead, nullptr, 1, dirs, 1, 0, &d.n, &d.faces, &d.index));

    // No region: 671223 and nothing made (the only face given is gone).
    zy_tag_t gone_face = NULL_TAG;
    {
        zy_tag_t b = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(block("1", "1", "1", 30, 0, 0), &b));
        gone_face = faces(b).at(0);
        ASSERT_EQ(0, ZY_OBJ_delete_object(b));
    }
    const size_t features = FEAT_ask_features(part_).size();
    int zero_index[1] = {0};
    zy_tag_t given[1] = {gone_face};
    ZY_MODL_linked_ext_t data = {2, bodies_, nullptr, 1, given, zero_index, 0, false, false, false};
    zy_tag_t feature = 7;
    EXPECT_EQ(671223, ZY_MODL_create_linked_exterior(&data, &feature));
    EXPECT_EQ(7u, feature);
    EXPECT_EQ(features, FEAT_ask_features(part_).size());
    data.num_faces = 0;
    EXPECT_EQ(1105004, ZY_MODL_create_linked_exterior(&data, &feature));
    EXPECT_EQ(1105004, ZY_MODL_create_linked_exterior(nullptr, &feature));
    data.num_faces = 1;
    EXPECT_EQ(1105005, ZY_MODL_create_linked_exterior(&data, nullptr));
    EXPECT_EQ(features, FEAT_ask_features(part_).size());
    EXPECT_TRUE(HOST_TEST_undo_mark_names().empty());
    // The inquiry of what is no linked exterior.
    ZY_MODL_linked_ext_t asked;
    int ng = 0, nr = 0;
    zy_tag_t *groups = nullptr, *regions = nullptr;
    double props[47];
    EXPECT_EQ(1105004, ZY_MODL_ask_linked_exterior(NULL_TAG, &asked, &ng, &groups, &nr, &regions, props));
    EXPECT_EQ(1105015, ZY_MODL_ask_linked_exterior(box_, &asked, &ng, &groups, &nr, &regions, nullptr));
    EXPECT_EQ(875233, ZY_MODL_ask_linked_exterior(box_, &asked, &ng, &groups, &nr, &regions, props));
    EXPECT_EQ(nullptr, regions);
}

// A region reads its faces by name: when a feature that made some of them
// is deleted, the region follows what remains of the body (never the old
// sheet with success), and an undo gives the old one back.
TEST_F(ModlLinkedExterior, ARegionFollowsADeleteOfWhatItLinks) {
    // Two cubes of 10 united, apart from the box: the second one is a boss.
    const zy_tag_t base = block("10", "10", "10", 30, 0, 0);
    zy_tag_t body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(base, &body));
    const zy_tag_t boss = block("bl=10", "10", "10", 40, 0, 0, ZY_SIGN_UNITE, body);
    ASSERT_EQ(0, ZY_MODL_update());
    Lists l;
    double point[3] = {40, 5, 5};
    ASSERT_EQ(0, ZY_MODL_identify_exterior_using_rays(1, &body, nullptr, point, 1.0, 0, &l.n, &l.faces, &l.index));
    ZY_MODL_linked_ext_t data = {1, &body, nullptr, l.n, l.faces, l.index, 0, true, false, false};
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_linked_exterior(&data, &feature));
    ASSERT_EQ(0, ZY_MODL_update());
    auto area = [&] { return held_by(feature); };
    const double whole = area();
    EXPECT_NEAR(1000.0, whole, 1e-6);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before the delete", &mark));
    zy_list_p_t list = nullptr;
    ZY_MODL_create_list(&list);
    ZY_MODL_put_list_item(list, boss);
    ASSERT_EQ(0, ZY_MODL_delete_feature(list));
    ZY_MODL_delete_list(&list);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(feature));
    // The cube left, whole: its five faces the exterior held and the face
    // the boss covered, which the region reaches from them.
    EXPECT_NEAR(600.0, area(), 1e-6);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(whole, area(), 1e-6);
}

// The same across an assembly: the exterior in the assembly reads the
// component's body through its occurrence; the boss deleted in the
// component, the assembly's update follows it.
TEST_F(ModlLinkedExterior, AnExteriorAcrossAnAssemblyFollowsADeleteInItsComponent) {
    zy_tag_t p = NULL_TAG, a = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("p.prt").c_str(), ZY_PART_METRIC, &p));
    const zy_tag_t base = block("10", "10", "10");
    zy_tag_t body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(base, &body));
    const zy_tag_t boss = block("10", "10", "10", 10, 0, 0, ZY_SIGN_UNITE, body);
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_new(path("a.prt").c_str(), ZY_PART_METRIC, &a));
    const double origin[3] = {0, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
    zy_tag_t inst = NULL_TAG;
    ZY_PART_load_status_s ls{};
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(a, path("p.prt").c_str(), nullptr, "P1", origin, csys, -1, &inst, &ls));
    ZY_PART_free_load_status(&ls);
    const zy_tag_t occ = ZY_ASSEM_find_occurrence(ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(a), inst),
                                                  body);
    ASSERT_NE(NULL_TAG, occ);
    Lists l;
    double point[3] = {10, 5, 5};
    zy_tag_t comps[1] = {occ};
    ASSERT_EQ(0, ZY_MODL_identify_exterior_using_rays(1, &body, comps, point, 1.0, 0, &l.n, &l.faces, &l.index));
    ZY_MODL_linked_ext_t data = {1, &body, comps, l.n, l.faces, l.index, 0, true, false, false};
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_linked_exterior(&data, &feature));
    ASSERT_EQ(0, ZY_MODL_update());
    auto area = [&] { return held_by(feature); };
    EXPECT_NEAR(1000.0, area(), 1e-6);
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(p));
    zy_list_p_t list = nullptr;
    ZY_MODL_create_list(&list);
    ZY_MODL_put_list_item(list, boss);
    ASSERT_EQ(0, ZY_MODL_delete_feature(list));
    ZY_MODL_delete_list(&list);
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(a));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(600.0, area(), 1e-6);
}

namespace {

// A link made for the table below: the parts of the source and of the link,
// the feature deleted (the source body's first feature) and the link.
struct Made {
    zy_tag_t source_part = NULL_TAG, link_part = NULL_TAG, base = NULL_TAG, link = NULL_TAG;
};

// The first feature of the type in a part.
zy_tag_t first_of(zy_tag_t part, const std::string& type) {
    for (FEAT_record* f : FEAT_ask_features(part))
        if (f->type == type) return f->Tag();
    return NULL_TAG;
}

// A linked exterior of the body (seen through its occurrence when one is
// given) in the work part, from rays aimed at the face between the cubes.
zy_tag_t exterior_of(zy_tag_t body, zy_tag_t occurrence) {
    int n = 0;
    zy_tag_t* faces = nullptr;
    int* index = nullptr;
    double point[3] = {10, 5, 5};
    zy_tag_t comps[1] = {occurrence};
    EXPECT_EQ(0, ZY_MODL_identify_exterior_using_rays(1, &body, occurrence ? comps : nullptr, point, 1.0, 0, &n,
                                                      &faces, &index));
    ZY_MODL_linked_ext_t data = {1, &body, occurrence ? comps : nullptr, n, faces, index, 0, true, false, false};
    zy_tag_t exterior = NULL_TAG;
    EXPECT_EQ(0, ZY_MODL_create_linked_exterior(&data, &exterior));
    ZY_free(faces);
    ZY_free(index);
    return exterior;
}

class LinkChainTest : public FeaturePartTest {
public:
    using FeaturePartTest::path;
    // Every part closed and its file removed; a new work part "part.prt".
    zy_tag_t fresh_part() {
        ZY_PART_close_all();
        for (const char* name : kFiles) std::remove(path(name).c_str());
        part_ = NULL_TAG;
        EXPECT_EQ(0, ZY_PART_new(path("part.prt").c_str(), ZY_PART_METRIC, &part_));
        return part_;
    }
    // Every part saved and closed, and the files opened again.
    void reopen_all() {
        int n = 0;
        zy_tag_t* parts = nullptr;
        int* errors = nullptr;
        ASSERT_EQ(0, ZY_PART_save_all(&n, &parts, &errors));
        ZY_free(parts);
        ZY_free(errors);
        ASSERT_EQ(0, ZY_PART_close_all());
        for (const char* name : kFiles) {
            std::FILE* exists = std::fopen(path(name).c_str(), "rb");
            if (!exists || ZY_PART_ask_part_tag(path(name).c_str()) != NULL_TAG) {
                if (exists) std::fclose(exists);
                continue;
            }
            std::fclose(exists);
            zy_tag_t p = NULL_TAG;
            ZY_PART_load_status_s ls{};
            ASSERT_EQ(0, ZY_PART_open(path(name).c_str(), &p, &ls));
            ZY_PART_free_load_status(&ls);
        }
    }
    zy_tag_t part_of(const char* name) const { return ZY_PART_ask_part_tag(path(name).c_str()); }
    // Two cubes of 10 united, the second at x = 10, in the work part; its
    // first feature.
    zy_tag_t two_cubes(zy_tag_t* body) {
        const zy_tag_t base = block("10", "10", "10");
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(base, body));
        block("10", "10", "10", 10, 0, 0, ZY_SIGN_UNITE, *body);
        return base;
    }
    // The source part "p.prt" with the two cubes, updated; the link part
    // "a.prt" made after it.
    Made source_and_target(zy_tag_t* body) {
        Made m;
        EXPECT_EQ(0, ZY_PART_new(path("p.prt").c_str(), ZY_PART_METRIC, &m.source_part));
        m.base = two_cubes(body);
        EXPECT_EQ(0, ZY_MODL_update());
        EXPECT_EQ(0, ZY_PART_save());
        EXPECT_EQ(0, ZY_PART_new(path("a.prt").c_str(), ZY_PART_METRIC, &m.link_part));
        return m;
    }
    static zy_list_p_t one(zy_tag_t feature) {
        zy_list_p_t l = nullptr;
        ZY_MODL_create_list(&l);
        ZY_MODL_put_list_item(l, feature);
        return l;
    }
    static constexpr const char* kFiles[3] = {"p.prt", "a.prt", "part.prt"};
};

}  // namespace

// A link whose source body goes with a delete: in its own part the delete
// takes it (the relatives inquiry lists it first) and the update is clean;
// in another part its update fails with its code and names the link, never
// holding its old sheet as a success.  An undo gives it back whole; saved
// and reopened it holds as before, and the same delete after the reopen
// does the same.
TEST_F(LinkChainTest, LinksWhoseSourceBodyGoesFailOrGoNeverStale) {
    struct Row {
        const char* what;
        const char* source_file;
        const char* link_file;
        const char* link_type;
        int code;  // the update after the delete: 0 when the delete takes the link
        std::function<Made(LinkChainTest&)> make;
    };
    const Row rows[] = {
        {"a linked exterior of a body of its part", "part.prt", "part.prt", "LINKED_EXTERIOR", 0,
         [](LinkChainTest& t) {
             Made m;
             zy_tag_t body = NULL_TAG;
             m.source_part = m.link_part = t.part_of("part.prt");
             m.base = t.two_cubes(&body);
             m.link = exterior_of(body, NULL_TAG);
             return m;
         }},
        {"a linked exterior of a component's body", "p.prt", "a.prt", "LINKED_EXTERIOR", 1836010,
         [](LinkChainTest& t) {
             zy_tag_t body = NULL_TAG;
             Made m = t.source_and_target(&body);
             const double origin[3] = {0, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
             zy_tag_t inst = NULL_TAG;
             ZY_PART_load_status_s ls{};
             EXPECT_EQ(0, ZY_ASSEM_add_part_to_assembly(m.link_part, t.path("p.prt").c_str(), nullptr, "P1", origin,
                                                        csys, -1, &inst, &ls));
             ZY_PART_free_load_status(&ls);
             const zy_tag_t occ = ZY_ASSEM_find_occurrence(
                 ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(m.link_part), inst), body);
             EXPECT_NE(NULL_TAG, occ);
             m.link = exterior_of(body, occ);
             return m;
         }},
        {"a linked body of another part's body", "p.prt", "a.prt", "LINKED_BODY", 1836001,
         [](LinkChainTest& t) {
             zy_tag_t body = NULL_TAG;
             Made m = t.source_and_target(&body);
             EXPECT_EQ(0, ZY_VEMO_create_linked_body(body, NULL_TAG, m.link_part, false, &m.link));
             return m;
         }},
    };
    // A failed update records the feature it failed at.
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_UNDO));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(NULL_TAG, fresh_part());
        Made m = row.make(*this);
        ASSERT_NE(NULL_TAG, m.link);
        ASSERT_EQ(0, ZY_ASSEM_set_work_part(m.link_part));
        ASSERT_EQ(0, ZY_MODL_update());
        const double whole = held_by(m.link);
        EXPECT_GT(whole, 1);
        // The delete, taken before and after a save and a reopen.
        for (const bool reopened : {false, true}) {
            SCOPED_TRACE(reopened ? "after a reopen" : "as made");
            if (reopened) {
                reopen_all();
                m = {part_of(row.source_file), part_of(row.link_file), NULL_TAG, NULL_TAG};
                m.base = first_of(m.source_part, "BLOCK");
                m.link = first_of(m.link_part, row.link_type);
                ASSERT_NE(NULL_TAG, m.link);
                ASSERT_EQ(0, ZY_ASSEM_set_work_part(m.link_part));
                ASSERT_EQ(0, ZY_MODL_update());
                EXPECT_NEAR(whole, held_by(m.link), 1e-6);
            }
            ZY_UNDO_mark_t mark = 0;
            ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before the delete", &mark));
            ASSERT_EQ(0, ZY_ASSEM_set_work_part(m.source_part));
            int np = 0, nc = 0;
            zy_tag_t *parents = nullptr, *children = nullptr;
            ASSERT_EQ(0, ZY_MODL_ask_feat_relatives(m.base, &np, &parents, &nc, &children));
            const std::vector<zy_tag_t> listed(children, children + nc);
            ZY_free(parents);
            ZY_free(children);
            const bool takes = row.code == 0;
            EXPECT_EQ(takes, std::find(listed.begin(), listed.end(), m.link) != listed.end());
            zy_list_p_t l = one(m.base);
            ASSERT_EQ(0, ZY_MODL_delete_feature(l));
            ZY_MODL_delete_list(&l);
            EXPECT_EQ(row.code, ZY_MODL_update());
            if (takes) {
                EXPECT_NE(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(m.link));
                for (zy_tag_t t : listed) EXPECT_NE(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(t)) << t;
            } else {
                // The update names a link of the other part as what failed,
                // and fails again when asked again: nothing stale stands.
                zy_tag_t failed = NULL_TAG, owner = NULL_TAG;
                int code = 0;
                ASSERT_EQ(0, ZY_MODL_ask_update_undo_feat(&failed, &code));
                EXPECT_EQ(row.code, code);
                ASSERT_EQ(0, ZY_OBJ_ask_owning_part(failed, &owner));
                EXPECT_EQ(m.link_part, owner);
                EXPECT_EQ(row.code, ZY_MODL_update());
            }
            ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
            ASSERT_EQ(0, ZY_ASSEM_set_work_part(m.link_part));
            ASSERT_EQ(0, ZY_MODL_update());
            EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(m.link));
            EXPECT_NEAR(whole, held_by(m.link), 1e-6);
        }
    }
}

// An edit naming a body made after the exterior is refused with the linked
// exterior's own code and text, the exterior left as it was.
TEST_F(ModlLinkedExterior, ABodyMadeAfterTheExteriorIsRefusedWithItsOwnCode) {
    Lists l;
    double dirs[1][3] = {{0, 0, 1}};
    ASSERT_EQ(0, ZY_MODL_identify_exterior_using_hl(2, bodies_, nullptr, 1, dirs, 0.25, 3, &l.n, &l.faces, &l.index));
    ZY_MODL_linked_ext_t data = {2, bodies_, nullptr, l.n, l.faces, l.index, 0, true, false, false};
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_linked_exterior(&data, &feature));
    const size_t features = FEAT_ask_features(part_).size();
    zy_tag_t younger[1] = {NULL_TAG};
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(block("1", "1", "1", 30, 0, 0), &younger[0]));
    ZY_MODL_linked_ext_t edit = {1, younger, nullptr, 0, nullptr, nullptr, 0, true, false, false};
    EXPECT_EQ(ZY_MODL_ERR_BODY_NOT_VALID, ZY_MODL_edit_linked_exterior(feature, &edit));
    EXPECT_EQ(1875006, ZY_MODL_ERR_BODY_NOT_VALID);
    char text[133] = "";
    ASSERT_EQ(0, ZY_get_fail_message(ZY_MODL_ERR_BODY_NOT_VALID, text));
    EXPECT_STREQ("Input body is not valid", text);
    EXPECT_EQ(features + 1, FEAT_ask_features(part_).size());  // the block only
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(feature));
}

}  // namespace zyt_modl_linked_exterior_test
