// Identity of faces and edges across changes, as a user holds them: every
// face and edge tag of a body is held, the model is changed and updated,
// and every tag must answer the same face or edge (its type, its normal,
// its box where the change did not move it) or say that it is gone or
// split, with one code on every inquiry; never another entity.  Then what
// survives save and reopen: the faces of each feature, a face's name and
// attribute; and the persistent references and kernel tags that services
// store and ask for.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/kernel/storage.h"
#include "host/kernel/topology.h"
#include "host/topo/topo.h"
#include "feature_fixture.h"
#include "zy_assem.h"
#include "zy_attr.h"
#include "zy_modl.h"
#include "zy_modl_blend.h"
#include "zy_modl_exp.h"
#include "zy_modl_topo.h"
#include "zy_modl_form.h"
#include "zy_modl_fset.h"
#include "zy_modl_geo.h"
#include "zy_modl_boolean.h"
#include "zy_modl_update.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_modl_identity_test {

namespace {


// What a face or an edge answers: its type, a direction (a face's normal or
// axis, signed by its sense) and its box; `code` when it answers nothing.
struct Answer {
    int code = 0;
    int type = 0;
    double dir[3] = {0, 0, 0};
    double box[6] = {0, 0, 0, 0, 0, 0};
};

Answer ask(zy_tag_t t, bool face) {
    Answer a;
    if (face) {
        double p[3], r = 0, r2 = 0;
        int sense = 0;
        a.code = ZY_MODL_ask_face_data(t, &a.type, p, a.dir, a.box, &r, &r2, &sense);
        for (double& d : a.dir) d *= sense;
    } else {
        a.code = ZY_MODL_ask_bounding_box(t, a.box);
        if (a.code == 0) a.code = ZY_MODL_ask_edge_type(t, &a.type);
    }
    return a;
}

bool same(const Answer& was, const Answer& now, unsigned moved_axes) {
    if (was.type != now.type) return false;
    for (int k = 0; k < 3; ++k)
        if (std::fabs(was.dir[k] - now.dir[k]) > 1e-9) return false;
    for (int k = 0; k < 6; ++k)
        if (!(moved_axes & (1u << (k % 3))) && std::fabs(was.box[k] - now.box[k]) > 1e-6) return false;
    return true;
}

constexpr unsigned kX = 1, kY = 2, kZ = 4;

class IdentityTest : public FeaturePartTest {
public:
    zy_tag_t block(ZY_FEATURE_SIGNS sign, zy_tag_t target, double x, double y, double z, const char* l,
                   const char* w, const char* h) {
        double corner[3] = {x, y, z};
        char* edges[3] = {const_cast<char*>(l), const_cast<char*>(w), const_cast<char*>(h)};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block(sign, target, corner, edges, &f));
        return f;
    }
    std::vector<zy_tag_t> feat_faces(zy_tag_t feature) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_feat_faces(feature, &l));
        return take_list(l);
    }
    int edit(const char* text) { return ZY_MODL_edit_exp(const_cast<char*>(text)); }
    int move(zy_tag_t feature, double dx) {
        zy_list_p_t l = nullptr;
        ZY_MODL_create_list(&l);
        ZY_MODL_put_list_item(l, feature);
        double data[12] = {dx, 0, 0};
        int rc = ZY_MODL_move_feature(l, ZY_MODL_MOTION_TRANSLATE, data);
        ZY_MODL_delete_list(&l);
        return rc ? rc : ZY_MODL_update();
    }

    std::vector<tag_t> objects_of_type_public(int type) const { return objects_of_type(type); }
    zy_tag_t part() const { return part_; }

    zy_tag_t body_ = NULL_TAG;
};

// One case of the table: a model, a change, what may move, and how many of
// the held faces and edges are expected to answer nothing afterwards.
struct Case {
    const char* what;
    std::function<zy_tag_t(IdentityTest&)> model;  // the body held
    std::function<int(IdentityTest&)> change;
    unsigned moved_axes;
    size_t faces_gone;
    size_t edges_gone;
    std::function<void(IdentityTest&, const std::vector<zy_tag_t>&)> check;
};

TEST_F(IdentityTest, EveryHeldTagAnswersItsOwnEntityOrSaysItIsGone) {
    zy_tag_t hole = NULL_TAG, slot1 = NULL_TAG, top_face = NULL_TAG;
    ZY_UNDO_mark_t mark = 0;
    const Case cases[] = {
        {"a length edit",
         [&](IdentityTest& t) {
             zy_tag_t b = body_of(t.block(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "len=100", "50", "20"));
             double o[3] = {50, 25, -1}, z[3] = {0, 0, 1};
             EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, b, o, const_cast<char*>("22"),
                                                  const_cast<char*>("20"), z, &hole));
             return b;
         },
         [&](IdentityTest& t) { return t.edit("len=120") ? 1 : ZY_MODL_update(); }, kX, 0, 0, nullptr},
        {"two slots split the top in three; the first moves so that the left piece goes",
         [&](IdentityTest& t) {
             zy_tag_t b = body_of(t.block(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "100", "50", "20"));
             slot1 = t.block(ZY_SIGN_SUBTRACT, b, 20, -1, 10, "10", "52", "11");
             t.block(ZY_SIGN_SUBTRACT, b, 60, -1, 10, "10", "52", "11");
             return b;
         },
         [&](IdentityTest& t) { return t.move(slot1, -25); },
         // The slot's far wall, the plate's left end and its notched edges
         // move along X and Z; the left piece of the top and the slot's
         // near wall go, with their edges.
         kX | kZ, 2, 7, nullptr},
        {"a frustum's top diameter goes to 0",
         [&](IdentityTest& t) {
             double o[3] = {0, 0, 0}, z[3] = {0, 0, 1};
             char* d[2] = {const_cast<char*>("20"), const_cast<char*>("top=10")};
             zy_tag_t f = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_cone(ZY_SIGN_NONE, NULL_TAG, o, const_cast<char*>("10"), d, z, &f));
             zy_tag_t b = body_of(f);
             for (zy_tag_t face : faces(b)) {
                 Answer a = ask(face, true);
                 if (a.type == ZY_MODL_PLANAR_FACE && a.dir[2] > 0.5) top_face = face;
             }
             return b;
         },
         [&](IdentityTest& t) { return t.edit("top=0") ? 1 : ZY_MODL_update(); }, 0, 1, 1,
         [&](IdentityTest&, const std::vector<zy_tag_t>& gone) {
             // The top went; the bottom kept its own tag.
             EXPECT_EQ(std::vector<zy_tag_t>{top_face}, std::vector<zy_tag_t>(gone.begin(), gone.begin() + 1));
         }},
        {"a face covered by a unite",
         [&](IdentityTest& t) { return body_of(t.block(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "10", "10", "10")); },
         [&](IdentityTest& t) {
             t.block(ZY_SIGN_UNITE, t.body_, 10, -5, -5, "10", "20", "20");
             return 0;
         },
         // The covered end goes, and the four edges around it, which now
         // lie between other faces.
         0, 1, 4, nullptr},
        {"undo of an update",
         [&](IdentityTest& t) {
             zy_tag_t b = body_of(t.block(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "len=100", "50", "20"));
             t.block(ZY_SIGN_SUBTRACT, b, 40, -1, 10, "10", "52", "11");
             return b;
         },
         [&](IdentityTest& t) {
             EXPECT_EQ(0, ZY_UNDO_set_mark(1, "identity", &mark));
             EXPECT_EQ(0, t.edit("len=60"));
             EXPECT_EQ(0, ZY_MODL_update());
             return ZY_UNDO_undo_to_mark(mark, nullptr);
         },
         0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(0, ZY_PART_close_all());
        ASSERT_EQ(0, ZY_PART_new(path(std::string("identity") + std::to_string(&c - cases) + ".prt").c_str(),
                                 ZY_PART_METRIC, &part_));
        body_ = c.model(*this);
        struct Held {
            zy_tag_t tag;
            bool face;
            Answer was;
        };
        std::vector<Held> held;
        for (zy_tag_t f : faces(body_)) held.push_back({f, true, ask(f, true)});
        for (zy_tag_t e : edges(body_)) held.push_back({e, false, ask(e, false)});
        ASSERT_EQ(0, c.change(*this));
        std::vector<zy_tag_t> gone_faces, gone_edges;
        for (const Held& h : held) {
            const Answer now = ask(h.tag, h.face);
            if (now.code == 0) {
                EXPECT_TRUE(same(h.was, now, c.moved_axes)) << (h.face ? "face " : "edge ") << h.tag;
                continue;
            }
            // Gone (or split): one code, on every inquiry.
            EXPECT_EQ(ZY_MODL_ERR_NO_KERNEL_BODY, now.code) << h.tag;
            EXPECT_EQ(now.code, ask(h.tag, h.face).code) << h.tag;
            zy_list_p_t l = nullptr;
            EXPECT_EQ(ZY_MODL_ERR_NO_KERNEL_BODY,
                      h.face ? ZY_MODL_ask_face_edges(h.tag, &l) : ZY_MODL_ask_edge_faces(h.tag, &l));
            EXPECT_EQ(nullptr, l);
            (h.face ? gone_faces : gone_edges).push_back(h.tag);
        }
        EXPECT_EQ(c.faces_gone, gone_faces.size());
        EXPECT_EQ(c.edges_gone, gone_edges.size());
        if (c.check) c.check(*this, gone_faces);
        size_t held_faces = 0;
        for (const Held& h : held) held_faces += h.face;
        std::printf("[ identity ] %s: %zu of %zu faces and %zu of %zu edges answer nothing, the others their own\n",
                    c.what, gone_faces.size(), held_faces, gone_edges.size(), held.size() - held_faces);
        if (mark) {
            ZY_UNDO_delete_mark(mark, nullptr);
            mark = 0;
        }
    }
    (void)hole;
}

// The objects of the test's part of a host type, in creation order.
std::vector<tag_t> objects_of_type_in(IdentityTest& t, int type);

// Chains users build, each saved, closed and reopened before its tags are
// held: every held face and edge answers its own entity afterwards or says
// it is gone, and those the chain names (`kept`) must answer.  A face and
// an edge of every feature are also held by the object names a user gives
// them, across save, close and reopen before the change and after it: each
// is found by its name and answers its own entity, but for the features
// whose outcome the chain checks itself (`failing`, by their place in the
// body's features: a feature the change makes fail, or one whose named
// face the change splits).
struct Chain {
    const char* what;
    std::function<void(IdentityTest&)> model;             // built in the part, then saved and reopened
    std::function<bool(const Answer&, bool face)> kept;  // held tags that must still answer
    std::function<int(IdentityTest&)> change;
    unsigned moved_axes;
    std::function<void(IdentityTest&)> check;  // after the change
    std::vector<size_t> failing = {};
};

// A face and an edge of each feature of a body, given object names
// ("FACE <i>", "EDGE <i>", i the feature's place in the body's features).
struct NamedEntity {
    std::string name;
    size_t feature;
    bool face;
    Answer was;
};

std::vector<NamedEntity> name_a_face_and_an_edge_of_each_feature(zy_tag_t body) {
    std::vector<NamedEntity> out;
    zy_list_p_t l = nullptr;
    EXPECT_EQ(0, ZY_MODL_ask_body_feats(body, &l));
    const std::vector<zy_tag_t> features = take_list(l);
    for (size_t i = 0; i < features.size(); ++i) {
        for (bool face : {true, false}) {
            l = nullptr;
            EXPECT_EQ(0, face ? ZY_MODL_ask_feat_faces(features[i], &l) : ZY_MODL_ask_feat_edges(features[i], &l));
            const std::vector<zy_tag_t> of = take_list(l);
            if (of.empty()) continue;
            const std::string name = std::string(face ? "FACE " : "EDGE ") + std::to_string(i);
            EXPECT_EQ(0, ZY_OBJ_set_name(of[0], name.c_str()));
            out.push_back({name, i, face, ask(of[0], face)});
        }
    }
    return out;
}

// The entity of that object name in `body` and its answer (code 1: none).
Answer ask_named(zy_tag_t body, const NamedEntity& n) {
    int kind = n.face ? 2 : 3;
    zy_tag_t found = NULL_TAG;
    Answer none;
    none.code = 1;
    if (ZY_MODL_ask_named_body_object(&body, &kind, const_cast<char*>(n.name.c_str()), &found) != 0 || !found)
        return none;
    return ask(found, n.face);
}

std::vector<tag_t> objects_of_type_in(IdentityTest& t, int type) { return t.objects_of_type_public(type); }

TEST_F(IdentityTest, ChainsKeepTheirTagsAcrossReopenAndEdits) {
    auto blend = [](IdentityTest& t, std::vector<zy_tag_t> edges, const char* radius) {
        zy_list_p_t l = nullptr;
        ZY_MODL_create_list(&l);
        for (zy_tag_t e : edges) ZY_MODL_put_list_item(l, e);
        int options[3] = {0, 0, 0};
        zy_tag_t f = NULL_TAG;
        const int rc = ZY_MODL_create_blend(const_cast<char*>(radius), l, options, 0.01, &f);
        ZY_MODL_delete_list(&l);
        EXPECT_EQ(0, rc);
        (void)t;
        return f;
    };
    // The edge of the body whose box is the given one.
    auto edge_at = [](IdentityTest& t, const double lo[3], const double hi[3]) {
        for (zy_tag_t e : ::edges(t.body_)) {
            const Answer a = ask(e, false);
            bool ok = a.code == 0;
            for (int k = 0; k < 3 && ok; ++k)
                ok = std::fabs(a.box[k] - lo[k]) < 1e-6 && std::fabs(a.box[k + 3] - hi[k]) < 1e-6;
            if (ok) return e;
        }
        ADD_FAILURE() << "no edge there";
        return NULL_TAG;
    };
    // A round of radius 5 (the hole's side has 11) and the edges that bound it.
    auto on_round = [](const Answer& a, bool face) {
        if (face) return a.type == ZY_MODL_CYLINDRICAL_FACE && a.box[5] - a.box[2] < 5 + 1e-6;
        return false;
    };
    const Chain chains[] = {
        {"block, hole, blend of a top edge; the block's length edited",
         [&](IdentityTest& t) {
             t.body_ = ::body_of(t.block(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "len=100", "50", "20"));
             double o[3] = {50, 25, -1}, z[3] = {0, 0, 1};
             zy_tag_t hole = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, t.body_, o, const_cast<char*>("22"),
                                                  const_cast<char*>("20"), z, &hole));
             const double lo[3] = {0, 50, 20}, hi[3] = {100, 50, 20};
             blend(t, {edge_at(t, lo, hi)}, "5");
         },
         on_round, [&](IdentityTest& t) { return t.edit("len=120") ? 1 : ZY_MODL_update(); }, kX, nullptr},
        {"two blends over a short slot; the slot lengthened until it cuts the first blend's edge in two and "
         "takes the second's away",
         [&](IdentityTest& t) {
             t.body_ = ::body_of(t.block(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "100", "50", "20"));
             t.block(ZY_SIGN_SUBTRACT, t.body_, 45, 30, 10, "10", "sl=10", "11");
             const double top_lo[3] = {0, 50, 20}, top_hi[3] = {100, 50, 20};
             blend(t, {edge_at(t, top_lo, top_hi)}, "2");
             const double rim_lo[3] = {45, 40, 20}, rim_hi[3] = {55, 40, 20};
             blend(t, {edge_at(t, rim_lo, rim_hi)}, "2");
         },
         nullptr,
         [&](IdentityTest& t) {
             EXPECT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_CONTINUE));
             if (t.edit("sl=25")) return 1;
             ZY_MODL_update();
             return 0;
         },
         kY,
         [&](IdentityTest& t) {
             // The first blend rounds both pieces of its edge; the second,
             // whose edge is gone, fails with its code in the update report
             // and leaves the body as the first made it.
             int rounds = 0;
             for (zy_tag_t f : ::faces(t.body_)) {
                 const Answer a = ask(f, true);
                 rounds += a.type == ZY_MODL_CYLINDRICAL_FACE && a.box[4] > 50 - 1e-6 && a.box[1] > 48 - 1e-6;
             }
             EXPECT_EQ(2, rounds);
             const std::vector<FEAT_record*> failed = FEAT_ask_update_failures(t.part());
             ASSERT_EQ(1u, failed.size());
             EXPECT_EQ(objects_of_type_in(t, 205).back(), failed[0]->Tag());
             EXPECT_EQ(875361, failed[0]->status_code);
             // The report as the interface gives it.
             char* message = nullptr;
             ASSERT_EQ(0, ZY_MODL_ask_update_error_message(failed[0]->Tag(), &message));
             EXPECT_NE(nullptr, message);
             ZY_free(message);
             ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_UNDO);
         },
         // The first blend's round is split in two (both pieces are
         // rounds: checked above); the second blend failed.
         {2, 3}},
        {"a hole, then a slot that splits the top around it; the block's length edited",
         [&](IdentityTest& t) {
             t.body_ = ::body_of(t.block(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "len=100", "50", "20"));
             double o[3] = {75, 25, -1}, z[3] = {0, 0, 1};
             zy_tag_t hole = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, t.body_, o, const_cast<char*>("22"),
                                                  const_cast<char*>("10"), z, &hole));
         },
         // The hole's side and its rims.
         [](const Answer& a, bool face) { return face && a.type == ZY_MODL_CYLINDRICAL_FACE; },
         [&](IdentityTest& t) {
             t.block(ZY_SIGN_SUBTRACT, t.body_, 40, -1, 10, "10", "52", "11");
             return t.edit("len=120") ? 1 : ZY_MODL_update();
         },
         kX, nullptr},
        {"a slot splits the top; a pin hole in one piece, a blend on an edge of each; the hole moved to the "
         "other piece",
         [&](IdentityTest& t) {
             zy_tag_t plate = t.block(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "100", "50", "20");
             t.body_ = ::body_of(plate);
             t.block(ZY_SIGN_SUBTRACT, t.body_, 45, -1, 10, "10", "52", "11");
             double o[3] = {20, 25, -1}, z[3] = {0, 0, 1};
             zy_tag_t pin = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, t.body_, o, const_cast<char*>("22"),
                                                  const_cast<char*>("6"), z, &pin));
             const double left_lo[3] = {0, 0, 20}, left_hi[3] = {45, 0, 20};
             const double right_lo[3] = {55, 0, 20}, right_hi[3] = {100, 0, 20};
             blend(t, {edge_at(t, left_lo, left_hi)}, "2");
             blend(t, {edge_at(t, right_lo, right_hi)}, "2");
         },
         // The two pieces of the top.
         [](const Answer& a, bool face) {
             return face && a.type == ZY_MODL_PLANAR_FACE && a.dir[2] > 0.5 && a.box[2] > 20 - 1e-6;
         },
         [&](IdentityTest& t) { return t.move(objects_of_type_in(t, 205)[2], 60); }, kX,
         [&](IdentityTest& t) {
             EXPECT_TRUE(FEAT_ask_update_failures(t.part()).empty());
             for (FEAT_record* f : FEAT_ask_features(t.part())) EXPECT_EQ(TRX::feature_built, f->status);
         }},
        {"a block on the top mirrored about a datum plane; the seed's width edited",
         [&](IdentityTest& t) {
             t.body_ = ::body_of(t.block(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "100", "50", "20"));
             zy_tag_t seed = t.block(ZY_SIGN_UNITE, t.body_, 20, 20, 20, "bw=10", "10", "15");
             const double origin[3] = {50, 0, 0}, rows[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
             tag_t feature = 0, plane = 0;
             EXPECT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &feature, &plane));
             zy_tag_t set = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_mirror_set(&seed, 1, plane, &set));
         },
         // The image's faces.
         [](const Answer& a, bool face) { return face && a.box[0] > 60 && a.box[5] > 20 + 1e-6; },
         [&](IdentityTest& t) { return t.edit("bw=12") ? 1 : ZY_MODL_update(); }, kX,
         [&](IdentityTest& t) {
             // Each face of the image and of its seed reads outward: its
             // direction, signed by its sense, points away from the middle.
             int image_faces = 0;
             for (zy_tag_t f : ::faces(t.body_)) {
                 const Answer a = ask(f, true);
                 if (a.box[5] < 20 + 1e-6) continue;  // the plate's
                 const bool image = a.box[0] > 60;
                 image_faces += image;
                 const double mid[3] = {image ? 74.0 : 26.0, 25, 27.5};
                 double along = 0;
                 for (int k = 0; k < 3; ++k) along += ((a.box[k] + a.box[k + 3]) / 2 - mid[k]) * a.dir[k];
                 EXPECT_GT(along, 0) << (image ? "image" : "seed") << " face " << f;
             }
             EXPECT_EQ(5, image_faces);
         }},
        {"a boss on the top mirrored about a datum plane; the boss's diameter edited",
         [&](IdentityTest& t) {
             t.body_ = ::body_of(t.block(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "100", "50", "20"));
             zy_tag_t top = NULL_TAG;
             for (zy_tag_t f : ::faces(t.body_))
                 if (const Answer a = ask(f, true); a.dir[2] > 0.5 && a.box[2] > 20 - 1e-6) top = f;
             double at[3] = {25, 25, 20}, up[3] = {0, 0, 1};
             zy_tag_t boss = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_boss(at, up, const_cast<char*>("bd=10"), const_cast<char*>("15"),
                                              const_cast<char*>("0"), top, &boss));
             const double origin[3] = {50, 0, 0}, rows[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
             tag_t feature = 0, plane = 0;
             EXPECT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &feature, &plane));
             zy_tag_t set = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_mirror_set(&boss, 1, plane, &set));
         },
         // The image's faces.
         [](const Answer& a, bool face) { return face && a.box[0] > 60 && a.box[5] > 20 + 1e-6; },
         [&](IdentityTest& t) { return t.edit("bd=12") ? 1 : ZY_MODL_update(); }, kX | kY,
         [&](IdentityTest& t) {
             // The side and top of the boss and of its image read outward:
             // the normal where a point beside the boss projects onto the
             // face points away from the boss's middle.
             int image_faces = 0;
             for (zy_tag_t f : ::faces(t.body_)) {
                 const Answer a = ask(f, true);
                 if (a.box[5] < 20 + 1e-6) continue;  // the plate's
                 const bool image = a.box[0] > 50;
                 image_faces += image;
                 const double mid[3] = {image ? 75.0 : 25.0, 25, 27.5};
                 double beside[3] = {mid[0], 125, mid[2]}, uv[2], p[3], du[3], dv[3], duu[3], dvv[3], n[3], radii[2];
                 ASSERT_EQ(0, ZY_MODL_ask_face_parm(f, beside, uv, p));
                 ASSERT_EQ(0, ZY_MODL_ask_face_props(f, uv, p, du, dv, duu, dvv, n, radii));
                 double along = 0;
                 for (int k = 0; k < 3; ++k) along += (p[k] - mid[k]) * n[k];
                 EXPECT_GT(along, 0) << (image ? "image" : "seed") << " face " << f;
             }
             EXPECT_EQ(2, image_faces);
         }},
    };
    for (const Chain& c : chains) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(0, ZY_PART_close_all());
        std::remove(path("part.prt").c_str());
        ASSERT_EQ(0, ZY_PART_new(path("part.prt").c_str(), ZY_PART_METRIC, &part_));
        c.model(*this);
        const int body_pid_faces = int(faces(body_).size());
        const std::vector<NamedEntity> named = name_a_face_and_an_edge_of_each_feature(body_);
        ASSERT_NE(NULL_TAG, reopen());
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(objects_of_type(205)[0], &body_));
        ASSERT_EQ(body_pid_faces, int(faces(body_).size()));
        for (const NamedEntity& n : named) EXPECT_TRUE(same(n.was, ask_named(body_, n), 0)) << n.name << " on reopen";
        struct Held {
            zy_tag_t tag;
            bool face;
            Answer was;
            bool kept;
        };
        std::vector<Held> held;
        for (zy_tag_t f : faces(body_)) held.push_back({f, true, ask(f, true), false});
        for (zy_tag_t e : edges(body_)) held.push_back({e, false, ask(e, false), false});
        // The edges of a kept face are kept too.
        size_t kept_faces = 0;
        for (Held& h : held) {
            if (!h.face || !c.kept || !c.kept(h.was, true)) continue;
            h.kept = true;
            ++kept_faces;
            zy_list_p_t l = nullptr;
            ASSERT_EQ(0, ZY_MODL_ask_face_edges(h.tag, &l));
            for (zy_tag_t e : take_list(l))
                for (Held& g : held)
                    if (g.tag == e) g.kept = true;
        }
        if (c.kept) { ASSERT_LT(0u, kept_faces); }
        ASSERT_EQ(0, c.change(*this));
        size_t gone = 0, kept = 0;
        for (const Held& h : held) {
            const Answer now = ask(h.tag, h.face);
            kept += h.kept;
            if (now.code == 0) {
                EXPECT_TRUE(same(h.was, now, c.moved_axes)) << (h.face ? "face " : "edge ") << h.tag;
                continue;
            }
            ++gone;
            EXPECT_EQ(ZY_MODL_ERR_NO_KERNEL_BODY, now.code) << h.tag;
            EXPECT_FALSE(h.kept) << (h.face ? "face " : "edge ") << h.tag << " (" << TOPO_ask_name(h.tag)
                                 << ") should have kept its tag";
        }
        if (c.check) c.check(*this);
        // The named face and edge of each feature: found by name after the
        // change, and again after save, close and reopen.
        std::vector<Answer> after;
        for (const NamedEntity& n : named) {
            after.push_back(ask_named(body_, n));
            if (std::count(c.failing.begin(), c.failing.end(), n.feature)) continue;
            EXPECT_EQ(0, after.back().code) << n.name << " answers nothing after the change";
            EXPECT_TRUE(same(n.was, after.back(), c.moved_axes)) << n.name << " after the change";
        }
        ASSERT_NE(NULL_TAG, reopen());
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(objects_of_type(205)[0], &body_));
        for (size_t i = 0; i < named.size(); ++i) {
            const Answer again = ask_named(body_, named[i]);
            EXPECT_EQ(after[i].code == 0, again.code == 0) << named[i].name << " after the change and reopen";
            if (after[i].code == 0) {
                EXPECT_TRUE(same(after[i], again, 0)) << named[i].name << " after reopen";
            }
        }
        std::printf("[ chain ] %s: %zu kept tags all answer, %zu of %zu held tags answer nothing; %zu named faces "
                    "and edges of its features\n",
                    c.what, kept, gone, held.size(), named.size());
    }
}

TEST_F(IdentityTest, AHoleOnTwoUnitedBlocksIsPlacedOnTheFaceEitherBlockGave) {
    // A 100 x 50 x 20 block and a second block 100 long beside it, united
    // by a feature or by the bodies' unite (either way round); a hole on
    // the top either block gave, down or through to the bottom.
    struct Row {
        const char* what;
        double second_x, second_z, second_h;
        int how;  // 0 a unite feature, 1 the bodies united onto the first, 2 onto the second
        double hole_x, top_z;
        bool through;
    } rows[] = {
        {"overlapping, a unite feature, on the first's top", 50, 0, 20, 0, 25, 20, false},
        {"overlapping, a unite feature, where they overlap", 50, 0, 20, 0, 75, 20, false},
        {"side by side, the bodies united, on the second's top", 100, 0, 20, 1, 125, 20, false},
        {"side by side, the bodies united, through", 100, 0, 20, 1, 125, 20, true},
        {"side by side, united onto the second, on the first's top", 100, 0, 20, 2, 25, 20, false},
        {"stacked, the bodies united, on the upper's top, through", 0, 20, 20, 1, 25, 40, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_EQ(0, ZY_PART_close_all());
        ASSERT_EQ(0, ZY_PART_new(path(std::string("united") + std::to_string(&r - rows) + ".prt").c_str(),
                                 ZY_PART_METRIC, &part_));
        zy_tag_t body = body_of(block(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "100", "50", "20"));
        const std::string h = std::to_string(r.second_h);
        if (r.how == 0) {
            block(ZY_SIGN_UNITE, body, r.second_x, 0, r.second_z, "100", "50", h.c_str());
        } else {
            const zy_tag_t second = body_of(block(ZY_SIGN_NONE, NULL_TAG, r.second_x, 0, r.second_z, "100", "50",
                                                  h.c_str()));
            ASSERT_EQ(0, r.how == 1 ? ZY_MODL_unite_bodies(body, second) : ZY_MODL_unite_bodies(second, body));
            if (r.how == 2) body = second;
        }
        zy_tag_t top = NULL_TAG, bottom = NULL_TAG;
        for (zy_tag_t f : faces(body)) {
            const Answer a = ask(f, true);
            if (a.type != ZY_MODL_PLANAR_FACE || a.box[0] > r.hole_x || a.box[3] < r.hole_x) continue;
            if (std::fabs(a.box[2] - r.top_z) < 1e-9 && std::fabs(a.box[5] - r.top_z) < 1e-9) top = f;
            if (std::fabs(a.box[5]) < 1e-9) bottom = f;
        }
        ASSERT_NE(NULL_TAG, top);
        double at[3] = {r.hole_x, 25, r.top_z}, down[3] = {0, 0, -1};
        zy_tag_t hole = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_simple_hole(at, down, const_cast<char*>("10"), const_cast<char*>("5"),
                                                const_cast<char*>("0"), top, r.through ? bottom : NULL_TAG, &hole));
        // The hole's wall is a face of the united body, down to its floor
        // or through.
        int walls = 0;
        for (zy_tag_t f : feat_faces(hole)) {
            const Answer a = ask(f, true);
            if (a.type != ZY_MODL_CYLINDRICAL_FACE) continue;
            ++walls;
            EXPECT_NEAR(r.top_z, a.box[5], 1e-6);
            EXPECT_NEAR(r.through ? 0 : r.top_z - 5, a.box[2], 1e-6);
        }
        EXPECT_EQ(1, walls);
    }
    // Blocks that only touch along an edge do not unite: the unite says
    // so (875146) and the hole has no united body to go on.
    ASSERT_EQ(0, ZY_PART_close_all());
    ASSERT_EQ(0, ZY_PART_new(path("edge.prt").c_str(), ZY_PART_METRIC, &part_));
    const zy_tag_t first = body_of(block(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "100", "50", "20"));
    const zy_tag_t second = body_of(block(ZY_SIGN_NONE, NULL_TAG, 100, 0, 20, "100", "50", "20"));
    EXPECT_EQ(ZY_MODL_ERR_NO_OVERLAP, ZY_MODL_unite_bodies(first, second));
}

TEST_F(IdentityTest, APieceThatSplitsAgainSaysSplitAndNamesItsPieces) {
    // The top of a plate, held whole; a slot across it cuts it in two.
    zy_tag_t plate = block(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "100", "50", "20");
    body_ = body_of(plate);
    zy_tag_t top = NULL_TAG;
    for (zy_tag_t f : faces(body_))
        if (Answer a = ask(f, true); a.type == ZY_MODL_PLANAR_FACE && a.dir[2] > 0.5) top = f;
    ASSERT_NE(NULL_TAG, top);
    block(ZY_SIGN_SUBTRACT, body_, 40, -1, 10, "10", "52", "11");
    EXPECT_EQ(ZY_MODL_ERR_NO_KERNEL_BODY, ask(top, true).code);
    int n = 0;
    zy_tag_t* pieces = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_split_faces(top, &n, &pieces));
    ASSERT_EQ(2, n);
    for (int i = 0; i < n; ++i) {
        Answer a = ask(pieces[i], true);
        EXPECT_EQ(0, a.code);
        EXPECT_NEAR(20, a.box[2], 1e-9);
    }
    // The whole face's stand-in is its first piece; each piece has the
    // other as its fellow.
    zy_tag_t alive = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_alive_face(top, &alive));
    EXPECT_EQ(pieces[0], alive);
    int m = 0;
    zy_tag_t* fellows = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_split_faces(pieces[0], &m, &fellows));
    ASSERT_EQ(1, m);
    EXPECT_EQ(pieces[1], fellows[0]);
    ZY_free(fellows);
    ZY_free(pieces);
}

TEST_F(IdentityTest, FeatureFacesNamesAndAttributesSurviveSaveAndReopen) {
    zy_tag_t plate = block(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "100", "50", "20");
    body_ = body_of(plate);
    zy_tag_t slot = block(ZY_SIGN_SUBTRACT, body_, 40, -1, 10, "10", "52", "11");
    auto answers = [&](zy_tag_t feature) {
        std::vector<std::vector<double>> out;
        for (zy_tag_t f : feat_faces(feature)) {
            Answer a = ask(f, true);
            out.push_back({double(a.type), a.dir[0], a.dir[1], a.dir[2], a.box[0], a.box[1], a.box[2], a.box[3],
                           a.box[4], a.box[5]});
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto plate_faces = answers(plate), slot_faces = answers(slot);
    ASSERT_EQ(7u, plate_faces.size());  // the top in two pieces
    ASSERT_EQ(3u, slot_faces.size());   // its walls and floor
    // A name and an attribute on the bottom face.
    zy_tag_t bottom = NULL_TAG;
    for (zy_tag_t f : faces(body_))
        if (Answer a = ask(f, true); a.type == ZY_MODL_PLANAR_FACE && a.dir[2] < -0.5) bottom = f;
    ASSERT_NE(NULL_TAG, bottom);
    ASSERT_EQ(0, ZY_OBJ_set_name(bottom, "BASE"));
    ZY_ATTR_value_t v;
    v.type = ZY_ATTR_integer;
    v.value.integer = 42;
    ASSERT_EQ(0, ZY_ATTR_assign(bottom, "MACHINED", v));
    const Answer bottom_was = ask(bottom, true);

    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t features[2] = {NULL_TAG, NULL_TAG};
    for (zy_tag_t t : objects_of_type(205)) (features[0] ? features[1] : features[0]) = t;
    ASSERT_NE(NULL_TAG, features[1]);
    // The faces of each feature, without an update.
    EXPECT_EQ(plate_faces, answers(features[0]));
    EXPECT_EQ(slot_faces, answers(features[1]));
    zy_tag_t body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(features[0], &body));
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_face_feats(feat_faces(features[1])[0], &l));
    EXPECT_EQ(std::vector<zy_tag_t>{features[1]}, take_list(l));
    // The name finds the same face, which has its attribute.
    int kind = 2;
    zy_tag_t found = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_named_body_object(&body, &kind, const_cast<char*>("BASE"), &found));
    ASSERT_NE(NULL_TAG, found);
    EXPECT_TRUE(same(bottom_was, ask(found, true), 0));
    ZY_ATTR_value_t back;
    back.value.integer = 0;
    ASSERT_EQ(0, ZY_ATTR_read_value(found, "MACHINED", ZY_ATTR_integer, &back));
    EXPECT_EQ(42, back.value.integer);
    // Saved again, the name stays (the object made on open carries it).
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(objects_of_type(205)[0], &body));
    found = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_named_body_object(&body, &kind, const_cast<char*>("BASE"), &found));
    EXPECT_NE(NULL_TAG, found);
}

// What a user sets on a face or an edge lives with its body: each change
// marks the part modified and undo takes it back, also across an update
// of the body; set again, it survives save and reopen.
TEST_F(IdentityTest, ANameOrAttributeOfAFaceOrEdgeIsUndoneAndMarksThePart) {
    body_ = body_of(block(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "len=100", "50", "20"));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_is_modified(part_));
    auto name_of = [](zy_tag_t t) {
        char n[ZY_OBJ_NAME_LEN + 1] = "";
        return ZY_OBJ_ask_name(t, n) == 0 ? std::string(n) : std::string();
    };
    auto attributes_of = [](zy_tag_t t) {
        int n = -1;
        EXPECT_EQ(0, ZY_ATTR_count_attributes(t, ZY_ATTR_any, &n));
        return n;
    };
    auto set_attribute = [](zy_tag_t t) {
        ZY_ATTR_value_t v;
        v.type = ZY_ATTR_integer;
        v.value.integer = 7;
        return ZY_ATTR_assign(t, "MACHINED", v);
    };
    struct Row {
        const char* what;
        bool face;
        bool attribute;
        bool update_between;  // the body rebuilt between the change and the undo
    };
    const Row rows[] = {
        {"face name", true, false, false},
        {"edge name", false, false, false},
        {"face attribute", true, true, false},
        {"edge attribute", false, true, false},
        {"face name, then an update", true, false, true},
        {"edge attribute, then an update", false, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const zy_tag_t t = r.face ? faces(body_)[2] : edges(body_)[5];
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(1, "entity data", &mark));
        ASSERT_EQ(0, r.attribute ? set_attribute(t) : ZY_OBJ_set_name(t, "MINE"));
        EXPECT_EQ(1, ZY_PART_is_modified(part_));
        if (r.update_between) { ASSERT_EQ(0, edit("len=120")); }
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_EQ(r.attribute ? 1 : 0, attributes_of(t));
        EXPECT_EQ(r.attribute ? "" : "MINE", name_of(t));
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "entity data"));
        ASSERT_EQ(0, ZY_UNDO_delete_mark(mark, "entity data"));
        EXPECT_EQ(0, attributes_of(t));
        EXPECT_EQ("", name_of(t));
        // Saved as it is now: the change is gone from the file too.
        ASSERT_EQ(0, ZY_PART_save());
        EXPECT_EQ(0, ZY_PART_is_modified(part_));
    }
    // An edge's name and attribute are saved with its body.
    const zy_tag_t edge = edges(body_)[5];
    const Answer edge_was = ask(edge, false);
    ASSERT_EQ(0, ZY_OBJ_set_name(edge, "RIM"));
    ASSERT_EQ(0, set_attribute(edge));
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(objects_of_type(205)[0], &body_));
    int kind = 3;
    zy_tag_t found = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_named_body_object(&body_, &kind, const_cast<char*>("RIM"), &found));
    ASSERT_NE(NULL_TAG, found);
    EXPECT_TRUE(same(edge_was, ask(found, false), 0));
    EXPECT_EQ(1, attributes_of(found));
    EXPECT_EQ(0, ZY_PART_is_modified(part_));
}

// A body deleted under a mark takes its faces' names with it, and undo
// brings them back with the body.
TEST_F(IdentityTest, ADeletedBodyGivesItsFaceNamesBackWithUndo) {
    body_ = body_of(block(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "10", "10", "10"));
    const zy_tag_t face = faces(body_)[1];
    const Answer was = ask(face, true);
    ASSERT_EQ(0, ZY_OBJ_set_name(face, "SIDE"));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "delete", &mark));
    ASSERT_EQ(0, ZY_OBJ_delete_object(objects_of_type(205)[0]));
    EXPECT_NE(0, ask(face, true).code);  // its faces go with it
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "delete"));
    ASSERT_EQ(0, ZY_UNDO_delete_mark(mark, "delete"));
    int kind = 2;
    zy_tag_t found = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_named_body_object(&body_, &kind, const_cast<char*>("SIDE"), &found));
    ASSERT_NE(NULL_TAG, found);
    EXPECT_TRUE(same(was, ask(found, true), 0));
}

TEST_F(IdentityTest, ReferencesAndKernelTagsFollowNamesNotSlots) {
    zy_tag_t plate = block(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "len=100", "50", "20");
    body_ = body_of(plate);
    std::vector<zy_tag_t> fs = faces(body_);
    TOPO_reference ref;
    ASSERT_TRUE(TOPO_ask_reference(fs[0], &ref));
    EXPECT_EQ(int(KN::entity_face), ref.kind);
    const int kface = TOPO_ask_kernel_tag(fs[0]), kbody = TOPO_ask_kernel_tag(body_);
    EXPECT_NE(0, kface);
    EXPECT_NE(kface, kbody);
    // A rebuild keeps them.
    ASSERT_EQ(0, edit("len=120"));
    ASSERT_EQ(0, ZY_MODL_update());
    TOPO_outcome out;
    ASSERT_EQ(0, TOPO_resolve_reference(part_, ref, &out));
    EXPECT_EQ(KN::name_found, out.outcome);
    EXPECT_EQ(std::vector<tag_t>{fs[0]}, out.tags);
    EXPECT_EQ(kface, TOPO_ask_kernel_tag(fs[0]));
    EXPECT_EQ(kbody, TOPO_ask_kernel_tag(body_));
    EXPECT_EQ(fs[0], TOPO_ask_object_of_kernel_tag(kface));
    EXPECT_EQ(body_, TOPO_ask_object_of_kernel_tag(kbody));
    EXPECT_EQ(NULL_TAG, TOPO_ask_object_of_kernel_tag(kface + 1000));
    // Stale and foreign references are refused; a name no longer there is gone.
    TOPO_reference stale = ref;
    stale.body_pid = 999999;
    EXPECT_EQ(ZY_MODL_ERR_NO_BODY_REFERENCE, TOPO_resolve_reference(part_, stale, &out));
    TOPO_reference odd = ref;
    odd.kind = 42;
    EXPECT_EQ(ZY_MODL_ERR_NO_BODY_REFERENCE, TOPO_resolve_reference(part_, odd, &out));
    TOPO_reference missing = ref;
    missing.name = "F999:top";
    ASSERT_EQ(0, TOPO_resolve_reference(part_, missing, &out));
    EXPECT_EQ(KN::name_gone, out.outcome);
    EXPECT_TRUE(out.tags.empty());
    // Stored in a payload and read back; a form this build does not know,
    // or a payload cut short, is refused.
    PART_STORE::Writer w(part_);
    TOPO_put_reference(w, ref);
    PART_STORE::Reader r(w.Bytes().data(), w.Bytes().size());
    const TOPO_reference back = TOPO_get_reference(r);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(ref.body_pid, back.body_pid);
    EXPECT_EQ(ref.kind, back.kind);
    EXPECT_EQ(ref.name, back.name);
    std::string newer = w.Bytes();
    newer[0] = 2;
    const std::string cut = w.Bytes().substr(0, w.Bytes().size() - 1);
    for (const std::string* bytes : std::vector<const std::string*>{&newer, &cut}) {
        PART_STORE::Reader bad(bytes->data(), bytes->size());
        EXPECT_ANY_THROW(TOPO_get_reference(bad));
    }
}

// The payloads of the bodies of a part file, rewritten by `f` (payload in,
// payload out) in place.
void rewrite_bodies(const std::string& file, const std::function<std::string(const std::string&)>& f) {
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "SELECT pid, payload FROM objects WHERE class = 'SolidBody'", -1, &s,
                                            nullptr));
    std::vector<std::pair<int64_t, std::string>> rows;
    while (sqlite3_step(s) == SQLITE_ROW)
        rows.emplace_back(sqlite3_column_int64(s, 0),
                          std::string(static_cast<const char*>(sqlite3_column_blob(s, 1)), sqlite3_column_bytes(s, 1)));
    sqlite3_finalize(s);
    ASSERT_FALSE(rows.empty());
    for (auto& [pid, payload] : rows) {
        const std::string out = f(payload);
        ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "UPDATE objects SET payload = ? WHERE pid = ?", -1, &s, nullptr));
        sqlite3_bind_blob(s, 1, out.data(), int(out.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(s, 2, pid);
        EXPECT_EQ(SQLITE_DONE, sqlite3_step(s));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
}

// A body payload's fields: version (int32), then length-prefixed strings.
int32_t i32_at(const std::string& p, size_t at) {
    int32_t v = 0;
    std::memcpy(&v, p.data() + at, sizeof v);
    return v;
}
std::string with_i32(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), sizeof v); }

TEST_F(IdentityTest, AFileWhoseBodiesHaveNoNamesGetsThemOnOpen) {
    // The body payload as files wrote it before names were stored: its
    // version 1 and the kernel body alone.
    zy_tag_t plate = block(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "100", "50", "20");
    zy_tag_t slot = block(ZY_SIGN_SUBTRACT, body_of(plate), 40, -1, 10, "10", "52", "11");
    const size_t plate_faces = feat_faces(plate).size(), slot_faces = feat_faces(slot).size();
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    rewrite_bodies(path("part.prt"), [](const std::string& p) {
        const int32_t len = i32_at(p, 4);
        return with_i32(1) + with_i32(len) + p.substr(8, size_t(len));
    });
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("part.prt").c_str(), &part_, &ls));
    ZY_PART_free_load_status(&ls);
    std::vector<tag_t> features = objects_of_type(205);
    ASSERT_EQ(2u, features.size());
    EXPECT_EQ(plate_faces, feat_faces(features[0]).size());
    EXPECT_EQ(slot_faces, feat_faces(features[1]).size());
}

TEST_F(IdentityTest, ANameTableOfANewerFormatIsRefusedWholeAtOpen) {
    block(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "100", "50", "20");
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    rewrite_bodies(path("part.prt"), [](const std::string& p) {
        // version, body bytes, then the name table: its header's version.
        const size_t names = 8 + size_t(i32_at(p, 4));
        std::string out = p;
        const int32_t newer = KN::kNamesStoreVersion + 1;
        std::memcpy(&out[names + 4 + 8], &newer, sizeof newer);
        return out;
    });
    ZY_PART_load_status_s ls;
    zy_tag_t p = NULL_TAG;
    EXPECT_EQ(875142, ZY_PART_open(path("part.prt").c_str(), &p, &ls));
    ZY_PART_free_load_status(&ls);
    EXPECT_EQ(NULL_TAG, p);
    EXPECT_EQ(0, ZY_PART_ask_num_parts());
    part_ = NULL_TAG;
}

TEST_F(IdentityTest, ANameTableThatDoesNotFitItsBodyIsNotUsed) {
    body_ = body_of(block(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "100", "50", "20"));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    rewrite_bodies(path("part.prt"), [](const std::string& p) {
        // The name table replaced by one that names a single face.
        const size_t names = 8 + size_t(i32_at(p, 4));
        const size_t rest = names + 4 + size_t(i32_at(p, names));
        KN::NameTable one;
        one.faces = {"F9:top"};
        const std::string bytes = KN::write_names(one);
        return p.substr(0, names) + with_i32(int32_t(bytes.size())) + bytes + p.substr(rest);
    });
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("part.prt").c_str(), &part_, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(objects_of_type(205)[0], &body_));
    // Every face and edge is there, named by the kernel's order.
    EXPECT_EQ(6u, faces(body_).size());
    EXPECT_EQ(12u, edges(body_).size());
    EXPECT_EQ("B", TOPO_ask_name(faces(body_)[0]).substr(0, 1));
}

TEST_F(IdentityTest, AFaceOfAComponentIsNamedInItsOwnPartOnly) {
    body_ = body_of(block(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "10", "10", "10"));
    const zy_tag_t face = faces(body_)[0];
    ASSERT_EQ(0, ZY_PART_save());
    zy_tag_t top = NULL_TAG, inst = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top));
    const double origin[3] = {0, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top, path("part.prt").c_str(), nullptr, "COMP", origin, csys, 0,
                                               &inst, &ls));
    ZY_PART_free_load_status(&ls);
    const zy_tag_t occ = ZY_ASSEM_find_occurrence(ZY_ASSEM_ask_part_occ_of_inst(NULL_TAG, inst), face);
    ASSERT_NE(NULL_TAG, occ);
    EXPECT_EQ(ZY_OBJ_err_occurrence_name, ZY_OBJ_set_name(occ, "TOP"));
    // In its own part the face takes the name.
    EXPECT_EQ(0, ZY_OBJ_set_name(face, "TOP"));
}

}  // namespace
}  // namespace zyt_modl_identity_test
