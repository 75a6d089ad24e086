// The connected-parts record of a weld, filled for the export and the
// helpers that answer it (zy_weld.cpp).
#pragma once
#include "zy_weld.h"

namespace zy {
// Fills the record: the bodies the weld joins, at most
// ZY_WELD_MAX_CONN_PARTS, with their parts.  0, or WELD_ERR_not_a_weld for
// an object that is no weld; raises for a tag that names nothing.
int weld_connected_parts_record(zy_tag_t weld, ZY_WELD_conn_parts_info_t* info);
}  // namespace zy
