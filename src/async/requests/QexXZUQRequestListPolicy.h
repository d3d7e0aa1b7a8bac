#pragma once
// The policies and their states known to the server.
#include <havrel/HavrelApi.h>
#include <havrel/QexXZUQRequestBase.h>

class HAVREL_API QexXZUQRequestListPolicy : public QexXZUQRequestBase {
public:
    explicit QexXZUQRequestListPolicy(const QexUloArray<QexXZUQRequestSelector>& iSelectors)
        : QexXZUQRequestBase(ListPolicy, iSelectors) {}
};
