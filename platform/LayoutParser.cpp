/*
 * Reads a form's text layout into a TLayoutNode tree: nested "object Name: Class ... end" blocks
 * that hold "name = value" lines. The values are converted on demand for the code that applies
 * them. ParseLayout runs a recursive-descent Parser over a string_view, and every method advances
 * the parser's shared position and line counter. Names and values are copied out, so the text need
 * not outlive the call. A parse error throws EReadError with the line reached, while the
 * TLayoutValue accessors throw EReadError without a line for a value of the wrong kind or range.
 */
#include "LayoutParser.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "Excerpt.h"
#include "SysUtils.h"
#include "Utf8.h"

namespace {

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Binary values carry whole pictures: one table look-up a character keeps them quick.
constexpr signed char NotHex = -1;
// Whitespace inside a binary value. Any character that is neither a hex digit nor blank stays
// NotHex, and that ends the value.
constexpr signed char Blank = -2;
constexpr std::array<signed char, 256> HexTable = [] {
    std::array<signed char, 256> table{};
    table.fill(NotHex);
    for (int c = '0'; c <= '9'; ++c) table[c] = static_cast<signed char>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) table[c] = static_cast<signed char>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) table[c] = static_cast<signed char>(c - 'A' + 10);
    for (char c : {' ', '\t', '\n', '\v', '\f', '\r'}) table[static_cast<unsigned char>(c)] = Blank;
    return table;
}();

bool IsHexDigit(char c) { return HexTable[static_cast<unsigned char>(c)] >= 0; }

// Limits how deep Object recurses into nested components. The root does not count, so 64 levels
// below it are read and the 65th fails.
constexpr int MaxNesting = 64;

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    // The whole text must be one root object. Anything but blanks after its end fails.
    TLayoutNode Document()
    {
        // Editors on some systems start UTF-8 text with a byte-order mark.
        if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
        TLayoutNode root = Object();
        SkipBlanks();
        if (pos_ < text_.size()) Fail("text after the final \"end\"");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& message) const
    {
        // Every parse error ends here, so each message carries the line that reading had reached
        // when it was raised.
        throw EReadError("Layout line " + std::to_string(line_) + ": " + message);
    }

    // Counts lines as it passes newlines. Binary is the only other place that does, and strings
    // cannot span lines, so line_ stays in step with pos_.
    void SkipBlanks()
    {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') ++line_;
            if (!std::isspace(static_cast<unsigned char>(c))) break;
            ++pos_;
        }
    }

    // Returns '\0' for the end of the text, after any blanks are skipped.
    char Peek()
    {
        SkipBlanks();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }

    void Expect(char c)
    {
        if (Peek() != c) Fail(std::string("\"") + c + "\" expected" + Found());
        ++pos_;
    }

    // What stands at the current place, for a message; nothing at the end of the text.
    std::string Found()
    {
        if (Peek() == '\0') return {};
        size_t end = pos_ + 1;
        if (IsIdentChar(text_[pos_]))
            while (end < text_.size() && IsIdentChar(text_[end])) ++end;
        return ", found \"" + Excerpt(text_.substr(pos_, end - pos_)) + "\"";
    }

    // An identifier, dotted for sub-properties.
    std::string Name()
    {
        SkipBlanks();
        if (pos_ >= text_.size() || !IsIdentStart(text_[pos_])) Fail("name expected" + Found());
        // Dots are taken after the first character, so Font.Height is read as a single name.
        const size_t start = pos_;
        while (pos_ < text_.size() && (IsIdentChar(text_[pos_]) || text_[pos_] == '.')) ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    // Matches a lowercase word in any case, and the word must end there: "END" matches "end" but
    // "endless" does not. Nothing is consumed.
    bool AtKeyword(std::string_view word)
    {
        SkipBlanks();
        if (text_.substr(pos_, word.size()).size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text_[pos_ + i])) != word[i]) return false;
        const size_t end = pos_ + word.size();
        return end >= text_.size() || !IsIdentChar(text_[end]);
    }

    TLayoutNode Object()
    {
        if (!AtKeyword("object") && !AtKeyword("inherited") && !AtKeyword("inline")) Fail("\"object\" expected" + Found());
        // The keyword itself reads as a name and is dropped.
        Name();
        TLayoutNode node;
        // The node's line is the keyword's line, taken before the blanks ahead of the name are
        // skipped.
        node.line = line_;
        node.name = Name();
        Expect(':');
        node.className = Name();
        for (;;) {
            if (AtKeyword("end")) {
                pos_ += 3;
                return node;
            }
            if (AtKeyword("object") || AtKeyword("inherited") || AtKeyword("inline")) {
                // depth_ counts the levels below the root and drops back as each child returns.
                if (++depth_ > MaxNesting)
                    Fail("components nested more than " + std::to_string(MaxNesting) + " deep; the layout reader stops there");
                node.children.push_back(Object());
                --depth_;
                continue;
            }
            if (Peek() == '\0') Fail("\"end\" expected for " + Excerpt(node.name));
            TLayoutProperty property;
            property.name = Name();
            property.line = line_;
            Expect('=');
            property.value = Value();
            node.properties.push_back(std::move(property));
        }
    }

    TLayoutValue Value()
    {
        TLayoutValue v;
        v.line = line_;
        // The first character alone picks the kind of value.
        const char c = Peek();
        if (c == '\'' || c == '#') {
            v.kind = TLayoutValue::String;
            v.text = StringExpression();
        } else if (c == '[') {
            v.kind = TLayoutValue::Set;
            ++pos_;
            // An empty set "[]" gives no items. Otherwise names are split by commas, and a
            // trailing comma fails in Name.
            if (Peek() != ']')
                for (;;) {
                    v.items.push_back(Name());
                    if (Peek() != ',') break;
                    ++pos_;
                }
            Expect(']');
        } else if (c == '(') {
            v.kind = TLayoutValue::List;
            ++pos_;
            // List items are string expressions one after another with no separator. A text that
            // ends before ")" fails.
            while (Peek() != ')') {
                if (Peek() == '\0') Fail("\")\" expected");
                v.items.push_back(StringExpression());
            }
            ++pos_;
        } else if (c == '{') {
            v.kind = TLayoutValue::Binary;
            ++pos_;
            Binary(v.bytes);
        } else if (c == '-' || c == '+' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
            Number(v);
        } else if (IsIdentStart(c)) {
            v.kind = TLayoutValue::Identifier;
            v.text = Name();
        } else {
            Fail("value expected" + Found());
        }
        return v;
    }

    // 'text'#13#10'more' + 'next line': adjacent parts join, and so do parts joined by "+";
    // parts apart are separate strings, as in a list.
    std::string StringExpression()
    {
        std::string out;
        if (Peek() != '\'' && Peek() != '#') Fail("string expected");
        for (;;) {
            StringPart(out);
            // Parts join only when the next one follows with no blank between, since text_ is
            // checked directly rather than through Peek. So 'a' 'b' inside a list gives two items.
            if (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#')) continue;
            if (Peek() != '+') return out;
            ++pos_;
            if (Peek() != '\'' && Peek() != '#') Fail("string expected after \"+\"");
        }
    }

    void StringPart(std::string& out)
    {
        if (text_[pos_] == '#') {
            ++pos_;
            // A #code is a decimal Unicode code point appended through AppendUtf8: #13#10 gives a
            // carriage return and a line feed.
            std::uint32_t code = 0;
            size_t digits = 0;
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
                code = code * 10 + static_cast<std::uint32_t>(text_[pos_++] - '0');
                // Checking after every digit keeps code from overflowing std::uint32_t: it is at
                // most 0x10FFFF before the next multiply by 10.
                if (++digits > 7 || code > 0x10FFFF) Fail("character code out of range");
            }
            if (digits == 0) Fail("character code expected after \"#\"");
            AppendUtf8(out, code);
            return;
        }
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size() || text_[pos_] == '\n') Fail("unterminated string");
            if (text_[pos_] == '\'') {
                // Two quotes stand for one quote: 'it''s' gives it's.
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                    out += '\'';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return;
            }
            out += text_[pos_++];
        }
    }

    void Number(TLayoutValue& v)
    {
        SkipBlanks();
        const size_t start = pos_;
        bool negative = false;
        // The sign stays in the token for the decimal path below, where from_chars reads a minus
        // itself.
        if (text_[pos_] == '-' || text_[pos_] == '+') negative = text_[pos_++] == '-';
        if (pos_ < text_.size() && text_[pos_] == '$') {
            ++pos_;
            const size_t digits = pos_;
            while (pos_ < text_.size() && IsHexDigit(text_[pos_])) ++pos_;
            if (pos_ == digits) Fail("hexadecimal digits expected after \"$\"");
            std::uint64_t value = 0;
            const auto [end, error] = std::from_chars(text_.data() + digits, text_.data() + pos_, value, 16);
            // The magnitude of the most negative number is one more than that of the most positive.
            const std::uint64_t limit = std::uint64_t{std::numeric_limits<std::int64_t>::max()} + (negative ? 1 : 0);
            if (error != std::errc() || value > limit) OutOfRange(start);
            v.kind = TLayoutValue::Integer;
            // Negating in unsigned arithmetic also reaches the lowest value. For
            // -$8000000000000000, value is 2^63 and 0 - value is again 2^63, which casts to the
            // most negative 64-bit integer.
            v.integer = negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
            return;
        }
        // Takes digits, points and exponent letters, and a sign only right after an exponent
        // letter. A leading sign was consumed above, so text_[pos_ - 1] is read only past the
        // token's first character.
        while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.' ||
                                       text_[pos_] == 'e' || text_[pos_] == 'E' ||
                                       ((text_[pos_] == '-' || text_[pos_] == '+') &&
                                        (text_[pos_ - 1] == 'e' || text_[pos_ - 1] == 'E'))))
            ++pos_;
        const std::string_view token = text_.substr(start, pos_ - start);
        // Any point or exponent letter makes the token a Float: 1e3 is a Float, 1000 an Integer.
        const bool isFloat = token.find_first_of(".eE") != std::string_view::npos;
        // Skips a leading plus, because from_chars accepts a leading minus but not a plus.
        const char* first = token.data() + (token[0] == '+' ? 1 : 0);
        const char* last = token.data() + token.size();
        if (isFloat) {
            v.kind = TLayoutValue::Float;
            auto [end, error] = std::from_chars(first, last, v.number);
            // A result from_chars cannot hold counts as out of range, and so does any result that
            // is not finite.
            if (error == std::errc::result_out_of_range || (error == std::errc() && !std::isfinite(v.number)))
                OutOfRange(start);
            // end must reach the token's end. In "1e" the exponent has no digits, so from_chars
            // stops before the e and the token is refused.
            if (error != std::errc() || end != last) Fail("bad number \"" + Excerpt(token) + "\"");
        } else {
            v.kind = TLayoutValue::Integer;
            auto [end, error] = std::from_chars(first, last, v.integer);
            if (error == std::errc::result_out_of_range) OutOfRange(start);
            if (error != std::errc() || end != last) Fail("bad number \"" + Excerpt(token) + "\"");
        }
    }

    [[noreturn]] void OutOfRange(size_t start) const
    {
        Fail("bad number \"" + Excerpt(text_.substr(start, pos_ - start)) + "\": out of range");
    }

    void Binary(std::vector<std::uint8_t>& bytes)
    {
        const size_t close = text_.find('}', pos_);
        // Each byte takes two characters ahead of the first "}", so this size bounds every write
        // below. Without "}" the rest of the text is the bound, and the vector is cut to the bytes
        // written at the end.
        bytes.resize(((close == std::string_view::npos ? text_.size() : close) - pos_) / 2);
        std::uint8_t* out = bytes.data();
        // Locals: the bytes written could alias the parser's members, which would then be
        // read again for every byte.
        const char* const text = text_.data();
        const size_t size = text_.size();
        // HexTable gives 0 to 15 for a digit and a negative value otherwise. The OR of two
        // look-ups is therefore negative unless both are digits.
        const auto hex = [text](size_t at) { return static_cast<int>(HexTable[static_cast<unsigned char>(text[at])]); };
        size_t at = pos_;
        // high holds a digit waiting for its partner, -1 when none waits. The pair loop runs only
        // while nothing waits.
        int high = -1;
        while (at < size) {
            // Whole bytes as two adjacent digits, as a layout writer puts them.
            for (int a, b; high < 0 && at + 1 < size && ((a = hex(at)) | (b = hex(at + 1))) >= 0; at += 2)
                *out++ = static_cast<std::uint8_t>(a << 4 | b);
            if (at >= size) break;
            const int digit = hex(at);
            if (digit >= 0) {
                // Single digits pair up even with blanks between them: "0 A" gives 0x0A.
                if (high < 0) {
                    high = digit;
                } else {
                    *out++ = static_cast<std::uint8_t>(high << 4 | digit);
                    high = -1;
                }
            } else if (digit == Blank) {
                // Newlines are still counted here, since this loop bypasses SkipBlanks.
                if (text[at] == '\n') ++line_;
            } else {
                // pos_ is set first so that Found shows the character at fault.
                pos_ = at;
                if (text[at] != '}') Fail("hexadecimal digit expected" + Found());
                ++pos_;
                if (high >= 0) Fail("odd number of hexadecimal digits");
                bytes.resize(static_cast<size_t>(out - bytes.data()));
                return;
            }
            ++at;
        }
        // The text ended without "}", so the error is reported at its end.
        pos_ = at;
        Fail("\"}\" expected");
    }

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    int depth_ = 0;
};

// Accessor errors carry no line number: the message names only the kind expected and the value
// found, through Describe.
[[noreturn]] void Expected(const TLayoutValue& v, const char* what)
{
    throw EReadError(std::string(what) + " expected, found " + v.Describe());
}

}  // namespace

TLayoutNode ParseLayout(std::string_view text) { return Parser(text).Document(); }

std::string TLayoutValue::Describe() const
{
    switch (kind) {
    case Integer: return std::to_string(integer);
    case Float: {
        char shown[32];
        // %g keeps six significant digits, so 1234567.0 is shown as 1.23457e+06.
        std::snprintf(shown, sizeof shown, "%g", number);
        return shown;
    }
    case String: return std::string("'").append(Excerpt(text)).append("'");
    case Identifier: return Excerpt(text);
    case Set: return "a set";
    case List: return "a list";
    default: return "binary data";
    }
}

// Uses the whole int range: a stored 64-bit value such as 5000000000 is rejected here, not
// truncated.
int TLayoutValue::AsInt() const { return AsInt(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()); }

int TLayoutValue::AsInt(int lowest, int highest) const
{
    if (kind != Integer) Expected(*this, "Integer");
    // For example, AsInt(0, 255) on 300 throws "300 is outside the range 0 to 255".
    if (integer < lowest || integer > highest)
        throw EReadError(std::to_string(integer) + " is outside the range " + std::to_string(lowest) + " to " +
                         std::to_string(highest));
    return static_cast<int>(integer);
}

bool TLayoutValue::AsBool() const
{
    if (kind == Identifier) {
        // Only the exact spellings True and False are accepted, although keywords such as end
        // match in any case.
        if (text == "True") return true;
        if (text == "False") return false;
    }
    Expected(*this, "True or False");
}

double TLayoutValue::AsFloat() const
{
    if (kind == Float) return number;
    // An Integer is accepted where a number is wanted, so a value of 10 reads as 10.0.
    if (kind == Integer) return static_cast<double>(integer);
    Expected(*this, "Number");
}

const std::string& TLayoutValue::AsString() const
{
    if (kind != String) Expected(*this, "String");
    return text;
}

const std::string& TLayoutValue::AsIdent() const
{
    if (kind != Identifier) Expected(*this, "Name");
    return text;
}

const std::vector<std::string>& TLayoutValue::AsSet() const
{
    if (kind != Set) Expected(*this, "Set");
    return items;
}

const std::vector<std::string>& TLayoutValue::AsStrings() const
{
    if (kind != List) Expected(*this, "List of strings");
    return items;
}

const std::vector<std::uint8_t>& TLayoutValue::AsBytes() const
{
    if (kind != Binary) Expected(*this, "Binary data");
    return bytes;
}
