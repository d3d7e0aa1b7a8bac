#pragma once
// One attribute of a path type, over a dictionary simple attribute: its name, value type and owner.
#include <havrel/AttrTypes.h>
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloSharable.h>

class HQMIDicElement;
class HQMIDicSimple;

class HAVREL_API QexPLMPathAttrInt : public QexUloSharable {
public:
    // Holds the simple (one reference); a null simple leaves the attribute without type and name.
    explicit QexPLMPathAttrInt(HQMIDicSimple* simple);
    QexPLMPathAttrInt(const QexPLMPathAttrInt&) = delete;
    QexPLMPathAttrInt& operator=(const QexPLMPathAttrInt&) = delete;

    // 5
    ~QexPLMPathAttrInt() override;
    // 6. The attribute's name.
    virtual const QexUloKeyString& GetId() const;
    // 7. The value type of the attribute's type element, and whether it is multi-valued.
    virtual HRESULT GetType(AttrTypes& oType, unsigned char& oMultiValued);
    // 8. The name of the element that declares the attribute.
    virtual HRESULT GetOwnerName(QexUloKeyString& oName);
    // 9. The dictionary's flag of the attribute, passed through uninterpreted.
    virtual unsigned char GetDicFlag();

private:
    HQMIDicSimple* _pDicSimple = nullptr;      // one reference
    HQMIDicElement* _pDicSimpleType = nullptr; // one reference
    QexUloKeyString _name;
};
