// Writes image archives: the header, the directory and one record per
// entry, in entry order. The asset tools build the game's archive with it.
#pragma once

#include <cstdio>
#include <vector>

class QF_ImageI;

class ImageArchiveWriter {
public:
    // Entry `index` holds `image` (not owned; it must live until `write`).
    // A null image leaves the entry empty. Entries in between stay empty.
    void setEntry(int index, QF_ImageI* image);
    int count() const { return static_cast<int>(entries_.size()); }
    // Writes the archive at the stream's position, which must be the first
    // byte of the file; false when a record or the stream failed.
    bool write(std::FILE* stream) const;

private:
    std::vector<QF_ImageI*> entries_;
};
