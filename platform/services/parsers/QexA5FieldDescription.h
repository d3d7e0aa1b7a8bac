#pragma once
// One column of a declared answer row: its key (and label), the kind its text is read as, the kind of
// the value produced, flags, an optional value factory and the default of a multi-valued column. A value
// type: copies share the factory.
#include <cstdint>
#include <vector>

#include <qex/QexA5AnyFactory.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloKind.h>
#include <qex/QexUloSR.h>

namespace QexA5 {

class FieldDescription {
public:
    // Flag bits. Only kMultiValued and kAcceptEmpty steer parsing; the others are stored for the caller.
    static constexpr std::uint32_t kFlag0 = 1u << 0;
    static constexpr std::uint32_t kMultiValued = 1u << 1;
    static constexpr std::uint32_t kMultiShape = 1u << 4;
    static constexpr std::uint32_t kAcceptEmpty = 1u << 5;

    // No key, kinds 15 (no kind), no flag.
    FieldDescription() = default;
    FieldDescription(const QexUloKeyString& iKey, QexUloKind iParsedKind, QexUloKind iValueKind,
                     std::uint32_t iFlags = 0);

    const QexUloKeyString& GetKey() const { return _key; }
    void SetKey(const QexUloKeyString& iKey) { _key = iKey; }
    const QexUloKeyString& GetLabel() const { return _label; }
    void SetLabel(const QexUloKeyString& iLabel) { _label = iLabel; }

    QexUloKind GetParsedKind() const { return _parsedKind; }
    void SetParsedKind(QexUloKind iKind) { _parsedKind = iKind; }
    QexUloKind GetValueKind() const { return _valueKind; }
    void SetValueKind(QexUloKind iKind) { _valueKind = iKind; }

    std::uint32_t GetFlags() const { return _flags; }
    void SetFlags(std::uint32_t iFlags) { _flags = iFlags; }
    bool IsMultiValued() const { return (_flags & kMultiValued) != 0; }
    bool AcceptsEmpty() const { return (_flags & kAcceptEmpty) != 0; }

    unsigned char GetByteSetting() const { return _byteSetting; }
    void SetByteSetting(unsigned char iValue) { _byteSetting = iValue; }
    int GetNumberA() const { return _numberA; }
    void SetNumberA(int iValue) { _numberA = iValue; }
    int GetNumberB() const { return _numberB; }
    void SetNumberB(int iValue) { _numberB = iValue; }
    int GetSizeOption() const { return _sizeOption; }
    void SetSizeOption(int iValue) { _sizeOption = iValue; }

    // The factory (null for none); the description holds one reference.
    AnyFactory* GetFactory() const { return _factory.Get(); }
    void SetFactory(AnyFactory* iFactory) { _factory = iFactory; }

    // The value of a multi-valued column that the answer does not carry.
    bool HasMultiValuedDefault() const { return _hasMvDefault; }
    const QexUloAny& GetMultiValuedDefault() const { return _mvDefault; }
    void set_mv_def_value(const QexUloAny& iValue) {
        _mvDefault = iValue;
        _hasMvDefault = true;
    }

    int GetClassification() const { return _classification; }
    void SetClassification(int iValue) { _classification = iValue; }
    const std::vector<QexUloKeyString>& GetTypeKeys() const { return _typeKeys; }
    void AddTypeKey(const QexUloKeyString& iKey);

private:
    QexUloKeyString _key;
    QexUloKeyString _label;
    QexUloKind _parsedKind = QexUloKind_Invalid;
    QexUloKind _valueKind = QexUloKind_Invalid;
    std::uint32_t _flags = 0;
    unsigned char _byteSetting = 0;
    int _numberA = 0;
    int _numberB = 0;
    int _sizeOption = 0;
    QexUloSR<AnyFactory> _factory;
    QexUloAny _mvDefault;
    bool _hasMvDefault = false;
    int _classification = 0;
    std::vector<QexUloKeyString> _typeKeys;
};

} // namespace QexA5
