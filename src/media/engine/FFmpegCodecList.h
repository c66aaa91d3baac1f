#pragma once
// The codecs a run has open: one item per stream record whose encoder or
// decoder is open, newest first. The run adds a record when it opens the
// codec and takes it off when it closes it, so what an exception left open is
// still known and the job can close it.
namespace tovrel {

template <class TStream> struct TCodecItem {
    TStream* st = nullptr;
    TCodecItem* Prev = nullptr;
    TCodecItem* Next = nullptr;
};

template <class TStream> class TCodecList {
public:
    TCodecList() = default;
    ~TCodecList()
    {
        while (first_)
            Unlink(first_);
    }
    TCodecList(const TCodecList&) = delete;
    TCodecList& operator=(const TCodecList&) = delete;

    TCodecItem<TStream>* First() const { return first_; }

    void Add(TStream* st)
    {
        auto* item = new TCodecItem<TStream>{st, nullptr, first_};
        if (first_)
            first_->Prev = item;
        first_ = item;
    }

    // False when the record is not listed.
    bool Remove(const TStream* st)
    {
        for (TCodecItem<TStream>* item = first_; item; item = item->Next)
            if (item->st == st) {
                Unlink(item);
                return true;
            }
        return false;
    }

    // Takes each record off, newest first, and then hands it to `close`
    // (whose own Remove finds nothing left to take off).
    template <class Close> void CloseEach(Close close)
    {
        while (first_) {
            TStream* st = first_->st;
            Unlink(first_);
            close(*st);
        }
    }

private:
    void Unlink(TCodecItem<TStream>* item)
    {
        (item->Prev ? item->Prev->Next : first_) = item->Next;
        if (item->Next)
            item->Next->Prev = item->Prev;
        delete item;
    }

    TCodecItem<TStream>* first_ = nullptr;
};

} // namespace tovrel
