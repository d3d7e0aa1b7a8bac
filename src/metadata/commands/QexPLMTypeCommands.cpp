// The commands of a PLM type: one over each service of its class.
#include <string>

#include <havrel/QexPLMCommand.h>
#include <havrel/QexPLMDicQuery.h>
#include <havrel/QexPLMType.h>
#include <havrel/QexPLMTypeRelationCache.h>
#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicService.h>
#include <qex/QexEktXmlTraces.h>

// Creates the list on the first call, even for a null command. ListCommands reads the services
// only while no list exists, so a command added before that keeps them from being read.
HRESULT QexPLMType::AddCommand(QexPLMCommand* iCommand) {
    auto& commands = RelationCache()._Commands;
    if (!commands)
        commands = std::make_unique<QexUloList<QexPLMCommand>>();
    if (iCommand)
        commands->Append(iCommand);
    return S_OK;
}

HRESULT QexPLMType::AddCommands(QexListPtrQexPLMCommand* iCommands) {
    if (!iCommands)
        return E_INVALIDARG;
    // The list counts from 1, and null entries are skipped.
    for (int i = 1; i <= iCommands->Size(); ++i)
        if (QexPLMCommand* command = (*iCommands)[i])
            AddCommand(command);
    return S_OK;
}

HRESULT QexPLMType::ListCommands(QexListPtrQexPLMCommand** oCommands) {
    if (!oCommands || *oCommands)
        return E_INVALIDARG;
    QexPLMTypeRelationCache& cache = RelationCache();
    // If the services cannot be read, or none gives a command, no list is created: *oCommands
    // stays null with S_OK, and the next call asks the class again.
    if (!cache._Commands && _DicClass) {
        HQMIDicList services;
        const HRESULT hr = _DicClass->ListServices(services, 1);
        if (FAILED(hr)) {
            // The type then has no commands: said where it can be seen.
            if (QexEktXmlTraces::IsActive()) {
                const std::string text =
                    "QexPLMType::ListCommands - ListServices failed on type: " + _id.GetText().str();
                QexEktXmlTraces::Write("Dico", "Error", "ADP", text.c_str());
            }
        } else {
            for (int i = 1; i <= services.Size(); ++i) {
                HQMIDicService_var service;
                // An element that does not answer as a service is left out, and the others are
                // still loaded.
                if (FAILED(QexPLMDicQuery(services[i], service)))
                    continue;
                QexPLMCommand* command = new QexPLMCommand(service.Get(), _providerDesc);
                AddCommand(command);
                // Gives up the reference from creation; from here on the cached list keeps the
                // command alive.
                command->Release();
            }
        }
        // Stands after both branches, so the list is released on failure too.
        HQMIDicReleaseList(services);
    }
    if (cache._Commands) {
        *oCommands = new QexListPtrQexPLMCommand();
        // The caller gets a separate list with one added reference per command, and has to release
        // those and delete the list.
        for (QexPLMCommand* command : *cache._Commands) {
            command->AddRef();
            (*oCommands)->Append(command);
        }
    }
    return S_OK;
}
