#pragma once
// One element of a loaded dictionary, as data: what the file (or a creation) gave it. A member left
// out of the file stays empty, which the element interfaces answer as "nothing read". The interface
// objects handed to callers read these nodes; nodes live as long as their dictionary.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <qex/HQMDicDefinitions.h>
#include <qex/QexBinary.h>
#include <qex/QexDicCallCounts.h>
#include <qex/QexDicOperation.h>

class QexBaseUnknown;

enum class QexDicText : int {
    Alias,
    NlsTag,
    NlsValue,
    CoreTypeName,
    Modeler,
    Usage,
    Level,
    PackageAlias,
    Magnitude,
    Default,
    Value,
    FileName,
    Language,
    ProcedureName,
    DataType,
    SrType,
    SrRole,
    SrSemantics,
    CreationDateName,
    ModificationName,
    OrganizationName,
    OwnerName,
    ProjectName,
    ReservedName,
    ReservedByName,
    RevisionName,
    MajorRevisionName,
    MaturityName,
    Count
};
enum class QexDicInt : int {
    Visibility,
    RuqExposition,
    Derivability,
    Order,
    AccessMode,
    MaxLength,
    PrimitiveType,
    Exposition,
    ClientEditability,
    SetOnlyOnce,
    Cardinality1,
    Cardinality2,
    Value,
    WriteAccess,
    CustoFlag,
    LowerBound,
    UpperBound,
    Count
};
enum class QexDicFlag : int {
    LevelTwo,
    LevelThree,
    LevelFour,
    LevelFive,
    Abstract,
    Derivable,
    StructuredConnection,
    Irpc,
    ResetOnCloning,
    ResetOnNewVersion,
    Mandatory,
    MultiValued,
    ExchangeTag,
    PlmImpacting,
    Enumeration,
    KeepFormat,
    DefaultDefault,
    Flag,
    Exposed,
    Input,
    Output,
    Visible,
    Count
};
enum class QexDicTexts : int {
    AuthorizedValues,
    AuthorizedDisplays,
    HelpValues,
    Modelers,
    Packages,
    Disciplines,
    Operations,
    Count
};
// Single links to other elements.
enum class QexDicLink : int {
    Parent,
    ParentRelation,
    Target,
    Father,
    Enum,
    HelpEnum,
    Range,
    SimpleType,
    Attribute,
    AttributeMask,
    Prefered,
    Prefered2,
    MaskClass,
    Count
};
// Owned or listed elements, in declaration (then creation) order.
enum class QexDicChildren : int {
    Elements,
    Attributes,
    Masks,
    UsingAttributeMasks,
    Relationships,
    SubRelationships,
    SubClauses,
    UniqueKeys,
    Services,
    Methods,
    Scopes,
    Enumerators,
    RangeClauses,
    Implementations,
    Parameters,
    Functions,
    Targets,
    UkAttributes,
    IdentifierSet,
    Derived,
    Count
};

struct QexDicUsableTypes {
    std::string first;
    std::string second;
    std::vector<std::string> names;
};

struct QexDicNode {
    QexDicNode(HQMDicTYPE t, std::string n, QexDicCallCounts::Column counts)
        : type(t), name(std::move(n)), _counts(counts) {}
    QexDicNode(const QexDicNode&) = delete;
    QexDicNode& operator=(const QexDicNode&) = delete;

    HQMDicTYPE type;
    std::string name;
    QexDicNode* owner = nullptr;   // declaring class or extension
    QexDicNode* package = nullptr; // holding package
    // The interface object that answers for the node by default, one reference (the dictionary's);
    // made at the first hand-out (shared between threads: atomic).
    std::atomic<QexBaseUnknown*> canonical{nullptr};

    std::array<QexDicNode*, static_cast<std::size_t>(QexDicLink::Count)> links{};
    std::optional<QexBinary> uuid;
    std::vector<std::pair<std::string, std::string>> properties;
    std::vector<QexDicUsableTypes> usableTypes;

    // Members given to the node, each stored only when given (most nodes have few).
    const std::string* Text(QexDicText f) const;
    std::string_view TextOr(QexDicText f, std::string_view fallback) const;
    void SetText(QexDicText f, std::string value);
    std::optional<int> Int(QexDicInt f) const;
    void SetInt(QexDicInt f, std::optional<int> value);
    std::optional<bool> Flag(QexDicFlag f) const;
    void SetFlag(QexDicFlag f, bool value);
    const std::vector<std::string>* List(QexDicTexts f) const;
    void SetList(QexDicTexts f, std::vector<std::string> value);
    QexDicNode* Link(QexDicLink f) const { return links[static_cast<std::size_t>(f)]; }
    QexDicNode*& Link(QexDicLink f) { return links[static_cast<std::size_t>(f)]; }
    // An empty list for a list never filled.
    const std::vector<QexDicNode*>& Children(QexDicChildren f) const;
    // The list to append to (made when first filled).
    std::vector<QexDicNode*>& ChildrenToFill(QexDicChildren f);

    // Calls per operation, kept in the dictionary's counters.
    void Count(QexDicOp op) { _counts.Add(op); }
    unsigned CallCount(QexDicOp op) const { return _counts.Get(op); }
    void ResetCounts() { _counts.Reset(); }

private:
    std::vector<std::pair<QexDicText, std::string>> _texts;
    std::vector<std::pair<QexDicInt, int>> _ints;
    std::uint32_t _flagsGiven = 0;
    std::uint32_t _flagsSet = 0;
    std::vector<std::pair<QexDicTexts, std::vector<std::string>>> _lists;
    std::vector<std::pair<QexDicChildren, std::vector<QexDicNode*>>> _children;
    QexDicCallCounts::Column _counts;
};

// Inherited look-ups never climb further (a guard: the loader refuses parent loops).
constexpr int QexDicMaxDepth = 1000;

// The parent of a class or relation class node (class parent first, then the relation class).
inline QexDicNode* QexDicParentOf(const QexDicNode* n) {
    if (QexDicNode* p = n->Link(QexDicLink::Parent))
        return p;
    return n->Link(QexDicLink::ParentRelation);
}
