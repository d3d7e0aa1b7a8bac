#pragma once
// The switch of the library's leak tracking: on unless NOmlkHavrel is present (each answer looked up
// once per process).
#include <havrel/HavrelApi.h>

class HAVREL_API HavrelMlk {
public:
    static bool Activated419();
    static bool Activated420();
};
