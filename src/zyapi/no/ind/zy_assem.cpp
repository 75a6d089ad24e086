// Assemblies: the work part and work occurrence, occurrences, instances and
// the components of the older model.
#include <cctype>
#include <cstring>

#include "host/occ/ngc.h"
#include "host/reset.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "zy_assem_internal.h"
#include "zy_mtx.h"
#include "zy_part.h"
#include "zy_sys.h"

using namespace zy::assem;

namespace zy {
namespace assem {

std::string upper(const char* name) {
    std::string s = name ? name : "";
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string normalize_ref_set_name(const char* name, bool keep_empty) {
    if (keep_empty && name && std::strcmp(name, "Empty") == 0) return name;
    return upper(name);
}

bool make_transform(const double origin[3], const double csys[6], double transform[16]) {
    double m[9];
    if (ZY_MTX3_initialize(csys, csys + 3, m) != 0) return false;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) transform[r * 4 + c] = m[c * 3 + r];
        transform[r * 4 + 3] = origin[r];
    }
    transform[12] = transform[13] = transform[14] = 0.0;
    transform[15] = 1.0;
    return true;
}

void split_transform(const double t[16], double origin[3], double matrix[9]) {
    for (int i = 0; i < 3; ++i) {
        origin[i] = t[i * 4 + 3];
        for (int j = 0; j < 3; ++j) matrix[i * 3 + j] = t[j * 4 + i];
    }
}

void copy_cut(char* out, size_t size, const char* in) {
    if (!out || size == 0) return;
    std::strncpy(out, in ? in : "", size - 1);
    out[size - 1] = '\0';
}

void clear_load_status(ZY_PART_load_status_s* status) {
    if (!status) return;
    status->failed = 0;
    status->n_parts = 0;
    status->file_names = nullptr;
    status->statuses = nullptr;
}

bool ngc_filter_on() { return !zy::at_level(zy::Level::Earliest) && !zy::at_level(zy::Level::Previous) &&
                              OCC_exclude_ngc_in_qvopen(); }

}  // namespace assem
}  // namespace zy

namespace {

// Handler of the work-part setters: 720176 reads as 720025, and the three
// expected refusals are noted as handled.
int work_part_handler(const std::exception& e, int line, bool map_invisible) {
    const auto* host = dynamic_cast<const TRX::Error::Exception*>(&e);
    int code = host ? host->askCode() : 0;
    bool expected = code == ASSY_ERR_units || code == ASSY_ERR_not_descendant || code == ASSY_ERR_not_visible ||
                    (map_invisible && code == ASSY_ERR_work_part_invisible);
    code = zy::handle_exception(e, "zy_assem", line, 3, expected);
    if (map_invisible && code == ASSY_ERR_work_part_invisible) code = ASSY_ERR_not_visible;
    return code;
}

// Hands a host array to the caller (the host's allocator: it is already the
// caller's to free with ZY_free).
int zy_assem_hand_out(tag_t* host, int count, zy_tag_t** out) {
    *out = host;
    return count;
}

}  // namespace

// --- Work part and work occurrence ------------------------------------------

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_HANDLER zy_tag_t ZY_ASSEM_ask_work_part(void) {
    ::zy::TraceScope zy_claim_("ZY_ASSEM_ask_work_part", false);
    if (!ZY_is_initialized()) return NULL_TAG;
    return at_edge<zy_tag_t>(NULL_TAG, __LINE__, [] { return CONTEXT_ask_work_part(); });
}

ZY_API(cpe) int ZY_ASSEM_set_work_part(zy_tag_t part) {
    ZY_TRACE("ZY_ASSEM_set_work_part");
    ZY_CHECK_INIT();
    try {
        check_part(part);
        ASSY_set_work_part(part);
        return 0;
    } catch (const std::exception& e) {
        return work_part_handler(e, __LINE__, true);
    }
}

ZY_API(cpe) int ZY_ASSEM_set_work_part_quietly(zy_tag_t part, zy_tag_t* previous_work_part) {
    ZY_TRACE("ZY_ASSEM_set_work_part_quietly");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(previous_work_part != NULL, 2);
    ZY_CHECK_ARG(ASSY_is_a(part, ASSY_class::part), 1);
    ZY_TRY {
        check_part(part);
        if (PART_partially_loaded(part)) return ZY_ERR_NO_PART;
        *previous_work_part = CONTEXT_ask_work_part();
        CONTEXT_set_work_part_quiet(part);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_HANDLER zy_tag_t ZY_ASSEM_ask_work_occurrence(void) {
    ::zy::TraceScope zy_claim_("ZY_ASSEM_ask_work_occurrence", false);
    if (!ZY_is_initialized()) return NULL_TAG;
    return at_edge<zy_tag_t>(NULL_TAG, __LINE__, [] { return CONTEXT_ask_work_occ(); });
}

ZY_API(cpe) int ZY_ASSEM_set_work_occurrence(zy_tag_t part_occurrence) {
    ZY_TRACE("ZY_ASSEM_set_work_occurrence");
    ZY_CHECK_INIT();
    if (part_occurrence == NULL_TAG) return ASSY_ERR_null_argument;
    try {
        check_part_occ(part_occurrence);
        tag_t part = OCC_ask_part_of_part_occ(part_occurrence);
        tag_t display = CONTEXT_ask_root_part();
        if (!part || !display || !ZY_ASSEM_part_is_descendant(display, part))
            ERROR_raise("zy_assem", __LINE__, ASSY_ERR_not_descendant, "the part is not below the displayed part");
        if (PART_ask_units(part) != PART_ask_units(display))
            ERROR_raise("zy_assem", __LINE__, ASSY_ERR_units, "the part's units differ from the displayed part's");
        if (!OCC_is_part_occ_visible(part_occurrence))
            ERROR_raise("zy_assem", __LINE__, ASSY_ERR_not_visible, "the part occurrence is not visible");
        check_part_occ(part_occurrence);
        CONTEXT_set_work_occ(part_occurrence);
        return 0;
    } catch (const std::exception& e) {
        return work_part_handler(e, __LINE__, false);
    }
}

ZY_API(cpe) int ZY_ASSEM_get_occ_in_work_occ(zy_tag_t occurrence, zy_tag_t* result) {
    ZY_TRACE("ZY_ASSEM_get_occ_in_work_occ");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(result != NULL, 2);
    *result = NULL_TAG;
    if (occurrence == NULL_TAG) return 0;
    ZY_TRY {
        *result = ASSY_get_occ_in_work_occ(occurrence);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_occ_is_in_work_part(zy_tag_t occurrence, uint8_t* result) {
    ZY_TRACE("ZY_ASSEM_occ_is_in_work_part");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(result != NULL, 2);
    *result = 0;
    if (occurrence == NULL_TAG) return 0;
    ZY_TRY {
        *result = OCC_is_in_work_part(occurrence) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

// --- Occurrences --------------------------------------------------------------

// The earliest level does not consult the simulation model's occurrences.
static bool cae_consulted() { return !zy::at_level(zy::Level::Earliest); }

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER zy_logical_t ZY_ASSEM_is_occurrence(zy_tag_t tag) {
    ::zy::TraceScope zy_claim_("ZY_ASSEM_is_occurrence", false);
    return at_edge<zy_logical_t>(0, __LINE__, [&] {
        return OCC_is_occurrence(tag) || (cae_consulted() && SFOM_is_cae_occurrence(tag)) ? 1 : 0;
    });
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER zy_logical_t ZY_ASSEM_is_part_occurrence(zy_tag_t tag) {
    ::zy::TraceScope zy_claim_("ZY_ASSEM_is_part_occurrence", false);
    return at_edge<zy_logical_t>(0, __LINE__, [&] { return OCC_is_part_occurrence(tag) ? 1 : 0; });
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER zy_tag_t ZY_ASSEM_ask_prototype_of_occ(zy_tag_t occurrence) {
    ::zy::TraceScope zy_claim_("ZY_ASSEM_ask_prototype_of_occ", false);
    return at_edge<zy_tag_t>(NULL_TAG, __LINE__, [&]() -> zy_tag_t {
        tag_t prototype = 0;
        if (cae_consulted() && SFOM_ask_cae_prototype_of_occ(occurrence, &prototype)) return prototype;
        prototype = OCC_ask_prototype_of_occ(occurrence);
        if (OM_is_stub(prototype)) return NULL_TAG;
        if (OCC_is_part_occurrence(occurrence)) {
            check_part(prototype);
            return OCC_ask_part_of_occ_part(prototype);
        }
        return prototype;
    });
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER zy_tag_t ZY_ASSEM_ask_part_occurrence(zy_tag_t occurrence) {
    ::zy::TraceScope zy_claim_("ZY_ASSEM_ask_part_occurrence", false);
    return at_edge<zy_tag_t>(NULL_TAG, __LINE__, [&] { return OCC_ask_part_occurrence(occurrence); });
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER zy_tag_t ZY_ASSEM_find_occurrence(zy_tag_t part_occurrence,
                                                                                     zy_tag_t object) {
    ::zy::TraceScope zy_claim_("ZY_ASSEM_find_occurrence", false);
    return at_edge<zy_tag_t>(NULL_TAG, __LINE__, [&] { return OCC_find_occurrence(part_occurrence, object); });
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_ASSEM_ask_occs_of_entity(zy_tag_t object, zy_tag_t** occurrences) {
    ZY_TRACE("ZY_ASSEM_ask_occs_of_entity");
    if (!occurrences) return 0;
    *occurrences = nullptr;
    return at_edge<int>(0, __LINE__, [&] {
        int count = 0;
        tag_t* occs = nullptr;
        if (cae_consulted() && SFOM_ask_cae_occs_of_entity(object, &occs, &count)) return zy_assem_hand_out(occs, count, occurrences);
        OCC_ask_occurrences_of_entity(object, &count, &occs);
        return zy_assem_hand_out(occs, count, occurrences);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_ask_occs_of_part(zy_tag_t assembly_part, zy_tag_t part,
                                                           zy_tag_t** occurrences) {
    ZY_TRACE("ZY_ASSEM_ask_occs_of_part");
    if (!occurrences) return 0;
    *occurrences = nullptr;
    try {
        if (assembly_part != NULL_TAG) check_part(assembly_part);
        check_part(part);
        tag_t assy = assembly_part != NULL_TAG ? assembly_part : CONTEXT_ask_root_part();
        if (part == NULL_TAG || assy == NULL_TAG) return 0;
        tag_t* occs = nullptr;
        int count = OCC_ask_occs_of_part_in_assy(assy, part, &occs);
        return zy_assem_hand_out(occs, count, occurrences);
    } catch (const std::exception& e) {
        int code = zy::handle_exception(e, "zy_assem", __LINE__, 3);
        ERROR_lprintf("ZY_ASSEM_ask_occs_of_part: error %d\n", code);
        return 0;
    }
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK zy_tag_t ZY_ASSEM_ask_root_part_occ(zy_tag_t part) {
    ::zy::TraceScope zy_claim_("ZY_ASSEM_ask_root_part_occ", false);
    try {
        check_part(part);
        return OCC_ask_loaded_root_of_occ_part(PART_ask_occ_part_of_part(part));
    } catch (const std::exception& e) {
        int code = zy::handle_exception(e, "zy_assem", __LINE__, 3);
        ERROR_lprintf("ZY_ASSEM_ask_root_part_occ: error %d\n", code);
        return NULL_TAG;
    }
}

namespace {
int part_occ_children(zy_tag_t part_occurrence, int traversal, zy_tag_t** children) {
    if (!children) return 0;
    *children = nullptr;
    try {
        if (part_occurrence == NULL_TAG)
            ERROR_raise("zy_assem", __LINE__, ZY_ERR_ARG_1, "part occurrence supplied is NULL_TAG");
        int count = 0;
        tag_t* kids = OCC_ask_children_of_part_occ(part_occurrence, traversal, &count);
        *children = kids;
        if (ngc_filter_on()) ZY_UTIL__eliminate_ngc(&count, *children);
        if (count == 0) {
            SM_free(*children);
            *children = nullptr;
        }
        return count;
    } catch (const std::exception& e) {
        int code = zy::handle_exception(e, "zy_assem", __LINE__, 3);
        ERROR_lprintf("ZY_ASSEM: ask_part_occ_children failed error code %d\n", code);
        SM_free(*children);
        *children = nullptr;
        return 0;
    }
}
}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_ask_part_occ_children(zy_tag_t part_occurrence, zy_tag_t** children) {
    ZY_TRACE("ZY_ASSEM_ask_part_occ_children");
    return part_occ_children(part_occurrence, 0, children);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_ask_all_part_occ_children(zy_tag_t part_occurrence, zy_tag_t** children) {
    ZY_TRACE("ZY_ASSEM_ask_all_part_occ_children");
    return part_occ_children(part_occurrence, 1, children);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_ask_transform_of_occ(zy_tag_t occurrence, double transform[16]) {
    ZY_TRACE("ZY_ASSEM_ask_transform_of_occ");
    try {
        if (!OCC_is_occurrence(occurrence) && !OCC_is_lw_occurrence(occurrence)) return 1;
        if (!transform) ERROR_raise("zy_assem", __LINE__, ZY_ERR_ARG_2, "no transform");
        if (OCC_is_entity_occurrence(occurrence) || OCC_is_lw_occurrence(occurrence))
            OCC_ask_transform_of_occurrence(occurrence, transform);
        else if (OCC_is_part_occurrence(occurrence))
            OCC_ask_transform_of_part_occ(occurrence, transform);
        double scale = transform[15];
        for (int i : {3, 7, 11}) transform[i] /= scale;
        transform[15] = 1.0;
        return 0;
    } catch (const std::exception& e) {
        int code = zy::handle_exception(e, "zy_assem", __LINE__, 3);
        ERROR_lprintf("ZY_ASSEM_ask_transform_of_occ failed error code %d\n", code);
        return 1;
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_ASSEM_count_ents_in_part_occ(zy_tag_t part_occurrence) {
    ZY_TRACE("ZY_ASSEM_count_ents_in_part_occ");
    return at_edge<int>(0, __LINE__, [&] {
        check_part_occ(part_occurrence);
        return OCC_count_ents_in_part_occ(part_occurrence);
    });
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER zy_tag_t ZY_ASSEM_cycle_ents_in_part_occ(zy_tag_t part_occurrence,
                                                                                            zy_tag_t object) {
    ::zy::TraceScope zy_claim_("ZY_ASSEM_cycle_ents_in_part_occ", false);
    return at_edge<zy_tag_t>(NULL_TAG, __LINE__, [&] { return OCC_cycle_ents_in_part_occ(part_occurrence, object); });
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER zy_logical_t ZY_ASSEM_part_is_descendant(zy_tag_t assembly_part,
                                                                                            zy_tag_t part) {
    ::zy::TraceScope zy_claim_("ZY_ASSEM_part_is_descendant", false);
    return at_edge<zy_logical_t>(0, __LINE__, [&] {
        check_part(assembly_part);
        check_part(part);
        return OCC_is_descendant(PART_ask_occ_part_of_part(assembly_part), PART_ask_occ_part_of_part(part)) ? 1 : 0;
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_ASSEM_where_is_part_used(zy_tag_t part_or_occurrence,
                                                                          zy_tag_t** parents) {
    ZY_TRACE("ZY_ASSEM_where_is_part_used");
    if (!parents) return 0;
    *parents = nullptr;
    return at_edge<int>(0, __LINE__, [&] {
        tag_t part = part_or_occurrence;
        if (OCC_is_part_occurrence(part_or_occurrence)) {
            check_part_occ(part_or_occurrence);
            part = OCC_ask_part_of_part_occ(part_or_occurrence);
        } else {
            check_part(part);
        }
        int count = 0;
        tag_t* list = nullptr;
        OCC_where_is_part_used(PART_ask_occ_part_of_part(part), &count, &list);
        if (count > 0) {
            *parents = static_cast<zy_tag_t*>(SM_alloc(count * sizeof(zy_tag_t)));
            for (int i = 0; i < count; ++i) (*parents)[i] = OCC_ask_part_of_occ_part(list[i]);
        }
        SM_free(list);
        return count;
    });
}

// --- Instances -------------------------------------------------------------------

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER zy_tag_t ZY_ASSEM_ask_inst_of_part_occ(zy_tag_t part_occurrence) {
    ::zy::TraceScope zy_claim_("ZY_ASSEM_ask_inst_of_part_occ", false);
    return at_edge<zy_tag_t>(NULL_TAG, __LINE__, [&]() -> zy_tag_t {
        tag_t inst = OCC_ask_instance_of_part_occ(part_occurrence);
        return inst && TAG_ask_tag_loaded(inst) ? inst : NULL_TAG;
    });
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK zy_tag_t ZY_ASSEM_ask_part_occ_of_inst(zy_tag_t parent_part_occurrence,
                                                                            zy_tag_t instance) {
    ::zy::TraceScope zy_claim_("ZY_ASSEM_ask_part_occ_of_inst", false);
    try {
        tag_t parent = parent_part_occurrence;
        if (parent == NULL_TAG) parent = OCC_ask_loaded_root_of_occ_part(CONTEXT_ask_root_part());
        if (!OCC_is_part_occurrence(parent))
            ERROR_raise("zy_assem", __LINE__, 875001, "parent_part_occ is not a part occurrence");
        if (!ASSY_is_a(instance, ASSY_class::instance))
            ERROR_raise("zy_assem", __LINE__, 875001, "instance is not an instance tag");
        return OCC_ask_part_occ_of_instance(parent, instance);
    } catch (const std::exception& e) {
        int code = zy::handle_exception(e, "zy_assem", __LINE__, 3);
        ERROR_lprintf("ZY_ASSEM_ask_part_occ_of_inst failed error code %d\n", code);
        return NULL_TAG;
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_ask_part_occs_of_inst(zy_tag_t instance, zy_tag_t** part_occurrences) {
    ZY_TRACE("ZY_ASSEM_ask_part_occs_of_inst");
    if (part_occurrences) *part_occurrences = nullptr;
    if (instance == NULL_TAG) return -1;
    ZY_CHECK_ARG(part_occurrences != NULL, 2);
    ZY_TRY {
        check_instance(instance);
        int count = 0;
        tag_t* occs = OCC_ask_part_occs_of_instance(instance, &count);
        return zy_assem_hand_out(occs, count, part_occurrences);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER zy_tag_t ZY_ASSEM_ask_parent_of_instance(zy_tag_t instance) {
    ::zy::TraceScope zy_claim_("ZY_ASSEM_ask_parent_of_instance", false);
    return at_edge<zy_tag_t>(NULL_TAG, __LINE__, [&] {
        check_instance(instance);
        return OCC_ask_part_of_occ_part(OCC_ask_parent_of_instance(instance));
    });
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER zy_tag_t ZY_ASSEM_ask_child_of_instance(zy_tag_t instance) {
    ::zy::TraceScope zy_claim_("ZY_ASSEM_ask_child_of_instance", false);
    return at_edge<zy_tag_t>(NULL_TAG, __LINE__, [&]() -> zy_tag_t {
        if (!OCC_is_occ_part_loaded(instance)) return NULL_TAG;
        return OCC_ask_part_of_occ_part(OCC_ask_child_of_instance(instance));
    });
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER zy_tag_t ZY_ASSEM_cycle_inst_of_part(zy_tag_t part,
                                                                                        zy_tag_t instance) {
    ::zy::TraceScope zy_claim_("ZY_ASSEM_cycle_inst_of_part", false);
    return at_edge<zy_tag_t>(NULL_TAG, __LINE__, [&] {
        check_part(part);
        if (instance != NULL_TAG) check_instance(instance);
        tag_t inst = instance;
        do {
            OCC_cycle_instances_of_part(PART_ask_occ_part_of_part(part), 0, &inst);
        } while (inst != 0 && ngc_filter_on() && OCC_is_component_ngc(inst));
        return inst;
    });
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK zy_tag_t ZY_ASSEM_ask_instance_of_name(zy_tag_t parent_part, const char* name) {
    ZY_CLAIM("ZY_ASSEM_ask_instance_of_name");
    try {
        if (parent_part == NULL_TAG) ERROR_raise("zy_assem", __LINE__, ZY_ERR_ARG_1, "Parent part is null tag");
        check_part(parent_part);
        std::string upper_name = upper(name);
        tag_t inst = OCC_ask_instance_of_name(PART_ask_occ_part_of_part(parent_part), name ? upper_name.c_str() : nullptr);
        if (inst && ngc_filter_on() && OCC_is_component_ngc(inst)) inst = NULL_TAG;
        return inst;
    } catch (const std::exception& e) {
        int code = zy::handle_exception(e, "zy_assem", __LINE__, 3);
        ERROR_lprintf("ZY_ASSEM_ask_instance_of_name failed error code %d\n", code);
        return NULL_TAG;
    }
}

ZY_API(cpe) int ZY_ASSEM_rename_instance(zy_tag_t instance, const char* new_name) {
    ZY_TRACE("ZY_ASSEM_rename_instance");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(instance != NULL_TAG, 1);
    ZY_TRY {
        std::string name = upper(new_name);
        OCC_set_name(instance, new_name ? name.c_str() : nullptr);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_ask_part_name_of_child(zy_tag_t instance, char* name) {
    ZY_TRACE("ZY_ASSEM_ask_part_name_of_child");
    ZY_CHECK_ARG(instance != NULL_TAG, 1);
    ZY_CHECK_ARG(name != NULL, 2);
    ZY_CHECK_ARG(ASSY_is_a(instance, ASSY_class::instance), 1);
    char* file = nullptr;
    try {
        check_instance(instance);
        tag_t child = OCC_ask_child_of_instance(instance);
        if (OCC_is_occ_part_loaded(instance)) return ZY_PART_ask_part_name(OCC_ask_part_of_occ_part(child), name);
        ZY_PART_load_status_s status;
        PART_init_load_status(&status);
        file = PART_ask_referenced_filename(CONTEXT_ask_root_part(), instance, &status);
        // A part file name is at most ZY_PART_MAX_NAME characters.
        copy_cut(name, ZY_PART_MAX_NAME + 1, status.failed || !file ? "" : file);
        PART_free_load_status(&status);
        SM_free(file);
        return 0;
    } catch (const std::exception& e) {
        SM_free(file);
        return zy::handle_exception(e, "zy_assem", __LINE__, 3);
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_ensure_child_loaded(zy_tag_t instance, ZY_PART_load_status_s* load_status) {
    ZY_TRACE("ZY_ASSEM_ensure_child_loaded");
    ZY_CHECK_ARG(load_status != NULL, 2);
    clear_load_status(load_status);
    ZY_TRY {
        check_instance(instance);
        PART_load_component(instance, load_status);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER zy_logical_t ZY_ASSEM_is_component_ngc(zy_tag_t component) {
    ::zy::TraceScope zy_claim_("ZY_ASSEM_is_component_ngc", false);
    return at_edge<zy_logical_t>(0, __LINE__, [&] { return OCC_is_component_ngc(component) ? 1 : 0; });
}

// --- Components of the older model --------------------------------------------------

namespace {
bool is_legacy_component(tag_t tag) { return RM_ask_entity_type(tag) == ASSY_legacy_component_type && !OCC_is_occurrence(tag); }
int legacy_position = 1;  // one position for every legacy component
const HOST_reset_registration zy_assem_registration{{"zy_assem", HOST_RESET_interface, nullptr, [] { legacy_position = 1; }}};
}  // namespace

ZY_API(cpe) int ZY_ASSEM_ask_parent_component(zy_tag_t component, zy_tag_t* parent) {
    ZY_TRACE("ZY_ASSEM_ask_parent_component");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parent != NULL, 2);
    *parent = NULL_TAG;
    ZY_TRY {
        if (OCC_is_occurrence(component)) {
            *parent = OCC_ask_part_occurrence(component);
            return 0;
        }
        if (!is_legacy_component(component)) return ZY_ERR_ARG_1;
        if (es6312(component)) *parent = es6313(component);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_count_objs_in_comp(zy_tag_t component, int* count) {
    ZY_TRACE("ZY_ASSEM_count_objs_in_comp");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    *count = 0;
    ZY_TRY {
        if (OCC_is_part_occurrence(component)) {
            check_part_occ(component);
            *count = OCC_count_ents_in_part_occ(component);
            return 0;
        }
        if (!is_legacy_component(component)) return ZY_ERR_ARG_1;
        *count = es6310(component);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_cycle_objs_in_comp(zy_tag_t component, zy_tag_t* object) {
    ZY_TRACE("ZY_ASSEM_cycle_objs_in_comp");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL, 2);
    ZY_TRY {
        if (OCC_is_part_occurrence(component)) {
            *object = ZY_ASSEM_cycle_ents_in_part_occ(component, *object);
            return 0;
        }
        if (!is_legacy_component(component)) return ZY_ERR_ARG_1;
        int count = 0;
        if (int rc = ZY_ASSEM_count_objs_in_comp(component, &count)) return rc;
        if (*object == NULL_TAG) legacy_position = 1;
        if (legacy_position <= count) {
            *object = es6311(component, legacy_position);
            ++legacy_position;
        } else {
            *object = NULL_TAG;
        }
        return 0;
    }
    ZY_CATCH;
}

// --- Options ------------------------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_ASSEM_ask_assem_options(ZY_ASSEM_options_s* options) {
    ZY_TRACE("ZY_ASSEM_ask_assem_options");
    ZY_CHECK_ARG(options != NULL, 1);
    int fields[12];
    ASSY_ask_assy_options(fields, 12);
    static_assert(sizeof(ZY_ASSEM_options_s) == sizeof fields, "twelve 32-bit fields");
    std::memcpy(options, fields, sizeof fields);
    return 0;
}
