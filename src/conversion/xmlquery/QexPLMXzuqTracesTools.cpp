/*
 * Writes one trace record that names the repositories behind the connected providers. The
 * providers are listed only while traces are active, and a failed listing is recorded in place of
 * the names.
 */
#include <havrel/QexPLMXzuqTracesTools.h>

#include <string>

#include <havrel/QexIPLMCompConnectionInstance.h>
#include <havrel/QexPLMConnectionTools.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexPLMRepositoryName.h>

void QexPLMXzuqTracesTools::DumpConnectedProviders() {
    if (!QexEktXmlTraces::IsActive())
        return;
    QexUloList<QexIPLMCompConnectionInstance> instances;
    if (FAILED(QexPLMConnectionTools::ListOfConnectedProviderInst(QexPLMRepositoryName(), instances))) {
        QexEktXmlTraces::Write("XZUQ", "Info", "ADP",
                               "QexPLMXzuqTracesTools::DumpConnectedProviders - "
                               "QexPLMConnectionTools::ListOfConnectedProviderInst failed");
        return;
    }
    std::string names;
    // The list counts from 1. Null entries and entries whose type can't be read are left out.
    for (int i = 1; i <= instances.Size(); ++i) {
        QexPLMRepositoryName repository;
        if (!instances[i] || FAILED(instances[i]->GetType(&repository)))
            continue;
        // Testing names instead of i avoids a leading separator when the first entry was skipped.
        if (!names.empty())
            names += ", ";
        names += repository.str();
    }
    QexEktXmlTraces::Write(
        "XZUQ", "Info", "ADP",
        ("QexPLMXzuqTracesTools::DumpConnectedProviders - Connected providers: " + names).c_str());
}
