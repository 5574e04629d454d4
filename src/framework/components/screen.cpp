/*
 * Keeps a screen's layers as a doubly linked list in ascending id order and ties the screen to the
 * window it is shown in. Layers are added first, then given a root component by id; enteringWindow
 * then takes the window's device, builds the surface pool and activates the roots. The last layer
 * is the topmost, where input starts. The QF_Screen methods forward to the implementation and do
 * nothing without one.
 */
#include "framework/components/screen.h"

#include <cstdio>

#include "framework/components/component.h"
#include "framework/components/layer.h"
#include "framework/core/layer_surface_pool.h"
#include "framework/core/trace_log.h"
#include "framework/core/window.h"

QF_ScreenI::QF_ScreenI(_QF_WindowI* homeWindow) : homeWindow_(homeWindow) {
    // Layer 0 exists from the start, so first_ and last_ are set for the screen's whole life.
    first_ = last_ = new QF_LayerI(0, "default", homeWindow);
}

QF_ScreenI::~QF_ScreenI() {
    delete pool_;
    pool_ = nullptr;
    for (QF_LayerI* layer = first_; layer;) {
        // Read before the delete, which takes the link with it.
        QF_LayerI* next = layer->getNext();
        delete layer;
        layer = next;
    }
    first_ = last_ = nullptr;
    for (QF_ComponentI** held : {&focus_, &leftCapture_, &rightCapture_, &moveCapture_}) {
        // These components can outlive the screen and must not call into it afterwards.
        if (*held) (*held)->setScreen(nullptr);
        *held = nullptr;
    }
    eventCallback_ = nullptr;
    keyUpCallback_ = keyDownCallback_ = charCallback_ = nullptr;
    enterCallback_ = nullptr;
    window_ = nullptr;
    device_ = nullptr;
    hoverCount_ = 0;
}

void QF_ScreenI::addLayer(std::uint32_t id) {
    char name[24];
    std::snprintf(name, sizeof name, "layer%03d", static_cast<int>(id));
    auto* layer = new QF_LayerI(id, name, homeWindow_);
    // Finds the first layer whose id is not smaller: with ids 0, 5 and 9, a new 7 stops at 9 and
    // goes before it, while a 12 runs off the end and becomes last_.
    QF_LayerI* at = first_;
    while (at && at->getId() < id) at = at->getNext();
    if (!at) {
        layer->setPrevious(last_);
        if (last_) last_->setNext(layer);
        last_ = layer;
        if (!first_) first_ = layer;
        return;
    }
    // Before `at`, so a new layer goes in front of existing ones with its id.
    layer->setNext(at);
    // Must precede the change of at's previous link below, which would otherwise make the layer
    // its own predecessor.
    layer->setPrevious(at->getPrevious());
    if (at->getPrevious()) {
        at->getPrevious()->setNext(layer);
    } else {
        first_ = layer;
    }
    at->setPrevious(layer);
}

void QF_ScreenI::setLayerComponent(QF_ComponentI* component, std::uint32_t id) {
    // With duplicate ids this finds the layer added last, as it stands in front. An unknown id
    // changes nothing.
    QF_LayerI* layer = first_;
    while (layer && layer->getId() != id) layer = layer->getNext();
    if (!layer) return;
    layer->setComponent(component);
    if (!component) return;
    component->setScreen(this);
    component->setLayer(layer);
}

bool QF_ScreenI::hasSeveralLayers() const { return first_ != last_; }

void QF_ScreenI::enteringWindow(_QF_WindowI* window) {
    if (!window) return;
    window_ = window;
    device_ = window->getDisplayDevice();
    if (!device_) {
        // Without a device the screen counts as not shown; captures, hover list and pool keep
        // their old state.
        window_ = nullptr;
        return;
    }
    // Dropped without a mouseLeave or mouseUp call. The keyboard focus survives the change of
    // window.
    leftCapture_ = rightCapture_ = moveCapture_ = nullptr;
    for (QF_ComponentI*& entry : hover_) entry = nullptr;
    hoverCount_ = 0;

    delete pool_;
    LayerSurfacePool* windowPool = window->getSurfacePool();
    // The screen owns this copy and deletes it on the next entry or in the destructor; the
    // window's pool stays the window's.
    pool_ = windowPool ? new LayerSurfacePool(*windowPool) : nullptr;

    auto activateRoot = [window](QF_LayerI* layer) {
        if (QF_ComponentI* root = layer->getComponent()) {
            root->activate(window);
            root->updateColors();
        }
    };
    // The first layer uses the pool's base surface and is not activated without one. The layers
    // above it each request a surface before their root is activated.
    if (first_ && pool_ && pool_->getBaseSurface()) activateRoot(first_);
    for (QF_LayerI* layer = first_ ? first_->getNext() : nullptr; layer; layer = layer->getNext()) {
        if (windowPool) windowPool->surfaceFor(pool_, window->getKeyColour());
        activateRoot(layer);
    }
    // Called last, so the callback finds window, device, pool and active roots in place.
    if (enterCallback_) enterCallback_();
    logBlit("  QF_ScreenI::enteringWindow: forcing screen redraw\n");
}

void QF_ScreenI::forceScreenReBlt() { logBlit("  QF_ScreenI: forceScreenReBlt\n"); }

QF_Screen::QF_Screen(QF_Implementation* homeWindow) {
    // The cast gives null for an implementation that is not a window.
    attachImplementation(new QF_ScreenI(dynamic_cast<_QF_WindowI*>(homeWindow)));
}

QF_Screen::~QF_Screen() { delete getImplementation(); }

QF_ScreenI* QF_Screen::impl() const { return implOf<QF_ScreenI>(this); }

void QF_Window::setScreen(QF_Screen* screen) {
    if (auto* window = implOf<_QF_WindowI>(this)) window->setScreen(implOf<QF_ScreenI>(screen));
}

void QF_Screen::addLayer(std::uint32_t id, std::uint32_t) {
    if (QF_ScreenI* screen = impl()) screen->addLayer(id);
}

void QF_Screen::setLayerComponent(QF_Component* component, std::uint32_t id) {
    QF_ScreenI* screen = impl();
    auto* root = implOf<QF_ComponentI>(component);
    // A null component stops here, so a layer can be emptied only through QF_ScreenI.
    if (screen && root) screen->setLayerComponent(root, id);
}

void QF_Screen::setEventCallback(QF_EventCallback callback) {
    if (QF_ScreenI* screen = impl()) screen->setEventCallback(callback);
}

void QF_Screen::setKeyDownCallback(QF_KeyCallback callback) {
    if (QF_ScreenI* screen = impl()) screen->setKeyDownCallback(callback);
}

void QF_Screen::setKeyUpCallback(QF_KeyCallback callback) {
    if (QF_ScreenI* screen = impl()) screen->setKeyUpCallback(callback);
}

void QF_Screen::setCharCallback(QF_KeyCallback callback) {
    if (QF_ScreenI* screen = impl()) screen->setCharCallback(callback);
}

void QF_Screen::setEnterCallback(QF_EnterCallback callback) {
    if (QF_ScreenI* screen = impl()) screen->setEnterCallback(callback);
}
