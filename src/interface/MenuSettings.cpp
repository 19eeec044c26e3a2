#include "interface/MenuSettings.hpp"

#include "shell/Config.hpp"
#include "shell/Settings.hpp"
#include "shell/Singletons.hpp"

void SettingsUpdate() {
    Config* config = Singleton<Config>();
    if (config == nullptr) return;
    const bool performance = Cfg("cfgPerformance").truthy();
    config->performance = performance ? 1 : 0;
    config->showShadows = performance ? 0 : 1;
}
