#pragma once
// The compiler-specific attributes the game uses (GCC's, which Clang also
// understands), named once here so the code says what it wants and the
// spelling lives in one place.

/// Inline this function into every caller, even where the optimiser would not.
#define KESTRIX_ALWAYS_INLINE [[gnu::always_inline]]
/// Never inline this function: keeps a rare path out of a hot caller.
#define KESTRIX_NEVER_INLINE [[gnu::noinline]]

/// Two floats, or two doubles, side by side, with the arithmetic operators
/// acting lane by lane: each lane rounds exactly as the scalar operation.
using FloatPair = float __attribute__((vector_size(2 * sizeof(float))));
using DoublePair = double __attribute__((vector_size(2 * sizeof(double))));
