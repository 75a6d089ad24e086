// The typed checked conversions of finite-element tags (CAE faces,
// solutions, steps and their descriptors), and the required-object
// failure.
#include "host/caegeom/caegeom.h"
#include "host/error/error.h"
#include "host/sf/mesh.h"
#include "host/sflang/sflang.h"
#include "host/sfsol/sfsol.h"
#include "zy_frame.h"
#include "zy_sf_internal.h"

TRX::CAEGEOM_face* ZY_SF__ask_cae_face_of_tag(tag_t tag) { return zy::object_of_tag<TRX::CAEGEOM_face>(tag); }
TRX::CaeSim::Solution* ZY_SF__ask_solution_of_tag(tag_t tag) { return zy::object_of_tag<TRX::CaeSim::Solution>(tag); }
TRX::CaeSim::SolutionStep* ZY_SF__ask_step_of_tag(tag_t tag) {
    return zy::object_of_tag<TRX::CaeSim::SolutionStep>(tag);
}
TRX::CaeFem::Lang::SolutionDesc* ZY_SF__ask_solution_desc_of_tag(tag_t tag) {
    return zy::object_of_tag<TRX::CaeFem::Lang::SolutionDesc>(tag);
}
TRX::CaeFem::Lang::StepDesc* ZY_SF__ask_step_desc_of_tag(tag_t tag) {
    return zy::object_of_tag<TRX::CaeFem::Lang::StepDesc>(tag);
}

namespace zy {
namespace sf {
void raise_null_tag(const char* what) {
    ERROR_raise(__FILE__, __LINE__, SF_ERR_null_tag, "Null tag is not allowed: %s", what ? what : "");
}
}  // namespace sf
}  // namespace zy
