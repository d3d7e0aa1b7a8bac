#pragma once
// An ordered list of server instructions, indexed from 1: a count, a capacity and one contiguous buffer
// of records. The first Append makes room for 2 records and each later one that finds the buffer full
// adds room for exactly one; a copy makes room for the source's capacity.
#include <havrel/HavrelApi.h>

namespace xZUQRequest {

class Args;

class HAVREL_API Multi {
public:
    Multi() = default;
    Multi(const Multi& other);
    Multi& operator=(const Multi& other);
    virtual ~Multi();

    int Size() const { return _size; }
    int Capacity() const { return _capacity; }
    // Record i, 1 <= i <= Size(). Any other index is a failed check: the read gives an empty record and
    // GetW a scratch record of the calling thread, so nothing outside the list is read or written.
    const Args& operator[](int i) const;
    Args& GetW(int i);
    void Append(const Args& record);
    // Heaviest first by identifier count (a MultiRequests of NoType also weighs 0.0002 per
    // sub-instruction); records are moved, never copied.
    void SortByOidsCount();

private:
    void Reserve(int capacity);
    void Clear();

    int _size = 0;
    int _capacity = 0;
    Args* _args = nullptr;
};

} // namespace xZUQRequest
