/*
 * Answers questions about one path type by reading the dictionary object it was built over.
 * Construction does the loading: Build reads type, role and semantics, then BuildAttributes fills
 * a map of attribute handles by name, and last the names are sorted into an array, so the getters
 * serve members without asking the dictionary again. GetFather, IsKindOf and GetOwnerType instead
 * go back to the held object at each call. The walks up the hierarchy wrap the held pointer in a
 * W::Node, which lets the same code serve sub-relationships and path types.
 */
#include <havrel/QexPLMPathTypeInt.h>

#include <algorithm>
#include <vector>

#include <havrel/QexPLMConnectionTools.h>
#include <havrel/QexPLMDicPathTypeCstDef.h>
#include <havrel/QexPLMDicQuery.h>
#include <havrel/QexPLMPathTypeWalk.h>
#include <havrel/QexPLMType.h>
#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/HQMIDicSimple.h>
#include <qex/QexCheck.h>
#include <qex/QexSysLog.h>
#include <qex/QexZazidirLevel.h>

namespace W = QexPLMPathTypeWalk;

namespace {

const QexUloKeyString& Invalid() {
    static const QexUloKeyString invalid("Invalid");
    return invalid;
}

// The father of a dictionary object as a sub-relationship or a path type.
HRESULT Father(const W::Node& node, W::Node& oFather) {
    // Fails with E_INVALIDARG and a failed check when the node has no father, so a caller for whom
    // the top is a normal end must test for it first, as IsKindOf does. A father that answers as
    // neither kind gives E_FAIL.
    HQMIDicElement_var element;
    W::FatherElement(node, element);
    if (!QEX_CHECK(element))
        return E_INVALIDARG;
    oFather = W::NodeOf(element);
    if (oFather.IsEmpty()) {
        QexAssertionFailed("***ERROR*** element is neither a SemanticRelation nor a PathType.", __FILE__,
                           __LINE__);
        return E_FAIL;
    }
    return S_OK;
}

} // namespace

// Sets one of the two held pointers; the other stays null, and the rest of the class tells the two
// kinds apart by that. The pointer must be set before Build, which reads the members and not just
// its argument.
QexPLMPathTypeInt::QexPLMPathTypeInt(HQMIDicPathType* pathType) : _pDicPathType(pathType) {
    if (_pDicPathType)
        _pDicPathType->AddRef();
    Build(_pDicPathType);
}

QexPLMPathTypeInt::QexPLMPathTypeInt(HQMIDicSubRelationship* subRelationship)
    : _pDicSubRelationship(subRelationship) {
    if (_pDicSubRelationship)
        _pDicSubRelationship->AddRef();
    Build(_pDicSubRelationship);
}

// The attribute handles go before the dictionary object they were read from is released.
QexPLMPathTypeInt::~QexPLMPathTypeInt() {
    _attributeNames.RemoveAll();
    _attributes.RemoveAll();
    if (_pDicSubRelationship)
        _pDicSubRelationship->Release();
    if (_pDicPathType)
        _pDicPathType->Release();
}

HQMIDicElement* QexPLMPathTypeInt::Held() const {
    if (_pDicSubRelationship)
        return _pDicSubRelationship;
    return _pDicPathType;
}

// Runs from the constructors, which cannot return an error, so a failing step just ends the
// loading with a failed check. The order matters: the type is needed for an identifier, and the
// sorted names are made last, from the attribute map, so they exist only when BuildAttributes
// succeeded. The virtual GetAttributeNames called here is this class's own, since a derived part
// does not exist yet.
void QexPLMPathTypeInt::Build(HQMIDicElement* object) {
    if (!QEX_CHECK(object))
        return;
    W::Node node;
    node.subRelationship = _pDicSubRelationship;
    node.pathType = _pDicPathType;
    QexUnicodeString type, role, semantics;
    if (!QEX_CHECK(SUCCEEDED(W::SRMetaData(node, type, role, semantics))))
        return;
    _type = QexUloKeyString(type);
    _role = QexUloKeyString(role);
    _semantics = QexUloKeyString(semantics);
    if (!QEX_CHECK(!_type.IsEmpty()))
        return;
    if (!QEX_CHECK(SUCCEEDED(BuildAttributes())))
        return;
    QexUloSet<QexUloKeyString> names;
    GetAttributeNames(names);
    std::vector<QexUloKeyString> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end(), [](const QexUloKeyString& a, const QexUloKeyString& b) {
        return a.GetText().SortCompare(b.GetText()) < 0;
    });
    for (QexUloKeyString& name : sorted)
        _attributeNames.Append(std::move(name));
}

HRESULT QexPLMPathTypeInt::BuildAttributes() {
    QexUnicodeString repositories;
    // Failure to read the connected providers ends the loading before an attribute is listed.
    HRESULT hr = QexPLMConnectionTools::GetRepoOfAllConnectedProv(repositories);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    HQMIDicList simples;
    if (_pDicSubRelationship)
        hr = _pDicSubRelationship->ListSimpleAttributes(simples, 1);
    else if (_pDicPathType)
        hr = _pDicPathType->ListSimpleAttributes(simples, 1);
    else
        return E_FAIL;
    // The list is released on failure too, in case it was partly filled.
    if (!QEX_CHECK(SUCCEEDED(hr))) {
        HQMIDicReleaseList(simples);
        return hr;
    }
    const QexPLMDicPathTypeCstDef& cst = QexPLMDicPathTypeCstDef::s();
    // Worked out once before the loop, because IsKindOf walks up the fathers. The switch is tested
    // first, so that walk is made only when the mapping is suppressed. When both hold, the role,
    // semantics and role-semantics attributes are left out of the map.
    const bool skipSemantic =
        QexZazidirLevel::PathTypeMappingSuppressed() != 0 && IsKindOf(cst.ksSemanticRelation);
    hr = S_OK;
    // Dictionary lists count from 1, so Size() itself is a valid index. An element that does not
    // answer as a simple attribute is passed over, while an error in hr ends the loop and still
    // reaches the release below.
    for (int i = 1; i <= simples.Size() && hr == S_OK; ++i) {
        HQMIDicSimple_var simple;
        if (FAILED(QexPLMDicQuery(simples[i], simple)))
            continue;
        QexUnicodeString text;
        simple->GetName(text);
        const QexUloKeyString name(text);
        if (skipSemantic && (name == cst.ksRole || name == cst.ksSemantics || name == cst.ksRoleSemantics))
            continue;
        // Names must be unique: a second attribute of the same name ends the loading with
        // E_UNEXPECTED and does not replace the first.
        if (!QEX_CHECK(!_attributes.Contains(name)))
            hr = E_UNEXPECTED;
        else
            _attributes.Insert(name, QexPLMPathAttributeH(simple.Get()));
    }
    HQMIDicReleaseList(simples);
    return hr;
}

// Returns a reference in both cases; the "Invalid" text is a function-local static, so the
// reference outlives this object.
const QexUloKeyString& QexPLMPathTypeInt::GetId() const {
    if (!QEX_CHECK(!_type.IsEmpty()))
        return Invalid();
    return _type;
}

const QexUloKeyString& QexPLMPathTypeInt::GetRole() const {
    return _role;
}

const QexUloKeyString& QexPLMPathTypeInt::GetSemantics() const {
    return _semantics;
}

// Replaces the caller's array, whereas GetAttributeNames adds to the set it is given.
HRESULT QexPLMPathTypeInt::GetSortedAttributeNames(QexUloArray<QexUloKeyString>& oNames) {
    oNames = _attributeNames;
    return S_OK;
}

HRESULT QexPLMPathTypeInt::GetAttributeNames(QexUloSet<QexUloKeyString>& oNames) {
    for (const auto& [name, handle] : _attributes)
        oNames.Insert(name);
    return S_OK;
}

HRESULT QexPLMPathTypeInt::GetAttribute(const QexUloKeyString& iName, QexPLMPathAttributeH& oAttribute) {
    const QexPLMPathAttributeH* found = _attributes.Find(iName);
    if (!QEX_CHECK(found))
        return E_UNEXPECTED;
    oAttribute = *found;
    return S_OK;
}

// Writes oFather only on success. The new object takes its own reference on the dictionary father
// in its constructor, so it stays valid when the local node goes out of scope. S_OK does not tell
// that the father loaded fully: its construction may have stopped early.
HRESULT QexPLMPathTypeInt::GetFather(QexPLMPathTypeInt** oFather) {
    if (!oFather)
        return E_INVALIDARG;
    W::Node node;
    node.subRelationship = _pDicSubRelationship;
    node.pathType = _pDicPathType;
    W::Node father;
    const HRESULT hr = Father(node, father);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    *oFather = father.subRelationship ? new QexPLMPathTypeInt(father.subRelationship.Get())
                                      : new QexPLMPathTypeInt(father.pathType.Get());
    return S_OK;
}

// Starts with the object itself, so a path type is a kind of its own type. For a type C with
// father B and grandfather A, asking for A compares C, then B, then A.
unsigned char QexPLMPathTypeInt::IsKindOf(const QexUloKeyString& iType) {
    W::Node node;
    node.subRelationship = _pDicSubRelationship;
    node.pathType = _pDicPathType;
    for (int depth = 0; !node.IsEmpty(); ++depth) {
        // Bounds the walk when fathers form a cycle: after kMaxDepth nodes (depth 0 to 999) the
        // check fails and the answer is 0.
        if (!QEX_CHECK(depth < W::kMaxDepth))
            return 0;
        QexUnicodeString type, role, semantics;
        if (!QEX_CHECK(SUCCEEDED(W::SRMetaData(node, type, role, semantics))))
            return 0;
        if (QexUloKeyString(type) == iType)
            return 1;
        // The father is looked up here before Father() does so again, because reaching the top is
        // the normal way to end without a match and must not trip the check inside Father().
        HQMIDicElement_var element;
        W::FatherElement(node, element);
        if (!element)
            return 0;
        W::Node father;
        if (!QEX_CHECK(SUCCEEDED(Father(node, father))))
            return 0;
        node = std::move(father);
    }
    return 0;
}

unsigned char QexPLMPathTypeInt::IsMinorSensitive() {
    QexSysLogAbend("***ERROR*** QexPLMPathTypeInt::IsMinorSensitive() not implemented yet");
    return 0;
}

unsigned char QexPLMPathTypeInt::IsDefinedByPathType() {
    return _pDicPathType ? 1 : 0;
}

HRESULT QexPLMPathTypeInt::GetOwnerType(QexPLMType** oType) {
    if (!oType)
        return E_INVALIDARG;
    HQMIDicElement* held = Held();
    HQMIDicElement_var owner;
    if (held)
        held->GetOwnedBy(owner.Out());
    if (!QEX_CHECK(owner))
        return E_INVALIDARG;
    HQMIDicClass_var dicClass;
    HQMIDicRelationClass_var dicRelationClass;
    // The owner is tried as a class first and as a relation class only if that query fails. oType
    // is left untouched on each failing path.
    if (SUCCEEDED(QexPLMDicQuery(owner, dicClass))) {
        *oType = new QexPLMType(dicClass.Get(), nullptr, nullptr);
        return S_OK;
    }
    if (SUCCEEDED(QexPLMDicQuery(owner, dicRelationClass))) {
        *oType = new QexPLMType(dicRelationClass.Get(), nullptr, nullptr);
        return S_OK;
    }
    QexAssertionFailed("***ERROR*** element is neither a Entiry nor a Relation", __FILE__, __LINE__);
    return E_FAIL;
}
