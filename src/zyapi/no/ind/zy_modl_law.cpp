// Law helpers of modelling: the face collector made from a list of faces.
#include <vector>

#include "host/so/collector.h"
#include "zy_frame.h"
#include "zy_modl.h"

// The helper is the implementation itself; a tag that is no live face
// makes no collector (0) rather than a collector of nothing.
ZY_API(cpe) ZY_NO_FRAME zy_tag_t ZY_MODL__face_collector_from_tags(int count, const zy_tag_t* faces) {
    if (count < 1 || !faces) return 0;
    try {
        return static_cast<zy_tag_t>(SC_collector_from_faces(std::vector<tag_t>(faces, faces + count)));
    } catch (...) {
        return 0;
    }
}
