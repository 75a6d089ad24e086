// The finite-element services of a session that the previous interface
// level still reaches: scenario parts and their analysis objects, the CAE
// part-session callbacks, the structures application's installation and the
// default library of result visualisation.
#pragma once
#include <string>

#include "host/om/om.h"

// The code of a structures application that is not installed.
constexpr int SF_ERR_structures_not_installed = 3570001;

namespace TRX {
namespace CaeSim {

// An analysis object of a scenario part (solutions, loads, constraints and
// the like are of this kind).  Stored with its part.
class AnalysisObject : public OM::Object {
    TRX_OM_CLASS(AnalysisObject, OM::Object)
public:
    std::string kind;
};

}  // namespace CaeSim
}  // namespace TRX

// True for a part of application-part type 1 (a scenario part).
bool SFMOD_is_scenario_part(tag_t part);
// True when the part holds analysis objects.
bool SFOM__are_any_scenario_ents(tag_t part);

// Installs (true) the callbacks of CAE parts for an external session.
void SFEM_init_session_cae_part_cbs(bool on);

// 0 when the structures application is installed (a folder "qvstructures"
// in one of the host's library directories), else
// SF_ERR_structures_not_installed.
int SF_check_qvstructures_installation();
// The library name of the default 3D visualisation of a device (0, the
// screen: "qvstructures/vdm"), for LDR_load_image; null for other devices.
const char* SFPPG_set_default_3d_library(int device);

// For tests: an analysis object of `kind` in `part`; how often the session
// callbacks were installed since load (or the last reset).
tag_t SF_TEST_create_analysis_object(tag_t part, const char* kind);
int SF_TEST_session_callbacks_installed();
