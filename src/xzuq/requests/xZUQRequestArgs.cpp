/*
 * Gives the query instruction value semantics around one counted pointer, the CSV row definition,
 * and answers how many identifiers it holds and whether it qualifies for ZUvado. Copies add a
 * reference, moves swap the pointer and the destructor releases it. Copy assignment is built on
 * the copy constructor and move assignment, so a new field has to be added to both of those member
 * lists or it is silently lost.
 */
#include <havrel/xZUQRequestArgs.h>

#include <havrel/QexPLMDicCstDef.h>
#include <havrel/QexPLMZUvadoEnv.h>
#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexPLMTypeDescriptor.h>

namespace xZUQRequest {

Args::Args()
    : StoreInfos(QexUloAny::BuildDefaultValue(QexUloKind_List, QexUloKind_Unset, true)), DumpSeparator("|") {}

Args::Args(const Args& other)
    : Mode(other.Mode), Type(other.Type), OwnerKind(other.OwnerKind), SearchMode(other.SearchMode),
      TypeName(other.TypeName), Vaults(other.Vaults), RawInstruction(other.RawInstruction),
      PathRoles(other.PathRoles), WhereClause(other.WhereClause), WhereByKind(other.WhereByKind),
      OrderBy(other.OrderBy), Select(other.Select), SelectPath(other.SelectPath),
      ExpandLevel(other.ExpandLevel), ExpandDirection(other.ExpandDirection),
      TypePatterns(other.TypePatterns), ExcludedTypePatterns(other.ExcludedTypePatterns),
      RootPath(other.RootPath), FilterContents(other.FilterContents), FixedPointIds(other.FixedPointIds),
      LongParameter(other.LongParameter), StoreName(other.StoreName), StoreInfos(other.StoreInfos),
      TableName(other.TableName), BoolParameter(other.BoolParameter), TextParameter(other.TextParameter),
      BlockParameter(other.BlockParameter), MultiRequests(other.MultiRequests), PathTypes(other.PathTypes),
      ExtraObjectIds(other.ExtraObjectIds), ExtraObjectIdsListId(other.ExtraObjectIdsListId),
      PathOption(other.PathOption), DumpSeparator(other.DumpSeparator), Procedure(other.Procedure),
      JSParams(other.JSParams), ArchiveMode(other.ArchiveMode), Escape(other.Escape),
      PreventDuplicates(other.PreventDuplicates), StaticMapping(other.StaticMapping),
      FlagParameters(other.FlagParameters), View(other.View), AnswerFormat(other.AnswerFormat),
      PParams(other.PParams), PValues(other.PValues), StructParamName(other.StructParamName),
      StructParamValue(other.StructParamValue), _csvRowDefinition(other._csvRowDefinition),
      _objectIds(other._objectIds) {
    // The pointer was copied raw in the list above; without a reference of its own, this object's
    // destructor would release the one held by the other.
    if (_csvRowDefinition)
        _csvRowDefinition->AddRef();
}

// The copy is made before anything changes, so if it throws this object is untouched. The old CSV
// definition ends up in the local copy through the swap and is released when that goes out of
// scope.
Args& Args::operator=(const Args& other) {
    if (this != &other) {
        Args copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Default-constructs first because move assignment works on a complete object: it swaps the CSV
// pointer and overwrites the other members.
Args::Args(Args&& other) noexcept : Args() {
    *this = std::move(other);
}

Args& Args::operator=(Args&& other) noexcept {
    if (this == &other)
        return *this;
    Mode = other.Mode;
    Type = other.Type;
    OwnerKind = other.OwnerKind;
    SearchMode = other.SearchMode;
    TypeName = other.TypeName;
    Vaults = std::move(other.Vaults);
    RawInstruction = std::move(other.RawInstruction);
    PathRoles = std::move(other.PathRoles);
    WhereClause = std::move(other.WhereClause);
    WhereByKind = std::move(other.WhereByKind);
    OrderBy = std::move(other.OrderBy);
    Select = std::move(other.Select);
    SelectPath = std::move(other.SelectPath);
    ExpandLevel = other.ExpandLevel;
    ExpandDirection = other.ExpandDirection;
    TypePatterns = std::move(other.TypePatterns);
    ExcludedTypePatterns = std::move(other.ExcludedTypePatterns);
    RootPath = std::move(other.RootPath);
    FilterContents = std::move(other.FilterContents);
    FixedPointIds = std::move(other.FixedPointIds);
    LongParameter = other.LongParameter;
    StoreName = std::move(other.StoreName);
    StoreInfos = std::move(other.StoreInfos);
    TableName = other.TableName;
    BoolParameter = other.BoolParameter;
    TextParameter = std::move(other.TextParameter);
    BlockParameter = std::move(other.BlockParameter);
    // Assigned without std::move, so the source is not emptied of its sub-instructions; do not
    // take a moved-from Args as blank.
    MultiRequests = other.MultiRequests;
    PathTypes = std::move(other.PathTypes);
    ExtraObjectIds = std::move(other.ExtraObjectIds);
    ExtraObjectIdsListId = other.ExtraObjectIdsListId;
    PathOption = other.PathOption;
    DumpSeparator = std::move(other.DumpSeparator);
    Procedure = other.Procedure;
    JSParams = std::move(other.JSParams);
    ArchiveMode = other.ArchiveMode;
    Escape = other.Escape;
    PreventDuplicates = other.PreventDuplicates;
    StaticMapping = other.StaticMapping;
    FlagParameters = other.FlagParameters;
    View = std::move(other.View);
    AnswerFormat = other.AnswerFormat;
    PParams = std::move(other.PParams);
    PValues = std::move(other.PValues);
    StructParamName = std::move(other.StructParamName);
    StructParamValue = std::move(other.StructParamValue);
    // Swapping keeps the reference counts right without touching them: the source takes over this
    // object's former definition and releases it in its own destructor.
    std::swap(_csvRowDefinition, other._csvRowDefinition);
    _objectIds = std::move(other._objectIds);
    return *this;
}

Args::~Args() {
    if (_csvRowDefinition)
        _csvRowDefinition->Release();
}

// The new definition is referenced before the old one is released, so setting the same pointer
// again cannot drop its last reference. Null just clears the field.
void Args::SetCsvRowDefinition(QexA5::CsvRowDefinition* definition) {
    if (definition)
        definition->AddRef();
    if (_csvRowDefinition)
        _csvRowDefinition->Release();
    _csvRowDefinition = definition;
}

// For an untyped container the members' own lists are summed one level deep: members with 3 and 4
// identifiers give 7, and the container's own list is not counted. The splitter compares this
// number with the size of a full request.
std::int32_t Args::OidsCount() const {
    if (Mode == xZUQRequest::MultiRequests && Type == NoType) {
        std::int32_t count = 0;
        for (int i = 1; i <= MultiRequests.Size(); ++i)
            count += MultiRequests[i].GetObjectIdsList().Size();
        return count;
    }
    return _objectIds.Size();
}

// A container qualifies as soon as one member does, and an empty one does not. Members are asked
// before the type test because that test would reject an untyped container.
bool Args::IsZUvadoSupported() const {
    if (!QexPLMZUvadoEnv::s().IsZUvadoActivated())
        return false;
    if (Mode == xZUQRequest::MultiRequests) {
        for (int i = 1; i <= MultiRequests.Size(); ++i)
            if (MultiRequests[i].IsZUvadoSupported())
                return true;
        return false;
    }
    if (Type != Bus && Type != Conn)
        return false;
    if (Mode != Search && Mode != Expand)
        return false;
    // Without a type name there is no kind to check, so type and mode alone decide.
    if (TypeName.IsEmpty())
        return true;
    const QexPLMTypeDescriptor descriptor(TypeName.GetText());
    const QexPLMDicCstDef& cst = QexPLMDicCstDef::s();
    // Compared with S_OK rather than tested with SUCCEEDED, because S_FALSE is also a success code
    // and would count as a yes.
    return descriptor.IsKindOf(cst.usHQMReference) == S_OK || descriptor.IsKindOf(cst.usHQMInstance) == S_OK;
}

} // namespace xZUQRequest
