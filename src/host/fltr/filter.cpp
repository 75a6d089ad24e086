// Filters of a part and the host's filter language: a hand-written
// recursive-descent compiler into a small tree, and its evaluation against
// objects.  A text is only ever read by the compiler below.
//
//   filter     := or-expr
//   or-expr    := and-expr { "or" and-expr }
//   and-expr   := unary { "and" unary }
//   unary      := "not" unary | "(" or-expr ")" | test
//   test       := key ("=" | "!=") value | "attr" value [("=" | "!=") value]
//   key        := name | type | subtype | layer | color | colour | part
//   value      := word | "quoted text"
//
// Keywords and keys ignore case.  Names, part names and attribute values
// match with the wildcards "*" (any run) and "?" (one character), case
// ignored.  Nesting (parentheses and "not") is limited to FLTR_max_depth,
// a compiled text to FLTR_max_compile_length characters.
#include <cctype>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "host/assy/assy.h"
#include "host/attr/attr.h"
#include "host/disp/disp.h"
#include "host/error/error.h"
#include "host/fltr/fltr.h"
#include "host/fltr/fltr_internal.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"

struct FLTR_compiled {
    enum Kind { k_or, k_and, k_not, k_name, k_type, k_subtype, k_layer, k_color, k_part, k_attr };
    Kind kind = k_or;
    bool negate = false;     // "!=" in place of "="
    bool has_value = true;   // attr without a value: the attribute exists
    std::string text;        // a pattern, or the attribute's title
    std::string value;       // the attribute's value pattern
    long number = 0;
    std::vector<std::unique_ptr<FLTR_compiled>> kids;
};

struct FLTR_environment {
    int version = 1;
};

namespace TRX {

class FLTR_filter : public OM::Object {
    TRX_OM_CLASS(FLTR_filter, OM::Object)
public:
    int EntityType() const override { return FLTR_filter_type; }
    std::string name;
    std::string text;
    // Built on the first evaluation, dropped on edit; never stored.
    std::shared_ptr<const FLTR_compiled> compiled;
};

}  // namespace TRX

using TRX::FLTR_filter;

namespace {

constexpr int kFilterPayloadVersion = 1;

FLTR_filter* filter_of(tag_t tag) {
    FLTR_filter* f = OM_cast<FLTR_filter>(tag ? TAG_ask_pointer_of_tag(tag) : nullptr);
    if (!f) ERROR_raise("filter", __LINE__, FLTR_ERR_no_filter, "Tag %u is not a filter", tag);
    return f;
}

void filter_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& f = static_cast<const FLTR_filter&>(o);
    out.PutI32(kFilterPayloadVersion);
    out.PutString(f.name);
    out.PutString(f.text);
}

std::unique_ptr<TRX::OM::Object> filter_read(PART_STORE::Reader& in) {
    std::unique_ptr<FLTR_filter> f(new FLTR_filter);
    int v = in.GetI32();
    if (v < 1) throw std::runtime_error("bad filter payload version");
    if (v > kFilterPayloadVersion) throw PART_STORE::Refused{641014};
    f->name = in.GetString();
    f->text = in.GetString();
    return f;
}

const bool filter_registered = [] {
    PART_STORE::RegisterClass("FLTR_filter", filter_write, filter_read);
    return true;
}();

int filter_text_code(const std::string& text) {
    return text.size() > static_cast<size_t>(FLTR_max_text) ? FLTR_ERR_bad_filter : 0;
}

// --- Compiler --------------------------------------------------------------------------

struct FilterToken {
    enum Kind { end, word, quoted, open, close, eq, ne } kind = end;
    std::string text;
};

class FilterCompiler {
public:
    explicit FilterCompiler(const std::string& text) : s_(text) {}

    std::unique_ptr<FLTR_compiled> Compile() {
        next();
        auto root = or_expr(0);
        if (tok_.kind != FilterToken::end) fail("unexpected text after the end of the filter");
        return root;
    }
    const std::string& Message() const { return message_; }

private:
    [[noreturn]] void fail(const std::string& why) {
        message_ = why;
        throw std::invalid_argument(why);
    }

    void next() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        tok_ = FilterToken{};
        if (pos_ >= s_.size()) return;
        const char c = s_[pos_];
        if (c == '(') {
            tok_.kind = FilterToken::open;
            ++pos_;
        } else if (c == ')') {
            tok_.kind = FilterToken::close;
            ++pos_;
        } else if (c == '=') {
            tok_.kind = FilterToken::eq;
            ++pos_;
        } else if (c == '!' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '=') {
            tok_.kind = FilterToken::ne;
            pos_ += 2;
        } else if (c == '"') {
            tok_.kind = FilterToken::quoted;
            ++pos_;
            while (true) {
                if (pos_ >= s_.size()) fail("a quoted text is not closed");
                if (s_[pos_] == '"') {
                    if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '"') {  // "" is a quote
                        tok_.text += '"';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                tok_.text += s_[pos_++];
            }
        } else if (std::isalnum(static_cast<unsigned char>(c)) || std::strchr("_.*?-+$#", c)) {
            tok_.kind = FilterToken::word;
            while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) ||
                                        std::strchr("_.*?-+$#", s_[pos_])))
                tok_.text += s_[pos_++];
        } else {
            fail(std::string("unexpected character '") + c + "'");
        }
    }

    bool keyword(const char* k) const { return tok_.kind == FilterToken::word && fltr_same_name(tok_.text, k); }

    std::unique_ptr<FLTR_compiled> node(FLTR_compiled::Kind kind) {
        auto n = std::make_unique<FLTR_compiled>();
        n->kind = kind;
        return n;
    }

    std::unique_ptr<FLTR_compiled> or_expr(int depth) {
        auto first = and_expr(depth);
        if (!keyword("or")) return first;
        auto n = node(FLTR_compiled::k_or);
        n->kids.push_back(std::move(first));
        while (keyword("or")) {
            next();
            n->kids.push_back(and_expr(depth));
        }
        return n;
    }

    std::unique_ptr<FLTR_compiled> and_expr(int depth) {
        auto first = unary(depth);
        if (!keyword("and")) return first;
        auto n = node(FLTR_compiled::k_and);
        n->kids.push_back(std::move(first));
        while (keyword("and")) {
            next();
            n->kids.push_back(unary(depth));
        }
        return n;
    }

    std::unique_ptr<FLTR_compiled> unary(int depth) {
        if (depth >= FLTR_max_depth) fail("the filter is nested too deeply");
        if (keyword("not")) {
            next();
            auto n = node(FLTR_compiled::k_not);
            n->kids.push_back(unary(depth + 1));
            return n;
        }
        if (tok_.kind == FilterToken::open) {
            next();
            auto inner = or_expr(depth + 1);
            if (tok_.kind != FilterToken::close) fail("a parenthesis is not closed");
            next();
            return inner;
        }
        return test();
    }

    std::string value() {
        if (tok_.kind != FilterToken::word && tok_.kind != FilterToken::quoted) fail("a value is missing");
        std::string v = tok_.text;
        next();
        return v;
    }

    bool op() {
        if (tok_.kind != FilterToken::eq && tok_.kind != FilterToken::ne) fail("\"=\" or \"!=\" is missing");
        const bool negate = tok_.kind == FilterToken::ne;
        next();
        return negate;
    }

    long number(const std::string& v) {
        char* end = nullptr;
        errno = 0;
        long n = std::strtol(v.c_str(), &end, 10);
        if (v.empty() || *end || errno) fail("a whole number is expected");
        return n;
    }

    std::unique_ptr<FLTR_compiled> test() {
        if (tok_.kind != FilterToken::word) fail("a test is expected");
        static const struct {
            const char* key;
            FLTR_compiled::Kind kind;
            bool numeric;
        } keys[] = {{"name", FLTR_compiled::k_name, false},   {"type", FLTR_compiled::k_type, true},
                    {"subtype", FLTR_compiled::k_subtype, true}, {"layer", FLTR_compiled::k_layer, true},
                    {"color", FLTR_compiled::k_color, true},  {"colour", FLTR_compiled::k_color, true},
                    {"part", FLTR_compiled::k_part, false}};
        if (keyword("attr")) {
            next();
            auto n = node(FLTR_compiled::k_attr);
            n->text = value();
            if (tok_.kind == FilterToken::eq || tok_.kind == FilterToken::ne) {
                n->negate = op();
                n->value = value();
            } else {
                n->has_value = false;
            }
            return n;
        }
        for (const auto& k : keys)
            if (keyword(k.key)) {
                next();
                auto n = node(k.kind);
                n->negate = op();
                n->text = value();
                if (k.numeric) n->number = number(n->text);
                return n;
            }
        fail("unknown test \"" + tok_.text + "\"");
    }

    const std::string& s_;
    size_t pos_ = 0;
    FilterToken tok_;
    std::string message_;
};

// --- Evaluation ------------------------------------------------------------------------

bool filter_glob(const char* p, const char* s) {
    // Iterative match with one backtrack point for the last "*".
    const char* star = nullptr;
    const char* mark = nullptr;
    while (*s) {
        if (*p == '*') {
            star = p++;
            mark = s;
        } else if (*p == '?' ||
                   (*p && std::toupper(static_cast<unsigned char>(*p)) == std::toupper(static_cast<unsigned char>(*s)))) {
            ++p;
            ++s;
        } else if (star) {
            p = star + 1;
            s = ++mark;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return !*p;
}

std::string filter_name_of(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return std::string();
    if (o->Name().empty() && OCC_is_part_occurrence(object))
        if (TRX::OM::Object* inst = TAG_ask_pointer_of_tag(OCC_ask_instance_of_part_occ(object))) return inst->Name();
    return o->Name();
}

std::string filter_part_name_of(tag_t object) {
    tag_t occ = OCC_is_part_occurrence(object) ? object
                : OCC_is_entity_occurrence(object) ? OCC_ask_part_occurrence(object)
                                                   : 0;
    tag_t part = occ ? OCC_ask_part_of_part_occ(occ) : 0;
    if (!part) return std::string();
    char* file = PART_ask_filename_of_part(part);
    std::string s = file ? file : "";
    SM_free(file);
    const size_t slash = s.find_last_of('/');
    if (slash != std::string::npos) s.erase(0, slash + 1);
    const size_t dot = s.find_last_of('.');
    if (dot != std::string::npos && dot > 0) s.erase(dot);
    return s;
}

std::string filter_attr_text(const TRX::Attr::Attr& a) {
    switch (a.type) {
        case TRX::Attr::Integer: return std::to_string(a.value.integer);
        case TRX::Attr::Real: {
            char b[64];
            std::snprintf(b, sizeof b, "%.15g", a.value.real);
            return b;
        }
        case TRX::Attr::IntPair: return std::to_string(a.value.pair[0]) + "," + std::to_string(a.value.pair[1]);
        case TRX::Attr::String: return a.value.text;
        default: return std::string();
    }
}

// A display property, or nothing for an object without one.
bool filter_display(tag_t object, bool layer, long* out) {
    try {
        *out = layer ? ES_ask_entity_layer(object) : ES_ask_entity_color(object);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool filter_eval(const FLTR_compiled& n, tag_t object) {
    bool r = false;
    switch (n.kind) {
        case FLTR_compiled::k_or:
            for (const auto& k : n.kids)
                if (filter_eval(*k, object)) return true;
            return false;
        case FLTR_compiled::k_and:
            for (const auto& k : n.kids)
                if (!filter_eval(*k, object)) return false;
            return true;
        case FLTR_compiled::k_not: return !filter_eval(*n.kids[0], object);
        case FLTR_compiled::k_name: r = filter_glob(n.text.c_str(), filter_name_of(object).c_str()); break;
        case FLTR_compiled::k_part: r = filter_glob(n.text.c_str(), filter_part_name_of(object).c_str()); break;
        case FLTR_compiled::k_type:
        case FLTR_compiled::k_subtype: {
            int type = 0, subtype = 0;
            RM_ask_entity_type_and_subtype(object, &type, &subtype);
            r = (n.kind == FLTR_compiled::k_type ? type : subtype) == n.number;
            break;
        }
        case FLTR_compiled::k_layer:
        case FLTR_compiled::k_color: {
            long v = 0;
            if (!filter_display(object, n.kind == FLTR_compiled::k_layer, &v)) return false;
            r = v == n.number;
            break;
        }
        case FLTR_compiled::k_attr: {
            for (const auto& item : TRX::Attr::ListUserAttributes(object, TRX::Attr::Any)) {
                if (!fltr_same_name(item.desc.title, n.text)) continue;
                if (!n.has_value) return true;
                if (filter_glob(n.value.c_str(), filter_attr_text(item.attr).c_str())) {
                    r = true;
                    break;
                }
            }
            if (!n.has_value) return false;
            break;
        }
    }
    return n.negate ? !r : r;
}

}  // namespace

TRX::OM::ClassId FLTR_class_id() { return FLTR_filter::ThisClassId(); }
bool FLTR_is_filter(tag_t tag) {
    return OM_cast<FLTR_filter>(tag ? TAG_ask_pointer_of_tag(tag) : nullptr) != nullptr;
}

int FLTR_create(tag_t part, const std::string& name, const std::string& text, tag_t* filter) {
    *filter = 0;
    fltr_check_part(part);
    fltr_check_name(name);
    if (int code = filter_text_code(text)) return code;
    FLTR_filter* f = OM_create<FLTR_filter>(part);
    f->name = name;
    f->text = text;
    *filter = f->Tag();
    return 0;
}

int FLTR_edit(tag_t filter, const std::string& name, const std::string& text) {
    FLTR_filter* f = filter_of(filter);
    fltr_check_name(name);
    if (int code = filter_text_code(text)) return code;
    OM_note_modify(f);
    f->name = name;
    f->text = text;
    f->compiled.reset();
    return 0;
}

void FLTR_ask_filter(tag_t filter, std::string* name, std::string* text) {
    const FLTR_filter* f = filter_of(filter);
    *name = f->name;
    *text = f->text;
}

const std::string& FLTR_ask_buff_string(tag_t filter) { return filter_of(filter)->text; }

const FLTR_compiled* FILTER_ask_filter_filter(tag_t filter) { return filter_of(filter)->compiled.get(); }

const FLTR_environment* FLTR_ask_environment() {
    static const FLTR_environment env;
    return &env;
}

bool FILTER_compile(tag_t filter, const std::string& text, const FLTR_environment*, std::string* message) {
    FLTR_filter* f = filter_of(filter);
    if (text.size() > static_cast<size_t>(FLTR_max_compile_length)) {
        if (message) *message = "the filter is too long";
        return false;
    }
    FilterCompiler c(text);
    try {
        f->compiled = c.Compile();
    } catch (const std::invalid_argument&) {
        if (message) *message = c.Message();
        return false;
    }
    return true;
}

void FILTER_evaluate(const FLTR_compiled* compiled, tag_t object, tag_t, bool* result, const FLTR_environment*) {
    *result = compiled && TAG_ask_pointer_of_tag(object) && filter_eval(*compiled, object);
}

tag_t FLTR_find_by_name(tag_t part, const std::string& name) {
    if (!part || name.empty()) return 0;
    const FLTR_filter* f =
        OM_find_in_part<FLTR_filter>(part, [&](const FLTR_filter& x) { return fltr_same_name(x.name, name); });
    return f ? f->Tag() : 0;
}
