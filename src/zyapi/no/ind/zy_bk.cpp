// The kernel bridge: kernel tags of objects and objects of kernel tags,
// objects of entities a program made, trimmed kernel curves, transmit
// files, partitions, the kernel journal and the kernel session's counters
// (include/zy_bk.h; the host's side is src/host/ki/bridge.h).
#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

#include "host/ki/bridge.h"
#include "host/ki/ki.h"
#include "host/ldr/ldr.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "zy_bk.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_modl_topo_internal.h"

namespace {

bool part_loaded() { return CONTEXT_ask_work_part() != NULL_TAG; }

// A curve (line, arc, conic, spline) or an edge.
bool is_curve_or_edge(zy_tag_t object) {
    if (!object || !TAG_ask_pointer_of_tag(object)) return false;
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(object, &type, &subtype);
    return type == 3 || type == 5 || type == 6 || type == 9 || (type == 70 && subtype == TOPO_edge_subtype);
}

}  // namespace

ZY_API(cpe) int ZY_BK_ask_bk_tag_of_object(zy_tag_t object, int* kernel_tag) {
    ZY_TRACE("ZY_BK_ask_bk_tag_of_object");
    if (kernel_tag) *kernel_tag = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(kernel_tag != nullptr, 2);
    ZY_TRY { return PX_ask_kernel_tag_of_object(object, kernel_tag); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BK_ask_object_of_bk_tag(int kernel_tag, zy_tag_t* object) {
    ZY_TRACE("ZY_BK_ask_object_of_bk_tag");
    if (object) *object = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != nullptr, 2);
    ZY_TRY {
        tag_t found = 0;
        zirira(&kernel_tag, &found);
        if (!found) return KI_ERR_unknown_tag;
        *object = found;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BK_create_obj_from_bk_tag(int kernel_tag, zy_tag_t* object) {
    ZY_TRACE("ZY_BK_create_obj_from_bk_tag");
    if (object) *object = NULL_TAG;
    ZY_CHECK_INIT();
    if (!part_loaded()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(object != nullptr, 2);
    ZY_TRY {
        tag_t made = 0;
        int failure = 0;
        es7008(&kernel_tag, &made, &failure);
        if (failure) return failure;
        *object = made;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BK_create_bk_trimmed_curve(zy_tag_t curve, int* kernel_curve) {
    ZY_TRACE("ZY_BK_create_bk_trimmed_curve");
    if (kernel_curve) *kernel_curve = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(kernel_curve != nullptr, 2);
    ZY_TRY {
        if (!is_curve_or_edge(curve)) return KI_ERR_not_body_face_edge;
        int made = 0, failure = 0;
        pxcutc(&curve, &made, &failure);
        if (failure) return failure;
        *kernel_curve = made;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BK_export_data(zy_list_p_t objects, const char* file_name) {
    ZY_TRACE("ZY_BK_export_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        int count = 0;
        const int rc = ZY_MODL_ask_list_count(objects, &count);
        if (count == 0) return KI_ERR_empty_list;
        if (rc) return rc;
        KI_entity_guard list(KI_crlist(KI_list_integers));
        for (int i = 0; i < count; ++i) {
            zy_tag_t item = NULL_TAG;
            if (int code = ZY_MODL_ask_list_item(objects, i, &item)) return code;
            KI_ptinli(list.get(), 0, 1, reinterpret_cast<const int*>(&item));
        }
        const int handle = list.get(), option = 0;
        int failure = 0;
        pxexpo(&handle, &count, file_name, &option, &failure);
        return failure;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BK_import_data(const char* file_name, zy_list_p_t* objects) {
    ZY_TRACE("ZY_BK_import_data");
    if (objects) *objects = nullptr;
    ZY_CHECK_INIT();
    if (!part_loaded()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(file_name != nullptr, 1);
    ZY_CHECK_ARG(objects != nullptr, 2);
    ZY_TRY {
        int handle = 0, failure = 0;
        pximpo(file_name, &handle, &failure);
        if (failure) return failure;
        KI_entity_guard list(handle);
        std::vector<tag_t> tags(static_cast<size_t>(KI_colist(handle)));
        if (!tags.empty()) KI_gtinli(handle, 1, static_cast<int>(tags.size()), reinterpret_cast<int*>(tags.data()));
        *objects = zy::topo::list_of(tags);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BK_export_linked_data(const zy_tag_t* objects, int count, const char* file_name, int option,
                                         ZY_BK_export_filter_t filter, int* unexported_count,
                                         ZY_BK_unexported_p_t* unexported) {
    ZY_TRACE("ZY_BK_export_linked_data");
    if (unexported_count) *unexported_count = 0;
    if (unexported) *unexported = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(objects != nullptr || count == 0, 1);
    ZY_CHECK_ARG(count > 0, 2);
    ZY_CHECK_ARG(file_name != nullptr, 3);
    ZY_CHECK_ARG(unexported_count != nullptr, 6);
    ZY_CHECK_ARG(unexported != nullptr, 7);
    ZY_TRY {
        KI_export_filter accepts;
        if (filter) {
            // The host keeps calling the routine for this export only, but
            // its library must not go while it runs.
            ZYEXIT_disallow_unload(reinterpret_cast<const void*>(filter));
            accepts = [filter, option](tag_t object) {
                return zy::run_user_code([&] { return filter(object, option) != 0; });
            };
        }
        std::vector<KI_unexported> skipped;
        const int rc = PX_export_filtered(std::vector<tag_t>(objects, objects + count), file_name, accepts, &skipped);
        if (!skipped.empty()) {
            auto* out = static_cast<ZY_BK_unexported_p_t>(SM_alloc(skipped.size() * sizeof(ZY_BK_unexported_t)));
            for (size_t i = 0; i < skipped.size(); ++i) out[i] = {skipped[i].object, skipped[i].reason};
            *unexported = out;
            *unexported_count = static_cast<int>(skipped.size());
        }
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BK_ask_journal_data(int* state, char name[ZY_BK_JOURNAL_NAME_SIZE]) {
    ZY_TRACE("ZY_BK_ask_journal_data");
    if (state) *state = 0;
    if (name) name[0] = '\0';
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(state != nullptr, 1);
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_TRY {
        int value = 0;
        double real = 0;
        KI_ouintp(KI_journal_option, &value, &real);
        *state = value > 0 ? 1 : value;
        const std::string& file = KI_ask_journal_name();
        const size_t n = std::min(file.size(), static_cast<size_t>(ZY_BK_JOURNAL_NAME_SIZE - 1));
        std::memcpy(name, file.data(), n);
        name[n] = '\0';
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BK_set_journal_state(int state) {
    ZY_TRACE("ZY_BK_set_journal_state");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(static_cast<unsigned>(state) <= 1u, 1);
    ZY_TRY {
        KI_seintp(KI_journal_option, state, 0.0);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BK_write_to_journal(const char* comment) {
    ZY_TRACE("ZY_BK_write_to_journal");
    ZY_CHECK_INIT();
    ZY_TRY {
        int value = 0;
        double real = 0;
        KI_ouintp(KI_journal_option, &value, &real);
        if (value == 0) return KI_ERR_journal_off;
        if (!comment) return zy::arg_code(1);
        return KI_coment(static_cast<int>(std::strlen(comment)), comment);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BK_create_partition(int* partition) {
    ZY_TRACE("ZY_BK_create_partition");
    if (partition) *partition = 0;
    ZY_CHECK_INIT();
    if (!part_loaded()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(partition != nullptr, 1);
    ZY_TRY {
        UNDO_BK_cre_partition(partition);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BK_ask_current_partition(int* partition) {
    ZY_TRACE("ZY_BK_ask_current_partition");
    if (partition) *partition = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(partition != nullptr, 1);
    ZY_TRY {
        UNDO_BK_ask_current_partition(partition);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BK_set_current_partition(int partition) {
    ZY_TRACE("ZY_BK_set_current_partition");
    ZY_CHECK_INIT();
    if (!part_loaded()) return ZY_ERR_NO_PART;
    ZY_TRY { return UNDO_BK_set_current_partition(partition); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BK_ask_entity_partition(int kernel_tag, int* partition) {
    ZY_TRACE("ZY_BK_ask_entity_partition");
    if (partition) *partition = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(partition != nullptr, 2);
    ZY_TRY { return BRN_ENTITY_ask_partition(kernel_tag, partition); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BK_ask_current_highest_tag(int* highest) {
    ZY_TRACE("ZY_BK_ask_current_highest_tag");
    if (highest) *highest = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(highest != nullptr, 1);
    ZY_TRY { return BRN_SESSION_ask_tag_highest(highest); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BK_ask_tags_remaining(int* remaining) {
    ZY_TRACE("ZY_BK_ask_tags_remaining");
    if (remaining) *remaining = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(remaining != nullptr, 1);
    ZY_TRY { return BRN_SESSION_ask_tags_remaining(remaining); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_BK_ask_kernel_version(int* version) {
    ZY_TRACE("ZY_BK_ask_kernel_version");
    if (version) *version = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(version != nullptr, 1);
    ZY_TRY {
        int v = 0;
        if (int code = BRN_SESSION_ask_kernel_version(&v))
            ERROR_internal("zy_bk", __LINE__, "Brakken returned error %d when asked for kernel version", code);
        *version = v;
        return 0;
    }
    ZY_CATCH;
}
