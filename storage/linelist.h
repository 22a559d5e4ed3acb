#pragma once
// An ordered list of plain text lines, indexed from 0, as every data file is
// held in memory. Text is Windows-1252 bytes.

#include <cstddef>
#include <string>
#include <vector>

namespace dozura {

class LineList {
public:
    LineList() = default;
    explicit LineList(std::vector<std::string> lines, bool endsWithLineEnd = true)
        : lines_(std::move(lines)), endsWithLineEnd_(endsWithLineEnd) {}

    std::size_t count() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }

    // A line beyond the last reads as empty text.
    const std::string &line(std::size_t index) const
    {
        static const std::string none;
        return index < lines_.size() ? lines_[index] : none;
    }
    // A write beyond the last line has no effect: the list keeps its length.
    void setLine(std::size_t index, std::string text)
    {
        if (index < lines_.size())
            lines_[index] = std::move(text);
    }
    void append(std::string text) { lines_.push_back(std::move(text)); }
    void clear()
    {
        lines_.clear();
        endsWithLineEnd_ = false;
    }

    const std::vector<std::string> &lines() const { return lines_; }
    std::vector<std::string> &lines() { return lines_; }

    // Whether the file the list was read from ended with a line end; writing
    // puts one after the last line exactly then.
    bool endsWithLineEnd() const { return endsWithLineEnd_; }
    void setEndsWithLineEnd(bool value) { endsWithLineEnd_ = value; }

    friend bool operator==(const LineList &, const LineList &) = default;

private:
    std::vector<std::string> lines_;
    bool endsWithLineEnd_ = true;
};

} // namespace dozura
