/*
 * Checks saved data on a real folder: the store that holds the folder, the INI reader and writer
 * on top of it, atomic writes, and the helpers for numbers, log lines, JSON and dates. The fixture
 * gives each test an empty folder with a store that already holds its lock, and a log shared by
 * both. Tests plant raw bytes past the store, then act through an Ini or the store and read the
 * file back afresh. The common rule is that a failed or refused write leaves the old file as it
 * was and says so in the log.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.hpp"
#include "engine/Files.hpp"
#include "support/WholeFile.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The fixture's own store keeps the folder locked while a test runs, so another store opened on
// dir_ can read but not write until store_ is reset.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process number, suite and test name together keep tests that run side by side in several
        // processes out of each other's folders.
        dir_ = fs::temp_directory_path() / ("grimsow-files-" + std::to_string(::getpid()) + "-" +
                                            info->test_suite_name() + "-" + info->name());
        // Clears what an earlier process with the same number may have left. It has to come before
        // the store is made, as the store creates the folder and takes its lock there.
        fs::remove_all(dir_);
        store_.emplace(dir_, &log_);
    }

    void TearDown() override {
        // With an error code the calls below do not throw, so a failed clean-up cannot end the
        // test program.
        std::error_code ec;
        // One test takes away write permission from the folder, and nothing inside could be
        // deleted until it is given back.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    // Writes past the store, so that tests can plant damaged bytes, leftovers and names the store
    // would refuse.
    void putFile(const std::string& name, const std::string& bytes) const { WriteFile(dir_ / name, bytes); }

    std::string fileText(const std::string& name) const { return FileBytes(dir_ / name); }

    // A new Ini reads the bytes from disk, so what is checked is what was saved and not what the
    // writing Ini still had in memory.
    eng::Ini reload(const std::string& name) const { return eng::Ini(*store_, name); }

    fs::path dir_;
    // Declared before store_, which holds its address, so the log is destroyed after the store.
    eng::DebugLog log_;
    // Optional so that a test can let go of the folder with reset(), or play a new launch with
    // emplace(), which destroys the old store before making the next.
    std::optional<eng::FileStore> store_;
};

// Compares values bit for bit, because == takes -0.0 and 0.0 for equal and would hide a lost sign.
std::uint64_t bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

TEST_F(FilesTest, RealsRoundTripExactlyThroughSaveAndReload) {
    struct Case {
        double value;
        const char* text;  // how the file spells it, where that matters
    };
    // A null text means the spelling is not pinned, only that the value comes back bit for bit, as
    // for 1/3 and for the largest and smallest doubles.
    const std::vector<Case> cases = {
        {45000.123456789, "45000.123456789"},
        {0.1, "0.1"},
        {1e-300, "1e-300"},
        {-0.0, "-0"},
        {3.0, "3"},
        {-0.5, "-0.5"},
        {123456789012.0, "123456789012"},
        {1e300, "1e+300"},
        {1.0 / 3.0, nullptr},
        {DBL_MAX, nullptr},
        {std::numeric_limits<double>::denorm_min(), nullptr},
    };
    {
        eng::Ini ini(*store_, "reals.ini");
        for (std::size_t i = 0; i < cases.size(); ++i)
            ini.writeReal("r", "v" + std::to_string(i), cases[i].value);
        ASSERT_TRUE(ini.save());
    }
    const eng::Ini ini = reload("reals.ini");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string key = "v" + std::to_string(i);
        SCOPED_TRACE(key);
        // The default 99.0 is not among the values, so a key that failed to load cannot pass by
        // chance.
        EXPECT_EQ(bits(ini.readReal("r", key, 99.0)), bits(cases[i].value));
        if (cases[i].text != nullptr) {
            EXPECT_EQ(ini.readString("r", key, ""), cases[i].text);
        }
    }
    EXPECT_TRUE(log_.lines().empty());
}

TEST(ParseReal, AcceptsOnlyAWholeFiniteNumber) {
    // Blanks around the number are allowed, anything else left over refuses the whole text:
    // "12abc" is not 12. A number too large for a double, such as 1e999, is refused and not turned
    // into infinity.
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {" 12.5 ", 12.5},        {"-3", -3.0},           {"1e+300", 1e300},      {"\t7\r\n", 7.0},
        {"", std::nullopt},      {"  ", std::nullopt},   {"abc", std::nullopt},  {"12abc", std::nullopt},
        {"1 2", std::nullopt},   {"inf", std::nullopt},  {"-inf", std::nullopt}, {"nan", std::nullopt},
        {"1e999", std::nullopt}, {"0x10", std::nullopt}, {"--1", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE("\"" + text + "\"");
        EXPECT_EQ(eng::parseReal(text), expected);
    }
}

TEST_F(FilesTest, AwkwardStringsReadBackExactly) {
    // Each pair holds what is written and what must be read back. A value stays on one line, so
    // every line break character becomes one blank: "a\r\nb" comes back with two. A byte that is
    // not UTF-8 becomes a question mark.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"  padded  ", "  padded  "},
        {"\"quoted\"", "\"quoted\""},
        {"\"", "\""},
        {"x\"", "x\""},
        {"a=b;c#d", "a=b;c#d"},
        {"; looks like a comment", "; looks like a comment"},
        {"# hash", "# hash"},
        {"[not a section]", "[not a section]"},
        {"<<<END", "<<<END"},
        {"", ""},
        {"tab\tinside", "tab\tinside"},
        {"\xC3\xBCn\xC3\xAF \xF0\x9F\x90\xB7", "\xC3\xBCn\xC3\xAF \xF0\x9F\x90\xB7"},
        {"line1\nline2", "line1 line2"},
        {"a\r\nb", "a  b"},
        {"bad \xFF byte", "bad ? byte"},
    };
    {
        eng::Ini ini(*store_, "strings.ini");
        for (std::size_t i = 0; i < cases.size(); ++i)
            ini.writeString("s", "k" + std::to_string(i), cases[i].first);
        // A plain key written last shows that none of the strings before it swallowed the lines
        // that follow.
        ini.writeReal("s", "after", 7.0);
        ASSERT_TRUE(ini.save());
    }
    const eng::Ini ini = reload("strings.ini");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        EXPECT_EQ(ini.readString("s", "k" + std::to_string(i), "<missing>"), cases[i].second);
    }
    EXPECT_EQ(ini.readReal("s", "after", 0.0), 7.0);
    // The exact count would also catch a string that was read back as an additional key.
    EXPECT_EQ(ini.keys("s").size(), cases.size() + 1);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(FilesTest, NamesAreCaseSensitiveAndKeepFileOrder) {
    {
        eng::Ini ini(*store_, "order.ini");
        ini.writeReal("zeta", "z", 1);
        ini.writeReal("Stats", "Best", 2);
        ini.writeReal("Stats", "best", 3);
        ini.writeReal("stats", "best", 4);
        ini.writeReal("alpha", "a", 5);
        ini.writeReal("Stats", "Best", 6);  // an update keeps the key where it was
        ASSERT_TRUE(ini.save());
    }
    const eng::Ini ini = reload("order.ini");
    // Sections keep the order of their first write and are not sorted; "Stats" and "stats" are two
    // sections, each with its own "best".
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"zeta", "Stats", "stats", "alpha"}));
    EXPECT_EQ(ini.keys("Stats"), (std::vector<std::string>{"Best", "best"}));
    EXPECT_EQ(ini.readReal("Stats", "Best", 0), 6);
    EXPECT_EQ(ini.readReal("Stats", "best", 0), 3);
    EXPECT_EQ(ini.readReal("stats", "best", 0), 4);
    EXPECT_FALSE(ini.hasKey("STATS", "best"));
    EXPECT_FALSE(ini.hasSection("Alpha"));
}

TEST_F(FilesTest, ReadsFallBackToDefaults) {
    eng::Ini ini(*store_, "defaults.ini");
    ini.writeString("s", "word", "abc");
    ini.writeString("s", "blank", "");
    // Text that is not a number gives the default just as a missing key does, and so does an empty
    // value, which is not read as 0.
    EXPECT_EQ(ini.readReal("s", "word", 4.5), 4.5);
    EXPECT_EQ(ini.readReal("s", "blank", 4.5), 4.5);
    EXPECT_EQ(ini.readReal("s", "missing", 4.5), 4.5);
    EXPECT_EQ(ini.readReal("nosuch", "word", 4.5), 4.5);
    EXPECT_EQ(ini.readString("s", "missing", "def"), "def");
    EXPECT_TRUE(ini.keys("nosuch").empty());
}

TEST_F(FilesTest, UnstorableNamesAndNumbersAreRefusedWithAMessage) {
    eng::Ini ini(*store_, "refused.ini");
    ini.writeReal("s", "n", 1.0);
    // A refused number leaves the value already there: n is still 1 after both attempts.
    ini.writeReal("s", "n", std::nan(""));
    ini.writeReal("s", "n", std::numeric_limits<double>::infinity());
    EXPECT_EQ(ini.readReal("s", "n", 0.0), 1.0);
    // Such names could not be read back as they were written: "a=b" would split at the equals
    // sign, "#k" would look like a comment, "a]b" would end its section name early, and outer
    // blanks would be trimmed.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"s", "a=b"}, {"s", ""},     {"s", " pad"}, {"s", "#k"},
        {"s", "[k"},  {"s", "a\nb"}, {"a]b", "k"},  {" s", "k"},
    };
    for (const auto& [section, key] : names) {
        SCOPED_TRACE(section + " / " + key);
        // Counting before and after shows that each refusal adds a message of its own, not just
        // that one was logged earlier.
        const std::size_t before = log_.lines().size();
        ini.writeString(section, key, "x");
        EXPECT_FALSE(ini.hasKey(section, key));
        EXPECT_GT(log_.lines().size(), before);
    }
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(reload("refused.ini").keys("s"), std::vector<std::string>{"n"});
}

TEST_F(FilesTest, DeletesPersistAndDirtyTracksChanges) {
    eng::Ini ini(*store_, "edit.ini");
    // An Ini is clean until something changes; here the file does not even exist yet.
    EXPECT_FALSE(ini.dirty());
    ini.writeReal("a", "keep", 1);
    ini.writeReal("a", "drop", 2);
    ini.writeString("b", "k", "v");
    EXPECT_TRUE(ini.dirty());
    ASSERT_TRUE(ini.save());
    EXPECT_FALSE(ini.dirty());
    // Writing the value a key already has, or deleting a key that is not there, is no change, so
    // no save is called for.
    ini.writeReal("a", "keep", 1);
    ini.writeString("b", "k", "v");
    EXPECT_FALSE(ini.dirty());
    ini.deleteKey("a", "nosuch");
    EXPECT_FALSE(ini.dirty());
    ini.deleteKey("a", "drop");
    ini.deleteSection("b");
    EXPECT_TRUE(ini.dirty());
    ASSERT_TRUE(ini.save());

    const eng::Ini again = reload("edit.ini");
    // The section b is gone altogether after its deletion and does not linger without keys.
    EXPECT_EQ(again.sections(), std::vector<std::string>{"a"});
    EXPECT_EQ(again.keys("a"), std::vector<std::string>{"keep"});
}

TEST_F(FilesTest, MissingIniReadsEmptyWithoutComplaint) {
    const eng::Ini ini(*store_, "absent.ini");
    EXPECT_TRUE(ini.sections().empty());
    EXPECT_FALSE(ini.damaged());
    EXPECT_TRUE(log_.lines().empty());
    // Reading leaves no empty file behind.
    EXPECT_FALSE(store_->exists("absent.ini"));
}

TEST_F(FilesTest, HandWrittenFileWithBomCrlfAndCommentsLoads) {
    // Takes a byte order mark, CRLF line ends, both kinds of comment, indentation and blanks
    // around the equals sign. The blank inside the quotes of "Pig " is kept while those after the
    // closing quote are dropped.
    putFile(
        "hand.ini",
        "\xEF\xBB\xBF; made by hand\r\n[a]\r\nk=5\r\n# note\r\n\r\n  name =  \"Pig \"  \r\nplain = a b\r\n");
    const eng::Ini ini(*store_, "hand.ini");
    EXPECT_EQ(ini.readReal("a", "k", 0), 5);
    EXPECT_EQ(ini.readString("a", "name", ""), "Pig ");
    EXPECT_EQ(ini.readString("a", "plain", ""), "a b");
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(FilesTest, DamagedIniReadsEmptyWithAMessageAndSaveRepairsIt) {
    std::string garbage;
    // A fixed formula gives the same bytes on each run. As 151 is odd, i * 151 + 7 passes through
    // all 256 byte values in any 256 steps in a row, so 600 steps include zero bytes and broken
    // UTF-8.
    for (int i = 0; i < 600; ++i)
        garbage += static_cast<char>((i * 151 + 7) % 256);
    std::string oversize = "[a]\n";
    // 5u << 20 is 5 MiB, past the reader's cap of 4 MiB, while each line is valid by itself, so
    // the size alone is at fault.
    while (oversize.size() <= (5u << 20))
        oversize += "k = 1\n";
    // The s suffix on the case with a zero byte keeps the text after it, which a plain literal
    // would lose. The torn cases stop in the middle of a section, a value and a key, as a write
    // cut short would.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"garbage", garbage},
        {"nul", "[a]\nk = 1\0\nj = 2\n"s},
        {"utf8", "[a]\nname = \"\xC3\x28\"\n"},
        {"torn-section", "[stats]\nbest = 4\n[sta"},
        {"torn-value", "[stats]\nbest = 4\nname = \"Pi"},
        {"torn-key", "[stats]\nbest = 4\nbe"},
        {"oversize", oversize},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        const std::string name = label + ".ini";
        putFile(name, bytes);
        log_.clear();
        {
            eng::Ini ini(*store_, name);
            EXPECT_TRUE(ini.damaged());
            EXPECT_TRUE(ini.sections().empty());
            // Nothing is salvaged from a damaged file: the torn cases hold a good best = 4 ahead
            // of the tear, yet the read falls back to -1.
            EXPECT_EQ(ini.readReal("stats", "best", -1), -1);
            // One damaged file gives one message, however much of it is wrong.
            ASSERT_EQ(log_.lines().size(), 1u);
            EXPECT_TRUE(log_.contains(name + " is damaged"));
            // A damaged Ini still takes new values, and saving it replaces the damaged file with a
            // sound one.
            ini.writeReal("stats", "best", 9);
            EXPECT_TRUE(ini.save());
        }
        const eng::Ini repaired = reload(name);
        EXPECT_FALSE(repaired.damaged());
        EXPECT_EQ(repaired.readReal("stats", "best", -1), 9);
    }
}

TEST_F(FilesTest, CheckedReadsKeepValuesInRangeAndSayWhatWasUsed) {
    // A number outside 1 to 100 is moved to the nearer end, so 1e308 gives 100 and -5 gives 1.
    // Text that is no finite number gives the default 7 instead, because it has no nearer end.
    const struct {
        const char* raw;
        double expected;
        const char* said;  // nullptr: taken as it stands, nothing said
    } cases[] = {
        {"50", 50, nullptr},
        {"1e308", 100, "[run] hp 1e+308 is out of range; using 100"},
        {"-5", 1, "[run] hp -5 is out of range; using 1"},
        {"nan", 7, "[run] hp \"nan\" is not a number; using 7"},
        {"inf", 7, "is not a number"},
        {"\"lots\"", 7, "hp \"lots\" is not a number"},
        {"", 7, "is not a number"},
    };
    for (const auto& c : cases) {
        putFile("run.ini", std::string("[run]\nhp = ") + c.raw + "\n");
        log_.clear();
        EXPECT_EQ(reload("run.ini").readReal("run", "hp", 7, 1, 100), c.expected) << c.raw;
        if (c.said) {
            ASSERT_EQ(log_.lines().size(), 1u) << c.raw;
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the line begins with the file, section and key.
            EXPECT_EQ(log_.lines()[0].rfind("INI: run.ini: [run] hp ", 0), 0u) << log_.lines()[0];
            EXPECT_TRUE(log_.contains(c.said)) << log_.lines()[0];
        } else {
            EXPECT_TRUE(log_.lines().empty()) << c.raw;
        }
    }
    log_.clear();
    EXPECT_EQ(reload("run.ini").readReal("run", "missing", 7, 1, 100), 7);
    EXPECT_TRUE(log_.lines().empty()) << "a missing key is no correction";
}

TEST_F(FilesTest, EachDamagedVersionIsKeptAsideAndTheNewestFewSurvive) {
    // Runs one full round: plant damage, read it, save over it, read it again. An ASSERT that
    // fails in here leaves this lambda and not the whole test.
    const auto damageAndSave = [&](const std::string& marker) {
        putFile("save.ini", "[saved]\n" + marker + "\n");  // a line without "=" damages the file
        eng::Ini ini(*store_, "save.ini");
        ASSERT_TRUE(ini.damaged());
        ini.writeReal("saved", "hp", 1);
        ASSERT_TRUE(ini.save());
        EXPECT_FALSE(reload("save.ini").damaged());
    };
    // Four rounds with room for three copies: each save moves the older copies one number up, so
    // "fourth" is in .damaged, "third" in .1, "second" in .2, and "first" has dropped off.
    for (const char* marker : {"first", "second", "third", "fourth"})
        damageAndSave(marker);
    EXPECT_EQ(fileText("save.ini.damaged"), "[saved]\nfourth\n");
    EXPECT_EQ(fileText("save.ini.damaged.1"), "[saved]\nthird\n");
    EXPECT_EQ(fileText("save.ini.damaged.2"), "[saved]\nsecond\n");
    EXPECT_FALSE(fs::exists(dir_ / "save.ini.damaged.3"))
        << "only the newest " << eng::FileStore::kDamagedCopies;
    EXPECT_TRUE(log_.contains("save.ini is damaged (line 2 is malformed); it was kept as " +
                              (dir_ / "save.ini.damaged").string()));

    // An earlier reading of a file that has been repaired since keeps nothing aside on its own save.
    putFile("other.ini", "[a]\nbroken\n");
    eng::Ini stale(*store_, "other.ini");
    eng::Ini first(*store_, "other.ini");
    first.writeReal("a", "k", 1);
    ASSERT_TRUE(first.save());
    // Both Inis have read the broken bytes, but by now the file holds what first saved. Were it
    // set aside again, the repaired file would take the place of the broken one in
    // other.ini.damaged.
    stale.writeReal("a", "j", 2);
    ASSERT_TRUE(stale.save());
    EXPECT_EQ(fileText("other.ini.damaged"), "[a]\nbroken\n");
    EXPECT_FALSE(fs::exists(dir_ / "other.ini.damaged.1"));
}

TEST_F(FilesTest, ASecondStoreOnAHeldFolderWritesNothing) {
    ASSERT_TRUE(store_->writable());
    ASSERT_TRUE(store_->writeText("mud.ini", "[cfg]\nmine = 1\n"));
    {
        // The second store gets a log of its own, so that its messages cannot be mistaken for the
        // holder's.
        eng::DebugLog otherLog;
        const eng::FileStore other(dir_, &otherLog);
        EXPECT_FALSE(other.writable());
        EXPECT_EQ(other.lockRefusal(), "is in use by another Grimsow");
        EXPECT_TRUE(otherLog.contains("is in use by another Grimsow; nothing will be saved"));
        EXPECT_EQ(other.readText("mud.ini"), "[cfg]\nmine = 1\n") << "it still reads";
        EXPECT_FALSE(other.writeText("mud.ini", "theirs"));
        EXPECT_FALSE(other.remove("mud.ini"));
        // An Ini over a store that does not hold the folder can be read and edited in memory; the
        // refusal comes when it is saved.
        eng::Ini ini(other, "mud.ini");
        ini.writeReal("cfg", "theirs", 1);
        EXPECT_FALSE(ini.save());
        EXPECT_TRUE(otherLog.contains("not saving mud.ini"));
    }
    EXPECT_EQ(fileText("mud.ini"), "[cfg]\nmine = 1\n");
    EXPECT_TRUE(store_->writeText("mud.ini", "[cfg]\nmine = 2\n")) << "the holder still writes";

    // Once the holder is gone the next store holds the folder, and clears temporaries a killed writer left.
    putFile("mud.ini.4242.tmp", "torn");
    putFile("notes.tmp", "not ours");
    // The lock has to be given up first; otherwise the next store would be refused like the one
    // above.
    store_.reset();
    const eng::FileStore next(dir_, &log_);
    EXPECT_TRUE(next.writable());
    EXPECT_FALSE(fs::exists(dir_ / "mud.ini.4242.tmp"));
    // The clearing goes by the form of the name, with a number before .tmp, so a file that merely
    // ends in .tmp is kept.
    EXPECT_TRUE(fs::exists(dir_ / "notes.tmp"));
}

// What the player is told when a store cannot hold its folder names the place's own fault, so it can be
// mended: each place is made real here, next to a folder held by a first store.
TEST_F(FilesTest, AFolderThatCannotBeHeldSaysWhy) {
    putFile("plain.txt", "not a folder");
    fs::create_directories(dir_ / "linked");
    // The link points to a file that does not exist. Following it when creating the lock would
    // make a file somewhere else, so the link itself has to be noticed.
    fs::create_symlink(dir_ / "nowhere", dir_ / "linked" / eng::FileStore::kLockFile);
    const struct {
        fs::path place;
        const char* said;
    } cases[] = {
        {dir_, "is in use by another Grimsow"},
        {dir_ / "plain.txt", "is not a folder"},
        {dir_ / "plain.txt" / "inside", "is not a folder"},
        {dir_ / "linked", "has a link in place of its lock file"},
    };
    for (const auto& c : cases) {
        eng::DebugLog otherLog;
        const eng::FileStore other(c.place, &otherLog);
        EXPECT_FALSE(other.writable()) << c.place;
        EXPECT_EQ(other.lockRefusal(), c.said) << c.place;
        EXPECT_TRUE(otherLog.contains(std::string(c.said) + "; nothing will be saved")) << c.place;
    }
    // An empty text means there was no refusal, so it can be tested without asking writable()
    // first.
    EXPECT_EQ(store_->lockRefusal(), "") << "the holder has nothing to say";
    EXPECT_EQ(fileText("plain.txt"), "not a folder");
}

TEST(EscapeForLog, OutsideTextStaysOnOneReadableLine) {
    // Valid UTF-8 and quotes pass unchanged, control characters and broken bytes become escapes. A
    // backslash is doubled so that a real one cannot be taken for the start of an escape. In
    // "\xC3(" only the first byte is escaped, as the bracket is sound by itself.
    const struct {
        std::string text, expected;
    } cases[] = {
        {"plain text, \"quoted\" and caf\xC3\xA9", "plain text, \"quoted\" and caf\xC3\xA9"},
        {"two\nlines\r\tand tab", "two\\nlines\\r\\tand tab"},
        {"bell\x07 esc\x1B[31m del\x7F", "bell\\x07 esc\\x1B[31m del\\x7F"},
        {"bad \xFF\xC3( bytes", "bad \\xFF\\xC3( bytes"},
        {"nul\0in"s, "nul\\x00in"},
        {"back\\slash", "back\\\\slash"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eng::escapeForLog(c.text), c.expected);
    // Text of 5000 bytes is cut to its first 1000, and the note at the end gives the full length.
    const std::string flood(5000, 'x');
    const std::string cut = eng::escapeForLog(flood);
    EXPECT_EQ(cut, std::string(1000, 'x') + " ... (cut; 5000 bytes in all)");

    eng::DebugLog log;
    // The log escapes what it is given, so a line break inside outside text cannot start what
    // looks like a separate entry.
    log.write("forged\nERROR: STAT KEY DOESN'T EXIST (hp)");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "forged\\nERROR: STAT KEY DOESN'T EXIST (hp)");
}

TEST_F(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    const fs::path target = dir_ / "data.bin";
    // The zero byte in the middle shows that the length of the string is written, not the text up
    // to the first zero. The s suffix keeps the part after it.
    const std::string bytes = "first\0second\n"s;
    ASSERT_TRUE(eng::writeFileAtomic(target, "old"));
    ASSERT_TRUE(eng::writeFileAtomic(target, bytes));
    EXPECT_EQ(fileText("data.bin"), bytes);
    EXPECT_FALSE(fs::exists(eng::atomicTempPath(target)));
    // A missing parent folder makes the write fail; it is not created on the way.
    EXPECT_FALSE(eng::writeFileAtomic(dir_ / "no-such-folder" / "x", "data"));
}

TEST_F(FilesTest, BlockedTemporaryKeepsTheOldFile) {
    putFile("save.ini", "[a]\nk = 1\n");
    // A folder sitting at the temporary's path makes the first step of the write fail, before the
    // real file could be touched.
    const fs::path blocker = eng::atomicTempPath(dir_ / "save.ini");
    fs::create_directory(blocker);
    // With a file inside, the blocker cannot be removed as an empty folder could, and its text
    // shows below that it was left alone.
    std::ofstream(blocker / "inside") << "theirs";

    EXPECT_FALSE(eng::writeFileAtomic(dir_ / "save.ini", "new"));
    eng::Ini ini(*store_, "save.ini");
    ini.writeReal("a", "k", 2);
    EXPECT_FALSE(ini.save());
    // A failed save leaves the Ini dirty, so the change is still known to be unsaved and can be
    // tried again.
    EXPECT_TRUE(ini.dirty());
    EXPECT_TRUE(log_.contains("could not write save.ini"));
    EXPECT_EQ(fileText("save.ini"), "[a]\nk = 1\n");
    std::ifstream inside(blocker / "inside");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(inside), {}), "theirs");
}

TEST_F(FilesTest, ReadOnlyFolderKeepsTheOldFile) {
    putFile("save.ini", "[a]\nk = 1\n");
    // Without write permission on the folder no temporary can be created in it, nor can one be
    // renamed over the old file.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    // Root may write regardless of permissions, and the test would then check nothing, so it tries
    // a file first and skips if that works.
    if (std::ofstream(dir_ / "probe")) GTEST_SKIP() << "permissions do not bind this user (root?)";

    eng::Ini ini(*store_, "save.ini");
    ini.writeReal("a", "k", 2);
    EXPECT_FALSE(ini.save());
    EXPECT_TRUE(log_.contains("could not write save.ini"));
    EXPECT_EQ(fileText("save.ini"), "[a]\nk = 1\n");
    EXPECT_FALSE(fs::exists(eng::atomicTempPath(dir_ / "save.ini")));
}

TEST_F(FilesTest, AFileThatCannotBeReadIsLeftAsItIsAndSaidOnceOnStderr) {
    const std::string name = "save.ini";
    const fs::path at = dir_ / name;
    struct Case {
        const char* label;
        std::function<bool()> make;  // false: this user cannot be kept from reading it
    };
    // The link to /proc/self/mem opens but fails when read from its start; create_symlink returns
    // nothing, so the comma supplies the true. A FIFO is the case that could hang, since opening
    // one to read waits for a writer.
    const std::vector<Case> cases = {
        {"a read error", [&] { return fs::create_symlink("/proc/self/mem", at), true; }},
        {"a FIFO", [&] { return ::mkfifo(at.c_str(), 0644) == 0; }},
        {"a folder", [&] { return fs::create_directory(at); }},
        {"no permission",
         [&] {
             putFile(name, "[a]\nk = 1\n");
             fs::permissions(at, fs::perms::none);
             return !std::ifstream(at);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new store also forgets what has been reported, which lets each case expect its own
        // message.
        store_.emplace(dir_, &log_);  // a new launch
        // Removing a link takes away the link and not what it points to, so this clears the entry
        // left by the case before.
        fs::remove_all(at);
        log_.clear();
        if (!c.make()) {
            std::cout << "skipped \"" << c.label << "\": permissions do not bind this user (root?)\n";
            continue;
        }
        // Looks at the entry itself without following a link, so that the link being replaced by a
        // regular file would show as a change of type.
        const fs::file_status before = fs::symlink_status(at);
        testing::internal::CaptureStderr();
        eng::Ini ini(*store_, name);
        // Being unreadable is kept apart from being damaged: a damaged file may be replaced by a
        // save, but here the contents are unknown, so writing and removing are refused.
        EXPECT_FALSE(ini.damaged());
        EXPECT_TRUE(ini.sections().empty());
        ini.writeReal("a", "k", 2);
        EXPECT_FALSE(ini.save());
        EXPECT_FALSE(store_->writeText(name, "[a]\nk = 3\n"));
        EXPECT_FALSE(store_->copy("other.ini", name));
        EXPECT_FALSE(store_->remove(name));
        EXPECT_FALSE(eng::Ini(*store_, name).save());
        const std::string said = testing::internal::GetCapturedStderr();
        // Two readings and several refused changes add up to one line, written when the first
        // reading failed.
        ASSERT_EQ(log_.lines().size(), 1u) << said;
        EXPECT_TRUE(log_.contains("save.ini in " + dir_.string() + " cannot be read ("));
        // Standard error carries the same line as the log, so it is seen even when nobody looks at
        // the debug output.
        EXPECT_EQ(said, log_.lines()[0] + "\n");
        EXPECT_EQ(fs::symlink_status(at).type(), before.type());
        EXPECT_EQ(fs::symlink_status(at).permissions(), before.permissions());
        // No copy is set aside either, as that is done for damaged files.
        EXPECT_FALSE(fs::exists(dir_ / "save.ini.damaged"));
    }
    // The refusal belongs to the one name; the store as a whole stays writable.
    EXPECT_TRUE(store_->writeText("other.ini", "[a]\n")) << "other files are saved as usual";
}

// Files under /proc claim a size of 0 whatever they hold; this one holds gigabytes.
TEST_F(FilesTest, ReadsStopOneBytePastTheCapWhateverSizeTheFileClaims) {
    fs::create_symlink("/proc/self/pagemap", dir_ / "big.ini");
    // Reading one byte more than the cap is enough to know that the file is too large, and bounds
    // the memory used even though its claimed size of 0 cannot be relied on.
    EXPECT_EQ(store_->readText("big.ini").value_or("").size(), eng::kMaxIniBytes + 1);
    EXPECT_TRUE(eng::Ini(*store_, "big.ini").damaged());
    EXPECT_TRUE(log_.contains("big.ini is damaged (it is larger than 4 MiB)"));
}

TEST_F(FilesTest, AFailingWriteIsSaidOnStderrUntilOneWorksAgain) {
    const fs::path blocker = eng::atomicTempPath(dir_ / "save.ini");
    // Returns just what one write puts on standard error, so that each step below is judged
    // separately.
    const auto writeSaying = [&](const char* text) {
        testing::internal::CaptureStderr();
        store_->writeText("save.ini", text);
        return testing::internal::GetCapturedStderr();
    };
    // This folder is left empty so that fs::remove can take it away again further down.
    fs::create_directory(blocker);
    EXPECT_NE(writeSaying("one").find("could not write save.ini"), std::string::npos);
    EXPECT_EQ(writeSaying("two"), "") << "a second failure only goes to the debug output";
    fs::remove(blocker);
    // The write that works says nothing itself, but it ends the run of failures, so the next
    // failure is news again.
    EXPECT_EQ(writeSaying("three"), "");
    fs::create_directory(blocker);
    EXPECT_NE(writeSaying("four").find("could not write save.ini"), std::string::npos);
    EXPECT_EQ(fileText("save.ini"), "three");
}

TEST_F(FilesTest, NamesOutsideTheFolderAreRefused) {
    // A real source file, so that the copy below is refused for its target's name and not for want
    // of a source.
    ASSERT_TRUE(store_->writeText("ok.txt", "fine"));
    // Refused are names with either kind of slash, absolute or not, the empty name and the two dot
    // names. What is left is a plain name directly inside the folder.
    for (const std::string name : {"../x", "/etc/passwd", "a/b", "a\\b", "", "..", "."}) {
        SCOPED_TRACE(name);
        log_.clear();
        EXPECT_FALSE(store_->resolve(name));
        EXPECT_TRUE(log_.contains("refused"));
        EXPECT_FALSE(store_->exists(name));
        EXPECT_FALSE(store_->readText(name));
        EXPECT_FALSE(store_->readFirstLine(name));
        EXPECT_FALSE(store_->writeText(name, "x"));
        EXPECT_FALSE(store_->copy("ok.txt", name));
        EXPECT_FALSE(store_->remove(name));
        // An Ini can be made with a refused name and edited; it has nowhere to go when saved.
        eng::Ini ini(*store_, name);
        ini.writeReal("a", "k", 1);
        EXPECT_FALSE(ini.save());
    }
    EXPECT_EQ(store_->readText("ok.txt"), "fine");
}

TEST_F(FilesTest, StoreReadsCopiesAndRemoves) {
    // The store creates all missing levels of its folder. It can be writable beside store_ because
    // each folder has its own lock file.
    const eng::FileStore nested(dir_ / "deep" / "er", &log_);
    EXPECT_TRUE(fs::is_directory(dir_ / "deep" / "er"));

    ASSERT_TRUE(store_->writeText("two.txt", "first\r\nsecond\n"));
    ASSERT_TRUE(store_->writeText("one.txt", "only"));
    // The first line comes without its line end, including the carriage return, while readText
    // further down gives the bytes unchanged.
    EXPECT_EQ(store_->readFirstLine("two.txt"), "first");
    EXPECT_EQ(store_->readFirstLine("one.txt"), "only");
    // A missing file gives no value at all, which keeps it distinct from an empty one.
    EXPECT_EQ(store_->readFirstLine("none.txt"), std::nullopt);
    EXPECT_EQ(store_->readText("none.txt"), std::nullopt);

    EXPECT_FALSE(store_->copy("none.txt", "copy.txt"));
    EXPECT_FALSE(store_->exists("copy.txt"));
    ASSERT_TRUE(store_->copy("two.txt", "copy.txt"));
    EXPECT_EQ(store_->readText("copy.txt"), "first\r\nsecond\n");

    EXPECT_TRUE(store_->remove("copy.txt"));
    EXPECT_FALSE(store_->exists("copy.txt"));
    // Removing a file that is already gone counts as success, since the result is the one asked
    // for.
    EXPECT_TRUE(store_->remove("copy.txt"));
    // Looking for missing files and copying from one are ordinary events and leave nothing in the
    // log.
    EXPECT_TRUE(log_.lines().empty());
}

// Puts an environment variable back when the scope ends, also when a failed ASSERT leaves the test
// early, so later tests in the same process see the old value.
class EnvGuard {
  public:
    explicit EnvGuard(const char* name) : name_(name) {
        // The text is copied because the pointer from getenv may no longer be good after a setenv.
        // An unset variable leaves old_ without a value, which is different from one set to "".
        if (const char* value = std::getenv(name)) old_ = value;
    }
    ~EnvGuard() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, at the end of its own scope.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

  private:
    // The pointer is kept and not the text, so the name has to outlive the guard; the literals
    // passed below do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataDir, FollowsXdgThenHome) {
    // The guards need names: an unnamed one would be destroyed at the end of its line, before the
    // variables are changed.
    const EnvGuard xdg("XDG_DATA_HOME");
    const EnvGuard home("HOME");
    ::setenv("HOME", "/home/pig", 1);
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(eng::FileStore::defaultDataDir(), fs::path("/xdg/grimsow"));
    ::setenv("XDG_DATA_HOME", "relative", 1);
    // A relative XDG_DATA_HOME is passed over as if it were not set, so the folder does not depend
    // on where the game was started.
    EXPECT_EQ(eng::FileStore::defaultDataDir(), fs::path("/home/pig/.local/share/grimsow"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(eng::FileStore::defaultDataDir(), fs::path("/home/pig/.local/share/grimsow"));
    ::unsetenv("HOME");
    // With neither variable the last resort is a folder relative to the current one.
    EXPECT_EQ(eng::FileStore::defaultDataDir(), fs::path("grimsow-data"));
}

TEST(ParseJson, MalformedTextGivesNothing) {
    // The last text opens 100000 arrays, which a parser that calls itself for each level could run
    // out of stack on; it must come back empty like the others.
    for (const std::string& text : {""s, "{"s, "{\"a\":}"s, "[1,2"s, "nul"s, "{\"a\":1} x"s, "\xFF"s,
                                    "{\"a\":1,}"s, "\"\xC3\x28\""s, std::string(100000, '[')}) {
        SCOPED_TRACE(text.substr(0, 20));
        EXPECT_FALSE(eng::parseJson(text));
    }
    // Blanks around the document are allowed, unlike the stray x after one in the list above.
    const auto doc = eng::parseJson(" {\"a\": [1, 2.5, \"x\"]} ");
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["a"][1], 2.5);
}

// A value is printed, copied and compared one level at a time, so a deep one must never be built.
TEST(ParseJson, DocumentsNestedTooDeepGiveNothingAndSayWhy) {
    // A depth of 2 gives "[[]]": arrays inside each other with nothing in the innermost.
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // Levels are counted in objects and arrays, and a plain value adds none: {"a": [1]} has two,
    // {"a": [[1]]} three. An empty object counts as well, so [{"a": {}}] has three. The limit
    // itself is accepted and one more is refused.
    const struct {
        std::string text;
        int maxDepth;
        bool parsed;
    } cases[] = {
        {"{\"a\": [1]}", 2, true},
        {"{\"a\": [[1]]}", 2, false},
        {"[{\"a\": {}}]", 2, false},
        {nested(eng::kMaxJsonDepth), eng::kMaxJsonDepth, true},
        {nested(eng::kMaxJsonDepth + 1), eng::kMaxJsonDepth, false},
        {"{\"mTitle\": " + nested(60000) + "}", eng::kMaxJsonDepth, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string why;
        EXPECT_EQ(eng::parseJson(c.text, c.maxDepth, &why).has_value(), c.parsed);
        // The reason stays empty for a text that was parsed, so a filled one is a sign of failure.
        EXPECT_EQ(why, c.parsed ? "" : "it is nested deeper than " + std::to_string(c.maxDepth) + " levels");
    }
}

TEST(Dates, CountDaysFrom30December1899) {
    // Dates are days with a fraction: 25569 days of 86400 seconds are the 2209161600 seconds in
    // the first case, and 43200 seconds are half a day, hence 25569.5.
    const std::vector<std::pair<double, double>> cases = {
        {-2209161600.0, 0.0},
        {0.0, 25569.0},
        {43200.0, 25569.5},
        {86400.0 * 1.25, 25570.25},
    };
    for (const auto& [seconds, date] : cases) {
        EXPECT_NEAR(eng::dateFromUnixSeconds(seconds), date, 1e-9);
        EXPECT_NEAR(eng::dateToUnixSeconds(date), seconds, 1e-4);
    }
    const double now = eng::dateFromUnixSeconds(static_cast<double>(std::time(nullptr)));
    // Two seconds, given in days, allow for std::time counting whole seconds and for the clock
    // moving on between the two readings.
    EXPECT_NEAR(eng::dateNow(), now, 2.0 / 86400.0);
}

}  // namespace
