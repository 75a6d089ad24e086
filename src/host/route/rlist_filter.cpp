// Filter clauses of report lists: a small language of the layer's own,
// parsed by hand into a tree and evaluated per record.  Nothing of a clause
// is ever handed to another interpreter.
//
//   clause     := or
//   or         := and { OR and }
//   and        := unary { AND unary }
//   unary      := NOT unary | '(' or ')' | comparison
//   comparison := field op literal
//   field      := a letter or '_', then letters, digits and '_' (a field name, without case)
//   op         := '=' | '<>' | '<' | '<=' | '>' | '>=' | LIKE
//   literal    := number (decimal) | 'text' (a quote inside doubled: '')
//
// Keywords are without case.  LIKE matches the value's text against a
// pattern where '*' stands for any run of characters and '?' for one byte.
// A number compares numerically with an integer or real field, and with a
// text field whose value reads as a number; anything else compares texts.
// A record without a value in the field fails every comparison.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/route/rlist.h"
#include "host/route/route.h"
#include "host/text/text.h"

using TRX::Routing::RlistField;
using TRX::Routing::RlistList;
using TRX::Routing::RlistRecord;
using TRX::Routing::RlistValue;

enum RlOp { rl_eq, rl_ne, rl_lt, rl_le, rl_gt, rl_ge, rl_like };

struct RLIST_clause {
    enum Kind { k_or, k_and, k_not, k_cmp } kind = k_cmp;
    std::unique_ptr<RLIST_clause> a, b;
    // A comparison.
    std::string field;
    RlOp op = rl_eq;
    bool number = false;
    double num = 0;
    std::string text;
    int offset = -1;  // bound
    int type = 0;
};

void RLIST_clause_deleter::operator()(RLIST_clause* c) const { delete c; }

namespace {

[[noreturn]] void rl_bad(const char* why) { RLIST__raise(RLIST_ERR_bad_clause, why); }

class RlParser {
public:
    explicit RlParser(const std::string& s) : s_(s) {}
    std::unique_ptr<RLIST_clause> Parse() {
        skip();
        if (p_ == s_.size()) rl_bad("an empty clause");
        auto c = parse_or(0);
        skip();
        if (p_ != s_.size()) rl_bad("text after the clause");
        return c;
    }

private:
    void skip() {
        while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t' || s_[p_] == '\n' || s_[p_] == '\r')) ++p_;
    }
    static bool word_char(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }
    // The keyword at the position (as a whole word, without case).
    bool keyword(const char* k) {
        skip();
        size_t n = std::strlen(k);
        if (p_ + n > s_.size() || strncasecmp(s_.c_str() + p_, k, n) != 0) return false;
        if (p_ + n < s_.size() && word_char(s_[p_ + n])) return false;
        p_ += n;
        return true;
    }
    static void depth_check(int depth) {
        if (depth > RLIST_max_clause_depth) rl_bad("a clause nested too deep");
    }
    std::unique_ptr<RLIST_clause> join(RLIST_clause::Kind k, std::unique_ptr<RLIST_clause> a,
                                       std::unique_ptr<RLIST_clause> b) {
        auto c = std::make_unique<RLIST_clause>();
        c->kind = k;
        c->a = std::move(a);
        c->b = std::move(b);
        return c;
    }
    std::unique_ptr<RLIST_clause> parse_or(int depth) {
        auto c = parse_and(depth);
        while (keyword("OR")) c = join(RLIST_clause::k_or, std::move(c), parse_and(depth));
        return c;
    }
    std::unique_ptr<RLIST_clause> parse_and(int depth) {
        auto c = parse_unary(depth);
        while (keyword("AND")) c = join(RLIST_clause::k_and, std::move(c), parse_unary(depth));
        return c;
    }
    std::unique_ptr<RLIST_clause> parse_unary(int depth) {
        depth_check(depth + 1);
        if (keyword("NOT")) return join(RLIST_clause::k_not, parse_unary(depth + 1), nullptr);
        skip();
        if (p_ < s_.size() && s_[p_] == '(') {
            ++p_;
            auto c = parse_or(depth + 1);
            skip();
            if (p_ >= s_.size() || s_[p_] != ')') rl_bad("a parenthesis not closed");
            ++p_;
            return c;
        }
        return parse_comparison();
    }
    std::unique_ptr<RLIST_clause> parse_comparison() {
        skip();
        auto c = std::make_unique<RLIST_clause>();
        size_t start = p_;
        if (p_ >= s_.size() || !(word_char(s_[p_]) && !(s_[p_] >= '0' && s_[p_] <= '9'))) rl_bad("a field name expected");
        while (p_ < s_.size() && word_char(s_[p_])) ++p_;
        c->field = s_.substr(start, p_ - start);
        if (c->field.size() > RLIST_max_name) rl_bad("a field name too long");
        skip();
        if (keyword("LIKE")) {
            c->op = rl_like;
        } else if (p_ < s_.size()) {
            char x = s_[p_];
            char y = p_ + 1 < s_.size() ? s_[p_ + 1] : 0;
            if (x == '=') { c->op = rl_eq; p_ += 1; }
            else if (x == '<' && y == '>') { c->op = rl_ne; p_ += 2; }
            else if (x == '<' && y == '=') { c->op = rl_le; p_ += 2; }
            else if (x == '>' && y == '=') { c->op = rl_ge; p_ += 2; }
            else if (x == '<') { c->op = rl_lt; p_ += 1; }
            else if (x == '>') { c->op = rl_gt; p_ += 1; }
            else rl_bad("an operator expected");
        } else {
            rl_bad("an operator expected");
        }
        skip();
        if (p_ >= s_.size()) rl_bad("a value expected");
        if (s_[p_] == '\'') {
            ++p_;
            for (;;) {
                if (p_ >= s_.size()) rl_bad("a text not terminated");
                if (s_[p_] == '\'') {
                    if (p_ + 1 < s_.size() && s_[p_ + 1] == '\'') {
                        c->text += '\'';
                        p_ += 2;
                        continue;
                    }
                    ++p_;
                    break;
                }
                c->text += s_[p_++];
            }
        } else {
            const char* end = nullptr;
            if (!TEXT::decimal(s_.c_str() + p_, &end, &c->num)) rl_bad("a number or quoted text expected");
            c->number = true;
            c->text.assign(s_.c_str() + p_, end);
            p_ = static_cast<size_t>(end - s_.c_str());
            if (p_ < s_.size() && word_char(s_[p_])) rl_bad("a number followed by text");
        }
        if (c->op == rl_like && c->number) rl_bad("LIKE takes a quoted pattern");
        return c;
    }

    const std::string& s_;
    size_t p_ = 0;
};

void rl_bind(RLIST_clause& c, const RlistList& list) {
    if (c.kind != RLIST_clause::k_cmp) {
        if (c.a) rl_bind(*c.a, list);
        if (c.b) rl_bind(*c.b, list);
        return;
    }
    for (size_t i = 0; i < list.fields.size(); ++i) {
        auto* f = OM_cast<RlistField>(TAG_ask_pointer_of_tag(list.fields[i]));
        if (f && f->name.size() == c.field.size() && strncasecmp(f->name.c_str(), c.field.c_str(), c.field.size()) == 0) {
            c.offset = static_cast<int>(i);
            c.type = f->type;
            return;
        }
    }
    RLIST__raise(RLIST_ERR_unknown_field, "a clause names a field the list does not have");
}

// '*' any run, '?' one byte.
bool rl_like_match(const char* s, const char* p) {
    const char* star = nullptr;
    const char* back = nullptr;
    while (*s) {
        if (*p == '?' || (*p && *p != '*' && *p == *s)) {
            ++s;
            ++p;
        } else if (*p == '*') {
            star = p++;
            back = s;
        } else if (star) {
            p = star + 1;
            s = ++back;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return !*p;
}

template <class T>
bool rl_order(RlOp op, const T& a, const T& b) {
    switch (op) {
    case rl_eq: return a == b;
    case rl_ne: return !(a == b);
    case rl_lt: return a < b;
    case rl_le: return !(b < a);
    case rl_gt: return b < a;
    case rl_ge: return !(a < b);
    default: return false;
    }
}

bool rl_compare(const RLIST_clause& c, const RlistRecord& r) {
    if (c.offset < 0 || static_cast<size_t>(c.offset) >= r.values.size()) return false;
    const RlistValue& v = r.values[static_cast<size_t>(c.offset)];
    if (!v.set) return false;
    // Numbers first: no text is made for a numeric comparison.
    if (c.op != rl_like && c.number) {
        switch (c.type) {
        case ZY_RLIST_FIELD_INT: return rl_order(c.op, static_cast<double>(v.i), c.num);
        case ZY_RLIST_FIELD_REAL: return rl_order(c.op, v.r, c.num);
        case ZY_RLIST_FIELD_TAG: return rl_order(c.op, static_cast<double>(v.t), c.num);
        default: {
            double num = 0;
            if (TEXT::decimal_word(v.s.c_str(), &num)) return rl_order(c.op, num, c.num);
            break;
        }
        }
    }
    if (c.type == ZY_RLIST_FIELD_TEXT || c.type == 0)
        return c.op == rl_like ? rl_like_match(v.s.c_str(), c.text.c_str()) : rl_order(c.op, v.s, c.text);
    char buf[64];
    switch (c.type) {
    case ZY_RLIST_FIELD_INT: std::snprintf(buf, sizeof buf, "%d", v.i); break;
    case ZY_RLIST_FIELD_REAL: std::snprintf(buf, sizeof buf, "%.17g", v.r); break;
    default: std::snprintf(buf, sizeof buf, "%u", v.t); break;
    }
    if (c.op == rl_like) return rl_like_match(buf, c.text.c_str());
    return rl_order(c.op, std::string(buf), c.text);
}

bool rl_eval(const RLIST_clause& c, const RlistRecord& r) {
    switch (c.kind) {
    case RLIST_clause::k_or: return rl_eval(*c.a, r) || rl_eval(*c.b, r);
    case RLIST_clause::k_and: return rl_eval(*c.a, r) && rl_eval(*c.b, r);
    case RLIST_clause::k_not: return !rl_eval(*c.a, r);
    default: return rl_compare(c, r);
    }
}

}  // namespace

RLIST_clause_ptr RLIST__parse_clause(const std::string& text) {
    if (text.size() > RLIST_max_text) rl_bad("a clause too long");
    return RLIST_clause_ptr(RlParser(text).Parse().release());
}

void RLIST__bind_clause(RLIST_clause& clause, const RlistList& list) { rl_bind(clause, list); }

bool RLIST__eval_clause(const RLIST_clause& clause, const RlistRecord& record) { return rl_eval(clause, record); }
