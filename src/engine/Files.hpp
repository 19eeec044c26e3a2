#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Debug.hpp"

namespace eng {

// The largest settings, save or custom-mode file the game reads; a larger one reads as damaged.
inline constexpr std::uintmax_t kMaxIniBytes = 4u << 20;

// Shortest text that reads back to exactly the same double; whole numbers carry no decimal point.
std::string formatReal(double v);
// The whole string must be a finite number; spaces around it are allowed.
std::optional<double> parseReal(std::string_view s);
// Deeper than any document the game reads or writes; printing, copying or comparing a value recurses once a
// level, so a hostile document nested without end must never become a value.
inline constexpr int kMaxJsonDepth = 64;
// Never throws: malformed or hostile text, and a document of arrays and objects nested more than maxDepth
// deep, give nullopt, with the reason in why when asked.
std::optional<nlohmann::json> parseJson(std::string_view text, int maxDepth = kMaxJsonDepth,
                                        std::string* why = nullptr);

// The temporary file writeFileAtomic uses for p: next to it, so the final rename never crosses file systems,
// and named after this process, so two programs writing the same file never share one.
std::filesystem::path atomicTempPath(const std::filesystem::path& p);
// Writes to atomicTempPath(p), flushes to disk and renames over p. On failure the old file is left whole,
// the temporary is removed, and false is returned.
bool writeFileAtomic(const std::filesystem::path& p, std::string_view data);

// The game's data folder. Every name handed in is a plain file name inside it; anything that could reach
// outside the folder is refused with a line in the debug log.
//
// One writer per folder: the first store on a folder holds a lock on it (kLockFile) for as long as it or a
// copy of it lives. A store that finds the folder held by another program reads as usual but writes, copies
// and removes nothing, so the two never undo each other's saves.
//
// A file that exists but cannot be read (no permission, a read error, not a regular file) reads as missing
// and is left as it is: the store says so once, on stderr too, and writes, keeps and removes nothing under
// that name for as long as it lives, so the player's data is never replaced by defaults.
class FileStore {
  public:
    FileStore(std::filesystem::path dataDir, DebugLog* log);
    static constexpr const char* kLockFile = "grimsow.lock";

    // $XDG_DATA_HOME/grimsow, else $HOME/.local/share/grimsow, else ./grimsow-data.
    static std::filesystem::path defaultDataDir();

    const std::filesystem::path& dataDir() const { return dataDir_; }
    DebugLog* log() const { return log_; }

    std::optional<std::filesystem::path> resolve(std::string_view name) const;
    // Where a file may be written: resolve(name), unless another program holds the folder or the file
    // could not be read.
    std::optional<std::filesystem::path> resolveForWriting(std::string_view name) const;
    // False when another program held the folder when this store was made.
    bool writable() const;
    // Why the folder could not be held, said after its path ("is not a folder", "is in use by another
    // Grimsow"); empty while this store holds it.
    const std::string& lockRefusal() const;
    bool exists(std::string_view name) const;
    // Atomic like writeText; false when `from` is missing.
    bool copy(std::string_view from, std::string_view to) const;
    // True when the file is gone afterwards, also when it never existed.
    bool remove(std::string_view name) const;
    // nullopt when missing or unreadable. At most kMaxIniBytes + 1 bytes are read, whatever size the
    // file claims, so a longer text means the file is too large.
    std::optional<std::string> readText(std::string_view name) const;
    // The first line of readText, without its line ending.
    std::optional<std::string> readFirstLine(std::string_view name) const;
    // The file exists but could not be read; nothing is written over it.
    bool unreadable(std::string_view name) const;
    // Atomic; on failure the reason goes to the debug log and stderr, and the old file stays whole.
    bool writeText(std::string_view name, std::string_view text) const;
    // For every reader that finds a file damaged and goes on with defaults. The file is kept as it is under
    // name + ".damaged" (the copies of earlier damage move on to ".damaged.1" and ".damaged.2", and only
    // older ones are dropped; a file kept already is not kept again), and the store says that it was
    // damaged, where it was kept and that defaults are used: on stderr too, once until the file is written
    // again. A file that cannot be kept is never written over for as long as the store lives.
    void foundDamaged(std::string_view name, std::string_view why) const;
    static constexpr int kDamagedCopies = 3;

    // One line to the debug log, when there is one.
    void note(std::string_view line) const;
    // One line to the debug log and always to stderr.
    void warn(std::string_view line) const;

  private:
    struct Shared;

    void takeLock();
    std::string whyNotOpened(int error) const;
    void removeStaleTemporaries() const;
    void leaveAlone(std::string_view name, std::string_view why) const;
    // The name the file was kept under; nullopt and why when it could not be kept, nullopt alone when
    // there is nothing the store may keep.
    std::optional<std::string> keepDamaged(std::string_view name, std::string& why) const;
    std::filesystem::path damagedCopy(const std::string& kept, int n) const;
    bool shiftDamagedCopies(const std::string& kept, std::string& why) const;

    std::filesystem::path dataDir_;
    DebugLog* log_;
    std::shared_ptr<Shared> shared_;
};

// An INI file of the data folder, loaded whole on construction and written only by save().
// A reading may be held from one save to the next: reloadIfChanged() reads the file again only when it
// changed on disk since it was loaded or saved, so a save costs what it writes.
//
// String values are stored between double quotes and read back by dropping exactly one outer pair, so
// leading or trailing spaces, quotes, "=" and ";" inside survive. Line breaks (and NUL) in values become
// spaces and invalid UTF-8 bytes become "?", because one value must stay on one line of the file.
// Sections and keys are case-sensitive; a name the file format cannot hold is refused with a log line.
class Ini {
  public:
    Ini(const FileStore& store, std::string name);
    ~Ini();
    Ini(Ini&&) noexcept;
    Ini& operator=(Ini&&) noexcept;

    bool hasSection(std::string_view section) const;
    bool hasKey(std::string_view section, std::string_view key) const;
    double readReal(std::string_view section, std::string_view key, double def) const;
    // For values the game uses: a value that is no finite number reads as def, one outside [lo, hi] is
    // kept at the nearer end; either correction is logged with the file, the key and what was used.
    double readReal(std::string_view section, std::string_view key, double def, double lo, double hi) const;
    std::string readString(std::string_view section, std::string_view key, std::string_view def) const;
    void writeReal(std::string_view section, std::string_view key, double value);
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void deleteKey(std::string_view section, std::string_view key);
    void deleteSection(std::string_view section);
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;
    // A file that was damaged was kept aside when it was loaded (FileStore::foundDamaged).
    bool save();
    // Another program or the player wrote, replaced or removed the file since this reading was loaded or
    // saved: it is loaded again, dropping what was not saved, and true is returned.
    bool reloadIfChanged();
    bool dirty() const { return dirty_; }
    // The file was damaged when loaded and reads as empty.
    bool damaged() const { return damaged_; }

  private:
    struct Data;
    // Which file the name held and when it was last changed: a file written anew is another inode, one
    // written in place has another size or change time.
    struct Stamp {
        bool exists = false;
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t changedSec = 0, changedNsec = 0, modifiedSec = 0, modifiedNsec = 0;
        bool operator==(const Stamp&) const = default;
    };

    Stamp stampNow() const;
    void load();
    std::optional<std::string> readWhole(std::string& why) const;
    void markDamaged(std::string_view why);
    bool storable(std::string_view section, std::string_view key) const;
    std::optional<std::string> rawValue(std::string_view section, std::string_view key) const;
    void setRaw(std::string_view section, std::string_view key, const std::string& raw);

    FileStore store_;
    std::string name_;
    std::unique_ptr<Data> data_;
    Stamp stamp_;
    bool dirty_ = false;
    bool damaged_ = false;
};

}  // namespace eng
