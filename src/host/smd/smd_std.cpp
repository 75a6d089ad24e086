// The older sheet-metal application's standards (smd_std.h).
#include "host/smd/smd_std.h"

#include <cstring>
#include <sstream>

#include "host/error/error.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "host/smd/smd.h"
#include "host/smd/smd_app.h"
#include "host/tcl/tcl_setup.h"
#include "host/topo/topo.h"

namespace {

TCL_interp_s* smd_std_interp = nullptr;
void smd_std_reset() {
    TCL_delete_interp(smd_std_interp);
    smd_std_interp = nullptr;
}
const HOST_reset_registration smd_std_registration{{"smd standards", HOST_RESET_service, nullptr, smd_std_reset}};

// At the end of the process the session's interpreter goes before Tcl is
// finalised.
bool smd_std_finalise() {
    smd_std_reset();
    return true;
}

TCL_interp_s* smd_std_session() {
    static const bool registered = [] {
        TCL_at_finalise(smd_std_finalise);
        return true;
    }();
    (void)registered;
    if (!smd_std_interp) smd_std_interp = TCL_create_interp();
    if (!smd_std_interp) ERROR_raise("SMDUTL", __LINE__, ZY_SMD_ERR_STD_SCRIPT, "the standards interpreter cannot be made");
    return smd_std_interp;
}

std::vector<std::string> smd_std_words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

}  // namespace

int SMDUTL_ask_smd_stds_interp() {
    HOST__check_fault("SMDUTL_ask_smd_stds_interp");
    smd_std_session();
    return 1;
}

int SMDUTL_source_standards(const std::string& path) {
    std::string message;
    return TCL_eval_file(smd_std_session(), path, &message) == 0 ? 0 : ZY_SMD_ERR_STD_SCRIPT;
}

int SMDUTL_ask_standards(const std::string& query, SMDUTL_results_p_t* results) {
    const std::vector<std::string> words = smd_std_words(query);
    std::vector<std::string> answer;
    std::string message;
    int status = SMDUTL_NO_STANDARD;
    TCL_interp_s* interp = smd_std_session();
    if (!words.empty() && TCL_is_procedure(interp, words[0]) && TCL_call(interp, words, &answer, &message) == 0 &&
        !answer.empty())
        status = 0;
    auto* r = static_cast<SMDUTL_results_t*>(SM_alloc(sizeof(SMDUTL_results_t)));
    std::memset(r, 0, sizeof *r);
    r->status = status;
    r->message = SM_string_copy(status == 0 ? "" : message.c_str());
    if (status == 0) {
        r->values = static_cast<char**>(SM_alloc(sizeof(char*) * answer.size()));
        for (const std::string& a : answer) r->values[r->n_values++] = SM_string_copy(a.c_str());
    }
    *results = r;
    return 0;
}

int SMDUTL_chk_feature_stds(const std::vector<FEAT_record*>& features, SMDUTL_chk_std_results_p_t* results) {
    TCL_interp_s* interp = smd_std_session();
    const bool have = TCL_is_procedure(interp, "check_feature");
    auto* r = static_cast<SMDUTL_chk_std_results_t*>(SM_alloc(sizeof(SMDUTL_chk_std_results_t)));
    std::memset(r, 0, sizeof *r);
    *results = r;
    if (features.empty()) return 0;
    r->results = static_cast<SMDUTL_chk_std_result_t*>(SM_alloc(sizeof(SMDUTL_chk_std_result_t) * features.size()));
    for (FEAT_record* f : features) {
        SMDUTL_chk_std_result_t& out = r->results[r->n_results++];
        out.feature = f ? CM_ask_eid_of_object(f) : 0;
        out.status = SMDUTL_NO_STANDARD;
        out.message = nullptr;
        std::string message = "no standard found";
        SMBEND_data_s d;
        if (have && f && SMBEND__get_frec_parms(f, &d) == 0) {
            const SMD_preferences_s p = SMD_ask_preferences(f->OwningPart());
            const std::string thickness = EXP_format_value(d.thickness > 0 ? d.thickness : p.thickness);
            std::vector<std::string> answer;
            const std::vector<std::string> words = {"check_feature", std::to_string(SMDUTL_ask_smd_feature_type(f)),
                                                    p.matl_type, thickness, d.radius, d.angle};
            if (TCL_call(interp, words, &answer, &message) == 0) {
                out.status = message.empty() ? 0 : 1;
            } else {
                out.status = 1;
            }
        }
        out.message = SM_string_copy(out.status == 0 ? "" : message.c_str());
    }
    return 0;
}

int SMDUTL_chk_entire_part_stds(tag_t part, SMDUTL_chk_std_results_p_t* results) {
    std::vector<FEAT_record*> all;
    for (FEAT_record* f : FEAT_ask_features(part))
        if (SMDUTL_ask_smd_feature_type(f) != smd_kind_none) all.push_back(f);
    return SMDUTL_chk_feature_stds(all, results);
}

void SMDUTL_free_std_results(SMDUTL_results_p_t r) {
    if (!r) return;
    for (int i = 0; i < r->n_values; ++i) SM_free(r->values[i]);
    SM_free(r->values);
    SM_free(r->message);
    SM_free(r);
}

void SMDUTL_free_std_chk_results(SMDUTL_chk_std_results_p_t r) {
    if (!r) return;
    for (int i = 0; i < r->n_results; ++i) SM_free(r->results[i].message);
    SM_free(r->results);
    SM_free(r);
}
