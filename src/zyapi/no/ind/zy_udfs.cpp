// User-defined features: the records of an insertion or an edit, the
// checks of definition and instance tags, the mapping routine, and the
// insertion, edit and explosion of instances.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat.h"
#include "host/ldr/ldr.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"
#include "host/so/collector.h"
#include "host/topo/topo.h"
#include "host/udf/udf.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_modl.h"
#include "zy_modl_udf.h"
#include "zy_sys.h"
#include "zy_udfs_internal.h"

namespace {

constexpr int kUdfsDeadTag = 875027;
constexpr int kUdfsOtherUnits = 641078;
constexpr int kUdfsForeignExpression = 875438;
constexpr int kUdfsBadMapping = 875440;
constexpr int kUdfsInsertFailed = 875441;
constexpr int kUdfsEditFailed = 875442;

int udfs_check(tag_t udf, bool definition) {
    if (!udf || !TAG_ask_pointer_of_tag(udf)) return kUdfsDeadTag;
    FEAT_record* f = CM_ask_object_of_eid(udf);
    if (!f) return FEAT_ERR_no_object;
    const tag_t work = CONTEXT_ask_work_part();
    if (work && PART_ask_units(f->OwningPart()) != PART_ask_units(work)) return kUdfsOtherUnits;
    if (definition && !UDFS_is_definition(f)) return FEAT_ERR_not_a_feature;
    if (!definition && !UDFS_is_instance(f)) return UDFS_ERR_not_instance;
    return 0;
}

template <class T>
T* udfs_alloc(size_t n) {
    T* out = static_cast<T*>(SM_alloc(n * sizeof(T)));
    std::memset(static_cast<void*>(out), 0, n * sizeof(T));
    return out;
}

zy_tag_t* udfs_tag_array(const std::vector<tag_t>& v) {
    if (v.empty()) return nullptr;
    zy_tag_t* out = udfs_alloc<zy_tag_t>(v.size());
    std::copy(v.begin(), v.end(), out);
    return out;
}

// The members of a container (a collector: its faces, then its edges).
std::vector<tag_t> udfs_members(tag_t container) {
    std::vector<tag_t> out = SC_ask_faces(container);
    for (tag_t e : SC_ask_edges(container)) out.push_back(e);
    return out;
}

// The position of an object among the container's members (0 when it is
// none), and the member at a position (0 when there is none).
int ZY_MODL__container_member_index(tag_t container, tag_t object) {
    const std::vector<tag_t> m = udfs_members(container);
    auto it = std::find(m.begin(), m.end(), object);
    return it == m.end() ? 0 : static_cast<int>(it - m.begin());
}
tag_t ZY_MODL__container_member(tag_t container, int position) {
    const std::vector<tag_t> m = udfs_members(container);
    return position >= 0 && static_cast<size_t>(position) < m.size() ? m[static_cast<size_t>(position)] : 0;
}

// True when `sub` is the reference itself or lies on it (a face or an
// edge of a body, a member of a container).
bool udfs_lies_on(tag_t sub, tag_t ref) {
    if (!sub || !ref) return false;
    if (SC_is_collector(ref)) {
        const std::vector<tag_t> m = udfs_members(ref);
        return std::find(m.begin(), m.end(), sub) != m.end();
    }
    return sub == ref || TOPO_ask_body_of(sub) == ref;
}

// A plain face or edge given for a container reference, wrapped in a new
// container of its kind; 0 when it cannot be.
tag_t udfs_wrap(tag_t object) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (OM_cast<TRX::SolidFace>(o)) return SC_collector_from_faces({object});
    if (OM_cast<TRX::SolidEdge>(o)) return SC_collector_from_edges({object});
    return 0;
}

void udfs_append_mapping(ZY_MODL_udf_mapping_data_t* m, tag_t old_object, bool with_new) {
    // Not objects but positions among the members of a container.
    const int n = m->num_objects + 1;
    auto grow = [n](auto* p) {
        using T = std::remove_pointer_t<decltype(p)>;
        T* q = udfs_alloc<T>(static_cast<size_t>(n));
        if (p) std::copy(p, p + n - 1, q);
        SM_free(p);
        return q;
    };
    m->reverse_flags = grow(m->reverse_flags);
    m->old_objects = grow(m->old_objects);
    m->old_objects[n - 1] = old_object;
    if (with_new) {
        m->new_objects = grow(m->new_objects);
        m->new_objects[n - 1] = old_object;
    }
    m->num_objects = n;
}

// Fills the reference record from references, flags and the sub-objects
// that need a mapping (each under the first reference it lies on).
void udfs_fill_refs(ZY_MODL_udf_ref_data_t* refs, const std::vector<tag_t>& references, const std::vector<int>& flags,
                    const std::vector<tag_t>& mapset, bool with_new) {
    if (references.empty()) return;
    const size_t n = references.size();
    refs->num_refs = static_cast<int>(n);
    refs->old_refs = udfs_tag_array(references);
    refs->reverse_dirs = udfs_alloc<int>(n);
    for (size_t i = 0; i < n && i < flags.size(); ++i) refs->reverse_dirs[i] = flags[i] ? 1 : 0;
    refs->mappings = udfs_alloc<ZY_MODL_udf_mapping_data_t>(n);
    for (tag_t sub : mapset)
        for (size_t i = 0; i < n; ++i)
            if (udfs_lies_on(sub, references[i])) {
                const bool container = SC_is_collector(references[i]);
                udfs_append_mapping(&refs->mappings[i],
                                    container ? ZY_MODL__container_member_index(references[i], sub) : sub, with_new);
                break;
            }
}

void udfs_fill_exps(ZY_MODL_udf_exp_data_t* exps, const UDFS_definition& d) {
    std::vector<tag_t> tags;
    for (const UDFS_exp_t& e : d.exps) tags.push_back(e.exp);
    exps->num_exps = static_cast<int>(tags.size());
    exps->exps = udfs_tag_array(tags);
}

// The mapping routine: one slot for the process, kept across ZY_terminate.
ZY_MODL_udf_mapping_routine_t udfs_slot = nullptr;
void udfs_left(std::vector<std::string>* out) {
    if (udfs_slot) out->push_back("user-defined feature mapping routine registered");
}
const HOST_reset_registration udfs_registration{
    {"user-defined feature mapping routine", HOST_RESET_service, udfs_left, [] { udfs_slot = nullptr; }}};

int udfs_dispatch(tag_t udf, ZY_MODL_udf_ref_data_t* refs) {
    if (!udfs_slot) return 0;
    const int saved = RTENV_set_qvopen_env();
    int result = 0;
    try {
        zy::UserCodeScope user;
        result = udfs_slot(udf, refs);
    } catch (const std::exception& e) {
        zy::handle_exception(e, "zy_udfs", __LINE__, 3, true);
        ERROR_note("zy_udfs", __LINE__, "User induced error caught in UDF mapping callback.");
        result = 0;
    } catch (...) {
        ERROR_note("zy_udfs", __LINE__, "User induced error caught in UDF mapping callback.");
        result = 0;
    }
    RTENV_set_env(saved);
    return result;
}

// The positioning check the copy runs on each feature: a registered
// positioning routine that answers nonzero vetoes the copy.
int udfs_check_positioning(tag_t feature) {
    ZY_MODL_rpo_routine_t routine = nullptr;
    ZY_MODL_ask_rpo_routine(&routine);
    return routine && ZY_MODL__call_rpo_routine(feature) != 0;
}

// Same kind: the same object, or objects of one class.
bool udfs_same_kind(tag_t a, tag_t b) {
    if (a && a == b) return true;
    const TRX::OM::Object* x = TAG_ask_pointer_of_tag(a);
    const TRX::OM::Object* y = TAG_ask_pointer_of_tag(b);
    return x && y && typeid(*x) == typeid(*y);
}

// The checks of the new values and references against what they replace.
int udfs_check_input(int num_exps, const zy_tag_t* exps, const std::vector<tag_t>& offered, int num_refs,
                     const zy_tag_t* old_refs, const zy_tag_t* new_refs, const std::vector<tag_t>& references) {
    for (int k = 0; k < num_exps; ++k)
        if (std::find(offered.begin(), offered.end(), exps[k]) == offered.end()) return kUdfsForeignExpression;
    if (num_refs < static_cast<int>(references.size())) return UDFS_ERR_bad_reference;
    int rc = 0;
    for (int i = 0; i < num_refs && rc == 0; ++i) {
        if (!old_refs[i] || !new_refs[i])
            rc = FEAT_ERR_no_object;
        else if (!udfs_same_kind(old_refs[i], new_refs[i]))
            rc = UDFS_ERR_bad_reference;
    }
    for (int i = 0; i < num_refs; ++i)
        if (std::find(references.begin(), references.end(), old_refs[i]) == references.end())
            return UDFS_ERR_bad_reference;
    return rc;
}

// Every mapped old sub-object must lie on its old reference and every new
// one on its new reference.
int udfs_check_mappings(const ZY_MODL_udf_ref_data_t& refs) {
    if (!refs.mappings) return 0;
    for (int i = 0; i < refs.num_refs; ++i) {
        const ZY_MODL_udf_mapping_data_t& m = refs.mappings[i];
        if (m.num_objects <= 0) continue;
        if (!m.old_objects || !m.new_objects) return kUdfsBadMapping;
        // Positions in a collector need no membership.
        if (SC_is_collector(refs.old_refs[i])) continue;
        for (int j = 0; j < m.num_objects; ++j)
            if (!udfs_lies_on(m.old_objects[j], refs.old_refs[i]) || !udfs_lies_on(m.new_objects[j], refs.new_refs[i]))
                return kUdfsBadMapping;
    }
    return 0;
}

void udfs_map_sub_objects(const ZY_MODL_udf_ref_data_t& refs, std::map<tag_t, tag_t>* map) {
    if (!refs.mappings) return;
    for (int i = 0; i < refs.num_refs; ++i) {
        const ZY_MODL_udf_mapping_data_t& m = refs.mappings[i];
        if (m.num_objects <= 0 || !m.old_objects || !m.new_objects) continue;
        const bool container = SC_is_collector(refs.old_refs[i]);
        for (int j = 0; j < m.num_objects; ++j) {
            const tag_t from = container ? ZY_MODL__container_member(refs.old_refs[i], m.old_objects[j]) : m.old_objects[j];
            const tag_t to = container ? ZY_MODL__container_member(refs.new_refs[i], m.new_objects[j]) : m.new_objects[j];
            if (from && to) (*map)[from] = to;
        }
    }
}

// A value text as the expression editing takes it: the formula of
// "name=formula", else the whole text.
std::string udfs_formula(const char* value) {
    const EXP::Assignment a = EXP::dissect(value ? value : "");
    return a.formula;
}

// The copy and the instance record.  Returns the copy's status (0 or -3).
int udfs_insert(tag_t def, const UDFS_definition& d, std::map<tag_t, tag_t> map, int num_exps, const zy_tag_t* exps,
                char* const* values, const std::vector<tag_t>& new_refs, const std::vector<int>& flags,
                const char* text, zy_tag_t* instance) {
    UDFS_copy_t copy;
    copy.map = std::move(map);
    copy.check = udfs_check_positioning;
    for (int k = 0; k < num_exps; ++k)
        if (values && values[k]) copy.values[exps[k]] = udfs_formula(values[k]);
    const bool was_locked = UPDATE_lock();
    const int status = FREC_copy_features(d.features, &copy);
    UPDATE_set_lock_state(was_locked);
    if (status != 0) return status;
    UDFS_instance ins;
    ins.definition = def;
    ins.features = copy.copies;
    ins.references = new_refs;
    ins.flags = flags;
    for (const UDFS_exp_t& e : d.exps) {
        auto it = copy.exps.find(e.exp);
        ins.exps.emplace_back(e.exp, it == copy.exps.end() ? 0 : it->second);
    }
    ins.text = text ? text : "";
    FEAT_record* made = UDFS_create_inst_feature(CONTEXT_ask_work_part(), ins);
    *instance = made->Tag();
    return 0;
}

// The codes the handlers pass on as they are.
bool udfs_passed_on(int code) {
    return (code >= 690000 && code <= 690035) || (code >= 670001 && code <= 671757) ||
           (code >= 1400000 && code <= 1400014) || (code >= 1070000 && code <= 1070076) ||
           (code >= 3190001 && code <= 3190190) || (code >= 680001 && code <= 680039);
}

int udfs_sort(const std::exception& e, int line, int fallback, bool insert) {
    const int code = zy::handle_exception(e, "zy_udfs", line, 3);
    if (code == 670024) return -1;
    if (udfs_passed_on(code) && !(insert && code == FEAT_ERR_bad_value)) return code;
    return fallback;
}

// A mark that is rolled back unless the call succeeds.
struct UdfsMark {
    int mark = 0;
    bool keep = false;
    explicit UdfsMark(int visibility, const char* name) {
        int error = 0;
        mark = UNDO_QV_set_mark(visibility, name, &error);
    }
    ~UdfsMark() {
        if (!mark) return;
        if (keep)
            UNDO_QV_delete_mark(mark, nullptr);
        else
            UNDO_QV_roll_back_and_delete(mark);
    }
};

}  // namespace

namespace {
// A failed fill releases what it filled and leaves both records cleared.
void udfs_release(ZY_MODL_udf_exp_data_t* exps, ZY_MODL_udf_ref_data_t* refs) {
    ZY_MODL_udf_free_exp_data(exps);
    ZY_MODL_udf_free_ref_data(refs);
    ZY_MODL_udf_init_exp_data(exps);
    ZY_MODL_udf_init_ref_data(refs);
}
}  // namespace

int zy::udf::check_definition(tag_t udf) { return udfs_check(udf, true); }
int zy::udf::check_instance(tag_t udf) { return udfs_check(udf, false); }

// --- Records ----------------------------------------------------------------------------

ZY_API(cp) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MODL_udf_init_exp_data(ZY_MODL_udf_exp_data_t* data) {
    ZY_TRACE("ZY_MODL_udf_init_exp_data");
    if (data) *data = ZY_MODL_udf_exp_data_t{};
}

ZY_API(cp) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MODL_udf_init_ref_data(ZY_MODL_udf_ref_data_t* data) {
    ZY_TRACE("ZY_MODL_udf_init_ref_data");
    if (data) *data = ZY_MODL_udf_ref_data_t{};
}

ZY_API(cp) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MODL_udf_init_mapping_data(ZY_MODL_udf_mapping_data_t* data) {
    ZY_TRACE("ZY_MODL_udf_init_mapping_data");
    if (data) *data = ZY_MODL_udf_mapping_data_t{};
}

ZY_API(cp) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MODL_udf_free_exp_data(ZY_MODL_udf_exp_data_t* data) {
    ZY_TRACE("ZY_MODL_udf_free_exp_data");
    if (!data) return;
    ZY_free(data->exps);
    data->exps = nullptr;
    ZY_free_string_array(data->num_exps, data->values);
    data->values = nullptr;
}

ZY_API(cp) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MODL_udf_free_mapping_data(ZY_MODL_udf_mapping_data_t* data) {
    ZY_TRACE("ZY_MODL_udf_free_mapping_data");
    if (!data) return;
    ZY_free(data->reverse_flags);
    data->reverse_flags = nullptr;
    if (data->num_objects != 0) {
        ZY_free(data->old_objects);
        ZY_free(data->new_objects);
        data->old_objects = nullptr;
        data->new_objects = nullptr;
    }
}

ZY_API(cp) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MODL_udf_free_ref_data(ZY_MODL_udf_ref_data_t* data) {
    ZY_TRACE("ZY_MODL_udf_free_ref_data");
    if (!data) return;
    ZY_free(data->old_refs);
    ZY_free(data->new_refs);
    ZY_free(data->reverse_dirs);
    data->old_refs = nullptr;
    data->new_refs = nullptr;
    data->reverse_dirs = nullptr;
    if (data->mappings) {
        for (int i = 0; i < data->num_refs; ++i) ZY_MODL_udf_free_mapping_data(&data->mappings[i]);
        ZY_free(data->mappings);
    }
    data->mappings = nullptr;
}

ZY_API(cp) int ZY_MODL_udf_init_insert_data_from_def(zy_tag_t udf_def, ZY_MODL_udf_exp_data_t* exps,
                                                     ZY_MODL_udf_ref_data_t* refs) {
    ZY_TRACE("ZY_MODL_udf_init_insert_data_from_def");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(exps != NULL, 2);
    ZY_CHECK_ARG(refs != NULL, 3);
    ZY_MODL_udf_init_exp_data(exps);
    ZY_MODL_udf_init_ref_data(refs);
    if (const int rc = zy::udf::check_definition(udf_def)) return rc;
    ZY_TRY {
        try {
            UDFS_enter_function();
            const UDFS_definition d = UDFS_ask_definition(udf_def);
            udfs_fill_exps(exps, d);
            udfs_fill_refs(refs, d.references, d.flags, FEATURE_MAPPING_get_mapset(d.features), true);
            // Fresh for an insertion: every flag 0, no new objects yet.
            if (refs->reverse_dirs) std::fill(refs->reverse_dirs, refs->reverse_dirs + refs->num_refs, 0);
        } catch (...) {
            udfs_release(exps, refs);
            throw;
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_ask_instantiated_udf(zy_tag_t udf_instance, ZY_MODL_udf_exp_data_t* exps,
                                            ZY_MODL_udf_ref_data_t* refs) {
    ZY_TRACE("ZY_MODL_ask_instantiated_udf");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(exps != NULL, 2);
    ZY_CHECK_ARG(refs != NULL, 3);
    ZY_MODL_udf_init_exp_data(exps);
    ZY_MODL_udf_init_ref_data(refs);
    if (const int rc = zy::udf::check_instance(udf_instance)) return rc;
    ZY_TRY {
        try {
            UDFS_enter_function();
            const UDFS_instance ins = UDFS_ask_instance(udf_instance);
            const UDFS_definition d = UDFS_ask_definition(udf_instance);
            udfs_fill_exps(exps, d);
            udfs_fill_refs(refs, ins.references, ins.flags, FEATURE_MAPPING_get_mapset(ins.features), false);
        } catch (...) {
            udfs_release(exps, refs);
            throw;
        }
        return 0;
    }
    ZY_CATCH;
}

// --- Mapping routines -----------------------------------------------------------------

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_MODL_register_udf_mapping_routine(ZY_MODL_udf_mapping_routine_t routine) {
    ZY_TRACE("ZY_MODL_register_udf_mapping_routine");
    udfs_slot = routine;
    ZYEXIT_disallow_unload(routine ? reinterpret_cast<const void*>(routine) : __builtin_return_address(0));
    return 0;
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_MODL_unregister_udf_mapping_routine(void) {
    ZY_TRACE("ZY_MODL_unregister_udf_mapping_routine");
    udfs_slot = nullptr;
    return 0;
}

// A null pointer is refused with its code rather than written through.
ZY_API(cp) ZY_NO_INIT_CHECK int ZY_MODL_ask_udf_mapping_routine(ZY_MODL_udf_mapping_routine_t* routine) {
    ZY_TRACE("ZY_MODL_ask_udf_mapping_routine");
    ZY_CHECK_ARG(routine != nullptr, 1);
    *routine = udfs_slot;
    return 0;
}

ZY_API(cp) int ZY_MODL_ask_udf_mapping_for_insert(zy_tag_t udf_def, ZY_MODL_udf_ref_data_t* refs) {
    ZY_TRACE("ZY_MODL_ask_udf_mapping_for_insert");
    ZY_CHECK_INIT();
    ZY_TRY {
        UDFS_enter_function();
        return udfs_dispatch(udf_def, refs);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_ask_udf_mapping_for_edit(zy_tag_t udf_instance, ZY_MODL_udf_ref_data_t* refs) {
    ZY_TRACE("ZY_MODL_ask_udf_mapping_for_edit");
    ZY_CHECK_INIT();
    ZY_TRY {
        UDFS_enter_function();
        return udfs_dispatch(udf_instance, refs);
    }
    ZY_CATCH;
}

namespace {

// No handler of its own: a host exception is caught here and its code
// returned.
int udfs_require(tag_t udf, bool insert, uint8_t* required, int* num_objects, zy_tag_t** objects) {
    if (required) *required = 0;
    if (num_objects) *num_objects = 0;
    if (objects) *objects = nullptr;
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    if (!required) return zy::arg_code(2);
    if (!num_objects) return zy::arg_code(3);
    if (!objects) return zy::arg_code(4);
    if (const int rc = insert ? zy::udf::check_definition(udf) : zy::udf::check_instance(udf)) return rc;
    try {
        const std::vector<tag_t> set = FEATURE_MAPPING_get_mapset(UDFS_ask_udf_features(udf));
        *num_objects = static_cast<int>(set.size());
        *objects = udfs_tag_array(set);
        *required = !set.empty();
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_udfs", __LINE__, 3);
    }
}

}  // namespace

ZY_API(cp) ZY_NO_HANDLER int ZY_MODL_require_udf_mapping_for_insert(zy_tag_t udf_def, uint8_t* required,
                                                                    int* num_objects, zy_tag_t** objects) {
    ZY_TRACE("ZY_MODL_require_udf_mapping_for_insert");
    return udfs_require(udf_def, true, required, num_objects, objects);
}

ZY_API(cp) ZY_NO_HANDLER int ZY_MODL_require_udf_mapping_for_edit(zy_tag_t udf_instance, uint8_t* required,
                                                                  int* num_objects, zy_tag_t** objects) {
    ZY_TRACE("ZY_MODL_require_udf_mapping_for_edit");
    return udfs_require(udf_instance, false, required, num_objects, objects);
}

// --- Insertion, edit and explosion ---------------------------------------------------------

// No handler of its own: a host exception is caught at the edge and its
// code returned; whatever the call made is taken back.
ZY_API(cpe) ZY_NO_HANDLER int ZY_MODL_create_instantiated_udf(zy_tag_t udf_def, char* inst_text, zy_tag_t* old_refs,
                                                              zy_tag_t* new_refs, int num_refs, zy_tag_t* exps,
                                                              char** values, int num_exps, zy_tag_t* instance) {
    ZY_TRACE("ZY_MODL_create_instantiated_udf");
    if (instance) *instance = NULL_TAG;
    UDFS_enter_function();
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_refs >= 0 && (num_refs == 0 || (old_refs && new_refs)), 3);
    ZY_CHECK_ARG(num_exps >= 0 && (num_exps == 0 || (exps && values)), 6);
    ZY_CHECK_ARG(instance != NULL, 9);
    if (const int rc = zy::udf::check_definition(udf_def)) return rc;
    try {
        UdfsMark mark(0, nullptr);
        const UDFS_definition d = UDFS_ask_definition(udf_def);
        std::map<tag_t, tag_t> map;
        std::vector<tag_t> placed;
        for (int i = 0; i < num_refs; ++i) {
            if (new_refs[i]) map[old_refs[i]] = new_refs[i];
            placed.push_back(new_refs[i] ? new_refs[i] : old_refs[i]);
        }
        const int status = udfs_insert(udf_def, d, map, num_exps, exps, values, placed,
                                       std::vector<int>(placed.size(), 0), inst_text, instance);
        if (status == 0) mark.keep = true;
        return status == -1 ? 0 : status;
    } catch (const std::exception& e) {
        *instance = NULL_TAG;
        return zy::handle_exception(e, "zy_udfs", __LINE__, 3);
    }
}

ZY_API(cp) int ZY_MODL_create_instantiated_udf1(zy_tag_t udf_def, ZY_MODL_udf_exp_data_t* exps,
                                                ZY_MODL_udf_ref_data_t* refs, zy_tag_t* instance) {
    ZY_TRACE("ZY_MODL_create_instantiated_udf1");
    ZY_CHECK_ARG(exps != NULL, 2);
    ZY_CHECK_ARG(refs != NULL, 3);
    ZY_CHECK_ARG(instance != NULL, 4);
    ZY_CHECK_ARG(refs->num_refs >= 0 && (refs->num_refs == 0 || (refs->old_refs && refs->new_refs)), 3);
    // Values may be left NULL: the expressions keep their formulas.
    ZY_CHECK_ARG(exps->num_exps >= 0 && (exps->num_exps == 0 || exps->exps), 2);
    for (int i = 0; i < refs->num_refs; ++i) {
        if (refs->new_refs[i] != NULL_TAG) continue;
        char line[133];
        ZY_print_syslog("*** ERROR from zyroutine:\n", false);
        std::snprintf(line, sizeof line,
                      "    New reference (parent) #%d passed in from zyroutine is NULL_TAG, i.e. 0, and\n", i + 1);
        ZY_print_syslog(line, false);
        ZY_print_syslog("    ZY_MODL_create_instantiated_udf1(...) exits now!\n", false);
        return FEAT_ERR_no_object;
    }
    *instance = NULL_TAG;
    ZY_CHECK_INIT();
    UdfsMark mark(1, "Instantiate UDF (Zyapi)");
    if (const int rc = zy::udf::check_definition(udf_def)) return rc;
    try {
        UDFS_enter_function();
        const UDFS_definition d = UDFS_ask_definition(udf_def);
        // A face or an edge given for a body reference stands for its body,
        // one given for a collector is wrapped in a new collector.
        for (int i = 0; i < refs->num_refs; ++i) {
            const tag_t old_ref = refs->old_refs[i];
            if (SC_is_collector(old_ref)) {
                if (!SC_is_collector(refs->new_refs[i]))
                    if (const tag_t wrapped = udfs_wrap(refs->new_refs[i])) refs->new_refs[i] = wrapped;
                continue;
            }
            if (!udfs_same_kind(old_ref, refs->new_refs[i]) && OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(old_ref)))
                if (const tag_t body = TOPO_ask_body_of(refs->new_refs[i])) refs->new_refs[i] = body;
            if (refs->mappings && refs->mappings[i].num_objects > 0 && refs->mappings[i].new_objects &&
                !OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(old_ref)))
                refs->mappings[i].new_objects[0] = refs->new_refs[i];
        }
        std::vector<tag_t> offered;
        for (const UDFS_exp_t& e : d.exps) offered.push_back(e.exp);
        int rc = udfs_check_input(exps->num_exps, exps->exps, offered, refs->num_refs, refs->old_refs,
                                  refs->new_refs, d.references);
        if (rc) return rc;
        if (!FEATURE_MAPPING_get_mapset(d.features).empty() || udfs_slot) {
            ENV_set_variable("VRAX_OLD_STYLE_STAGING_VIEW", "1");
            if ((rc = ZY_MODL_ask_udf_mapping_for_insert(udf_def, refs)) != 0) return rc;
        }
        if ((rc = udfs_check_mappings(*refs)) != 0) return rc;
        std::map<tag_t, tag_t> map;
        std::vector<tag_t> placed;
        std::vector<int> flags;
        for (int i = 0; i < refs->num_refs; ++i) {
            map[refs->old_refs[i]] = refs->new_refs[i];
            placed.push_back(refs->new_refs[i]);
            flags.push_back(refs->reverse_dirs && refs->reverse_dirs[i] == 1);
        }
        udfs_map_sub_objects(*refs, &map);
        const int status =
            udfs_insert(udf_def, d, map, exps->num_exps, exps->exps, exps->values, placed, flags, nullptr, instance);
        if (status == 0) mark.keep = true;
        return status == -1 ? 0 : status;
    } catch (const std::exception& e) {
        *instance = NULL_TAG;
        return udfs_sort(e, __LINE__, kUdfsInsertFailed, true);
    }
}

ZY_API(cp) int ZY_MODL_edit_instantiated_udf(zy_tag_t udf_instance, uint8_t explode, ZY_MODL_udf_exp_data_t* exps,
                                             ZY_MODL_udf_ref_data_t* refs) {
    ZY_TRACE("ZY_MODL_edit_instantiated_udf");
    ZY_CHECK_INIT();
    UdfsMark mark(1, "Edit UDF (Zyapi)");
    if (const int rc = zy::udf::check_instance(udf_instance)) return rc;
    const bool was_locked = UPDATE_lock();
    struct LockBack {
        bool state;
        ~LockBack() { UPDATE_set_lock_state(state); }
    } lock_back{was_locked};
    try {
        FEAT_record* f = CM_ask_object_of_eid(udf_instance);
        if (explode) {
            UPDATE_set_lock_state(was_locked);
            const int status = UDFS_explode_udf(f);
            UPDATE_do_update();
            if (status == 0) mark.keep = true;
            return status;
        }
        if (!exps) return zy::arg_code(3);
        if (!refs) return zy::arg_code(4);
        if (exps->num_exps < 0 || (exps->num_exps > 0 && !exps->exps)) return zy::arg_code(3);
        if (refs->num_refs < 0 || (refs->num_refs > 0 && (!refs->old_refs || !refs->new_refs))) return zy::arg_code(4);
        UPDATE_set_lock_state(true);
        UDFS_instance ins = UDFS_ask_instance(udf_instance);
        const UDFS_definition d = UDFS_ask_definition(udf_instance);
        std::vector<tag_t> offered;
        for (const UDFS_exp_t& e : d.exps) offered.push_back(e.exp);
        int rc = udfs_check_input(exps->num_exps, exps->exps, offered, refs->num_refs, refs->old_refs,
                                  refs->new_refs, ins.references);
        if (rc) return rc;
        if (!FEATURE_MAPPING_get_mapset(ins.features).empty() || udfs_slot)
            if ((rc = ZY_MODL_ask_udf_mapping_for_edit(udf_instance, refs)) != 0) return rc;
        std::map<tag_t, tag_t> map;
        for (int i = 0; i < refs->num_refs; ++i)
            if (refs->old_refs[i] != refs->new_refs[i]) map[refs->old_refs[i]] = refs->new_refs[i];
        udfs_map_sub_objects(*refs, &map);
        for (int k = 0; k < exps->num_exps && exps->values; ++k) {
            if (!exps->values[k]) continue;
            for (const auto& pair : ins.exps)
                if (pair.first == exps->exps[k] && pair.second) EXP::edit(pair.second, udfs_formula(exps->values[k]));
        }
        UPDATE_set_lock_state(was_locked);
        if (!map.empty()) UDFS_replace_parents(f, map);
        ins = UDFS_ask_instance(udf_instance);
        for (int i = 0; i < refs->num_refs && i < static_cast<int>(ins.flags.size()); ++i)
            ins.flags[i] = refs->reverse_dirs && refs->reverse_dirs[i] == 1;
        UDFS_set_instance(f, ins);
        UPDATE_do_update();
        mark.keep = true;
        return 0;
    } catch (const std::exception& e) {
        return udfs_sort(e, __LINE__, kUdfsEditFailed, false);
    }
}
