#pragma once
// The store a soak child plays on: the real store underneath, with every progress
// write announced to the parent before it goes in and confirmed after the store has
// committed it (SoakLedger reads both). Reads and other keys pass straight through.
#include <optional>

#include "Scenes/soak/SoakChannel.h"
#include "engine/prefs/PrefStore.h"

class SoakReportingStore final : public engine::PrefStore {
public:
    SoakReportingStore(engine::PrefStore& inner, SoakChannel& channel) : inner_(inner), channel_(channel) {}

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) override {
        return inner_.GetInt(key, defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue = 0.0f) override {
        return inner_.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) override {
        return inner_.GetString(key, defaultValue);
    }
    bool SetInt(std::string_view key, std::int32_t value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override { return inner_.HasKey(key); }
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    bool Save() override { return inner_.Save(); }
    std::vector<engine::PrefEntry> Entries() override { return inner_.Entries(); }

private:
    // Announces a write of `key` (nullopt: a deletion) when it is progress, runs it, and
    // confirms it.
    template <class Write>
    bool Reported(std::string_view key, const std::optional<engine::PrefValue>& value, Write write);

    engine::PrefStore& inner_;
    SoakChannel& channel_;
};
