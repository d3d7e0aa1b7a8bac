/*
 * Gives the path-type tests a dictionary with path types, a connected provider and short ways to
 * fetch dictionary objects by name. SetUp installs the description, connects the provider and then
 * gets the dictionary manager, through which the lookups go. The lookups return holders that a
 * test has to check, since a name that is not found is not reported in any other way.
 */
#pragma once
// The core dictionary with the path-type package of tests/data/metadata/pathtypes.json, and the
// dictionary objects the path-type tests start from.
#include <fstream>
#include <string>

#include "TypeFixture.h"

#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicMgr.h>
#include <qex/HQMIDicPathType.h>
#include <qex/HQMIDicSubRelationship.h>

class PathTypeFixture : public TypeFixture {
public:
    // Reads and parses the file on every call, so a caller may change the result without affecting
    // others.
    static nlohmann::ordered_json PathPackage() {
        std::ifstream in(std::string(HAVREL_TEST_DATA_DIR) + "/metadata/pathtypes.json");
        return nlohmann::ordered_json::parse(in);
    }

protected:
    // SetUp calls this, so a derived fixture can override it to install another dictionary.
    virtual nlohmann::ordered_json Description() { return CoreWith(PathPackage()); }
    void ConnectProvider(const char* repository) {
        QexPLMAdapterTesting::Connection connection;
        connection.repository = repository;
        QexPLMAdapterTesting::AddProvider(connection);
    }

    void SetUp() override {
        TypeFixture::SetUp();
        Install(Description());
        // Path types read the connected providers when they gather their attributes.
        ConnectProvider("PLM1");
        ASSERT_TRUE(SUCCEEDED(GetHQMIDicMgr(_mgr.Out())) && _mgr);
    }
    void TearDown() override {
        // The manager is let go before the base fixture takes down what it set up.
        _mgr.Reset();
        TypeFixture::TearDown();
    }

    HQMIDicPathType_var PathType(const char* name) {
        HQMIDicPathType_var p;
        _mgr->GetPathType(QexUnicodeString(name), p.Out(), 0);
        return p;
    }
    // Works in two steps: the name finds a generic class, which is then asked for the class
    // interface. The holder stays empty if the first step finds nothing.
    HQMIDicClass_var Class(const char* name) {
        HQMIDicGenericClass_var g;
        _mgr->GetGenericClass(QexUnicodeString(name), g.Out());
        HQMIDicClass_var c;
        if (g)
            g->QueryInterface(IID_HQMIDicClass, reinterpret_cast<void**>(c.Out()));
        return c;
    }
    // The class name has to exist in the dictionary, because the class is used at once. If several
    // sub-relationships share the name, the last one is returned.
    HQMIDicSubRelationship_var SubRelationship(const char* className, const char* name) {
        HQMIDicSubRelationship_var found;
        HQMIDicList subs;
        Class(className)->ListSubRelationships(subs, 0);
        for (int i = 1; i <= subs.Size(); ++i) {
            QexUnicodeString n;
            subs[i]->GetName(n);
            HQMIDicSubRelationship_var s;
            if (n == name && SUCCEEDED(subs[i]->QueryInterface(IID_HQMIDicSubRelationship,
                                                               reinterpret_cast<void**>(s.Out()))))
                found = s;
        }
        // The list's references are given back here; the match stays valid through the reference
        // its holder has.
        HQMIDicReleaseList(subs);
        return found;
    }

    HQMIDicMgr_var _mgr;
};
