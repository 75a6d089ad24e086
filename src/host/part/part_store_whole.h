// Whether the part store is writing the whole of a part now (a save, not an
// export of some of its objects): a payload may then refer to any object
// of the part, which is written too, without drawing it into an export.
#pragma once

#include "host/om/om.h"

namespace PART_STORE {

bool SavingWholePart(tag_t part);

}  // namespace PART_STORE
