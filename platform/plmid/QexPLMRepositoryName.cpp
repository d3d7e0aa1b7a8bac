/*
 * Hashes the name's text, so equal names share a key.
 */
#include <qex/QexPLMRepositoryName.h>

#include <qex/QexTextHash.h>

std::uint32_t QexPLMRepositoryName::ComputeHashKey() const {
    return QexTextHash(_name);
}
