#include "assets/asset_cache.h"

#include <mutex>
#include <unordered_map>

namespace {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class Loaded>
struct Memo {
    std::mutex lock;
    std::unordered_map<std::string, std::shared_ptr<const Loaded>, NameHash, std::equal_to<>> by_name;
};

// Looks the name up; on a miss loads it without holding the lock, then
// stores it (a store made for the same name in the meantime is replaced).
template <class Loaded, class Load>
std::shared_ptr<const Loaded> memoised(Memo<Loaded>& memo, std::string_view file, Load load) {
    {
        std::lock_guard guard(memo.lock);
        if (auto it = memo.by_name.find(file); it != memo.by_name.end()) return it->second;
    }
    const std::string name(file);
    auto handle = std::make_shared<const Loaded>(Loaded{name, load(name.c_str())});
    std::lock_guard guard(memo.lock);
    memo.by_name.insert_or_assign(name, handle);
    return handle;
}

// Never torn down: loaded assets live until the process ends.
Memo<LoadedTexture>& textures() {
    static auto* memo = new Memo<LoadedTexture>;
    return *memo;
}
Memo<LoadedSound>& sounds() {
    static auto* memo = new Memo<LoadedSound>;
    return *memo;
}

}  // namespace

TextureHandle texture_by_name(std::string_view file) {
    return memoised(textures(), file, [](const char* name) { return LoadTexture(name); });
}

SoundHandle sound_by_name(std::string_view file) {
    return memoised(sounds(), file, [](const char* name) { return LoadSound(name); });
}

void play_sound(const SoundHandle& sound) {
    if (sound) PlaySound(sound->sound);
}

bool sound_loaded(const SoundHandle& sound) { return sound && sound->sound.source != 0; }

std::string_view file_of(const TextureHandle& texture) {
    return texture ? std::string_view(texture->file) : "-";
}

std::string_view file_of(const SoundHandle& sound) { return sound ? std::string_view(sound->file) : "-"; }
