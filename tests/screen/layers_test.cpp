// Layer order, roots on layers, and what a screen does when it enters a
// window.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/components/layer.h"
#include "framework/core/application.h"
#include "framework/core/dd_surface.h"
#include "framework/core/display_device.h"
#include "framework/core/layer_surface_pool.h"
#include "framework/core/win_surface.h"
#include "framework/core/window.h"
#include "screen_fixture.h"
#include "support/headless_fixture.h"

namespace {

// Follows the next links from the first layer. Tests compare it with idsBackward, because an
// insertion could set one direction of the links correctly and miss the other.
std::vector<std::uint32_t> idsForward(const QF_ScreenI& screen) {
    std::vector<std::uint32_t> ids;
    for (QF_LayerI* l = screen.getFirstLayer(); l; l = l->getNext()) ids.push_back(l->getId());
    return ids;
}

// Follows the previous links from the last layer and puts each id at the front, so an intact list
// reads the same as in idsForward: visited as 5, 3, 1, 0, it is returned as 0, 1, 3, 5.
std::vector<std::uint32_t> idsBackward(const QF_ScreenI& screen) {
    std::vector<std::uint32_t> ids;
    for (QF_LayerI* l = screen.getLastLayer(); l; l = l->getPrevious()) {
        ids.insert(ids.begin(), l->getId());
    }
    return ids;
}

// The index counts places in the list from 0 and is not a layer id: with ids 0 and 5, index 1 is
// layer 5. An index past the end gives null, and a negative one gives the first layer.
QF_LayerI* layerAt(const QF_ScreenI& screen, int index) {
    QF_LayerI* l = screen.getFirstLayer();
    while (l && index-- > 0) l = l->getNext();
    return l;
}

// Even a screen made for no window has a layer, which is first and last at once. Its id is 0, as
// the order tests below show, so a root can be set on layer 0 without adding one.
TEST(ScreenLayers, NewScreenHasOneDefaultLayer) {
    QF_ScreenI screen(nullptr);
    ASSERT_NE(screen.getFirstLayer(), nullptr);
    EXPECT_EQ(screen.getFirstLayer(), screen.getLastLayer());
    EXPECT_STREQ(screen.getFirstLayer()->getName(), "default");
    EXPECT_EQ(screen.getFirstLayer()->getComponent(), nullptr);
    EXPECT_FALSE(screen.hasSeveralLayers());
}

// Each expected order starts with the 0 of the default layer. Equal ids are accepted, so adding 0
// gives 0, 0. The ids cannot tell which of the two is new, which is why the next test compares
// pointers.
TEST(ScreenLayers, AddLayerKeepsUnsignedIdOrderAndPutsEqualIdsFirst) {
    struct Case {
        std::vector<std::uint32_t> added;
        std::vector<std::uint32_t> order;
    };
    const Case cases[] = {
        {{5, 1, 3}, {0, 1, 3, 5}},
        {{1}, {0, 1}},
        {{0}, {0, 0}},
        // A negative id seen as signed would go first.
        {{0xFFFFFFFFu, 7}, {0, 7, 0xFFFFFFFFu}},
    };
    for (const Case& c : cases) {
        QF_ScreenI screen(nullptr);
        for (std::uint32_t id : c.added) screen.addLayer(id);
        EXPECT_EQ(idsForward(screen), c.order);
        EXPECT_EQ(idsBackward(screen), c.order);
        EXPECT_TRUE(screen.hasSeveralLayers());
        EXPECT_EQ(screen.getLastLayer()->getId(), c.order.back());
    }
}

// The list starts as 0, 1, 3, 5, with the first 3 at index 2. Adding another 3 pushes the old one
// to index 3, and its previous link must then point to the newcomer.
TEST(ScreenLayers, SecondLayerWithSameIdGoesBeforeTheFirst) {
    QF_ScreenI screen(nullptr);
    for (std::uint32_t id : {5u, 1u, 3u}) screen.addLayer(id);
    QF_LayerI* firstThree = layerAt(screen, 2);
    screen.addLayer(3);
    EXPECT_EQ(idsForward(screen), (std::vector<std::uint32_t>{0, 1, 3, 3, 5}));
    EXPECT_EQ(layerAt(screen, 3), firstThree);
    EXPECT_EQ(firstThree->getPrevious(), layerAt(screen, 2));

    // Same for the default layer's id: the new one becomes the first.
    QF_LayerI* defaultLayer = screen.getFirstLayer();
    screen.addLayer(0);
    EXPECT_NE(screen.getFirstLayer(), defaultLayer);
    EXPECT_EQ(screen.getFirstLayer()->getNext(), defaultLayer);
    EXPECT_EQ(screen.getFirstLayer()->getPrevious(), nullptr);
}

// Ids are padded with zeros to three digits, so 42 becomes 042, and longer ones such as 1234 are
// kept whole.
TEST(ScreenLayers, AddedLayersAreNamedByTheirId) {
    QF_ScreenI screen(nullptr);
    screen.addLayer(1);
    screen.addLayer(42);
    screen.addLayer(1234);
    EXPECT_STREQ(layerAt(screen, 1)->getName(), "layer001");
    EXPECT_STREQ(layerAt(screen, 2)->getName(), "layer042");
    EXPECT_STREQ(layerAt(screen, 3)->getName(), "layer1234");
}

// Of the two layers with id 2, the root goes to the one nearer the front, which is the one added
// last. Setting it also tells the root its screen and its layer.
TEST_F(ScreenTest, SetLayerComponentPutsTheRootOnTheFirstLayerWithThatId) {
    screen->addLayer(2);
    screen->addLayer(2);
    FakeComponent root("root", &log, 0, 0, 10, 10);
    screen->setLayerComponent(&root, 2);
    EXPECT_EQ(layerAt(*screen, 1)->getComponent(), &root);
    EXPECT_EQ(layerAt(*screen, 2)->getComponent(), nullptr);
    EXPECT_EQ(root.getScreen(), screen.get());
    EXPECT_EQ(root.getLayer(), layerAt(*screen, 1));

    FakeComponent stray("stray", &log);
    // No layer has id 9, so the call must leave the component unlinked. Otherwise it would name a
    // screen that does not hold it.
    screen->setLayerComponent(&stray, 9);
    EXPECT_EQ(stray.getScreen(), nullptr);
    EXPECT_EQ(stray.getLayer(), nullptr);
}

// Works through the public handle and reads the result from the implementation behind it. A null
// handle and one with no implementation are both ignored. With a filled handle, the layer receives
// the implementation and not the handle.
TEST(ScreenHandle, SetLayerComponentIgnoresNullAndEmptyHandles) {
    QF_Screen screen(nullptr);
    auto* impl = implOf<QF_ScreenI>(&screen);
    ASSERT_NE(impl, nullptr);
    QF_Component empty;
    screen.setLayerComponent(nullptr, 0);
    screen.setLayerComponent(&empty, 0);
    EXPECT_EQ(impl->getFirstLayer()->getComponent(), nullptr);

    // Declared before the handle so that it outlives the component, which was given its address.
    std::vector<std::string> log;
    QF_Component handle;
    auto* component = new FakeComponent("c", &log);
    handle.attachImplementation(component);
    screen.setLayerComponent(&handle, 0);
    EXPECT_EQ(impl->getFirstLayer()->getComponent(), component);
}

// Here the screen goes first and the components live on, so any link left in them would point to a
// freed screen. The focus and the capture are on no layer, so walking the layers would not find
// them; they have to be detached through the screen's own pointers.
TEST_F(ScreenTest, DestroyingTheScreenDetachesRootsFocusAndCaptures) {
    FakeComponent root("root", &log, 0, 0, 10, 10);
    FakeComponent focus("focus", &log);
    FakeComponent capture("capture", &log);
    screen->setLayerComponent(&root, 0);
    focus.setScreen(screen.get());
    capture.setScreen(screen.get());
    screen->setKeyboardFocus(&focus);
    screen->setMoveCapture(&capture);
    screen.reset();
    EXPECT_EQ(root.getScreen(), nullptr);
    EXPECT_EQ(focus.getScreen(), nullptr);
    EXPECT_EQ(capture.getScreen(), nullptr);
}

// Gives each test a window on a headless 640 by 480 device. Creating the device fills in the
// handle, and window is the implementation behind that handle, owned by it and not to be deleted
// separately.
class ScreenWindowTest : public HeadlessTest {
protected:
    ScreenWindowTest() {
        app.reset(QF_Application::createApplication(nullptr));
        device.reset(QF_DisplayDevice::createDisplayDevice(app.get(), 640, 480, &handle));
        window = implOf<_QF_WindowI>(handle);
    }
    // The handle goes in the destructor's body, ahead of the members. After it, reverse
    // declaration order destroys the device and then the application.
    ~ScreenWindowTest() override { delete handle; }

    std::unique_ptr<QF_Application> app;
    std::unique_ptr<QF_DisplayDevice> device;
    QF_Window* handle = nullptr;
    _QF_WindowI* window = nullptr;
};

TEST_F(ScreenWindowTest, WindowOwnsAPoolWithABaseSurface) {
    ASSERT_NE(window, nullptr);
    LayerSurfacePool* pool = window->getSurfacePool();
    ASSERT_NE(pool, nullptr);
    ASSERT_NE(pool->getBaseSurface(), nullptr);
    EXPECT_EQ(pool->getBaseSurface()->getWidth(), 640);
    EXPECT_EQ(pool->getBaseSurface()->getHeight(), 480);
    EXPECT_STREQ(pool->getBaseSurface()->getName(), "copiedSurface");
    EXPECT_TRUE(pool->ownsSurfaces());
}

// Captures and a hover entry are set up first so that entering has something to drop. Roots are
// handled from the lowest layer up, each with activate before updateColors. The hovered component
// is no root, so it gets neither call, and it gets no mouseLeave either.
TEST_F(ScreenWindowTest, EnteringWindowActivatesRootsAndMakesOneKeyedLayerSurface) {
    QF_ScreenI screen(window);
    screen.addLayer(1);
    std::vector<std::string> log;
    FakeComponent bottom("bottom", &log, 0, 0, 640, 480);
    FakeComponent top("top", &log, 0, 0, 10, 10, 0);
    FakeComponent hovered("hovered", &log);
    hovered.setScreen(&screen);
    screen.setLayerComponent(&bottom, 0);
    screen.setLayerComponent(&top, 1);
    screen.setLeftCapture(&bottom);
    screen.setRightCapture(&bottom);
    screen.setMoveCapture(&bottom);
    screen.setHover(0, &hovered);
    screen.clearHoverFrom(1);
    // Static so that the lambda, which captures nothing, can count in it. It is reset by
    // assignment because the initializer runs only once per process.
    static int entered = 0;
    entered = 0;
    screen.setEnterCallback([] { ++entered; });
    log.clear();

    window->setScreen(&screen);

    EXPECT_EQ(screen.getWindow(), window);
    EXPECT_EQ(screen.getDisplayDevice(), window->getDisplayDevice());
    EXPECT_EQ(log, (std::vector<std::string>{"bottom.activate", "bottom.updateColors",
                                             "top.activate", "top.updateColors"}));
    EXPECT_EQ(entered, 1);
    // Captures and hover entries are dropped without telling anyone.
    EXPECT_EQ(screen.getLeftCapture(), nullptr);
    EXPECT_EQ(screen.getRightCapture(), nullptr);
    EXPECT_EQ(screen.getMoveCapture(), nullptr);
    EXPECT_EQ(screen.getHoverCount(), 0);
    EXPECT_EQ(screen.getHover(0), nullptr);

    // The screen's copy shares the base surface but owns nothing.
    LayerSurfacePool* own = screen.getSurfacePool();
    LayerSurfacePool* windows = window->getSurfacePool();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, windows);
    EXPECT_FALSE(own->ownsSurfaces());
    EXPECT_EQ(own->getBaseSurface(), windows->getBaseSurface());
    // The keyed layer surface is looked up in the window's pool, the one that owns its surfaces.
    // That lets it outlast a single entry and be found again on the next.
    QF_ddSurface* layerSurface = windows->getSlot(0);
    ASSERT_NE(layerSurface, nullptr);
    EXPECT_TRUE(layerSurface->hasKey());
    EXPECT_EQ(layerSurface->getKey(), 0x00FF00FFu);  // magenta at 32 bits

    // Layers draw into the window's mixing surface, made for several layers.
    ASSERT_NE(window->getMixingSurface(), nullptr);
    EXPECT_EQ(screen.getLastLayer()->getSurface(), window->getMixingSurface());

    // Entering again reuses the layer surface.
    window->setScreen(&screen);
    // An empty slot 1 shows that no second surface was made. The enter callback runs on each
    // entry, even when the screen was already in this window.
    EXPECT_EQ(windows->getSlot(0), layerSurface);
    EXPECT_EQ(windows->getSlot(1), nullptr);
    EXPECT_EQ(entered, 2);
    // The screen is local and is destroyed before the fixture's window, so it is taken out of the
    // window first.
    window->setScreen(nullptr);
}

// Covers two windows that cannot be entered: none at all, and one whose pool has no base surface.
// Both leave the screen without a window, even though its constructor was given one.
TEST_F(ScreenWindowTest, EnteringNoWindowLeavesTheScreenOutside) {
    QF_ScreenI screen(window);
    screen.enteringWindow(nullptr);
    EXPECT_EQ(screen.getWindow(), nullptr);
    EXPECT_EQ(screen.getSurfacePool(), nullptr);

    _QF_WindowI orphan(nullptr, 64, 48, 64, 48, 0);
    EXPECT_EQ(orphan.getSurfacePool()->getBaseSurface(), nullptr);
    // With no base surface to share, the screen turns this window down and takes neither the
    // window nor a display device from it.
    screen.enteringWindow(&orphan);
    EXPECT_EQ(screen.getWindow(), nullptr);
    EXPECT_EQ(screen.getDisplayDevice(), nullptr);
}

// The first request makes the surface and later ones return the same pointer, so callers may ask
// on every entry without piling up surfaces.
TEST_F(ScreenWindowTest, PoolReusesItsLayerSurfaceAndNeedsAFormatSource) {
    QF_ddSurface* primary = window->getDisplayDevice()->getPrimarySurface();
    LayerSurfacePool pool(primary, 8, 8, true);
    LayerSurfacePool none(primary, 8, 8, false);
    const QF_Colour key = QF_Colour::rgb(255, 0, 255);
    QF_ddSurface* first = pool.surfaceFor(&none, key);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool.surfaceFor(&none, key), first);
    // Once the surface exists, the pool passed in makes no difference, and even null returns it.
    EXPECT_EQ(pool.surfaceFor(nullptr, key), first);

    // Without a surface to take the format from, nothing can be made and the answer is null, which
    // callers have to expect.
    LayerSurfacePool noSource(nullptr, 8, 8, true);
    EXPECT_EQ(noSource.surfaceFor(&none, key), nullptr);
}

}  // namespace
