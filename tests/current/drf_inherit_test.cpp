// Inheriting feature dimensions into member views through the annotation
// template part: the part file of the work part's template name in the
// folder VRAX_ANNOTATION_TEMPLATE_DIR names, loaded for the call and
// unloaded again.  A block's lengths and a cylinder's diameter become
// dimensions on the view's curves of the feature's edges, with the
// template's drafting settings, answering as inherited annotation with the
// feature and its expression; they follow the model, go with undo and
// survive reopen.  Every refusal leaves nothing: no dimension, no mark, no
// template part loaded.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/annot_dimension.h"
#include "host/annot/callout.h"
#include "host/display/view_store.h"
#include "host/sketch/sketch.h"
#include "host/testing.h"
#include "view_support.h"
#include "zy_assem.h"
#include "zy_drf_callout.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_sket.h"
#include "zy_undo.h"

namespace zyt_drf_inherit_test {

namespace {

// One inherited dimension as a user sees it.
struct Inherited {
    zy_tag_t dimension;
    int subtype;
    double value;
    std::string text;
    zy_tag_t parent;
    zy_tag_t expression;
};

class InheritFeatureDataTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        folder_ = path("templates");
        ASSERT_EQ(0, ::mkdir(folder_.c_str(), 0700));
    }
    // A template part of that name in the folder: dimensions in it show
    // three decimal places.  The work part stays the displayed one.
    void make_template(const char* name = "template_a.prt") {
        zy_tag_t t = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new((folder_ + "/" + name).c_str(), ZY_PART_METRIC, &t));
        ANN_settings s = ANN_ask_settings(t);
        s.ints[ANN_SET_decimal_places] = 3;
        ANN_set_settings(t, s);
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_close(t, 1, 1));
        ASSERT_EQ(0, ZY_PART_set_display_part(part_));
    }
    // The template set up whole: the variable, the name, the file.
    void use_template() {
        make_template();
        HOST_TEST_setenv("VRAX_ANNOTATION_TEMPLATE_DIR", folder_.c_str());
        ASSERT_EQ(0, ZY_DRF_set_annotation_template(const_cast<char*>("template_a.prt")));
    }
    // A view of the model view `model` on a new drawing, or at `x` on the
    // current one.
    zy_tag_t member_view(const char* model, double x = 0) {
        zy_tag_t dwg = NULL_TAG;
        if (x == 0) {
            ZY_DRAW_info_t info = view_support_a3();
            std::string name = "SHEET" + std::to_string(++drawings_);
            EXPECT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>(name.c_str()), &info, &dwg));
        } else {
            EXPECT_EQ(0, ZY_DRAW_ask_current_drawing(&dwg));
        }
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        double ref[2] = {x == 0 ? 200 : x, 150};
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_import_view(dwg, ES_find_existing_view(part_, model), ref, &vi, &v));
        return v;
    }
    int inherit(std::vector<zy_tag_t> features, std::vector<zy_tag_t> views) {
        std::vector<zy_tag_t> values(features.size(), NULL_TAG);
        return ZY_DRF_inherit_feature_data(static_cast<int>(features.size()), features.data(), values.data(),
                                           static_cast<int>(views.size()), views.data());
    }
    // The inherited dimensions of the part seen in `view` (0: any), by value.
    std::vector<Inherited> inherited(zy_tag_t view = NULL_TAG) {
        std::vector<Inherited> out;
        for (tag_t t : OM_ask_part_objects_of_class(ZY_PART_ask_display_part(), TRX::ANNOT::Annotation::ThisClassId())) {
            const auto* a = OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(t));
            bool yes = false;
            if (a->type != 26 || ZY_DRF_is_inherited_pmi(t, &yes) != 0 || !yes) continue;
            if (view != NULL_TAG && ANN_resolve_ref(a->OwningPart(), a->view) != view) continue;
            Inherited i{t, a->subtype, DIM_ask_value(t), a->texts.empty() ? "" : a->texts[0], NULL_TAG, NULL_TAG};
            EXPECT_EQ(0, ZY_DRF_ask_parent_of_inherited_pmi(t, &i.parent));
            EXPECT_EQ(0, ZY_DRF_ask_assoc_exp(t, &i.expression));
            out.push_back(i);
        }
        std::sort(out.begin(), out.end(), [](const Inherited& a, const Inherited& b) { return a.value < b.value; });
        return out;
    }
    double value_of(zy_tag_t exp) {
        double v = -1;
        EXPECT_EQ(0, ZY_MODL_ask_exp_tag_value(exp, &v));
        return v;
    }
    int marks() {
        int n = -1;
        EXPECT_EQ(0, ZY_UNDO_ask_number_of_marks(ZY_UNDO_any_vis, &n));
        return n;
    }

    std::string folder_;
    int drawings_ = 0;
};

}  // namespace

TEST_F(InheritFeatureDataTest, ABlocksLengthsShownInATopViewFollowTheModelUndoAndReopen) {
    zy_tag_t blk = block("len=100", "50", "20");
    zy_tag_t top = member_view("TOP");
    use_template();
    const int parts = ZY_PART_ask_num_parts();
    ASSERT_EQ(0, inherit({blk}, {top}));
    EXPECT_EQ(parts, ZY_PART_ask_num_parts()) << "the template part is unloaded";
    EXPECT_EQ(0, marks());
    // Seen from the top: X and Y at their true lengths, Z end on.
    std::vector<Inherited> got = inherited(top);
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ(50.0, got[0].value);
    EXPECT_EQ(100.0, got[1].value);
    EXPECT_EQ("50.000", got[0].text) << "the template's decimal places";
    EXPECT_EQ("100.000", got[1].text);
    for (const Inherited& i : got) {
        EXPECT_EQ(DIM_subtype_parallel, i.subtype);
        EXPECT_EQ(blk, i.parent);
        EXPECT_EQ(i.value, value_of(i.expression)) << "the size it shows";
        bool display = true;
        ASSERT_EQ(0, ZY_DRF_is_pmi_display_instance(i.dimension, &display));
        EXPECT_FALSE(display);
    }
    // Inheriting again makes nothing new.
    ASSERT_EQ(0, inherit({blk}, {top}));
    EXPECT_EQ(2u, inherited().size());

    // Lengthened: the same dimension follows its curve.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "lengthen", &mark));
    edit_size(blk, 100, 130);
    got = inherited(top);
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ(got[1].dimension, inherited(top)[1].dimension);
    EXPECT_NEAR(130.0, got[1].value, 1e-9);
    EXPECT_EQ("130.000", got[1].text);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "lengthen"));
    EXPECT_NEAR(100.0, inherited(top)[1].value, 1e-9);
    ZY_UNDO_delete_all_marks();

    // A front view shows X and Z; reopen keeps every link.
    zy_tag_t front = member_view("FRONT");
    ASSERT_EQ(0, inherit({blk}, {front}));
    got = inherited(front);
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ(20.0, got[0].value);
    EXPECT_EQ(100.0, got[1].value);
    ASSERT_NE(NULL_TAG, reopen());
    got = inherited();
    ASSERT_EQ(4u, got.size());
    for (const Inherited& i : got) {
        EXPECT_NE(NULL_TAG, i.parent);
        EXPECT_EQ(i.value, value_of(i.expression));
    }
}

TEST_F(InheritFeatureDataTest, UndoingTheMarkBeforeTakesTheDimensionsAndTheirLinksAway) {
    zy_tag_t blk = block("len=100", "50", "20");
    zy_tag_t top = member_view("TOP");
    use_template();
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, inherit({blk}, {top}));
    ASSERT_EQ(2u, inherited().size());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "before"));
    EXPECT_TRUE(inherited().empty());
    EXPECT_TRUE(OM_ask_part_objects_of_class(part_, TRX::ANNOT::InheritedLink::ThisClassId()).empty());
    ZY_UNDO_delete_all_marks();
}

TEST_F(InheritFeatureDataTest, ACylindersDiameterOnlyWhereItsEdgeIsSeenAsACircle) {
    double origin[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
    zy_tag_t cyl = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, const_cast<char*>("22"),
                                         const_cast<char*>("dia=10"), dir, &cyl));
    zy_tag_t top = member_view("TOP"), front = member_view("FRONT", 100);
    use_template();
    ASSERT_EQ(0, inherit({cyl}, {top, front}));
    std::vector<Inherited> seen = inherited(top);
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(DIM_subtype_diameter, seen[0].subtype);
    EXPECT_EQ(10.0, seen[0].value);
    EXPECT_EQ(cyl, seen[0].parent);
    // From the front its circular edges are seen edge on: no edge shows the diameter.
    EXPECT_TRUE(inherited(front).empty());
}

TEST_F(InheritFeatureDataTest, AnOldSketchsDimensionsShownInAView) {
    const double o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    const zy_tag_t s = HOST_TEST_create_legacy_sketch(part_, "OLD", o, x, y);
    char name[31] = "OLD";
    zy_tag_t active = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_initialize_sketch(name, &active));
    ZY_CURVE_line_t l = {{0, 0, 0}, {10, 0, 0}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    ASSERT_EQ(0, ZY_SKET_add_objects(s, 1, &line));
    const zy_tag_t both[2] = {line, line};
    const int codes[2] = {1, 1}, values[2] = {1, 2};
    const double at[3] = {5, -3, 0};
    char exp_name[ZY_SKET_LEGACY_TEXT_SIZE] = "";
    zy_tag_t dim = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_legacy_dimension(1, both, codes, values, at, exp_name, &dim));
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    zy_tag_t top = member_view("TOP");
    use_template();
    ASSERT_EQ(0, inherit({s}, {top}));
    std::vector<Inherited> got = inherited(top);
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(10.0, got[0].value);
    EXPECT_EQ("10.000", got[0].text);
    EXPECT_EQ(s, got[0].parent);
    EXPECT_EQ(SKET_ask_exp_of_dim(dim), got[0].expression);
}

TEST_F(InheritFeatureDataTest, TemplateFailuresAreReportedAndLeaveNothing) {
    zy_tag_t blk = block("len=100", "50", "20");
    zy_tag_t top = member_view("TOP");
    make_template();
    {
        std::ofstream junk(folder_ + "/junk.prt");
        junk << "not a part file";
    }
    ASSERT_EQ(0, ::mkdir((folder_ + "/folder.prt").c_str(), 0700));
    // A template just over the bound (sparse: no memory taken).
    const std::string big = folder_ + "/big.prt";
    std::ofstream(big).put('x');
    ASSERT_EQ(0, ::truncate(big.c_str(), ANN_INH_template_max_bytes + 1));
    // A link out of the folder to a real part.
    const std::string outside = path("outside.prt");
    {
        zy_tag_t t = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(outside.c_str(), ZY_PART_METRIC, &t));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_close(t, 1, 1));
        ASSERT_EQ(0, ZY_PART_set_display_part(part_));
    }
    ASSERT_EQ(0, ::symlink(outside.c_str(), (folder_ + "/link.prt").c_str()));
    struct Row {
        const char* dir;   // null: unset
        const char* name;  // null: as before (none to begin with)
        int code;
    } rows[] = {
        {"folder", nullptr, 1175160},            {nullptr, "template_a.prt", 1175159},
        {"", "template_a.prt", 1175159},         {"relative", "template_a.prt", 1175160},
        {"folder", "missing.prt", 1175160},      {"folder", "junk.prt", 1175160},
        {"folder", "folder.prt", 1175160},       {"folder", "big.prt", 1175160},
        {"folder", "link.prt", 1175160},
    };
    const int parts = ZY_PART_ask_num_parts();
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.dir ? r.dir : "<unset>") + " " + (r.name ? r.name : "<none>"));
        const std::string dir = r.dir && std::string(r.dir) == "folder" ? folder_ : (r.dir ? r.dir : "");
        HOST_TEST_setenv("VRAX_ANNOTATION_TEMPLATE_DIR", r.dir ? dir.c_str() : nullptr);
        if (r.name) {
            ASSERT_EQ(0, ZY_DRF_set_annotation_template(const_cast<char*>(r.name)));
        }
        EXPECT_EQ(r.code, inherit({blk}, {top}));
        EXPECT_EQ(parts, ZY_PART_ask_num_parts());
        EXPECT_EQ(0, marks());
        EXPECT_TRUE(inherited().empty());
    }
}

TEST_F(InheritFeatureDataTest, ATemplateLoadedAlreadyIsRefusedAndStaysLoaded) {
    zy_tag_t blk = block("len=100", "50", "20");
    zy_tag_t top = member_view("TOP");
    use_template();
    ZY_PART_load_status_s ls;
    zy_tag_t t = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_open_quiet((folder_ + "/template_a.prt").c_str(), &t, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_PART_set_display_part(part_));
    EXPECT_EQ(1175170, inherit({blk}, {top}));
    EXPECT_EQ(t, ZY_PART_ask_part_tag((folder_ + "/template_a.prt").c_str())) << "left loaded";
    EXPECT_TRUE(inherited().empty());
}

TEST_F(InheritFeatureDataTest, TheComponentsATemplateBringsAreUnloadedWithIt) {
    zy_tag_t blk = block("len=100", "50", "20");
    zy_tag_t top = member_view("TOP");
    const std::string comp = path("comp.prt"), file = folder_ + "/template_a.prt";
    zy_tag_t c = NULL_TAG, t = NULL_TAG, inst = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(comp.c_str(), ZY_PART_METRIC, &c));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_new(file.c_str(), ZY_PART_METRIC, &t));
    ZY_PART_load_status_s ls;
    const double origin[3] = {0, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(t, comp.c_str(), "", "C", origin, csys, 1, &inst, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close(t, 1, 1));
    ASSERT_EQ(0, ZY_PART_close(c, 1, 1));
    ASSERT_EQ(0, ZY_PART_set_display_part(part_));
    HOST_TEST_setenv("VRAX_ANNOTATION_TEMPLATE_DIR", folder_.c_str());
    ASSERT_EQ(0, ZY_DRF_set_annotation_template(const_cast<char*>("template_a.prt")));
    const int parts = ZY_PART_ask_num_parts();
    ASSERT_EQ(0, inherit({blk}, {top}));
    EXPECT_EQ(parts, ZY_PART_ask_num_parts());
    EXPECT_EQ(NULL_TAG, ZY_PART_ask_part_tag(comp.c_str())) << "the component went with its template";
    EXPECT_EQ(2u, inherited().size());
}

TEST_F(InheritFeatureDataTest, BadArgumentsGiveTheirCodesAndLeaveNothing) {
    zy_tag_t blk = block("len=100", "50", "20");
    zy_tag_t gone = block("5", "5", "5", 200, 0, 0);
    zy_tag_t elsewhere = member_view("TOP");
    zy_tag_t top = member_view("TOP");
    use_template();
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&list));
    ASSERT_EQ(0, ZY_MODL_put_list_item(list, gone));
    ASSERT_EQ(0, ZY_MODL_delete_feature(list));
    ZY_MODL_delete_list(&list);
    zy_tag_t sheet = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_ask_current_drawing(&sheet));
    zy_tag_t model_view = ES_find_existing_view(part_, "TOP");
    zy_tag_t exp = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("other=3", &exp));
    zy_tag_t f[1] = {blk}, none[1] = {NULL_TAG}, wrong[1] = {exp}, deleted[1] = {gone}, v[1] = {top};
    zy_tag_t values[1] = {NULL_TAG}, no_view[1] = {NULL_TAG}, sheet_view[1] = {sheet}, modelling[1] = {model_view};
    zy_tag_t not_current[2] = {top, elsewhere};
    struct Row {
        const char* what;
        int nf;
        zy_tag_t* features;
        zy_tag_t* values;
        int nv;
        zy_tag_t* views;
        int code;
    } rows[] = {
        {"no features", 0, nullptr, nullptr, 1, v, 1175157},
        {"a negative count", -1, f, values, 1, v, 1175157},
        {"NULL features", 1, nullptr, values, 1, v, 1105005},
        {"NULL values", 1, f, nullptr, 1, v, 1105006},
        {"a 0 feature", 1, none, values, 1, v, 1175063},
        {"an expression", 1, wrong, values, 1, v, 1175171},
        {"a deleted feature", 1, deleted, values, 1, v, 1175171},
        {"no views", 1, f, values, 0, nullptr, 1175158},
        {"NULL views", 1, f, values, 1, nullptr, 1105013},
        {"a 0 view", 1, f, values, 1, no_view, 1175063},
        {"a drawing", 1, f, values, 1, sheet_view, 1175017},
        {"a modelling view", 1, f, values, 1, modelling, 1175017},
        {"a view of a drawing not shown", 1, f, values, 2, not_current, 1175017},
    };
    const int parts = ZY_PART_ask_num_parts();
    for (const Row& r : rows) {
        EXPECT_EQ(r.code, ZY_DRF_inherit_feature_data(r.nf, r.features, r.values, r.nv, r.views)) << r.what;
        EXPECT_EQ(parts, ZY_PART_ask_num_parts()) << r.what;
        EXPECT_EQ(0, marks()) << r.what;
    }
    EXPECT_TRUE(inherited().empty());
}

TEST_F(InheritFeatureDataTest, AFailureOnTheWayRollsBackAndUnloadsTheTemplate) {
    zy_tag_t blk = block("len=100", "50", "20");
    zy_tag_t top = member_view("TOP");
    use_template();
    const int parts = ZY_PART_ask_num_parts();
    for (const char* service : {"ParallelDimensionFactory", "ANN_INH_inherit_feature_data", "BASE_open_part_quietly",
                                "ANN_INH_ask_current_template_part"}) {
        HOST_TEST_fail_service(service, 641012, 1);
        EXPECT_EQ(641012, inherit({blk}, {top})) << service;
        HOST_TEST_clear_faults();
        EXPECT_EQ(parts, ZY_PART_ask_num_parts()) << service;
        EXPECT_EQ(0, marks()) << service;
        EXPECT_TRUE(inherited().empty()) << service;
    }
    ASSERT_EQ(0, inherit({blk}, {top}));
    EXPECT_EQ(2u, inherited().size());
}

}  // namespace zyt_drf_inherit_test
