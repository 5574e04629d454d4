// A game context on a headless 640 by 480 window, with a bitmap table
// of solid synthetic pictures: picture n is one colour of its own
// (pictureColour), 20 by 20 unless a test gives it another size.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framework/components/component.h"
#include "framework/core/application.h"
#include "framework/core/display_device.h"
#include "game/common/picture_numbers.h"
#include "framework/core/window.h"
#include "framework/images/archive_writer.h"
#include "framework/images/bitmap_table.h"
#include "framework/images/dib_section.h"
#include "framework/images/image.h"
#include "framework/images/image_table.h"
#include "game/common/game_context.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/new_game_flow.h"
#include "game/persistence/options_service.h"
#include "support/test_store.h"
#include "support/headless_fixture.h"
#include "support/painted_picture.h"

namespace dialog_test {

constexpr int kPictureCount = velmora::picture::kLastPowerPicture + 1;

// Distinct for every picture number, and never the colour of the game's
// backdrop or of black.
inline QF_Colour pictureColour(int n) {
    return QF_Colour::rgb(static_cast<std::uint8_t>(40 + n), static_cast<std::uint8_t>(200 - n),
                          static_cast<std::uint8_t>(n % 2 ? 250 : 120));
}

inline std::uint32_t rgbOf(const QF_Colour& c) { return velmora::test::rgbValue(c); }

inline std::unique_ptr<QF_StaticImageI> solidImage(int width, int height, QF_Colour colour) {
    const std::uint32_t v = velmora::test::rgbValue(colour);
    return velmora::test::paintedPicture(width, height, [v](int, int) { return v; });
}

// The picture a label or thumb shows now.
inline QF_Object* pictureOf(const QF_Component* component) {
    QF_Object* picture = nullptr;
    component->getObject(QF_ATTR_PICTURE, &picture);
    return picture;
}

class GameContextTest : public HeadlessTest {
protected:
    using Sizes = std::map<int, std::pair<int, int>>;

    void SetUp() override { makeContext({}); }
    void TearDown() override { releaseContext(); }

    // A message through the window procedure.
    void send(qf::platform::MessageKind kind, int x = 0, int y = 0, std::uint32_t wParam = 0) {
        velmora::GameContext& g = context();
        qf::platform::Message m;
        m.kind = kind;
        m.window = g.window->getHwnd();
        m.x = x;
        m.y = y;
        m.wParam = wParam;
        g.applicationImpl->WindowProc(m.window, m);
    }

    // A left press and release at (x, y).
    void click(int x, int y) {
        send(qf::platform::MessageKind::LButtonDown, x, y);
        send(qf::platform::MessageKind::LButtonUp, x, y);
    }

    // A key as the keyboard sends it: down, its character (none for 0), up.
    void type(std::uint32_t key, std::uint32_t character) {
        send(qf::platform::MessageKind::KeyDown, 0, 0, key);
        if (character) send(qf::platform::MessageKind::Char, 0, 0, character);
        send(qf::platform::MessageKind::KeyUp, 0, 0, key);
    }

    // Pictures of the given sizes, the rest 20 by 20.
    void makeContext(const Sizes& sizes) {
        velmora::GameContext& g = context();
        g = velmora::GameContext{};
        g.options = &options_;
        g.dialogs = &dialogs_;
        g.store = &testStore();
        g.newGame = &newGame_;
        g.application = QF_Application::createApplication(nullptr);
        g.applicationImpl = implOf<_QF_ApplicationI>(g.application);
        g.displayDevice = QF_DisplayDevice::createDisplayDevice(g.application, 640, 480, &g.window);
        ASSERT_NE(g.displayDevice, nullptr);
        g.application->setDisplayDevice(g.displayDevice);

        ImageArchiveWriter writer;
        std::vector<std::unique_ptr<QF_StaticImageI>> images;
        for (int n = 0; n < kPictureCount; ++n) {
            const auto size = sizes.count(n) ? sizes.at(n) : std::make_pair(20, 20);
            images.push_back(solidImage(size.first, size.second, pictureColour(n)));
            writer.setEntry(n, images.back().get());
        }
        archive_ = std::tmpfile();
        ASSERT_NE(archive_, nullptr);
        ASSERT_TRUE(writer.write(archive_));
        std::rewind(archive_);
        images_.reset(QF_ImageTable::create(archive_));
        ASSERT_NE(images_, nullptr);
        images_->loadAll();
        g.bitmapTable = QF_BitmapTable::create(g.displayDevice, images_.get(), 1);
        ASSERT_NE(g.bitmapTable, nullptr);
        g.bitmapTable->keepImages();
    }

    void releaseContext() {
        velmora::GameContext& g = context();
        // The dialogs go while the window and application they use stand.
        dialogs_.removeDialogs();
        delete g.bitmapTable;
        images_.reset();
        if (archive_) std::fclose(archive_);
        archive_ = nullptr;
        delete g.window;
        delete g.displayDevice;
        delete g.application;
        g = velmora::GameContext{};
    }

    _QF_WindowI* window() const { return implOf<_QF_WindowI>(context_.window); }
    // The game's parts on this window, as the game's owner hands them on.
    velmora::GameContext& context() { return context_; }

private:
    velmora::GameContext context_;
    // Nothing read: what an empty store gives, until a test stores more.
    velmora::COptionsService options_{testStore()};
    velmora::CDialogSwitch dialogs_;
    velmora::NewGameFlow newGame_;
    std::FILE* archive_ = nullptr;
    std::unique_ptr<QF_ImageTable> images_;
};

}  // namespace dialog_test
