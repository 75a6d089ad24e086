// Copy and paste of features: the references of a group, copies
// re-attached to other faces (volumes), replacements kept or overridden,
// control features copied once with what they control, the positioning
// routine's answers, and refusals that leave the model as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "host/feat/feat.h"
#include "host/sm/sm.h"
#include "host/testing.h"
#include "zy_modl.h"
#include "zy_modl_blend.h"
#include "zy_modl_chamfer.h"
#include "zy_modl_exp.h"
#include "zy_modl_form.h"
#include "zy_modl_fset.h"
#include "zy_modl_paste.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_undo.h"
#include "near.h"

namespace zyt_modl_copy_paste_test {

namespace {

constexpr double kPocket = 20.0 * 10.0 * 5.0;  // the pockets' volume

std::vector<zy_tag_t> g_called;  // tags the positioning routine was given
int g_answer = 0;
int positioning(zy_tag_t feature) {
    g_called.push_back(feature);
    return g_answer;
}

class CopyPasteTest : public FormPlateTest {
protected:
    void SetUp() override {
        FormPlateTest::SetUp();
        g_called.clear();
        g_answer = 0;
    }
    // The upward face of `body` at height z.
    zy_tag_t top_of(zy_tag_t body, double z) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) != 0 || type != 22) continue;
            if (d[2] * norm > 0.5 && box[2] > z - 1e-9 && box[5] < z + 1e-9) return f;
        }
        return NULL_TAG;
    }
    // A rectangular pocket 20 x 10 x 5 on `face` at (x, 30).
    zy_tag_t pocket(zy_tag_t face, double x = 50) {
        double loc[3] = {x, 30, 20}, x_dir[3] = {1, 0, 0};
        char* sizes[3] = {s("20"), s("10"), s("5")};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_rect_pocket(loc, down_, x_dir, sizes, s("0"), s("0"), s("0"), face, &f));
        return f;
    }
    // A boss of diameter 10 and height 5 on `face` at (x, 30): a copy in its
    // place unites with what is there (a pocket's copy in place would cut
    // nothing, which the host refuses).
    zy_tag_t boss(zy_tag_t face, double x = 50) {
        double loc[3] = {x, 30, 20};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_boss(loc, up_, s("10"), s("5"), s("0"), face, &f));
        return f;
    }
    // A block of the plate's size with its corner at height z (a body of its own).
    zy_tag_t stacked_block(double z) { return body_of(block("100", "60", "20", 0, 0, z)); }
    size_t count_of(const char* type) {
        size_t n = 0;
        for (FEAT_record* f : FEAT_ask_features(part_)) n += f->type == type;
        return n;
    }
    int paste(std::vector<zy_tag_t> features, std::vector<zy_tag_t> refs, std::vector<zy_tag_t> repl,
              std::vector<zy_tag_t>* made = nullptr, int option2 = 0) {
        zy_tag_t* out = nullptr;
        const int rc = ZY_MODL_copy_paste_features(features.data(), static_cast<int>(features.size()), refs.data(),
                                                   repl.data(), static_cast<int>(refs.size()), 0, option2, &out);
        if (made) made->assign(out, out ? out + features.size() : out);
        SM_free(out);
        return rc;
    }
    struct Refs {
        std::vector<zy_tag_t> tags;
        std::vector<std::string> names;
    };
    Refs references(std::vector<zy_tag_t> features) {
        zy_tag_t* tags = nullptr;
        char** names = nullptr;
        int n = -1;
        EXPECT_EQ(0, ZY_MODL_ask_references_of_features(features.data(), static_cast<int>(features.size()), &tags,
                                                        &names, &n));
        Refs r;
        for (int i = 0; i < n; ++i) {
            r.tags.push_back(tags[i]);
            r.names.push_back(names[i]);
        }
        if (n > 0) {
            ZY_free_string_array(n, names);
            ZY_free(tags);
        }
        return r;
    }
};

// --- References ---------------------------------------------------------------------

TEST_F(CopyPasteTest, APocketReadsItsFaceAndItsTargetBody) {
    const zy_tag_t top = top_of(body_, 20);
    const zy_tag_t p = pocket(top);
    const Refs r = references({p});
    ASSERT_EQ(2u, r.tags.size());
    EXPECT_EQ(body_, r.tags[0]);
    EXPECT_EQ(0u, r.names[0].find("Target Body ("));
    EXPECT_EQ(top, r.tags[1]);
    EXPECT_EQ(0u, r.names[1].find("Face ("));
    // A block of its own reads nothing outside: n 0, the arrays untouched.
    zy_tag_t* tags = reinterpret_cast<zy_tag_t*>(0x1);
    char** names = reinterpret_cast<char**>(0x1);
    int n = -1;
    zy_tag_t blk = plate_;
    EXPECT_EQ(0, ZY_MODL_ask_references_of_features(&blk, 1, &tags, &names, &n));
    EXPECT_EQ(0, n);
    EXPECT_EQ(reinterpret_cast<zy_tag_t*>(0x1), tags);
    EXPECT_EQ(reinterpret_cast<char**>(0x1), names);
}

TEST_F(CopyPasteTest, ALongFeatureNameIsCutAtAWholeCharacter) {
    const zy_tag_t p = pocket(top_of(body_, 20));
    std::string name;
    while (name.size() < 300) name += "\xc3\xa9";  // two bytes a character
    // Longer than an interface name may be: a name the host itself gave.
    FEAT_record* f = CM_ask_object_of_eid(p);
    OM_note_modify(f);
    f->SetName(name);
    const Refs r = references({p});
    ASSERT_EQ(2u, r.tags.size());
    for (const std::string& n : r.names) {
        EXPECT_LE(n.size(), 255u);
        EXPECT_GE(n.size(), 254u);
        EXPECT_NE('\xc3', n.back()) << "a character cut in two";
    }
}

// --- Paste --------------------------------------------------------------------------

TEST_F(CopyPasteTest, APocketReattachedToAnotherBlockCutsThatBlock) {
    const zy_tag_t top = top_of(body_, 20);
    const zy_tag_t p = pocket(top);
    const zy_tag_t other = stacked_block(40);
    const double plate = volume(body_), second = volume(other);
    std::vector<zy_tag_t> made;
    ASSERT_EQ(0, paste({p}, {top}, {top_of(other, 60)}, &made));
    ASSERT_EQ(1u, made.size());
    ASSERT_NE(NULL_TAG, made[0]);
    EXPECT_NE(p, made[0]);
    EXPECT_NEAR(plate, volume(body_), 1e-6);
    EXPECT_NEAR(second - kPocket, volume(other), 1e-6);
    // The copy reads the other block and its face; it is the last feature.
    const Refs r = references({made[0]});
    ASSERT_EQ(2u, r.tags.size());
    EXPECT_EQ(other, r.tags[0]);
    EXPECT_EQ(top_of(other, 60), r.tags[1]);
    EXPECT_EQ(made[0], FEAT_ask_features(part_).back()->Tag());
    // Its sizes are its own: editing the original leaves the copy.
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(second - kPocket, volume(other), 1e-6);
}

TEST_F(CopyPasteTest, ReplacementZeroKeepsTheReferenceAndTheLastPairWins) {
    const zy_tag_t top = top_of(body_, 20);
    const zy_tag_t p = pocket(top), b = boss(top, 20);
    const zy_tag_t second = stacked_block(40), third = stacked_block(80);
    const double v2 = volume(second), v3 = volume(third);
    std::vector<zy_tag_t> made;
    // Kept: the copy reads the plate's face and body, as the original.
    ASSERT_EQ(0, paste({b}, {top, body_}, {0, 0}, &made));
    const Refs kept = references({made.at(0)});
    ASSERT_EQ(2u, kept.tags.size());
    EXPECT_EQ(body_, kept.tags[0]);
    EXPECT_EQ(top, kept.tags[1]);
    // Two pairs for one reference: the last wins; a later 0 undoes an earlier one.
    ASSERT_EQ(0, paste({p}, {top, top}, {top_of(second, 60), top_of(third, 100)}, &made));
    EXPECT_NEAR(v2, volume(second), 1e-6);
    EXPECT_NEAR(v3 - kPocket, volume(third), 1e-6);
    ASSERT_EQ(0, paste({b}, {top, top}, {top_of(second, 60), 0}, &made));
    EXPECT_NEAR(v2, volume(second), 1e-6);
    EXPECT_EQ(body_, references({made.at(0)}).tags.at(0));
}

TEST_F(CopyPasteTest, AFeatureOfTheGroupIsReadByTheCopyOfTheGroup) {
    // A boss and a pocket on the boss's top: pasted onto the second block,
    // the pocket's copy sits on the boss's copy.
    const zy_tag_t top = top_of(body_, 20);
    double loc[3] = {50, 30, 20};
    zy_tag_t boss = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_boss(loc, up_, s("30"), s("10"), s("0"), top, &boss));
    const zy_tag_t boss_top = top_of(body_, 30);
    ASSERT_NE(NULL_TAG, boss_top);
    double ploc[3] = {50, 30, 30}, x_dir[3] = {1, 0, 0};
    char* sizes[3] = {s("20"), s("10"), s("5")};
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_rect_pocket(ploc, down_, x_dir, sizes, s("0"), s("0"), s("0"), boss_top, &p));
    const zy_tag_t other = stacked_block(40);
    const double v = volume(other), plate = volume(body_);
    const Refs r = references({p, boss});
    ASSERT_EQ(2u, r.tags.size());  // the plate and its top: the boss's top is the group's own
    std::vector<zy_tag_t> made;
    ASSERT_EQ(0, paste({p, boss}, {top}, {top_of(other, 60)}, &made));
    ASSERT_EQ(2u, made.size());
    const double boss_volume = near::kPi * 15 * 15 * 10;
    EXPECT_NEAR(v + boss_volume - kPocket, volume(other), 1e-6 * v);
    EXPECT_NEAR(plate, volume(body_), 1e-6 * plate);
}

TEST_F(CopyPasteTest, AControlFeatureIsCopiedOnceWithWhatItControls) {
    const zy_tag_t top = top_of(body_, 20);
    const zy_tag_t p1 = boss(top, 20), p2 = boss(top, 70);
    zy_tag_t members[2] = {p1, p2}, set = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_set_of_feature(s("pair"), members, 2, 0, &set));
    const double v = volume(body_);
    std::vector<zy_tag_t> made;
    // Both members given: the set stands for them, copied once.
    ASSERT_EQ(0, paste({p2, p1}, {}, {}, &made));
    EXPECT_EQ(2u, count_of("FSET"));
    EXPECT_EQ(4u, count_of("BOSS"));
    ASSERT_EQ(2u, made.size());
    EXPECT_NE(made[0], made[1]);
    for (zy_tag_t t : made) EXPECT_EQ("BOSS", CM_ask_object_of_eid(t)->type);
    // The new set holds the copies.
    const FEAT_record* copy_set = FEAT_ask_features(part_).back();
    ASSERT_EQ("FSET", copy_set->type);
    std::vector<zy_tag_t> held;
    for (const TRX::FeatureInput& in : copy_set->inputs) held.push_back(in.object);
    std::sort(held.begin(), held.end());
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, held);
    EXPECT_NEAR(v, volume(body_), 1e-6);  // the copies overlap the originals
}

TEST_F(CopyPasteTest, ThePositioningRoutineAcceptsRejectsOrIsNotAsked) {
    const zy_tag_t top = top_of(body_, 20);
    const zy_tag_t p = boss(top);
    struct Row {
        const char* what;
        bool registered;
        int answer;
        int option2;
        int want;
        size_t calls;
    };
    const Row rows[] = {
        {"no routine: not handled", false, 0, 0, 0, 0},
        {"accepted", true, 0, 0, 0, 1},
        {"rejected", true, 1, 0, -3, 1},
        {"not asked", true, 1, 1, 0, 0},
    };
    for (const Row& r : rows) {
        g_called.clear();
        g_answer = r.answer;
        if (r.registered)
            ASSERT_EQ(0, ZY_MODL_register_rpo_routine(positioning));
        else
            ASSERT_EQ(0, ZY_MODL_unregister_rpo_routine());
        const size_t before = FEAT_ask_features(part_).size();
        std::vector<zy_tag_t> made;
        EXPECT_EQ(r.want, paste({p}, {}, {}, &made, r.option2)) << r.what;
        EXPECT_EQ(r.calls, g_called.size()) << r.what;
        EXPECT_EQ(before + (r.want == 0 ? 1 : 0), FEAT_ask_features(part_).size()) << r.what;
        if (r.want == 0 && r.calls == 1) {
            EXPECT_EQ(made.at(0), g_called[0]) << r.what;
        }
        if (r.want != 0) {
            EXPECT_TRUE(made.empty()) << r.what;
        }
        EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0)) << r.what;
    }
}

TEST_F(CopyPasteTest, SharedExpressionsFollowTheOriginal) {
    const zy_tag_t top = top_of(body_, 20);
    double loc[3] = {50, 30, 20}, x_dir[3] = {1, 0, 0};
    char* sizes[3] = {s("pl=20"), s("10"), s("5")};
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_rect_pocket(loc, down_, x_dir, sizes, s("0"), s("0"), s("0"), top, &p));
    const zy_tag_t other = stacked_block(40), third = stacked_block(80);
    const double v2 = volume(other), v3 = volume(third);
    zy_tag_t refs[1] = {top}, to2[1] = {top_of(other, 60)}, to3[1] = {top_of(third, 100)};
    zy_tag_t* made = nullptr;
    ASSERT_EQ(0, ZY_MODL_copy_paste_features(&p, 1, refs, to2, 1, 0, 0, &made));  // own copies
    SM_free(made);
    ASSERT_EQ(0, ZY_MODL_paste_features(&p, 1, refs, to3, 1, 1, 0));  // following the original
    ASSERT_EQ(0, ZY_MODL_edit_exp("pl=40"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(v2 - kPocket, volume(other), 1e-6);
    EXPECT_NEAR(v3 - 2 * kPocket, volume(third), 1e-6);
}

TEST_F(CopyPasteTest, PasteIsUndoneSavedAndReopened) {
    const zy_tag_t top = top_of(body_, 20);
    const zy_tag_t p = pocket(top);
    const zy_tag_t other = stacked_block(40);
    const double v = volume(other);
    const size_t n = FEAT_ask_features(part_).size();
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, paste({p}, {top}, {top_of(other, 60)}));
    EXPECT_NE(0, ZY_PART_is_modified(part_));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(n, FEAT_ask_features(part_).size());
    EXPECT_NEAR(v, volume(other), 1e-6);
    ASSERT_EQ(0, paste({p}, {top}, {top_of(other, 60)}));
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<double> volumes;
    for (tag_t t : objects_of_type(70, 0)) volumes.push_back(volume(t));
    std::sort(volumes.begin(), volumes.end());
    ASSERT_EQ(2u, volumes.size());
    EXPECT_NEAR(v - kPocket, volumes[0], 1e-6);
    EXPECT_NEAR(v - kPocket, volumes[1], 1e-6);
    EXPECT_EQ(n + 1, FEAT_ask_features(part_).size());
}

// --- Control features ---------------------------------------------------------------

TEST_F(CopyPasteTest, AnInstanceSetControlsItsInstancesAndGivesTheirFaces) {
    // Six simple holes about the plate's centre.
    const zy_tag_t top = top_of(body_, 20);
    double loc[3] = {70, 30, 20}, point[3] = {50, 30, 0}, axis[3] = {0, 0, 1};
    zy_tag_t hole = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc, down_, s("6"), s("5"), s("0"), top, NULL_TAG, &hole));
    unsigned set = 0;
    ASSERT_EQ(0, HOST_TEST_create_circular_iset(hole, point, axis, "20", "6", "60", &set));
    ASSERT_EQ(0, ZY_MODL_update());
    int count = -1;
    zy_tag_t* controlled = reinterpret_cast<zy_tag_t*>(0x1);
    // Count only with a NULL array.
    ASSERT_EQ(0, ZY_MODL_ask_features_of_cf(set, nullptr, &count));
    EXPECT_EQ(6, count);
    ASSERT_EQ(0, ZY_MODL_ask_features_of_cf(set, &controlled, &count));
    ASSERT_EQ(6, count);
    std::vector<zy_tag_t> instances(controlled, controlled + count);
    ZY_free(controlled);
    std::vector<zy_tag_t> expected_faces;
    for (zy_tag_t i : instances) {
        EXPECT_EQ("INSTANCE", CM_ask_object_of_eid(i)->type);
        zy_tag_t c = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_ask_cf_of_feature(i, &c));
        EXPECT_EQ(set, c);
        zy_list_p_t l = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_feat_faces(i, &l));
        for (zy_tag_t f : take_list(l)) expected_faces.push_back(f);
    }
    // The set's faces: every instance's, each once, ascending.
    std::sort(expected_faces.begin(), expected_faces.end());
    expected_faces.erase(std::unique(expected_faces.begin(), expected_faces.end()), expected_faces.end());
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_feat_faces(set, &l));
    const std::vector<zy_tag_t> set_faces = take_list(l);
    EXPECT_GE(set_faces.size(), 6u);
    EXPECT_EQ(expected_faces, set_faces);
    // Outside any control feature: 0; not a control feature: 875004, count 0.
    zy_tag_t c = 1;
    EXPECT_EQ(0, ZY_MODL_ask_cf_of_feature(plate_, &c));
    EXPECT_EQ(NULL_TAG, c);
    count = -1;
    controlled = reinterpret_cast<zy_tag_t*>(0x1);
    EXPECT_EQ(875004, ZY_MODL_ask_features_of_cf(plate_, &controlled, &count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, controlled);
    EXPECT_EQ(875004, ZY_MODL_ask_features_of_cf(top, nullptr, &count));
    EXPECT_EQ(875004, ZY_MODL_ask_cf_of_feature(top, &c));
    EXPECT_EQ(1105005, ZY_MODL_ask_cf_of_feature(plate_, nullptr));
    EXPECT_EQ(1105006, ZY_MODL_ask_features_of_cf(set, nullptr, nullptr));
    // An instance can be copied only with its set, which cannot.
    bool ok = true;
    EXPECT_EQ(0, ZY_MODL_feature_can_be_copied(instances[1], &ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(671254, paste({instances[1]}, {}, {}));
}

TEST_F(CopyPasteTest, AFeatureSetControlsItsMembers) {
    const zy_tag_t top = top_of(body_, 20);
    const zy_tag_t p1 = pocket(top, 20), p2 = pocket(top, 70);
    zy_tag_t members[2] = {p1, p2}, set = NULL_TAG, later = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_set_of_feature(s("first"), members, 2, 0, &set));
    ASSERT_EQ(0, ZY_MODL_create_set_of_feature(s("second"), members, 1, 0, &later));
    zy_tag_t* got = nullptr;
    int count = 0;
    ASSERT_EQ(0, ZY_MODL_ask_features_of_cf(set, &got, &count));
    ASSERT_EQ(2, count);
    EXPECT_EQ(p1, got[0]);
    EXPECT_EQ(p2, got[1]);
    ZY_free(got);
    zy_tag_t c = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_cf_of_feature(p1, &c));
    EXPECT_EQ(set, c);  // the earliest set holding it
}

// --- Refusals -----------------------------------------------------------------------

TEST_F(CopyPasteTest, RefusalsCopyNothing) {
    const zy_tag_t top = top_of(body_, 20);
    const zy_tag_t p = pocket(top);
    zy_tag_t members[1] = {p}, locked = NULL_TAG;
    const zy_tag_t q = pocket(top, 20);
    zy_tag_t qs[1] = {q};
    ASSERT_EQ(0, ZY_MODL_create_set_of_feature(s("locked"), qs, 1, 6, &locked));
    (void)members;
    const zy_tag_t other = stacked_block(40);
    const zy_tag_t dead = pocket(top, 80);
    {
        zy_list_p_t l = nullptr;
        ASSERT_EQ(0, ZY_MODL_create_list(&l));
        ASSERT_EQ(0, ZY_MODL_put_list_item(l, dead));
        ASSERT_EQ(0, ZY_MODL_delete_feature(l));
        ZY_MODL_delete_list(&l);
    }
    marks_ = UNDO_QV_ask_number_of_marks(0);
    zy_tag_t* made = reinterpret_cast<zy_tag_t*>(0x1);
    bool ok = true;
    const size_t n = FEAT_ask_features(part_).size();
    const double v2 = volume(other);
    expect_failures_change_nothing({
        {"a set of the kind that cannot be copied", 671254, [&] { return paste({p, q}, {}, {}); }},
        {"a dead feature", 875233, [&] { return paste({p, dead}, {}, {}); }},
        {"a face replaced by a body", 875439, [&] { return paste({p}, {top}, {other}); }},
        {"a dead reference", 875439, [&] { return paste({p}, {dead}, {top}); }},
        {"null features", 1105004, [&] { return ZY_MODL_copy_paste_features(nullptr, 1, nullptr, nullptr, 0, 0, 0, &made); }},
        {"no features", 1105005, [&] { zy_tag_t f = p; return ZY_MODL_copy_paste_features(&f, 0, nullptr, nullptr, 0, 0, 0, &made); }},
        {"null replacements", 1105007, [&] { zy_tag_t f = p, r = top; return ZY_MODL_copy_paste_features(&f, 1, &r, nullptr, 1, 0, 0, &made); }},
        {"negative n", 1105013, [&] { zy_tag_t f = p; return ZY_MODL_copy_paste_features(&f, 1, nullptr, nullptr, -1, 0, 0, &made); }},
        {"option 1 of 2", 1105014, [&] { zy_tag_t f = p; return ZY_MODL_copy_paste_features(&f, 1, nullptr, nullptr, 0, 2, 0, &made); }},
        {"option 2 of -1", 1105015, [&] { zy_tag_t f = p; return ZY_MODL_copy_paste_features(&f, 1, nullptr, nullptr, 0, 0, -1, &made); }},
        {"null new features", 1105016, [&] { zy_tag_t f = p; return ZY_MODL_copy_paste_features(&f, 1, nullptr, nullptr, 0, 0, 0, nullptr); }},
        {"can be copied: null", 1105004, [&] { return ZY_MODL_feature_can_be_copied(NULL_TAG, &ok); }},
        {"can be copied: dead", 875233, [&] { return ZY_MODL_feature_can_be_copied(dead, &ok); }},
        {"can be copied: a face", 875233, [&] { return ZY_MODL_feature_can_be_copied(top, &ok); }},
        {"can be copied: null out", 1105005, [&] { return ZY_MODL_feature_can_be_copied(p, nullptr); }},
        {"references: dead", 875008, [&] { zy_tag_t f[2] = {p, dead}; zy_tag_t* t; char** nm; int k;
                                            return ZY_MODL_ask_references_of_features(f, 2, &t, &nm, &k); }},
        {"references: null n", 1105013, [&] { zy_tag_t f = p; zy_tag_t* t; char** nm;
                                               return ZY_MODL_ask_references_of_features(&f, 1, &t, &nm, nullptr); }},
    });
    EXPECT_EQ(n, FEAT_ask_features(part_).size());
    EXPECT_NEAR(v2, volume(other), 1e-6);
    EXPECT_TRUE(made == nullptr || made == reinterpret_cast<zy_tag_t*>(0x1));
    // The copy test's answers.
    struct Answer {
        zy_tag_t feature;
        bool want;
    };
    for (const Answer& a : {Answer{p, true}, Answer{plate_, true}, Answer{locked, false}}) {
        ok = !a.want;
        EXPECT_EQ(0, ZY_MODL_feature_can_be_copied(a.feature, &ok));
        EXPECT_EQ(a.want, ok) << a.feature;
    }
}

}  // namespace

// --- Blends and chamfers -------------------------------------------------------------

// A blend or a chamfer of the plate's top/+X edge reads that edge as the
// body stood before it (it consumed the edge itself): its references give
// the edge, and a paste with the edge replaced by the top/-X edge makes a
// copy there that follows the original's size, through undo, save and
// reopen.  A paste that keeps the consumed edge cannot be made and leaves
// the model as it was.
TEST_F(CopyPasteTest, BlendsAndChamfersAreCopiedOntoAnotherEdge) {
    struct Row {
        const char* what;
        const char* size;        // the original's size, a named expression
        const char* larger;      // the same edited
        double cut, larger_cut;  // what one of them takes off the plate's 60-long edge
    };
    const double quarter = 1 - near::kPi / 4;
    const Row rows[] = {
        {"blend", "br=5", "br=8", 25 * quarter * 60, 64 * quarter * 60},
        {"chamfer", "co=2", "co=3", 2.0 * 60, 4.5 * 60},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(0, ZY_PART_close_all());
        ASSERT_EQ(0, ZY_PART_new(path(std::string(row.what) + ".prt").c_str(), ZY_PART_METRIC, &part_));
        body_ = body_of(block("100", "60", "20"));
        auto edge_at = [&](double x) {
            for (zy_tag_t e : edges(body_)) {
                double a[3], b[3];
                int n = 0;
                if (ZY_MODL_ask_edge_verts(e, a, b, &n) == 0 && n == 2 && std::fabs(a[0] - x) < 1e-6 &&
                    std::fabs(b[0] - x) < 1e-6 && std::fabs(a[2] - 20) < 1e-6 && std::fabs(b[2] - 20) < 1e-6)
                    return e;
            }
            return NULL_TAG;
        };
        const zy_tag_t plus_x = edge_at(100), minus_x = edge_at(0);
        ASSERT_NE(NULL_TAG, plus_x);
        ASSERT_NE(NULL_TAG, minus_x);
        zy_list_p_t l = nullptr;
        ASSERT_EQ(0, ZY_MODL_create_list(&l));
        ASSERT_EQ(0, ZY_MODL_put_list_item(l, plus_x));
        zy_tag_t f = NULL_TAG;
        int options[3] = {0, 0, 0};
        if (std::string(row.what) == "blend")
            ASSERT_EQ(0, ZY_MODL_create_blend(s(row.size), l, options, 0.01, &f));
        else
            ASSERT_EQ(0, ZY_MODL_create_chamfer(1, s(row.size), s(""), s(""), l, &f));
        ZY_MODL_delete_list(&l);
        EXPECT_NEAR(kPlate - row.cut, volume(body_), 1e-3);

        const Refs r = references({f});
        const auto at = std::find(r.tags.begin(), r.tags.end(), plus_x);
        ASSERT_NE(r.tags.end(), at) << "the edge it consumed is a reference";
        EXPECT_EQ(0u, r.names[size_t(at - r.tags.begin())].find("Edge ("));

        // Kept as it is, the consumed edge is gone where the copy stands.
        const size_t n = FEAT_ask_features(part_).size();
        EXPECT_NE(0, paste({f}, {plus_x}, {0}));
        EXPECT_EQ(n, FEAT_ask_features(part_).size());
        EXPECT_NEAR(kPlate - row.cut, volume(body_), 1e-3);

        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
        zy_tag_t from[1] = {plus_x}, to[1] = {minus_x};
        zy_tag_t* made = nullptr;
        ASSERT_EQ(0, ZY_MODL_copy_paste_features(&f, 1, from, to, 1, 1, 0, &made));  // following the original
        SM_free(made);
        EXPECT_NEAR(kPlate - 2 * row.cut, volume(body_), 1e-3);
        ASSERT_EQ(0, ZY_MODL_edit_exp(s(row.larger)));
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_NEAR(kPlate - 2 * row.larger_cut, volume(body_), 1e-3);
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
        EXPECT_EQ(n, FEAT_ask_features(part_).size());
        EXPECT_NEAR(kPlate - row.cut, volume(body_), 1e-3);

        ASSERT_EQ(0, ZY_MODL_copy_paste_features(&f, 1, from, to, 1, 1, 0, &made));
        SM_free(made);
        const std::string file = path(std::string(row.what) + ".prt");
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_close_all());
        ZY_PART_load_status_s ls;
        ASSERT_EQ(0, ZY_PART_open(file.c_str(), &part_, &ls));
        ZY_PART_free_load_status(&ls);
        const std::vector<tag_t> bodies = objects_of_type(70, 0);
        ASSERT_EQ(1u, bodies.size());
        EXPECT_NEAR(kPlate - 2 * row.cut, volume(bodies[0]), 1e-3);
        ASSERT_EQ(0, ZY_MODL_edit_exp(s(row.larger)));
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_NEAR(kPlate - 2 * row.larger_cut, volume(bodies[0]), 1e-3);
    }
}

}  // namespace zyt_modl_copy_paste_test
