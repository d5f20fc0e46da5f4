#pragma once
// The sine of a float, taken in double precision and narrowed back.

/// The same bits as static_cast<float>(std::sin(static_cast<double>(x))) for
/// every x, in about half the time or less: late in the level each ship weaves at a
/// frequency of its own, so a thousand such sines are taken every update.
float narrow_sine(float x);
