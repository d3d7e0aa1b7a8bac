#pragma once
// The switches of HavrelImpact: name, code and whether it is hard (the code on every call) or a
// strict-mode detector.
#define HAVREL_IMPACT_SWITCHES(X)                                                                            \
    X(ActiveAddExistingCondition, E_INVALIDARG, true)                                                        \
    X(ActiveConfigInOR, static_cast<HRESULT>(0x8004C206), true)                                              \
    X(ActiveDecorateLeaves, E_INVALIDARG, true)                                                              \
    X(ActiveDupplicatedMinor, static_cast<HRESULT>(0x8004C213), true)                                        \
    X(ActiveEmptyBaseOfSelectExt, E_INVALIDARG, true)                                                        \
    X(ActiveInIterative, static_cast<HRESULT>(0x8004C207), true)                                             \
    X(ActiveInvalidArg, E_INVALIDARG, true)                                                                  \
    X(ActiveInvalidSetBaseType, static_cast<HRESULT>(0x8004C210), true)                                      \
    X(ActiveIterativeIncompatibleType, static_cast<HRESULT>(0x8004C210), true)                               \
    X(ActiveMismatchMultiOperator, static_cast<HRESULT>(0x8004C20B), true)                                   \
    X(ActiveMismatchMultiValue, static_cast<HRESULT>(0x8004C20C), true)                                      \
    X(ActiveNotEmptyCriteria, static_cast<HRESULT>(0x8004C209), true)                                        \
    X(ActiveUncompatibleAssignment, static_cast<HRESULT>(0x8004C203), true)                                  \
    X(ActiveUnknownOperator, static_cast<HRESULT>(0x8004C204), true)                                         \
    X(ActiveUnknownSetParameter, E_INVALIDARG, true)                                                         \
    X(Detect50Conditions, S_OK, false)                                                                       \
    X(DetectAddSelectCondOnExt, E_FAIL, false)                                                               \
    X(DetectAppendCBPDemote, E_FAIL, false)                                                                  \
    X(DetectAppendCBPPromoteDemote, E_FAIL, false)                                                           \
    X(DetectAutonameInvalidInput, E_INVALIDARG, true)                                                        \
    X(DetectBQWithoutFilterOnAttrAndFunc, E_FAIL, false)                                                     \
    X(DetectCallOnGetXXXValueOnMulti, S_OK, true)                                                            \
    X(DetectCallVersioningServiceWithInvalidPLMID, E_INVALIDARG, false)                                      \
    X(DetectCombinedFilter, S_OK, false)                                                                     \
    X(DetectDoubleAssignment, static_cast<HRESULT>(0x8004C205), false)                                       \
    X(DetectEqualTypesUsingClass, S_OK, false)                                                               \
    X(DetectEqualTypesUsingClassImpl, S_OK, false)                                                           \
    X(DetectEqualTypesUsingId, S_OK, false)                                                                  \
    X(DetectExistingIterative, static_cast<HRESULT>(0x8004C211), false)                                      \
    X(DetectFilterOnExtension, S_OK, false)                                                                  \
    X(DetectFunctionFilter, S_OK, false)                                                                     \
    X(DetectIncompatibleTypeInAnd, static_cast<HRESULT>(0x8004C210), false)                                  \
    X(DetectIntegerOrStringOnEnumAttribute, S_OK, false)                                                     \
    X(DetectInvalidAddIterative, static_cast<HRESULT>(0x8004C203), false)                                    \
    X(DetectInvalidAttributeNameOrType, E_INVALIDARG, true)                                                  \
    X(DetectLoadMetadataPLMxTWhenConnectedToQ4, S_OK, false)                                                 \
    X(DetectNoFilterSelectCriteria, S_OK, false)                                                             \
    X(DetectNonBasicQueryReady, S_OK, false)                                                                 \
    X(DetectNonXZUQReady, S_OK, false)                                                                       \
    X(DetectNotEmptyCondition, static_cast<HRESULT>(0x8004C209), false)                                      \
    X(DetectNotEmptyQueryFilter, static_cast<HRESULT>(0x8004C209), false)                                    \
    X(DetectOneFilterPerCriteria, static_cast<HRESULT>(0x8004C203), false)                                   \
    X(DetectParsingError, E_FAIL, false)                                                                     \
    X(DetectRecordReadSetAdapterImplExtensionLost, S_OK, false)                                              \
    X(DetectSelectOnDerivedTypeBasicQ4, S_OK, false)                                                         \
    X(DetectSelectOnDerivedTypeBasicTST, S_OK, false)                                                        \
    X(DetectSelectOnDerivedTypeOtherQ4, S_OK, false)                                                         \
    X(DetectSelectOnDerivedTypeOtherTST, S_OK, false)                                                        \
    X(DetectUnknownAttribute, static_cast<HRESULT>(0x8004C202), false)                                       \
    X(DetectValidityQuery, S_OK, false)                                                                      \
    X(DetectWildValue, static_cast<HRESULT>(0x8004C20A), false)                                              \
    X(DetectXMLReadError, E_FAIL, false)
