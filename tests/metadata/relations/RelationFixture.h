/*
 * Builds the dictionary that the relation tests run on and turns relation lists into plain names
 * for comparison. Description starts from the core dictionary with the path package, appends the
 * relation package read from disk, then patches PLMInstance. The two static helpers keep list
 * order, so tests can compare whole vectors.
 */
#pragma once
// The path-type fixture with the relation package of tests/data/metadata/relations.json.
#include "../pathtypes/PathTypeFixture.h"

#include <havrel/QexPLMRelation.h>

class RelationFixture : public PathTypeFixture {
protected:
    nlohmann::ordered_json Description() override {
        std::ifstream in(std::string(HAVREL_TEST_DATA_DIR) + "/metadata/relations.json");
        nlohmann::ordered_json d = CoreWith(PathPackage());
        // The package is appended before the loop below, so the loop visits its classes as well.
        d["packages"].push_back(nlohmann::ordered_json::parse(in));
        // Instance types take the strong relations of the relation class above them.
        for (auto& package : d["packages"])
            for (auto& c : package["classes"])
                if (c["name"] == "PLMInstance")
                    c["subClauses"] = nlohmann::ordered_json::parse(
                        R"([{"name": "from", "targets": ["RelTarget"]}, {"name": "to", "targets": ["RelTarget2"]}])");
        return d;
    }

    static std::vector<std::string> Names(const QexUloList<QexPLMRelation>& relations) {
        std::vector<std::string> names;
        for (QexPLMRelation* r : relations)
            names.push_back(r->GetId(0).GetText().str());
        return names;
    }
    static std::vector<std::string> Targets(QexPLMRelation& r) {
        QexUloList<QexPLMType> types;
        // A failing To is reported without ending the test, and the names gathered so far are
        // still returned.
        EXPECT_EQ(r.To(types), S_OK);
        std::vector<std::string> names;
        for (QexPLMType* t : types)
            names.push_back(t->GetId(0).GetText().str());
        return names;
    }
};
