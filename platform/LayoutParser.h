#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One value of the form-text layout.
struct TLayoutValue {
    enum Kind { Integer, Float, String, Identifier, Set, List, Binary } kind = Integer;
    std::int64_t integer = 0;
    double number = 0;
    std::string text;                // String and Identifier
    std::vector<std::string> items;  // Set (identifiers) and List (strings)
    std::vector<std::uint8_t> bytes;
    int line = 0;

    // Each raises EReadError naming what was expected and what stands there.
    int AsInt() const;
    // What the property can hold: values outside are errors, never clamped or wrapped.
    int AsInt(int lowest, int highest) const;
    bool AsBool() const;
    double AsFloat() const;
    const std::string& AsString() const;
    const std::string& AsIdent() const;
    const std::vector<std::string>& AsSet() const;
    const std::vector<std::string>& AsStrings() const;
    const std::vector<std::uint8_t>& AsBytes() const;
    std::string Describe() const;
};

struct TLayoutProperty {
    std::string name;  // dotted for sub-properties: Font.Height
    TLayoutValue value;
    int line = 0;
};

struct TLayoutNode {
    std::string name;
    std::string className;
    int line = 0;
    std::vector<TLayoutProperty> properties;
    std::vector<TLayoutNode> children;
};

// Parses "object Name: TClass ... end"; raises EReadError with the line at fault.
TLayoutNode ParseLayout(std::string_view text);
