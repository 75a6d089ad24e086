#include "host/error/error.h"
#include "host/reset.h"
#include "host/error/traceback.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "host/log.h"
#include "host/mach/mach.h"

namespace TRX {
namespace Error {

Exception::Exception(int code, std::string message, const char* file, int line)
    : code_(code), message_(std::move(message)), file_(file ? file : ""), line_(line) {}
Exception::~Exception() = default;

void Exception::noteCaught(const char* file, int line, int level) {
    if (MACH__checking_level >= 1 && level > 0)
        HOST_log_printf("Exception %d (%s) caught at %s:%d level %d\n", code_, message_.c_str(), file, line, level);
}
void Exception::acknowledge(int) {}
void Exception::noteHandled() {}

Severe::Severe() = default;
Severe::~Severe() = default;

Exception* Severe::Convert(const std::exception& e) {
    converted_ = std::make_unique<Exception>(ERROR_severe_code, std::string("severe: ") + e.what());
    return converted_.get();
}

}  // namespace Error
}  // namespace TRX

static std::string vformat(const char* format, va_list ap) {
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) return std::string();
    std::string out(static_cast<size_t>(n), '\0');
    std::vsnprintf(&out[0], out.size() + 1, format, ap);
    return out;
}

namespace {
bool error_traceback = false;
}

void ERROR_set_traceback(bool on) { error_traceback = on; }
bool ERROR_ask_traceback() { return error_traceback; }

void ERROR_raise(const char* file, int line, int code, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::string message = format ? vformat(format, ap) : std::string();
    va_end(ap);
    if (error_traceback && MACH__checking_level >= 1) HOST_log_write("ERROR " + std::to_string(code) + " raised at " + (file ? file : "?") + ":" +
                                        std::to_string(line) + ": " + message + "\n");
    throw TRX::Error::Exception(code, message, file, line);
}

void ERROR_internal(const char* file, int line, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::string message = format ? vformat(format, ap) : std::string();
    va_end(ap);
    throw TRX::Error::Exception(ERROR_internal_code, message, file, line);
}

void ERROR_note(const char* file, int line, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::string text = vformat(format, ap);
    va_end(ap);
    HOST_log_write(text);
}

void ERROR_lprintf(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::string text = vformat(format, ap);
    va_end(ap);
    HOST_log_write(text);
}

void ERROR_assertion_failed(const char* file, int line, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::string text = vformat(format, ap);
    va_end(ap);
    HOST_log_printf("*** Assertion failed at %s:%d: %s\n", file, line, text.c_str());
}

namespace {
struct Range {
    int base;
    int range;
    ERROR_decoder_fn_t decoder;
    const void* table;
};
std::vector<Range>& ranges() {
    static auto& r = *new std::vector<Range>;
    return r;
}
}  // namespace

namespace {
// The tables were registered by the interface's start-up, which runs again.
void reset_decoders() {
    ranges().clear();
    error_traceback = false;
}
const HOST_reset_registration error_registration{{"error decoders", HOST_RESET_service, nullptr, reset_decoders}};
}  // namespace

void ERROR_register_decoder_fn(int base, int range, ERROR_decoder_fn_t decoder, const void* table) {
    for (auto& r : ranges()) {
        if (r.base == base) {  // a later registration of the same range replaces the earlier
            r = Range{base, range, decoder, table};
            return;
        }
    }
    ranges().push_back(Range{base, range, decoder, table});
}

const char* ERROR_decode_in_table(int code, const void* table) {
    if (!table) return nullptr;
    for (auto* p = static_cast<const ERROR_code_text_s*>(table); p->code != 0 || p->text != nullptr; ++p)
        if (p->code == code) return p->text;
    return nullptr;
}

// Texts the host holds itself, for ranges the interface does not register.
extern const ERROR_code_text_s HOST_own_error_table[];
extern const ERROR_code_text_s SF_error_texts[];
const ERROR_code_text_s* SFPPR__error_texts();

const char* ERROR_decode(int code) {
    bool registered = false;  // a table of the code's range is registered
    for (auto& r : ranges()) {
        if (code >= r.base && code < r.base + r.range && r.decoder) {
            registered = true;
            const char* t = r.decoder(code, r.table);
            if (t) return t;
        }
    }
    if (const char* t = ERROR_decode_in_table(code, HOST_own_error_table)) return t;
    // The post-processor's codes: the host holds their texts before any
    // post call registers the table.
    if (!registered && code >= 1540401 && code < 1540467)
        if (const char* t = ERROR_decode_in_table(code, SFPPR__error_texts())) return t;
    // The analysis range: the host's texts where no table of it is
    // registered (a registered table says which of its codes have texts).
    return registered ? nullptr : ERROR_decode_in_table(code, SF_error_texts);
}

int ERROR_ask_routine_name(const void* address, int size, char* buffer) {
    if (!buffer || size < 1) return 1;
    buffer[0] = '\0';
    if (!address) return 1;
    Dl_info info;
    if (dladdr(address, &info) == 0 || !info.dli_sname) return 1;
    std::snprintf(buffer, static_cast<size_t>(size), "%s", info.dli_sname);
    return 0;
}

int ERROR_cxx_demangle(const char* name, char* buffer, int size) {
    if (!name || !buffer || size < 1) return 1;
    int status = 0;
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    if (status == 0 && d) {
        std::snprintf(buffer, static_cast<size_t>(size), "%s", d);
        std::free(d);
        return 0;
    }
    std::free(d);
    // A C name is its own demangled form.
    if (name[0] != '\0' && !(name[0] == '_' && name[1] == 'Z')) {
        std::snprintf(buffer, static_cast<size_t>(size), "%s", name);
        return 0;
    }
    return 1;
}
