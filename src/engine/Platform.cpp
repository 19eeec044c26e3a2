#include "engine/Platform.hpp"

#include <cctype>

namespace eng {

bool urlAllowed(std::string_view url) {
    for (std::string_view scheme : {"https://", "http://", "mailto:"}) {
        if (url.size() <= scheme.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < scheme.size() && same; ++i) {
            same = std::tolower(static_cast<unsigned char>(url[i])) == scheme[i];
        }
        if (!same) continue;
        // Control characters and spaces could smuggle arguments to the opener.
        for (unsigned char c : url) {
            if (c <= 0x20 || c == 0x7F) return false;
        }
        return true;
    }
    return false;
}

bool HeadlessPlatform::openUrl(std::string_view url) {
    if (!urlAllowed(url)) return false;
    lastUrl_ = std::string(url);
    return true;
}

}  // namespace eng
