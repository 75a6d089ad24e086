#include "host/rm/promotion.h"
#include "host/rm/rm.h"

#include <algorithm>
#include <iterator>

#include "host/error/error.h"
#include "host/testing.h"

namespace {
// The host's own lists of entity types that can be displayed and that can
// be transferred between parts.
const int kDisplayable[] = {2,   3,   5,   6,   8,   9,   10,  11,  13,  14,  15,  22,  25,  26,  29,  32,
                            35,  45,  46,  50,  51,  52,  56,  57,  58,  60,  62,  63,  64,  70,  71,  73,
                            82,  83,  85,  86,  87,  88,  90,  91,  92,  93,  94,  95,  96,  97,  98,  99,
                            126, 127, 131, 134, 139, 140, 141, 142, 145, 146, 148, 149, 150, 154, 156, 157,
                            158, 161, 162, 165, 169, 171, 173, 176, 185, 191, 196, 197, 200, 202, 220, 221,
                            222, 225, 226, 232, 234, 237, 238, 242, 247, 248, 249, 252, 254};
const int kTransferable[] = {2,   3,   5,   6,   9,   14,  15,  25,  26,  31,  35,  45,  46,
                             70,  134, 139, 146, 154, 165, 167, 168, 169, 187, 188, 189, 191,
                             196, 197, 215, 216, 217, 219, 220, 221, 222, 223, 224, 225, 226,
                             227, 228, 229, 232, 233, 237, 238, 239, 240, 241, 245, 246};

template <size_t N>
bool in_list(const int (&list)[N], int type) {
    return std::binary_search(std::begin(list), std::end(list), type);
}

TRX::OM::Object* rm_live(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, "RM::Entity");
    return o;
}

RM::Entity* entity(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o || !TRX::OM::IsSubClass(o->GetClassId(), RM::Entity::ThisClassId())) return nullptr;
    return static_cast<RM::Entity*>(o);
}
}  // namespace

int RM_ask_entity_type(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    return o ? o->EntityType() : 0;
}

void RM_ask_entity_type_and_subtype(tag_t tag, int* type, int* subtype) {
    HOST__check_fault("RM_ask_entity_type_and_subtype");
    TRX::OM::Object* o = rm_live(tag);
    if (type) *type = o->EntityType();
    if (subtype) *subtype = o->EntitySubtype();
}

int RM_ask_own_subtype(const TRX::OM::Object* object) {
    if (!object) return 0;
    if (TRX::OM::IsSubClass(object->GetClassId(), RM::Entity::ThisClassId()))
        return static_cast<const RM::Entity*>(object)->AskOwnSubtype();
    return object->EntitySubtype();
}

bool RM_is_object(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    return o && o->EntityType() != 0;
}

int es0022(tag_t tag) { return TAG_ask_pointer_of_tag(tag) ? RM_status_alive : 0; }

bool RM_is_type_displayable(int type) { return in_list(kDisplayable, type); }
bool RM_is_type_transferable(int type) { return in_list(kTransferable, type); }

bool RM_is_entity_displayable(tag_t tag) {
    HOST__check_fault("RM_is_entity_displayable");
    return RM_is_type_displayable(rm_live(tag)->EntityType());
}

bool RM_is_entity_transferable(tag_t tag) {
    HOST__check_fault("RM_is_entity_transferable");
    return RM_is_type_transferable(rm_live(tag)->EntityType());
}

tag_t MOD_UI_disp_entity_of_ref(const TRX::OM::Object* object) {
    if (!object || !TRX::OM::IsSubClass(object->GetClassId(), RM::Entity::ThisClassId())) return 0;
    tag_t shown = static_cast<const RM::Entity*>(object)->display_entity_;
    return TAG_ask_pointer_of_tag(shown) ? shown : 0;
}

namespace {
bool (*rm_promotion_test)(tag_t) = nullptr;
}

void RM_register_promotion_test(bool (*test)(tag_t tag)) { rm_promotion_test = test; }

bool PROM_is_object_a_promotion(tag_t tag) {
    RM::Entity* e = entity(tag);
    if (e && e->promotion_) return true;
    return rm_promotion_test && rm_promotion_test(tag);
}

void PART_ask_tag_cre_mod_vers(tag_t tag, int* creation, int* modification) {
    HOST__check_fault("PART_ask_tag_cre_mod_vers");
    TRX::OM::Object* o = rm_live(tag);
    if (creation) *creation = o->CreationVersion();
    if (modification) *modification = o->ModificationVersion();
}

// Test control.
unsigned HOST_TEST_create_object(int type, int subtype, unsigned part) {
    return OM_create<RM::Entity>(part, type, subtype)->Tag();
}

unsigned HOST_TEST_create_untyped_object(unsigned part) { return OM_create<RM::Untyped>(part)->Tag(); }

int HOST_TEST_delete_object(unsigned tag) {
    if (!TAG_ask_pointer_of_tag(tag)) return 1;
    OM_delete_object(tag);
    return 0;
}

int HOST_TEST_set_object_facts(unsigned tag, const HOST_TEST_object_facts_s* facts) {
    RM::Entity* e = entity(tag);
    if (!e || !facts) return 1;
    e->own_subtype_ = facts->own_subtype;
    e->display_entity_ = facts->display_entity;
    e->promotion_ = facts->promotion != 0;
    TRX::OM::SetVersions(*e, facts->creation_version, facts->modification_version);
    return 0;
}

namespace {
const char kOccurrenceExtra[] = "occurrence";
}

void RM_set_not_occurrenceable(tag_t tag) {
    TRX::OM::Object* o = rm_live(tag);
    if (o->Extra(kOccurrenceExtra)) return;
    OM_note_modify(o);
    o->SetExtra(kOccurrenceExtra, std::string(1, '\0'));
}

bool RM_is_occurrenceable(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    return !o || !o->Extra(kOccurrenceExtra);
}

namespace {
const char kCondemnedExtra[] = "condemned";
}

int RM_ask_entity_state(tag_t tag) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) return 0;
    return o->Extra(kCondemnedExtra) ? RM_state_condemned : RM_state_alive;
}

void RM_condemn_entity(tag_t tag) {
    TRX::OM::Object* o = rm_live(tag);
    if (o->Extra(kCondemnedExtra)) return;
    OM_note_modify(o);
    o->SetExtra(kCondemnedExtra, std::string(1, '\1'));
}

void RM_uncondemn_entity(tag_t tag) {
    TRX::OM::Object* o = rm_live(tag);
    if (!o->Extra(kCondemnedExtra)) return;
    OM_note_modify(o);
    o->SetExtra(kCondemnedExtra, std::string());
}

const std::array<int, RM_record_type_entries> RM__record_type_codes = [] {
    std::array<int, RM_record_type_entries> codes{};
    for (int i = 0; i < RM_record_type_entries; ++i) codes[size_t(i)] = i;
    codes[11] = 221;
    return codes;
}();
