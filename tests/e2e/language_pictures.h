// What the language tests look for in a frame: a picture of an archive,
// found where the frame shows it pixel for pixel; and a language chosen in
// the options, and English again, with the pictures each shows.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "framework/images/image_table.h"
#include "game/common/picture_numbers.h"
#include "game_run_fixture.h"

namespace language_test {

struct Spot {
    int x, y;
};

inline std::unique_ptr<QF_StaticImageI> pictureOf(const std::string& archive, int number) {
    std::FILE* f = std::fopen(archive.c_str(), "rb");
    if (!f) return nullptr;
    QF_ImageDir dir(f);
    std::fclose(f);
    dir.imageAt(number);
    QF_DirectoryEntry* entry = dir.entry(number);
    return entry ? entry->takeImage() : nullptr;
}

// The keyed picture's drawn pixels as they are in `frame` at (x, y), each
// of them a `scale` by `scale` square.
inline bool shows(const qf::platform::PresentedFrame& frame, const QF_StaticImageI& picture, int x,
                  int y, int scale = 1) {
    QF_Colour key;
    picture.colourKeyColour(&key);
    for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px) {
            const QF_Colour c = picture.dib()->colourAt(px, py);
            if (picture.hasColourKey() && c.value() == key.value()) continue;
            const std::uint32_t rgb =
                std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    if (frame.rgb(x + px * scale + dx, y + py * scale + dy) != rgb) return false;
        }
    return true;
}

inline std::optional<Spot> find(const qf::platform::PresentedFrame& frame,
                                const QF_StaticImageI& picture) {
    for (int y = 0; y + picture.height() <= frame.height; ++y)
        for (int x = 0; x + picture.width() <= frame.width; ++x)
            if (shows(frame, picture, x, y)) return Spot{x, y};
    return std::nullopt;
}

class LanguageRunTest : public GameRunTest {
protected:
    // German chosen in the options and, later, Automatic (English here)
    // again, at whatever size the window shows the game: the main menu's
    // buttons of `germanArchive` show once OK is pressed, and those of
    // `englishArchive` after the second OK, each never with the other's.
    void expectGermanThenEnglish(const std::string& englishArchive,
                                 const std::string& germanArchive, int frameWidth) {
        constexpr int kOptionsX = 320, kOptionsY = 241;
        constexpr int kLanguageX = 403, kLanguageY = 248;
        constexpr int kOkX = 235, kOkY = 403;
        clickAt(3, kOptionsX, kOptionsY);
        clickAt(5, kLanguageX, kLanguageY);  // Automatic to English
        clickAt(6, kLanguageX, kLanguageY);  // to German
        clickAt(7, kOkX, kOkY);
        clickAt(12, kOptionsX, kOptionsY);
        for (int k = 0; k < 8; ++k) clickAt(14 + k, kLanguageX, kLanguageY);  // to Automatic
        clickAt(23, kOkX, kOkY);
        qf::platform::PresentedFrame german, english;
        platform.setPresentHook([&](const qf::platform::PresentedFrame& frame) {
            if (platform.presentCount() == 10) german = frame;
            if (platform.presentCount() == 26) english = frame;
        });
        EXPECT_EQ(runUntilClosedAt(28), 0);
        ASSERT_EQ(german.width, frameWidth);
        ASSERT_EQ(english.width, frameWidth);
        for (int number :
             {velmora::picture::kNewGame, velmora::picture::kOptions, velmora::picture::kExit}) {
            const auto en = pictureOf(englishArchive, number);
            const auto de = pictureOf(germanArchive, number);
            ASSERT_TRUE(en && de) << number;
            EXPECT_TRUE(find(german, *de)) << "the German button " << number;
            EXPECT_FALSE(find(german, *en)) << "the English button " << number;
            EXPECT_TRUE(find(english, *en)) << "English again: " << number;
            EXPECT_FALSE(find(english, *de)) << "no German left: " << number;
        }
    }
};

}  // namespace language_test
