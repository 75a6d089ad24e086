// Optimisation set-ups of the simulation of a block's FEM part: records, the
// type table both ways, design variables through inter-part expressions,
// the weight run, refusals, the active-set-up bracket, undo, save and
// reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/exp/exp.h"
#include "host/part/part.h"
#include "host/sfopt/sfopt.h"
#include "host/testing.h"
#include "host/text/ustring.h"
#include "host/update/update.h"
#include "sf_mesh_fixture.h"
#include "zy_modl_exp.h"
#include "zy_sf_lang.h"
#include "zy_sf_opt.h"
#include "zy_sf_solution.h"
#include "zy_undo.h"

namespace zyt_sf_opt_test {

namespace {

constexpr double kDensity = 7830.0;  // kg/m^3, the host's default
constexpr double kSection = 20.0 * 30.0;  // mm^2: the block's other sizes

class SfOptTest : public sf_mesh_fixture::SfBlockTest {
protected:
    void SetUp() override {
        SfBlockTest::SetUp();
        ASSERT_EQ(0, ZY_SF_create_simulation(path("block").c_str(), fem_, 0, nullptr, &sim_));
        ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
        zy_tag_t lang = NULL_TAG, desc = NULL_TAG;
        ASSERT_EQ(0, ZY_SFL_ask_cur_language_kz(&lang));
        ASSERT_EQ(0, ZY_SFL_ask_solution_descriptor_kz(lang, "SESTATIC 101 - Single Constraint", &desc));
        ASSERT_EQ(0, ZY_SF_create_solution_kz(desc, 0, "statics", &solution_));
        // The block's thickness: the master's expression of value 10.
        for (tag_t e : EXP::ask_exps(master_))
            if (EXP::ask_value(e) == 10.0) thickness_ = e;
        ASSERT_NE(NULL_TAG, thickness_);
    }
    zy_tag_t setup(const char* name) {
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_SF_create_opt_setup(name, solution_, &s));
        return s;
    }
    zy_tag_t variable(zy_tag_t s, double lower, double upper, ZY_SF_design_variable_t* out = nullptr) {
        ZY_SF_design_variable_t d;
        ZY_SF_init_design_variable(&d);
        d.name = const_cast<char*>("thickness");
        d.expression = thickness_;
        d.lower_limit = lower;
        d.upper_limit = upper;
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_SF_create_design_variable(s, &d, &v));
        if (out) *out = d;
        return v;
    }
    // An objective or constraint of type code `type`.
    zy_tag_t objective(zy_tag_t s, int type, int goal) {
        ZY_SF_objective_t o;
        ZY_SF_init_objective(&o);
        o.type = type;
        o.goal = goal;
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_SF_create_objective(s, &o, &t));
        return t;
    }
    zy_tag_t constraint(zy_tag_t s, int type, int category, double value) {
        ZY_SF_constraint_t c;
        ZY_SF_init_constraint(&c);
        c.type = type;
        c.category = category;
        c.value = value;
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_SF_create_constraint(s, &c, &t));
        return t;
    }
    // The evaluation limit and the constraints' tolerance in per cent.
    void limit(zy_tag_t s, int evaluations, double constraint_percent = 1.0) {
        ZY_SF_opt_controls_t c;
        ZY_SF_init_opt_controls(&c);
        c.limit = evaluations;
        c.percent_2 = constraint_percent;
        ASSERT_EQ(0, ZY_SF_set_opt_controls(s, &c, nullptr));
    }
    std::vector<double> history(zy_tag_t s, zy_tag_t v) {
        int n = 0;
        double* a = nullptr;
        EXPECT_EQ(0, v ? ZY_SF_ask_dv_results(s, v, &n, &a) : ZY_SF_ask_obj_results(s, &n, &a));
        std::vector<double> out(a, a + n);
        ZY_free(a);
        return out;
    }
    zy_tag_t sim_ = NULL_TAG, solution_ = NULL_TAG, thickness_ = NULL_TAG;
};

}  // namespace

// --- Set-ups and records -----------------------------------------------------------

TEST_F(SfOptTest, SetUpsAreCreatedFoundRenamedAndDeleted) {
    const zy_tag_t a = setup("light");
    const zy_tag_t b = setup("small");
    EXPECT_EQ(b, SFOM_OPT_ask_active_setup()) << "a new set-up is the active one";
    int n = 0;
    ASSERT_EQ(0, ZY_SF_ask_num_opt_setups(&n));
    EXPECT_EQ(2, n);
    zy_tag_t found = 99;
    ASSERT_EQ(0, ZY_SF_locate_opt_setup("light", &found));
    EXPECT_EQ(a, found);
    ASSERT_EQ(0, ZY_SF_rename_opt_setup(a, "lighter"));
    ASSERT_EQ(0, ZY_SF_locate_opt_setup("light", &found));
    EXPECT_EQ(NULL_TAG, found);
    ASSERT_EQ(0, ZY_SF_locate_opt_setup("lighter", &found));
    EXPECT_EQ(a, found);
    // Deleting takes its objects with it and leaves none active.
    const zy_tag_t o = objective(a, 1, 1);
    ASSERT_EQ(0, ZY_SF_delete_opt_setup(a));
    EXPECT_EQ(NULL_TAG, SFOM_OPT_ask_active_setup());
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(o));
    ASSERT_EQ(0, ZY_SF_ask_num_opt_setups(&n));
    EXPECT_EQ(1, n);
    ASSERT_EQ(0, ZY_SF_locate_opt_setup("small", &found));
    EXPECT_EQ(b, found) << "the other set-up stays, under its own name";
    ASSERT_EQ(0, ZY_SF_locate_opt_setup("lighter", &found));
    EXPECT_EQ(NULL_TAG, found);
    EXPECT_NE(0, ZY_SF_delete_opt_setup(a)) << "deleted already";
}

TEST_F(SfOptTest, ControlsDefaultsRoundTripThroughTheHostFractions) {
    const zy_tag_t s = setup("c");
    ZY_SF_opt_controls_t c;
    ASSERT_EQ(0, ZY_SF_init_opt_controls(&c));
    EXPECT_EQ(20, c.limit);
    EXPECT_EQ(1.0, c.percent_1);
    EXPECT_EQ(0.1, c.percent_3);
    const ZY_SFOPT_solver_type_t cobyla = ZY_SFOPT_COBYLA;
    ASSERT_EQ(0, ZY_SF_set_opt_controls(s, &c, &cobyla));
    int limit = 0;
    double f[4];
    SFOM_ask_opt_controls(&limit, f);  // the set-up is still active
    EXPECT_DOUBLE_EQ(0.01, f[0]);
    EXPECT_DOUBLE_EQ(0.001, f[2]);
    EXPECT_DOUBLE_EQ(0.2, f[3]);
    ZY_SF_opt_controls_t back{};
    ZY_SFOPT_solver_type_t type = static_cast<ZY_SFOPT_solver_type_t>(7);
    ASSERT_EQ(0, ZY_SF_ask_opt_controls(s, &back, &type));
    EXPECT_EQ(20, back.limit);
    for (auto [got, want] : {std::pair{back.percent_1, 1.0}, {back.percent_2, 1.0}, {back.percent_3, 0.1},
                             {back.percent_4, 20.0}})
        EXPECT_DOUBLE_EQ(want, got);
    EXPECT_EQ(ZY_SFOPT_COBYLA, type);
    // A percentage under 1e-10 or a limit of 0 changes nothing.
    ZY_SF_opt_controls_t bad = c;
    bad.limit = 50;
    bad.percent_2 = 0;
    EXPECT_EQ(1, ZY_SF_set_opt_controls(s, &bad, nullptr));
    bad.percent_2 = 1.0;
    bad.percent_4 = 5e-11;
    EXPECT_EQ(1, ZY_SF_set_opt_controls(s, &bad, nullptr));
    bad = c;
    bad.limit = 0;
    EXPECT_EQ(1, ZY_SF_set_opt_controls(s, &bad, nullptr));
    ASSERT_EQ(0, ZY_SF_ask_opt_controls(s, &back, &type));
    EXPECT_EQ(20, back.limit);
    EXPECT_EQ(1, ZY_SF_ask_opt_controls(s, &back, nullptr));
    EXPECT_EQ(1, ZY_SF_init_opt_controls(nullptr));
    EXPECT_EQ(1, ZY_SF_init_objective(nullptr));
    EXPECT_EQ(1, ZY_SF_init_constraint(nullptr));
    EXPECT_EQ(1, ZY_SF_init_design_variable(nullptr));
}

// --- The type table ------------------------------------------------------------------

TEST_F(SfOptTest, ObjectiveTypesConvertBothWays) {
    const zy_tag_t s = setup("t");
    struct Case {
        int type, location, function;
    } cases[] = {{24, 1, 27}, {24, 0, 23}, {14, 0, 41}, {14, 1, 41}, {31, 1, 38}, {1, 0, 12}, {39, 0, 58}};
    for (const Case& c : cases) {
        ZY_SF_objective_t o;
        ZY_SF_init_objective(&o);
        o.type = c.type;
        o.location = c.location;
        o.goal = 2;
        o.category = 1;
        o.parameter = 5;
        o.value = 2.5;
        zy_tag_t t = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_objective(s, &o, &t));
        const auto* host = OM_cast<TRX::CaeSim::OptObjective>(TAG_ask_pointer_of_tag(t));
        ASSERT_NE(nullptr, host);
        EXPECT_EQ(c.function, host->function) << c.type;
        EXPECT_EQ(2, host->category);
        ZY_SF_objective_t back;
        ASSERT_EQ(0, ZY_SF_ask_objective(s, t, &back));
        EXPECT_EQ(c.type, back.type);
        EXPECT_EQ(c.location, back.location);
        EXPECT_EQ(2, back.goal);
        EXPECT_EQ(1, back.category);
        EXPECT_EQ(5, back.parameter);
        EXPECT_EQ(2.5, back.value);
        EXPECT_EQ(0, back.num_objects);
    }
    // Codes outside the table go to function 11, which reads back as 0;
    // goals and categories outside theirs as 0.
    ZY_SF_objective_t o;
    ZY_SF_init_objective(&o);
    o.type = 40;
    o.goal = 7;
    o.category = 9;
    zy_tag_t t = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_objective(s, &o, &t));
    ZY_SF_objective_t back;
    ASSERT_EQ(0, ZY_SF_ask_objective(s, t, &back));
    EXPECT_EQ(0, back.type);
    EXPECT_EQ(0, back.goal);
    EXPECT_EQ(0, back.category);
    // Every code of the table reads back as itself.
    for (int code = 1; code <= 39; ++code) {
        o.type = code;
        ASSERT_EQ(0, ZY_SF_set_objective(s, t, &o));
        ASSERT_EQ(0, ZY_SF_ask_objective(s, t, &back));
        EXPECT_EQ(code, back.type);
    }
}

TEST_F(SfOptTest, ConstraintTypesConvertBothWays) {
    const zy_tag_t s = setup("t");
    zy_tag_t objects[2] = {body_, faces_[0]};
    for (int code = 1; code <= 39; ++code)
        for (int location : {0, 1}) {
            ZY_SF_constraint_t c;
            ZY_SF_init_constraint(&c);
            c.type = code;
            c.location = location;
            c.category = 2;
            c.extra_parameter = 3;
            c.num_objects = 2;
            c.objects = objects;
            zy_tag_t t = NULL_TAG;
            ASSERT_EQ(0, ZY_SF_create_constraint(s, &c, &t));
            ZY_SF_constraint_t back;
            ASSERT_EQ(0, ZY_SF_ask_constraint(s, t, &back)) << code;
            EXPECT_EQ(code, back.type) << location;
            EXPECT_EQ(location, back.location);
            EXPECT_EQ(2, back.category);
            EXPECT_EQ(3, back.extra_parameter);
            ASSERT_EQ(2, back.num_objects);
            EXPECT_EQ(faces_[0], back.objects[1]);
            ZY_free(back.objects);
        }
    // Response 54 needs host type 1 or 2: another leaves the type as it was.
    ZY_SF_constraint_t c;
    ZY_SF_init_constraint(&c);
    c.type = 32;
    zy_tag_t t = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_constraint(s, &c, &t));
    auto* host = OM_cast<TRX::CaeSim::OptDesignConstraint>(TAG_ask_pointer_of_tag(t));
    ASSERT_NE(nullptr, host);
    EXPECT_EQ(54, host->response);
    EXPECT_EQ(13, host->category);
    host->type = 3;
    ZY_SF_constraint_t back;
    back.type = 77;
    EXPECT_EQ(1, ZY_SF_ask_constraint(s, t, &back));
    EXPECT_EQ(77, back.type);
    EXPECT_EQ(0, back.category);
    ZY_SF_init_constraint(&c);
    c.type = 40;  // outside: response 46, read back as 0
    ASSERT_EQ(0, ZY_SF_set_constraint(s, t, &c));
    ASSERT_EQ(0, ZY_SF_ask_constraint(s, t, &back));
    EXPECT_EQ(0, back.type);
}

// A constraint's bound that is no finite number would be ignored by the
// run, which would then "converge" without it: refused (1), nothing made,
// nothing changed.
TEST_F(SfOptTest, ConstraintBoundsThatAreNoNumberAreRefused) {
    const zy_tag_t s = setup("t");
    const zy_tag_t t = constraint(s, 1, 2, 5.0);
    for (double bad : {NAN, INFINITY, -INFINITY}) {
        ZY_SF_constraint_t c;
        ZY_SF_init_constraint(&c);
        c.type = 1, c.category = 2, c.value = bad;
        zy_tag_t made = 77;
        EXPECT_EQ(1, ZY_SF_create_constraint(s, &c, &made)) << bad;
        EXPECT_EQ(NULL_TAG, made);
        EXPECT_EQ(1, ZY_SF_set_constraint(s, t, &c)) << bad;
    }
    ZY_SF_constraint_t back;
    ASSERT_EQ(0, ZY_SF_ask_constraint(s, t, &back));
    EXPECT_EQ(5.0, back.value);
    ZY_free(back.objects);
}

// --- Design variables -------------------------------------------------------------------

TEST_F(SfOptTest, DesignVariableWorksOnAnInterPartExpression) {
    const zy_tag_t s = setup("dv");
    ZY_SF_design_variable_t d;
    // 5e-11 below the lower limit is inside it.
    const zy_tag_t v = variable(s, 10.0 + 5e-11, 20.0, &d);
    ASSERT_NE(NULL_TAG, v);
    EXPECT_NE(thickness_, d.expression);
    EXPECT_EQ(d.expression, d.linked_expression);
    const TRX::EXP_expression* ipe = EXP::of_tag(d.expression);
    ASSERT_NE(nullptr, ipe);
    EXPECT_EQ(sim_, ipe->OwningPart());
    EXPECT_EQ(10.0, ipe->value);
    // A second variable of the same expression uses the same counterpart.
    ZY_SF_design_variable_t again;
    variable(s, 5.0, 20.0, &again);
    EXPECT_EQ(d.expression, again.expression);
    // The counterpart's value reaches the master at the next update.
    EXP::edit(d.expression, "12");
    UPDATE_do_update();
    EXPECT_EQ(12.0, EXP::ask_value(thickness_));
    ZY_SF_design_variable_t back;
    ASSERT_EQ(0, ZY_SF_ask_design_variable(s, v, &back));
    EXPECT_STREQ("thickness", back.name);
    ZY_free(back.name);
    EXPECT_EQ(12.0, back.value);
    EXPECT_EQ(10.0 + 5e-11, back.lower_limit);
    EXPECT_EQ(20.0, back.upper_limit);
    EXPECT_EQ(d.expression, back.expression);
    // Limits must keep the value inside.
    EXPECT_EQ(1, ZY_SF_set_design_variable(s, v, 13.0, 20.0));
    EXPECT_EQ(1, ZY_SF_set_design_variable(s, v, 5.0, 11.0));
    EXPECT_EQ(1, ZY_SF_set_design_variable(s, v, NAN, 20.0));
    EXPECT_EQ(1, ZY_SF_set_design_variable(s, v, 5.0, HUGE_VAL));
    ASSERT_EQ(0, ZY_SF_set_design_variable(s, v, 5.0, 12.0 - 5e-11));
    ASSERT_EQ(0, ZY_SF_ask_design_variable(s, v, &back));
    ZY_free(back.name);
    EXPECT_EQ(5.0, back.lower_limit);
    ASSERT_EQ(0, ZY_SF_delete_design_variable(s, v));
    EXPECT_NE(0, ZY_SF_ask_design_variable(s, v, &back));
}

TEST_F(SfOptTest, DesignVariablesRefused) {
    const zy_tag_t s = setup("dv");
    tag_t formula = 0, own = 0;
    ASSERT_EQ(0, EXP_create_exp(master_, TRX::UString::FromUtf8(("twice=2*" + EXP::checked(thickness_).name).c_str()),
                                &formula));
    ASSERT_EQ(0, EXP_create_exp(sim_, TRX::UString::FromUtf8("own=4"), &own));
    struct Case {
        const char* what;
        tag_t expression, linked;
        double lower, upper;
    } cases[] = {
        {"a formula naming another expression", formula, NULL_TAG, 0, 100},
        {"value under the lower limit", thickness_, NULL_TAG, 10.0 + 2e-10, 20},
        {"value over the upper limit", thickness_, NULL_TAG, 0, 10.0 - 2e-10},
        {"an expression of the simulation part", own, NULL_TAG, 0, 10},
        {"a linked expression naming another", thickness_, formula, 0, 100},
    };
    for (const Case& c : cases) {
        ZY_SF_design_variable_t d;
        ZY_SF_init_design_variable(&d);
        d.name = const_cast<char*>("x");
        d.expression = c.expression;
        d.linked_expression = c.linked;
        d.lower_limit = c.lower;
        d.upper_limit = c.upper;
        zy_tag_t v = 99;
        EXPECT_EQ(1, ZY_SF_create_design_variable(s, &d, &v)) << c.what;
        EXPECT_EQ(NULL_TAG, v) << c.what;
        EXPECT_EQ(c.expression, d.expression) << c.what << ": the record is left";
    }
    ZY_SF_design_variable_t d;
    ZY_SF_init_design_variable(&d);
    zy_tag_t v = NULL_TAG;
    EXPECT_EQ(1, ZY_SF_create_design_variable(s, &d, &v)) << "no expression";
    d.expression = thickness_;
    d.upper_limit = NAN;
    EXPECT_EQ(1, ZY_SF_create_design_variable(s, &d, &v)) << "a limit that is no number";
    d.upper_limit = HUGE_VAL;
    EXPECT_EQ(1, ZY_SF_create_design_variable(s, &d, &v)) << "an infinite limit";
    d.lower_limit = 10;
    d.upper_limit = 10 - 5e-11;
    EXPECT_EQ(1, ZY_SF_create_design_variable(s, &d, &v)) << "limits the wrong way round";
    EXPECT_EQ(NULL_TAG, SFMOD__is_ipe_exist_of_exp(thickness_, sim_)) << "nothing made";
    d.lower_limit = 0;
    d.upper_limit = 20;
    EXPECT_EQ(1, ZY_SF_create_design_variable(s, nullptr, &v));
    // The linked expression, when it differs, is the one changed.
    d.expression = own;
    d.linked_expression = thickness_;
    d.upper_limit = 20;
    ASSERT_EQ(0, ZY_SF_create_design_variable(s, &d, &v));
    EXPECT_EQ(sim_, EXP::checked(d.expression).OwningPart());
    EXPECT_EQ(d.expression, d.linked_expression);
}

// --- The run ----------------------------------------------------------------------------

TEST_F(SfOptTest, WeightMinimisedUnderAVolumeConstraintReachesTheAnalyticThickness) {
    const zy_tag_t s = setup("light");
    const zy_tag_t v = variable(s, 5.0, 20.0);
    objective(s, 1, 1);             // weight, minimised
    constraint(s, 2, 2, 4500.0);    // volume at least 4500 mm^3: thickness 7.5
    limit(s, 200, 1e-6);
    int convergence = 5;
    ASSERT_EQ(0, ZY_SF_do_optimization(s, &convergence));
    EXPECT_EQ(0, convergence);
    const double t = 4500.0 / kSection;
    EXPECT_NEAR(t, EXP::ask_value(thickness_), 1e-3) << "the master ends at the best design";
    const std::vector<double> w = history(s, NULL_TAG);
    const std::vector<double> x = history(s, v);
    ASSERT_GE(w.size(), 3u);
    ASSERT_EQ(w.size(), x.size());
    for (size_t i = 1; i < w.size(); ++i) EXPECT_LE(w[i], w[i - 1]) << "falling at " << i;
    EXPECT_NEAR(kDensity * t * kSection * 1e-9, w.back(), 1e-6);
    EXPECT_NEAR(t, x.back(), 1e-3);
    EXPECT_NEAR(10.0, x.front(), 1e-9) << "the start";
}

TEST_F(SfOptTest, UnconstrainedWeightReachesTheLowerLimitWithinTheDefaultLimit) {
    const zy_tag_t s = setup("light");
    variable(s, 5.0, 20.0);
    objective(s, 1, 1);
    int convergence = 5;
    ASSERT_EQ(0, ZY_SF_do_optimization(s, &convergence));
    EXPECT_TRUE(convergence == 0 || convergence == 1) << convergence;
    EXPECT_NEAR(5.0, EXP::ask_value(thickness_), 1e-6);
    // Maximising the volume reaches the upper limit.
    const zy_tag_t big = setup("big");
    variable(big, 5.0, 20.0);
    objective(big, 2, 2);
    ASSERT_EQ(0, ZY_SF_do_optimization(big, &convergence));
    EXPECT_NEAR(20.0, EXP::ask_value(thickness_), 1e-6);
}

TEST_F(SfOptTest, ResponsesThisHostDoesNotComputeGiveMinusOne) {
    const zy_tag_t s = setup("stress");
    variable(s, 5.0, 20.0);
    const zy_tag_t o = objective(s, 12, 1);  // a stress response
    int convergence = 5;
    HOST_TEST_capture_log(1);
    EXPECT_EQ(1, ZY_SF_do_optimization(s, &convergence));
    EXPECT_NE(std::string::npos,
              HOST_TEST_take_log().find("optimisation stress: objective function 39 is not computed by this host"));
    HOST_TEST_capture_log(0);
    EXPECT_EQ(-1, convergence);
    EXPECT_EQ(10.0, EXP::ask_value(thickness_)) << "nothing evaluated";
    int n = 5;
    double* a = reinterpret_cast<double*>(8);
    EXPECT_EQ(1, ZY_SF_ask_obj_results(s, &n, &a)) << "no results";
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, a);
    // A weight objective under a constraint of another response, too.
    ZY_SF_objective_t weight;
    ZY_SF_init_objective(&weight);
    weight.type = 1;
    weight.goal = 1;
    ASSERT_EQ(0, ZY_SF_set_objective(s, o, &weight));
    constraint(s, 3, 1, 1.0);
    EXPECT_EQ(1, ZY_SF_do_optimization(s, &convergence));
    EXPECT_EQ(-1, convergence);
    // No design variable.
    const zy_tag_t empty = setup("empty");
    objective(empty, 1, 1);
    EXPECT_EQ(1, ZY_SF_do_optimization(empty, &convergence));
    EXPECT_EQ(1, ZY_SF_do_optimization(empty, nullptr)) << "null output";
    convergence = 5;
    EXPECT_EQ(1, ZY_SF_do_optimization(NULL_TAG, &convergence));
    EXPECT_EQ(-1, convergence);
}

// --- Refusals and the bracket -----------------------------------------------------------

TEST_F(SfOptTest, TheBracketRestoresTheActiveSetUpOnEveryPath) {
    const zy_tag_t other = setup("other");
    const zy_tag_t s = setup("s");
    const zy_tag_t v = variable(s, 5, 20);
    const zy_tag_t o = objective(s, 1, 1);
    SFOM_OPT_set_active_setup(other);
    ZY_SF_objective_t od;
    ZY_SF_init_objective(&od);
    ZY_SF_constraint_t cd;
    ZY_SF_init_constraint(&cd);
    ZY_SF_design_variable_t dd;
    ZY_SF_init_design_variable(&dd);
    dd.expression = thickness_;
    ZY_SF_opt_controls_t controls;
    ZY_SF_init_opt_controls(&controls);
    const ZY_SFOPT_solver_type_t unknown = static_cast<ZY_SFOPT_solver_type_t>(9);
    ZY_SFOPT_solver_type_t type;
    zy_tag_t out = NULL_TAG;
    int n = 0, convergence = 0;
    double* values = nullptr;
    const tag_t gone = [&] {
        zy_tag_t t = objective(other, 1, 1);
        ZY_SF_delete_objective(other, t);
        return t;
    }();
    struct Case {
        const char* what;
        int rc;
    } cases[] = {
        {"objective of another set-up", ZY_SF_ask_objective(s, gone, &od)},
        {"a variable asked as objective", ZY_SF_delete_objective(s, v)},
        {"a deleted objective set", ZY_SF_set_objective(s, gone, &od)},
        {"an objective as constraint", ZY_SF_ask_constraint(s, o, &cd)},
        {"edit of an objective", ZY_SF_set_constraint(s, o, &cd)},
        {"an objective as variable", ZY_SF_ask_design_variable(s, o, &dd)},
        {"limits of an objective", ZY_SF_set_design_variable(s, o, 0, 1)},
        {"variable of a deleted expression", [&] {
             ZY_SF_design_variable_t d = dd;
             d.expression = gone;
             return ZY_SF_create_design_variable(s, &d, &out);
         }()},
        {"an unknown optimiser", ZY_SF_set_opt_controls(s, &controls, &unknown)},
        {"controls of a foreign tag", ZY_SF_ask_opt_controls(gone, &controls, &type)},
        {"a variable's history of an objective", ZY_SF_ask_dv_results(s, o, &n, &values)},
        {"run of a foreign tag", ZY_SF_do_optimization(o, &convergence)},
        {"constraint in a foreign tag", ZY_SF_create_constraint(v, &cd, &out)},
    };
    for (const Case& c : cases) {
        EXPECT_NE(0, c.rc) << c.what;
        EXPECT_NE(1105000, c.rc) << c.what;
    }
    EXPECT_EQ(other, SFOM_OPT_ask_active_setup());
    EXPECT_EQ(nullptr, values);
    // A host failure inside an export comes back as its code.
    EXPECT_EQ(1765011, ZY_SF_set_opt_controls(s, &controls, &unknown));
    EXPECT_EQ(other, SFOM_OPT_ask_active_setup());
    // The optimiser stays COBYLA.
    ASSERT_EQ(0, ZY_SF_ask_opt_controls(s, &controls, &type));
    EXPECT_EQ(ZY_SFOPT_COBYLA, type);
    // And on success.
    ASSERT_EQ(0, ZY_SF_ask_objective(s, o, &od));
    EXPECT_EQ(other, SFOM_OPT_ask_active_setup());
}

TEST_F(SfOptTest, RefusedOutsideASimulationPartAndWithNullArguments) {
    const zy_tag_t s = setup("s");
    const zy_tag_t o = objective(s, 1, 1);
    ZY_SF_objective_t od;
    ZY_SF_init_objective(&od);
    zy_tag_t out = 99;
    EXPECT_EQ(1, ZY_SF_create_opt_setup(nullptr, solution_, &out));
    EXPECT_EQ(NULL_TAG, out);
    EXPECT_EQ(1, ZY_SF_create_opt_setup("x", NULL_TAG, &out));
    EXPECT_EQ(1, ZY_SF_create_opt_setup("x", solution_, nullptr));
    EXPECT_NE(0, ZY_SF_create_opt_setup("x", o, &out)) << "an objective is no solution";
    EXPECT_EQ(1, ZY_SF_create_objective(s, nullptr, &out));
    EXPECT_EQ(1, ZY_SF_set_objective(s, NULL_TAG, &od));
    EXPECT_EQ(1, ZY_SF_ask_objective(s, o, nullptr));
    EXPECT_EQ(1, ZY_SF_delete_constraint(s, NULL_TAG));
    od.num_objects = 2;
    EXPECT_EQ(1, ZY_SF_set_objective(s, o, &od)) << "objects missing";
    EXPECT_EQ(1, ZY_SF_rename_opt_setup(s, nullptr));
    EXPECT_EQ(1, ZY_SF_ask_num_opt_setups(nullptr));
    EXPECT_EQ(1, ZY_SF_ask_obj_results(s, nullptr, nullptr));
    EXPECT_EQ(1, ZY_SF_ask_dv_results(s, NULL_TAG, nullptr, nullptr));
    // A design part as the work part.
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    int n = 0;
    int convergence = 0;
    for (int rc : {ZY_SF_ask_num_opt_setups(&n), ZY_SF_locate_opt_setup("s", &out), ZY_SF_delete_opt_setup(s),
                   ZY_SF_create_opt_setup("y", solution_, &out), ZY_SF_rename_opt_setup(s, "z"),
                   ZY_SF_ask_objective(s, o, &od), ZY_SF_do_optimization(s, &convergence)})
        EXPECT_EQ(1, rc);
}

// --- Undo, save and reopen ----------------------------------------------------------------

TEST_F(SfOptTest, UndoTakesBackSetUpsAndTheirObjects) {
    const zy_tag_t keep = setup("keep");
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "opt", &mark));
    const zy_tag_t s = setup("undone");
    ZY_SF_design_variable_t d;
    variable(s, 5, 20, &d);
    objective(s, 1, 1);
    ASSERT_EQ(0, ZY_SF_rename_opt_setup(keep, "renamed"));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    int n = 0;
    ASSERT_EQ(0, ZY_SF_ask_num_opt_setups(&n));
    EXPECT_EQ(1, n);
    zy_tag_t found = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_opt_setup("keep", &found));
    EXPECT_EQ(keep, found);
    EXPECT_EQ(keep, SFOM_OPT_ask_active_setup());
    EXPECT_EQ(nullptr, EXP::of_tag(d.expression)) << "the inter-part expression is undone too";
    EXPECT_EQ(NULL_TAG, SFMOD__is_ipe_exist_of_exp(thickness_, sim_));
}

TEST_F(SfOptTest, SetUpsAndHistoryKeptAcrossSaveAndReopen) {
    const zy_tag_t s = setup("light");
    const zy_tag_t v = variable(s, 5.0, 20.0);
    objective(s, 1, 1);
    constraint(s, 2, 2, 4500.0);
    limit(s, 200, 1e-6);
    int convergence = 5;
    ASSERT_EQ(0, ZY_SF_do_optimization(s, &convergence));
    const std::vector<double> w = history(s, NULL_TAG), x = history(s, v);
    // A second set-up with a constraint of its own.
    const zy_tag_t other = setup("other");
    constraint(other, 1, 1, 1234.0);
    ASSERT_EQ(0, save_all_and_close());
    zy_tag_t sim = NULL_TAG, master = NULL_TAG;
    ZY_PART_load_status_s status;
    ASSERT_EQ(0, ZY_PART_open(path("master.prt").c_str(), &master, &status));
    ZY_PART_free_load_status(&status);
    ASSERT_EQ(0, ZY_PART_open(path("block_sim1.prt").c_str(), &sim, &status));
    ZY_PART_free_load_status(&status);
    ASSERT_EQ(0, ZY_PART_set_display_part(sim));
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_opt_setup("light", &again));
    ASSERT_NE(NULL_TAG, again);
    const auto* host = SFOM_OPT_setup_of_tag(again);
    ASSERT_NE(nullptr, host);
    ASSERT_EQ(1u, host->design_variables.size());
    ASSERT_EQ(1u, host->constraints.size());
    EXPECT_EQ(w, history(again, NULL_TAG));
    EXPECT_EQ(x, history(again, host->design_variables[0]));
    ZY_SF_design_variable_t d;
    ASSERT_EQ(0, ZY_SF_ask_design_variable(again, host->design_variables[0], &d));
    ZY_free(d.name);
    EXPECT_NEAR(7.5, d.value, 1e-3);
    ZY_SF_constraint_t c;
    ASSERT_EQ(0, ZY_SF_ask_constraint(again, host->constraints[0], &c));
    EXPECT_EQ(2, c.type);
    EXPECT_EQ(2, c.category);
    EXPECT_EQ(4500.0, c.value);
    // Each set-up answers its own constraint.
    zy_tag_t other_again = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_opt_setup("other", &other_again));
    ASSERT_NE(again, other_again);
    const auto* other_host = SFOM_OPT_setup_of_tag(other_again);
    ASSERT_NE(nullptr, other_host);
    ASSERT_EQ(1u, other_host->constraints.size());
    EXPECT_NE(host->constraints[0], other_host->constraints[0]);
    EXPECT_TRUE(other_host->design_variables.empty());
    ZY_SF_constraint_t oc;
    ASSERT_EQ(0, ZY_SF_ask_constraint(other_again, other_host->constraints[0], &oc));
    EXPECT_EQ(1, oc.type);
    EXPECT_EQ(1, oc.category);
    EXPECT_EQ(1234.0, oc.value);
    // The link still reaches the reopened master.
    tag_t thickness = NULL_TAG;
    for (tag_t e : EXP::ask_exps(master))
        if (std::fabs(EXP::ask_value(e) - d.value) < 1e-9) thickness = e;
    ASSERT_NE(NULL_TAG, thickness);
    EXP::edit(d.expression, "9");
    UPDATE_do_update();
    EXPECT_EQ(9.0, EXP::ask_value(thickness));
}

// --- Objects of other parts -----------------------------------------------------------------

// Where an object lives by lasting names: its part's file and its
// persistent id there.
struct Lasting {
    std::string file;
    uint64_t pid = 0;
    bool operator==(const Lasting& o) const { return file == o.file && pid == o.pid; }
};
Lasting lasting(zy_tag_t t) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    if (!o) return {};
    return {PART__part_of_tag(o->OwningPart())->file_name, o->PersistentId()};
}

class SfOptPartsTest : public SfOptTest {
protected:
    // An objective and a constraint of a set-up "parts" on the master's
    // thickness, a face of the FEM part and the simulation's solution.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SfOptTest::SetUp());
        ASSERT_FALSE(faces_.empty());
        given_[0] = thickness_;
        given_[1] = faces_[0];
        given_[2] = solution_;
        s_ = setup("parts");
        ZY_SF_objective_t o;
        ZY_SF_init_objective(&o);
        o.type = 1;
        o.num_objects = 3;
        o.objects = given_;
        ASSERT_EQ(0, ZY_SF_create_objective(s_, &o, &objective_));
        ZY_SF_constraint_t c;
        ZY_SF_init_constraint(&c);
        c.type = 2;
        c.value = 4500.0;
        c.num_objects = 3;
        c.objects = given_;
        ASSERT_EQ(0, ZY_SF_create_constraint(s_, &c, &constraint_));
        for (zy_tag_t t : given_) before_.push_back(lasting(t));
    }
    // Opens the parts of these leaves in order, the simulation part (last)
    // as the display part; finds the set-up, its objective and constraint.
    void open(std::initializer_list<const char*> leaves) {
        ZY_PART_load_status_s status;
        zy_tag_t part = NULL_TAG;
        for (const char* leaf : leaves) {
            ASSERT_EQ(0, ZY_PART_open(path(leaf).c_str(), &part, &status));
            ZY_PART_free_load_status(&status);
        }
        ASSERT_EQ(0, ZY_PART_set_display_part(part));
        ASSERT_EQ(0, ZY_SF_locate_opt_setup("parts", &s_));
        const auto* host = SFOM_OPT_setup_of_tag(s_);
        ASSERT_NE(nullptr, host);
        ASSERT_EQ(1u, host->objectives.size());
        ASSERT_EQ(1u, host->constraints.size());
        objective_ = host->objectives[0];
        constraint_ = host->constraints[0];
    }
    void close_master() {
        const zy_tag_t master = PART_ask_part_of_filename(before_[0].file.c_str());
        ASSERT_NE(NULL_TAG, master);
        ASSERT_EQ(0, ZY_PART_close(master, 0, 0));
        ASSERT_EQ(NULL_TAG, PART_ask_part_of_filename(before_[0].file.c_str()));
    }
    // The objects the objective and the constraint hand out, as lasting
    // names, or the codes of their asks.
    struct Asked {
        int objective_rc = -1, constraint_rc = -1;
        std::vector<Lasting> objective, constraint;
    };
    Asked ask() {
        Asked a;
        ZY_SF_objective_t o;
        ZY_SF_init_objective(&o);
        a.objective_rc = ZY_SF_ask_objective(s_, objective_, &o);
        for (int i = 0; i < o.num_objects; ++i) a.objective.push_back(lasting(o.objects[i]));
        if (a.objective_rc == 0) ZY_free(o.objects);
        ZY_SF_constraint_t c;
        ZY_SF_init_constraint(&c);
        a.constraint_rc = ZY_SF_ask_constraint(s_, constraint_, &c);
        for (int i = 0; i < c.num_objects; ++i) a.constraint.push_back(lasting(c.objects[i]));
        if (a.constraint_rc == 0) ZY_free(c.objects);
        return a;
    }
    zy_tag_t given_[3] = {NULL_TAG, NULL_TAG, NULL_TAG};
    zy_tag_t s_ = NULL_TAG, objective_ = NULL_TAG, constraint_ = NULL_TAG;
    std::vector<Lasting> before_;
};

TEST_F(SfOptPartsTest, ObjectsOfOtherPartsComeBackWhenTheirPartIsLoaded) {
    ASSERT_NE(before_[0].file, before_[1].file) << "master, FEM part and simulation part";
    ASSERT_EQ(0, save_all_and_close());
    // The simulation part brings its FEM part and the master; with the
    // master closed the asks fail with the code of an object not found and
    // hand out nothing.
    ASSERT_NO_FATAL_FAILURE(open({"block_sim1.prt"}));
    ASSERT_NO_FATAL_FAILURE(close_master());
    Asked a = ask();
    EXPECT_EQ(1765074, a.objective_rc);
    EXPECT_EQ(1765074, a.constraint_rc);
    EXPECT_TRUE(a.objective.empty());
    EXPECT_TRUE(a.constraint.empty());
    // Saved again without the master: the references stay in the file.
    ASSERT_EQ(0, ZY_SF_rename_opt_setup(s_, "parts"));
    ASSERT_TRUE(PART_ask_modified(PART_ask_part_of_filename(path("block_sim1.prt").c_str())));
    ASSERT_EQ(0, save_all_and_close());
    // Loaded after the simulation part, the master answers them.
    ASSERT_NO_FATAL_FAILURE(open({"block_sim1.prt"}));
    ASSERT_NO_FATAL_FAILURE(close_master());
    ASSERT_EQ(1765074, ask().objective_rc) << "saved without the master";
    zy_tag_t master = NULL_TAG;
    ZY_PART_load_status_s status;
    ASSERT_EQ(0, ZY_PART_open(before_[0].file.c_str(), &master, &status));
    ZY_PART_free_load_status(&status);
    ASSERT_EQ(0, ZY_PART_set_display_part(PART_ask_part_of_filename(path("block_sim1.prt").c_str())));
    a = ask();
    ASSERT_EQ(0, a.objective_rc);
    ASSERT_EQ(0, a.constraint_rc);
    EXPECT_EQ(before_, a.objective);
    EXPECT_EQ(before_, a.constraint);
    // And loaded first.
    ASSERT_EQ(0, save_all_and_close());
    ASSERT_NO_FATAL_FAILURE(open({"master.prt", "block_sim1.prt"}));
    a = ask();
    ASSERT_EQ(0, a.objective_rc);
    EXPECT_EQ(before_, a.objective);
    EXPECT_EQ(before_, a.constraint);
}

TEST_F(SfOptPartsTest, ObjectsAreUndoneAndAGoneOneIsReportedNotLeftOut) {
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "opt objects", &mark));
    // A second expression of the master, given alone, then deleted.
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    zy_tag_t extra = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("opt_extra=4", &extra));
    ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
    ZY_SF_objective_t o;
    ZY_SF_init_objective(&o);
    o.type = 1;
    o.num_objects = 1;
    o.objects = &extra;
    ASSERT_EQ(0, ZY_SF_set_objective(s_, objective_, &o));
    Asked a = ask();
    ASSERT_EQ(0, a.objective_rc);
    EXPECT_EQ(std::vector<Lasting>{lasting(extra)}, a.objective);
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    ASSERT_EQ(0, ZY_MODL_delete_exp_tag(extra));
    ASSERT_EQ(0, ZY_PART_set_display_part(sim_));
    EXPECT_EQ(1765074, ask().objective_rc) << "a gone object is no shorter list";
    // A tag of no live object is refused, nothing changed.
    o.objects = &extra;
    EXPECT_EQ(1765074, ZY_SF_set_objective(s_, objective_, &o));
    ZY_SF_constraint_t c;
    ZY_SF_init_constraint(&c);
    c.num_objects = 1;
    c.objects = &extra;
    zy_tag_t made = NULL_TAG;
    EXPECT_EQ(1765074, ZY_SF_create_constraint(s_, &c, &made));
    EXPECT_EQ(1765074, ZY_SF_set_constraint(s_, constraint_, &c));
    EXPECT_EQ(1u, SFOM_OPT_setup_of_tag(s_)->constraints.size()) << "no constraint made";
    EXPECT_EQ(before_, ask().constraint);
    // Undo gives the objects of other parts back.
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    a = ask();
    ASSERT_EQ(0, a.objective_rc);
    EXPECT_EQ(before_, a.objective);
    EXPECT_EQ(before_, a.constraint);
}

}  // namespace zyt_sf_opt_test
