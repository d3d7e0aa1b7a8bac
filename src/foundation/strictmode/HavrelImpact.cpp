#include <havrel/HavrelImpact.h>

#include <cstdio>
#include <string>
#include <vector>

#include <qex/QexCheck.h>
#include <qex/QexEnv.h>
#include <qex/QexStackTrace.h>

namespace {

std::vector<std::string> Split(const char* text) {
    std::vector<std::string> tokens;
    std::string token;
    for (const char* c = text;; ++c) {
        if (*c == ',' || *c == '\0') {
            tokens.push_back(token);
            token.clear();
            if (*c == '\0')
                break;
        } else {
            token += *c;
        }
    }
    return tokens;
}

// The strict-mode selection, parsed once (under the thread-safe initialisation of the static) before
// any decision reads it.
struct Selection {
    HavrelImpact::ControlMode mode = HavrelImpact::NoControl;
    std::vector<std::string> strict;
    std::vector<std::string> noStrict;

    Selection() {
        const char* strictMode = QexGetEnv("HavrelStrictMode");
        if (!strictMode)
            return;
        if (const char* noStrictMode = QexGetEnv("HavrelNoStrictMode"))
            for (std::string& token : Split(noStrictMode))
                if (!token.empty())
                    noStrict.push_back(std::move(token));
        std::vector<std::string> tokens = Split(strictMode);
        std::size_t first = 1;
        const std::string& word = tokens.front();
        if (word == "ACTIVE")
            mode = HavrelImpact::ACTIVE;
        else if (word == "TRACE")
            mode = HavrelImpact::TRACE;
        else if (word == "VERBOSE")
            mode = HavrelImpact::VERBOSE;
        else if (word == "ABORT")
            mode = HavrelImpact::ABORT;
        else {
            mode = HavrelImpact::ACTIVE;
            first = 0;
        }
        for (std::size_t i = first; i < tokens.size(); ++i)
            if (!tokens[i].empty() && tokens[i] != "ALL")
                strict.push_back(tokens[i]);
    }
};

const Selection& TheSelection() {
    static const Selection selection;
    return selection;
}

bool Holds(const std::vector<std::string>& names, const char* name) {
    for (const std::string& n : names)
        if (n == name)
            return true;
    return false;
}

void PrintDetection(const char* name, const char* logName) {
    std::printf("HavrelImpact::%s detected on YKW %s\n", name, logName);
    std::fflush(stdout);
}

} // namespace

HavrelImpact::ControlMode HavrelImpact::StrictControl(const char* name) {
    const Selection& s = TheSelection();
    ControlMode result = s.strict.empty() ? s.mode : NoControl;
    if (Holds(s.strict, name))
        result = s.mode;
    if (Holds(s.noStrict, name))
        return NoControl;
    return result;
}

HRESULT HavrelImpact::ControlImpact(const char* name, HRESULT code, bool always) {
    if (always)
        return code;
    const char* logName = QexGetEnv("YKW_LOG_NAME");
    if (!logName)
        return S_OK;
    switch (StrictControl(name)) {
    case TRACE:
        PrintDetection(name, logName);
        QexStackTrace().Print();
        return S_OK;
    case ACTIVE:
        return code;
    case VERBOSE:
        PrintDetection(name, logName);
        QexStackTrace().Print();
        return code;
    case ABORT:
        PrintDetection(name, logName);
        QexFatalErrorSimple("0");
    case NoControl:
        break;
    }
    return S_OK;
}

HRESULT HavrelImpact::DetectEqualTypesUsingClass() {
    return ControlImpact("DetectEqualTypesUsingClass", S_OK, false);
}

HRESULT HavrelImpact::DetectEqualTypesUsingClassImpl() {
    return ControlImpact("DetectEqualTypesUsingClassImpl", S_OK, false);
}

HRESULT HavrelImpact::DetectEqualTypesUsingId() {
    return ControlImpact("DetectEqualTypesUsingId", S_OK, false);
}
