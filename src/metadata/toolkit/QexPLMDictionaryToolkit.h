#pragma once
// Attribute elements and masks of dictionary classes and relation classes, and their attribute names
// with or without inheritance, cached per class name and inheritance flag for the toolkit's life
// (copies share the caches).
#include <memory>

#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloList.h>
#include <qex/QexUloOMap.h>
#include <qex/QexUloOSet.h>

class HQMIDicClass;
class HQMIDicElement;
class HQMIDicRelationClass;
class IUnknown;

class HAVREL_API QexPLMDictionaryToolkit {
public:
    QexPLMDictionaryToolkit();

    // The simple, else volatile, attribute of that name (searched with inheritance; the flag is not
    // used); E_FAIL when there is none. oElement must be null on entry.
    HRESULT GetElement(HQMIDicClass* iClass, const QexUloKeyString& iName, unsigned char iInheritance,
                       HQMIDicElement*& oElement);
    // The simple or volatile attribute of that name, a simple one winning; S_OK and null when there is
    // none.
    HRESULT GetElement(HQMIDicRelationClass* iClass, const QexUloKeyString& iName, unsigned char iInheritance,
                       HQMIDicElement*& oElement);
    // The class's masks, appended (the list holds its references).
    HRESULT GetMaskList(HQMIDicClass* iClass, QexUloList<IUnknown>& oMasks);
    HRESULT GetMaskList(HQMIDicRelationClass* iClass, QexUloList<IUnknown>& oMasks);
    // The names of the class's simple and volatile attributes.
    HRESULT ListAttributesInMetadata(HQMIDicClass* iClass, unsigned char iInheritance,
                                     QexUloOSet<QexUloKeyString>& oNames);
    HRESULT ListAttributesInMetadata(HQMIDicRelationClass* iClass, unsigned char iInheritance,
                                     QexUloOSet<QexUloKeyString>& oNames);

private:
    using Names = QexUloOSet<QexUloKeyString>;
    using ByFlag = QexUloOMap<int, Names>;
    struct Caches {
        QexUloOMap<QexUloKeyString, ByFlag> classes;
        QexUloOMap<QexUloKeyString, ByFlag> relationClasses;
    };
    // Shared by copies.
    std::shared_ptr<Caches> _caches;
};
