// The text segments of an annotation (zq5574 and its module form
// ZY_DRF_ask_text_data, over one reader, zw5574).
#include <cstring>

#include "host/annot/legacy_drafting.h"
#include "host/sm/sm.h"
#include "host/text/text.h"
#include "zy_drf.h"
#include "zy_frame.h"
#include "zy_legacy_drf.h"
#include "zy_legacy_frame.h"
#include "zy_level.h"
#include "zy_retiring_internal.h"
#include "zy_text.h"

namespace {

// The host text of the segment, released whatever the outcome.
struct Zq5574Text {
    TEXT_s* text = nullptr;
    ~Zq5574Text() { TEXT_free(text); }
};

// Reads segment `segment` of the record's annotation: 0 with `text` a new
// copy (the caller's to release; null when the text cannot be given to the
// caller) and `length` its length, or a code.
int zw5574(const int* record, int segment, char** text, int* value, int* length) {
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    if (segment < 1) return zy::arg_code(1);
    if (!record) return zy::arg_code(2);
    Zq5574Text host;
    if (segment == 1)
        du133(record, &record[3], value, &host.text, &record[8]);
    else
        du134(record, &record[3], value, &host.text, &record[8]);
    // The end mark of the line goes.
    const char* utf8 = TEXT_ask_utf8(host.text);
    const size_t n = std::strlen(utf8);
    TEXT_s* cut = TEXT_create_string(std::string(utf8, n > 0 ? n - 1 : 0).c_str());
    TEXT_free(host.text);
    host.text = cut;
    char* s = nullptr;
    *length = 0;
    if (ZY_TEXT_convert_to_user(host.text, &s, -1) == 0 && s) {
        *length = static_cast<int>(std::strlen(s));
        *text = SM_string_copy(s);
    }
    SM_free(s);
    return 0;
}

}  // namespace

ZY_API(cpe) int zq5574(int segment, const int* record, char text[ZY_LEGACY_DRF_SEGMENT_TEXT_SIZE], int* value,
                       int* length) {
    ZY_LEGACY_RESULT(zq5574, traced, no_init_test, handler, not_retiring) {
        // The current level counts its use; the earlier levels do not.
        if (zy::at_level(zy::Level::Current)) zy::note_retiring_call("zq5574");
        if (!text) return zy::arg_code(3);
        if (!value) return zy::arg_code(4);
        if (!length) return zy::arg_code(5);
        text[0] = '\0';
        *value = *length = 0;
        char* s = nullptr;
        const int status = zw5574(record, segment, &s, value, length);
        if (s) {
            // The copy stops at the buffer's end, on a character boundary.
            const int n = TEXT::utf8_cut(s, *length, ZY_LEGACY_DRF_SEGMENT_TEXT_SIZE - 1);
            std::memcpy(text, s, static_cast<size_t>(n));
            text[n] = '\0';
            SM_free(s);
        }
        return status;
    } ZY_LEGACY_END;
}

ZY_API(c) int ZY_DRF_ask_text_data(int segment, const int* record, char** text, int* value, int* length) {
    ZY_LEGACY_RESULT(ZY_DRF_ask_text_data, traced, no_init_test, handler, not_retiring) {
        if (text) *text = nullptr;
        if (value) *value = 0;
        if (length) *length = 0;
        if (!text) return zy::arg_code(3);
        if (!value) return zy::arg_code(4);
        if (!length) return zy::arg_code(5);
        const int status = zw5574(record, segment, text, value, length);
        if (status != 0 && *text) {
            SM_free(*text);
            *text = nullptr;
        }
        return status;
    } ZY_LEGACY_END;
}
