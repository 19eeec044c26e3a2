#include "engine/Files.hpp"

// Only the narrow UTF-8 interface is used and the text is validated here, so no converter is needed.
// Debian's header keeps the template bodies behind SI_IMPLEMENTATION; this is the one file that includes it,
// so it is used header-only and nothing needs linking.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxIniBytes = 4u << 20;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The characters SimpleIni trims around names and values.
bool isIniSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimSpaces(std::string_view s) {
    while (!s.empty() && isIniSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isIniSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Length of the well-formed UTF-8 sequence starting at s[i], or 0 when it is not one (overlong forms,
// surrogates and code points past U+10FFFF included).
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > s.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    return length;
}

bool isValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t length = utf8SequenceLength(s, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// One value is one line of the file, and a file that is not UTF-8 reads as damaged, so neither may get in.
std::string sanitizeValue(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t length = utf8SequenceLength(s, i);
        if (length == 0) {
            out += '?';
            ++i;
        } else if (s[i] == '\r' || s[i] == '\n' || s[i] == '\0') {
            out += ' ';
            ++i;
        } else {
            out.append(s.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string quote(std::string_view s) {
    return "\"" + sanitizeValue(s) + "\"";
}

std::string_view unquote(std::string_view raw) {
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') return raw.substr(1, raw.size() - 2);
    return raw;
}

// A name SimpleIni writes and reads back unchanged on one line.
bool fitsOnALine(std::string_view name) {
    return isValidUtf8(name) && name.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos &&
           trimSpaces(name) == name;
}

bool isStorableSection(std::string_view section) {
    return fitsOnALine(section) && section.find(']') == std::string_view::npos;
}

bool isStorableKey(std::string_view key) {
    return !key.empty() && fitsOnALine(key) && key.find('=') == std::string_view::npos &&
           key.front() != ';' && key.front() != '#' && key.front() != '[';
}

// SimpleIni skips lines it cannot read; a torn or scribbled file shows up as such lines, and loading the
// rest would silently mix old and missing values.
bool isWellFormedLine(std::string_view line) {
    const std::string_view text = trimSpaces(line);
    if (text.empty() || text.front() == ';' || text.front() == '#') return true;
    if (text.front() == '[') return text.find(']') != std::string_view::npos;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) return false;
    const std::string_view value = trimSpaces(text.substr(equals + 1));
    return value.empty() || value.front() != '"' || (value.size() >= 2 && value.back() == '"');
}

std::optional<std::string> malformedLine(std::string_view text) {
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
    std::size_t number = 1;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (!isWellFormedLine(text.substr(0, end))) return "line " + std::to_string(number) + " is malformed";
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
        ++number;
    }
    return std::nullopt;
}

std::optional<std::string> iniDamage(std::string_view text) {
    if (text.size() > kMaxIniBytes) return "it is larger than 4 MiB";
    if (text.find('\0') != std::string_view::npos) return "it holds NUL bytes";
    if (!isValidUtf8(text)) return "it is not valid UTF-8";
    return malformedLine(text);
}

bool fail(std::string& why, std::string_view step, const fs::path& file) {
    why = std::string(step) + " " + file.string() + ": " + std::generic_category().message(errno);
    return false;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// O_EXCL after the unlink keeps a planted link at the temporary path from redirecting the write.
bool writeTemporary(const fs::path& tmp, std::string_view data, std::string& why) {
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) return fail(why, "clearing", tmp);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(why, "creating", tmp);
    const bool written = writeAll(fd, data) || fail(why, "writing", tmp);
    const bool synced = written && (::fsync(fd) == 0 || fail(why, "flushing", tmp));
    if (::close(fd) != 0 && synced) return fail(why, "closing", tmp);
    return synced;
}

// Makes the rename itself survive a power cut; the data is already safe, so failure here is not reported.
void syncFolder(const fs::path& folder) {
    const fs::path dir = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool writeAtomicExplained(const fs::path& p, std::string_view data, std::string& why) {
    const fs::path tmp = atomicTempPath(p);
    const bool done = writeTemporary(tmp, data, why) &&
                      (::rename(tmp.c_str(), p.c_str()) == 0 || fail(why, "renaming", tmp));
    if (!done) {
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(p.parent_path());
    return true;
}

bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

std::optional<fs::path> absoluteEnvPath(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') return std::nullopt;
    fs::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::vector<std::string> inLoadOrder(CSimpleIniCaseA::TNamesDepend names) {
    names.sort(CSimpleIniCaseA::Entry::LoadOrder());
    std::vector<std::string> out;
    out.reserve(names.size());
    for (const auto& entry : names)
        out.emplace_back(entry.pItem);
    return out;
}

}  // namespace

std::string formatReal(double v) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    return std::string(buffer.data(), result.ptr);
}

std::optional<double> parseReal(std::string_view s) {
    s = trimSpaces(s);
    if (s.empty()) return std::nullopt;
    double value = 0.0;
    const char* end = s.data() + s.size();
    const auto result = std::from_chars(s.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<nlohmann::json> parseJson(std::string_view text) {
    // The parser reports syntax errors through is_discarded(); the catch covers the library's other throws.
    try {
        nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (value.is_discarded()) return std::nullopt;
        return value;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

fs::path atomicTempPath(const fs::path& p) {
    fs::path tmp = p;
    tmp += ".tmp";
    return tmp;
}

bool writeFileAtomic(const fs::path& p, std::string_view data) {
    std::string why;
    return writeAtomicExplained(p, data, why);
}

FileStore::FileStore(fs::path dataDir, DebugLog* log) : dataDir_(std::move(dataDir)), log_(log) {
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec) note("Files: could not create the data folder " + dataDir_.string() + ": " + ec.message());
}

fs::path FileStore::defaultDataDir() {
    if (auto xdg = absoluteEnvPath("XDG_DATA_HOME")) return *xdg / "grimsow";
    if (auto home = absoluteEnvPath("HOME")) return *home / ".local" / "share" / "grimsow";
    return fs::path("grimsow-data");
}

std::optional<fs::path> FileStore::resolve(std::string_view name) const {
    if (isPlainName(name)) return dataDir_ / fs::path(std::string(name));
    note("Files: refused the file name \"" + std::string(name) +
         "\"; only plain names inside the data folder are allowed");
    return std::nullopt;
}

bool FileStore::exists(std::string_view name) const {
    const auto path = resolve(name);
    return path && isRegularFile(*path);
}

bool FileStore::copy(std::string_view from, std::string_view to) const {
    const auto text = readText(from);
    return text && writeText(to, *text);
}

bool FileStore::remove(std::string_view name) const {
    const auto path = resolve(name);
    if (!path) return false;
    std::error_code ec;
    fs::remove(*path, ec);
    if (ec) note("Files: could not remove " + std::string(name) + ": " + ec.message());
    return !ec;
}

std::optional<std::string> FileStore::readText(std::string_view name) const {
    const auto path = resolve(name);
    if (!path || !isRegularFile(*path)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        note("Files: could not read " + std::string(name));
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> FileStore::readFirstLine(std::string_view name) const {
    const auto path = resolve(name);
    if (!path || !isRegularFile(*path)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    std::string line;
    std::getline(in, line);
    if (in.bad()) {
        note("Files: could not read " + std::string(name));
        return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool FileStore::writeText(std::string_view name, std::string_view text) const {
    const auto path = resolve(name);
    if (!path) return false;
    std::string why;
    if (writeAtomicExplained(*path, text, why)) return true;
    note("Files: could not write " + std::string(name) + " (" + why + "); the old file is kept");
    return false;
}

void FileStore::note(std::string_view line) const {
    if (log_ != nullptr) log_->write(line);
}

struct Ini::Data {
    // Case-sensitive, UTF-8, one value per key, no multi-line values; quoting is ours (see the header).
    CSimpleIniCaseA ini{true, false, false};
};

Ini::Ini(const FileStore& store, std::string name)
    : store_(store), name_(std::move(name)), data_(std::make_unique<Data>()) {
    load();
}

Ini::~Ini() = default;
Ini::Ini(Ini&&) noexcept = default;
Ini& Ini::operator=(Ini&&) noexcept = default;

void Ini::load() {
    const auto path = store_.resolve(name_);
    std::error_code ec;
    if (!path || !fs::exists(*path, ec)) return;
    if (!isRegularFile(*path)) {
        markDamaged("it is not a regular file");
        return;
    }
    if (fs::file_size(*path, ec) > kMaxIniBytes) {
        markDamaged("it is larger than 4 MiB");
        return;
    }
    const auto text = store_.readText(name_);
    if (!text) {
        markDamaged("it could not be read");
        return;
    }
    if (auto why = iniDamage(*text)) {
        markDamaged(*why);
        return;
    }
    if (data_->ini.LoadData(*text) < 0) markDamaged("the INI reader rejected it");
}

// Dirty, so a caller that saves only changed files still repairs it.
void Ini::markDamaged(std::string_view why) {
    data_->ini.Reset();
    damaged_ = true;
    dirty_ = true;
    store_.note("INI: " + name_ + " is damaged (" + std::string(why) + "); using defaults");
}

bool Ini::storable(std::string_view section, std::string_view key) const {
    if (isStorableSection(section) && isStorableKey(key)) return true;
    store_.note("INI: " + name_ + ": cannot store key \"" + std::string(key) + "\" in section [" +
                std::string(section) + "]");
    return false;
}

std::optional<std::string> Ini::rawValue(std::string_view section, std::string_view key) const {
    const char* value = data_->ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

void Ini::setRaw(std::string_view section, std::string_view key, const std::string& raw) {
    if (rawValue(section, key) == raw) return;
    if (data_->ini.SetValue(std::string(section).c_str(), std::string(key).c_str(), raw.c_str()) >= 0) {
        dirty_ = true;
    }
}

bool Ini::hasSection(std::string_view section) const {
    return data_->ini.SectionExists(std::string(section).c_str());
}

bool Ini::hasKey(std::string_view section, std::string_view key) const {
    return rawValue(section, key).has_value();
}

double Ini::readReal(std::string_view section, std::string_view key, double def) const {
    const auto raw = rawValue(section, key);
    if (!raw) return def;
    return parseReal(unquote(*raw)).value_or(def);
}

std::string Ini::readString(std::string_view section, std::string_view key, std::string_view def) const {
    const auto raw = rawValue(section, key);
    return std::string(raw ? unquote(*raw) : def);
}

void Ini::writeReal(std::string_view section, std::string_view key, double value) {
    if (!storable(section, key)) return;
    if (!std::isfinite(value)) {
        store_.note("INI: " + name_ + ": refused to store a non-finite number as [" + std::string(section) +
                    "] " + std::string(key));
        return;
    }
    setRaw(section, key, formatReal(value));
}

void Ini::writeString(std::string_view section, std::string_view key, std::string_view value) {
    if (storable(section, key)) setRaw(section, key, quote(value));
}

void Ini::deleteKey(std::string_view section, std::string_view key) {
    if (data_->ini.Delete(std::string(section).c_str(), std::string(key).c_str(), false)) dirty_ = true;
}

void Ini::deleteSection(std::string_view section) {
    if (data_->ini.Delete(std::string(section).c_str(), nullptr)) dirty_ = true;
}

std::vector<std::string> Ini::sections() const {
    CSimpleIniCaseA::TNamesDepend names;
    data_->ini.GetAllSections(names);
    return inLoadOrder(std::move(names));
}

std::vector<std::string> Ini::keys(std::string_view section) const {
    CSimpleIniCaseA::TNamesDepend names;
    data_->ini.GetAllKeys(std::string(section).c_str(), names);
    return inLoadOrder(std::move(names));
}

bool Ini::save() {
    std::string text;
    if (data_->ini.Save(text) < 0) {
        store_.note("INI: could not format " + name_ + "; the file on disk is unchanged");
        return false;
    }
    if (!store_.writeText(name_, text)) return false;
    dirty_ = false;
    return true;
}

}  // namespace eng
