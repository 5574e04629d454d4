/*
 * Draws the text pictures again in each listed language and keeps only those that differ from the
 * English album. drawLanguages switches the catalog and the misfit language, both shared state,
 * around each addTextPictures call, and collects the results by code. writeLanguages then passes
 * each album to writeArchive. The English album has to be drawn first and at the same scale,
 * because a difference in size alone counts as a change.
 */
#include "tools/assetgen/languages.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "framework/images/archive_writer.h"
#include "framework/images/dib_section.h"
#include "game/common/language_choices.h"
#include "tools/assetgen/fit.h"
#include "tools/assetgen/packing.h"
#include "tools/assetgen/translation.h"

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// Pictures that cannot be compared count as different, so they are kept for the language.
bool samePixels(const QF_ImageI& a, const QF_ImageI& b) {
    const auto* sa = dynamic_cast<const QF_StaticImageI*>(&a);
    const auto* sb = dynamic_cast<const QF_StaticImageI*>(&b);
    if (!sa || !sb || !sa->dib() || !sb->dib()) return false;
    const DIB_Section& da = *sa->dib();
    const DIB_Section& db = *sb->dib();
    if (da.width() != db.width() || da.height() != db.height() ||
        da.bitsPerPixel() != db.bitsPerPixel())
        return false;
    // Leaves out the padding at the end of a row: 30 pixels at 8 bits compare 30 bytes, though a
    // DIB row takes 32.
    const std::size_t rowBytes = static_cast<std::size_t>(da.width()) * da.bitsPerPixel() / 8;
    for (int y = 0; y < da.height(); ++y)
        if (std::memcmp(da.row(y), db.row(y), rowBytes) != 0) return false;
    return true;
}

bool hasChoice(const std::string& code) {
    for (const velmora::LanguageChoice& c : velmora::kLanguageChoices)
        if (code == c.code) return true;
    return false;
}

}  // namespace

bool writeArchive(const fs::path& target, const Album& album) {
    ImageArchiveWriter writer;
    for (auto& [number, image] : album) writer.setEntry(number, image.get());
    const fs::path temp = target.string() + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    const bool written = writer.write(f);
    // Closes the file even after a failed write; buffered bytes may fail only here, so the rename
    // waits for both results.
    if (std::fclose(f) != 0 || !written) return false;
    std::error_code ec;
    fs::rename(temp, target, ec);
    return !ec;
}

void addTextPictures(Album& album) {
    // Larger scales replay the text fits of 1x in call order, so this order must be the same at
    // every scale.
    addFrames(album);
    addControls(album);
    addTexts(album);
    addModePictures(album);
    addPlayPictures(album);
}

bool readLinguas(const fs::path& file, std::vector<std::string>& codes) {
    std::ifstream in(file);
    if (!in) return false;
    std::string word;
    while (in >> word) {
        // A word starting with # drops the rest of its line: "de # fr" gives only de.
        if (word[0] == '#') {
            std::getline(in, word);
            continue;
        }
        codes.push_back(word);
    }
    return true;
}

bool drawLanguages(const fs::path& poDir, const Album& english, LanguageAlbums& languages) {
    std::vector<std::string> codes;
    if (!readLinguas(poDir / "LINGUAS", codes)) {
        std::fprintf(stderr, "velmora_assetgen: cannot read %s\n", (poDir / "LINGUAS").c_str());
        return false;
    }
    bool ok = true;
    for (const std::string& code : codes) {
        // A bad language is skipped but the loop goes on, so one run reports them all.
        if (!hasChoice(code)) {
            std::fprintf(stderr, "velmora_assetgen: %s has no choice in the options' list\n",
                         code.c_str());
            ok = false;
            continue;
        }
        Catalog catalog;
        std::string error;
        if (!catalog.read((poDir / (code + ".po")).string(), error)) {
            std::fprintf(stderr, "velmora_assetgen: %s\n", error.c_str());
            ok = false;
            continue;
        }
        useCatalog(&catalog);
        fit::setLanguage(code);
        Album drawn;
        addTextPictures(drawn);
        // The catalog ends with this pass, so it is taken out of use first.
        useCatalog(nullptr);
        fit::setLanguage("");
        // Makes the entry even if nothing differs, so the language still gets an archive.
        Album& changed = languages[code];
        for (auto& [number, image] : drawn) {
            auto it = english.find(number);
            if (it == english.end() || !samePixels(*image, *it->second))
                changed[number] = std::move(image);
        }
    }
    return ok;
}

bool writeLanguages(const fs::path& res, const LanguageAlbums& languages, int scale) {
    // The error is not checked here; without the folder, writeArchive fails to open its file.
    std::error_code ec;
    fs::create_directories(res / "lang", ec);
    for (const auto& [code, album] : languages) {
        const std::string name = scaledArchiveName(code, scale);
        if (!writeArchive(res / "lang" / name, album)) {
            std::fprintf(stderr, "velmora_assetgen: cannot write res/lang/%s\n", name.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
