/*
 * Checks whether text may be used as a link or an e-mail address, reads the available memory, and
 * opens links for the windowless platform. HeadlessPlatform::openUrl runs the link check first and
 * then only records the link, so a refused one leaves the previous record in place.
 */
#include "engine/Platform.hpp"

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

namespace eng {

bool urlAllowed(std::string_view url) {
    if (url.size() > kMaxUrlLength) return false;
    for (std::string_view scheme : {"https://", "http://", "mailto:"}) {
        // A bare scheme is no link: at least one character must follow it.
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

bool plainEmailAddress(std::string_view address) {
    const std::size_t at = address.find('@');
    // The split is at the first @, so a second one lands in the domain and fails its character
    // check.
    if (at == 0 || at == std::string_view::npos || address.size() > 254) return false;
    const std::string_view local = address.substr(0, at);
    const std::string_view domain = address.substr(at + 1);
    const auto isAlnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (char c : local) {
        if (!isAlnum(c) && c != '.' && c != '_' && c != '-' && c != '+') return false;
    }
    if (local.front() == '.' || local.back() == '.' || domain.find('.') == std::string_view::npos)
        return false;
    std::size_t label = 0;
    for (char c : domain) {
        if (c == '.') {
            if (label == 0) return false;
            label = 0;
        } else if (isAlnum(c) || c == '-') {
            ++label;
        } else {
            return false;
        }
    }
    return label > 0;
}

long freeMemoryMb() {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        std::istringstream fields(line);
        std::string name;
        long kib = -1;
        // A value of 2047 KiB gives 1, as the division rounds down.
        if (fields >> name >> kib && name == "MemAvailable:" && kib >= 0) return kib / 1024;
    }
    return -1;
}

bool HeadlessPlatform::openUrl(std::string_view url) {
    if (!urlAllowed(url)) return false;
    lastUrl_ = std::string(url);
    return true;
}

}  // namespace eng
