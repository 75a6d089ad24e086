// Scenario parts, analysis objects and the session services of the
// finite-element application.
#include "host/sf/sf_session.h"

#include <sys/stat.h>

#include "host/ldr/ldr.h"
#include "host/part/part_kind.h"
#include "host/part/part_store.h"
#include "host/reset.h"

namespace {
int session_callbacks = 0;
const HOST_reset_registration sf_session_registration{
    {"CAE part-session callbacks", HOST_RESET_service, nullptr, [] { session_callbacks = 0; }}};

void write_analysis(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    out.PutString(static_cast<const TRX::CaeSim::AnalysisObject&>(o).kind);
}
std::unique_ptr<TRX::OM::Object> read_analysis(PART_STORE::Reader& in) {
    std::unique_ptr<TRX::CaeSim::AnalysisObject> o(new TRX::CaeSim::AnalysisObject);
    o->kind = in.GetString();
    return o;
}
const bool stored = [] {
    PART_STORE::RegisterClass("AnalysisObject", write_analysis, read_analysis);
    return true;
}();
}  // namespace

bool SFMOD_is_scenario_part(tag_t part) { return PART_is_scenario_part(part); }

bool SFOM__are_any_scenario_ents(tag_t part) {
    return OM_find_in_part<TRX::CaeSim::AnalysisObject>(part, [](const TRX::CaeSim::AnalysisObject&) {
               return true;
           }) != nullptr;
}

void SFEM_init_session_cae_part_cbs(bool on) { session_callbacks += on ? 1 : 0; }

int SF_check_qvstructures_installation() {
    for (const std::string& dir : LDR_library_directories()) {
        struct stat st;
        if (::stat((dir + "/qvstructures").c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return 0;
    }
    return SF_ERR_structures_not_installed;
}

const char* SFPPG_set_default_3d_library(int device) { return device == 0 ? "qvstructures/vdm" : nullptr; }

tag_t SF_TEST_create_analysis_object(tag_t part, const char* kind) {
    auto* o = OM_create<TRX::CaeSim::AnalysisObject>(part);
    o->kind = kind ? kind : "";
    return o->Tag();
}

int SF_TEST_session_callbacks_installed() { return session_callbacks; }
