/*
 * Declares the write side of a stream: a concrete class must supply Write and Flush, while the
 * private virtuals already have bodies that it may still override.
 */
#pragma once
// A stream the library writes to. Positioning and reading are not offered.
#include <cstdint>

#include <qex/QexBaseUnknown.h>

#include <havrel/HavrelApi.h>

class HAVREL_API QexIUloOutputStream : public QexBaseUnknown {
public:
    static const GUID& ClassId();
    static QexMetaClass* MetaObject();
    QexMetaClass* GetMetaObject() const override;

private:
    // 16
    virtual HRESULT Seek(int iOrigin, std::int64_t iOffset);

public:
    // 17
    virtual HRESULT Write(std::int64_t iSize, const void* iBytes) = 0;

private:
    // 18, 19
    virtual HRESULT Read(std::int64_t iSize, void* oBytes, std::int64_t& oRead);
    virtual HRESULT GetCurrentPosition(std::int64_t& oPosition);

public:
    // 20
    virtual HRESULT Flush() = 0;

protected:
    // Protected, so code outside the hierarchy can neither delete a stream directly nor create one
    // on the stack.
    ~QexIUloOutputStream() override = default;
};
