/*
 * Turns RTF text into tokens, one per call to Next, keeping only a position into the viewed input.
 * Next looks at the current byte: braces become group tokens, line breaks are skipped, a plain run
 * becomes Text, and a backslash leads to ControlWord, HexEscape or a one-character symbol.
 * ControlWord reads the letters, then takes an optional signed number from Parameter, and jumps
 * over a \bin payload. Once the input is used up, Next returns a default token, whose kind is End.
 */
#include "RtfLexer.h"

#include <algorithm>
#include <limits>

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

RtfToken Token(RtfToken::Kind kind)
{
    RtfToken token;
    token.kind = kind;
    return token;
}

int HexValue(char c)
{
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

RtfToken RtfLexer::Next()
{
    while (!AtEnd()) {
        const char c = input_[pos_];
        if (c == '{' || c == '}') {
            ++pos_;
            return Token(c == '{' ? RtfToken::GroupOpen : RtfToken::GroupClose);
        }
        if (IsLineBreak(c)) {
            ++pos_;
            continue;
        }
        if (c != '\\') {
            const size_t start = pos_;
            // A run stops before a backslash, brace or line break, so the loop's next pass handles
            // that byte.
            while (!AtEnd() && input_[pos_] != '\\' && input_[pos_] != '{' && input_[pos_] != '}' &&
                   !IsLineBreak(input_[pos_]))
                ++pos_;
            RtfToken text = Token(RtfToken::Text);
            text.word = input_.substr(start, pos_ - start);
            return text;
        }
        ++pos_;
        // A lone backslash as the last byte ends the input with an End token.
        if (AtEnd()) break;
        const char next = input_[pos_];
        if (IsLetter(next)) return ControlWord();
        if (next == '\'') {
            const RtfToken hex = HexEscape();
            // After a damaged \' escape, reading goes on from where HexEscape stopped, so the
            // bytes that follow are read as ordinary text.
            if (hex.kind == RtfToken::HexByte) return hex;
            continue;
        }
        ++pos_;
        // A backslash before a line break marks the end of a paragraph.
        if (IsLineBreak(next)) {
            RtfToken par = Token(RtfToken::Word);
            par.word = "par";
            return par;
        }
        RtfToken symbol = Token(RtfToken::Symbol);
        symbol.symbol = next;
        return symbol;
    }
    return {};
}

RtfToken RtfLexer::ControlWord()
{
    const size_t start = pos_;
    while (!AtEnd() && IsLetter(input_[pos_])) ++pos_;
    RtfToken token = Token(RtfToken::Word);
    token.word = input_.substr(start, pos_ - start);
    token.parameter = Parameter(token.hasParameter);
    // One space after a control word only ends the word and is not content.
    if (Peek() == ' ') ++pos_;
    // Binary data may hold braces and backslashes that are no syntax.
    if (token.word == "bin" && token.parameter > 0)
        pos_ += std::min(static_cast<size_t>(token.parameter), input_.size() - pos_);
    return token;
}

int RtfLexer::Parameter(bool& present)
{
    // A minus counts as a sign only when a digit follows it; otherwise it stays in the input as
    // text.
    const bool negative = Peek() == '-' && IsDigit(Peek(1));
    if (negative) ++pos_;
    present = IsDigit(Peek());
    constexpr long long limit = std::numeric_limits<int>::max();
    long long value = 0;
    while (IsDigit(Peek())) {
        // Saturates at INT_MAX, e.g. 99999999999 gives 2147483647, so negating it stays within
        // int.
        value = std::min(value * 10 + (input_[pos_] - '0'), limit);
        ++pos_;
    }
    return static_cast<int>(negative ? -value : value);
}

RtfToken RtfLexer::HexEscape()
{
    ++pos_;  // the quote
    const int high = HexValue(Peek());
    if (high < 0) return {};
    ++pos_;
    const int low = HexValue(Peek());
    if (low < 0) return {};
    ++pos_;
    RtfToken token = Token(RtfToken::HexByte);
    // For example, \'e9 gives 14 * 16 + 9 = 233.
    token.byte = static_cast<unsigned char>(high * 16 + low);
    return token;
}
