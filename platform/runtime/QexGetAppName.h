#pragma once
// The running application's short name (the program name without its directory), or the name the
// process set in its place.
const char* QexGetAppName();

// Replaces the name for the rest of the process (null gives back the real one). The text must stay
// valid for the process: names handed out before stay in use.
void QexSetAppName(const char* name);
