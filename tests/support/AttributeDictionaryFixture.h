#pragma once
// Attribute tests over the dictionary fixture tests/data/metadata/attributes.json: the dictionary is
// installed for each test, one "PLM1" provider is connected, and types are made over the classes and
// relation classes of the dictionary. Types made here are released after the test.
#include <string>
#include <vector>

#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicMgr.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/QexDicTesting.h>

#include <havrel/QexIPLMProviderDesc.h>
#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMConnectionTools.h>
#include <havrel/QexPLMType.h>

#include "AdapterFixture.h"

class AttributeDictionaryFixture : public AdapterFixture {
protected:
    static std::string FixturePath(const char* name = "attributes.json") {
        return std::string(HAVREL_TEST_DATA_DIR) + "/metadata/" + name;
    }

    void SetUp() override {
        AdapterFixture::SetUp();
        std::string message;
        ASSERT_TRUE(QexDicTesting::InstallFile(FixturePath(), &message)) << message;
        QexPLMAdapterTesting::Connection provider;
        provider.repository = "PLM1";
        QexPLMAdapterTesting::AddProvider(provider);
        // The adapter component, created here, installs the type resolution the types use.
        QexUloList<QexIPLMProviderDesc> providers;
        QexPLMConnectionTools::ListOfConnectedProviderDesc(QexPLMRepositoryName("PLM1"), providers);
    }
    void TearDown() override {
        for (QexPLMType* type : _types)
            type->Release();
        _types.clear();
        QexDicTesting::ClearFaults();
        QexDicTesting::Uninstall();
        AdapterFixture::TearDown();
    }

    // A type over the dictionary class or relation class of that name; held by the fixture.
    QexPLMType* Type(const char* name) {
        HQMIDicMgr_var mgr;
        if (FAILED(GetHQMIDicMgr(mgr.Out())) || !mgr)
            return nullptr;
        HQMIDicGenericClass_var generic;
        if (FAILED(mgr->GetGenericClass(name, generic.Out(), 0)) || !generic)
            return nullptr;
        QexPLMType* type = nullptr;
        void* found = nullptr;
        if (SUCCEEDED(generic->QueryInterface(IID_HQMIDicClass, &found)) && found) {
            HQMIDicClass_var dicClass;
            dicClass.Attach(static_cast<HQMIDicClass*>(found));
            type = new QexPLMType(dicClass.Get(), nullptr, nullptr);
        } else if (SUCCEEDED(generic->QueryInterface(IID_HQMIDicRelationClass, &found)) && found) {
            HQMIDicRelationClass_var relationClass;
            relationClass.Attach(static_cast<HQMIDicRelationClass*>(found));
            type = new QexPLMType(relationClass.Get(), nullptr, nullptr);
        }
        if (type)
            _types.push_back(type);
        return type;
    }

    // The facade of the attribute in the mask, or null; the caller releases it.
    static QexPLMAttribute* Attribute(QexPLMType* type, const char* name, short mask = 64) {
        QexPLMAttribute* attribute = nullptr;
        if (type->GetAttribute(mask, QexUloKeyString(name), attribute) != S_OK)
            return nullptr;
        return attribute;
    }

    // Names of a list of facades, in order.
    static std::vector<std::string> Names(const QexUloList<QexPLMAttribute>& list) {
        std::vector<std::string> names;
        for (int i = 1; i <= list.Size(); ++i)
            names.push_back(list[i] ? list[i]->GetId().ConvertToChar() : "");
        return names;
    }

private:
    std::vector<QexPLMType*> _types;
};
