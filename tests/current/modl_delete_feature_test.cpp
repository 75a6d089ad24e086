// Deleting a feature takes every feature that depends on it, however far
// down the chain: a mirror of one of a deleted set's instances, a blend on
// the edge of a chamfer of a deleted hole's rim, the extrusion of a sketch
// on a deleted datum plane.  The update after the delete builds, an undo
// gives everything back, and the part saves and reopens as it stood.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "sketch_fixture.h"
#include "topology.h"
#include "zy_modl.h"
#include "zy_modl_chamfer.h"
#include "zy_modl_blend.h"
#include "zy_modl_form.h"
#include "zy_modl_fset.h"
#include "zy_modl_list.h"
#include "zy_modl_parms.h"
#include "zy_modl_topo.h"
#include "zy_modl_update.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_modl_delete_feature_test {

namespace {

char* s(const char* t) { return const_cast<char*>(t); }

class DeleteFeatureTest : public SketchPartTest {
public:
    zy_tag_t work_part() const { return part_; }
    // The part closed and a new one made in its place.
    zy_tag_t fresh_part() {
        ZY_PART_close_all();
        std::remove(path("part.prt").c_str());
        part_ = NULL_TAG;
        EXPECT_EQ(0, ZY_PART_new(path("part.prt").c_str(), ZY_PART_METRIC, &part_));
        return part_;
    }
    static zy_list_p_t list_of(const std::vector<zy_tag_t>& items) {
        zy_list_p_t l = nullptr;
        ZY_MODL_create_list(&l);
        for (zy_tag_t t : items) ZY_MODL_put_list_item(l, t);
        return l;
    }
    static double volume_of(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }
    // The plane face of `body` at z whose normal is +Z.
    static zy_tag_t top_of(zy_tag_t body, double z) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, sense = 0;
            double p[3], d[3], box[6], r = 0, r2 = 0;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &r2, &sense) == 0 && type == 22 && d[2] > 0.5 &&
                std::fabs(box[2] - z) < 1e-9)
                return f;
        }
        return NULL_TAG;
    }
    // A plate 100 x 60 x 10; its body.
    zy_tag_t plate() { return body_of(block("100", "60", "10")); }
    // A block of the three edge lengths at the origin; its body.
    zy_tag_t block_body(const char* l, const char* w, const char* h) { return body_of(block(l, w, h)); }
    // A hole of diameter 4 through the plate at (x, y).
    zy_tag_t hole(zy_tag_t body, double x, double y) {
        double loc[3] = {x, y, 10}, down[3] = {0, 0, -1};
        zy_tag_t h = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_simple_hole(loc, down, s("4"), s("10"), s("0"), top_of(body, 10), NULL_TAG, &h));
        return h;
    }
    // An edge of the feature's faces lying in z = 10 whose faces are of
    // the given type (the edge's other face is the plate's top).
    static zy_tag_t rim_of(zy_tag_t feature, int face_type) {
        zy_list_p_t fl = nullptr;
        if (ZY_MODL_ask_feat_faces(feature, &fl) != 0) return NULL_TAG;
        zy_tag_t rim = NULL_TAG;
        for (zy_list_p_t f = fl; f && !rim; f = f->next) {
            int type = 0, sense = 0;
            double p[3], d[3], box[6], r = 0, r2 = 0;
            if (ZY_MODL_ask_face_data(f->item, &type, p, d, box, &r, &r2, &sense) != 0 || type != face_type) continue;
            zy_list_p_t el = nullptr;
            if (ZY_MODL_ask_face_edges(f->item, &el) != 0) continue;
            for (zy_list_p_t e = el; e; e = e->next) {
                double b[6];
                if (ZY_MODL_ask_bounding_box(e->item, b) == 0 && std::fabs(b[2] - 10) < 1e-6 &&
                    std::fabs(b[5] - 10) < 1e-6)
                    rim = e->item;
            }
            ZY_MODL_delete_list(&el);
        }
        ZY_MODL_delete_list(&fl);
        return rim;
    }
    // A sketch on `plane` holding the rectangle (x0, y0)-(x1, y1) at z,
    // extruded 5 along +Z into a body of its own; the extrusion.
    zy_tag_t extruded_rectangle(zy_tag_t plane, double x0, double y0, double x1, double y1, double z) {
        char name[31] = "ON_DATUM";
        zy_tag_t sk = NULL_TAG;
        EXPECT_EQ(0, ZY_SKET_initialize_sketch(name, &sk));
        const zy_tag_t objects[2] = {plane, NULL_TAG};
        const int reference[2] = {1, 1};
        EXPECT_EQ(0, ZY_SKET_create_sketch(name, 1, nullptr, objects, reference, 1, &sk));
        const double c1[3] = {x0, y0, z}, c2[3] = {x1, y1, z};
        zy_tag_t lines[4] = {}, cons[8] = {};
        EXPECT_EQ(0, ZY_SKET_create_rectangle(sk, c1, c2, lines, cons));
        EXPECT_EQ(0, ZY_SKET_terminate_sketch());
        char zero[] = "0", five[] = "5";
        char* limits[2] = {zero, five};
        char* offsets[2] = {zero, zero};
        double region[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
        zy_tag_t* fs = nullptr;
        int n = 0;
        EXPECT_EQ(0, ZY_MODL_create_extrusion1(lines, 4, nullptr, zero, limits, offsets, region, false, false, dir,
                                               ZY_SIGN_NONE, NULL_TAG, &fs, &n));
        const zy_tag_t f = n == 1 ? fs[0] : NULL_TAG;
        ZY_free(fs);
        return f;
    }
    // The live features of the part, in history order.
    std::vector<zy_tag_t> features() const {
        std::vector<zy_tag_t> out;
        for (FEAT_record* f : FEAT_ask_features(part_)) out.push_back(f->Tag());
        return out;
    }
    // The volumes of the bodies of the part's blocks and extrusions, ascending.
    std::vector<double> volumes() const {
        std::vector<double> out;
        std::vector<tag_t> seen;
        for (FEAT_record* f : FEAT_ask_features(part_))
            if ((f->type == "BLOCK" || f->type == "EXTRUDED") && f->sign == 0 && f->status == TRX::feature_built &&
                std::find(seen.begin(), seen.end(), f->body) == seen.end()) {
                seen.push_back(f->body);
                out.push_back(volume_of(f->body));
            }
        std::sort(out.begin(), out.end());
        return out;
    }
};

// The edge of `body` from p to q (either way), or NULL_TAG.
zy_tag_t edge_between(zy_tag_t body, const double p[3], const double q[3]) {
    for (zy_tag_t e : edges(body)) {
        double a[3], b[3];
        int n = 0;
        if (ZY_MODL_ask_edge_verts(e, a, b, &n) != 0 || n != 2) continue;
        double there = 0, back = 0;
        for (int k = 0; k < 3; ++k) {
            there += std::fabs(a[k] - p[k]) + std::fabs(b[k] - q[k]);
            back += std::fabs(b[k] - p[k]) + std::fabs(a[k] - q[k]);
        }
        if (there < 1e-6 || back < 1e-6) return e;
    }
    return NULL_TAG;
}

// The closed edge of `body` at height z centred on (x, y).
zy_tag_t circle_at(zy_tag_t body, double x, double y, double z) {
    for (zy_tag_t e : edges(body)) {
        double b[6];
        if (ZY_MODL_ask_bounding_box(e, b) == 0 && std::fabs(b[2] - z) < 1e-6 && std::fabs(b[5] - z) < 1e-6 &&
            std::fabs((b[0] + b[3]) / 2 - x) < 1e-6 && std::fabs((b[1] + b[4]) / 2 - y) < 1e-6 && b[3] - b[0] > 1)
            return e;
    }
    return NULL_TAG;
}

// The planar face of `body` at height z holding (x, y).
zy_tag_t top_holding(zy_tag_t body, double x, double y, double z) {
    for (zy_tag_t f : faces(body)) {
        int type = 0, sense = 0;
        double p[3], d[3], b[6], r = 0, r2 = 0;
        if (ZY_MODL_ask_face_data(f, &type, p, d, b, &r, &r2, &sense) == 0 && type == 22 &&
            std::fabs(b[2] - z) < 1e-9 && std::fabs(b[5] - z) < 1e-9 && b[0] <= x && x <= b[3] && b[1] <= y &&
            y <= b[4])
            return f;
    }
    return NULL_TAG;
}

// What a chain leaves: the feature to delete, the features that must go
// with it, and the volumes of the bodies once they are gone.
struct DeleteFeatureChain {
    zy_tag_t doomed = NULL_TAG;
    std::vector<zy_tag_t> dependents;
    std::vector<double> after;
};

}  // namespace

TEST_F(DeleteFeatureTest, DeletingAFeatureTakesEveryFeatureThatDependsOnIt) {
    const double plate_volume = 100 * 60 * 10, hole_volume = M_PI * 4 * 10;
    struct Case {
        const char* what;
        std::function<DeleteFeatureChain(DeleteFeatureTest&)> build;
    };
    const Case cases[] = {
        {"a set, and a mirror of one of its instances",
         [=](DeleteFeatureTest& t) {
             const zy_tag_t body = t.plate();
             const zy_tag_t h = t.hole(body, 10, 10);
             zy_list_p_t l = list_of({h});
             zy_tag_t set = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_linear_iset(0, s("3"), s("20"), s("1"), s("20"), l, &set));
             ZY_MODL_delete_list(&l);
             zy_tag_t* inst = nullptr;
             int n = 0;
             EXPECT_EQ(0, ZY_MODL_ask_instances_of_feature(h, &inst, &n));
             std::vector<zy_tag_t> dependents(inst, inst + (n > 0 ? n : 0));
             EXPECT_EQ(3u, dependents.size());
             zy_tag_t input = n == 3 ? inst[1] : NULL_TAG;
             ZY_free(inst);
             const double origin[3] = {45, 0, 0}, rows[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
             tag_t datum = 0, plane = 0;
             EXPECT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &datum, &plane));
             zy_tag_t mirror = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_mirror_set(&input, 1, plane, &mirror));
             EXPECT_NEAR(plate_volume - 4 * hole_volume, volume_of(body), 1e-6);
             dependents.push_back(mirror);  // the instances go with their set
             return DeleteFeatureChain{set, dependents, {plate_volume - hole_volume}};
         }},
        {"a hole, a chamfer of its rim and a blend of the chamfer's edge",
         [=](DeleteFeatureTest& t) {
             const zy_tag_t body = t.plate();
             const zy_tag_t h = t.hole(body, 30, 30);
             zy_list_p_t l = list_of({rim_of(h, 16)});
             zy_tag_t chamfer = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_chamfer(1, s("1"), s(""), s(""), l, &chamfer));
             ZY_MODL_delete_list(&l);
             const zy_tag_t edge = rim_of(chamfer, 17);
             EXPECT_NE(NULL_TAG, edge);
             l = list_of({edge});
             int options[3] = {0, 0, 0};
             zy_tag_t blend = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_blend(s("0.3"), l, options, 0.01, &blend));
             ZY_MODL_delete_list(&l);
             EXPECT_LT(volume_of(body), plate_volume - hole_volume);
             return DeleteFeatureChain{h, {chamfer, blend}, {plate_volume}};
         }},
        {"a datum plane, a sketch on it and the sketch's extrusion",
         [=](DeleteFeatureTest& t) {
             t.plate();
             const double origin[3] = {0, 0, 20}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
             tag_t datum = 0, plane = 0;
             EXPECT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &datum, &plane));
             const zy_tag_t extrusion = t.extruded_rectangle(plane, 10, 10, 20, 20, 20);
             EXPECT_NE(NULL_TAG, extrusion);
             std::vector<zy_tag_t> dependents{extrusion};
             for (FEAT_record* f : FEAT_ask_features(t.work_part()))
                 if (f->type == "SKETCH") dependents.push_back(f->Tag());
             EXPECT_EQ(2u, dependents.size());
             return DeleteFeatureChain{datum, dependents, {plate_volume}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(NULL_TAG, fresh_part());
        const DeleteFeatureChain chain = c.build(*this);
        ASSERT_EQ(0, ZY_MODL_update());
        const std::vector<zy_tag_t> all = features();
        const std::vector<double> made = volumes();
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before the delete", &mark));
        zy_list_p_t l = list_of({chain.doomed});
        ASSERT_EQ(0, ZY_MODL_delete_feature(l));
        ZY_MODL_delete_list(&l);
        EXPECT_EQ(0, ZY_MODL_update());
        const std::vector<zy_tag_t> left = features();
        for (zy_tag_t gone : chain.dependents)
            EXPECT_EQ(left.end(), std::find(left.begin(), left.end(), gone)) << "dependent " << gone << " left";
        EXPECT_EQ(all.size() - 1 - chain.dependents.size(), left.size());
        ASSERT_EQ(chain.after.size(), volumes().size());
        for (size_t i = 0; i < chain.after.size(); ++i) EXPECT_NEAR(chain.after[i], volumes()[i], 1e-6);
        for (FEAT_record* f : FEAT_ask_features(part_)) EXPECT_EQ(TRX::feature_built, f->status) << f->type;
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
        EXPECT_EQ(all, features());
        EXPECT_EQ(made.size(), volumes().size());
        for (size_t i = 0; i < made.size() && i < volumes().size(); ++i) EXPECT_NEAR(made[i], volumes()[i], 1e-6);
        // The delete again, then a save and a reopen keep what it left.
        l = list_of({chain.doomed});
        ASSERT_EQ(0, ZY_MODL_delete_feature(l));
        ZY_MODL_delete_list(&l);
        ASSERT_EQ(0, ZY_MODL_update());
        ASSERT_NE(NULL_TAG, reopen());
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_EQ(left.size(), features().size());
        ASSERT_EQ(chain.after.size(), volumes().size());
        for (size_t i = 0; i < chain.after.size(); ++i) EXPECT_NEAR(chain.after[i], volumes()[i], 1e-6);
    }
}

// A delete takes only what cannot stand without the deleted feature, and
// the relatives inquiry lists beforehand exactly what it takes: a feature
// on a piece of a face or edge the deleted feature split stays on the
// whole; a blend of several edges keeps those that stay; a mirror of two
// holes mirrors the one left; a set of two masters keeps the other with its
// instances.
TEST_F(DeleteFeatureTest, ADeleteTakesOnlyWhatCannotStandAndSaysSoFirst) {
    const double block_volume = 100 * 50 * 20;
    struct Kept {
        zy_tag_t doomed = NULL_TAG;
        std::vector<zy_tag_t> staying;  // features that must stay, built
        double after = 0;               // the body's volume after the delete
        zy_tag_t body = NULL_TAG;
    };
    struct Case {
        const char* what;
        std::function<Kept(DeleteFeatureTest&)> build;
    };
    auto hole10 = [](zy_tag_t body, double x, double y, const char* diameter) {
        double loc[3] = {x, y, 20}, down[3] = {0, 0, -1};
        zy_tag_t h = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_simple_hole(loc, down, s(diameter), s("10"), s("0"), top_holding(body, x, y, 20),
                                                NULL_TAG, &h));
        return h;
    };
    const Case cases[] = {
        {"a slot splits the top and an edge; a hole and a blend on their left pieces",
         [&](DeleteFeatureTest& t) {
             Kept k;
             k.body = t.block_body("100", "50", "20");
             double loc[3] = {50, 25, 20}, down[3] = {0, 0, -1}, along_y[3] = {0, 1, 0};
             zy_tag_t slot = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_rect_slot(loc, down, along_y, s("10"), s("5"), s(""),
                                                   top_holding(k.body, 50, 25, 20), face_nearest(k.body, 50, 0, 10),
                                                   face_nearest(k.body, 50, 50, 10), &slot));
             const zy_tag_t h = hole10(k.body, 20, 25, "6");
             const double p[3] = {0, 0, 20}, q[3] = {45, 0, 20};
             zy_list_p_t l = list_of({edge_between(k.body, p, q)});
             int options[3] = {0, 0, 0};
             zy_tag_t blend = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_blend(s("2"), l, options, 0.01, &blend));
             ZY_MODL_delete_list(&l);
             k.doomed = slot;
             k.staying = {h, blend};
             // The whole top/-Y edge is rounded once the slot is gone.
             k.after = block_volume - M_PI * 9 * 10 - (1 - M_PI / 4) * 4 * 100;
             return k;
         }},
        {"one blend of the four vertical edges and a hole's rim; the hole deleted",
         [&](DeleteFeatureTest& t) {
             Kept k;
             k.body = t.block_body("100", "50", "20");
             const zy_tag_t h = hole10(k.body, 50, 25, "10");
             zy_list_p_t l = nullptr;
             ZY_MODL_create_list(&l);
             const double corners[4][2] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
             for (const auto& c : corners) {
                 const double p[3] = {c[0], c[1], 0}, q[3] = {c[0], c[1], 20};
                 ZY_MODL_put_list_item(l, edge_between(k.body, p, q));
             }
             ZY_MODL_put_list_item(l, circle_at(k.body, 50, 25, 20));
             int options[3] = {0, 0, 0};
             zy_tag_t blend = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_blend(s("3"), l, options, 0.01, &blend));
             ZY_MODL_delete_list(&l);
             k.doomed = h;
             k.staying = {blend};
             k.after = block_volume - 4 * (1 - M_PI / 4) * 9 * 20;
             return k;
         }},
        {"a mirror of two holes; one hole deleted",
         [&](DeleteFeatureTest& t) {
             Kept k;
             k.body = t.block_body("100", "50", "20");
             zy_tag_t seeds[2] = {hole10(k.body, 10, 25, "4"), hole10(k.body, 20, 25, "4")};
             const double origin[3] = {50, 0, 0}, rows[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
             tag_t datum = 0, plane = 0;
             EXPECT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &datum, &plane));
             zy_tag_t mirror = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_mirror_set(seeds, 2, plane, &mirror));
             k.doomed = seeds[0];
             k.staying = {seeds[1], mirror};
             k.after = block_volume - 2 * M_PI * 4 * 10;
             return k;
         }},
        {"a set of two masters; one master deleted",
         [&](DeleteFeatureTest& t) {
             Kept k;
             k.body = t.block_body("100", "50", "20");
             const zy_tag_t a = hole10(k.body, 10, 10, "4"), b = hole10(k.body, 10, 40, "4");
             zy_list_p_t l = list_of({a, b});
             zy_tag_t set = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_linear_iset(0, s("3"), s("20"), s("1"), s("20"), l, &set));
             ZY_MODL_delete_list(&l);
             k.doomed = a;
             k.staying = {b, set};
             k.after = block_volume - 3 * M_PI * 4 * 10;
             return k;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(NULL_TAG, fresh_part());
        const Kept k = c.build(*this);
        ASSERT_EQ(0, ZY_MODL_update());
        const double made = volume_of(k.body);
        const std::vector<zy_tag_t> all = features();
        // What the inquiry lists is what goes, and only that.
        int np = 0, nc = 0;
        zy_tag_t *parents = nullptr, *children = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_feat_relatives(k.doomed, &np, &parents, &nc, &children));
        std::vector<zy_tag_t> listed(children, children + nc);
        ZY_free(parents);
        ZY_free(children);
        for (zy_tag_t f : k.staying)
            EXPECT_EQ(listed.end(), std::find(listed.begin(), listed.end(), f)) << "listed: " << f;
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before the delete", &mark));
        zy_list_p_t l = list_of({k.doomed});
        ASSERT_EQ(0, ZY_MODL_delete_feature(l));
        ZY_MODL_delete_list(&l);
        EXPECT_EQ(0, ZY_MODL_update());
        std::vector<zy_tag_t> taken;
        const std::vector<zy_tag_t> left = features();
        for (zy_tag_t f : all)
            if (f != k.doomed && std::find(left.begin(), left.end(), f) == left.end()) taken.push_back(f);
        std::sort(listed.begin(), listed.end());
        std::sort(taken.begin(), taken.end());
        EXPECT_EQ(listed, taken);
        for (zy_tag_t f : k.staying) {
            FEAT_record* r = CM_ask_object_of_eid(f);
            ASSERT_NE(nullptr, r) << f;
            EXPECT_EQ(TRX::feature_built, r->status) << r->type << ": " << r->failure_message;
        }
        EXPECT_NEAR(k.after, volume_of(k.body), 1e-3);
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
        EXPECT_EQ(all, features());
        EXPECT_NEAR(made, volume_of(k.body), 1e-6);
        // Kept through a save and a reopen.
        l = list_of({k.doomed});
        ASSERT_EQ(0, ZY_MODL_delete_feature(l));
        ZY_MODL_delete_list(&l);
        ASSERT_EQ(0, ZY_MODL_update());
        ASSERT_NE(NULL_TAG, reopen());
        EXPECT_EQ(0, ZY_MODL_update());
        EXPECT_EQ(left.size(), features().size());
    }
}

namespace {
// A block 160 x 80 x 30 with a hole of diameter 8, depth 10 at (20, 15)
// made into a linear set "cnt=3" 20 apart (x 20, 40, 60).
struct HoleRow {
    zy_tag_t body = NULL_TAG, hole = NULL_TAG, set = NULL_TAG;
    std::vector<zy_tag_t> instances;  // the leading member first
};
HoleRow hole_row(DeleteFeatureTest& t) {
    HoleRow r;
    r.body = t.block_body("160", "80", "30");
    double loc[3] = {20, 15, 30}, down[3] = {0, 0, -1};
    EXPECT_EQ(0, ZY_MODL_create_simple_hole(loc, down, s("8"), s("10"), s("0"), top_holding(r.body, 20, 15, 30),
                                            NULL_TAG, &r.hole));
    zy_list_p_t l = nullptr;
    ZY_MODL_create_list(&l);
    ZY_MODL_put_list_item(l, r.hole);
    EXPECT_EQ(0, ZY_MODL_create_linear_iset(0, s("cnt=3"), s("20"), s("1"), s("20"), l, &r.set));
    ZY_MODL_delete_list(&l);
    zy_tag_t* inst = nullptr;
    int n = 0;
    EXPECT_EQ(0, ZY_MODL_ask_instances_of_feature(r.hole, &inst, &n));
    r.instances.assign(inst, inst + (n > 0 ? n : 0));
    ZY_free(inst);
    return r;
}
// A mirror set of one feature about the plane x = 80.
zy_tag_t mirror_of(zy_tag_t feature) {
    const double origin[3] = {80, 0, 0}, rows[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
    tag_t datum = 0, plane = 0;
    EXPECT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &datum, &plane));
    zy_tag_t mirror = NULL_TAG;
    EXPECT_EQ(0, ZY_MODL_create_mirror_set(&feature, 1, plane, &mirror));
    return mirror;
}
int instance_count(zy_tag_t master) {
    zy_tag_t* inst = nullptr;
    int n = 0;
    EXPECT_EQ(0, ZY_MODL_ask_instances_of_feature(master, &inst, &n));
    ZY_free(inst);
    return n;
}
constexpr double kRowBlock = 160 * 80 * 30, kRowHole = M_PI * 16 * 10;
}  // namespace

// One instance deleted leaves its position empty for good: through the
// update, a count raised and lowered, a save and a reopen; its mirror goes
// with it, listed beforehand.  So does the leading member, whose master
// goes on building.
TEST_F(DeleteFeatureTest, ADeletedInstanceStaysDeleted) {
    const HoleRow r = hole_row(*this);
    ASSERT_EQ(3u, r.instances.size());
    const zy_tag_t mirror = mirror_of(r.instances[1]);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kRowBlock - 4 * kRowHole, volume_of(r.body), 1e-6);
    const std::vector<zy_tag_t> all = features();

    int np = 0, nc = 0;
    zy_tag_t *parents = nullptr, *children = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_feat_relatives(r.instances[1], &np, &parents, &nc, &children));
    ASSERT_EQ(1, nc);
    EXPECT_EQ(mirror, children[0]);
    ZY_free(parents);
    ZY_free(children);

    // The leading member: gone for good, the master building as before.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before the delete", &mark));
    zy_list_p_t l = list_of({r.instances[0]});
    ASSERT_EQ(0, ZY_MODL_delete_feature(l));
    ZY_MODL_delete_list(&l);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(2, instance_count(r.hole));
    EXPECT_EQ(nullptr, CM_ask_object_of_eid(r.instances[0]));
    EXPECT_NEAR(kRowBlock - 4 * kRowHole, volume_of(r.body), 1e-6);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(all, features());

    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before the delete", &mark));
    l = list_of({r.instances[1]});
    ASSERT_EQ(0, ZY_MODL_delete_feature(l));
    ZY_MODL_delete_list(&l);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(2, instance_count(r.hole));
    EXPECT_EQ(nullptr, CM_ask_object_of_eid(mirror));
    EXPECT_NEAR(kRowBlock - 2 * kRowHole, volume_of(r.body), 1e-6);
    // Counts edited through the expression: the position stays empty.
    const struct {
        const char* edit;
        int instances;
    } counts[] = {{"cnt=4", 3}, {"cnt=1", 1}, {"cnt=3", 2}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.edit);
        ASSERT_EQ(0, ZY_MODL_edit_exp(c.edit));
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_EQ(c.instances, instance_count(r.hole));
        EXPECT_NEAR(kRowBlock - c.instances * kRowHole, volume_of(r.body), 1e-6);
    }
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_update());
    // (Tags are new in the reopened part: the master is the part's hole.)
    zy_tag_t hole = NULL_TAG;
    for (FEAT_record* f : FEAT_ask_features(part_))
        if (!hole && f->type.find("HOLE") != std::string::npos) hole = f->Tag();
    ASSERT_NE(NULL_TAG, hole);
    EXPECT_EQ(2, instance_count(hole));
    ASSERT_EQ(0, ZY_MODL_edit_exp("cnt=4"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(3, instance_count(hole));
    ASSERT_EQ(1u, volumes().size());
    EXPECT_NEAR(kRowBlock - 3 * kRowHole, volumes()[0], 1e-6);
}

// A count that drops an instance another feature reads is refused with one
// code on both paths (the expression and the update, the edit export), the
// reader kept; raised again it lays out.
TEST_F(DeleteFeatureTest, ACountDropsNoReaderOfAnInstance) {
    struct Reader {
        const char* what;
        std::function<zy_tag_t(const HoleRow&)> make;
    };
    const Reader readers[] = {
        {"a mirror of the third instance", [](const HoleRow& r) { return mirror_of(r.instances[2]); }},
        {"a chamfer of the third hole's rim",
         [](const HoleRow& r) {
             zy_list_p_t l = list_of({circle_at(r.body, 60, 15, 30)});
             zy_tag_t chamfer = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_chamfer(1, s("1"), s(""), s(""), l, &chamfer));
             ZY_MODL_delete_list(&l);
             return chamfer;
         }},
        {"a blend of the third hole's rim",
         [](const HoleRow& r) {
             zy_list_p_t l = list_of({circle_at(r.body, 60, 15, 30)});
             int options[3] = {0, 0, 0};
             zy_tag_t blend = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_blend(s("1"), l, options, 0.01, &blend));
             ZY_MODL_delete_list(&l);
             return blend;
         }},
    };
    for (const Reader& reader : readers)
        for (const bool through_expression : {true, false}) {
            SCOPED_TRACE(std::string(reader.what) + (through_expression ? ", expression" : ", edit export"));
            ASSERT_NE(NULL_TAG, fresh_part());
            const HoleRow r = hole_row(*this);
            ASSERT_EQ(3u, r.instances.size());
            const zy_tag_t made = reader.make(r);
            ASSERT_NE(NULL_TAG, made);
            ASSERT_EQ(0, ZY_MODL_update());
            const double before = volume_of(r.body);
            const std::vector<zy_tag_t> all = features();
            if (through_expression) {
                ASSERT_EQ(0, ZY_MODL_edit_exp("cnt=2"));
                EXPECT_EQ(671263, ZY_MODL_update());
                ASSERT_EQ(0, ZY_MODL_edit_exp("cnt=3"));
                EXPECT_EQ(0, ZY_MODL_update());
            } else {
                EXPECT_EQ(671263, ZY_MODL_edit_linear_iset(r.set, s("2"), s("1"), s("20"), s("20")));
                EXPECT_EQ(0, ZY_MODL_update());
            }
            EXPECT_EQ(all, features());
            EXPECT_NEAR(before, volume_of(r.body), 1e-6);
            EXPECT_EQ(3, instance_count(r.hole));
            if (through_expression)
                ASSERT_EQ(0, ZY_MODL_edit_exp("cnt=4"));
            else
                ASSERT_EQ(0, ZY_MODL_edit_linear_iset(r.set, s("4"), s("1"), s("20"), s("20")));
            EXPECT_EQ(0, ZY_MODL_update());
            EXPECT_EQ(4, instance_count(r.hole));
            EXPECT_NE(nullptr, CM_ask_object_of_eid(made));
        }
}

}  // namespace zyt_modl_delete_feature_test
