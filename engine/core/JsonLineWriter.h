#pragma once
// Writes one compact JSON value into a caller-owned string, byte for byte as
// Json::dump() would write it, without building a Json tree: the reports that go
// out every few frames (analytics, attribution) reuse one buffer and allocate
// nothing once it has grown. Keys and values are written in call order.
#include <string>
#include <string_view>

namespace engine {

class JsonLineWriter {
public:
    // Clears `out` (keeping its capacity) and writes into it.
    explicit JsonLineWriter(std::string& out);

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);

    void Value(std::string_view text);
    void Value(const char* text) { Value(std::string_view(text)); }
    // Not finite: null, as Json writes it.
    void Value(double number);
    void Value(bool flag);

    // Key and value in one call.
    template <class T>
    void Field(std::string_view key, const T& value) {
        Key(key);
        Value(value);
    }

private:
    void Separate();
    void Open(char bracket);
    void Close(char bracket);
    void Quoted(std::string_view text);

    std::string& out;
    bool needsComma = false;
};

}  // namespace engine
