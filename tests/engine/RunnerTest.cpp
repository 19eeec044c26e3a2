/*
 * Checks how scripts and command-line options are parsed, then how the built game behaves as a
 * separate process. The parser tests call eng::parseScript and eng::parseOptions directly; both
 * return a variant holding either the parsed value or an error text. The playback test feeds
 * scripts to an in-process TestWorld and reads its input state. The Program tests start the binary
 * through the shell with files in a temporary folder, then judge it by exit status, captured
 * output and the files it leaves. Files the game is to read must be written and closed before it
 * starts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Runner.hpp"
#include "support/TappingPlay.hpp"
#include "support/TestWorld.hpp"
#include "support/WholeFile.hpp"

namespace {

// Matching a fragment, not the full message, leaves the rest of the wording free to change.
struct BadLine {
    const char* script;
    const char* fragment;  // what the message must say
};

TEST(ScriptParsing, AcceptsEveryCommandAndSortsByFrame) {
    const auto parsed = eng::parseScript(
        "# comment\n"
        "10 key down Left\n"
        "\n"
        "2 mouse down 100 200.5\r\n"
        "3 touch move 1 5 6\n"
        "4 focus lost\n"
        "5 start gsw_survival\n"
        "6 key up Keypad 4\n");
    // The streamed std::get runs only when the assertion fails. On success the variant holds no
    // string, and the call would throw.
    ASSERT_TRUE(std::holds_alternative<std::vector<eng::ScriptCommand>>(parsed))
        << std::get<std::string>(parsed);
    const auto& cmds = std::get<std::vector<eng::ScriptCommand>>(parsed);
    ASSERT_EQ(cmds.size(), 6u);
    // Frame 10 is written first but sorts last: the order becomes 2, 3, 4, 5, 6, 10, so the
    // indexes below are not script positions.
    EXPECT_EQ(cmds[0].frame, 2);
    // This line of the script ends in \r\n, so the value also shows that the carriage return did
    // not spoil the last number.
    EXPECT_EQ(cmds[0].y, 200.5);
    EXPECT_EQ(cmds[1].touch, 1);
    EXPECT_EQ(cmds[3].preset, "gsw_survival");
    // The key name contains a space, so the parser has to take the rest of the line as the name,
    // not just one word.
    EXPECT_EQ(cmds[4].key, eng::Key::Keypad4);
    EXPECT_EQ(cmds[5].key, eng::Key::Left);
    EXPECT_EQ(cmds[5].line, 2);
    using Action = eng::ScriptCommand::Action;
    // Index 3, the start command, is left out; its preset is checked above instead.
    const std::pair<std::size_t, Action> actions[] = {
        {0, Action::Down}, {1, Action::Move}, {2, Action::Lost}, {4, Action::Up}, {5, Action::Down}};
    for (const auto& [i, action] : actions)
        EXPECT_EQ(cmds[i].action, action) << i;
}

TEST(ScriptParsing, MalformedLinesAreNamed) {
    // The second case has a good first line, so the reported number must be that of the failing
    // line. The last one uses nan, which common number parsers accept, yet a coordinate must
    // refuse it.
    const BadLine cases[] = {
        {"x key down A", "line 1"},
        {"1 key down A\n-3 key up A", "line 2"},
        {"1 key press A", "unknown action"},
        {"1 key down Blorp", "unknown key"},
        {"1 mouse down 10", "line 1"},
        {"1 mouse down 10 abc", "numbers"},
        {"1 touch down 2 0 0", "touch point"},
        {"1 focus maybe", "unknown action"},
        {"1 start", "PRESET_ID"},
        {"1 dance", "unknown command"},
        {"1", "command"},
        {"1 mouse down nan 4", "numbers"},
    };
    for (const auto& c : cases) {
        const auto parsed = eng::parseScript(c.script);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.script;
        EXPECT_NE(std::get<std::string>(parsed).find(c.fragment), std::string::npos)
            << c.script << " -> " << std::get<std::string>(parsed);
    }
}

TEST(OptionParsing, ReadsEveryOptionAndRefusesBadOnes) {
    // The list holds the arguments alone, without the program name in front.
    const auto ok = eng::parseOptions({"--headless", "--frames", "120", "--seed", "7", "--data-dir", "d",
                                       "--script", "s", "--report", "r.json", "--mobile", "--verbose"});
    ASSERT_TRUE(std::holds_alternative<eng::RunnerOptions>(ok));
    const auto& o = std::get<eng::RunnerOptions>(ok);
    EXPECT_TRUE(o.headless && o.mobile && o.verbose);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.report, "r.json");
    // Covers a missing value, a negative count, trailing characters after a number, a word for a
    // number and an unknown option. A parser that stopped at the first non-digit would wrongly
    // take 12x as 12.
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--frames"},
                                                                 {"--frames", "-1"},
                                                                 {"--frames", "12x"},
                                                                 {"--seed", "abc"},
                                                                 {"--report"},
                                                                 {"--fly"}}) {
        EXPECT_TRUE(std::holds_alternative<std::string>(eng::parseOptions(bad))) << bad[0];
    }
}

TEST(ScriptPlayback, CommandsReachTheInputOnTheirFrame) {
    TestWorld world(TestWorld::Options{.boot = false});
    // Two frames are run, so the commands on frame 3 are not reached: A stays held and the mouse
    // stays up.
    world.runScript("1 key down A\n3 key up A\n3 mouse down 10 20\n", 2);
    EXPECT_TRUE(world.input().keyHeld(eng::Key::A));
    EXPECT_FALSE(world.input().mouseHeld(eng::MouseButton::Left));
    // Frame numbers start low again in this second script, and its commands still take effect
    // although the world has already run two frames.
    world.runScript("1 key up A\n1 mouse down 10 20\n", 2);
    EXPECT_FALSE(world.input().keyHeld(eng::Key::A));
    EXPECT_TRUE(world.input().touchHeld(0));  // the desktop mouse doubles as touch 0
    EXPECT_EQ(world.input().touchX(0), 10);
}

// The program itself, as outside checks run it.
class Program : public ::testing::Test {
  protected:
    int run(const std::string& args, std::string* output = nullptr, const std::string& prefix = "") {
        return runIn((dir.path() / "data").string(), args, output, prefix);
    }
    // Runs the game and waits for it. The shell splits the command, so args may hold several
    // options and prefix may hold variable assignments or a wrapper program. Each call overwrites
    // out.txt, so output describes the latest run alone.
    int runIn(const std::string& dataDir, const std::string& args, std::string* output = nullptr,
              const std::string& prefix = "") {
        const std::string out = (dir.path() / "out.txt").string();
        const std::string cmd = prefix + " " + std::string(GRIMSOW_BINARY) + " " + args + " --data-dir " +
                                dataDir + " >" + out + " 2>&1";
        // std::system returns a wait status, not an exit code. If the shell did not exit normally
        // there is no code to extract, and -1 matches none of the values the tests expect.
        const int status = std::system(cmd.c_str());
        if (output) *output = FileText(out);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string path(const std::string& name) const { return (dir.path() / name).string(); }
    // GoogleTest builds a new fixture object for each test, so tests do not share this folder.
    TempDir dir;
};

TEST_F(Program, HeadlessRunWritesItsReport) {
    ASSERT_EQ(run("--headless --frames 120 --seed 3 --report " + path("r.json")), 0);
    std::ifstream in(path("r.json"));
    const auto report = nlohmann::json::parse(in);
    EXPECT_EQ(report["frame"], 120);
    for (const char* key : {"room", "state", "mode", "floor", "heroHp", "instances", "run", "total", "best",
                            "items", "enemies", "random", "debug"}) {
        EXPECT_TRUE(report.contains(key)) << key;
    }
}

TEST_F(Program, WindowedRunEndsByItselfAfterItsFrames) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::string output;
    // xvfb-run supplies a virtual display, and -a lets it pick a free server number. The dummy
    // audio driver removes the need for a sound device.
    const int status =
        run("--frames 300 --report " + path("w.json"), &output, "SDL_AUDIODRIVER=dummy xvfb-run -a");
    ASSERT_EQ(status, 0) << output;
    std::ifstream in(path("w.json"));
    EXPECT_EQ(nlohmann::json::parse(in)["frame"], 300);
}

// Drawing changes no game state, so one script on one seed plays the same in a window as headless: the same
// report and the same saved settings and statistics.
TEST_F(Program, AWindowedRunPlaysAsTheHeadlessOneDoes) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::ofstream(path("play.txt")) << TappingScript("gsw_survival", 0, 200, 600);
    const std::string args = "--frames 600 --seed 5 --script " + path("play.txt") + " --report ";
    std::string output;
    // Each run gets its own data folder with the same starting settings; with a shared one, the
    // second run would start from what the first had saved.
    for (const char* side : {"headless", "window"}) {
        std::filesystem::create_directories(path(side));
        std::ofstream(path(side) + "/mud.ini") << kLessonDoneSettings;
    }
    ASSERT_EQ(runIn(path("headless"), "--headless " + args + path("headless.json"), &output), 0) << output;
    ASSERT_EQ(runIn(path("window"), args + path("window.json"), &output, "SDL_AUDIODRIVER=dummy xvfb-run -a"),
              0)
        << output;
    const std::string report = FileText(path("headless.json"));
    // Guards the comparison below: two reports that were equal but cut short would otherwise pass.
    EXPECT_EQ(nlohmann::json::parse(report)["frame"], 600);
    EXPECT_EQ(FileText(path("window.json")), report);
    EXPECT_EQ(FileText(path("window") + "/mud.ini"), FileText(path("headless") + "/mud.ini"));
}

TEST_F(Program, BadInputExitsWithStatusTwoAndSaysWhy) {
    {
        // The inner block closes the stream, which flushes the script to disk before the game
        // opens it.
        std::ofstream script(path("bad.txt"));
        script << "0 key down A\n5 jump\n";
    }
    std::string output;
    EXPECT_EQ(run("--headless --frames 10 --script " + path("bad.txt"), &output), 2);
    EXPECT_NE(output.find("line 2"), std::string::npos) << output;
    // The parent folder of the report is absent, which must be refused, not created.
    EXPECT_EQ(run("--headless --frames 10 --report " + path("missing/r.json"), &output), 2);
    EXPECT_NE(output.find("does not exist"), std::string::npos) << output;
    EXPECT_EQ(run("--headless --frames ten", &output), 2);
    EXPECT_EQ(run("--headless --frames 1 --script " + path("nothing.txt"), &output), 2);
}

TEST_F(Program, WhatCannotWorkIsRefusedBeforeTheRunStarts) {
    std::filesystem::create_directories(path("folder"));
    std::ofstream(path("plain.txt")) << "not a folder";
    // The bad preset is due on frame 30 but the runs below last 5 frames, so playback would not
    // get there. The refusal has to come from checking the whole script up front.
    std::ofstream(path("unknown.txt")) << "0 key down A\n30 start gsw_no_such_mode\n";
    const struct {
        std::string dataDir, args;
        const char* said;
    } cases[] = {
        {path("data"), "--script " + path("unknown.txt"), "line 2: unknown preset \"gsw_no_such_mode\""},
        {path("data"), "--script " + path("folder"), "--script names a folder"},
        {path("data"), "--report " + path("folder"), "--report names a folder"},
        {path("plain.txt"), "", "--data-dir names a file"},
        {path("plain.txt") + "/inside", "", "cannot be created"},
    };
    for (const auto& c : cases) {
        std::string output;
        EXPECT_EQ(runIn(c.dataDir, "--headless --frames 5 " + c.args, &output), 2) << c.args;
        EXPECT_NE(output.find(c.said), std::string::npos) << output;
        EXPECT_NE(output.find("usage:"), std::string::npos) << output;
    }
    // The first three cases pass this data folder, so a settings file here would mean that one of
    // them got as far as running.
    EXPECT_FALSE(std::filesystem::exists(path("data") + "/mud.ini")) << "nothing ran";
}

TEST_F(Program, ErrorLinesShowOutsideBytesEscaped) {
    std::ofstream(path("odd.txt")) << "0 key down \x1B[2J\xFF\n";
    std::string output;
    EXPECT_EQ(run("--headless --frames 5 --script " + path("odd.txt"), &output), 2);
    // The doubled backslashes make this search for the visible text \x1B and \xFF, while the
    // script file holds the raw bytes.
    EXPECT_NE(output.find("unknown key \"\\x1B[2J\\xFF\""), std::string::npos) << output;
    EXPECT_EQ(output.find('\x1B'), std::string::npos);
}

// The player's settings in a file the game may not read: it says so without --verbose, plays, and writes
// nothing over them. Root reads any file, so there the game runs as an unprivileged user.
TEST_F(Program, ASettingsFileItMayNotReadIsLeftAsItIs) {
    namespace fs = std::filesystem;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    const std::string settings = "[cfg]\ncfgSoundLevel = 0.25\n";
    std::ofstream(data / "mud.ini") << settings;
    fs::permissions(data / "mud.ini", fs::perms::none);
    std::string prefix;
    if (::geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "setpriv is not installed";
        // The unprivileged user must be able to enter and write both folders, so that mud.ini
        // itself is the one thing closed to it. The shell opens out.txt before setpriv drops the
        // rights.
        fs::permissions(dir.path(), fs::perms::all);
        fs::permissions(data, fs::perms::all);
        prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    }
    std::string output;
    ASSERT_EQ(run("--headless --frames 200", &output, prefix), 0) << output;
    EXPECT_NE(output.find("mud.ini in " + data.string() + " cannot be read (Permission denied)"),
              std::string::npos)
        << output;
    // Reading is given back to the owner so that the test can compare the contents.
    fs::permissions(data / "mud.ini", fs::perms::owner_read, fs::perm_options::add);
    std::ifstream in(data / "mud.ini");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), settings);
}

// A full disk, as far as the game can tell: no file may grow. Saying it only in the debug output would
// leave the player believing the game saved.
TEST_F(Program, ASaveThatFailsIsSaidWithoutVerbose) {
    const std::string out = path("out.txt");
    // The limit holds inside the brackets only, so the game's output still reaches the file.
    const std::string cmd = "(trap '' XFSZ; ulimit -f 0; exec " + std::string(GRIMSOW_BINARY) +
                            " --headless --frames 200 --data-dir " + path("data") + ") 2>&1 | cat >" + out;
    // A pipeline returns the status of its last command, here cat, so the game is judged by its
    // message below.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    const std::string output(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(output.find("could not write mud.ini"), std::string::npos) << output;
}

// The custom game's file as brackets nested 60,000 deep, far under the size cap: the game starts all the
// same, with the preset's own values, and keeps the file aside.
TEST_F(Program, ACustomFileNestedWithoutEndStartsTheGame) {
    std::filesystem::create_directories(path("data"));
    constexpr std::size_t kDepth = 60000;
    // The file comes to 120,012 bytes: 60,000 brackets each way and 12 characters around them. The
    // brackets balance, so depth is the only thing wrong with it.
    std::ofstream(path("data/mods_gsw_custom.ini"))
        << "{\"mTitle\": " << std::string(kDepth, '[') << std::string(kDepth, ']') << "}";
    std::string output;
    ASSERT_EQ(run("--headless --frames 300", &output), 0) << output;
    EXPECT_TRUE(std::filesystem::exists(path("data/mods_gsw_custom.ini.damaged")));
    EXPECT_NE(output.find("mods_gsw_custom.ini is damaged (it is nested deeper than"), std::string::npos)
        << output;
}

// A second real game on a folder the test world holds: it says so, runs, and leaves the first one's files.
TEST_F(Program, ASecondGameOnTheSameFolderSavesNothing) {
    // This world must stay alive while the program runs, because it is what holds the folder.
    TestWorld first;
    first.step(TestWorld::kBootFrames);
    const auto settings = first.rt().files().readText("mud.ini");
    ASSERT_TRUE(settings);
    std::ofstream(path("play.txt")) << "0 start gsw_survival\n";
    std::string output;
    ASSERT_EQ(runIn(first.dataDir().string() + "/data",
                    "--headless --frames 400 --script " + path("play.txt") + " --report " + path("r.json"),
                    &output),
              0)
        << output;
    EXPECT_NE(output.find("/data is in use by another Grimsow; this one will save nothing"),
              std::string::npos)
        << output;
    std::ifstream in(path("r.json"));
    const auto report = nlohmann::json::parse(in);
    EXPECT_EQ(report["room"], "RoomGame") << "it still plays";
    // Compares with the text read before the second game started, so any write by that game to the
    // settings would show.
    EXPECT_EQ(first.rt().files().readText("mud.ini"), settings);
    EXPECT_FALSE(first.rt().files().exists("save_gsw_survival.ini"));
    first.tapKey(eng::Key::N);  // and the holder still saves
    EXPECT_NE(first.rt().files().readText("mud.ini"), settings);
}

}  // namespace
