#pragma once
// The aliases under which the dictionary names its masks, one member per alias. Built on first use,
// read-only afterwards.
#include <havrel/HavrelApi.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexPLMMaskCstDef {
public:
    static const QexPLMMaskCstDef& s();

    QexPLMMaskCstDef(const QexPLMMaskCstDef&) = delete;
    QexPLMMaskCstDef& operator=(const QexPLMMaskCstDef&) = delete;

    const QexUnicodeString WRITE{"WRITE"};
    const QexUnicodeString READ{"READ"};
    const QexUnicodeString QUERY{"QUERY"};
    const QexUnicodeString EZQUERY{"EZQUERY"};
    const QexUnicodeString TREE{"TREE"};
    const QexUnicodeString CREATE{"CREATE"};
    const QexUnicodeString DEFAULT{"DEFAULT"};
    // A dictionary alias without a mask number.
    const QexUnicodeString LIST{"LIST"};

private:
    QexPLMMaskCstDef() = default;
};
