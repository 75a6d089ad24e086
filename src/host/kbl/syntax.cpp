// Lexer and recursive-descent parser of the knowledge language.
#include "host/kbl/syntax.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "host/error/error.h"
#include "host/kbl/kbl.h"
#include "host/kbl/kbl_internal.h"

namespace KBL {
namespace {

enum class Tok { End, Ident, Integer, Number, String, Punct, Doc };

struct Token {
    Tok kind = Tok::End;
    std::string text;
    long long ival = 0;
    double num = 0;
    Pos pos;
};

class Lexer {
public:
    Lexer(const std::string& text, const std::string& origin) : s_(text), origin_(origin) {}

    [[noreturn]] void fail(Pos p, const std::string& what) const {
        ERROR_raise("kbl", __LINE__, KBL_ERR_syntax, "%s:%d:%d: %s", origin_.c_str(), p.line, p.col, what.c_str());
    }

    std::vector<Token> run() {
        std::vector<Token> out;
        for (;;) {
            skip_space(out);
            Token t;
            t.pos = here();
            if (i_ >= s_.size()) {
                out.push_back(t);
                return out;
            }
            char c = s_[i_];
            if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || percent_name(out)) {
                // Function names may start with '%' where a value is
                // expected, and hold '?' after their first character.
                size_t b = i_;
                if (c == '%') step();
                while (i_ < s_.size() &&
                       (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_' || s_[i_] == '?'))
                    step();
                t.kind = Tok::Ident;
                if (i_ - b > 132) fail(t.pos, "a name longer than 132 characters");
                t.text = s_.substr(b, i_ - b);
            } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                       (c == '.' && i_ + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_ + 1])))) {
                number(t);
            } else if (c == '"') {
                string(t);
            } else {
                static const char* two[] = {"==", "!=", "<=", ">=", "&&", "||"};
                t.kind = Tok::Punct;
                for (const char* p : two)
                    if (s_.compare(i_, 2, p) == 0) t.text = p;
                if (t.text.empty()) {
                    if (!std::strchr("(){}[],;:=<>+-*/%^#!", c))
                        fail(t.pos, std::string("unexpected character '") + c + "'");
                    t.text = std::string(1, c);
                }
                for (size_t k = 0; k < t.text.size(); ++k) step();
            }
            out.push_back(t);
        }
    }

private:
    Pos here() const { return {line_, col_}; }
    // A '%' followed by a letter or '_' starts a name where no value ends
    // before it (the start, an operator, a bracket opening) and after the
    // type of a function declaration ("function number %f"); after a value
    // it stays the remainder operator.
    bool percent_name(const std::vector<Token>& out) const {
        if (s_[i_] != '%' || i_ + 1 >= s_.size()) return false;
        char n = s_[i_ + 1];
        if (!std::isalpha(static_cast<unsigned char>(n)) && n != '_') return false;
        std::vector<const Token*> last;
        for (auto it = out.rbegin(); it != out.rend() && last.size() < 2; ++it)
            if (it->kind != Tok::Doc) last.push_back(&*it);
        if (last.empty()) return true;
        if (last[0]->kind == Tok::Punct) return last[0]->text != ")" && last[0]->text != "]" && last[0]->text != "}";
        if (last[0]->kind != Tok::Ident || last.size() < 2 || last[1]->kind != Tok::Ident) return false;
        std::string before = lower(last[1]->text);
        return before == "function" || before == "external";
    }
    void step() {
        if (s_[i_] == '\n') {
            ++line_;
            col_ = 1;
        } else {
            ++col_;
        }
        ++i_;
    }
    void skip_space(std::vector<Token>& out) {
        for (;;) {
            while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) step();
            if (s_.compare(i_, 3, "///") == 0) {
                Token d;
                d.kind = Tok::Doc;
                d.pos = here();
                for (int k = 0; k < 3; ++k) step();
                size_t b = i_;
                while (i_ < s_.size() && s_[i_] != '\n') step();
                d.text = s_.substr(b, i_ - b);
                while (!d.text.empty() && d.text[0] == ' ') d.text.erase(0, 1);
                out.push_back(d);
            } else if (s_.compare(i_, 2, "//") == 0) {
                while (i_ < s_.size() && s_[i_] != '\n') step();
            } else if (s_.compare(i_, 2, "/*") == 0) {
                Pos p = here();
                step();
                step();
                while (i_ < s_.size() && s_.compare(i_, 2, "*/") != 0) step();
                if (i_ >= s_.size()) fail(p, "comment without its end");
                step();
                step();
            } else {
                return;
            }
        }
    }
    void number(Token& t) {
        size_t b = i_;
        bool real = false;
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) step();
        if (i_ < s_.size() && s_[i_] == '.') {
            real = true;
            step();
            while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) step();
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            real = true;
            step();
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) step();
            if (i_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[i_]))) fail(t.pos, "bad number");
            while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) step();
        }
        if (i_ < s_.size() && (std::isalpha(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_'))
            fail(t.pos, "bad number");
        std::string text = s_.substr(b, i_ - b);
        if (real) {
            t.kind = Tok::Number;
            t.num = std::strtod(text.c_str(), nullptr);
        } else {
            errno = 0;
            long long v = std::strtoll(text.c_str(), nullptr, 10);
            if (errno == ERANGE || v > 2147483647LL) {
                t.kind = Tok::Number;
                t.num = std::strtod(text.c_str(), nullptr);
            } else {
                t.kind = Tok::Integer;
                t.ival = v;
            }
        }
        if (t.kind == Tok::Number && !std::isfinite(t.num)) fail(t.pos, "a number beyond the range of numbers");
        t.text = text;
    }
    void string(Token& t) {
        step();
        t.kind = Tok::String;
        for (;;) {
            if (i_ >= s_.size() || s_[i_] == '\n') fail(t.pos, "string without its closing quote");
            char c = s_[i_];
            if (c == '"') {
                step();
                return;
            }
            if (c == '\\') {
                step();
                if (i_ >= s_.size()) fail(t.pos, "string without its closing quote");
                char e = s_[i_];
                if (e == 'n')
                    t.text += '\n';
                else if (e == 't')
                    t.text += '\t';
                else if (e == '"' || e == '\\')
                    t.text += e;
                else
                    fail(here(), "unknown escape in a string");
                step();
                continue;
            }
            t.text += c;
            step();
        }
    }

    const std::string& s_;
    std::string origin_;
    size_t i_ = 0;
    int line_ = 1;
    int col_ = 1;
};

class Parser {
public:
    Parser(const std::string& text, const std::string& origin) : lex_(text, origin), origin_(origin) {
        toks_ = lex_.run();
    }

    FileSyntax file() {
        FileSyntax f;
        for (;;) {
            std::string doc = docs();
            if (at_end()) break;
            if (is_word("class")) {
                f.classes.push_back(class_decl());
            } else if (is_word("function") || is_word("external")) {
                f.functions.push_back(function_decl());
                f.functions.back().doc = doc;
            } else {
                fail("a class, function or external declaration expected");
            }
        }
        return f;
    }

    NodeP formula_only() {
        docs();
        NodeP e = expr();
        docs();
        if (!at_end()) fail("unexpected '" + cur().text + "' after the formula");
        return e;
    }

private:
    const Token& cur() const { return toks_[p_]; }
    bool at_end() const { return cur().kind == Tok::End; }
    [[noreturn]] void fail(const std::string& what) const { lex_.fail(cur().pos, what); }
    bool is_punct(const char* s) const { return cur().kind == Tok::Punct && cur().text == s; }
    bool is_word(const char* s) const { return cur().kind == Tok::Ident && lower(cur().text) == s; }
    void expect(const char* s) {
        if (!is_punct(s)) fail(std::string("'") + s + "' expected" + (at_end() ? " at the end" : ""));
        ++p_;
    }
    std::string ident(const char* what) {
        if (cur().kind != Tok::Ident) fail(std::string(what) + " expected");
        if (function_only(cur().text)) fail(std::string(what) + " expected: '%' and '?' belong to function names");
        return toks_[p_++].text;
    }
    // A name only a function may have (with '%' or '?').
    static bool function_only(const std::string& name) {
        return name.find_first_of("%?") != std::string::npos;
    }
    std::string function_name() {
        if (cur().kind != Tok::Ident) fail("a function name expected");
        return toks_[p_++].text;
    }
    std::string docs() {
        std::string d;
        while (cur().kind == Tok::Doc) {
            if (!d.empty()) d += "\n";
            d += toks_[p_++].text;
        }
        return d;
    }

    ClassSyntax class_decl() {
        ClassSyntax c;
        c.pos = cur().pos;
        ++p_;
        c.name = ident("a class name");
        if (is_word("extends")) {
            ++p_;
            c.ancestors.push_back(ident("a class name"));
            while (is_punct(",")) {
                ++p_;
                c.ancestors.push_back(ident("a class name"));
            }
        }
        expect("{");
        for (;;) {
            docs();  // a rule's doc comment is for readers of the file
            if (is_punct("}")) break;
            if (at_end()) fail("'}' expected at the end of class " + c.name);
            c.rules.push_back(rule_decl());
        }
        expect("}");
        return c;
    }

    std::vector<std::string> arg_names() {
        std::vector<std::string> a;
        expect("(");
        if (!is_punct(")")) {
            a.push_back(ident("an argument name"));
            while (is_punct(",")) {
                ++p_;
                a.push_back(ident("an argument name"));
            }
        }
        expect(")");
        return a;
    }

    std::string type_name(int* kind) {
        Pos at = cur().pos;
        std::string t = ident("a rule type");
        *kind = kind_of_type(t);
        if (*kind < 0) lex_.fail(at, "unknown rule type '" + t + "'");
        return t;
    }

    // The text of the tokens from `from` up to the current one, as written.
    std::string formula_text(size_t from) const {
        std::string s;
        for (size_t k = from; k < p_; ++k) {
            const Token& t = toks_[k];
            if (t.kind == Tok::Doc) continue;
            if (!s.empty()) s += ' ';
            if (t.kind == Tok::String) {
                std::string q = "\"";
                for (char c : t.text) {
                    if (c == '"' || c == '\\') q += '\\';
                    if (c == '\n') {
                        q += "\\n";
                        continue;
                    }
                    q += c;
                }
                s += q + "\"";
            } else {
                s += t.text;
            }
        }
        return s;
    }

    NodeP expr_with_text(std::string* text) {
        size_t from = p_;
        NodeP e = expr();
        *text = formula_text(from);
        return e;
    }

    RuleSyntax rule_decl() {
        RuleSyntax r;
        r.pos = cur().pos;
        static const std::pair<const char*, unsigned> quals[] = {
            {"parameter", Q_parameter}, {"modifiable", Q_modifiable}, {"canonical", Q_canonical},
            {"cached", Q_cached},       {"uncached", Q_uncached},     {"lookup", Q_lookup},
            {"hidden", Q_hidden},
        };
        for (bool more = true; more;) {
            more = false;
            for (const auto& q : quals)
                if (is_word(q.first)) {
                    r.qualifiers |= q.second;
                    ++p_;
                    more = true;
                }
        }
        if (is_word("child")) {
            ++p_;
            r.child = true;
            r.type = "Child";
            if (is_word("list")) {
                ++p_;
                r.child_list = true;
                r.type = "Child List";
            }
            r.name = ident("a rule name");
            expect(":");
            r.child_class = ident("a class name");
            r.formula = r.child_class;
            if (r.child_list) {
                expect("[");
                r.count = expr_with_text(&r.count_text);
                expect("]");
                r.formula += ", " + r.count_text;
            }
            if (is_punct("{")) {
                ++p_;
                while (!is_punct("}")) {
                    docs();
                    if (is_punct("}")) break;
                    std::string name = ident("a parameter name");
                    expect("=");
                    std::string text;
                    r.params.push_back(expr_with_text(&text));
                    r.param_texts.emplace_back(name, text);
                    expect(";");
                }
                ++p_;
            }
            if (is_punct(";")) ++p_;
            return r;
        }
        if (is_word("method")) {
            ++p_;
            r.qualifiers |= Q_method;
            r.type = type_name(&r.kind);
            r.name = ident("a method name");
            r.args = arg_names();
        } else {
            r.type = type_name(&r.kind);
            r.name = ident("a rule name");
            if (is_punct("[")) {
                ++p_;
                r.measure = ident("a measure");
                expect("]");
            }
        }
        expect("=");
        r.expr = expr_with_text(&r.formula);
        expect(";");
        return r;
    }

    FunctionSyntax function_decl() {
        FunctionSyntax f;
        f.pos = cur().pos;
        f.external = is_word("external");
        ++p_;
        f.type = type_name(&f.kind);
        f.name = function_name();
        f.args = arg_names();
        if (f.external) {
            if (!is_word("from")) fail("'from' expected");
            ++p_;
            if (cur().kind != Tok::String) fail("a library name in quotes expected");
            f.library = toks_[p_++].text;
            if (!is_word("symbol")) fail("'symbol' expected");
            ++p_;
            if (cur().kind != Tok::String) fail("a symbol name in quotes expected");
            f.symbol = toks_[p_++].text;
        } else {
            expect("=");
            f.expr = expr_with_text(&f.formula);
        }
        expect(";");
        return f;
    }

    // --- Formulas ------------------------------------------------------------------
    // One level per nesting: each expression (brackets, arguments, branches),
    // prefix operator and right operand of '^'; the formula itself is the
    // first, so kMaxNesting levels may nest inside it.
    struct Depth {
        Parser& p;
        explicit Depth(Parser& parser) : p(parser) {
            if (++p.depth_ > kMaxNesting + 1) p.too_deep(p.cur().pos);
        }
        ~Depth() { --p.depth_; }
    };
    [[noreturn]] void too_deep(Pos at) const {
        ERROR_raise("kbl", __LINE__, KBL_ERR_depth, "%s:%d:%d: formula nested too deeply", origin_.c_str(), at.line,
                    at.col);
    }
    // A node with all its kids: its height, refused beyond the limit before
    // anything is built on it, so that no tree gets deeper than the limit.
    NodeP sized(std::shared_ptr<Node> n) const {
        int below = 0;
        for (const NodeP& k : n->kids) below = std::max(below, k->height);
        n->height = below + 1;
        if (n->height > kMaxNesting + 1) too_deep(n->pos);
        return n;
    }

    NodeP expr() {
        Depth d(*this);
        Pos at = cur().pos;
        if (is_word("if")) {
            ++p_;
            auto n = std::make_shared<Node>();
            n->kind = NodeKind::If;
            n->pos = at;
            n->kids.push_back(expr());
            if (!is_word("then")) fail("'then' expected");
            ++p_;
            n->kids.push_back(expr());
            if (!is_word("else")) fail("'else' expected");
            ++p_;
            n->kids.push_back(expr());
            return sized(n);
        }
        if (is_word("let")) {
            ++p_;
            auto n = std::make_shared<Node>();
            n->kind = NodeKind::Let;
            n->pos = at;
            for (;;) {
                n->names.push_back(ident("a local name"));
                expect("=");
                n->kids.push_back(expr());
                if (!is_punct(",")) break;
                ++p_;
            }
            if (!is_word("in")) fail("'in' expected");
            ++p_;
            n->kids.push_back(expr());
            return sized(n);
        }
        return binary(1);
    }

    // Operator precedence: or 1, and 2, comparisons 3, + - 4, * / % 5, ^ 6 (right).
    int precedence(std::string* op) const {
        const Token& t = cur();
        if (t.kind == Tok::Ident) {
            std::string w = lower(t.text);
            if (w == "or") return *op = "or", 1;
            if (w == "and") return *op = "and", 2;
            if (w == "mod") return *op = "%", 5;
            return 0;
        }
        if (t.kind != Tok::Punct) return 0;
        const std::string& s = t.text;
        if (s == "||") return *op = "or", 1;
        if (s == "&&") return *op = "and", 2;
        if (s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=") return *op = s, 3;
        if (s == "+" || s == "-") return *op = s, 4;
        if (s == "*" || s == "/" || s == "%") return *op = s, 5;
        if (s == "^") return *op = s, 6;
        return 0;
    }

    NodeP binary(int min_prec) {
        NodeP left = unary();
        for (;;) {
            std::string op;
            int prec = precedence(&op);
            if (prec == 0 || prec < min_prec) return left;
            Pos at = cur().pos;
            ++p_;
            NodeP right;
            if (op == "^") {
                Depth d(*this);  // right-associative: recurses at the same precedence
                right = binary(prec);
            } else {
                right = binary(prec + 1);
            }
            auto n = std::make_shared<Node>();
            n->kind = NodeKind::Binary;
            n->pos = at;
            n->text = op;
            n->kids = {left, right};
            left = sized(n);
        }
    }

    NodeP unary() {
        Pos at = cur().pos;
        if (is_punct("-") || is_punct("+") || is_punct("!") || is_word("not")) {
            Depth d(*this);
            std::string op = lower(cur().text);
            if (op == "!") op = "not";
            ++p_;
            auto n = std::make_shared<Node>();
            n->kind = NodeKind::Unary;
            n->pos = at;
            n->text = op;
            // -2^2 is -(2^2); not a == b is not (a == b).
            n->kids.push_back(op == "not" ? binary(3) : binary(6));
            return sized(n);
        }
        return postfix();
    }

    std::vector<NodeP> call_args() {
        std::vector<NodeP> a;
        expect("(");
        if (!is_punct(")")) {
            a.push_back(expr());
            while (is_punct(",")) {
                ++p_;
                a.push_back(expr());
            }
        }
        expect(")");
        return a;
    }

    NodeP postfix() {
        NodeP e = primary();
        int links = 0;
        for (;;) {
            Pos at = cur().pos;
            if (is_punct(":")) {
                if (++links > kMaxNesting) lex_.fail(at, "chain too long");
                ++p_;
                auto n = std::make_shared<Node>();
                n->pos = at;
                if (cur().kind == Tok::Integer) {
                    n->kind = NodeKind::Member;
                    n->ival = toks_[p_++].ival;
                    n->kids.push_back(e);
                } else {
                    n->text = ident("a rule or child name");
                    if (is_punct("(")) {
                        n->kind = NodeKind::MethodCall;
                        n->kids.push_back(e);
                        for (auto& a : call_args()) n->kids.push_back(a);
                    } else {
                        n->kind = NodeKind::Member;
                        n->ival = -1;
                        n->kids.push_back(e);
                    }
                }
                e = sized(n);
            } else if (is_punct("[")) {
                ++p_;
                auto n = std::make_shared<Node>();
                n->kind = NodeKind::Index;
                n->pos = at;
                n->kids.push_back(e);
                n->kids.push_back(expr());
                expect("]");
                e = sized(n);
            } else {
                return e;
            }
        }
    }

    NodeP primary() {
        const Token& t = cur();
        auto n = std::make_shared<Node>();
        n->pos = t.pos;
        switch (t.kind) {
        case Tok::Integer:
            n->kind = NodeKind::Integer;
            n->ival = t.ival;
            ++p_;
            return n;
        case Tok::Number:
            n->kind = NodeKind::Number;
            n->num = t.num;
            ++p_;
            return n;
        case Tok::String:
            n->kind = NodeKind::String;
            n->text = t.text;
            ++p_;
            return n;
        case Tok::Ident: {
            std::string w = lower(t.text);
            if (w == "true" || w == "false") {
                n->kind = NodeKind::Boolean;
                n->ival = w == "true";
                ++p_;
                return n;
            }
            static const char* reserved[] = {"if", "then", "else", "let", "in", "and", "or", "not", "mod"};
            for (const char* r : reserved)
                if (w == r) fail("'" + t.text + "' cannot start a value");
            n->text = t.text;
            ++p_;
            if (is_punct("(")) {
                n->kind = NodeKind::Call;
                n->kids = call_args();
                return sized(n);
            }
            if (function_only(n->text)) lex_.fail(n->pos, "'" + n->text + "' names only a function: '(' expected");
            n->kind = NodeKind::Ident;
            return n;
        }
        case Tok::Punct:
            if (t.text == "(") {
                ++p_;
                NodeP e = expr();
                expect(")");
                return e;
            }
            if (t.text == "{") {
                ++p_;
                n->kind = NodeKind::List;
                if (!is_punct("}")) {
                    n->kids.push_back(expr());
                    while (is_punct(",")) {
                        ++p_;
                        n->kids.push_back(expr());
                    }
                }
                expect("}");
                return sized(n);
            }
            if (t.text == "#") {
                ++p_;
                n->kind = NodeKind::Name;
                n->text = ident("a name after '#'");
                return n;
            }
            fail("unexpected '" + t.text + "'");
        case Tok::End: fail("a value expected at the end");
        default: fail("unexpected doc comment");
        }
    }

    Lexer lex_;
    std::string origin_;
    std::vector<Token> toks_;
    size_t p_ = 0;
    int depth_ = 0;
};

}  // namespace

FileSyntax parse_file(const std::string& text, const std::string& origin) { return Parser(text, origin).file(); }

NodeP parse_formula(const std::string& text, const std::string& origin) {
    return Parser(text, origin).formula_only();
}

int kind_of_type(const std::string& type) {
    static const std::pair<const char*, int> kinds[] = {
        {"any", 0},           {"boolean", KBL_KIND_boolean}, {"frame", KBL_KIND_frame},
        {"tag", KBL_KIND_tag}, {"integer", KBL_KIND_integer}, {"list", KBL_KIND_list},
        {"name", KBL_KIND_name}, {"number", KBL_KIND_number}, {"instance", KBL_KIND_instance},
        {"point", KBL_KIND_point}, {"string", KBL_KIND_string}, {"vector", KBL_KIND_vector},
        {"user", KBL_KIND_user}, {"error", KBL_KIND_error},
    };
    std::string t = lower(type);
    for (const auto& k : kinds)
        if (t == k.first) return k.second;
    return -1;
}

const std::vector<std::string>& rule_type_names() {
    static const auto& names = *new std::vector<std::string>{
        "Any",    "Boolean", "Error",  "Frame",  "Instance", "Integer", "List",  "Name",
        "Number", "Point",   "String", "Tag",    "User",     "Vector",  "Child", "Child List",
    };
    return names;
}

bool is_identifier(const std::string& s) {
    if (s.empty() || s.size() > 132) return false;
    if (!std::isalpha(static_cast<unsigned char>(s[0])) && s[0] != '_') return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

}  // namespace KBL
