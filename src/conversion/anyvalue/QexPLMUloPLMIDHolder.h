#pragma once
// Holder of one PLM identifier inside an any-value (kind 12). Reference counting, hash and comparison are the
// sharable base's, so two holders of equal payloads are two different values; QueryInterface answers
// the holder's own identifier with the holder itself.
#include <havrel/HavrelApi.h>
#include <qex/QexPLMID.h>
#include <qex/QexUloSharable.h>

// The holder's private interface identifier.
extern HAVREL_API const GUID IID_QexPLMUloPLMIDHolder;

class HAVREL_API QexPLMUloPLMIDHolder final : public QexUloSharable {
public:
    explicit QexPLMUloPLMIDHolder(const QexPLMID& id) : _id(id) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    const QexPLMID& GetPLMID() const { return _id; }

private:
    ~QexPLMUloPLMIDHolder() override = default;
    QexPLMID _id;
};
