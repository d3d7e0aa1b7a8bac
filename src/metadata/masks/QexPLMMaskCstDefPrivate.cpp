/*
 * Cuts the shorter alias lists out of one ordered master list by position, so the order in
 * AllLessDefault() and the positions used in the constructor must change together.
 */
#include <havrel/QexPLMMaskCstDefPrivate.h>

#include <havrel/QexPLMMaskCstDef.h>
#include <qex/HQMIDicMask.h>

namespace {

QexUloArray<QexUnicodeString> AllLessDefault() {
    const QexPLMMaskCstDef& m = QexPLMMaskCstDef::s();
    return {m.CREATE, m.WRITE, m.QUERY, m.EZQUERY, m.READ, m.LIST, m.TREE};
}

QexUloArray<QexUnicodeString> Without(const QexUloArray<QexUnicodeString>& from, int position) {
    QexUloArray<QexUnicodeString> out;
    for (int i = 1; i <= from.Size(); ++i)
        if (i != position)
            out.Append(from[i]);
    return out;
}

} // namespace

// Members are initialised in declaration order, so each list is complete before the next is cut
// from it. Position 6 is LIST; of the six aliases then left, the last is TREE.
QexPLMMaskCstDefPrivate::QexPLMMaskCstDefPrivate()
    : AllMasksLessDflt(AllLessDefault()), AllMasksLessDfltAndList(Without(AllMasksLessDflt, 6)),
      AllMasksLessDfltListAndTree(Without(AllMasksLessDfltAndList, AllMasksLessDfltAndList.Size())),
      NbOfMasksLessDflt(AllMasksLessDflt.Size()) {}

const QexPLMMaskCstDefPrivate& QexPLMMaskCstDefPrivate::s() {
    static const QexPLMMaskCstDefPrivate table;
    return table;
}

QexUloList<HQMIDicMask>* QexPLMMaskCstDefPrivate::GetListOfNullPtrForAllMasksLessDflt() {
    const QexPLMMaskCstDefPrivate& table = s();
    // The count passed here, 7, must not exceed the length of the pointer array, fixed separately
    // in the header.
    return new QexUloList<HQMIDicMask>(table.NullPtrForAllMasksLessDflt, table.NbOfMasksLessDflt);
}
