// Die tips and die operations of the die-engineering service.
//
// A die operation (class DieOperation) is a box of the part given by its
// origin (lowest corner) and its size along X, Y and Z.  A die tip (class
// DiePartTip) refers to a body of its part by persistent id (its body
// reference) and to a die operation; it holds three reals, a tip feature
// (itself, or another die tip of the part), strings and numbered entries
// (an integer, a real and strings each), and a flag for the older body
// kind.  Both are saved with their part and undone like every object.
// No export makes them: the test surface does (HOST_TEST_create_die_*).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int DIE_ERR_invalid_feature = 875008;  // "Invalid feature tag"
constexpr int DIE_ERR_not_a_tip = 875004;        // not a die tip, or one of the older body kind

namespace TRX {
class DieOperation : public OM::Object {
    TRX_OM_CLASS(DieOperation, OM::Object)
public:
    double origin[3] = {0, 0, 0};
    double size[3] = {0, 0, 0};
};
struct DieTipEntry {
    int number = 0;
    double value = 0;
    std::vector<std::string> names;
};
class DiePartTip : public OM::Object {
    TRX_OM_CLASS(DiePartTip, OM::Object)
public:
    uint64_t body_pid = 0;
    uint64_t operation_pid = 0;
    uint64_t tip_pid = 0;  // 0: the tip itself
    double values[3] = {0, 0, 0};
    std::vector<std::string> strings;
    std::vector<DieTipEntry> entries;
    bool old_body_kind = false;
};
}  // namespace TRX

// The parameters of a die tip as the host hands them out: temporary blocks
// (SM_alloc) that DIE_PRTTIP_free_appl_data releases.  `entry_count` is
// the number of entries plus one (the host counts a header entry).
struct DIE_PRTTIP_parms_s {
    uint64_t body_bref = 0;  // the body reference (persistent id)
    tag_t operation = 0;     // the die operation, 0 when it is gone
    double values[3] = {0, 0, 0};
    int string_count = 0;
    char** strings = nullptr;
    int entry_count = 0;
    int* numbers = nullptr;
    double* entry_values = nullptr;
    int* name_counts = nullptr;
    char*** names = nullptr;
};

bool DIE_PRTTIP_is_a_prttip_frec(const TRX::OM::Object* object);
// True for a die tip of the older body kind.
bool DIE_PRTTIP_body_type(const TRX::OM::Object* tip);
void DIE_PRTTIP_read_parms(const TRX::OM::Object* tip, DIE_PRTTIP_parms_s* parms);
void DIE_PRTTIP_free_appl_data(DIE_PRTTIP_parms_s* parms);
// The tip feature of a die tip: itself, or the other die tip it names.
// Raises DIE_ERR_invalid_feature when that one is gone.
TRX::OM::Object* DIE_PRTTIP_get_tip_feature(const TRX::OM::Object* tip);
// The body of a body reference in the tip's part (0 when it is gone).
tag_t BREF_ask_qveid_of_bref(const TRX::OM::Object* tip, uint64_t bref);
// The origin and size of a die operation; raise DIE_ERR_invalid_feature for
// a tag that names none.
void DIE_OPER_get_origin(tag_t operation, double origin[3]);
void DIE_OPER_get_size(tag_t operation, double size[3]);
