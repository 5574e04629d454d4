// The whole program on the headless platform, with a settings folder of
// its own and the frame's virtual time running at 16 ms a frame.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_store.h"
#include "game/app/game_main.h"
#include "game/common/game_context.h"
#include "game/persistence/settings_store.h"
#include "support/headless_fixture.h"

class GameRunTest : public HeadlessTest {
protected:
    using Message = qf::platform::Message;
    using MessageKind = qf::platform::MessageKind;

    GameRunTest() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("velmora-e2e-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        previous_ = testStore().folder();
        testStore().setFolder(folder_.string());
        platform.setCounterStepPerFrame(16000);
        // The frames are compared with the English pictures, whatever the
        // locale of the machine that runs the tests.
        ::setenv("LANGUAGE", "", 1);
        ::setenv("LC_ALL", "C", 1);
    }
    ~GameRunTest() override {
        testStore().setFolder(previous_);
        std::filesystem::remove_all(folder_);
    }

    // A message for the window the program makes.
    static Message message(MessageKind kind, int x = 0, int y = 0, std::uint32_t wParam = 0) {
        Message m;
        m.kind = kind;
        m.window = 0;
        m.x = x;
        m.y = y;
        m.wParam = wParam;
        return m;
    }

    // A left click at (x, y) at `frame`.
    void clickAt(int frame, int x, int y) {
        for (MessageKind kind : {MessageKind::LButtonDown, MessageKind::LButtonUp})
            platform.postAtFrame(frame, message(kind, x, y));
    }
    // The same, in the next frame.
    void clickNow(int x, int y) {
        platform.post(message(MessageKind::MouseMove, x, y));
        for (MessageKind kind : {MessageKind::LButtonDown, MessageKind::LButtonUp})
            platform.post(message(kind, x, y));
    }
    // A key typed as the keyboard sends it: down, its character, up.
    void typeNow(std::uint32_t key, std::uint32_t character) {
        platform.post(message(MessageKind::KeyDown, 0, 0, key));
        if (character) platform.post(message(MessageKind::Char, 0, 0, character));
        platform.post(message(MessageKind::KeyUp, 0, 0, key));
    }
    void closeNow() { platform.post(message(MessageKind::Close)); }
    // A key pressed and let go, with no character; a pad's button the same.
    void key(std::uint32_t code) {
        platform.post(message(MessageKind::KeyDown, 0, 0, code));
        platform.post(message(MessageKind::KeyUp, 0, 0, code));
    }
    void pad(std::uint32_t button) {
        for (MessageKind kind : {MessageKind::PadDown, MessageKind::PadUp}) {
            Message m = message(kind, 0, 0, button);
            m.lParam = 7;
            platform.post(m);
        }
    }

    // Runs the program until its window is closed at `frame`.
    int runUntilClosedAt(int frame) {
        platform.postAtFrame(frame, message(MessageKind::Close));
        return runGame();
    }
    // Runs the program; context() reaches its parts while it runs.
    int runGame(velmora::ScreenChoice screen = velmora::ScreenChoice::Stored) {
        const int status = velmora::gameMain(testStore(), nullptr, screen,
                                             [this](velmora::GameContext& game) { game_ = &game; });
        game_ = nullptr;
        return status;
    }
    velmora::GameContext& context() const { return *game_; }

    velmora::GameContext* game_ = nullptr;
    std::filesystem::path folder_;
    std::string previous_;
};
