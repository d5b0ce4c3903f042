#pragma once
// The built screens' buttons by name ("popup.jetPack.yes", "home.play", ...), so that the
// autopilot and tests tap the same buttons a person would.
#include <map>
#include <string>

namespace engine {
class Button;
}

class InterfaceButtons {
public:
    void Add(const std::string& name, engine::Button* button) { buttons_[name] = button; }
    // Null when no button has that name.
    engine::Button* Find(const std::string& name) const {
        const auto it = buttons_.find(name);
        return it == buttons_.end() ? nullptr : it->second;
    }
    const std::map<std::string, engine::Button*>& All() const { return buttons_; }

private:
    std::map<std::string, engine::Button*> buttons_;
};
