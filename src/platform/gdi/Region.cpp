/*
 * Implements the TRegion operations on its band and span lists: building from one rectangle or a
 * union of rectangles, combining two regions, shifting, bounds, hit testing and listing
 * rectangles. Builders go through TRegionBuilder, adding bands from top to bottom and then calling
 * Take for the result. Combined sweeps down both band lists at once and merges the two span rows
 * of each horizontal slice with CombineSpans. Contains and ForEachRectIn binary-search on band
 * Bottom and span Right, so they rely on bands and spans being sorted and half-open.
 */
#include "platform/gdi/Region.h"

#include "platform/gdi/RegionBuilder.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace tovrel {

namespace {

using TSpan = TRegion::TSpan;

// Maps a pixel's membership in each operand to its membership in the result. Diff keeps what is in
// A but not in B. The return after the switch covers values outside the four enumerators.
bool Apply(TRegionOp op, bool inA, bool inB)
{
    switch (op) {
    case TRegionOp::And: return inA && inB;
    case TRegionOp::Or: return inA || inB;
    case TRegionOp::Xor: return inA != inB;
    case TRegionOp::Diff: return inA && !inB;
    }
    return false;
}

// One pass over the interval boundaries of both rows.
void CombineSpans(const TSpan* a, int na, const TSpan* b, int nb, TRegionOp op, std::vector<TSpan>& out)
{
    out.clear();
    int ia = 0, ib = 0;
    bool inA = false, inB = false, in = false;
    int start = 0;
    while (ia < na || ib < nb) {
        // The next boundary of a row is the Right of its current span while inside it, otherwise
        // its Left. An exhausted row yields INT_MAX so the other row drives the loop, and a null
        // row with count 0 is never read.
        const int xa = ia < na ? (inA ? a[ia].Right : a[ia].Left) : INT_MAX;
        const int xb = ib < nb ? (inB ? b[ib].Right : b[ib].Left) : INT_MAX;
        const int x = std::min(xa, xb);
        // Both rows may flip at the same x, and both flips happen before the result is evaluated,
        // so touching spans merge. For Or of [0,5) and [5,8), at x=5 inA turns off and inB turns
        // on together, `in` stays true, and a single span [0,8) is written.
        if (xa == x) {
            if (inA)
                ++ia;
            inA = !inA;
        }
        if (xb == x) {
            if (inB)
                ++ib;
            inB = !inB;
        }
        // A result span opens where the result turns true and closes where it turns false. Both
        // inputs end outside any span, so every opened span gets closed. For And of [0,10) and
        // [5,15), a span opens at 5 and closes at 10.
        const bool now = Apply(op, inA, inB);
        if (now && !in)
            start = x;
        else if (!now && in)
            out.push_back({start, x});
        in = now;
    }
}

// Clamps to ±2^30 so that shifted coordinates stay far from the int limits. For example,
// 1,000,000,000 + 500,000,000 becomes 1,073,741,824.
int Saturate(std::int64_t v)
{
    constexpr std::int64_t kLimit = 1 << 30;
    return int(std::clamp(v, -kLimit, kLimit));
}

} // namespace

TRegion::TRegion(const TRect& r)
{
    // An empty rectangle yields the empty region, which has no bands at all.
    if (r.IsEmpty())
        return;
    bands_.push_back({r.Top, r.Bottom, 0, 1});
    spans_.push_back({r.Left, r.Right});
}

TRegion TRegion::FromRects(const std::vector<TRect>& rects)
{
    std::vector<TRect> sorted;
    sorted.reserve(rects.size());
    // Every Top and Bottom becomes a band edge, so no rectangle starts or ends inside a band.
    std::vector<int> breaks;
    for (const TRect& r : rects) {
        if (r.IsEmpty())
            continue;
        sorted.push_back(r);
        breaks.push_back(r.Top);
        breaks.push_back(r.Bottom);
    }
    // Rectangles sorted by Top let the single cursor `next` pick each one up exactly when the
    // sweep reaches its Top.
    std::sort(sorted.begin(), sorted.end(), [](const TRect& a, const TRect& b) { return a.Top < b.Top; });
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());

    // Sweep the bands between consecutive breaks, keeping the rectangles that cover them.
    TRegionBuilder builder;
    std::vector<const TRect*> active;
    std::vector<TSpan> spans;
    std::size_t next = 0;
    for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
        const int top = breaks[i], bottom = breaks[i + 1];
        // Rectangles whose Bottom is at or above this band's top no longer cover it. For
        // [0,0,10,5) and [5,2,15,8), the breaks are 0, 2, 5 and 8, and the first rectangle leaves
        // at top 5.
        std::erase_if(active, [top](const TRect* r) { return r->Bottom <= top; });
        while (next < sorted.size() && sorted[next].Top == top)
            active.push_back(&sorted[next++]);
        spans.clear();
        for (const TRect* r : active)
            spans.push_back({r->Left, r->Right});
        // Spans taken from several active rectangles can be unordered and overlapping, so they are
        // normalized before the band is added.
        NormalizeSpans(spans);
        builder.AddBand(top, bottom, spans.data(), int(spans.size()));
    }
    return builder.Take();
}

TRegion TRegion::Combined(const TRegion& other, TRegionOp op) const
{
    const auto& A = bands_;
    const auto& B = other.bands_;
    TRegionBuilder builder;
    std::vector<TSpan> row;
    std::size_t ia = 0, ib = 0;
    // Starting at INT_MIN means the first step emits nothing and only moves y to the first Top of
    // either list.
    int y = INT_MIN;
    while (true) {
        // Bands whose Bottom is at or above y have been passed and are dropped.
        while (ia < A.size() && A[ia].Bottom <= y)
            ++ia;
        while (ib < B.size() && B[ib].Bottom <= y)
            ++ib;
        if (ia == A.size() && ib == B.size())
            break;
        const bool aActive = ia < A.size() && A[ia].Top <= y;
        const bool bActive = ib < B.size() && B[ib].Top <= y;
        // yNext is the nearest edge ahead in either list: the Bottom of an active band or the Top
        // of a pending one. For A=[0,10) and B=[5,20), y steps through INT_MIN, 0, 5, 10 and 20,
        // emitting the slices [0,5), [5,10) and [10,20).
        int yNext = INT_MAX;
        if (ia < A.size())
            yNext = std::min(yNext, aActive ? A[ia].Bottom : A[ia].Top);
        if (ib < B.size())
            yNext = std::min(yNext, bActive ? B[ib].Bottom : B[ib].Top);
        // Where neither list covers y, nothing is emitted. A slice where only one side is active
        // is still combined against an empty row, which can produce an empty row for And.
        if (aActive || bActive) {
            const TSpan* sa = aActive ? spans_.data() + A[ia].FirstSpan : nullptr;
            const TSpan* sb = bActive ? other.spans_.data() + B[ib].FirstSpan : nullptr;
            CombineSpans(sa, aActive ? A[ia].SpanCount : 0, sb, bActive ? B[ib].SpanCount : 0, op, row);
            builder.AddBand(y, yNext, row.data(), int(row.size()));
        }
        y = yNext;
    }
    return builder.Take();
}

void TRegion::Offset(int dx, int dy)
{
    for (TBand& b : bands_) {
        // Adding in 64 bits keeps the sum itself from overflowing before Saturate clamps it.
        b.Top = Saturate(std::int64_t(b.Top) + dy);
        b.Bottom = Saturate(std::int64_t(b.Bottom) + dy);
    }
    for (TSpan& s : spans_) {
        s.Left = Saturate(std::int64_t(s.Left) + dx);
        s.Right = Saturate(std::int64_t(s.Right) + dx);
    }
}

TRect TRegion::Bounds() const
{
    if (bands_.empty())
        return {};
    TRect r{INT_MAX, bands_.front().Top, INT_MIN, bands_.back().Bottom};
    for (const TBand& b : bands_) {
        // Spans within a band are sorted, so the first one gives the band's leftmost edge and the
        // last one its rightmost.
        r.Left = std::min(r.Left, spans_[b.FirstSpan].Left);
        r.Right = std::max(r.Right, spans_[b.FirstSpan + b.SpanCount - 1].Right);
    }
    return r;
}

bool TRegion::Contains(int x, int y) const
{
    // This finds the first band whose Bottom is greater than y. Because bands are half-open, y
    // equal to a band's Bottom belongs to the next band, and the Top check then rejects gaps
    // between bands.
    auto band = std::upper_bound(bands_.begin(), bands_.end(), y, [](int v, const TBand& b) { return v < b.Bottom; });
    if (band == bands_.end() || band->Top > y)
        return false;
    const TSpan* first = spans_.data() + band->FirstSpan;
    const TSpan* last = first + band->SpanCount;
    // The same search is done on span Right. With spans [0,5) and [8,12), x=5 lands on [8,12), and
    // since 8 > 5 the point is outside.
    auto span = std::upper_bound(first, last, x, [](int v, const TSpan& s) { return v < s.Right; });
    return span != last && span->Left <= x;
}

bool TRegion::Intersects(const TRect& r) const
{
    bool found = false;
    // Every clipped piece is visited; the search does not stop at the first one found.
    ForEachRectIn(r, [&found](const TRect&) { found = true; });
    return found;
}

std::vector<TRect> TRegion::Rects() const
{
    std::vector<TRect> out;
    // There is exactly one rectangle per span, so the reserve is exact.
    out.reserve(spans_.size());
    ForEachRect([&out](const TRect& r) { out.push_back(r); });
    return out;
}

void TRegion::ForEachRect(const std::function<void(const TRect&)>& fn) const
{
    for (const TBand& b : bands_)
        for (int i = 0; i < b.SpanCount; ++i) {
            const TSpan& s = spans_[b.FirstSpan + i];
            fn(TRect{s.Left, b.Top, s.Right, b.Bottom});
        }
}

void TRegion::ForEachRectIn(const TRect& clip, const std::function<void(const TRect&)>& fn) const
{
    if (clip.IsEmpty())
        return;
    auto band =
        std::upper_bound(bands_.begin(), bands_.end(), clip.Top, [](int v, const TBand& b) { return v < b.Bottom; });
    for (; band != bands_.end() && band->Top < clip.Bottom; ++band) {
        const int top = std::max(band->Top, clip.Top), bottom = std::min(band->Bottom, clip.Bottom);
        for (int i = 0; i < band->SpanCount; ++i) {
            const TSpan& s = spans_[band->FirstSpan + i];
            // Spans are sorted by Left, so once one starts at or right of the clip, all later ones
            // do too.
            if (s.Left >= clip.Right)
                break;
            const int left = std::max(s.Left, clip.Left), right = std::min(s.Right, clip.Right);
            // Spans lying wholly left of the clip give left >= right and are skipped.
            if (left < right)
                fn(TRect{left, top, right, bottom});
        }
    }
}

bool operator==(const TRegion& a, const TRegion& b)
{
    // Compares the complete span list and each band's Top, Bottom and SpanCount. FirstSpan is not
    // compared.
    if (a.bands_.size() != b.bands_.size() || a.spans_ != b.spans_)
        return false;
    for (std::size_t i = 0; i < a.bands_.size(); ++i)
        if (a.bands_[i].Top != b.bands_[i].Top || a.bands_[i].Bottom != b.bands_[i].Bottom ||
            a.bands_[i].SpanCount != b.bands_[i].SpanCount)
            return false;
    return true;
}

} // namespace tovrel
