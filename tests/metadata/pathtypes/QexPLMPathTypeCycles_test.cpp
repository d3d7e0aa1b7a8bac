// Dictionary data whose fathers loop: the walks over them end with a failed check, never hang.
#include <gtest/gtest.h>

#include <havrel/QexPLMPathTypeHLoader.h>
#include <havrel/QexPLMPathTypeInt.h>
#include <qex/HQMIDicSubRelationship.h>
#include <qex/QexCheckCapture.h>

namespace {

// A sub-relationship that is its own father, of a type other than "SemanticRelation".
class LoopingSubRelationship : public HQMIDicSubRelationship {
public:
    // Both interface identifiers get the same pointer, with a reference added before it is handed
    // out, so the caller owes one Release for each successful query.
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (iid == IID_HQMIDicSubRelationship || iid == IID_HQMIDicElement) {
            AddRef();
            *out = static_cast<HQMIDicSubRelationship*>(this);
            return S_OK;
        }
        return QexBaseUnknown::QueryInterface(iid, out);
    }
    HQMDicTYPE GetType() override { return HQMDicSUBRELATIONSHIP; }
    HRESULT GetName(QexUnicodeString& out) override {
        out = "Loop";
        return S_OK;
    }
    // S_FALSE is a success code: a caller testing with SUCCEEDED goes on, with its text left as it
    // was.
    HRESULT GetAlias(QexUnicodeString&) override { return S_FALSE; }
    HRESULT GetNLSTag(QexUnicodeString&, int) override { return S_FALSE; }
    HRESULT GetNLSValue(QexUnicodeString&) override { return S_FALSE; }
    HRESULT GetOwnedBy(HQMIDicElement** out) override {
        *out = nullptr;
        return S_FALSE;
    }
    HRESULT GetPropertyValue(const QexUnicodeString&, QexUnicodeString&, int) override { return S_FALSE; }
    HRESULT GetPackage(HQMIDicPackage** out) override {
        *out = nullptr;
        return S_FALSE;
    }
    HRESULT GetPackageName(QexUnicodeString&) override { return S_FALSE; }
    HRESULT GetSRMetaData(QexUnicodeString& type, QexUnicodeString& role,
                          QexUnicodeString& semantics) override {
        // The type must differ from "SemanticRelation", otherwise a search for that text could
        // stop at the first object and never follow the father.
        type = "LoopType";
        role = "";
        semantics = "";
        return S_OK;
    }
    HRESULT GetFather(HQMIDicElement** out) override {
        // The father is this same object with one more reference, so each step up arrives where it
        // started. A walk that waits for a missing father would not end.
        AddRef();
        *out = this;
        return S_OK;
    }
    HRESULT ListSimpleAttributes(HQMIDicList&, int) override { return S_OK; }
    HRESULT IsMultiValuated() override { return S_FALSE; }
    HRESULT GetCardinality1(int&) override { return S_FALSE; }
    HRESULT GetCardinality2(int&) override { return S_FALSE; }
};

TEST(QexPLMPathTypeCycles, FatherLoopsEndWithAFailedCheck) {
    auto* loop = new LoopingSubRelationship;
    QexCheckCapture checks;
    EXPECT_EQ(QexPLMPathTypeHLoader::IsSemanticRelation(loop), 0);
    EXPECT_FALSE(checks.Failed().empty());
    // Cleared so that the second check of Failed() can only be met by the IsKindOf walk, not by a
    // failure left from IsSemanticRelation.
    checks.Clear();
    auto* pathType = new QexPLMPathTypeInt(static_cast<HQMIDicSubRelationship*>(loop));
    EXPECT_EQ(pathType->IsKindOf(QexUloKeyString("SemanticRelation")), 0);
    EXPECT_FALSE(checks.Failed().empty());
    // The object's own type still matches, loop or not.
    EXPECT_EQ(pathType->IsKindOf(QexUloKeyString("LoopType")), 1);
    pathType->Release();
    loop->Release();
}

} // namespace
