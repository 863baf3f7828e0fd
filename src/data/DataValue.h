#pragma once
// Lenient reading of stored values through their text form, and floats written so they read back exactly.
#include <optional>
#include <string>

#include "engine/core/Json.h"

namespace Tarnwick::Data {

/// A value is read back through its text: a number stored as 3, 3.0 or "3" fills an integer field alike,
/// and a value that does not parse leaves the field as it was.
class DataValue {
public:
    /// The text of a value: strings as they are, integral numbers without a decimal point, other
    /// numbers in their shortest exact form, booleans "True"/"False". None for null, objects and lists.
    static std::optional<std::string> TextOf(const engine::Json& value);

    /// A 32-bit integer, optionally signed, surrounded by white space at most.
    static bool ParseInt(const std::string& text, int& out);
    /// A finite single-precision number (infinities, NaN and values beyond the float range fail).
    static bool ParseFloat(const std::string& text, float& out);
    /// "true" or "false" in any letter case.
    static bool ParseBool(const std::string& text, bool& out);

    /// Reads dic[key] into field when present and parseable; true when the field was set.
    static bool ReadInt(const engine::Json& dic, const char* key, int& field);
    static bool ReadFloat(const engine::Json& dic, const char* key, float& field);
    static bool ReadString(const engine::Json& dic, const char* key, std::string& field);
    static bool ReadBool(const engine::Json& dic, const char* key, bool& field);

    /// A float as a JSON number holding its shortest decimal form, so the file shows 12.34 (not
    /// 12.340000152587891) and reads back to the same float.
    static engine::Json FloatJson(float value);
};

} // namespace Tarnwick::Data
