#pragma once
// One server instruction before it becomes XML: what to do, on what kind of object, with which
// identifiers, selects, clauses, vaults and answer format, and with which row definition its answer
// rows are parsed. An instruction of mode MultiRequests holds its sub-instructions. A value: copies copy
// every member (the row definition is shared, one reference per record).
#include <cstdint>
#include <utility>

#include <havrel/HavrelApi.h>
#include <havrel/QexxZUQProcedure.h>
#include <havrel/xZUQRequestEnums.h>
#include <havrel/xZUQRequestMulti.h>
#include <havrel/xZUQRequestUuidList.h>
#include <qex/QexBinary.h>
#include <qex/QexString.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloJsonObject.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloKeyValueBlock.h>
#include <qex/QexUloOMap.h>
#include <qex/QexUloOSet.h>
#include <qex/QexUnicodeString.h>
#include <qex/QexUuid.h>

namespace QexA5 {
class CsvRowDefinition;
}

namespace xZUQRequest {

// Keys of the per-kind maps of an expand: business objects and relations.
enum EKind : std::int32_t { BusinessObjects = 1, Relations = 2 };

// Select texts (no duplicates, in the string order) and, for an expand, the selects per kind.
struct Selects {
    QexUloOSet<QexUnicodeString> Set;
    QexUloOMap<std::int32_t, QexUloArray<QexUnicodeString>> ByKind;
};

// Type names an expand follows for one kind; the flag asks for the default pattern of the other kind.
struct TypePattern {
    QexUloOSet<QexUnicodeString> Names;
    bool DefaultForOtherKind = false;
};

class HAVREL_API Args {
public:
    Args();
    Args(const Args& other);
    Args& operator=(const Args& other);
    Args(Args&& other) noexcept;
    Args& operator=(Args&& other) noexcept;
    ~Args();

    EMode Mode = NoMode;
    EType Type = NoType;
    // Path queries: 1 asks for paths owned by connections.
    std::int32_t OwnerKind = 0;
    ESearchMode SearchMode = QueryOnServer;
    // The type queried; for ListProcedure the server package name.
    QexUloKeyString TypeName;
    // Vaults the query runs in; none means all.
    QexUloArray<QexUnicodeString> Vaults;
    // A ready-made instruction written into the body unchanged when Mode is NoMode: trusted input only,
    // never built from outside text.
    QexUnicodeString RawInstruction;
    // Role of the last path element (the first entry is used).
    QexUloArray<QexString> PathRoles;
    QexUnicodeString WhereClause;
    // Expand only: the where clause per kind.
    QexUloOMap<std::int32_t, QexUnicodeString> WhereByKind;
    QexUloArray<QexUnicodeString> OrderBy;
    Selects Select;
    // Selects on the path or semantic-relation objects of a set query.
    Selects SelectPath;
    // Below 1 means all levels.
    std::int32_t ExpandLevel = 0;
    // 1 from, 2 to, 3 both directions.
    std::int32_t ExpandDirection = 0;
    QexUloOMap<std::int32_t, TypePattern> TypePatterns;
    // By kind, then inner key 0: the type names an expand excludes.
    QexUloOMap<std::int32_t, QexUloOMap<std::int32_t, QexUloOSet<QexUnicodeString>>> ExcludedTypePatterns;
    QexUloArray<QexUuid> RootPath;
    // Serialised filter configurations.
    QexUloArray<QexBinary> FilterContents;
    QexUloArray<QexUuid> FixedPointIds;
    std::int64_t LongParameter = 0; // carried with the record only
    // File-store name or address.
    QexUnicodeString StoreName;
    // A list of store maps (see StoreInfos).
    QexUloAny StoreInfos;
    QexUloKeyString TableName;
    bool BoolParameter = false;         // carried with the record only
    QexUnicodeString TextParameter;     // carried with the record only
    QexUloKeyValueBlock BlockParameter; // carried with the record only
    Multi MultiRequests;
    // Path queries: the path-type keys.
    QexUloArray<QexUloKeyString> PathTypes;
    // A second identifier list, indexed like the first.
    QexUloArray<QexUuid> ExtraObjectIds;
    std::int32_t ExtraObjectIdsListId = 0;
    // Path queries: 0 set form, 1 to 7 the matchlist operator of the identifiers, 8 no identifier
    // condition.
    std::uint32_t PathOption = 0;
    // Value separator of TCL answers.
    QexUnicodeString DumpSeparator;
    // The JS procedure to call and its parameters.
    QexxZUQProcedure Procedure;
    QexUloJsonObject JSParams;
    // Query the archive vaults.
    bool ArchiveMode = false;
    // Ask the server to escape values.
    bool Escape = false;
    bool PreventDuplicates = false;
    bool StaticMapping = false;
    std::pair<bool, bool> FlagParameters{false, false}; // carried with the record only
    // Flat-table view: "master", "detail" or "view".
    QexUnicodeString View;
    // 0 TCL, 1 JSON, 2 not set.
    std::int32_t AnswerFormat = 2;
    // Repository parameter names and values (same count), and the one structured parameter.
    QexUloArray<QexUnicodeString> PParams;
    QexUloArray<QexUnicodeString> PValues;
    QexUnicodeString StructParamName;
    QexUloAny StructParamValue;

    QexA5::CsvRowDefinition* GetCsvRowDefinition() const { return _csvRowDefinition; }
    // Takes a reference to the new definition and releases the old one.
    void SetCsvRowDefinition(QexA5::CsvRowDefinition* definition);
    const UuidList& GetObjectIdsList() const { return _objectIds; }
    UuidList& ModifyObjectIdsList() { return _objectIds; }
    void SetObjectIdsList(const UuidList& ids) { _objectIds = ids; }

    // The identifiers of the instruction; for a MultiRequests of NoType, those of its sub-instructions
    // (one level).
    std::int32_t OidsCount() const;
    // Whether the instruction may use the resolution-key procedures (see the definition).
    bool IsZUvadoSupported() const;

private:
    QexA5::CsvRowDefinition* _csvRowDefinition = nullptr;
    UuidList _objectIds;
};

} // namespace xZUQRequest
