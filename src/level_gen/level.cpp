#include "level_gen/level.h"

SpawnSchedule generate_level() { return SpawnSchedule{}; }
