#pragma once
// The running application's short name (the program name without its directory).
const char* QexGetAppName();
