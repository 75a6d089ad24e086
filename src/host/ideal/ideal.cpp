#include "host/ideal/ideal.h"

#include <new>
#include <set>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/reset.h"
#include "host/sm/sm.h"

namespace {

std::set<const void*>& ideal_live_parms() {
    static std::set<const void*> live;
    return live;
}
std::set<const void*>& ideal_live_regions() {
    static std::set<const void*> live;
    return live;
}
void ideal_reset() {
    ideal_live_parms().clear();
    ideal_live_regions().clear();
}
const HOST_reset_registration ideal_registration{{"idealisation records", HOST_RESET_service, nullptr, ideal_reset}};

template <class T>
T* ideal_new() {
    void* block = SM_alloc(sizeof(T));
    return new (block) T();
}
template <class T>
void ideal_delete(T* t) {
    t->~T();
    SM_free(t);
}

}  // namespace

IDEALIZE__parms_t* IDEALIZE_alloc_parms() {
    IDEALIZE__parms_t* p = ideal_new<IDEALIZE__parms_t>();
    ideal_live_parms().insert(p);
    return p;
}
void IDEALIZE_free_parms(IDEALIZE__parms_t* parms) {
    if (!parms || !ideal_live_parms().erase(parms)) return;
    ideal_delete(parms);
}
bool IDEALIZE_is_parms(const void* parms) { return parms && ideal_live_parms().count(parms) > 0; }

IDEALIZE_region_t* IDEALIZE_alloc_region(tag_t seed_face, int count, const tag_t* faces, tag_t expression) {
    IDEALIZE_region_t* r = ideal_new<IDEALIZE_region_t>();
    r->seed_face = seed_face;
    if (count > 0 && faces) r->faces.assign(faces, faces + count);
    r->expression = expression;
    ideal_live_regions().insert(r);
    return r;
}
void IDEALIZE_free_region(IDEALIZE_region_t* region) {
    if (!region || !ideal_live_regions().erase(region)) return;
    ideal_delete(region);
}
bool IDEALIZE_is_region(const void* region) { return region && ideal_live_regions().count(region) > 0; }

tag_t IDEALIZE_ask_parm(const IDEALIZE__parms_t& parms, int kind) {
    if (kind < 0 || kind >= IDEALIZE_num_exp_kinds) ERROR_raise(__FILE__, __LINE__, 1105005, "parameter kind %d", kind);
    return parms.exps[kind];
}
void IDEALIZE_set_parm(IDEALIZE__parms_t& parms, int kind, tag_t value) {
    if (kind < 0 || kind >= IDEALIZE_num_exp_kinds) ERROR_raise(__FILE__, __LINE__, 1105005, "parameter kind %d", kind);
    parms.exps[kind] = value;
}
const std::vector<tag_t>& IDEALIZE_ask_parm_faces(const IDEALIZE__parms_t& parms, int kind) {
    if (kind < 0 || kind >= IDEALIZE_num_face_kinds) ERROR_raise(__FILE__, __LINE__, 1105005, "face kind %d", kind);
    return parms.faces[kind];
}
void IDEALIZE_set_parm_faces(IDEALIZE__parms_t& parms, int kind, int count, const tag_t* faces) {
    if (kind < 0 || kind >= IDEALIZE_num_face_kinds) ERROR_raise(__FILE__, __LINE__, 1105005, "face kind %d", kind);
    parms.faces[kind].assign(faces, faces + (count > 0 && faces ? count : 0));
}

bool EXP_is_a_system_exp(tag_t exp) {
    const auto* e = exp ? OM_cast<TRX::EXP_expression>(TAG_ask_pointer_of_tag(exp)) : nullptr;
    return e && e->system;
}
