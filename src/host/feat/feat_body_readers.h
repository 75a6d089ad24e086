// Feature kinds whose data read bodies of their own part beyond their
// typed inputs (a link of a body of its part, a linked exterior): each
// registers how to list those bodies for a feature of its type.  A delete
// that takes the features making every one of them, and every input the
// feature reads, takes the feature too (FEAT_plan_delete, so the relatives
// inquiry lists it); one that takes some leaves it on the rest, to fail at
// its update where it cannot stand on them.
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"

using FEAT_body_reader_fn = void (*)(const FEAT_record& f, std::vector<tag_t>* bodies);
// Registers the reader of a feature type (a later one replaces it).
void FEAT_register_body_reader(const std::string& type, FEAT_body_reader_fn reader);
// The bodies of its part a feature's data read (none for a type without a
// reader).
std::vector<tag_t> FEAT_ask_bodies_read(const FEAT_record& f);
