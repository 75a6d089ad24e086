// Datum reference frames of feature control frames: a frame's data set and
// asked, the single frame of an FCF's first frame and the composite frame
// of its second, the precedence of the composite frame, and the datum
// references of either frame.  Every change of an FCF goes through the
// layer's edit with all the frames of its feature, under an invisible mark
// rolled back on a refusal, so that a frame made on the way goes too.
#include <algorithm>
#include <vector>

#include "host/sm/sm.h"
#include "host/tol/tol.h"
#include "host/tol/tol_callout.h"
#include "zy_frame.h"
#include "zy_gdt.h"
#include "zy_gdt_internal.h"
#include "zy_util.h"

using namespace zy::gdt;

namespace {

// The number of a frame's datum references counted from the primary.
int gdt_frames_count(const ZY_GDT_datum_ref_frame_s* frame) {
    if (!frame || !frame->primary) return 0;
    if (!frame->secondary) return 1;
    return frame->tertiary ? 3 : 2;
}

}  // namespace

ZY_API(cpe) int ZY_GDT_set_drf(zy_tag_t drf, ZY_GDT_datum_ref_frame_s* frame_data) {
    ZY_TRACE("ZY_GDT_set_drf");
    TransientMark memory;
    ZY_CHECK_INIT();
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_datum_reference_frame(drf)) return TOL_ERR_not_feature;
        if (!frame_data) return ZY_ERR_ARG_2;
        return ZY_GDT__set_drf_internal(drf, frame_data);
    }
    ZY_CATCH;
}

// *frame_data: a new record, released whole by ZY_GDT_free (kind 25).
ZY_API(cpe) int ZY_GDT_ask_drf(zy_tag_t drf, ZY_GDT_datum_ref_frame_s** frame_data) {
    ZY_TRACE("ZY_GDT_ask_drf");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(frame_data != nullptr, 2);
    *frame_data = nullptr;
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_datum_reference_frame(drf)) return TOL_ERR_not_feature;
        return ZY_GDT__ask_drf_internal(drf, frame_data);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_fcf_drf(zy_tag_t fcf, zy_tag_t* drf) {
    ZY_TRACE("ZY_GDT_ask_fcf_drf");
    TransientMark memory;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(drf != nullptr, 2);
    *drf = NULL_TAG;
    ZY_TRY {
        ready_work_part();
        if (!FCF_is_fcf(fcf)) return TOL_ERR_not_fcf;
        *drf = FCF_ask_data(fcf).frame.frame;
        return 0;
    }
    ZY_CATCH;
}

// The tag must name a single frame (a composite frame serves only the
// second frame) or be NULL_TAG for none: 1830002 otherwise.
ZY_API(cpe) int ZY_GDT_set_fcf_drf(zy_tag_t fcf, zy_tag_t drf) {
    ZY_TRACE("ZY_GDT_set_fcf_drf");
    TransientMark memory;
    ZY_CHECK_INIT();
    ZY_TRY {
        ready_work_part();
        if (!FCF_is_fcf(fcf)) return TOL_ERR_not_fcf;
        if (drf != NULL_TAG && !TOL_FEAT_is_single_frame(drf)) return TOL_ERR_not_feature;
        return under_mark("Set Datum Reference Frame", [&] {
            TOL_FEAT_fcf_data_s data = FCF_ask_data(fcf);
            data.frame.frame = drf;
            edit_fcf(fcf, data);
            return 0;
        });
    }
    ZY_CATCH;
}

// An FCF without composite frame leaves *precedence as it was.
ZY_API(cpe) int ZY_GDT_ask_composite_drf(zy_tag_t fcf, int* precedence) {
    ZY_TRACE("ZY_GDT_ask_composite_drf");
    TransientMark memory;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(precedence != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        if (!FCF_is_fcf(fcf)) return TOL_ERR_not_fcf;
        const TOL_FEAT_fcf_data_s data = FCF_ask_data(fcf);
        tag_t base = NULL_TAG;
        int host = 0;
        if (data.composite && TOL_FEAT_ask_composite_frame(data.composite_frame.frame, &base, &host))
            *precedence = ZY_GDT__gdt_to_zy(ZY_GDT__TO_ZY_PRECEDENCE, host);
        return 0;
    }
    ZY_CATCH;
}

// An FCF of one frame has no second frame to take a composite frame: 1830017.
ZY_API(cpe) int ZY_GDT_set_composite_drf(zy_tag_t fcf, int precedence) {
    ZY_TRACE("ZY_GDT_set_composite_drf");
    TransientMark memory;
    ZY_CHECK_INIT();
    ZY_TRY {
        ready_work_part();
        if (!FCF_is_fcf(fcf)) return TOL_ERR_not_fcf;
        const int host = ZY_GDT__zy_to_gdt(ZY_GDT__PRECEDENCE, precedence);
        TOL_FEAT_fcf_data_s data = FCF_ask_data(fcf);
        if (!data.composite) return 1830017;
        return under_mark("Set Composite Datum Reference Frame", [&] {
            tag_t base = NULL_TAG;
            int old = 0;
            if (TOL_FEAT_ask_composite_frame(data.composite_frame.frame, &base, &old)) {
                TOL_FEAT_set_composite_frame(data.composite_frame.frame, base, host);
                return 0;
            }
            zy_tag_t single = NULL_TAG;
            if (int rc = ZY_GDT_ask_fcf_drf(fcf, &single)) return rc;
            zy_tag_t made = NULL_TAG;
            ZY_GDT__create_comp_drf_internal(single, precedence, &made);
            data.composite_frame.frame = made;
            edit_fcf(fcf, data);
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_is_single_datum_reference_frame(zy_tag_t drf, bool* is_single) {
    ZY_TRACE("ZY_GDT_is_single_datum_reference_frame");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_single != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_datum_reference_frame(drf)) return TOL_ERR_not_feature;
        *is_single = TOL_FEAT_is_single_frame(drf);
        return 0;
    }
    ZY_CATCH;
}

// *refs: a new array of new records; the caller releases each record's
// modifiers (ZY_GDT_free, kind 2), each record and the array (ZY_free).
ZY_API(cpe) int ZY_GDT_ask_datum_references(zy_tag_t fcf, int frame, int* num_refs, ZY_GDT_datum_ref_s*** refs) {
    ZY_TRACE("ZY_GDT_ask_datum_references");
    ZY_CHECK_ARG(num_refs != nullptr, 3);
    ZY_CHECK_ARG(refs != nullptr, 4);
    *num_refs = 0;
    *refs = nullptr;
    ZY_CHECK_INIT();
    ZY_TRY {
        ready_work_part();
        if (!FCF_is_fcf(fcf)) return TOL_ERR_not_fcf;
        if (frame != 1 && frame != 2) return 1830017;
        zy_tag_t single = NULL_TAG;
        if (int rc = ZY_GDT_ask_fcf_drf(fcf, &single)) return rc;
        if (single == NULL_TAG) return 0;
        ZY_GDT_datum_ref_frame_s* record = nullptr;
        if (int rc = ZY_GDT_ask_drf(single, &record)) return rc;
        int limit = 3;
        if (frame == 2) {
            limit = 0;
            if (int rc = ZY_GDT_ask_composite_drf(fcf, &limit)) {
                ZY_GDT_free(ZY_GDT_DATUM_REF_FRAME_RECORD, record);
                return rc;
            }
        }
        const int count = std::min(gdt_frames_count(record), limit);
        const ZY_GDT_drf_datum_ref_s* from[3] = {record->primary, record->secondary, record->tertiary};
        ZY_GDT_datum_ref_s** out =
            count > 0 ? static_cast<ZY_GDT_datum_ref_s**>(ZY_GDT__alloc(0, count, sizeof(ZY_GDT_datum_ref_s*)))
                      : nullptr;
        for (int i = 0; i < count; ++i) {
            out[i] = static_cast<ZY_GDT_datum_ref_s*>(ZY_GDT__alloc(0, 1, sizeof(ZY_GDT_datum_ref_s)));
            out[i]->datum = from[i]->datum;
            out[i]->num_modifiers = from[i]->num_modifiers;
            out[i]->modifiers = from[i]->num_modifiers > 0
                                    ? static_cast<int*>(ZY_GDT__copy_array(0, from[i]->num_modifiers,
                                                                           from[i]->modifiers, sizeof(int)))
                                    : nullptr;
        }
        ZY_GDT_free(ZY_GDT_DATUM_REF_FRAME_RECORD, record);
        *num_refs = count;
        *refs = out;
        return 0;
    }
    ZY_CATCH;
}

// Frame 1: the first num_refs references (the first three of them) name the FCF's
// single frame, a matching frame reused; none leaves it without one.
// Frame 2: num_refs 0 to 3 is the composite frame's precedence (1830018
// otherwise).  A refusal changes nothing.
ZY_API(cpe) int ZY_GDT_set_datum_references(zy_tag_t fcf, int frame, int num_refs, ZY_GDT_datum_ref_s* refs) {
    ZY_TRACE("ZY_GDT_set_datum_references");
    ZY_CHECK_INIT();
    TransientMark memory;
    ZY_TRY {
        ready_work_part();
        if (!FCF_is_fcf(fcf)) return TOL_ERR_not_fcf;
        if (frame != 1 && frame != 2) return 1830017;
        if (frame == 2) {
            if (num_refs < 0 || num_refs > 3) return 1830018;
            return ZY_GDT_set_composite_drf(fcf, num_refs);
        }
        if (num_refs < 0) return ZY_ERR_ARG_3;
        if (num_refs > 0 && !refs) return ZY_ERR_ARG_4;
        const int count = std::min(num_refs, 3);
        return under_mark("Set Datum References", [&] {
            const ZY_GDT_datum_ref_s* list[3] = {};
            for (int i = 0; i < count; ++i) list[i] = &refs[i];
            const zy_tag_t single = ZY_GDT__get_datum_frame(true, count, list);
            return ZY_GDT_set_fcf_drf(fcf, single);
        });
    }
    ZY_CATCH;
}
