#pragma once
// Common body of the path handles: one counted reference on the metadata model's object, shared by
// copies. The null handle holds nothing.
#include <utility>

#include <qex/QexUloSharable.h>

class QexPLMPathHandle {
public:
    QexPLMPathHandle() = default;
    QexPLMPathHandle(const QexPLMPathHandle& other) : _object(other._object) {
        if (_object)
            _object->AddRef();
    }
    QexPLMPathHandle(QexPLMPathHandle&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    QexPLMPathHandle& operator=(const QexPLMPathHandle& other) {
        if (other._object)
            other._object->AddRef();
        Reset(other._object);
        return *this;
    }
    QexPLMPathHandle& operator=(QexPLMPathHandle&& other) noexcept {
        if (this != &other)
            Reset(std::exchange(other._object, nullptr));
        return *this;
    }
    ~QexPLMPathHandle() { Reset(nullptr); }

    bool IsNull() const { return _object == nullptr; }
    // The object behind the handle, without a new reference; null for the null handle.
    QexUloSharable* GetImpl() const { return _object; }

protected:
    // Takes over one reference the caller holds.
    explicit QexPLMPathHandle(QexUloSharable* adopted) : _object(adopted) {}
    void Reset(QexUloSharable* adopted) {
        if (QexUloSharable* old = std::exchange(_object, adopted))
            old->Release();
    }

private:
    QexUloSharable* _object = nullptr;
};
