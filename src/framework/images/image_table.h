// The image archive: a numbered directory of image records read from an
// open stream, turned into images on request.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "framework/core/object.h"
#include "framework/images/image.h"
#include "framework/images/record_stream.h"

class QF_DirectoryEntry {
public:
    explicit QF_DirectoryEntry(int index) : index_(index) {}
    ~QF_DirectoryEntry();
    QF_DirectoryEntry(QF_DirectoryEntry&&) noexcept = default;
    QF_DirectoryEntry& operator=(QF_DirectoryEntry&&) noexcept = default;

    // Reads the entry's record (none for offset 0 or an unknown codec),
    // spending from `budget` when given, its pixels as `pixels` says.
    void load(std::FILE* stream, ReadBudget* budget = nullptr,
              RecordReader::Pixels pixels = RecordReader::Pixels::AsStored);

    int index() const { return index_; }
    std::int32_t recordOffset() const { return recordOffset_; }
    std::uint32_t codecId() const { return codecId_; }
    const std::array<std::uint32_t, 4>& reserved() const { return reserved_; }
    QF_ImageI* image() const { return image_.get(); }
    // True when the last load ran past the end of the file: the image holds
    // what was there, the rest of its fields and pixels read as zero.
    bool cutShort() const { return cutShort_; }
    bool explicitlyEmpty() const { return explicitlyEmpty_; }
    // Stores `image` (taking it); a null image marks the entry explicitly
    // empty, and it is never loaded from the file.
    void setImage(QF_ImageI* image);
    void releaseImage() { image_.reset(); }
    // Hands the loaded image to the caller; the entry is unloaded again.
    std::unique_ptr<QF_StaticImageI> takeImage();

private:
    friend class QF_ImageDir;
    std::array<std::uint32_t, 4> reserved_{};
    std::uint32_t codecId_ = 0;
    std::int32_t recordOffset_ = 0;
    std::unique_ptr<QF_ImageI> image_;
    bool explicitlyEmpty_ = false;
    bool cutShort_ = false;
    std::int64_t cost_ = 0;  // what loading the image took from the budget
    int index_;
};

class QF_ImageDir {
public:
    // Entries read when the reader names no smaller number.
    static constexpr std::int32_t kMaxEntries = 1 << 16;

    // Reads the header and directory at the stream's position, at most the
    // first `usable` entries: a count of billions over a sparse file then
    // costs nothing. Records are read later through a stream of the dir's
    // own on the same file, so the caller may close `stream` at any time.
    explicit QF_ImageDir(std::FILE* stream, std::int32_t usable = kMaxEntries);
    ~QF_ImageDir();

    std::int32_t count() const { return count_; }
    std::int64_t directoryStart() const { return start_; }
    // The loaded image of an entry, loading it when needed; null for an
    // index out of range, an empty entry or a record that cannot be read.
    QF_ImageI* imageAt(int index);
    void releaseImage(int index);
    QF_DirectoryEntry* entry(int index);
    // The entry's picture read anew into an image of the caller's, whether
    // or not the entry holds one: null for an index out of range, an empty
    // entry, a record that cannot be read, one that is not a static image
    // or one cut short (then `cutShort`, when given, is set). What it costs
    // is given back to the budget, since the caller lets it go. Its pixels
    // are read as `pixels` says (RecordReader::setPixels).
    std::unique_ptr<QF_StaticImageI> readCopy(
        int index, bool* cutShort = nullptr,
        RecordReader::Pixels pixels = RecordReader::Pixels::AsStored);

private:
    std::FILE* stream_;
    std::FILE* own_ = nullptr;
    std::int64_t start_ = 0;
    std::int32_t count_ = 0;
    std::vector<QF_DirectoryEntry> entries_;  // one allocation for the directory
    ReadBudget budget_;
};

class QF_ImageTableI : public QF_Implementation {
public:
    QF_ImageTableI(std::FILE* stream, std::int32_t usable) : dir_(stream, usable) {}

    std::int32_t count() const { return dir_.count(); }
    QF_ImageI* imageAt(int index) { return dir_.imageAt(index); }
    void releaseImage(int index) { dir_.releaseImage(index); }
    QF_ImageDir& dir() { return dir_; }

private:
    QF_ImageDir dir_;
};

class QF_ImageTable : public QF_Object {
public:
    ~QF_ImageTable() override;

    // Reads the header and directory from `stream`, positioned at the
    // archive's first byte, up to `usable` entries; the caller keeps and
    // closes it. Null without a stream.
    static QF_ImageTable* create(std::FILE* stream, std::int32_t usable = QF_ImageDir::kMaxEntries);

    int count() const;
    void loadAll();
    // The image of an entry (owned by the table), or null. The same entry
    // gives the same handle while its image stays loaded.
    QF_Image* getImage(int index);

private:
    std::vector<std::unique_ptr<QF_Image>> images_;
};
