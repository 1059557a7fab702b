/*
 * Parses JSON text into one flat vector of values, with each container placed before its contents.
 * A container records how many values it spans, so a reader can skip over it in one step.
 * JsonParser is a one-shot recursive descent parser. Every step checks the first recorded fault
 * and stops, so a single error message with its line and column comes back. String contents and
 * number text are views into the input, except strings with escapes, which point into a single
 * buffer the document owns. JsonValue's iterators walk the vector by following those spans.
 */
#include "play/state/json_reader.h"

#include <cstdint>
#include <optional>
#include <unordered_set>

namespace Kornbel {

namespace {

// Deep enough for any document this program reads, shallow enough that the
// recursion cannot exhaust the stack.
constexpr int kMaxDepth = 16;

}  // namespace

// Each instance parses once: Document is called a single time and moves the result out.
class JsonParser {
public:
    JsonParser(std::string_view text, std::size_t max_values)
        : text_(text), max_values_(max_values) {}

    JsonParse Document() {
        SkipSpace();
        Value(0);
        SkipSpace();
        // Anything but whitespace after the first value, such as "1 2", is refused.
        if (!failed() && pos_ != text_.size())
            Fail("unexpected text after the end of the document");
        if (failed()) return {std::nullopt, error_};
        return {std::move(document_), {}};
    }

private:
    std::vector<JsonValue>& values() { return document_.values_; }

    // Records the first fault; every step stops at once when one is recorded.
    void Fail(const std::string& what) {
        // Keeps the first fault only; later faults are usually caused by it.
        if (failed()) return;
        // A fault at the end of the text usually means the input was cut off, so it gets a message
        // of its own instead of a position.
        if (pos_ >= text_.size()) {
            error_ = "the text ends early (truncated?)";
            return;
        }
        // Line and column are counted by scanning from the start only when a fault is recorded.
        // Columns count bytes, not characters.
        int line = 1, column = 1;
        for (std::size_t k = 0; k < pos_; ++k) {
            if (text_[k] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        error_ =
            "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    }

    bool failed() const { return !error_.empty(); }

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) {
            ++pos_;
        }
    }

    bool Expect(char c, const char* what) {
        if (AtEnd() || Peek() != c) {
            Fail(std::string("expected ") + what);
            return false;
        }
        ++pos_;
        return true;
    }

    // A new value at the end of the array, or none past the limit.
    std::optional<std::size_t> Add(JsonValue::Kind kind) {
        // Checking the limit before each append refuses a huge document before it is fully parsed.
        // Keys count toward the limit.
        if (values().size() >= max_values_) {
            Fail("more values than the document may hold (" + std::to_string(max_values_) + ")");
            return std::nullopt;
        }
        values().emplace_back().kind = kind;
        return values().size() - 1;
    }

    // One value and everything inside it, appended.
    void Value(int depth) {
        // Reaching the end where a value is expected records the truncation message. Every case
        // below starts from a character that is known to exist.
        if (AtEnd()) Fail("expected a value");
        if (failed()) return;
        switch (Peek()) {
            case '{':
                return Container(depth + 1, JsonValue::Kind::kObject);
            case '[':
                return Container(depth + 1, JsonValue::Kind::kArray);
            case '"':
                return StringValue();
            case 't':
                return Literal("true", JsonValue::Kind::kBool, true);
            case 'f':
                return Literal("false", JsonValue::Kind::kBool, false);
            case 'n':
                return Literal("null", JsonValue::Kind::kNull, false);
            default:
                if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) return Number();
                Fail("expected a value");
        }
    }

    void Literal(std::string_view word, JsonValue::Kind kind, bool boolean) {
        // A prefix such as "tru" at the end, or "nul" followed by other text, fails here. substr
        // clamps at the end of the text.
        if (text_.substr(pos_, word.size()) != word) {
            Fail("expected a value");
            return;
        }
        pos_ += word.size();
        if (const auto k = Add(kind)) values()[*k].boolean = boolean;
    }

    bool Digits() {
        if (AtEnd() || Peek() < '0' || Peek() > '9') {
            Fail("expected a digit");
            return false;
        }
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++pos_;
        return true;
    }

    // Checks the grammar and stores the text unconverted. A leading zero takes no more digits, so
    // "01" stores "0" and the caller then fails at the "1".
    void Number() {
        const std::size_t start = pos_;
        if (Peek() == '-') ++pos_;
        if (Peek() == '0') {
            ++pos_;
        } else if (!Digits()) {
            return;
        }
        if (Peek() == '.') {
            ++pos_;
            if (!Digits()) return;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++pos_;
            if (Peek() == '+' || Peek() == '-') ++pos_;
            if (!Digits()) return;
        }
        if (const auto k = Add(JsonValue::Kind::kNumber)) {
            values()[*k].text = text_.substr(start, pos_ - start);
        }
    }

    // Four hex digits, or nothing after recording the fault.
    std::optional<unsigned> Hex4() {
        // At the end of the text Peek returns '\0', which is not a hex digit, so a truncated
        // escape fails here.
        unsigned code = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = Peek();
            unsigned digit = 0;
            if (c >= '0' && c <= '9') {
                digit = static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<unsigned>(c - 'A' + 10);
            } else {
                Fail("expected four hex digits after \\u");
                return std::nullopt;
            }
            code = code * 16 + digit;
            ++pos_;
        }
        return code;
    }

    // Appends the UTF-8 bytes of `code` to the decoded string being made.
    void AppendUtf8(std::uint32_t code) {
        auto put = [this](std::uint32_t byte) {
            decoded_at_[decoded_length_++] = static_cast<char>(byte);
        };
        if (code < 0x80) {
            put(code);
        } else if (code < 0x800) {
            put(0xC0 | (code >> 6));
            put(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            put(0xE0 | (code >> 12));
            put(0x80 | ((code >> 6) & 0x3F));
            put(0x80 | (code & 0x3F));
        } else {
            put(0xF0 | (code >> 18));
            put(0x80 | ((code >> 12) & 0x3F));
            put(0x80 | ((code >> 6) & 0x3F));
            put(0x80 | (code & 0x3F));
        }
    }

    // The code point of the escape after a backslash, or nothing after
    // recording the fault.
    std::optional<std::uint32_t> Escape() {
        // pos_ is just past the backslash. At the end of the text Peek's '\0' falls into the
        // default case.
        const char c = Peek();
        ++pos_;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                return static_cast<std::uint32_t>(c);
            case 'b':
                return '\b';
            case 'f':
                return '\f';
            case 'n':
                return '\n';
            case 'r':
                return '\r';
            case 't':
                return '\t';
            case 'u': {
                const std::optional<unsigned> high = Hex4();
                if (!high) return std::nullopt;
                if (*high < 0xD800 || *high > 0xDFFF) return *high;
                std::optional<unsigned> low;
                if (*high <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
                    pos_ += 2;
                    low = Hex4();
                    if (!low) return std::nullopt;
                }
                if (!low || *low < 0xDC00 || *low > 0xDFFF) {
                    Fail("unpaired surrogate in a \\u escape");
                    return std::nullopt;
                }
                return 0x10000 + ((*high - 0xD800) << 10) + (*low - 0xDC00);
            }
            default:
                // Steps back so the position reported is the unknown escape letter itself.
                --pos_;
                Fail("unknown escape in a string");
                return std::nullopt;
        }
    }

    // A string's content, or nothing after recording the fault. Without
    // escapes it is a view of the text; with them, of the decoded copy,
    // which is never longer than the text it comes from: room for the rest
    // of the text, made at the first escape, is room enough.
    std::optional<std::string_view> String() {
        if (!Expect('"', "'\"'")) return std::nullopt;
        const std::size_t start = pos_;
        // The fast scan stops at the closing quote, a backslash, a control character or the end.
        // Only the quote case can return a view of the text directly.
        while (!AtEnd() && Peek() != '"' && Peek() != '\\' &&
               static_cast<unsigned char>(Peek()) >= 0x20) {
            ++pos_;
        }
        if (Peek() == '"') {
            ++pos_;
            return text_.substr(start, pos_ - 1 - start);
        }
        // The buffer is allocated once, at the first string with escapes, sized to the rest of the
        // text from that string's start. Later strings start further on, so their decoded forms
        // still fit after decoded_end_.
        if (document_.decoded_ == nullptr) {
            document_.decoded_.reset(new char[text_.size() - start]);
            decoded_end_ = document_.decoded_.get();
        }
        decoded_at_ = decoded_end_;
        decoded_length_ = 0;
        // Copies the plain prefix that the fast scan already passed.
        for (std::size_t k = start; k < pos_; ++k) decoded_at_[decoded_length_++] = text_[k];
        while (true) {
            if (AtEnd()) {
                Fail("unterminated string");
                return std::nullopt;
            }
            const char c = Peek();
            if (c == '"') break;
            // Raw control characters are not allowed inside JSON strings; they must be escaped.
            if (static_cast<unsigned char>(c) < 0x20) {
                Fail("control character in a string");
                return std::nullopt;
            }
            ++pos_;
            if (c == '\\') {
                const std::optional<std::uint32_t> code = Escape();
                if (!code) return std::nullopt;
                AppendUtf8(*code);
            } else {
                decoded_at_[decoded_length_++] = c;
            }
        }
        ++pos_;
        // The next decoded string starts after this one, so earlier views stay intact.
        decoded_end_ = decoded_at_ + decoded_length_;
        return std::string_view(decoded_at_, decoded_length_);
    }

    void StringValue() {
        const std::optional<std::string_view> content = String();
        if (!content) return;
        if (const auto k = Add(JsonValue::Kind::kString)) values()[*k].text = *content;
    }

    // An array or an object: its items, or its members as key and value in
    // turn, follow it in the array of values.
    void Container(int depth, JsonValue::Kind kind) {
        // The slot is taken before the contents so that the container comes first in document
        // order; count_ and span_ are filled in once it is closed. The depth check comes after, so
        // the container itself counts toward the value limit.
        const std::optional<std::size_t> at = Add(kind);
        if (!at) return;
        // Depth is 1 for a top-level container, so 16 nested levels are allowed and the 17th
        // fails.
        if (depth > kMaxDepth) {
            Fail("nested too deeply");
            return;
        }
        const bool object = kind == JsonValue::Kind::kObject;
        const char close = object ? '}' : ']';
        ++pos_;
        SkipSpace();
        std::uint32_t count = 0;
        // An empty container closes at once. A trailing comma, as in "[1,]", reaches Value or Key
        // with the closing bracket and fails there.
        if (Peek() == close) {
            ++pos_;
        } else {
            // Keys are compared by content, whether they view the text or the decoded buffer. One
            // set is kept per object, so the same key may appear in different objects.
            std::unordered_set<std::string_view> keys;
            while (true) {
                SkipSpace();
                if (object && !Key(keys)) return;
                Value(depth);
                if (failed()) return;
                ++count;
                SkipSpace();
                if (Peek() == close) break;
                if (!Expect(',', object ? "',' or '}'" : "',' or ']'")) return;
            }
            ++pos_;
        }
        JsonValue& v = values()[*at];
        v.count_ = count;
        // The span counts this value and everything inside it; for example, {"a":[1,2]} gives the
        // object a span of 5 (object, key, array, 1, 2) and the array a span of 3.
        v.span_ = static_cast<std::uint32_t>(values().size() - *at);
    }

    // A member's key and the ':' after it.
    bool Key(std::unordered_set<std::string_view>& keys) {
        if (Peek() != '"') {
            Fail("expected a key in quotes");
            return false;
        }
        const std::size_t key_pos = pos_;
        const std::optional<std::string_view> key = String();
        if (!key) return false;
        if (!keys.insert(*key).second) {
            // Moves back so the duplicate fault reports the position of the repeated key's opening
            // quote.
            pos_ = key_pos;
            Fail("key \"" + Excerpt(*key) + "\" given twice");
            return false;
        }
        // The key is stored as a string value right before its member's value, which is the
        // alternation that Members walks.
        if (const auto k = Add(JsonValue::Kind::kString)) {
            values()[*k].text = *key;
        } else {
            return false;
        }
        SkipSpace();
        if (!Expect(':', "':'")) return false;
        SkipSpace();
        return true;
    }

    std::string_view text_;
    std::size_t max_values_;
    std::size_t pos_ = 0;
    std::string error_;
    JsonDocument document_;
    // The decoded string being made, and the end of those made.
    char* decoded_at_ = nullptr;
    std::size_t decoded_length_ = 0;
    char* decoded_end_ = nullptr;
};

// A value that is not an array yields an empty range starting past itself.
JsonValue::Items JsonValue::items() const {
    if (kind != Kind::kArray) return {Next(), Next(), 0};
    return {this + 1, Next(), count_};
}

JsonValue::Members JsonValue::members() const {
    if (kind != Kind::kObject) return {Next(), Next(), 0};
    return {this + 1, Next(), count_};
}

// Costs one span hop per earlier item, not a random access.
const JsonValue& JsonValue::Item(std::size_t k) const {
    const JsonValue* item = this + 1;
    for (; k > 0; --k) item = item->Next();
    return *item;
}

// A linear search in file order. Parsing refuses duplicate keys, so at most one member matches.
const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const JsonMember member : members()) {
        if (member.key == key) return &member.value;
    }
    return nullptr;
}

const char* JsonKindName(JsonValue::Kind kind) {
    switch (kind) {
        case JsonValue::Kind::kNull:
            return "null";
        case JsonValue::Kind::kBool:
            return "true or false";
        case JsonValue::Kind::kNumber:
            return "a number";
        case JsonValue::Kind::kString:
            return "a string";
        case JsonValue::Kind::kArray:
            return "an array";
        case JsonValue::Kind::kObject:
            return "an object";
    }
    // Only reached for a value outside the listed enumerators.
    return "a value";
}

JsonParse ParseJson(std::string_view text, std::size_t max_values) {
    return JsonParser(text, max_values).Document();
}

std::string Excerpt(std::string_view text) {
    if (text.size() <= kExcerptBytes) return std::string(text);
    // Backs up to the start of a character; for example, when byte 40 is the second byte of a
    // two-byte character starting at 39, 39 bytes are kept and "..." is added.
    std::size_t cut = kExcerptBytes;
    // Not inside a character: UTF-8 continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

}  // namespace Kornbel
