#pragma once
// The resources of one content folder, each loaded once and shared. The game
// reaches its cache through Resources; the validator makes its own.
//
// A resource stays while anything holds it, or until UnloadUnused()/Clear().
// Prefab templates that content refers to by reference ({"prefab": path}) are
// pinned: references are weak, so nothing else would keep them.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/content/content_fault.h"
#include "platform/content/project_settings.h"
#include "platform/log.h"

namespace engine {

struct ResourceLoader;

class ResourceCache {
public:
    explicit ResourceCache(std::filesystem::path contentDir);
    ~ResourceCache();
    ResourceCache(const ResourceCache&) = delete;
    ResourceCache& operator=(const ResourceCache&) = delete;

    const std::filesystem::path& ContentDir() const { return _contentDir; }
    /// Points the cache at another content folder, dropping everything loaded.
    void Retarget(std::filesystem::path contentDir);

    /// The resource of a path, loaded on first use. Empty when the path is
    /// refused (a warning line), names no file (one debug line) or the file is
    /// malformed (one error line).
    std::shared_ptr<void> Load(std::string_view path, std::type_index type);
    /// The same for content that names a resource: every failure is a ContentFault.
    std::shared_ptr<void> Require(std::string_view path, std::type_index type);
    /// Keeps a loaded resource until Clear(), whoever holds it.
    void Pin(std::string_view path, std::type_index type);

    /// True when the path names a file of any registered resource type.
    bool Exists(std::string_view path) const;
    /// The file a path names for a type, or empty.
    std::filesystem::path Locate(std::string_view path, std::type_index type) const;
    /// A file's name relative to the content folder ("resources/Meshes/rock.mesh").
    std::string DisplayName(const std::filesystem::path& file) const;

    /// Drops every resource that nothing outside the cache holds, and the
    /// remembered misses (for scene switches).
    void UnloadUnused();
    /// Drops everything, pinned or not (tests, a content reload).
    void Clear();
    /// Resources held, including remembered misses and failures.
    size_t EntryCount() const { return _entries.size(); }

    /// The folder's settings.json, read on first use; throws ContentFault when malformed.
    const ProjectSettings& Settings();

private:
    using Key = std::pair<std::type_index, std::string>;
    struct Entry {
        std::shared_ptr<void> value;
        ContentFinding problem;  // why the value is empty
        LogLevel level = LogLevel::Debug;
        bool pinned = false;
    };
    struct Outcome {
        std::shared_ptr<void> value;
        ContentFinding problem;
        LogLevel level;
        bool firstTime;  // the problem has not been reported before
    };

    Outcome Resolve(std::string_view path, std::type_index type);
    Entry LoadEntry(const Key& key);
    std::pair<const ResourceLoader*, std::filesystem::path> Find(std::string_view path,
                                                                 std::type_index type) const;
    std::string CycleMessage(const Key& key) const;

    std::filesystem::path _contentDir;
    std::map<Key, Entry> _entries;
    std::vector<Key> _loading;  // resources being loaded, outermost first
    std::optional<ProjectSettings> _settings;
};

}  // namespace engine
