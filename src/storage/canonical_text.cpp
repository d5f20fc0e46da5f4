/*
 * Turns an entity template into one line of text. canonical_text walks the component types and,
 * for each one present, calls the token overload for its type, which writes the name and fields
 * through Writer. Templates held inside a component, such as a weapon's projectile, go back
 * through canonical_text and come out in braces. Field order and separators are the format itself,
 * so changing either changes the text for the same values.
 */
#include "storage/canonical_text.h"

#include <charconv>
#include <cstdio>

namespace {

// Holds a reference to the string it appends to, so that string must outlive it. The calls return
// the Writer, so that a token can be written as one chain.
class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    Writer& word(std::string_view s) {
        out_ += s;
        return *this;
    }
    // Nine significant digits, as printf's "%.9g" writes the value as a
    // double: enough to give back every float exactly. A trace is mostly these
    // numbers, and std::to_chars writes the same characters faster, where the
    // standard library has it for floating point (emscripten's has not); the
    // WebAssembly build's traces are compared with the native build's.
    Writer& num(float v) {
        char buf[32];
#ifdef __cpp_lib_to_chars
        const auto written =
            std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::general, 9);
        // to_chars writes no closing zero, so the end it returns gives the length. 0.1f comes out
        // as 0.100000001, while 200 stays 200.
        out_.append(buf, written.ptr);
#else
        std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
        out_ += buf;
#endif
        return *this;
    }
    Writer& num(std::int32_t v) {
        out_ += std::to_string(v);
        return *this;
    }
    Writer& comma() { return word(","); }
    Writer& texture(const TextureHandle& h) { return word(file_of(h)); }
    Writer& sound(const SoundHandle& h) { return word(file_of(h)); }
    // The inner text is built in a string of its own, so its first token finds that string empty
    // and puts no space after the brace.
    Writer& nested(const EntityTemplate& t) { return word("{").word(canonical_text(t)).word("}"); }
    // Entries need no separator, as each has its own braces: two give [{...}{...}].
    Writer& list(const std::vector<EntityTemplate>& ts) {
        word("[");
        for (const auto& t : ts) nested(t);
        return word("]");
    }

private:
    std::string& out_;
};

// One token per component type.
void token(Writer& w, const Sprite& c) { w.word("sprite=").texture(c.texture); }
void token(Writer& w, const Body& c) {
    w.word("body=").num(c.x).comma().num(c.y).comma().num(c.vx).comma().num(c.vy);
}
void token(Writer& w, const CollisionRadius& c) { w.word("radius=").num(c.radius); }
// A component with no fields to print is just its name, without an equals sign.
void token(Writer& w, const PlayerControl&) { w.word("player"); }
void token(Writer& w, const Damage& c) { w.word("damage=").num(c.amount); }
void token(Writer& w, const Shield& c) {
    w.word("shield=").num(c.max).comma().num(c.current).comma().num(c.regen);
}
void token(Writer& w, const CullLeft&) { w.word("cull_left"); }
void token(Writer& w, const CullRight&) { w.word("cull_right"); }
void token(Writer& w, const Upgrade& c) {
    w.word("upgrade=").num(c.shield_regen_factor).comma().num(c.reload_factor).comma();
    w.num(c.damage_factor).comma().num(c.shield_max_factor).comma();
    w.sound(c.pickup_sound).comma().num(c.extra_projectiles);
}
void token(Writer& w, const UpgradeBay& c) {
    w.word("bay=").num(c.speed).comma().num(c.base_speed).comma().num(c.progress).comma();
    w.sound(c.done_sound).comma().list(c.pending);
}
void token(Writer& w, const Weapon& c) {
    w.word("weapon=").num(c.interval).comma().num(c.projectile_speed).comma().num(c.cooldown);
    w.comma().num(c.count).comma().num(c.muzzle_factor).comma().num(c.muzzle_offset).comma();
    // A missing sound is written as "-", so the fields after it keep their places.
    if (c.sound) {
        w.sound(*c.sound);
    } else {
        w.word("-");
    }
    w.comma().num(c.spread).comma();
    if (c.projectile) {
        w.nested(*c.projectile);
    } else {
        w.word("{}");
    }
}
void token(Writer& w, const Firing&) { w.word("firing"); }
void token(Writer& w, const VerticalWave& c) {
    w.word("vwave=").num(c.frequency).comma().num(c.frame).comma().num(c.amplitude);
}
void token(Writer& w, const HorizontalWave& c) {
    w.word("hwave=").num(c.frequency).comma().num(c.frame).comma().num(c.amplitude);
}
void token(Writer& w, const Team& c) { w.word("team=").num(c.team); }
void token(Writer& w, const HoldingFire&) { w.word("holding_fire"); }
void token(Writer& w, const DeathEffect& c) {
    w.word("death=").sound(c.sound).comma();
    if (c.spawns) {
        w.list(c.spawns->templates);
    } else {
        w.word("[]");
    }
}
void token(Writer& w, const StopAtX& c) { w.word("stop_at_x=").num(c.x); }
void token(Writer& w, const Countdown& c) { w.word("countdown=").num(c.remaining); }

}  // namespace

std::string canonical_text(const EntityTemplate& t) {
    std::string out;
    Writer w(out);
    // A component type added to the catalogue needs a token overload above, or the call below does
    // not compile.
    for_each_component_type([&]<class T>() {
        if (const auto& value = t.slot<T>()) {
            // Each token writes at least its name, so out is empty only before the first one, and
            // spaces stand between tokens but not at the ends.
            if (!out.empty()) out += ' ';
            token(w, *value);
        }
    });
    return out;
}
