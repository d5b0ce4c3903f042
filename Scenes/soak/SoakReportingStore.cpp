/*
 * Wraps each progress write in an announcement and a result line on the channel, while the inner
 * store does the actual work.
 */
#include "Scenes/soak/SoakReportingStore.h"

#include "Scenes/soak/SoakLedger.h"

template <class Write>
bool SoakReportingStore::Reported(std::string_view key, const std::optional<engine::PrefValue>& value, Write write) {
    // Other keys send nothing, so the ledger never hears of them.
    if (!SoakLedger::IsProgressKey(key)) return write();
    // The announcement must go first: if the child dies during the write, the ledger then knows
    // which key may hold either value.
    channel_.Send(SoakLedger::IntentLine(key, value));
    const bool committed = write();
    // A false result is sent as well, which makes the ledger drop the pending write.
    channel_.Send(SoakLedger::DoneLine(committed));
    return committed;
}

bool SoakReportingStore::SetInt(std::string_view key, std::int32_t value) {
    return Reported(key, engine::PrefValue(value), [&] { return inner_.SetInt(key, value); });
}

bool SoakReportingStore::SetFloat(std::string_view key, float value) {
    return Reported(key, engine::PrefValue(value), [&] { return inner_.SetFloat(key, value); });
}

bool SoakReportingStore::SetString(std::string_view key, std::string_view value) {
    return Reported(key, engine::PrefValue(std::string(value)), [&] { return inner_.SetString(key, value); });
}

bool SoakReportingStore::DeleteKey(std::string_view key) {
    return Reported(key, std::nullopt, [&] { return inner_.DeleteKey(key); });
}

bool SoakReportingStore::DeleteAll() {
    // Has no single key to test, so it is announced whatever the store holds.
    channel_.Send(SoakLedger::DeleteAllLine());
    const bool committed = inner_.DeleteAll();
    channel_.Send(SoakLedger::DoneLine(committed));
    return committed;
}
