/* The grammar of the macro language. The actions build the program tree through the
   compilation, which owns every node until the tree is complete; values on the parser's stack
   are node handles. The stacks hold at most 1024 entries.

   Lists grow from the left: a list of any length holds one stack entry while its next item is
   read, so that only real nesting (blocks, branches, brackets) fills the stacks, never the
   length of a program. */

%require "3.6"
%define api.pure full
%define api.prefix {macro}
%define api.token.prefix {TOKEN_}
%define api.value.type {int}
%define parse.error simple
/* A rule is reduced only once the token after it has been read, also where a single reduction is
   all the state allows: compile messages name that token and its position. */
%define lr.default-reduction accepting
%param {brimvale::MacroCompilation& compilation}
%expect 0

%code requires {
namespace brimvale {
class MacroCompilation;
}
}

%code top {
/* One entry more than the stacks may hold: the parser reports the overflow on storing the
   entry that fills its arrays. Equal initial and maximum sizes keep the stacks in fixed arrays. */
#define YYINITDEPTH 1025
#define YYMAXDEPTH 1025
}

%code {
#include "macro/MacroCompilation.h"

namespace {

int macrolex(MACROSTYPE* value, brimvale::MacroCompilation& compilation) {
    return compilation.NextToken(*value);
}

void macroerror(brimvale::MacroCompilation& compilation, const char* message) {
    compilation.SyntaxError(message);
}

using brimvale::BinOpCode;
constexpr int None = brimvale::MacroCompilation::NoNode;

}  // namespace
}

%token IDENTIFIER CONSTANT
%token VAR BEGIN END IF THEN ELSE WHILE DO FOR TO CALL AND OR DIV MOD
%token ASSIGN NE LE GE STRAY

%precedence THEN
%precedence ELSE
%left '=' NE GE LE '<' '>'
%left AND OR
%left '+' '-' '&'
%left '*' '/' DIV MOD
%left '^'
%precedence UMINUS

%start program

%%

program
    : stmtlist                                      { compilation.Finish($1); }
    ;

stmt
    : IDENTIFIER ASSIGN expr                        { $$ = compilation.Let($1, None, None, $3); }
    | IDENTIFIER '[' expr ']' ASSIGN expr           { $$ = compilation.Let($1, $3, None, $6); }
    | IDENTIFIER '[' expr ',' expr ']' ASSIGN expr  { $$ = compilation.Let($1, $3, $5, $8); }
    | FOR IDENTIFIER ASSIGN expr TO expr DO stmt    { $$ = compilation.For($2, $4, $6, $8); }
    | IF expr THEN stmt %prec THEN                  { $$ = compilation.If($2, $4, None); }
    | IF expr THEN stmt ELSE stmt                   { $$ = compilation.If($2, $4, $6); }
    | WHILE expr DO stmt                            { $$ = compilation.While($2, $4); }
    | IDENTIFIER exprlist                           { $$ = compilation.Procedure($1, $2); }
    | IDENTIFIER                                    { $$ = compilation.Procedure($1, None); }
    | VAR identlist                                 { compilation.Declare($2); $$ = None; }
    | BEGIN stmtlist END                            { $$ = $2; }
    | CALL IDENTIFIER ',' IDENTIFIER                { $$ = compilation.Call($2, $4, None); }
    | CALL IDENTIFIER ',' IDENTIFIER ',' exprlist   { $$ = compilation.Call($2, $4, $6); }
    ;

/* Every statement ends with ";"; a lone ";" may close a list, and may be the whole list. */
stmtlist
    : ';'                                           { $$ = compilation.EmptyList(); }
    | stmts                                         { $$ = $1; }
    | stmts ';'                                     { $$ = $1; }
    ;

stmts
    : stmt ';'                                      { $$ = compilation.ListOf($1); }
    | stmts stmt ';'                                { $$ = compilation.Append($1, $2); }
    ;

/* The names are declared together when the whole list has been read (see Declare). */
identlist
    : IDENTIFIER                                    { $$ = compilation.ListOf($1); }
    | identlist ',' IDENTIFIER                      { $$ = compilation.Append($1, $3); }
    ;

expr
    : expr '=' expr                                 { $$ = compilation.Binary(BinOpCode::Equal, $1, $3); }
    | expr NE expr                                  { $$ = compilation.Binary(BinOpCode::NotEqual, $1, $3); }
    | expr GE expr                                  { $$ = compilation.Binary(BinOpCode::GreaterEqual, $1, $3); }
    | expr LE expr                                  { $$ = compilation.Binary(BinOpCode::LessEqual, $1, $3); }
    | expr '<' expr                                 { $$ = compilation.Binary(BinOpCode::Less, $1, $3); }
    | expr '>' expr                                 { $$ = compilation.Binary(BinOpCode::Greater, $1, $3); }
    | expr AND expr                                 { $$ = compilation.Binary(BinOpCode::And, $1, $3); }
    | expr OR expr                                  { $$ = compilation.Binary(BinOpCode::Or, $1, $3); }
    | expr '+' expr                                 { $$ = compilation.Binary(BinOpCode::Add, $1, $3); }
    | expr '-' expr                                 { $$ = compilation.Binary(BinOpCode::Subtract, $1, $3); }
    | expr '&' expr                                 { $$ = compilation.Binary(BinOpCode::Concat, $1, $3); }
    | expr '*' expr                                 { $$ = compilation.Binary(BinOpCode::Multiply, $1, $3); }
    | expr '/' expr                                 { $$ = compilation.Binary(BinOpCode::Divide, $1, $3); }
    | expr DIV expr                                 { $$ = compilation.Binary(BinOpCode::Div, $1, $3); }
    | expr MOD expr                                 { $$ = compilation.Binary(BinOpCode::Mod, $1, $3); }
    | expr '^' expr                                 { $$ = compilation.Binary(BinOpCode::Power, $1, $3); }
    | '-' expr %prec UMINUS                         { $$ = compilation.Negate($2); }
    | '(' expr ')'                                  { $$ = $2; }
    | CONSTANT                                      { $$ = $1; }
    | IDENTIFIER                                    { $$ = compilation.Read($1, None, None); }
    | IDENTIFIER '[' expr ']'                       { $$ = compilation.Read($1, $3, None); }
    | IDENTIFIER '[' expr ',' expr ']'              { $$ = compilation.Read($1, $3, $5); }
    | IDENTIFIER '(' exprlist ')'                   { $$ = compilation.Function($1, $3); }
    | IDENTIFIER '(' ')'                            { $$ = compilation.Function($1, None); }
    ;

exprlist
    : expr                                          { $$ = compilation.ListOf($1); }
    | exprlist ',' expr                             { $$ = compilation.Append($1, $3); }
    ;

%%
