// The knowledge language's syntax: the lexer and the recursive-descent
// parser (precedence climbing for operators) of class files and formulas,
// and the syntax tree they build.  The grammar is in
// docs/knowledge-language.md.  Errors raise KBL_ERR_syntax (or
// KBL_ERR_depth for nesting deeper than kMaxNesting) with a message
// "origin:line:column: what".
//
// No formula tree is deeper than kMaxNesting + 1 nodes: a chain of
// operators or of postfix links ("1+1+1", "l[1][1]") is as deep as it is
// long, and is refused once it passes the limit, while it is built.  The
// evaluator and the release of a tree may therefore recurse.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace KBL {

constexpr int kMaxNesting = 200;  // brackets, operators and calls within one formula

struct Pos {
    int line = 1;
    int col = 1;
};

enum class NodeKind {
    Integer,   // ival
    Number,    // num
    String,    // text
    Boolean,   // ival
    Name,      // #text
    List,      // {kids}
    Ident,     // text: a local, a keyword (self, parent, children, root) or a rule of self
    Member,    // kids[0]:text (a rule or child of an instance) or kids[0]:ival (a list member)
    Call,      // text(kids...): a built-in, a function or a method of self
    MethodCall,  // kids[0]:text(kids[1..])
    Unary,     // op kids[0]
    Binary,    // kids[0] op kids[1]
    If,        // if kids[0] then kids[1] else kids[2]
    Let,       // let names[i] = kids[i] ... in kids.back()
    Index,     // kids[0][kids[1]]
};

struct Node;
using NodeP = std::shared_ptr<const Node>;
struct Node {
    NodeKind kind;
    Pos pos;
    int height = 1;  // nodes on the longest path down from this one (a leaf: 1)
    long long ival = 0;
    double num = 0;
    std::string text;  // names, strings, operators
    std::vector<NodeP> kids;
    std::vector<std::string> names;
};

// Rule qualifiers.
enum Qualifier : unsigned {
    Q_parameter = 1u << 0,
    Q_modifiable = 1u << 1,
    Q_canonical = 1u << 2,
    Q_cached = 1u << 3,
    Q_uncached = 1u << 4,
    Q_lookup = 1u << 5,
    Q_hidden = 1u << 6,
    Q_method = 1u << 7,
};

// One rule of a class as written.
struct RuleSyntax {
    std::string name;
    std::string type;     // as written ("Number", "child", "child list", ...)
    int kind = 0;         // the value kind of the type (0: any)
    unsigned qualifiers = 0;
    std::string formula;  // the formula's text as written (child rules: the class)
    NodeP expr;           // null for child rules
    std::string measure;  // "[Length]" after the name; empty for none
    // Child and child-list rules.
    bool child = false;
    bool child_list = false;
    std::string child_class;
    std::string count_text;
    NodeP count;  // child list: number of members
    std::vector<std::pair<std::string, std::string>> param_texts;
    std::vector<NodeP> params;
    // Methods: argument names.
    std::vector<std::string> args;
    Pos pos;
};

struct ClassSyntax {
    std::string name;
    std::vector<std::string> ancestors;
    std::vector<RuleSyntax> rules;
    Pos pos;
};

struct FunctionSyntax {
    std::string name;
    std::string type;
    int kind = 0;
    std::vector<std::string> args;
    std::string formula;
    NodeP expr;
    std::string doc;
    // External functions: declared only.
    bool external = false;
    std::string library;
    std::string symbol;
    Pos pos;
};

struct FileSyntax {
    std::vector<ClassSyntax> classes;
    std::vector<FunctionSyntax> functions;
};

// Parses a class file's text; `origin` names it in messages.
FileSyntax parse_file(const std::string& text, const std::string& origin);
// Parses one formula.
NodeP parse_formula(const std::string& text, const std::string& origin);

// The value kind of a type name in any letter case; 0 for "any", -1 for
// none.  Child types are not value kinds (-1).
int kind_of_type(const std::string& type);
// The rule types the language knows, as written in the documentation.
const std::vector<std::string>& rule_type_names();
// Whether `s` is a valid rule, class or instance name.
bool is_identifier(const std::string& s);

}  // namespace KBL
