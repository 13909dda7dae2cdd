#pragma once
// The preference store: integer, float and text entries by key in the SQLite
// database prefs.sqlite of the data folder. Every write is committed (and
// durable) when the call returns. A damaged database is moved aside, logged,
// and a fresh one started; the game keeps running.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    /// Opens (or creates) the store in `dataDir`. Called by the host at start-up;
    /// tests point it at a temporary folder. Until then the store is in memory.
    static void Open(const std::filesystem::path& dataDir);
    static void Close();

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

}  // namespace engine
