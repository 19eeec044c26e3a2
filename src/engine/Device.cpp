/*
 * Scans /proc/meminfo for the MemAvailable line, converts its kilobytes to megabytes, and falls
 * back to infinity when the file or that line is missing.
 */
#include "engine/Device.hpp"

#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace eng {

double freeMemoryMegabytes() {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        std::istringstream fields(line);
        std::string name;
        double kilobytes = 0;
        if (fields >> name >> kilobytes && name == "MemAvailable:") return kilobytes / 1024;
    }
    return std::numeric_limits<double>::infinity();
}

}  // namespace eng
