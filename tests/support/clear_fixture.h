// Test support for the clearance families: a part with blocks and
// cylinders, one table of argument cases that every family must answer
// alike, and the analytic runs whose kinds and points are known.
//
// The rows call the old family (ZY_OLDCLEAR_*) by looking it up in the
// library under test: only the earliest level's exports it (elsewhere such
// a call answers -1).
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "feature_fixture.h"
#include "level_exports.h"
#include "host/clear/clear.h"
#include "zy_clear.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"

namespace zyt_clear {

class ClearPart : public FeaturePartTest {
protected:
    // A block body of edge `size` with its corner at (x, y, z).
    zy_tag_t body(double x, double y = 0, double z = 0, const char* size = "10") {
        zy_tag_t f = block(size, size, size, x, y, z);
        zy_tag_t b = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(f, &b));
        return b;
    }
    zy_tag_t cylinder(double x, double y, const char* height, const char* diameter) {
        double origin[3] = {x, y, 0}, dir[3] = {0, 0, 1};
        zy_tag_t f = NULL_TAG, b = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, const_cast<char*>(height),
                                        const_cast<char*>(diameter), dir, &f));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(f, &b));
        return b;
    }
    zy_tag_t exp(const char* text) {
        zy_tag_t e = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_exp_tag(text, &e));
        return e;
    }
    zy_tag_t dataset(const char* name = "Check") {
        zy_tag_t ds = NULL_TAG;
        EXPECT_EQ(0, ZY_NEWCLEAR_create_dataset(part_, name, &ds));
        return ds;
    }
    // A dataset whose list 1 holds the bodies given.
    zy_tag_t dataset_of(const std::vector<zy_tag_t>& bodies, const char* name = "Check") {
        zy_tag_t ds = dataset(name);
        EXPECT_EQ(0, ZY_NEWCLEAR_set_obj_list(ds, 1, 2, static_cast<int>(bodies.size()), bodies.data()));
        return ds;
    }
};

// --- Arguments: one table for both families ----------------------------------------------

struct ArgContext {
    zy_tag_t part = NULL_TAG, ds = NULL_TAG, body = NULL_TAG, body2 = NULL_TAG, exp = NULL_TAG, face = NULL_TAG,
             deleted = NULL_TAG, variant = NULL_TAG;
};

// The families a row is called through: ZY_NEWCLEAR_*, the general
// ZY_CLEAR_*, and (earliest level) the old ZY_OLDCLEAR_*.
enum class Family { newer, general, older };

struct ArgRow {
    const char* what;
    int code;
    std::function<int(const ArgContext&, Family)> call;
};

// An export of the old family in the library under test, or null.
template <class F>
F older_export(const char* name) {
    void* lib = zytest::interface_library();
    return reinterpret_cast<F>(lib ? dlsym(lib, name) : nullptr);
}
#define ZYT_CLEAR_OLDER(op) ::zyt_clear::older_export<decltype(&::ZY_OLDCLEAR_##op)>("ZY_OLDCLEAR_" #op)

#define CLEAR_ROW(code, op, ...)                                                   \
    ArgRow {                                                                       \
        #op " " #__VA_ARGS__, code, [](const ArgContext& c, Family f) -> int {      \
            (void)c;                                                               \
            if (f == Family::newer) return ZY_NEWCLEAR_##op(__VA_ARGS__);          \
            if (f == Family::general) return ZY_CLEAR_##op(__VA_ARGS__);           \
            auto older = ZYT_CLEAR_OLDER(op);                                      \
            return older ? older(__VA_ARGS__) : -1;                                \
        }                                                                          \
    }
// The old family takes the preferences record's six values as arguments.
#define CLEAR_PREFS_ROW(code, prefs)                                                                         \
    ArgRow {                                                                                                 \
        "set_preferences " #prefs, code, [](const ArgContext& c, Family f) -> int {                           \
            const ZY_NEWCLEAR_preferences_t& p = prefs;                                                      \
            if (f == Family::newer) return ZY_NEWCLEAR_set_preferences(c.ds, p);                             \
            if (f == Family::general) return ZY_CLEAR_set_preferences(c.ds, p);                              \
            auto older = ZYT_CLEAR_OLDER(set_preferences);                                                   \
            return older ? older(c.ds, p.option_bits, p.save_interference, p.layer, p.color1, p.color2, p.color3) \
                         : -1;                                                                               \
        }                                                                                                    \
    }

inline const std::string k132(132, 'n');
inline const std::string k133(133, 'n');

inline std::vector<ArgRow> arg_rows() {
    static int i;
    static uint8_t b;
    static zy_tag_t t;
    static zy_tag_t* ta;
    static char name[133];
    static char* text;
    static ZY_NEWCLEAR_preferences_t prefs;
    static ZY_NEWCLEAR_interf_data_t data;
    static ZY_NEWCLEAR_summary_t summary;
    static const ZY_NEWCLEAR_preferences_t bits4{4, 0, 1, 0, 0, 0}, layer0{0, 0, 0, 0, 0, 0},
        layer257{0, 0, 257, 0, 0, 0}, colour_count{0, 0, 1, 217, 0, 0}, colour_neg{0, 0, 1, 0, 0, -1};
    return {
        // Parts.
        CLEAR_ROW(1185010, create_dataset, NULL_TAG, "A", &t),
        CLEAR_ROW(1185010, create_dataset, c.ds, "A", &t),
        CLEAR_ROW(1185010, create_dataset, c.deleted, "A", &t),
        CLEAR_ROW(1185018, create_dataset, c.part, nullptr, &t),
        CLEAR_ROW(1185017, create_dataset, c.part, "", &t),
        CLEAR_ROW(1185017, create_dataset, c.part, k133.c_str(), &t),
        CLEAR_ROW(1185018, create_dataset, c.part, "A", nullptr),
        CLEAR_ROW(1185010, find_dataset, c.body, "A", &t),
        CLEAR_ROW(1185018, find_dataset, c.part, "A", nullptr),
        CLEAR_ROW(1185011, find_dataset, c.part, "None", &t),
        CLEAR_ROW(1185010, count_datasets, NULL_TAG, &i),
        CLEAR_ROW(1185018, count_datasets, c.part, nullptr),
        CLEAR_ROW(1185010, ask_next_dataset, c.exp, &t),
        CLEAR_ROW(1185018, ask_next_dataset, c.part, nullptr),
        CLEAR_ROW(1185010, delete_all, NULL_TAG),
        // Datasets: null, deleted, of another class, of a subclass.
        CLEAR_ROW(1185015, ask_dataset_name, NULL_TAG, name),
        CLEAR_ROW(1185015, ask_dataset_name, c.deleted, name),
        CLEAR_ROW(1185015, ask_dataset_name, c.body, name),
        CLEAR_ROW(1185015, ask_dataset_name, c.variant, name),
        CLEAR_ROW(1185015, delete_dataset, c.variant),
        CLEAR_ROW(1185015, do_clearance_analysis, c.part),
        CLEAR_ROW(1185018, ask_dataset_name, c.ds, nullptr),
        CLEAR_ROW(1185018, ask_dataset_version, c.ds, nullptr),
        CLEAR_ROW(1185017, copy_dataset, c.ds, "", 0, &t),
        CLEAR_ROW(1185016, copy_dataset, c.ds, "B", 3, &t),
        CLEAR_ROW(1185016, copy_dataset, c.ds, "B", -1, &t),
        CLEAR_ROW(1185018, copy_dataset, c.ds, "B", 0, nullptr),
        CLEAR_ROW(1185017, rename_dataset, c.ds, k133.c_str()),
        CLEAR_ROW(1185018, rename_dataset, c.ds, nullptr),
        CLEAR_ROW(1185018, ask_num_lists, c.ds, nullptr),
        // Lists.
        CLEAR_ROW(1185004, ask_obj_list, c.ds, 3, &i, &i, &ta),
        CLEAR_ROW(1185018, ask_obj_list, c.ds, 1, nullptr, &i, &ta),
        CLEAR_ROW(1185018, ask_obj_list, c.ds, 1, &i, &i, nullptr),
        CLEAR_ROW(1185004, ask_obj_all_but_list, c.ds, 0, &i, &ta),
        CLEAR_ROW(1185018, ask_obj_all_but_list, c.ds, 1, &i, nullptr),
        CLEAR_ROW(1185004, set_obj_list, c.ds, 0, 2, 0, nullptr),
        CLEAR_ROW(1185019, set_obj_list, c.ds, 1, -1, 0, nullptr),
        CLEAR_ROW(1185019, set_obj_list, c.ds, 2, 3, 0, nullptr),
        CLEAR_ROW(1185018, set_obj_list, c.ds, 1, 2, 1, nullptr),
        CLEAR_ROW(1185022, set_obj_list, c.ds, 1, 2, 2, std::vector<zy_tag_t>({c.body, NULL_TAG}).data()),
        CLEAR_ROW(1185022, set_obj_list, c.ds, 1, 4, 1, &c.face),
        CLEAR_ROW(1185022, set_obj_list, c.ds, 1, 2, 1, &c.deleted),
        CLEAR_ROW(1185022, set_obj_list, c.ds, 1, 2, 1, &c.exp),
        // Zones.
        CLEAR_ROW(1185018, ask_default_clear_zone, c.ds, nullptr),
        CLEAR_ROW(1185018, ask_object_clear_zone, c.ds, c.body, &t, nullptr),
        CLEAR_ROW(1185018, ask_pair_clear_zone, c.ds, c.body, c.body2, nullptr, &i),
        CLEAR_ROW(1185021, set_default_clear_zone, c.ds, NULL_TAG),
        CLEAR_ROW(1185021, set_object_clear_zone, c.ds, c.body, c.body2),
        CLEAR_ROW(1185021, set_pair_clear_zone, c.ds, c.body, c.body2, c.deleted),
        // Rules, pairs, preferences.
        CLEAR_ROW(1185018, ask_exclude_rules, c.ds, nullptr),
        CLEAR_ROW(1185023, set_exclude_rules, c.ds, 16),
        CLEAR_ROW(1185023, set_exclude_rules, c.ds, -1),
        CLEAR_ROW(1185018, set_pair_exclusion, c.ds, c.body, c.body2, nullptr),
        CLEAR_ROW(1185017, set_pair_inclusion, c.ds, c.body, c.body2, k133.c_str()),
        CLEAR_ROW(1185018, is_pair_included, c.ds, c.body, c.body2, nullptr, &i, &text),
        CLEAR_ROW(1185018, is_pair_included, c.ds, c.body, c.body2, &b, &i, nullptr),
        CLEAR_ROW(1185018, ask_preferences, c.ds, nullptr),
        CLEAR_PREFS_ROW(1185023, bits4),
        CLEAR_PREFS_ROW(1185025, layer0),
        CLEAR_PREFS_ROW(1185025, layer257),
        CLEAR_PREFS_ROW(1185026, colour_count),
        CLEAR_PREFS_ROW(1185026, colour_neg),
        CLEAR_ROW(1185018, ask_analysis_mode, c.ds, nullptr),
        CLEAR_ROW(1185020, set_analysis_mode, c.ds, 0),
        CLEAR_ROW(1185020, set_analysis_mode, c.ds, 4),
        CLEAR_ROW(1185020, set_analysis_mode, c.ds, 5),
        CLEAR_ROW(1185020, set_analysis_mode, c.ds, 7),
        CLEAR_ROW(1185020, set_analysis_mode, c.ds, 8),
        CLEAR_ROW(1185020, set_analysis_mode, c.ds, 9),
        CLEAR_ROW(1185020, set_analysis_mode, c.ds, 10),
        CLEAR_ROW(1185020, set_analysis_mode, c.ds, 12),
        // Results.
        CLEAR_ROW(1185018, count_interferences, c.ds, nullptr),
        CLEAR_ROW(1185018, ask_next_interf, c.ds, nullptr, &t),
        CLEAR_ROW(1185018, ask_interf_data, c.ds, c.body, c.body2, nullptr),
        CLEAR_ROW(1185018, set_interf_text, c.ds, c.body, c.body2, nullptr),
        CLEAR_ROW(1185017, set_interf_text, c.ds, c.body, c.body2, k133.c_str()),
        CLEAR_ROW(1185012, delete_interf, c.ds, c.body, c.body2),
        CLEAR_ROW(1185027, ask_results, c.ds, &summary),
        CLEAR_ROW(1185018, ask_results, c.ds, nullptr),
        CLEAR_ROW(1185018, is_pair_changed, c.ds, c.body, c.body2, nullptr),
        // Accepted at the edges.
        CLEAR_ROW(0, set_pair_exclusion, c.ds, c.body, c.body2, ""),
        CLEAR_ROW(0, set_exclude_rules, c.ds, 15),
        CLEAR_ROW(0, set_obj_list, c.ds, 1, 2, 0, nullptr),
        CLEAR_ROW(0, set_obj_list, c.ds, 2, 5, 3, nullptr),
        CLEAR_ROW(0, ask_interf_data, c.ds, c.body, c.body2, &data),
        CLEAR_ROW(0, ask_preferences, c.ds, &prefs),
    };
}

class ClearArgs : public ClearPart {
protected:
    void SetUp() override {
        ClearPart::SetUp();
        c_.part = part_;
        c_.body = body(0);
        c_.body2 = body(20);
        c_.exp = exp("z1=2");
        c_.ds = dataset();
        c_.variant = CLEAR__create_variant_dataset(part_, "Variant");
        zy_tag_t gone = dataset("Gone");
        ASSERT_EQ(0, ZY_NEWCLEAR_delete_dataset(gone));
        c_.deleted = gone;
        zy_list_p_t faces = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_body_faces(c_.body, &faces));
        ASSERT_EQ(0, ZY_MODL_ask_list_item(faces, 0, &c_.face));
        ZY_MODL_delete_list(&faces);
    }
    ArgContext c_;
};

struct RunCase {
    const char* what;
    std::function<std::pair<zy_tag_t, zy_tag_t>(ClearPart*)> make;  // two bodies
    const char* zone;                                                // default zone, or null
    int type;                                                        // 0 clear
    double distance;                                                 // between the points
};

class ClearRun : public ClearPart, public ::testing::WithParamInterface<RunCase> {
public:
    zy_tag_t make_body(double x, double y, double z, const char* size) { return body(x, y, z, size); }
    zy_tag_t make_cylinder(double x, double y, const char* h, const char* d) { return cylinder(x, y, h, d); }
};

inline const RunCase kRunCases[] = {
    {"blocks 1 apart, zone 2: soft", [](ClearPart* t) {
         auto* r = static_cast<ClearRun*>(t);
         return std::make_pair(r->make_body(0, 0, 0, "10"), r->make_body(11, 0, 0, "10"));
     }, "2", 1, 1.0},
    {"blocks 1 apart, zone 0.5: clear", [](ClearPart* t) {
         auto* r = static_cast<ClearRun*>(t);
         return std::make_pair(r->make_body(0, 0, 0, "10"), r->make_body(11, 0, 0, "10"));
     }, "0.5", 0, 0},
    {"a shared face: touching", [](ClearPart* t) {
         auto* r = static_cast<ClearRun*>(t);
         return std::make_pair(r->make_body(0, 0, 0, "10"), r->make_body(10, 0, 0, "10"));
     }, nullptr, 2, 0},
    {"overlapping by 5: hard", [](ClearPart* t) {
         auto* r = static_cast<ClearRun*>(t);
         return std::make_pair(r->make_body(0, 0, 0, "10"), r->make_body(5, 0, 0, "10"));
     }, nullptr, 3, 0},
    {"a block inside another: hard", [](ClearPart* t) {
         auto* r = static_cast<ClearRun*>(t);
         return std::make_pair(r->make_body(0, 0, 0, "10"), r->make_body(3, 3, 3, "2"));
     }, nullptr, 3, 0},
    {"a cylinder beside a block: 3 apart", [](ClearPart* t) {
         auto* r = static_cast<ClearRun*>(t);
         // Axis at x = 15, radius 2: the nearest side is at x = 13.
         return std::make_pair(r->make_body(0, 0, 0, "10"), r->make_cylinder(15, 5, "10", "4"));
     }, "5", 1, 3.0},
};

// The exports of the old family (the earliest level only).
inline const char* const kOldNames[] = {
    "ZY_OLDCLEAR_ask_analysis_mode",   "ZY_OLDCLEAR_ask_dataset_name",      "ZY_OLDCLEAR_ask_dataset_version",
    "ZY_OLDCLEAR_ask_default_clear_zone", "ZY_OLDCLEAR_ask_exclude_rules",  "ZY_OLDCLEAR_ask_interf_data",
    "ZY_OLDCLEAR_ask_next_dataset",    "ZY_OLDCLEAR_ask_next_interf",       "ZY_OLDCLEAR_ask_num_lists",
    "ZY_OLDCLEAR_ask_obj_all_but_list", "ZY_OLDCLEAR_ask_obj_list",         "ZY_OLDCLEAR_ask_object_clear_zone",
    "ZY_OLDCLEAR_ask_pair_clear_zone", "ZY_OLDCLEAR_ask_preferences",       "ZY_OLDCLEAR_ask_results",
    "ZY_OLDCLEAR_copy_dataset",        "ZY_OLDCLEAR_count_datasets",        "ZY_OLDCLEAR_count_interferences",
    "ZY_OLDCLEAR_create_dataset",      "ZY_OLDCLEAR_delete_all",            "ZY_OLDCLEAR_delete_dataset",
    "ZY_OLDCLEAR_delete_interf",       "ZY_OLDCLEAR_do_clearance_analysis", "ZY_OLDCLEAR_find_dataset",
    "ZY_OLDCLEAR_is_pair_changed",     "ZY_OLDCLEAR_is_pair_included",      "ZY_OLDCLEAR_rename_dataset",
    "ZY_OLDCLEAR_set_analysis_mode",   "ZY_OLDCLEAR_set_default_clear_zone", "ZY_OLDCLEAR_set_exclude_rules",
    "ZY_OLDCLEAR_set_interf_text",     "ZY_OLDCLEAR_set_obj_list",          "ZY_OLDCLEAR_set_object_clear_zone",
    "ZY_OLDCLEAR_set_pair_clear_zone", "ZY_OLDCLEAR_set_pair_exclusion",    "ZY_OLDCLEAR_set_pair_inclusion",
    "ZY_OLDCLEAR_set_preferences",
};

}  // namespace zyt_clear
