#pragma once
// Type identifier: a short form (classification and name) or a triplet (name, modeler, package; the
// package part may be empty). An identifier without a name is the null identifier.
#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <qex/QexHResult.h>

class QexUnicodeString;

// 0 and 7 both mean any classification when a type is looked up by name.
enum QexPLMTypeId_Classification : int {
    QexPLMTypeId_ClassifNone = 0,
    QexPLMTypeId_ClassifClass = 1,
    QexPLMTypeId_ClassifRelationClass = 2,
    QexPLMTypeId_ClassifExtension = 3,
    QexPLMTypeId_ClassifAny = 7,
};

class QexPLMTypeId {
public:
    constexpr QexPLMTypeId() = default;
    QexPLMTypeId(QexPLMTypeId_Classification classification, std::string_view name);
    QexPLMTypeId(std::string_view name, std::string_view modeler, std::string_view package);

    // Core type names.
    static constexpr std::string_view PLMCoreReference = "PLMCoreReference";
    static constexpr std::string_view PLMCoreInstance = "PLMCoreInstance";
    static constexpr std::string_view PLMCoreRepReference = "PLMCoreRepReference";
    static constexpr std::string_view PLMCoreRepInstance = "PLMCoreRepInstance";
    static constexpr std::string_view PLMConnection = "PLMConnection";
    static constexpr std::string_view PLMPort = "PLMPort";

    bool IsNull() const { return _name.empty(); }
    bool IsTriplet() const { return _triplet; }
    // The classification of a short form; a triplet has none (0).
    QexPLMTypeId_Classification GetClassification() const { return _classification; }
    std::string_view GetName() const { return _name; }
    // Name, modeler and package (the last two empty for a short form). E_FAIL, all three empty, for
    // the null identifier.
    HRESULT GetNames(QexUnicodeString& name, QexUnicodeString& modeler, QexUnicodeString& package) const;
    // 0 null; 1 short form of classification 0 or 7 (the name alone); 2 short form of a classification
    // 1 to 3; 3 triplet. 2 or more is a complete identifier.
    int GetDefinitionDepth() const;
    std::uint32_t ComputeHashKey() const;

    friend bool operator==(const QexPLMTypeId&, const QexPLMTypeId&) = default;
    friend std::strong_ordering operator<=>(const QexPLMTypeId&, const QexPLMTypeId&) = default;

private:
    QexPLMTypeId_Classification _classification = QexPLMTypeId_ClassifNone;
    bool _triplet = false;
    std::string _name;
    std::string _modeler;
    std::string _package;
};

inline const QexPLMTypeId QexPLMTypeId_Null{};

// Drops the type object cached for an identifier (through the installed type resolver, if any).
void QexPLMTypeIdResetCachePLMType(const QexPLMTypeId& typeId);

template <> struct std::hash<QexPLMTypeId> {
    std::size_t operator()(const QexPLMTypeId& id) const noexcept { return id.ComputeHashKey(); }
};
