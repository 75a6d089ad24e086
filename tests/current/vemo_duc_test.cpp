// Delayed update and freezing: frozen and delayed parts keep their links'
// geometry (also across save and open) and are listed out of date; the
// session delay; updates of chosen parts give each part its delay back;
// the public delay status by precedence (a table); loading the parents a
// complete update needs, with the failures handed to the caller.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "assembly_measures.h"
#include "host/feat/feat.h"
#include "host/testing.h"
#include "host/update/update.h"
#include "host/vemo/duc.h"
#include "host/vemo/vemo.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_undo.h"
#include "zy_vemo.h"

namespace zyt_vemo_duc_test {

using assembly_measures::has_mark;
using assembly_measures::volume_of;

class VemoDuc : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("source.prt").c_str(), ZY_PART_METRIC, &source_));
        double corner[3] = {0, 0, 0};
        char* edges[3] = {const_cast<char*>("len=10"), const_cast<char*>("10"), const_cast<char*>("10")};
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &body_));
        ASSERT_EQ(0, ZY_PART_new(path("target.prt").c_str(), ZY_PART_METRIC, &target_));
        ASSERT_EQ(0, ZY_VEMO_create_linked_body(body_, NULL_TAG, target_, false, &link_));
        ASSERT_EQ(0, ZY_VEMO_ask_linked_feature_geom(link_, &linked_body_));
    }
    void TearDown() override {
        ZY_PART_close_all();
        PartDirTest::TearDown();
    }
    void grow(const char* len) {
        ASSERT_EQ(0, ZY_ASSEM_set_work_part(source_));
        ASSERT_EQ(0, ZY_MODL_edit_exp(len));
        ASSERT_EQ(0, ZY_MODL_update());
    }
    std::vector<zy_tag_t> out_of_date() {
        int n = -1;
        zy_tag_t* parts = nullptr;
        EXPECT_EQ(0, ZY_VEMO_ask_out_of_date_parts(&n, &parts));
        std::vector<zy_tag_t> out(parts, parts + (n > 0 ? n : 0));
        ZY_free(parts);
        return out;
    }
    ZY_VEMO_delay_status_t status(zy_tag_t part) {
        ZY_VEMO_delay_status_t s = ZY_VEMO_NOT_DELAYED;
        EXPECT_EQ(0, ZY_VEMO_ask_delay_status(part, &s));
        return s;
    }

    zy_tag_t source_ = NULL_TAG, target_ = NULL_TAG, body_ = NULL_TAG, link_ = NULL_TAG, linked_body_ = NULL_TAG;
};

TEST_F(VemoDuc, FrozenPartKeepsItsGeometryAlsoAfterSaveAndOpen) {
    ASSERT_EQ(0, ZY_VEMO_freeze_persistently(1, &target_));
    EXPECT_TRUE(has_mark("Freeze Parts Persistently") == false);  // the mark is gone again
    grow("len=20");
    EXPECT_NEAR(1000.0, volume_of(linked_body_), 1e-6);
    EXPECT_EQ(std::vector<zy_tag_t>{target_}, out_of_date());
    int n = 0;
    zy_tag_t* objects = nullptr;
    ASSERT_EQ(0, ZY_VEMO_ask_out_of_date_objects(target_, &n, &objects));
    ASSERT_EQ(1, n);
    EXPECT_EQ(link_, objects[0]);
    ZY_free(objects);

    ASSERT_EQ(0, save_all_and_close());
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("source.prt").c_str(), &source_, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_PART_open(path("target.prt").c_str(), &target_, &ls));
    ZY_PART_free_load_status(&ls);
    const zy_tag_t body = FEAT_ask_features(target_).at(0)->body;
    EXPECT_EQ(ZY_VEMO_FROZEN_PERSISTENTLY, status(target_));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(1000.0, volume_of(body), 1e-6);
    EXPECT_EQ(std::vector<zy_tag_t>{target_}, out_of_date());

    ASSERT_EQ(0, ZY_VEMO_unfreeze(1, &target_));
    EXPECT_EQ(ZY_VEMO_NOT_DELAYED, status(target_));
    EXPECT_NEAR(2000.0, volume_of(body), 1e-6);
    EXPECT_TRUE(out_of_date().empty());
}

TEST_F(VemoDuc, SessionDelay) {
    ASSERT_EQ(0, ZY_VEMO_set_session_delay(true));
    ASSERT_EQ(0, ZY_VEMO_set_session_delay(true));
    int delays = 0;
    for (const std::string& c : HOST_TEST_duc_calls()) delays += c == "delay_session";
    EXPECT_EQ(1, delays);
    bool delayed = false;
    ASSERT_EQ(0, ZY_VEMO_ask_session_delay(&delayed));
    EXPECT_TRUE(delayed);
    grow("len=30");
    EXPECT_NEAR(1000.0, volume_of(linked_body_), 1e-6);
    // An update of the session updates and leaves it delayed, the lock as it was.
    UPDATE_set_lock_state(true);
    ASSERT_EQ(0, ZY_VEMO_update_session());
    EXPECT_NEAR(3000.0, volume_of(linked_body_), 1e-6);
    ASSERT_EQ(0, ZY_VEMO_ask_session_delay(&delayed));
    EXPECT_TRUE(delayed);
    EXPECT_TRUE(UPDATE_lock());
    UPDATE_set_lock_state(false);
    grow("len=40");
    EXPECT_NEAR(3000.0, volume_of(linked_body_), 1e-6);
    // Turning it off updates what waited.
    const int updates = UPDATE_ask_update_count();
    ASSERT_EQ(0, ZY_VEMO_set_session_delay(false));
    EXPECT_NEAR(4000.0, volume_of(linked_body_), 1e-6);
    EXPECT_EQ(updates + 1, UPDATE_ask_update_count());
    // Off again: still undelays, logs and updates.
    ASSERT_EQ(0, ZY_VEMO_set_session_delay(false));
    EXPECT_EQ(updates + 2, UPDATE_ask_update_count());
    // An update of an undelayed session never delays it.
    ASSERT_EQ(0, ZY_VEMO_update_session());
    ASSERT_EQ(0, ZY_VEMO_ask_session_delay(&delayed));
    EXPECT_FALSE(delayed);
}

TEST_F(VemoDuc, UpdatingChosenPartsGivesThemTheirDelayBack) {
    ASSERT_EQ(0, ZY_VEMO_freeze(1, &target_));
    EXPECT_EQ(ZY_VEMO_FROZEN, status(target_));
    grow("len=20");
    EXPECT_NEAR(1000.0, volume_of(linked_body_), 1e-6);
    ASSERT_EQ(0, ZY_VEMO_update_parts(1, &target_));
    EXPECT_NEAR(2000.0, volume_of(linked_body_), 1e-6);
    EXPECT_EQ(ZY_VEMO_FROZEN, status(target_));
    // Count 0 still updates once, for both.
    for (auto fn : {ZY_VEMO_update_parts, ZY_VEMO_unfreeze}) {
        const int updates = UPDATE_ask_update_count();
        ASSERT_EQ(0, fn(0, nullptr));
        EXPECT_EQ(updates + 1, UPDATE_ask_update_count());
    }
    // Bad counts change nothing.
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_VEMO_unfreeze(-1, &target_));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_VEMO_unfreeze(1, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_VEMO_freeze_persistently(-3, &target_));
    EXPECT_EQ(ZY_VEMO_FROZEN, status(target_));
    // Both bits: unfreezing clears the persistent freeze only.
    HOST_TEST_duc_set_part_status(target_, DUC_status_frozen | DUC_status_delayed);
    const size_t seen = HOST_TEST_duc_calls().size();
    ASSERT_EQ(0, ZY_VEMO_unfreeze(1, &target_));
    std::vector<std::string> calls = HOST_TEST_duc_calls();
    calls.erase(calls.begin(), calls.begin() + static_cast<long>(seen));
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), "unfreeze_part"));
    EXPECT_EQ(calls.end(), std::find(calls.begin(), calls.end(), "undelay_part"));
}

// A part's delay for the session is not stored, but undo takes it back: a
// freeze that fails on its second part leaves the first as it was, and a
// user's mark before a freeze undoes it.
TEST_F(VemoDuc, AFailedOrUndoneFreezeLeavesThePartAsItWas) {
    const zy_tag_t parts[2] = {target_, 999999};
    EXPECT_NE(0, ZY_VEMO_freeze(2, parts));
    EXPECT_EQ(ZY_VEMO_NOT_DELAYED, status(target_));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "user", &mark));
    ASSERT_EQ(0, ZY_VEMO_freeze(1, &target_));
    EXPECT_EQ(ZY_VEMO_FROZEN, status(target_));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "user"));
    ASSERT_EQ(0, ZY_UNDO_delete_mark(mark, "user"));
    EXPECT_EQ(ZY_VEMO_NOT_DELAYED, status(target_));
    // Freezing and thawing for the session are no change of the part.
    ASSERT_EQ(0, save_all_and_close());
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("target.prt").c_str(), &target_, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_VEMO_freeze(1, &target_));
    EXPECT_EQ(0, ZY_PART_is_modified(target_));
}

TEST_F(VemoDuc, DelayStatusByPrecedence) {
    struct Row {
        int bits;
        int code;
        ZY_VEMO_delay_status_t status;
    } rows[] = {
        {0, 0, ZY_VEMO_NOT_DELAYED},
        {0x10 | 0x8, 0, ZY_VEMO_FROZEN_PERSISTENTLY},
        {0x8 | 0x20 | 0x2, 0, ZY_VEMO_FROZEN},
        {0x20 | 0x2, 0, ZY_VEMO_DELAYED_BY_PARENT},
        {0x2 | 0x100, 0, ZY_VEMO_WAITING_FOR_SESSION},
        {0x100, 0, ZY_VEMO_OUT_OF_DATE_BY_LOAD},
        {0x40, 3000004, ZY_VEMO_DELAYED_BY_PARENT},  // unknown: the host's internal error, nothing written
    };
    for (const Row& r : rows) {
        HOST_TEST_duc_set_part_status(target_, r.bits);
        ZY_VEMO_delay_status_t s = ZY_VEMO_DELAYED_BY_PARENT;
        EXPECT_EQ(r.code, ZY_VEMO_ask_delay_status(target_, &s)) << r.bits;
        EXPECT_EQ(r.status, s) << r.bits;
    }
    HOST_TEST_duc_set_part_status(target_, 0);
}

TEST_F(VemoDuc, LoadingParents) {
    // A part whose source is not loaded: the parent comes back, and its
    // progress is shown.
    ASSERT_EQ(0, save_all_and_close());
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("target.prt").c_str(), &target_, &ls));
    ZY_PART_free_load_status(&ls);
    int n = -1;
    char** names = nullptr;
    int* statuses = nullptr;
    ASSERT_EQ(0, ZY_VEMO_load_parents(target_, 0, &n, &names, &statuses));
    EXPECT_EQ(0, n);
    ZY_free(names);
    ZY_free(statuses);
    EXPECT_TRUE(ZY_PART_is_loaded(path("source.prt").c_str()) != 0);
    const std::vector<std::string> texts = HOST_TEST_status_area_texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ("Loading 1 of 1", texts.back());

    // A renamed parent file: its status and stored name come back.
    ASSERT_EQ(0, ZY_PART_close_all());
    ASSERT_EQ(0, std::rename(path("source.prt").c_str(), path("moved.prt").c_str()));
    ASSERT_EQ(0, ZY_PART_open(path("target.prt").c_str(), &target_, &ls));
    ZY_PART_free_load_status(&ls);
    EXPECT_EQ(641037, ZY_VEMO_load_parents(target_, 0, &n, &names, &statuses));
    ASSERT_EQ(1, n);
    EXPECT_EQ(641037, statuses[0]);
    EXPECT_EQ(path("source.prt"), names[0]);
    ZY_free(names[0]);
    ZY_free(names);
    ZY_free(statuses);
    // The link keeps its geometry meanwhile.
    EXPECT_NEAR(1000.0, volume_of(FEAT_ask_features(target_).at(0)->body), 1e-6);

    // Bad parts give codes with the outputs cleared.
    n = 5;
    EXPECT_NE(0, ZY_VEMO_load_parents(12345678, 0, &n, &names, &statuses));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, names);
    EXPECT_EQ(nullptr, statuses);
}

// Stored source-part names that could reach outside the part's folder, or
// hold control characters, are refused with a status and never opened,
// even where a part file of the name they spell lies waiting.
class VemoDucStoredNames : public PartDirTest {};

TEST_F(VemoDucStoredNames, BadNamesAreReportedAndNeverOpened) {
    struct Case {
        const char* what;
        std::string bad;  // same length as "a/source.prt", patched into the stored name
    };
    const Case cases[] = {
        {"dot-dot", "a/../src.prt"},
        {"control character", std::string("a/sou\x01" "ce.prt")},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = path("case" + std::to_string(round++));
        ASSERT_EQ(0, ::mkdir(dir.c_str(), 0755));
        ASSERT_EQ(0, ::mkdir((dir + "/a").c_str(), 0755));
        zy_tag_t source = NULL_TAG, target = NULL_TAG, f = NULL_TAG, body = NULL_TAG, link = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new((dir + "/a/source.prt").c_str(), ZY_PART_METRIC, &source));
        double corner[3] = {0, 0, 0};
        char* edges[3] = {const_cast<char*>("10"), const_cast<char*>("10"), const_cast<char*>("10")};
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
        ASSERT_EQ(0, ZY_PART_new((dir + "/a/target.prt").c_str(), ZY_PART_METRIC, &target));
        ASSERT_EQ(0, ZY_VEMO_create_linked_body(body, NULL_TAG, target, false, &link));
        ASSERT_EQ(0, save_all_and_close());

        // The stored name rewritten in the target's file.
        std::string bytes;
        {
            std::ifstream in(dir + "/a/target.prt", std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const std::string good = "a/source.prt";
        ASSERT_EQ(good.size(), c.bad.size());
        int patched = 0;
        for (size_t at = bytes.find(good); at != std::string::npos; at = bytes.find(good, at + 1), ++patched)
            bytes.replace(at, good.size(), c.bad);
        ASSERT_GT(patched, 0);
        {
            std::ofstream out(dir + "/a/target.prt", std::ios::binary | std::ios::trunc);
            out << bytes;
        }
        // Decoys: the source's file under every name the bad one could lead to.
        const std::string leaf = c.bad.substr(c.bad.find_last_of('/') + 1);
        const std::vector<std::string> decoys = {dir + "/" + c.bad, dir + "/a/" + leaf, dir + "/" + leaf};
        for (const std::string& d : decoys) {
            std::ifstream in(dir + "/a/source.prt", std::ios::binary);
            std::ofstream out(d, std::ios::binary | std::ios::trunc);
            out << in.rdbuf();
        }

        ZY_PART_load_status_s ls;
        ASSERT_EQ(0, ZY_PART_open((dir + "/a/target.prt").c_str(), &target, &ls));
        ZY_PART_free_load_status(&ls);
        const int loaded = ZY_PART_ask_num_parts();
        int n = -1;
        char** names = nullptr;
        int* statuses = nullptr;
        EXPECT_EQ(641034, ZY_VEMO_load_parents(target, 0, &n, &names, &statuses));
        ASSERT_EQ(1, n);
        EXPECT_EQ(641034, statuses[0]);
        EXPECT_EQ(dir + "/" + c.bad, names[0]);
        ZY_free(names[0]);
        ZY_free(names);
        ZY_free(statuses);
        EXPECT_EQ(loaded, ZY_PART_ask_num_parts());
        for (const std::string& d : decoys) EXPECT_EQ(0, ZY_PART_is_loaded(d.c_str())) << d;
        ZY_PART_close_all();
    }
}

}  // namespace zyt_vemo_duc_test
