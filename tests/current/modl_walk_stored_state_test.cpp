// The update's state stored with the part: the state before the part's last
// body feature, so that after a reopen an edit of that feature builds it
// alone; any stored state that does not stand (an earlier feature edited, a
// file of the older history payload, damaged bytes) is not used and the
// update builds every feature, with the same result.  And what the walk
// keeps in memory between updates goes with the part that closes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/fset.h"
#include "host/kernel/bodies.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_fset.h"
#include "zy_part.h"

namespace zyt_modl_walk_stored_state_test {

namespace {

constexpr int kHoles = 8;

class StoredWalkStateTest : public FeaturePartTest {
protected:
    // A plate 6 * (kHoles + 2) x 12 x 5 with kHoles holes of diameter d<i>
    // subtracted one after another; its body.
    zy_tag_t plate_with_holes() {
        const zy_tag_t plate = block("len=60", "12", "5");
        const zy_tag_t body = body_of(plate);
        for (int i = 0; i < kHoles; ++i) {
            std::string d = "d" + std::to_string(i) + "=2";
            char h[] = "7";
            double origin[3] = {6.0 * (i + 1), 6, -1}, dir[3] = {0, 0, 1};
            zy_tag_t f = NULL_TAG;
            EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, h, d.data(), dir, &f));
        }
        return body;
    }
    static zy_tag_t the_body(tag_t part) {
        for (FEAT_record* f : FEAT_ask_features(part))
            if (f->type == "BLOCK") return f->body;
        return NULL_TAG;
    }
    static std::vector<std::string> face_names(zy_tag_t body) {
        const auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
        std::vector<std::string> names = b ? b->names.faces : std::vector<std::string>();
        std::sort(names.begin(), names.end());
        return names;
    }
    static int edit(const std::string& text) { return ZY_MODL_edit_exp(const_cast<char*>(text.c_str())); }

    // Saves and closes the part, rewrites its history payload by `f`, opens it.
    zy_tag_t reopen_with(const std::function<std::string(const std::string&)>& f) {
        const std::string file = path("part.prt");
        if (ZY_PART_save() != 0 || ZY_PART_close_all() != 0) return NULL_TAG;
        if (f) rewrite_history(file, f);
        ZY_PART_load_status_s ls;
        zy_tag_t p = NULL_TAG;
        const int rc = ZY_PART_open(file.c_str(), &p, &ls);
        ZY_PART_free_load_status(&ls);
        part_ = rc == 0 ? p : NULL_TAG;
        return part_;
    }
    static void rewrite_history(const std::string& file, const std::function<std::string(const std::string&)>& f) {
        sqlite3* db = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "SELECT pid, payload FROM objects WHERE class = 'FeatureHistory'",
                                                -1, &s, nullptr));
        std::vector<std::pair<int64_t, std::string>> rows;
        while (sqlite3_step(s) == SQLITE_ROW)
            rows.emplace_back(sqlite3_column_int64(s, 0), std::string(static_cast<const char*>(sqlite3_column_blob(s, 1)),
                                                                      sqlite3_column_bytes(s, 1)));
        sqlite3_finalize(s);
        ASSERT_EQ(1u, rows.size());
        const std::string out = f(rows[0].second);
        ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "UPDATE objects SET payload = ? WHERE pid = ?", -1, &s, nullptr));
        sqlite3_bind_blob(s, 1, out.data(), int(out.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(s, 2, rows[0].first);
        EXPECT_EQ(SQLITE_DONE, sqlite3_step(s));
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
};

// The history payload: version (int32), current and target (int64 ids),
// changed (int32), then (version 2) the stored state as a string (int32
// length, bytes): its version (int32), the feature's and the body's ids,
// the body's bytes (a string) ...
constexpr size_t kStateAt = 4 + 8 + 8 + 4;
int32_t i32_at(const std::string& p, size_t at) {
    int32_t v = 0;
    std::memcpy(&v, p.data() + at, sizeof v);
    return v;
}

std::string as_version_1(const std::string& p) {
    std::string out = p.substr(0, kStateAt);
    const int32_t one = 1;
    std::memcpy(&out[0], &one, sizeof one);
    return out;
}
// A byte in the middle of the stored body's bytes changed.
std::string damaged(const std::string& p) {
    std::string out = p;
    const size_t body = kStateAt + 4 + 4 + 8 + 8;
    const int32_t n = p.size() > body + 4 ? i32_at(p, body) : 0;
    if (n > 8) out[body + 4 + size_t(n) / 2] ^= 0x5a;
    return out;
}
std::string as_is(const std::string& p) { return p; }

struct Case {
    const char* name;
    std::string (*file)(const std::string&);  // what the file's history payload becomes
    const char* edit;                          // after the reopen
    const char* again;                         // then
    bool one_build;                            // the stored state is used: only the edited feature builds
};

// The plate's volume for the values: "len" and each hole's "d<i>".
double plate_volume(const std::map<std::string, double>& v) {
    double out = v.at("len") * 12 * 5;
    for (int i = 0; i < kHoles; ++i) {
        const double d = v.at("d" + std::to_string(i));
        out -= 3.14159265358979323846 / 4 * d * d * 5;
    }
    return out;
}
void set_value(std::map<std::string, double>* v, const std::string& text) {
    const size_t eq = text.find('=');
    (*v)[text.substr(0, eq)] = std::stod(text.substr(eq + 1));
}

class StoredWalkStateCases : public StoredWalkStateTest, public ::testing::WithParamInterface<Case> {};

TEST_P(StoredWalkStateCases, TheUpdateAfterAReopenGivesWhatAFullBuildGives) {
    const Case& c = GetParam();
    std::map<std::string, double> values = {{"len", 60}};
    for (int i = 0; i < kHoles; ++i) values["d" + std::to_string(i)] = 2;
    plate_with_holes();
    // An update in the session first (the state is kept by the walk).
    const std::string first = "d" + std::to_string(kHoles - 1) + "=2.5";
    ASSERT_EQ(0, edit(first));
    set_value(&values, first);
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_NE(NULL_TAG, reopen_with(c.file));
    zy_tag_t body = the_body(part_);
    ASSERT_NE(NULL_TAG, body);
    const std::vector<zy_tag_t> faces_before = faces(body);
    for (const char* text : {c.edit, c.again}) {
        SCOPED_TRACE(text);
        ASSERT_EQ(0, edit(text));
        set_value(&values, text);
        const long builds = FEAT_ask_build_count();
        ASSERT_EQ(0, ZY_MODL_update());
        // The second edit finds the results of the first in memory.
        if (c.one_build) {
            EXPECT_EQ(1, FEAT_ask_build_count() - builds);
        } else if (text == c.edit) {
            EXPECT_EQ(kHoles + 1, FEAT_ask_build_count() - builds);
        }
        for (FEAT_record* f : FEAT_ask_features(part_)) EXPECT_EQ(TRX::feature_built, f->status);
        EXPECT_NEAR(plate_volume(values), KN::volume(FEAT_ask_body_shape(body)), 1e-6);
        // Every face keeps its object (named as a full build names them).
        const std::vector<zy_tag_t> faces_after = faces(body);
        EXPECT_EQ(std::set<zy_tag_t>(faces_before.begin(), faces_before.end()),
                  std::set<zy_tag_t>(faces_after.begin(), faces_after.end()));
    }
    const double volume = KN::volume(FEAT_ask_body_shape(body));
    const std::vector<std::string> names = face_names(body);
    EXPECT_EQ(static_cast<size_t>(6 + kHoles), names.size());

    // The same part built whole: opened with no stored state, every feature built.
    ASSERT_NE(NULL_TAG, reopen_with(as_version_1));
    body = the_body(part_);
    const long full = FEAT_ask_build_count();
    FEAT_rebuild_part(part_);
    EXPECT_EQ(kHoles + 1, FEAT_ask_build_count() - full);
    EXPECT_NEAR(volume, KN::volume(FEAT_ask_body_shape(body)), 1e-9 * volume);
    EXPECT_EQ(names, face_names(body));
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoredWalkStateCases,
    ::testing::Values(Case{"last_edited", as_is, "d7=3", "d7=1.5", true},
                      Case{"middle_edited", as_is, "d3=3", "d7=3", false},
                      Case{"plate_edited", as_is, "len=64", "d7=3", false},
                      Case{"older_file", as_version_1, "d7=3", "d7=1.5", false},
                      Case{"damaged_state", damaged, "d7=3", "d7=1.5", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoredWalkStateTest, ASaveOfAPartOutOfDateStoresNoState) {
    plate_with_holes();
    ASSERT_EQ(0, ZY_MODL_update());
    // Edited and saved without an update: the stored state would not stand.
    ASSERT_EQ(0, edit("d2=3"));
    ASSERT_NE(NULL_TAG, reopen_with(nullptr));
    const zy_tag_t body = the_body(part_);
    ASSERT_EQ(0, edit("d7=3"));
    const long builds = FEAT_ask_build_count();
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(kHoles + 1, FEAT_ask_build_count() - builds);
    const double hole = 3.14159265358979323846 / 4 * 5;  // per mm^2 of diameter squared
    EXPECT_NEAR(60 * 12 * 5 - hole * (6 * 4 + 2 * 9), KN::volume(FEAT_ask_body_shape(body)), 1e-6);
}

TEST_F(StoredWalkStateTest, AClosedPartTakesWhatTheWalkKeptWithIt) {
    const size_t before = FEAT_ask_kept_walk_entries();
    const zy_tag_t body = plate_with_holes();
    // A mirror set of the first holes about a datum plane across the plate.
    std::vector<zy_tag_t> seeds;
    for (FEAT_record* f : FEAT_ask_features(part_))
        if (f->type == "CYLINDER" && seeds.size() < 3) seeds.push_back(f->Tag());
    const double origin[3] = {30, 0, 0}, rows[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
    tag_t feature = 0, plane = 0, set = 0;
    ASSERT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &feature, &plane));
    ASSERT_EQ(0, ZY_MODL_create_mirror_set(seeds.data(), static_cast<int>(seeds.size()), plane, &set));
    // Every hole built again in one run: the run's base is kept.
    ASSERT_EQ(0, edit("len=62"));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_NE(NULL_TAG, body);
    EXPECT_LT(before, FEAT_ask_kept_walk_entries());
    EXPECT_LT(0u, FSET__kept_image_sets());
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(before, FEAT_ask_kept_walk_entries());
    EXPECT_EQ(0u, FSET__kept_image_sets());
}

}  // namespace
}  // namespace zyt_modl_walk_stored_state_test
