// The play screen on a headless 640 by 480 window at 32 bits, with a
// bitmap table of synthetic pictures of the game's sizes: every picture is
// one colour of its own (pictureColour); the overlay frames are rings of
// their colour around a transparent middle. Frames are read back from what
// the platform was given to show.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/components/component.h"
#include "framework/core/application.h"
#include "framework/core/display_device.h"
#include "framework/components/screen.h"
#include "framework/core/window.h"
#include "framework/images/archive_writer.h"
#include "framework/images/bitmap_table.h"
#include "framework/images/dib_section.h"
#include "framework/images/image.h"
#include "framework/images/image_table.h"
#include "game/board/banner.h"
#include "game/common/game_context.h"
#include "game/board/game_board.h"
#include "game/board/saved_game.h"
#include "game/persistence/settings_store.h"
#include "game/screen/board_view.h"
#include "game/screen/game_screen.h"
#include "persistence/temp_store.h"
#include "support/headless_fixture.h"
#include "support/dealt_board.h"
#include "support/painted_picture.h"
#include "support/surface_pixels.h"

namespace play_test {

constexpr int kPictureCount = 278;  // up to play's own pictures
constexpr int kRing = 4;            // border of the overlay frames
const QF_Colour kKey = QF_Colour::rgb(255, 0, 255);

// Distinct for every picture number and never the key or the backdrop;
// none as red as a particle. Past the eating sheet a blue of their own.
inline std::uint32_t pictureColour(int n) {
    if (n > 150) return (std::uint32_t(n - 150) << 16) | (100u << 8) | 180u;
    return (std::uint32_t(40 + n) << 16) | (std::uint32_t(200 - n) << 8) | (n % 2 ? 250u : 120u);
}

inline std::pair<int, int> pictureSize(int n) {
    if (n == 118) return {470, 480};  // board background
    if (n == 112) return {432, 20};   // time bar
    if (n == 150) return {100, 60};   // level panel
    if (n == 90 || n == 91 || n == 276) return {kBannerWidth, kBannerHeight};
    if (n >= 119 && n <= 139) return {54, 54};  // pieces, faces, frames
    if (n == 272) return {44, 24};              // the hint's arrows
    if (n == 273) return {24, 44};
    if (n == 275) return {300, 150};  // a finished game's card
    return {20, 20};
}

inline std::unique_ptr<QF_StaticImageI> pictureImage(int n) {
    const auto [w, h] = pictureSize(n);
    const std::uint32_t c = pictureColour(n);
    const bool ring = n >= 132 && n <= 139;
    auto image = velmora::test::paintedPicture(w, h, [&](int x, int y) {
        const bool inside = x >= kRing && y >= kRing && x < w - kRing && y < h - kRing;
        return ring && inside ? kKey.value() : c;
    });
    if (ring) image->setColourKeyColour(kKey);
    return image;
}

// No line anywhere and one move: swapping (7, 2) with (7, 3) lines up
// three 'a' at the left of the bottom row.
inline Layout oneMove() {
    Layout rows;
    for (int r = 0; r < 8; ++r) {
        std::string row;
        for (int c = 0; c < 8; ++c) row += static_cast<char>('a' + (r * 3 + c) % 7);
        rows.push_back(row);
    }
    rows[7] = "aabacdef";
    return rows;
}

class PlayScreenTest : public HeadlessTest {
protected:
    PlayScreenTest() {
        platform.setCalendarTime(1700000000);
        previousFolder_ = velmora::settingsStore().folder();
        velmora::settingsStore().setFolder(store_.folder().string());

        app_.reset(QF_Application::createApplication(nullptr));
        device_.reset(QF_DisplayDevice::createDisplayDevice(app_.get(), 640, 480, &window_));
        app_->setDisplayDevice(device_.get());

        ImageArchiveWriter writer;
        for (int n = 0; n < kPictureCount; ++n) {
            images_.push_back(pictureImage(n));
            writer.setEntry(n, images_.back().get());
        }
        archive_ = std::tmpfile();
        writer.write(archive_);
        std::rewind(archive_);
        imageTable_.reset(QF_ImageTable::create(archive_));
        imageTable_->loadAll();
        pictures_.reset(QF_BitmapTable::create(device_.get(), imageTable_.get(), 1));
        pictures_->keepImages();

        // The panel takes its pictures from the game's table.
        context_.window = window_;
        context_.bitmapTable = pictures_.get();
        screen_ = std::make_unique<CGameScreen>(context_, pictures_.get());
        window_->setScreen(screen_.get());
    }
    ~PlayScreenTest() override {
        window_->setScreen(nullptr);
        screen_.reset();
        context_.bitmapTable = nullptr;
        pictures_.reset();
        imageTable_.reset();
        std::fclose(archive_);
        delete window_;
        device_.reset();
        app_.reset();
        velmora::settingsStore().setFolder(previousFolder_);
    }

    CGameBoard& board() { return screen_->board(); }
    CBoardView& view() { return screen_->boardView(); }

    QF_BitmapTable* pictures() const { return pictures_.get(); }
    QF_DisplayDevice* device() const { return device_.get(); }
    QF_Window* window() const { return window_; }
    // What the play screen reaches: this window and the pictures.
    velmora::GameContext& context() { return context_; }
    QF_LayerI* layer() const { return implOf<QF_ScreenI>(screen_.get())->getLastLayer(); }
    void present() { implOf<_QF_ApplicationI>(app_.get())->presentFrame(); }

    // A settled game in play with exactly this board, as a restore makes it.
    void resume(const DealtBoard& dealt) { resume(board(), dealt); }
    void resume(CGameBoard& board, const DealtBoard& dealt) {
        board.flushSaves();
        ASSERT_TRUE(writeSavedGame(savedGameOf(dealt), velmora::settingsStore()));
        board.continueSavedGame();
        ASSERT_EQ(board.state(), PlayState::Playing);
    }

    // One frame of the game: the play screen's update, then the present.
    void frame(float t = 16.0f) {
        screen_->update(t, true);
        present();
    }
    void frames(int n, float t = 16.0f) {
        for (int i = 0; i < n; ++i) frame(t);
    }

    // The play screen's layer surface, the window's mixing surface.
    QF_ddSurface* layerSurface() const { return implOf<_QF_WindowI>(window_)->getMixingSurface(); }
    std::uint32_t drawn(int x, int y) const {
        return velmora::test::colourAt(layerSurface(), x, y).value();
    }

    // The presented pixel as 0x00RRGGBB.
    std::uint32_t shown(int x, int y) const { return platform.frames().back().rgb(x, y); }

    // A press and release through the window procedure.
    void click(int x, int y) {
        send(qf::platform::MessageKind::LButtonDown, x, y);
        send(qf::platform::MessageKind::LButtonUp, x, y);
    }
    void send(qf::platform::MessageKind kind, int x, int y) {
        qf::platform::Message m;
        m.kind = kind;
        m.window = window_->getHwnd();
        m.x = x;
        m.y = y;
        implOf<_QF_ApplicationI>(app_.get())->WindowProc(m.window, m);
    }

    static int cellX(int column) { return CGameBoard::kLeft + 54 * column; }
    static int cellY(int row) { return CGameBoard::kTop + 54 * row; }
    void clickCell(int row, int column) { click(cellX(column) + 27, cellY(row) + 27); }
    void pointAtCell(int row, int column) {
        platform.setCursor(cellX(column) + 27, cellY(row) + 27);
    }

private:
    TempStore store_;
    std::string previousFolder_;
    std::unique_ptr<QF_Application> app_;
    std::unique_ptr<QF_DisplayDevice> device_;
    QF_Window* window_ = nullptr;
    velmora::GameContext context_;
    std::vector<std::unique_ptr<QF_StaticImageI>> images_;
    std::FILE* archive_ = nullptr;
    std::unique_ptr<QF_ImageTable> imageTable_;
    std::unique_ptr<QF_BitmapTable> pictures_;

protected:
    std::unique_ptr<CGameScreen> screen_;
};

}  // namespace play_test
