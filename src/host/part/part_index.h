// The part layer's index of loaded parts, for services that keep data by
// part file and would otherwise walk every loaded part to find one.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/part/part.h"

// The loaded part whose file name is exactly `file` (an absolute name as a
// part keeps it), 0 for none: a look-up in the index by name, without the
// file system.
tag_t PART__loaded_part_named(const std::string& file);
// A count that moves whenever a part enters or leaves the loaded parts or a
// loaded part's file name enters the index (a save as, a rename, an undo
// giving an earlier name back): what is found by name stays found while it
// holds.
uint64_t PART__ask_loaded_parts_serial();
// The loaded parts holding at least one live object of any of `classes`
// (or a class derived from one), in load order (PART_ask_nth_part's): what
// an update stage that looks for one kind of object in every loaded part
// walks instead, so that parts holding none cost nothing.  The object
// store keeps the parts of each class through every way an object comes
// and goes.
std::vector<tag_t> PART__loaded_parts_holding(std::initializer_list<TRX::OM::ClassId> classes);
