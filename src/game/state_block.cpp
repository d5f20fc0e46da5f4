/*
 * Turns a game state or a spawn schedule into text, and writes the former to a file. Entities are
 * first turned back into templates, so both dumps share the form canonical_text gives. The path
 * check and the write itself report failure in the same style, with an empty string for success.
 */
#include "game/state_block.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/regular_file.h"
#include "storage/canonical_text.h"

namespace {

Selection entities_holding_anything(const World& world) {
    Selection any;
    // The union holds an entity once however many component types it has, so it gets a single
    // line.
    for_each_component_type([&]<class T>() { any = unite(std::move(any), world.holders<T>()); });
    return any;
}

}  // namespace

std::string state_block(const GameState& state) {
    const World& world = state.world;
    std::string out = "frame " + std::to_string(state.frame_number) + " next_entity " +
                      std::to_string(world.next_entity) + " free " +
                      std::to_string(world.free_entities.size()) + "\n";
    entities_holding_anything(world).for_each([&](Entity e) {
        out += "e " + std::to_string(e) + " " + canonical_text(template_from_entity(world, e)) + "\n";
    });
    return out;
}

std::string write_state_file(const std::string& path, const GameState& state) {
    OpenedFile opened = open_to_write(path, O_TRUNC);
    if (!opened.file) return "cannot write " + path + ": " + opened.why;
    std::FILE* file = ::fdopen(opened.file.get(), "wb");
    if (file == nullptr) return "cannot write " + path + ": " + std::strerror(errno);
    // The stream owns the descriptor only once fdopen has succeeded; before that opened.file still
    // closes it, and without this release it would be closed twice.
    opened.file.release();
    const std::string text = state_block(state);
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closed even after a short write, so the stream does not leak; buffered bytes may fail to
    // reach the file only here.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) return "cannot write " + path + ": " + std::strerror(errno);
    return "";
}

std::string check_state_file(const std::string& path) {
    const std::string problem = output_problem(path);
    return problem.empty() ? "" : "cannot write " + path + ": " + problem;
}

std::string schedule_text(const SpawnSchedule& schedule) {
    std::vector<std::uint64_t> frames;
    frames.reserve(schedule.size());
    for (const auto& [frame, groups] : schedule.entries()) frames.push_back(frame);
    // Fixes the output order whatever order the container iterates in.
    std::sort(frames.begin(), frames.end());

    std::string out;
    for (std::uint64_t frame : frames) {
        out += "entry " + std::to_string(frame) + "\n";
        const std::vector<SpawnGroup>& groups = schedule.entries().at(frame);
        for (std::size_t g = 0; g < groups.size(); ++g) {
            out += "group " + std::to_string(g) + "\n";
            const std::vector<EntityTemplate>& templates = groups[g].templates;
            for (std::size_t i = 0; i < templates.size(); ++i) {
                out += "t " + std::to_string(i) + " " + canonical_text(templates[i]) + "\n";
            }
        }
    }
    return out;
}
