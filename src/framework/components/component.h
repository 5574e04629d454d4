// The common base of every component: the state each one carries, attribute
// dispatch of the shared keys, geometry, colours and the hooks the screen
// calls to route input. Kinds fill in drawing and their own keys.
#pragma once

#include <cstdint>

#include "framework/components/attributes.h"
#include "framework/core/object.h"
#include "framework/core/rect.h"

class QF_LayerI;
class QF_ManagerI;
class QF_ScreenI;
class QF_ddSurface;
class _QF_WindowI;

class QF_ComponentI : public QF_Implementation {
public:
    QF_ComponentI();
    // Leaves the screen's captures, focus, hover list and layer roots.
    ~QF_ComponentI() override;

    // Called once at the end of creation.
    virtual void initialize() {}
    virtual void draw() = 0;
    virtual void setRoot(QF_ComponentI* root) { root_ = root; }
    virtual void mouseDown(int x, int y);
    virtual void mouseUp(int x, int y);
    virtual void rightDown(int x, int y);
    virtual void rightUp(int x, int y);
    virtual void mouseMove(int x, int y) { (void)x, (void)y; }
    // Non-zero when the character was consumed.
    virtual int keyChar(std::uint32_t code, std::int32_t flags) {
        (void)code, (void)flags;
        return 0;
    }
    virtual void loseFocus() {}
    virtual void mouseLeave();
    virtual void mouseEnter();
    // Moves the component; containers also move every descendant.
    virtual void moveBy(int dx, int dy);
    virtual int isActive() { return 1; }

    // --- attributes (keys of attributes.h); unknown keys are ignored -------
    virtual void setRect(std::int32_t key, const QF_SourceRect* rect) { (void)key, (void)rect; }
    virtual void setColor(std::int32_t key, const QF_Colour* colour);
    // Null is the empty text.
    virtual void setText(std::int32_t key, const char* text) { (void)key, (void)text; }
    virtual void setFont(std::int32_t key, QF_Implementation* font) { (void)key, (void)font; }
    virtual void setObject(std::int32_t key, QF_Implementation* object) { (void)key, (void)object; }
    virtual void setValue(std::int32_t key, std::int32_t value);
    // Getters leave `out` alone for keys the kind does not report.
    virtual void getColor(std::int32_t key, QF_Colour* out) const;
    virtual const char* getText(std::int32_t key) const;
    virtual QF_Implementation* getFont(std::int32_t key) const {
        (void)key;
        return nullptr;
    }
    virtual void getRect(std::int32_t key, QF_SourceRect* out) const {
        (void)key;
        *out = QF_SourceRect{};
    }
    virtual QF_Implementation* getObject(std::int32_t key) const {
        (void)key;
        return nullptr;
    }
    virtual void getValue(std::int32_t key, std::int32_t* out) const;

    virtual void setScreen(QF_ScreenI* screen) { screen_ = screen; }
    // Whether a drag request passes on to the parent.
    virtual int forwardsDrag() { return 1; }
    // An absolute position; with a parent it is kept as the relative one.
    virtual void setPosition(int x, int y);
    virtual void removeAllChildren() {}
    virtual void setDepth(int depth) { depth_ = depth; }
    virtual void setLayer(QF_LayerI* layer) { layer_ = layer; }
    // Converts the set colours again for the current surface's format.
    // Drawing converts for the surface it draws on, so a tree drawn onto
    // another layer, or made before its window had a surface, still shows
    // its colours.
    virtual void updateColors();
    virtual void activate(_QF_WindowI* window) { (void)window; }

    // --- application pointers (QF_ATTR_USER_A, QF_ATTR_USER_B) -------------
    // Pointer-sized; setValue stores an integer in the same place.
    void setUserPointer(std::int32_t key, const void* value);
    const void* getUserPointer(std::int32_t key) const;

    // --- the tree ----------------------------------------------------------
    QF_ManagerI* getParent() const { return parent_; }
    void setParent(QF_ManagerI* parent) { parent_ = parent; }
    QF_ComponentI* getRoot() const { return root_; }
    QF_ScreenI* getScreen() const { return screen_; }
    QF_LayerI* getLayer() const { return layer_; }
    // The layer a container asks this child to draw on, when set.
    void setDrawLayer(QF_LayerI* layer) { drawLayer_ = layer; }
    QF_LayerI* getEffectiveLayer() const { return drawLayer_ ? drawLayer_ : layer_; }
    // The surface of the effective layer, or null.
    QF_ddSurface* getSurface() const;
    const char* getName() const { return name_; }
    void setName(const char* name) { name_ = name; }

    int getDepth() const { return depth_; }
    int getX() const { return x_; }
    int getY() const { return y_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // The absolute rectangle holds the point (right and bottom exclusive).
    bool containsPoint(int x, int y) const;
    bool isTransparent() const { return (flags_ & kTransparent) != 0; }
    bool hasBackground() const { return (flags_ & kBackgroundSet) != 0; }
    bool hasForeground() const { return (flags_ & kForegroundSet) != 0; }
    const QF_Colour& getBackgroundColour() const { return background_; }
    const QF_Colour& getForegroundColour() const { return foreground_; }
    std::uint32_t getBackgroundPixel() const { return backgroundPixel_; }
    std::uint32_t getForegroundPixel() const { return foregroundPixel_; }
    const RECT& getClipRect() const { return clip_; }

protected:
    enum : std::uint32_t {
        kBackgroundSet = 1u << 0,
        kForegroundSet = 1u << 1,
        kTransparent = 1u << 3,
        kFlagAttr = 1u << 5,
    };
    enum Sound { kSoundDown, kSoundUp, kSoundRightDown, kSoundRightUp, kSoundEnter, kSoundLeave };

    // Reports (code, a, b) through the screen's event callback.
    void send(std::int32_t code, std::int32_t a, std::int32_t b);
    void play(Sound sound) const;
    void setTransparent(bool transparent);
    // Opaque when the picture covers everything or a background is set.
    void updateOpacity(QF_Implementation* picture);
    bool isZeroSize() const { return width_ == 0 || height_ == 0; }

    const char* name_ = nullptr;
    int depth_ = 0;
    QF_LayerI* layer_ = nullptr;
    QF_ScreenI* screen_ = nullptr;
    QF_ManagerI* parent_ = nullptr;
    QF_ComponentI* root_ = nullptr;
    int relX_ = 0;
    int relY_ = 0;
    int order_ = 0;
    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
    int drag_ = 0;
    int eventA_ = 0;
    int eventB_ = 0;
    std::intptr_t userA_ = 0;
    std::intptr_t userB_ = 0;
    RECT clip_{0, 0, 3000, 3000};
    std::uint32_t backgroundPixel_ = 0;
    std::uint32_t foregroundPixel_ = 0;
    QF_Colour background_;
    QF_Colour foreground_;
    int sounds_[6] = {};
    QF_LayerI* drawLayer_ = nullptr;
    std::uint32_t flags_ = kTransparent;
};

// The game's handle of a component; destroying it destroys the implementation.
class QF_Component : public QF_Object {
public:
    ~QF_Component() override;

    void setValue(std::int32_t key, std::int32_t value);
    void setObject(std::int32_t key, QF_Object* object);
    void setRect(std::int32_t key, const QF_SourceRect* rect);
    void setFont(std::int32_t key, QF_Object* font);
    void setText(std::int32_t key, const char* text);
    void setColor(std::int32_t key, const QF_Colour* colour);
    void setUserPointer(std::int32_t key, const void* value);
    void getValue(std::int32_t key, std::int32_t* out) const;
    void getObject(std::int32_t key, QF_Object** out) const;
    void getFont(std::int32_t key, QF_Object** out) const;
    void getRect(std::int32_t key, QF_SourceRect* out) const;
    // The component's own text; empty without an implementation.
    const char* getText(std::int32_t key) const;
    void getColor(std::int32_t key, QF_Colour* out) const;
    const void* getUserPointer(std::int32_t key) const;
    void setName(const char* name);
    const char* getName() const;

protected:
    QF_ComponentI* impl() const;
};
