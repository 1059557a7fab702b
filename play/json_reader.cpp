/*
 * Parses one strict JSON document into a JsonValue tree by recursive descent. The Parser walks a
 * string_view with one position, and Document calls Value, which dispatches to Object, Array,
 * String, Number or a literal. Every fault goes through Fail, which keeps only the first message;
 * callers check failed() and return at once. A failed parse discards whatever part of the tree was
 * built and returns only the error. Strings are unescaped into UTF-8, and numbers keep their text.
 */
#include "json_reader.h"

#include <cstdint>
#include <optional>
#include <set>

namespace Kornbel {

namespace {

// Deep enough for any document this program reads, shallow enough that the
// recursion cannot exhaust the stack.
constexpr int kMaxDepth = 16;

// Holds only the view of the text, so the text must outlive the parse; the values it returns own
// their strings.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    JsonParse Document() {
        SkipSpace();
        JsonValue value = Value(0);
        SkipSpace();
        // Only whitespace may follow the one value, so "1 2" fails here.
        if (!failed() && pos_ != text_.size())
            Fail("unexpected text after the end of the document");
        if (failed()) return {std::nullopt, error_};
        return {std::move(value), {}};
    }

private:
    // Records the first fault; every step stops at once when one is recorded.
    void Fail(const std::string& what) {
        // Later faults are ignored, so the message names the first one found.
        if (failed()) return;
        // At the end of the text the message is always the truncation one, whatever `what` says.
        if (pos_ >= text_.size()) {
            error_ = "the text ends early (truncated?)";
            return;
        }
        // Line and column are counted from the start up to pos_, both from 1; the column counts
        // bytes, not characters.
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

    JsonValue Value(int depth) {
        // At the end Peek gives '\0', which takes the default branch; its second Fail is ignored.
        if (AtEnd()) Fail("expected a value");
        switch (Peek()) {
            case '{':
                // Only containers add a level: a top-level object is depth 1, and its members are
                // read at that depth.
                return Object(depth + 1);
            case '[':
                return Array(depth + 1);
            case '"': {
                JsonValue v;
                v.kind = JsonValue::Kind::kString;
                if (std::optional<std::string> content = String()) v.text = std::move(*content);
                return v;
            }
            case 't':
                return Literal("true", JsonValue::Kind::kBool, true);
            case 'f':
                return Literal("false", JsonValue::Kind::kBool, false);
            case 'n':
                return Literal("null", JsonValue::Kind::kNull, false);
            default:
                // Only '-' or a digit can begin a number, so "+1" and ".5" are refused.
                if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) return Number();
                Fail("expected a value");
                return {};
        }
    }

    JsonValue Literal(std::string_view word, JsonValue::Kind kind, bool boolean) {
        if (text_.substr(pos_, word.size()) != word) {
            Fail("expected a value");
            return {};
        }
        pos_ += word.size();
        JsonValue v;
        v.kind = kind;
        v.boolean = boolean;
        return v;
    }

    // Needs at least one digit, then consumes all the digits that follow.
    bool Digits() {
        if (AtEnd() || Peek() < '0' || Peek() > '9') {
            Fail("expected a digit");
            return false;
        }
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++pos_;
        return true;
    }

    JsonValue Number() {
        const std::size_t start = pos_;
        if (Peek() == '-') ++pos_;
        // A leading 0 stands alone: in "01" the '1' is left over, and the caller then fails on it.
        if (Peek() == '0') {
            ++pos_;
        } else if (!Digits()) {
            return {};
        }
        if (Peek() == '.') {
            ++pos_;
            if (!Digits()) return {};
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++pos_;
            if (Peek() == '+' || Peek() == '-') ++pos_;
            if (!Digits()) return {};
        }
        JsonValue v;
        v.kind = JsonValue::Kind::kNumber;
        // The whole lexeme is kept, sign and exponent included: "-0.5e+3" stays as written.
        v.text = std::string(text_.substr(start, pos_ - start));
        return v;
    }

    // Four hex digits, or nothing after recording the fault.
    std::optional<unsigned> Hex4() {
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
            // "00e9" gives 0xE9; a '\0' at the end of the text fails the digit test.
            code = code * 16 + digit;
            ++pos_;
        }
        return code;
    }

    // Encodes code points up to 0x10FFFF in one to four bytes: 0xE9 becomes 0xC3 0xA9.
    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // The code point of the escape after a backslash, or nothing after
    // recording the fault.
    std::optional<std::uint32_t> Escape() {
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
                // A lone low surrogate, or a high one without a valid low half, lands here.
                if (!low || *low < 0xDC00 || *low > 0xDFFF) {
                    Fail("unpaired surrogate in a \\u escape");
                    return std::nullopt;
                }
                return 0x10000 + ((*high - 0xD800) << 10) + (*low - 0xDC00);
            }
            default:
                // Steps back so the reported column points at the bad escape letter.
                --pos_;
                Fail("unknown escape in a string");
                return std::nullopt;
        }
    }

    // A string's content, or nothing after recording the fault.
    std::optional<std::string> String() {
        if (!Expect('"', "'\"'")) return std::nullopt;
        std::string out;
        while (true) {
            if (AtEnd()) {
                Fail("unterminated string");
                return std::nullopt;
            }
            const char c = Peek();
            if (c == '"') break;
            // The cast keeps bytes of 0x80 and above, the UTF-8 of the text, out of this test, so
            // they are copied unchanged.
            if (static_cast<unsigned char>(c) < 0x20) {
                Fail("control character in a string");
                return std::nullopt;
            }
            ++pos_;
            if (c == '\\') {
                const std::optional<std::uint32_t> code = Escape();
                if (!code) return std::nullopt;
                AppendUtf8(out, *code);
            } else {
                out += c;
            }
        }
        // Steps past the closing quote.
        ++pos_;
        return out;
    }

    JsonValue Array(int depth) {
        JsonValue v;
        v.kind = JsonValue::Kind::kArray;
        // Refused before anything inside is read, so at most kMaxDepth containers can nest.
        if (depth > kMaxDepth) {
            Fail("nested too deeply");
            return v;
        }
        ++pos_;
        SkipSpace();
        // "[ ]" is an empty array; a trailing comma as in "[1,]" fails in Value with "expected a
        // value".
        if (Peek() == ']') {
            ++pos_;
            return v;
        }
        while (true) {
            SkipSpace();
            v.items.push_back(Value(depth));
            // The partly built array is returned, but Document drops it once failed() is set.
            if (failed()) return v;
            SkipSpace();
            if (Peek() == ']') break;
            if (!Expect(',', "',' or ']'")) return v;
        }
        ++pos_;
        return v;
    }

    JsonValue Object(int depth) {
        JsonValue v;
        v.kind = JsonValue::Kind::kObject;
        if (depth > kMaxDepth) {
            Fail("nested too deeply");
            return v;
        }
        ++pos_;
        SkipSpace();
        if (Peek() == '}') {
            ++pos_;
            return v;
        }
        std::set<std::string> keys;
        while (true) {
            SkipSpace();
            if (Peek() != '"') {
                Fail("expected a key in quotes");
                return v;
            }
            const std::size_t key_pos = pos_;
            std::optional<std::string> key = String();
            if (!key) return v;
            if (!keys.insert(*key).second) {
                // Moves back to the key's opening quote, so the error's position points at the
                // repeated key.
                pos_ = key_pos;
                Fail("key \"" + *key + "\" given twice");
                return v;
            }
            SkipSpace();
            if (!Expect(':', "':'")) return v;
            SkipSpace();
            JsonValue member = Value(depth);
            if (failed()) return v;
            // Members keep file order; only failed members are left out, and then the whole parse
            // fails.
            v.members.push_back({std::move(*key), std::move(member)});
            SkipSpace();
            if (Peek() == '}') break;
            if (!Expect(',', "',' or '}'")) return v;
        }
        ++pos_;
        return v;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

// Linear search that returns the first match; objects from the parser have unique keys.
const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const JsonMember& member : members) {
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
    // Reached only for a value outside the enum.
    return "a value";
}

// A fresh Parser for each call, so no position or error carries over from one document to the
// next.
JsonParse ParseJson(std::string_view text) { return Parser(text).Document(); }

}  // namespace Kornbel
