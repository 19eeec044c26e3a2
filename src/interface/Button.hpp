#pragma once

#include <functional>
#include <string>

#include "engine/Instance.hpp"
#include "shell/Value.hpp"

// A stored reference to a script, run later with one argument; the empty reference runs nothing.
using ScriptRef = std::function<void(const Value&)>;

// The icon button of every menu and screen.
class Button : public eng::Object<Button> {
  public:
    std::string ID = "btnNone";
    std::string type = "btnNone";
    std::string text;
    Value value = -1;
    ScriptRef callback;
    ScriptRef onSelect;
    int selectBefore = 0;
    int selectable = 0;
    int selected = 0;
    int group = 0;
    int on = 0;
    int active = 1;
    int locked = 0;
    int icon = 0;
    int bg = 0;
    int bounce = 0;
    int shake = 0;
    eng::InstanceId menu = eng::kNoone;
};
