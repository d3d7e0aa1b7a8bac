/*
 * Passes tube creation straight to QexIvdSessionRecordServices and returns its HRESULT unchanged.
 */
#include <havrel/QexPLMTubeFactory.h>

#include <qex/QexIvdSessionRecordServices.h>

HRESULT QexPLMTubeFactory::CreateTube(QexHashDico* parameters, QexIComSidlStreamTube** tube) {
    return QexIvdSessionRecordServices::CreateTube(parameters, tube);
}
