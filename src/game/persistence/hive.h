// The per-user key/value tree in memory and its text form, in the style of
// Wine's hive files:
//
//   ; Velmora per-user registry
//   [Software\\Orvane Studios\\Velmora]
//   "Options"=hex:32,00,00,00,32,00,00,00,01,01,00,00
//   "Affiliate ID"="partner-7"
//
// Key and value names match without regard to ASCII case, as the registry's
// do, and keep the spelling they were created with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Value types, numbered as the registry numbers them so that hex(n) lines
// written by other tools keep their type.
enum : std::uint32_t {
    kRegString = 1,
    kRegBinary = 3,
    kRegDword = 4,
};

struct HiveValue {
    std::uint32_t type = kRegBinary;
    std::vector<std::uint8_t> data;  // a string's bytes, without terminator
};

// Far beyond what the game or a person editing the file would store, and
// small enough that a hostile file costs no more than a small multiple of
// its size. Whatever fits them is written in lines the reader accepts.
constexpr std::size_t kHiveMaxDepth = 64;         // levels of a key path
constexpr std::size_t kHiveMaxName = 255;         // bytes of a key or value name
constexpr std::size_t kHiveMaxKeys = 4096;        // in the whole tree, parents included
constexpr std::size_t kHiveMaxValues = 4096;      // in the whole tree
constexpr std::size_t kHiveMaxValueBytes = 8192;  // of one value's data
// Lines longer than this are skipped rather than held in memory.
constexpr std::size_t kHiveMaxLine = 64 * 1024;

class Hive {
public:
    // Paths are key names joined by single backslashes, without a leading
    // one: "Software\Orvane Studios\Velmora".
    bool hasKey(std::string_view path) const;
    // Creates the key and every missing parent; false for a malformed path
    // or one beyond the limits, which leaves the tree as it was.
    bool createKey(std::string_view path);
    const HiveValue* value(std::string_view path, std::string_view name) const;
    // Replaces the whole value; false when the key does not exist or the
    // value is beyond the limits.
    bool setValue(std::string_view path, std::string_view name, HiveValue value);
    bool empty() const;

    // The text form, as written to the file.
    std::string serialize() const;
    // The same in pieces of about 64 KiB handed to `write`, so that writing
    // a large hive holds little more than the hive; stops at the first
    // piece `write` refuses, and then returns false. Each key keeps its
    // text from one call to the next until it changes, so a hive written
    // again costs the keys that changed, not the whole tree.
    bool serialize(const std::function<bool(std::string_view)>& write) const;
    // Whether `text` is exactly what serialize gives.
    bool serializesTo(std::string_view text) const;

private:
    // Each key holds only its own name, so a deep path costs its length once.
    struct Key {
        std::string name;                                                   // as created
        std::map<std::string, std::unique_ptr<Key>, std::less<>> children;  // by folded name
        std::map<std::string, std::pair<std::string, HiveValue>, std::less<>>
            values;  // by folded name
        // The key's own lines (its section and values, not its children's)
        // as last written; emptied by every change to them.
        mutable std::string text;
        mutable bool textMade = false;
    };
    friend class HiveLineReader;  // keeps the key of the section it reads

    const Key* find(std::string_view path) const;
    Key* find(std::string_view path);
    Key* make(std::string_view path);
    bool setValueIn(Key& key, std::string_view name, HiveValue value);
    struct Writer;
    bool serializeKey(const Key& key, std::string& path, Writer& out) const;

    Key root_;
    std::size_t keys_ = 0;
    std::size_t values_ = 0;
};

struct HiveParse {
    Hive hive;
    // False when something in the text was not understood and was left out
    // of `hive`; writing `hive` back would lose it.
    bool clean = true;
};

// Lines end in "\n", "\r\n" or a lone "\r", so that a file edited on
// another system reads the same.
HiveParse parseHive(std::string_view text);

}  // namespace velmora
