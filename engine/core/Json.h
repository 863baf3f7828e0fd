#pragma once
// The JSON value tree used for data files; ordered so that written files keep their key order.
#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
} // namespace engine
