#pragma once

// One game booted headless for the whole fuzzing session, in a data folder of its own; each input is written
// as one of the game's files and handed to the game's own loader.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Platform.hpp"
#include "engine/Runner.hpp"
#include "engine/Runtime.hpp"
#include "flow/Boot.hpp"

class FuzzGame {
  public:
    FuzzGame() {
        // In memory where the system has it: every save flushes to disk, which would set the pace.
        std::error_code ec;
        const std::filesystem::path shm("/dev/shm");
        const auto base =
            std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        dir_ = base / ("grimsow-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        eng::Runtime::Options options;
        options.dataDir = dir_;
        options.platform.headless = true;
        rt_ = std::make_unique<eng::Runtime>(options);
        rt_->setPlatform(&platform_);
        GameBoot(*rt_);
        eng::ScriptPlayer none({});
        // Past the splash: every singleton and catalogue the loaders read exists from here on.
        eng::runFrames(*rt_, platform_, hooks_, none, 120);
    }
    ~FuzzGame() {
        rt_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    eng::Runtime& rt() { return *rt_; }

    // The input becomes the whole file; the debug log is emptied so a long session does not grow it.
    void put(std::string_view name, const std::uint8_t* data, std::size_t size) {
        rt_->debug().clear();
        std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<eng::Runtime> rt_;
    eng::HeadlessPlatform platform_;
    GameRunnerHooks hooks_;
};
