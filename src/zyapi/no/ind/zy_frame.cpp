// The call frame: trace hooks, argument codes, the exception handler and the
// tag-to-object conversion shared by every export.
#include "zy_frame.h"

#include <typeinfo>

#include "host/mach/mach.h"

namespace zy {

int arg_code(int position) {
    static const int codes[] = {ZY_ERR_ARG_1,  ZY_ERR_ARG_2,  ZY_ERR_ARG_3,  ZY_ERR_ARG_4, ZY_ERR_ARG_5,
                                ZY_ERR_ARG_6,  ZY_ERR_ARG_7,  ZY_ERR_ARG_8,  ZY_ERR_ARG_9, ZY_ERR_ARG_10,
                                ZY_ERR_ARG_11, ZY_ERR_ARG_12, ZY_ERR_ARG_13};
    if (position < 1 || position > 13) return ZY_ERR_ARG_13;
    return codes[position - 1];
}

int handle_exception(const std::exception& e, const char* file, int line, int level, bool note_handled) {
    TRX::Error::Severe severe;
    const auto* host = dynamic_cast<const TRX::Error::Exception*>(&e);
    TRX::Error::Exception* ex = host ? const_cast<TRX::Error::Exception*>(host) : severe.Convert(e);
    ex->noteCaught(file, line, level);
    if (note_handled) ex->noteHandled();
    int code = ex->askCode();
    ex->acknowledge(level);
    if (at_level(Level::Earliest)) {
        ERROR__note_failure_code(code);
        ERROR_acknowledge_handled();
    }
    return code;
}

int& user_code_floor() {
    static int floor = 0;
    return floor;
}

void EdgeJump::take(int code) {
    if (!at_level(Level::Earliest) || entries != 1) return;
    struct __jmp_buf_tag* b = nullptr;
    ERROR_handler_fn_t h = nullptr;
    int mark = ERROR__ask_innermost_handler(&b, &h);
    if (mark == 0 || !b || !h || mark <= user_code_floor()) return;
    ERROR__return_through_handler(mark, code);
    buffer = b;
    handler = h;
}

TRX::OM::Object* checked_object_of_tag(tag_t tag, TRX::OM::ClassId cls, const char* class_name) {
    if (MACH__checking_level > 0) OM_check_tag_class(tag, TRX::OM::Object::ThisClassId());
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, class_name);
    if (!TRX::OM::IsSubClass(o->GetClassId(), cls)) TRX::OM::ThrowBadObjectError(tag, class_name);
    return o;
}

}  // namespace zy

// Trace hooks.  The checking level is tested first, so the debug flag is not
// asked while checking is off.  The earliest level has none.
ZY_API(cp) void JAM_start_zy_call(const char* name) {
    if (MACH__checking_level >= 1 && RDEBUG_ask_flag("ZY_calls", 1) == 1)
        ERROR_lprintf("JAM_start_zy_call, %s\n", name ? name : "");
}

ZY_API(cp) void JAM_end_zy_call(void) {
    if (MACH__checking_level >= 1 && RDEBUG_ask_flag("ZY_calls", 1) == 1) ERROR_lprintf("JAM_end_zy_call\n");
}
