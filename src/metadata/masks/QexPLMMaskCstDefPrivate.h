#pragma once
// The lists of mask aliases the attribute cache walks, built once from the alias table.
#include <havrel/HavrelApi.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloList.h>
#include <qex/QexUnicodeString.h>

#include <qex/HQMIDicMask.h>

class HAVREL_API QexPLMMaskCstDefPrivate {
public:
    static const QexPLMMaskCstDefPrivate& s();

    QexPLMMaskCstDefPrivate(const QexPLMMaskCstDefPrivate&) = delete;
    QexPLMMaskCstDefPrivate& operator=(const QexPLMMaskCstDefPrivate&) = delete;

    // A new list, owned by the caller, of one empty place per mask of AllMasksLessDflt.
    static QexUloList<HQMIDicMask>* GetListOfNullPtrForAllMasksLessDflt();

    // "CREATE", "WRITE", "QUERY", "EZQUERY", "READ", "LIST", "TREE".
    const QexUloArray<QexUnicodeString> AllMasksLessDflt;
    // The same without "LIST".
    const QexUloArray<QexUnicodeString> AllMasksLessDfltAndList;
    // The same without "LIST" and "TREE".
    const QexUloArray<QexUnicodeString> AllMasksLessDfltListAndTree;
    const int NbOfMasksLessDflt;
    HQMIDicMask* const NullPtrForAllMasksLessDflt[7] = {};

private:
    QexPLMMaskCstDefPrivate();
};
