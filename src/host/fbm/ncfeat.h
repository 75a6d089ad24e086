// Machining features: objects of the work part (type 111, subtype 14) that
// a machining operation works on, made from recognised features, modelling
// and user-defined features, tagged faces, edges, arcs and points, or a
// type name and a list of entities.
//
// A feature holds its type name ("HOLE", ...), its own name (empty: it is
// known by its type name), its entities, its attributes and its geometry
// groups.  Faces and edges are kept by persistent reference (body and
// persistent name), so a feature keeps its faces across updates and part
// files; other entities by the object's persistent id.  Each attribute has
// a name, a value kind, its own value (which may hold nothing), an override
// slot and, for the catalogue's criteria, a default value; the value in
// effect is the override when it holds one, else the own value, else the
// default.  Features are saved with the part; their edits are noted for
// undo in place (a feature keeps its address while it lives).
//
// The interface names a feature by its address.  The host keeps the set of
// live features: an address that names none, or a copy that is not the
// store's object (an undo snapshot), is refused before it is read
// (NCFEAT_checked, 1345006).
//
// Source classes: NCFEAT_user_defined, NCFEAT_standard (from modelling
// features), NCFEAT_edge, NCFEAT_face, NCFEAT_point, NCFEAT_arc,
// NCFEAT_mfgftr (recognised).
//
// Tagging: a face or an edge is tagged for machining by the extra
// "MFG_TAG" of its object (the face and edge objects' user data, stored
// with the body against the entity's persistent name), holding the type
// name; an arc or a point by the user string attribute "MFG_TAG".
//
// Machined status (MFM_ask_machined_status): per operation, as the host
// notes it (NCFEAT_note_machined): -1 when the tag names no live object,
// 0 not machined, 1 partly machined, 2 machined; a status that an
// operation noted is given as it is.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/om/om.h"
#include "host/topo/topo.h"

constexpr int NCFEAT_type = 111;
constexpr int NCFEAT_subtype = 14;

namespace TRX {
namespace Cam {

// Host value kinds.
enum ValueKind { value_integer = 0, value_double = 1, value_string = 2, value_logical = 3 };

struct Value {
    bool has = false;
    bool logical = false;
    int integer = 0;
    double real = 0;
    std::string text;
};

struct Attribute {
    std::string name;
    int kind = value_double;
    Value own;
    bool overridable = true;  // an override attribute
    Value override_value;
    bool has_default = false;  // a default attribute
    Value default_value;
};

// A feature's attributes.  Features made together with equal criteria (a
// pattern of equal holes) share one list until one of them changes it:
// reading through a const list never copies, and an access that can change
// it (a non-const element or iterator, an insertion) first gives the
// feature a list of its own.  A copy (a copied feature, an undo snapshot)
// always has its own list; only Sharing shares.
class AttributeList {
public:
    using List = std::vector<Attribute>;
    AttributeList() = default;
    AttributeList(List items) : items_(std::make_shared<List>(std::move(items))) {}  // NOLINT: a list converts
    AttributeList(const AttributeList& other) : items_(Copy(other.items_)) {}
    AttributeList& operator=(const AttributeList& other) {
        if (this != &other) items_ = Copy(other.items_);
        return *this;
    }
    AttributeList(AttributeList&&) noexcept = default;
    AttributeList& operator=(AttributeList&&) noexcept = default;
    // A list that shares `other`'s items until either is changed.
    static AttributeList Sharing(const AttributeList& other) {
        AttributeList l;
        l.items_ = other.items_;
        return l;
    }

    // True when both read one shared list (so hold equal items).
    bool SharesWith(const AttributeList& other) const { return items_ && items_ == other.items_; }
    size_t size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return size() == 0; }
    const Attribute& operator[](size_t i) const { return (*items_)[i]; }
    List::const_iterator begin() const { return View().begin(); }
    List::const_iterator end() const { return View().end(); }

    Attribute& operator[](size_t i) { return Own()[i]; }
    List::iterator begin() { return Own().begin(); }
    List::iterator end() { return Own().end(); }
    void push_back(Attribute a) { Own().push_back(std::move(a)); }
    Attribute& emplace_back() { return Own().emplace_back(); }
    // The items for a change: copied first when another list shares them.
    List& Own() {
        if (!items_)
            items_ = std::make_shared<List>();
        else if (items_.use_count() > 1)
            items_ = std::make_shared<List>(*items_);
        return *items_;
    }

private:
    static std::shared_ptr<List> Copy(const std::shared_ptr<List>& items) {
        return items ? std::make_shared<List>(*items) : nullptr;
    }
    const List& View() const {
        static const List none;
        return items_ ? *items_ : none;
    }
    std::shared_ptr<List> items_;
};

// The value of `a` of class `kind` that is in effect: the override, the own
// value, the default, the first that holds one; false when none does or
// the attribute is of another kind.
bool AttributeValue(const Attribute& a, int kind, Value* out);
// The value in effect, in place (null when none holds one).
const Value* EffectiveValue(const Attribute& a);
// Equal values of one kind (doubles within 1e-9).
bool SameValue(int kind, const Value& a, const Value& b);

}  // namespace Cam

class NCFEAT : public OM::Object {
    TRX_OM_CLASS(NCFEAT, OM::Object)
public:
    NCFEAT();
    NCFEAT(const NCFEAT& other);
    NCFEAT& operator=(const NCFEAT&) = default;
    ~NCFEAT() override;
    int EntityType() const override { return NCFEAT_type; }
    int EntitySubtype() const override { return NCFEAT_subtype; }

    struct Entity {
        bool topological = false;  // a face or edge, by reference
        TOPO_reference ref;
        tag_t tag = 0;             // any other object
    };
    std::string type_name;
    std::string feature_name;
    std::vector<Entity> entities;
    Cam::AttributeList attributes;
    std::vector<tag_t> groups;
    std::map<tag_t, int> machined;  // by operation

    // The attribute of that name, null for none; the first gives it for a
    // change (the feature's own list).
    Cam::Attribute* FindAttribute(const std::string& name);
    const Cam::Attribute* FindAttribute(const std::string& name) const;
};
class NCFEAT_user_defined : public NCFEAT {
    TRX_OM_CLASS(NCFEAT_user_defined, NCFEAT)
};
class NCFEAT_standard : public NCFEAT {
    TRX_OM_CLASS(NCFEAT_standard, NCFEAT)
};
class NCFEAT_edge : public NCFEAT {
    TRX_OM_CLASS(NCFEAT_edge, NCFEAT)
};
class NCFEAT_face : public NCFEAT {
    TRX_OM_CLASS(NCFEAT_face, NCFEAT)
};
class NCFEAT_point : public NCFEAT {
    TRX_OM_CLASS(NCFEAT_point, NCFEAT)
};
class NCFEAT_arc : public NCFEAT {
    TRX_OM_CLASS(NCFEAT_arc, NCFEAT)
};
class NCFEAT_mfgftr : public NCFEAT {
    TRX_OM_CLASS(NCFEAT_mfgftr, NCFEAT)
};

}  // namespace TRX

// The live feature at `address`, or null.
TRX::NCFEAT* NCFEAT_ask_live(const void* address);
// The same, raising 1345006 "Invalid machining feature 0x%p" for none.
TRX::NCFEAT* NCFEAT_checked(const void* address);
// The object of a tag when it is a live machining feature, else null.
TRX::NCFEAT* NCFEAT_of_tag(tag_t tag);

// A new feature of class `cls` (NCFEAT or one of its source classes) and
// type in the work part, with the entities and the catalogue's criteria
// after `attributes`.
TRX::NCFEAT* NCFEAT_create(TRX::OM::ClassId cls, const std::string& type, const std::vector<tag_t>& entities,
                           std::vector<TRX::Cam::Attribute> attributes);
// The same with `attributes` already complete (NCFEAT_with_catalogue).
TRX::NCFEAT* NCFEAT_create_complete(TRX::OM::ClassId cls, const std::string& type, const std::vector<tag_t>& entities,
                                    TRX::Cam::AttributeList attributes);
// `attributes` followed by the catalogue's criteria of `type` it lacks.
std::vector<TRX::Cam::Attribute> NCFEAT_with_catalogue(const std::string& type,
                                                       std::vector<TRX::Cam::Attribute> attributes);

// --- Edits (noted for undo, in place) ------------------------------------------
void NCFEAT_set_name(TRX::NCFEAT* f, const std::string& name);
// Sets the override of an attribute; false (nothing changed) when the
// attribute has no override slot or the value is of another kind.
bool NCFEAT_set_override(TRX::NCFEAT* f, TRX::Cam::Attribute* a, int kind, const TRX::Cam::Value& v);
// The feature's own setter: sets the own value of the attribute of that
// name, made (of the value's kind) when the feature has none; an attribute
// of another kind is refused (1345000).  `flag` is kept for the host.
void NCFEAT_set_attribute(TRX::NCFEAT* f, const std::string& name, int flag, int kind, const TRX::Cam::Value& v);
void NCFEAT_note_machined(TRX::NCFEAT* f, tag_t operation, int status);

// --- Inquiries -------------------------------------------------------------------
// The entities as they stand: a face or edge by its name now (a split one
// by its pieces; a gone one not at all), other objects while they live.
std::vector<tag_t> NCFEAT_ask_entities(const TRX::NCFEAT& f);
// The faces among them.
std::vector<tag_t> NCFEAT_ask_faces(const TRX::NCFEAT& f);
// Names of attributes whose override holds a value.
std::vector<std::string> NCFEAT_ask_overridden(const TRX::NCFEAT& f);
// The host's source code of the feature (previous level): 1 a user-defined
// feature's (or derived), 2 modelling, 3 edge, 4 face, 5 point, 6 arc, 7
// recognised, 0 none.
int MFM_ask_ncfeat_type(const TRX::NCFEAT* f);
void MFM_ask_machined_status(const TRX::NCFEAT* f, tag_t tag, int* status);

// --- Creation ----------------------------------------------------------------------
// A machining feature of `type` from the entities (faces, edges, bodies,
// curves, points of the work part); class by what they are (faces: face
// feature, edges: edge feature, else the base class).  Entities must be
// live objects of the work part (1345006).
TRX::NCFEAT* MFM_create_a_machining_feature(const std::string& type, const std::vector<tag_t>& entities);
// The features of one type found on the faces of modelling features
// (qvfs) or of user-defined feature instances (udfs); recognised features
// copied; tagged edges and faces (one feature per tag value, in order of
// first appearance); tagged arcs and points of the work part.  New tags in
// a host array (SM_alloc) the caller frees; *count the number.
void MFM_create_nc_features_from_qvfs(const char* type, const tag_t* tags, int n, const tag_t* second, int m,
                                      tag_t** out, int* count);
void MFM_create_nc_features_from_udfs(const char* type, const tag_t* tags, int n, const tag_t* second, int m,
                                      tag_t** out, int* count);
void MFM_create_nc_features_from_recognized_features(const char* type, const tag_t* tags, int n,
                                                     const tag_t* second, int m, tag_t** out, int* count);
void MFM_create_nc_features_from_tagged_edges(const char* type, const tag_t* tags, int n, const tag_t* second,
                                              int m, tag_t** out, int* count);
void MFM_create_nc_features_from_tagged_faces(const char* type, const tag_t* tags, int n, const tag_t* second,
                                              int m, tag_t** out, int* count);
void MFM_create_nc_features_from_tagged_arcs(const char* type, tag_t** out, int* count);
void MFM_create_nc_features_from_tagged_points(const char* type, tag_t** out, int* count);
// Holes and stepped holes on the bodies given (or the bodies of the faces
// given; none: every body of the work part), kept when their type name is
// among `names` (none: both kinds).  Options are the caller's record,
// not read.
void MFM_recognize_holes(const std::vector<tag_t>& tags, const std::vector<std::string>& names, const void* options,
                         std::vector<tag_t>* out);
// The type names that features made from these modelling (or user-defined)
// features could have, in order of first finding: host strings and array
// (SM_alloc) the caller frees.
void MFM_ask_types_from_qvfs(const tag_t* tags, int n, const tag_t* second, int m, bool flag, char*** names,
                             int* count);
void MFM_ask_types_from_udfs(const tag_t* tags, int n, const tag_t* second, int m, bool flag, char*** names,
                             int* count);

// --- The session's selected-feature list -----------------------------------------
bool MFM_has_selected_fea_list();
void MFM_clean_selected_fea_list();
void MFM_set_selected_fea_list(const tag_t* tags, int count);
// A host array (SM_alloc) of the selected features still alive; null and 0
// for none.
void MFM_ask_selected_fea_list(tag_t** tags, int* count);

// --- Test controls ------------------------------------------------------------------
// Tags a face or edge object for machining with a type name ("" removes it).
void MFM_TEST_tag_entity(tag_t object, const char* type);
