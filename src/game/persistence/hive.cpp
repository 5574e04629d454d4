/*
 * Keeps the key tree in memory: paths are split into names, walked down from the root, and created
 * or given values within fixed limits. Lookups and changes share one way of splitting and folding,
 * so a key made under one spelling is found under another. The counts of keys and values are kept
 * beside the tree and checked before it grows, and a change marks the text kept for its key as out
 * of date.
 */
#include "game/persistence/hive.h"

namespace velmora {

namespace {

// Folds ASCII letters only and leaves other bytes alone, so the result does not depend on the
// locale; "Options" and "OPTIONS" both become "options".
std::string fold(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The names of a path's levels; false for a malformed path or one beyond
// the limits. Every name must come back from the section line it is written
// in, so none may hold a line end or the closing bracket.
bool splitPath(std::string_view path, std::vector<std::string_view>* names) {
    names->clear();
    while (true) {
        const std::size_t end = path.find('\\');
        const std::string_view name = path.substr(0, end);
        // An empty name covers an empty path and a leading, doubled or trailing backslash, so the
        // root itself has no path. The depth test runs before the name is added: 64 levels pass,
        // the 65th fails.
        if (name.empty() || name.size() > kHiveMaxName || names->size() == kHiveMaxDepth) {
            return false;
        }
        if (name.find_first_of(std::string_view("\0\n\r]", 4)) != std::string_view::npos) {
            return false;
        }
        names->push_back(name);
        if (end == std::string_view::npos) return true;
        path.remove_prefix(end + 1);
    }
}

}  // namespace

const Hive::Key* Hive::find(std::string_view path) const {
    std::vector<std::string_view> names;
    if (!splitPath(path, &names)) return nullptr;
    const Key* key = &root_;
    for (std::string_view name : names) {
        const auto child = key->children.find(fold(name));
        if (child == key->children.end()) return nullptr;
        key = child->second.get();
    }
    return key;
}

Hive::Key* Hive::find(std::string_view path) {
    return const_cast<Key*>(static_cast<const Hive*>(this)->find(path));
}

bool Hive::hasKey(std::string_view path) const { return find(path) != nullptr; }

bool Hive::createKey(std::string_view path) { return make(path) != nullptr; }

Hive::Key* Hive::make(std::string_view path) {
    std::vector<std::string_view> names;
    if (!splitPath(path, &names)) return nullptr;
    Key* key = &root_;
    std::size_t level = 0;
    for (; level < names.size(); ++level) {
        const auto child = key->children.find(fold(names[level]));
        if (child == key->children.end()) break;
        key = child->second.get();
    }
    // Checked before anything is created, so a refusal leaves the tree unchanged. With 4095 keys
    // and two levels missing, 4097 is over 4096 and neither is made; a path that exists adds
    // nothing and passes even when full.
    if (keys_ + (names.size() - level) > kHiveMaxKeys) return nullptr;
    // A leaf's section is written, a parent's only with values of its own.
    if (level < names.size()) key->textMade = false;
    for (; level < names.size(); ++level) {
        auto made = std::make_unique<Key>();
        made->name = std::string(names[level]);
        key = key->children.emplace(fold(names[level]), std::move(made)).first->second.get();
        ++keys_;
    }
    return key;
}

const HiveValue* Hive::value(std::string_view path, std::string_view name) const {
    const Key* key = find(path);
    if (!key) return nullptr;
    const auto v = key->values.find(fold(name));
    return v == key->values.end() ? nullptr : &v->second.second;
}

bool Hive::setValue(std::string_view path, std::string_view name, HiveValue value) {
    Key* key = find(path);
    return key && setValueIn(*key, name, std::move(value));
}

bool Hive::setValueIn(Key& key, std::string_view name, HiveValue value) {
    if (name.size() > kHiveMaxName || value.data.size() > kHiveMaxValueBytes) return false;
    std::string folded = fold(name);
    const auto old = key.values.find(folded);
    if (old != key.values.end()) {
        // Only the data and type are replaced: the name keeps its first spelling and the count
        // stays, so this works in a full tree too.
        old->second.second = std::move(value);
        key.textMade = false;
        return true;
    }
    if (values_ == kHiveMaxValues) return false;
    key.textMade = false;
    key.values.emplace(std::move(folded), std::make_pair(std::string(name), std::move(value)));
    ++values_;
    return true;
}

bool Hive::empty() const { return root_.children.empty(); }

}  // namespace velmora
