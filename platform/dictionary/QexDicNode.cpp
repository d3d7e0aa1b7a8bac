/*
 * Stores a node's optional members as short vectors of key and value pairs, searched from the
 * front. FindIn reads and gives null for a missing key; Place finds or adds the key, so a key
 * occurs at most once in its vector. Flags use two bit masks instead.
 */
#include <qex/QexDicNode.h>

namespace {
template <class K, class V> const V* FindIn(const std::vector<std::pair<K, V>>& entries, K key) {
    for (const auto& [k, v] : entries)
        if (k == key)
            return &v;
    return nullptr;
}
// The reference lasts only until a new key is added, which may move the vector's storage.
template <class K, class V> V& Place(std::vector<std::pair<K, V>>& entries, K key) {
    for (auto& [k, v] : entries)
        if (k == key)
            return v;
    return entries.emplace_back(key, V()).second;
}
} // namespace

const std::string* QexDicNode::Text(QexDicText f) const {
    return FindIn(_texts, f);
}

std::string_view QexDicNode::TextOr(QexDicText f, std::string_view fallback) const {
    const std::string* t = Text(f);
    return t ? std::string_view(*t) : fallback;
}

void QexDicNode::SetText(QexDicText f, std::string value) {
    Place(_texts, f) = std::move(value);
}

std::optional<int> QexDicNode::Int(QexDicInt f) const {
    const int* v = FindIn(_ints, f);
    return v ? std::optional<int>(*v) : std::nullopt;
}

void QexDicNode::SetInt(QexDicInt f, std::optional<int> value) {
    if (!value) {
        std::erase_if(_ints, [f](const auto& e) { return e.first == f; });
        return;
    }
    Place(_ints, f) = *value;
}

// Abstract is 4, so its bit is 16. SetFlag with false sets that bit in _flagsGiven and clears it
// in _flagsSet, which reads back as false, not as nullopt.
std::optional<bool> QexDicNode::Flag(QexDicFlag f) const {
    const std::uint32_t bit = 1u << static_cast<int>(f);
    return (_flagsGiven & bit) ? std::optional<bool>((_flagsSet & bit) != 0) : std::nullopt;
}

void QexDicNode::SetFlag(QexDicFlag f, bool value) {
    const std::uint32_t bit = 1u << static_cast<int>(f);
    _flagsGiven |= bit;
    _flagsSet = value ? (_flagsSet | bit) : (_flagsSet & ~bit);
}

const std::vector<std::string>* QexDicNode::List(QexDicTexts f) const {
    return FindIn(_lists, f);
}

void QexDicNode::SetList(QexDicTexts f, std::vector<std::string> value) {
    Place(_lists, f) = std::move(value);
}

const std::vector<QexDicNode*>& QexDicNode::Children(QexDicChildren f) const {
    static const std::vector<QexDicNode*> none;
    const std::vector<QexDicNode*>* found = FindIn(_children, f);
    return found ? *found : none;
}

// Do not hold this reference while filling another kind for the first time.
std::vector<QexDicNode*>& QexDicNode::ChildrenToFill(QexDicChildren f) {
    return Place(_children, f);
}
