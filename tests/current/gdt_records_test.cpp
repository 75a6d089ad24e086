// The tolerancing records converted to the tolerancing layer's values and
// back (the conversions are internal: this program builds them in): zones
// with each modifier kind, material modifier 3 through the layer's flag,
// values kept in both unit systems, keyword lists the layer half refuses,
// feature control frames with composite frames and datum references,
// feature parameters with face sets and modelling rules, datum reference
// frames and datum identifiers.  The internal creators: frames single,
// composite, converted, replaced and asked under their visible mark (a
// refusal rolls back and leaves no mark), the frame of a feature control
// frame found or made, the check of modelling-feature data, features with
// their feature control frames (kept by reopen), modelling-based features
// on the faces their parameter drives, and the walk of an edit's frames.
// Size-like tolerances: the values that count by format, limits-and-fits
// decimals, threads checked against their unit's lists, directed
// dimensions, and the rule table a tolerance is checked against.
// Everything handed out is released by ZY_GDT_free (the fixture checks that
// no block is left).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "feature_fixture.h"
#include "host/error/error.h"
#include "host/testing.h"
#include "host/tol/tol.h"
#include "topology.h"
#include "zy_gdt.h"
#include "zy_gdt_internal.h"
#include "zy_modl_form.h"
#include "zy_modl_topo.h"
#include "zy_undo.h"

namespace zyt_gdt_records_test {

namespace {

// The code a conversion raised (0: none).
int code_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    return 0;
}

class GdtRecordsTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        blocks_ = HOST_TEST_live_blocks();
    }
    // Every record handed out was released: no block is left.
    void TearDown() override {
        EXPECT_EQ(blocks_, HOST_TEST_live_blocks());
        FeaturePartTest::TearDown();
    }
    // The six faces of a block.
    std::vector<zy_tag_t> block_faces() {
        zy_tag_t b = block("10", "20", "30");
        return faces(body_of(b));
    }
    int marks() {
        int n = 0;
        EXPECT_EQ(0, ZY_UNDO_ask_number_of_marks(2, &n));
        return n;
    }
    // The planar face of a body at height z facing up.
    zy_tag_t top_face(zy_tag_t body, double z) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) != 0 || type != 22) continue;
            if (d[2] * norm > 0.5 && box[2] > z - 1e-9 && box[5] < z + 1e-9) return f;
        }
        return NULL_TAG;
    }
    long blocks_ = 0;
};

ZY_GDT_tolerance_zone_s zone_of(int shape, double value, int material) {
    ZY_GDT_tolerance_zone_s z{};
    z.zone_shape = shape;
    z.zone_flag = 7;
    z.value = value;
    z.decimal_places = 3;
    z.material_modifier = material;
    return z;
}

}  // namespace

TEST_F(GdtRecordsTest, ZoneRoundTripsWithMaterialModifierThreeThroughTheFlag) {
    ZY_GDT_tolerance_zone_s in = zone_of(1, 0.05, 3);
    std::optional<TOL_FEAT_zone_s> host = ZY_GDT__map_tol_zone_to_gdt(&in, nullptr);
    ASSERT_TRUE(host.has_value());
    EXPECT_TRUE(host->modifier3);
    EXPECT_EQ(0, host->material_modifier);  // not the layer's 22
    EXPECT_EQ(6, host->zone_shape);
    EXPECT_EQ(23, host->zone_shape2);
    // A metric part: the millimetre triple as given, inches converted.
    EXPECT_DOUBLE_EQ(0.05, host->value.mm_value);
    EXPECT_NEAR(0.05 / 25.4, host->value.inch_value, 1e-15);
    EXPECT_TRUE(host->value.constant);

    ZY_GDT_tolerance_zone_s* out = nullptr;
    ZY_GDT_modifier_data_s* mods = nullptr;
    ZY_GDT__map_tol_zone_to_zy(&*host, &out, &mods);
    ASSERT_NE(nullptr, out);
    EXPECT_EQ(3, out->material_modifier);
    EXPECT_EQ(1, out->zone_shape);
    EXPECT_EQ(7, out->zone_flag);
    EXPECT_DOUBLE_EQ(0.05, out->value);
    EXPECT_EQ(3, out->decimal_places);
    EXPECT_EQ(nullptr, mods);  // no modifiers: none handed out
    ZY_free(out);

    EXPECT_FALSE(ZY_GDT__map_tol_zone_to_gdt(nullptr, nullptr).has_value());
    // Zone shape 3 has no place in the layer's second field; a material
    // modifier one past its range.
    ZY_GDT_tolerance_zone_s bad = zone_of(3, 0.1, 0);
    EXPECT_EQ(1830011, code_of([&] { ZY_GDT__map_tol_zone_to_gdt(&bad, nullptr); }));
    bad = zone_of(0, 0.1, 5);
    EXPECT_EQ(1830010, code_of([&] { ZY_GDT__map_tol_zone_to_gdt(&bad, nullptr); }));
}

TEST_F(GdtRecordsTest, ValuesKeepBothUnitSystemsAndHandOutThePartsOwn) {
    ASSERT_EQ(0, ZY_PART_new(path("inch.prt").c_str(), ZY_PART_ENGLISH, &part_));
    TOL_FEAT_value_s v = ZY_GDT__map_tol_value_to_gdt(77, 0.5, 2);
    EXPECT_FALSE(v.constant);
    EXPECT_EQ(77u, v.inch_expression);
    EXPECT_DOUBLE_EQ(0.5, v.inch_value);
    EXPECT_DOUBLE_EQ(12.7, v.mm_value);
    EXPECT_EQ(2, v.mm_decimals);
    zy_tag_t e = 0;
    double value = 0;
    int places = 0;
    ZY_GDT__map_tol_value_to_zy(v, &e, &value, &places);
    EXPECT_EQ(77u, e);
    EXPECT_DOUBLE_EQ(0.5, value);
    EXPECT_EQ(2, places);
}

TEST_F(GdtRecordsTest, ModifierKindsTravelAndComeBackInTheirOrder) {
    ZY_GDT_kind3_data_s k3{55, 9.0, 2, 41};
    ZY_GDT_tolerance_value_s k6{0, 0.2, 1};
    ZY_GDT_unit_length_data_s k1{66, 65, 0, 3, 4};
    ZY_GDT_unit_area_data_s k2{0, 71, 72, 2, 0};
    int kinds[] = {6, 1, 0, 5, 4, 3};
    ZY_GDT_modifier_data_s m{};
    m.num_modifiers = 6;
    m.modifiers = kinds;
    m.kind3_data = &k3;
    m.kind6_data = &k6;
    m.kind1_data = &k1;
    ZY_GDT_tolerance_zone_s in = zone_of(2, 0.1, 0);
    std::optional<TOL_FEAT_zone_s> host = ZY_GDT__map_tol_zone_to_gdt(&in, &m);
    ASSERT_TRUE(host.has_value());
    EXPECT_TRUE(host->flag0 && host->flag4 && host->has_kind3 && host->has_kind6 && host->has_entry);
    EXPECT_TRUE(host->kind6_flag);  // second zone-shape field 24
    EXPECT_EQ(0.0, host->kind3.mm_value);  // expressions only
    EXPECT_EQ(41, host->kind3_word);
    EXPECT_EQ(0, host->entry.kind);
    EXPECT_TRUE(host->entry.has_extra);

    ZY_GDT_tolerance_zone_s* out = nullptr;
    ZY_GDT_modifier_data_s* mods = nullptr;
    ZY_GDT__map_tol_zone_to_zy(&*host, &out, &mods);
    ASSERT_NE(nullptr, mods);
    ASSERT_EQ(5, mods->num_modifiers);  // kind 5 was ignored
    EXPECT_EQ((std::vector<int>{3, 0, 4, 6, 1}), std::vector<int>(mods->modifiers, mods->modifiers + 5));
    EXPECT_EQ(55u, mods->kind3_data->expression);
    EXPECT_EQ(41, mods->kind3_data->carried);
    EXPECT_DOUBLE_EQ(0.2, mods->kind6_data->value);
    EXPECT_EQ(65u, mods->kind1_data->expression);
    EXPECT_EQ(66u, mods->kind1_data->second_expression);
    EXPECT_EQ(4, mods->kind1_data->second_decimal_places);
    EXPECT_EQ(2, out->zone_shape);
    ZY_free(out);
    ASSERT_EQ(0, ZY_GDT_free(ZY_GDT_MODIFIER_DATA_RECORD, mods));
    ZY_free(mods);

    // Kind 2 alone comes back as kind 2; with kind 1 too, or a listed kind
    // without its block, the zone cannot hold it: 1830012.
    int area[] = {2};
    ZY_GDT_modifier_data_s m2{};
    m2.num_modifiers = 1;
    m2.modifiers = area;
    m2.kind2_data = &k2;
    host = ZY_GDT__map_tol_zone_to_gdt(&in, &m2);
    ZY_GDT__map_tol_zone_to_zy(&*host, &out, &mods);
    ASSERT_NE(nullptr, mods);
    EXPECT_EQ(2, mods->modifiers[0]);
    EXPECT_EQ(71u, mods->kind2_data->first_expression);
    EXPECT_EQ(72u, mods->kind2_data->second_expression);
    EXPECT_EQ(0u, mods->kind2_data->third_expression);
    ZY_free(out);
    ZY_GDT_free(ZY_GDT_MODIFIER_DATA_RECORD, mods);
    ZY_free(mods);
    int both[] = {1, 2};
    m2.num_modifiers = 2;
    m2.modifiers = both;
    m2.kind1_data = &k1;
    EXPECT_EQ(1830012, code_of([&] { ZY_GDT__map_tol_zone_to_gdt(&in, &m2); }));
    int lone[] = {6};
    ZY_GDT_modifier_data_s m3{};
    m3.num_modifiers = 1;
    m3.modifiers = lone;
    EXPECT_EQ(1830012, code_of([&] { ZY_GDT__map_tol_zone_to_gdt(&in, &m3); }));
}

TEST_F(GdtRecordsTest, KeywordsTheLayerRefusesAreLeftOut) {
    struct Row {
        int owner_kind;
        std::vector<int> keywords;
        std::vector<int> host;
    } rows[] = {
        {0, {5, 16, 0}, {0, 7}},   // a frame: 16 refused in the middle
        {0, {16, 16, 16}, {}},     // all refused: an empty list
        {0, {13}, {}},             // host 13 is no frame keyword
        {1, {13, 12, 4}, {13, 2}},  // a size-like tolerance: host 10 refused
        {2, {17, 16, 20}, {17, 20}},  // a feature
    };
    for (const Row& r : rows) {
        ZY_GDT_modifier_data_s m{};
        std::vector<int> k = r.keywords;
        m.num_keywords = static_cast<int>(k.size());
        m.keywords = k.data();
        EXPECT_EQ(r.host, ZY_GDT__keywords_to_gdt(part_, r.owner_kind, &m)) << r.owner_kind;
    }
    EXPECT_TRUE(ZY_GDT__keywords_to_gdt(part_, 0, nullptr).empty());
    // Back: the public numbering, 16 unchanged.
    ZY_GDT_modifier_data_s back{};
    ZY_GDT__keywords_to_zy({7, 4, 16}, &back);
    ASSERT_EQ(3, back.num_keywords);
    EXPECT_EQ((std::vector<int>{0, 1, 16}), std::vector<int>(back.keywords, back.keywords + 3));
    ZY_GDT_free(ZY_GDT_MODIFIER_DATA_RECORD, &back);
}

TEST_F(GdtRecordsTest, FeatureControlFramesWithCompositeFramesAndDatumReferences) {
    zy_tag_t a = HOST_TEST_tol_create_object(2, 0, 0);
    zy_tag_t b = HOST_TEST_tol_create_object(2, 0, 1);
    int mods[] = {1};  // host 17
    ZY_GDT_drf_datum_ref_s p = {a, mods, 1, NULL_TAG}, s = {b, nullptr, 0, NULL_TAG};
    ZY_GDT_datum_ref_frame_s data = {nullptr, nullptr, &p, &s, nullptr};
    zy_tag_t ab = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_drf(&data, &ab));
    // A frame whose primary is missing: counting stops there.
    ZY_GDT_datum_ref_frame_s gap = {nullptr, nullptr, nullptr, &s, nullptr};
    zy_tag_t only_b = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_drf(&gap, &only_b));

    TOL_FEAT_fcf_data_s host;
    host.characteristic = 5;  // public 2
    ZY_GDT_tolerance_zone_s z = zone_of(0, 0.2, 0);
    host.frame.zone = *ZY_GDT__map_tol_zone_to_gdt(&z, nullptr);
    host.frame.frame = ab;
    host.composite = true;
    host.composite_frame.zone = host.frame.zone;
    host.composite_frame.frame = only_b;
    host.keywords = {7};
    ZY_GDT_fcf_parms_s* fcf = ZY_GDT__map_fcf_to_zy(&host);
    ASSERT_NE(nullptr, fcf);
    EXPECT_EQ(2, fcf->characteristic);
    ASSERT_EQ(2, fcf->num_frames);
    const ZY_GDT_fcf_frame_s& first = fcf->frames[0];
    ASSERT_NE(nullptr, first.primary);
    EXPECT_EQ(a, first.primary->datum);
    ASSERT_EQ(1, first.primary->num_modifiers);
    EXPECT_EQ(1, first.primary->modifiers[0]);
    ASSERT_NE(nullptr, first.secondary);
    EXPECT_EQ(b, first.secondary->datum);
    EXPECT_EQ(nullptr, first.tertiary);
    // A zone without modifiers: an empty modifier data holds the keywords.
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(nullptr, fcf->frames[i].modifier_data);
        EXPECT_EQ(0, fcf->frames[i].modifier_data->num_modifiers);
        ASSERT_EQ(1, fcf->frames[i].modifier_data->num_keywords);
        EXPECT_EQ(0, fcf->frames[i].modifier_data->keywords[0]);
    }
    EXPECT_EQ(nullptr, fcf->frames[1].primary);
    EXPECT_EQ(nullptr, fcf->frames[1].secondary);
    ASSERT_EQ(0, ZY_GDT_free(ZY_GDT_FCF_RECORD, fcf));
    ZY_free(fcf);

    host.composite = false;
    fcf = ZY_GDT__map_fcf_to_zy(&host);
    EXPECT_EQ(1, fcf->num_frames);
    ZY_GDT_free(ZY_GDT_FCF_RECORD, fcf);
    ZY_free(fcf);
    EXPECT_EQ(nullptr, ZY_GDT__map_fcf_to_zy(nullptr));
}

TEST_F(GdtRecordsTest, FaceSetsRuleOutFacesAndModellingDataAndComeBackAsTwoSets) {
    std::vector<zy_tag_t> f = block_faces();
    ASSERT_GE(f.size(), 4u);
    zy_tag_t set1_faces[] = {f[0]}, set2_faces[] = {f[1], f[2]};
    ZY_GDT_surface_parms_s set1 = {1, set1_faces}, set2 = {2, set2_faces};
    ZY_GDT_surface_parms_s* sets[] = {&set1, &set2};
    zy_tag_t plain[] = {f[3]};
    zy_tag_t feature_list[] = {f[3]};
    ZY_GDT_modl_data_s md = {1, feature_list, 1, NULL_TAG};
    ZY_GDT_modl_data_s* mdl[] = {&md};
    char first_text[] = "A", second_text[] = "hole";
    ZY_GDT_description_s d = {first_text, second_text};
    int keywords[] = {17, 16};
    ZY_GDT_modifier_data_s kw{};
    kw.num_keywords = 2;
    kw.keywords = keywords;
    ZY_GDT_feature_parms_s parms{};
    parms.num_faces = 1;
    parms.faces = plain;
    parms.description = &d;
    parms.feature_type = 3;
    parms.pattern_type = 1;
    parms.keyword_data = &kw;
    parms.num_face_sets = 2;
    parms.face_sets = sets;
    parms.geometric_definition = {3, 8, 2.5, 4};
    parms.num_modl_data = 1;
    parms.modl_data = mdl;

    TOL_FEAT_spec_s spec;
    ZY_GDT__map_feature_spec_to_gdt(part_, &spec, &parms);
    EXPECT_EQ((std::vector<tag_t>{f[0], f[1], f[2]}), spec.faces);
    EXPECT_EQ((std::vector<int>{0, TOL_FEAT_WALL_TWO, TOL_FEAT_WALL_TWO}), spec.ref_ids);
    ASSERT_EQ(1u, spec.rules.size());
    EXPECT_EQ(2, spec.rules[0].type);  // the plain rule: no modelling data
    EXPECT_EQ((std::vector<int>{17}), spec.keywords);
    EXPECT_EQ("A", spec.first_text);
    EXPECT_EQ(3, spec.geo_kind);
    EXPECT_EQ(4, spec.geo_kind3);
    EXPECT_EQ(8, spec.geo_definition);

    ZY_GDT_feature_parms_s* back = ZY_GDT__map_feature_spec_to_zy(&spec);
    ASSERT_EQ(2, back->num_face_sets);
    EXPECT_EQ(1, back->face_sets[0]->num_faces);
    EXPECT_EQ(f[0], back->face_sets[0]->faces[0]);
    EXPECT_EQ(2, back->face_sets[1]->num_faces);
    EXPECT_EQ(3, back->num_faces);
    EXPECT_STREQ("hole", back->description->second_text);
    EXPECT_EQ(1, back->pattern_type);
    EXPECT_EQ(4, back->geometric_definition.kind3_value);
    EXPECT_EQ(0, back->num_modl_data);
    EXPECT_EQ(nullptr, back->modl_data);
    ASSERT_EQ(0, ZY_GDT_free(ZY_GDT_FEATURE_RECORD, back));
    ZY_free(back);

    // Without face sets the modelling data rule out the plain faces.
    parms.num_face_sets = 0;
    ZY_GDT__map_feature_spec_to_gdt(part_, &spec, &parms);
    EXPECT_TRUE(spec.faces.empty());
    ASSERT_EQ(1u, spec.rules.size());
    EXPECT_EQ(1, spec.rules[0].type);
    EXPECT_EQ((std::vector<tag_t>{f[3]}), spec.rules[0].features);
    // Neither: the plain faces, each checked.
    parms.num_modl_data = 0;
    ZY_GDT__map_feature_spec_to_gdt(part_, &spec, &parms);
    EXPECT_EQ((std::vector<tag_t>{f[3]}), spec.faces);
    zy_tag_t not_a_face[] = {part_};
    parms.faces = not_a_face;
    EXPECT_EQ(1830006, code_of([&] { ZY_GDT__map_feature_spec_to_gdt(part_, &spec, &parms); }));
    parms.faces = plain;
    parms.feature_type = 33;
    EXPECT_EQ(1830008, code_of([&] { ZY_GDT__map_feature_spec_to_gdt(part_, &spec, &parms); }));
}

TEST_F(GdtRecordsTest, ModellingRulesOfTypesOneAndFourAreHandedOut) {
    zy_tag_t b1 = block("10", "10", "10"), b2 = block("5", "5", "5", 20);
    TOL_FEAT_spec_s spec;
    spec.feature_type = 3;
    TOL_FEAT_rule_s plain;  // type 2
    TOL_FEAT_rule_s r1;
    r1.type = 1;
    r1.features = {b1, b2};
    r1.parameter = 6;
    r1.occurrence = 0;
    TOL_FEAT_rule_s r3 = r1;
    r3.type = 3;
    TOL_FEAT_rule_s r4 = r1;
    r4.type = 4;
    r4.features = {b2};
    r4.parameter = 8;
    TOL_FEAT_rule_s empty = r1;
    empty.features.clear();
    spec.rules = {plain, r1, r3, empty, r4};
    int n = -1;
    ZY_GDT_modl_data_s** data = nullptr;
    ZY_GDT__map_rule_data_to_zy(spec.feature_type, spec.rules, &n, &data);
    ASSERT_EQ(2, n);
    EXPECT_EQ(2, data[0]->num_features);
    EXPECT_EQ(b2, data[0]->features[1]);
    EXPECT_EQ(6, data[0]->parameter);
    EXPECT_EQ(8, data[1]->parameter);
    for (int i = 0; i < n; ++i) {
        ZY_GDT_free(ZY_GDT_MODL_DATA_RECORD, data[i]);
        ZY_free(data[i]);
    }
    ZY_free(data);
    spec.rules = {plain};
    ZY_GDT__map_rule_data_to_zy(spec.feature_type, spec.rules, &n, &data);
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, data);

    // Public to host: one rule of all the entries' features, the first
    // entry's parameter and occurrence.
    zy_tag_t first[] = {b1}, second[] = {b2};
    ZY_GDT_modl_data_s e1 = {1, first, 3, NULL_TAG}, e2 = {1, second, 5, 99};
    ZY_GDT_modl_data_s* entries[] = {&e1, &e2};
    ZY_GDT__map_rule_data_to_gdt(2, entries, &spec);
    ASSERT_EQ(1u, spec.rules.size());
    EXPECT_EQ((std::vector<tag_t>{b1, b2}), spec.rules[0].features);
    EXPECT_EQ(3, spec.rules[0].parameter);
    EXPECT_EQ(0u, spec.rules[0].occurrence);
}

TEST_F(GdtRecordsTest, FramesAndDatumIdentifiersHandedOutWhole) {
    zy_tag_t a = HOST_TEST_tol_create_object(2, 0, 0);
    TOL_FEAT_frame_data_s host;
    host.has_first_text = true;
    host.first_text = "A|B";
    host.refs[1].datum = a;
    host.refs[1].modifiers = {18, 0};
    host.refs[1].datum_object = 42;
    ZY_GDT_datum_ref_frame_s* f = nullptr;
    ZY_GDT__map_frame_data_to_zy(&host, &f);
    ASSERT_NE(nullptr, f);
    EXPECT_STREQ("A|B", f->first_text);
    EXPECT_EQ(nullptr, f->second_text);
    EXPECT_EQ(nullptr, f->primary);
    ASSERT_NE(nullptr, f->secondary);
    EXPECT_EQ(a, f->secondary->datum);
    EXPECT_EQ((std::vector<int>{2, 4}), std::vector<int>(f->secondary->modifiers, f->secondary->modifiers + 2));
    EXPECT_EQ(42u, f->secondary->datum_object);
    // Back to the layer: the same data.
    std::optional<TOL_FEAT_frame_data_s> again = ZY_GDT__map_drf_data_to_gdt(f);
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(again->has_first_text);
    EXPECT_FALSE(again->has_second_text);
    EXPECT_EQ(host.refs[1].modifiers, again->refs[1].modifiers);
    EXPECT_EQ(0u, again->refs[0].datum);
    ASSERT_EQ(0, ZY_GDT_free(ZY_GDT_DATUM_REF_FRAME_RECORD, f));  // the record too
    EXPECT_FALSE(ZY_GDT__map_drf_data_to_gdt(nullptr).has_value());

    TOL_FEAT_datum_ident_s ident{"B", 12};
    ZY_GDT_datum_ident_parms_s* d = ZY_GDT__map_datum_ident_to_zy(&ident);
    EXPECT_STREQ("B", d->label);
    EXPECT_EQ(12, d->ident_value);
    EXPECT_FALSE(d->flag);
    ZY_GDT_free(ZY_GDT_DATUM_IDENT_RECORD, d);
    ZY_free(d);
}

TEST_F(GdtRecordsTest, FramesMadeConvertedCompositeReplacedAndAskedUnderTheirMark) {
    zy_tag_t a = HOST_TEST_tol_create_object(2, 0, 0);
    zy_tag_t b = HOST_TEST_tol_create_object(2, 0, 1);
    zy_tag_t c = HOST_TEST_tol_create_object(2, 0, 5);
    int mods[] = {0};
    ZY_GDT_drf_datum_ref_s p = {a, mods, 1, NULL_TAG}, s = {b, nullptr, 0, NULL_TAG}, t = {c, nullptr, 0, NULL_TAG};
    char text[] = "ABC";
    ZY_GDT_datum_ref_frame_s data = {text, nullptr, &p, &s, &t};
    const int before = marks();
    zy_tag_t base = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT__convert_create_drf(&data, &base));
    EXPECT_TRUE(ZY_GDT_is_datum_reference_frame(base));
    EXPECT_EQ(before, marks());

    // A tier on the base that takes its first two references.
    zy_tag_t tier = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT__create_comp_drf_internal(base, 2, &tier));
    ZY_GDT_datum_ref_frame_s* asked = nullptr;
    ASSERT_EQ(0, ZY_GDT__ask_drf_internal(tier, &asked));
    ASSERT_NE(nullptr, asked->primary);
    EXPECT_EQ(a, asked->primary->datum);
    EXPECT_EQ(b, asked->secondary->datum);
    EXPECT_EQ(nullptr, asked->tertiary);
    ZY_GDT_free(ZY_GDT_DATUM_REF_FRAME_RECORD, asked);

    // The base replaced: its tier follows.
    ZY_GDT_datum_ref_frame_s swapped = {nullptr, nullptr, &s, &p, nullptr};
    ASSERT_EQ(0, ZY_GDT__set_drf_internal(base, &swapped));
    ASSERT_EQ(0, ZY_GDT__ask_drf_internal(base, &asked));
    EXPECT_EQ(nullptr, asked->first_text);
    EXPECT_EQ(b, asked->primary->datum);
    EXPECT_EQ(1, asked->secondary->num_modifiers);
    ZY_GDT_free(ZY_GDT_DATUM_REF_FRAME_RECORD, asked);
    ASSERT_EQ(0, ZY_GDT__ask_drf_internal(tier, &asked));
    EXPECT_EQ(b, asked->primary->datum);
    ZY_GDT_free(ZY_GDT_DATUM_REF_FRAME_RECORD, asked);
    EXPECT_EQ(before, marks());

    // Refusals: nothing made or changed, no mark left.
    ZY_GDT_drf_datum_ref_s not_a_datum = {base, nullptr, 0, NULL_TAG};
    ZY_GDT_datum_ref_frame_s bad = {nullptr, nullptr, &not_a_datum, nullptr, nullptr};
    struct Row {
        const char* what;
        int code;
        std::function<void()> call;
    } rows[] = {
        {"convert-create", 1830069, [&] { zy_tag_t x; ZY_GDT__convert_create_drf(&bad, &x); }},
        {"set", 1830069, [&] { ZY_GDT__set_drf_internal(base, &bad); }},
        {"set a tier", 1830069, [&] { ZY_GDT__set_drf_internal(tier, &data); }},
        {"precedence 4", 1830063, [&] { zy_tag_t x; ZY_GDT__create_comp_drf_internal(base, 4, &x); }},
        {"tier on a datum", 1830069, [&] { zy_tag_t x; ZY_GDT__create_comp_drf_internal(a, 1, &x); }},
        {"ask a datum", 1830069, [&] { ZY_GDT__ask_drf_internal(a, &asked); }},
    };
    for (const Row& r : rows) {
        const size_t objects = HOST_TEST_part_objects(part_).size();
        EXPECT_EQ(r.code, code_of(r.call)) << r.what;
        EXPECT_EQ(objects, HOST_TEST_part_objects(part_).size()) << r.what;
        EXPECT_EQ(before, marks()) << r.what;
    }
    EXPECT_EQ(nullptr, asked);
    ASSERT_EQ(0, ZY_GDT__ask_drf_internal(base, &asked));
    EXPECT_EQ(b, asked->primary->datum);  // the refused set changed nothing
    ZY_GDT_free(ZY_GDT_DATUM_REF_FRAME_RECORD, asked);
}

TEST_F(GdtRecordsTest, FeatureControlFrameFindsOrMakesItsFrames) {
    zy_tag_t a = HOST_TEST_tol_create_object(2, 0, 0);
    zy_tag_t b = HOST_TEST_tol_create_object(2, 0, 1);
    int mods[] = {0};
    ZY_GDT_datum_ref_s p = {a, mods, 1}, s = {b, nullptr, 0};
    const ZY_GDT_datum_ref_s* refs[] = {&p, &s};
    EXPECT_EQ(NULL_TAG, ZY_GDT__get_datum_frame(true, 0, refs));
    zy_tag_t made = ZY_GDT__get_datum_frame(false, 2, refs);
    ASSERT_TRUE(ZY_GDT_is_datum_reference_frame(made));
    EXPECT_EQ(made, ZY_GDT__get_datum_frame(true, 2, refs));  // found again
    zy_tag_t other = ZY_GDT__get_datum_frame(true, 1, refs);
    EXPECT_NE(made, other);

    ZY_GDT_tolerance_zone_s z1 = zone_of(1, 0.1, 0), z2 = zone_of(0, 0.05, 1);
    int keywords[] = {5, 16};
    ZY_GDT_modifier_data_s kw{};
    kw.num_keywords = 2;
    kw.keywords = keywords;
    ZY_GDT_fcf_frame_s frames[3] = {};
    frames[0] = {&z1, &p, &s, nullptr, &kw};
    frames[1] = {&z2, &p, nullptr, nullptr, nullptr};
    ZY_GDT_fcf_parms_s fcf = {4, 2, frames};  // public 4: the host's 6
    std::optional<TOL_FEAT_fcf_data_s> host = ZY_GDT__map_fcf_to_gdt(part_, &fcf, nullptr);
    ASSERT_TRUE(host.has_value());
    EXPECT_EQ(6, host->characteristic);
    EXPECT_EQ(7, host->frame.zone.zone_shape);  // forced for this characteristic
    EXPECT_EQ(0, host->frame.zone.zone_shape2);
    EXPECT_EQ(made, host->frame.frame);
    ASSERT_TRUE(host->composite);
    ASSERT_TRUE(ZY_GDT_is_datum_reference_frame(host->composite_frame.frame));
    EXPECT_EQ((std::vector<int>{0}), host->keywords);  // 16 refused

    // Back: the composite frame shows the first of the base's references.
    ZY_GDT_fcf_parms_s* back = ZY_GDT__map_fcf_to_zy(&*host);
    EXPECT_EQ(4, back->characteristic);
    ASSERT_NE(nullptr, back->frames[1].primary);
    EXPECT_EQ(a, back->frames[1].primary->datum);
    EXPECT_EQ(nullptr, back->frames[1].secondary);
    EXPECT_DOUBLE_EQ(0.05, back->frames[1].zone->value);
    EXPECT_EQ(1, back->frames[1].zone->material_modifier);
    ZY_GDT_free(ZY_GDT_FCF_RECORD, back);
    ZY_free(back);

    // A first frame whose primary is missing has no frame; a second frame
    // without primary no composite frame.
    frames[0] = {&z1, nullptr, &s, nullptr, nullptr};
    frames[1] = {&z2, nullptr, &p, nullptr, nullptr};
    fcf.characteristic = 0;
    host = ZY_GDT__map_fcf_to_gdt(part_, &fcf, nullptr);
    EXPECT_EQ(NULL_TAG, host->frame.frame);
    EXPECT_TRUE(host->composite);
    EXPECT_EQ(NULL_TAG, host->composite_frame.frame);
    EXPECT_EQ(6, host->frame.zone.zone_shape);
    fcf.num_frames = 3;
    EXPECT_EQ(1830017, code_of([&] { ZY_GDT__map_fcf_to_gdt(part_, &fcf, nullptr); }));
    EXPECT_FALSE(ZY_GDT__map_fcf_to_gdt(part_, nullptr, nullptr).has_value());
}

TEST_F(GdtRecordsTest, ModellingDataChecksEntryByEntry) {
    zy_tag_t plate = block("100", "60", "20");
    zy_tag_t top = top_face(body_of(plate), 20);
    ASSERT_NE(NULL_TAG, top);
    double loc1[3] = {20, 30, 20}, loc2[3] = {60, 30, 20}, down[3] = {0, 0, -1}, up[3] = {0, 0, 1};
    zy_tag_t hole = NULL_TAG, boss = NULL_TAG;
    char d[] = "10", depth[] = "8", tip[] = "0", taper[] = "0";
    ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc1, down, d, depth, tip, top, NULL_TAG, &hole));
    ASSERT_EQ(0, ZY_MODL_create_boss(loc2, up, d, depth, taper, top, &boss));

    zy_tag_t none = NULL_TAG;
    struct Row {
        const char* what;
        std::vector<std::pair<zy_tag_t, std::pair<int, zy_tag_t>>> entries;  // feature, (parameter, occurrence)
        int code;
    } rows[] = {
        {"a hole on its diameter", {{hole, {4, none}}}, 0},
        {"a boss on its size", {{boss, {1, none}}}, 0},
        {"a hole on a counterbore's parameter", {{hole, {5, none}}}, 1830079},
        {"an unknown parameter", {{hole, {2, none}}}, 1830079},
        {"no feature", {{none, {1, none}}}, 1830081},
        {"not a form feature", {{plate, {1, none}}}, 1830078},
        {"an occurrence that is none", {{hole, {1, plate}}}, 1830076},
        {"two occurrences", {{hole, {1, none}}, {boss, {1, plate}}}, 1830077},
        {"two parameters", {{hole, {1, none}}, {boss, {3, none}}}, 1830080},
    };
    for (const Row& r : rows) {
        std::vector<zy_tag_t> features(r.entries.size());
        std::vector<ZY_GDT_modl_data_s> entries(r.entries.size());
        std::vector<ZY_GDT_modl_data_s*> list;
        for (size_t i = 0; i < r.entries.size(); ++i) {
            features[i] = r.entries[i].first;
            entries[i] = {1, &features[i], r.entries[i].second.first, r.entries[i].second.second};
            list.push_back(&entries[i]);
        }
        EXPECT_EQ(r.code, ZY_GDT__validate_modl_data(static_cast<int>(list.size()), list.data())) << r.what;
    }
    // A first entry without features is accepted without further checks.
    ZY_GDT_modl_data_s empty = {0, nullptr, 99, plate};
    ZY_GDT_modl_data_s* first_empty[] = {&empty};
    EXPECT_EQ(0, ZY_GDT__validate_modl_data(1, first_empty));
}

TEST_F(GdtRecordsTest, FeatureWithItsFeatureControlFrameKeptByReopen) {
    zy_tag_t a = HOST_TEST_tol_create_object(2, 0, 0);
    std::vector<zy_tag_t> f = block_faces();
    zy_tag_t face[] = {f[0]};
    ZY_GDT_feature_parms_s parms{};
    parms.num_faces = 1;
    parms.faces = face;
    parms.feature_type = 1;
    ZY_GDT_tolerance_zone_s z = zone_of(0, 0.02, 4);
    ZY_GDT_tolerance_value_s k6{0, 0.5, 1};
    int kinds[] = {6, 0};
    int keywords[] = {5};
    ZY_GDT_modifier_data_s m{};
    m.num_modifiers = 2;
    m.modifiers = kinds;
    m.kind6_data = &k6;
    m.num_keywords = 1;
    m.keywords = keywords;
    ZY_GDT_datum_ref_s p = {a, nullptr, 0};
    ZY_GDT_fcf_frame_s frame = {&z, &p, nullptr, nullptr, &m};
    ZY_GDT_fcf_parms_s fcf_parms = {2, 1, &frame};
    const int before = marks();
    zy_tag_t feature = NULL_TAG, fcf = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT__create_fcf_internal(&parms, &fcf_parms, &feature, &fcf));
    EXPECT_TRUE(ZY_GDT_is_tolerance_feature(feature));
    EXPECT_EQ(before, marks());
    zy_tag_t owner = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_ask_tol_feat_tag(fcf, &owner));
    EXPECT_EQ(feature, owner);

    // Refused frame data (three frames): the feature made first is rolled
    // back, no mark is left.
    ZY_GDT_fcf_frame_s three[3] = {frame, frame, frame};
    ZY_GDT_fcf_parms_s too_many = {2, 3, three};
    const size_t count = HOST_TEST_part_objects(part_).size();
    const int marks_now = marks();
    zy_tag_t none = NULL_TAG, none_fcf = NULL_TAG;
    EXPECT_EQ(1830017, code_of([&] { ZY_GDT__create_fcf_internal(&parms, &too_many, &none, &none_fcf); }));
    EXPECT_EQ(count, HOST_TEST_part_objects(part_).size());
    EXPECT_EQ(marks_now, marks());

    // Reopened: the frame's zone, modifiers, keywords and datum reference.
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<uint32_t> objects = HOST_TEST_part_objects(part_);
    zy_tag_t again = NULL_TAG;
    for (uint32_t t : objects)
        if (FCF_is_fcf(t)) again = t;
    ASSERT_NE(NULL_TAG, again);
    const TOL_FEAT_fcf_data_s again_data = FCF_ask_data(again);
    ZY_GDT_fcf_parms_s* back = ZY_GDT__map_fcf_to_zy(&again_data);
    EXPECT_EQ(2, back->characteristic);
    ASSERT_EQ(1, back->num_frames);
    EXPECT_DOUBLE_EQ(0.02, back->frames[0].zone->value);
    EXPECT_EQ(4, back->frames[0].zone->material_modifier);
    ASSERT_EQ(2, back->frames[0].modifier_data->num_modifiers);
    EXPECT_DOUBLE_EQ(0.5, back->frames[0].modifier_data->kind6_data->value);
    EXPECT_EQ(5, back->frames[0].modifier_data->keywords[0]);
    ASSERT_NE(nullptr, back->frames[0].primary);
    EXPECT_TRUE(ZY_GDT_is_tolerance_feature(TOL_FEAT_ask_feature_of_object(again)));
    ZY_GDT_free(ZY_GDT_FCF_RECORD, back);
    ZY_free(back);

}

TEST_F(GdtRecordsTest, ModellingBasedFeaturesStandOnTheFacesTheirParameterDrives) {
    zy_tag_t plate = block("100", "60", "20");
    zy_tag_t top = top_face(body_of(plate), 20);
    double loc1[3] = {20, 30, 20}, loc2[3] = {60, 30, 20}, down[3] = {0, 0, -1};
    zy_tag_t h1 = NULL_TAG, h2 = NULL_TAG;
    char d[] = "10", d2[] = "6", depth[] = "8", tip[] = "0";
    ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc1, down, d, depth, tip, top, NULL_TAG, &h1));
    ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc2, down, d2, depth, tip, top, NULL_TAG, &h2));
    zy_tag_t holes[] = {h1, h2};
    ZY_GDT_modl_data_s md = {2, holes, 3, NULL_TAG};
    ZY_GDT_modl_data_s* list[] = {&md};
    ZY_GDT_feature_parms_s parms{};
    parms.feature_type = 3;
    parms.num_modl_data = 1;
    parms.modl_data = list;
    const int before = marks();
    int n = 0;
    zy_tag_t* made = nullptr;
    ASSERT_EQ(0, ZY_GDT__create_modl_based_tol_feat_internal(&parms, part_, &n, &made));
    ASSERT_EQ(2, n);
    EXPECT_NE(made[0], made[1]);
    EXPECT_EQ(before, marks());
    // Each on its own hole's wall, measured: 10 and 6.
    EXPECT_NEAR(10.0, HOST_TEST_tol_feature_size(made[0]), 1e-9);
    EXPECT_NEAR(6.0, HOST_TEST_tol_feature_size(made[1]), 1e-9);
    ZY_GDT_feature_parms_s* asked = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_feature_parms(made[1], &asked));
    ASSERT_EQ(1, asked->num_modl_data);
    EXPECT_EQ(h2, asked->modl_data[0]->features[0]);
    EXPECT_EQ(3, asked->modl_data[0]->parameter);
    ZY_GDT_free(ZY_GDT_FEATURE_RECORD, asked);
    ZY_free(asked);

    // The second takes the first hole: its faces and size follow.
    zy_tag_t first[] = {h1};
    ZY_GDT_modl_data_s moved = {1, first, 3, NULL_TAG};
    ZY_GDT_modl_data_s* moved_list[] = {&moved};
    ASSERT_EQ(0, ZY_GDT__set_modl_data_internal(1, moved_list, made[1]));
    ASSERT_EQ(0, ZY_GDT_update_features(1, &made[1]));
    EXPECT_NEAR(10.0, HOST_TEST_tol_feature_size(made[1]), 1e-9);

    // Refused: a parameter the hole does not have, a parameter that drives
    // no face; nothing made or changed, no mark left.
    const size_t objects = HOST_TEST_part_objects(part_).size();
    md.parameter = 5;
    int m = 0;
    zy_tag_t* none = nullptr;
    EXPECT_EQ(1830079, code_of([&] { ZY_GDT__create_modl_based_tol_feat_internal(&parms, part_, &m, &none); }));
    EXPECT_EQ(1830079, code_of([&] { ZY_GDT__set_modl_data_internal(1, list, made[1]); }));
    md.parameter = 1;
    zy_tag_t boss_less[] = {plate};
    ZY_GDT_modl_data_s plain = {1, boss_less, 1, NULL_TAG};
    ZY_GDT_modl_data_s* plain_list[] = {&plain};
    EXPECT_EQ(1830078, code_of([&] { ZY_GDT__set_modl_data_internal(1, plain_list, made[1]); }));
    EXPECT_EQ(nullptr, none);
    EXPECT_EQ(objects, HOST_TEST_part_objects(part_).size());
    EXPECT_EQ(before, marks());
    ZY_free(made);
}

TEST_F(GdtRecordsTest, AnEditWalksEveryFrameWithTheEditedOnesNewData) {
    std::vector<zy_tag_t> f = block_faces();
    TOL_FEAT_spec_s spec;
    spec.feature_type = 1;
    spec.faces = {f[0]};
    tag_t feature = TOL_FEAT_create(part_, spec);
    TOL_FEAT_fcf_data_s one, two, edited;
    one.characteristic = 2;
    two.characteristic = 3;
    edited.characteristic = 9;
    zy_tag_t fcfs[] = {TOL_FEAT_add_fcf(feature, one), TOL_FEAT_add_fcf(feature, two)};
    ZY_GDT__edit_fcf_state_s state;
    state.edited = fcfs[1];
    state.count = 2;
    state.fcfs = fcfs;
    state.new_data = &edited;
    ZY_GDT__edit_fcf_entry_s entry;
    std::vector<int> seen;
    while (ZY_GDT__edit_fcf_callback(&state, &entry)) seen.push_back(entry.data->characteristic);
    EXPECT_EQ((std::vector<int>{2, 9}), seen);
    EXPECT_FALSE(ZY_GDT__edit_fcf_callback(&state, &entry));
}

namespace {

ZY_GDT_size_tolerance_parms_s size_of(int format, double first, double second) {
    ZY_GDT_size_tolerance_parms_s z{};
    z.size_value_type = 2;
    z.first_value = first;
    z.first_decimal_places = 3;
    z.second_value = second;
    z.second_decimal_places = 3;
    z.tol_format = format;
    z.decimal_places = 2;
    return z;
}

}  // namespace

TEST_F(GdtRecordsTest, SizeTolerancesSendTheValuesTheirFormatCounts) {
    struct Row {
        int format;
        double second;
        int kind;  // 3 one value, 4 two
    } rows[] = {{6, 0.2, 3}, {4, 0.0, 3}, {4, 0.001, 4}, {5, 1e-11, 3}, {0, 0.0, 4}};
    for (const Row& r : rows) {
        ZY_GDT_size_tolerance_parms_s in = size_of(r.format, 0.1, r.second);
        std::optional<TOL_FEAT_size_s> host = ZY_GDT__map_size_tol_to_gdt(part_, &in, nullptr);
        ASSERT_TRUE(host.has_value());
        EXPECT_EQ(r.kind, host->value_count_kind) << r.format << " " << r.second;
        EXPECT_EQ(r.kind == 4 ? r.second : 0.0, host->block.values[1].mm_value) << r.format;
    }
    int keywords[] = {13, 12};  // host 13 kept, host 10 refused
    ZY_GDT_modifier_data_s kw{};
    kw.num_keywords = 2;
    kw.keywords = keywords;
    ZY_GDT_size_tolerance_parms_s in = size_of(2, 0.1, -0.05);
    in.keyword_data = &kw;
    std::optional<TOL_FEAT_size_s> host = ZY_GDT__map_size_tol_to_gdt(part_, &in, nullptr);
    EXPECT_EQ(2, host->mm_decimals);  // a metric part: the caller's places there
    EXPECT_EQ(4, host->block.format);
    ZY_GDT_size_tolerance_parms_s* back = ZY_GDT__map_size_tol_to_zy(&*host);
    EXPECT_EQ(2, back->size_value_type);
    EXPECT_EQ(0, back->size_reserved);
    EXPECT_DOUBLE_EQ(-0.05, back->second_value);
    EXPECT_EQ(2, back->tol_format);
    EXPECT_EQ(2, back->decimal_places);
    ASSERT_EQ(1, back->keyword_data->num_keywords);
    EXPECT_EQ(13, back->keyword_data->keywords[0]);
    ZY_GDT_free(ZY_GDT_MODIFIER_DATA_RECORD, back->keyword_data);
    ZY_free(back->keyword_data);
    ZY_free(back);
    in.tol_format = 7;
    EXPECT_EQ(1830015, code_of([&] { ZY_GDT__map_size_tol_to_gdt(part_, &in, nullptr); }));
    in.tol_format = 2;
    in.size_value_type = 6;
    EXPECT_EQ(1830038, code_of([&] { ZY_GDT__map_size_tol_to_gdt(part_, &in, nullptr); }));

    // Depths: the values travel as expressions only.
    ZY_GDT_depth_tolerance_parms_s depth = {5.0, 88, 0.3, 2, 0, 0.0, 1, 4, 1};
    std::optional<TOL_FEAT_size_s> made;
    ZY_GDT__map_depth_tol_to_gdt(part_, &depth, &made);
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(3, made->value_count_kind);
    EXPECT_EQ(0.0, made->block.values[0].mm_value);
    ZY_GDT_depth_tolerance_parms_s* d = ZY_GDT__map_depth_tol_to_zy(&*made);
    EXPECT_EQ(88u, d->first_expression);
    EXPECT_EQ(2, d->first_decimal_places);
    EXPECT_EQ(4, d->tol_format);
    EXPECT_EQ(1, d->decimal_places);
    ZY_free(d);
}

TEST_F(GdtRecordsTest, LimitsAndFitsTakeTheDecimalsOfTheMorePreciseValue) {
    std::vector<zy_tag_t> f = block_faces();
    TOL_FEAT_spec_s spec;
    spec.feature_type = 3;
    spec.faces = {f[0]};
    tag_t hole = TOL_FEAT_create(part_, spec);
    spec.feature_type = 1;
    tag_t plane = TOL_FEAT_create(part_, spec);
    ZY_GDT_limits_and_fits_parms_s fits = {nullptr, nullptr, 0, 0, 4, 0};
    std::optional<TOL_FEAT_size_s> host = ZY_GDT__map_lim_fits_tol_to_gdt(hole, &fits, nullptr, 0.025, 0.1);
    EXPECT_EQ(3, host->block.values[0].mm_decimals);
    EXPECT_DOUBLE_EQ(0.025, host->block.values[0].inch_value);  // unconverted in both
    EXPECT_EQ(3, host->size_value_type);
    EXPECT_EQ(4, host->mm_decimals);
    EXPECT_EQ(2, host->block.format);
    EXPECT_EQ(4, host->value_count_kind);
    host = ZY_GDT__map_lim_fits_tol_to_gdt(plane, &fits, nullptr, 0.5, 0.25);
    EXPECT_EQ(3, host->block.values[1].mm_decimals);  // a millimetre part: at least 3
    EXPECT_EQ(1, host->size_value_type);

    ASSERT_EQ(0, ZY_PART_new(path("inch.prt").c_str(), ZY_PART_ENGLISH, &part_));
    std::vector<zy_tag_t> g = block_faces();
    spec.faces = {g[0]};
    tag_t inch_plane = TOL_FEAT_create(part_, spec);
    host = ZY_GDT__map_lim_fits_tol_to_gdt(inch_plane, &fits, nullptr, 0.5, 0.25);
    EXPECT_EQ(2, host->block.values[0].inch_decimals);
}

TEST_F(GdtRecordsTest, ThreadsAreCheckedAgainstTheListsOfTheirUnit) {
    std::vector<zy_tag_t> f = block_faces();
    TOL_FEAT_spec_s spec;
    spec.feature_type = 25;
    spec.faces = {f[0]};
    tag_t thread = TOL_FEAT_create(part_, spec);
    char g[] = "g", big_h[] = "H", x[] = "x";
    struct Row {
        int n1;
        char* t1;
        int n2;
        char* t2;
        bool valid;
    } rows[] = {{6, g, 6, big_h, true}, {2, g, 6, big_h, false}, {6, x, 6, g, false}, {6, g, 0, g, false},
                {6, nullptr, 6, g, false}};
    for (const Row& r : rows) {
        ZY_GDT_thread_data_s t = {r.n1, r.t1, r.n2, r.t2, 0};
        ZY_GDT_thread_tolerance_parms_s p = {&t, nullptr};
        EXPECT_EQ(r.valid, ZY_GDT__is_valid_thread_tolerance(thread, &p)) << r.n1;
    }
    ZY_GDT_thread_data_s t = {6, g, 7, big_h, 3};
    ZY_GDT_thread_tolerance_parms_s p = {&t, nullptr};
    std::optional<TOL_FEAT_size_s> host = ZY_GDT__map_thread_tol_to_gdt(thread, &p, nullptr);
    ASSERT_TRUE(host && host->has_thread);
    EXPECT_EQ("H", host->thread.unit0_text2);
    EXPECT_EQ(0, host->thread.unit1_number);  // unit 0 reads the first four
    ZY_GDT_thread_tolerance_parms_s* back = ZY_GDT__map_thread_tol_to_zy(&*host);
    EXPECT_STREQ("g", back->thread->unit0_text1);
    EXPECT_EQ(7, back->thread->unit0_number2);
    ASSERT_EQ(0, ZY_GDT_free(ZY_GDT_THREAD_TOLERANCE_RECORD, back));
    EXPECT_EQ(nullptr, back->thread);
    ZY_free(back);

    // An inch part: unit 1, its class of fit.
    ASSERT_EQ(0, ZY_PART_new(path("inch.prt").c_str(), ZY_PART_ENGLISH, &part_));
    std::vector<zy_tag_t> h = block_faces();
    spec.faces = {h[0]};
    tag_t inch_thread = TOL_FEAT_create(part_, spec);
    for (int n : {0, 2, 4}) {
        ZY_GDT_thread_data_s u = {0, nullptr, 0, nullptr, n};
        ZY_GDT_thread_tolerance_parms_s q = {&u, nullptr};
        EXPECT_EQ(n == 2, ZY_GDT__is_valid_thread_tolerance(inch_thread, &q)) << n;
    }
}

TEST_F(GdtRecordsTest, DirectedDimensionsKeepTheCallersSizeValueType) {
    std::vector<zy_tag_t> f = block_faces();
    TOL_FEAT_spec_s spec;
    spec.feature_type = 1;
    spec.faces = {f[0]};
    tag_t plane = TOL_FEAT_create(part_, spec);
    zy_tag_t target[] = {f[1], f[2]};
    ZY_GDT_surface_parms_s surface = {2, target};
    ZY_GDT_directed_dimension_s in{};
    in.dimension_kind = 1;
    in.size = size_of(2, 20.0, 0.1);
    in.size.size_value_type = 4;
    in.surface = &surface;
    in.geometric_definition = {2, 5, 1.5, 0};
    TOL_FEAT_dimension_spec_s host;
    ZY_GDT__map_zy_to_directed_dim(plane, &in, &host);
    EXPECT_EQ(1, host.kind);
    EXPECT_EQ((std::vector<tag_t>{f[1], f[2]}), host.faces);
    EXPECT_EQ((std::vector<int>{0, 0}), host.ref_ids);
    EXPECT_EQ(4, host.tolerance.size_value_type);

    ZY_GDT_directed_dimension_s out{};  // zero-filled: size_value_type 0 stays
    ZY_GDT__map_directed_dim_to_zy(host, &out);
    EXPECT_EQ(1, out.dimension_kind);
    EXPECT_EQ(0, out.size.size_value_type);
    EXPECT_DOUBLE_EQ(20.0, out.size.first_value);
    EXPECT_DOUBLE_EQ(1.5, out.geometric_definition.value);
    ASSERT_NE(nullptr, out.surface);
    EXPECT_EQ(2, out.surface->num_faces);
    ASSERT_NE(nullptr, out.size.keyword_data);
    ASSERT_EQ(0, ZY_GDT_free(ZY_GDT_DIRECTED_DIMENSION_RECORD, &out));
    EXPECT_EQ(nullptr, out.size.keyword_data);

    in.dimension_kind = 5;  // another kind leaves the kind as initialised
    ZY_GDT__map_zy_to_directed_dim(plane, &in, &host);
    EXPECT_EQ(-1, host.kind);
    zy_tag_t bad[] = {plane};
    surface = {1, bad};
    EXPECT_EQ(1830006, code_of([&] { ZY_GDT__map_zy_to_directed_dim(plane, &in, &host); }));
}

TEST_F(GdtRecordsTest, TolerancesAreCheckedAgainstTheRuleTable) {
    std::vector<zy_tag_t> f = block_faces();
    auto make = [&](int type, zy_tag_t face) {
        TOL_FEAT_spec_s spec;
        spec.feature_type = type;
        spec.faces = {face};
        return TOL_FEAT_create(part_, spec);
    };
    tag_t plane = make(1, f[0]), hole = make(3, f[1]), thread = make(25, f[2]);
    zy_tag_t datum = HOST_TEST_tol_create_object(2, 0, 0);
    auto fcf_rc = [&](tag_t feature, int characteristic, zy_tag_t primary) {
        ZY_GDT_datum_ref_s p = {primary, nullptr, 0};
        ZY_GDT_fcf_frame_s frame = {nullptr, primary ? &p : nullptr, nullptr, nullptr, nullptr};
        ZY_GDT_fcf_parms_s fcf = {characteristic, 1, &frame};
        return ZY_GDT__validate_tolerance(feature, 5, &fcf);
    };
    EXPECT_EQ(0, fcf_rc(plane, 1, NULL_TAG));        // flatness on a plane
    EXPECT_EQ(1830050, fcf_rc(hole, 1, NULL_TAG));   // not on a hole
    EXPECT_EQ(0, fcf_rc(hole, 3, NULL_TAG));         // cylindricity on a hole
    EXPECT_EQ(1830050, fcf_rc(plane, 3, NULL_TAG));  // not on a plane
    EXPECT_EQ(0, fcf_rc(plane, 7, datum));           // perpendicular to a datum
    EXPECT_EQ(1830050, fcf_rc(plane, 7, plane));     // not to itself
    EXPECT_EQ(1830009, code_of([&] { fcf_rc(plane, 14, NULL_TAG); }));
    struct Row {
        tag_t feature;
        int type;
        int code;
    } rows[] = {{hole, 6, 0},       {plane, 6, 1830050},  {thread, 13, 0},      {hole, 11, 1830050},
                {plane, 11, 1830050}, {thread, 12, 0},     {hole, 12, 0},        {plane, 12, 1830050},
                {thread, 14, 0},    {hole, 14, 1830050},  {plane, 14, 1830050}};
    for (const Row& r : rows) EXPECT_EQ(r.code, ZY_GDT__validate_tolerance(r.feature, r.type, nullptr)) << r.type;
    zy_tag_t own[] = {f[0]}, other[] = {f[3]};
    ZY_GDT_surface_parms_s surface = {1, own};
    ZY_GDT_directed_dimension_s directed{};
    directed.surface = &surface;
    EXPECT_EQ(1830050, ZY_GDT__validate_tolerance(plane, 9, &directed));  // to its own face
    surface.faces = other;
    EXPECT_EQ(0, ZY_GDT__validate_tolerance(plane, 9, &directed));
    EXPECT_EQ(3000004, code_of([&] { ZY_GDT__validate_tolerance(plane, 2, nullptr); }));
    EXPECT_EQ(1830002, code_of([&] { ZY_GDT__validate_tolerance(datum, 6, nullptr); }));
}

}  // namespace zyt_gdt_records_test
