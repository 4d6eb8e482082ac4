#pragma once
// Lines of a text laid out in pixels: which piece of which style run goes where. Laid out in
// storage kept per thread, so a label redrawn with a new number allocates nothing.
#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/ui/text/RichText.h"

namespace eng {

struct Piece {
    int run = 0;
    std::string text;
    int x = 0;
    int width = 0;
};

// A list whose elements stay when it is cleared, so their strings and lists keep their storage:
// a label redrawn with a new number lays out without allocating.
template <class T>
class Slots {
public:
    T& Add() {
        if (count_ == items_.size()) items_.emplace_back();
        return items_[count_++];
    }
    void Clear() { count_ = 0; }
    void Resize(size_t n) { count_ = std::min(n, count_); }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    T& back() { return items_[count_ - 1]; }
    T& operator[](size_t i) { return items_[i]; }
    const T& operator[](size_t i) const { return items_[i]; }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + count_; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + count_; }

private:
    std::vector<T> items_;
    size_t count_ = 0;
};

struct Line {
    Slots<Piece> pieces;
    int width = 0;
};

struct TextBlock {
    Slots<Line> lines;
    int width = 0;
    int height = 0;
    int advance = 0;
    bool fontOk = false;
};

// Lays out runs into lines; wrapWidth 0 wraps nowhere, maxHeight -1 keeps every line. The block
// lives in the calling thread's layout space until its next layout.
const TextBlock& LayOut(std::span<const TextRun> runs, bool boldAll, int pixelSize, float lineSpacing, int wrapWidth,
                        int maxHeight);

}  // namespace eng
