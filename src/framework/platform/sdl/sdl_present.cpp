/*
 * Puts a finished frame into a window either by copying or scaling it into a window surface, or by
 * uploading it to a texture that a renderer draws. `present` tries the texture path if it was
 * chosen and turns to the surface path when that fails. What a window last showed lives in its
 * PresentState, which lets both paths skip unchanged parts; a change of surface, texture or size
 * forces a whole redraw. The scalers, the rectangle list and the pacer belong to the presenter and
 * serve each window it is given. After a present, `nextFrameDue` tells when the next frame may
 * start.
 */
#include "framework/platform/sdl/sdl_present.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/platform/letterbox.h"

namespace qf::platform {

namespace {

// The alpha mask is 0, so a 32-bit frame with red 0xFF0000, green 0xFF00 and blue 0xFF gives
// SDL_PIXELFORMAT_RGB888, the format the X11 canvas gives its surface. The two then compare equal
// and the frame goes in without conversion.
Uint32 sdlFormatOf(const PixelFormat& f) {
    return SDL_MasksToPixelFormatEnum(f.bitsPerPixel, f.redMask, f.greenMask, f.blueMask, 0);
}

// Copies `rect` of the frame, cut to both, to the same place of `target`.
void copyRect(SDL_Surface* target, const FrameView& frame, const FrameRect& rect) {
    // Cutting to the frame and the target keeps the copy inside both buffers. A rectangle at x -5
    // of width 20 becomes columns 0 to 14: x0 is 0 and x1, which is exclusive, is 15.
    const int x0 = std::max(rect.x, 0);
    const int y0 = std::max(rect.y, 0);
    const int x1 = std::min({rect.x + rect.width, frame.width, target->w});
    const int y1 = std::min({rect.y + rect.height, frame.height, target->h});
    if (x1 <= x0 || y1 <= y0) return;
    const int bytes = frame.format.bytesPerPixel();
    auto* dst = static_cast<std::uint8_t*>(target->pixels);
    const auto* src = static_cast<const std::uint8_t*>(frame.pixels);
    for (int y = y0; y < y1; ++y) {
        // Row by row, as the two pitches may differ even when the widths are equal.
        std::memcpy(
            dst + static_cast<std::size_t>(y) * target->pitch +
                static_cast<std::size_t>(x0) * bytes,
            src + static_cast<std::size_t>(y) * frame.pitch + static_cast<std::size_t>(x0) * bytes,
            static_cast<std::size_t>(x1 - x0) * bytes);
    }
}

}  // namespace

SdlPresenter::SdlPresenter() {
    const char* path = std::getenv("VELMORA_PRESENT");
    // Unset or unknown values choose the window surface with the X11 canvas; "sdl" keeps that path
    // but turns the canvas off.
    path_ = (path && std::strcmp(path, "texture") == 0) ? Path::Texture : Path::WindowSurface;
    canvas_ = !(path && std::strcmp(path, "sdl") == 0);
    SDL_DisplayMode mode;
    // The first display's rate serves until `nextFrameDue` knows which display shows the window.
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) pacer_.setRate(mode.refresh_rate);
}

void SdlPresenter::present(SDL_Window* window, int pictureWidth, int pictureHeight,
                           PresentState& state, const FrameView& frame) {
    if (path_ == Path::Texture) {
        if (presentTexture(window, pictureWidth, pictureHeight, state, frame)) return;
        std::fprintf(stderr,
                     "velmora: no renderer for VELMORA_PRESENT=texture (%s): "
                     "presenting through the window surface\n",
                     SDL_GetError());
        // Kept in the presenter, so later frames go straight to the surface path and the message
        // is printed once. The frame in hand is still shown, below.
        path_ = Path::WindowSurface;
    }
    presentSurface(window, pictureWidth, pictureHeight, state, frame);
}

// The texture goes before its renderer, since destroying a renderer also frees its textures. The
// reset leaves no dangling pointers, so a second call does nothing, and it clears `canvasTried`,
// so a later present may open a canvas again.
void SdlPresenter::release(PresentState& state) {
    delete state.canvas;
    if (state.texture) SDL_DestroyTexture(state.texture);
    if (state.renderer) SDL_DestroyRenderer(state.renderer);
    state = PresentState{};
}

void SdlPresenter::presentSurface(SDL_Window* window, int pictureWidth, int pictureHeight,
                                  PresentState& state, const FrameView& frame) {
    SDL_Surface* target = windowSurface(window, state);
    if (!target) return;
    const Uint32 format = sdlFormatOf(frame.format);
    // A window surface made since the last present holds nothing yet.
    const bool sameSurface = state.shownPixels == target->pixels && state.shownWidth == target->w &&
                             state.shownHeight == target->h;
    // Stored only after the comparison above, which would otherwise hold every time. The size is
    // kept along with the address because a new surface may be allocated where the old one was.
    state.shownPixels = target->pixels;
    state.shownWidth = target->w;
    state.shownHeight = target->h;
    if (target->w == frame.width && target->h == frame.height && target->format->format == format) {
        // The common case: copies row by row, of the changed parts only
        // when the window surface still holds the rest.
        const bool partial = frame.changed && sameSurface;
        // A null `changed` means the whole frame may differ, while a non-null one with a count of
        // 0 means nothing does. The whole frame is also copied when the surface is new, whatever
        // `changed` says.
        const FrameRect whole{0, 0, frame.width, frame.height};
        const FrameRect* rects = partial ? frame.changed : &whole;
        const int count = partial ? frame.changedCount : 1;
        if (count <= 0) return;
        for (int i = 0; i < count; ++i) copyRect(target, frame, rects[i]);
        if (partial) {
            updateRects_.clear();
            for (int i = 0; i < count; ++i) {
                updateRects_.push_back({rects[i].x, rects[i].y, rects[i].width, rects[i].height});
            }
            updateWindow(window, state, updateRects_.data(), count);
            return;
        }
    } else if (target->format->format == format && frame.format.bitsPerPixel == 32) {
        // Nothing changed on a surface that shows the last picture.
        if (frame.changed && frame.changedCount == 0 && sameSurface) return;
        // Where the picture shows, as the pointer is mapped (the frame may
        // be drawn at a larger scale than the picture's units).
        const Viewport v = pictureViewport(target->w, target->h, pictureWidth, pictureHeight);
        if (state.barsPixels != target->pixels || state.barsWidth != target->w ||
            state.barsHeight != target->h) {
            // The bars stay black; paint them once per window surface.
            SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
            state.barsPixels = target->pixels;
            state.barsWidth = target->w;
            state.barsHeight = target->h;
        }
        // The picture's top left pixel, from which the scalers count their parts. With a pitch of
        // 3200 and a viewport at 80, 60 this is 60 * 3200 + 80 * 4 = 192320 bytes in; the 4 holds
        // because this branch takes 32-bit frames only.
        auto* origin = static_cast<std::uint8_t*>(target->pixels) +
                       static_cast<std::size_t>(v.y) * target->pitch +
                       static_cast<std::size_t>(v.x) * 4;
        // Pixel for pixel or whole multiples: sharp squares; reduced: the
        // mean of what each pixel covers; enlarged otherwise: smooth.
        const bool sharp = wholeMultiple(v, frame.width, frame.height);
        // Both sides must shrink, and the width by no more than the area scaler's limit. A picture
        // that shrinks one way only, or further than that, goes to the smooth scaler.
        const bool reduced = !sharp && v.width < frame.width && v.height < frame.height &&
                             frame.width <= v.width * AreaScaler::kMaxReduction;
        const auto scale = [&](const Viewport* part) {
            if (sharp) {
                scaler_.scale32(frame.pixels, frame.width, frame.height, frame.pitch, origin,
                                v.width, v.height, target->pitch, part);
            } else if (reduced) {
                area_.scale32(frame.pixels, frame.width, frame.height, frame.pitch, origin, v.width,
                              v.height, target->pitch, part);
            } else {
                smooth_.scale32(frame.pixels, frame.width, frame.height, frame.pitch, origin,
                                v.width, v.height, target->pitch, part);
            }
        };
        if (frame.changed && sameSurface) {
            // Only the parts of the window the changed rectangles reach.
            updateRects_.clear();
            for (int i = 0; i < frame.changedCount; ++i) {
                const FrameRect& r = frame.changed[i];
                const Viewport part = scaledPart(r.x, r.y, r.width, r.height, frame.width,
                                                 frame.height, v.width, v.height);
                if (part.width <= 0 || part.height <= 0) continue;
                scale(&part);
                // The part is relative to the viewport, but the window wants its own coordinates:
                // with the viewport at x 80, a part at x 10 is sent as x 90.
                updateRects_.push_back({v.x + part.x, v.y + part.y, part.width, part.height});
            }
            // An empty vector's data() may be null, which `updateWindow` would take as a request
            // for the whole window.
            if (!updateRects_.empty()) {
                updateWindow(window, state, updateRects_.data(),
                             static_cast<int>(updateRects_.size()));
            }
            return;
        }
        scale(nullptr);
    } else {
        // Other formats go through SDL's blit, which converts and scales. The surface only borrows
        // the frame's pixels: the blit reads them, and freeing the surface leaves them alone.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<void*>(frame.pixels), frame.width, frame.height, frame.format.bitsPerPixel,
            frame.pitch, format);
        if (!source) return;
        const Viewport v = pictureViewport(target->w, target->h, frame.width, frame.height);
        // The whole surface is drawn anew each time here, bars included, so `changed` plays no
        // part.
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        SDL_Rect dst{v.x, v.y, v.width, v.height};
        SDL_BlitScaled(source, nullptr, target, &dst);
        SDL_FreeSurface(source);
    }
    updateWindow(window, state, nullptr, 0);
}

// A canvas is asked for once per window, and a null answer is remembered through `canvasTried`.
// Null from here means there is nothing to draw into for now, and the present is dropped.
SDL_Surface* SdlPresenter::windowSurface(SDL_Window* window, PresentState& state) const {
    if (canvas_ && !state.canvasTried) {
        state.canvasTried = true;
        state.canvas = X11Canvas::open(window).release();
    }
    if (state.canvas) {
        if (SDL_Surface* surface = state.canvas->surface(window)) return surface;
        if (state.canvas->usable()) return nullptr;  // the window has no size yet
        // The server refused it: SDL's surface from now on, drawn anew.
        delete state.canvas;
        state.canvas = nullptr;
        // Forgotten so that an SDL surface of the same size at the same address is not taken for
        // one that already holds the picture and its bars.
        state.shownPixels = state.barsPixels = nullptr;
    }
    // Asked for at each present, since resizing the window invalidates the surface SDL gave
    // before.
    return SDL_GetWindowSurface(window);
}

// Must follow the choice `windowSurface` made for this present, or pixels drawn into one surface
// would be sent from the other.
void SdlPresenter::updateWindow(SDL_Window* window, const PresentState& state,
                                const SDL_Rect* rects, int count) {
    if (state.canvas) {
        state.canvas->show(rects, count);
    } else if (rects) {
        SDL_UpdateWindowSurfaceRects(window, rects, count);
    } else {
        SDL_UpdateWindowSurface(window);
    }
}

bool SdlPresenter::presentTexture(SDL_Window* window, int pictureWidth, int pictureHeight,
                                  PresentState& state, const FrameView& frame) {
    if (!state.renderer) {
        state.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!state.renderer) return false;
    }
    const Uint32 format = sdlFormatOf(frame.format);
    int textureWidth = 0, textureHeight = 0;
    if (state.texture)
        SDL_QueryTexture(state.texture, nullptr, nullptr, &textureWidth, &textureHeight);
    // A streaming texture has a fixed size and format, so a frame that differs in either needs a
    // new one. It starts unfilled, which makes `uploadFrame` send the whole frame.
    if (!state.texture || state.textureFormat != format || textureWidth != frame.width ||
        textureHeight != frame.height) {
        if (state.texture) SDL_DestroyTexture(state.texture);
        state.texture = SDL_CreateTexture(state.renderer, format, SDL_TEXTUREACCESS_STREAMING,
                                          frame.width, frame.height);
        state.textureFormat = format;
        state.textureFilled = false;
        // The renderer is given up too, because SDL does not allow a window to use its surface and
        // a renderer together.
        if (!state.texture) {
            // A frame the renderer cannot take (larger than its largest
            // texture, say): the window surface takes it instead.
            release(state);
            return false;
        }
    }
    int outWidth = 0;
    int outHeight = 0;
    SDL_GetRendererOutputSize(state.renderer, &outWidth, &outHeight);
    const bool sameOutput = outWidth == state.renderedWidth && outHeight == state.renderedHeight;
    // Nothing changed, and the window shows the last frame at this size:
    // neither upload nor render.
    if (frame.changed && frame.changedCount == 0 && state.textureFilled && sameOutput) return true;
    uploadFrame(state, frame);
    const Viewport v = pictureViewport(outWidth, outHeight, pictureWidth, pictureHeight);
    // The viewport follows the picture's units, but sharpness depends on the frame's own pixels: a
    // 640x480 frame shown at 1280x960 is doubled exactly and stays sharp, while 1000x750 is
    // smoothed.
    SDL_SetTextureScaleMode(state.texture, wholeMultiple(v, frame.width, frame.height)
                                               ? SDL_ScaleModeNearest
                                               : SDL_ScaleModeLinear);
    // The renderer's buffer is not kept between presents: each is drawn
    // whole, bars and all.
    const SDL_Rect dst{v.x, v.y, v.width, v.height};
    SDL_SetRenderDrawColor(state.renderer, 0, 0, 0, 255);
    SDL_RenderClear(state.renderer);
    SDL_RenderCopy(state.renderer, state.texture, nullptr, &dst);
    SDL_RenderPresent(state.renderer);
    state.renderedWidth = outWidth;
    state.renderedHeight = outHeight;
    return true;
}

void SdlPresenter::uploadFrame(PresentState& state, const FrameView& frame) {
    const auto* pixels = static_cast<const std::uint8_t*>(frame.pixels);
    // `textureFilled` becomes true only when a whole upload succeeds, so a failed one is followed
    // by another whole upload at the next frame, even if that frame lists few changes.
    if (!frame.changed || !state.textureFilled) {
        state.textureFilled = SDL_UpdateTexture(state.texture, nullptr, pixels, frame.pitch) == 0;
        return;
    }
    const int bytes = frame.format.bytesPerPixel();
    for (int i = 0; i < frame.changedCount; ++i) {
        const FrameRect& r = frame.changed[i];
        const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
        const int x1 = std::min(r.x + r.width, frame.width);
        const int y1 = std::min(r.y + r.height, frame.height);
        if (x1 <= x0 || y1 <= y0) continue;
        const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
        // The first pixel of the cut rectangle. The pitch passed with it stays the whole frame's,
        // so SDL steps from row to row within the frame.
        const std::uint8_t* from = pixels + static_cast<std::size_t>(y0) * frame.pitch +
                                   static_cast<std::size_t>(x0) * bytes;
        if (SDL_UpdateTexture(state.texture, &rect, from, frame.pitch) != 0) {
            state.textureFilled = false;
        }
    }
    // A rectangle the texture did not take: all of the next frame goes.
}

FramePacer::Clock::time_point SdlPresenter::nextFrameDue(SDL_Window* window) {
    // The window may have moved to a display of another rate.
    const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    // The mode is queried only when the display differs from the last one; with no window, or no
    // answer from SDL, the present rate stays.
    if (display >= 0 && display != display_) {
        SDL_DisplayMode mode;
        if (SDL_GetCurrentDisplayMode(display, &mode) == 0) pacer_.setRate(mode.refresh_rate);
        display_ = display;
    }
    return pacer_.frameShown(FramePacer::Clock::now());
}

}  // namespace qf::platform
