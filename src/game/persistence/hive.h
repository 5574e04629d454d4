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
#include <map>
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

class Hive {
public:
    // Paths are key names joined by single backslashes, without a leading
    // one: "Software\Orvane Studios\Velmora".
    bool hasKey(std::string_view path) const;
    // Creates the key and every missing parent; false for a malformed path.
    bool createKey(std::string_view path);
    const HiveValue* value(std::string_view path, std::string_view name) const;
    // Replaces the whole value; the key must exist.
    bool setValue(std::string_view path, std::string_view name, HiveValue value);
    bool empty() const { return keys_.empty(); }

    // The text form, as written to the file.
    std::string serialize() const;

private:
    struct Key {
        std::string path;
        std::map<std::string, std::pair<std::string, HiveValue>> values;  // by folded name
    };
    static std::string fold(std::string_view s);

    std::map<std::string, Key> keys_;  // by folded path
};

// Lines longer than this are skipped rather than held in memory.
constexpr std::size_t kHiveMaxLine = 64 * 1024;

struct HiveParse {
    Hive hive;
    // False when something in the text was not understood and was left out
    // of `hive`; writing `hive` back would lose it.
    bool clean = true;
};

HiveParse parseHive(std::string_view text);

}  // namespace velmora
