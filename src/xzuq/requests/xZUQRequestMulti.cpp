/*
 * Manages the raw buffer behind the list: memory comes from operator new without any record in it,
 * and records are built in place and destroyed by hand. The slots below _size hold live records
 * and the rest up to _capacity are bare memory, a split that appending, copying and sorting keep.
 */
#include <havrel/xZUQRequestMulti.h>

#include <algorithm>
#include <new>
#include <numeric>
#include <vector>

#include <havrel/xZUQRequestArgs.h>
#include <qex/QexCheck.h>

namespace xZUQRequest {

namespace {

Args* Allocate(int capacity) {
    return static_cast<Args*>(
        ::operator new(sizeof(Args) * static_cast<std::size_t>(capacity), std::nothrow));
}

} // namespace

Multi::Multi(const Multi& other) {
    *this = other;
}

Multi& Multi::operator=(const Multi& other) {
    if (this == &other)
        return *this;
    // Cleared before the allocation, so when no memory is found this list ends up empty and does
    // not keep its former records.
    Clear();
    if (other._capacity == 0)
        return *this;
    Args* copy = Allocate(other._capacity);
    if (!QEX_CHECK(copy))
        return *this;
    _args = copy;
    _capacity = other._capacity;
    // _size grows with each record built, so it counts just the live ones at any moment.
    for (; _size < other._size; ++_size)
        new (_args + _size) Args(other._args[_size]);
    return *this;
}

Multi::~Multi() {
    Clear();
}

void Multi::Clear() {
    for (int i = 0; i < _size; ++i)
        _args[i].~Args();
    ::operator delete(_args);
    _args = nullptr;
    _size = _capacity = 0;
}

const Args& Multi::operator[](int i) const {
    static const Args empty;
    if (!QEX_CHECK(i >= 1 && i <= _size))
        return empty;
    return _args[i - 1];
}

Args& Multi::GetW(int i) {
    if (!QEX_CHECK(i >= 1 && i <= _size)) {
        thread_local Args scratch;
        // Reset at each failed call, so that what an earlier caller wrote into the scratch record
        // does not show up here.
        scratch = Args();
        return scratch;
    }
    return _args[i - 1];
}

void Multi::Reserve(int capacity) {
    Args* buffer = Allocate(capacity);
    if (!QEX_CHECK(buffer))
        return;
    for (int i = 0; i < _size; ++i) {
        new (buffer + i) Args(std::move(_args[i]));
        _args[i].~Args();
    }
    ::operator delete(_args);
    _args = buffer;
    _capacity = capacity;
}

void Multi::Append(const Args& record) {
    if (!_args)
        Reserve(2);
    else if (_size + 1 > _capacity)
        Reserve(_capacity + 1);
    // Reserve keeps the old buffer when it gets no memory; the new record is then dropped and the
    // list stays as it was.
    if (!QEX_CHECK(_args && _size < _capacity))
        return;
    new (_args + _size) Args(record);
    ++_size;
}

void Multi::SortByOidsCount() {
    if (_size < 2)
        return;
    // Weighed once, before any record is moved. A MultiRequests of NoType with 3 sub-instructions
    // and 12 identifiers in total weighs 12.0006 and goes just ahead of a plain instruction with
    // 12. Equal weights keep their order.
    std::vector<float> weights(static_cast<std::size_t>(_size));
    for (int i = 0; i < _size; ++i) {
        const Args& record = _args[i];
        double weight = record.OidsCount();
        if (record.Mode == MultiRequests && record.Type == NoType)
            weight += 0.0002 * record.MultiRequests.Size();
        weights[static_cast<std::size_t>(i)] = static_cast<float>(weight);
    }
    std::vector<int> order(static_cast<std::size_t>(_size));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return weights[static_cast<std::size_t>(a)] > weights[static_cast<std::size_t>(b)];
    });
    Args* buffer = Allocate(_capacity);
    if (!QEX_CHECK(buffer))
        return;
    for (int i = 0; i < _size; ++i)
        new (buffer + i) Args(std::move(_args[order[static_cast<std::size_t>(i)]]));
    for (int i = 0; i < _size; ++i)
        _args[i].~Args();
    ::operator delete(_args);
    _args = buffer;
}

} // namespace xZUQRequest
