/*
 * Keeps the identifier, alias and provider descriptor of a metadata object and answers for them.
 * GetAlias asks the virtual GetNLSTag first, so a subclass that overrides it switches to the
 * message catalog, and the stored alias serves only when the tag fails. The descriptor is counted
 * by hand: a reference is taken in both constructors and given up in the destructor.
 */
#include <havrel/QexPLMBaseObject.h>

#include <havrel/QexIPLMProviderDesc.h>
#include <qex/QexEnv.h>
#include <qex/QexMsgCatalog.h>

namespace {

// Read once, at load.
const bool s_keepProviderDesc = QexGetEnv("NOPLM_DicoNoPvRef") != nullptr;

} // namespace

bool QexPLMBaseObject::IsCatalogName(const QexUnicodeString& iName) {
    if (iName.IsEmpty())
        return false;
    // Plain ranges keep the test independent of the locale; a point, a slash or a byte outside
    // ASCII makes the name fail.
    for (const char c : iName.str()) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_')
            return false;
    }
    return true;
}

QexPLMBaseObject::QexPLMBaseObject(const QexString* id, const QexUnicodeString* alias,
                                   QexIPLMProviderDesc* provider) {
    if (id)
        _id = QexUloKeyString(*id);
    if (alias)
        _alias = std::make_unique<QexUnicodeString>(*alias);
    // Without the setting the member stays null, and the destructor then has nothing to release.
    if (s_keepProviderDesc && provider) {
        provider->AddRef();
        _providerDesc = provider;
    }
}

QexPLMBaseObject::QexPLMBaseObject(const QexPLMBaseObject& other)
    : QexBaseUnknown(other), _id(other._id),
      _alias(other._alias ? std::make_unique<QexUnicodeString>(*other._alias) : nullptr),
      _providerDesc(other._providerDesc) {
    // Both objects release the descriptor when destroyed, so the copied pointer needs a reference
    // of its own.
    if (_providerDesc)
        _providerDesc->AddRef();
}

QexPLMBaseObject::~QexPLMBaseObject() {
    if (_providerDesc)
        _providerDesc->Release();
}

HRESULT QexPLMBaseObject::GetAlias(QexUnicodeString** oAlias) {
    if (!oAlias || *oAlias)
        return E_INVALIDARG;
    QexUnicodeString tag;
    const HRESULT tagResult = GetNLSTag(tag);
    if (SUCCEEDED(tagResult)) {
        // For the tag "Cat.Key" point is 3 and the catalog is "Cat"; the whole tag is still passed
        // to BuildMessage. A tag without a point, or starting with one, ends in E_FAIL and does
        // not fall back to the stored alias.
        const int point = tag.Search('.');
        if (point < 0)
            return E_FAIL;
        const QexUnicodeString catalog = tag.SubString(0, point);
        if (!IsCatalogName(catalog))
            return E_FAIL;
        *oAlias = new QexUnicodeString(
            QexMsgCatalog::BuildMessage(catalog.c_str(), tag.c_str(), nullptr, 0, QexUnicodeString()));
        return tagResult;
    }
    if (_alias) {
        *oAlias = new QexUnicodeString(*_alias);
        return S_OK;
    }
    return tagResult;
}

HRESULT QexPLMBaseObject::GetProviderDesc(QexIPLMProviderDesc** oProvider) {
    if (!oProvider || *oProvider)
        return E_INVALIDARG;
    if (_providerDesc) {
        _providerDesc->AddRef();
        *oProvider = _providerDesc;
    }
    return S_OK;
}

HRESULT QexPLMBaseObject::GetNLSTag(QexUnicodeString&) {
    return E_NOTIMPL;
}

HRESULT QexPLMBaseObject::GetId(QexString& oId) const {
    oId = QexString(std::string_view(_id.GetText()));
    return S_OK;
}

HRESULT QexPLMBaseObject::GetId(QexString** oId) const {
    if (!oId || *oId)
        return E_INVALIDARG;
    *oId = new QexString(std::string_view(_id.GetText()));
    return S_OK;
}

bool QexPLMBaseObject::IsIDEqualTo(const QexString& id) const {
    return _id.GetText().str() == id.str();
}
