// The kernel-interface layer: the handles of lists, points, transformations
// and held bodies, the kernel tags of host bodies, the one maker of host
// bodies of kernel solids, and the legacy undo helpers.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <type_traits>
#include <variant>

#include "host/assy/assy.h"
#include "host/math/math.h"
#include "host/part/part.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/ki/ki.h"
#include "host/legacy/legacy.h"
#include "host/reset.h"
#include "host/rm/rm.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"

namespace {

struct KiList {
    int type = KI_list_integers;
    std::vector<int> ints;  // integers and tags
    std::vector<double> reals;
};
struct KiPoint {
    double xyz[3];
};
struct KiTransform {
    double m[12];
};
struct KiBody {
    KN::Body body;
};
struct KiCurve {
    KN::Curve curve;
};
using KiEntity = std::variant<KiList, KiPoint, KiTransform, KiBody, KiCurve>;

struct KiTable {
    int next = KI_first_handle;
    std::map<int, KiEntity> entities;
    // The partition each entity joined when it was made (bridge.h).
    std::map<int, int> partition_of;
};
KiTable& ki_table() {
    static KiTable t;
    return t;
}

[[noreturn]] void ki_fail(int code, const char* what, int handle) {
    ERROR_raise("ki", __LINE__, code, "kernel interface: %s (%d)", what, handle);
}

template <class T>
T& ki_entity(int handle, const char* what) {
    auto it = ki_table().entities.find(handle);
    if (it == ki_table().entities.end()) ki_fail(KI_ERR_invalid_entity, what, handle);
    T* e = std::get_if<T>(&it->second);
    if (!e) ki_fail(KI_ERR_invalid_entity, what, handle);
    return *e;
}

// A handle number not in use.  Handles count up and are not reused in a
// session; wrap far above the topology service's kernel tags.
int ki_next_handle() {
    KiTable& t = ki_table();
    if (t.next == INT32_MAX) t.next = KI_first_handle;
    while (t.entities.count(t.next) || KI__is_partition(t.next)) ++t.next;
    return t.next++;
}

int ki_add(KiEntity e) {
    HOST__check_fault("ki_add");
    KiTable& t = ki_table();
    // The partition first: its number may be new, and the entity's handle
    // is then the highest.
    const int partition = KI__current_partition();
    const int h = ki_next_handle();
    t.entities.emplace(h, std::move(e));
    if (partition) t.partition_of[h] = partition;
    return h;
}

// Removes an entity; false when there was none.
bool ki_erase(int handle) {
    ki_table().partition_of.erase(handle);
    return ki_table().entities.erase(handle) > 0;
}

KiList& ki_list(int handle) { return ki_entity<KiList>(handle, "no list"); }

// The list's values as integers (integer and tag lists).
std::vector<int>& ki_ints(int handle, bool tags) {
    KiList& l = ki_list(handle);
    if (l.type == KI_list_reals || (tags != (l.type == KI_list_tags))) ki_fail(KI_ERR_invalid_entity, "wrong list type", handle);
    return l.ints;
}

void ki_put(std::vector<int>& to, int position, int count, const int* values) {
    if (count < 0 || position < 0 || (count > 0 && !values)) ki_fail(KI_ERR_failure, "bad position or count", position);
    const size_t at = position == 0 ? to.size() : static_cast<size_t>(position - 1);
    if (at > to.size()) ki_fail(KI_ERR_failure, "position beyond the list", position);
    if (to.size() < at + static_cast<size_t>(count)) to.resize(at + static_cast<size_t>(count));
    std::copy(values, values + count, to.begin() + static_cast<std::ptrdiff_t>(at));
}

template <class V>
void ki_get(const std::vector<V>& from, int position, int count, V* values) {
    if (count < 0 || position < 1 || (count > 0 && !values) ||
        static_cast<size_t>(position - 1) + static_cast<size_t>(count) > from.size())
        ki_fail(KI_ERR_failure, "bad position or count", position);
    std::copy(from.begin() + (position - 1), from.begin() + (position - 1 + count), values);
}

// Runs a value form and gives its code (0, or the code of its failure).
template <class F>
void ki_coded(int* code, F&& f) {
    int c = 0;
    try {
        f();
    } catch (const TRX::Error::Exception& e) {
        c = e.askCode();
    } catch (const std::bad_alloc&) {
        c = ERROR_no_memory_code;
    } catch (const std::exception&) {
        c = ERROR_severe_code;
    }
    if (code) *code = c;
}

const char* ki_kind_name(const KiEntity& e) {
    switch (e.index()) {
        case 0: return "kernel list";
        case 1: return "kernel point";
        case 2: return "kernel transformation";
        case 3: return "kernel body";
        default: return "kernel curve";
    }
}

void ki_left(std::vector<std::string>* out) {
    for (const auto& [h, e] : ki_table().entities) out->push_back(std::string(ki_kind_name(e)) + " left: " + std::to_string(h));
}
void ki_layer_reset() { ki_table() = KiTable(); }
const HOST_reset_registration ki_layer_registration{{"kernel interface layer", HOST_RESET_service, ki_left, ki_layer_reset}};

bool ki_all_finite(const double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

}  // namespace

// --- Operations and lists ---------------------------------------------------------

void pxsesf() {
    vkierr.code = 0;
    vkierr.severity = 0;
    vkierr.length = 0;
}

int KI_crlist(int type) {
    if (type != KI_list_integers && type != KI_list_reals && type != KI_list_tags)
        ki_fail(KI_ERR_failure, "unknown list type", type);
    KiList l;
    l.type = type;
    return ki_add(std::move(l));
}
int KI_crlist_of_reals(const std::vector<double>& values) {
    KiList l;
    l.type = KI_list_reals;
    l.reals = values;
    return ki_add(std::move(l));
}
void KI_ptinli(int list, int position, int count, const int* values) { ki_put(ki_ints(list, false), position, count, values); }
void KI_pttgli(int list, int position, int count, const int* values) { ki_put(ki_ints(list, true), position, count, values); }
void KI_gtinli(int list, int position, int count, int* values) { ki_get(ki_ints(list, false), position, count, values); }
void KI_gttgli(int list, int position, int count, int* values) { ki_get(ki_ints(list, true), position, count, values); }
void KI_gtrlli(int list, int position, int count, double* values) {
    KiList& l = ki_list(list);
    if (l.type != KI_list_reals) ki_fail(KI_ERR_invalid_entity, "not a real list", list);
    ki_get(l.reals, position, count, values);
}
int KI_colist(int list) {
    const KiList& l = ki_list(list);
    return static_cast<int>(l.type == KI_list_reals ? l.reals.size() : l.ints.size());
}
int KI_srchtg(int list, int tag) {
    const KiList& l = ki_list(list);
    if (l.type == KI_list_reals) ki_fail(KI_ERR_invalid_entity, "a real list", list);
    auto it = std::find(l.ints.begin(), l.ints.end(), tag);
    return it == l.ints.end() ? 0 : static_cast<int>(it - l.ints.begin()) + 1;
}
void KI_delent(int entity) {
    if (!ki_erase(entity)) ki_fail(KI_ERR_invalid_entity, "nothing to delete", entity);
}
void KI_delist(int list) {
    const KiList& l = ki_list(list);
    const std::vector<int> held = l.type == KI_list_tags ? l.ints : std::vector<int>();
    KI_delent(list);
    for (int h : held)
        if (h >= KI_first_handle) ki_erase(h);
}
int KI_crlist(int type, int* list) {
    int code = 0;
    ki_coded(&code, [&] {
        *list = 0;
        *list = KI_crlist(type);
    });
    return code;
}
int KI_ptinli(int list, tag_t value) {
    const int v = static_cast<int>(value);
    int code = 0;
    ki_coded(&code, [&] { KI_ptinli(list, 0, 1, &v); });
    return code ? FEAT_ERR_bad_input : 0;
}

void crlist(const int* type, int* list, int* code) {
    ki_coded(code, [&] {
        if (!type || !list) ki_fail(KI_ERR_failure, "no address", 0);
        *list = 0;
        *list = KI_crlist(*type);
    });
}
void ptinli(const int* list, const int* position, const int* count, const int* values, int* code) {
    ki_coded(code, [&] {
        if (!list || !position || !count) ki_fail(KI_ERR_failure, "no address", 0);
        KI_ptinli(*list, *position, *count, values);
    });
}
void pttgli(const int* list, const int* position, const int* count, const int* values, int* code) {
    ki_coded(code, [&] {
        if (!list || !position || !count) ki_fail(KI_ERR_failure, "no address", 0);
        KI_pttgli(*list, *position, *count, values);
    });
}
void gtinli(const int* list, const int* position, const int* count, int* values, int* code) {
    ki_coded(code, [&] {
        if (!list || !position || !count) ki_fail(KI_ERR_failure, "no address", 0);
        KI_gtinli(*list, *position, *count, values);
    });
}
void gttgli(const int* list, const int* position, const int* count, int* values, int* code) {
    ki_coded(code, [&] {
        if (!list || !position || !count) ki_fail(KI_ERR_failure, "no address", 0);
        KI_gttgli(*list, *position, *count, values);
    });
}
void gtrlli(const int* list, const int* position, const int* count, double* values, int* code) {
    ki_coded(code, [&] {
        if (!list || !position || !count) ki_fail(KI_ERR_failure, "no address", 0);
        KI_gtrlli(*list, *position, *count, values);
    });
}
void colist(const int* list, int* count, int* code) {
    ki_coded(code, [&] {
        if (!list || !count) ki_fail(KI_ERR_failure, "no address", 0);
        *count = KI_colist(*list);
    });
}
void srchtg(const int* list, const int* tag, int* position, int* code) {
    ki_coded(code, [&] {
        if (!list || !tag || !position) ki_fail(KI_ERR_failure, "no address", 0);
        *position = KI_srchtg(*list, *tag);
    });
}
void delent(const int* entity, int* code) {
    ki_coded(code, [&] {
        if (!entity) ki_fail(KI_ERR_failure, "no address", 0);
        KI_delent(*entity);
    });
}
void delist(const int* list, int* code) {
    ki_coded(code, [&] {
        if (!list) ki_fail(KI_ERR_failure, "no address", 0);
        KI_delist(*list);
    });
}

// --- Points and transformations -------------------------------------------------

void crcapo(const double* x, const double* y, const double* z, int* point, int* code) {
    ki_coded(code, [&] {
        if (!x || !y || !z || !point) ki_fail(KI_ERR_failure, "no address", 0);
        *point = 0;
        KiPoint p{{*x, *y, *z}};
        if (!ki_all_finite(p.xyz, 3)) ki_fail(KN_ERR_bad_parameter, "a point not finite", 0);
        *point = ki_add(p);
    });
}

int KI_create_transform(const double m[12]) {
    if (!ki_all_finite(m, 12)) ki_fail(KN_ERR_bad_parameter, "a transformation not finite", 0);
    KiTransform t;
    std::memcpy(t.m, m, sizeof t.m);
    return ki_add(t);
}

void pxform(const double matrix[9], const double translation[3], const double* scale, int* transform, int* code) {
    ki_coded(code, [&] {
        if (!matrix || !translation || !scale || !transform) ki_fail(KI_ERR_failure, "no address", 0);
        *transform = 0;
        double m[12];
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) m[4 * i + j] = matrix[3 * i + j] * *scale;
            m[4 * i + 3] = translation[i];
        }
        *transform = KI_create_transform(m);
    });
}

void copyen(const int* entity, int* copy, int* code) {
    ki_coded(code, [&] {
        if (!entity || !copy) ki_fail(KI_ERR_failure, "no address", 0);
        *copy = 0;
        auto it = ki_table().entities.find(*entity);
        if (it == ki_table().entities.end()) ki_fail(KI_ERR_invalid_entity, "nothing to copy", *entity);
        KiEntity e = it->second;
        *copy = ki_add(std::move(e));
    });
}

void apptra(const int* entity, const int* by, int* code) {
    ki_coded(code, [&] {
        if (!entity || !by) ki_fail(KI_ERR_failure, "no address", 0);
        const double* t = ki_entity<KiTransform>(*by, "no transformation").m;
        auto it = ki_table().entities.find(*entity);
        if (it == ki_table().entities.end()) ki_fail(KI_ERR_invalid_entity, "nothing to transform", *entity);
        if (auto* p = std::get_if<KiPoint>(&it->second)) {
            double q[3];
            for (int i = 0; i < 3; ++i) q[i] = t[4 * i] * p->xyz[0] + t[4 * i + 1] * p->xyz[1] + t[4 * i + 2] * p->xyz[2] + t[4 * i + 3];
            std::memcpy(p->xyz, q, sizeof q);
        } else if (auto* m = std::get_if<KiTransform>(&it->second)) {
            MTX34_multiply(m->m, t, m->m);  // the transformation, then `t`
        } else {
            ki_fail(KI_ERR_invalid_entity, "not a point or transformation", *entity);
        }
    });
}

void KI_ask_point(int point, double out[3]) { std::memcpy(out, ki_entity<KiPoint>(point, "no point").xyz, 3 * sizeof(double)); }
void KI_ask_transform(int transform, double out[12]) {
    std::memcpy(out, ki_entity<KiTransform>(transform, "no transformation").m, 12 * sizeof(double));
}

// --- Bodies -------------------------------------------------------------------------

int KI_hold_body(const KN::Body& body) {
    if (body.IsNull()) ki_fail(KI_ERR_invalid_entity, "no body", 0);
    return ki_add(KiBody{body});
}

int KI_hold_curve(const KN::Curve& curve) {
    if (curve.IsNull()) ki_fail(KI_ERR_invalid_entity, "no curve", 0);
    return ki_add(KiCurve{curve});
}

int KI_ask_held_kind(int handle) {
    auto it = ki_table().entities.find(handle);
    if (it == ki_table().entities.end()) return KI_held_none;
    switch (it->second.index()) {
        case 0: return KI_held_list;
        case 1: return KI_held_point;
        case 2: return KI_held_transform;
        case 3: return KI_held_body;
        default: return KI_held_curve;
    }
}

KN::Curve KI_ask_curve(int handle) { return ki_entity<KiCurve>(handle, "no curve").curve; }

int KI_ask_held_partition(int handle) {
    if (!ki_table().entities.count(handle)) return 0;
    auto it = ki_table().partition_of.find(handle);
    return it == ki_table().partition_of.end() ? 0 : it->second;
}

int KI_reserve_handle() { return ki_next_handle(); }

int KI_ask_highest_handle() {
    const KiTable& t = ki_table();
    return t.next == KI_first_handle ? 0 : t.next - 1;
}

KN::Body KI_ask_body(int kernel_tag) {
    if (kernel_tag >= KI_first_handle) return ki_entity<KiBody>(kernel_tag, "no body").body;
    const tag_t object = TOPO_ask_object_of_kernel_tag(kernel_tag);
    if (!object || !OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(object)))
        ki_fail(KI_ERR_invalid_entity, "no body", kernel_tag);
    return FEAT_ask_body_shape(object);
}

void KI_ask_face(int kernel_tag, KN::Body* body, int* index) {
    const tag_t object = kernel_tag < KI_first_handle ? TOPO_ask_object_of_kernel_tag(kernel_tag) : 0;
    TOPO_entity e;
    if (!object || !TOPO_ask_face(object, &e)) ki_fail(KI_ERR_invalid_entity, "no face", kernel_tag);
    *body = FEAT_ask_body_shape(e.body);
    *index = e.index;
}

KI_entity_guard::~KI_entity_guard() {
    if (handle_) ki_erase(handle_);
}
void KI_entity_guard::reset(int handle) {
    if (handle_) ki_erase(handle_);
    handle_ = handle;
}

int KI_ask_live_entities() { return static_cast<int>(ki_table().entities.size()); }

// --- Host bodies ------------------------------------------------------------------------

tag_t ES_create_solid_body(tag_t part, const KN::Body& shape) {
    auto* b = OM_create<TRX::SolidBody>(part);
    b->shape = shape;
    return b->Tag();
}

void es7000(const int* kernel_tag, tag_t* host_tag) {
    if (!host_tag) return;
    *host_tag = 0;
    if (!kernel_tag || *kernel_tag < KI_first_handle) return;
    const tag_t part = CONTEXT_ask_work_part();
    auto it = ki_table().entities.find(*kernel_tag);
    if (!part || it == ki_table().entities.end() || !std::holds_alternative<KiBody>(it->second)) return;
    *host_tag = ES_create_solid_body(part, std::get<KiBody>(it->second).body);
    ki_erase(*kernel_tag);
}

namespace {
bool ki_is_body(tag_t tag) { return OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(tag)) != nullptr; }
}  // namespace

void es7010(const tag_t* body, int* kernel_tag) {
    if (!kernel_tag) return;
    *kernel_tag = body && ki_is_body(*body) ? TOPO_ask_kernel_tag(*body) : 0;
}

void es7010_no_occ(const tag_t* body, int* kernel_tag) {
    if (!kernel_tag) return;
    *kernel_tag = 0;
    if (!body || OCC_is_occurrence(*body) || !ki_is_body(*body)) return;
    if (PART_ask_part_of_object(*body) != CONTEXT_ask_work_part()) return;
    *kernel_tag = TOPO_ask_kernel_tag(*body);
}

void es7010_occ(const tag_t* body, int* kernel_tag) {
    if (!kernel_tag) return;
    *kernel_tag = 0;
    if (!body) return;
    const tag_t proto = OCC_is_entity_occurrence(*body) ? OCC_ask_prototype_of_occ(*body) : *body;
    if (ki_is_body(proto)) *kernel_tag = TOPO_ask_kernel_tag(proto);
}

int es0001(const tag_t* object) {
    if (!object || !*object) return 0;
    const tag_t o = OCC_is_entity_occurrence(*object) ? OCC_ask_prototype_of_occ(*object) : *object;
    if (!TAG_ask_pointer_of_tag(o)) return 0;
    return RM_ask_entity_type(o);
}

void rm515(const tag_t* object, int* type, int* second) {
    if (type) *type = 0;
    if (second) *second = 0;
    if (!object) return;
    const int t = es0001(object);
    if (type) *type = t;
    if (!second || t != FEAT_solid_type) return;
    const tag_t o = OCC_is_entity_occurrence(*object) ? OCC_ask_prototype_of_occ(*object) : *object;
    const auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(o));
    if (!b) *second = 3;  // a face or edge of a body
    else if (b->shape.IsNull()) *second = 2;
    else if (b->shape.Kind() != KN::body_solid) *second = 1;
}

// --- Undo -------------------------------------------------------------------------------


void CMERR_set_temp_undo_mark(int* mark, const char* name) {
    if (!mark) return;
    int error = 0;
    *mark = UNDO_QV_set_mark(0, name, &error);
}
void CMERR_undo_and_delete_mark(int* mark, const char* name) {
    (void)name;
    if (!mark || !*mark) return;
    UNDO_QV_roll_back_and_delete(*mark);
    *mark = 0;
}
void CMERR_delete_to_mark(int mark, const char* name) {
    (void)name;
    if (mark) UNDO_QV_delete_mark(mark, nullptr);
}
