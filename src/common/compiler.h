#pragma once
// The compiler-specific attributes the game uses (GCC's, which Clang also
// understands), named once here so the code says what it wants and the
// spelling lives in one place.

/// Inline this function into every caller, even where the optimiser would not.
#define KESTRIX_ALWAYS_INLINE [[gnu::always_inline]]
/// Never inline this function: keeps a rare path out of a hot caller.
#define KESTRIX_NEVER_INLINE [[gnu::noinline]]
/// Keep this definition in the object file even when nothing seems to use it.
#define KESTRIX_KEEP [[gnu::used]]
/// The function takes a printf format at argument `format_at` and its values
/// from argument `values_from` on: the compiler checks the two against each
/// other.
#define KESTRIX_PRINTF_FORMAT(format_at, values_from) [[gnu::format(printf, format_at, values_from)]]

/// Two floats, or two doubles, side by side, with the arithmetic operators
/// acting lane by lane: each lane rounds exactly as the scalar operation.
using FloatPair = float __attribute__((vector_size(2 * sizeof(float))));
using DoublePair = double __attribute__((vector_size(2 * sizeof(double))));
