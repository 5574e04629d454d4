// Names for parameterised cases: gtest takes letters, digits and underscores
// only, so a case's description ("no moves, a record") becomes NoMovesARecord
// in the test's name and in every trace.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace velmora::test {

inline std::string caseName(std::string_view description) {
    std::string name;
    bool upper = true;
    for (char c : description) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u)) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(u)) : c;
        upper = false;
    }
    return name.empty() ? "Unnamed" : name;
}

// The name generator for cases that describe themselves in a `what` field.
struct NamedByWhat {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return caseName(info.param.what);
    }
};

}  // namespace velmora::test
