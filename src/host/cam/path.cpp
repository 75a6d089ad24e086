// User-defined operations and their tool paths: the output ring, its undo,
// generation, and the operation's place in the part file.
#include "host/cam/path.h"
#include "host/cam/tool.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

#include "host/error/error.h"
#include "host/part/part_codes.h"
#include "host/part/part_store.h"
#include "host/reset.h"

namespace {
// Chunks given back by paths that were cut or went, kept for the next paths
// (up to a bound), so that writing a path does not fault in fresh memory
// each time.
using Chunk = std::unique_ptr<unsigned char[]>;
constexpr size_t kSpareChunks = 1024;  // 64 MB
std::vector<Chunk>& spare_chunks() {
    static auto* spare = new std::vector<Chunk>;  // outlives the paths destroyed at exit
    return *spare;
}
const HOST_reset_registration chunks_registration{
    {"path chunks", HOST_RESET_service, nullptr, [] { std::vector<Chunk>().swap(spare_chunks()); }}};
}  // namespace

// The events of a path, in order: one entry per event, and the records of
// the events in chunks filled one after the other, so that appending copies
// one record (never the records before it) and undo cuts both back.
struct RING_node_s {
    static constexpr size_t kChunk = 64 * 1024;  // far more than any record
    struct Entry {
        int kind;
        bool initialised;
        uint32_t block_size;
        uint32_t chunk;   // of the record
        uint32_t offset;  // in its chunk
    };
    std::vector<Entry> events;
    std::vector<Chunk> chunks;
    size_t used = 0;             // bytes used in the last chunk
    CAM_path_s* path = nullptr;  // the path the ring belongs to

    void Append(int kind, bool initialised, size_t block_size, const unsigned char* data, size_t size) {
        if (chunks.empty() || used + size > kChunk) {
            auto& spare = spare_chunks();
            if (spare.empty()) {
                chunks.emplace_back(new unsigned char[kChunk]);
            } else {
                chunks.push_back(std::move(spare.back()));
                spare.pop_back();
            }
            used = 0;
        }
        events.push_back(Entry{kind, initialised, static_cast<uint32_t>(block_size),
                               static_cast<uint32_t>(chunks.size() - 1), static_cast<uint32_t>(used)});
        if (size) std::memcpy(chunks.back().get() + used, data, size);
        used += size;
    }
    const unsigned char* Record(const Entry& e) const { return chunks[e.chunk].get() + e.offset; }
    void CutTo(size_t count) {
        if (count >= events.size()) return;
        const Entry& e = events[count];
        GiveBack(e.chunk + 1);
        used = e.offset;
        events.resize(count);
    }
    // Gives the chunks from `first` on back to the spares.
    void GiveBack(size_t first) {
        auto& spare = spare_chunks();
        for (size_t i = first; i < chunks.size() && spare.size() < kSpareChunks; ++i) spare.push_back(std::move(chunks[i]));
        chunks.resize(first);
    }
    ~RING_node_s() { GiveBack(0); }
};

struct CAM_path_s : std::enable_shared_from_this<CAM_path_s> {
    CAM_path_s();
    ~CAM_path_s();
    CAM_path_s(const CAM_path_s&) = delete;
    CAM_path_s& operator=(const CAM_path_s&) = delete;
    tag_t operation = 0;
    MF_output_s output{};
    RING_node_s ring;
};

namespace {
std::unordered_set<const void*>& live_paths() {
    static auto& paths = *new std::unordered_set<const void*>;
    return paths;
}
}  // namespace

CAM_path_s::CAM_path_s() {
    output.ring = &ring;
    ring.path = this;
    live_paths().insert(this);
}
CAM_path_s::~CAM_path_s() { live_paths().erase(this); }

namespace TRX {

// A user-defined operation: its routine's name and its path.  Copies (undo
// snapshots) share the path: a path changes only by appends, which undo
// takes back by cutting the ring, never by copying it.
class CAM_user_operation : public OM::Object {
    TRX_OM_CLASS(CAM_user_operation, OM::Object)
public:
    int EntityType() const override { return CAM_operation_type; }
    std::string routine;
    std::shared_ptr<CAM_path_s> path;
    tag_t tool = 0;  // the operation's tool (tool.h), kept while the part is loaded
};

}  // namespace TRX

using TRX::CAM_user_operation;

namespace {

CAM_user_operation* operation_of(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, "CAM_user_operation");
    if (!TRX::OM::IsSubClass(o->GetClassId(), CAM_user_operation::ThisClassId()))
        TRX::OM::ThrowBadObjectError(tag, "CAM_user_operation");
    return static_cast<CAM_user_operation*>(o);
}

std::shared_ptr<CAM_path_s> new_path(tag_t operation) {
    auto path = std::make_shared<CAM_path_s>();
    path->operation = operation;
    return path;
}

// The live operation that owns `path`, or null.
CAM_user_operation* owner_of(const void* path) {
    if (!path || !live_paths().count(path)) return nullptr;
    auto* p = static_cast<const CAM_path_s*>(path);
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(p->operation);
    if (!o || !TRX::OM::IsSubClass(o->GetClassId(), CAM_user_operation::ThisClassId())) return nullptr;
    auto* op = static_cast<CAM_user_operation*>(o);
    return op->path.get() == p ? op : nullptr;
}

}  // namespace

tag_t CAM_OPER_create(tag_t part, const char* name, const char* routine) {
    HOST__check_fault("CAM_OPER_create");
    if (!TAG_ask_pointer_of_tag(part)) TRX::OM::ThrowDeletedTagError(part, "part");
    auto* op = OM_create<CAM_user_operation>(part);
    op->SetName(name ? name : "");
    op->routine = routine ? routine : "";
    op->path = new_path(op->Tag());
    return op->Tag();
}

std::vector<tag_t> CAM_OPER_ask_operations(tag_t part) {
    std::vector<tag_t> out;
    for (tag_t t : OM_ask_part_objects(part)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (o && TRX::OM::IsSubClass(o->GetClassId(), CAM_user_operation::ThisClassId())) out.push_back(t);
    }
    return out;
}

CAM_path_s* CAM_OPER_ask_path(tag_t operation) { return operation_of(operation)->path.get(); }

std::string CAM_OPER_ask_routine(tag_t operation) { return operation_of(operation)->routine; }

int CAM_OPER_generate(tag_t operation, CAM_routine_t routine, void* data) {
    CAM_user_operation* op = operation_of(operation);
    if (!routine)
        ERROR_raise("cam", __LINE__, CAM_ERR_no_routine, "Operation %s has no routine", op->Name().c_str());
    OM_note_modify(op);
    op->path = new_path(operation);
    return routine(op->path.get(), data);
}

tag_t CAM_OPER_ask_tool(tag_t operation) {
    const tag_t tool = operation_of(operation)->tool;
    return CAM__is_tool(tool) ? tool : 0;
}

void CAM_OPER_set_tool(tag_t operation, tag_t tool) {
    CAM_user_operation* op = operation_of(operation);
    if (tool && (!CAM__is_tool(tool) || TAG_ask_pointer_of_tag(tool)->OwningPart() != op->OwningPart()))
        TRX::OM::ThrowBadObjectError(tool, "CAM_tool");
    OM_note_modify(op);
    op->tool = tool;
}

tag_t CAM_OPER_copy(tag_t operation, const char* name) {
    HOST__check_fault("CAM_OPER_copy");
    CAM_user_operation* src = operation_of(operation);
    auto* op = OM_create<CAM_user_operation>(src->OwningPart());
    op->SetName(name ? name : "");
    op->routine = src->routine;
    op->tool = src->tool;
    op->path = new_path(op->Tag());
    const RING_node_s& from = src->path->ring;
    for (const RING_node_s::Entry& e : from.events) {
        const CEVENT_kind_s* k = CEVENT_ask_kind(e.kind);
        op->path->ring.Append(e.kind, e.initialised, e.block_size, from.Record(e), k ? k->record_size : 0);
    }
    return op->Tag();
}

bool CAM_PATH_is_live(const void* path) { return owner_of(path) != nullptr; }

MF_output_s* CAM_PATH_ask_output_record(CAM_path_s* path) {
    HOST__check_fault("CAM_PATH_ask_output_record");
    if (!owner_of(path)) ERROR_raise("cam", __LINE__, CAM_ERR_bad_path, "Not the path of a live operation");
    return &path->output;
}

void CAM__append_event(RING_node_s* ring, int kind, bool initialised, size_t block_size, const unsigned char* data) {
    CAM_path_s* path = ring ? ring->path : nullptr;
    CAM_user_operation* op = owner_of(path);
    if (!op) ERROR_raise("cam", __LINE__, CAM_ERR_bad_path, "MF_output_event: not the ring of a live path");
    const CEVENT_kind_s* k = CEVENT_ask_kind(kind);
    size_t count = ring->events.size();
    std::weak_ptr<CAM_path_s> weak = path->shared_from_this();
    OM_note_undo(op, [weak, count] {
        if (auto p = weak.lock()) p->ring.CutTo(count);
    });
    ring->Append(kind, initialised, block_size, data, k ? k->record_size : 0);
}

size_t MF_ask_ring_length(const RING_node_s* ring) { return ring ? ring->events.size() : 0; }

void MF_cut_ring(RING_node_s* ring, size_t count) {
    if (ring) ring->CutTo(count);
}

size_t CAM_PATH_ask_event_count(const CAM_path_s* path) { return path ? path->ring.events.size() : 0; }

bool CAM_PATH_ask_event(const CAM_path_s* path, size_t index, CAM_event_view_s* out) {
    if (!path || !out || index >= path->ring.events.size()) return false;
    const RING_node_s::Entry& e = path->ring.events[index];
    out->kind = e.kind;
    out->initialised = e.initialised;
    out->block_size = e.block_size;
    out->table = CEVENT_ask_kind(e.kind);
    out->data = out->table && out->table->record_size ? path->ring.Record(e) : nullptr;
    return true;
}

bool CAM_EVENT_ask_number(const CAM_event_view_s& event, const char* role, size_t element, double* out) {
    const CEVENT_field_s* f = event.table && event.data ? CEVENT_ask_field(*event.table, role) : nullptr;
    if (!f || !out || f->type == CEVENT_FIELD_text || element >= f->count) return false;
    const unsigned char* at = event.data + f->offset;
    switch (f->type) {
        case CEVENT_FIELD_f64: {
            double d;
            std::memcpy(&d, at + element * sizeof d, sizeof d);
            *out = d;
            break;
        }
        case CEVENT_FIELD_i32: {
            int32_t i;
            std::memcpy(&i, at, sizeof i);
            *out = i;
            break;
        }
        case CEVENT_FIELD_u32: {
            uint32_t u;
            std::memcpy(&u, at, sizeof u);
            *out = u;
            break;
        }
        case CEVENT_FIELD_u8: *out = *at; break;
        case CEVENT_FIELD_text: return false;
    }
    return true;
}

bool CAM_EVENT_ask_text(const CAM_event_view_s& event, const char* role, std::string* out) {
    const CEVENT_field_s* f = event.table && event.data ? CEVENT_ask_field(*event.table, role) : nullptr;
    if (!f || !out || f->type != CEVENT_FIELD_text) return false;
    const char* at = reinterpret_cast<const char*>(event.data + f->offset);
    *out = std::string(at, strnlen(at, f->count));
    return true;
}

// --- Part files -----------------------------------------------------------
// An operation is stored as its routine's name and its events; each event as
// its kind, its initialised flag, its block size and its record field by
// field, in the order of the kind's field table.
namespace {

void write_operation(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& op = static_cast<const CAM_user_operation&>(o);
    out.PutString(op.routine);
    const CAM_path_s* path = op.path.get();
    size_t count = CAM_PATH_ask_event_count(path);
    out.PutI64(static_cast<int64_t>(count));
    for (size_t i = 0; i < count; ++i) {
        CAM_event_view_s e{};
        CAM_PATH_ask_event(path, i, &e);
        out.PutI32(e.kind);
        out.PutBool(e.initialised);
        out.PutI64(static_cast<int64_t>(e.block_size));
        if (!e.data) continue;
        for (size_t f = 0; f < e.table->field_count; ++f) {
            const CEVENT_field_s& field = e.table->fields[f];
            const unsigned char* at = e.data + field.offset;
            switch (field.type) {
                case CEVENT_FIELD_f64:
                    for (size_t k = 0; k < field.count; ++k) {
                        double d;
                        std::memcpy(&d, at + k * sizeof d, sizeof d);
                        out.PutF64(d);
                    }
                    break;
                case CEVENT_FIELD_i32:
                case CEVENT_FIELD_u32: {
                    int32_t w;
                    std::memcpy(&w, at, sizeof w);
                    out.PutI32(w);
                    break;
                }
                case CEVENT_FIELD_u8: out.PutI32(*at); break;
                case CEVENT_FIELD_text: {
                    const char* t = reinterpret_cast<const char*>(at);
                    out.PutString(std::string(t, strnlen(t, field.count)));
                    break;
                }
            }
        }
    }
}

[[noreturn]] void corrupt(const char* what) {
    ERROR_raise("cam", __LINE__, PART_ERR_corrupt, "Stored operation: %s", what);
}

std::unique_ptr<TRX::OM::Object> read_operation(PART_STORE::Reader& in) {
    std::unique_ptr<CAM_user_operation> op(new CAM_user_operation);
    op->routine = in.GetString();
    op->path = new_path(0);
    int64_t count = in.GetI64();
    if (count < 0) corrupt("negative event count");
    std::vector<unsigned char> record;
    for (int64_t i = 0; i < count; ++i) {
        int kind = in.GetI32();
        bool initialised = in.GetBool();
        int64_t block = in.GetI64();
        const CEVENT_kind_s* k = CEVENT_ask_kind(kind);
        if (!k) corrupt("unknown event kind");
        if (block < 0 || static_cast<uint64_t>(block) < k->record_size || block > (1 << 20)) corrupt("bad block size");
        record.assign(k->record_size, 0);
        for (size_t f = 0; f < k->field_count; ++f) {
            const CEVENT_field_s& field = k->fields[f];
            unsigned char* at = record.data() + field.offset;
            switch (field.type) {
                case CEVENT_FIELD_f64:
                    for (size_t e = 0; e < field.count; ++e) {
                        double d = in.GetF64();
                        std::memcpy(at + e * sizeof d, &d, sizeof d);
                    }
                    break;
                case CEVENT_FIELD_i32:
                case CEVENT_FIELD_u32: {
                    int32_t w = in.GetI32();
                    std::memcpy(at, &w, sizeof w);
                    break;
                }
                case CEVENT_FIELD_u8: {
                    int32_t w = in.GetI32();
                    if (w < 0 || w > 255) corrupt("bad byte");
                    *at = static_cast<unsigned char>(w);
                    break;
                }
                case CEVENT_FIELD_text: {
                    std::string t = in.GetString();
                    if (t.size() >= field.count || t.find('\0') != std::string::npos) corrupt("text too long");
                    std::memcpy(at, t.data(), t.size());
                    break;
                }
            }
        }
        op->path->ring.Append(kind, initialised, static_cast<size_t>(block), record.data(), record.size());
    }
    return op;
}

// The path learns its operation's tag once the operation is in the store.
void resolve_operation(TRX::OM::Object& o, const PART_STORE::PidMap&) {
    auto& op = static_cast<CAM_user_operation&>(o);
    op.path->operation = op.Tag();
}

const bool path_registered = [] {
    PART_STORE::RegisterClass("CAM_user_operation", write_operation, read_operation, resolve_operation);
    return true;
}();

}  // namespace
