#pragma once
// A walk over the elements of a collection. The iterator takes its own copy of what it walks, held by
// a counted reference that its copies share, so it stays valid after the collection is changed or
// destroyed (an iterator handed out over a list local to a call). Over a QexUloList<I> it walks the
// objects, skipping empty places (Next gives I*, the copy holding a reference on each); over any other
// collection of values it walks copies of them (Next gives a pointer into the copy). Next gives null
// only at the end.
#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <qex/QexUloList.h>

template <class T> class QexUloIter {
    using Value = std::remove_const_t<T>;

public:
    QexUloIter() = default;
    QexUloIter(const QexUloList<Value>& objects) : _walked(std::make_shared<Objects>(objects)) {}
    template <class Collection>
    requires(!std::is_same_v<std::remove_cvref_t<Collection>, QexUloList<Value>> &&
             !std::is_same_v<std::remove_cvref_t<Collection>, QexUloIter> &&
             requires(const Collection& c) {
                 { *c.begin() } -> std::convertible_to<Value>;
             }) QexUloIter(const Collection& values)
        : _walked(std::make_shared<Values>(values.begin(), values.end())) {}

    int Count() const { return _walked ? _walked->Count() : 0; }
    // The next element, or null once every element was given.
    T* Next() { return _walked && _next < _walked->Count() ? _walked->At(_next++) : nullptr; }
    // Starts the walk again from the first element.
    void Reset() { _next = 0; }

private:
    struct Walked {
        virtual ~Walked() = default;
        virtual int Count() const = 0;
        virtual T* At(int i) = 0; // 0-based
    };
    struct Objects final : Walked {
        explicit Objects(const QexUloList<Value>& from) : list(from) { list.RemoveEmptyPlaces(); }
        int Count() const override { return list.Size(); }
        T* At(int i) override { return list[i + 1]; }
        QexUloList<Value> list;
    };
    struct Values final : Walked {
        template <class It> Values(It first, It last) : items(first, last) {}
        int Count() const override { return static_cast<int>(items.size()); }
        T* At(int i) override { return &items[static_cast<std::size_t>(i)]; }
        std::vector<Value> items;
    };

    // Shared by copies of the iterator, which walk it each at their own pace; an element changed through
    // one of them is changed for all.
    std::shared_ptr<Walked> _walked;
    int _next = 0;
};
