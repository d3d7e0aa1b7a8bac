#pragma once
// Settings of the dictionary library. The class-mask flag comes from the dictionary's options, unless
// a test set it. Safe from any thread.
#include <optional>

class OzvDicEnvVarMgr {
public:
    static OzvDicEnvVarMgr* getInstance();

    // True: masks belong to classes (a missing DEFAULT mask is an error). False: masks are package
    // elements attached to classes.
    bool IsClassMaskMode() const;
    // Replaces the dictionary's option; std::nullopt goes back to it.
    void SetClassMaskMode(std::optional<bool> mode);

private:
    OzvDicEnvVarMgr() = default;
};
