// Mating conditions: a block mated and aligned onto a base plate by the
// host's solver, redundant and inconsistent sets, the record's rules
// (initialisation, help points, counts), conditions as objects of the
// assembly (apply, suppress, delete, save and open), the components mated
// to a component, retiring accounting and the older-format aligns.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/assy/mating.h"
#include "host/testing.h"
#include "part_fixture.h"
#include "topology.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"
#include "zy_retiring.h"

namespace zyt_assem_mc_test {

namespace {

std::unique_ptr<ZY_ASSEM_mating_condition_t> new_record() {
    auto r = std::make_unique<ZY_ASSEM_mating_condition_t>();
    std::memset(r.get(), 0, sizeof *r);
    EXPECT_EQ(0, ZY_ASSEM_init_mc(r.get()));
    return r;
}

// The planar face of a block whose outward normal is (x, y, z).
zy_tag_t face_facing(zy_tag_t body, double x, double y, double z) {
    for (zy_tag_t f : faces(body)) {
        int type = 0, norm = 0;
        double p[3], d[3], box[6], r = 0, rd = 0;
        EXPECT_EQ(0, ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm));
        if (std::fabs(d[0] * norm - x) + std::fabs(d[1] * norm - y) + std::fabs(d[2] * norm - z) < 1e-9) return f;
    }
    ADD_FAILURE() << "no face facing " << x << "," << y << "," << z;
    return NULL_TAG;
}

void expect_transform(const double want[16], const double got[16]) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(want[i], got[i], 1e-7) << "element " << i;
}

}  // namespace

class AssemMc : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        base_body_ = block_part("base.prt", "100", "100", "10");
        blk_body_ = block_part("blk.prt", "20", "20", "20");
        ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top_));
        const double c30 = std::cos(M_PI / 6), s30 = std::sin(M_PI / 6);
        const double straight[6] = {1, 0, 0, 0, 1, 0}, turned[6] = {c30, s30, 0, -s30, c30, 0};
        base_ = add("base.prt", "BASE", 0, 0, 0, straight);
        blk_ = add("blk.prt", "BLK", 50, 60, 30, turned);
        const zy_tag_t root = ZY_ASSEM_ask_root_part_occ(top_);
        base_occ_ = ZY_ASSEM_ask_part_occ_of_inst(root, base_);
        blk_occ_ = ZY_ASSEM_ask_part_occ_of_inst(root, blk_);
        ASSERT_NE(NULL_TAG, base_occ_);
        ASSERT_NE(NULL_TAG, blk_occ_);
    }
    void TearDown() override {
        HOST_TEST_clear_faults();
        ZY_PART_close_all();
        HOST_TEST_reset_assemblies();
        PartDirTest::TearDown();
    }
    zy_tag_t block_part(const char* file, const char* l, const char* w, const char* h) {
        zy_tag_t part = NULL_TAG, f = NULL_TAG, b = NULL_TAG;
        EXPECT_EQ(0, ZY_PART_new(path(file).c_str(), ZY_PART_METRIC, &part));
        double corner[3] = {0, 0, 0};
        char* edges[3] = {const_cast<char*>(l), const_cast<char*>(w), const_cast<char*>(h)};
        EXPECT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(f, &b));
        EXPECT_EQ(0, ZY_PART_save());
        return b;
    }
    zy_tag_t add(const char* file, const char* name, double x, double y, double z, const double csys[6]) {
        zy_tag_t inst = NULL_TAG;
        ZY_PART_load_status_s ls;
        const double origin[3] = {x, y, z};
        EXPECT_EQ(0, ZY_ASSEM_add_part_to_assembly(top_, path(file).c_str(), "", name, origin, csys, 1, &inst, &ls));
        ZY_PART_free_load_status(&ls);
        return inst;
    }
    // A constraint from a face of the block to a face of the base.
    void constrain(ZY_ASSEM_mating_condition_t* mc, int type, const double from[3], const double to[3],
                   int value = 0) {
        ZY_ASSEM_mating_constraint_t& c = mc->constraints[mc->num_constraints++];
        c.type = static_cast<uint8_t>(type);
        c.tag_a = face_facing(blk_body_, from[0], from[1], from[2]);
        c.from_type = ZY_ASSEM_MC_GEOM_PLANE;
        c.tag_b = face_facing(base_body_, to[0], to[1], to[2]);
        c.to_part_occ = base_occ_;
        c.to_type = ZY_ASSEM_MC_GEOM_PLANE;
        c.value = value;
    }
    // Mate the block's bottom on the base's top, align their -X and -Y sides.
    std::unique_ptr<ZY_ASSEM_mating_condition_t> seated() {
        auto mc = new_record();
        mc->component = blk_;
        const double down[3] = {0, 0, -1}, up[3] = {0, 0, 1}, mx[3] = {-1, 0, 0}, my[3] = {0, -1, 0};
        constrain(mc.get(), ZY_ASSEM_MC_MATE, down, up);
        constrain(mc.get(), ZY_ASSEM_MC_ALIGN, mx, mx);
        constrain(mc.get(), ZY_ASSEM_MC_ALIGN, my, my);
        return mc;
    }
    void instance_transform(zy_tag_t inst, double t[16]) {
        char part[ZY_ASSEM_PART_NAME_SIZE], rs[ZY_ASSEM_REF_SET_NAME_SIZE], name[ZY_ASSEM_INSTANCE_NAME_SIZE];
        double origin[3], m[9];
        ASSERT_EQ(0, ZY_ASSEM_ask_component_data(inst, part, rs, name, origin, m, t));
    }

    zy_tag_t top_ = NULL_TAG, base_body_ = NULL_TAG, blk_body_ = NULL_TAG;
    zy_tag_t base_ = NULL_TAG, blk_ = NULL_TAG, base_occ_ = NULL_TAG, blk_occ_ = NULL_TAG;
};

const double kSeated[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 10, 0, 0, 0, 1};

TEST_F(AssemMc, InitSetsTheDefaults) {
    auto mc = std::make_unique<ZY_ASSEM_mating_condition_t>();
    std::memset(mc.get(), 0x5a, sizeof *mc);
    ASSERT_EQ(0, ZY_ASSEM_init_mc(mc.get()));
    EXPECT_EQ(3053, mc->init_marker);
    EXPECT_EQ(NULL_TAG, mc->component);
    EXPECT_EQ(nullptr, mc->name);
    EXPECT_EQ(0, mc->num_constraints);
    EXPECT_EQ(0, mc->suppressed);
    EXPECT_EQ(0, mc->option_byte);
    for (const ZY_ASSEM_mating_constraint_t& c : mc->constraints) {
        EXPECT_EQ(ZY_ASSEM_MC_MATE, c.type);
        EXPECT_EQ(NULL_TAG, c.tag_a);
        EXPECT_EQ(0, c.help_point_flags);
        EXPECT_EQ(0.0, c.to_help_point[2]);
        EXPECT_EQ(0x5a, c.reported_flag);  // not touched
    }
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_ASSEM_init_mc(nullptr));
}

TEST_F(AssemMc, MateAndTwoAlignsGiveTheKnownTransform) {
    auto mc = seated();
    ZY_ASSEM_mc_structure_state_t state = ZY_ASSEM_MC_NOT_CHECKED;
    zy_tag_t named = 1;
    ASSERT_EQ(0, ZY_ASSEM_check_mc_structure(mc.get(), &state, &named));
    EXPECT_EQ(ZY_ASSEM_MC_STRUCTURE_VALID, state);
    EXPECT_EQ(NULL_TAG, named);
    int status = -1;
    ZY_ASSEM_mc_result_t result{};
    double t[16];
    ASSERT_EQ(0, ZY_ASSEM_solve_mc(mc.get(), &status, &result, t));
    EXPECT_EQ(ZY_ASSEM_MC_SOLVED, status);
    expect_transform(kSeated, t);
    EXPECT_EQ(3, result.words[2]);  // all met
    EXPECT_EQ(0, result.words[3]);  // no freedom left
    // Solving moves nothing; applying does.
    double now[16];
    instance_transform(blk_, now);
    EXPECT_NEAR(50.0, now[3], 1e-9);
    ASSERT_EQ(0, ZY_ASSEM_apply_mc_data(mc.get(), &state, &status));
    EXPECT_EQ(ZY_ASSEM_MC_SOLVED, status);
    instance_transform(blk_, now);
    expect_transform(kSeated, now);
}

TEST_F(AssemMc, RedundantAndInconsistentSetsGiveTheirStatuses) {
    const double down[3] = {0, 0, -1}, up[3] = {0, 0, 1}, mx[3] = {-1, 0, 0}, px[3] = {1, 0, 0};
    int status = -1;
    ZY_ASSEM_mc_result_t result{};
    double t[16];
    // The same mate twice: met, the second adds nothing.
    auto twice = seated();
    constrain(twice.get(), ZY_ASSEM_MC_MATE, down, up);
    ASSERT_EQ(0, ZY_ASSEM_solve_mc(twice.get(), &status, &result, t));
    EXPECT_EQ(ZY_ASSEM_MC_REDUNDANT, status);
    expect_transform(kSeated, t);
    // Its -X side aligned with the base's -X and its +X side with the
    // base's +X: the block is 20 wide, the base 100.
    auto clash = new_record();
    clash->component = blk_;
    constrain(clash.get(), ZY_ASSEM_MC_ALIGN, mx, mx);
    constrain(clash.get(), ZY_ASSEM_MC_ALIGN, px, px);
    ASSERT_EQ(0, ZY_ASSEM_solve_mc(clash.get(), &status, &result, t));
    EXPECT_EQ(ZY_ASSEM_MC_INCONSISTENT, status);
    EXPECT_NE(0, result.words[26]);  // a constraint not met
    // Apply stops at a status other than solved, moving nothing.
    ZY_ASSEM_mc_structure_state_t state;
    double before[16], after[16];
    instance_transform(blk_, before);
    EXPECT_EQ(0, ZY_ASSEM_apply_mc_data(clash.get(), &state, &status));
    EXPECT_EQ(ZY_ASSEM_MC_INCONSISTENT, status);
    instance_transform(blk_, after);
    expect_transform(before, after);
    uint8_t has = 1;
    ASSERT_EQ(0, ZY_ASSEM_ask_mc_data_of_compnt(blk_, &has, clash.get()));
    EXPECT_EQ(0, has);
}

TEST_F(AssemMc, NothingToSolveGivesTheIdentity) {
    auto mc = new_record();
    mc->component = blk_;
    int status = -1;
    ZY_ASSEM_mc_result_t result;
    std::memset(&result, 0x11, sizeof result);
    double t[16];
    ASSERT_EQ(0, ZY_ASSEM_solve_mc(mc.get(), &status, &result, t));
    EXPECT_EQ(ZY_ASSEM_MC_NOT_SOLVED, status);
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    expect_transform(identity, t);
    EXPECT_EQ(0, result.words[6]);
    EXPECT_EQ(0, result.words[26]);
    EXPECT_EQ(0x11111111, result.words[0]);  // left as it was
}

TEST_F(AssemMc, RecordsAreCheckedBeforeUse) {
    int status = -1;
    ZY_ASSEM_mc_result_t result{};
    double t[16];
    ZY_ASSEM_mc_structure_state_t state = ZY_ASSEM_MC_STRUCTURE_VALID;
    zy_tag_t named = 7;
    // Not initialised.
    auto raw = std::make_unique<ZY_ASSEM_mating_condition_t>();
    std::memset(raw.get(), 0, sizeof *raw);
    EXPECT_EQ(1105033, ZY_ASSEM_check_mc_structure(raw.get(), &state, &named));
    EXPECT_EQ(12, state);
    EXPECT_EQ(NULL_TAG, named);
    EXPECT_EQ(1105033, ZY_ASSEM_solve_mc(raw.get(), &status, &result, t));
    EXPECT_EQ(1, status);
    EXPECT_EQ(1105033, ZY_ASSEM_apply_mc_data(raw.get(), &state, &status));
    EXPECT_EQ(1105033, ZY_ASSEM_create_suppressed_mc(raw.get(), &state));
    // Null records and outputs.
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_ASSEM_check_mc_structure(nullptr, &state, &named));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_ASSEM_solve_mc(nullptr, &status, &result, t));
    auto mc = seated();
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_ASSEM_check_mc_structure(mc.get(), nullptr, &named));
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_ASSEM_solve_mc(mc.get(), &status, &result, nullptr));
    // Constraint counts outside 0 to 300.
    for (int n : {-1, 301, 1 << 30}) {
        mc->num_constraints = n;
        EXPECT_EQ(ZY_ERR_ARG_1, ZY_ASSEM_solve_mc(mc.get(), &status, &result, t)) << n;
        EXPECT_EQ(ZY_ERR_ARG_1, ZY_ASSEM_check_mc_structure(mc.get(), &state, &named)) << n;
    }
    mc->num_constraints = 3;
    // The structure check names what is wrong.
    struct Case {
        const char* what;
        void (*spoil)(ZY_ASSEM_mating_constraint_t*, zy_tag_t);
        int state;
    } cases[] = {
        {"NaN help point", [](ZY_ASSEM_mating_constraint_t* c, zy_tag_t) {
             c->help_point_flags = 1;
             c->from_help_point[1] = std::nan("");
         }, ZY_ASSEM_MC_BAD_HELP_POINT},
        {"deleted from object", [](ZY_ASSEM_mating_constraint_t* c, zy_tag_t) { c->tag_a = 0x7ffffff0; },
         ZY_ASSEM_MC_NO_OBJECT},
        {"unknown type", [](ZY_ASSEM_mating_constraint_t* c, zy_tag_t) { c->type = 77; }, ZY_ASSEM_MC_BAD_TYPE},
        {"wrong geometry type", [](ZY_ASSEM_mating_constraint_t* c, zy_tag_t) {
             c->from_type = ZY_ASSEM_MC_GEOM_CYLINDER;
         }, ZY_ASSEM_MC_BAD_GEOMETRY},
        {"to object inside the component", [](ZY_ASSEM_mating_constraint_t* c, zy_tag_t blk_occ) {
             c->to_part_occ = blk_occ;
         }, ZY_ASSEM_MC_IN_COMPONENT},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto bad = seated();
        k.spoil(&bad->constraints[1], blk_occ_);
        ASSERT_EQ(0, ZY_ASSEM_check_mc_structure(bad.get(), &state, &named));
        EXPECT_EQ(k.state, state);
        EXPECT_NE(NULL_TAG, named);
        double before[16], after[16];
        instance_transform(blk_, before);
        EXPECT_EQ(0, ZY_ASSEM_apply_mc_data(bad.get(), &state, &status));
        EXPECT_EQ(k.state, state);
        instance_transform(blk_, after);
        expect_transform(before, after);
    }
    auto nobody = seated();
    nobody->component = base_body_;
    ASSERT_EQ(0, ZY_ASSEM_check_mc_structure(nobody.get(), &state, &named));
    EXPECT_EQ(ZY_ASSEM_MC_NO_COMPONENT, state);
    EXPECT_EQ(base_body_, named);
}

// A cylinder (axis along X, radius 5) against the base: tangent to its top,
// centred on its -X side; centring between second objects is not solved.
TEST_F(AssemMc, CenterAndTangentAreSolved) {
    zy_tag_t part = NULL_TAG, f = NULL_TAG, body = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("cyl.prt").c_str(), ZY_PART_METRIC, &part));
    double origin[3] = {0, 0, 0}, axis[3] = {1, 0, 0};
    ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, const_cast<char*>("20"), const_cast<char*>("10"), axis, &f));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(top_));
    const double straight[6] = {1, 0, 0, 0, 1, 0};
    const zy_tag_t cyl = add("cyl.prt", "CYL", 30, 30, 40, straight);
    zy_tag_t side = NULL_TAG;
    for (zy_tag_t face : faces(body)) {
        int type = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_type(face, &type));
        if (type == ZY_MODL_CYLINDRICAL_FACE) side = face;
    }
    ASSERT_NE(NULL_TAG, side);
    struct Case {
        const char* what;
        int type, sub_type;
        double to[3];
        int status;
        double x, z;  // where the cylinder's axis point goes
    };
    const Case cases[] = {
        {"tangent to the top", ZY_ASSEM_MC_TANGENT, 0, {0, 0, 1}, ZY_ASSEM_MC_SOLVED, 30, 15},
        {"centred on the -X side", ZY_ASSEM_MC_CENTER, 0, {-1, 0, 0}, ZY_ASSEM_MC_SOLVED, 0, 40},
        {"centred between two", ZY_ASSEM_MC_CENTER, 1, {-1, 0, 0}, ZY_ASSEM_MC_UNUSABLE, 30, 40},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto mc = new_record();
        mc->component = cyl;
        ZY_ASSEM_mating_constraint_t& c = mc->constraints[mc->num_constraints++];
        c.type = static_cast<uint8_t>(k.type);
        c.sub_type = static_cast<uint8_t>(k.sub_type);
        c.tag_a = side;
        c.from_type = ZY_ASSEM_MC_GEOM_CYLINDER;
        c.tag_b = face_facing(base_body_, k.to[0], k.to[1], k.to[2]);
        c.to_part_occ = base_occ_;
        c.to_type = ZY_ASSEM_MC_GEOM_PLANE;
        int status = -1;
        ZY_ASSEM_mc_result_t result{};
        double t[16];
        ASSERT_EQ(0, ZY_ASSEM_solve_mc(mc.get(), &status, &result, t));
        EXPECT_EQ(k.status, status);
        EXPECT_NEAR(k.x, t[3], 1e-6);
        EXPECT_NEAR(30.0, t[7], 1e-6);
        EXPECT_NEAR(k.z, t[11], 1e-6);
        EXPECT_NEAR(1.0, t[0], 1e-6);  // the axis stays along X
    }
}

TEST_F(AssemMc, HelpPointsFollowTheTypeRules) {
    auto mc = seated();
    ZY_ASSEM_mating_constraint_t& c = mc->constraints[0];
    // Type 2 hands no help points over, whatever its flags.
    c.type = ZY_ASSEM_MC_ORIENT;
    c.help_point_flags = 3;
    c.from_help_point[0] = 5;
    ASSY_mc_record seen;
    HOST_TEST_capture_mc_records(&seen);
    int status;
    ZY_ASSEM_mc_result_t result{};
    double t[16];
    ASSERT_EQ(0, ZY_ASSEM_solve_mc(mc.get(), &status, &result, t));
    ASSERT_EQ(3u, seen.constraints.size());
    EXPECT_EQ(0, seen.constraints[0].help_point_flags);
    EXPECT_EQ(0.0, seen.constraints[0].from_help_point[0]);
    // Type 10 with a from side that carries a help point: bit 0 set, (0, 0, 0).
    c.type = ZY_ASSEM_MC_TANGENT;
    c.from_type = ZY_ASSEM_MC_GEOM_CYLINDER;
    c.help_point_flags = 2;
    c.to_help_point[2] = 4;
    ASSERT_EQ(0, ZY_ASSEM_solve_mc(mc.get(), &status, &result, t));
    EXPECT_EQ(3, seen.constraints[0].help_point_flags);
    EXPECT_EQ(0.0, seen.constraints[0].from_help_point[0]);
    EXPECT_EQ(4.0, seen.constraints[0].to_help_point[2]);
    EXPECT_EQ(ZY_ASSEM_MC_SOLVED, status);  // tangent planes: touching, opposed
    // A free-form side carries one whatever the type.
    c.type = ZY_ASSEM_MC_ALIGN;
    c.from_type = ZY_ASSEM_MC_GEOM_FREEFORM;
    c.help_point_flags = 0;
    ASSERT_EQ(0, ZY_ASSEM_solve_mc(mc.get(), &status, &result, t));
    EXPECT_EQ(1, seen.constraints[0].help_point_flags);
    HOST_TEST_capture_mc_records(nullptr);
}

TEST_F(AssemMc, ConditionsAreObjectsOfTheAssembly) {
    auto mc = seated();
    mc->has_name = 1;
    mc->name = const_cast<char*>("SEAT");
    ZY_ASSEM_mc_structure_state_t state;
    // Suppressed, it moves nothing.
    ASSERT_EQ(0, ZY_ASSEM_create_suppressed_mc(mc.get(), &state));
    EXPECT_EQ(1, mc->suppressed);
    double now[16];
    instance_transform(blk_, now);
    EXPECT_NEAR(50.0, now[3], 1e-9);
    auto back = new_record();
    uint8_t has = 0;
    ASSERT_EQ(0, ZY_ASSEM_ask_mc_data_of_compnt(blk_occ_, &has, back.get()));
    ASSERT_EQ(1, has);
    EXPECT_EQ(blk_, back->component);
    EXPECT_EQ(blk_occ_, back->part_occurrence);
    EXPECT_EQ(1, back->suppressed);
    EXPECT_STREQ("SEAT", back->name);
    ASSERT_EQ(3, back->num_constraints);
    EXPECT_EQ(mc->constraints[1].tag_a, back->constraints[1].tag_a);
    EXPECT_EQ(mc->constraints[1].tag_b, back->constraints[1].tag_b);
    EXPECT_EQ(base_occ_, back->constraints[1].to_part_occ);
    EXPECT_EQ(NULL_TAG, back->constraints[1].from_part_occ);
    EXPECT_EQ(0, back->constraints[0].reported_flag);  // not met where the block sits
    ZY_free(back->name);
    // Unsuppressed, it positions the block.
    ASSERT_EQ(0, ZY_ASSEM_suppress_mc(blk_, 0));
    instance_transform(blk_, now);
    expect_transform(kSeated, now);
    ASSERT_EQ(0, ZY_ASSEM_ask_mc_data_of_compnt(blk_, &has, back.get()));
    EXPECT_EQ(1, back->constraints[0].reported_flag);
    EXPECT_EQ(0, back->suppressed);
    ZY_free(back->name);
    // Saved and opened again, the condition names the same faces.
    ASSERT_EQ(0, save_all_and_close());
    HOST_TEST_reset_assemblies();
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("top.prt").c_str(), &top_, &ls));
    ZY_PART_free_load_status(&ls);
    blk_ = ZY_ASSEM_cycle_inst_of_part(top_, ZY_ASSEM_cycle_inst_of_part(top_, NULL_TAG));  // BLK came second
    ASSERT_NE(NULL_TAG, blk_);
    ASSERT_EQ(0, ZY_ASSEM_ask_mc_data_of_compnt(blk_, &has, back.get()));
    ASSERT_EQ(1, has);
    ASSERT_EQ(3, back->num_constraints);
    EXPECT_STREQ("SEAT", back->name);
    ZY_free(back->name);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(NULL_TAG, back->constraints[i].tag_a) << i;
        EXPECT_NE(NULL_TAG, back->constraints[i].tag_b) << i;
        EXPECT_EQ(1, back->constraints[i].reported_flag) << i;
    }
    // Deleted, it is gone; a second delete finds none.
    uint8_t deleted = 0;
    ASSERT_EQ(0, ZY_ASSEM_delete_mc(blk_, &deleted));
    EXPECT_EQ(1, deleted);
    ASSERT_EQ(0, ZY_ASSEM_delete_mc(blk_, &deleted));
    EXPECT_EQ(0, deleted);
    ASSERT_EQ(0, ZY_ASSEM_ask_mc_data_of_compnt(blk_, &has, back.get()));
    EXPECT_EQ(0, has);
}

TEST_F(AssemMc, MatedComponentsAreListedOnce) {
    auto mc = seated();
    ZY_ASSEM_mc_structure_state_t state;
    int status = -1;
    ASSERT_EQ(0, ZY_ASSEM_apply_mc_data(mc.get(), &state, &status));
    zy_tag_t* list = nullptr;
    int count = -1;
    ASSERT_EQ(0, ZY_ASSEM_ask_comps_mated_to_me(base_occ_, &list, &count));
    ASSERT_EQ(1, count);  // three constraints lead to the block
    EXPECT_EQ(blk_occ_, list[0]);
    ZY_free(list);
    ASSERT_EQ(0, ZY_ASSEM_ask_comps_mated_to_me(blk_, &list, &count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, list);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_ASSEM_ask_comps_mated_to_me(base_, nullptr, &count));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_ASSEM_ask_comps_mated_to_me(base_, &list, nullptr));
}

// Inside the interactive session, so that the interface can open again
// after the closing report.
class AssemMcRetiring : public ZyTest {
protected:
    void SetUp() override {
        HOST_TEST_set_env(2);
        ZyTest::SetUp();
    }
};

TEST_F(AssemMcRetiring, UseIsCountedUnderEachName) {
    ZY_set_retiring_flag(2);
    auto mc = new_record();
    uint8_t deleted = 0;
    EXPECT_EQ(0, ZY_ASSEM_delete_mc(NULL_TAG, &deleted));
    zy_tag_t named = NULL_TAG;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_ASSEM_check_mc_structure(nullptr, nullptr, &named));  // counted before the checks
    HOST_TEST_capture_log(1);
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(0, ZY_terminate());
    const std::string err = ::testing::internal::GetCapturedStderr();
    HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, err.find("ZY_ASSEM_init_mc was called 1 times\n"));
    EXPECT_NE(std::string::npos, err.find("ZY_ASSEM_delete_mc was called 1 times\n"));
    EXPECT_NE(std::string::npos, err.find("ZY_ASSEM_check_mc_structure was called 1 times\n"));
    ASSERT_EQ(0, ZY_initialize());  // for the fixture's terminate
}

TEST_F(AssemMc, OlderAlignsAreFoundAndConverted) {
    const zy_tag_t down = face_facing(blk_body_, 0, 0, -1), up = face_facing(base_body_, 0, 0, 1);
    HOST_TEST_plant_prev16_align(top_, blk_, down, up, 1, 0);
    int count = 0;
    ZY_ASSEM_prev16_align_t* aligns = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_find_prev16_aligns_to_check(top_, 0, &count, &aligns));
    ASSERT_EQ(1, count);
    EXPECT_EQ(blk_, aligns[0].component);
    int made = 0;
    zy_tag_t* conditions = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_convert_prev16_aligns(count, aligns, &made, &conditions));
    EXPECT_EQ(1, made);
    ZY_free(conditions);
    EXPECT_EQ(0, ZY_ASSEM_free_prev16_aligns(count, aligns));
    uint8_t has = 0;
    auto back = new_record();
    ASSERT_EQ(0, ZY_ASSEM_ask_mc_data_of_compnt(blk_, &has, back.get()));
    EXPECT_EQ(1, has);
    ASSERT_EQ(0, ZY_ASSEM_find_prev16_aligns_to_check(top_, 0, &count, &aligns));
    EXPECT_EQ(0, count);  // converted
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_ASSEM_find_prev16_aligns_to_check(top_, 0, nullptr, &aligns));
}

}  // namespace zyt_assem_mc_test
