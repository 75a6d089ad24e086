// What the knowledge-language exports share: their frame (the wrapper's
// initialisation check before the trace hook, the handler reporting against
// "zy_lx"), the module's system-log lines, the visible undo mark of the rule
// operations, host texts, the work part's instance manager, handle checks
// and the copies handed to callers.
#pragma once
#include <exception>
#include <optional>

#include "host/kbl/kbl.h"
#include "zy_frame.h"
#include "zy_lx.h"

// The frame of every export of the module: the wrapper returns 1105000
// before its trace hook when the interface is not initialised.
#define ZY_LX_FRAME(name)                                              \
    if (!::zy::initialised_now()) return ZY_ERR_NOT_INITIALIZED;           \
    ZY_TRACE(name)

// The body of an export, its host exceptions turned into their codes and
// reported against "zy_lx" at level 3.
#define ZY_LX_GUARDED(...) ::zy::lx::guarded(__LINE__, [&]() -> int __VA_ARGS__)

namespace zy::lx {

constexpr const char* kSource = "zy_lx";

template <class F>
int guarded(int line, F&& body) {
    ZY_TRY {
        return body();
    }
    catch (const std::exception& e) {
        return zy_section_.fail(::zy::handle_exception(e, kSource, line, 3));
    }
}

// The two system-log lines of an operation: "pre <name>" when made, "<name>"
// when closed (once; the destructor closes on every way out).
class Syslog {
public:
    explicit Syslog(const char* name);
    ~Syslog() { close(); }
    void close() noexcept;
    // The one way out without a closing line.
    void cancel() { name_ = nullptr; }
    Syslog(const Syslog&) = delete;
    Syslog& operator=(const Syslog&) = delete;

private:
    const char* name_;
};

// The visible undo mark of a rule operation.  resolve() closes the
// operation's log first (when given), then undoes to the mark when the
// status is not 0, then deletes the mark; without a mark from the host
// neither call is made.
class RuleMark {
public:
    explicit RuleMark(const char* label);
    ~RuleMark();
    int resolve(int status, Syslog* log = nullptr);
    int id() const { return mark_; }
    RuleMark(const RuleMark&) = delete;
    RuleMark& operator=(const RuleMark&) = delete;

private:
    int mark_ = 0;
};

// A modifying operation: its visible undo mark and its two log lines, in
// the operation's order (the mark first, or the "pre" line first); `body`
// (given the mark) runs guarded; the closing line comes before the mark is
// resolved by the status.
enum class Order { MarkFirst, LineFirst };
template <class F>
int marked(int line, const char* name, const char* label, Order order, F&& body) {
    std::optional<RuleMark> mark;
    std::optional<Syslog> log;
    if (order == Order::MarkFirst) mark.emplace(label);
    log.emplace(name);
    if (order == Order::LineFirst) mark.emplace(label);
    int status = guarded(line, [&]() -> int { return body(mark->id()); });
    return mark->resolve(status, &*log);
}

// A host text made from a caller's string, freed at the end of the scope.
class Text {
public:
    explicit Text(const char* s) : t_(DFK_init_string(s)) {}
    // A name chain: NULL names the root, "Root:".
    static Text chain(const char* s) { return Text(s ? s : "Root:"); }
    // Null stays null (an optional text).
    static Text optional(const char* s) { return s ? Text(s) : Text(); }
    // Takes a text the host handed out (may be null).
    static Text adopt(TEXT_s* t) {
        Text owner;
        owner.t_ = t;
        return owner;
    }
    Text(Text&& o) noexcept : t_(o.t_) { o.t_ = nullptr; }
    ~Text() { TEXT_free(t_); }
    const TEXT_s* get() const { return t_; }
    Text& operator=(const Text&) = delete;

private:
    Text() = default;
    TEXT_s* t_ = nullptr;
};

// Host lines freed at the end of the scope.
struct Lines {
    TEXT_lines_s l{0, nullptr};
    Lines() = default;
    // Takes the lines of a record the host allocated whole (may be null)
    // and frees the record itself.
    explicit Lines(TEXT_lines_s* whole);
    // Takes an array of `count` texts the host handed out (may be null).
    Lines(TEXT_s** texts, int count) : l{texts ? count : 0, texts} {}
    ~Lines() { TEXT_free_lines(&l); }
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;
};

// The instance manager of the work part: 1105012 without a work part,
// 3270063 when the work part has no knowledge model (raised).
TRX::IM::InstanceManager* work_manager();
// The work part (1105012 raised when there is none).
tag_t work_part();

// Raises `code` with the host's text for it.
[[noreturn]] void raise_code(int line, int code);

// A live value handed out by the host, or null.
Value* value_of(ZY_LX_value_t v);
// A live list, or null.
x_DList* lx_list_of(ZY_LX_list_t l);
// A live instance of the model, or null.
TRX::IM::Instance* instance_of(ZY_LX_instance_t i);
// A live rule, or null.
iRule_s* rule_of(ZY_LX_rule_t r);
// The plain kind of a live value.
inline int kind_of(const Value* v) { return strip_owner(v->type); }

inline ZY_LX_value_t handle(Value* v) { return reinterpret_cast<ZY_LX_value_t>(v); }
inline ZY_LX_list_t handle(x_DList* l) { return reinterpret_cast<ZY_LX_list_t>(l); }
inline ZY_LX_instance_t handle(TRX::IM::Instance* i) { return reinterpret_cast<ZY_LX_instance_t>(i); }
inline ZY_LX_rule_t handle(iRule_s* r) { return reinterpret_cast<ZY_LX_rule_t>(r); }

// A new value record of the caller's holding a copy of `src`.
Value* copy_for_caller(const Value* src);

// Copies of host texts for the caller, in the locale's code set (host
// blocks, ZY_free); null gives null.  take_text also frees the host's text.
inline char* locale_copy(const TEXT_s* text) { return text ? TEXT_to_locale(text) : nullptr; }
inline char* take_text(TEXT_s* text) { return locale_copy(Text::adopt(text).get()); }
// An array of the caller's (ZY_free_string_array) with a copy of each line;
// null for no lines.
char** copy_lines(const TEXT_lines_s& lines, int* count);

// The model object of a host object's tag (0 for none).
tag_t tag_of(const TRX::OM::Object* object);

}  // namespace zy::lx
