// The JavaScript half of the browser back end (see canvas_glue.h). Its state
// is kept in Module.kx.

#include "platform/web/canvas_glue.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, kx_canvas_open, (), {
    const canvas = document.getElementById('canvas');
    Module.kx = {canvas : canvas, ctx : canvas.getContext('2d'), images : [], tinted : new Map(),
                 audio : null, sounds : [], ratio : 1};
});

// Which renderer the page asked for: 1 for the 2D canvas's own drawing
// (index.html?renderer=canvas), 0 for the frame composed in WebAssembly.
EM_JS(int, kx_renderer_is_canvas, (), {
    return new URLSearchParams(location.search).get('renderer') == 'canvas' ? 1 : 0;
});

EM_JS(int, kx_canvas_size, (), {
    const canvas = Module.kx.canvas;
    return Math.max(1, Math.round(canvas.clientWidth)) * 65536 + Math.max(1, Math.round(canvas.clientHeight));
});

EM_JS(void, kx_canvas_fit, (), {
    const kx = Module.kx;
    const ratio = window.devicePixelRatio || 1;
    const pw = Math.round(Math.max(1, Math.round(kx.canvas.clientWidth)) * ratio);
    const ph = Math.round(Math.max(1, Math.round(kx.canvas.clientHeight)) * ratio);
    if (kx.canvas.width != pw || kx.canvas.height != ph || kx.ratio != ratio) {
        kx.canvas.width = pw;
        kx.canvas.height = ph;
        kx.ratio = ratio;
    }
});

// The frame composed in WebAssembly memory (w x h pixels, bytes R, G, B, A)
// put on the canvas, whose pixels are made the frame's size in the same
// step: a resize clears a canvas, so it never happens between a frame put
// and the screen showing it. The page's style scales the canvas to its
// place on the page and the display's pixels.
EM_JS(void, kx_frame_present, (const void* pixels, int w, int h), {
    const kx = Module.kx;
    if (kx.canvas.width != w || kx.canvas.height != h) {
        kx.canvas.width = w;
        kx.canvas.height = h;
    }
    const length = w * h * 4;
    if (!kx.frame || kx.frame.data.buffer !== HEAPU8.buffer || kx.frame.data.byteOffset != pixels ||
        kx.frame.width != w || kx.frame.height != h) {
        kx.frame = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, length), w, h);
    }
    kx.ctx.putImageData(kx.frame, 0, 0);
});

// One line of text as the canvas draws it (kx_canvas_text), into w x h
// pixels (bytes R, G, B, A) at `pixels` in WebAssembly memory.
EM_JS(void, kx_text_pixels, (const char* text, int r, int g, int b, int a, int w, int h, void* pixels), {
    const kx = Module.kx;
    if (!kx.label) kx.label = document.createElement('canvas');
    kx.label.width = w;
    kx.label.height = h;
    const ctx = kx.label.getContext('2d');
    ctx.font = 'bold 17px "DejaVu Sans", Verdana, sans-serif';
    ctx.textBaseline = 'top';
    ctx.fillStyle = 'rgba(' + r + ',' + g + ',' + b + ',' + a / 255 + ')';
    ctx.fillText(UTF8ToString(text), 0, 1);
    HEAPU8.set(ctx.getImageData(0, 0, w, h).data, pixels);
});

EM_JS(void, kx_canvas_clear, (int r, int g, int b, int a), {
    const kx = Module.kx;
    kx.ctx.setTransform(1, 0, 0, 1, 0, 0);
    kx.ctx.globalAlpha = 1;
    kx.ctx.fillStyle = 'rgba(' + r + ',' + g + ',' + b + ',' + a / 255 + ')';
    kx.ctx.fillRect(0, 0, kx.canvas.width, kx.canvas.height);
    kx.ctx.setTransform(kx.ratio, 0, 0, kx.ratio, 0, 0);
    kx.ctx.imageSmoothingEnabled = false;
});

// A tint other than white multiplies the picture's colours, as the desktop
// game's colour modulation does: a tinted copy is made once and kept.
EM_JS(void, kx_canvas_image, (int id, int sx, int sy, int sw, int sh, float dx, float dy, float dw, float dh,
                              float ox, float oy, float rotation, int r, int g, int b, int a), {
    const kx = Module.kx;
    let image = kx.images[id];
    if (!image) return;
    if (r != 255 || g != 255 || b != 255) {
        const key = id + ':' + r + ':' + g + ':' + b;
        let copy = kx.tinted.get(key);
        if (!copy) {
            copy = document.createElement('canvas');
            copy.width = image.width;
            copy.height = image.height;
            const c = copy.getContext('2d');
            c.drawImage(image, 0, 0);
            c.globalCompositeOperation = 'multiply';
            c.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
            c.fillRect(0, 0, copy.width, copy.height);
            c.globalCompositeOperation = 'destination-in';
            c.drawImage(image, 0, 0);
            kx.tinted.set(key, copy);
        }
        image = copy;
    }
    const ctx = kx.ctx;
    ctx.globalAlpha = a / 255;
    if (rotation == 0) {
        ctx.drawImage(image, sx, sy, sw, sh, dx - ox, dy - oy, dw, dh);
    } else {
        ctx.save();
        ctx.translate(dx, dy);
        ctx.rotate(rotation * Math.PI / 180);
        ctx.drawImage(image, sx, sy, sw, sh, -ox, -oy, dw, dh);
        ctx.restore();
    }
    ctx.globalAlpha = 1;
});

EM_JS(void, kx_canvas_rect, (int x, int y, int w, int h, int r, int g, int b, int a, int outline), {
    const ctx = Module.kx.ctx;
    const colour = 'rgba(' + r + ',' + g + ',' + b + ',' + a / 255 + ')';
    if (outline) {
        ctx.strokeStyle = colour;
        ctx.lineWidth = 1;
        ctx.strokeRect(x + 0.5, y + 0.5, w - 1, h - 1);
    } else {
        ctx.fillStyle = colour;
        ctx.fillRect(x, y, w, h);
    }
});

EM_JS(void, kx_canvas_text, (const char* text, int x, int y, int r, int g, int b, int a), {
    const ctx = Module.kx.ctx;
    ctx.font = 'bold 17px "DejaVu Sans", Verdana, sans-serif';
    ctx.textBaseline = 'top';
    ctx.fillStyle = 'rgba(' + r + ',' + g + ',' + b + ',' + a / 255 + ')';
    ctx.fillText(UTF8ToString(text), x, y + 1);
});

EM_JS(int, kx_canvas_text_width, (const char* text), {
    const ctx = Module.kx.ctx;
    ctx.font = 'bold 17px "DejaVu Sans", Verdana, sans-serif';
    return Math.ceil(ctx.measureText(UTF8ToString(text)).width);
});

EM_JS(void, kx_image_decode, (int id, const char* path), {
    const bytes = FS.readFile(UTF8ToString(path));
    createImageBitmap(new Blob([bytes], {type : 'image/png'}))
        .then(function(image) { Module.kx.images[id] = image; })
        .catch(function(error) { console.warn('WARNING: picture ' + UTF8ToString(path) + ': ' + error); });
});

EM_JS(void, kx_audio_open, (), {
    const kx = Module.kx;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    kx.audio = new Context();
    const start = function() {
        if (kx.audio.state == 'suspended') kx.audio.resume();
    };
    window.addEventListener('keydown', start);
    window.addEventListener('pointerdown', start);
});

EM_JS(void, kx_sound_decode, (int id, const char* path), {
    const kx = Module.kx;
    if (!kx.audio) return;
    const name = UTF8ToString(path);
    const bytes = FS.readFile(name);
    kx.audio.decodeAudioData(bytes.slice().buffer)
        .then(function(buffer) { kx.sounds[id] = buffer; })
        .catch(function(error) { console.warn('WARNING: sound ' + name + ': ' + error); });
});

EM_JS(void, kx_sound_play, (int id), {
    const kx = Module.kx;
    const buffer = kx.sounds[id];
    if (!kx.audio || !buffer || kx.audio.state != 'running') return;
    const source = kx.audio.createBufferSource();
    source.buffer = buffer;
    source.connect(kx.audio.destination);
    source.start();
});

EM_JS(double, kx_now, (), { return performance.now(); });
// clang-format on
