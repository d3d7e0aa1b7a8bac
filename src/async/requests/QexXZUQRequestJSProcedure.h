#pragma once
// A call of a server JS procedure: the procedure, its parameters and, once run, its JSON answer.
#include <havrel/HavrelApi.h>
#include <havrel/QexXZUQRequestBase.h>
#include <havrel/QexxZUQProcedure.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloJsonObject.h>

class HAVREL_API QexXZUQRequestJSProcedure : public QexXZUQRequestBase {
public:
    QexXZUQRequestJSProcedure(const QexxZUQProcedure& iProcedure, QexUloJsonObject& iParameters)
        : QexXZUQRequestBase(JSProcedure), Procedure(iProcedure), Parameters(iParameters) {}

    QexxZUQProcedure Procedure;
    QexUloJsonObject Parameters;
    // Empty until the request services have run the procedure.
    QexUloAny Answer;
};
