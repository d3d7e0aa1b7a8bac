/*
 * Collects the parts of an identifier and turns them into one only in Build. The setters report
 * nothing, so a missing UUID or an unknown type shows up only there. Build tests the three UUIDs
 * first, then asks the metadata service for the type in the chosen repository, and generates the
 * identifier last. It changes none of the stored parts, so a builder can be used again with only
 * some of them replaced.
 */
#include <havrel/QexPLMIDBuilder.h>

#include <string>

#include <havrel/QexIPLMCompMetaDataService.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMHeldService.h>
#include <havrel/QexPLMType.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexPLMID.h>
#include <qex/QexPLMID_Simple_Builder.h>
#include <qex/QexUloHex.h>

namespace {

void TraceError(const char* topic, const std::string& text) {
    if (QexEktXmlTraces::IsActive())
        QexEktXmlTraces::Write(topic, "Error", "ADP", text.c_str());
}

void SetFromText(QexUuid& id, const QexUnicodeString& text) {
    // The conversion's answer is not looked at: with unreadable text the target keeps its value,
    // so on a new builder it stays null and Build refuses it.
    QexUlo::HexToUuid(text.str(), id, 0);
}

} // namespace

// The null UUID is the mark for "not set" that Build tests, so passing a null UUID to a setter
// clears that part again.
QexPLMIDBuilder::QexPLMIDBuilder()
    : _repository("PLM1"), _location(1), _classification(QexPLMTypeId_ClassifAny),
      _physicalId(QexUuid::Null()), _majorId(QexUuid::Null()), _logicalId(QexUuid::Null()) {}

QexPLMIDBuilder::~QexPLMIDBuilder() = default;

QexPLMIDBuilder& QexPLMIDBuilder::SetRepositoryName(const QexPLMRepositoryName& iRepository) {
    _repository = iRepository;
    return *this;
}

QexPLMIDBuilder& QexPLMIDBuilder::SetRepositoryLocation(QexPLMID_RepositoryLocation iLocation) {
    _location = iLocation;
    return *this;
}

QexPLMIDBuilder& QexPLMIDBuilder::SetClassification(QexPLMTypeId_Classification iClassification) {
    _classification = iClassification;
    return *this;
}

QexPLMIDBuilder& QexPLMIDBuilder::SetType(const QexUnicodeString& iTypeName) {
    _typeName = iTypeName;
    return *this;
}

QexPLMIDBuilder& QexPLMIDBuilder::SetPhysicalId(const QexUuid& iId) {
    _physicalId = iId;
    return *this;
}

QexPLMIDBuilder& QexPLMIDBuilder::SetPhysicalId(const QexUnicodeString& iId) {
    SetFromText(_physicalId, iId);
    return *this;
}

QexPLMIDBuilder& QexPLMIDBuilder::SetMajorId(const QexUuid& iId) {
    _majorId = iId;
    return *this;
}

QexPLMIDBuilder& QexPLMIDBuilder::SetMajorId(const QexUnicodeString& iId) {
    SetFromText(_majorId, iId);
    return *this;
}

QexPLMIDBuilder& QexPLMIDBuilder::SetLogicalId(const QexUuid& iId) {
    _logicalId = iId;
    return *this;
}

QexPLMIDBuilder& QexPLMIDBuilder::SetLogicalId(const QexUnicodeString& iId) {
    SetFromText(_logicalId, iId);
    return *this;
}

HRESULT QexPLMIDBuilder::_GetTypeId(QexPLMTypeId& oTypeId) const {
    if (_typeName.IsEmpty())
        return E_FAIL;
    const QexPLMTypeId typeId(_classification, _typeName.str());
    QexUloSR<QexIPLMCompMetaDataService> held;
    const HRESULT hr = QexPLMHoldService(&QexPLMComponentServices::GetMetaDataService, held);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (!QEX_CHECK(held))
        return E_UNEXPECTED;
    QexPLMType* type = nullptr;
    const HRESULT found = held->GetPLMType(typeId, &type, _repository, true);
    // Only the existence of the type matters, so its reference goes back at once; the pointer is
    // afterwards compared with null but not followed.
    if (type)
        type->Release();
    // A success without a type counts as unknown too. The service's own failure code goes to
    // neither the trace nor the caller, who gets E_FAIL.
    if (FAILED(found) || !type) {
        TraceError("QexPLMIDBuilder::_GetTypeId",
                   "Type unknown from metadata: Type " + _typeName.str() +
                       ", Classification: " + std::to_string(static_cast<int>(_classification)));
        return E_FAIL;
    }
    oTypeId = typeId;
    return S_OK;
}

HRESULT QexPLMIDBuilder::Build(QexPLMID& oId) {
    // Tested before the type, so that an incomplete builder never reaches the metadata service;
    // the first null UUID ends the test.
    if (!QEX_CHECK(!_physicalId.IsNull()) || !QEX_CHECK(!_majorId.IsNull()) ||
        !QEX_CHECK(!_logicalId.IsNull()))
        return E_UNEXPECTED;
    QexPLMTypeId typeId;
    if (const HRESULT hr = _GetTypeId(typeId); !QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    QexPLMID_Simple simple;
    if (FAILED(QexPLMID_Simple_Builder::GeneratePLMID(_repository, _location, typeId,
                                                      QexPLMID_Any(_physicalId), QexPLMID_Any(_majorId),
                                                      QexPLMID_Any(_logicalId), simple))) {
        TraceError("QexPLMIDBuilder::Build", std::string("Cannot generate simple PLMID: ") +
                                                 "physicalid: " + QexUlo::UuidToHex(_physicalId, 0).str() +
                                                 ", majorid: " + QexUlo::UuidToHex(_majorId, 0).str() +
                                                 ", logicalid: " + QexUlo::UuidToHex(_logicalId, 0).str() +
                                                 ", type: " + _typeName.str());
        return E_FAIL;
    }
    oId = QexPLMID(simple);
    return S_OK;
}
