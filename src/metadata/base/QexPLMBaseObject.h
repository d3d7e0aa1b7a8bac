#pragma once
// Common base of the named objects of the metadata model (types, attributes, relations, commands,
// domains, environments): the object's dictionary name as a key string, an optional alias text and an
// optional provider descriptor, and the rule by which a national-language alias is found. Created by
// its subclasses only.
//
// NOPLM_DicoNoPvRef (read once, at load) makes objects keep the provider descriptor given to them;
// without it they drop it and hold none.
#include <memory>

#include <havrel/HavrelApi.h>
#include <qex/QexBaseUnknown.h>
#include <qex/QexString.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUnicodeString.h>

class QexIPLMProviderDesc;

class HAVREL_API QexPLMBaseObject : public QexBaseUnknown {
public:
    // Each pointer may be null: no identifier (the empty key), no alias, no provider descriptor.
    QexPLMBaseObject(const QexString* id, const QexUnicodeString* alias, QexIPLMProviderDesc* provider);
    ~QexPLMBaseObject() override;
    QexPLMBaseObject& operator=(const QexPLMBaseObject&) = delete;

    // Catalog names of national-language tags come from the dictionary and may reach the message-catalog
    // layer, which maps them to files: true only for a non-empty name of letters, digits and "_".
    static bool IsCatalogName(const QexUnicodeString& iName);

    // 16. The message of the national-language tag when the object has one (a catalog name, a point,
    // a key); else the stored alias; else the tag's failure (E_NOTIMPL for the default tag). *oAlias
    // must be null on entry (E_INVALIDARG); on success it holds a new string the caller owns.
    virtual HRESULT GetAlias(QexUnicodeString** oAlias);
    // 17. The held descriptor with one reference for the caller, or null when none is held; S_OK.
    // *oProvider must be null on entry (E_INVALIDARG).
    virtual HRESULT GetProviderDesc(QexIPLMProviderDesc** oProvider);
    // 18. The national-language tag; the default has none: E_NOTIMPL, oTag unchanged.
    virtual HRESULT GetNLSTag(QexUnicodeString& oTag);

    // The identifier's text; S_OK.
    HRESULT GetId(QexString& oId) const;
    // A new string holding the identifier, owned by the caller; *oId must be null on entry.
    HRESULT GetId(QexString** oId) const;
    // The identifier key (the integer only tells this form apart).
    QexUloKeyString GetId(int) const { return _id; }
    bool CompareId(const QexUloKeyString& id) const { return _id == id; }
    bool IsIDEqualTo(const QexString& id) const;

protected:
    // Copies identifier and alias, and shares the provider descriptor (one more reference).
    QexPLMBaseObject(const QexPLMBaseObject& other);

    // Subclasses set identifier and alias while they are being built.
    QexUloKeyString _id;
    std::unique_ptr<QexUnicodeString> _alias;
    QexIPLMProviderDesc* _providerDesc = nullptr; // one reference, or null
};
