#include "app/keyframe.h"

#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#if defined(KESTRIX_HAVE_ZSTD)
#include <zstd.h>
#endif

namespace {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// How a component kept in an owning storage is taken apart: its fields in
// the order they are declared. The count is given here, and the structured
// binding in fields_of does not compile when it is wrong, so a field added
// to one of these types cannot be left out of its keyframes.
template <class T>
inline constexpr int field_count = 0;
template <>
inline constexpr int field_count<Sprite> = 1;
template <>
inline constexpr int field_count<Upgrade> = 6;
template <>
inline constexpr int field_count<UpgradeBay> = 5;
template <>
inline constexpr int field_count<Weapon> = 9;
template <>
inline constexpr int field_count<DeathEffect> = 2;

// References to every field of v, in order.
template <class C>
auto fields_of(C& v) {
    constexpr int n = field_count<std::remove_const_t<C>>;
    static_assert(n > 0, "a component kept owning gives its number of fields to field_count above");
    if constexpr (n == 1) {
        auto& [a] = v;
        return std::tie(a);
    } else if constexpr (n == 2) {
        auto& [a, b] = v;
        return std::tie(a, b);
    } else if constexpr (n == 3) {
        auto& [a, b, c] = v;
        return std::tie(a, b, c);
    } else if constexpr (n == 4) {
        auto& [a, b, c, d] = v;
        return std::tie(a, b, c, d);
    } else if constexpr (n == 5) {
        auto& [a, b, c, d, e] = v;
        return std::tie(a, b, c, d, e);
    } else if constexpr (n == 6) {
        auto& [a, b, c, d, e, f] = v;
        return std::tie(a, b, c, d, e, f);
    } else if constexpr (n == 7) {
        auto& [a, b, c, d, e, f, g] = v;
        return std::tie(a, b, c, d, e, f, g);
    } else if constexpr (n == 8) {
        auto& [a, b, c, d, e, f, g, h] = v;
        return std::tie(a, b, c, d, e, f, g, h);
    } else {
        static_assert(n == 9, "fields_of takes components of at most nine fields");
        auto& [a, b, c, d, e, f, g, h, i] = v;
        return std::tie(a, b, c, d, e, f, g, h, i);
    }
}

// Writes a keyframe's bytes, and lists the handles they name.
class Writer {
public:
    explicit Writer(std::vector<unsigned char>& out) : out_(out) { out_.clear(); }

    void bytes(const void* from, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(from);
        out_.insert(out_.end(), b, b + n);
    }
    template <class F>
    void plain(const F& value) {
        static_assert(std::is_trivially_copyable_v<F>);
        bytes(&value, sizeof value);
    }

    // A handle as its number: 0 for none, else its place in the list + 1,
    // each handle listed once.
    template <class X>
    void handle(const std::shared_ptr<X>& h) {
        std::uint32_t number = 0;
        if (h) number = number_of(h);
        plain(number);
    }

    // A value that is neither plain nor a handle, kept as a copy of its own.
    template <class F>
    void whole(const F& value) {
        handles_.push_back(std::make_shared<const F>(value));
        plain(static_cast<std::uint32_t>(handles_.size()));
        // The copy and its shared count; a list's elements besides.
        whole_bytes_ += sizeof(F) + 2 * sizeof(void*);
        if constexpr (IsVector<F>::value) whole_bytes_ += value.size() * sizeof(typename F::value_type);
    }

    std::vector<std::shared_ptr<const void>> take_handles() { return std::move(handles_); }
    std::size_t whole_bytes() const { return whole_bytes_; }

private:
    struct Listed {
        std::uint32_t number;
        const std::type_info* type;
    };

    template <class X>
    std::uint32_t number_of(const std::shared_ptr<X>& h) {
        const void* at = h.get();
        const std::type_info& type = typeid(std::shared_ptr<X>);
        // Neighbours mostly share their pictures.
        if (at == last_at_ && *last_.type == type) return last_.number;
        auto [it, added] =
            listed_.try_emplace(at, Listed{static_cast<std::uint32_t>(handles_.size() + 1), &type});
        if (added) {
            handles_.push_back(h);
        } else if (*it->second.type != type) {
            // Two kinds of object at one address: list this one apart.
            handles_.push_back(h);
            return static_cast<std::uint32_t>(handles_.size());
        }
        last_at_ = at;
        last_ = it->second;
        return it->second.number;
    }

    std::vector<unsigned char>& out_;
    std::vector<std::shared_ptr<const void>> handles_;
    std::unordered_map<const void*, Listed> listed_;
    const void* last_at_ = nullptr;
    Listed last_{0, &typeid(void)};
    std::size_t whole_bytes_ = 0;
};

// Reads what a Writer wrote, in the same order.
class Reader {
public:
    Reader(std::span<const unsigned char> in, const std::vector<std::shared_ptr<const void>>& handles)
        : in_(in), handles_(handles) {}

    void bytes(void* to, std::size_t n) {
        if (n > in_.size() - at_) throw std::logic_error("a keyframe ends early");
        if (n == 0) return;  // an empty list has no place to copy to
        std::memcpy(to, in_.data() + at_, n);
        at_ += n;
    }
    template <class F>
    F plain() {
        F value{};
        bytes(&value, sizeof value);
        return value;
    }
    template <class X>
    std::shared_ptr<X> handle() {
        const auto number = plain<std::uint32_t>();
        if (number == 0) return nullptr;
        return std::static_pointer_cast<X>(handles_.at(number - 1));
    }
    template <class F>
    const F& whole() {
        return *handle<const F>();
    }
    bool at_end() const { return at_ == in_.size(); }

private:
    std::span<const unsigned char> in_;
    std::size_t at_ = 0;
    const std::vector<std::shared_ptr<const void>>& handles_;
};

template <class F>
void put_field(Writer& out, const F& field) {
    if constexpr (IsSharedPtr<F>::value) {
        out.handle(field);
    } else if constexpr (IsOptional<F>::value) {
        out.plain(static_cast<std::uint8_t>(field.has_value()));
        if (field) put_field(out, *field);
    } else if constexpr (std::is_trivially_copyable_v<F>) {
        out.plain(field);
    } else {
        out.whole(field);
    }
}

template <class F>
void get_field(Reader& in, F& field) {
    if constexpr (IsSharedPtr<F>::value) {
        field = in.handle<typename F::element_type>();
    } else if constexpr (IsOptional<F>::value) {
        if (in.plain<std::uint8_t>() == 0) {
            field.reset();
        } else {
            typename F::value_type value{};
            get_field(in, value);
            field = std::move(value);
        }
    } else if constexpr (std::is_trivially_copyable_v<F>) {
        in.bytes(&field, sizeof field);
    } else {
        field = in.whole<F>();
    }
}

template <class T>
void put_list(Writer& out, const std::vector<T>& list) {
    out.plain(static_cast<std::uint64_t>(list.size()));
    out.bytes(list.data(), list.size() * sizeof(T));
}

template <class T>
void get_list(Reader& in, std::vector<T>& list) {
    list.resize(in.plain<std::uint64_t>());
    in.bytes(list.data(), list.size() * sizeof(T));
}

void put_selection(Writer& out, const Selection& s) {
    out.plain(static_cast<std::uint64_t>(s.size()));
    out.bytes(s.words().data(), s.words().size_bytes());
}

Selection get_selection(Reader& in) {
    const auto length = in.plain<std::uint64_t>();
    std::vector<std::uint64_t> words((length + 63) / 64);
    in.bytes(words.data(), words.size() * sizeof(std::uint64_t));
    return Selection(std::move(words), length);
}

// A storage as its holders, a by_key storage's sets, and the holders'
// values: bare values as they lie, a run of holders at a time; owning ones
// field by field. Slots of entities that hold nothing are not kept.
template <class T>
void put_storage(Writer& out, const ComponentStorage<T>& storage) {
    const Selection& members = storage.membership();
    put_selection(out, members);
    if constexpr (declared_storage<T> == StoragePolicy::by_key) {
        const auto entries = storage.value_sets().entries();
        out.plain(static_cast<std::uint64_t>(entries.size()));
        for (const ValueSets::Entry& entry : entries) {
            out.plain(entry.key);
            put_selection(out, entry.holders);
        }
    }
    if constexpr (std::is_empty_v<T>) {
        return;  // nothing to keep but the holders
    } else if constexpr (ComponentStorage<T>::side_by_side) {
        members.for_each_run([&](Entity first, Entity end) {
            out.bytes(storage.find(first), sizeof(T) * static_cast<std::size_t>(end - first));
        });
    } else {
        members.for_each([&](Entity e) {
            std::apply([&](const auto&... field) { (put_field(out, field), ...); },
                       fields_of(*storage.find(e)));
        });
    }
}

template <class T>
void get_storage(Reader& in, ComponentStorage<T>& storage) {
    Selection members = get_selection(in);
    if constexpr (std::is_empty_v<T>) {
        storage.refill(std::move(members), [] { return T{}; });
    } else if constexpr (declared_storage<T> == StoragePolicy::by_key) {
        std::vector<ValueSets::Entry> entries(in.plain<std::uint64_t>());
        for (ValueSets::Entry& entry : entries) {
            entry.key = in.plain<std::int32_t>();
            entry.holders = get_selection(in);
        }
        const std::size_t length = members.size();
        storage.refill(std::move(members), ValueSets(std::move(entries), length),
                       [&] { return in.plain<T>(); });
    } else if constexpr (ComponentStorage<T>::side_by_side) {
        storage.refill(std::move(members), [&] { return in.plain<T>(); });
    } else {
        // Each value starts as a copy of the default one, then takes every field.
        const T start{};
        storage.refill(std::move(members), [&] {
            T value = start;
            std::apply([&](auto&... field) { (get_field(in, field), ...); }, fields_of(value));
            return value;
        });
    }
}

void put_state(Writer& out, const GameState& state) {
    // Every member of the state named: a member added to it does not compile
    // here until it is kept (or said to be left out). Of the store, its
    // numbers and lists are kept one by one and its storages all visited.
    [[maybe_unused]] const auto& [world, frame_number, schedule, input, vertical_memo, horizontal_memo] =
        state;
    out.plain(frame_number);
    out.handle(schedule);
    out.plain(input);
    // A lambda may not capture a structured binding everywhere yet.
    const World& store = state.world;
    out.plain(store.next_entity);
    put_list(out, store.free_entities);
    put_list(out, store.kill_list);
    store.each_storage([&](const auto& storage) { put_storage(out, storage); });
}

void get_state(Reader& in, GameState& state) {
    state.frame_number = in.plain<std::uint64_t>();
    state.schedule = in.handle<const SpawnSchedule>();
    state.input = in.plain<UpdateInput>();
    World& world = state.world;
    world.next_entity = in.plain<Entity>();
    get_list(in, world.free_entities);
    get_list(in, world.kill_list);
    world.refill_storages([&](auto& storage) { get_storage(in, storage); });
    if (!in.at_end()) throw std::logic_error("a keyframe holds more than a state");
}

// The plain bytes of the keyframe being made or read, kept from one to the
// next (one list per thread).
std::vector<unsigned char>& plain_scratch() {
    thread_local std::vector<unsigned char> bytes;
    return bytes;
}

#if defined(KESTRIX_HAVE_ZSTD)

// zstd's fastest level: a keyframe late in the level packs to about a
// quarter in about a millisecond (docs/performance.md).
constexpr int pack_level = 1;

std::vector<unsigned char> pack(std::span<const unsigned char> plain) {
    thread_local std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(),
                                                                              &ZSTD_freeCCtx);
    thread_local std::vector<unsigned char> packed;
    packed.resize(ZSTD_compressBound(plain.size()));
    const std::size_t n = ZSTD_compressCCtx(context.get(), packed.data(), packed.size(), plain.data(),
                                            plain.size(), pack_level);
    if (ZSTD_isError(n)) throw std::runtime_error(std::string("keyframe: ") + ZSTD_getErrorName(n));
    return std::vector<unsigned char>(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(n));
}

std::span<const unsigned char> unpack(const std::vector<unsigned char>& packed, std::size_t plain_size) {
    thread_local std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context(ZSTD_createDCtx(),
                                                                              &ZSTD_freeDCtx);
    std::vector<unsigned char>& plain = plain_scratch();
    plain.resize(plain_size);
    const std::size_t n =
        ZSTD_decompressDCtx(context.get(), plain.data(), plain.size(), packed.data(), packed.size());
    if (ZSTD_isError(n) || n != plain_size) throw std::logic_error("a keyframe does not unpack");
    return plain;
}

#else

// Without zstd (the browser build) the bytes are kept as they are.
std::vector<unsigned char> pack(std::span<const unsigned char> plain) {
    return std::vector<unsigned char>(plain.begin(), plain.end());
}

std::span<const unsigned char> unpack(const std::vector<unsigned char>& packed, std::size_t) {
    return packed;
}

#endif

}  // namespace

Keyframe Keyframe::of(const GameState& state, const InputTracker& tracker,
                      const KeyScriptPlayer::Position& player) {
    std::vector<unsigned char>& plain = plain_scratch();
    Writer out(plain);
    put_state(out, state);
    Keyframe k;
    k.frame_ = state.frame_number;
    k.tracker_ = tracker;
    k.player_ = player;
    k.packed_ = pack(plain);
    k.plain_size_ = plain.size();
    k.handles_ = out.take_handles();
    k.bytes_ = sizeof(Keyframe) + k.packed_.capacity() + k.handles_.capacity() * sizeof(k.handles_[0]) +
               out.whole_bytes();
    return k;
}

void Keyframe::restore(GameState& state, InputTracker& tracker, KeyScriptPlayer::Position& player) const {
    Reader in(unpack(packed_, plain_size_), handles_);
    get_state(in, state);
    tracker = tracker_;
    player = player_;
}
