#pragma once
// Developer switches, asked at each use (1 on, 0 off). Tests set them through QexOxDevActivationTesting.h.
class QexOxDevActivation {
public:
    // Queries go to the server-query service. On by default.
    static int IsQueryOnXZUQOn();
    // Attributes without a default of default are supported. Off by default.
    static int IsAttrWithoutDfltOfDfltSupported();
};
