// Host error service: exceptions, the host log, the decoder registry,
// assertions and caller names.
#pragma once
#include <exception>
#include <memory>
#include <string>

namespace TRX {
namespace Error {

// The host's exception: carries an integer code.
class Exception : public std::exception {
public:
    Exception(int code, std::string message, const char* file = "", int line = 0);
    ~Exception() override;
    int askCode() const { return code_; }
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& file() const { return file_; }
    int line() const { return line_; }
    // The three operations a handler calls on a caught exception.
    virtual void noteCaught(const char* file, int line, int level);
    virtual void acknowledge(int level);
    virtual void noteHandled();

private:
    int code_;
    std::string message_;
    std::string file_;
    int line_;
};

// Built on the stack in each handler; converts a foreign exception into a
// host one (code ERROR_severe_code).
class Severe {
public:
    Severe();
    ~Severe();
    Exception* Convert(const std::exception& e);

private:
    std::unique_ptr<Exception> converted_;
};

}  // namespace Error
}  // namespace TRX

// Code of an exception that was not the host's own.
constexpr int ERROR_severe_code = 3000001;
// Code of an allocation the host could not satisfy.
constexpr int ERROR_no_memory_code = 3000002;
// Code of an argument that a host service refused.
constexpr int ERROR_bad_argument_code = 3000003;

// Code of the host's internal error (ERROR_internal).
constexpr int ERROR_internal_code = 3000004;

[[noreturn]] void ERROR_raise(const char* file, int line, int code, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Raises the host's internal error (ERROR_internal_code) with a message.
[[noreturn]] void ERROR_internal(const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void ERROR_note(const char* file, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
void ERROR_lprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ERROR_assertion_failed(const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The outcome of an operation that returns 0 or a host code: what `body`
// returns, or the code of the host error it raises.
template <class Body>
int ERROR_code_of(Body&& body) {
    try {
        return body();
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

// Decoder registry.
struct ERROR_code_text_s {
    int code;
    const char* text;
};
typedef const char* (*ERROR_decoder_fn_t)(int code, const void* table);
void ERROR_register_decoder_fn(int base, int range, ERROR_decoder_fn_t decoder, const void* table);
const char* ERROR_decode_in_table(int code, const void* table);
// The text of a code, or null when no registered range or host table has one.
const char* ERROR_decode(int code);

// The name of the routine that holds a code address, and its demangling.
#define ERROR_address_of_caller() (__builtin_extract_return_addr(__builtin_return_address(0)))
int ERROR_ask_routine_name(const void* address, int size, char* buffer);
// 0 on success.
int ERROR_cxx_demangle(const char* name, char* buffer, int size);

// Fault injection (fault.cpp).  Non-zero while any service is armed, so a
// service's check costs one test when none is.
extern int HOST__faults_armed;
int HOST__armed_fault_code(const char* service);
[[noreturn]] void HOST__raise_fault(const char* service, int code);
// Fault injection for services that report by a result: the armed code, or 0.
inline int HOST__fault_code(const char* service) { return HOST__faults_armed ? HOST__armed_fault_code(service) : 0; }
// Fault injection: raises the code armed for `service` by the testing surface.
inline void HOST__check_fault(const char* service) {
    if (HOST__faults_armed)
        if (int code = HOST__armed_fault_code(service)) HOST__raise_fault(service, code);
}
