#include "LayoutParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "SysUtils.h"

namespace {

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

void AppendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    TLayoutNode Document()
    {
        TLayoutNode root = Object();
        SkipBlanks();
        if (pos_ < text_.size()) Fail("text after the final \"end\"");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& message) const
    {
        throw EReadError("Layout line " + std::to_string(line_) + ": " + message);
    }

    void SkipBlanks()
    {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') ++line_;
            if (!std::isspace(static_cast<unsigned char>(c))) break;
            ++pos_;
        }
    }

    char Peek()
    {
        SkipBlanks();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }

    void Expect(char c)
    {
        if (Peek() != c) Fail(std::string("\"") + c + "\" expected");
        ++pos_;
    }

    // An identifier, dotted for sub-properties.
    std::string Name()
    {
        SkipBlanks();
        if (pos_ >= text_.size() || !IsIdentStart(text_[pos_])) Fail("name expected");
        const size_t start = pos_;
        while (pos_ < text_.size() && (IsIdentChar(text_[pos_]) || text_[pos_] == '.')) ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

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
        if (!AtKeyword("object") && !AtKeyword("inherited") && !AtKeyword("inline")) Fail("\"object\" expected");
        Name();
        TLayoutNode node;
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
                if (++depth_ > 64) Fail("components nested too deep");
                node.children.push_back(Object());
                --depth_;
                continue;
            }
            if (Peek() == '\0') Fail("\"end\" expected for " + node.name);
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
        const char c = Peek();
        if (c == '\'' || c == '#') {
            v.kind = TLayoutValue::String;
            v.text = StringExpression();
        } else if (c == '[') {
            v.kind = TLayoutValue::Set;
            ++pos_;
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
            Fail(c == '\0' ? "value expected" : std::string("value expected, found \"") + c + "\"");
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
            std::uint32_t code = 0;
            size_t digits = 0;
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
                code = code * 10 + static_cast<std::uint32_t>(text_[pos_++] - '0');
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
        if (text_[pos_] == '-' || text_[pos_] == '+') negative = text_[pos_++] == '-';
        if (pos_ < text_.size() && text_[pos_] == '$') {
            ++pos_;
            std::uint64_t value = 0;
            size_t digits = 0;
            while (pos_ < text_.size() && HexDigit(text_[pos_]) >= 0) {
                value = value * 16 + static_cast<std::uint64_t>(HexDigit(text_[pos_++]));
                if (++digits > 16) Fail("number too large");
            }
            if (digits == 0) Fail("hexadecimal digits expected after \"$\"");
            v.kind = TLayoutValue::Integer;
            v.integer = negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
            return;
        }
        while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.' ||
                                       text_[pos_] == 'e' || text_[pos_] == 'E' ||
                                       ((text_[pos_] == '-' || text_[pos_] == '+') &&
                                        (text_[pos_ - 1] == 'e' || text_[pos_ - 1] == 'E'))))
            ++pos_;
        const std::string token(text_.substr(start, pos_ - start));
        const bool isFloat = token.find_first_of(".eE") != std::string::npos;
        const char* first = token.data() + (token[0] == '+' ? 1 : 0);
        const char* last = token.data() + token.size();
        if (isFloat) {
            v.kind = TLayoutValue::Float;
            auto [end, error] = std::from_chars(first, last, v.number);
            if (error != std::errc() || end != last || !std::isfinite(v.number)) Fail("bad number \"" + token + "\"");
        } else {
            v.kind = TLayoutValue::Integer;
            auto [end, error] = std::from_chars(first, last, v.integer);
            if (error != std::errc() || end != last) Fail("bad number \"" + token + "\"");
        }
    }

    void Binary(std::vector<std::uint8_t>& bytes)
    {
        int high = -1;
        for (;;) {
            const char c = Peek();
            if (c == '}') {
                ++pos_;
                if (high >= 0) Fail("odd number of hexadecimal digits");
                return;
            }
            const int digit = HexDigit(c);
            if (digit < 0) Fail(c == '\0' ? "\"}\" expected" : std::string("hexadecimal digit expected, found \"") + c + "\"");
            ++pos_;
            if (high < 0) {
                high = digit;
            } else {
                bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
                high = -1;
            }
        }
    }

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    int depth_ = 0;
};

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
    case Float: return std::to_string(number);
    case String: return "'" + text + "'";
    case Identifier: return text;
    case Set: return "a set";
    case List: return "a list";
    default: return "binary data";
    }
}

int TLayoutValue::AsInt() const
{
    if (kind != Integer) Expected(*this, "Integer");
    if (integer < std::numeric_limits<int>::min() || integer > std::numeric_limits<int>::max())
        throw EReadError("Integer out of range: " + std::to_string(integer));
    return static_cast<int>(integer);
}

bool TLayoutValue::AsBool() const
{
    if (kind == Identifier) {
        if (text == "True") return true;
        if (text == "False") return false;
    }
    Expected(*this, "True or False");
}

double TLayoutValue::AsFloat() const
{
    if (kind == Float) return number;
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
