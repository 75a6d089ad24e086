// Comparing annotations with an earlier record of them, and counting an
// annotation's pieces (include/zy_drf_compare.h).  Each comparison call
// runs under an unnamed visible undo mark, as the drafting module's other
// calls that reach the host's annotation services.
#include <cstdint>
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/annot_data.h"
#include "host/annot/drfcmp.h"
#include "zy_drf_compare.h"
#include "zy_drf_internal.h"
#include "zy_frame.h"

namespace {

constexpr int kErrChanged = 1175215;

// The tags of a caller's record (a count outside the service's range is
// the service's to refuse).
std::vector<tag_t> objects_of(const ZY_DRF_draft_objects_s& r) {
    if (r.num_objects < 0 || r.num_objects > DRFCMP_max_objects) return std::vector<tag_t>(size_t(DRFCMP_max_objects) + 1);
    return std::vector<tag_t>(r.objects, r.objects + r.num_objects);
}

uint64_t handle_of(ZY_DRF_comp_data_t data) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(data)); }

}  // namespace

ZY_API(cp) int ZY_DRF_record_draft_objects(ZY_DRF_draft_objects_s* objects, ZY_DRF_comp_data_t* comp_data) {
    ZY_TRACE("ZY_DRF_record_draft_objects");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(objects != nullptr && (objects->num_objects <= 0 || objects->objects != nullptr), 1);
    ZY_CHECK_ARG(comp_data != nullptr, 2);
    *comp_data = nullptr;
    return zy::drf::under_mark(
        nullptr, "zy_drf_compare",
        [&] {
            const uint64_t h = DRFCMP_record_draft_objects(objects_of(*objects));
            *comp_data = reinterpret_cast<ZY_DRF_comp_data_t>(static_cast<uintptr_t>(h));
        },
        [] {});
}

ZY_API(cp) int ZY_DRF_set_tolerance(float tolerance) {
    ZY_TRACE("ZY_DRF_set_tolerance");
    ZY_CHECK_INIT();
    return zy::drf::under_mark(nullptr, "zy_drf_compare", [&] { DRFCMP_set_real_tolerance(tolerance); }, [] {});
}

ZY_API(cp) int ZY_DRF_are_draft_objects_const(ZY_DRF_comp_data_t comp_data, ZY_DRF_draft_objects_s* objects) {
    ZY_TRACE("ZY_DRF_are_draft_objects_const");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(objects != nullptr && (objects->num_objects <= 0 || objects->objects != nullptr), 2);
    bool same = false;
    const int code = zy::drf::under_mark(
        nullptr, "zy_drf_compare",
        [&] { same = DRFCMP_are_draft_objects_const(handle_of(comp_data), objects_of(*objects)); }, [] {});
    return code != 0 ? code : same ? 0 : kErrChanged;
}

ZY_API(cp) int ZY_DRF_free_comp_data(ZY_DRF_comp_data_t comp_data) {
    ZY_TRACE("ZY_DRF_free_comp_data");
    ZY_CHECK_INIT();
    return zy::drf::under_mark(nullptr, "zy_drf_compare", [&] { DRFCMP_free_draft_objects(handle_of(comp_data)); },
                               [] {});
}

ZY_API(cpe) ZY_NO_FRAME int zy_drf_count_drafting_blocks(zy_tag_t object, int block_kind, int* count) {
    ZY_CLAIM("zy_drf_count_drafting_blocks");
    if (!count) return zy::arg_code(3);
    *count = 0;
    try {
        const TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
        const int type = o ? o->EntityType() : 0;
        if (type != ANN_drafting_type && type != ANN_dimension_type) return 1;
        if (block_kind >= 1 && block_kind <= 4) *count = es2682(object, block_kind);
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_drf_compare", __LINE__, 3);
    }
}
