// Transforms objects, making their part the work part for the call.
#include "host/assy/assy.h"
#include "host/legacy/transform.h"
#include "host/part/part.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"

namespace {
constexpr int kZy5947Parts = 3;  // objects of two parts, a partly loaded part, or a host failure

// The work part the call changed, given back on every way out.
struct RestoreWorkPart {
    tag_t remembered = 0;
    bool changed = false;
    ~RestoreWorkPart() {
        if (changed && CONTEXT_ask_work_part() != remembered) CONTEXT_set_work_part_quiet(remembered);
    }
};

void run_transform(const double matrix[12], const zy_tag_t* objects, const int* count, const int* mode1,
                   const int* mode2, const int* mode3, zy_tag_t* copies, zy_tag_t* second, int* status) {
    transform_entities(matrix, objects, count ? *count : -1, mode1 ? *mode1 : 0, mode2 ? *mode2 : 0,
                       mode3 ? *mode3 : 0, copies, second, status);
}
}  // namespace

ZY_API(cpe) void zy5947(const double matrix[12], const zy_tag_t* objects, const int* count, const int* mode1,
                        const int* mode2, const int* mode3, zy_tag_t* copies, zy_tag_t* second, int* status) {
    if (!status) return;
    if (zy::at_level(zy::Level::Earliest)) {
        // That level calls the transform at once: no work-part handling.
        ZY_LEGACY_STATUS(zy5947, untraced, no_init_test, no_handler, not_retiring, status) {
            int st = 0;
            run_transform(matrix, objects, count, mode1, mode2, mode3, copies, second, &st);
            return st;
        } ZY_LEGACY_END;
        return;
    }
    RestoreWorkPart work;
    *status = ::zy::legacy::mapped(
        ZY_LEGACY_FRAME_("zy5947", traced, no_init_test, handler, not_retiring),
        [&]() -> int {
            work.remembered = CONTEXT_ask_work_part();
            const int n = count ? *count : 0;
            tag_t owner = 0;
            for (int i = 0; objects && i < n; ++i) {
                tag_t t = objects[i];
                if (!t || OCC_is_occurrence(t)) continue;
                TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
                if (!o) continue;  // the transform refuses it
                if (!owner) owner = o->OwningPart();
                else if (o->OwningPart() != owner) return kZy5947Parts;
            }
            if (owner && owner != work.remembered) {
                if (PART_partially_loaded(owner)) return kZy5947Parts;
                CONTEXT_set_work_part_quiet(owner);
                work.changed = true;
            }
            int st = 0;
            run_transform(matrix, objects, count, mode1, mode2, mode3, copies, second, &st);
            return st;
        },
        [](int) { return kZy5947Parts; });
}
