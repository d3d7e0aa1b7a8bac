#pragma once
// A simple PLM identifier: repository, repository location, type and the physical, major and logical
// ids of one object. Made by QexPLMID_Simple_Builder; the default value is the null identifier.
#include <cstdint>

#include <qex/QexPLMID_Any.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexPLMTypeId.h>

using QexPLMID_RepositoryLocation = std::uint8_t;

class QexPLMID_Simple {
public:
    QexPLMID_Simple() = default;

    bool IsNull() const { return _physical.IsNil(); }
    const QexPLMRepositoryName& GetRepositoryName() const { return _repository; }
    QexPLMID_RepositoryLocation GetRepositoryLocation() const { return _location; }
    const QexPLMTypeId& GetTypeId() const { return _type; }
    const QexPLMID_Any& GetPhysicalId() const { return _physical; }
    const QexPLMID_Any& GetMajorId() const { return _major; }
    const QexPLMID_Any& GetLogicalId() const { return _logical; }

    // -1, 0 or 1: by physical id, then repository, type, major id, logical id and location.
    int Compare(const QexPLMID_Simple& other) const;
    friend bool operator==(const QexPLMID_Simple&, const QexPLMID_Simple&) = default;

private:
    friend class QexPLMID_Simple_Builder;
    QexPLMID_Simple(const QexPLMRepositoryName& repository, QexPLMID_RepositoryLocation location,
                    const QexPLMTypeId& type, const QexPLMID_Any& physical, const QexPLMID_Any& major,
                    const QexPLMID_Any& logical)
        : _repository(repository), _location(location), _type(type), _physical(physical), _major(major),
          _logical(logical) {}

    QexPLMRepositoryName _repository;
    QexPLMID_RepositoryLocation _location = 0;
    QexPLMTypeId _type;
    QexPLMID_Any _physical;
    QexPLMID_Any _major;
    QexPLMID_Any _logical;
};
