// The attributes that identify an object of a type: the identifier set of its dictionary class and its
// unique keys, each attribute resolved to the type that declares it and to that type's DEFAULT facade.
#include <havrel/QexPLMType.h>

#include <string>

#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/HQMIDicSimple.h>
#include <qex/HQMIDicUniqueKey.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexPLMTypeId.h>
#include <qex/QexUloSR.h>

#include <havrel/QexIPLMCompMetaDataService.h>
#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMAttributeInternal.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMConnectionTools.h>
#include <havrel/QexPLMTypeAttributesLoader.h>

namespace {

void Info(const std::string& text) {
    if (QexEktXmlTraces::IsActive())
        QexEktXmlTraces::Write("Dico", "Info", "ADP", text.c_str());
}

void Error(const std::string& text) {
    if (QexEktXmlTraces::IsActive())
        QexEktXmlTraces::Write("Dico", "Error", "ADP", text.c_str());
}

// A null element gives an empty name, so the trace messages can be built without testing the
// pointer first.
std::string NameOf(HQMIDicElement* element) {
    QexUnicodeString name;
    if (element)
        element->GetName(name);
    return name.str();
}

std::string NameOf(QexPLMType* type) {
    QexString name;
    if (type)
        type->GetId(name);
    return name.str();
}

// Interfaces and extensions both count as extensions here; an owner of another kind is taken as a
// class of the base line.
bool OwnedByExtension(HQMIDicElement* owner) {
    const HQMDicTYPE kind = owner->GetType();
    return kind == HQMDicINTERFACE || kind == HQMDicEXTENSION;
}

// Empties the three outputs, releasing the references they hold.
void Empty(QexUloList<QexPLMAttribute>& attributes, QexUloOrderedSet<QexPLMType*>& extensions,
           QexUloOHMap<QexPLMType*, QexUloList<QexPLMAttribute>>& byExtension) {
    attributes.RemoveAll();
    byExtension.RemoveAll();
    // The set holds plain pointers, so the references taken in AddToExtension are given back one
    // by one before the set forgets them. The map's keys are the same types and have no reference
    // of their own to release.
    for (QexPLMType* type : extensions)
        type->Release();
    extensions.RemoveAll();
}

// Insert answers S_OK only for a type not yet in the set, so a type is referenced once however
// many attributes it brings. Two attributes of one extension give one entry in the set, one
// AddRef, and a list of two in the map.
void AddToExtension(QexPLMType* type, QexPLMAttribute* attribute, QexUloOrderedSet<QexPLMType*>& extensions,
                    QexUloOHMap<QexPLMType*, QexUloList<QexPLMAttribute>>& byExtension) {
    if (extensions.Insert(type) == S_OK)
        type->AddRef(); // the set's reference, which also stands for the map's key
    byExtension.FindOrInsert(type).Append(attribute);
}

const char* const kList = "QexPLMType::ListIdentifierAttributes - ";

} // namespace

// Goes from a dictionary attribute to its owner, from the owner to its QexPLMType, and from there
// to the cached record of the same name. On success the caller receives one reference on oType and
// one on oAttribute and must release both; on failure neither is set. oExtension may already be
// written when a later step fails.
HRESULT QexPLMType::ResolveIdentifierAttribute(HQMIDicSimple* iSimple, const unsigned char* iAcceptExtensions,
                                               QexPLMType*& oType, QexPLMAttribute*& oAttribute,
                                               bool& oExtension) {
    // A null entry or one that is not a simple attribute fails without a trace.
    if (!iSimple || iSimple->GetType() != HQMDicSIMPLE)
        return E_FAIL;
    HQMIDicElement_var owner;
    if (FAILED(iSimple->GetOwnedBy(owner.Out())) || !owner) {
        Error(std::string(kList) + "HQMIDicSimple::GetOwnedBy has failed.");
        return E_FAIL;
    }
    void* found = nullptr;
    if (FAILED(owner->QueryInterface(IID_HQMIDicGenericClass, &found)) || !found) {
        Error(std::string(kList) + "Unable to retrieve HQMIDicGenericClass on type: " + NameOf(owner.Get()));
        return E_FAIL;
    }
    HQMIDicGenericClass_var generic;
    // Attach takes over the reference that QueryInterface added, so it is released on each way
    // out.
    generic.Attach(static_cast<HQMIDicGenericClass*>(found));
    QexPLMType* type = nullptr;
    if (FAILED(_GetTypeFromGenericClassNORESTRICTION(generic.Get(), type)) || !type) {
        Error(std::string(kList) + "Unable to retrieve QexPLMType on type: " + NameOf(generic.Get()));
        return E_FAIL;
    }
    // From here the type's reference belongs to held, which releases it on the failure returns
    // below; only the Detach at the end passes it on.
    QexUloSR<QexPLMType> held;
    held.Attach(type);
    oExtension = OwnedByExtension(owner.Get());
    // A null iAcceptExtensions means the caller sorts extensions itself and takes them all; a
    // pointer to 0 refuses them.
    if (iAcceptExtensions && !*iAcceptExtensions && oExtension) {
        Error(std::string(kList) + "Attribute of extension found on IDSet on type: " + NameOf(this));
        return E_FAIL;
    }
    // The owner's cache has to be filled before the look-up below, because _QueryAttribute only
    // reads what is already there. The owner is often another type than this one, so its own cache
    // is the one to build.
    if (FAILED(QexPLMTypeAttributesLoader::BuildAttributes(type, 0, 64))) {
        Error(std::string(kList) + "Unable to build attributes on type: " + NameOf(type));
        return E_FAIL;
    }
    const std::string name = NameOf(iSimple);
    QexPLMAttribute* attribute = nullptr;
    {
        // The shared hold covers both the look-up and the creation of the facade, so that the
        // record cannot be removed by a writer between the two. It ends with this block, before
        // any trace is written.
        const QexPLMTypeAttrCache::Reading reading(type->_AttrCache);
        if (QexPLMAttributeInternal* record = type->_QueryAttribute(QexUloKeyString(name)))
            attribute = new QexPLMAttribute(record, 64);
    }
    if (!attribute) {
        Error(std::string(kList) + "Unable to retrieve attribute: " + name + " on type: " + NameOf(type));
        return E_FAIL;
    }
    // Nothing can fail after this point, so both outputs are set together.
    oType = held.Detach();
    oAttribute = attribute;
    return S_OK;
}

HRESULT
QexPLMType::ListIdentifierAttributes(QexUloList<QexPLMAttribute>& oAttributes,
                                     QexUloOrderedSet<QexPLMType*>& oExtensions,
                                     QexUloOHMap<QexPLMType*, QexUloList<QexPLMAttribute>>& oByExtension) {
    // The three outputs must come in empty: a failure below empties them completely, which would
    // also drop entries put there by the caller.
    if (!QEX_CHECK(oAttributes.Size() == 0 && oExtensions.IsEmpty() && oByExtension.IsEmpty()))
        return E_INVALIDARG;
    if (!_DicClass)
        return S_OK;
    bool hasSet = false;
    // A failure to tell whether there is an identifier set is treated like having none: it is
    // traced as information and the lists stay empty with S_OK.
    if (FAILED(_DicClass->HasIdentifierSet(hasSet))) {
        if (QexEktXmlTraces::IsActive())
            QexEktXmlTraces::Write(
                "Dico", "Info", "ADP",
                "QexPLMType::ListIdentifierAttributes - HQMIDicClass::HasIdentifierSet has failed.");
        return S_OK;
    }
    if (!hasSet)
        return S_OK;
    QexListValHQMIDicSimple_var set;
    const HRESULT hr = _DicClass->GetIdentifierSetAttributes(set);
    if (FAILED(hr)) {
        Error(std::string(kList) + "HQMIDicClass::GetIdentifierSetAttributes has failed.");
        return hr;
    }
    // Splits the set by owner. If attribute a is declared by this type or one it inherits from,
    // and b by an extension E, the result is oAttributes {a}, oExtensions {E} and oByExtension {E:
    // {b}}.
    for (int i = 1; i <= set.Size(); ++i) {
        QexPLMType* type = nullptr;
        QexPLMAttribute* attribute = nullptr;
        bool extension = false;
        if (FAILED(ResolveIdentifierAttribute(set[i].Get(), nullptr, type, attribute, extension))) {
            // Entries from earlier turns are dropped too, so a failed call leaves no partial
            // identifier and no reference behind in the set.
            Empty(oAttributes, oExtensions, oByExtension);
            return E_FAIL;
        }
        QexUloSR<QexPLMType> heldType;
        // The references returned by the resolver end with this turn of the loop; what the lists
        // and the set keep, they reference themselves.
        heldType.Attach(type);
        QexUloSR<QexPLMAttribute> heldAttribute;
        heldAttribute.Attach(attribute);
        // Extensions are sorted out first because they need not be in this type's inheritance. The
        // remaining owners must be this type or one it inherits from, otherwise the whole list is
        // refused.
        if (extension) {
            AddToExtension(type, attribute, oExtensions, oByExtension);
        } else if (type == this || InheritsFrom(type) == S_OK) {
            oAttributes.Append(attribute);
        } else {
            Error(std::string(kList) + "more then one base type found - new base type found: " +
                  NameOf(type) + " - current base type: " + NameOf(this));
            Empty(oAttributes, oExtensions, oByExtension);
            return E_FAIL;
        }
    }
    return S_OK;
}

// The flat form: attributes of extensions are mixed with the others when iAcceptExtensions is not
// 0, and make the call fail when it is 0. Unlike the form with three outputs, it answers S_FALSE
// when there is no class or no identifier set.
HRESULT QexPLMType::ListIdentifierAttributes(QexUloList<QexPLMAttribute>& oAttributes,
                                             unsigned char iAcceptExtensions) {
    if (!QEX_CHECK(oAttributes.Size() == 0))
        return E_INVALIDARG;
    bool hasSet = false;
    if (!_DicClass || FAILED(_DicClass->HasIdentifierSet(hasSet)) || !hasSet)
        return S_FALSE;
    QexListValHQMIDicSimple_var set;
    const HRESULT hr = _DicClass->GetIdentifierSetAttributes(set);
    if (FAILED(hr)) {
        Error(std::string(kList) + "HQMIDicClass::GetIdentifierSetAttributes has failed.");
        return hr;
    }
    for (int i = 1; i <= set.Size(); ++i) {
        QexPLMType* type = nullptr;
        QexPLMAttribute* attribute = nullptr;
        bool extension = false;
        if (FAILED(
                ResolveIdentifierAttribute(set[i].Get(), &iAcceptExtensions, type, attribute, extension))) {
            oAttributes.RemoveAll();
            return E_FAIL;
        }
        // Only the attribute is kept here, so the type's reference is given back at once.
        type->Release();
        oAttributes.Append(attribute);
        attribute->Release();
    }
    return hr;
}

HRESULT QexPLMType::ListIdentifierAttributes(QexListPtrQexPLMAttribute** oAttributes,
                                             unsigned char iAcceptExtensions) {
    if (!oAttributes || *oAttributes)
        return E_INVALIDARG;
    QexUloList<QexPLMAttribute> listed;
    const HRESULT hr = ListIdentifierAttributes(listed, iAcceptExtensions);
    // S_FALSE for a type without identifier set passes through with *oAttributes still null, so
    // callers must test for S_OK and not just for success before using the list.
    if (hr == S_OK) {
        auto* out = new QexListPtrQexPLMAttribute();
        for (int i = 1; i <= listed.Size(); ++i) {
            // The returned list stores plain pointers while listed drops its references on return,
            // so each attribute gets one more reference for the caller to release.
            listed[i]->AddRef();
            out->Append(listed[i]);
        }
        *oAttributes = out;
    }
    return hr;
}

// Appends to oNames without emptying it first. A type with no unique key is a failure here, and so
// is a key that is null or has no name; names appended before such a key stay in the list.
HRESULT QexPLMType::GetListOfUKId(QexListValQexUnicodeString& oNames) {
    HQMIDicGenericClass* generic = GenericClass();
    if (!generic)
        return E_FAIL;
    HQMIDicList keys;
    HRESULT hr = generic->ListUniqueKeys(keys, 0);
    // Releases the listed elements on each return below, including the early ones inside the loop.
    struct Release {
        HQMIDicList& list;
        ~Release() { HQMIDicReleaseList(list); }
    } release{keys};
    if (FAILED(hr))
        return hr;
    if (keys.Size() == 0)
        return E_FAIL;
    for (int i = 1; i <= keys.Size(); ++i) {
        QexUnicodeString name;
        if (!keys[i])
            return E_FAIL;
        const HRESULT named = keys[i]->GetName(name);
        if (FAILED(named))
            return named;
        if (name.IsEmpty())
            return E_FAIL;
        oNames.Append(name);
    }
    return hr;
}

// Fills the map with the unique keys by name. Each key in the map carries one reference that the
// caller must release, even after a failure, since keys inserted before the failing one remain.
// Having no keys is not an error here: the map is just empty.
HRESULT QexPLMType::_Convert(QexUloOMap<QexUnicodeString, HQMIDicUniqueKey*>& oKeys) {
    // A map that is used again still owns its former keys; they are released before it is reset,
    // or their references would be lost.
    for (auto& [name, key] : oKeys)
        if (key)
            key->Release();
    oKeys = {};
    HQMIDicGenericClass* generic = GenericClass();
    if (!generic)
        return E_FAIL;
    HQMIDicList keys;
    HRESULT hr = generic->ListUniqueKeys(keys, 0);
    struct Release {
        HQMIDicList& list;
        ~Release() { HQMIDicReleaseList(list); }
    } release{keys};
    if (FAILED(hr))
        return hr;
    for (int i = 1; i <= keys.Size(); ++i) {
        void* found = nullptr;
        if (!keys[i] || FAILED(keys[i]->QueryInterface(IID_HQMIDicUniqueKey, &found)) || !found)
            return E_FAIL;
        HQMIDicUniqueKey* key = static_cast<HQMIDicUniqueKey*>(found);
        QexUnicodeString name;
        hr = key->GetName(name);
        // A name met twice is refused by Insert. The key is then not in the map, so nobody else
        // would release it.
        if (FAILED(hr) || oKeys.Insert(name, key) != S_OK) {
            key->Release();
            return E_FAIL;
        }
    }
    return hr;
}

// Fills two lists that run in parallel: place i of oTypes tells where attribute i comes from, null
// for this type's own line and the extension's type otherwise. For a key made of a own attribute a
// and an attribute b of extension E, oAttributes is {a, b} and oTypes is {null, E}. On a failure
// past the key look-up both lists end up empty.
HRESULT QexPLMType::GetTypesAndAttributesFromUKId(const QexUnicodeString& iKey,
                                                  QexUloList<QexPLMType>& oTypes,
                                                  QexUloList<QexPLMAttribute>& oAttributes) {
    if (iKey.IsEmpty())
        return E_INVALIDARG;
    oTypes.RemoveAll();
    oAttributes.RemoveAll();
    const std::string typeName = NameOf(this);
    Info("GetTypesAndAttributesFromUKId Unique on type: " + typeName);
    QexUloOMap<QexUnicodeString, HQMIDicUniqueKey*> keys;
    // Declared before _Convert runs so that keys already inserted are released when the conversion
    // fails halfway. The key found below is borrowed from the map and stays valid until this
    // object goes.
    struct ReleaseKeys {
        QexUloOMap<QexUnicodeString, HQMIDicUniqueKey*>& map;
        ~ReleaseKeys() {
            for (auto& [name, key] : map)
                if (key)
                    key->Release();
        }
    } releaseKeys{keys};
    HRESULT hr = _Convert(keys);
    if (FAILED(hr))
        return hr;
    HQMIDicUniqueKey* const* found = keys.Find(iKey);
    if (!found) {
        // Tested here as well as in Error, to avoid asking for the connected repositories when
        // nobody reads the trace.
        if (QexEktXmlTraces::IsActive()) {
            Error("GetTypesAndAttributesFromUKId has failed on type: " + typeName +
                  " with unique key: " + iKey.str());
            QexListValQexUnicodeString repositories;
            QexPLMConnectionTools::ListOfConnectedProviderDesc(QexPLMRepositoryName::Null, repositories);
            for (int i = 1; i <= repositories.Size(); ++i)
                Error("GetTypesAndAttributesFromUKId has failed on connected repo: " + repositories[i].str());
        }
        return E_FAIL;
    }
    Info("GetTypesAndAttributesFromUKId Unique key name: " + iKey.str());
    QexListValHQMIDicSimple_var simples;
    hr = (*found)->GetUKAttributes(simples);
    if (FAILED(hr)) {
        Error("GetTypesAndAttributesFromUKId has failed on GetUKAttributes");
        return hr;
    }
    const QexUloSR<QexIPLMCompMetaDataService> metaData = QexPLMComponentServices::GetMetaDataService();
    if (!QEX_CHECK(metaData))
        return E_FAIL;
    hr = S_OK;
    // Stops at the first attribute that cannot be resolved, since part of a key identifies
    // nothing.
    for (int i = 1; i <= simples.Size() && SUCCEEDED(hr); ++i) {
        HQMIDicSimple* simple = simples[i].Get();
        const std::string attributeName = NameOf(simple);
        HQMIDicElement_var owner;
        if (!simple || simple->GetType() != HQMDicSIMPLE || FAILED(simple->GetOwnedBy(owner.Out())) ||
            !owner) {
            Error("GetTypesAndAttributesFromUKId GetOwnedBy has failed on AttrName: " + attributeName);
            hr = E_FAIL;
            break;
        }
        QexUloSR<QexPLMType> ownerType;
        const bool extension = OwnedByExtension(owner.Get());
        if (extension) {
            QexPLMType* type = nullptr;
            // The result is not tested here: a type that was not found stays null and is caught by
            // the test on ownerType below.
            metaData->GetPLMType(
                QexPLMTypeId(static_cast<QexPLMTypeId_Classification>(3), NameOf(owner.Get())), &type,
                QexPLMRepositoryName::Null, true);
            ownerType.Attach(type);
        } else {
            // ownerType releases what it holds, so this type needs a reference of its own to be
            // attached.
            AddRef();
            ownerType.Attach(this);
        }
        const std::string ownerName = NameOf(ownerType.Get());
        Info("GetTypesAndAttributesFromUKId type name: " + ownerName +
             " and attribute name: " + attributeName);
        QexPLMAttribute* attribute = nullptr;
        // An attribute of the class line is looked up on this type even when a base type declares
        // it. The mask 0 leaves the choice to the default mask.
        if (!ownerType || ownerType->GetAttribute(0, QexUloKeyString(attributeName), attribute) != S_OK ||
            !attribute) {
            Error(
                "GetTypesAndAttributesFromUKId Unable to retrieve QexPLMType/QexPLMAttribute on base name: " +
                ownerName + " and attribute name: " + attributeName);
            hr = E_FAIL;
            break;
        }
        oAttributes.Append(attribute);
        attribute->Release();
        // Null is appended on purpose: leaving the place out would shift the later types against
        // their attributes.
        oTypes.Append(extension ? ownerType.Get() : nullptr);
    }
    const std::string suffix = " - base name: " + typeName + " - unique key : " + iKey.str();
    // These three go to the tracer whatever it says about being active.
    if (SUCCEEDED(hr) && oAttributes.Size() != oTypes.Size()) {
        QexEktXmlTraces::Write("Dico", "Error", "ADP",
                               ("GetTypesAndAttributesFromUKId has failed - oListAttributes.Size() != "
                                "oListTypes.Size()" +
                                suffix)
                                   .c_str());
        hr = E_FAIL;
    } else if (SUCCEEDED(hr) && oAttributes.Size() < 1) {
        // A key without attributes cannot identify an object, so it is turned into a failure.
        QexEktXmlTraces::Write(
            "Dico", "Error", "ADP",
            ("GetTypesAndAttributesFromUKId has failed - oListAttributes.Size() < 1" + suffix).c_str());
        hr = E_FAIL;
    }
    // Attributes appended before the failure are removed, so that the caller cannot take them for
    // the whole key.
    if (FAILED(hr)) {
        QexEktXmlTraces::Write("Dico", "Error", "ADP",
                               ("GetTypesAndAttributesFromUKId has failed on base name: " + typeName +
                                " - unique key : " + iKey.str())
                                   .c_str());
        oTypes.RemoveAll();
        oAttributes.RemoveAll();
    }
    return hr;
}

// Turns the parallel lists of the other form into the three outputs used by
// ListIdentifierAttributes. The types already in oExtensions must each carry a reference, because
// emptying the set releases them; the caller releases the new ones in the same way.
HRESULT QexPLMType::GetTypesAndAttributesFromUKId(
    const QexUnicodeString& iKey, QexUloList<QexPLMAttribute>& oAttributes,
    QexUloOrderedSet<QexPLMType*>& oExtensions,
    QexUloOHMap<QexPLMType*, QexUloList<QexPLMAttribute>>& oByExtension) {
    Empty(oAttributes, oExtensions, oByExtension);
    QexUloList<QexPLMType> types;
    QexUloList<QexPLMAttribute> attributes;
    const HRESULT hr = GetTypesAndAttributesFromUKId(iKey, types, attributes);
    if (FAILED(hr))
        return hr;
    if (!QEX_CHECK(types.Size() == attributes.Size()))
        return E_UNEXPECTED;
    for (int i = 1; i <= attributes.Size(); ++i) {
        if (!attributes[i])
            continue;
        // A null type marks an attribute of this type's own line; the others are grouped under
        // their extension.
        if (types[i])
            AddToExtension(types[i], attributes[i], oExtensions, oByExtension);
        else
            oAttributes.Append(attributes[i]);
    }
    return S_OK;
}
