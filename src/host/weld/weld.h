// The host's weld layer: what its weld features and the process aids
// (process_aid.h) share.  Weld sets are the feature sets of type WELD.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

// Whether the object is a set of the kind asked (`weld`: a weld feature, a
// body it built, or a WELD set; else a datum, any other set) or is held by
// one, and that set (0 when not).  0,
// or the object model's code for a tag that names nothing.
int WELD_is_object_weld_or_datum(bool weld, tag_t object, bool* is, tag_t* feature);

// The titles of the attributes of the bodies of the objects (bodies, and
// the bodies of faces and edges), each once, in the order met.  0, or a
// code: PROCESS_AID_ERR_bad_count for a negative count, the object model's
// code for a tag that names nothing; `names` is then empty.
int WELD_populate_attr_list(int count, const tag_t* objects, std::vector<std::string>* names);

// The attributes of the bodies of the objects (as WELD_populate_attr_list
// finds them) as "title=value" strings, each title once, in the order met:
// an integer in decimal, a real as "%.15g", a pair "a,b", a string or a
// reference as its text, a null attribute as nothing after the '='.
// Codes as WELD_populate_attr_list.
int WELD_populate_attr_strings(int count, const tag_t* objects, std::vector<std::string>* strings);
