// Feature parameters as text and expression descriptors: a row per kind
// the creations make (texts in the record's order, conditional outputs of
// through holes and slots), constants against formulas, a table of wrong
// kinds and bad tags that write nothing, the kinds this host does not create
// through test records, descriptors that drive an update, save, reopen and
// undo.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_parms.h"
#include "zy_part.h"

namespace zyt_modl_parms_test {

namespace {

constexpr const char* kNull = "(null)";

// The texts of one inquiry: NULL outputs as "(null)"; the strings are freed.
struct Answer {
    int rc = -1;
    std::vector<std::string> texts;
    int flag = -1;
};

std::string take(char* s) {
    if (!s) return kNull;
    std::string out(s);
    ZY_free(s);
    return out;
}

// Calls an inquiry with `n` string outputs and an optional flag.
Answer ask_n(size_t n, bool flagged, const std::function<int(char**, int*)>& call) {
    std::vector<char*> outs(n, reinterpret_cast<char*>(0x1));
    int flag = -1;
    Answer a;
    a.rc = call(outs.data(), flagged ? &flag : nullptr);
    if (a.rc != 0) {
        for (char* s : outs) EXPECT_EQ(reinterpret_cast<char*>(0x1), s) << "written on failure";
        EXPECT_EQ(-1, flag) << "flag written on failure";
        return a;
    }
    for (char* s : outs) a.texts.push_back(take(s));
    a.flag = flag;
    return a;
}

using Asker = std::function<Answer(zy_tag_t)>;

// One asker per member.
Asker block_parms() {
    return [](zy_tag_t f) {
        return ask_n(3, false, [&](char** o, int*) { return ZY_MODL_ask_block_parms(f, 0, o); });
    };
}
Asker cylinder_parms() {
    return [](zy_tag_t f) {
        return ask_n(2, false, [&](char** o, int*) { return ZY_MODL_ask_cylinder_parms(f, 0, &o[0], &o[1]); });
    };
}
Asker cone_parms() {
    return [](zy_tag_t f) {
        return ask_n(4, false, [&](char** o, int*) { return ZY_MODL_ask_cone_parms(f, 0, &o[0], &o[1], &o[2], &o[3]); });
    };
}
Asker sphere_parms() {
    return [](zy_tag_t f) { return ask_n(1, false, [&](char** o, int*) { return ZY_MODL_ask_sphere_parms(f, 0, &o[0]); }); };
}
Asker boss_parms() {
    return [](zy_tag_t f) {
        return ask_n(3, false, [&](char** o, int*) { return ZY_MODL_ask_boss_parms(f, 0, &o[0], &o[1], &o[2]); });
    };
}
Asker simple_hole_parms() {
    return [](zy_tag_t f) {
        return ask_n(3, true, [&](char** o, int* fl) { return ZY_MODL_ask_simple_hole_parms(f, 0, &o[0], &o[1], &o[2], fl); });
    };
}
Asker c_bore_parms() {
    return [](zy_tag_t f) {
        return ask_n(5, true, [&](char** o, int* fl) {
            return ZY_MODL_ask_c_bore_hole_parms(f, 0, &o[0], &o[1], &o[2], &o[3], &o[4], fl);
        });
    };
}
Asker c_sunk_parms() {
    return [](zy_tag_t f) {
        return ask_n(5, true, [&](char** o, int* fl) {
            return ZY_MODL_ask_c_sunk_hole_parms(f, 0, &o[0], &o[1], &o[2], &o[3], &o[4], fl);
        });
    };
}
Asker taper_hole_parms() {
    return [](zy_tag_t f) {
        return ask_n(3, true, [&](char** o, int* fl) { return ZY_MODL_ask_taper_hole_parms(f, 0, &o[0], &o[1], &o[2], fl); });
    };
}
Asker rect_pad_parms() {
    return [](zy_tag_t f) {
        return ask_n(5, false, [&](char** o, int*) { return ZY_MODL_ask_rect_pad_parms(f, 0, o, &o[3], &o[4]); });
    };
}
Asker cyl_pocket_parms() {
    return [](zy_tag_t f) {
        return ask_n(4, false, [&](char** o, int*) { return ZY_MODL_ask_cyl_pocket_parms(f, 0, &o[0], &o[1], &o[2], &o[3]); });
    };
}
Asker rect_pocket_parms() {
    return [](zy_tag_t f) {
        return ask_n(6, false, [&](char** o, int*) { return ZY_MODL_ask_rect_pocket_parms(f, 0, o, &o[3], &o[4], &o[5]); });
    };
}
Asker rect_slot_parms() {
    return [](zy_tag_t f) {
        return ask_n(3, true, [&](char** o, int* fl) { return ZY_MODL_ask_rect_slot_parms(f, 0, &o[0], &o[1], &o[2], fl); });
    };
}
Asker ball_slot_parms() {
    return [](zy_tag_t f) {
        return ask_n(3, true, [&](char** o, int* fl) { return ZY_MODL_ask_ball_slot_parms(f, 0, &o[0], &o[1], &o[2], fl); });
    };
}
Asker u_slot_parms() {
    return [](zy_tag_t f) {
        return ask_n(4, true, [&](char** o, int* fl) { return ZY_MODL_ask_u_slot_parms(f, 0, &o[0], &o[1], &o[2], &o[3], fl); });
    };
}
Asker dovetail_slot_parms() {
    return [](zy_tag_t f) {
        return ask_n(4, true,
                     [&](char** o, int* fl) { return ZY_MODL_ask_dovetail_slot_parms(f, 0, &o[0], &o[1], &o[2], &o[3], fl); });
    };
}
Asker t_slot_parms() {
    return [](zy_tag_t f) {
        return ask_n(5, true,
                     [&](char** o, int* fl) { return ZY_MODL_ask_t_slot_parms(f, 0, &o[0], &o[1], &o[2], &o[3], &o[4], fl); });
    };
}
Asker rect_groove_parms() {
    return [](zy_tag_t f) {
        return ask_n(2, false, [&](char** o, int*) { return ZY_MODL_ask_rect_groove_parms(f, 0, &o[0], &o[1]); });
    };
}
Asker ball_groove_parms() {
    return [](zy_tag_t f) {
        return ask_n(2, false, [&](char** o, int*) { return ZY_MODL_ask_ball_groove_parms(f, 0, &o[0], &o[1]); });
    };
}
Asker u_groove_parms() {
    return [](zy_tag_t f) {
        return ask_n(3, false, [&](char** o, int*) { return ZY_MODL_ask_u_groove_parms(f, 0, &o[0], &o[1], &o[2]); });
    };
}
Asker torus_parms() {
    return [](zy_tag_t f) {
        return ask_n(2, false, [&](char** o, int*) { return ZY_MODL_ask_torus_parms(f, 0, &o[0], &o[1]); });
    };
}
Asker prism_parms() {
    return [](zy_tag_t f) {
        return ask_n(3, false, [&](char** o, int*) { return ZY_MODL_ask_prism_parms(f, 0, &o[0], &o[1], &o[2]); });
    };
}
Asker hollow_parms() {
    return [](zy_tag_t f) { return ask_n(1, false, [&](char** o, int*) { return ZY_MODL_ask_hollow_parms(f, 0, &o[0]); }); };
}
Asker offset_parms() {
    return [](zy_tag_t f) { return ask_n(1, false, [&](char** o, int*) { return ZY_MODL_ask_offset_parms(f, 0, &o[0]); }); };
}
Asker taper_parms() {
    return [](zy_tag_t f) { return ask_n(1, false, [&](char** o, int*) { return ZY_MODL_ask_taper_parms(f, 0, &o[0]); }); };
}
Asker chamfer_parms() {
    return [](zy_tag_t f) {
        return ask_n(3, true, [&](char** o, int* fl) { return ZY_MODL_ask_chamfer_parms(f, 0, fl, &o[0], &o[1], &o[2]); });
    };
}
Asker circular_iset_parms() {
    return [](zy_tag_t f) {
        return ask_n(3, false, [&](char** o, int*) { return ZY_MODL_ask_circular_iset_parms(f, 0, &o[0], &o[1], &o[2]); });
    };
}
Asker linear_iset_parms() {
    return [](zy_tag_t f) {
        return ask_n(4, false,
                     [&](char** o, int*) { return ZY_MODL_ask_linear_iset_parms(f, 0, &o[0], &o[1], &o[2], &o[3]); });
    };
}
Asker sweep_parms() {
    return [](zy_tag_t f) {
        return ask_n(3, false, [&](char** o, int*) { return ZY_MODL_ask_sweep_parms(f, 0, &o[0], &o[1], &o[2]); });
    };
}

class ParmsTest : public FormPlateTest {
public:
    using FormPlateTest::down_;
    using FormPlateTest::loc_;
    using FormPlateTest::s;
    using FormPlateTest::up_;
    zy_tag_t top() { return face_at(2, 20); }
    zy_tag_t bottom() { return face_at(2, 0); }
    zy_tag_t end_face(int sign) { return face_at(0, sign > 0 ? 100 : 0); }
    // The planar face of the plate at `at` along `axis`.
    zy_tag_t face_at(int axis, double at) {
        for (zy_tag_t f : faces(body_)) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) != 0 || type != 22) continue;
            if (std::fabs(std::fabs(d[axis]) - 1) < 1e-9 && std::fabs(box[axis] - at) < 1e-9 &&
                std::fabs(box[axis + 3] - at) < 1e-9)
                return f;
        }
        return NULL_TAG;
    }
    // A shaft of diameter 40 and height 50 and its side face.
    zy_tag_t shaft_side() {
        double origin[3] = {200, 0, 0}, axis[3] = {0, 0, 1};
        zy_tag_t cyl = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, s("50"), s("40"), axis, &cyl));
        for (zy_tag_t t : faces(body_of(cyl)))
            if (pxpsus(t) == 16) return t;
        return NULL_TAG;
    }
    zy_tag_t record(const HOST_TEST_parms_feature_s& spec) { return HOST_TEST_create_parms_feature(part_, spec); }
    double x_[3] = {1, 0, 0};
};

// --- The kinds the creations make ------------------------------------------------

struct KindCase {
    const char* name;
    std::function<zy_tag_t(ParmsTest&)> make;
    Asker ask;
    std::vector<const char*> texts;
    int flag;  // -1: the member has none
};

// Makes through `call` (a creation writing its feature), 0 on failure.
template <class F>
zy_tag_t made(F call) {
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(0, call(&f));
    return f;
}

std::vector<KindCase> kind_cases() {
    return {
        {"block_constants_and_formula",
         [](ParmsTest&) {
             double c[3] = {0, 100, 0};
             char* e[3] = {const_cast<char*>("bl=100"), const_cast<char*>("bw=bl*0.5"), const_cast<char*>("20")};
             return made([&](zy_tag_t* f) { return ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, c, e, f); });
         },
         block_parms(), {"100", "bw=bl*0.5", "20"}, -1},
        {"cylinder",
         [](ParmsTest& t) {
             double o[3] = {0, 200, 0}, a[3] = {0, 0, 1};
             return made([&](zy_tag_t* f) {
                 return ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, o, t.s("ch=50"), t.s("cd=40"), a, f);
             });
         },
         cylinder_parms(), {"ch=50", "cd=40"}, -1},
        {"cone_without_half_angle",
         [](ParmsTest& t) {
             double o[3] = {0, 300, 0}, a[3] = {0, 0, 1};
             char* d[2] = {t.s("20"), t.s("kt=5*2")};
             return made([&](zy_tag_t* f) { return ZY_MODL_create_cone1(ZY_SIGN_NONE, o, t.s("30"), d, a, f); });
         },
         cone_parms(), {"30", "20", "kt=5*2", ""}, -1},
        {"sphere",
         [](ParmsTest&) {
             double c[3] = {0, 400, 0};
             return made([&](zy_tag_t* f) { return ZY_MODL_create_sphere1(ZY_SIGN_NONE, c, const_cast<char*>("sd=30"), f); });
         },
         sphere_parms(), {"sd=30"}, -1},
        {"boss",
         [](ParmsTest& t) {
             return made([&](zy_tag_t* f) {
                 return ZY_MODL_create_boss(t.loc_, t.up_, t.s("bd=10"), t.s("bh=5"), t.s("bt=0"),
                                            t.top(), f);
             });
         },
         boss_parms(), {"bd=10", "bh=5", "bt=0"}, -1},
        {"simple_hole",
         [](ParmsTest& t) {
             return made([&](zy_tag_t* f) {
                 return ZY_MODL_create_simple_hole(t.loc_, t.down_, t.s("d=8"), t.s("h=12"),
                                                   t.s("t=118"), t.top(), NULL_TAG, f);
             });
         },
         simple_hole_parms(), {"d=8", "h=12", "t=118"}, 0},
        {"simple_hole_through",
         [](ParmsTest& t) {
             return made([&](zy_tag_t* f) {
                 return ZY_MODL_create_simple_hole(t.loc_, t.down_, t.s("d=8"), t.s("h=12"),
                                                   t.s("t=118"), t.top(), t.bottom(), f);
             });
         },
         simple_hole_parms(), {"d=8", kNull, kNull}, 1},
        {"counterbore",
         [](ParmsTest& t) {
             return made([&](zy_tag_t* f) {
                 return ZY_MODL_create_c_bore_hole(t.loc_, t.down_, t.s("d=8"), t.s("h=12"),
                                                   t.s("cd=14"), t.s("ch=4"), t.s("t=0"), t.top(),
                                                   NULL_TAG, f);
             });
         },
         c_bore_parms(), {"cd=14", "d=8", "ch=4", "h=12", "t=0"}, 0},
        {"counterbore_through",
         [](ParmsTest& t) {
             return made([&](zy_tag_t* f) {
                 return ZY_MODL_create_c_bore_hole(t.loc_, t.down_, t.s("d=8"), t.s("h=12"),
                                                   t.s("cd=14"), t.s("ch=4"), t.s("t=0"), t.top(),
                                                   t.bottom(), f);
             });
         },
         c_bore_parms(), {"cd=14", "d=8", "ch=4", kNull, kNull}, 1},
        {"countersink",
         [](ParmsTest& t) {
             return made([&](zy_tag_t* f) {
                 return ZY_MODL_create_c_sunk_hole(t.loc_, t.down_, t.s("d=8"), t.s("h=12"),
                                                   t.s("kd=14"), t.s("ka=90"), t.s("t=0"), t.top(),
                                                   NULL_TAG, f);
             });
         },
         c_sunk_parms(), {"kd=14", "d=8", "h=12", "ka=90", "t=0"}, 0},
        {"rect_pad",
         [](ParmsTest& t) {
             char* three[3] = {t.s("l=20"), t.s("w=10"), t.s("h=5")};
             return made([&](zy_tag_t* f) {
                 return ZY_MODL_create_rect_pad(t.loc_, t.up_, t.x_, three, t.s("r=1"),
                                                t.s("a=0"), t.top(), f);
             });
         },
         rect_pad_parms(), {"l=20", "w=10", "h=5", "r=1", "a=0"}, -1},
        {"cyl_pocket",
         [](ParmsTest& t) {
             return made([&](zy_tag_t* f) {
                 return ZY_MODL_create_cyl_pocket(t.loc_, t.down_, t.s("d=10"), t.s("h=8"),
                                                  t.s("fr=0"), t.s("a=0"), t.top(), f);
             });
         },
         cyl_pocket_parms(), {"d=10", "h=8", "fr=0", "a=0"}, -1},
        {"rect_pocket",
         [](ParmsTest& t) {
             char* three[3] = {t.s("l=20"), t.s("w=10"), t.s("h=5")};
             return made([&](zy_tag_t* f) {
                 return ZY_MODL_create_rect_pocket(t.loc_, t.down_, t.x_, three, t.s("cr=3"),
                                                   t.s("fr=0"), t.s("a=0"), t.top(), f);
             });
         },
         rect_pocket_parms(), {"l=20", "w=10", "h=5", "cr=3", "fr=0", "a=0"}, -1},
        {"rect_slot",
         [](ParmsTest& t) {
             return made([&](zy_tag_t* f) {
                 return ZY_MODL_create_rect_slot(t.loc_, t.down_, t.x_, t.s("w=6"), t.s("h=4"),
                                                 t.s("l=20"), t.top(), NULL_TAG, NULL_TAG, f);
             });
         },
         rect_slot_parms(), {"w=6", "h=4", "l=20"}, 0},
        {"rect_slot_through",
         [](ParmsTest& t) {
             return made([&](zy_tag_t* f) {
                 return ZY_MODL_create_rect_slot(t.loc_, t.down_, t.x_, t.s("w=6"), t.s("h=4"),
                                                 t.s("l=20"), t.top(), t.end_face(-1),
                                                 t.end_face(1), f);
             });
         },
         rect_slot_parms(), {"w=6", "h=4", kNull}, 1},
        {"ball_slot",
         [](ParmsTest& t) {
             return made([&](zy_tag_t* f) {
                 return ZY_MODL_create_ball_slot(t.loc_, t.down_, t.x_, t.s("d=6"), t.s("h=5"),
                                                 t.s("l=20"), t.top(), NULL_TAG, NULL_TAG, f);
             });
         },
         ball_slot_parms(), {"d=6", "h=5", "l=20"}, 0},
        {"u_slot",
         [](ParmsTest& t) {
             return made([&](zy_tag_t* f) {
                 return ZY_MODL_create_u_slot(t.loc_, t.down_, t.x_, t.s("w=6"), t.s("h=4"),
                                              t.s("r=2"), t.s("l=20"), t.top(), NULL_TAG, NULL_TAG, f);
             });
         },
         u_slot_parms(), {"w=6", "h=4", "r=2", "l=20"}, 0},
        {"dove_tail_slot_through",
         [](ParmsTest& t) {
             return made([&](zy_tag_t* f) {
                 return ZY_MODL_create_dove_tail_slot(t.loc_, t.down_, t.x_, t.s("w=6"),
                                                      t.s("h=4"), t.s("a=60"), t.s(""), t.top(),
                                                      t.end_face(-1), t.end_face(1), f);
             });
         },
         dovetail_slot_parms(), {"w=6", "h=4", "a=60", kNull}, 1},
        {"t_slot",
         [](ParmsTest& t) {
             return made([&](zy_tag_t* f) {
                 return ZY_MODL_create_t_slot(t.loc_, t.down_, t.x_, t.s("nw=4"), t.s("nh=3"),
                                              t.s("fw=10"), t.s("fh=4"), t.s("l=20"), t.top(),
                                              NULL_TAG, NULL_TAG, f);
             });
         },
         t_slot_parms(), {"nw=4", "nh=3", "fw=10", "fh=4", "l=20"}, 0},
        {"rect_groove",
         [](ParmsTest& t) {
             const zy_tag_t side = t.shaft_side();
             double at[3] = {225, 0, 25}, axis[3] = {0, 0, 1};
             return made([&](zy_tag_t* f) {
                 return ZY_MODL_create_rect_groove(at, axis, t.s("gd=30"), t.s("gw=6"), side, f);
             });
         },
         rect_groove_parms(), {"gd=30", "gw=6"}, -1},
        {"ball_groove",
         [](ParmsTest& t) {
             const zy_tag_t side = t.shaft_side();
             double at[3] = {225, 0, 25}, axis[3] = {0, 0, 1};
             return made([&](zy_tag_t* f) {
                 return ZY_MODL_create_ball_groove(at, axis, t.s("gd=30"), t.s("bd=8"), side, f);
             });
         },
         ball_groove_parms(), {"gd=30", "bd=8"}, -1},
        {"u_groove",
         [](ParmsTest& t) {
             const zy_tag_t side = t.shaft_side();
             double at[3] = {225, 0, 25}, axis[3] = {0, 0, 1};
             return made([&](zy_tag_t* f) {
                 return ZY_MODL_create_u_groove(at, axis, t.s("gd=30"), t.s("gw=6"), t.s("gr=2"), side, f);
             });
         },
         u_groove_parms(), {"gd=30", "gw=6", "gr=2"}, -1},
    };
}

class ParmsKindRows : public ParmsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ParmsKindRows, TextsInTheRecordsOrder) {
    const KindCase& c = GetParam();
    const zy_tag_t f = c.make(*this);
    ASSERT_NE(NULL_TAG, f);
    const long blocks = HOST_TEST_live_blocks();
    const int marks = UNDO_QV_ask_number_of_marks(2);
    const Answer a = c.ask(f);
    ASSERT_EQ(0, a.rc);
    std::vector<std::string> want(c.texts.begin(), c.texts.end());
    EXPECT_EQ(want, a.texts);
    if (c.flag >= 0) { EXPECT_EQ(c.flag, a.flag); }
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ParmsKindRows, ::testing::ValuesIn(kind_cases()),
                         [](const ::testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });

// --- Wrong kinds and bad tags ------------------------------------------------------

TEST_F(ParmsTest, OtherKindsAndBadTagsWriteNothing) {
    zy_tag_t hole = NULL_TAG, cbore = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc_, down_, s("8"), s("12"), s("0"), top(), NULL_TAG, &hole));
    double at[3] = {70, 30, 20};
    ASSERT_EQ(0, ZY_MODL_create_c_bore_hole(at, down_, s("8"), s("12"), s("14"), s("4"), s("0"), top(), NULL_TAG, &cbore));
    zy_tag_t dead = NULL_TAG;
    {
        zy_tag_t e = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_exp_tag("gone=1", &e));
        ASSERT_EQ(0, ZY_MODL_delete_exp_tag(e));
        dead = e;
    }
    struct Row {
        const char* what;
        zy_tag_t feature;
        Asker ask;
        int want;
    };
    const std::vector<Row> rows = {
        {"block as cylinder", plate_, cylinder_parms(), 875004},
        {"block as sphere", plate_, sphere_parms(), 875004},
        {"hole as counterbore", hole, c_bore_parms(), 875004},
        {"counterbore as simple hole", cbore, simple_hole_parms(), 875004},
        {"counterbore as countersink", cbore, c_sunk_parms(), 875004},
        {"hole as slot", hole, rect_slot_parms(), 875004},
        {"block as pad", plate_, rect_pad_parms(), 875004},
        {"block as groove", plate_, rect_groove_parms(), 875004},
        {"block as taper", plate_, taper_parms(), 875004},
        {"block as chamfer", plate_, chamfer_parms(), 875004},
        {"block as sweep", plate_, sweep_parms(), 875004},
        {"plain hole as taper hole", hole, taper_hole_parms(), 875004},
        {"hole as block", hole, block_parms(), 875004},
        {"body", body_, block_parms(), 875233},
        {"face", top(), c_bore_parms(), 875233},
        {"null tag", NULL_TAG, cylinder_parms(), 875233},
        {"deleted expression", dead, simple_hole_parms(), 875233},
    };
    const long blocks = HOST_TEST_live_blocks();
    const int marks = UNDO_QV_ask_number_of_marks(2);
    for (const Row& r : rows) {
        const Answer a = r.ask(r.feature);
        EXPECT_EQ(r.want, a.rc) << r.what;
        EXPECT_TRUE(a.texts.empty()) << r.what;
    }
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
}

TEST_F(ParmsTest, NullOutputsGetTheirPositionCode) {
    char* x = nullptr;
    char* three[3] = {nullptr, nullptr, nullptr};
    int flag = 0;
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_MODL_ask_block_parms(plate_, 0, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_MODL_ask_cylinder_parms(NULL_TAG, 0, &x, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_8, ZY_MODL_ask_c_bore_hole_parms(plate_, 0, &x, &x, &x, &x, &x, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_5, ZY_MODL_ask_rect_pad_parms(plate_, 0, three, &x, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_MODL_ask_chamfer_parms(plate_, 0, nullptr, &x, &x, &x));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_ask_datum_plane_parms(plate_, nullptr, nullptr, &x, &x));
    EXPECT_EQ(ZY_ERR_ARG_6, ZY_MODL_ask_rect_slot_parms(plate_, 0, &x, &x, &x, nullptr));
    (void)flag;
    EXPECT_EQ(nullptr, x);
}

// --- Kinds through test records --------------------------------------------------

struct RecordCase {
    const char* name;
    HOST_TEST_parms_feature_s spec;
    Asker ask;
    int rc;
    std::vector<const char*> texts;
    int flag;
};

HOST_TEST_parms_feature_s spec(const char* type, std::vector<std::string> sizes, const char* cls = nullptr,
                               const char* forms = nullptr, const char* hole = nullptr, int kind = 0) {
    HOST_TEST_parms_feature_s s;
    s.type = type;
    s.sizes = std::move(sizes);
    s.cls = cls;
    s.forms = forms;
    s.hole_cls = hole;
    s.kind_number = kind;
    return s;
}

std::vector<RecordCase> record_cases() {
    return {
        {"torus", spec("TORUS", {"R=50", "r=5"}), torus_parms(), 0, {"R=50", "r=5"}, -1},
        {"prism", spec("PRISM", {"pd=20", "ph=10", "n=6"}), prism_parms(), 0, {"pd=20", "ph=10", "n=6"}, -1},
        {"chamfer_kind_and_constants", spec("CHAMFER", {"2", "c2=3+0", "45"}, nullptr, nullptr, nullptr, 3),
         chamfer_parms(), 0, {"2", "c2=3+0", "45"}, 3},
        {"hollow", spec("HOLLOW", {"th=2"}), hollow_parms(), 0, {"th=2"}, -1},
        {"offset", spec("OFFSET", {"o=1"}), offset_parms(), 0, {"o=1"}, -1},
        {"taper", spec("TAPER", {"ta=5"}), taper_parms(), 0, {"ta=5"}, -1},
        {"taper_body", spec("TAPER", {"ta=5"}, "DD_taper_body_parms"), taper_parms(), 0, {"ta=5"}, -1},
        {"taper_subclass", spec("TAPER", {"ta=5"}, "TEST_TAPER_FROM_EDGES_PARMS"), taper_parms(), 0, {"ta=5"}, -1},
        {"counterbore_subclass_refused", spec("CBORE_HOLE", {"d=8", "cd=14", "h=12", "ch=4", "t=0"}, "TEST_CBORE_PARMS"),
         c_bore_parms(), 875004, {}, -1},
        {"hole_package_of_counterbore", spec("HOLE_PACKAGE", {"d=8", "cd=14", "h=12", "ch=4", "t=0"}, nullptr, nullptr, "CBORE_HOLE_PARMS"),
         c_bore_parms(), 0, {"cd=14", "d=8", "ch=4", "h=12", "t=0"}, 0},
        {"linked_package_without_depth",
         spec("HOLE_PACKAGE", {"d=8", "cd=14", "", "ch=4", ""}, "LinkedHolePackageParms", "EENEN", "CBORE_HOLE_PARMS"),
         c_bore_parms(), 0, {"cd=14", "d=8", "ch=4", kNull, kNull}, 1},
        {"package_of_another_hole", spec("HOLE_PACKAGE", {"d=8", "h=12", "t=0"}, nullptr, nullptr, "SIMPLE_HOLE_PARMS"),
         c_bore_parms(), 875004, {}, -1},
        {"taper_hole_package", spec("HOLE_PACKAGE", {"d=8", "h=12", "ta=3"}, nullptr, nullptr, "TaperHoleParms"),
         taper_hole_parms(), 0, {"d=8", "ta=3", "h=12"}, 0},
        {"plain_taper_hole_refused", spec("HOLE_PACKAGE", {"d=8", "h=12", "ta=3"}, "TaperHoleParms"),
         taper_hole_parms(), 875004, {}, -1},
        {"smd_simple_hole", spec("SIMPLE_HOLE", {"d=8", "h=12", "t=0"}, "SMD_SIMPLE_HOLE_PARMS"), simple_hole_parms(), 0,
         {"d=8", "h=12", "t=0"}, 0},
        {"slot_length_in_a_constraint", spec("U_SLOT", {"w=6", "h=4", "r=2", "l=20"}, nullptr, "EEEC"), u_slot_parms(), 0,
         {"w=6", "h=4", "r=2", kNull}, 1},
        {"groove_first_slot_plain", spec("RECT_GROOVE", {"gd=30", "gw=6"}, nullptr, "EE"), rect_groove_parms(), 0,
         {"gd=30", "gw=6"}, -1},
        {"circular_set_without_radius", spec("CIRCULAR_ISET", {"", "n=6", "a=60"}, nullptr, "NEE"),
         circular_iset_parms(), 0, {kNull, "n=6", "a=60"}, -1},
        {"linear_set", spec("LINEAR_ISET", {"nx=3", "dx=20", "ny=2", "dy=10"}), linear_iset_parms(), 0,
         {"nx=3", "dx=20", "ny=2", "dy=10"}, -1},
        {"sweep_record", spec("SWEEP", {"5", "l1=5*2", ""}, "SWEEP_PARMS", "EEN"), sweep_parms(), 0,
         {"5", "l1=5*2", kNull}, -1},
    };
}

class ParmsRecordRows : public ParmsTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(ParmsRecordRows, TextsOfTheRecord) {
    ASSERT_TRUE(HOST_TEST_register_parms_class("TEST_TAPER_FROM_EDGES_PARMS", "TAPER_PARMS"));
    ASSERT_TRUE(HOST_TEST_register_parms_class("TEST_CBORE_PARMS", "CBORE_HOLE_PARMS"));
    const RecordCase& c = GetParam();
    const zy_tag_t f = record(c.spec);
    ASSERT_NE(NULL_TAG, f);
    const Answer a = c.ask(f);
    ASSERT_EQ(c.rc, a.rc);
    std::vector<std::string> want(c.texts.begin(), c.texts.end());
    EXPECT_EQ(want, a.texts);
    if (c.flag >= 0) { EXPECT_EQ(c.flag, a.flag); }
    // Suppressed: the plate is as it was after an update.
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPlate, volume(body_), 1e-6 * kPlate);
}

INSTANTIATE_TEST_SUITE_P(Records, ParmsRecordRows, ::testing::ValuesIn(record_cases()),
                         [](const ::testing::TestParamInfo<RecordCase>& i) { return std::string(i.param.name); });

TEST_F(ParmsTest, DatumPlaneTextsAndGeometry) {
    double origin[3] = {0, 0, 5}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t plane_feature = NULL_TAG, plane = NULL_TAG;
    ASSERT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &plane_feature, &plane));
    double o[3] = {9, 9, 9}, n[3] = {9, 9, 9};
    char* t1 = nullptr;
    char* t2 = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_datum_plane_parms(plane_feature, o, n, &t1, &t2));
    EXPECT_EQ("", take(t1));
    EXPECT_EQ("", take(t2));
    EXPECT_NEAR(5, o[2], 1e-9);
    EXPECT_NEAR(1, std::fabs(n[2]), 1e-9);
    const zy_tag_t offset = record(spec("DATUM_PLANE", {"off=10", "ang=30"}, "DATUM_PLANE_PARMS", nullptr, nullptr, 1));
    ASSERT_EQ(0, ZY_MODL_ask_datum_plane_parms(offset, o, n, &t1, &t2));
    EXPECT_EQ("off=10", take(t1));
    EXPECT_EQ("", take(t2));
}

// --- Descriptors ------------------------------------------------------------------

struct Descriptors {
    int rc = -1;
    std::vector<std::string> texts;
    std::vector<zy_tag_t> exps;
    bool arrays = false;
};

Descriptors descriptors(zy_tag_t f, bool positioning = false) {
    Descriptors d;
    int n = -1;
    char** texts = nullptr;
    zy_tag_t* exps = nullptr;
    d.rc = positioning ? ZY_MODL_ask_rpo_desc_of_feat(f, &n, &texts, &exps) : ZY_MODL_ask_exp_desc_of_feat(f, &n, &texts, &exps);
    d.arrays = texts != nullptr && exps != nullptr;
    EXPECT_EQ(texts == nullptr, exps == nullptr);
    for (int i = 0; i < n; ++i) {
        d.texts.push_back(texts[i]);
        d.exps.push_back(exps[i]);
    }
    if (texts) ZY_free_string_array(n, texts);
    if (exps) ZY_free(exps);
    return d;
}

std::string descriptor_of(zy_tag_t exp) {
    char* d = reinterpret_cast<char*>(0x1);
    EXPECT_EQ(0, ZY_MODL_ask_descriptor_of_exp(exp, &d));
    return take(d);
}

// n counts the parameters that are not one number; editing the expression
// a descriptor names drives the update.
TEST_F(ParmsTest, DescriptorsNameTheExpressionsThatDrive) {
    zy_tag_t r = NULL_TAG, hole = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("r=4", &r));
    ASSERT_EQ(0, ZY_MODL_create_c_bore_hole(loc_, down_, s("2*r"), s("12"), s("cd=14"), s("ch=2+2"), s("0"), top(),
                                            NULL_TAG, &hole));
    const Descriptors d = descriptors(hole);
    ASSERT_EQ(0, d.rc);
    EXPECT_EQ((std::vector<std::string>{"Diameter", "C-Bore Depth"}), d.texts);
    ASSERT_EQ(2u, d.exps.size());
    EXPECT_EQ("Diameter", descriptor_of(d.exps[0]));
    EXPECT_EQ("C-Bore Depth", descriptor_of(d.exps[1]));
    // The same through the second name.
    int n = 0;
    char** texts = nullptr;
    zy_tag_t* exps = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exp_desc_of_frec(hole, &n, &texts, &exps));
    EXPECT_EQ(2, n);
    ZY_free_string_array(n, texts);
    ZY_free(exps);

    const double before = volume(body_);
    char* text = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exp_tag_string(d.exps[0], &text));
    const std::string name = std::string(text).substr(0, std::string(text).find('='));
    ZY_free(text);
    ASSERT_EQ(0, ZY_MODL_edit_exp((name + "=2*r+2").c_str()));
    ASSERT_EQ(0, ZY_MODL_update());
    const double kPi = std::acos(-1.0);
    // Only the hole below the counterbore widens: from 8 to 10 over 12 - 4.
    EXPECT_NEAR(before - kPi * (25 - 16) * 8, volume(body_), 1e-6 * before);
}

TEST_F(ParmsTest, DescriptorEdges) {
    // All constants: none, two null arrays.
    const Descriptors none = descriptors(plate_);
    EXPECT_EQ(0, none.rc);
    EXPECT_TRUE(none.texts.empty());
    EXPECT_FALSE(none.arrays);
    // No positioning dimensions: n 0 with two arrays.
    const Descriptors rpo = descriptors(plate_, true);
    EXPECT_EQ(0, rpo.rc);
    EXPECT_TRUE(rpo.texts.empty());
    EXPECT_TRUE(rpo.arrays);
    // A groove's diameter stands in a constraint: its system expression is
    // listed even as a number; a named one is not.
    const zy_tag_t side = shaft_side();
    double at[3] = {225, 0, 25}, axis[3] = {0, 0, 1};
    zy_tag_t groove = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_rect_groove(at, axis, s("30"), s("6"), side, &groove));
    EXPECT_EQ((std::vector<std::string>{"Groove Diameter"}), descriptors(groove).texts);
    // An expression no feature owns, and one that two features use.
    zy_tag_t free_exp = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("free=3", &free_exp));
    EXPECT_EQ(kNull, descriptor_of(free_exp));
    // Not a feature: 875233 with everything cleared.
    int n = 7;
    char** texts = reinterpret_cast<char**>(0x1);
    zy_tag_t* exps = reinterpret_cast<zy_tag_t*>(0x1);
    EXPECT_EQ(875233, ZY_MODL_ask_exp_desc_of_feat(body_, &n, &texts, &exps));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, texts);
    EXPECT_EQ(nullptr, exps);
    EXPECT_EQ(875233, ZY_MODL_ask_rpo_desc_of_frec(body_, &n, &texts, &exps));
}

// --- Save, reopen and undo ---------------------------------------------------------

TEST_F(ParmsTest, SavedReopenedAndUndone) {
    zy_tag_t hole = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_c_bore_hole(loc_, down_, s("d=8"), s("h=12"), s("cd=14"), s("ch=4"), s("t=0"), top(),
                                            NULL_TAG, &hole));
    const zy_tag_t pkg = record(spec("HOLE_PACKAGE", {"pd=6", "pcd=10", "", "pch=3", ""}, "LinkedHolePackageParms",
                                     "EENEN", "CBORE_HOLE_PARMS"));
    ASSERT_NE(NULL_TAG, pkg);
    const Answer hole_before = c_bore_parms()(hole);
    const Answer pkg_before = c_bore_parms()(pkg);
    ASSERT_EQ(0, hole_before.rc);
    ASSERT_EQ(0, pkg_before.rc);

    // Undo: an edit taken back gives the old texts again.
    const int mark = UNDO_QV_set_mark(1, "parms", nullptr);
    ASSERT_EQ(0, ZY_MODL_edit_exp("d=9"));
    EXPECT_EQ("d=9", c_bore_parms()(hole).texts[1]);
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, UNDO_QV_delete_mark(mark, nullptr));
    EXPECT_EQ(hole_before.texts, c_bore_parms()(hole).texts);

    // Save and reopen: the same texts, the package's own record kept.
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<zy_tag_t> feats;
    for (FEAT_record* f : FEAT_ask_features(part_)) feats.push_back(CM_ask_eid_of_object(f));
    Answer hole_after, pkg_after;
    for (zy_tag_t f : feats) {
        FEAT_record* r = CM_ask_object_of_eid(f);
        if (r->type == "CBORE_HOLE") hole_after = c_bore_parms()(f);
        if (r->type == "HOLE_PACKAGE") pkg_after = c_bore_parms()(f);
    }
    EXPECT_EQ(hole_before.texts, hole_after.texts);
    EXPECT_EQ(pkg_before.texts, pkg_after.texts);
    EXPECT_EQ(1, pkg_after.flag);
}

}  // namespace
}  // namespace zyt_modl_parms_test
