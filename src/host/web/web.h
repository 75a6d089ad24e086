// The host's web-page author: fills a page template with data of the work
// part and writes the page.  The template language (docs/host/web.md,
// "Web pages"):
//
//   {{var N}}        the N-th registered variable (1 and up); empty when none
//   {{part KEY}}     data of the work part: name, file, units, description,
//                    objects, modified, version
//   {{KEYWORD text}} a registered parser keyword: its routine gets the text
//                    and what it returns is inserted (null: nothing)
//   {{! text}}       a comment: nothing
//   {{open}}         the two characters "{{"
//
// Everything else is copied as it stands.  Every inserted value is
// HTML-escaped (& < > " ').  There are no includes: a template reads no file
// but itself.  An unknown directive inserts nothing and is reported through
// the message routine; a "{{" without its "}}" is a syntax error and writes
// nothing.  The page is written to a temporary file beside the output and
// renamed over it, so a failure never leaves half a page.
#pragma once

constexpr int WEB_ERR_syntax = 3555001;
constexpr int WEB_ERR_bad_option = 3555002;
constexpr int WEB_ERR_not_a_template = 3555003;

// Routines the author calls back: a parser keyword's (the directive's text;
// returns the text to insert or null) and the message routine.
typedef const char* (*WEB_parser_fn_t)(const char* text);
typedef void (*WEB_message_fn_t)(const char* text);

// The recursion mark: set while the author runs for the interface.
bool WEB_ask_recursion();
void WEB_set_recursion();
void WEB_clear_recursion();

// Registers the variables: an array of texts ended by a null pointer; the
// author reads them (by position) each time it runs.
void WEB_register_vars(char* const* vars);
void WEB_register_parser_function(const char* keyword, WEB_parser_fn_t fn);
void WEB_set_message_function(WEB_message_fn_t fn);

// Authors `output` from `template_file`.  Option 0 writes the page; 1 also
// reports the file written through the message routine; any other value is
// WEB_ERR_bad_option.  `mode` is reserved (1).  Raises: a missing template
// 1020001, one that cannot be read 1020002, not a regular file
// WEB_ERR_not_a_template, an output directory that does not exist 1020010,
// an output that cannot be written 1020002 or 1020007, a syntax error
// WEB_ERR_syntax, no work part 641050.
void WEB_main(int option, int mode, const char* template_file, const char* output);
// Writes the host's own page of the work part (the part's data) to the file.
void WEB_write_to_file(const char* file);
