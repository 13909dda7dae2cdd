/*
 * Finds, loads and remembers the resources of one content folder. Load and Require both go through
 * Resolve, which checks the path, looks in _entries, and otherwise has LoadEntry find the file and
 * run its loader; they differ in how a failure comes out, as a log line or as a thrown
 * ContentFault. Failures are stored like successes, so a missing or broken file is not tried again
 * until its entry is dropped. A loader may call back into the cache for its parts, and _loading
 * holds that chain.
 */
#include "platform/content/resource_cache.h"

#include <algorithm>

#include "platform/content/resource_loaders.h"
#include "platform/content/resource_path.h"
#include "platform/content/resource_source.h"

namespace engine {
namespace {

constexpr const char* kResourcesFolder = "resources";

std::string TypeNameOf(std::type_index type) {
    const auto loaders = ResourceLoaders::For(type);
    return loaders.empty() ? std::string("resource") : loaders.front()->typeName;
}

}  // namespace

ResourceCache::ResourceCache(std::filesystem::path contentDir)
    : _contentDir(std::move(contentDir)) {}

ResourceCache::~ResourceCache() = default;

// Clear runs first, so the old resources are destroyed while ContentDir() still names the folder
// they came from.
void ResourceCache::Retarget(std::filesystem::path contentDir) {
    Clear();
    _contentDir = std::move(contentDir);
}

std::shared_ptr<void> ResourceCache::Load(std::string_view path, std::type_index type) {
    Outcome outcome = Resolve(path, type);
    // A remembered failure returns empty in silence, so code may ask for a missing sound every
    // frame without filling the log.
    if (!outcome.value && outcome.firstTime) Log::Write(outcome.level, outcome.problem.ToString());
    return outcome.value;
}

std::shared_ptr<void> ResourceCache::Require(std::string_view path, std::type_index type) {
    Outcome outcome = Resolve(path, type);
    if (!outcome.value) throw ContentFault(std::move(outcome.problem));
    return outcome.value;
}

// Marks an existing entry only, so the resource has to be loaded before it is pinned; for an
// unknown key nothing happens.
void ResourceCache::Pin(std::string_view path, std::type_index type) {
    const auto it = _entries.find(Key(type, std::string(path)));
    if (it != _entries.end()) it->second.pinned = true;
}

ResourceCache::Outcome ResourceCache::Resolve(std::string_view path, std::type_index type) {
    if (const std::string problem = ResourcePathProblem(path); !problem.empty()) {
        return {nullptr,
                {"", "", "", "resource path \"" + Excerpt(path) + "\" refused: " + problem},
                LogLevel::Warning,
                true};
    }
    Key key(type, std::string(path));
    if (const auto it = _entries.find(key); it != _entries.end()) {
        return {it->second.value, it->second.problem, it->second.level, false};
    }
    // While its loader runs, a key is in _loading but not yet in _entries, so meeting it here
    // means the resource needs itself. Nothing is stored: the outer load still has to record its
    // own result.
    if (std::find(_loading.begin(), _loading.end(), key) != _loading.end()) {
        return {nullptr, {"", "", "", CycleMessage(key)}, LogLevel::Error, true};
    }
    Entry loaded = LoadEntry(key);
    const Entry& entry = _entries.emplace(std::move(key), std::move(loaded)).first->second;
    return {entry.value, entry.problem, entry.level, true};
}

ResourceCache::Entry ResourceCache::LoadEntry(const Key& key) {
    Entry entry;
    entry.level = LogLevel::Error;
    const auto [loader, file] = Find(key.second, key.first);
    if (!loader) {
        const auto loaders = ResourceLoaders::For(key.first);
        if (loaders.empty()) {
            entry.problem.message =
                "no loader is registered for the type of \"" + key.second + "\"";
            return entry;
        }
        std::string tried;
        for (const ResourceLoader* candidate : loaders) {
            for (const std::string& extension : candidate->extensions) {
                tried += (tried.empty() ? "" : " or ") + std::string(kResourcesFolder) + "/" +
                         key.second + extension;
            }
        }
        entry.problem.message =
            loaders.front()->typeName + " \"" + key.second + "\" not found (no " + tried + ")";
        entry.level = LogLevel::Debug;
        return entry;
    }
    const std::string displayName = DisplayName(file);
    _loading.push_back(key);
    try {
        entry.value = loader->load(ResourceSource(*this, key.second, file, displayName));
        if (!entry.value) entry.problem = {displayName, "", "", "the loader produced nothing"};
    } catch (const ContentFault& fault) {
        entry.problem = fault.Finding();
    } catch (const std::exception& error) {
        entry.problem = {displayName, "", "", error.what()};
    }
    // Reached after the catches too, so a failed load does not leave its key behind to pass for a
    // cycle once its entry is dropped.
    _loading.pop_back();
    return entry;
}

std::pair<const ResourceLoader*, std::filesystem::path> ResourceCache::Find(
    std::string_view path, std::type_index type) const {
    // No content folder names no file (rather than one relative to the working folder).
    if (_contentDir.empty()) return {nullptr, {}};
    const std::filesystem::path folder = _contentDir / kResourcesFolder;
    for (const ResourceLoader* loader : ResourceLoaders::For(type)) {
        for (const std::string& extension : loader->extensions) {
            // The extension is appended, not replaced: "Meshes/rock.v2" with ".mesh" gives
            // rock.v2.mesh. The first existing file wins, by loader and then by extension order.
            std::filesystem::path file = folder / (std::string(path) + extension);
            std::error_code ignored;
            if (std::filesystem::is_regular_file(file, ignored)) return {loader, std::move(file)};
        }
    }
    return {nullptr, {}};
}

// The chain starts at the repeated key, not at the outermost load. With A, B and C loading and B
// asked for again, the text ends in ("B" → "C" → "B"), and A is left out.
std::string ResourceCache::CycleMessage(const Key& key) const {
    std::string chain;
    const auto start = std::find(_loading.begin(), _loading.end(), key);
    for (auto it = start; it != _loading.end(); ++it) chain += "\"" + it->second + "\" → ";
    return TypeNameOf(key.first) + " \"" + key.second + "\" contains itself (" + chain + "\"" +
           key.second + "\")";
}

bool ResourceCache::Exists(std::string_view path) const {
    if (!ResourcePathProblem(path).empty()) return false;
    for (const ResourceLoader* loader : ResourceLoaders::All()) {
        if (Find(path, loader->type).first) return true;
    }
    return false;
}

std::filesystem::path ResourceCache::Locate(std::string_view path, std::type_index type) const {
    if (!ResourcePathProblem(path).empty()) return {};
    return Find(path, type).second;
}

std::string ResourceCache::DisplayName(const std::filesystem::path& file) const {
    return file.lexically_relative(_contentDir).generic_string();
}

void ResourceCache::UnloadUnused() {
    // Dropping a prefab releases what its template held, which may then be
    // unused in turn: repeat until a pass drops nothing. Values die after the
    // pass, so a destructor that reaches the cache finds it consistent.
    for (bool dropped = true; dropped;) {
        dropped = false;
        std::vector<std::shared_ptr<void>> doomed;
        for (auto it = _entries.begin(); it != _entries.end();) {
            Entry& entry = it->second;
            // A count of 1 is the cache's own pointer. If a prefab is the last outside holder of a
            // mesh, the first pass drops the prefab, the mesh's count falls to 1 when doomed dies,
            // and the second pass drops the mesh.
            if (!entry.pinned && (!entry.value || entry.value.use_count() == 1)) {
                doomed.push_back(std::move(entry.value));
                it = _entries.erase(it);
                dropped = true;
            } else {
                ++it;
            }
        }
    }
}

void ResourceCache::Clear() {
    std::map<Key, Entry> doomed = std::move(_entries);
    // A moved-from map has unspecified contents, so it is emptied explicitly.
    _entries.clear();
    _settings.reset();
}

const ProjectSettings& ResourceCache::Settings() {
    if (!_settings) {
        // When Load throws, _settings stays empty and the next call reads the file again.
        _settings = ProjectSettings::Load(_contentDir);
        // One content folder is served at a time: layer masks in fields read
        // the game's layer names through the process-wide layer table.
        _settings->ApplyLayerNames();
    }
    return *_settings;
}

}  // namespace engine
