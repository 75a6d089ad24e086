// The host's entity service: entities classified by a type and a subtype,
// their status, display and transfer tests, the display entity of a
// reference, promotions and the part versions an object was created and
// last modified in.
#pragma once
#include <array>
#include "host/om/om.h"

namespace RM {

// A host entity whose type and subtype are fixed when it is made.  Classes
// with a type of their own override EntityType()/EntitySubtype() of the
// object model instead; both kinds answer the inquiries below.
class Entity : public TRX::OM::Object {
    TRX_OM_CLASS(Entity, TRX::OM::Object)
public:
    Entity(int type, int subtype) : own_subtype_(subtype), type_(type), subtype_(subtype) {}
    int EntityType() const override { return type_; }
    int EntitySubtype() const override { return subtype_; }
    // The object's own subtype inquiry, which may refine the stored subtype.
    virtual int AskOwnSubtype() const { return own_subtype_; }

    int own_subtype_;
    tag_t display_entity_ = 0;  // the entity that displays this reference
    bool promotion_ = false;

private:
    int type_;
    int subtype_;
};

// An object of a class that has no entity type.
class Untyped : public TRX::OM::Object {
    TRX_OM_CLASS(Untyped, TRX::OM::Object)
};

}  // namespace RM

// Status of a live object (es0022 of any other object names nothing).
constexpr int RM_status_alive = 3;

// The entity type of a tag's object, 0 when the tag names no live object.
int RM_ask_entity_type(tag_t tag);
// Type and subtype of a live object; raises for a dead tag.
void RM_ask_entity_type_and_subtype(tag_t tag, int* type, int* subtype);
// The object's own subtype inquiry (the stored subtype where it has none).
int RM_ask_own_subtype(const TRX::OM::Object* object);
// True for a live object with an entity type.
bool RM_is_object(tag_t tag);
// The host's status of an object: 0 for no object, 3 for a live one.
int es0022(tag_t tag);
// Raise for a dead tag.
// The host's lists of entity types that can be displayed and transferred.
bool RM_is_type_displayable(int type);
bool RM_is_type_transferable(int type);
bool RM_is_entity_displayable(tag_t tag);
bool RM_is_entity_transferable(tag_t tag);
// The entity that displays a reference object, or 0 (also for dead tags).
tag_t MOD_UI_disp_entity_of_ref(const TRX::OM::Object* object);
bool PROM_is_object_a_promotion(tag_t tag);
// The part versions in which the object was created and last modified.
void PART_ask_tag_cre_mod_vers(tag_t tag, int* creation, int* modification);

// Objects that have no entity occurrences in an assembly (hidden geometry
// read from transmit files).  The mark is the object's extra "occurrence",
// so it is saved and undone with the object.
void RM_set_not_occurrenceable(tag_t tag);
// False for a marked object, true for every other tag.
bool RM_is_occurrenceable(tag_t tag);

// Condemned objects: objects kept in their part but out of use (a
// tolerance symbol no frame shows any more), neither drawn on a sheet nor
// carried by an export of drawings.  The state is the object's extra
// "condemned", so it is saved, undone and copied with the object, and a
// change of it marks the part modified.  RM_ask_entity_state answers 0 for a
// tag that names no live object, RM_state_alive for a live object and
// RM_state_condemned for a condemned one; condemning and bringing back
// raise OM_ERR_deleted_tag for a dead tag and change nothing when the
// object is already in that state.
constexpr int RM_state_alive = 1;
constexpr int RM_state_condemned = 2;
int RM_ask_entity_state(tag_t tag);
void RM_condemn_entity(tag_t tag);
void RM_uncondemn_entity(tag_t tag);

// The modelling object behind an entity of type 70 (0 when it has none, and
// for any other tag); `count` is 1 when there is one, else 0.
void es7034(const tag_t* tag, tag_t* object, int* count);

// The host's record-type codes by entry: entry i is code i but for those
// whose code differs (11: the user-defined-feature name, 221).  The
// sheet-metal tables read entries 1648 (a flat pattern's source) and 1652
// (its group).
constexpr int RM_record_type_entries = 1653;
extern const std::array<int, RM_record_type_entries> RM__record_type_codes;
