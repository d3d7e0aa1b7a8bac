#pragma once
// The dictionary class a (modeler, package, type name) triple designates, honouring the new-typing
// switch, and the name of any dictionary element.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexString.h>
#include <qex/QexUnicodeString.h>

class HQMIDicElement;
class HQMIDicGenericClass;
class HQMIDicMgr;

class HAVREL_API QexPLMDicGenericClassServices {
public:
    // The single acceptable candidate of the manager (a class of the new typing only is acceptable
    // while the new typing is on); with two or more, the manager's own answer. S_OK and null when
    // none; E_INVALIDARG for a null manager.
    static HRESULT GetGenericClassFromTypeId(HQMIDicMgr* manager, const QexUnicodeString& modeler,
                                             const QexUnicodeString& package,
                                             const QexUnicodeString& typeName, HQMIDicGenericClass*& oClass);
    // The element's name; empty for a null element.
    static QexString GetName(HQMIDicElement* element);
};
