// A part file holding a body whose geometry the kernel refuses (damaged on
// disk) opens at every level with every other object whole: the open
// returns 0 and its load status lists the file with 641019; the body is
// kept without geometry and its geometric inquiries answer 641019; a save
// writes the body's record back as the file held it, so the damage is
// neither lost nor spread, and the part opens the same way again.  A quiet
// open reports the first status of its load status, as for a component
// that did not load.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/testing.h"
#include "part_fixture.h"
#include "stored_payload.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_boolean.h"
#include "zy_obj.h"
#include "zy_part.h"

namespace zyt_part_unread_body_levels_test {

constexpr int kUnread = 641019;
constexpr int kSolidType = 70;
constexpr int kFeatureType = 205;

std::vector<zy_tag_t> objects_of(zy_tag_t part, int type) {
    std::vector<zy_tag_t> out;
    for (zy_tag_t t = NULL_TAG; ZY_OBJ_cycle_objs_in_part(part, type, &t) == 0 && t != NULL_TAG;) out.push_back(t);
    return out;
}

// 0 and the volume, or the code of the inquiry.
int volume_of(zy_tag_t body, double* volume) {
    double props[47] = {0}, stats[13] = {0}, accuracy[11] = {0.99};
    int rc = ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, accuracy, props, stats);
    *volume = props[1];
    return rc;
}

// The part's bodies measure these volumes, in creation order (-1: the
// body answers 641019).
void expect_volumes(zy_tag_t part, const std::vector<double>& expected) {
    const std::vector<zy_tag_t> bodies = objects_of(part, kSolidType);
    ASSERT_EQ(expected.size(), bodies.size());
    for (size_t i = 0; i < bodies.size(); ++i) {
        double v = 0;
        const int rc = volume_of(bodies[i], &v);
        if (expected[i] < 0) {
            EXPECT_EQ(kUnread, rc) << "body " << i;
            continue;
        }
        EXPECT_EQ(0, rc);
        EXPECT_NEAR(expected[i], v, 1e-6) << "body " << i;
    }
}

class UnreadBodyLevelsTest : public NewPartTest {
protected:
    static void block(double x, const char* size, const char* first = nullptr) {
        char a[16], b[16], c[16];
        std::strcpy(a, first ? first : size);
        std::strcpy(b, size);
        std::strcpy(c, size);
        char* e[3] = {a, b, c};
        double o[3] = {x, 0, 0};
        zy_tag_t feat = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, o, e, &feat));
    }

    // The part holds a block of 10 (its body stored first: the one
    // damaged; its length the expression len) and one of 5 beside it; saved, closed, the first body's
    // kernel bytes damaged on disk.  The damaged record is kept in `spoiled_`.
    void SetUp() override {
        NewPartTest::SetUp();
        file_ = path("part.prt");
        block(0, "10", "len=10");
        block(100, "5");
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_close_all());
        spoiled_ = zytest::stored_payload(file_, "SolidBody");
        ASSERT_FALSE(spoiled_.empty());
        ASSERT_TRUE(zytest::damage_wire_edge(spoiled_, false)) << "the stored body is not as the damage expects";
        ASSERT_TRUE(zytest::set_stored_payload(file_, "SolidBody", spoiled_));
    }

    // Opens the file: 0, the file listed once with 641019, both features
    // and both bodies there; the small block measures right, the damaged
    // body answers 641019 (and is invalid); its record in the file is the
    // damaged one.  `blocks`: the number of features expected.
    void open_and_check(size_t blocks) {
        SCOPED_TRACE("open");
        ZY_PART_load_status_s ls{};
        zy_tag_t part = NULL_TAG;
        HOST_TEST_capture_log(1);
        const int rc = ZY_PART_open(file_.c_str(), &part, &ls);
        const std::string log = HOST_TEST_take_log();
        HOST_TEST_capture_log(0);
        ASSERT_EQ(0, rc);
        part_ = part;
        EXPECT_NE(std::string::npos, log.find("(SolidBody) could not be read, kept without it")) << log;
        ASSERT_NE(NULL_TAG, part);
        EXPECT_TRUE(ls.failed);
        ASSERT_EQ(1, ls.n_parts);
        EXPECT_EQ(kUnread, ls.statuses[0]);
        EXPECT_NE(std::string::npos, std::string(ls.file_names[0]).find("part.prt")) << ls.file_names[0];
        release_load_status(ls);

        EXPECT_EQ(blocks, objects_of(part, kFeatureType).size());
        std::vector<zy_tag_t> bodies = objects_of(part, kSolidType);
        ASSERT_EQ(blocks, bodies.size());
        int unread = 0;
        for (zy_tag_t body : bodies) {
            double volume = 0;
            int rc = volume_of(body, &volume);
            if (rc == 0) {
                EXPECT_NEAR(125.0, volume, 1e-6);
                continue;
            }
            ++unread;
            EXPECT_EQ(kUnread, rc);
            double box[6];
            EXPECT_EQ(kUnread, ZY_MODL_ask_bounding_box(body, box));
            int type = 0;
            EXPECT_EQ(kUnread, ZY_MODL_ask_body_type(body, &type));
            zy_list_p_t faces = nullptr;
            EXPECT_EQ(kUnread, ZY_MODL_ask_body_faces(body, &faces));
            EXPECT_EQ(nullptr, faces);
            int valid = 0;
            EXPECT_EQ(0, ZY_MODL_validate_body(1, &body, &valid));
            EXPECT_EQ(2, valid) << "a body that could not be read is invalid";
        }
        EXPECT_EQ(1, unread);
        EXPECT_EQ(spoiled_, zytest::stored_payload(file_, "SolidBody")) << "the damaged record on disk";
    }

    // Saves the part, whose damaged record is gone from the file, and opens
    // it again: nothing in its load status, its bodies measuring `volumes`.
    void save_and_open_whole(const std::vector<double>& volumes) {
        ASSERT_EQ(0, ZY_PART_save());
        EXPECT_NE(spoiled_, zytest::stored_payload(file_, "SolidBody"));
        ASSERT_EQ(0, ZY_PART_close_all());
        ZY_PART_load_status_s ls{};
        zy_tag_t part = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_open(file_.c_str(), &part, &ls));
        EXPECT_FALSE(ls.failed);
        EXPECT_EQ(0, ls.n_parts);
        release_load_status(ls);
        part_ = part;
        expect_volumes(part_, volumes);
    }

    std::string file_;
    std::string spoiled_;
};

TEST_F(UnreadBodyLevelsTest, OpensWithTheBodyKeptUnreadThroughSaveAndReopen) {
    open_and_check(2);
    // A save keeps the record as it was; an object made since is saved with it.
    block(200, "5");
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_EQ(spoiled_, zytest::stored_payload(file_, "SolidBody"));
    ASSERT_EQ(0, ZY_PART_close_all());
    open_and_check(3);
    // Saved once more unchanged, it opens the same.
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    open_and_check(3);
}

// An update that builds the body again from its feature gives it its
// geometry: it measures, a save writes it, and the part opens whole.
TEST_F(UnreadBodyLevelsTest, AnUpdateThatBuildsTheBodyAgainEndsIt) {
    open_and_check(2);
    ASSERT_EQ(0, ZY_MODL_edit_exp("len=12"));
    ASSERT_EQ(0, ZY_MODL_update());
    expect_volumes(part_, {1200.0, 125.0});
    save_and_open_whole({1200.0, 125.0});
}

// A boolean with the body answers its code and changes nothing; the body
// deleted, the part saves and opens whole without it.
TEST_F(UnreadBodyLevelsTest, ABooleanRefusesItAndADeleteDropsIt) {
    open_and_check(2);
    const std::vector<zy_tag_t> bodies = objects_of(part_, kSolidType);
    zy_tag_t unread = NULL_TAG, sound = NULL_TAG;
    for (zy_tag_t b : bodies) {
        double v = 0;
        (volume_of(b, &v) == 0 ? sound : unread) = b;
    }
    ASSERT_NE(NULL_TAG, unread);
    ASSERT_NE(NULL_TAG, sound);
    int count = 0;
    zy_tag_t* results = nullptr;
    EXPECT_EQ(kUnread, ZY_MODL_subtract_bodies(sound, unread, &count, &results));
    ZY_free(results);
    results = nullptr;
    EXPECT_EQ(kUnread, ZY_MODL_subtract_bodies(unread, sound, &count, &results));
    ZY_free(results);
    expect_volumes(part_, {-1, 125.0});

    ASSERT_EQ(0, ZY_OBJ_delete_object(unread));
    save_and_open_whole({125.0});
}

TEST_F(UnreadBodyLevelsTest, TheCodeHasItsText) {
    char message[133] = "";
    EXPECT_EQ(0, ZY_get_fail_message(kUnread, message));
    EXPECT_STREQ("A body could not be read from the part file; it is kept without geometry", message);
}

// A quiet open answers the first status of its load status, and hands back
// no tag, as for any partial load; the part is loaded, found by its name.
TEST_F(UnreadBodyLevelsTest, AQuietOpenReportsTheCode) {
    ZY_PART_load_status_s ls{};
    zy_tag_t part = 1;
    HOST_TEST_capture_log(1);
    EXPECT_EQ(kUnread, ZY_PART_open_quiet(file_.c_str(), &part, &ls));
    HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_EQ(NULL_TAG, part);
    EXPECT_TRUE(ls.failed);
    EXPECT_EQ(1, ls.n_parts);
    release_load_status(ls);
    EXPECT_EQ(1, ZY_PART_ask_num_parts());
    EXPECT_NE(NULL_TAG, ZY_PART_ask_part_tag(file_.c_str()));
}

}  // namespace zyt_part_unread_body_levels_test
