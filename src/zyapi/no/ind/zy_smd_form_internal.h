// What the forming-table, bend-sequence and navigator calls share.
#pragma once
#include <cstring>

#include "host/error/error.h"
#include "host/sm/sm.h"
#include "host/smd/smd_table.h"
#include "zy_frame.h"
#include "zy_smd.h"

namespace smd {
// A body: an object of type 70 and subtype 0 (a face or edge is none).
inline bool is_body(zy_tag_t body) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(body);
    return o && o->EntityType() == 70 && o->EntitySubtype() == 0;
}
// Raises 1110002 unless the tag is a table of the type; a tag that is no
// table reads as type -1.
inline void require_table(zy_tag_t table, int type) {
    const TRX::SmdTable* t = TBL_of(table);
    const int found = t ? t->type : -1;
    if (found != type)
        ERROR_raise("smd", __LINE__, ZY_SMD_ERR_WRONG_TABLE, "Expecting a forming table as input, Type of Table %d", found);
}
// An array of pointers to new records, handed out whole or freed whole
// (records are C structs whose char* members are host strings).
template <class R>
class RecordArray {
public:
    explicit RecordArray(int capacity)
        : items_(static_cast<R**>(SM_alloc(sizeof(R*) * size_t(capacity)))), capacity_(capacity) {}
    ~RecordArray() {
        if (!items_) return;
        for (int i = 0; i < size_; ++i) free_record(items_[i]);
        SM_free(items_);
    }
    RecordArray(const RecordArray&) = delete;
    RecordArray& operator=(const RecordArray&) = delete;
    // A new zeroed record, or null when the array is full.
    R* add() {
        if (size_ >= capacity_) return nullptr;
        R* r = static_cast<R*>(SM_alloc(sizeof(R)));
        std::memset(r, 0, sizeof(R));
        items_[size_++] = r;
        return r;
    }
    int size() const { return size_; }
    R** release() {
        R** out = items_;
        items_ = nullptr;
        return out;
    }

private:
    static void free_record(R* r);
    R** items_;
    int capacity_;
    int size_ = 0;
};
template <>
inline void RecordArray<ZY_SMD_form_rec_t>::free_record(ZY_SMD_form_rec_t* r) {
    for (char* t : {r->text_1, r->text_2, r->text_3}) SM_free(t);
    SM_free(r);
}
template <>
inline void RecordArray<ZY_SMD_bend_seq_rec_t>::free_record(ZY_SMD_bend_seq_rec_t* r) {
    for (char* t : {r->text_1, r->text_2, r->text_3, r->text_4, r->text_5}) SM_free(t);
    SM_free(r);
}
}  // namespace smd
