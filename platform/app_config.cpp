/*
 * Reads the product name from app.json and hands it to Application, checking everything before it
 * sets anything, so a failed load leaves the name as it was.
 */
#include "platform/app_config.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/application.h"
#include "platform/log.h"

namespace engine {

bool AppConfig::Load(const std::filesystem::path& contentDir) {
    const std::filesystem::path file = contentDir / "app.json";
    std::ifstream stream(file);
    if (!stream) {
        Log::Debug("app: no " + file.string() + "; the product name stays \"" +
                   Application::ProductName() + "\"");
        return true;
    }
    // With exceptions turned off, malformed text gives a discarded value, which the next test
    // catches.
    const nlohmann::json root = nlohmann::json::parse(stream, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("app: " + file.string() + ": not a JSON object");
        return false;
    }
    const auto name = root.find("productName");
    // The field is optional, so an object without it still counts as success.
    if (name == root.end()) return true;
    if (!name->is_string() || name->get<std::string>().empty()) {
        Log::Error("app: " + file.string() + ": productName: expected a non-empty text");
        return false;
    }
    Application::SetProductName(name->get<std::string>());
    return true;
}

}  // namespace engine
