#pragma once
// Checked reads of the level files' JSON: every failure throws
// engine::ContentFault naming the file and the field ("actors[2].at.range").

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/reflection.h"

namespace author {

class LevelJson {
public:
    LevelJson(const engine::Json& value, std::string file, std::string field);

    const engine::Json& Value() const { return _value; }
    const std::string& File() const { return _file; }
    const std::string& Field() const { return _field; }
    bool Has(std::string_view key) const;
    /// The member `key` ("terrain.size") or the element `index` ("spots[2]").
    LevelJson operator[](std::string_view key) const;
    LevelJson operator[](size_t index) const;
    size_t Size() const;

    [[noreturn]] void Fail(const std::string& message) const;
    /// Fails when this is not an object or holds a key outside `allowed`.
    void RequireKeys(std::initializer_list<std::string_view> allowed) const;
    void RequireArray() const;

    float Float() const;
    /// A float at least `min`.
    float Float(float min) const;
    int Int(int min, int max) const;
    bool Bool() const;
    std::string String() const;
    engine::Vector2 Vector2() const;
    engine::Vector3 Vector3() const;

    // Optional members: `fallback` when absent.
    float Float(std::string_view key, float fallback) const;
    int Int(std::string_view key, int fallback, int min, int max) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key, const std::string& fallback) const;

private:
    const engine::Json& _value;
    std::string _file;
    std::string _field;
};

}  // namespace author
