#include "host/exp/parser.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "host/error/error.h"
#include "host/exp/exp.h"

namespace EXP {
namespace {

constexpr double kDegree = M_PI / 180.0;

enum class Tok { Number, Name, Op, End };

struct Token {
    Tok kind;
    std::string text;  // the name or the operator character
    double number;
    size_t offset;     // 0-based
};

[[noreturn]] void syntax_error(size_t offset, const char* what) {
    ERROR_raise("exp", __LINE__, EXP_ERR_syntax, "Syntax error at position %zu: %s", offset + 1, what);
}

std::vector<Token> lex(const std::string& s) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c)) {
            ++i;
            continue;
        }
        if (std::isdigit(c) || (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            size_t start = i;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
            if (i < s.size() && s[i] == '.') {
                ++i;
                while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
            }
            if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
                size_t j = i + 1;
                if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
                if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
                    i = j;
                    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
                } else {
                    syntax_error(i, "exponent without digits");
                }
            }
            if (i < s.size() && (std::isalpha(static_cast<unsigned char>(s[i])) || s[i] == '_'))
                syntax_error(i, "a name cannot follow a number");
            std::string lexeme = s.substr(start, i - start);
            double number = std::strtod(lexeme.c_str(), nullptr);
            if (!std::isfinite(number)) syntax_error(start, "a number beyond the range of numbers");
            out.push_back({Tok::Number, lexeme, number, start});
            continue;
        }
        if (std::isalpha(c) || c == '_') {
            size_t start = i;
            while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) ++i;
            out.push_back({Tok::Name, s.substr(start, i - start), 0.0, start});
            continue;
        }
        if (std::strchr("+-*/^(),", c)) {
            out.push_back({Tok::Op, std::string(1, static_cast<char>(c)), 0.0, i});
            ++i;
            continue;
        }
        syntax_error(i, "unexpected character");
    }
    out.push_back({Tok::End, std::string(), 0.0, s.size()});
    return out;
}

struct Function {
    const char* name;
    int min_args;
    int max_args;  // -1: any number from min_args
};

const Function kFunctions[] = {
    {"sin", 1, 1},   {"cos", 1, 1},   {"tan", 1, 1},  {"asin", 1, 1},  {"acos", 1, 1},  {"atan", 1, 1},
    {"atan2", 2, 2}, {"sqrt", 1, 1},  {"abs", 1, 1},  {"min", 2, -1},  {"max", 2, -1},  {"exp", 1, 1},
    {"ln", 1, 1},    {"log", 1, 1},   {"log10", 1, 1}, {"floor", 1, 1}, {"ceil", 1, 1},  {"round", 1, 1},
    {"hypot", 2, 2}, {"mod", 2, 2},   {"pi", 0, 0},
};

const Function* parser_find_function(const std::string& name) {
    for (const Function& f : kFunctions)
        if (name == f.name) return &f;
    return nullptr;
}

class Parser {
public:
    Parser(const std::string& text, Formula& out, const CallArity* calls = nullptr)
        : toks_(lex(text)), out_(out), calls_(calls) {}

    Node parse_all() {
        if (peek().kind == Tok::End) syntax_error(peek().offset, "empty formula");
        Node n = sum();
        if (peek().kind != Tok::End) {
            if (is_op(")")) syntax_error(peek().offset, "')' without '('");
            syntax_error(peek().offset, "operator expected");
        }
        return n;
    }

private:
    const Token& peek() const { return toks_[at_]; }
    bool is_op(const char* op) const { return peek().kind == Tok::Op && peek().text == op; }
    const Token& next() { return toks_[at_++]; }
    static int pos(const Token& t) { return static_cast<int>(t.offset) + 1; }

    static Node binary(Node::Kind kind, const Token& op, Node lhs, Node rhs) {
        Node n;
        n.kind = kind;
        n.pos = pos(op);
        n.args.push_back(std::move(lhs));
        n.args.push_back(std::move(rhs));
        return n;
    }

    Node sum() {
        Links links(*this);
        Node lhs = product();
        while (is_op("+") || is_op("-")) {
            const Token& op = next();
            links.add(op);
            lhs = binary(op.text == "+" ? Node::Add : Node::Subtract, op, std::move(lhs), product());
        }
        return lhs;
    }

    Node product() {
        Links links(*this);
        Node lhs = unary();
        while (is_op("*") || is_op("/")) {
            const Token& op = next();
            links.add(op);
            lhs = binary(op.text == "*" ? Node::Multiply : Node::Divide, op, std::move(lhs), unary());
        }
        return lhs;
    }

    // Every nesting (parentheses, signs, powers, arguments) passes here;
    // chain links count too (Links).
    struct Depth {
        explicit Depth(Parser& p) : p_(p) {
            if (++p_.depth_ > kMaxDepth) syntax_error(p_.peek().offset, "nested too deeply");
        }
        ~Depth() { --p_.depth_; }
        Parser& p_;
    };

    // Each link of a chain (`a+b-c`, `a*b/c`) is one more level: the chain
    // is a left-deep tree, which evaluation and destruction walk
    // recursively.  The levels are given back when the chain ends.
    struct Links {
        explicit Links(Parser& p) : p_(p) {}
        void add(const Token& op) {
            ++n_;
            if (++p_.depth_ > kMaxDepth) syntax_error(op.offset, "nested too deeply");
        }
        ~Links() { p_.depth_ -= n_; }
        Parser& p_;
        int n_ = 0;
    };

    Node unary() {
        Depth depth(*this);
        if (is_op("-") || is_op("+")) {
            const Token& op = next();
            Node operand = unary();
            if (op.text == "+") return operand;
            Node n;
            n.kind = Node::Negate;
            n.pos = pos(op);
            n.args.push_back(std::move(operand));
            return n;
        }
        return power();
    }

    Node power() {
        Node base = primary();
        if (is_op("^")) {
            const Token& op = next();
            return binary(Node::Power, op, std::move(base), unary());
        }
        return base;
    }

    Node primary() {
        const Token& t = next();
        Node n;
        n.pos = pos(t);
        switch (t.kind) {
            case Tok::Number:
                n.kind = Node::Number;
                n.number = t.number;
                return n;
            case Tok::Name:
                if (is_op("(")) return call(t);
                n.kind = Node::Name;
                n.name = t.text;
                out_.uses.push_back({t.text, t.offset, t.text.size()});
                return n;
            case Tok::End:
                syntax_error(t.offset, "unexpected end of formula");
            case Tok::Op:
                if (t.text == "(") {
                    Node inner = sum();
                    if (!is_op(")")) syntax_error(peek().offset, "')' expected");
                    next();
                    return inner;
                }
                syntax_error(t.offset, "value expected");
        }
        syntax_error(t.offset, "value expected");
    }

    Node call(const Token& name) {
        int min_args = 0, max_args = -1;
        if (calls_) {
            if (!(*calls_)(name.text, &min_args, &max_args)) syntax_error(name.offset, "unknown function");
        } else {
            const Function* f = parser_find_function(name.text);
            if (!f) syntax_error(name.offset, "unknown function");
            min_args = f->min_args, max_args = f->max_args;
        }
        next();  // '('
        Node n;
        n.kind = Node::Call;
        n.name = name.text;
        n.pos = pos(name);
        if (!is_op(")")) {
            n.args.push_back(sum());
            while (is_op(",")) {
                next();
                n.args.push_back(sum());
            }
        }
        if (!is_op(")")) syntax_error(peek().offset, "',' or ')' expected");
        next();
        int count = static_cast<int>(n.args.size());
        if (count < min_args || (max_args >= 0 && count > max_args))
            syntax_error(name.offset, "wrong number of arguments");
        return n;
    }

    static constexpr int kMaxDepth = 200;
    std::vector<Token> toks_;
    size_t at_ = 0;
    int depth_ = 0;
    Formula& out_;
    const CallArity* calls_ = nullptr;
};

[[noreturn]] void eval_error(int pos, const char* what) {
    ERROR_raise("exp", __LINE__, EXP_ERR_evaluation, "Cannot evaluate at position %d: %s", pos, what);
}

double checked_result(double v, int pos) {
    if (!std::isfinite(v)) eval_error(pos, "the result is not a finite number");
    return v;
}

double call(const Node& n, const std::vector<double>& a) {
    const std::string& f = n.name;
    auto domain = [&](bool ok) {
        if (!ok) eval_error(n.pos, "argument out of the function's domain");
    };
    if (f == "sin") return std::sin(a[0] * kDegree);
    if (f == "cos") return std::cos(a[0] * kDegree);
    if (f == "tan") return std::tan(a[0] * kDegree);
    if (f == "asin") return domain(a[0] >= -1.0 && a[0] <= 1.0), std::asin(a[0]) / kDegree;
    if (f == "acos") return domain(a[0] >= -1.0 && a[0] <= 1.0), std::acos(a[0]) / kDegree;
    if (f == "atan") return std::atan(a[0]) / kDegree;
    if (f == "atan2") return std::atan2(a[0], a[1]) / kDegree;
    if (f == "sqrt") return domain(a[0] >= 0.0), std::sqrt(a[0]);
    if (f == "abs") return std::fabs(a[0]);
    if (f == "min" || f == "max") {
        double r = a[0];
        for (double v : a) r = f == "min" ? std::min(r, v) : std::max(r, v);
        return r;
    }
    if (f == "exp") return std::exp(a[0]);
    if (f == "ln") return domain(a[0] > 0.0), std::log(a[0]);
    if (f == "log" || f == "log10") return domain(a[0] > 0.0), std::log10(a[0]);
    if (f == "floor") return std::floor(a[0]);
    if (f == "ceil") return std::ceil(a[0]);
    if (f == "round") return std::round(a[0]);
    if (f == "hypot") return std::hypot(a[0], a[1]);
    if (f == "mod") return domain(a[1] != 0.0), std::fmod(a[0], a[1]);
    if (f == "pi") return M_PI;
    eval_error(n.pos, "unknown function");
}

// Functions whose argument is an angle, and those that give back a number
// of the same kind as their arguments (an angle argument stays one).
bool takes_angle(const std::string& f) { return f == "sin" || f == "cos" || f == "tan"; }
bool keeps_kind(const std::string& f) {
    return f == "abs" || f == "min" || f == "max" || f == "floor" || f == "ceil" || f == "round" || f == "mod";
}

double eval(const Node& n, const ValueAs& value_of, const CallValue* call_value, bool angle) {
    auto sub = [&](const Node& a) { return eval(a, value_of, call_value, angle); };
    switch (n.kind) {
        case Node::Number:
            return n.number;
        case Node::Name:
            return value_of(n.name, n.pos, angle);
        case Node::Negate:
            return -sub(n.args[0]);
        case Node::Add:
            return checked_result(sub(n.args[0]) + sub(n.args[1]), n.pos);
        case Node::Subtract:
            return checked_result(sub(n.args[0]) - sub(n.args[1]), n.pos);
        case Node::Multiply:
            return checked_result(sub(n.args[0]) * sub(n.args[1]), n.pos);
        case Node::Divide: {
            double a = sub(n.args[0]), b = sub(n.args[1]);
            if (b == 0.0) eval_error(n.pos, "division by zero");
            return checked_result(a / b, n.pos);
        }
        case Node::Power: {
            double a = sub(n.args[0]), b = eval(n.args[1], value_of, call_value, false);
            if (a < 0.0 && b != std::floor(b)) eval_error(n.pos, "a negative number to a fractional power");
            if (a == 0.0 && b < 0.0) eval_error(n.pos, "zero to a negative power");
            return checked_result(std::pow(a, b), n.pos);
        }
        case Node::Call: {
            if (call_value) {
                const EvalNode arg = [&](const Node& a) { return eval(a, value_of, call_value, false); };
                return checked_result((*call_value)(n, arg), n.pos);
            }
            const bool inner = takes_angle(n.name) || (angle && keeps_kind(n.name));
            std::vector<double> args;
            args.reserve(n.args.size());
            for (const Node& a : n.args) args.push_back(eval(a, value_of, call_value, inner));
            return checked_result(call(n, args), n.pos);
        }
    }
    eval_error(n.pos, "unknown operation");
}

ValueAs plain(const ValueOf& value_of) {
    return [&value_of](const std::string& name, int pos, bool) { return value_of(name, pos); };
}

}  // namespace

std::shared_ptr<const Formula> parse(const std::string& text) { return parse(text, nullptr); }

std::shared_ptr<const Formula> parse(const std::string& text, const CallArity* calls) {
    auto f = std::make_shared<Formula>();
    f->text = text;
    Parser p(text, *f, calls);
    f->root = p.parse_all();
    for (const NameUse& u : f->uses) {
        bool seen = false;
        for (const std::string& n : f->names) seen = seen || n == u.name;
        if (!seen) f->names.push_back(u.name);
    }
    return f;
}

bool is_function_name(const std::string& name) { return parser_find_function(name) != nullptr; }

double evaluate(const Formula& formula, const ValueOf& value_of) {
    return eval(formula.root, plain(value_of), nullptr, false);
}

double evaluate_with_angles(const Formula& formula, const ValueAs& value_of) {
    return eval(formula.root, value_of, nullptr, false);
}

double evaluate(const Formula& formula, const ValueOf& value_of, const CallValue& call_value) {
    return eval(formula.root, plain(value_of), &call_value, false);
}

std::string rename_in(const Formula& formula, const std::string& from, const std::string& to) {
    std::string out;
    size_t at = 0;
    for (const NameUse& u : formula.uses) {
        if (u.name != from) continue;
        out.append(formula.text, at, u.offset - at);
        out += to;
        at = u.offset + u.length;
    }
    out.append(formula.text, at, std::string::npos);
    return out;
}

}  // namespace EXP
