// The tolerancing module's leader and target helpers: the conversions
// between the public leader record and the host's leader spec
// (zy_gdt_leader.cpp), the part check of the tolerancing exports
// (zy_gdt_feature.cpp) and the datum labels an instance is associated with
// (zy_gdt_instance.cpp).
#pragma once
#include <vector>

#include "host/tol/tol_leaders.h"
#include "zy_gdt.h"

extern "C" {
// 641003 for a part written by release 18 of the host (the work part for
// NULL_TAG), else 0.
int ZY_GDT__check_for_v18_qrm_part(zy_tag_t part);
// Class tests of instances (zy_gdt_instance.cpp): a datum label; an
// instance of type 248 with the subtype.
bool ZY_GDT__is_ident_instance(zy_tag_t tag);
bool ZY_GDT__is_tolerancing_type(zy_tag_t tag, int subtype);
// A host leader read into the caller's record (intermediate points: a new
// persistent array).
void ZY_GDT__get_leader_data(zy_tag_t leader, ZY_GDT_leader_s* out);
// The record's spec values (segment count, sizes, display, flags).
void ZY_GDT__map_zy_to_leader_spec(const ZY_GDT_leader_s* leader, LEADER_gdt_spec_s* spec);
// The spec's segments through the record's points, ending on its object
// with its terminator.
void ZY_GDT__create_leader_segments(zy_tag_t object, const ZY_GDT_leader_s* leader, LEADER_gdt_spec_s* spec);
}

namespace zy {
namespace gdt {
// The other datum labels of an instance's feature (what
// ZY_GDT_ask_associated_datums lists); none for any other object.
std::vector<tag_t> associated_datum_instances(tag_t object);
}  // namespace gdt
}  // namespace zy
