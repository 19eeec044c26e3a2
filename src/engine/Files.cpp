#include "engine/Files.hpp"

// Only the narrow UTF-8 interface is used and the text is validated here, so no converter is needed.
// Debian's header keeps the template bodies behind SI_IMPLEMENTATION; this is the one file that includes it,
// so it is used header-only and nothing needs linking.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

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
        // A bad byte costs one question mark and the scan resumes at the next byte, so the valid
        // text around it survives.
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

// The quotes preserve leading and trailing spaces, which would be trimmed from a bare value. Inner
// quotes are not escaped: a"b is stored as "a"b", and unquote strips just the outer pair.
std::string quote(std::string_view s) {
    return "\"" + sanitizeValue(s) + "\"";
}

std::string_view unquote(std::string_view raw) {
    // The length check keeps a lone quote from serving as both the opening and the closing one.
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') return raw.substr(1, raw.size() - 2);
    return raw;
}

// A name SimpleIni writes and reads back unchanged on one line.
bool fitsOnALine(std::string_view name) {
    // The explicit length 3 makes the NUL part of the search set; without it the view would end
    // there.
    return isValidUtf8(name) && name.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos &&
           trimSpaces(name) == name;
}

// A closing bracket would end the section header early. The empty name passes.
bool isStorableSection(std::string_view section) {
    return fitsOnALine(section) && section.find(']') == std::string_view::npos;
}

// An equals sign would split the key, and a leading semicolon, hash or bracket would make the line
// read as a comment or a section header.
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
    // A line with no equals sign, or with nothing before it, has no usable key.
    if (equals == std::string_view::npos || equals == 0) return false;
    const std::string_view value = trimSpaces(text.substr(equals + 1));
    // A value that opens with a quote must also close with one, so a line cut off as name="abc is
    // caught. A lone quote fails the length check.
    return value.empty() || value.front() != '"' || (value.size() >= 2 && value.back() == '"');
}

std::optional<std::string> malformedLine(std::string_view text) {
    // Without this, a first line such as [section] would start with the mark's bytes instead of
    // its bracket.
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
    std::size_t number = 1;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // When no newline is left, end is npos and substr takes the whole remainder, so a last
        // line without a newline is checked too.
        if (!isWellFormedLine(text.substr(0, end))) return "line " + std::to_string(number) + " is malformed";
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
        ++number;
    }
    return std::nullopt;
}

// Returns the reason the text cannot be used, or nullopt when it can. Size comes first, so the
// scans below run on bounded input.
std::optional<std::string> iniDamage(std::string_view text) {
    if (text.size() > kMaxIniBytes) return "it is larger than 4 MiB";
    if (text.find('\0') != std::string_view::npos) return "it holds NUL bytes";
    if (!isValidUtf8(text)) return "it is not valid UTF-8";
    return malformedLine(text);
}

// Returns false so that callers can chain it after a step as "step || fail(...)". It reads errno,
// so it must directly follow the call that failed.
bool fail(std::string& why, std::string_view step, const fs::path& file) {
    why = std::string(step) + " " + file.string() + ": " + std::generic_category().message(errno);
    return false;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // write may take fewer bytes than offered, so the loop drops what was taken and offers the
        // rest; an interrupted call is simply repeated.
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The permissions of the file a save replaces, so a file the player made read-only stays so; nothing for a
// new file, or for a link standing in its place, which get the usual 0644.
std::optional<mode_t> replacedMode(const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return st.st_mode & 0777;
}

// O_EXCL after the unlink keeps a planted link at the temporary path from redirecting the write.
bool writeTemporary(const fs::path& tmp, std::string_view data, std::optional<mode_t> mode,
                    std::string& why) {
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) return fail(why, "clearing", tmp);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(why, "creating", tmp);
    const bool moded = !mode || ::fchmod(fd, *mode) == 0 || fail(why, "setting the mode of", tmp);
    const bool written = moded && (writeAll(fd, data) || fail(why, "writing", tmp));
    const bool synced = written && (::fsync(fd) == 0 || fail(why, "flushing", tmp));
    if (::close(fd) != 0 && synced) return fail(why, "closing", tmp);
    return synced;
}

// Makes the rename itself survive a power cut; the data is already safe, so failure here is not reported.
void syncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which open would reject; it means the current
    // folder.
    const fs::path dir = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool writeAtomicExplained(const fs::path& p, std::string_view data, std::string& why) {
    const fs::path tmp = atomicTempPath(p);
    const bool done = writeTemporary(tmp, data, replacedMode(p), why) &&
                      (::rename(tmp.c_str(), p.c_str()) == 0 || fail(why, "renaming", tmp));
    if (!done) {
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(p.parent_path());
    return true;
}

// Separators and ".." are refused anywhere in the name, which keeps the joined path directly
// inside the data folder. This also refuses harmless names such as "a..b".
bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

std::optional<fs::path> absoluteEnvPath(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') return std::nullopt;
    fs::path path(value);
    // A relative value counts as unset, so the caller moves on to its next choice.
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    // The error_code overload turns a missing or unreachable path into false instead of an
    // exception.
    return fs::is_regular_file(p, ec);
}

struct FileRead {
    enum class Outcome { Missing, Read, Unreadable } outcome = Outcome::Missing;
    std::string text;
    std::string why;  // when unreadable
};

FileRead unreadableBecause(std::string why) {
    return {.outcome = FileRead::Outcome::Unreadable, .text = {}, .why = std::move(why)};
}

// Reads with plain system calls, so a failing read() is an answer rather than an exception, and stops once
// past the cap, since files under /proc claim a size of 0 whatever they hold. Reads are whole pieces (some
// /proc files refuse odd lengths) and the text keeps one byte past the cap to show it was exceeded.
FileRead readCapped(const fs::path& p, std::size_t cap) {
    // O_NONBLOCK: a FIFO put in the file's place must not stall the game until something writes to it.
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return unreadableBecause(std::generic_category().message(errno));
    }
    struct ::stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return unreadableBecause("it is not a regular file");
    }
    FileRead read{.outcome = FileRead::Outcome::Read, .text = {}, .why = {}};
    std::array<char, 1 << 16> buffer{};
    while (read.text.size() <= cap) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            read = unreadableBecause(std::generic_category().message(errno));
            break;
        }
        if (got == 0) break;
        read.text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (read.text.size() > cap + 1) read.text.resize(cap + 1);
    return read;
}

std::vector<std::string> inLoadOrder(CSimpleIniCaseA::TNamesDepend names) {
    // SimpleIni hands names out in its own sorted order; sorting by load order restores the order
    // of the file. The entries point into the INI object's storage, so they are copied into
    // strings before returning.
    names.sort(CSimpleIniCaseA::Entry::LoadOrder());
    std::vector<std::string> out;
    out.reserve(names.size());
    for (const auto& entry : names)
        out.emplace_back(entry.pItem);
    return out;
}

// A regular file or a link (moved as the link itself), or nothing at all: a name a kept copy may take.
bool isFileOrNothing(const fs::path& p) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(p, ec);
    return status.type() == fs::file_type::not_found || status.type() == fs::file_type::regular ||
           status.type() == fs::file_type::symlink;
}

bool sameContents(const fs::path& a, const fs::path& b) {
    std::ifstream first(a, std::ios::binary);
    std::ifstream second(b, std::ios::binary);
    std::array<char, 1 << 16> x{};
    std::array<char, 1 << 16> y{};
    while (first && second) {
        first.read(x.data(), x.size());
        second.read(y.data(), y.size());
        if (first.gcount() != second.gcount() ||
            !std::equal(x.begin(), x.begin() + first.gcount(), y.begin()))
            return false;
    }
    return first.eof() && second.eof();
}

// Both are regular files (a link is never taken for a copy) holding the same bytes: one file under two
// names, or a copy.
bool sameBytes(const fs::path& a, const fs::path& b) {
    struct stat sa {};
    struct stat sb {};
    if (::lstat(a.c_str(), &sa) != 0 || ::lstat(b.c_str(), &sb) != 0) return false;
    if (!S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode)) return false;
    if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino) return true;
    return sa.st_size == sb.st_size && sameContents(a, b);
}

// A second name for the same bytes: no copy of a file of any size, and the save's rename then gives the
// first name a new file while this one keeps the old.
bool linkOrCopy(const fs::path& from, const fs::path& to, std::string& why) {
    std::error_code ec;
    fs::create_hard_link(from, to, ec);
    if (ec) fs::copy_file(from, to, fs::copy_options::none, ec);
    if (ec) why = ec.message();
    return !ec;
}

}  // namespace

std::string formatReal(double v) {
    std::array<char, 32> buffer{};
    // to_chars writes the shortest text that reads back as the same double, whatever the locale:
    // 0.1 becomes "0.1". The longest such text has 24 characters, so 32 are enough.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    return std::string(buffer.data(), result.ptr);
}

std::optional<double> parseReal(std::string_view s) {
    s = trimSpaces(s);
    if (s.empty()) return std::nullopt;
    double value = 0.0;
    const char* end = s.data() + s.size();
    const auto result = std::from_chars(s.data(), end, value);
    // The whole text must be consumed, so "12abc" is refused. from_chars accepts "inf" and "nan",
    // hence the separate check for finite values.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<nlohmann::json> parseJson(std::string_view text, int maxDepth, std::string* why) {
    // The parser keeps its own stack of open arrays and objects, and the callback sees each one open at its
    // depth: once one is too deep, everything after it is dropped, so no deep value is ever built.
    bool tooDeep = false;
    const auto shallow = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= maxDepth) tooDeep = true;
        return !tooDeep;
    };
    const auto refused = [&](std::string reason) -> std::optional<nlohmann::json> {
        if (why != nullptr) *why = std::move(reason);
        return std::nullopt;
    };
    // The parser reports syntax errors through is_discarded(); the catch covers the library's other throws.
    try {
        nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), shallow, false);
        if (tooDeep) return refused("it is nested deeper than " + std::to_string(maxDepth) + " levels");
        if (value.is_discarded()) return refused("it is not JSON");
        return value;
    } catch (const nlohmann::json::exception&) {
        return refused("it is not JSON");
    }
}

fs::path atomicTempPath(const fs::path& p) {
    fs::path tmp = p;
    // For process 42, save.ini gives save.ini.42.tmp. removeStaleTemporaries recognises exactly
    // this shape, so the two must change together.
    tmp += "." + std::to_string(::getpid()) + ".tmp";
    return tmp;
}

bool writeFileAtomic(const fs::path& p, std::string_view data) {
    std::string why;
    return writeAtomicExplained(p, data, why);
}

// What every copy of a store shares: the folder's lock, the names it leaves alone, and what it has said.
struct FileStore::Shared {
    int fd = -1;
    bool held = false;
    std::string lockRefusal;  // empty while the lock is held
    bool refusalSaid = false;
    std::set<std::string, std::less<>> unreadable;
    std::set<std::string, std::less<>> damageSaid;     // until a write of the name works
    std::set<std::string, std::less<>> failingWrites;  // said once until a write of the name works again
    std::set<std::string, std::less<>> damagedUnkept;  // nothing is written over these: no copy was kept
    ~Shared() {
        if (fd >= 0) ::close(fd);  // closing lets the lock go
    }
};

FileStore::FileStore(fs::path dataDir, DebugLog* log)
    : dataDir_(std::move(dataDir)), log_(log), shared_(std::make_shared<Shared>()) {
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec) note("Files: could not create the data folder " + dataDir_.string() + ": " + ec.message());
    takeLock();
}

// flock is released by the kernel however the program ends, so a killed game never leaves the folder held.
void FileStore::takeLock() {
    const fs::path path = dataDir_ / kLockFile;
    shared_->fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (shared_->fd >= 0 && ::flock(shared_->fd, LOCK_EX | LOCK_NB) == 0) {
        shared_->held = true;
        removeStaleTemporaries();
        return;
    }
    const int error = errno;
    shared_->lockRefusal =
        shared_->fd >= 0 && error == EWOULDBLOCK ? "is in use by another Grimsow" : whyNotOpened(error);
    note("Files: the data folder " + dataDir_.string() + " " + shared_->lockRefusal +
         "; nothing will be saved");
}

// The player is told what to mend, so the system's reason is turned into the folder's own words.
std::string FileStore::whyNotOpened(int error) const {
    std::error_code ec;
    if (!fs::is_directory(dataDir_, ec)) return "is not a folder";
    struct stat lock {};
    if (::lstat((dataDir_ / kLockFile).c_str(), &lock) == 0 && lock.st_uid != ::geteuid())
        return "has a lock file that belongs to another user";
    static constexpr struct {
        int error;
        const char* why;
    } kReasons[] = {
        {EACCES, "is not writable"},
        {EPERM, "is not writable"},
        {EROFS, "is on a read-only file system"},
        {ELOOP, "has a link in place of its lock file"},
        {ENOSPC, "is on a full disk"},
    };
    for (const auto& reason : kReasons) {
        if (reason.error == error) return reason.why;
    }
    return "cannot be locked (" + std::generic_category().message(error) + ")";
}

// Only the folder's one writer gets here, so a temporary of ours left by a killed program is nobody's.
void FileStore::removeStaleTemporaries() const {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir_, ec)) {
        const std::string name = entry.path().filename().string();
        const std::size_t tail = name.rfind(".tmp");
        if (tail == std::string::npos || tail + 4 != name.size()) continue;
        const std::size_t dot = name.rfind('.', tail - 1);
        if (dot == std::string::npos || dot + 1 == tail) continue;
        const std::string_view pid(name.data() + dot + 1, tail - dot - 1);
        if (pid.find_first_not_of("0123456789") != std::string_view::npos) continue;
        // A link is removed as the link itself, also when it leads nowhere.
        std::error_code ignored;
        const fs::file_type type = entry.symlink_status(ignored).type();
        if (type == fs::file_type::regular || type == fs::file_type::symlink)
            fs::remove(entry.path(), ignored);
    }
}

bool FileStore::writable() const {
    return shared_->held;
}

const std::string& FileStore::lockRefusal() const {
    return shared_->lockRefusal;
}

std::optional<fs::path> FileStore::resolveForWriting(std::string_view name) const {
    if (!writable()) {
        if (!shared_->refusalSaid)
            note("Files: not saving " + std::string(name) + ": the data folder is not ours");
        shared_->refusalSaid = true;
        return std::nullopt;
    }
    if (unreadable(name) || shared_->damagedUnkept.contains(name)) return std::nullopt;
    return resolve(name);
}

// Tries XDG_DATA_HOME, then HOME, and finally a folder relative to the working directory.
fs::path FileStore::defaultDataDir() {
    if (auto xdg = absoluteEnvPath("XDG_DATA_HOME")) return *xdg / "grimsow";
    if (auto home = absoluteEnvPath("HOME")) return *home / ".local" / "share" / "grimsow";
    return fs::path("grimsow-data");
}

// Turns a caller's name into a path in the data folder. A refused name gives nullopt and a note,
// which the readers treat like a missing file.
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

// Passes the whole content through memory and so inherits the lock check and atomic replacement of
// writeText. A missing source returns false and leaves the target untouched.
bool FileStore::copy(std::string_view from, std::string_view to) const {
    const auto text = readText(from);
    return text && writeText(to, *text);
}

bool FileStore::remove(std::string_view name) const {
    const auto path = resolveForWriting(name);
    if (!path) return false;
    std::error_code ec;
    // Removing a file that does not exist sets no error, so it counts as success.
    fs::remove(*path, ec);
    if (ec) note("Files: could not remove " + std::string(name) + ": " + ec.message());
    return !ec;
}

std::optional<std::string> FileStore::readText(std::string_view name) const {
    const auto path = resolve(name);
    if (!path || unreadable(name)) return std::nullopt;
    FileRead read = readCapped(*path, kMaxIniBytes);
    if (read.outcome == FileRead::Outcome::Unreadable) leaveAlone(name, read.why);
    if (read.outcome != FileRead::Outcome::Read) return std::nullopt;
    return std::move(read.text);
}

std::optional<std::string> FileStore::readFirstLine(std::string_view name) const {
    auto text = readText(name);
    if (!text) return std::nullopt;
    text->resize(std::min(text->size(), text->find('\n')));
    if (!text->empty() && text->back() == '\r') text->pop_back();
    return text;
}

bool FileStore::unreadable(std::string_view name) const {
    return shared_->unreadable.contains(name);
}

// Whatever the file holds stays where it is: defaults written over it would lose it for good.
void FileStore::leaveAlone(std::string_view name, std::string_view why) const {
    shared_->unreadable.emplace(name);
    warn("Files: " + std::string(name) + " in " + dataDir_.string() + " cannot be read (" + std::string(why) +
         "); playing with defaults and saving nothing over it");
}

void FileStore::foundDamaged(std::string_view name, std::string_view why) const {
    const std::string what = "Files: " + std::string(name) + " is damaged (" + std::string(why) + ")";
    if (!shared_->damageSaid.emplace(name).second) {
        note(what + "; using defaults");
        return;
    }
    std::string failure;
    const auto kept = keepDamaged(name, failure);
    if (kept) {
        warn(what + "; it was kept as " + (dataDir_ / *kept).string() + " and the game uses defaults");
    } else if (!failure.empty()) {
        warn(what + " and could not be kept as " + std::string(name) + ".damaged in " + dataDir_.string() +
             " (" + failure + "); the game uses defaults and saves nothing over it");
    } else {
        warn(what + "; the game uses defaults");
    }
}

bool FileStore::writeText(std::string_view name, std::string_view text) const {
    const auto path = resolveForWriting(name);
    if (!path) return false;
    std::string why;
    const auto failing = shared_->failingWrites.find(name);
    if (writeAtomicExplained(*path, text, why)) {
        if (failing != shared_->failingWrites.end()) shared_->failingWrites.erase(failing);
        if (const auto said = shared_->damageSaid.find(name); said != shared_->damageSaid.end())
            shared_->damageSaid.erase(said);
        return true;
    }
    const std::string line =
        "Files: could not write " + std::string(name) + " (" + why + "); the old file is kept";
    if (failing == shared_->failingWrites.end()) {
        shared_->failingWrites.emplace(name);
        warn(line);
    } else {
        note(line);
    }
    return false;
}

std::optional<std::string> FileStore::keepDamaged(std::string_view name, std::string& why) const {
    const auto path = resolveForWriting(name);
    if (!path || !isRegularFile(*path)) return std::nullopt;
    const std::string kept = std::string(name) + ".damaged";
    // Kept already (by the last launch, whose saves then failed): keeping it again would push the
    // player's older copies out with copies of this one.
    if (sameBytes(*path, dataDir_ / kept)) return kept;
    if (!shiftDamagedCopies(kept, why) || !linkOrCopy(*path, dataDir_ / kept, why)) {
        shared_->damagedUnkept.emplace(name);
        return std::nullopt;
    }
    return kept;
}

fs::path FileStore::damagedCopy(const std::string& kept, int n) const {
    return dataDir_ / (n == 0 ? kept : kept + "." + std::to_string(n));
}

// Every name is checked before anything moves, and a failed step stops the rest, so no copy is ever
// renamed over another.
bool FileStore::shiftDamagedCopies(const std::string& kept, std::string& why) const {
    for (int n = 0; n < kDamagedCopies; ++n) {
        if (!isFileOrNothing(damagedCopy(kept, n))) {
            why = damagedCopy(kept, n).filename().string() + " is not a file";
            return false;
        }
    }
    std::error_code ec;
    fs::remove(damagedCopy(kept, kDamagedCopies - 1), ec);
    for (int n = kDamagedCopies - 2; n >= 0 && !ec; --n) {
        const fs::path from = damagedCopy(kept, n);
        std::error_code missing;
        if (fs::exists(fs::symlink_status(from, missing))) fs::rename(from, damagedCopy(kept, n + 1), ec);
    }
    if (ec) why = ec.message();
    return !ec;
}

void FileStore::note(std::string_view line) const {
    if (log_ != nullptr) log_->write(line);
}

void FileStore::warn(std::string_view line) const {
    if (log_ != nullptr) {
        log_->warn(line);
    } else {
        std::fprintf(stderr, "%s\n", escapeForLog(line).c_str());
    }
}

struct Ini::Data {
    // Case-sensitive, UTF-8, one value per key, no multi-line values; quoting is ours (see the header).
    CSimpleIniCaseA ini{true, false, false};
};

Ini::Ini(const FileStore& store, std::string name)
    : store_(store), name_(std::move(name)), data_(std::make_unique<Data>()) {
    load();
}

// Defaulted here rather than in the class because destroying or moving the owned Data needs its
// full definition, which exists only from this point on.
Ini::~Ini() = default;
Ini::Ini(Ini&&) noexcept = default;
Ini& Ini::operator=(Ini&&) noexcept = default;

// The file's text when it is readable INI; otherwise why it is not. nullopt and an empty reason: no file,
// or one the store leaves alone because it cannot be read.
std::optional<std::string> Ini::readWhole(std::string& why) const {
    auto text = store_.readText(name_);
    if (!text) return std::nullopt;
    if (auto damage = iniDamage(*text)) {
        why = *damage;
        return std::nullopt;
    }
    return text;
}

Ini::Stamp Ini::stampNow() const {
    struct stat st {};
    if (!isPlainName(name_) || ::stat((store_.dataDir() / name_).c_str(), &st) != 0) return {};
    return {true,
            static_cast<std::uint64_t>(st.st_dev),
            static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size),
            st.st_ctim.tv_sec,
            st.st_ctim.tv_nsec,
            st.st_mtim.tv_sec,
            st.st_mtim.tv_nsec};
}

// The stamp is taken before the text is read, so a change made while it is read shows at the next check.
void Ini::load() {
    stamp_ = stampNow();
    std::string why;
    const auto text = readWhole(why);
    if (!why.empty()) {
        markDamaged(why);
        return;
    }
    if (text && data_->ini.LoadData(*text) < 0) markDamaged("the INI reader rejected it");
}

// Dirty, so a caller that saves only changed files still repairs it.
void Ini::markDamaged(std::string_view why) {
    data_->ini.Reset();
    damaged_ = true;
    dirty_ = true;
    store_.foundDamaged(name_, why);
}

bool Ini::storable(std::string_view section, std::string_view key) const {
    if (isStorableSection(section) && isStorableKey(key)) return true;
    store_.note("INI: " + name_ + ": cannot store key \"" + std::string(key) + "\" in section [" +
                std::string(section) + "]");
    return false;
}

std::optional<std::string> Ini::rawValue(std::string_view section, std::string_view key) const {
    // The null default tells an absent key from one whose value is empty.
    const char* value = data_->ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

void Ini::setRaw(std::string_view section, std::string_view key, const std::string& raw) {
    // Writing an unchanged value leaves the dirty flag alone. The comparison is on raw text, so
    // the number 5 and the string "5", stored with its quotes, count as different.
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

// Quotes are stripped first, so a number stored as a string still reads. Text that is not a number
// gives the default without a note, unlike the ranged overload.
double Ini::readReal(std::string_view section, std::string_view key, double def) const {
    const auto raw = rawValue(section, key);
    if (!raw) return def;
    return parseReal(unquote(*raw)).value_or(def);
}

double Ini::readReal(std::string_view section, std::string_view key, double def, double lo, double hi) const {
    const auto raw = rawValue(section, key);
    if (!raw) return def;
    const std::string where = "INI: " + name_ + ": [" + std::string(section) + "] " + std::string(key) + " ";
    const auto value = parseReal(unquote(*raw));
    if (!value) {
        store_.note(where + "\"" + std::string(unquote(*raw)) + "\" is not a number; using " +
                    formatReal(def));
        return def;
    }
    // Requires lo <= hi, as clamp does. With a range of 0 to 100, a stored 150 is noted and read
    // as 100. The file's value is not changed, and a returned default is not clamped.
    const double kept = std::clamp(*value, lo, hi);
    if (kept != *value)
        store_.note(where + formatReal(*value) + " is out of range; using " + formatReal(kept));
    return kept;
}

std::string Ini::readString(std::string_view section, std::string_view key, std::string_view def) const {
    const auto raw = rawValue(section, key);
    return std::string(raw ? unquote(*raw) : def);
}

void Ini::writeReal(std::string_view section, std::string_view key, double value) {
    if (!storable(section, key)) return;
    // parseReal refuses infinities and NaN, so a stored one could not be read back.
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
    // The final false keeps the section in place even when its last key goes.
    if (data_->ini.Delete(std::string(section).c_str(), std::string(key).c_str(), false)) dirty_ = true;
}

void Ini::deleteSection(std::string_view section) {
    // A null key deletes the section with everything in it.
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
    damaged_ = false;
    if (!store_.writeText(name_, text)) return false;
    stamp_ = stampNow();
    dirty_ = false;
    return true;
}

bool Ini::reloadIfChanged() {
    if (stampNow() == stamp_) return false;
    data_->ini.Reset();
    dirty_ = false;
    damaged_ = false;
    load();
    return true;
}

}  // namespace eng
