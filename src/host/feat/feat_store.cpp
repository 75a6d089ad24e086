// Part-file payloads of features, bodies and the history: each starts with
// its version; references are persistent ids; a body's solid is the
// kernel's own serialisation (KN::write_body), restored as it was stored,
// and so is its name table (KN::write_names, body payload version 2), with
// what users gave its faces and edges, by their names.
#include <stdexcept>
#include <unordered_map>

#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/placed.h"
#include "host/kernel/storage.h"
#include "host/part/part_codes.h"
#include "host/part/part_store.h"
#include "host/part/part_store_whole.h"
#include "host/reset.h"
#include "host/topo/topo.h"

using TRX::FEATURE_RECORD;
using TRX::FeatureHistory;
using TRX::SolidBody;

namespace {
constexpr int32_t kPayloadVersion = 4;
constexpr int32_t kHistoryPayloadVersion = 2;

int32_t feat_store_read_version(PART_STORE::Reader& in) {
    int32_t v = in.GetI32();
    if (v < 1 || v > kHistoryPayloadVersion) throw std::runtime_error("history payload of an unknown version");
    return v;
}
void feat_store_get3(PART_STORE::Reader& in, double* v) {
    for (int i = 0; i < 3; ++i) v[i] = in.GetF64();
}
// A count read from a payload, checked against what is left of it.
int32_t get_count(PART_STORE::Reader& in) {
    int32_t n = in.GetI32();
    if (n < 0 || n > (1 << 20)) throw std::runtime_error("feature payload with a bad count");
    return n;
}

// Version 1: type, sign, body, point and two directions, sizes, time
// stamp, suppression, tolerance, built values.  Version 2: type, sign,
// body, the further bodies it made, sizes, its other typed inputs (kind,
// object, entity name), its kind's data (the kind's version and bytes),
// time stamp, suppression, tolerance, status and its code, built values.
// Version 3 adds the suppression expression (0: none).
void write_feature(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& f = static_cast<const FEATURE_RECORD&>(o);
    out.PutI32(kPayloadVersion);
    out.PutString(f.type);
    out.PutI32(f.sign);
    out.PutRef(f.body);
    out.PutI32(static_cast<int32_t>(f.pieces.size()));
    for (tag_t p : f.pieces) out.PutRef(p);
    out.PutI32(static_cast<int32_t>(f.sizes.size()));
    for (tag_t e : f.sizes) out.PutRef(e);
    out.PutI32(static_cast<int32_t>(f.inputs.size()));
    for (const TRX::FeatureInput& in : f.inputs) {
        out.PutI32(in.kind);
        out.PutRef(in.object);
        out.PutString(in.entity);
    }
    const FeatureKind* kind = FEAT_find_kind(f.type);
    if (f.data && kind && kind->write) {
        PART_STORE::Writer data(o.OwningPart());
        kind->write(*f.data, data);
        out.PutI32(kind->data_version);
        out.PutString(data.Bytes());
    } else {
        out.PutI32(f.unread_version);
        out.PutString(f.unread_data);
    }
    out.PutI32(f.time_stamp);
    out.PutBool(f.suppressed);
    out.PutBool(f.has_tolerance);
    out.PutF64(f.tolerance);
    out.PutI32(f.status);
    out.PutI32(f.status_code);
    out.PutI32(static_cast<int32_t>(f.built.size()));
    for (double v : f.built) out.PutF64(v);
    out.PutRef(f.suppress_exp);
    out.PutString(f.failure_message);
    out.PutBool(f.out_of_date);
}
std::unique_ptr<TRX::OM::Object> read_feature(PART_STORE::Reader& in);
}  // namespace

std::string FEAT__stored_bytes(const FEAT_record& f) {
    PART_STORE::Writer out(f.OwningPart());
    write_feature(f, out);
    return out.Bytes();
}

namespace {
std::unique_ptr<TRX::OM::Object> read_feature(PART_STORE::Reader& in) {
    std::unique_ptr<FEATURE_RECORD> f(new FEATURE_RECORD);
    const int32_t version = in.GetI32();
    if (version < 1 || version > kPayloadVersion) throw std::runtime_error("feature payload of an unknown version");
    f->type = in.GetString();
    f->sign = in.GetI32();
    if (f->sign < 0 || f->sign > 3) throw std::runtime_error("feature of a bad sign");
    f->body_pid = in.GetRef();
    if (version == 1) {
        auto d = std::make_shared<FEAT_primitive_data>();
        feat_store_get3(in, d->point);
        feat_store_get3(in, d->dir1);
        feat_store_get3(in, d->dir2);
        f->data = std::move(d);
    } else {
        for (int32_t i = 0, n = get_count(in); i < n; ++i) f->piece_pids.push_back(in.GetRef());
    }
    for (int32_t i = 0, n = get_count(in); i < n; ++i) f->size_pids.push_back(in.GetRef());
    if (version >= 2) {
        for (int32_t i = 0, n = get_count(in); i < n; ++i) {
            TRX::FeatureInput input;
            input.kind = in.GetI32();
            input.object_pid = in.GetRef();
            input.entity = in.GetString();
            f->inputs.push_back(std::move(input));
        }
        // The kind's data: read by the kind when it knows this version,
        // else kept as it is; such a feature stays inactive.
        f->unread_version = in.GetI32();
        f->unread_data = in.GetString();
        const FeatureKind* kind = FEAT_find_kind(f->type);
        if (kind && kind->read && f->unread_version >= 1 && f->unread_version <= kind->data_version) {
            PART_STORE::Reader data(f->unread_data.data(), f->unread_data.size());
            f->data = kind->read(data, f->unread_version);
            if (f->data && !data.AtEnd()) throw std::runtime_error("feature data longer than its kind's");
        }
        if (f->data) {
            f->unread_data.clear();
            f->unread_version = 0;
        }
    }
    f->time_stamp = in.GetI32();
    f->suppressed = in.GetBool();
    f->has_tolerance = in.GetBool();
    f->tolerance = in.GetF64();
    if (version >= 2) {
        f->status = in.GetI32();
        f->status_code = in.GetI32();
    }
    if (!f->data) {
        f->status = TRX::feature_inactive;
        f->status_code = FEAT_ERR_unknown_kind;
    }
    for (int32_t i = 0, n = get_count(in); i < n; ++i) f->built.push_back(in.GetF64());
    if (version >= 3) f->suppress_exp_pid = in.GetRef();
    if (version >= 4) {
        f->failure_message = in.GetString();
        f->out_of_date = in.GetBool();
    }
    return f;
}
void resolve_feature(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& f = static_cast<FEATURE_RECORD&>(o);
    f.body = pids.TagOf(f.body_pid);
    f.body_pid = 0;
    f.pieces.clear();
    for (uint64_t p : f.piece_pids) f.pieces.push_back(pids.TagOf(p));
    f.piece_pids.clear();
    f.suppress_exp = f.suppress_exp_pid ? pids.TagOf(f.suppress_exp_pid) : 0;
    f.suppress_exp_pid = 0;
    f.sizes.clear();
    for (uint64_t p : f.size_pids) f.sizes.push_back(pids.TagOf(p));
    f.size_pids.clear();
    for (TRX::FeatureInput& in : f.inputs) {
        in.object = pids.TagOf(in.object_pid);
        in.object_pid = 0;
    }
    // The data are the ones just read, held by this feature alone.
    const FeatureKind* kind = f.data ? FEAT_find_kind(f.type) : nullptr;
    if (kind && kind->resolve) kind->resolve(const_cast<TRX::FeatureData&>(*f.data), pids);
}

// Version 1: the kernel body.  Version 2 adds its name table and the user
// data of its faces and edges (kind, entity name, object name, extras).
// Version 3 adds the body's geometry version.  Version 4 adds how the body
// is stored: 0 whole (in the kernel bytes), 1 as a placement of the
// geometry of another body of the part (its kernel bytes empty; the other
// body's reference, a 3 x 4 rigid motion by rows and the orientation
// follow), so that a solid placed many times is stored once.
constexpr int32_t kBodyPayloadVersion = 4;

// The body each engine shape was last stored with (by its key): the one
// whose payload holds its geometry; the other bodies of the same part
// placing that shape refer to it.  Checked at each use (the body still
// holds that shape), so a stale entry is only replaced.
std::unordered_map<const void*, tag_t>& feat_store_shared() {
    static std::unordered_map<const void*, tag_t> shared;
    return shared;
}

// The body whose payload holds the geometry `b` places, or NULL_TAG when
// `b` holds it itself.
tag_t feat_store_holder(const SolidBody& b, double placement[12], int* orientation) {
    const void* key = nullptr;
    if (!PART_STORE::SavingWholePart(b.OwningPart()) || b.shape.IsNull() ||
        !KN::body_placement(b.shape, &key, placement, orientation))
        return 0;
    tag_t& holder = feat_store_shared()[key];
    const auto* h = holder ? OM_cast<SolidBody>(TAG_ask_pointer_of_tag(holder)) : nullptr;
    const void* held = nullptr;
    double m[12];
    int o = 0;
    if (!h || h->shape.IsNull() || h->OwningPart() != b.OwningPart() ||
        !KN::body_placement(h->shape, &held, m, &o) || held != key)
        holder = b.Tag();
    return holder == b.Tag() ? 0 : holder;
}

// Bodies read as placements, until their holders are read too.
struct FeatStorePlaced {
    uint64_t holder;
    double placement[12];
    int orientation;
    std::string payload;  // kept while the holder may turn out unread
};
std::unordered_map<const SolidBody*, FeatStorePlaced>& feat_store_placed() {
    static std::unordered_map<const SolidBody*, FeatStorePlaced> placed;
    return placed;
}

// Both are caches of a save and of a load (a load that fails between the
// two steps may leave entries, which a later read at the same address
// clears): nothing to report, only to forget.
void feat_store_reset() {
    feat_store_shared().clear();
    feat_store_placed().clear();
}
const HOST_reset_registration feat_store_registration{{"body placements", HOST_RESET_parts, nullptr, feat_store_reset}};

void write_body(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& b = static_cast<const SolidBody&>(o);
    // A body its file held but the kernel could not read: its record as
    // it was, so that a save never destroys it.
    if (const SolidBody::Unread* u = FEAT_body_unread(b)) {
        // Only with its whole part: alone (an export) it has nothing to give,
        // and a placement's reference might name a body left behind.
        if (out.Storing() && !PART_STORE::SavingWholePart(b.OwningPart()))
            ERROR_raise("feat_store", __LINE__, u->code, "a body that could not be read is not exported");
        out.PutPayload(u->payload);
        return;
    }
    out.PutI32(kBodyPayloadVersion);
    double placement[12];
    int orientation = 0;
    const tag_t holder = feat_store_holder(b, placement, &orientation);
    out.PutString(b.shape.IsNull() || holder ? std::string() : KN::write_body(b.shape));
    out.PutString(b.names.empty() ? std::string() : KN::write_names(b.names));
    const std::vector<TRX::EntityUserData> data = TOPO_ask_user_data(b);
    out.PutI32(static_cast<int32_t>(data.size()));
    for (const TRX::EntityUserData& d : data) {
        out.PutI32(d.kind);
        out.PutString(d.name);
        out.PutString(d.object_name);
        out.PutI32(static_cast<int32_t>(d.extras.size()));
        for (const auto& [key, bytes] : d.extras) {
            out.PutString(key);
            out.PutString(bytes);
        }
    }
    out.PutI64(static_cast<int64_t>(b.geometry_version));
    out.PutI32(holder ? 1 : 0);
    if (!holder) return;
    out.PutRef(holder);
    for (double v : placement) out.PutF64(v);
    out.PutI32(orientation);
}
// A body whose geometry the kernel refused keeps its whole record.
std::unique_ptr<TRX::OM::Object> keep_unread(std::unique_ptr<SolidBody> b, const PART_STORE::Reader& in) {
    if (!in.UnreadCode() || !in.AtEnd()) return b;  // a payload longer than read: corrupt
    auto u = std::make_shared<SolidBody::Unread>();
    u->code = in.UnreadCode();
    u->payload = in.Payload();
    u->geometry_version = b->geometry_version;
    b->unread = std::move(u);
    return b;
}

std::unique_ptr<TRX::OM::Object> read_body(PART_STORE::Reader& in) {
    std::unique_ptr<SolidBody> b(new SolidBody);
    const int32_t v = in.GetI32();
    if (v < 1 || v > kBodyPayloadVersion) throw std::runtime_error("body payload of an unknown version");
    feat_store_placed().erase(b.get());  // of an earlier object at this address, never resolved
    std::string bytes = in.GetString();
    if (!bytes.empty()) {
        try {
            b->shape = KN::read_body(bytes);
        } catch (const TRX::Error::Exception& x) {
            // The kernel refuses the geometry: the body is kept without it,
            // and the rest of the part opens.
            in.NoteUnread(PART_ERR_body_unread, x.what());
        }
    }
    if (v < 2) return keep_unread(std::move(b), in);
    std::string names = in.GetString();
    if (!names.empty()) {
        if (KN::stored_version(names) > KN::kNamesStoreVersion) throw PART_STORE::Refused{KN_ERR_bad_data};
        b->names = KN::read_names(names);
    }
    for (int32_t i = 0, n = get_count(in); i < n; ++i) {
        TRX::EntityUserData d;
        d.kind = in.GetI32();
        d.name = in.GetString();
        d.object_name = in.GetString();
        for (int32_t k = 0, m = get_count(in); k < m; ++k) {
            std::string key = in.GetString();
            d.extras[key] = in.GetString();
        }
        b->stored_user_data.push_back(std::move(d));
    }
    if (v >= 3) b->geometry_version = static_cast<uint64_t>(in.GetI64());
    if (v < 4) return keep_unread(std::move(b), in);
    const int32_t form = in.GetI32();
    if (form == 0) return keep_unread(std::move(b), in);
    if (form != 1 || !bytes.empty()) throw std::runtime_error("body payload of an unknown form");
    FeatStorePlaced p;
    p.holder = in.GetRef();
    for (double& x : p.placement) x = in.GetF64();
    p.orientation = in.GetI32();
    p.payload = in.Payload();
    feat_store_placed()[b.get()] = std::move(p);
    return b;
}

// A body read as a placement takes its holder's geometry, placed.
void resolve_body(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& b = static_cast<SolidBody&>(o);
    auto it = feat_store_placed().find(&b);
    if (it == feat_store_placed().end()) return;
    const FeatStorePlaced p = it->second;
    feat_store_placed().erase(it);
    const auto* holder = OM_cast<SolidBody>(TAG_ask_pointer_of_tag(pids.TagOf(p.holder)));
    if (holder && holder != &b) {
        if (const SolidBody::Unread* hu = FEAT_body_unread(*holder)) {
            // It places geometry that could not be read: unread as well.
            auto u = std::make_shared<SolidBody::Unread>();
            u->code = hu->code;
            u->payload = p.payload;
            u->geometry_version = b.geometry_version;
            b.unread = std::move(u);
            ERROR_note("feat_store", __LINE__, "body %llu places the geometry of body %llu, which could not be read\n",
                       static_cast<unsigned long long>(b.PersistentId()),
                       static_cast<unsigned long long>(holder->PersistentId()));
            return;
        }
    }
    if (!holder || holder == &b || holder->shape.IsNull())
        throw std::runtime_error("a body placing the geometry of no body");
    b.shape = KN::placed_like(holder->shape, p.placement, p.orientation);
}

// Version 1: the current feature, the target, whether the history changed.
// Version 2 adds the update's stored state (FEAT__stored_walk_state: empty
// for none), read when the part is resolved and used only while it matches.
void write_history(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& h = static_cast<const FeatureHistory&>(o);
    out.PutI32(kHistoryPayloadVersion);
    out.PutRef(h.current);
    out.PutRef(h.target);
    out.PutBool(h.changed);
    out.PutString(FEAT__stored_walk_state(o.OwningPart()));
}
std::unique_ptr<TRX::OM::Object> read_history(PART_STORE::Reader& in) {
    std::unique_ptr<FeatureHistory> h(new FeatureHistory);
    const int32_t version = feat_store_read_version(in);
    h->current_pid = in.GetRef();
    h->target_pid = in.GetRef();
    h->changed = in.GetBool();
    if (version >= 2) h->stored_walk_state = in.GetString();
    return h;
}
void resolve_history(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& h = static_cast<FeatureHistory&>(o);
    h.current = pids.TagOf(h.current_pid);
    h.target = pids.TagOf(h.target_pid);
    h.current_pid = h.target_pid = 0;
    std::string stored;
    stored.swap(h.stored_walk_state);
    FEAT__read_walk_state(o.OwningPart(), stored, pids);
}

const bool feat_store_registered = [] {
    PART_STORE::RegisterClass("FEATURE_RECORD", write_feature, read_feature, resolve_feature);
    PART_STORE::RegisterClass("SolidBody", write_body, read_body, resolve_body);
    PART_STORE::RegisterClass("FeatureHistory", write_history, read_history, resolve_history);
    return true;
}();
}  // namespace
