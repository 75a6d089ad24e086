// Formulas of the expression service: a small lexer, a recursive-descent
// parser into a tree, and its evaluation.  Positions are 1-based character
// offsets into the formula; every error names one.
//
//   sum     := product (('+' | '-') product)*
//   product := unary (('*' | '/') unary)*
//   unary   := ('-' | '+') unary | power
//   power   := primary ('^' unary)?          right-associative: 2^3^2 = 2^9
//   primary := number | name | name '(' [sum (',' sum)*] ')' | '(' sum ')'
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace EXP {

struct Node {
    enum Kind { Number, Name, Negate, Add, Subtract, Multiply, Divide, Power, Call };
    Kind kind = Number;
    double number = 0.0;
    std::string name;  // a name, or the function of a call
    int pos = 0;       // where it starts (the operator for binary nodes)
    std::vector<Node> args;
};

// An occurrence of a name in the formula: 0-based byte offset and length.
struct NameUse {
    std::string name;
    size_t offset;
    size_t length;
};

struct Formula {
    std::string text;
    Node root;
    std::vector<NameUse> uses;        // every name, in order of appearance
    std::vector<std::string> names;   // each name once, in order of first use
};

// Parses a formula; raises EXP_ERR_syntax with a message that gives the
// position ("Syntax error at position 4: ...").
std::shared_ptr<const Formula> parse(const std::string& text);
// The same in another language of the same grammar: `calls` says which
// functions it has (false for a name it lacks) and their least and most
// numbers of arguments (most -1: any); the expression service's own
// functions are then unknown unless it names them.
using CallArity = std::function<bool(const std::string& name, int* min_args, int* max_args)>;
std::shared_ptr<const Formula> parse(const std::string& text, const CallArity* calls);

// True for the names of the functions a formula can call.
bool is_function_name(const std::string& name);

// Evaluates a parsed formula; `value_of` gives the value of a name (and may
// raise).  Raises EXP_ERR_evaluation for a result that is not a finite
// number, with the position of the operation.
using ValueOf = std::function<double(const std::string& name, int pos)>;
double evaluate(const Formula& formula, const ValueOf& value_of);
// The same, telling `value_of` whether the name stands in the argument of
// a function of angles (sin, cos, tan, and the functions of a number such
// as abs, min or round inside one), where it is read as an angle.
using ValueAs = std::function<double(const std::string& name, int pos, bool angle_argument)>;
double evaluate_with_angles(const Formula& formula, const ValueAs& value_of);
// The same in another language (parsed with its CallArity): `call_value`
// gives the value of each call from its node, evaluating the argument
// nodes it wants with `eval` (and may raise); the operators, their errors
// and the finite-result check are the service's.
using EvalNode = std::function<double(const Node& node)>;
using CallValue = std::function<double(const Node& call, const EvalNode& eval)>;
double evaluate(const Formula& formula, const ValueOf& value_of, const CallValue& call_value);

// The formula with each use of `from` replaced by `to`.
std::string rename_in(const Formula& formula, const std::string& from, const std::string& to);

}  // namespace EXP
