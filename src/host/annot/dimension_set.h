// Dimension sets of the annotation layer: one object (entity type 26,
// subtype 22 a chain, 23 a baseline) that stands for a row of horizontal
// or vertical dimensions made by the layer's own factories
// (annot_dimension.h).  In a chain each member runs from the previous
// object to the next; in a baseline every member runs from the first
// object to one of the others.  Members are ordinary dimensions: each
// follows its own two objects and is measured again alone.
//
// Layout, in the frame of the view the first pair is seen in: every
// member's text sits midway between its two points along the row.  A
// chain's members share one dimension line, through the set's origin; a
// baseline's first member passes through the origin and each next one
// lies the set's offset further from the objects (on the origin's side of
// the first object), so changing a baseline's offset moves its members.
// A chain keeps its offset too (read and set), though its members stay
// on their one line.
//
// A member deleted leaves its set (a set left with none is deleted too);
// a set deleted leaves its members as they are.  Stored with the part
// ("DimensionSet", payload version 1: kind, direction, offset, origin,
// side and the members as lasting references).
#pragma once
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/annot_dimension.h"

constexpr int DIM_subtype_chain_set = 22;
constexpr int DIM_subtype_baseline_set = 23;
constexpr double DIM_SET_default_offset = 10.0;  // part units

// One associativity of a creation: the host association record.
struct DIM_associativity_data_s {
    ANN_ASSOC_object_s assoc;
};
// The creation data of a set: the associativities of the current pair and
// the origin (absolute).
struct DIM_creation_data_s {
    std::vector<DIM_associativity_data_s> associativities;
    double origin[3] = {0, 0, 0};
};
DIM_creation_data_s* DIM_alloc_creation_data();
void DIM_free_creation_data(DIM_creation_data_s* data);
void DIM_transfer_ann_assoc_to_associativity(const ANN_ASSOC_object_s* assoc, DIM_associativity_data_s* out);
void DIM_add_new_associativity(DIM_creation_data_s* data, const DIM_associativity_data_s& assoc);
// The pair's associativities replace those of the data.
void DIM_replace_associativities(DIM_creation_data_s* data, const DIM_associativity_data_s& first,
                                 const DIM_associativity_data_s& second);

namespace TRX {
namespace ANNOT {

class DimensionSet : public OM::Object {
    TRX_OM_CLASS(DimensionSet, OM::Object)
public:
    int EntityType() const override { return ANN_dimension_type; }
    int EntitySubtype() const override { return baseline ? DIM_subtype_baseline_set : DIM_subtype_chain_set; }
    bool baseline = false;
    int direction = 0;  // 0 horizontal members, 1 vertical
    double offset = DIM_SET_default_offset;
    double origin[3] = {0, 0, 0};
    double side = 1;    // a baseline's rows go this way across the row, from the origin
    std::vector<ANN_object_ref> members;  // in order along the row
    // Makes `count` (1) members from the data's two associativities: the
    // dimension of the next pair, placed in the set's layout.  Raises the
    // factory's code when it refuses.
    void AddMembers(const DIM_creation_data_s& data, int count);
};

}  // namespace ANNOT

namespace Annot {
// Make the set and its first member from the data (its two
// associativities and origin); direction 0 horizontal, 1 vertical.  Raise
// the factory's code when it refuses (nothing made).
struct ChainDimensionFactory {
    static TRX::ANNOT::DimensionSet* create_chain(const DIM_creation_data_s& data, int direction);
};
struct BaselineDimensionFactory {
    static TRX::ANNOT::DimensionSet* create_baseline(const DIM_creation_data_s& data, int direction);
};
}  // namespace Annot
}  // namespace TRX

bool DIM_SET_is_dimension_set(tag_t object);
bool DIM_SET_is_member_of_chain_or_baseline(tag_t object);
bool DIM_CHAIN_is_chain_dimension(tag_t object);
bool DIM_CHAIN_is_chain_sub_dimension(tag_t object);
bool DIM_BASELINE_is_baseline_dimension(tag_t object);
bool DIM_BASELINE_is_baseline_sub_dimension(tag_t object);
// The set of a member (0 for none).
tag_t DIM_CHAIN_ask_chain_dimension(tag_t member);
tag_t DIM_BASELINE_ask_baseline_dimension(tag_t member);
// The members of a set, in order (raises ANN_ERR_not_an_annotation for
// another object, and ERROR_bad_argument_code for a member that no longer
// resolves).
std::vector<tag_t> DIM_SET_ask_dimensions(tag_t set);
// The offset of a set, given the set or a member.  Setting notes the set
// (and a baseline's moved members) for undo and logs the members for the
// next update.  A value that is not finite raises ERROR_bad_argument_code
// (a negative one stacks a baseline's rows toward the objects).
double DIM_CHAIN_ask_offset_prefs(tag_t set_or_member);
void DIM_CHAIN_set_offset_prefs(tag_t set_or_member, double offset);
double DIM_BASELINE_ask_offset_prefs(tag_t set_or_member);
void DIM_BASELINE_set_offset_prefs(tag_t set_or_member, double offset);
// Deletes a set and the members it has made (a creation that failed part-way).
void DIM_SET_delete_with_members(tag_t set);
