#pragma once
// The nineteen component types. Components are plain values; textures,
// sounds, projectile templates and death-effect groups inside them are
// shared handles, so copying a component shares those objects.
//
// Defaults and setters are the value builders the prefabs use: a prefab
// starts from a default and changes single fields. Each type's `name` is how
// checks and messages call it; its `storage` is how its storage keeps the
// values (StoragePolicy): plain data is bare, a type holding shared handles
// is owning, and a type whose holders are asked about by key is by_key.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "assets/handles.h"
#include "storage/storage_policy.h"

struct EntityTemplate;
struct SpawnGroup;

/// A new shared empty template / group (the defaults of Weapon and DeathEffect).
std::shared_ptr<const EntityTemplate> make_empty_template();
std::shared_ptr<const SpawnGroup> make_empty_group();

struct Sprite {
    static constexpr std::string_view name = "Sprite";
    static constexpr StoragePolicy storage = StoragePolicy::owning;
    TextureHandle texture = texture_by_name("no-texture.png");

    Sprite& set_texture(std::string_view file) {
        texture = texture_by_name(file);
        return *this;
    }
    bool operator==(const Sprite&) const = default;
};

struct Body {
    static constexpr std::string_view name = "Body";
    static constexpr StoragePolicy storage = StoragePolicy::bare;
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;  ///< pixels per second
    float vy = 0.0f;  ///< pixels per second
    bool operator==(const Body&) const = default;
};

struct CollisionRadius {
    static constexpr std::string_view name = "CollisionRadius";
    static constexpr StoragePolicy storage = StoragePolicy::bare;
    float radius;
    bool operator==(const CollisionRadius&) const = default;
};

struct PlayerControl {
    static constexpr std::string_view name = "PlayerControl";
    static constexpr StoragePolicy storage = StoragePolicy::bare;
    bool operator==(const PlayerControl&) const = default;
};

struct Damage {
    static constexpr std::string_view name = "Damage";
    static constexpr StoragePolicy storage = StoragePolicy::bare;
    float amount;
    bool operator==(const Damage&) const = default;
};

struct Shield {
    static constexpr std::string_view name = "Shield";
    static constexpr StoragePolicy storage = StoragePolicy::bare;
    float max = 10.0f;
    float current = 10.0f;  ///< the entity dies when this is below 0
    float regen = 0.0f;     ///< points per second

    /// Sets current and raises max to it when needed.
    Shield& set_current(float v) {
        current = v;
        max = max > v ? max : v;
        return *this;
    }
    Shield& set_regen(float v) {
        regen = v;
        return *this;
    }
    bool operator==(const Shield&) const = default;
};

struct CullLeft {
    static constexpr std::string_view name = "CullLeft";
    static constexpr StoragePolicy storage = StoragePolicy::bare;
    bool operator==(const CullLeft&) const = default;
};

struct CullRight {
    static constexpr std::string_view name = "CullRight";
    static constexpr StoragePolicy storage = StoragePolicy::bare;
    bool operator==(const CullRight&) const = default;
};

struct Upgrade {
    static constexpr std::string_view name = "Upgrade";
    static constexpr StoragePolicy storage = StoragePolicy::owning;
    float shield_regen_factor = 1.0f;
    float reload_factor = 1.0f;
    float damage_factor = 1.0f;
    float shield_max_factor = 1.0f;
    SoundHandle pickup_sound = sound_by_name("silence.wav");
    std::int32_t extra_projectiles = 0;

    Upgrade& set_pickup_sound(std::string_view file) {
        pickup_sound = sound_by_name(file);
        return *this;
    }
    bool operator==(const Upgrade&) const = default;
};

struct UpgradeBay {
    static constexpr std::string_view name = "UpgradeBay";
    static constexpr StoragePolicy storage = StoragePolicy::owning;
    float speed;                          ///< current movement speed, pixels per second
    float base_speed;                     ///< speed with nothing pending
    std::vector<EntityTemplate> pending;  ///< snapshots of collected power-ups, oldest first
    std::int32_t progress;                ///< updates spent installing pending's first element
    SoundHandle done_sound;
    bool operator==(const UpgradeBay&) const;
};

struct Weapon {
    static constexpr std::string_view name = "Weapon";
    static constexpr StoragePolicy storage = StoragePolicy::owning;
    float interval = 1.0f;  ///< updates between volleys
    float projectile_speed = 0.1f;
    std::int32_t cooldown = 0;  ///< may fire when 0 or less
    std::shared_ptr<const EntityTemplate> projectile = make_empty_template();
    std::int32_t count = 1;
    float muzzle_factor = 1.0f;
    float muzzle_offset = 40.0f;
    std::optional<SoundHandle> sound;
    float spread = 90.0f;  ///< degrees

    Weapon& set_sound(std::string_view file) {
        sound = sound_by_name(file);
        return *this;
    }
    bool operator==(const Weapon&) const = default;
};

struct Firing {
    static constexpr std::string_view name = "Firing";
    static constexpr StoragePolicy storage = StoragePolicy::bare;
    bool operator==(const Firing&) const = default;
};

/// Sways y (VerticalWave) or x (HorizontalWave) along a sine.
struct VerticalWave {
    static constexpr std::string_view name = "VerticalWave";
    static constexpr StoragePolicy storage = StoragePolicy::bare;
    float frequency = 1.0f;
    std::int32_t frame = 0;
    float amplitude = 0.0f;
    bool operator==(const VerticalWave&) const = default;
};

struct HorizontalWave {
    static constexpr std::string_view name = "HorizontalWave";
    static constexpr StoragePolicy storage = StoragePolicy::bare;
    float frequency = 1.0f;
    std::int32_t frame = 0;
    float amplitude = 0.0f;
    bool operator==(const HorizontalWave&) const = default;
};

struct Team {
    static constexpr std::string_view name = "Team";
    static constexpr StoragePolicy storage = StoragePolicy::by_key;
    std::int32_t team;
    bool operator==(const Team&) const = default;
    /// The key of its storage's sets: the collision filter asks which teams a
    /// set of entities holds.
    std::int32_t sort_key() const { return team; }
};

/// The two sides of the level: the player's ship and shots, and the enemies'.
inline constexpr std::int32_t player_team = 0;
inline constexpr std::int32_t enemy_team = 1;

struct HoldingFire {
    static constexpr std::string_view name = "HoldingFire";
    static constexpr StoragePolicy storage = StoragePolicy::bare;
    bool operator==(const HoldingFire&) const = default;
};

struct DeathEffect {
    static constexpr std::string_view name = "DeathEffect";
    static constexpr StoragePolicy storage = StoragePolicy::owning;
    SoundHandle sound = sound_by_name("scilence.wav");
    std::shared_ptr<const SpawnGroup> spawns = make_empty_group();

    DeathEffect& set_sound(std::string_view file) {
        sound = sound_by_name(file);
        return *this;
    }
    bool operator==(const DeathEffect&) const = default;
};

struct StopAtX {
    static constexpr std::string_view name = "StopAtX";
    static constexpr StoragePolicy storage = StoragePolicy::bare;
    float x;
    bool operator==(const StopAtX&) const = default;
};

struct Countdown {
    static constexpr std::string_view name = "Countdown";
    static constexpr StoragePolicy storage = StoragePolicy::bare;
    std::int32_t remaining;
    bool operator==(const Countdown&) const = default;
};

/// The catalogue: the one list of component types. Spawning inserts, removal
/// clears, snapshots and copies visit, and the canonical text prints
/// components in this order.
template <class... Ts>
struct TypeList {};

using Catalogue = TypeList<Sprite, Body, CollisionRadius, PlayerControl, Damage, Shield, CullLeft, CullRight,
                           Upgrade, UpgradeBay, Weapon, Firing, VerticalWave, HorizontalWave, Team,
                           HoldingFire, DeathEffect, StopAtX, Countdown>;

/// std::tuple<Wrap<T>...> over the catalogue.
template <template <class> class Wrap, class List = Catalogue>
struct CatalogueTupleOf;
template <template <class> class Wrap, class... Ts>
struct CatalogueTupleOf<Wrap, TypeList<Ts...>> {
    using type = std::tuple<Wrap<Ts>...>;
};
template <template <class> class Wrap>
using CatalogueTuple = typename CatalogueTupleOf<Wrap>::type;

/// Calls f.template operator()<T>() for each component type, in catalogue order.
template <class F>
void for_each_component_type(F&& f) {
    [&]<class... Ts>(TypeList<Ts...>) { (f.template operator()<Ts>(), ...); }(Catalogue{});
}
