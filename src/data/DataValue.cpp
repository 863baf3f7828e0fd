/*
 * Turns JSON values into text and the text into typed fields, so the stored type need not match
 * the field's. The Read functions share ReadWith, which chains key lookup, TextOf and one parser,
 * and assigns only once all three have succeeded. FloatJson is the writing side, needed because
 * JSON numbers are held as doubles. Nothing here keeps state, and number conversion uses to_chars
 * and from_chars, so the process locale has no effect.
 */
#include "data/DataValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Tarnwick::Data {
namespace {

std::string Trim(const std::string& s) {
    const char* ws = " \t\n\r\f\v";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

std::string ShortestDouble(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return {};
    return std::string(buf, end);
}

} // namespace

std::optional<std::string> DataValue::TextOf(const engine::Json& value) {
    switch (value.type()) {
    case engine::Json::value_t::string:
        return value.get<std::string>();
    case engine::Json::value_t::boolean:
        return value.get<bool>() ? "True" : "False";
    case engine::Json::value_t::number_integer:
        return std::to_string(value.get<long long>());
    case engine::Json::value_t::number_unsigned:
        return std::to_string(value.get<unsigned long long>());
    case engine::Json::value_t::number_float: {
        double d = value.get<double>();
        // Whole values print as integers so ParseInt accepts them: 100000.0 gives "100000", where
        // the shortest form would be "1e+05" and the parse would stop at the e. The bound also
        // keeps the cast inside long long.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return std::to_string(static_cast<long long>(d));
        return ShortestDouble(d);
    }
    default:
        return std::nullopt;
    }
}

bool DataValue::ParseInt(const std::string& text, int& out) {
    std::string t = Trim(text);
    // from_chars takes a leading minus but no plus, so one plus is dropped first.
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.empty() || t[0] == '+') return false;
    int v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be used up: "3.5" stops at the point and fails, and 2147483648 is out of
    // range. out is untouched on failure.
    if (ec != std::errc() || end != t.data() + t.size()) return false;
    out = v;
    return true;
}

bool DataValue::ParseFloat(const std::string& text, float& out) {
    std::string t = Trim(text);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.empty() || t[0] == '+') return false;
    float v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars also accepts "inf" and "nan", hence the extra test.
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool DataValue::ParseBool(const std::string& text, bool& out) {
    std::string t = Trim(text);
    for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (t == "true")
        out = true;
    else if (t == "false")
        out = false;
    else
        return false;
    return true;
}

namespace {

// Parses into a temporary, so a failure at any step leaves field alone. A stored 1 for a bool
// becomes "1", which ParseBool rejects, and the default stays.
template <typename T, typename Parse>
bool ReadWith(const engine::Json& dic, const char* key, T& field, Parse parse) {
    if (!dic.is_object()) return false;
    auto it = dic.find(key);
    if (it == dic.end()) return false;
    std::optional<std::string> text = DataValue::TextOf(*it);
    if (!text) return false;
    T value{};
    if (!parse(*text, value)) return false;
    field = value;
    return true;
}

} // namespace

bool DataValue::ReadInt(const engine::Json& dic, const char* key, int& field) {
    return ReadWith(dic, key, field, [](const std::string& t, int& v) { return ParseInt(t, v); });
}

bool DataValue::ReadFloat(const engine::Json& dic, const char* key, float& field) {
    return ReadWith(dic, key, field, [](const std::string& t, float& v) { return ParseFloat(t, v); });
}

bool DataValue::ReadString(const engine::Json& dic, const char* key, std::string& field) {
    return ReadWith(dic, key, field, [](const std::string& t, std::string& v) {
        v = t;
        return true;
    });
}

bool DataValue::ReadBool(const engine::Json& dic, const char* key, bool& field) {
    return ReadWith(dic, key, field, [](const std::string& t, bool& v) { return ParseBool(t, v); });
}

engine::Json DataValue::FloatJson(float value) {
    // JSON has no form for infinity or NaN; the largest float is stored instead, a number
    // ParseFloat can read back.
    if (!std::isfinite(value)) return engine::Json(std::numeric_limits<float>::max());
    char buf[64];
    // Must format the float itself: widened to double first, it would need many more digits to be
    // exact.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return engine::Json(static_cast<double>(value));
    // Parsed back with from_chars: no process locale may turn the point into a comma.
    double shortest = 0;
    if (std::from_chars(buf, end, shortest).ec != std::errc()) shortest = value;
    return engine::Json(shortest);
}

} // namespace Tarnwick::Data
