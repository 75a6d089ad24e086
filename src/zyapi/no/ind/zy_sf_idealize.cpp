// Idealisation records: the parameters of an idealise (expressions by kind,
// face lists by kind), idealise regions, and the defeature parameters built
// on them.
#include <algorithm>

#include "host/assy/assy.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat.h"
#include "host/ideal/ideal.h"
#include "host/ideal/ideal_feature.h"
#include "host/rm/rm.h"
#include "host/so/collector.h"
#include "host/undo/undo.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_sc_internal.h"
#include "zy_list_internal.h"
#include "zy_modl_sc.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"

namespace {

IDEALIZE__parms_t* idealize_parms(void* p) { return IDEALIZE_is_parms(p) ? static_cast<IDEALIZE__parms_t*>(p) : nullptr; }
IDEALIZE_region_t* idealize_region(void* r) { return IDEALIZE_is_region(r) ? static_cast<IDEALIZE_region_t*>(r) : nullptr; }

}  // namespace

ZY_API(cpe) int ZY_SF_alloc_idealize_parms(void** parms) {
    ZY_TRACE("ZY_SF_alloc_idealize_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parms != nullptr, 1);
    *parms = nullptr;
    ZY_TRY {
        *parms = IDEALIZE_alloc_parms();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_free_idealize_parms(void* parms) {
    ZY_TRACE("ZY_SF_free_idealize_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parms == nullptr || idealize_parms(parms), 1);
    ZY_TRY {
        IDEALIZE_free_parms(idealize_parms(parms));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_idealize_parm_exp(void* parms, int kind, zy_tag_t* exp) {
    ZY_TRACE("ZY_SF_ask_idealize_parm_exp");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(idealize_parms(parms), 1);
    ZY_CHECK_ARG(exp != nullptr, 3);
    *exp = NULL_TAG;
    ZY_TRY {
        *exp = IDEALIZE_ask_parm(*idealize_parms(parms), kind);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_set_idealize_parm_exp(void* parms, int kind, zy_tag_t exp) {
    ZY_TRACE("ZY_SF_set_idealize_parm_exp");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(idealize_parms(parms), 1);
    ZY_TRY {
        if (exp != NULL_TAG && !EXP_is_a_system_exp(exp)) return 1542522;
        IDEALIZE_set_parm(*idealize_parms(parms), kind, exp);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_idealize_parm_faces(void* parms, int kind, int* count, zy_tag_t** faces) {
    ZY_TRACE("ZY_SF_ask_idealize_parm_faces");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(idealize_parms(parms), 1);
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(faces != nullptr, 4);
    *count = 0;
    *faces = nullptr;
    ZY_TRY {
        const std::vector<tag_t>& f = IDEALIZE_ask_parm_faces(*idealize_parms(parms), kind);
        *faces = zy::make_tag_array(f);
        *count = static_cast<int>(f.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_set_idealize_parm_faces(void* parms, int kind, int count, zy_tag_t* faces) {
    ZY_TRACE("ZY_SF_set_idealize_parm_faces");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(idealize_parms(parms), 1);
    ZY_CHECK_ARG(count >= 0, 3);
    ZY_CHECK_ARG(count == 0 || faces != nullptr, 4);
    ZY_TRY {
        IDEALIZE_set_parm_faces(*idealize_parms(parms), kind, count, faces);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_alloc_idealize_region(zy_tag_t seed_face, int count, zy_tag_t* faces, zy_tag_t exp,
                                            void** region) {
    ZY_TRACE("ZY_SF_alloc_idealize_region");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count >= 0, 2);
    ZY_CHECK_ARG(count == 0 || faces != nullptr, 3);
    ZY_CHECK_ARG(region != nullptr, 5);
    *region = nullptr;
    ZY_TRY {
        *region = IDEALIZE_alloc_region(seed_face, count, faces, exp);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_free_idealize_region(void* region) {
    ZY_TRACE("ZY_SF_free_idealize_region");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(region == nullptr || idealize_region(region), 1);
    ZY_TRY {
        IDEALIZE_free_region(idealize_region(region));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_idealize_region(void* region, zy_tag_t* seed_face, int* count, zy_tag_t** faces,
                                          zy_tag_t* exp) {
    ZY_TRACE("ZY_SF_ask_idealize_region");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(idealize_region(region), 1);
    ZY_CHECK_ARG(seed_face != nullptr, 2);
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(faces != nullptr, 4);
    ZY_CHECK_ARG(exp != nullptr, 5);
    ZY_TRY {
        const IDEALIZE_region_t& r = *idealize_region(region);
        *seed_face = r.seed_face;
        *faces = zy::make_tag_array(r.faces);
        *count = static_cast<int>(r.faces.size());
        *exp = r.expression;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_alloc_defeature_parms(int num_parm_faces, zy_tag_t* parm_faces, int num_collector_faces,
                                           zy_tag_t* collector_faces, zy_tag_t seed_face, int count, zy_tag_t* faces,
                                           zy_tag_t exp, ZY_SF_defeature_parms_t** parms) {
    ZY_TRACE("ZY_SF_alloc_defeature_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_parm_faces <= 0 || parm_faces != nullptr, 2);
    ZY_CHECK_ARG(num_collector_faces <= 0 || collector_faces != nullptr, 4);
    ZY_CHECK_ARG(count >= 0, 6);
    ZY_CHECK_ARG(count == 0 || faces != nullptr, 7);
    ZY_CHECK_ARG(parms != nullptr, 9);
    *parms = nullptr;
    ZY_TRY {
        auto* d = static_cast<ZY_SF_defeature_parms_t*>(SM_alloc(sizeof(ZY_SF_defeature_parms_t)));
        d->num_parm_faces = num_parm_faces;
        d->parm_faces = num_parm_faces > 0 ? parm_faces : nullptr;  // the caller's array, now the record's
        d->num_collector_faces = num_collector_faces;
        d->collector_faces = num_collector_faces > 0 ? collector_faces : nullptr;
        d->region = IDEALIZE_alloc_region(seed_face, count, faces, exp);
        *parms = d;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_free_defeature_parms(ZY_SF_defeature_parms_t* parms) {
    ZY_TRACE("ZY_SF_free_defeature_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parms != nullptr, 1);
    ZY_TRY {
        // The allocator refuses (and counts) a block it did not hand out.
        if (parms->parm_faces) SM_free(parms->parm_faces);
        if (parms->collector_faces) SM_free(parms->collector_faces);
        parms->parm_faces = parms->collector_faces = nullptr;
        parms->num_parm_faces = parms->num_collector_faces = 0;
        if (parms->region) ZY_SF_free_idealize_region(parms->region);
        parms->region = nullptr;
        return 0;
    }
    ZY_CATCH;
}

// --- Idealise features -----------------------------------------------------------------------

namespace {

constexpr int kIdealizeNoCollector = 1765128;

void idealize_clear(zy_tag_t* feature, int* count, zy_tag_t** edges) {
    if (feature) *feature = NULL_TAG;
    if (count) *count = 0;
    if (edges) *edges = nullptr;
}

// The feature's tag and its failing edges, as asked.
void idealize_write_outs(FEAT_record* f, zy_tag_t* feature, int* count, zy_tag_t** edges) {
    if (feature) *feature = CM_ask_eid_of_object(f);
    if (!count) return;
    const std::vector<tag_t> failing = IDEALIZE_ask_frec_failing_edges(f);
    *count = static_cast<int>(failing.size());
    if (edges) *edges = zy::make_tag_array(failing);
}

// Validates with the object for `body` (or the region), then creates.
int idealize_validate_and_create(tag_t body, const IDEALIZE_region_t* region, const IDEALIZE__parms_t& parms,
                                 zy_tag_t* feature, int* count, zy_tag_t** edges) {
    IDEALIZE_check_object check = IDEALIZE_make_check(body, region);
    IDEALIZE__set_super_parms(check, parms);
    if (const int status = IDEALIZE_check(check, 1, 0)) return status;
    FEAT_record* f = nullptr;
    const int rc = region ? IDEALIZE_create_region_frec(*region, parms, &f) : IDEALIZE_create_body_frec(body, parms, &f);
    if (rc != 0) return rc;
    if (f) idealize_write_outs(f, feature, count, edges);
    return 0;
}

// Validates new parameters for a feature against its own body or region,
// then edits it.
int idealize_validate_and_edit(FEAT_record* f, const IDEALIZE__parms_t& parms, bool body_only, int* count,
                               zy_tag_t** edges) {
    IDEALIZE__parms_t* old = nullptr;
    bool is_region = false;
    IDEALIZE_region_t* data = nullptr;
    IDEALIZE_ask_frec(f, &old, &is_region, &data);
    IDEALIZE_check_object check = IDEALIZE_make_check(data->body, is_region && !body_only ? data : nullptr);
    IDEALIZE__set_super_parms(check, parms);
    int status = IDEALIZE_check(check, 1, 0);
    IDEALIZE_free_region(data);
    IDEALIZE_free_parms(old);
    if (status == 0) status = IDEALIZE_edit_frec(f, parms, body_only);  // a defeature's container is its own
    if (status == 0) idealize_write_outs(f, nullptr, count, edges);
    return status;
}

// The body of the defeature's seed face, promoted when it is an
// occurrence (not a promotion); `faces` then take the promoted body's.
tag_t defeature_body(tag_t seed, std::vector<tag_t>* faces) {
    tag_t body = PX_face_ask_body_sm(seed);
    if (!seed || !OCC_is_occurrence(seed) || PROM_is_object_a_promotion(seed)) return body;
    const tag_t body_occ = OCC_find_occurrence(OCC_ask_part_occurrence(seed), body);
    tag_t promoted = 0;
    if (const int rc = SFMOD_prom_body(body_occ, &promoted, faces))
        ERROR_raise("zy_sf_idealize", __LINE__, rc, "Failed to promote body");
    return promoted;
}

// Idealise parameters from defeature parameters, with their face
// container (rules 13, 14 and 15); null when the container cannot be made.
IDEALIZE__parms_t* defeature_parms_to_idealize_parms(const ZY_SF_defeature_parms_t& d, tag_t* body) {
    const IDEALIZE_region_t& region = *static_cast<const IDEALIZE_region_t*>(d.region);
    // Every face the rules name, in one list for the promotion: the seed,
    // the kept faces, the collector's faces, the region's faces.
    std::vector<tag_t> faces{region.seed_face};
    const size_t kept_at = faces.size();
    faces.insert(faces.end(), d.parm_faces, d.parm_faces + std::max(d.num_parm_faces, 0));
    const size_t collector_at = faces.size();
    faces.insert(faces.end(), d.collector_faces, d.collector_faces + std::max(d.num_collector_faces, 0));
    const size_t region_at = faces.size();
    faces.insert(faces.end(), region.faces.begin(), region.faces.end());
    *body = defeature_body(region.seed_face, &faces);
    auto* parms = IDEALIZE_alloc_parms();
    if (d.num_parm_faces > 0)
        IDEALIZE_set_parm_faces(*parms, 0, d.num_parm_faces, faces.data() + kept_at);
    std::vector<int> types;
    std::vector<ZY_SC_input_data_t> rules;
    ZY_SC_input_data_t rule;
    if (d.num_collector_faces > 0) {
        ZY_MODL_init_sc_input_data(SC_rule_single_faces, &rule);
        rule.face_dumb_input.num_faces = d.num_collector_faces;
        rule.face_dumb_input.faces = faces.data() + collector_at;
        types.push_back(SC_rule_single_faces);
        rules.push_back(rule);
    }
    const int n_region = static_cast<int>(region.faces.size());
    const tag_t rule_face = faces[0];
    if (n_region > 0 || region.expression) {
        double value = 0;
        if (region.expression) EXP_ask_value_of_exp(region.expression, &value);
        zy_tag_t* region_faces = n_region > 0 ? faces.data() + region_at : nullptr;
        if (!region.expression) {
            ZY_MODL_init_sc_input_data(SC_rule_region_faces, &rule);
            rule.face_region_input = {rule_face, n_region, region_faces, {0, 0, 0, 0, 0}};
            types.push_back(SC_rule_region_faces);
        } else {
            ZY_MODL_init_sc_input_data(SC_rule_region_value_faces, &rule);
            rule.face_region_value_input = {rule_face, n_region, region_faces, 0, value};
            types.push_back(SC_rule_region_value_faces);
        }
        rules.push_back(rule);
    }
    zy_tag_t container = NULL_TAG;
    // The container is made on the face the rules start from: the promoted
    // body's when the seed face was an occurrence.
    if (ZY_MODL__create_listed_face_container(rule_face, static_cast<int>(types.size()), types.data(), rules.data(),
                                              &container) != 0) {
        IDEALIZE_free_parms(parms);
        return nullptr;
    }
    parms->container_set = 1;
    IDEALIZE_set_parm(*parms, IDEALIZE_parm_face_container, container);
    return parms;
}

// Builds the parameters (a promoted body and the container), runs `step`
// with them, and frees them; a failure of the step (a status or an
// exception) takes back the promotion and the container too.  `built`
// holds the parameters while they live.
template <class Step>
int defeature_run(Step&& step, const ZY_SF_defeature_parms_t& d, IDEALIZE__parms_t** built) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(0, nullptr, &error);
    int status = 0;
    try {
        tag_t body = 0;
        *built = defeature_parms_to_idealize_parms(d, &body);
        status = *built ? step(body, **built) : kIdealizeNoCollector;
    } catch (...) {
        if (mark) UNDO_QV_roll_back_and_delete(mark);
        throw;
    }
    if (*built) ZY_SF_free_idealize_parms(*built);
    *built = nullptr;
    if (mark && status != 0)
        UNDO_QV_roll_back_and_delete(mark);
    else if (mark)
        UNDO_QV_delete_mark(mark, nullptr);
    return status;
}

bool defeature_parms_ok(const ZY_SF_defeature_parms_t* d) {
    return d && IDEALIZE_is_region(d->region) && (d->num_parm_faces <= 0 || d->parm_faces) &&
           (d->num_collector_faces <= 0 || d->collector_faces);
}

}  // namespace

ZY_API(cpe) int ZY_SF_create_idealize_body(zy_tag_t body, void* parms, zy_tag_t* feature, int* count,
                                           zy_tag_t** edges) {
    ZY_TRACE("ZY_SF_create_idealize_body");
    ZY_CHECK_INIT();
    idealize_clear(feature, count, edges);
    ZY_CHECK_ARG(idealize_parms(parms), 2);
    ZY_TRY { return idealize_validate_and_create(body, nullptr, *idealize_parms(parms), feature, count, edges); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_create_idealize_region(void* region, void* parms, zy_tag_t* feature, int* count,
                                             zy_tag_t** edges) {
    ZY_TRACE("ZY_SF_create_idealize_region");
    ZY_CHECK_INIT();
    idealize_clear(feature, count, edges);
    ZY_CHECK_ARG(idealize_region(region), 1);
    ZY_CHECK_ARG(idealize_parms(parms), 2);
    ZY_TRY {
        const IDEALIZE_region_t& r = *idealize_region(region);
        return idealize_validate_and_create(PX_face_ask_body_sm(r.seed_face), &r, *idealize_parms(parms), feature,
                                            count, edges);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_idealize_parms(zy_tag_t feature, unsigned char* is_region, void** data, void** parms) {
    ZY_TRACE("ZY_SF_ask_idealize_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_region != nullptr, 2);
    ZY_CHECK_ARG(data != nullptr, 3);
    ZY_CHECK_ARG(parms != nullptr, 4);
    *is_region = 0;
    *data = *parms = nullptr;
    ZY_TRY {
        FEAT_record* f = IDEALIZE_ask_feature(feature);
        if (!f) return IDEALIZE_ERR_not_a_feature;
        IDEALIZE__parms_t* p = nullptr;
        IDEALIZE_region_t* r = nullptr;
        bool region = false;
        IDEALIZE_ask_frec(f, &p, &region, &r);
        *is_region = region ? 1 : 0;
        *data = r;
        *parms = p;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_edit_idealize_parms(zy_tag_t feature, void* parms, int* count, zy_tag_t** edges) {
    ZY_TRACE("ZY_SF_edit_idealize_parms");
    ZY_CHECK_INIT();
    idealize_clear(nullptr, count, edges);
    ZY_TRY {
        FEAT_record* f = IDEALIZE_ask_feature(feature);
        if (!f) return IDEALIZE_ERR_not_a_feature;
        if (!idealize_parms(parms)) return ZY_ERR_ARG_2;
        return idealize_validate_and_edit(f, *idealize_parms(parms), false, count, edges);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_create_defeature_body(ZY_SF_defeature_parms_t* parms, zy_tag_t* feature, int* count,
                                           zy_tag_t** edges) {
    ZY_TRACE("ZY_SF_create_defeature_body");
    ZY_CHECK_INIT();
    idealize_clear(feature, count, edges);
    ZY_CHECK_ARG(defeature_parms_ok(parms), 1);
    if (!static_cast<const IDEALIZE_region_t*>(parms->region)->seed_face) return IDEALIZE_ERR_no_seed_face;
    IDEALIZE__parms_t* built = nullptr;
    ZY_TRY {
        zy::sf::FemEnvironment ideal(zy::sf::FemEnvironment::ideal);
        return defeature_run([&](tag_t body, IDEALIZE__parms_t& p) {
            return idealize_validate_and_create(body, nullptr, p, feature, count, edges);
        }, *parms, &built);
    }
    catch (const std::exception& e) {
        if (built) ZY_SF_free_idealize_parms(built);
        return ZY_SECTION_FAIL(zy::handle_exception(e, "zy_sf_idealize", __LINE__, 3));
    }
}

ZY_API(cp) int ZY_SF_edit_defeature_parms(zy_tag_t feature, ZY_SF_defeature_parms_t* parms, int* count,
                                          zy_tag_t** edges) {
    ZY_TRACE("ZY_SF_edit_defeature_parms");
    ZY_CHECK_INIT();
    idealize_clear(nullptr, count, edges);
    IDEALIZE__parms_t* built = nullptr;
    ZY_TRY {
        FEAT_record* f = IDEALIZE_ask_feature(feature);
        if (!f) return IDEALIZE_ERR_not_a_feature;
        if (!defeature_parms_ok(parms)) return ZY_ERR_ARG_2;
        if (!static_cast<const IDEALIZE_region_t*>(parms->region)->seed_face) return IDEALIZE_ERR_no_seed_face;
        zy::sf::FemEnvironment ideal(zy::sf::FemEnvironment::ideal);
        return defeature_run([&](tag_t, IDEALIZE__parms_t& p) { return idealize_validate_and_edit(f, p, true, count, edges); },
                             *parms, &built);
    }
    catch (const std::exception& e) {
        if (built) ZY_SF_free_idealize_parms(built);
        return ZY_SECTION_FAIL(zy::handle_exception(e, "zy_sf_idealize", __LINE__, 3));
    }
}
