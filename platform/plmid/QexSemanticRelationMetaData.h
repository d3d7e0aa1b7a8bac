#pragma once
// What a semantic relation is: the handle of the type it belongs to and its type, role and category
// texts. A plain value.
#include <qex/QexPLMTypeH.h>
#include <qex/QexUnicodeString.h>

class QexSemanticRelationMetaData {
public:
    QexSemanticRelationMetaData() = default;
    QexSemanticRelationMetaData(const QexPLMTypeH& typeHandle, const QexUnicodeString& type,
                                const QexUnicodeString& role, const QexUnicodeString& category)
        : _typeHandle(typeHandle), _type(type), _role(role), _category(category) {}

    const QexPLMTypeH& GetTypeHandle() const { return _typeHandle; }
    const QexUnicodeString& GetType() const { return _type; }
    const QexUnicodeString& GetRole() const { return _role; }
    const QexUnicodeString& GetCategory() const { return _category; }

    friend bool operator==(const QexSemanticRelationMetaData&, const QexSemanticRelationMetaData&) = default;

private:
    QexPLMTypeH _typeHandle;
    QexUnicodeString _type;
    QexUnicodeString _role;
    QexUnicodeString _category;
};
