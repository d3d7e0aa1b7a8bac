/*
 * Orders simple identifiers by their six fields; the first differing field decides, so 0 means
 * that all of them are equal.
 */
#include <qex/QexPLMID_Simple.h>

#include <tuple>

int QexPLMID_Simple::Compare(const QexPLMID_Simple& other) const {
    const auto order = std::tie(_physical, _repository, _type, _major, _logical, _location) <=>
                       std::tie(other._physical, other._repository, other._type, other._major, other._logical,
                                other._location);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}
