/*
 * Stands in for a display, input and sound entirely in memory. Messages enter the queue at once or
 * wait until the count of presented frames reaches theirs, so present() is the clock that
 * scheduled input runs on, and polling or waiting moves due messages over. Each window has a kept
 * picture that present() brings up to date from the changed rectangles, then hands to the hook and
 * copies into the history.
 */
#include "framework/platform/headless/headless_platform.h"

#include <algorithm>
#include <cstring>

namespace qf::platform {

namespace {

// Spreads a masked channel over 0..255.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask) {
    // Without a set bit the shift loop below would never find its end.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    const std::uint32_t max = mask >> shift;
    // Multiplying first keeps the precision: with a 5-bit mask 31 gives 255 and 16 gives 4080 / 31
    // = 131.
    return ((pixel & mask) >> shift) * 255u / max;
}

}  // namespace

std::uint32_t PresentedFrame::rgb(int x, int y) const {
    // Outside points read as 0, the same value as black. A picture emptied by present() has width
    // 0, so every point of it ends here.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const int bpp = format.bytesPerPixel();
    const std::uint8_t* p =
        pixels.data() + static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x) * bpp;
    // Zeroed first because a pixel may fill fewer than four bytes, and the rest must not disturb
    // the masks.
    std::uint32_t raw = 0;
    std::memcpy(&raw, p, static_cast<std::size_t>(bpp));
    return channel(raw, format.redMask) << 16 | channel(raw, format.greenMask) << 8 |
           channel(raw, format.blueMask);
}

HeadlessPlatform::HeadlessPlatform(PixelFormat desktop) : desktop_(desktop) {}

HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::post(const Message& message) { queue_.push_back(message); }

void HeadlessPlatform::postAtFrame(int frame, const Message& message) {
    // After 3 presents a message for frame 3 is queued now, while one for frame 4 waits for the
    // next present.
    if (frame <= presents_) {
        queue_.push_back(message);
    } else {
        scheduled_.emplace(frame, message);
    }
}

void HeadlessPlatform::releaseDueMessages() {
    // Takes the entries for frames up to and including the present count, which join the queue in
    // frame order.
    auto end = scheduled_.upper_bound(presents_);
    for (auto it = scheduled_.begin(); it != end; ++it) queue_.push_back(it->second);
    scheduled_.erase(scheduled_.begin(), end);
}

const HeadlessWindow* HeadlessPlatform::window(WindowId id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

void HeadlessPlatform::pullAudio(std::int16_t* out, int frames) {
    if (pull_) {
        pull_(out, frames);
    } else {
        // Silence when no source is open; a frame is two 16-bit samples, so 4 bytes.
        std::memset(out, 0, static_cast<std::size_t>(frames) * 2 * sizeof(std::int16_t));
    }
}

WindowId HeadlessPlatform::createWindow(const char* title, int width, int height) {
    if (windowsFail_) return 0;
    const WindowId id = nextWindow_++;
    HeadlessWindow& w = windows_[id];
    w.title = title ? title : "";
    w.width = width;
    w.height = height;
    return id;
}

void HeadlessPlatform::destroyWindow(WindowId window) {
    windows_.erase(window);
    // The kept picture goes with its window; copies already in the history stay.
    pictures_.erase(window);
}

bool HeadlessPlatform::windowExists(WindowId window) const { return windows_.count(window) != 0; }

void HeadlessPlatform::showWindow(WindowId window) {
    auto it = windows_.find(window);
    if (it != windows_.end()) it->second.shown = true;
}

void HeadlessPlatform::setWindowTitle(WindowId window, const char* title) {
    auto it = windows_.find(window);
    if (it != windows_.end()) it->second.title = title ? title : "";
}

bool HeadlessPlatform::setFullScreen(WindowId window, bool fullScreen) {
    auto it = windows_.find(window);
    if (it == windows_.end()) return false;
    it->second.fullScreen = fullScreen;
    return true;
}

bool HeadlessPlatform::isFullScreen(WindowId window) const {
    auto it = windows_.find(window);
    return it != windows_.end() && it->second.fullScreen;
}

void HeadlessPlatform::setWindowIcon(WindowId window, const std::uint32_t*, int width, int) {
    auto it = windows_.find(window);
    if (it != windows_.end()) it->second.iconWidth = width;
}

void HeadlessPlatform::setUserData(WindowId window, void* data) {
    auto it = windows_.find(window);
    if (it != windows_.end()) it->second.userData = data;
}

void* HeadlessPlatform::userData(WindowId window) const {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : it->second.userData;
}

bool HeadlessPlatform::cursorPos(WindowId window, int* x, int* y) const {
    if (!windowExists(window)) return false;
    *x = cursorX_;
    *y = cursorY_;
    return true;
}

bool HeadlessPlatform::pollMessage(Message* out) {
    releaseDueMessages();
    if (queue_.empty()) return false;
    *out = queue_.front();
    queue_.pop_front();
    // A message that names no window goes to the open one with the highest id, the latest created.
    // Quit keeps its 0.
    if (out->window == 0 && out->kind != MessageKind::Quit && !windows_.empty()) {
        out->window = windows_.rbegin()->first;
    }
    // The cursor moves when the message is taken, not when it is posted, so cursorPos() agrees
    // with what the caller has been told.
    if (out->kind == MessageKind::MouseMove) {
        cursorX_ = out->x;
        cursorY_ = out->y;
    }
    return true;
}

void HeadlessPlatform::waitMessage() {
    releaseDueMessages();
    if (!queue_.empty()) return;
    // An inactive game presents nothing, so input scheduled for a later
    // frame would never come due: deliver the earliest one now.
    if (!scheduled_.empty()) {
        queue_.push_back(scheduled_.begin()->second);
        scheduled_.erase(scheduled_.begin());
        return;
    }
    // The idle hook is the last chance to queue something. If it does not, Quit is queued, so a
    // loop waiting for messages ends instead of hanging.
    if (idle_) idle_();
    if (queue_.empty()) postQuit();
}

void HeadlessPlatform::postQuit() {
    Message m;
    m.kind = MessageKind::Quit;
    queue_.push_back(m);
}

namespace {

// Copies `rect` of the frame, cut to the picture, into the kept picture.
void copyRect(PresentedFrame& picture, const FrameView& frame, const FrameRect& rect) {
    const int x0 = std::max(rect.x, 0);
    const int y0 = std::max(rect.y, 0);
    // Summed in 64 bits so a huge rectangle cannot overflow. With x = -5 and width 20, columns 0
    // to 14 are copied.
    const int x1 = std::min<long long>(static_cast<long long>(rect.x) + rect.width, frame.width);
    const int y1 = std::min<long long>(static_cast<long long>(rect.y) + rect.height, frame.height);
    if (x1 <= x0 || y1 <= y0) return;
    const int bpp = frame.format.bytesPerPixel();
    const auto* src = static_cast<const std::uint8_t*>(frame.pixels);
    // Row by row, since the frame's pitch may include padding and the kept picture's has none.
    for (int row = y0; row < y1; ++row) {
        std::memcpy(
            picture.pixels.data() + static_cast<std::size_t>(row) * picture.pitch +
                static_cast<std::size_t>(x0) * bpp,
            src + static_cast<std::size_t>(row) * frame.pitch + static_cast<std::size_t>(x0) * bpp,
            static_cast<std::size_t>(x1 - x0) * bpp);
    }
}

}  // namespace

void HeadlessPlatform::present(WindowId window, const FrameView& frame) {
    // Counted even when nobody looks at the picture, because scheduled messages depend on it.
    ++presents_;
    counter_ += step_;
    PresentedFrame& picture = pictures_[window];
    if (history_ == 0 && !presentHook_) {
        // Nobody looks: keep no copy, and take the whole frame next time.
        picture.width = 0;
        return;
    }
    picture.window = window;
    picture.whole = frame.changed == nullptr;
    picture.changed.assign(frame.changed, frame.changed + (frame.changed ? frame.changedCount : 0));
    // A partial update only makes sense over a picture of the same size and format. The width of 0
    // set above or below also makes the next real frame count as fresh.
    const bool fresh = picture.width != frame.width || picture.height != frame.height ||
                       picture.format != frame.format;
    if (fresh) {
        // A new size (or a picture nobody kept) is shown whole.
        picture.width = frame.width;
        picture.height = frame.height;
        picture.format = frame.format;
        picture.pitch = frame.width * frame.format.bytesPerPixel();
        picture.pixels.assign(static_cast<std::size_t>(picture.pitch) * frame.height, 0);
    }
    // A frame without pixels leaves an empty picture, which the hook and the history still
    // receive.
    if (!frame.pixels) {
        picture.pixels.clear();
        picture.width = 0;
    } else if (picture.whole || fresh) {
        copyRect(picture, frame, FrameRect{0, 0, frame.width, frame.height});
    } else {
        for (const FrameRect& rect : picture.changed) copyRect(picture, frame, rect);
    }
    if (presentHook_) presentHook_(picture);
    if (history_ == 0) return;
    // A full copy, so each history entry shows the whole picture even when only a few rectangles
    // changed. The oldest entries go first.
    frames_.push_back(picture);
    while (frames_.size() > history_) frames_.pop_front();
}

MessageBoxResult HeadlessPlatform::messageBox(const char* caption, const char* text) {
    boxes_.push_back(std::string(caption ? caption : "") + ": " + (text ? text : ""));
    return MessageBoxResult::Ok;
}

bool HeadlessPlatform::openUrl(const char* url) {
    urls_.emplace_back(url ? url : "");
    // The call still reports success when the handler is set to fail; the failure is only learnt
    // later, through takeFailedUrl(), oldest first.
    if (urlHandler_ && urlHandlerFails_) failedUrls_.push_back(urls_.back());
    return urlHandler_;
}

bool HeadlessPlatform::takeFailedUrl(std::string& url) {
    if (failedUrls_.empty()) return false;
    url = failedUrls_.front();
    failedUrls_.erase(failedUrls_.begin());
    return true;
}

bool HeadlessPlatform::openAudio(int rate, AudioPull pull) {
    if (!audioAvailable_) return false;
    audioRate_ = rate;
    // Only stored here: sound is produced when pullAudio() is called, and closeAudio() turns it
    // back to silence.
    pull_ = std::move(pull);
    return true;
}

void HeadlessPlatform::closeAudio() {
    pull_ = nullptr;
    audioRate_ = 0;
}

}  // namespace qf::platform
