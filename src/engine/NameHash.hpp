#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

// Hashes a name by a view of it, so a table keyed by names is searched without building a string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

template <class Id>
using NameMap = std::unordered_map<std::string, Id, NameHash, std::equal_to<>>;

}  // namespace eng
