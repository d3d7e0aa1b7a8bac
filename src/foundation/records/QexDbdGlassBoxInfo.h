#pragma once
// The glass-box information: two parallel lists, byte blocks and texts, usable only when both have the
// same, non-zero, size; and an activation byte.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexListVal.h>

class HAVREL_API QexDbdGlassBoxInfo {
public:
    QexDbdGlassBoxInfo() = default;
    QexDbdGlassBoxInfo(const QexDbdGlassBoxInfo&) = default;
    QexDbdGlassBoxInfo& operator=(const QexDbdGlassBoxInfo&) = default;
    ~QexDbdGlassBoxInfo() = default;

    // Replaces both lists when they are usable (S_OK); otherwise E_FAIL and nothing changes.
    HRESULT SetGlassBoxInfo(QexListValQexBinary binaries, QexListValQexUnicodeString strings);
    // Copies both lists out when they are usable (S_OK); otherwise E_FAIL, outputs untouched.
    HRESULT GetGlassBoxInfo(QexListValQexBinary& binaries, QexListValQexUnicodeString& strings) const;
    void SetGBActivation(unsigned char activation) { _activation = activation; }
    void GetGBActivation(unsigned char& activation) const { activation = _activation; }
    // 1 when the lists are usable, else 0.
    int State() const;

private:
    static bool Usable(const QexListValQexBinary& binaries, const QexListValQexUnicodeString& strings) {
        return !binaries.IsEmpty() && binaries.Size() == strings.Size();
    }

    QexListValQexBinary _binaries;
    QexListValQexUnicodeString _strings;
    unsigned char _activation = 0;
};
