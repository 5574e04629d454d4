// Palettes: the store that keeps each distinct 256-entry table once, the
// colour palettes of images and the device-converted tables bitmaps draw
// through.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/object.h"
#include "framework/core/rect.h"

class RecordReader;
class RecordWriter;
class DIB_Section;

// 256 32-bit words: colours (blue, green, red, unused from the low byte up)
// or pixel values of a display format.
using QF_Table = std::array<std::uint32_t, 256>;

inline std::uint32_t colourWord(const QF_Colour& c) {
    return static_cast<std::uint32_t>(c.blue) | static_cast<std::uint32_t>(c.green) << 8 |
           static_cast<std::uint32_t>(c.red) << 16 | static_cast<std::uint32_t>(c.reserved) << 24;
}
inline QF_Colour wordColour(std::uint32_t w) {
    return QF_Colour{static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8),
                     static_cast<std::uint8_t>(w >> 16), static_cast<std::uint8_t>(w >> 24)};
}

class PaletteMgr {
public:
    // The stored table equal to `table`, stored now when it is new. Stored
    // tables stay for the whole run.
    static const QF_Table* storeTable(const QF_Table& table);
    static std::size_t storedCount();
    // Frees every stored table. Only for programs that run many unrelated
    // loads in one process (the fuzz targets), when nothing refers to them.
    static void releaseAllForTest();
};

class QF_PaletteI : public QF_Implementation {
public:
    explicit QF_PaletteI(const QF_Table* table = nullptr) : table_(table) {}
    // Reads a palette record; a wrong tag gives a palette without colours.
    static std::unique_ptr<QF_PaletteI> read(RecordReader& in);
    void write(RecordWriter& out) const;

    // The stored table of 256 colours, or null.
    const QF_Table* table() const { return table_; }
    QF_Colour colour(int index) const {
        return table_ && index >= 0 && index < 256 ? wordColour((*table_)[index]) : QF_Colour{};
    }

private:
    const QF_Table* table_;
};

class QF_PaletteSetI : public QF_Implementation {
public:
    // One empty slot.
    QF_PaletteSetI() : QF_PaletteSetI(1) {}
    explicit QF_PaletteSetI(int count);
    QF_PaletteSetI(const QF_PaletteSetI& other);
    // One slot holding the colour table of an 8-bit DIB.
    explicit QF_PaletteSetI(const DIB_Section& dib);
    // Reads a palette set record; a wrong tag gives one empty slot.
    static std::unique_ptr<QF_PaletteSetI> read(RecordReader& in);
    void write(RecordWriter& out) const;

    int count() const { return static_cast<int>(slots_.size()); }
    QF_PaletteI* item(int index) const;
    // Replaces the slot's palette by one on the same stored table.
    void setItem(int index, const QF_PaletteI* palette);

private:
    std::vector<std::unique_ptr<QF_PaletteI>> slots_;
};

// Device-converted tables (not owned: they live in the palette store),
// each with the colour table it was converted from, so that all of them
// can be converted again when the display's depth changes.
class PaletteSet {
public:
    PaletteSet() = default;
    explicit PaletteSet(int count)
        : tables_(count > 0 ? count : 0, nullptr), sources_(tables_.size(), nullptr) {}

    int count() const { return static_cast<int>(tables_.size()); }
    const QF_Table* table(int index) const {
        return index >= 0 && index < count() ? tables_[index] : nullptr;
    }
    const QF_Table* source(int index) const {
        return index >= 0 && index < count() ? sources_[index] : nullptr;
    }
    void setTable(int index, const QF_Table* table, const QF_Table* source) {
        if (index < 0 || index >= count()) return;
        tables_[index] = table;
        sources_[index] = source;
    }
    // The bits per pixel the tables were converted for.
    int depth() const { return depth_; }
    void setDepth(int depth) { depth_ = depth; }

private:
    std::vector<const QF_Table*> tables_;
    std::vector<const QF_Table*> sources_;
    int depth_ = 0;
};
