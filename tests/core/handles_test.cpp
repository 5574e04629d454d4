// Handles forward to their implementations and do nothing without one.
#include <gtest/gtest.h>

#include "framework/core/application.h"
#include "framework/core/display_device.h"
#include "framework/core/window.h"
#include "support/headless_fixture.h"

namespace {

// Checks the link between a handle and its implementation in both directions: implOf goes from the
// handle to the implementation, ownerOf back. The cases run from handles with nothing attached,
// through an application and a window made by the create functions, to deletion, where they pin
// down which side outlives the other. The current application is shared state: one test expects it
// to be null at its start, so a test that creates an application must also delete it.
class HandlesTest : public HeadlessTest {};

TEST_F(HandlesTest, HandlesWithoutImplementationAnswerZero) {
    QF_Application app;  // never attached
    app.setTitle("x");
    app.setUpdateCallback(nullptr);
    app.run();
    app.quit();
    QF_Window window;
    EXPECT_EQ(window.getHwnd(), 0u);
    window.show();
    window.setScreen(nullptr);
    QF_DisplayDevice device;
    EXPECT_EQ(device.getBitsPerPixel(), 0);
    device.setFullScreen(true);
}

TEST_F(HandlesTest, DisplayDeviceNeedsARealApplication) {
    QF_Application unattached;
    // A non-null value that is never dereferenced: starting from null, the last check would pass
    // even if the call left the pointer alone.
    QF_Window* window = reinterpret_cast<QF_Window*>(0x1);
    EXPECT_EQ(QF_DisplayDevice::createDisplayDevice(&unattached, 640, 480, &window), nullptr);
    EXPECT_EQ(window, nullptr);  // cleared before anything else
}

TEST_F(HandlesTest, PassingAnEmptyDisplayDeviceHasNoEffect) {
    std::unique_ptr<QF_Application> app(QF_Application::createApplication(nullptr));
    // The pointer passed on is not null; only the implementation behind it is missing.
    QF_DisplayDevice empty;
    app->setDisplayDevice(&empty);
    auto* impl = implOf<_QF_ApplicationI>(app.get());
    ASSERT_NE(impl, nullptr);
    EXPECT_EQ(impl->getDisplayDevice(), nullptr);
}

TEST_F(HandlesTest, ApplicationIsCurrentWhileItLives) {
    EXPECT_EQ(_QF_ApplicationI::current(), nullptr);
    // Held by a raw pointer so that the deletion can fall between the two checks of current().
    auto* app = QF_Application::createApplication(nullptr);
    auto* impl = implOf<_QF_ApplicationI>(app);
    EXPECT_EQ(_QF_ApplicationI::current(), impl);
    EXPECT_EQ(ownerOf<QF_Application>(impl), app);
    EXPECT_STREQ(impl->getTitle(), "Application");
    delete app;
    EXPECT_EQ(_QF_ApplicationI::current(), nullptr);
}

TEST_F(HandlesTest, DeletingTheWindowHandleLeavesTheWindowToItsDevice) {
    // Declared before the device, so it is destroyed after it, also when an ASSERT leaves the test
    // early.
    std::unique_ptr<QF_Application> app(QF_Application::createApplication(nullptr));
    app->setTitle("Velmora v1.03");
    QF_Window* window = nullptr;
    std::unique_ptr<QF_DisplayDevice> device(
        QF_DisplayDevice::createDisplayDevice(app.get(), 640, 480, &window));
    ASSERT_NE(window, nullptr);
    // The number and the implementation are fetched now because the handle can't be asked once it
    // is deleted.
    const QF_HWND hwnd = window->getHwnd();
    auto* windowImpl = implOf<_QF_WindowI>(window);
    delete window;

    auto* deviceImpl = implOf<_QF_DisplayDeviceI>(device.get());
    EXPECT_EQ(deviceImpl->getCurrentWindow(), windowImpl);
    EXPECT_EQ(windowImpl->getHwnd(), hwnd);
    EXPECT_EQ(platform.userData(hwnd), windowImpl);
    ASSERT_NE(platform.window(hwnd), nullptr);
    EXPECT_EQ(platform.window(hwnd)->title, "Velmora v1.03");
    // The device deletes its window, which then no longer answers messages.
    device.reset();
    // Only the platform is asked here, by number, since windowImpl now dangles.
    EXPECT_EQ(platform.userData(hwnd), nullptr);
}

TEST_F(HandlesTest, AFrameworkOwnedImplementationYieldsNoHandle) {
    QF_Implementation bare;
    EXPECT_EQ(ownerOf<QF_Application>(&bare), nullptr);
    EXPECT_EQ(ownerOf<QF_Application>(nullptr), nullptr);
}

}  // namespace

namespace {

// A class tree of implementations, as the components have.
struct BaseImpl : QF_Implementation {};
struct DerivedImpl : BaseImpl {};
// Shares only QF_Implementation with the other two, so a lookup that ignored the class would
// wrongly find it.
struct OtherImpl : QF_Implementation {};

TEST(ImplOfTest, FindsTheImplementationAsItsClassOrABaseAndNothingElse) {
    QF_Object derived;
    derived.attachImplementation(new DerivedImpl);
    QF_Object base;
    base.attachImplementation(new BaseImpl);
    EXPECT_NE(implOf<DerivedImpl>(&derived), nullptr) << "exactly the class";
    EXPECT_NE(implOf<BaseImpl>(&derived), nullptr) << "a base of it";
    EXPECT_EQ(implOf<DerivedImpl>(&base), nullptr) << "a class derived from it";
    EXPECT_EQ(implOf<OtherImpl>(&derived), nullptr) << "an unrelated class";
    EXPECT_EQ(ownerOf<QF_Object>(derived.getImplementation()), &derived);
    delete derived.getImplementation();
    delete base.getImplementation();
}

}  // namespace
