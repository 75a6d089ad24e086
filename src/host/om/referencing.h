// Who refers to an object: the top-level objects of a class, in the
// object's part, whose stored references name it (the part store's
// reference recorder).
#pragma once
#include "host/om/om.h"

// `*count` objects of class `cls` (or derived) that refer to `object`, in
// creation order, in a new host array (SM_alloc, also for none; the caller
// frees it with SM_free).  A tag without an object raises the deleted-tag
// error.
void OM_ask_referencing_top_objects(tag_t object, TRX::OM::ClassId cls, int* count, TRX::OM::Object*** objects);
