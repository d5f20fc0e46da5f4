#pragma once
// Sine weaving, stopping at a line, and velocity integration.

#include "storage/world.h"
#include "systems/wave_samples.h"

/// Each wave steps its frame and moves its Body by the change of its sample;
/// `samples` is the axis's memo, kept from one update to the next.
void vertical_wave_system(World& world, WaveSamples& samples);
void horizontal_wave_system(World& world, WaveSamples& samples);
void stop_at_x_system(World& world);
void motion_system(World& world);
