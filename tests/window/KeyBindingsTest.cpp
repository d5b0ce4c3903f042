/*
 * Writes key settings to a scratch file and loads them back, covering rebinding, unusable input, a
 * missing file and a round trip through ToJson.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/play/KeyBindings.h"
#include "support/TempDirectory.h"

using engine::KeyCode;

namespace {

TEST(KeyBindingsTest, AFileRebindsTheActionsItNamesAndKeepsTheDefaultsForTheRest) {
    struct Case {
        const char* text;
        KeyCode jump;
        KeyCode slide;
    };
    // In the second row an unknown key name and a number are each ignored, so jump stays Space and
    // slide LeftShift; the unknown action "fly" leaves up on W.
    const Case cases[] = {
        {R"({"jump": "Return", "slide": "Q"})", KeyCode::Return, KeyCode::Q},
        {R"({"jump": "NoSuchKey", "slide": 5, "fly": "W"})", KeyCode::Space, KeyCode::LeftShift},
        {R"(["not", "an", "object"])", KeyCode::Space, KeyCode::LeftShift},
        {"{broken", KeyCode::Space, KeyCode::LeftShift},
    };
    for (const Case& c : cases) {
        TempDirectory dir;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(dir / "keys.json") << c.text;
        const app::KeyBindings keys = app::KeyBindings::Load(dir / "keys.json");
        EXPECT_EQ(keys.jump, c.jump) << c.text;
        EXPECT_EQ(keys.slide, c.slide) << c.text;
        EXPECT_EQ(keys.up, KeyCode::W) << c.text;
    }
    // With no file at all, loading still yields the defaults.
    TempDirectory none;
    EXPECT_EQ(app::KeyBindings::Load(none / "keys.json").jump, KeyCode::Space);
}

TEST(KeyBindingsTest, WrittenSettingsReadBackTheSame) {
    app::KeyBindings keys;
    keys.slap = KeyCode::R;
    TempDirectory dir;
    std::ofstream(dir / "keys.json") << keys.ToJson();
    EXPECT_EQ(app::KeyBindings::Load(dir / "keys.json").slap, KeyCode::R);
}

}  // namespace
