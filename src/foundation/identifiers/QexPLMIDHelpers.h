#pragma once
// Small services on PLM identifiers.
#include <havrel/HavrelApi.h>
#include <qex/QexPLMRepositoryName.h>

class QexPLMID;

class HAVREL_API QexPLMIDHelpers {
public:
    QexPLMIDHelpers() = delete;

    // The identifier's repository, or the null name when it cannot give one.
    static QexPLMRepositoryName GetRepositoryName(const QexPLMID& iId);
};
