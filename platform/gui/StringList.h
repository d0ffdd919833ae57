/*
 * Keeps text lines in a vector under int indexes counted from 0, and can join them into one
 * string.
 */
#pragma once
#include <string>
#include <vector>

namespace trelvix {

// An ordered list of text lines.
class TStringList {
public:
    int Count() const { return static_cast<int>(FLines.size()); }
    // A negative index converts to a huge std::size_t, so at() throws std::out_of_range for it as
    // for one past the end.
    const std::string& Strings(int index) const { return FLines.at(static_cast<std::size_t>(index)); }
    void SetStrings(int index, const std::string& line) { FLines.at(static_cast<std::size_t>(index)) = line; }
    int Add(const std::string& line)
    {
        FLines.push_back(line);
        return Count() - 1;
    }
    void Clear() { FLines.clear(); }
    void Assign(const TStringList& other) { FLines = other.FLines; }
    const std::vector<std::string>& Lines() const { return FLines; }
    // The lines joined, each followed by a line break.
    std::string Text() const
    {
        // Lines "a" and "b" give "a\nb\n"; an empty list gives an empty string.
        std::string text;
        for (const std::string& line : FLines)
            text += line + "\n";
        return text;
    }

private:
    std::vector<std::string> FLines;
};

using TStrings = TStringList;

} // namespace trelvix
