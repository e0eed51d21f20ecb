// Preprocessor helpers: apply a macro to every argument of a list.
#pragma once

// Recursion for the preprocessor: each rescan by TV_EXPAND unrolls one more list element, so the
// list length is bounded by the nested rescans.
#define TV_PARENS ()
#define TV_EXPAND(...) TV_EXPAND4(TV_EXPAND4(TV_EXPAND4(TV_EXPAND4(__VA_ARGS__))))
#define TV_EXPAND4(...) TV_EXPAND3(TV_EXPAND3(TV_EXPAND3(TV_EXPAND3(__VA_ARGS__))))
#define TV_EXPAND3(...) TV_EXPAND2(TV_EXPAND2(TV_EXPAND2(TV_EXPAND2(__VA_ARGS__))))
#define TV_EXPAND2(...) TV_EXPAND1(TV_EXPAND1(TV_EXPAND1(TV_EXPAND1(__VA_ARGS__))))
#define TV_EXPAND1(...) __VA_ARGS__
#define TV_FOR_EACH(macro, ...) __VA_OPT__(TV_EXPAND(TV_FOR_EACH_HELPER(macro, __VA_ARGS__)))
// The name and its parentheses stay apart until the next rescan, since a macro cannot expand
// inside itself.
#define TV_FOR_EACH_HELPER(macro, a1, ...) macro(a1) __VA_OPT__(TV_FOR_EACH_AGAIN TV_PARENS(macro, __VA_ARGS__))
#define TV_FOR_EACH_AGAIN() TV_FOR_EACH_HELPER
