#pragma once
// The older value lists: copies of values, indexed from 1, matched with ==. The list types of other
// libraries' values are named here over forward declarations; their element type must be complete
// where a list of it is used.
#include <functional>
#include <initializer_list>

#include <qex/QexBinary.h>
#include <qex/QexString.h>
#include <qex/QexTime.h>
#include <qex/QexUloPositionalVector.h>
#include <qex/QexUnicodeString.h>

template <class T> class QexListVal : public QexUloPositionalVector<T> {
public:
    using value_type = T;

    QexListVal() = default;
    QexListVal(std::initializer_list<T> items) : QexUloPositionalVector<T>(items) {}

    // Position i runs from 1 to Size(); any other position stops the process.
    T& operator[](int i) { return this->At(i, kOutside); }
    const T& operator[](int i) const { return this->At(i, kOutside); }

    using QexUloPositionalVector<T>::Append;
    // Appending a list to itself doubles it.
    void Append(const QexListVal& other) { this->AppendAll(other); }

    // Position of the first element equal to value, 0 when there is none.
    int Locate(const T& value) const { return this->LocateWith(value, std::equal_to<>{}); }

    friend bool operator==(const QexListVal& a, const QexListVal& b) { return a._items == b._items; }

private:
    static constexpr const char* kOutside = "QexListVal position outside 1..Size()";
};

class QexPLMID;
class QexPLMTypeId;
class QexPLMCertificateToken;
class QexPLMValidityResult;
class HQMIDicSimple_var;

using QexListValQexString = QexListVal<QexString>;
using QexListValQexUnicodeString = QexListVal<QexUnicodeString>;
using QexListValQexBinary = QexListVal<QexBinary>;
using QexListValQexBoolean = QexListVal<unsigned char>;
using QexListValQexTime = QexListVal<QexTime>;
using QexListValQexPLMID = QexListVal<QexPLMID>;
using QexListValQexPLMTypeId = QexListVal<QexPLMTypeId>;
using QexListValQexPLMCertificateToken = QexListVal<QexPLMCertificateToken>;
using QexListValQexPLMValidityResult = QexListVal<QexPLMValidityResult>;
using QexListValHQMIDicSimple_var = QexListVal<HQMIDicSimple_var>;
