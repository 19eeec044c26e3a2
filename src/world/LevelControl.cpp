#include "world/LevelControl.hpp"

#include "shell/Camera.hpp"
#include "shell/Mods.hpp"
#include "shell/Singletons.hpp"

void LevelControl::onCreate() {
    biome = Mod("mBiome").text();
}

void LevelControlSetup(LevelControl& control) {
    control.level = control.startLevel;
    control.levelLen = 11 * control.levelHeight;
    control.leftBound = 0;
    control.rightBound = control.levelLen;
    if (Camera* camera = Singleton<Camera>()) camera->rightBound = control.rightBound;
}
