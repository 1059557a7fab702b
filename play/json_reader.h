// A small strict JSON reader (RFC 8259): one value, no comments, no trailing
// commas, no NaN or Infinity, no duplicate keys, nesting at most kMaxDepth
// deep. Numbers keep their text, so the caller converts them exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kornbel {

struct JsonMember;

struct JsonValue {
    enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };

    Kind kind = Kind::kNull;
    bool boolean = false;
    std::string text;  // a number's text as written, or a string's content
    std::vector<JsonValue> items;
    std::vector<JsonMember> members;  // in file order

    // The member called `key` of an object, or null.
    const JsonValue* Find(std::string_view key) const;
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

// The kind's name as an error message uses it: "a number", "an object", ...
const char* JsonKindName(JsonValue::Kind kind);

struct JsonParse {
    std::optional<JsonValue> value;
    std::string error;  // where and what, when value is empty
};

JsonParse ParseJson(std::string_view text);

}  // namespace Kornbel
