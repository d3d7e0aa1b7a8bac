/*
 * Implements the identifier as a shared pointer to an immutable simple identifier, where a null
 * pointer is the null identifier. Accessors test that pointer first and give a null result or
 * E_FAIL without it. Equality and ordering both go through Compare, and the hash uses a subset of
 * the parts Compare looks at.
 */
#include <qex/QexPLMID.h>

#include <new>

#include <qex/QexPLMTypeH.h>

// A null simple identifier gets no body, so IsNull needs to test only the pointer.
QexPLMID::QexPLMID(const QexPLMID_Simple& simple)
    : _simple(simple.IsNull() ? nullptr : std::make_shared<const QexPLMID_Simple>(simple)) {}

HRESULT QexPLMID::IsSimple(unsigned char& simple) const {
    simple = _simple ? 1 : 0;
    return _simple ? S_OK : E_FAIL;
}

HRESULT QexPLMID::AsSimple(QexPLMID_Simple& out) const {
    if (!_simple)
        return E_FAIL;
    out = *_simple;
    return S_OK;
}

HRESULT QexPLMID::GetElementaryPath(std::vector<QexPLMID_Simple>& out) const {
    out.clear();
    if (!_simple)
        return S_OK;
    // The list is already cleared, and a push_back that runs out of memory adds nothing, so out is
    // empty on that path.
    try {
        out.push_back(*_simple);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT QexPLMID::GetType(QexPLMTypeH& out) const {
    out = QexPLMTypeH(*this);
    return _simple ? S_OK : E_FAIL;
}

HRESULT QexPLMID::GetRepositoryName(QexPLMRepositoryName& out) const {
    out = _simple ? _simple->GetRepositoryName() : QexPLMRepositoryName::Null;
    return _simple ? S_OK : E_FAIL;
}

QexPLMID_Any QexPLMID::GetPhysicalId() const {
    return _simple ? _simple->GetPhysicalId() : QexPLMID_Any_Null;
}
QexPLMID_Any QexPLMID::GetMajorId() const {
    return _simple ? _simple->GetMajorId() : QexPLMID_Any_Null;
}
QexPLMID_Any QexPLMID::GetLogicalId() const {
    return _simple ? _simple->GetLogicalId() : QexPLMID_Any_Null;
}

bool QexPLMID::IsValidForRemoteUsage() const {
    return _simple && !_simple->GetRepositoryName().IsNull();
}

int QexPLMID::Compare(const QexPLMID& other) const {
    // Equal pointers mean a shared body or two null identifiers, so no parts need comparing. Past
    // the next test both bodies exist and can be dereferenced.
    if (_simple == other._simple)
        return 0;
    if (!_simple || !other._simple)
        return _simple ? 1 : -1;
    return _simple->Compare(*other._simple);
}

int QexPLMID::IsEqual(const QexPLMID& other, int /*level*/) const {
    return Compare(other) == 0 ? 1 : 0;
}

std::uint32_t QexPLMID::ComputeHashKey() const {
    // Over the parts that tell objects apart; equal identifiers agree on them.
    if (!_simple)
        return 0;
    // Unsigned arithmetic wraps on overflow. With part hashes 2 and 3 the key is 2 * 31 + 3 = 65.
    return _simple->GetPhysicalId().ComputeHashKey() * 31 + _simple->GetRepositoryName().ComputeHashKey();
}
