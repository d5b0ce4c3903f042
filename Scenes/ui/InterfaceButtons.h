#pragma once
// The built screens' buttons by name ("popup.jetPack.yes", "home.play", ...), so that the
// autopilot and tests tap the same buttons a person would.
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Button;
}

class InterfaceButtons {
public:
    void Add(const std::string& name, engine::Button* button) { buttons_[name] = button; }
    // Null when no button has that name.
    engine::Button* Find(std::string_view name) const {
        const auto it = buttons_.find(name);
        return it == buttons_.end() ? nullptr : it->second;
    }
    const std::map<std::string, engine::Button*, std::less<>>& All() const { return buttons_; }

private:
    // Looked up by views, so a caller asking every frame builds no string.
    std::map<std::string, engine::Button*, std::less<>> buttons_;
};
