// The checked conversion of finite-element tags, instantiated for the
// classes the simulation families convert, and the common checks of the
// simulation exports.
#include "host/caegeom/caegeom.h"
#include "host/error/error.h"
#include "host/sf/mesh.h"
#include "host/sflang/sflang.h"
#include "host/part/part_kind.h"
#include "host/sfopt/durability.h"
#include "host/sfsol/sfsol.h"
#include "zy_frame.h"
#include "zy_sf_internal.h"

template <class Class>
Class* ZY_SF__checked_object_of_tag(tag_t tag) {
    return static_cast<Class*>(zy::checked_object_of_tag(tag, Class::ThisClassId(), typeid(Class).name()));
}
template TRX::CaeFem::Lang::SolutionDesc* ZY_SF__checked_object_of_tag(tag_t);
template TRX::CaeFem::Lang::LbcDesc* ZY_SF__checked_object_of_tag(tag_t);
template TRX::CaeFem::Lang::SolverDesc* ZY_SF__checked_object_of_tag(tag_t);
template TRX::CaeFem::Lang::StepDesc* ZY_SF__checked_object_of_tag(tag_t);
template TRX::CaeSim::Solution* ZY_SF__checked_object_of_tag(tag_t);
template TRX::CAEGEOM_face* ZY_SF__checked_object_of_tag(tag_t);
template TRX::CaeSim::MetaSolution* ZY_SF__checked_object_of_tag(tag_t);
template TRX::CaeSim::Durability::LoadPattern* ZY_SF__checked_object_of_tag(tag_t);
template TRX::CaeSim::SolutionStep* ZY_SF__checked_object_of_tag(tag_t);
template TRX::SFEM_dursol* ZY_SF__checked_object_of_tag(tag_t);

namespace zy {
namespace sf {
int simulation_part_check() { return PART_is_simulation_part(CONTEXT_ask_work_part()) ? 0 : 1; }

int check_input_parts(std::initializer_list<ObjectSet> sets) {
    for (const ObjectSet& set : sets)
        for (int i = 0; set.objects && i < set.count; ++i)
            if (const TRX::OM::Object* o = TAG_ask_pointer_of_tag(set.objects[i]); !o || !PART_is_fem_part(o->OwningPart()))
                return SF_ERR_not_fem_object;
    return 0;
}

void raise_null_tag(const char* what) {
    ERROR_raise(__FILE__, __LINE__, SF_ERR_null_tag, "Null tag is not allowed: %s", what ? what : "");
}
}  // namespace sf
}  // namespace zy
