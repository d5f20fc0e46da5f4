#pragma once
// kestrix-sim's exit statuses.

namespace sim {

inline constexpr int exit_success = 0;
/// Bad options, or a key script or CSV file that cannot be read or written.
inline constexpr int exit_bad_input = 2;
/// --check found the entity store broken.
inline constexpr int exit_check_failed = 3;

}  // namespace sim
