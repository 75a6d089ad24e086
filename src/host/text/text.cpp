// Host text service: texts in UTF-8, conversion to and from the locale's code
// set through the C library's iconv, and the code-set inquiry.
#include "host/text/text.h"

#include <errno.h>
#include <iconv.h>
#include <langinfo.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "host/error/error.h"
#include "host/log.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "host/testing.h"

struct TEXT_s {
    static constexpr uint32_t live_magic = 0x54455854;  // "TEXT"
    uint32_t magic = live_magic;
    std::string utf8;
};

namespace {

std::string& codeset_override() {
    static auto& name = *new std::string;
    return name;
}
long locale_frees = 0;

// A live text: a host block that holds a whole text record, and its magic.
bool live_text(const TEXT_s* text) {
    size_t size = 0;
    return SM_ask_block_size(text, &size) && size >= sizeof(TEXT_s) && text->magic == TEXT_s::live_magic;
}

const TEXT_s* text_checked(const TEXT_s* text, const char* service) {
    if (!live_text(text))
        ERROR_raise("text", __LINE__, ERROR_bad_argument_code, "%s: not a live text", service);
    return text;
}

TEXT_s* new_text(std::string utf8) {
    void* block = SM_alloc(sizeof(TEXT_s));
    TEXT_s* t = new (block) TEXT_s;
    t->utf8 = std::move(utf8);
    return t;
}

// Code-set names compared without case, blanks, '-' or '_'.
std::string text_normalised(const char* name) {
    std::string n;
    for (const char* p = name; p && *p; ++p)
        if (*p != '-' && *p != '_' && *p != ' ') n += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return n;
}

bool locale_is_utf8() { return text_normalised(TEXT_cs_ask_codeset_name()) == "UTF8"; }

// Length in bytes of the UTF-8 sequence that starts with lead byte c, or 0.
int sequence_length(unsigned char c) {
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

// Length of the valid character at s[i..n), or 0 when malformed.
int char_at(const char* s, int i, int n) {
    auto u = [&](int k) { return static_cast<unsigned char>(s[k]); };
    int len = sequence_length(u(i));
    if (len == 0 || i + len > n) return 0;
    for (int k = 1; k < len; ++k)
        if ((u(i + k) & 0xC0) != 0x80) return 0;
    if (len == 3) {
        if (u(i) == 0xE0 && u(i + 1) < 0xA0) return 0;   // overlong
        if (u(i) == 0xED && u(i + 1) >= 0xA0) return 0;  // surrogate
    }
    if (len == 4) {
        if (u(i) == 0xF0 && u(i + 1) < 0x90) return 0;   // overlong
        if (u(i) == 0xF4 && u(i + 1) >= 0x90) return 0;  // beyond U+10FFFF
    }
    return len;
}

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            ERROR_raise("text", __LINE__, TEXT_ERR_no_converter, "no converter from %s to %s", from, to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    // Appends the conversion of in[0..n) to out; false on a sequence that
    // cannot be converted.
    bool convert(const char* in, size_t n, std::string& out) {
        char buf[256];
        char* inp = const_cast<char*>(in);
        size_t left = n;
        while (left > 0) {
            char* outp = buf;
            size_t room = sizeof buf;
            size_t r = iconv(cd_, &inp, &left, &outp, &room);
            out.append(buf, static_cast<size_t>(outp - buf));
            if (r == static_cast<size_t>(-1) && errno != E2BIG) return false;
        }
        return true;
    }
    // Appends what ends the conversion (a shift back to the initial state).
    void finish(std::string& out) {
        char buf[64];
        char* outp = buf;
        size_t room = sizeof buf;
        iconv(cd_, nullptr, nullptr, &outp, &room);
        out.append(buf, static_cast<size_t>(outp - buf));
    }

private:
    iconv_t cd_;
};

}  // namespace

namespace TEXT {
bool utf8_valid(const char* s, int n) {
    for (int i = 0; i < n;) {
        int len = char_at(s, i, n);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

bool decimal(const char* p, const char** end, double* out) {
    const char* c = p;
    auto digits = [&c] {
        const char* from = c;
        while (*c >= '0' && *c <= '9') ++c;
        return c - from;
    };
    if (*c == '+' || *c == '-') ++c;
    long whole = digits(), fraction = 0;
    if (*c == '.') {
        ++c;
        fraction = digits();
    }
    if (whole == 0 && fraction == 0) return false;
    if (*c == 'e' || *c == 'E') {
        ++c;
        if (*c == '+' || *c == '-') ++c;
        if (digits() == 0) return false;
    }
    std::string text(p, static_cast<size_t>(c - p));
    char* stop = nullptr;
    double v = std::strtod(text.c_str(), &stop);
    if (*stop != '\0' || !std::isfinite(v)) return false;
    *out = v;
    *end = c;
    return true;
}

bool decimal_word(const char* text, double* out) {
    const char* end = nullptr;
    return text && decimal(text, &end, out) && *end == '\0';
}

int utf8_cut(const char* s, int n, int max) {
    if (max <= 0) return 0;
    if (n <= max) return n;
    int cut = max;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}
}  // namespace TEXT

const char* TEXT_cs_ask_codeset_name() {
    if (!codeset_override().empty()) return codeset_override().c_str();
    const char* name = nl_langinfo(CODESET);
    return name && *name ? name : "ANSI_X3.4-1968";
}

TEXT_cs_codeset_t TEXT_cs_get_codeset() {
    static const struct {
        const char* name;
        TEXT_cs_codeset_t cs;
    } names[] = {
        {"ANSIX3.41968", TEXT_cs_ascii}, {"ASCII", TEXT_cs_ascii},        {"USASCII", TEXT_cs_ascii},
        {"UTF8", TEXT_cs_utf8},          {"ISO88591", TEXT_cs_iso8859_1}, {"LATIN1", TEXT_cs_iso8859_1},
        {"ISO88592", TEXT_cs_iso8859_2}, {"ISO88595", TEXT_cs_iso8859_5}, {"ISO88597", TEXT_cs_iso8859_7},
        {"ISO885915", TEXT_cs_iso8859_15}, {"CP1252", TEXT_cs_cp1252},   {"WINDOWS1252", TEXT_cs_cp1252},
        {"SHIFTJIS", TEXT_cs_shift_jis}, {"SJIS", TEXT_cs_shift_jis},     {"EUCJP", TEXT_cs_euc_jp},
        {"GBK", TEXT_cs_gbk},            {"GB2312", TEXT_cs_gbk},         {"GB18030", TEXT_cs_gb18030},
        {"BIG5", TEXT_cs_big5},          {"EUCKR", TEXT_cs_euc_kr},       {"KOI8R", TEXT_cs_koi8_r},
    };
    std::string n = text_normalised(TEXT_cs_ask_codeset_name());
    for (const auto& e : names)
        if (n == e.name) return e.cs;
    return TEXT_cs_other;
}

TEXT_s* TEXT_create_string(const char* utf8) {
    HOST__check_fault("TEXT_create_string");
    if (!utf8) utf8 = "";
    int n = static_cast<int>(std::strlen(utf8));
    if (!TEXT::utf8_valid(utf8, n))
        ERROR_raise("text", __LINE__, TEXT_ERR_invalid_utf8, "TEXT_create_string: the string is not valid UTF-8");
    return new_text(utf8);
}

TEXT_s* TEXT_init_string(const char* locale_string) {
    HOST__check_fault("TEXT_init_string");
    if (!locale_string) locale_string = "";
    size_t n = std::strlen(locale_string);
    std::string utf8;
    if (locale_is_utf8()) {
        utf8.assign(locale_string, n);
        if (!TEXT::utf8_valid(utf8.data(), static_cast<int>(n)))
            ERROR_raise("text", __LINE__, TEXT_ERR_invalid_locale_string, "TEXT_init_string: invalid UTF-8");
    } else {
        Converter cv("UTF-8", TEXT_cs_ask_codeset_name());
        if (!cv.convert(locale_string, n, utf8))
            ERROR_raise("text", __LINE__, TEXT_ERR_invalid_locale_string,
                        "TEXT_init_string: the string is not valid in %s", TEXT_cs_ask_codeset_name());
        cv.finish(utf8);
    }
    return new_text(std::move(utf8));
}

char* TEXT_to_locale_sized(const TEXT_s* text, int max_size) {
    HOST__check_fault("TEXT_to_locale_sized");
    const std::string& s = text_checked(text, "TEXT_to_locale_sized")->utf8;
    int n = static_cast<int>(s.size());
    std::string out;
    if (locale_is_utf8()) {
        out.assign(s, 0, static_cast<size_t>(max_size < 0 ? n : TEXT::utf8_cut(s.data(), n, max_size)));
    } else {
        Converter cv(TEXT_cs_ask_codeset_name(), "UTF-8");
        size_t limit = max_size < 0 ? static_cast<size_t>(-1) : static_cast<size_t>(max_size);
        std::string one;
        for (int i = 0; i < n;) {
            int len = char_at(s.data(), i, n);
            one.clear();
            if (len == 0 || !cv.convert(s.data() + i, static_cast<size_t>(len), one))
                ERROR_raise("text", __LINE__, TEXT_ERR_not_representable,
                            "TEXT_to_locale_sized: the text cannot be written in %s", TEXT_cs_ask_codeset_name());
            if (out.size() + one.size() > limit) break;
            out += one;
            i += len;
        }
        one.clear();
        cv.finish(one);
        if (out.size() + one.size() <= limit) out += one;
    }
    char* copy = static_cast<char*>(SM_alloc(out.size() + 1));
    std::memcpy(copy, out.c_str(), out.size() + 1);
    return copy;
}

void TEXT_free_locale_string(char* locale_string) {
    if (!locale_string) return;
    ++locale_frees;
    SM_free(locale_string);
}

int TEXT_strlen(const TEXT_s* text) { return static_cast<int>(text_checked(text, "TEXT_strlen")->utf8.size()); }

char* TEXT_strcpy(char* dst, const TEXT_s* text) {
    const std::string& s = text_checked(text, "TEXT_strcpy")->utf8;
    if (!dst) ERROR_raise("text", __LINE__, ERROR_bad_argument_code, "TEXT_strcpy: null destination");
    std::memcpy(dst, s.c_str(), s.size() + 1);
    return dst;
}

TEXT_s* TEXT_truncate(const TEXT_s* text, int max_size) {
    HOST__check_fault("TEXT_truncate");
    const std::string& s = text_checked(text, "TEXT_truncate")->utf8;
    int cut = TEXT::utf8_cut(s.data(), static_cast<int>(s.size()), max_size);
    return new_text(s.substr(0, static_cast<size_t>(cut)));
}

const char* TEXT_ask_utf8(const TEXT_s* text) { return text_checked(text, "TEXT_ask_utf8")->utf8.c_str(); }

extern "C" void TEXT_free(TEXT_s* text) {
    if (!text) return;
    if (!live_text(text)) {
        HOST_log_printf("TEXT_free: %p is not a live text; ignored\n", static_cast<void*>(text));
        return;
    }
    text->magic = 0;
    text->~TEXT_s();
    SM_free(text);
}

int DRF_textpt_to_qvstring(TEXT_s* const* texts, int* legacy, int n) {
    if (int code = HOST__fault_code("DRF_textpt_to_qvstring")) return code;
    if (n < 0 || (n > 0 && (!texts || !legacy))) return ERROR_bad_argument_code;
    for (int i = 0; i < n; ++i) {
        const TEXT_s* t = texts[i];
        if (!live_text(t)) return ERROR_bad_argument_code;
        if (t->utf8.size() > static_cast<size_t>(DRF_QVSTRING_CHARS)) return TEXT_ERR_too_long_for_legacy;
    }
    for (int i = 0; i < n; ++i) {
        const std::string& s = texts[i]->utf8;
        int* record = legacy + static_cast<size_t>(i) * DRF_QVSTRING_WORDS;
        record[0] = static_cast<int>(s.size());
        char* chars = reinterpret_cast<char*>(record + 1);
        std::memset(chars, ' ', DRF_QVSTRING_CHARS);
        std::memcpy(chars, s.data(), s.size());
    }
    return 0;
}

void HOST_TEST_set_locale_codeset(const char* name) { codeset_override() = name ? name : ""; }
long HOST_TEST_locale_frees() { return locale_frees; }

namespace {
void reset_text() {
    codeset_override().clear();
    locale_frees = 0;
}
const HOST_reset_registration text_registration{{"text", HOST_RESET_service, nullptr, reset_text}};
}  // namespace
