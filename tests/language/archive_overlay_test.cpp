// Laying a language archive over the default one: only a whole archive of
// pictures in the default's sizes is laid; anything else leaves every
// English picture as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/archive_writer.h"
#include "framework/images/image_table.h"
#include "game/app/language.h"
#include "game/app/picture_source.h"
#include "game/common/picture_numbers.h"
#include "support/headless_fixture.h"
#include "support/painted_picture.h"

namespace {

using velmora::test::paintedPicture;

// One flat-coloured picture of a test archive. The colour is 0xRRGGBB and fills each pixel, so
// reading a single pixel tells which archive a picture came from.
struct Picture {
    int width, height;
    std::uint32_t colour;
};

// Overwrites a file already at the path. A failed ASSERT in here leaves just this helper: the test
// is marked failed but the caller goes on.
void writeArchive(const std::filesystem::path& path, const std::map<int, Picture>& pictures) {
    // The writer is handed bare pointers, so this vector owns the pictures until write() has run.
    std::vector<std::unique_ptr<QF_StaticImageI>> images;
    ImageArchiveWriter writer;
    for (const auto& [number, p] : pictures) {
        images.push_back(paintedPicture(p.width, p.height, [&](int, int) { return p.colour; }));
        writer.setEntry(number, images.back().get());
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(writer.write(f));
    std::fclose(f);
}

// Reads the first pixel of the top row, whose bytes lie blue, green, red: EF CD AB comes back as
// 0xABCDEF. A missing picture gives 0, so the test colours must not be black.
std::uint32_t colourOf(QF_ImageTable* table, int index) {
    auto* impl = implOf<QF_ImageTableI>(table);
    auto* image = dynamic_cast<QF_StaticImageI*>(impl->imageAt(index));
    if (!image || !image->dib()) return 0;
    const std::uint8_t* p = image->dib()->row(0);
    return std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}

// Each test gets a folder of its own, named after the process and the test, so parallel runs don't
// meet. It holds a default archive of pictures 0, 1 and 2 in three different sizes, already loaded
// into table_.
class ArchiveOverlayTest : public HeadlessTest {
protected:
    ArchiveOverlayTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("velmora-overlay-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // Process ids come round again, so a folder left by a run that broke off may still be
        // here.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "res/lang");
        platform.setExecutableDir(folder_.string() + "/");
        writeArchive(folder_ / "res/images.dat",
                     {{0, {4, 2, 0x111111}}, {1, {6, 3, 0x222222}}, {2, {2, 2, 0x333333}}});
        std::FILE* f = std::fopen((folder_ / "res/images.dat").c_str(), "rb");
        table_.reset(QF_ImageTable::create(f));
        std::fclose(f);
        table_->loadAll();
    }
    // The body runs before the members are destroyed, so the folder goes while table_ still
    // exists.
    ~ArchiveOverlayTest() override { std::filesystem::remove_all(folder_); }

    // Only builds the path; "de" gives res/lang/de.dat in the test's folder. The test decides what
    // lies there, if anything.
    std::filesystem::path language(const char* code) const {
        return folder_ / "res/lang" / (std::string(code) + ".dat");
    }
    // Checks all three pictures, so a language laid halfway counts as a change too.
    bool englishKept() const {
        return colourOf(table_.get(), 0) == 0x111111 && colourOf(table_.get(), 1) == 0x222222 &&
               colourOf(table_.get(), 2) == 0x333333;
    }

    std::filesystem::path folder_;
    std::unique_ptr<QF_ImageTable> table_;
};

// The folder holds no language archive here, so success has to come without one.
TEST_F(ArchiveOverlayTest, EnglishReadsNothing) {
    EXPECT_TRUE(velmora::layLanguageArchive(table_.get(), ""));
    EXPECT_TRUE(englishKept());
}

TEST_F(ArchiveOverlayTest, ItsPicturesReplaceTheDefaultOnesAndTheRestStay) {
    // Picture 1 has the default's 6x3 size, which it needs to be taken; 0 and 2 are left out on
    // purpose.
    writeArchive(language("de"), {{1, {6, 3, 0xABCDEF}}});
    ASSERT_TRUE(velmora::layLanguageArchive(table_.get(), "de"));
    EXPECT_EQ(colourOf(table_.get(), 0), 0x111111u);
    EXPECT_EQ(colourOf(table_.get(), 1), 0xABCDEFu);
    EXPECT_EQ(colourOf(table_.get(), 2), 0x333333u);
}

// Where a case has pictures, picture 0 is a good one. Code that replaced pictures while still
// checking the archive would change it and be caught by englishKept().
TEST_F(ArchiveOverlayTest, AFaultyArchiveLeavesEveryEnglishPicture) {
    struct Case {
        const char* what;
        std::map<int, Picture> pictures;
        std::uintmax_t cutTo;  // 0: whole
    } cases[] = {
        {"a picture in another size", {{0, {4, 2, 0xAAAAAA}}, {1, {7, 3, 0xBBBBBB}}}, 0},
        {"a picture the default lacks", {{0, {4, 2, 0xAAAAAA}}, {5, {2, 2, 0xBBBBBB}}}, 0},
        {"no pictures", {}, 0},
        {"cut short", {{0, {4, 2, 0xAAAAAA}}, {1, {6, 3, 0xBBBBBB}}}, 100},
        {"cut inside its directory", {{0, {4, 2, 0xAAAAAA}}, {1, {6, 3, 0xBBBBBB}}}, 20},
    };
    for (const Case& c : cases) {
        // Writes fr.dat anew for each case, so the cut made for one does not carry over to the
        // next.
        writeArchive(language("fr"), c.pictures);
        if (c.cutTo) std::filesystem::resize_file(language("fr"), c.cutTo);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(velmora::layLanguageArchive(table_.get(), "fr")) << c.what;
        const std::string said = ::testing::internal::GetCapturedStderr();
        // The message must name the archive and say that the pictures stay English.
        EXPECT_NE(said.find("res/lang/fr.dat"), std::string::npos) << c.what << ": " << said;
        EXPECT_NE(said.find("English"), std::string::npos) << c.what << ": " << said;
        EXPECT_TRUE(englishKept()) << c.what;
    }
}

TEST_F(ArchiveOverlayTest, AHugeCountOverASparseTailIsReadAsFarAsTheGameUsesIt) {
    // An archive of every number the game uses, 2^31-1 entries claimed over
    // a 4 GiB tail of hole (no disk): its pictures are laid, at once and in
    // little memory.
    auto picture = paintedPicture(6, 3, [](int, int) { return 0xABCDEFu; });
    ImageArchiveWriter writer;
    writer.setEntry(1, picture.get());
    // An empty entry at the last number stretches the archive over the game's whole range without
    // adding a picture.
    writer.setEntry(velmora::picture::kPictureCount - 1, nullptr);
    std::FILE* f = std::fopen(language("nl").c_str(), "w+b");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(writer.write(f));
    // 0x7FFFFFFF in little-endian order, that is 2147483647, written over the entry count at
    // offset 4.
    const std::uint8_t count[4] = {0xFF, 0xFF, 0xFF, 0x7F};
    ASSERT_EQ(std::fseek(f, 4, SEEK_SET), 0);
    ASSERT_EQ(std::fwrite(count, 1, 4, f), 4u);
    std::fclose(f);
    // The wide type matters: 4 << 30 is 4294967296, too large for a 32-bit int.
    std::filesystem::resize_file(language("nl"), std::uintmax_t{4} << 30);
    EXPECT_TRUE(velmora::layLanguageArchive(table_.get(), "nl"));
    EXPECT_EQ(colourOf(table_.get(), 1), 0xABCDEFu);
    std::filesystem::remove(language("nl"));
}

TEST_F(ArchiveOverlayTest, AMissingOrOddArchiveIsNamed) {
    std::filesystem::create_directories(language("it"));  // a folder in its place
    // "es" has no file at all. "it" is a folder, which fopen() can open for reading on Linux, so
    // the failure may show only at the first read.
    for (const char* code : {"es", "it"}) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(velmora::layLanguageArchive(table_.get(), code)) << code;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(std::string("res/lang/") + code + ".dat"), std::string::npos) << said;
        EXPECT_TRUE(englishKept()) << code;
    }
}

// The running game keeps a reader of each picture, not its pixels: the
// reader holds only the archive it reads from, so an archive of a language
// shown before closes once no bitmap reads from it; and an archive cut
// short under the game gives nothing, and says so.
TEST_F(ArchiveOverlayTest, AReaderHoldsOnlyTheArchiveItReadsFrom) {
    writeArchive(language("de"), {{1, {6, 3, 0xABCDEF}}});
    auto source = std::make_shared<velmora::CPictureSource>();
    source->archive = velmora::COpenArchive::open(
        std::fopen((folder_ / "res/images.dat").c_str(), "rb"), velmora::picture::kPictureCount);
    ASSERT_TRUE(source->archive);
    // Receives the numbers of the pictures the language archive replaces, here just 1.
    std::vector<int> laid;
    source->layLanguage(velmora::openLanguageArchive(source->archive->table(), "de", &laid), laid);
    ASSERT_EQ(laid, std::vector<int>{1});
    // A weak pointer watches the language's archive without keeping it open.
    const std::weak_ptr<velmora::COpenArchive> german = source->language;
    auto english = velmora::pictureReader(*source, 0);
    auto translated = velmora::pictureReader(*source, 1);
    // From here on the two readers alone can keep the archives open.
    source.reset();
    const auto colour = [](const std::unique_ptr<QF_StaticImageI>& image) -> std::uint32_t {
        if (!image || !image->dib()) return 0;
        const QF_Colour c = image->dib()->colourAt(0, 0);
        return std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue;
    };
    EXPECT_EQ(colour(english()), 0x111111u);
    EXPECT_EQ(colour(translated()), 0xABCDEFu);
    EXPECT_FALSE(german.expired());
    // The English reader is still alive, so this also shows that it does not hold the German
    // archive.
    translated = nullptr;
    EXPECT_TRUE(german.expired()) << "the language's archive is still open";

    // The same reader gave a picture a moment ago. After the cut it must return null, which shows
    // that it reads the file again at each call.
    std::filesystem::resize_file(folder_ / "res/images.dat", 40);
    EXPECT_EQ(english(), nullptr);
}

}  // namespace
