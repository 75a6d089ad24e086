// Optimisation set-ups, inter-part expressions and the optimiser (see
// sfopt.h).
#include "host/sfopt/sfopt.h"

#include <nlopt.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "host/caegeom/caegeom.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/exp/parser.h"
#include "host/log.h"
#include "host/masspr/masspr.h"
#include "host/part/part.h"
#include "host/part/part_index.h"
#include "host/part/part_kind.h"
#include "host/part/part_store.h"
#include "host/sf/scenario.h"
#include "host/sf/sf.h"
#include "host/sfsol/sfsol.h"
#include "host/sm/sm.h"
#include "host/update/update.h"

using TRX::SFEM_optimization_setup;
using TRX::CaeSim::OptDesignConstraint;
using TRX::CaeSim::OptDesignVariable;
using TRX::CaeSim::OptMgr;
using TRX::CaeSim::OptObjectRef;
using TRX::CaeSim::OptObjective;
using TRX::SFMOD::InterPartExpression;

namespace {

template <class T>
T* sfopt_of(tag_t tag) {
    return OM_cast<T>(TAG_ask_pointer_of_tag(tag));
}
template <class T>
T& sfopt_checked(tag_t tag, const char* what) {
    T* o = sfopt_of<T>(tag);
    if (!o) TRX::OM::ThrowBadObjectError(tag, what);
    return *o;
}

// --- Stored form ---------------------------------------------------------------

// A count read back, checked against the bytes left (each entry at least
// `width` bytes).
size_t sfopt_count(PART_STORE::Reader& in, size_t width) {
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / width) throw PART_STORE::Refused{1765012};
    return static_cast<size_t>(n);
}
void sfopt_put_doubles(PART_STORE::Writer& out, const std::vector<double>& v) {
    out.PutI32(static_cast<int32_t>(v.size()));
    for (double d : v) out.PutF64(d);
}
std::vector<double> sfopt_get_doubles(PART_STORE::Reader& in) {
    std::vector<double> out(sfopt_count(in, 8));
    for (double& d : out) d = in.GetF64();
    return out;
}

// --- Objects of objectives and constraints -----------------------------------------

// The references of the objects a caller gives; a tag that names no live
// object raises CAEGEOM_ERR_gone.
std::vector<OptObjectRef> sfopt_refs(tag_t owner, int count, const tag_t* objects) {
    std::vector<OptObjectRef> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        if (!PART_make_object_ref(objects[i], owner, &out[i]))
            ERROR_raise("sfopt", __LINE__, CAEGEOM_ERR_gone, "object %d (tag %u) names no live object", i, objects[i]);
    return out;
}

// The objects the references name now; one that cannot be found (its part
// not loaded, or the object gone) raises CAEGEOM_ERR_gone.
std::vector<tag_t> sfopt_objects(const std::vector<OptObjectRef>& refs, tag_t owner) {
    std::vector<tag_t> out;
    for (const OptObjectRef& r : refs) {
        const tag_t t = PART_find_object_ref(r, owner);
        if (!t) {
            if (r.file.empty())
                ERROR_raise("sfopt", __LINE__, CAEGEOM_ERR_gone, "object %llu of the simulation part is gone",
                            static_cast<unsigned long long>(r.pid));
            ERROR_raise("sfopt", __LINE__, CAEGEOM_ERR_gone, "object %llu of %s is not found (part not loaded, or gone)",
                        static_cast<unsigned long long>(r.pid), r.file.c_str());
        }
        out.push_back(t);
    }
    return out;
}

// Stored form: the list as the simulation part's references (persistent ids,
// 0 for another part's object), then the lasting name of every entry: its
// part's file (empty for the simulation part) and persistent id, renewed
// from the object while it lives.  A payload without the second list was
// written before it: its entries of other parts (0) were lost, and stay
// entries that cannot be found.
void sfopt_put_objects(PART_STORE::Writer& out, const std::vector<OptObjectRef>& refs, tag_t owner) {
    out.PutI32(static_cast<int32_t>(refs.size()));
    for (const OptObjectRef& r : refs) out.PutRef(r.tag);
    out.PutI32(static_cast<int32_t>(refs.size()));
    for (const OptObjectRef& r : refs) PART_put_object_ref(out, r, owner);
}
std::vector<OptObjectRef> sfopt_get_objects(PART_STORE::Reader& in) {
    std::vector<OptObjectRef> out(sfopt_count(in, 8));
    for (OptObjectRef& r : out) r.pid = in.GetRef();
    if (in.AtEnd()) return out;
    if (sfopt_count(in, 12) != out.size()) throw PART_STORE::Refused{1765012};
    for (OptObjectRef& r : out) r = PART_get_object_ref(in);
    return out;
}
// Objects of the simulation part get their tags; others are found when asked.
void sfopt_resolve_objects(std::vector<OptObjectRef>& refs, const PART_STORE::PidMap& pids) {
    for (OptObjectRef& r : refs) PART_resolve_object_ref(r, pids);
}

const bool sfopt_registered = [] {
    using namespace PART_STORE;
    RegisterClass(
        "OptMgr",
        [](const TRX::OM::Object& o, Writer& out) {
            const auto& m = static_cast<const OptMgr&>(o);
            SFSOL_put_tags(out, m.setups);
            out.PutRef(m.active);
        },
        [](Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<OptMgr> m(new OptMgr);
            m->setups = SFSOL_get_tags(in);
            m->active = static_cast<tag_t>(in.GetRef());
            return m;
        },
        [](TRX::OM::Object& o, const PidMap& pids) {
            auto& m = static_cast<OptMgr&>(o);
            SFSOL_resolve_tags(m.setups, pids);
            m.active = pids.TagOf(m.active);
        });
    RegisterClass(
        "SFEM_optimization_setup",
        [](const TRX::OM::Object& o, Writer& out) {
            const auto& s = static_cast<const SFEM_optimization_setup&>(o);
            out.PutRef(s.solution);
            SFSOL_put_tags(out, s.objectives);
            SFSOL_put_tags(out, s.constraints);
            SFSOL_put_tags(out, s.design_variables);
            out.PutI32(s.limit);
            for (double f : s.fractions) out.PutF64(f);
            out.PutI32(s.solver_type);
            out.PutI32(s.convergence);
            sfopt_put_doubles(out, s.objective_history);
            out.PutI32(static_cast<int32_t>(s.variable_history.size()));
            for (const std::vector<double>& h : s.variable_history) sfopt_put_doubles(out, h);
        },
        [](Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<SFEM_optimization_setup> s(new SFEM_optimization_setup);
            s->solution = static_cast<tag_t>(in.GetRef());
            s->objectives = SFSOL_get_tags(in);
            s->constraints = SFSOL_get_tags(in);
            s->design_variables = SFSOL_get_tags(in);
            s->limit = in.GetI32();
            for (double& f : s->fractions) f = in.GetF64();
            s->solver_type = in.GetI32();
            s->convergence = in.GetI32();
            s->objective_history = sfopt_get_doubles(in);
            s->variable_history.resize(sfopt_count(in, 4));
            for (std::vector<double>& h : s->variable_history) h = sfopt_get_doubles(in);
            return s;
        },
        [](TRX::OM::Object& o, const PidMap& pids) {
            auto& s = static_cast<SFEM_optimization_setup&>(o);
            s.solution = pids.TagOf(s.solution);
            SFSOL_resolve_tags(s.objectives, pids);
            SFSOL_resolve_tags(s.constraints, pids);
            SFSOL_resolve_tags(s.design_variables, pids);
        });
    RegisterClass(
        "OptObjective",
        [](const TRX::OM::Object& o, Writer& out) {
            const auto& b = static_cast<const OptObjective&>(o);
            for (int v : {b.function, b.category, b.type, b.location, b.goal, b.parameter}) out.PutI32(v);
            out.PutF64(b.value);
            sfopt_put_objects(out, b.objects, o.OwningPart());
        },
        [](Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<OptObjective> b(new OptObjective);
            for (int* v : {&b->function, &b->category, &b->type, &b->location, &b->goal, &b->parameter})
                *v = in.GetI32();
            b->value = in.GetF64();
            b->objects = sfopt_get_objects(in);
            return b;
        },
        [](TRX::OM::Object& o, const PidMap& pids) { sfopt_resolve_objects(static_cast<OptObjective&>(o).objects, pids); });
    RegisterClass(
        "OptDesignConstraint",
        [](const TRX::OM::Object& o, Writer& out) {
            const auto& c = static_cast<const OptDesignConstraint&>(o);
            for (int v : {c.category, c.type, c.location, c.response, c.parameter, c.extra_parameter}) out.PutI32(v);
            out.PutF64(c.value);
            sfopt_put_objects(out, c.objects, o.OwningPart());
        },
        [](Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<OptDesignConstraint> c(new OptDesignConstraint);
            for (int* v : {&c->category, &c->type, &c->location, &c->response, &c->parameter, &c->extra_parameter})
                *v = in.GetI32();
            c->value = in.GetF64();
            c->objects = sfopt_get_objects(in);
            return c;
        },
        [](TRX::OM::Object& o, const PidMap& pids) {
            sfopt_resolve_objects(static_cast<OptDesignConstraint&>(o).objects, pids);
        });
    RegisterClass(
        "OptDesignVariable",
        [](const TRX::OM::Object& o, Writer& out) {
            const auto& v = static_cast<const OptDesignVariable&>(o);
            out.PutRef(v.expression);
            out.PutF64(v.upper);
            out.PutF64(v.lower);
        },
        [](Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<OptDesignVariable> v(new OptDesignVariable);
            v->expression = static_cast<tag_t>(in.GetRef());
            v->upper = in.GetF64();
            v->lower = in.GetF64();
            return v;
        },
        [](TRX::OM::Object& o, const PidMap& pids) {
            auto& v = static_cast<OptDesignVariable&>(o);
            v.expression = pids.TagOf(v.expression);
        });
    RegisterClass(
        "InterPartExpression",
        [](const TRX::OM::Object& o, Writer& out) {
            const auto& x = static_cast<const InterPartExpression&>(o);
            out.PutRef(x.expression);
            out.PutString(x.file);
            out.PutString(x.name);
        },
        [](Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<InterPartExpression> x(new InterPartExpression);
            x->expression = static_cast<tag_t>(in.GetRef());
            x->file = in.GetString();
            x->name = in.GetString();
            return x;
        },
        [](TRX::OM::Object& o, const PidMap& pids) {
            auto& x = static_cast<InterPartExpression&>(o);
            x.expression = pids.TagOf(x.expression);
        });
    return true;
}();

// --- Inter-part expressions ----------------------------------------------------

// Before the feature replay: every inter-part expression of a loaded part
// writes its value to the expression it links to.
void sfopt_write_back() {
    for (tag_t part : PART__loaded_parts_holding({InterPartExpression::ThisClassId()})) {
        for (tag_t t : OM_ask_part_objects_of_class(part, InterPartExpression::ThisClassId())) {
            const InterPartExpression* x = sfopt_of<InterPartExpression>(t);
            if (!x || !EXP::of_tag(x->expression)) continue;
            const tag_t source_part = PART_ask_part_of_filename(x->file.c_str());
            const tag_t source = source_part ? EXP::find(source_part, x->name) : 0;
            if (!source) continue;
            const double v = EXP::ask_value(x->expression);
            if (EXP::ask_value(source) != v) EXP::edit(source, SF__number_text(v));
        }
    }
}
const bool sfopt_stage = [] {
    UPDATE_register_stage("inter-part expressions", UPDATE_stage_before_model, sfopt_write_back);
    return true;
}();

// --- Set-ups -------------------------------------------------------------------

OptMgr& sfopt_work_manager() {
    OptMgr* m = SFOM_OPT_manager_of_part(CONTEXT_ask_work_part());
    if (!m) ERROR_raise("sfopt", __LINE__, SF_ERR_invalid_part, "the work part is no simulation part");
    return *m;
}

SFEM_optimization_setup& sfopt_active() {
    SFEM_optimization_setup* s = SFOM_OPT_setup_of_tag(SFOM_OPT_ask_active_setup());
    if (!s) ERROR_raise("sfopt", __LINE__, SF_ERR_invalid_input, "no active optimisation set-up");
    return *s;
}

// The member of the active set-up's list, raising for another.
template <class T>
T& sfopt_member(const std::vector<tag_t>& list, tag_t tag, const char* what) {
    T& o = sfopt_checked<T>(tag, what);
    if (std::find(list.begin(), list.end(), tag) == list.end())
        ERROR_raise("sfopt", __LINE__, SF_ERR_invalid_input, "not of the active set-up");
    return o;
}

void sfopt_remove(std::vector<tag_t>& list, tag_t tag) {
    OM_note_modify(&sfopt_active());
    list.erase(std::remove(list.begin(), list.end(), tag), list.end());
    OM_delete_object(tag);
}

// --- The run -------------------------------------------------------------------

// Responses this host computes (see sfopt.h).
enum SfoptResponse { sfopt_none, sfopt_weight, sfopt_volume };
SfoptResponse sfopt_objective_response(int function) {
    return function == 12 ? sfopt_weight : function == 13 ? sfopt_volume : sfopt_none;
}
SfoptResponse sfopt_constraint_response(int response) {
    return response == 47 ? sfopt_weight : response == 48 ? sfopt_volume : sfopt_none;
}

struct SfoptRun {
    tag_t master = 0;
    std::vector<tag_t> expressions;  // the variables' inter-part expressions
    SfoptResponse objective = sfopt_none;
    int goal = 1;
    double target = 0;
    struct Bound {
        SfoptResponse response;
        int sense;  // +1 at most, -1 at least, 0 equal
        double value;
    };
    std::vector<Bound> bounds;
    double tolerance = 0;  // the constraints' relative tolerance
    // Best design that met the constraints.
    bool have_best = false;
    double best_objective = 0;
    std::vector<double> best;
    // The design of the last evaluation and its responses.
    std::vector<double> at;
    double weight = 0, volume = 0;
    std::vector<double> history;
    std::vector<std::vector<double>> variable_history;
    int error = 0;  // a host failure during an evaluation
};

// Weight and volume of the master's solid bodies.
void sfopt_measure(tag_t master, double* weight, double* volume) {
    *weight = *volume = 0;
    for (tag_t t : OM_ask_part_objects(master)) {
        if (!MASSPR_is_valid_solid(t)) continue;
        MASSPR_props_s p{};
        MASSPR_establish_values(t, false, 0.99, &p);
        *weight += p.mass;
        *volume += p.volume;
    }
}

// Sets the variables, updates the model and measures (once per design).
void sfopt_evaluate(SfoptRun& run, const double* x) {
    const std::vector<double> design(x, x + run.expressions.size());
    if (design == run.at) return;
    for (size_t i = 0; i < design.size(); ++i) EXP::edit(run.expressions[i], SF__number_text(design[i]));
    UPDATE_do_update();
    sfopt_measure(run.master, &run.weight, &run.volume);
    run.at = design;
    const double objective = run.objective == sfopt_weight ? run.weight : run.volume;
    bool feasible = true;
    for (const SfoptRun::Bound& b : run.bounds) {
        const double r = b.response == sfopt_weight ? run.weight : run.volume;
        const double slack = run.tolerance * std::max(std::fabs(b.value), 1e-12);
        if ((b.sense >= 0 && r > b.value + slack) || (b.sense <= 0 && r < b.value - slack)) feasible = false;
    }
    const auto score = [&](double v) {
        return run.goal == 1 ? v : run.goal == 2 ? -v : std::fabs(v - run.target);
    };
    if (feasible && (!run.have_best || score(objective) < score(run.best_objective))) {
        run.have_best = true;
        run.best_objective = objective;
        run.best = design;
    }
    run.history.push_back(run.have_best ? run.best_objective : objective);
    for (size_t i = 0; i < design.size(); ++i)
        run.variable_history[i].push_back(run.have_best ? run.best[i] : design[i]);
}

// NLopt's callbacks: no exception may pass through the optimiser.
template <class Fn>
double sfopt_guarded(SfoptRun& run, Fn fn, nlopt_opt* opt) {
    try {
        return fn();
    } catch (const TRX::Error::Exception& e) {
        if (!run.error) run.error = e.askCode();
    } catch (...) {
        if (!run.error) run.error = SF_ERR_invalid_input;
    }
    if (opt) nlopt_force_stop(*opt);
    return 0;
}

struct SfoptCall {
    SfoptRun* run;
    nlopt_opt* opt;
    size_t bound;
};

double sfopt_objective_fn(unsigned n, const double* x, double* gradient, void* data) {
    (void)n;
    (void)gradient;  // COBYLA asks none
    auto* c = static_cast<SfoptCall*>(data);
    return sfopt_guarded(
        *c->run,
        [&] {
            sfopt_evaluate(*c->run, x);
            const double r = c->run->objective == sfopt_weight ? c->run->weight : c->run->volume;
            return c->run->goal == 1 ? r : c->run->goal == 2 ? -r : (r - c->run->target) * (r - c->run->target);
        },
        c->opt);
}

double sfopt_constraint_fn(unsigned n, const double* x, double* gradient, void* data) {
    (void)n;
    (void)gradient;
    auto* c = static_cast<SfoptCall*>(data);
    return sfopt_guarded(
        *c->run,
        [&] {
            sfopt_evaluate(*c->run, x);
            const SfoptRun::Bound& b = c->run->bounds[c->bound];
            const double r = b.response == sfopt_weight ? c->run->weight : c->run->volume;
            return b.sense < 0 ? b.value - r : r - b.value;
        },
        c->opt);
}

// The run itself: the flag it ends with.
int sfopt_run(SFEM_optimization_setup& s) {
    if (s.objectives.empty() || s.design_variables.empty()) {
        HOST_log_printf("optimisation %s: no objective or no design variable\n", s.Name().c_str());
        return 0;
    }
    SfoptRun run;
    run.master = SFOM_query_simulation_master_part(s.OwningPart());
    if (!run.master) {
        HOST_log_printf("optimisation %s: the master part is not loaded\n", s.Name().c_str());
        return 0;
    }
    const OptObjective& o = sfopt_checked<OptObjective>(s.objectives.front(), "TRX::CaeSim::OptObjective");
    run.objective = sfopt_objective_response(o.function);
    if (run.objective == sfopt_none) {
        HOST_log_printf("optimisation %s: objective function %d is not computed by this host\n", s.Name().c_str(),
                        o.function);
        return 0;
    }
    run.goal = o.goal;
    run.target = o.value;
    for (tag_t t : s.constraints) {
        const OptDesignConstraint& c = sfopt_checked<OptDesignConstraint>(t, "TRX::CaeSim::OptDesignConstraint");
        const SfoptResponse r = sfopt_constraint_response(c.response);
        const int sense = c.category == 12 ? 1 : c.category == 11 ? -1 : c.category == 10 ? 0 : 2;
        if (r == sfopt_none || sense == 2) {
            HOST_log_printf("optimisation %s: constraint response %d of category %d is not computed by this host\n",
                            s.Name().c_str(), c.response, c.category);
            return 0;
        }
        run.bounds.push_back({r, sense, c.value});
    }
    const size_t n = s.design_variables.size();
    std::vector<double> x(n), lower(n), upper(n), step(n), start(n);
    for (size_t i = 0; i < n; ++i) {
        const OptDesignVariable& v =
            sfopt_checked<OptDesignVariable>(s.design_variables[i], "TRX::CaeSim::OptDesignVariable");
        if (!EXP::of_tag(v.expression)) {
            HOST_log_printf("optimisation %s: design variable %s has lost its expression\n", s.Name().c_str(),
                            v.Name().c_str());
            return 0;
        }
        run.expressions.push_back(v.expression);
        lower[i] = v.lower;
        upper[i] = v.upper;
        start[i] = EXP::ask_value(v.expression);
        x[i] = std::min(std::max(start[i], lower[i]), upper[i]);
        step[i] = std::max((upper[i] - lower[i]) * s.fractions[3], 1e-9);
    }
    run.variable_history.assign(n, {});
    run.tolerance = s.fractions[1];

    nlopt_opt opt = nlopt_create(NLOPT_LN_COBYLA, static_cast<unsigned>(n));
    if (!opt) ERROR_raise("sfopt", __LINE__, SF_ERR_invalid_input, "the optimiser cannot start");
    std::unique_ptr<nlopt_opt_s, void (*)(nlopt_opt)> owner(opt, nlopt_destroy);
    SfoptCall objective_call{&run, &opt, 0};
    std::vector<SfoptCall> calls;
    calls.reserve(run.bounds.size());
    nlopt_set_lower_bounds(opt, lower.data());
    nlopt_set_upper_bounds(opt, upper.data());
    nlopt_set_initial_step(opt, step.data());
    nlopt_set_min_objective(opt, sfopt_objective_fn, &objective_call);
    for (size_t i = 0; i < run.bounds.size(); ++i) {
        calls.push_back({&run, &opt, i});
        const double tol = run.tolerance * std::max(std::fabs(run.bounds[i].value), 1e-12);
        if (run.bounds[i].sense == 0)
            nlopt_add_equality_constraint(opt, sfopt_constraint_fn, &calls.back(), tol);
        else
            nlopt_add_inequality_constraint(opt, sfopt_constraint_fn, &calls.back(), tol);
    }
    nlopt_set_ftol_rel(opt, s.fractions[0]);
    nlopt_set_xtol_rel(opt, s.fractions[2]);
    nlopt_set_maxeval(opt, std::max(s.limit, 1));
    double value = 0;
    const nlopt_result result = nlopt_optimize(opt, x.data(), &value);

    // The variables end at the best design that met the constraints.
    const std::vector<double>& end = run.have_best ? run.best : start;
    for (size_t i = 0; i < n; ++i) EXP::edit(run.expressions[i], SF__number_text(end[i]));
    UPDATE_do_update();
    OM_note_modify(&s);
    s.objective_history = run.history;
    s.variable_history = run.variable_history;
    if (run.error) {
        HOST_log_printf("optimisation %s: evaluation failed with %d\n", s.Name().c_str(), run.error);
        return 0;
    }
    if (result < 0) {
        HOST_log_printf("optimisation %s: the optimiser failed (%d)\n", s.Name().c_str(), static_cast<int>(result));
        return 0;
    }
    if (!run.have_best) return 3;
    return result == NLOPT_MAXEVAL_REACHED ? 2 : 1;
}

}  // namespace

// --- The manager and set-ups ---------------------------------------------------

OptMgr* SFOM_OPT_manager_of_part(tag_t part) {
    if (!part || !PART_is_simulation_part(part)) return nullptr;
    for (tag_t t : OM_ask_part_objects_of_class(part, OptMgr::ThisClassId()))
        if (OptMgr* m = sfopt_of<OptMgr>(t)) return m;
    return OM_create<OptMgr>(part);
}

SFEM_optimization_setup* SFOM_OPT_setup_of_tag(tag_t tag) { return sfopt_of<SFEM_optimization_setup>(tag); }

tag_t SFOM_OPT_create_setup(const std::string& name, tag_t solution) {
    OptMgr& m = sfopt_work_manager();
    auto* sol = sfopt_of<TRX::CaeSim::Solution>(solution);
    if (!sol) TRX::OM::ThrowBadObjectError(solution, "TRX::CaeSim::Solution");
    if (sol->OwningPart() != m.OwningPart())
        ERROR_raise("sfopt", __LINE__, SF_ERR_invalid_part, "the solution is of another simulation");
    auto* s = OM_create<SFEM_optimization_setup>(m.OwningPart());
    s->SetName(name);
    s->solution = solution;
    OM_note_modify(&m);
    m.setups.push_back(s->Tag());
    m.active = s->Tag();
    return s->Tag();
}

void SFOM_OPT_delete_setup(tag_t setup) {
    OptMgr& m = sfopt_work_manager();
    SFEM_optimization_setup& s = sfopt_checked<SFEM_optimization_setup>(setup, "TRX::SFEM_optimization_setup");
    if (std::find(m.setups.begin(), m.setups.end(), setup) == m.setups.end())
        ERROR_raise("sfopt", __LINE__, SF_ERR_invalid_part, "a set-up of another simulation");
    OM_note_modify(&m);
    m.setups.erase(std::remove(m.setups.begin(), m.setups.end(), setup), m.setups.end());
    m.active = 0;
    for (const std::vector<tag_t>* list : {&s.objectives, &s.constraints, &s.design_variables})
        for (tag_t t : *list)
            if (TAG_ask_pointer_of_tag(t)) UPDATE_log_entity_to_delete(t);
    UPDATE_log_entity_to_delete(setup);
    UPDATE_do_update();
}

void SFOM_METASOL_set_name(tag_t meta_solution, const char* name) {
    auto& s = sfopt_checked<TRX::CaeSim::MetaSolution>(meta_solution, "TRX::CaeSim::MetaSolution");
    OM_note_modify(&s);
    s.SetName(name ? name : "");
}

char* SFOM_METASOL_ask_name(tag_t meta_solution) {
    return SM_string_copy(
        sfopt_checked<TRX::CaeSim::MetaSolution>(meta_solution, "TRX::CaeSim::MetaSolution").Name().c_str());
}

tag_t SFOM_OPT_locate_setup(const char* name) {
    if (!name) return 0;
    for (tag_t t : sfopt_work_manager().setups)
        if (const SFEM_optimization_setup* s = SFOM_OPT_setup_of_tag(t))
            if (s->Name() == name) return t;
    return 0;
}

int SFOM_OPT_ask_num_setups() {
    const std::vector<tag_t>& all = sfopt_work_manager().setups;
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](tag_t t) { return SFOM_OPT_setup_of_tag(t); }));
}

tag_t SFOM_OPT_ask_active_setup() {
    const OptMgr* m = SFOM_OPT_manager_of_part(CONTEXT_ask_work_part());
    return m && SFOM_OPT_setup_of_tag(m->active) ? m->active : 0;
}

void SFOM_OPT_set_active_setup(tag_t setup) {
    OptMgr& m = sfopt_work_manager();
    if (setup) {
        sfopt_checked<SFEM_optimization_setup>(setup, "TRX::SFEM_optimization_setup");
        if (std::find(m.setups.begin(), m.setups.end(), setup) == m.setups.end())
            ERROR_raise("sfopt", __LINE__, SF_ERR_invalid_part, "a set-up of another simulation");
    }
    if (m.active == setup) return;
    OM_note_modify(&m);
    m.active = setup;
}

// --- Objectives, constraints, variables ----------------------------------------

tag_t SFOM_create_obj_func() {
    SFEM_optimization_setup& s = sfopt_active();
    auto* o = OM_create<OptObjective>(s.OwningPart());
    OM_note_modify(&s);
    s.objectives.push_back(o->Tag());
    return o->Tag();
}

void SFOM_set_obj_func(tag_t objective, int function, int category, int type, int location, int goal, double value,
                       int, int parameter, int num_objects, const tag_t* objects) {
    OptObjective& o =
        sfopt_member<OptObjective>(sfopt_active().objectives, objective, "TRX::CaeSim::OptObjective");
    if (num_objects < 0 || (num_objects > 0 && !objects))
        ERROR_raise("sfopt", __LINE__, SF_ERR_invalid_input, "bad object list");
    std::vector<OptObjectRef> refs = sfopt_refs(o.OwningPart(), num_objects, objects);
    OM_note_modify(&o);
    o.function = function;
    o.category = category;
    o.type = type;
    o.location = location;
    o.goal = goal;
    o.value = value;
    o.parameter = parameter;
    o.objects = std::move(refs);
}

void SFOM_ask_obj_func(tag_t objective, int* function, int* category, int* type, int* location, int* goal,
                       double* value, int* parameter, int* num_objects, tag_t** objects) {
    const OptObjective& o =
        sfopt_member<OptObjective>(sfopt_active().objectives, objective, "TRX::CaeSim::OptObjective");
    *function = o.function;
    *category = o.category;
    *type = o.type;
    *location = o.location;
    *goal = o.goal;
    *value = o.value;
    *parameter = o.parameter;
    CAEGEOM_hand_out(sfopt_objects(o.objects, o.OwningPart()), num_objects, objects);
}

void SFOM_delete_obj_func(tag_t objective) {
    SFEM_optimization_setup& s = sfopt_active();
    sfopt_member<OptObjective>(s.objectives, objective, "TRX::CaeSim::OptObjective");
    sfopt_remove(s.objectives, objective);
}

tag_t SFOM_create_dc(int category, int type, int location, int response, int parameter, int num_objects,
                     const tag_t* objects, double value, int reserved, int extra_parameter, int reserved2) {
    SFEM_optimization_setup& s = sfopt_active();
    if (num_objects < 0 || (num_objects > 0 && !objects))
        ERROR_raise("sfopt", __LINE__, SF_ERR_invalid_input, "bad object list");
    sfopt_refs(s.OwningPart(), num_objects, objects);  // refused before anything is made
    auto* c = OM_create<OptDesignConstraint>(s.OwningPart());
    OM_note_modify(&s);
    s.constraints.push_back(c->Tag());
    SFOM_edit_dc(c->Tag(), category, type, location, response, parameter, num_objects, objects, value, reserved,
                 extra_parameter, reserved2);
    return c->Tag();
}

void SFOM_edit_dc(tag_t constraint, int category, int type, int location, int response, int parameter,
                  int num_objects, const tag_t* objects, double value, int, int extra_parameter, int) {
    OptDesignConstraint& c = sfopt_member<OptDesignConstraint>(sfopt_active().constraints, constraint,
                                                               "TRX::CaeSim::OptDesignConstraint");
    if (num_objects < 0 || (num_objects > 0 && !objects))
        ERROR_raise("sfopt", __LINE__, SF_ERR_invalid_input, "bad object list");
    std::vector<OptObjectRef> refs = sfopt_refs(c.OwningPart(), num_objects, objects);
    OM_note_modify(&c);
    c.category = category;
    c.type = type;
    c.location = location;
    c.response = response;
    c.parameter = parameter;
    c.objects = std::move(refs);
    c.value = value;
    c.extra_parameter = extra_parameter;
}

void SFOM_ask_dc_data(tag_t constraint, int* category, int* type, int* location, int* response, int* parameter,
                      int* num_objects, tag_t** objects, double* value, int* extra_parameter) {
    const OptDesignConstraint& c = sfopt_member<OptDesignConstraint>(sfopt_active().constraints, constraint,
                                                                     "TRX::CaeSim::OptDesignConstraint");
    *category = c.category;
    *type = c.type;
    *location = c.location;
    *response = c.response;
    *parameter = c.parameter;
    CAEGEOM_hand_out(sfopt_objects(c.objects, c.OwningPart()), num_objects, objects);
    *value = c.value;
    *extra_parameter = c.extra_parameter;
}

void SFOM_delete_dc(tag_t constraint) {
    SFEM_optimization_setup& s = sfopt_active();
    sfopt_member<OptDesignConstraint>(s.constraints, constraint, "TRX::CaeSim::OptDesignConstraint");
    sfopt_remove(s.constraints, constraint);
}

tag_t SFOM_add_des_var(const char* name, tag_t expression, double upper, double lower) {
    SFEM_optimization_setup& s = sfopt_active();
    EXP::checked(expression);
    auto* v = OM_create<OptDesignVariable>(s.OwningPart());
    v->SetName(name ? name : "");
    v->expression = expression;
    v->upper = upper;
    v->lower = lower;
    OM_note_modify(&s);
    s.design_variables.push_back(v->Tag());
    return v->Tag();
}

void SFOM_ask_des_var(tag_t variable, char** name, tag_t* expression, double* value, double* upper, double* lower) {
    const OptDesignVariable& v = sfopt_member<OptDesignVariable>(sfopt_active().design_variables, variable,
                                                                 "TRX::CaeSim::OptDesignVariable");
    *expression = v.expression;
    *value = EXP::of_tag(v.expression) ? EXP::ask_value(v.expression) : 0.0;
    *upper = v.upper;
    *lower = v.lower;
    *name = SM_string_copy(v.Name().c_str());
}

void SFOM_set_des_var(tag_t variable, double upper, double lower) {
    OptDesignVariable& v = sfopt_member<OptDesignVariable>(sfopt_active().design_variables, variable,
                                                           "TRX::CaeSim::OptDesignVariable");
    OM_note_modify(&v);
    v.upper = upper;
    v.lower = lower;
}

void SFOM_remove_des_var(tag_t variable) {
    SFEM_optimization_setup& s = sfopt_active();
    sfopt_member<OptDesignVariable>(s.design_variables, variable, "TRX::CaeSim::OptDesignVariable");
    sfopt_remove(s.design_variables, variable);
}

// --- Controls and the run ------------------------------------------------------

void SFOM_set_opt_controls(int limit, const double fractions[4]) {
    SFEM_optimization_setup& s = sfopt_active();
    OM_note_modify(&s);
    s.limit = limit;
    std::copy(fractions, fractions + 4, s.fractions);
}

void SFOM_ask_opt_controls(int* limit, double fractions[4]) {
    const SFEM_optimization_setup& s = sfopt_active();
    *limit = s.limit;
    std::copy(s.fractions, s.fractions + 4, fractions);
}

void SFOPT_set_opt_solver_type(int type) {
    SFEM_optimization_setup& s = sfopt_active();
    if (type != 0) ERROR_raise("sfopt", __LINE__, SF_ERR_invalid_input, "unknown optimiser %d", type);
    OM_note_modify(&s);
    s.solver_type = type;
}

int SFOPT_ask_opt_solver_type() { return sfopt_active().solver_type; }

void SFOPT_HO_optimization_run() {
    SFEM_optimization_setup& s = sfopt_active();
    const int flag = sfopt_run(s);
    OM_note_modify(&s);
    s.convergence = flag;
}

int SFOM_ask_convergence_flag() { return sfopt_active().convergence; }

bool SFOM_ask_opt_results_exist() { return !sfopt_active().objective_history.empty(); }

int SFOPT_ask_num_iterations() { return static_cast<int>(sfopt_active().objective_history.size()); }

double SFOM_set_res_to_obj_func_iter(int iteration) {
    const SFEM_optimization_setup& s = sfopt_active();
    if (iteration < 1 || static_cast<size_t>(iteration) > s.objective_history.size())
        ERROR_raise("sfopt", __LINE__, SF_ERR_invalid_input, "no iteration %d", iteration);
    return s.objective_history[static_cast<size_t>(iteration - 1)];
}

double SFOM_set_res_to_des_var_iter(tag_t variable, int iteration) {
    const SFEM_optimization_setup& s = sfopt_active();
    sfopt_member<OptDesignVariable>(s.design_variables, variable, "TRX::CaeSim::OptDesignVariable");
    const size_t i = static_cast<size_t>(
        std::find(s.design_variables.begin(), s.design_variables.end(), variable) - s.design_variables.begin());
    if (i >= s.variable_history.size() || iteration < 1 ||
        static_cast<size_t>(iteration) > s.variable_history[i].size())
        ERROR_raise("sfopt", __LINE__, SF_ERR_invalid_input, "no iteration %d", iteration);
    return s.variable_history[i][static_cast<size_t>(iteration - 1)];
}

// --- Inter-part expressions ----------------------------------------------------

tag_t SFOM_query_simulation_master_part(tag_t sim_part) {
    if (!PART_is_simulation_part(sim_part)) return 0;
    const tag_t fem = PART__ask_cae_link_part(sim_part, "fem");
    return fem ? PART__ask_cae_link_part(fem, "master") : 0;
}

tag_t SFMOD__is_ipe_exist_of_exp(tag_t exp, tag_t part) {
    const TRX::EXP_expression& e = EXP::checked(exp);
    const std::string file = SF__file_of(e.OwningPart());
    for (tag_t t : OM_ask_part_objects_of_class(part, InterPartExpression::ThisClassId()))
        if (const InterPartExpression* x = sfopt_of<InterPartExpression>(t))
            if (x->file == file && x->name == e.name && EXP::of_tag(x->expression)) return x->expression;
    return 0;
}

bool SFMOD__is_exp_ok_for_ipe(tag_t exp) {
    const TRX::EXP_expression* e = EXP::of_tag(exp);
    return e && !e->name.empty() && EXP::is_constant(exp) && !SF__file_of(e->OwningPart()).empty();
}

tag_t SFMOD__create_ipe(tag_t exp, tag_t part) {
    const TRX::EXP_expression& e = EXP::checked(exp);
    // A name of the part's own: the source's, with a number when taken.
    std::string name = e.name;
    for (int k = 1; EXP::find(part, name); ++k) name = e.name + "_" + std::to_string(k);
    const tag_t made = EXP::create_named(part, name, SF__number_text(e.value), e.unit);
    auto* x = OM_create<InterPartExpression>(part);
    x->expression = made;
    x->file = SF__file_of(e.OwningPart());
    x->name = e.name;
    return made;
}
