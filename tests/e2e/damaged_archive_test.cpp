// The whole program started over a picture archive that is damaged, cut
// short, lacks a picture or is no file at all: it shows the same message
// as for a missing archive and ends without presenting a frame.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "e2e/game_run_fixture.h"
#include "framework/images/archive_writer.h"
#include "framework/images/dib_section.h"
#include "framework/images/image.h"
#include "framework/images/image_table.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char* kDamagedMessage =
    "Error: The game's pictures (res/images.dat) are missing or damaged.\n"
    "Please reinstall Velmora.";

// A picture of one colour; 8-bit pictures get a grey colour table.
std::unique_ptr<QF_StaticImageI> plainPicture(int width, int height, int bits) {
    BITMAPINFOHEADER header;
    header.biWidth = width;
    header.biHeight = height;
    header.biBitCount = static_cast<std::uint16_t>(bits);
    std::vector<QF_Colour> colours(bits == 8 ? 256 : 0);
    return std::make_unique<QF_StaticImageI>(
        std::make_unique<DIB_Section>(header, nullptr, colours.data(), colours.size()));
}

class DamagedArchiveTest : public GameRunTest {
protected:
    DamagedArchiveTest() {
        std::filesystem::create_directories(folder_ / "res");
        platform.setExecutableDir(folder_.string() + "/");
        std::FILE* f = std::fopen("res/images.dat", "rb");  // the build's own archive
        if (f) {
            original_ = contents(f);
            std::fclose(f);
        }
    }

    static Bytes contents(std::FILE* f) {
        Bytes bytes;
        for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
        return bytes;
    }

    std::filesystem::path archivePath() const { return folder_ / "res/images.dat"; }

    void writeArchive(const Bytes& bytes) {
        std::filesystem::remove_all(archivePath());
        std::FILE* f = std::fopen(archivePath().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    // The build's archive written anew with some entries replaced; a null
    // image leaves its entry empty.
    Bytes archiveWith(const std::map<int, QF_ImageI*>& replaced) const {
        std::FILE* in = std::fopen("res/images.dat", "rb");
        if (!in) return {};
        QF_ImageDir dir(in);
        std::fclose(in);
        ImageArchiveWriter writer;
        for (int i = 0; i < dir.count(); ++i) {
            const auto it = replaced.find(i);
            writer.setEntry(i, it != replaced.end() ? it->second : dir.imageAt(i));
        }
        std::FILE* out = std::tmpfile();
        if (!out || !writer.write(out)) return {};
        std::rewind(out);
        Bytes bytes = contents(out);
        std::fclose(out);
        return bytes;
    }

    // Starts the program over what `prepare` put at res/images.dat and
    // expects the damaged-archive message and no frame.
    void expectRefused(const std::string& what, const std::function<void()>& prepare) {
        SCOPED_TRACE(what);
        prepare();
        const std::size_t boxes = platform.messageBoxes().size();
        const int presents = platform.presentCount();
        // Ends a program that wrongly starts, so the test does not hang.
        platform.postAtFrame(presents + 1, message(MessageKind::Close));
        // The program ends as failed, not as a game played to its end.
        EXPECT_EQ(runGame(), 1);
        ASSERT_EQ(platform.messageBoxes().size(), boxes + 1);
        EXPECT_EQ(platform.messageBoxes().back(), kDamagedMessage);
        EXPECT_EQ(platform.presentCount(), presents);
    }

    Bytes original_;
};

TEST_F(DamagedArchiveTest, TheArchiveWrittenAnewStartsTheGame) {
    // The rewriting the other cases use keeps a sound archive sound.
    ASSERT_FALSE(original_.empty());
    writeArchive(archiveWith({}));
    EXPECT_EQ(runUntilClosedAt(2), 0);
    EXPECT_TRUE(platform.messageBoxes().empty());
    EXPECT_EQ(platform.presentCount(), 2);
}

TEST_F(DamagedArchiveTest, AnEmptyOrCutShortArchiveIsRefused) {
    ASSERT_GT(original_.size(), 10000u);
    const std::size_t size = original_.size();
    const std::vector<std::pair<const char*, std::size_t>> cuts = {
        {"empty", 0},
        {"inside the header", 7},
        {"inside the directory", 8 + 24 * 100 + 5},
        {"a quarter in", size / 4},
        {"half way", size / 2},
        {"the last byte missing", size - 1},
    };
    for (const auto& [what, length] : cuts)
        expectRefused(what, [&] {
            writeArchive(Bytes(original_.begin(), original_.begin() + static_cast<long>(length)));
        });
}

TEST_F(DamagedArchiveTest, AMissingOrMisshapenPictureIsRefused) {
    auto noGlyphs = plainPicture(300, 20, 8);  // a top row of markers only
    auto oneFrame = plainPicture(130, 170, 24);
    auto narrowPiece = plainPicture(53, 54, 24);
    const std::vector<std::pair<const char*, std::map<int, QF_ImageI*>>> cases = {
        {"the hint button, disabled, missing", {{60, nullptr}}},
        {"the font of picture 113 missing", {{113, nullptr}}},
        {"the eating animation missing", {{151, nullptr}}},
        {"a font without glyphs", {{114, noGlyphs.get()}}},
        {"an eating animation of one frame", {{151, oneFrame.get()}}},
        {"a piece narrower than its cell", {{125, narrowPiece.get()}}},
    };
    for (const auto& [what, replaced] : cases) {
        const Bytes bytes = archiveWith(replaced);
        ASSERT_FALSE(bytes.empty()) << what;
        expectRefused(what, [&] { writeArchive(bytes); });
    }
}

TEST_F(DamagedArchiveTest, AnArchiveThatIsNoFileIsRefusedAtOnce) {
    // Opening a FIFO without a writer would wait for ever.
    expectRefused("a FIFO", [&] {
        std::filesystem::remove_all(archivePath());
        ASSERT_EQ(mkfifo(archivePath().c_str(), 0600), 0);
    });
    expectRefused("a folder", [&] {
        std::filesystem::remove_all(archivePath());
        std::filesystem::create_directory(archivePath());
    });
}

TEST_F(DamagedArchiveTest, AHugeDirectoryCountOverASparseTailStartsTheGame) {
    // 2^31-1 entries claimed over a 4 GiB tail of hole, which costs no disk:
    // only the entries the game draws are read, so it starts as from the
    // archive itself instead of growing with the file until it aborts.
    ASSERT_GT(original_.size(), 8u);
    Bytes bytes = original_;
    storeU32(bytes.data() + 4, 0x7FFFFFFF);
    writeArchive(bytes);
    std::filesystem::resize_file(archivePath(), std::uintmax_t{4} << 30);
    EXPECT_EQ(runUntilClosedAt(2), 0);
    EXPECT_TRUE(platform.messageBoxes().empty());
    EXPECT_EQ(platform.presentCount(), 2);
    std::filesystem::remove(archivePath());
}

}  // namespace
