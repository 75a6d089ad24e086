// Callout strings of feature control frames and tolerance features, the
// reset of a part's callout rules, and tolerance indexes with their
// strings.  The layer composes every text (docs/host/tol.md).
#include <string>
#include <vector>

#include "host/tol/tol.h"
#include "host/tol/tol_callout.h"
#include "zy_frame.h"
#include "zy_gdt.h"
#include "zy_gdt_internal.h"
#include "zy_util.h"

using namespace zy::gdt;

extern "C" int ZY_GDT__validate_for_tol_index_query(bool require_pulled, zy_tag_t object);

namespace {

constexpr const char* kGdtCalloutThreadGap = "       ";  // seven spaces

struct GdtCalloutEntry {
    zy_tag_t object;
    int type;
    std::string text;
};

void gdt_callout_fcf(zy_tag_t fcf, std::vector<GdtCalloutEntry>* out) {
    for (std::string& s : FCF_ask_callout_strings(fcf)) out->push_back({fcf, ZY_GDT_FCF_TYPE, std::move(s)});
}

// The entries of a feature in the order of its tolerance types; 0 or the
// code of the types' inquiry.
int gdt_callout_feature(zy_tag_t feature, std::vector<GdtCalloutEntry>* out) {
    int count = 0;
    ZY_GDT_tolerance_type_t* types = nullptr;
    if (int rc = ZY_GDT_ask_tolerance_types(feature, &count, &types)) return rc;
    const std::vector<int> list(types, types + count);
    ZY_free(types);
    for (int type : list) {
        switch (type) {
        case ZY_GDT_FCF_TYPE:
            for (tag_t fcf : TOL_FEAT_ask_fcfs(feature)) gdt_callout_fcf(fcf, out);
            break;
        case ZY_GDT_SIZE_TYPE:
        case ZY_GDT_WALL_THICKNESS_TYPE:
        case ZY_GDT_LIMITS_AND_FITS_TYPE:
            out->push_back({feature, type, TOL_FEAT_ask_dimension_callout(feature)});
            break;
        case ZY_GDT_DIRECTED_DIMENSION_TYPE:
            out->push_back({feature, type, TOL_FEAT_ask_directed_callout(feature)});
            break;
        case ZY_GDT_THREAD_TYPE:
            out->push_back({feature, type,
                            TOL_FEAT_ask_dimension_callout(feature) + kGdtCalloutThreadGap +
                                TOL_FEAT_thd_ask_feature_display_string(feature)});
            break;
        case ZY_GDT_DEPTH_TYPE:
            out->push_back({feature, type, TOL_FEAT_ask_depth_callout(feature)});
            break;
        default:  // a datum kind
            out->push_back({feature, type, TOL_FEAT_ask_datum_callout(feature)});
            break;
        }
    }
    return 0;
}

// The object whose index is asked: a feature's is its own (the size-like
// tolerance it carries has no object apart from it).  0 or the check's code.
int gdt_callout_index_object(zy_tag_t object) { return ZY_GDT__validate_for_tol_index_query(false, object); }

}  // namespace

// *strings: a new array of entries with new strings; each entry's string
// is released with ZY_GDT_free (kind 22), then the array with ZY_free.  The
// texts are composed first and handed out whole: a call that stops part
// way leaves 0 and NULL and nothing allocated.
ZY_API(cpe) int ZY_GDT_ask_callout_strings(zy_tag_t object, int* num_strings, ZY_GDT_callout_string_s** strings) {
    ZY_TRACE("ZY_GDT_ask_callout_strings");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_strings != nullptr, 2);
    ZY_CHECK_ARG(strings != nullptr, 3);
    *num_strings = 0;
    *strings = nullptr;
    ZY_TRY {
        ready_work_part();
        std::vector<GdtCalloutEntry> entries;
        if (FCF_is_fcf(object)) {
            gdt_callout_fcf(object, &entries);
        } else if (int rc = gdt_callout_feature(object, &entries)) {
            return rc;
        }
        if (entries.empty()) return 0;
        // Released on every way out until it is handed over.
        struct Made {
            ZY_GDT_callout_string_s* block = nullptr;
            int filled = 0;
            ~Made() {
                for (int i = 0; i < filled; ++i) ZY_GDT__free_callout_string(&block[i]);
                ZY_free(block);
            }
        } made;
        const int count = static_cast<int>(entries.size());
        made.block = static_cast<ZY_GDT_callout_string_s*>(ZY_GDT__alloc(0, count, sizeof(ZY_GDT_callout_string_s)));
        for (; made.filled < count; ++made.filled) {
            ZY_GDT_callout_string_s& e = made.block[made.filled];
            e.object = entries[made.filled].object;
            e.type = entries[made.filled].type;
            e.string = ZY_GDT__string_copy(0, entries[made.filled].text.c_str());
        }
        *num_strings = count;
        *strings = made.block;
        made.block = nullptr;
        made.filled = 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_reset_callout_rules(zy_tag_t part) {
    ZY_TRACE("ZY_GDT_reset_callout_rules");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!TOL_FEAT_ask_tolerance_model(part)) return ZY_ERR_ARG_1;
        TOL_FEAT_ensure_initialized(part);
        return TOL_FEAT_reset_callout_rules(part, 0, 0);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_tolerance_index(zy_tag_t object, int* index) {
    ZY_TRACE("ZY_GDT_ask_tolerance_index");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(index != nullptr, 2);
    ZY_TRY {
        ready_part_of(object);
        if (int rc = gdt_callout_index_object(object)) return rc;
        *index = TOL_FEAT_ask_tol_index(object);
        return 0;
    }
    ZY_CATCH;
}

// No initialisation check.  *index_string: a new string (ZY_free).
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_GDT_ask_tolerance_index_string(zy_tag_t object, char** index_string) {
    ZY_TRACE("ZY_GDT_ask_tolerance_index_string");
    ZY_CHECK_ARG(index_string != nullptr, 2);
    *index_string = nullptr;
    ZY_TRY {
        ready_work_part();
        if (int rc = gdt_callout_index_object(object)) return rc;
        *index_string = ZY_GDT__string_copy(0, TOL_FEAT_ask_tol_index_string(object).c_str());
        return 0;
    }
    ZY_CATCH;
}
