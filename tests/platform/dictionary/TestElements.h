#pragma once
// Small helpers of the dictionary tests: interface queries and names.
#include <string>
#include <vector>

#include <qex/HQMIDicElement.h>

template <class I> HQMIDicVar<I> As(IUnknown* p) {
    HQMIDicVar<I> out;
    void* found = nullptr;
    if (p && p->QueryInterface(I::InterfaceId(), &found) == S_OK)
        out.Attach(static_cast<I*>(static_cast<QexBaseUnknown*>(found)));
    return out;
}

inline std::string NameOf(HQMIDicElement* e) {
    QexUnicodeString n;
    e->GetName(n);
    return n.str();
}

// The names of the list's elements; the list is released.
inline std::vector<std::string> Names(HQMIDicList& list) {
    std::vector<std::string> names;
    for (HQMIDicElement* e : list)
        names.push_back(NameOf(e));
    HQMIDicReleaseList(list);
    return names;
}
