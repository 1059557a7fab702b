// A small strict JSON reader (RFC 8259): one value, no comments, no trailing
// commas, no NaN or Infinity, no duplicate keys, nesting at most kMaxDepth
// deep. Numbers keep their text, so the caller converts them exactly.
//
// The parsed values lie in one array in document order, each a few words:
// a value's text is a view of the parsed text (or, for a string with
// escapes, of the document's own copy), so the parsed text must outlive the
// document. A caller that knows how many values a sound document holds
// gives that limit, and a larger document is refused before it is all read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kornbel {

struct JsonMember;

class JsonValue {
public:
    enum class Kind : std::uint8_t { kNull, kBool, kNumber, kString, kArray, kObject };

    Kind kind = Kind::kNull;
    bool boolean = false;
    std::string_view text;  // a number's text as written, or a string's content

    // An array's items in order; an object's members in file order.
    class Items;
    class Members;
    Items items() const;
    Members members() const;
    // An array's item k, k < items().size(); visits the items before it.
    const JsonValue& Item(std::size_t k) const;
    // The member called `key` of an object, or null.
    const JsonValue* Find(std::string_view key) const;

private:
    friend class JsonParser;
    // The next value after this one and everything inside it.
    const JsonValue* Next() const { return this + span_; }

    std::uint32_t count_ = 0;  // an array's items or an object's members
    std::uint32_t span_ = 1;   // values from this one to its last inner one, itself included
};

struct JsonMember {
    std::string_view key;
    const JsonValue& value;
};

class JsonValue::Items {
public:
    class iterator {
    public:
        using value_type = JsonValue;
        using difference_type = std::ptrdiff_t;
        explicit iterator(const JsonValue* at = nullptr) : at_(at) {}
        const JsonValue& operator*() const { return *at_; }
        iterator& operator++() {
            at_ = at_->Next();
            return *this;
        }
        bool operator==(const iterator&) const = default;

    private:
        const JsonValue* at_;
    };
    Items(const JsonValue* first, const JsonValue* end, std::size_t count)
        : first_(first), end_(end), count_(count) {}
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(end_); }

private:
    const JsonValue* first_;
    const JsonValue* end_;
    std::size_t count_;
};

// An object's values alternate: key (a string), then its value.
class JsonValue::Members {
public:
    class iterator {
    public:
        explicit iterator(const JsonValue* at = nullptr) : at_(at) {}
        JsonMember operator*() const { return {at_->text, at_[1]}; }
        iterator& operator++() {
            at_ = at_[1].Next();
            return *this;
        }
        bool operator==(const iterator&) const = default;

    private:
        const JsonValue* at_;
    };
    Members(const JsonValue* first, const JsonValue* end, std::size_t count)
        : first_(first), end_(end), count_(count) {}
    std::size_t size() const { return count_; }
    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(end_); }

private:
    const JsonValue* first_;
    const JsonValue* end_;
    std::size_t count_;
};

// What a parse gives: the values, the first of which is the document's.
class JsonDocument {
public:
    const JsonValue& root() const { return values_.front(); }
    std::size_t value_count() const { return values_.size(); }

private:
    friend class JsonParser;
    std::vector<JsonValue> values_;
    // Strings with escapes, as their content; never reallocated once made,
    // since values view it.
    std::unique_ptr<char[]> decoded_;
};

// The kind's name as an error message uses it: "a number", "an object", ...
const char* JsonKindName(JsonValue::Kind kind);

struct [[nodiscard]] JsonParse {
    std::optional<JsonDocument> document;
    std::string error;  // where and what, when document is empty
};

// Refuses a document of more than `max_values` values (keys count as values).
JsonParse ParseJson(std::string_view text, std::size_t max_values = SIZE_MAX);

// The start of `text` as a message quotes it: at most kExcerptBytes bytes,
// cut at a character's start, "..." after it when cut.
inline constexpr std::size_t kExcerptBytes = 40;
std::string Excerpt(std::string_view text);

}  // namespace Kornbel
