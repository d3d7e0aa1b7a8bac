/*
 * Captures the two override texts at load, merges them with the build's identifiers into a level,
 * and compares levels as inclusive spans from major to release. The constructor decides validity,
 * and Compare relies on that flag before it looks at the numbers.
 */
#include <havrel/PLMLevelInfo.h>

#include <qex/KBZSysBuildRelease.h>
#include <qex/QexEnv.h>
#include <qex/QexUnicodeString.h>

namespace {

QexUnicodeString ReadAtLoad(const char* name) {
    const char* value = QexGetEnv(name);
    return QexUnicodeString(value ? value : "");
}

// Read once, when the library loads, and kept until it unloads.
const QexUnicodeString s_majorClient = ReadAtLoad("PLM_MJRMLCCLIENT");
const QexUnicodeString s_minorClient = ReadAtLoad("PLM_MNRMLCCLIENT");

} // namespace

PLMLevelInfo::PLMLevelInfo(int majorId, int releaseId) {
    if (majorId != 0 && releaseId != 0 && majorId <= releaseId) {
        major = majorId;
        release = releaseId;
        valid = true;
    }
}

PLMLevelInfo PLMLevelInfo::GetClientLevelInfo() {
    int majorId = KBZSysGetBuildMajorReleaseId();
    int releaseId = KBZSysGetBuildReleaseId();
    int value = 0;
    // An override counts only when the conversion returns 1. Major text 5 alone gives 5..5, and
    // adding minor text 7 gives 5..7, but minor text 3 gives an invalid level.
    if (!s_majorClient.IsEmpty() && s_majorClient.ConvertToNum(&value, "%d") == 1)
        majorId = releaseId = value;
    if (!s_minorClient.IsEmpty() && s_minorClient.ConvertToNum(&value, "%d") == 1)
        releaseId = value;
    return PLMLevelInfo(majorId, releaseId);
}

PLMLevelInfo PLMLevelInfo::GetInvalidLevelInfo() {
    return PLMLevelInfo(0, 0);
}

HRESULT PLMLevelInfo::Compare(const PLMLevelInfo& other, int& result) const {
    result = -3;
    if (!valid || !other.valid)
        return E_FAIL;
    if (major == other.major) {
        result = release == other.release ? 0 : (other.release < release ? 1 : -1);
        return S_OK;
    }
    if (major < other.major) {
        // Against 5..8, the span 3..5 shares 5 and fails with result still -3, while 3..4 gives
        // -2.
        if (release >= other.major)
            return E_FAIL;
        result = -2;
        return S_OK;
    }
    if (other.release >= major)
        return E_FAIL;
    result = 2;
    return S_OK;
}
