#pragma once
// A release level of the client: the span of release numbers from major to release. Valid only when
// both are non-zero and major <= release; an invalid level has all three fields 0.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>

class HAVREL_API PLMLevelInfo {
public:
    // The build's major release and release identifiers; PLM_MJRMLCCLIENT, when not empty, replaces
    // both, then PLM_MNRMLCCLIENT, when not empty, the release (each read as "%d"; the two variables are
    // read once, at load).
    static PLMLevelInfo GetClientLevelInfo();
    static PLMLevelInfo GetInvalidLevelInfo();

    // result: 0 same span; 1 or -1 same major, other's release lower or higher; 2 or -2 one span wholly
    // above or below the other. E_FAIL (result -3) when either level is invalid, or when spans of
    // different majors overlap.
    HRESULT Compare(const PLMLevelInfo& other, int& result) const;

    int release = 0;
    int major = 0;
    bool valid = false;

private:
    PLMLevelInfo(int majorId, int releaseId);
};
