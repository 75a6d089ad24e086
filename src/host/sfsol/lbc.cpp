// The factory of loads and constraints and the services around them (see
// lbc.h).
#include "host/sfsol/lbc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "host/caegeom/caegeom.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/sf/cae_props.h"
#include "host/sflang/sflang.h"
#include "host/sfsol/sfsol.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"

using TRX::CaeFem::Property;
using TRX::CaeSim::KzBc;

namespace {

template <class T>
T* lbc_of(tag_t tag) {
    return OM_cast<T>(TAG_ask_pointer_of_tag(tag));
}

KzBc& lbc_checked(tag_t bc) {
    KzBc* b = lbc_of<KzBc>(bc);
    if (!b) TRX::OM::ThrowBadObjectError(bc, "TRX::CaeSim::KzBc");
    return *b;
}

// The descriptor of the family and neutral name in a language object.
tag_t lbc_in_language(tag_t language, bool load, const std::string& neutral) {
    const auto* l = lbc_of<TRX::CaeFem::Language>(language);
    if (!l) return 0;
    for (tag_t d : load ? l->loads : l->constraints)
        if (const auto* desc = lbc_of<TRX::CaeFem::Lang::Descriptor>(d))
            if (desc->neutral == neutral) return d;
    return 0;
}

tag_t lbc_make(bool load, tag_t descriptor, tag_t sim_part, const std::string& name,
               const std::vector<std::string>* keep) {
    const auto* d = lbc_of<TRX::CaeFem::Lang::Descriptor>(descriptor);
    const bool is_load = lbc_of<TRX::CaeFem::Lang::LoadDesc>(descriptor) != nullptr;
    const bool is_constraint = lbc_of<TRX::CaeFem::Lang::ConstraintDesc>(descriptor) != nullptr;
    if (!d || (load ? !is_load : !is_constraint) || !PART_is_simulation_part(sim_part)) return 0;
    const TRX::CaeFem::Language* l = d->Owner();
    if (!l || !l->def) return 0;
    const std::vector<SFLANG_bc_desc>& family = load ? l->def->loads : l->def->constraints;
    if (d->index < 0 || static_cast<size_t>(d->index) >= family.size()) return 0;
    const SFLANG_bc_desc& def = family[static_cast<size_t>(d->index)];
    KzBc* b = load ? static_cast<KzBc*>(OM_create<TRX::CaeSim::KzLoad>(sim_part))
                   : static_cast<KzBc*>(OM_create<TRX::CaeSim::KzConstraint>(sim_part));
    b->SetName(name);
    b->descriptor = def.name;
    b->neutral = def.neutral;
    for (const SFLANG_prop_def& p : def.properties) {
        if (keep && std::find(keep->begin(), keep->end(), p.name) == keep->end()) continue;
        auto* made = OM_create<Property>(sim_part);
        made->definition = {p.type, p.name, p.neutral};
        made->kind = TRX::CaeFem::SFOM_PROP_kind_of_type(p.type);
        if (p.has_value && made->kind == Property::real) made->real_value = std::strtod(p.value.c_str(), nullptr);
        if (p.has_value && made->kind == Property::integer) made->int_value = std::atoi(p.value.c_str());
        b->properties.push_back(made->Tag());
    }
    return b->Tag();
}

// The FEM part of the simulation part that holds a load or constraint.
tag_t lbc_fem_of(tag_t sim_part) { return PART__ask_cae_link_part(sim_part, "fem"); }

int lbc_locate_on(tag_t geometry, bool load, tag_t** objects) {
    *objects = nullptr;
    const tag_t part = CONTEXT_ask_work_part();
    if (!PART_is_simulation_part(part)) return 0;
    const tag_t cae = SFOM_locate_ga(geometry);
    const tag_t wanted = cae ? cae : geometry;
    std::vector<tag_t> found;
    const TRX::OM::ClassId cls =
        load ? TRX::CaeSim::KzLoad::ThisClassId() : TRX::CaeSim::KzConstraint::ThisClassId();
    for (tag_t t : OM_ask_part_objects_of_class(part, cls)) {
        const std::vector<tag_t> on = SFOM_BC_ask_geometry(t);
        if (std::find(on.begin(), on.end(), wanted) != on.end()) found.push_back(t);
    }
    if (found.empty()) return 0;
    *objects = static_cast<tag_t*>(SM_alloc(found.size() * sizeof(tag_t)));
    std::copy(found.begin(), found.end(), *objects);
    return static_cast<int>(found.size());
}

}  // namespace

tag_t SFOM_BC_find_descriptor(tag_t sim_part, bool load, const std::string& neutral, bool* current) {
    if (current) *current = false;
    if (tag_t d = lbc_in_language(SFOM_LANG_ask_current_language(sim_part), load, neutral)) {
        if (current) *current = true;
        return d;
    }
    for (const SFLANG_language* l : SFLANG_languages())
        if (tag_t d = lbc_in_language(SFOM_LANG_locate_anl_lang(l->name, sim_part), load, neutral)) return d;
    return 0;
}

namespace TRX {
namespace CaeSim {
tag_t KzLoadFactory::object(tag_t descriptor, tag_t sim_part, const std::string& name,
                            const std::vector<std::string>* keep) {
    return lbc_make(true, descriptor, sim_part, name, keep);
}
tag_t KzConstraintFactory::object(tag_t descriptor, tag_t sim_part, const std::string& name,
                                  const std::vector<std::string>* keep) {
    return lbc_make(false, descriptor, sim_part, name, keep);
}
}  // namespace CaeSim
}  // namespace TRX

char* SFOM_BC_get_new_family_name(const void*, const char* family) {
    const std::string base = std::string(family && *family ? family : "Load") + "(";
    // One more than the highest number of the family taken.
    long highest = 0;
    const tag_t part = CONTEXT_ask_work_part();
    if (PART_is_simulation_part(part))
        for (tag_t t : OM_ask_part_objects_of_class(part, KzBc::ThisClassId())) {
            const KzBc* b = lbc_of<KzBc>(t);
            if (!b) continue;
            const std::string& name = b->Name();
            if (name.size() <= base.size() + 1 || name.compare(0, base.size(), base) != 0 || name.back() != ')')
                continue;
            char* end = nullptr;
            const long n = std::strtol(name.c_str() + base.size(), &end, 10);
            if (end == name.c_str() + name.size() - 1 && n > highest) highest = n;
        }
    const std::string name = base + std::to_string(highest + 1) + ")";
    char* out = static_cast<char*>(SM_alloc(name.size() + 1));
    std::memcpy(out, name.c_str(), name.size() + 1);
    return out;
}

Property* SFOM_BC_property(tag_t bc, const std::string& name) {
    for (tag_t t : lbc_checked(bc).properties)
        if (Property* p = lbc_of<Property>(t))
            if (p->definition.name == name) return p;
    return nullptr;
}

bool SFOM_BC_set_value(tag_t bc, const std::string& name, double value) {
    Property* p = SFOM_BC_property(bc, name);
    if (!p || (p->kind != Property::real && p->kind != Property::integer)) return false;
    OM_note_modify(p);
    if (p->kind == Property::real)
        p->real_value = value;
    else
        p->int_value = static_cast<int>(value);
    return true;
}

bool SFOM_BC_set_reference(tag_t bc, const std::string& name, tag_t object) {
    Property* p = SFOM_BC_property(bc, name);
    if (!p || p->kind != Property::reference) return false;
    OM_note_modify(p);
    p->referenced = object;
    p->referenced_pid = 0;
    p->referenced_in_fem = false;
    return true;
}

bool SFOM_BC_ask_value(tag_t bc, const std::string& name, double* value) {
    const Property* p = SFOM_BC_property(bc, name);
    if (!p) return false;
    if (p->kind == Property::real)
        *value = p->real_value + 777777.0 < 1e-13 ? 0.0 : p->real_value;
    else if (p->kind == Property::integer)
        *value = p->int_value == SFSIM_unset_int ? 0.0 : p->int_value;
    else
        return false;
    return true;
}

bool SFOM_BC_ask_reference(tag_t bc, const std::string& name, tag_t* object) {
    Property* p = SFOM_BC_property(bc, name);
    if (!p || p->kind != Property::reference) return false;
    if (!p->referenced && p->referenced_in_fem && p->referenced_pid) {
        // Read back: the object is the FEM part's, by persistent id.
        if (const tag_t fem = lbc_fem_of(p->OwningPart())) p->referenced = SF__tag_of_pid(fem, p->referenced_pid);
    }
    *object = TAG_ask_pointer_of_tag(p->referenced) ? p->referenced : 0;
    return true;
}

tag_t SFOM_locate_ga(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return 0;
    if (OM_cast<TRX::CAEGEOM_entity>(o) || OM_cast<TRX::CAEGEOM_body>(o)) return object;
    const bool face = OM_cast<TRX::SolidFace>(o) != nullptr;
    if (!face && !OM_cast<TRX::SolidEdge>(o)) return 0;
    const tag_t cae_body = CAEAPP_body_ask_cae_body(TOPO_ask_body_of(object));
    if (!cae_body) return 0;
    const std::string name = TOPO_ask_name(object);
    int n = 0;
    tag_t* list = nullptr;
    if (face)
        CAEAPP_body_ask_cae_faces(cae_body, &n, &list);
    else
        CAEAPP_body_ask_cae_edges(cae_body, &n, &list);
    tag_t found = 0;
    for (int i = 0; i < n && !found; ++i)
        if (const auto* e = lbc_of<TRX::CAEGEOM_entity>(list[i]))
            if (e->name == name) found = list[i];
    SM_free(list);
    return found;
}

void SFOM_BC_add_target(tag_t bc, tag_t target) {
    KzBc& b = lbc_checked(bc);
    const tag_t cae = SFOM_locate_ga(target);
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(cae);
    if (!o || o->OwningPart() != lbc_fem_of(b.OwningPart()))
        ERROR_raise(__FILE__, __LINE__, CAEGEOM_ERR_not_cae, "tag %u is no CAE geometry of the simulation", target);
    OM_note_modify(&b);
    SFOM_BC_ask_geometry(bc);  // geometry read back is resolved first
    b.geometry.push_back(cae);
}

int SFOM_locate_loads_on_geom(tag_t geometry, tag_t** objects) { return lbc_locate_on(geometry, true, objects); }
int SFOM_locate_constraints_on_geom(tag_t geometry, tag_t** objects) {
    return lbc_locate_on(geometry, false, objects);
}

int SFOM_locate_kzbc_geom(tag_t bc, tag_t** geometry) {
    lbc_checked(bc);
    const std::vector<tag_t> g = SFOM_BC_ask_geometry(bc);
    *geometry = nullptr;
    if (g.empty()) return 0;
    *geometry = static_cast<tag_t*>(SM_alloc(g.size() * sizeof(tag_t)));
    std::copy(g.begin(), g.end(), *geometry);
    return static_cast<int>(g.size());
}

bool SFOM_BC_is_used(tag_t bc) {
    const KzBc& b = lbc_checked(bc);
    const TRX::CaeSim::Simulation* sim = SFOM_simulation_of_part(b.OwningPart());
    if (!sim) return false;
    auto holds = [bc](tag_t owner) {
        if (const std::vector<TRX::CaeSim::Group>* groups = SFOM_SOL_groups_of(owner))
            for (const TRX::CaeSim::Group& g : *groups)
                if (std::find(g.members.begin(), g.members.end(), bc) != g.members.end()) return true;
        return false;
    };
    for (tag_t s : sim->solutions) {
        if (holds(s)) return true;
        if (const auto* sol = lbc_of<TRX::CaeSim::Solution>(s))
            for (tag_t st : sol->steps)
                if (holds(st)) return true;
    }
    return false;
}
