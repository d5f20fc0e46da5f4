// Physical keys to the game's key codes, named after the keys of the US
// layout (letters and digits are their ASCII codes).

#include "platform/sdl/sdl_state.h"

namespace sdl_backend {

namespace {

struct Named {
    SDL_Scancode scancode;
    int code;
};

constexpr Named named_keys[] = {
    {SDL_SCANCODE_SPACE, KEY_SPACE}, {SDL_SCANCODE_ESCAPE, KEY_ESCAPE}, {SDL_SCANCODE_RETURN, 257},
    {SDL_SCANCODE_TAB, 258},         {SDL_SCANCODE_BACKSPACE, 259},     {SDL_SCANCODE_RIGHT, 262},
    {SDL_SCANCODE_LEFT, 263},        {SDL_SCANCODE_DOWN, 264},          {SDL_SCANCODE_UP, 265},
    {SDL_SCANCODE_LSHIFT, 340},      {SDL_SCANCODE_LCTRL, 341},         {SDL_SCANCODE_LALT, 342},
    {SDL_SCANCODE_RSHIFT, 344},      {SDL_SCANCODE_RCTRL, 345},         {SDL_SCANCODE_RALT, 346},
};

}  // namespace

int key_code(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return 'A' + (scancode - SDL_SCANCODE_A);
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return '1' + (scancode - SDL_SCANCODE_1);
    }
    if (scancode == SDL_SCANCODE_0) return '0';
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return KEY_F12 - (SDL_SCANCODE_F12 - scancode);
    }
    for (const Named& key : named_keys) {
        if (key.scancode == scancode) return key.code;
    }
    return 0;
}

}  // namespace sdl_backend
