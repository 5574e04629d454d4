// Where the game's pictures are read from while it runs: an archive kept
// open, with a language's archive laid over some of its numbers. Bitmaps
// keep a reader of their picture instead of its pixels, and read it again
// whenever they must make their pixels anew.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/bitmap.h"

class QF_ImageTable;
class QF_ImageTableI;

namespace velmora {

// One archive file, open for as long as something reads from it.
class COpenArchive {
public:
    // Takes `file`; null when it holds no directory.
    static std::shared_ptr<COpenArchive> open(std::FILE* file, int usable);
    ~COpenArchive();
    COpenArchive(const COpenArchive&) = delete;
    COpenArchive& operator=(const COpenArchive&) = delete;

    QF_ImageTable* table() const { return table_.get(); }
    QF_ImageTableI* images() const;

private:
    COpenArchive() = default;
    std::FILE* file_ = nullptr;
    std::unique_ptr<QF_ImageTable> table_;
};

struct CPictureSource {
    std::shared_ptr<COpenArchive> archive;
    std::shared_ptr<COpenArchive> language;  // null: none laid
    std::vector<bool> fromLanguage;          // by picture number
    // A read met a record cut short: the file is not whole.
    bool cutShort = false;

    // Picture `n`, read anew (null when it cannot be read whole).
    std::unique_ptr<QF_StaticImageI> read(int n);
    // Marks the pictures `laid` as the language's.
    void layLanguage(std::shared_ptr<COpenArchive> archive, const std::vector<int>& laid);
};

// Reads picture `n` of `source`, which lives while the reader does.
QF_StaticBitmapI::ImageLoader pictureReader(const std::shared_ptr<CPictureSource>& source, int n);

}  // namespace velmora
