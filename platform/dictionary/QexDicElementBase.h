#pragma once
// What every element object does, over its node: counting and fault injection per operation,
// interface queries by element type, default and fresh-wrapper identity, and the element operations.
// Each operation counts itself, then answers the injected code if any, then reads the node.
#include <qex/HQMIDicElement.h>
#include <qex/HQMIDicPackage.h>
#include <qex/QexCheck.h>
#include <qex/QexDicStore.h>
#include <qex/QexListVal.h>

// Whether an element of the type answers the interface, and the interface names it answers.
bool QexDicAnswers(HQMDicTYPE type, const GUID& iid);
bool QexDicAnswersName(HQMDicTYPE type, const char* interfaceName);
const char* QexDicImplementationName(HQMDicTYPE type);

template <class I> class QexDicElementBase : public I, public QexDicNodeHolder {
public:
    // The store and the node are held by reference and must outlive the object. The fresh flag is
    // const, so the destructor reports the same value that was reported here.
    QexDicElementBase(QexDicStore& store, QexDicNode& node, bool fresh)
        : QexDicNodeHolder(store, node), _store(store), _node(node), _fresh(fresh) {
        QexDicElementBorn(this, fresh);
    }
    ~QexDicElementBase() override { QexDicElementDied(this, _fresh); }

    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (!out)
            return E_INVALIDARG;
        *out = nullptr;
        if (HRESULT hr = Enter(QexDicOp::QueryInterface); hr != S_OK)
            return hr;
        // The node's type decides, not the C++ class of this object. Whichever iid was asked for,
        // the pointer stored is the one HandOut gives, so it need not be this object.
        if (!QexDicAnswers(_node.type, iid))
            return E_NOINTERFACE;
        *out = _store.HandOut(_node);
        return S_OK;
    }
    // A fresh wrapper answers with the store's canonical object, so callers that compare GetImpl
    // results compare nodes and not wrappers.
    QexBaseUnknown* GetImpl(int = 0) const override {
        return _fresh ? _store.Canonical(_node) : const_cast<QexDicElementBase*>(this);
    }
    const char* IsA() const override { return QexDicImplementationName(_node.type); }
    int IsAKindOf(const char* name) const override {
        return name && QexDicAnswersName(_node.type, name) ? 1 : 0;
    }

    // There is no HRESULT to carry an injected code, so this counts on the node directly instead
    // of calling Enter.
    HQMDicTYPE GetType() override {
        _node.Count(QexDicOp::GetType);
        return _node.type;
    }
    HRESULT GetName(QexUnicodeString& out) override {
        if (HRESULT hr = Enter(QexDicOp::GetName); hr != S_OK)
            return hr;
        out = QexUnicodeString(_node.name);
        return S_OK;
    }
    HRESULT GetAlias(QexUnicodeString& out) override {
        return ReadText(QexDicOp::GetAlias, QexDicText::Alias, out);
    }
    HRESULT GetNLSTag(QexUnicodeString& out, int = 0) override {
        return ReadText(QexDicOp::GetNLSTag, QexDicText::NlsTag, out);
    }
    HRESULT GetNLSValue(QexUnicodeString& out) override {
        return ReadText(QexDicOp::GetNLSValue, QexDicText::NlsValue, out);
    }
    HRESULT GetOwnedBy(HQMIDicElement** out) override {
        return HandNode(QexDicOp::GetOwnedBy, _node.owner, out);
    }
    HRESULT GetPropertyValue(const QexUnicodeString& name, QexUnicodeString& value, int = 0) override {
        if (HRESULT hr = Enter(QexDicOp::GetPropertyValue); hr != S_OK)
            return hr;
        // A linear scan in stored order: if a key occurs twice, the first entry wins.
        for (const auto& [key, text] : _node.properties)
            if (key == name.str()) {
                value = QexUnicodeString(text);
                return S_OK;
            }
        return S_FALSE;
    }
    HRESULT GetPackage(HQMIDicPackage** out) override {
        return HandNode(QexDicOp::GetPackage, _node.package, out);
    }
    HRESULT GetPackageName(QexUnicodeString& out) override {
        if (HRESULT hr = Enter(QexDicOp::GetPackageName); hr != S_OK)
            return hr;
        if (!_node.package)
            return S_FALSE;
        out = QexUnicodeString(_node.package->name);
        return S_OK;
    }

protected:
    HRESULT Enter(QexDicOp op) { return _store.Enter(_node, op); }

    HRESULT ReadText(QexDicOp op, QexDicText field, QexUnicodeString& out) {
        return ReadText(op, _node, field, out);
    }
    // The operation is entered on this object's own node even when the text is read from another
    // one.
    HRESULT ReadText(QexDicOp op, const QexDicNode& from, QexDicText field, QexUnicodeString& out) {
        if (HRESULT hr = Enter(op); hr != S_OK)
            return hr;
        const auto& v = from.Text(field);
        if (!v)
            return S_FALSE;
        out = QexUnicodeString(*v);
        return S_OK;
    }
    template <class T> HRESULT ReadInt(QexDicOp op, QexDicInt field, T& out) {
        if (HRESULT hr = Enter(op); hr != S_OK)
            return hr;
        const auto& v = _node.Int(field);
        if (!v)
            return S_FALSE;
        out = static_cast<T>(*v);
        return S_OK;
    }
    HRESULT ReadFlag(QexDicOp op, QexDicFlag field, bool& out) {
        if (HRESULT hr = Enter(op); hr != S_OK)
            return hr;
        const auto& v = _node.Flag(field);
        if (!v)
            return S_FALSE;
        out = *v;
        return S_OK;
    }
    // A yes/no question: S_OK for yes, S_FALSE for no or nothing read.
    HRESULT Ask(QexDicOp op, QexDicFlag field) {
        if (HRESULT hr = Enter(op); hr != S_OK)
            return hr;
        const auto& v = _node.Flag(field);
        // Where a stored false must be told from an absent flag, use ReadFlag, which returns S_OK
        // for the former.
        return v && *v ? S_OK : S_FALSE;
    }
    HRESULT ReadList(QexDicOp op, QexDicTexts field, QexListValQexUnicodeString& out) {
        if (HRESULT hr = Enter(op); hr != S_OK)
            return hr;
        const auto& v = _node.List(field);
        if (!v)
            return S_FALSE;
        // The list is not cleared here; the texts are added with Append.
        for (const std::string& s : *v)
            out.Append(QexUnicodeString(s));
        return S_OK;
    }

    // The element of a node as interface J, one reference; S_FALSE and null for no node.
    template <class J> HRESULT HandNode(QexDicOp op, QexDicNode* node, J** out) {
        // A null out returns before Enter, so the call is not counted. Nulling the pointer before
        // Enter means an injected failure also leaves null behind.
        if (!out)
            return E_INVALIDARG;
        *out = nullptr;
        if (HRESULT hr = Enter(op); hr != S_OK)
            return hr;
        return Give(node, out);
    }
    // For callers that have already called Enter and have checked and nulled out. The cast to J is
    // unchecked, so the node's type must be one whose object implements J.
    template <class J> HRESULT Give(QexDicNode* node, J** out) {
        if (!node)
            return S_FALSE;
        *out = static_cast<J*>(_store.HandOut(*node));
        return S_OK;
    }
    template <class J> HRESULT HandLink(QexDicOp op, QexDicLink link, J** out) {
        return HandNode(op, _node.Link(link), out);
    }
    // Appends each node's element, one reference each.
    void AppendAll(const std::vector<QexDicNode*>& nodes, HQMIDicList& out) {
        for (QexDicNode* n : nodes)
            out.Append(static_cast<HQMIDicElement*>(_store.HandOut(*n)));
    }
    HRESULT HandList(QexDicOp op, QexDicChildren which, HQMIDicList& out) {
        if (HRESULT hr = Enter(op); hr != S_OK)
            return hr;
        // An empty child list still gives S_OK, unlike an absent text list in ReadList.
        AppendAll(_node.Children(which), out);
        return S_OK;
    }

    QexDicStore& _store;
    QexDicNode& _node;
    const bool _fresh;
};
