/*
 * Gives each instance its own directory, named from the process id and a counter, with small
 * helpers to write and read files in it. The directory lives exactly as long as the object, so
 * paths taken from it must not be used afterwards.
 */
#pragma once
// A fresh directory under the system's temporary folder, removed with its
// contents at the end of the test.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class TempDirectory {
public:
    TempDirectory() {
        static std::atomic<int> counter{0};
        path =
            std::filesystem::temp_directory_path() /
            ("fivetowers-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process id can be reused, so a leftover directory of the same name is emptied first.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDirectory() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(std::string_view name) const { return path / name; }
    std::string File(const std::string& name) const { return (path / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
        return File(name);
    }
    static std::string Read(const std::string& file) {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path path;
};
