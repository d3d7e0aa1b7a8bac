/*
 * Keeps one list of operation names and builds from it both the QexDicOp enumeration and the table
 * of names behind the two look-up functions. QEX_DIC_OPERATIONS takes another macro and applies it
 * to each entry, so the value and the text of an operation come from the same line and stay in
 * step. An operation carries a method name but not its class: ListImplementations stands for that
 * method on functions and procedures alike. A new operation needs one entry here, with a trailing
 * backslash unless it is the last.
 */
#pragma once
// The operations of the dictionary's elements, by name, for call counters and fault injection.
#include <optional>
#include <string_view>

// clang-format off
#define QEX_DIC_OPERATIONS(X)          \
    X(QueryInterface)                  \
    X(GetType)                         \
    X(GetName)                         \
    X(GetAlias)                        \
    X(GetNLSTag)                       \
    X(GetNLSValue)                     \
    X(GetOwnedBy)                      \
    X(GetPropertyValue)                \
    X(GetPackage)                      \
    X(GetPackageName)                  \
    X(GetParent)                       \
    X(GetParentRelationClass)          \
    X(GetAttribute)                    \
    X(GetSimpleAttribute)              \
    X(GetVolatileAttribute)            \
    X(ListAttributesForOperation)      \
    X(ListElementsOfType)              \
    X(ListSubElements)                 \
    X(ListMasks)                       \
    X(GetMask)                         \
    X(CreateDefaultMask)               \
    X(CreateMask)                      \
    X(ListUniqueKeys)                  \
    X(ListSubRelationships)            \
    X(ListServices)                    \
    X(HasCoreTypeName)                 \
    X(GetCoreTypeName)                 \
    X(IsLevelTwo)                      \
    X(IsLevelThree)                    \
    X(IsLevelFour)                     \
    X(IsLevelFive)                     \
    X(HasMethod)                       \
    X(GetMethodImplementationForUsage) \
    X(GetMethodImplementation)         \
    X(IsDisciplineAuthorized)          \
    X(GetVisibility)                   \
    X(IsAbstract)                      \
    X(GetRUQExposition)                \
    X(GetDerivability)                 \
    X(IsDerivable)                     \
    X(IsStructuredConnection)          \
    X(GetCreationDateAttributeName)    \
    X(GetModificationAttributeName)    \
    X(GetOrganizationAttributeName)    \
    X(GetOwnerAttributeName)           \
    X(GetProjectAttributeName)         \
    X(GetReservedAttributeName)        \
    X(GetReservedByAttributeName)      \
    X(GetRevisionAttributeName)        \
    X(GetMajorRevisionAttributeName)   \
    X(GetMaturityAttributeName)        \
    X(GetParentClass)                  \
    X(GetUuid)                         \
    X(GetPreferedInstance)             \
    X(GetPreferedInstance2)            \
    X(HasIdentifierSet)                \
    X(GetIdentifierSetAttributes)      \
    X(GetElementByName)                \
    X(ListElementsWithInheritance)     \
    X(ListVolatileAttributes)          \
    X(ListSubClauses)                  \
    X(GetScopes)                       \
    X(IsIRPC)                          \
    X(IsResetOnCloning)                \
    X(IsResetOnNewVersion)             \
    X(ListSimpleAttributes)            \
    X(GetPackageAlias)                 \
    X(GetModelerName)                  \
    X(GetUsage)                        \
    X(GetLevel)                        \
    X(ListElements)                    \
    X(SetAlias)                        \
    X(AttachToClass)                   \
    X(ListUsingAttributeMasks)         \
    X(CreateAttributeMask)             \
    X(CreateUsingAttributeMask)        \
    X(GetEnum)                         \
    X(GetHelpEnum)                     \
    X(GetAttributeMask)                \
    X(GetOrder)                        \
    X(GetAccessMode)                   \
    X(IsMandatory)                     \
    X(IsMultiValuated)                 \
    X(GetMaxLength)                    \
    X(GetExchangeTag)                  \
    X(GetPrimitiveType)                \
    X(ListAuthorizedValues)            \
    X(GetDefaultValue)                 \
    X(ListHelpValues)                  \
    X(GetMagnitude)                    \
    X(IsPLMImpacting)                  \
    X(IsEnumeration)                   \
    X(GetRange)                        \
    X(HasDefaultDefault)               \
    X(IsKeepFormat)                    \
    X(GetExposition)                   \
    X(GetClientEditability)            \
    X(GetSetOnlyOnce)                  \
    X(GetSimpleType)                   \
    X(GetFlag)                         \
    X(ListEnumerators)                 \
    X(ListEnumeratorNames)             \
    X(GetValueOfKey)                   \
    X(GetValue)                        \
    X(ListRangeClauses)                \
    X(GetTarget)                       \
    X(GetCardinality1)                 \
    X(GetCardinality2)                 \
    X(GetSRMetaData)                   \
    X(GetFather)                       \
    X(ListTargets)                     \
    X(GetUKAttributes)                 \
    X(GetWriteAccess)                  \
    X(ListModelerNames)                \
    X(ListPackageNames)                \
    X(ListUsableTypeNames)             \
    X(GetFileName)                     \
    X(GetLanguage)                     \
    X(GetProcedureName)                \
    X(ListImplementations)             \
    X(GetFunction)                     \
    X(IsInput)                         \
    X(IsOutput)                        \
    X(GetLowerBound)                   \
    X(GetUpperBound)                   \
    X(GetDataType)                     \
    X(getParameters)                   \
    X(GetCustoFlag)                    \
    X(IsExposed)                       \
    X(GetGenericClass)                 \
    X(GetPathType)                     \
    X(GetExtension)                    \
    X(GetDiscipline)                   \
    X(GetProcedure)                    \
    X(GetFunctionOwner)                \
    X(GetEnvironment)                  \
    X(ListEnvironments)                \
    X(ListPackages)                    \
    X(ListPossibleExtensions)          \
    X(ListChildren)                    \
    X(ListElementsByName)              \
    X(GetGenericClassFromTypeId)       \
    X(GetListOfGenericClassFromTypeId)
// clang-format on
enum class QexDicOp : int {
// Turns an entry into an enumerator followed by a comma, so the last entry runs straight on to
// Count. It is undefined again after use because it serves this expansion alone.
#define QEX_DIC_OP_ENUM(name) name,
    // Values follow the list order from 0: QueryInterface is 0, GetType 1, GetName 2. An entry put
    // in the middle raises the values of those after it, so a number kept outside the program
    // would then mean another operation, while a name would still mean the same one. A repeated
    // entry does not compile, as an enumerator can be declared only once.
    QEX_DIC_OPERATIONS(QEX_DIC_OP_ENUM)
#undef QEX_DIC_OP_ENUM
        Count
};

// Count stands after the last entry, so its value is the number of operations and it is no
// operation itself. Valid indexes run from 0 to QexDicOpCount - 1. It is an int so that it
// compares with a cast operation without a change of sign.
constexpr int QexDicOpCount = static_cast<int>(QexDicOp::Count);

// Gives the entry's text exactly as it is written in the list. The view points to a string
// literal, so it stays valid for the whole run and needs no copy. Count, or a value outside the
// enumeration's list, gives an empty view instead of a read past the table.
std::string_view QexDicOpName(QexDicOp op);
// Compares the whole name, case included: getParameters is found, GetParameters is not. A name
// that is not in the list, such as an empty one, gives nullopt, so test the result before using
// it. The search starts at the first entry and costs more the further down the name stands.
std::optional<QexDicOp> QexDicOpFromName(std::string_view name);
