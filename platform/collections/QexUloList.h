#pragma once
// A list of reference-counted objects (interfaces or sharables), indexed from 1. Every non-null entry
// holds one reference of its own: taken when the entry is put in, given back when it is replaced,
// removed or the list dies. Entries may be null ("empty places"). A list that is "empty on entry"
// has Size() 0.
#include <cstddef>
#include <utility>
#include <vector>

#include <qex/QexHResult.h>

template <class I> class QexUloList {
public:
    using const_iterator = typename std::vector<I*>::const_iterator;

    QexUloList() = default;
    // count entries taken from items (null entries stay empty places).
    QexUloList(I* const* items, int count) {
        if (!items || count <= 0)
            return;
        _items.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            Append(items[i]);
    }
    QexUloList(const QexUloList& other) : _items(other._items) { AddRefAll(); }
    QexUloList(QexUloList&& other) noexcept : _items(std::move(other._items)) { other._items.clear(); }
    QexUloList& operator=(const QexUloList& other) {
        if (this != &other) {
            QexUloList copy(other);
            std::swap(_items, copy._items);
        }
        return *this;
    }
    QexUloList& operator=(QexUloList&& other) noexcept {
        if (this != &other) {
            QexUloList dying(std::move(*this));
            std::swap(_items, other._items);
        }
        return *this;
    }
    ~QexUloList() { RemoveAll(); }

    int Size() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }

    // The entry at position i (1..Size()), without a new reference; null for an empty place and outside.
    I* operator[](int i) const { return InRange(i) ? _items[static_cast<std::size_t>(i - 1)] : nullptr; }

    // Room for count entries in all, so that a list filled entry by entry allocates once.
    void Reserve(int count) {
        if (count > 0)
            _items.reserve(static_cast<std::size_t>(count));
    }
    // Appends p (null allowed) with a reference of the list's own.
    void Append(I* p) {
        _items.push_back(p);
        if (p)
            p->AddRef();
    }
    // Appends p, taking over the caller's reference on it.
    void AppendTaken(I* p) { _items.push_back(p); }
    // Appending a list to itself doubles it.
    void Append(const QexUloList& other) {
        const std::size_t n = other._items.size();
        _items.reserve(_items.size() + n); // no reallocation below, so other may be this list
        for (std::size_t i = 0; i < n; ++i)
            Append(other._items[i]);
    }

    // Puts p at place i (1..Size()), releasing what was there; E_INVALIDARG outside, nothing changed.
    HRESULT Set(int i, I* p) {
        if (!InRange(i))
            return E_INVALIDARG;
        if (p)
            p->AddRef();
        if (I* old = std::exchange(_items[static_cast<std::size_t>(i - 1)], p))
            old->Release();
        return S_OK;
    }

    // Makes the list n places long: entries past n are released, new places are empty.
    void SetSize(int n) {
        const std::size_t want = n > 0 ? static_cast<std::size_t>(n) : 0;
        if (want >= _items.size()) {
            _items.resize(want, nullptr);
            return;
        }
        std::vector<I*> tail(_items.begin() + static_cast<std::ptrdiff_t>(want), _items.end());
        _items.resize(want);
        ReleaseEach(tail);
    }

    // Drops every empty place, keeping the order of the others; gives the number dropped.
    int RemoveEmptyPlaces() {
        const auto before = _items.size();
        std::erase(_items, nullptr);
        return static_cast<int>(before - _items.size());
    }

    // Removes (and releases) the entry at position i; E_INVALIDARG outside, nothing changed.
    HRESULT RemovePosition(int i) {
        if (!InRange(i))
            return E_INVALIDARG;
        I* old = _items[static_cast<std::size_t>(i - 1)];
        _items.erase(_items.begin() + (i - 1));
        if (old)
            old->Release();
        return S_OK;
    }

    void RemoveAll() {
        std::vector<I*> old;
        old.swap(_items);
        ReleaseEach(old);
    }

    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

private:
    bool InRange(int i) const { return i >= 1 && i <= Size(); }
    void AddRefAll() {
        for (I* p : _items)
            if (p)
                p->AddRef();
    }
    // Entries leave the list before they are released, so a destructor that reaches back into the list
    // never finds them.
    static void ReleaseEach(const std::vector<I*>& gone) {
        for (I* p : gone)
            if (p)
                p->Release();
    }

    std::vector<I*> _items;
};
