#pragma once
// Session-record tubes of the runtime system services.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>

class QexHashDico;
class QexIComSidlStreamTube;

class HAVREL_API QexPLMTubeFactory {
public:
    QexPLMTubeFactory() = delete;

    static HRESULT CreateTube(QexHashDico* parameters, QexIComSidlStreamTube** tube);
};
