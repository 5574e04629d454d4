/*
 * Reads pictures one at a time from archives that stay open. CPictureSource picks the language's
 * archive or the default one by picture number, and pictureReader binds that choice into a
 * function to be called later. Archives are shared, so a file closes when its last holder goes.
 */
#include "game/app/picture_source.h"

#include <utility>

#include "framework/images/image_table.h"

namespace velmora {

std::shared_ptr<COpenArchive> COpenArchive::open(std::FILE* file, int usable) {
    if (!file) return nullptr;
    std::shared_ptr<COpenArchive> archive;
    try {
        archive.reset(new COpenArchive);
    } catch (...) {
        // The archive does not own the stream yet, so it has to be closed here.
        std::fclose(file);
        throw;
    }
    // The stream is closed with the archive, so the directory may always
    // read from it.
    archive->file_ = file;
    archive->table_.reset(QF_ImageTable::create(file, usable));
    if (!archive->images()) return nullptr;
    return archive;
}

COpenArchive::~COpenArchive() {
    // The table goes first, because its directory reads from the stream closed next.
    table_.reset();
    if (file_) std::fclose(file_);
}

QF_ImageTableI* COpenArchive::images() const { return implOf<QF_ImageTableI>(table_.get()); }

std::unique_ptr<QF_StaticImageI> COpenArchive::read(int n) {
    QF_ImageTableI* table = images();
    if (!table) return nullptr;
    bool shortRecord = false;
    // Read in a surface's layout: a bitmap then takes the pixels as they
    // are, never holding them twice.
    std::unique_ptr<QF_StaticImageI> image =
        table->dir().readCopy(n, &shortRecord, RecordReader::Pixels::SurfaceLayout);
    if (shortRecord) cutShort_ = true;
    return image;
}

const std::shared_ptr<COpenArchive>& CPictureSource::archiveOf(int n) const {
    const bool laid = n >= 0 && static_cast<std::size_t>(n) < fromLanguage.size() &&
                      fromLanguage[static_cast<std::size_t>(n)];
    // A laid number goes to the language even when that is null, and read then gives null, not the
    // default picture.
    return laid ? language : archive;
}

std::unique_ptr<QF_StaticImageI> CPictureSource::read(int n) const {
    const std::shared_ptr<COpenArchive>& from = archiveOf(n);
    return from ? from->read(n) : nullptr;
}

// Replaces earlier marks: laid {2, 5} leaves six flags, with 2 and 5 set.
void CPictureSource::layLanguage(std::shared_ptr<COpenArchive> from, const std::vector<int>& laid) {
    language = std::move(from);
    fromLanguage.clear();
    for (int n : laid) {
        if (n < 0) continue;
        if (fromLanguage.size() <= static_cast<std::size_t>(n))
            fromLanguage.resize(static_cast<std::size_t>(n) + 1);
        fromLanguage[static_cast<std::size_t>(n)] = true;
    }
}

QF_StaticBitmapI::ImageLoader pictureReader(const CPictureSource& source, int n) {
    // The archive is chosen now, so a later layLanguage does not redirect this reader.
    return [from = source.archiveOf(n), n]() -> std::unique_ptr<QF_StaticImageI> {
        return from ? from->read(n) : nullptr;
    };
}

}  // namespace velmora
