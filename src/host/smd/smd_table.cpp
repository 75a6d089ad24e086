// The host's part tables (smd_table.h).
#include "host/smd/smd_table.h"

#include "host/error/error.h"
#include "host/part/part_store.h"

namespace {

TRX::SmdTable& smd_table_of(tag_t table) {
    TRX::SmdTable* t = TBL_of(table);
    if (!t) ERROR_raise("TBL", __LINE__, TBL_ERR_not_a_table, "Not a table, tag %u", table);
    return *t;
}

TRX::SmdTable& smd_table_changing(tag_t table) {
    TRX::SmdTable& t = smd_table_of(table);
    OM_note_modify(&t);
    return t;
}

void smd_table_write(const TRX::OM::Object& object, PART_STORE::Writer& out) {
    const auto& t = static_cast<const TRX::SmdTable&>(object);
    out.PutI32(1);  // format
    out.PutI32(t.type);
    out.PutRef(t.body);
    out.PutRef(t.owner);
    out.PutI32(t.cursor);
    out.PutI32(int(t.records.size()));
    for (const TBL_record_s& r : t.records) {
        out.PutI32(r.type);
        out.PutI32(int(r.values.size()));
        for (double v : r.values) out.PutF64(v);
        out.PutI32(int(r.texts.size()));
        for (const std::string& s : r.texts) out.PutString(s);
        out.PutI32(int(r.tags.size()));
        for (tag_t g : r.tags) out.PutRef(g);
    }
}

// References are read as persistent ids into the tag fields, then resolved.
std::unique_ptr<TRX::OM::Object> smd_table_read(PART_STORE::Reader& in) {
    if (in.GetI32() != 1) throw PART_STORE::Refused{TBL_ERR_not_a_table};
    auto t = std::make_unique<TRX::SmdTable>();
    std::vector<uint64_t> refs;
    t->type = in.GetI32();
    t->body = tag_t(in.GetRef());
    t->owner = tag_t(in.GetRef());
    t->cursor = in.GetI32();
    const int n = in.GetI32();
    if (n < 0 || size_t(n) > in.Remaining()) ERROR_raise("TBL", __LINE__, TBL_ERR_not_a_table, "corrupt table");
    for (int i = 0; i < n; ++i) {
        TBL_record_s r;
        r.type = in.GetI32();
        int m = in.GetI32();
        if (m < 0 || size_t(m) > in.Remaining()) ERROR_raise("TBL", __LINE__, TBL_ERR_not_a_table, "corrupt table");
        for (int k = 0; k < m; ++k) r.values.push_back(in.GetF64());
        m = in.GetI32();
        if (m < 0 || size_t(m) > in.Remaining()) ERROR_raise("TBL", __LINE__, TBL_ERR_not_a_table, "corrupt table");
        for (int k = 0; k < m; ++k) r.texts.push_back(in.GetString());
        m = in.GetI32();
        if (m < 0 || size_t(m) > in.Remaining()) ERROR_raise("TBL", __LINE__, TBL_ERR_not_a_table, "corrupt table");
        for (int k = 0; k < m; ++k) r.tags.push_back(tag_t(in.GetRef()));
        t->records.push_back(std::move(r));
    }
    return t;
}

void smd_table_resolve(TRX::OM::Object& object, const PART_STORE::PidMap& pids) {
    auto& t = static_cast<TRX::SmdTable&>(object);
    t.body = pids.TagOf(t.body);
    t.owner = pids.TagOf(t.owner);
    for (TBL_record_s& r : t.records)
        for (tag_t& g : r.tags) g = pids.TagOf(g);
}

const bool smd_table_registered = [] {
    PART_STORE::RegisterClass("SmdTable", smd_table_write, smd_table_read, smd_table_resolve);
    return true;
}();

}  // namespace

tag_t TBL_create_table(tag_t part, int type, tag_t body, tag_t owner) {
    HOST__check_fault("TBL_create");
    auto* t = OM_create<TRX::SmdTable>(part);
    t->type = type;
    t->body = body;
    t->owner = owner;
    return t->Tag();
}

TRX::SmdTable* TBL_of(tag_t table) { return OM_cast<TRX::SmdTable>(TAG_ask_pointer_of_tag(table)); }

std::vector<tag_t> TBL_ask_tables(tag_t part) {
    return part ? OM_ask_part_objects_of_class(part, TRX::SmdTable::ThisClassId()) : std::vector<tag_t>{};
}

tag_t TBL_find_table(tag_t part, int type, tag_t body, tag_t owner) {
    for (tag_t t : TBL_ask_tables(part)) {
        const TRX::SmdTable* s = TBL_of(t);
        if (s->type == type && (!body || s->body == body) && (!owner || s->owner == owner)) return t;
    }
    return 0;
}

int TBL_ask_table_type(tag_t table) { return smd_table_of(table).type; }
int TBL_ask_table_count(tag_t table) { return int(smd_table_of(table).records.size()); }
int TBL_ask_table_cursor(tag_t table) { return smd_table_of(table).cursor; }
void TBL_set_table_cursor(tag_t table, int cursor) { smd_table_changing(table).cursor = cursor; }
tag_t TBL_ask_table_body(tag_t table) { return smd_table_of(table).body; }

const TBL_record_s* TBL_find_record(tag_t table, int type) {
    for (const TBL_record_s& r : smd_table_of(table).records)
        if (r.type == type) return &r;
    return nullptr;
}

const TBL_record_s& TBL_ask_record(tag_t table, int index) {
    const TRX::SmdTable& t = smd_table_of(table);
    if (index < 0 || size_t(index) >= t.records.size())
        ERROR_raise("TBL", __LINE__, TBL_ERR_bad_index, "Invalid index into the forming table, forming table %d", int(table));
    return t.records[size_t(index)];
}

void TBL_insert_record(tag_t table, int index, const TBL_record_s& record) {
    HOST__check_fault("TBL_insert");
    TRX::SmdTable& t = smd_table_of(table);
    if (index < 0 || size_t(index) > t.records.size())
        ERROR_raise("TBL", __LINE__, TBL_ERR_bad_index, "Invalid index into the table, table %d", int(table));
    OM_note_modify(&t);
    t.records.insert(t.records.begin() + index, record);
}

void TBL_replace_record(tag_t table, int index, const TBL_record_s& record) {
    TBL_ask_record(table, index);
    smd_table_changing(table).records[size_t(index)] = record;
}

void TBL_delete_record(tag_t table, int index) {
    TBL_ask_record(table, index);
    TRX::SmdTable& t = smd_table_changing(table);
    t.records.erase(t.records.begin() + index);
    if (t.cursor > int(t.records.size())) t.cursor = int(t.records.size());
}

void TBL_clear_table(tag_t table) {
    TRX::SmdTable& t = smd_table_changing(table);
    t.records.clear();
    t.cursor = 0;
}

std::vector<int> TBL_filter_records(tag_t table, int type, const std::string& key) {
    std::vector<int> out;
    const TRX::SmdTable& t = smd_table_of(table);
    for (size_t i = 0; i < t.records.size(); ++i)
        if (t.records[i].type == type && !t.records[i].texts.empty() && t.records[i].texts[0] == key) out.push_back(int(i));
    return out;
}

void TBL_delete_table(tag_t table) {
    smd_table_of(table);
    OM_delete_object(table);
}
