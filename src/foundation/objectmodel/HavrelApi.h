#pragma once
// The library builds with hidden symbols; what callers are promised is marked here.
#define HAVREL_API __attribute__((visibility("default")))
#define HAVREL_EXTERN_C extern "C" HAVREL_API
