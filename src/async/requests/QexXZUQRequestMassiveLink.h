#pragma once
// Files linked into a store in one go; the answer gives the store's receipt.
#include <havrel/HavrelApi.h>
#include <havrel/QexXZUQRequestBase.h>
#include <qex/QexUloAny.h>

class HAVREL_API QexXZUQRequestMassiveLink : public QexXZUQRequestBase {
public:
    QexXZUQRequestMassiveLink(const QexUloArray<QexXZUQRequestSelector>& iSelectors)
        : QexXZUQRequestBase(MLink, iSelectors) {}

    QexUnicodeString StoreName;
    // The store information record, held as the any-value it wraps.
    QexUloAny StoreInfos;
};
