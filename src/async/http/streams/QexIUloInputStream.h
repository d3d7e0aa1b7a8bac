#pragma once
// A stream the library reads from (HTTP entity bodies). Writing is not offered.
#include <cstdint>

#include <qex/QexBaseUnknown.h>

#include <havrel/HavrelApi.h>

class HAVREL_API QexIUloInputStream : public QexBaseUnknown {
public:
    static const GUID& ClassId();
    static QexMetaClass* MetaObject();
    QexMetaClass* GetMetaObject() const override;

    // 16
    virtual HRESULT Seek(int iOrigin, std::int64_t iOffset) = 0;

private:
    // 17: an input stream takes no bytes.
    virtual HRESULT Write(std::int64_t iSize, const void* iBytes);

public:
    // 18
    virtual HRESULT Read(std::int64_t iSize, void* oBytes, std::int64_t& oRead) = 0;
    // 19
    virtual HRESULT GetCurrentPosition(std::int64_t& oPosition) = 0;
    // 20
    virtual HRESULT Flush() = 0;

protected:
    ~QexIUloInputStream() override = default;
};
