// Deviation analysis objects (type 169, subtype 0): an analysed object
// measured against listed objects by one of seven kinds, the result worked
// out from the model as it stands whenever it is asked.  Bodies, faces and
// edges are held as persistent references (TOPO_reference), curves and
// points by tag.  The meanings of the record's fields and of the kinds are
// in include/zy_ddao.h; see docs/host/analysis.md.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/analysis/analysis.h"

constexpr int DDAO_subtype = 0;

// The host's record; the public record is this one, field for field.
struct DDAO_PARM_s {
    tag_t object = 0;
    int kind = 0;
    tag_t* objects = nullptr;
    int num_objects = 0;
    double value = 0.1;
    int option = 0;
    double pair_1[2] = {0, 0};
    double pair_2[2] = {0, 0};
    uint8_t flag = 0;
    int style = 0;
    double direction[3] = {0, 0, 0};
    double orientation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double reserved_1[2] = {0, 0};
    int num_second_objects = 0;
    tag_t* second_objects = nullptr;
    uint8_t reserved_2[80] = {};
    int mode = 0;
};

// The values the object keeps apart from its objects, as its setters take
// them (host kinds: first 0, 1, 2, 4, 5, 6, 7; second 0, 1, 3).
struct DDAO_values {
    double value = 0.1;
    int reserved = 0;
    int option = 0;
    double pair_1[2] = {0, 100};
    double pair_2[2] = {0, 100};
    double scale = 1.0;
    uint8_t flag = 0;
    double direction[3] = {0, 0, 0};
    double orientation[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    int style = 0;
    int kind = 0;
};

// A stored object: a body, face or edge by persistent reference, a curve
// or point by tag.
struct DDAO_ref {
    bool topological = false;
    TOPO_reference ref;
    tag_t tag = 0;
    uint64_t pid = 0;  // while loading
};

namespace TRX {
class DDAO : public OM::Object {
    TRX_OM_CLASS(DDAO, OM::Object)
public:
    int EntityType() const override { return ANALYSIS_type; }
    int EntitySubtype() const override { return DDAO_subtype; }
    DDAO_values values;
    bool has_object = false;
    DDAO_ref object;
    std::vector<DDAO_ref> objects;
};
}  // namespace TRX

// One entry of a result (host kind).
struct DDAO_entry {
    tag_t object = 0;
    int kind = 0;
    double values[7] = {0, 0, 0, 0, 0, 0, 0};
    double within = 0;
};
struct DDAO_result {
    tag_t object = 0;
    bool has_point = false;
    double point[3] = {0, 0, 0};
    double value = 0;
    std::vector<DDAO_entry> entries;
    int int_result = 0;
    double result_value = 0;
    double values[2] = {0, 0};
};

// The kind mappings, public to host and back (public first kinds 0 to 6
// are host 0, 1, 2, 4, 5, 6, 7; second kinds 0 to 2 are host 0, 1, 3;
// anything else is 0 either way).
int DDAO_first_kind_to_host(int kind);
int DDAO_first_kind_of_host(int kind);
int DDAO_second_kind_to_host(int kind);
int DDAO_second_kind_of_host(int kind);
// The analysed object of a record: the first of the second list in mode 2
// (when it has one), else its own.
tag_t DDAO_analysed_object(const DDAO_PARM_s& p);
// Whether values are ones the object takes (finite, a tolerance not
// negative, an option of 0 to 1000).
bool DDAO_values_valid(const DDAO_values& v);
// Whether an object may be analysed or listed: a body, face, edge, curve
// or point of `part`.
bool DDAO_object_valid(tag_t part, tag_t object);
// A new object of the work part from the record as the caller gave it
// (public kinds, its vectors made unit already), or null when the record
// is refused.
TRX::DDAO* DDAOFactory_from_struct(const DDAO_PARM_s& p);
// The object of a tag, or null.
TRX::DDAO* DDAO_of_tag(tag_t tag);
// The setters: each notes the object for undo.  set_object refuses (false,
// nothing changed) an object DDAO_object_valid refuses; set_objects
// likewise any of its objects.
bool DDAO_set_object(TRX::DDAO* d, tag_t object);
void DDAO_set_values(TRX::DDAO* d, const DDAO_values& v);
bool DDAO_set_objects(TRX::DDAO* d, const std::vector<tag_t>& objects, int kind);
// The analysed object now (0 for none); false when it is gone.
bool DDAO_ask_object(const TRX::DDAO& d, tag_t* object);
// The listed objects now (a split face as its pieces); false when one is
// gone.
bool DDAO_ask_objects(const TRX::DDAO& d, std::vector<tag_t>* objects);
// The result now; false when an object it measures is gone.
bool DDAO_ask_result(const TRX::DDAO& d, DDAO_result* out);
