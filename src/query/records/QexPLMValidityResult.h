#pragma once
// The validity of one object or path element: its identifier, the path validity flag and the error met
// while the validity was established (one reference, or none).
#include <havrel/HavrelApi.h>
#include <qex/QexBaseUnknown.h>
#include <qex/QexListVal.h>
#include <qex/QexPLMID.h>

class QexIPLMError;

class HAVREL_API QexPLMValidityResult : public QexBaseUnknown {
public:
    QexPLMValidityResult(const QexPLMID& id, unsigned char validity, QexIPLMError* error);
    QexPLMValidityResult(const QexPLMValidityResult& other);
    QexPLMValidityResult& operator=(const QexPLMValidityResult& other);
    ~QexPLMValidityResult() override;

    // Meta class "QexPLMValidityResult", base QexBaseUnknown.
    static QexMetaClass* MetaObject();
    static const GUID& ClassId();
    static const char* ClassName();
    QexMetaClass* GetMetaObject() const override;

    // 0 for the same result; 1 when identifiers or flags differ, or when exactly one has an error, or
    // when the two errors are not equal.
    int operator!=(const QexPLMValidityResult& other) const;
    bool operator==(const QexPLMValidityResult& other) const { return !(*this != other); }

    // Without an error: the flag and S_OK; with one: 0 and E_FAIL. E_INVALIDARG for a null pointer.
    HRESULT GetPathValidity(unsigned char* validity) const;
    HRESULT GetPathValidity(unsigned char& validity) const { return GetPathValidity(&validity); }
    // Without an error: S_OK, *error untouched; with one: the error with a reference for the caller and
    // S_FALSE (E_INVALIDARG for a null pointer, or for a set *error on that path).
    HRESULT GetReturnedError(QexIPLMError** error) const;

private:
    QexPLMID _id;
    unsigned char _validity;
    QexIPLMError* _error; // one reference, or null
};

using QexListValQexPLMValidityResult = QexListVal<QexPLMValidityResult>;
