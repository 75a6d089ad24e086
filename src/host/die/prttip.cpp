// Die tips and die operations (see prttip.h): the stored classes, the
// host's calls and the test surface that makes them.
#include "host/die/prttip.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/part/part_store.h"
#include "host/sm/sm.h"
#include "host/testing.h"

namespace {

constexpr int prttip_payload_version = 1;

template <class T>
T* prttip_of_pid(tag_t part, uint64_t pid) {
    if (!pid) return nullptr;
    return OM_find_in_part<T>(part, [&](const T& o) { return o.PersistentId() == pid; });
}

void prttip_put_strings(PART_STORE::Writer& out, const std::vector<std::string>& strings) {
    out.PutI32(static_cast<int32_t>(strings.size()));
    for (const std::string& s : strings) out.PutString(s);
}
std::vector<std::string> prttip_get_strings(PART_STORE::Reader& in) {
    const int32_t n = in.GetI32();
    if (n < 0) throw std::runtime_error("a die tip with a negative count");
    std::vector<std::string> out;
    for (int32_t i = 0; i < n; ++i) out.push_back(in.GetString());
    return out;
}

void prttip_write_operation(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& op = static_cast<const TRX::DieOperation&>(o);
    out.PutI32(prttip_payload_version);
    for (double v : op.origin) out.PutF64(v);
    for (double v : op.size) out.PutF64(v);
}
std::unique_ptr<TRX::OM::Object> prttip_read_operation(PART_STORE::Reader& in) {
    std::unique_ptr<TRX::DieOperation> op(new TRX::DieOperation);
    if (in.GetI32() != prttip_payload_version) throw std::runtime_error("a die operation of an unknown version");
    for (double& v : op->origin) v = in.GetF64();
    for (double& v : op->size) v = in.GetF64();
    return op;
}

void prttip_write_tip(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& t = static_cast<const TRX::DiePartTip&>(o);
    out.PutI32(prttip_payload_version);
    out.PutI64(static_cast<int64_t>(t.body_pid));
    out.PutI64(static_cast<int64_t>(t.operation_pid));
    out.PutI64(static_cast<int64_t>(t.tip_pid));
    for (double v : t.values) out.PutF64(v);
    prttip_put_strings(out, t.strings);
    out.PutI32(static_cast<int32_t>(t.entries.size()));
    for (const TRX::DieTipEntry& e : t.entries) {
        out.PutI32(e.number);
        out.PutF64(e.value);
        prttip_put_strings(out, e.names);
    }
    out.PutI32(t.old_body_kind ? 1 : 0);
}
std::unique_ptr<TRX::OM::Object> prttip_read_tip(PART_STORE::Reader& in) {
    std::unique_ptr<TRX::DiePartTip> t(new TRX::DiePartTip);
    if (in.GetI32() != prttip_payload_version) throw std::runtime_error("a die tip of an unknown version");
    t->body_pid = static_cast<uint64_t>(in.GetI64());
    t->operation_pid = static_cast<uint64_t>(in.GetI64());
    t->tip_pid = static_cast<uint64_t>(in.GetI64());
    for (double& v : t->values) v = in.GetF64();
    t->strings = prttip_get_strings(in);
    const int32_t n = in.GetI32();
    if (n < 0) throw std::runtime_error("a die tip with a negative count");
    for (int32_t i = 0; i < n; ++i) {
        TRX::DieTipEntry e;
        e.number = in.GetI32();
        e.value = in.GetF64();
        e.names = prttip_get_strings(in);
        t->entries.push_back(std::move(e));
    }
    t->old_body_kind = in.GetI32() != 0;
    return t;
}

const bool prttip_registered = [] {
    PART_STORE::RegisterClass("DieOperation", prttip_write_operation, prttip_read_operation);
    PART_STORE::RegisterClass("DiePartTip", prttip_write_tip, prttip_read_tip);
    return true;
}();

const TRX::DiePartTip& prttip_tip(const TRX::OM::Object* o) {
    const auto* t = OM_cast<TRX::DiePartTip>(o);
    if (!t) ERROR_raise("prttip", __LINE__, DIE_ERR_not_a_tip, "Not a die tip feature tag");
    return *t;
}

const TRX::DieOperation& prttip_operation(tag_t operation) {
    const auto* op = OM_cast<TRX::DieOperation>(TAG_ask_pointer_of_tag(operation));
    if (!op) ERROR_raise("prttip", __LINE__, DIE_ERR_invalid_feature, "Invalid die operation tag");
    return *op;
}

// Host copies of strings (SM_alloc), null for none.
char** prttip_copies(const std::vector<std::string>& strings) {
    if (strings.empty()) return nullptr;
    auto** out = static_cast<char**>(SM_calloc(strings.size(), sizeof(char*)));
    for (size_t i = 0; i < strings.size(); ++i) out[i] = SM_string_copy(strings[i].c_str());
    return out;
}
void prttip_free_copies(char** strings, int n) {
    if (!strings) return;
    for (int i = 0; i < n; ++i) SM_free(strings[i]);
    SM_free(strings);
}

}  // namespace

bool DIE_PRTTIP_is_a_prttip_frec(const TRX::OM::Object* object) { return OM_cast<TRX::DiePartTip>(object) != nullptr; }

bool DIE_PRTTIP_body_type(const TRX::OM::Object* tip) { return prttip_tip(tip).old_body_kind; }

void DIE_PRTTIP_read_parms(const TRX::OM::Object* tip, DIE_PRTTIP_parms_s* parms) {
    const TRX::DiePartTip& t = prttip_tip(tip);
    *parms = DIE_PRTTIP_parms_s{};
    parms->body_bref = t.body_pid;
    const auto* op = prttip_of_pid<TRX::DieOperation>(t.OwningPart(), t.operation_pid);
    parms->operation = op ? op->Tag() : 0;
    for (int k = 0; k < 3; ++k) parms->values[k] = t.values[k];
    parms->string_count = static_cast<int>(t.strings.size());
    parms->strings = prttip_copies(t.strings);
    const size_t n = t.entries.size();
    parms->entry_count = static_cast<int>(n) + 1;
    if (n == 0) return;
    parms->numbers = static_cast<int*>(SM_calloc(n, sizeof(int)));
    parms->entry_values = static_cast<double*>(SM_calloc(n, sizeof(double)));
    parms->name_counts = static_cast<int*>(SM_calloc(n, sizeof(int)));
    parms->names = static_cast<char***>(SM_calloc(n, sizeof(char**)));
    for (size_t i = 0; i < n; ++i) {
        parms->numbers[i] = t.entries[i].number;
        parms->entry_values[i] = t.entries[i].value;
        parms->name_counts[i] = static_cast<int>(t.entries[i].names.size());
        parms->names[i] = prttip_copies(t.entries[i].names);
    }
}

void DIE_PRTTIP_free_appl_data(DIE_PRTTIP_parms_s* parms) {
    if (!parms) return;
    prttip_free_copies(parms->strings, parms->string_count);
    const int n = parms->entry_count - 1;
    for (int i = 0; parms->names && i < n; ++i) prttip_free_copies(parms->names[i], parms->name_counts[i]);
    SM_free(parms->names);
    SM_free(parms->numbers);
    SM_free(parms->entry_values);
    SM_free(parms->name_counts);
    *parms = DIE_PRTTIP_parms_s{};
}

TRX::OM::Object* DIE_PRTTIP_get_tip_feature(const TRX::OM::Object* tip) {
    const TRX::DiePartTip& t = prttip_tip(tip);
    if (!t.tip_pid || t.tip_pid == t.PersistentId()) return const_cast<TRX::OM::Object*>(tip);
    TRX::DiePartTip* other = prttip_of_pid<TRX::DiePartTip>(t.OwningPart(), t.tip_pid);
    if (!other) ERROR_raise("prttip", __LINE__, DIE_ERR_invalid_feature, "Invalid tip feature");
    return other;
}

tag_t BREF_ask_qveid_of_bref(const TRX::OM::Object* tip, uint64_t bref) {
    const auto* b = tip ? prttip_of_pid<TRX::SolidBody>(tip->OwningPart(), bref) : nullptr;
    return b ? b->Tag() : 0;
}

void DIE_OPER_get_origin(tag_t operation, double origin[3]) {
    const TRX::DieOperation& op = prttip_operation(operation);
    for (int k = 0; k < 3; ++k) origin[k] = op.origin[k];
}

void DIE_OPER_get_size(tag_t operation, double size[3]) {
    const TRX::DieOperation& op = prttip_operation(operation);
    for (int k = 0; k < 3; ++k) size[k] = op.size[k];
}

// --- Test surface ---------------------------------------------------------------

unsigned HOST_TEST_create_die_operation(unsigned part, const double origin[3], const double size[3]) {
    try {
        auto* op = OM_create<TRX::DieOperation>(part);
        for (int k = 0; k < 3; ++k) {
            op->origin[k] = origin[k];
            op->size[k] = size[k];
        }
        return op->Tag();
    } catch (const std::exception&) {
        return 0;
    }
}

unsigned HOST_TEST_create_die_tip(const HOST_TEST_die_tip_s& tip) {
    try {
        auto pid_of = [](unsigned tag) -> uint64_t {
            TRX::OM::Object* o = tag ? TAG_ask_pointer_of_tag(tag) : nullptr;
            return o ? o->PersistentId() : 0;
        };
        TRX::OM::Object* body = TAG_ask_pointer_of_tag(tip.body);
        if (!body) return 0;
        auto* t = OM_create<TRX::DiePartTip>(body->OwningPart());
        t->body_pid = body->PersistentId();
        t->operation_pid = pid_of(tip.operation);
        t->tip_pid = pid_of(tip.tip_feature);
        for (int k = 0; k < 3; ++k) t->values[k] = tip.values[k];
        t->strings = tip.strings;
        for (const HOST_TEST_die_tip_entry_s& e : tip.entries) t->entries.push_back({e.number, e.value, e.names});
        t->old_body_kind = tip.old_body_kind;
        return t->Tag();
    } catch (const std::exception&) {
        return 0;
    }
}
