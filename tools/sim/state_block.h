#pragma once
// The text forms kestrix-sim prints.

#include <string>

#include "storage/world.h"

namespace sim {

/// The world after a pass:
///   frame <frame_number> next_entity <next_entity> free <free entity count>
///   e <entity> <canonical text of the entity's template>
/// with one `e` line for each entity holding at least one component, in
/// increasing entity order. Every line ends with a line feed.
std::string state_block(const World& world);

/// The schedule, entries in increasing frame order:
///   entry <frame>
///   group <g>            (g from 0, for each group of the entry)
///   t <i> <canonical text>  (i from 0, for each template of the group)
std::string schedule_text(const SpawnSchedule& schedule);

}  // namespace sim
