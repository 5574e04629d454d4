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
    // Picture `n`, read anew in a surface's layout; null when it cannot be
    // read whole.
    std::unique_ptr<QF_StaticImageI> read(int n);
    // A read met a record cut short: the file is not whole.
    bool cutShort() const { return cutShort_; }

private:
    COpenArchive() = default;
    std::FILE* file_ = nullptr;
    std::unique_ptr<QF_ImageTable> table_;
    bool cutShort_ = false;
};

struct CPictureSource {
    std::shared_ptr<COpenArchive> archive;
    std::shared_ptr<COpenArchive> language;  // null: none laid
    std::vector<bool> fromLanguage;          // by picture number

    // The archive picture `n` comes from: the language's where it lays one.
    const std::shared_ptr<COpenArchive>& archiveOf(int n) const;
    // Picture `n`, read anew (null when it cannot be read whole).
    std::unique_ptr<QF_StaticImageI> read(int n) const;
    // Marks the pictures `laid` as the language's.
    void layLanguage(std::shared_ptr<COpenArchive> archive, const std::vector<int>& laid);
};

// Reads picture `n` of `source`; only the archive it reads from lives
// while the reader does, so a language no bitmap reads from any more is
// closed.
QF_StaticBitmapI::ImageLoader pictureReader(const CPictureSource& source, int n);

}  // namespace velmora
