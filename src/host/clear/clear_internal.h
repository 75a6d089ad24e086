// Inside the clearance module: what its two files (datasets and storage,
// the run) share.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "host/clear/clear.h"

namespace clear {

TRX::CLEAR_dataset* dataset_of(tag_t tag);  // raises CLEAR_ERR_not_dataset
std::vector<TRX::CLEAR_dataset*> datasets_of(tag_t part);
// An object as the dataset's part names it (raises CLEAR_ERR_bad_object
// for a tag of no object or of another assembly), and back (0: gone).
CLEAR_ref ref_of(tag_t part, tag_t object);
tag_t tag_of(tag_t part, const CLEAR_ref& r);
CLEAR_pair pair_of(tag_t part, tag_t a, tag_t b);
bool is_list_object(tag_t t);
// The objects of a list as a run sees them (gathered or explicit, live).
std::vector<tag_t> list_objects(TRX::CLEAR_dataset* d, int list);
// Whether the lists form the pair.
bool formed(TRX::CLEAR_dataset* d, tag_t a, tag_t b);
// The rule (1 to 4) that excludes the pair, 0 for none.
int rule_excluding(const TRX::CLEAR_dataset* d, tag_t a, tag_t b, const CLEAR_pair& p);
// Whether the pair is checked, with the reason and its text (the run,
// which formed the pair from the lists itself, says so: `known_formed`).
bool included(TRX::CLEAR_dataset* d, tag_t a, tag_t b, int* reason, std::string* text, bool known_formed);
// The zone expression of a pair (2 its own, 1 the larger object zone, 0
// the default) and of an object (1 its own, 0 the default).
int pair_zone(const TRX::CLEAR_dataset* d, const CLEAR_pair& p, tag_t* exp);
int object_zone(const TRX::CLEAR_dataset* d, const CLEAR_ref& r, tag_t* exp);
double zone_value(tag_t exp);
tag_t live(tag_t t);
// The saved bodies of an interference that still exist.
std::vector<tag_t> live_bodies(const CLEAR_interference& i);
void set_text(char* out, const std::string& text);
void check_text(const char* text);

}  // namespace clear
