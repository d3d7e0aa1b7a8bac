#pragma once
// Tests over PLM types: a dictionary installed (the core fixture, possibly with packages of the test
// added), the stand-in adapter created so that type handles resolve through its metadata service, and
// every type a test takes released afterwards.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AdapterFixture.h"

#include <havrel/QexIPLMCompMetaDataService.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMType.h>
#include <qex/QexDicTesting.h>
#include <qex/QexPLMTypeH.h>
#include <qex/QexZazidirLevelTesting.h>

class TypeFixture : public AdapterFixture {
public:
    static nlohmann::ordered_json CoreDictionary() {
        std::ifstream in(std::string(HAVREL_TEST_DATA_DIR) + "/dictionary/core.json");
        return nlohmann::ordered_json::parse(in);
    }
    // The core fixture with one more package.
    static nlohmann::ordered_json CoreWith(const nlohmann::ordered_json& package) {
        nlohmann::ordered_json d = CoreDictionary();
        d["packages"].push_back(package);
        return d;
    }

protected:
    void SetUp() override {
        AdapterFixture::SetUp();
        Install(CoreDictionary());
    }
    void TearDown() override {
        for (QexPLMType* type : _taken)
            type->Release();
        _taken.clear();
        QexZazidirLevelTesting::Reset();
        AdapterFixture::TearDown();
    }

    void Install(const nlohmann::ordered_json& description) {
        std::string message;
        ASSERT_TRUE(QexDicTesting::InstallJson(description, &message)) << message;
        // A process that compares implementation objects meets a dictionary of fresh wrappers.
        QexDicTesting::SetFreshWrappers(std::getenv("Disable_Tiechain") != nullptr);
        // The adapter's types are built again from this dictionary, and its hooks are in place.
        QexPLMAdapterTesting::Reset();
        ASSERT_TRUE(QexPLMComponentServices::GetMetaDataService());
    }

    // The type of that identifier, held until the end of the test; null when none.
    QexPLMType* Type(const QexPLMTypeId& id) {
        QexPLMType* type = QexPLMTypeH(id).GivePLMType();
        if (type)
            _taken.push_back(type);
        return type;
    }
    QexPLMType* Type(const char* name) { return Type(QexPLMTypeId(QexPLMTypeId_ClassifAny, name)); }
    // Takes over the creation reference of a type the test built.
    QexPLMType* Hold(QexPLMType* type) {
        _taken.push_back(type);
        return type;
    }

private:
    std::vector<QexPLMType*> _taken;
};
