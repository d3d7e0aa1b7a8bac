#pragma once
// libcurl set-up shared by the system library's HTTP users: the global initialisation, once per
// process, before any handle is made.
class QexSysCurl {
public:
    static void GlobalInit();
};
