#pragma once
// One attribute a request selects: the select expressions sent to the server and the answer column
// under which the caller reads its value. A plain value.
#include <havrel/HavrelApi.h>
#include <qex/QexA5FieldDescription.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloKind.h>
#include <qex/QexUloSR.h>
#include <qex/QexUnicodeString.h>

class QexPLMAttribute;
class QexPLMType;
class QexXZUQArgsBuilder;

class HAVREL_API QexXZUQRequestSelector {
public:
    QexXZUQRequestSelector();
    QexXZUQRequestSelector(const QexUloKeyString& iName, QexUloKind iKind);
    QexXZUQRequestSelector(const QexUloKeyString& iName, QexUloKind iKind, bool iMulti);
    QexXZUQRequestSelector(const QexUloKeyString& iName, QexUloKind iKind, bool iMulti, bool iAcceptEmpty,
                           bool iColumnFlag, bool iShape, const QexUloAny& iDefault);
    // Resolved from the type's dictionary and basic attributes; a failed check leaves the values
    // reached so far (kind 15 when the kind was not known yet).
    QexXZUQRequestSelector(QexPLMType* iType, const QexUloKeyString& iAttrName);
    QexXZUQRequestSelector(const QexXZUQRequestSelector& other);
    QexXZUQRequestSelector(QexXZUQRequestSelector&& other) noexcept;
    QexXZUQRequestSelector& operator=(const QexXZUQRequestSelector& other);
    QexXZUQRequestSelector& operator=(QexXZUQRequestSelector&& other) noexcept;
    ~QexXZUQRequestSelector();

    // By exposed name, then by select name; 0 when both are equal.
    int Compare(const QexXZUQRequestSelector& other) const;
    unsigned int Hash() const;

    bool IsMulti() const { return _multi; }
    bool IsAcceptEmpty() const { return _acceptEmpty; }
    QexUloKind GetAttrKind() const { return _kind; }
    const QexUnicodeString& GetExposedName() const { return _exposedName; }
    const QexUnicodeString& GetTCLName() const { return _selectName; }
    const QexUnicodeString& GetTCLNameDotSize() const { return _sizeName; }
    const QexUnicodeString& GetTCLNameIsSet() const { return _isSetName; }

private:
    friend class QexXZUQArgsBuilder;
    // The answer column of this selector.
    QexA5::FieldDescription Convert() const;
    void _resolve(const QexUloKeyString& iAttrName);

    QexUloSR<QexPLMType> _type;
    QexUloSR<QexPLMAttribute> _attribute;
    bool _multi = false;
    bool _shape = false;
    bool _acceptEmpty = true;
    QexUloAny _default;
    QexUnicodeString _exposedName;
    QexUnicodeString _selectName;
    QexUnicodeString _sizeName;
    QexUnicodeString _isSetName;
    QexUloKind _kind = QexUloKind_String;
    bool _basic = false;
    bool _columnFlag = true;
};

// Orders selectors in ordered sets.
struct QexXZUQRequestSelectorLess {
    bool operator()(const QexXZUQRequestSelector& a, const QexXZUQRequestSelector& b) const {
        return a.Compare(b) < 0;
    }
};
