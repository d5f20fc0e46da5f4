// The counter's font: the bold sans-serif face fontconfig picks on this
// machine.

#include <fontconfig/fontconfig.h>

#include "platform/sdl/sdl_state.h"

namespace sdl_backend {

// Returns the path of the matched font file, or an empty string when the configuration cannot be
// loaded or no match gives a file.
std::string find_counter_font() {
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:bold"));
    if (pattern != nullptr) {
        // Both substitutions must come before FcFontMatch, which expects a pattern already
        // completed by them.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcChar8* path = nullptr;
        if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            // The path belongs to the match, so it is copied before the match is destroyed.
            file = reinterpret_cast<const char*>(path);
        }
        if (match != nullptr) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file;
}

}  // namespace sdl_backend
