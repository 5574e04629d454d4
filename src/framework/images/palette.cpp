/*
 * Keeps each distinct colour table once, and reads and writes palettes and palette sets that point
 * into that store. A table read from a record passes through storeTable, which gives back the
 * address of an equal stored table, so palettes with the same colours share one pointer. Those
 * pointers hold until releaseAllForTest empties the store. Writing mirrors reading field by field.
 */
#include "framework/images/palette.h"

#include <unordered_map>

#include "framework/images/dib_section.h"
#include "framework/images/record_stream.h"

namespace {

constexpr std::uint32_t kPaletteTag = 3;
constexpr std::uint32_t kPaletteSetTag = 4;

// Each table has its own allocation, so pointers already handed out survive the growth of the
// vector.
struct TableStore {
    std::vector<std::unique_ptr<QF_Table>> tables;
    // Hash of a table to the indexes of the stored tables with that hash.
    std::unordered_multimap<std::size_t, std::size_t> index;
};

TableStore& store() {
    static TableStore s;
    return s;
}

std::size_t hashTable(const QF_Table& t) {
    // 64-bit FNV-1a whatever the width of size_t (32 bits in the browser).
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint32_t w : t) h = (h ^ w) * 1099511628211ull;
    return static_cast<std::size_t>(h);
}

}  // namespace

const QF_Table* PaletteMgr::storeTable(const QF_Table& table) {
    TableStore& s = store();
    const std::size_t h = hashTable(table);
    auto [first, last] = s.index.equal_range(h);
    // Different tables can share a hash, so the contents decide which one is returned.
    for (auto it = first; it != last; ++it) {
        if (*s.tables[it->second] == table) return s.tables[it->second].get();
    }
    s.tables.push_back(std::make_unique<QF_Table>(table));
    s.index.emplace(h, s.tables.size() - 1);
    return s.tables.back().get();
}

std::size_t PaletteMgr::storedCount() { return store().tables.size(); }

void PaletteMgr::releaseAllForTest() {
    store().tables.clear();
    store().index.clear();
}

std::unique_ptr<QF_PaletteI> QF_PaletteI::read(RecordReader& in) {
    // Only the tag is consumed when it is wrong; the 1024 colour bytes are left unread.
    if (in.u32() != kPaletteTag) return std::make_unique<QF_PaletteI>();
    std::uint8_t raw[256 * 4];
    in.read(raw, sizeof raw);
    QF_Table table;
    for (int i = 0; i < 256; ++i) table[i] = loadU32(raw + 4 * i);
    return std::make_unique<QF_PaletteI>(PaletteMgr::storeTable(table));
}

void QF_PaletteI::write(RecordWriter& out) const {
    // A palette without colours is written as a lone tag that is not a
    // palette's, which reads back as a palette without colours.
    if (!table_) {
        out.u32(0);
        return;
    }
    out.u32(kPaletteTag);
    std::uint8_t raw[256 * 4];
    for (int i = 0; i < 256; ++i) storeU32(raw + 4 * i, (*table_)[i]);
    out.write(raw, sizeof raw);
}

QF_PaletteSetI::QF_PaletteSetI(int count) { slots_.resize(count > 0 ? count : 0); }

// The copy gets palette objects of its own on the same stored tables, and empty slots stay empty.
QF_PaletteSetI::QF_PaletteSetI(const QF_PaletteSetI& other) : QF_Implementation() {
    slots_.resize(other.slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (other.slots_[i]) slots_[i] = std::make_unique<QF_PaletteI>(other.slots_[i]->table());
    }
}

QF_PaletteSetI::QF_PaletteSetI(const DIB_Section& dib) : QF_PaletteSetI(1) {
    slots_[0] = dib.makePalette();
}

std::unique_ptr<QF_PaletteSetI> QF_PaletteSetI::read(RecordReader& in) {
    if (in.u32() != kPaletteSetTag) return std::make_unique<QF_PaletteSetI>();
    const std::int32_t count = in.i32();
    // The set grows as slots are read, so a huge count reserves nothing up front. A count of zero
    // or less gives no slots, whereas a wrong tag gives one.
    auto set = std::make_unique<QF_PaletteSetI>(0);
    // Slots past the end of the stream would all read as empty.
    for (std::int32_t i = 0; i < count && in.spend(ReadBudget::kObject); ++i) {
        const bool present = in.u32() != 0;
        // A flag read past the end says nothing about a slot, so none is added for it.
        if (in.ranShort()) break;
        if (present) {
            set->slots_.push_back(QF_PaletteI::read(in));
        } else {
            set->slots_.emplace_back();
        }
    }
    return set;
}

void QF_PaletteSetI::write(RecordWriter& out) const {
    out.u32(kPaletteSetTag);
    out.i32(count());
    for (const auto& slot : slots_) {
        out.u32(slot ? 1 : 0);
        if (slot) slot->write(out);
    }
}

QF_PaletteI* QF_PaletteSetI::item(int index) const {
    return index >= 0 && index < count() ? slots_[index].get() : nullptr;
}

void QF_PaletteSetI::setItem(int index, const QF_PaletteI* palette) {
    if (index < 0 || index >= count()) return;
    // The new palette is built before the old one is freed, so the slot's own palette may be
    // passed in.
    slots_[index] = palette ? std::make_unique<QF_PaletteI>(palette->table()) : nullptr;
}
