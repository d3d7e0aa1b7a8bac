#pragma once
// A rule token: a key that a list of tokens must hold (type 1, required) or must not hold (type 2,
// excluded). Type 0 is only that of a default-constructed token.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexListVal.h>
#include <qex/QexString.h>
#include <qex/QexUloKeyString.h>

using PLMCertificateTokenType = int;

class HAVREL_API QexPLMCertificateToken {
public:
    // Empty key and comment, type 0.
    QexPLMCertificateToken() = default;
    // A required token with an empty comment.
    explicit QexPLMCertificateToken(const QexString& key) : _key(key), _type(1) {}
    QexPLMCertificateToken(const QexPLMCertificateToken&) = default;
    QexPLMCertificateToken& operator=(const QexPLMCertificateToken&) = default;
    virtual ~QexPLMCertificateToken() = default;

    // Same object, or equal key and type; the comment does not count.
    bool operator==(const QexPLMCertificateToken& other) const {
        return this == &other || (_key == other._key && _type == other._type);
    }
    bool operator!=(const QexPLMCertificateToken& other) const { return !(*this == other); }

    void GetKey(QexString& key) const { key = _key.GetText().ToQexString(); }
    void GetComment(QexString& comment) const { comment = _comment.GetText().ToQexString(); }
    void SetComment(const QexString& comment) { _comment = QexUloKeyString(comment); }
    PLMCertificateTokenType GetType() const { return _type; }
    // E_FAIL for type 0 (nothing changes); any other type is stored, S_OK.
    HRESULT SetType(PLMCertificateTokenType type);

    // Required: S_OK when a token of the list has this key, else E_FAIL (an empty list too). Excluded:
    // E_FAIL when a token of the list has this key, else S_OK (an empty list too). Any other type: E_FAIL.
    HRESULT CheckRule(const QexListVal<QexPLMCertificateToken>& tokens) const;

private:
    QexUloKeyString _key;
    QexUloKeyString _comment;
    PLMCertificateTokenType _type = 0;
};
