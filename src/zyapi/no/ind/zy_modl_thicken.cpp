// Expert thickening of sheets and the release of its failure report.
// Neither export has the trace hooks or the initialisation check; a host
// exception is caught at the edge and its code returned.
#include <cmath>
#include <vector>

#include "host/feat/boolean.h"
#include "host/feat/spf2.h"
#include "host/feat/srfc.h"
#include "host/om/om.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/text/ustring.h"
#include "zy_frame.h"
#include "zy_modl_thicken.h"

namespace {

constexpr int kThickenNoObject = 875008;
constexpr int kThickenNotBody = 875032;
constexpr int kThickenNoKernelBody = 875288;
constexpr int kThickenNotSheet = 875158;
constexpr int kThickenNoThickness = 875188;
constexpr int kThickenNoTolerance = 875216;

// A sheet body with its kernel body, or the code.
int zy_modl_thicken_check(tag_t body) {
    if (!TAG_ask_pointer_of_tag(body)) return kThickenNoObject;
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(body, &type, &subtype);
    if (type != FEAT_solid_type || subtype != FEAT_body_subtype) return kThickenNotBody;
    if (!ES_solid_ask_brakken_tag(body)) return kThickenNoKernelBody;
    if (!ES_solid_is_a_sheet_body(body)) return kThickenNotSheet;
    return 0;
}

TRX::UString zy_modl_thicken_text(double v) { return percent_g(v); }

}  // namespace

ZY_API(cpe) ZY_NO_FRAME int ZY_MODL_thicken_sheet_expert(zy_tag_t sheet, int num_bodies, zy_tag_t* bodies,
                                                         double first, double second, double tolerance,
                                                         ZY_MODL_thicken_opts_p_t options, zy_tag_t* features,
                                                         int* num_results, zy_tag_t** results,
                                                         ZY_MODL_thicken_return_p_t failures) {
    ZY_CLAIM("ZY_MODL_thicken_sheet_expert");
    ZY_CHECK_ARG(num_bodies >= 0, 2);
    ZY_CHECK_ARG(num_bodies == 0 || bodies != nullptr, 3);
    ZY_CHECK_ARG(features != nullptr, 8);
    ZY_CHECK_ARG(num_results != nullptr, 9);
    ZY_CHECK_ARG(results != nullptr, 10);
    ZY_TRY {
        *num_results = 0;
        *results = nullptr;
        if (failures) {
            failures->num_failures = 0;
            failures->failures = nullptr;
        }
        std::vector<tag_t> sheets = {sheet};
        for (int i = 0; i < num_bodies; ++i) sheets.push_back(bodies[i]);
        int body_code = 0;
        for (tag_t b : sheets)
            if ((body_code = zy_modl_thicken_check(b)) != 0) break;
        // Zero offsets decide before a bad body.
        if (std::fabs(first) <= 1e-10 && std::fabs(second) <= 1e-10) return kThickenNoThickness;
        if (body_code) return body_code;
        if (std::fabs(tolerance) <= 1e-7) return kThickenNoTolerance;
        const bool reverse = options && options->reverse;
        std::vector<tag_t> made, solids;
        std::vector<THICKEN_failure> lost;
        const int rc = SSW_thicken_sheet_expert(sheets, zy_modl_thicken_text(first), zy_modl_thicken_text(second),
                                                reverse, &made, &solids, &lost);
        if (rc) {
            if (failures) {
                lost = SSW_ask_thicken_failures(sheets, first, second, reverse);
                if (!lost.empty()) {
                    failures->failures = static_cast<ZY_MODL_thicken_failure_t*>(
                        SM_alloc(lost.size() * sizeof(ZY_MODL_thicken_failure_t)));
                    for (size_t i = 0; i < lost.size(); ++i) {
                        ZY_MODL_thicken_failure_t& x = failures->failures[i];
                        x.face = lost[i].face;
                        x.code = lost[i].code;
                        x.num_neighbours = static_cast<int>(lost[i].neighbours.size());
                        x.neighbours = nullptr;
                        if (x.num_neighbours) {
                            x.neighbours = static_cast<zy_tag_t*>(SM_alloc(lost[i].neighbours.size() * sizeof(zy_tag_t)));
                            for (size_t k = 0; k < lost[i].neighbours.size(); ++k) x.neighbours[k] = lost[i].neighbours[k];
                        }
                    }
                    failures->num_failures = static_cast<int>(lost.size());
                }
            }
            return rc;
        }
        for (size_t i = 0; i < made.size(); ++i) features[i] = made[i];
        if (!solids.empty()) {
            *results = static_cast<zy_tag_t*>(SM_alloc(solids.size() * sizeof(zy_tag_t)));
            for (size_t i = 0; i < solids.size(); ++i) (*results)[i] = solids[i];
        }
        *num_results = static_cast<int>(solids.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_FRAME int ZY_MODL_thicken_return_free(ZY_MODL_thicken_return_p_t failures) {
    ZY_CLAIM("ZY_MODL_thicken_return_free");
    if (!failures) return 0;
    if (failures->failures) {
        for (int i = 0; i < failures->num_failures; ++i)
            if (failures->failures[i].neighbours) SM_free(failures->failures[i].neighbours);
        SM_free(failures->failures);
    }
    failures->failures = nullptr;
    return 0;
}
