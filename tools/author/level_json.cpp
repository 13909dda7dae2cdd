/*
 * Wraps one JSON value together with the file and field path it came from, so a bad read can say
 * exactly where it failed. Indexing yields a child view with a longer path and never fails itself;
 * the typed reads at the end of a chain check kind and range and throw through Fail. Views refer
 * to the parsed document instead of copying it, so the document must outlive them.
 */
#include "tools/author/level_json.h"

#include <climits>
#include <cmath>

#include "platform/content/content_fault.h"
#include "platform/content/content_json.h"

namespace author {

namespace {
// Stands in for absent members. It has static storage because a view keeps only a reference, which
// must stay valid after the indexing call returns.
const engine::Json kNull;
}

LevelJson::LevelJson(const engine::Json& value, std::string file, std::string field)
    : _value(value), _file(std::move(file)), _field(std::move(field)) {}

// A key that is present with the value null still counts, so an optional member written as null
// fails as "missing" instead of taking its fallback.
bool LevelJson::Has(std::string_view key) const {
    return _value.is_object() && _value.contains(key);
}

// An absent key gives a null view that already carries the full path, so the later read reports
// "missing" at, say, "terrain.size".
LevelJson LevelJson::operator[](std::string_view key) const {
    const std::string field = _field.empty() ? std::string(key) : _field + "." + std::string(key);
    if (!Has(key)) return LevelJson(kNull, _file, field);
    return LevelJson(_value.at(key), _file, field);
}

LevelJson LevelJson::operator[](size_t index) const {
    const std::string field = _field + "[" + std::to_string(index) + "]";
    if (!_value.is_array() || index >= _value.size()) return LevelJson(kNull, _file, field);
    return LevelJson(_value.at(index), _file, field);
}

size_t LevelJson::Size() const {
    return _value.is_array() ? _value.size() : 0;
}

void LevelJson::Fail(const std::string& message) const {
    throw engine::ContentFault({_file, "", _field, message});
}

void LevelJson::RequireKeys(std::initializer_list<std::string_view> allowed) const {
    if (!_value.is_object()) Fail(_value.is_null() ? "missing" : "expected an object");
    const std::string unknown = engine::FirstUnknownKey(_value, allowed);
    if (unknown.empty()) return;
    std::string known;
    // Reports the first unknown key at its own path: a stray "foo" in "terrain" fails at
    // "terrain.foo", followed by the accepted keys.
    for (std::string_view key : allowed) known += (known.empty() ? "" : ", ") + std::string(key);
    (*this)[unknown].Fail("unknown key (known: " + known + ")");
}

void LevelJson::RequireArray() const {
    if (!_value.is_array()) Fail(_value.is_null() ? "missing" : "expected an array");
}

float LevelJson::Float() const {
    if (!_value.is_number()) Fail(_value.is_null() ? "missing" : "expected a number");
    const double value = _value.get<double>();
    if (!std::isfinite(value)) Fail("expected a finite number");
    return float(value);
}

float LevelJson::Float(float min) const {
    const float value = Float();
    if (value < min) Fail("must be at least " + engine::Json(min).dump());
    return value;
}

int LevelJson::Int(int min, int max) const {
    if (!_value.is_number_integer()) Fail(_value.is_null() ? "missing" : "expected a whole number");
    // The range is checked in the wide type, before narrowing to int could change the number.
    const long long value = _value.get<long long>();
    if (value < min || value > max) {
        Fail("must be within " + std::to_string(min) + ".." + std::to_string(max));
    }
    return int(value);
}

bool LevelJson::Bool() const {
    if (!_value.is_boolean()) Fail(_value.is_null() ? "missing" : "expected true or false");
    return _value.get<bool>();
}

std::string LevelJson::String() const {
    if (!_value.is_string()) Fail(_value.is_null() ? "missing" : "expected a string");
    return _value.get<std::string>();
}

engine::Vector2 LevelJson::Vector2() const {
    if (!_value.is_array() || _value.size() != 2) Fail("expected [x, z]");
    return {(*this)[size_t(0)].Float(), (*this)[size_t(1)].Float()};
}

engine::Vector3 LevelJson::Vector3() const {
    if (!_value.is_array() || _value.size() != 3) Fail("expected [x, y, z]");
    return {(*this)[size_t(0)].Float(), (*this)[size_t(1)].Float(), (*this)[size_t(2)].Float()};
}

float LevelJson::Float(std::string_view key, float fallback) const {
    return Has(key) ? (*this)[key].Float() : fallback;
}

// The range applies only to a value that is present; the fallback is returned unchecked.
int LevelJson::Int(std::string_view key, int fallback, int min, int max) const {
    return Has(key) ? (*this)[key].Int(min, max) : fallback;
}

bool LevelJson::Bool(std::string_view key, bool fallback) const {
    return Has(key) ? (*this)[key].Bool() : fallback;
}

std::string LevelJson::String(std::string_view key, const std::string& fallback) const {
    return Has(key) ? (*this)[key].String() : fallback;
}

}  // namespace author
