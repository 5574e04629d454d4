#include "framework/images/image_table.h"

#include <sys/stat.h>

#include <algorithm>

#include "framework/images/compression.h"
#include "framework/images/record_stream.h"

namespace {
constexpr std::int64_t kEntrySize = 24;
}  // namespace

QF_DirectoryEntry::~QF_DirectoryEntry() = default;

void QF_DirectoryEntry::load(std::FILE* stream, ReadBudget* budget, RecordReader::Pixels pixels) {
    if (!stream || recordOffset_ == 0) return;
    RecordReader in(stream, budget);
    in.setPixels(pixels);
    in.seek(static_cast<std::uint32_t>(recordOffset_));
    image_.reset();
    QF_Compression* codec = nullptr;
    if (codecId_ != 0) {
        codec = QF_Compression::find(codecId_);
        if (!codec) return;
    }
    const std::int64_t before = budget ? budget->left : 0;
    image_.reset(readImageRecord(in, codec));
    cutShort_ = in.ranShort();
    if (budget) {
        // What a record that gave nothing spent is returned at once.
        if (!image_) budget->left = before;
        cost_ = before - budget->left;
    }
}

// Ownership moves only once the cast has succeeded: an image of another kind stays in the entry
// and the caller gets null.
std::unique_ptr<QF_StaticImageI> QF_DirectoryEntry::takeImage() {
    auto* image = dynamic_cast<QF_StaticImageI*>(image_.get());
    if (!image) return nullptr;
    image_.release();
    return std::unique_ptr<QF_StaticImageI>(image);
}

void QF_DirectoryEntry::setImage(QF_ImageI* image) {
    image_.reset(image);
    // A real image clears the mark, so after a later release the entry can load from the file
    // again.
    explicitlyEmpty_ = image == nullptr;
}

namespace {

// A stream in memory (the browser's copy of a file) has no file to open
// again: its bytes are copied into one of our own, at the same place.
std::FILE* copyOfMemory(std::FILE* stream) {
    const off_t here = ftello(stream);
    if (here < 0 || fseeko(stream, 0, SEEK_END) != 0) return nullptr;
    const off_t size = ftello(stream);
    std::FILE* own = size > 0 ? fmemopen(nullptr, static_cast<std::size_t>(size), "w+b") : nullptr;
    bool copied = own && fseeko(stream, 0, SEEK_SET) == 0;
    char chunk[16384];
    for (off_t left = size; copied && left > 0;) {
        const std::size_t want = static_cast<std::size_t>(std::min<off_t>(left, sizeof chunk));
        const std::size_t got = std::fread(chunk, 1, want, stream);
        copied = got == want && std::fwrite(chunk, 1, got, own) == got;
        left -= static_cast<off_t>(got);
    }
    copied = copied && fseeko(own, here, SEEK_SET) == 0;
    fseeko(stream, here, SEEK_SET);
    if (copied) return own;
    if (own) std::fclose(own);
    return nullptr;
}

// A stream of our own on the same bytes, so entries still load after the
// caller has closed its stream (the game closes it once everything is
// loaded). Streams that are neither files nor in memory are read as they are.
std::FILE* reopen(std::FILE* stream) {
    const int fd = fileno(stream);
    if (fd < 0) return copyOfMemory(stream);
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    return std::fopen(path, "rb");
}

}  // namespace

QF_ImageDir::QF_ImageDir(std::FILE* stream, std::int32_t usable) : stream_(stream) {
    if (!stream_) return;
    own_ = reopen(stream_);
    RecordReader in(stream_);
    budget_ = ReadBudget::forSize(in.size() >= 0 ? in.size() : in.remaining());
    start_ = in.tell();
    in.u32();  // version
    const std::int32_t count = in.i32();
    // Entries past the end of the stream would read as empty, and entries
    // past `usable` are never asked for: the count is cut to both, so
    // neither memory nor the time to read grows with the file.
    const std::int64_t left = std::max<std::int64_t>(in.remaining(), 0);
    const std::int64_t room = left / kEntrySize + (left % kEntrySize != 0);
    const std::int64_t wanted = std::max<std::int32_t>(usable, 0);
    count_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, std::min(room, wanted)));
    entries_.reserve(static_cast<std::size_t>(count_));
    for (std::int32_t i = 0; i < count_; ++i) {
        QF_DirectoryEntry& e = entries_.emplace_back(i);
        e.recordOffset_ = in.i32();
        e.codecId_ = in.u32();
        for (std::uint32_t& w : e.reserved_) w = in.u32();
    }
}

QF_ImageDir::~QF_ImageDir() {
    entries_.clear();
    // Only the reopened stream is closed; stream_ stays the caller's.
    if (own_) std::fclose(own_);
}

QF_DirectoryEntry* QF_ImageDir::entry(int index) {
    if (index < 0 || index >= count_) return nullptr;
    return &entries_[static_cast<std::size_t>(index)];
}

QF_ImageI* QF_ImageDir::imageAt(int index) {
    QF_DirectoryEntry* e = entry(index);
    if (!e) return nullptr;
    // A load that gave nothing is not remembered, so the next call tries again. The caller's
    // stream is used only when reopening it failed.
    if (!e->image() && !e->explicitlyEmpty()) e->load(own_ ? own_ : stream_, &budget_);
    return e->image();
}

std::unique_ptr<QF_StaticImageI> QF_ImageDir::readCopy(int index, bool* cutShort,
                                                       RecordReader::Pixels pixels) {
    if (cutShort) *cutShort = false;
    const QF_DirectoryEntry* e = entry(index);
    if (!e || e->explicitlyEmpty() || e->recordOffset() == 0) return nullptr;
    QF_DirectoryEntry copy(index);
    copy.recordOffset_ = e->recordOffset_;
    copy.codecId_ = e->codecId_;
    copy.reserved_ = e->reserved_;
    copy.load(own_ ? own_ : stream_, &budget_, pixels);
    budget_.left += copy.cost_;
    if (copy.cutShort()) {
        if (cutShort) *cutShort = true;
        return nullptr;
    }
    return copy.takeImage();
}

void QF_ImageDir::releaseImage(int index) {
    QF_DirectoryEntry* e = entry(index);
    if (!e || !e->image()) return;
    e->releaseImage();
    budget_.left += e->cost_;
    e->cost_ = 0;
}

QF_ImageTable::~QF_ImageTable() {
    delete getImplementation();
    images_.clear();
}

QF_ImageTable* QF_ImageTable::create(std::FILE* stream, std::int32_t usable) {
    if (!stream) return nullptr;
    auto* impl = new QF_ImageTableI(stream, usable);
    auto* table = new QF_ImageTable;
    table->attachImplementation(impl);
    table->images_.resize(static_cast<std::size_t>(impl->count()));
    return table;
}

int QF_ImageTable::count() const {
    auto* impl = implOf<QF_ImageTableI>(this);
    return impl ? impl->count() : 0;
}

void QF_ImageTable::loadAll() {
    auto* impl = implOf<QF_ImageTableI>(this);
    if (!impl) return;
    for (int i = 0; i < impl->count(); ++i) impl->imageAt(i);
}

QF_Image* QF_ImageTable::getImage(int index) {
    auto* impl = implOf<QF_ImageTableI>(this);
    if (!impl || index < 0 || index >= impl->count()) return nullptr;
    QF_ImageI* image = impl->imageAt(index);
    if (!image) return nullptr;
    std::unique_ptr<QF_Image>& slot = images_[index];
    // After a release and reload the new image is not owned by the old handle. The slot then gets
    // a new handle, and the pointer returned earlier for this index is no longer valid.
    if (slot && image->getOwner() == slot.get()) return slot.get();
    slot = std::make_unique<QF_Image>();
    slot->attachImplementation(image);
    return slot.get();
}
