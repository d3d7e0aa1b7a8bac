#pragma once
// Holder of one type identifier inside an any-value (kind 12). Reference counting, hash and comparison are
// the sharable base's, so two holders of equal payloads are two different values; QueryInterface answers the
// holder's own identifier with the holder itself.
#include <havrel/HavrelApi.h>
#include <qex/QexPLMTypeId.h>
#include <qex/QexUloSharable.h>

// The holder's private interface identifier.
extern HAVREL_API const GUID IID_QexPLMUloTypeIdHolder;

class HAVREL_API QexPLMUloTypeIdHolder final : public QexUloSharable {
public:
    explicit QexPLMUloTypeIdHolder(const QexPLMTypeId& id) : _id(id) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    const QexPLMTypeId& GetPLMTypeId() const { return _id; }

private:
    ~QexPLMUloTypeIdHolder() override = default;
    QexPLMTypeId _id;
};
