#pragma once

#include <cstdint>
#include <string_view>

// One piece of rich text as written: a brace, a control word or symbol, a hex-escaped byte,
// or a run of plain bytes.
struct RtfToken {
    enum Kind : std::uint8_t { End, GroupOpen, GroupClose, Word, Symbol, HexByte, Text };

    Kind kind = End;
    std::string_view word;  // Word: the letters; Text: the bytes
    bool hasParameter = false;
    int parameter = 0;
    char symbol = 0;
    unsigned char byte = 0;
};

// Splits rich text into tokens in one pass. Line breaks in the text are not content and are
// dropped; numeric parameters saturate instead of overflowing; a damaged escape yields no token.
class RtfLexer {
public:
    explicit RtfLexer(std::string_view input) : input_(input) {}

    RtfToken Next();

private:
    RtfToken ControlWord();
    RtfToken HexEscape();
    int Parameter(bool& present);
    bool AtEnd() const { return pos_ >= input_.size(); }
    char Peek(size_t ahead = 0) const { return pos_ + ahead < input_.size() ? input_[pos_ + ahead] : '\0'; }

    std::string_view input_;
    size_t pos_ = 0;
};
