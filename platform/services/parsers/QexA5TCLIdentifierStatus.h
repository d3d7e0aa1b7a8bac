#pragma once
// The status an identifier read from a TCL answer carries: 1 by default, 2 for a broken identifier.
struct QexA5TCLIdentifierStatus {
    enum eError : int { eDefault = 1, eBroken = 2 };
};
