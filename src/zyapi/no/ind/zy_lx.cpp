// The knowledge-language module's shared pieces: log lines, undo marks,
// the work part's model, handle checks and the copies handed to callers.
#include <cstring>
#include <string>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_lx_internal.h"

namespace zy::lx {

Syslog::Syslog(const char* name) : name_(name) {
    std::string line = std::string("pre ") + name;
    KBL_send_messages_to_syslog(line.c_str());
}

void Syslog::close() noexcept {
    if (!name_) return;
    const char* name = name_;
    name_ = nullptr;
    try {
        KBL_send_messages_to_syslog(name);
    } catch (const std::exception&) {
        // A log line that cannot be written changes no result.
    }
}

RuleMark::RuleMark(const char* label) {
    int error = 0;
    mark_ = UNDO_QV_set_mark(1, label, &error);
    if (error != 0) mark_ = 0;
}

RuleMark::~RuleMark() {
    // A way out that did not resolve the mark (an exception between the
    // mark and its resolution) rolls back.
    if (mark_ != 0) resolve(1);
}

int RuleMark::resolve(int status, Syslog* log) {
    if (log) log->close();
    if (mark_ == 0) return status;
    int mark = mark_;
    mark_ = 0;
    if (status != 0) UNDO_QV_undo_to_mark(mark, nullptr);
    UNDO_QV_delete_to_mark(mark, nullptr);
    return status;
}

tag_t work_part() {
    tag_t part = CONTEXT_ask_work_part();
    if (part == 0) ERROR_raise(kSource, __LINE__, ZY_ERR_NO_PART, "There is no work part");
    return part;
}

TRX::IM::InstanceManager* work_manager() {
    TRX::IM::InstanceManager* m = IM_ask_im(TAG_ask_pointer_of_tag(work_part()));
    if (!m) raise_code(__LINE__, KBL_ERR_no_model);
    return m;
}

void raise_code(int line, int code) {
    const char* text = ERROR_decode(code);
    ERROR_raise(kSource, line, code, "%s", text ? text : "");
}

Value* value_of(ZY_LX_value_t v) {
    return v && KBL_value_is_live(v) ? reinterpret_cast<Value*>(v) : nullptr;
}

x_DList* lx_list_of(ZY_LX_list_t l) { return l && KBL_list_is_live(l) ? reinterpret_cast<x_DList*>(l) : nullptr; }

TRX::IM::Instance* instance_of(ZY_LX_instance_t i) {
    if (!i || !KBL_instance_is_live(i)) return nullptr;
    auto* inst = reinterpret_cast<TRX::IM::Instance*>(i);
    return inst->GetClassId() == TRX::IM::InstanceClassId() ? inst : nullptr;
}

iRule_s* rule_of(ZY_LX_rule_t r) { return r && KBL_rule_is_live(r) ? reinterpret_cast<iRule_s*>(r) : nullptr; }

Value* copy_for_caller(const Value* src) { return KBL_value_dup(src); }

Lines::Lines(TEXT_lines_s* whole) {
    if (!whole) return;
    l = *whole;
    SM_free(whole);
}

char** copy_lines(const TEXT_lines_s& lines, int* count) {
    *count = 0;
    if (lines.count <= 0) return nullptr;
    auto** out = static_cast<char**>(SM_alloc(sizeof(char*) * lines.count));
    int made = 0;
    try {
        for (; made < lines.count; ++made) out[made] = locale_copy(lines.lines[made]);
    } catch (...) {
        for (int i = 0; i < made; ++i) SM_free(out[i]);
        SM_free(out);
        throw;
    }
    *count = lines.count;
    return out;
}

tag_t tag_of(const TRX::OM::Object* object) { return object ? object->Tag() : 0; }

}  // namespace zy::lx
