/*
 * Holds the state common to all components and turns keyed attribute calls into changes of that
 * state. Colours are stored as given and also converted to pixel values for the surface of the
 * effective layer, so updateColors() has to run once a surface appears or changes. The input hooks
 * play a sound, and entering or leaving also reports an event through the screen. Absolute and
 * relative positions are separate fields: setting a relative key recomputes the absolute one from
 * where the parent stands at that moment, while setting an absolute key leaves the relative one
 * alone.
 */
#include "framework/components/component.h"

#include "framework/components/manager.h"
#include "framework/components/picture.h"
#include "framework/components/pixels.h"
#include "framework/components/sound_hook.h"
#include "framework/components/layer.h"
#include "framework/components/screen.h"

QF_ComponentI::QF_ComponentI() : root_(this) {}

// The derived part is already destroyed here, so a virtual call the parent or the screen makes on
// this component reaches the base version, and draw() has none. Both should treat it as little
// more than a pointer to drop.
QF_ComponentI::~QF_ComponentI() {
    // A container keeps no pointer to a child that is gone.
    if (parent_) parent_->removeChild(this);
    if (screen_) screen_->forgetComponent(this);
}

void QF_ComponentI::mouseDown(int, int) { play(kSoundDown); }
void QF_ComponentI::mouseUp(int, int) { play(kSoundUp); }
void QF_ComponentI::rightDown(int, int) { play(kSoundRightDown); }
void QF_ComponentI::rightUp(int, int) { play(kSoundRightUp); }

void QF_ComponentI::mouseLeave() {
    play(kSoundLeave);
    send(QF_EVENT_LEAVE, eventA_, eventB_);
}

void QF_ComponentI::mouseEnter() {
    play(kSoundEnter);
    send(QF_EVENT_ENTER, eventA_, eventB_);
}

// Goes through the virtual setValue(), so a kind that overrides the X or Y key sees the move. The
// relative position stays as it was.
void QF_ComponentI::moveBy(int dx, int dy) {
    setValue(QF_ATTR_X, x_ + dx);
    setValue(QF_ATTR_Y, y_ + dy);
}

// A null colour only clears the "set" bit; the old colour and pixel remain stored but count as
// unset. Without a surface the colour is kept and its pixel stays stale until updateColors().
void QF_ComponentI::setColor(std::int32_t key, const QF_Colour* colour) {
    std::uint32_t bit;
    QF_Colour* stored;
    std::uint32_t* pixel;
    if (key == QF_ATTR_BACKGROUND) {
        bit = kBackgroundSet, stored = &background_, pixel = &backgroundPixel_;
    } else if (key == QF_ATTR_FOREGROUND) {
        bit = kForegroundSet, stored = &foreground_, pixel = &foregroundPixel_;
    } else {
        return;
    }
    if (!colour) {
        flags_ &= ~bit;
        return;
    }
    flags_ |= bit;
    *stored = *colour;
    if (QF_ddSurface* surface = getSurface()) *pixel = qf::components::pixelFor(surface, *colour);
}

// The first three tests catch keys whose values are pointers. For those a non-zero integer is
// ignored, as it cannot be a valid pointer, and zero is routed to the matching virtual setter so
// that the derived kind clears its own field.
void QF_ComponentI::setValue(std::int32_t key, std::int32_t value) {
    // 0 given for a pointer key clears that attribute.
    if (qfIsObjectKey(key)) {
        if (value == 0) setObject(key, nullptr);
        return;
    }
    if (qfIsRectKey(key)) {
        if (value == 0) setRect(key, nullptr);
        return;
    }
    if (key == QF_ATTR_FONT || key == QF_ATTR_TEXT) {
        if (value != 0) return;
        if (key == QF_ATTR_FONT)
            setFont(key, nullptr);
        else
            setText(key, nullptr);
        return;
    }
    // The same array is indexed here by key offset and in play() by Sound, so the sound keys must
    // be consecutive and in the order of that enum. The third key, for instance, fills sounds_[2],
    // which rightDown() plays.
    if (key >= QF_ATTR_SOUND_DOWN && key <= QF_ATTR_SOUND_LEAVE) {
        sounds_[key - QF_ATTR_SOUND_DOWN] = value;
        return;
    }
    switch (key) {
        case QF_ATTR_X:
            x_ = value;
            break;
        case QF_ATTR_Y:
            y_ = value;
            break;
        case QF_ATTR_WIDTH:
            width_ = value;
            break;
        case QF_ATTR_HEIGHT:
            height_ = value;
            break;
        // With the parent at 100, a value of 30 puts x_ at 130. Without a parent only the relative
        // value is stored and x_ keeps its old value.
        case QF_ATTR_REL_X:
            relX_ = value;
            if (parent_) x_ = parent_->getX() + value;
            break;
        case QF_ATTR_REL_Y:
            relY_ = value;
            if (parent_) y_ = parent_->getY() + value;
            break;
        case QF_ATTR_ORDER:
            // An unchanged order must not re-insert the component, or it would jump in front of
            // its siblings.
            if (value == order_) break;
            order_ = value;
            // Re-inserting makes it the last child: drawn last, hit first.
            if (QF_ManagerI* parent = parent_) {
                // The local copy keeps the parent reachable for addChild() even if removeChild()
                // resets parent_.
                parent->removeChild(this);
                parent->addChild(this);
            }
            break;
        case QF_ATTR_EVENT_A:
            eventA_ = value;
            break;
        case QF_ATTR_EVENT_B:
            eventB_ = value;
            break;
        case QF_ATTR_DRAG:
            drag_ = value;
            break;
        case QF_ATTR_FLAG:
            flags_ = value ? (flags_ | kFlagAttr) : (flags_ & ~kFlagAttr);
            break;
        case QF_ATTR_USER_A:
            userA_ = value;
            break;
        case QF_ATTR_USER_B:
            userB_ = value;
            break;
        default:
            break;
    }
}

void QF_ComponentI::getColor(std::int32_t key, QF_Colour* out) const {
    if (key == QF_ATTR_BACKGROUND)
        *out = background_;
    else if (key == QF_ATTR_FOREGROUND)
        *out = foreground_;
}

const char* QF_ComponentI::getText(std::int32_t) const { return ""; }

void QF_ComponentI::getValue(std::int32_t key, std::int32_t* out) const {
    if (key >= QF_ATTR_SOUND_DOWN && key <= QF_ATTR_SOUND_LEAVE) {
        *out = sounds_[key - QF_ATTR_SOUND_DOWN];
        return;
    }
    // A stored pointer does not fit an integer: report 0 rather than half of it.
    auto user = [](std::intptr_t v) {
        // On a 64-bit build 2147483648 is one past the range and reads back as 0, while -1 stored
        // through setValue() comes back as -1.
        return v >= INT32_MIN && v <= INT32_MAX ? static_cast<std::int32_t>(v) : 0;
    };
    switch (key) {
        case QF_ATTR_X:
            *out = x_;
            break;
        case QF_ATTR_Y:
            *out = y_;
            break;
        case QF_ATTR_ORDER:
            *out = order_;
            break;
        case QF_ATTR_REL_X:
            *out = relX_;
            break;
        case QF_ATTR_REL_Y:
            *out = relY_;
            break;
        case QF_ATTR_WIDTH:
            *out = width_;
            break;
        case QF_ATTR_HEIGHT:
            *out = height_;
            break;
        case QF_ATTR_EVENT_A:
            *out = eventA_;
            break;
        case QF_ATTR_EVENT_B:
            *out = eventB_;
            break;
        case QF_ATTR_DRAG:
            *out = drag_;
            break;
        case QF_ATTR_FLAG:
            *out = (flags_ & kFlagAttr) ? 1 : 0;
            break;
        case QF_ATTR_USER_A:
            *out = user(userA_);
            break;
        case QF_ATTR_USER_B:
            *out = user(userB_);
            break;
        default:
            break;
    }
}

// With a parent, x_ and y_ are not touched: for a parent at 100, asking for 130 only sets relX_ to
// 30.
void QF_ComponentI::setPosition(int x, int y) {
    if (parent_) {
        relX_ = x - parent_->getX();
        relY_ = y - parent_->getY();
    } else {
        x_ = x;
        y_ = y;
    }
}

void QF_ComponentI::updateColors() {
    QF_ddSurface* surface = getSurface();
    if (!surface) return;
    if (flags_ & kBackgroundSet) backgroundPixel_ = qf::components::pixelFor(surface, background_);
    if (flags_ & kForegroundSet) foregroundPixel_ = qf::components::pixelFor(surface, foreground_);
}

void QF_ComponentI::setUserPointer(std::int32_t key, const void* value) {
    const auto bits = reinterpret_cast<std::intptr_t>(value);
    if (key == QF_ATTR_USER_A)
        userA_ = bits;
    else if (key == QF_ATTR_USER_B)
        userB_ = bits;
}

const void* QF_ComponentI::getUserPointer(std::int32_t key) const {
    if (key == QF_ATTR_USER_A) return reinterpret_cast<const void*>(userA_);
    if (key == QF_ATTR_USER_B) return reinterpret_cast<const void*>(userB_);
    return nullptr;
}

QF_ddSurface* QF_ComponentI::getSurface() const {
    QF_LayerI* layer = getEffectiveLayer();
    return layer ? layer->getSurface() : nullptr;
}

// With x_ 10 and a width of 5, the points 10 to 14 are inside and 15 is not. A zero or negative
// size holds no point.
bool QF_ComponentI::containsPoint(int x, int y) const {
    // Wide arithmetic: a huge width must not wrap the right edge.
    const std::int64_t right = static_cast<std::int64_t>(x_) + width_;
    const std::int64_t bottom = static_cast<std::int64_t>(y_) + height_;
    return x >= x_ && y >= y_ && x < right && y < bottom;
}

void QF_ComponentI::send(std::int32_t code, std::int32_t a, std::int32_t b) {
    if (screen_) screen_->reportEvent(this, code, a, b);
}

void QF_ComponentI::play(Sound sound) const { qf::components::playSound(sounds_[sound]); }

void QF_ComponentI::setTransparent(bool transparent) {
    flags_ = transparent ? (flags_ | kTransparent) : (flags_ & ~kTransparent);
}

// A colour-keyed picture has see-through pixels, so it does not count as covering. Callers must
// run this again whenever the picture or the background changes, since the flag is not derived on
// reading.
void QF_ComponentI::updateOpacity(QF_Implementation* picture) {
    const bool covers = picture && !qf::components::pictureHasColourKey(picture);
    setTransparent(!(covers || hasBackground()));
}
