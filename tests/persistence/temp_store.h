// A settings store in a fresh temporary folder, removed afterwards, so that
// no test touches the real home folder.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/persistence/options.h"
#include "game/persistence/settings_store.h"

// A sound hive of the game's key with its options, and options that differ
// from those in the music volume.
constexpr char kSoundHive[] =
    "; Velmora per-user registry\n"
    "[Software\\\\Orvane Studios\\\\Velmora]\n"
    "\"Options\"=hex:0a,00,00,00,14,00,00,00,00,01,00,00\n";

// The other fields keep their presets, among them a sound volume unlike the 20 in kSoundHive.
inline velmora::OptionsRecord optionsWithMusic(int music) {
    velmora::OptionsRecord r;
    r.musicVolume = music;
    return r;
}

class TempStore {
public:
    // Makes the root alone. The velmora folder is left out so that tests can watch the store
    // create it or put a link in its place.
    TempStore() : root_(makeRoot()), folder_(root_ / "velmora"), store_(folder_.string()) {}
    ~TempStore() {
        std::error_code ignored;
        // A test may have taken away the right to write, without which the contents could not be
        // removed. The error_code forms keep a failure, such as a missing folder, from throwing in
        // a destructor.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    // A copy would share the root, and the first of the two destroyed would remove the files under
    // the other.
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    velmora::CSettingsStore& store() { return store_; }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path hive() const { return folder_ / "user.reg"; }

    void writeHive(const std::string& text) const {
        std::filesystem::create_directories(folder_);
        writeFile(hive(), text);
    }
    std::string readHive() const { return readFile(hive()); }

    static void writeFile(const std::filesystem::path& path, const std::string& text) {
        // Rewrites an existing file in place and follows a link, unlike a replacement by rename.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // A file that cannot be opened gives an empty string, so callers cannot tell it from an empty
    // one.
    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Files whose names are not the hive's own, e.g. kept-aside copies.
    int countFilesEndingWith(const std::string& suffix) const {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            if (name.size() >= suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
                ++n;
            }
        }
        return n;
    }

private:
    static std::filesystem::path makeRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-XXXXXX").string();
        // mkdtemp fills in the six X's inside pattern and returns a pointer into it, so the result
        // is copied into a path before pattern goes away.
        char* made = mkdtemp(pattern.data());
        return made ? std::filesystem::path(made) : std::filesystem::path();
    }

    // The order of these three matters: members are built as declared, and each is made from the
    // one before it.
    std::filesystem::path root_;
    std::filesystem::path folder_;
    velmora::CSettingsStore store_;
};
